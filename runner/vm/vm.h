// The bytecode interpreter. In this system the game runs as compiled code, so the interpreter runs
// only buffers the remote debugger builds (watch expressions and breakpoint conditions) and what
// tests assemble with the code writer (runner/core/vm_buffer.h); it is complete all the same.
//
// VM::Exec runs a code entry's bytecode with a value stack of its own (a 32 KiB pool page, of which
// the first 16 KiB are the initial block, grown in 16 KiB steps when fewer than 1 KiB remain);
// bytecode calls of other scripts stay inside the same run as frames on that stack. Script errors
// and exceptions cross the loop as in compiled code; a try record in a frame takes them.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/rvalue.h"
#include "runner/core/vm_exec.h"

class CCode;
class ZVObjectBase;

// The entries holding references (string holders, whole values, with environments) on the stack
// of a checked block: for each instruction (by word), those below the entries it pops and all of
// them, each as its distance from the base of the run's stack to its first byte and its kind
// (0 string, 1 value, 2 environment). A run of the block that an error or an exception stops
// releases them, so nothing it held is lost.
struct VMHeldEntry {
    int32_t distance;
    uint8_t kind;
};
struct VMHeldEntries {
    const unsigned char* code = nullptr;
    std::vector<std::vector<VMHeldEntry>> below;
    std::vector<std::vector<VMHeldEntry>> all;
};

// Trace and error switches of the interpreter (the debug_event builtin sets them).
struct VMOptions {
    bool trace = false;                // "script = %s" and "script call = %s" on the debug console
    bool debugTrace = false;           // values read, written and returned on the debug console
    bool ignoreBadReferences = false;  // dot access on undefined or unset values reads undefined
};
extern VMOptions g_VMOptions;

// Counters of runs, returns and instructions.
struct VMCounters {
    int64_t executions = 0;
    int64_t returns = 0;
    int64_t instructions = 0;
};
extern VMCounters g_VMCounters;

// The instructions one debugger-run block may execute: far more than any watch needs, few enough
// that a looping block answers within a frame.
constexpr int64_t kVMOutsideInstructionBudget = 1'000'000;

// What the remote debugger sets for the interpreter: its step state and the services a breakpoint
// uses. The debugger (runner/debugger) fills them while its server runs.
struct VMDebuggerLink {
    bool serverRunning = false;           // a debugger server exists: runs go through ExecDebug
    bool conditionalBreakpoints = false;  // the newer protocol: a condition per breakpoint
    // Evaluates a breakpoint's condition (the bytes the debugger compiled); *failed reports an
    // error of the evaluation.
    double (*breakCondition)(const uint8_t* condition, uint32_t length, bool* failed) = nullptr;
    // Serves the debugger while execution is held; 1 when a step was requested.
    int (*messageLoop)() = nullptr;
};
extern VMDebuggerLink g_VMDebugger;

// The single-step state: the kind (-1 none, 0 into, 1 over, 2 out), where the step began and at
// which call depth, and a pending single step.
struct VMStepState {
    int32_t type = -1;
    const char* script = nullptr;
    int32_t line = -1;
    int32_t retCount = 0;
    bool pending = false;
    bool lineStep = false;
};
extern VMStepState g_VMStep;

// The strings the debugger installs for eVMT_DebugString operands (entries may be null).
struct VMPatchStrings {
    char** strings = nullptr;
    int32_t count = 0;
};
extern VMPatchStrings g_VMPatchStrings;

struct VmVariablesState {
    // The game's strings, which string operands index (the string chunk fills them).
    int32_t ZVStringCount = 0;
    const char** ppZVString = nullptr;
};
extern VmVariablesState g_VmVariables;

// The variable of a code entry's static struct that marks its statics as initialised.
constexpr const char kStaticInitialisedName[] = "$$static_initialised$$";

struct VmExecState {
    // The instruction count at which a run of outside bytecode (a debugger's watch or condition) is
    // stopped as an error; INT64_MAX while no such run is under way.
    int64_t VMInstructionLimit = INT64_MAX;
    // The held entries of the outside block being run (null otherwise).
    const VMHeldEntries* VMOutsideHeld = nullptr;
    // The array element a nested write prepared, saved across a nested expression.
    class RefDynamicArrayOfRValue* savedArraySetContainer = nullptr;
};
extern VmExecState g_VmExec;

// A breakpoint: the instruction word it replaced, where, and its condition (bytes the debugger
// compiled; none for an unconditional one).
struct VMBreakpoint {
    uint32_t savedWord;
    uint32_t* address;  // kNoBreakpoint: an empty record
    uint32_t length;
    uint8_t* condition;
};
constexpr int32_t kBreakpointRecords = 256;
// The word a breakpoint writes over an instruction.
constexpr uint32_t kBreakpointWord = 0xFFFF0000u;

namespace VM {
// Empties the breakpoint table and the instruction count; the interpreter's handlers are installed
// for the buffers and the script runtime. Called once at start-up (and by tests).
void Init();
void Quit();
// Runs the code entry's bytecode with self and other (the trailing parameters are not used). The
// result, when asked for, receives the value left on top; the final argument values are copied
// back into args. A null locals object means a fresh one.
void Exec(CCode* code, ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* locals,
          int argc, RValue* args, int unused = 0, ZVObjectBase* unusedObject = nullptr);
void ExecRelease(VMExec& exec, RValue* result);
void ExecDebug(VMExec& exec, RValue* result, bool freeGivenLocals);

// Checks a block of bytecode from outside before it runs: its size is whole words, every word
// decodes to an instruction with known types whose operand lies inside the block, every branch
// and environment target is the start of an instruction of the block, and every path keeps its
// stack in order (see vm_verify.cpp). False, with the reason in why, for a block that fails. When
// asked, `held` receives where the block's stack holds references at each instruction.
bool VerifyBlock(const unsigned char* code, int32_t size, const char** why,
                 struct VMHeldEntries* held = nullptr);

// Breakpoints, for the debugger. Setting an address already recorded changes nothing; false when
// the table is full.
bool SetBreakpoint(uint32_t* address, uint32_t length, uint8_t* condition);
void ClearBreakpoint(uint32_t* address);
VMBreakpoint* GetBreakpoint(uint32_t* address);
void ResetBreakpoints();
void WriteBreakpointsToMemory();
void ClearBreakpointsFromMemory();
}  // namespace VM
struct VmEnvState {
    // Breakpoint words are written over the code (between WriteBreakpointsToMemory and
    // ClearBreakpointsFromMemory): the release loop's form tables, made from the clean code, are not
    // used meanwhile.
    bool VMBreakpointsWritten = false;
};
extern VmEnvState g_VmEnv;

// The running code's locals object, made now when it is still owed (see kVMLocalsOwed).
ZVObjectBase* VM_Locals(VMExec* exec);

// Checks the frame records of every open run (the check word of each); a wrong one stops the
// program.
void CheckAllVMCallStackFrames();
// Whether a try record with a catch or a finally part encloses the point of execution.
bool HasVQLExceptionHandler();
// The call depth: the sum over the runs of (nested calls + 1).
int32_t VM_CallDepth();
