// The bytecode interpreter's execution record (one per interpreter run), the frame record a
// bytecode call lays on the value stack, the try records of a frame, and the operand types of the
// instruction word. The interpreter itself lives on its own floor (runner/vm); the script runtime
// knows these records because its error path ends runs, its exception path walks their frames,
// and the instance walks of with-loops set the running self.
#pragma once

#include <cstdint>

class CCode;
class ZVObjectBase;
struct RValue;
struct VMBuffer;
struct VMExec;

// The operand types of the instruction word (a 4-bit field).
enum eVM_Type : uint32_t {
    eVMT_Double = 0,
    eVMT_Float = 1,
    eVMT_Int = 2,
    eVMT_Long = 3,
    eVMT_Bool = 4,
    eVMT_Variable = 5,
    eVMT_String = 6,
    eVMT_DebugString = 7,
    eVMT_Delete = 8,  // the delete form of a variable write (no value)
    eVMT_Undefined = 9,
    eVMT_Short = 15,
};

// An instruction's handler: (instruction word, stack pointer, the operand's address, the record)
// answers the new stack pointer. The value stack grows towards lower addresses.
using VMInstruction = unsigned char* (*)(uint32_t word, unsigned char* sp, const unsigned char* operand,
                                         VMExec* exec);

struct VMExec {
    VMExec* pNext = nullptr;          // the run a nested call started while this one runs
    VMExec* pPrev = nullptr;          // the run that was current when this one began
    unsigned char* pStack = nullptr;  // the value-stack block
    int32_t localsGiven = 0;  // 1: the locals object belongs to the caller; kVMLocalsOwed: none made yet
    ZVObjectBase* pLocals = nullptr;
    ZVObjectBase* pSelf = nullptr;   // the running instance or struct
    ZVObjectBase* pOther = nullptr;  // the other instance or struct of the running code
    CCode* pCCode = nullptr;
    RValue* pArgs = nullptr;  // the running code's arguments (in the stack block)
    int32_t argumentCount = 0;
    const unsigned char* pCode = nullptr;  // the running buffer's bytes
    unsigned char* pBP = nullptr;          // the current frame record
    VMBuffer* pBuffer = nullptr;
    int32_t stackSize = 0;   // bytes in the stack block
    int32_t offs = 0;        // byte offset of the next instruction in the running buffer
    int32_t index = 0;       // the next instruction's entry in the handler table (set before a handler runs)
    int32_t retCount = 0;    // bytecode calls open inside this run (frames above the base frame)
    int32_t bufferSize = 0;  // byte size of the running buffer: the end of its code
    int32_t prevOffs = 0;    // offset of the instruction being executed
    VMInstruction* handlers = nullptr;
    int32_t* offsetMap = nullptr;
    unsigned char* pageBlock = nullptr;  // the pool page the run started with
    int32_t baseArguments = 0;           // argument slots of the base frame
    bool stopped = false;                // a suppressed error ended the run: its top is no result

    // The running code's line records, source text and name (those of pCCode; none without it).
    VMBuffer* LineInfo() const;
    const char* Source() const;
    const char* Name() const;
};

// VMExec::localsGiven of a run or call whose own locals object is made only when a local is first
// written (until then pLocals is null, which reads as the empty object it would be).
constexpr int32_t kVMLocalsOwed = 2;

// The frame record of a bytecode call (120 bytes), laid in the stack below the call's arguments.
// Saved positions are distances from the end of the stack block, so frames stay valid when the
// block moves. It saves only what a call changes: the caller's buffer, line records, source and
// name all follow from its code entry.
struct VMTryRecord;
struct VMFrame {
    uint32_t magic;  // kVMFrameMagic
    int32_t savedOffs;
    uint32_t flags;              // kVMFrameProfiled, kVMFrameConstructor
    int32_t savedArgumentCount;  // the global argument count
    int32_t savedBP;             // distance of the caller's frame from the stack end, -1 for none
    int32_t savedLocalsGiven;
    int32_t savedArguments;  // distance of the global argument pointer from the stack end
    int32_t reserved;
    ZVObjectBase* savedSelf;
    ZVObjectBase* savedOther;
    CCode* savedCode;
    VMBuffer* savedBuffer;  // null in the base frame
    void* unused2[3];
    VMTryRecord* tryList;  // the try records of this frame, newest first (owned by the frame)
    ZVObjectBase* savedLocals;
    void* unused3;
    ZVObjectBase* savedPrototype;  // self's prototype when a constructor's call began (else not set)
};
static_assert(sizeof(VMFrame) == 120, "the frame record is 120 bytes");
constexpr uint32_t kVMFrameMagic = 0xAABBCCDD;
// VMFrame::flags: the call pushed a profiler entry; the call is a constructor's, whose return puts
// self's prototype back.
constexpr uint32_t kVMFrameProfiled = 1;
constexpr uint32_t kVMFrameConstructor = 2;

// A try statement entered in a frame.
struct VMTryRecord {
    VMTryRecord* pNext;  // the try record below it
    ZVObjectBase* pSelf;
    ZVObjectBase* pOther;
    int32_t stackOffset;     // from the stack base: the hook's first argument + 32
    int32_t catchTarget;     // bytecode offset of the catch block, -1 for none
    int32_t finallyTarget;   // bytecode offset of the finally block, -1 for none
    int32_t argumentCount;   // the frame's argument count
    int32_t argumentOffset;  // the frame's argument array, from the stack base
};

struct VmBufferState {
    // The run in progress (null when no bytecode runs).
    VMExec* currentExec = nullptr;
};
extern VmBufferState g_VmBuffer;

// What the script runtime needs of the interpreter; installed by it. Unset entries mean no bytecode
// can run (the interpreter is not linked).
struct VMHooks {
    // Runs a code entry's bytecode (code, self, other, result, locals, argc, args).
    void (*exec)(CCode* code, ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* locals,
                 int argc, RValue* args) = nullptr;
    // The try hooks of bytecode: enter (catch and finally targets, the hook's arguments) and leave.
    void (*tryHook)(int32_t catchTarget, int32_t finallyTarget, RValue* args) = nullptr;
    void (*tryUnhook)() = nullptr;
    // Looks for a try record that takes the thrown value, from the running frame outwards through
    // every run; true when one was found (the runs continue there).
    bool (*findHandler)() = nullptr;
};
extern VMHooks g_VMHooks;
