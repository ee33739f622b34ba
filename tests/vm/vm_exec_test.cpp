// The interpreter run on programs assembled with the code writer: buffers and their tables, the
// loop, calls, returns, the stack's growth, try records, variables and breakpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_errors.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/vm_buffer.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/buffer.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_debug_state.h"
#include "runner/vm/vm_internal.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"
#include "tests/support/vm_assembler.h"

namespace {

constexpr int32_t kLocal0 = 100000;
constexpr int32_t kLocal1 = 100001;
constexpr int32_t kScript0 = 100000;  // the function index of script 0
constexpr int32_t kArgument0 = 0;     // selector -13, no levels: argument 0

// What the test builtins saw.
struct Probe {
    int argc = -1;
    int32_t stackSize = 0;
    int32_t depth = 0;
    std::vector<double> args;
    std::vector<ZVObjectBase*> prototypes;  // self's prototype at each call
};
Probe g_probe;

void F_Probe(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    g_probe.prototypes.push_back(self != nullptr ? self->m_pPrototype : nullptr);
    g_probe.argc = argc;
    g_probe.args.clear();
    for (int i = 0; i < argc; ++i) g_probe.args.push_back(args[i].Kind() == VALUE_NUMBER ? args[i].val : NAN);
    if (g_VmBuffer.currentExec != nullptr) g_probe.stackSize = g_VmBuffer.currentExec->stackSize;
    g_probe.depth = VM_CallDepth();
    CheckAllVMCallStackFrames();
    result.val = 7.0;
    result.kind = VALUE_NUMBER;
}

class VMTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        VM::Init();
        m_savedCount = g_BuiltinRegistry.the_numb;
        g_probe = Probe{};
        m_probe = Register("vm_test_probe", F_Probe, -1);
        m_tryHook = Register("@@try_hook@@", F_JSTryHook, 2);
        m_tryUnhook = Register("@@try_unhook@@", F_JSTryUnHook, 0);
        m_throw = Register("@@throw@@", F_JSThrow, 1);
        m_finishCatch = Register("@@finish_catch@@", F_JSFinishCatch, 0);
    }
    void TearDown() override {
        g_BuiltinRegistry.the_numb = m_savedCount;
        ScriptRuntimeTest::TearDown();
    }
    int32_t Register(const char* name, TRoutine routine, int32_t count) {
        Function_Add(name, routine, count, false);
        return g_BuiltinRegistry.the_numb - 1;
    }

    int32_t m_savedCount = 0;
    int32_t m_probe = 0, m_tryHook = 0, m_tryUnhook = 0, m_throw = 0, m_finishCatch = 0;
};

double Number(const RValue& value) {
    return REAL_RValue_Ex(&value);
}

// ---------------------------------------------------------------------------------------------
// Buffers

TEST_F(VMTest, EmptyBufferConvertsToOneEntryTables) {
    VMBuffer buffer(nullptr, 0, 0, 0, false);
    buffer.convertBuffer();
    ASSERT_NE(buffer.m_pConvertedBuffer, nullptr);
    EXPECT_EQ(buffer.m_pConvertedBuffer[0], nullptr);
    ASSERT_NE(buffer.m_pJumpBuffer, nullptr);
    EXPECT_EQ(buffer.m_pJumpBuffer[0], 0);
}

TEST_F(VMTest, ConversionChoosesTheCallAndPopForms) {
    struct Case {
        uint32_t word;
        uint32_t operand;
        VMInstruction expected;
    } cases[] = {
        {VMWord(eVMO_Call, eVMT_Int, eVMT_Double, 0, true), 99999, DoCallLibrary},
        {VMWord(eVMO_Call, eVMT_Int, eVMT_Double, 0, true), 100000, DoCallVQL},
        {VMWord(eVMO_Call, eVMT_Int, eVMT_Double, 0, true), 500000, DoCallVQL},
        {VMWord(eVMO_Call, eVMT_Int, eVMT_Double, 0, true), 499999, DoCall},
        {VMWord(eVMO_Call, eVMT_Int, eVMT_Double, 0, true), 500001, DoCall},
        {VMWord(eVMO_Pop, eVMT_Variable, eVMT_Variable, 0xFFF9, true), VMVarRef(kLocal0), DoPopLocalVariable},
        {VMWord(eVMO_Pop, eVMT_Variable, eVMT_Int, 0xFFF9, true), VMVarRef(kLocal0), DoPop},
        {VMWord(eVMO_Conv, eVMT_Int, eVMT_Variable), 0, DoConvIntToVariable},
    };
    for (const Case& c : cases) {
        VMAssembler a;
        a.Word(c.word);
        if ((c.word & kVMOperandFlag) != 0) a.Word(c.operand);
        auto code = a.MakeCode();
        code->i_pVM->convertBuffer();
        EXPECT_EQ(code->i_pVM->m_pConvertedBuffer[0], c.expected)
            << std::hex << c.word << " " << std::dec << c.operand;
        int32_t words = code->i_pVM->m_size / 4;
        EXPECT_EQ(code->i_pVM->m_pJumpBuffer[words], 0);
        if (words == 2) {
            EXPECT_EQ(code->i_pVM->m_pJumpBuffer[1], -1);
        }
    }
}

TEST_F(VMTest, BuffersOverTheSameBytesShareTheirTables) {
    unsigned char bytes[8] = {};
    uint32_t word = VMWord(eVMO_Exit);
    memcpy(bytes, &word, 4);
    memcpy(bytes + 4, &word, 4);
    VMBuffer first(bytes, 8, 0, 0, false);
    VMBuffer second(bytes, 8, 0, 0, false);
    first.convertBuffer();
    second.convertBuffer();
    EXPECT_EQ(first.m_pConvertedBuffer, second.m_pConvertedBuffer);
    first.freeBuffer();
    // The second still holds them.
    EXPECT_EQ(second.m_pConvertedBuffer[1], DoExit);
}

TEST_F(VMTest, LineTablesFindRecordsLinesAndNames) {
    VMDebugInfo records[] = {{0, 0}, {8, 6}, {16, 40}};
    VMBuffer lines(reinterpret_cast<unsigned char*>(records), sizeof(records), 0, 0, false);
    EXPECT_EQ(VM::DebugInfo(&lines, 8), &records[1]);
    EXPECT_EQ(VM::DebugInfo(&lines, 12), &records[1]);
    EXPECT_EQ(VM::DebugInfo(&lines, 400), &records[2]);
    EXPECT_EQ(VM::DebugInfo(nullptr, 0), nullptr);
    VMDebugInfo late[] = {{8, 0}};
    VMBuffer lateLines(reinterpret_cast<unsigned char*>(late), sizeof(late), 0, 0, false);
    EXPECT_EQ(VM::DebugInfo(&lateLines, 4), nullptr);

    // The directive is read one character after the line feed; it numbers the line it stands on.
    static const char source[] = "a = 1;\nb = 2;\n #line other 40\nc = 3;";
    VMDebugInfo first{0, 0}, second{0, 8}, onDirective{0, 20}, afterDirective{0, 31};
    EXPECT_EQ(VM::DebugLineNumber(&onDirective, source, nullptr), 40);
    EXPECT_EQ(VM::DebugLineNumber(&first, source, nullptr), 1);
    EXPECT_STREQ(VM::DebugLine(&second, source), "b = 2;");
    char* file = nullptr;
    EXPECT_EQ(VM::DebugLineNumber(&afterDirective, source, &file), 41);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file, "other");
    ZVFree(file);
    EXPECT_STREQ(VM::DebugLine(nullptr, source), "<unknown source line>");

    // A directive at the text's very first character is not one: the line after it is line 2.
    static const char leading[] = "#line x 50\ny";
    VMDebugInfo onY{0, 11};
    EXPECT_EQ(VM::DebugLineNumber(&onY, leading, nullptr), 2);
    static const char single[] = "no line feeds";
    VMDebugInfo inside{0, 5};
    EXPECT_EQ(VM::DebugLineNumber(&inside, single, nullptr), 1);
}

// ---------------------------------------------------------------------------------------------
// Programs

TEST_F(VMTest, LoopSumsWithLocals) {
    // local0 = 0; local1 = 1; while (local1 <= 100) { local0 += local1; local1 += 1 } return local0
    VMAssembler a;
    a.PushInt(0).Conv(eVMT_Int, eVMT_Variable).PopLocal(kLocal0);
    a.PushInt(1).Conv(eVMT_Int, eVMT_Variable).PopLocal(kLocal1);
    int32_t top = a.Here();
    a.PushLocal(kLocal1).PushInt(100).Compare(2, eVMT_Int, eVMT_Variable);
    int32_t exit = a.Branch(eVMO_BranchFalse, 0);
    a.PushLocal(kLocal0).PushLocal(kLocal1).Op(eVMO_Add, eVMT_Variable, eVMT_Variable).PopLocal(kLocal0);
    a.PushLocal(kLocal1).PushInt(1).Op(eVMO_Add, eVMT_Int, eVMT_Variable).PopLocal(kLocal1);
    a.Branch(eVMO_Branch, top);
    a.PatchBranch(exit, a.Here());
    a.PushLocal(kLocal0).Ret();
    auto code = a.MakeCode("vql_Script_loop", 0, 2);
    RValue result = VMRun(code.get());
    EXPECT_EQ(Number(result), 5050.0);
}

TEST_F(VMTest, RecursiveScriptsComputeFib) {
    VMScriptTable scripts(1);
    VMAssembler fib;
    fib.PushVar(-13, kArgument0).PushInt(2).Compare(1, eVMT_Int, eVMT_Variable);
    int32_t recurse = fib.Branch(eVMO_BranchFalse, 0);
    fib.PushVar(-13, kArgument0).Ret();
    fib.PatchBranch(recurse, fib.Here());
    fib.PushVar(-13, kArgument0).PushInt(1).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0, 1);
    fib.PushVar(-13, kArgument0).PushInt(2).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0, 1);
    fib.Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
    scripts.Set(0, fib, 1);

    VMAssembler main;
    main.PushInt(15).Conv(eVMT_Int, eVMT_Variable).Call(kScript0, 1).Ret();
    auto code = main.MakeCode();
    RValue result = VMRun(code.get());
    EXPECT_EQ(Number(result), 610.0);
    EXPECT_EQ(g_VmBuffer.currentExec, nullptr);
}

// A constructor's call gives self the constructor's static struct as its prototype while it runs;
// its return puts the prototype back, in the release loop and in the handlers-only loop.
TEST_F(VMTest, AConstructorsPrototypeLastsUntilItReturns) {
    VMScriptTable scripts(2);
    VMAssembler constructor;
    constructor.Call(m_probe, 0).Ret();
    scripts.Set(0, constructor, 0, 0, CODE_FLAG_CONSTRUCTOR);
    VMAssembler caller;
    caller.Call(kScript0, 0).PopNull(eVMT_Variable).Call(m_probe, 0).Ret();
    scripts.Set(1, caller, 0);
    VMAssembler main;
    main.Call(kScript0 + 1, 0).PopNull(eVMT_Variable).Call(m_probe, 0).Ret();
    auto code = main.MakeCode();
    ZVObjectBase* self = test_values::NewStruct();
    ZVObjectBase* before = test_values::NewStruct();
    self->m_pPrototype = before;
    ZVObjectBase* statics = Script_Data(0)->s_code->GetStatic();
    for (bool handlersOnly : {false, true}) {
        SCOPED_TRACE(handlersOnly ? "handlers only" : "release loop");
        ScopedValue<bool> debugLoop(g_VMDebugger.serverRunning, handlersOnly);
        g_probe = Probe{};
        RValue result = VMRun(code.get(), self);
        EXPECT_EQ(Number(result), 7.0);
        EXPECT_EQ(g_probe.prototypes, (std::vector<ZVObjectBase*>{statics, before, before}));
        EXPECT_EQ(self->m_pPrototype, before);
    }
}

void F_StopProfiling(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    g_ProfilerSwitches.profile = false;
    result = MakeNumber(7);
}

// A call made while the profiler runs pops its own entry when it returns, though profiling stopped
// inside it, and a call made while it is off pushes none (an unbalanced pop stops the program);
// a profiled constructor's return also puts self's prototype back. In both loops.
TEST_F(VMTest, AProfiledCallPopsItsEntryAndAConstructorsItsPrototype) {
    int32_t stop = Register("vm_test_stop_profiling", F_StopProfiling, 0);
    VMScriptTable scripts(2);
    VMAssembler stops;
    stops.Call(stop, 0).Ret();
    scripts.Set(0, stops, 0);
    VMAssembler constructor;
    constructor.Call(m_probe, 0).Ret();
    scripts.Set(1, constructor, 0, 0, CODE_FLAG_CONSTRUCTOR);
    VMAssembler main;
    main.Call(kScript0 + 1, 0).PopNull(eVMT_Variable).Call(kScript0, 0).PopNull(eVMT_Variable);
    main.Call(kScript0, 0).Ret();
    auto code = main.MakeCode();
    ZVObjectBase* self = test_values::NewStruct();
    ZVObjectBase* before = test_values::NewStruct();
    self->m_pPrototype = before;
    ZVObjectBase* statics = Script_Data(1)->s_code->GetStatic();
    ScopedValue<bool> profile(g_ProfilerSwitches.profile);
    for (bool handlersOnly : {false, true}) {
        SCOPED_TRACE(handlersOnly ? "handlers only" : "release loop");
        ScopedValue<bool> debugLoop(g_VMDebugger.serverRunning, handlersOnly);
        g_Profiler.Init(nullptr, 0);
        g_ProfilerSwitches.profile = true;
        g_probe = Probe{};
        RValue result = VMRun(code.get(), self);
        EXPECT_EQ(Number(result), 7.0);
        EXPECT_FALSE(g_ProfilerSwitches.profile);
        EXPECT_EQ(g_probe.prototypes, std::vector<ZVObjectBase*>{statics});
        EXPECT_EQ(self->m_pPrototype, before);
        // The root; the node of the test's scripts (all of code index 0), called by the constructor
        // and by the first call of the script that stops profiling; the probe and the stopping
        // builtin under it.
        std::vector<uint64_t> calls;
        for (int32_t i = 0; i < g_Profiler.NodeCount(); ++i) calls.push_back(g_Profiler.NodeAt(i).calls);
        EXPECT_EQ(calls, (std::vector<uint64_t>{0, 2, 1, 1}));
        g_Profiler.Clean();
    }
}

TEST_F(VMTest, CallsPassArgumentsAsGivenOrPadded) {
    VMScriptTable scripts(3);
    // Script 0 declares two arguments and hands them to the probe.
    VMAssembler twoArguments;
    twoArguments.PushVar(-13, 1).PushVar(-13, 0).Call(m_probe, 2).Ret();
    scripts.Set(0, twoArguments, 2);
    // Script 1 ends without a return; script 2 exits.
    VMAssembler noReturn;
    noReturn.PushInt(5).PopNull(eVMT_Int);
    scripts.Set(1, noReturn, 0);
    VMAssembler exits;
    exits.Exit().PushInt(1).Ret(eVMT_Int);
    scripts.Set(2, exits, 0);

    struct Case {
        const char* name;
        int32_t function;
        int argc;
        int expectedArgc;
        std::vector<double> expectedArgs;
        uint32_t resultKind;
        double result;
    } cases[] = {
        {"builtin, too few", m_probe, 1, 1, {10}, VALUE_NUMBER, 7},
        {"builtin, too many", m_probe, 3, 3, {10, 11, 12}, VALUE_NUMBER, 7},
        {"script, too few: the missing one is undefined", kScript0, 1, 2, {10, NAN}, VALUE_NUMBER, 7},
        {"script, as declared", kScript0, 2, 2, {10, 11}, VALUE_NUMBER, 7},
        {"script without a return gives 0", kScript0 + 1, 0, -1, {}, VALUE_NUMBER, 0},
        {"script that exits gives undefined", kScript0 + 2, 0, -1, {}, VALUE_UNDEFINED, 0},
        {"script through 499999", 499999, 2, 2, {11, NAN}, VALUE_NUMBER, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_probe = Probe{};
        VMAssembler main;
        for (int i = c.argc - 1; i >= 0; --i) {
            // Argument 0 of a 499999 call is the script's function index.
            int32_t value = c.function == 499999 && i == 0 ? kScript0 : 10 + i;
            main.PushInt(value).Conv(eVMT_Int, eVMT_Variable);
        }
        main.Call(c.function, c.argc).Ret();
        auto code = main.MakeCode();
        RValue result = VMRun(code.get());
        EXPECT_EQ(result.Kind(), c.resultKind);
        if (c.resultKind == VALUE_NUMBER) {
            EXPECT_EQ(Number(result), c.result);
        }
        EXPECT_EQ(g_probe.argc, c.expectedArgc);
        ASSERT_EQ(g_probe.args.size(), c.expectedArgs.size());
        for (size_t i = 0; i < c.expectedArgs.size(); ++i) {
            if (std::isnan(c.expectedArgs[i])) {
                EXPECT_TRUE(std::isnan(g_probe.args[i]));
            } else {
                EXPECT_EQ(g_probe.args[i], c.expectedArgs[i]);
            }
        }
    }
}

// Script 0 (argument n): n <= 0 probes the stack and throws 42; otherwise it calls itself with
// n - 1 and returns the result plus 1.
void AssembleDeepScript(VMAssembler& deep, int32_t probe, int32_t thrower, bool throws) {
    deep.PushVar(-13, kArgument0).PushInt(0).Compare(2, eVMT_Int, eVMT_Variable);
    int32_t recurse = deep.Branch(eVMO_BranchFalse, 0);
    deep.Call(probe, 0).PopNull(eVMT_Variable);
    if (throws) deep.PushInt(42).Conv(eVMT_Int, eVMT_Variable).Call(thrower, 1).PopNull(eVMT_Variable);
    deep.PushInt(0).Conv(eVMT_Int, eVMT_Variable).Ret();
    deep.PatchBranch(recurse, deep.Here());
    deep.PushVar(-13, kArgument0).PushInt(1).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0, 1);
    deep.PushInt(1).Op(eVMO_Add, eVMT_Int, eVMT_Variable).Ret();
}

TEST_F(VMTest, DeepRecursionGrowsTheStackInSteps) {
    VMScriptTable scripts(1);
    VMAssembler deep;
    AssembleDeepScript(deep, m_probe, m_throw, false);
    scripts.Set(0, deep, 1);
    VMAssembler main;
    main.PushInt(1500).Conv(eVMT_Int, eVMT_Variable).Call(kScript0, 1).Ret();
    auto code = main.MakeCode();
    RValue result = VMRun(code.get());
    EXPECT_EQ(Number(result), 1500.0);
    EXPECT_GT(g_probe.stackSize, 16384);
    EXPECT_EQ(g_probe.stackSize % 16384, 0);
    EXPECT_EQ(g_probe.depth, 1502);
}

TEST_F(VMTest, TryRecordsSurviveTheStacksGrowth) {
    VMScriptTable scripts(1);
    VMAssembler deep;
    AssembleDeepScript(deep, m_probe, m_throw, true);
    scripts.Set(0, deep, 1);
    // try { deep(1500) } catch (e) { return e }; return -1
    VMAssembler main;
    main.PushInt(-1).Conv(eVMT_Int, eVMT_Variable);
    int32_t catchOperand = main.Here() + 4;
    main.PushInt(0).Conv(eVMT_Int, eVMT_Variable).Call(m_tryHook, 2).PopNull(eVMT_Variable);
    main.PushInt(1500).Conv(eVMT_Int, eVMT_Variable).Call(kScript0, 1).PopNull(eVMT_Variable);
    main.PushInt(-1).Conv(eVMT_Int, eVMT_Variable).Ret();
    int32_t catchAt = main.Here();
    main.Call(m_finishCatch, 0).PopNull(eVMT_Variable).Ret();
    auto code = main.MakeCode();
    memcpy(code->i_pVM->m_pBuffer + catchOperand, &catchAt, 4);
    RValue result = VMRun(code.get());
    EXPECT_GT(g_probe.stackSize, 16384);
    EXPECT_EQ(Number(result), 42.0);
    EXPECT_FALSE(g_ScriptRefCall.doExceptionUnwind);
}

TEST_F(VMTest, ScriptErrorsLeaveTheRunWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void(VMAssembler&)> assemble;
        std::string message;
    } cases[] = {
        {"an unset local", [](VMAssembler& a) { a.PushLocal(kLocal1).Ret(); },
         "local variable <unknown variable>(100001) not set before reading it."},
        {"a negative array index", [](VMAssembler& a) { a.PushInt(-1).Break(-1); },
         "Array index must be positive"},
        {"an array index too large", [](VMAssembler& a) { a.PushInt(32000).Break(-1); },
         "Array index must be < 32000"},
        {"an unknown break", [](VMAssembler& a) { a.Break(-77); }, "Unhandled break instruction ffffffb3"},
        {"a call of no script", [](VMAssembler& a) { a.Call(kScript0 + 5, 0).Ret(); },
         "call to non-existent script\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VMAssembler a;
        c.assemble(a);
        auto code = a.MakeCode("vql_Script_errors", 0, 2);
        EXPECT_EQ(CaptureScriptError([&] { VMRun(code.get()); }), c.message);
        EXPECT_EQ(g_VmBuffer.currentExec, nullptr);
    }
    // 31999 passes the check.
    VMAssembler fine;
    fine.PushInt(31999).Break(-1).Ret(eVMT_Int);
    auto code = fine.MakeCode();
    EXPECT_EQ(Number(VMRun(code.get())), 31999.0);
}

// Outside bytecode is checked before it runs: what the writer assembles passes, a block that does
// not decode or jumps outside its instructions is refused with the reason.
TEST_F(VMTest, VerifyBlockAcceptsWrittenProgramsAndRefusesMalformedOnes) {
    struct Case {
        const char* name;
        std::function<void(VMAssembler&)> assemble;
        const char* reason;  // null: accepted
    } cases[] = {
        {"a loop with its exit",
         [](VMAssembler& a) {
             int32_t top = a.Here();
             a.PushBool(true);
             int32_t exit = a.Branch(eVMO_BranchFalse, 0);
             a.Branch(eVMO_Branch, top);
             a.PatchBranch(exit, a.Here());
             a.PushInt(0).Ret(eVMT_Int);
         },
         nullptr},
        {"a branch to the block's end", [](VMAssembler& a) { a.Branch(eVMO_Branch, 4); }, nullptr},
        {"strings, calls and breaks",
         [](VMAssembler& a) {
             a.PushString("x").PopNull(eVMT_String).Call(kScript0, 0).PopNull(eVMT_Variable);
             a.PushInt(1).Break(-1).Ret(eVMT_Int);
         },
         nullptr},
        {"a return over a held string", [](VMAssembler& a) { a.PushString("x").PushInt(1).Ret(eVMT_Int); },
         "leaves held entries"},
        {"an exit over a held string", [](VMAssembler& a) { a.PushString("x").PushInt(1).PushInt(2).Exit(); },
         "leaves held entries"},
        {"a branch before the block",
         [](VMAssembler& a) {
             a.PushBool(true);
             a.Branch(eVMO_BranchTrue, -4);
         },
         "a branch outside"},
        {"a branch past the end", [](VMAssembler& a) { a.Branch(eVMO_Branch, 8); }, "a branch outside"},
        {"a branch into an operand",
         [](VMAssembler& a) {
             a.PushInt(0);
             a.Branch(eVMO_Branch, 4);
         },
         "a branch outside"},
        {"an operand cut by the end",
         [](VMAssembler& a) { a.Word(VMWord(eVMO_Push, eVMT_Double, eVMT_Double, 0, true)).Word(0); },
         "past the end"},
        {"an unknown type", [](VMAssembler& a) { a.Op(eVMO_Add, static_cast<eVM_Type>(12), eVMT_Int); },
         "unknown type"},
        {"a bit no instruction has", [](VMAssembler& a) { a.Word(VMWord(eVMO_Ret, eVMT_Int) | 0x80000000u); },
         "unknown instruction"},
        // The stack each path builds.
        {"a struct read through a pushed selector, a swap and a duplicate",
         [](VMAssembler& a) {
             a.PushLocal(0).PushInt(-9);
             a.Word(VMWord(eVMO_Push, eVMT_Variable, eVMT_Variable, 0, true)).Word((1u << 31) | 3);
             a.PushLocal(1).Word(VMWord(eVMO_Dup, eVMT_Variable, eVMT_Double, 0x8000 | (1 << 11) | 1));
             a.Word(VMWord(eVMO_Dup, eVMT_Variable, eVMT_Double, 0));
             a.Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Op(eVMO_Add, eVMT_Variable, eVMT_Variable);
             a.PushInt(2).PushInt(3).Op(eVMO_Add, eVMT_Int, eVMT_Int).PopNull(eVMT_Int).Ret(eVMT_Variable);
         },
         nullptr},
        {"a swap over nothing",
         [](VMAssembler& a) {
             a.PushInt(1).Word(VMWord(eVMO_Dup, eVMT_Int, eVMT_Double, 0x8000 | 1)).PopNull(eVMT_Int);
         },
         nullptr},
        {"the debugger's string push", [](VMAssembler& a) { a.Word(0xC0070000u).Word(0).Ret(eVMT_String); },
         nullptr},
        {"an operator with nothing to pop",
         [](VMAssembler& a) { a.Op(eVMO_Add, eVMT_Int, eVMT_Int).Ret(eVMT_Int); },
         "pops more than the block pushed"},
        {"ints read as a string", [](VMAssembler& a) { a.PushInt(1).PushInt(2).PopNull(eVMT_String); },
         "another kind"},
        {"half a string read as an int",
         [](VMAssembler& a) { a.PushString("x").PopNull(eVMT_Int).PopNull(eVMT_Int); }, "another kind"},
        {"paths that meet with different stacks",
         [](VMAssembler& a) {
             a.PushBool(true);
             int32_t skip = a.Branch(eVMO_BranchTrue, 0);
             a.PushInt(1);
             a.PatchBranch(skip, a.Here());
             a.PushInt(2).Ret(eVMT_Int);
         },
         "different stacks"},
        {"a duplicate past the bound",
         [](VMAssembler& a) { a.PushInt(1).Word(VMWord(eVMO_Dup, eVMT_Int, eVMT_Double, 0x7FFF)); },
         "past its bound"},
        {"a loop that grows the stack",
         [](VMAssembler& a) {
             int32_t top = a.Here();
             a.PushInt(1);
             a.Branch(eVMO_Branch, top);
         },
         "different stacks"},
        {"an end with an int on top", [](VMAssembler& a) { a.PushInt(1); }, "no value on top"},
        {"a selector computed at run time",
         [](VMAssembler& a) {
             a.PushLocal(0).Conv(eVMT_Variable, eVMT_Int);
             a.Word(VMWord(eVMO_Push, eVMT_Variable, eVMT_Variable, 0, true)).Word((1u << 31) | 3);
             a.Ret(eVMT_Variable);
         },
         "not a constant"},
        {"a breakpoint word", [](VMAssembler& a) { a.Word(kBreakpointWord); }, "breakpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VMAssembler a;
        c.assemble(a);
        auto code = a.MakeCode();
        const char* why = nullptr;
        bool accepted = VM::VerifyBlock(code->i_pVM->m_pBuffer, code->i_pVM->m_size, &why);
        EXPECT_EQ(accepted, c.reason == nullptr);
        if (c.reason != nullptr) {
            EXPECT_NE(std::string(why != nullptr ? why : "").find(c.reason), std::string::npos);
        }
    }
    const char* why = nullptr;
    unsigned char halfWord[2] = {};
    EXPECT_FALSE(VM::VerifyBlock(halfWord, 2, &why));
}

// A run an error stops may leave plain entries on top: they are not taken as its value.
TEST_F(VMTest, ARunStoppedByAnErrorLeavesNoResult) {
    ScopedValue<bool> suppress(g_Errors.suppressErrors, true);
    VMAssembler a;
    a.PushDouble(1.5).PushDouble(2.5).PushInt(1).PushInt(0).Op(eVMO_Div, eVMT_Int, eVMT_Int);
    a.Ret(eVMT_Int);
    auto code = a.MakeCode();
    RValue result = VMRun(code.get());
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
    g_Errors.Code_Error_Occured = false;
}

// A jump outside the buffer's instructions stops the run with a console line instead of reading
// outside the buffer's tables.
TEST_F(VMTest, JumpsOutsideTheInstructionsStopTheRun) {
    for (int32_t target : {-8, 8, 400}) {
        SCOPED_TRACE(target);
        ConsoleCapture capture;
        VMAssembler a;
        a.Branch(eVMO_Branch, target);
        a.PushInt(5).Ret(eVMT_Int);
        auto code = a.MakeCode();
        VMRun(code.get());
        EXPECT_NE(capture.console.text.find("out of bounds"), std::string::npos);
        EXPECT_EQ(g_VmBuffer.currentExec, nullptr);
    }
}

TEST_F(VMTest, StringConstantsAreIndependentHolders) {
    // Each push makes its own holder: the comparison releases both (a shared one would be freed
    // twice).
    VMAssembler compare;
    compare.PushString("same").PushString("same").Compare(3, eVMT_String, eVMT_String).Ret(eVMT_Bool);
    VMStringScope compareStrings(compare.Strings());
    auto compareCode = compare.MakeCode();
    RValue result = VMRun(compareCode.get());
    EXPECT_EQ(result.Kind(), VALUE_BOOL);
    EXPECT_EQ(result.val, 1.0);
}

// The release loop reads and writes locals, arguments and local arrays' elements with quick forms
// of the handlers for plain values; the loop a debugger's runs take uses the handlers alone. Each
// program (plain values, and the cases the quick forms leave to the handlers: texts, unset and
// missing variables, indexes outside the array, a shared array) gives the same value or error in
// both.
TEST_F(VMTest, LocalsArgumentsAndArrayElementsGiveTheSameInBothLoops) {
    constexpr int32_t kArray = 100002;
    constexpr int32_t kCopy = 100003;
    auto store = [](VMAssembler& a, int32_t array, int32_t index) {
        a.PushInt(index).PopVar(-7, array, eVMT_Variable, true);
    };
    auto load = [](VMAssembler& a, int32_t array, int32_t index) {
        a.PushInt(index).PushVar(-7, array, true);
    };
    auto real = [](VMAssembler& a, double value) { a.PushDouble(value).Conv(eVMT_Double, eVMT_Variable); };
    struct Program {
        const char* name;
        std::function<void(VMAssembler&)> build;
    };
    const Program programs[] = {
        {"elements written and read back",
         [&](VMAssembler& a) {
             real(a, 2.5);
             store(a, kArray, 3);
             a.PushLong(1LL << 40).Conv(eVMT_Long, eVMT_Variable);
             store(a, kArray, 1);
             load(a, kArray, 3);
             load(a, kArray, 1);
             a.Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
         }},
        {"an element never written reads as 0",
         [&](VMAssembler& a) {
             real(a, 1);
             store(a, kArray, 4);
             load(a, kArray, 2);
             a.Ret();
         }},
        {"an index past the length",
         [&](VMAssembler& a) {
             real(a, 1);
             store(a, kArray, 0);
             load(a, kArray, 5);
             a.Ret();
         }},
        {"a negative index",
         [&](VMAssembler& a) {
             real(a, 1);
             store(a, kArray, 0);
             real(a, 2);
             store(a, kArray, -1);
             load(a, kArray, 0);
             a.Ret();
         }},
        {"a text element overwritten by a number",
         [&](VMAssembler& a) {
             a.PushString("text").Conv(eVMT_String, eVMT_Variable);
             store(a, kArray, 0);
             load(a, kArray, 0);
             a.PopNull(eVMT_Variable);
             real(a, 3);
             store(a, kArray, 0);
             load(a, kArray, 0);
             a.Ret();
         }},
        {"a shared array written through one local",
         [&](VMAssembler& a) {
             real(a, 1);
             store(a, kArray, 0);
             a.PushLocal(kArray).PopLocal(kCopy);
             real(a, 2);
             store(a, kArray, 0);
             load(a, kCopy, 0);
             load(a, kArray, 0);
             a.Op(eVMO_Sub, eVMT_Variable, eVMT_Variable).Ret();
         }},
        {"a local holding a text, then a number",
         [&](VMAssembler& a) {
             a.PushString("text").Conv(eVMT_String, eVMT_Variable).PopLocal(kLocal0);
             real(a, 4);
             a.PopLocal(kLocal0);
             a.PushLocal(kLocal0).PushInt(1).Op(eVMO_Add, eVMT_Int, eVMT_Variable).Ret();
         }},
        {"a local read before it is set",
         [&](VMAssembler& a) {
             real(a, 4);
             a.PopLocal(kLocal0);
             a.PushLocal(kLocal1).Ret();
         }},
        {"a local array indexed as a whole",
         [&](VMAssembler& a) {
             real(a, 1);
             store(a, kArray, 0);
             real(a, 5);
             a.PopLocal(kArray);
             a.PushLocal(kArray).Ret();
         }},
        {"arguments given, padded and missing",
         [&](VMAssembler& a) {
             a.PushVar(-13, 0)
                 .PushVar(-13, 1)
                 .Op(eVMO_Add, eVMT_Variable, eVMT_Variable)
                 .PopNull(eVMT_Variable);
             a.PushVar(-13, 2).PopNull(eVMT_Variable);
             a.PushVar(-13, 5).Ret();
         }},
        {"an argument holding a text",
         [&](VMAssembler& a) {
             a.PushVar(-13, 1).PushVar(-13, 1).Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
         }},
    };
    struct Outcome {
        std::string error;
        uint32_t kind = 0;
        int64_t bits = 0;
        std::string text;
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        VMAssembler a;
        program.build(a);
        a.Strings().push_back("text");
        VMStringScope strings(a.Strings());
        auto code = a.MakeCode("vql_Script_locals", 3, 4);
        auto run = [&] {
            RValue args[2];
            args[0] = MakeNumber(6.0);
            args[1] = MakeValue(VALUE_STRING, 0);
            args[1].pRefString = VM_NewString("ab", 2);
            Outcome outcome;
            RValue result;
            RValue_SetUndefined(&result);
            outcome.error = CaptureScriptError([&] { result = VMRun(code.get(), nullptr, 2, args); });
            outcome.kind = result.Kind();
            if (result.Kind() == VALUE_STRING) {
                outcome.text = RefString_Text(result.pRefString);
            } else {
                outcome.bits = result.val64;
            }
            FREE_RValue(&result);
            for (RValue& arg : args) FREE_RValue(&arg);
            return outcome;
        };
        Outcome quick = run();
        Outcome handlers;
        {
            ScopedValue<bool> debugLoop(g_VMDebugger.serverRunning, true);
            handlers = run();
        }
        EXPECT_EQ(quick.error, handlers.error);
        EXPECT_EQ(quick.kind, handlers.kind);
        EXPECT_EQ(quick.bits, handlers.bits);
        EXPECT_EQ(quick.text, handlers.text);
    }
}

// What a run of a program gives: its error text, its result and the instructions it counted.
struct RunOutcome {
    std::string error;
    uint32_t kind = 0;
    int64_t bits = 0;
    std::string text;
    int64_t instructions = 0;

    bool operator==(const RunOutcome&) const = default;
};
void PrintTo(const RunOutcome& o, std::ostream* out) {
    *out << "{error \"" << o.error << "\", kind " << o.kind << ", bits " << o.bits << ", text \"" << o.text
         << "\", " << o.instructions << " instructions}";
}

// Runs the code with copies of the two arguments in the release loop, then in the handlers-only loop;
// each run with a budget of that many instructions when one is given.
std::pair<RunOutcome, RunOutcome> RunInBothLoops(CCode* code, const RValue given[2], int64_t budget = 0) {
    auto run = [&] {
        if (budget > 0) g_VmExec.VMInstructionLimit = g_VMCounters.instructions + budget;
        RValue args[2];
        for (int i = 0; i < 2; ++i) COPY_RValue(&args[i], &given[i]);
        RunOutcome outcome;
        RValue result;
        RValue_SetUndefined(&result);
        int64_t before = g_VMCounters.instructions;
        outcome.error = CaptureScriptError([&] { result = VMRun(code, nullptr, 2, args); });
        outcome.instructions = g_VMCounters.instructions - before;
        outcome.kind = result.Kind();
        if (result.Kind() == VALUE_STRING) {
            outcome.text = RefString_Text(result.pRefString);
        } else if (result.Kind() == VALUE_ARRAY) {
            // Each run makes its own array: its length is what the two runs share.
            outcome.bits = result.pRefArray != nullptr ? result.pRefArray->length : -1;
        } else {
            outcome.bits = result.val64;
        }
        FREE_RValue(&result);
        for (RValue& arg : args) FREE_RValue(&arg);
        return outcome;
    };
    RunOutcome quick = run();
    ScopedValue<bool> debugLoop(g_VMDebugger.serverRunning, true);
    return {quick, run()};
}

// The release loop takes a push of a local or an argument, a push of an int and an operator at once
// (with the conversion, pop or branch after it): every value kind the pushed variable may hold,
// every operator, divisors the handlers refuse, comparisons with NaN, and pops into locals the run
// may not overwrite; and the pairs of a called script (an argument or an operator, then a return;
// an operator, then a pop).
TEST_F(VMTest, RunsOfInstructionsGiveWhatTheirInstructionsGive) {
    constexpr int32_t kTarget = 100002;
    struct Subject {
        const char* name;
        RValue value;
        bool setLocal;  // copied into the local before the run; otherwise the local is never set
    };
    auto text = [](const char* s) {
        RValue value = MakeValue(VALUE_STRING, 0);
        value.pRefString = VM_NewString(s, strlen(s));
        return value;
    };
    Subject subjects[] = {
        {"a real", MakeNumber(6.5), true},
        {"a whole negative real", MakeNumber(-7.0), true},
        {"an int32", MakeValue(VALUE_INT32, 7), true},
        {"a negative int32", MakeValue(VALUE_INT32, -2147483647 - 1), true},
        {"an int64", MakeValue(VALUE_INT64, int64_t{1} << 40), true},
        {"a whole real past the int range", MakeNumber(1099511627781.0), true},
        {"the lowest int as a real", MakeNumber(-2147483648.0), true},
        {"a real past 2^53", MakeNumber(9007199254740994.0), true},
        {"minus zero", MakeNumber(-0.0), true},
        {"a bool", MakeValue(VALUE_BOOL, 0), true},
        {"NaN", MakeNumber(NAN), true},
        {"a text", text("12"), true},
        {"an unset local", MakeNumber(1.0), false},
    };
    subjects[9].value.val = 1.0;  // the bool
    struct Program {
        const char* name;
        std::function<void(VMAssembler&, bool fromArgument)> build;
        std::function<void(VMAssembler&)> callee = {};  // script 0, with two arguments
        const char* onlyOver = nullptr;                 // the one subject it runs over, when given
    };
    auto subject = [](VMAssembler& a, bool fromArgument) {
        if (fromArgument) {
            a.PushVar(-13, kArgument0);
        } else {
            a.PushLocal(kLocal0);
        }
    };
    std::vector<Program> programs;
    for (uint32_t op : {eVMO_Add, eVMO_Sub, eVMO_Mul, eVMO_Mod}) {
        for (int32_t k : {3, 0, -1}) {
            programs.push_back({"operator", [=](VMAssembler& a, bool arg) {
                                    subject(a, arg);
                                    a.PushInt(k).Op(op, eVMT_Int, eVMT_Variable).Ret();
                                }});
        }
    }
    for (uint32_t op : {eVMO_Mod, eVMO_Mul}) {
        for (int32_t k : {5, 0, -1, 7919, -2147483647 - 1}) {
            programs.push_back(
                {"operator then to int", [=](VMAssembler& a, bool arg) {
                     subject(a, arg);
                     a.PushInt(k).Op(op, eVMT_Int, eVMT_Variable).Conv(eVMT_Variable, eVMT_Int);
                     a.Conv(eVMT_Int, eVMT_Variable).Ret();
                 }});
        }
    }
    // The index of an element push: an array local of five elements (the third a text), or a local
    // holding a number, or never set.
    auto target = [](VMAssembler& a, int array) {
        for (int32_t i = 0; array == 0 && i < 5; ++i) {
            if (i == 2) {
                a.PushVar(-13, 1);
            } else {
                a.PushDouble(10 + i).Conv(eVMT_Double, eVMT_Variable);
            }
            a.PushInt(i).PopVar(-7, kTarget, eVMT_Variable, true);
        }
        if (array == 1) a.PushDouble(1).Conv(eVMT_Double, eVMT_Variable).PopLocal(kTarget);
    };
    for (int array = 0; array < 3; ++array) {
        for (uint32_t op : {eVMO_Mod, eVMO_Add}) {
            for (int32_t k : {5, 3, 0, -1}) {
                programs.push_back(
                    {"operator then to int then element", [=](VMAssembler& a, bool arg) {
                         target(a, array);
                         subject(a, arg);
                         a.PushInt(k).Op(op, eVMT_Int, eVMT_Variable).Conv(eVMT_Variable, eVMT_Int);
                         a.PushVar(-7, kTarget, true).Ret();
                     }});
            }
        }
    }
    // The index of a pop into an element, of a number or a text, with the locals above; the element
    // is read back through the same index. A text only over a real that gives an index without an
    // error: an error stopping the run leaves the entries it held unfreed.
    for (int array = 0; array < 3; ++array) {
        for (bool number : {true, false}) {
            for (int32_t k : {5, 3, 0, -1}) {
                if (!number && k == 0) continue;
                programs.push_back(
                    {"operator then to int then element pop",
                     [=](VMAssembler& a, bool arg) {
                         target(a, array);
                         if (number) {
                             a.PushDouble(42).Conv(eVMT_Double, eVMT_Variable);
                         } else {
                             a.PushVar(-13, 1);
                         }
                         auto index = [&] {
                             subject(a, arg);
                             a.PushInt(k).Op(eVMO_Mod, eVMT_Int, eVMT_Variable).Conv(eVMT_Variable, eVMT_Int);
                         };
                         index();
                         a.PopVar(-7, kTarget, eVMT_Variable, true);
                         index();
                         a.PushVar(-7, kTarget, true).Ret();
                     },
                     {},
                     number ? nullptr : "a real"});
            }
        }
    }
    // The target local: set to a number, set to a text, set to an array, or never set.
    for (int target = 0; target < 4; ++target) {
        programs.push_back({"operator then pop", [=](VMAssembler& a, bool arg) {
                                if (target == 0)
                                    a.PushDouble(1.5).Conv(eVMT_Double, eVMT_Variable).PopLocal(kTarget);
                                if (target == 1) a.PushVar(-13, 1).PopLocal(kTarget);
                                if (target == 2)
                                    a.PushDouble(1)
                                        .Conv(eVMT_Double, eVMT_Variable)
                                        .PushInt(0)
                                        .PopVar(-7, kTarget, eVMT_Variable, true);
                                subject(a, arg);
                                a.PushInt(2).Op(eVMO_Mul, eVMT_Int, eVMT_Variable).PopLocal(kTarget);
                                a.PushLocal(kTarget).Ret();
                            }});
    }
    for (uint32_t kind = 1; kind <= 6; ++kind) {
        for (uint32_t branch : {eVMO_BranchTrue, eVMO_BranchFalse}) {
            for (int32_t k : {6, 7, -7}) {
                programs.push_back({"comparison then branch", [=](VMAssembler& a, bool arg) {
                                        subject(a, arg);
                                        a.PushInt(k).Compare(kind, eVMT_Int, eVMT_Variable);
                                        int32_t taken = a.Branch(branch, 0);
                                        a.PushInt(1).Ret(eVMT_Int);
                                        a.PatchBranch(taken, a.Here());
                                        a.PushInt(2).Ret(eVMT_Int);
                                    }});
            }
        }
    }
    // Pushes of arguments the runs do not take (arguments of enclosing calls, an element of one),
    // then an operator, a comparison and a branch, or a return.
    for (int variant = 0; variant < 3; ++variant) {
        auto push = [=](VMAssembler& a) {
            if (variant == 2) a.PushInt(0);
            a.PushVar(-13, variant == 2 ? kArgument0 : kArgument0 + 256 * (variant + 1), variant == 2);
        };
        programs.push_back({"another argument push, then an operator", [=](VMAssembler& a, bool) {
                                push(a);
                                a.PushInt(3).Op(eVMO_Add, eVMT_Int, eVMT_Variable).Ret();
                            }});
        programs.push_back(
            {"another argument push, then a comparison and a branch", [=](VMAssembler& a, bool) {
                 push(a);
                 a.PushInt(3).Compare(1, eVMT_Int, eVMT_Variable);
                 int32_t taken = a.Branch(eVMO_BranchTrue, 0);
                 a.PushInt(1).Ret(eVMT_Int);
                 a.PatchBranch(taken, a.Here());
                 a.PushInt(2).Ret(eVMT_Int);
             }});
        programs.push_back({"another argument push, then a return", [=](VMAssembler& a, bool) {
                                push(a);
                                a.Ret();
                            }});
    }
    // Called scripts, where returns are the quick loop's: argument 0 is the subject, argument 1 is 3.
    auto call = [=](VMAssembler& a, bool arg) {
        a.PushInt(3).Conv(eVMT_Int, eVMT_Variable);
        subject(a, arg);
        a.Call(kScript0, 2).Ret();
    };
    for (uint32_t op : {eVMO_Add, eVMO_Sub, eVMO_Mul, eVMO_Mod}) {
        for (bool pop : {false, true}) {
            programs.push_back({"a called operator", call, [=](VMAssembler& callee) {
                                    callee.PushVar(-13, 1).PushVar(-13, 0).Op(op, eVMT_Variable,
                                                                              eVMT_Variable);
                                    if (pop) callee.PopLocal(kLocal1).PushLocal(kLocal1);
                                    callee.Ret();
                                }});
        }
    }
    programs.push_back(
        {"a called argument", call, [](VMAssembler& callee) { callee.PushVar(-13, 0).Ret(); }});
    programs.push_back({"a called int", call, [](VMAssembler& callee) { callee.PushInt(4).Ret(eVMT_Int); }});
    // The subject argument operated with an int, then straight into a call with the result (the
    // release loop takes the call without a dispatch); the callee works on what it was given.
    for (uint32_t op : {eVMO_Add, eVMO_Sub, eVMO_Mul, eVMO_Mod}) {
        programs.push_back(
            {"an argument operated, then a call of it",
             [=](VMAssembler& a, bool) {
                 a.PushVar(-13, kArgument0).PushInt(3).Op(op, eVMT_Int, eVMT_Variable);
                 a.Call(kScript0, 1).Ret();
             },
             [](VMAssembler& callee) {
                 callee.PushVar(-13, 0).PushInt(10).Op(eVMO_Mul, eVMT_Int, eVMT_Variable).Ret();
             }});
    }
    for (const Subject& s : subjects) {
        for (const Program& program : programs) {
            for (bool fromArgument : {false, true}) {
                if (fromArgument && !s.setLocal) continue;
                if (program.onlyOver != nullptr && strcmp(program.onlyOver, s.name) != 0) continue;
                SCOPED_TRACE(std::string(program.name) + " over " + s.name +
                             (fromArgument ? " (argument)" : " (local)"));
                VMAssembler a;
                if (s.setLocal) a.PushVar(-13, kArgument0).PopLocal(kLocal0);
                program.build(a, fromArgument);
                VMAssembler callee;
                if (program.callee) program.callee(callee);
                VMScriptTable scripts(1);
                scripts.Set(0, callee, 2, 2);
                auto code = a.MakeCode("vql_Script_runs", 3, 2);
                RValue args[2] = {s.value, text("ab")};
                auto [quick, handlers] = RunInBothLoops(code.get(), args);
                FREE_RValue(&args[1]);
                EXPECT_EQ(quick, handlers);
            }
        }
    }
    for (Subject& s : subjects) FREE_RValue(&s.value);
}

// Comparisons of a variable with the int 7 give the same in both loops on each side of the epsilon
// and on it, for every kind and both branches: the runs over an argument and over a local (with
// the branch after them), and the comparison of two variables.
TEST_F(VMTest, ComparisonsAroundTheEpsilonGiveTheSameInBothLoops) {
    const double subjects[] = {6.0, 6.25, 6.5, 6.75, 7.0, 7.25, 7.5, 7.75, 8.0, NAN};
    enum Shape { kArgumentRun, kLocalRun, kTwoVariables };
    for (double epsilon : {0.5, 0.0}) {
        ScopedValue<double> scoped(g_MathEpsilon.VQLMathEpsilon, epsilon);
        for (uint32_t kind = 1; kind <= 6; ++kind) {
            for (uint32_t branch : {eVMO_BranchTrue, eVMO_BranchFalse}) {
                for (Shape shape : {kArgumentRun, kLocalRun, kTwoVariables}) {
                    VMAssembler a;
                    if (shape == kLocalRun) {
                        a.PushVar(-13, kArgument0).PopLocal(kLocal0).PushLocal(kLocal0).PushInt(7);
                        a.Compare(kind, eVMT_Int, eVMT_Variable);
                    } else if (shape == kArgumentRun) {
                        a.PushVar(-13, kArgument0).PushInt(7).Compare(kind, eVMT_Int, eVMT_Variable);
                    } else {
                        a.PushVar(-13, kArgument0)
                            .PushVar(-13, 1)
                            .Compare(kind, eVMT_Variable, eVMT_Variable);
                    }
                    int32_t taken = a.Branch(branch, 0);
                    a.PushInt(1).Ret(eVMT_Int);
                    a.PatchBranch(taken, a.Here());
                    a.PushInt(2).Ret(eVMT_Int);
                    auto code = a.MakeCode("vql_Script_compare", 2, 1);
                    for (double subject : subjects) {
                        SCOPED_TRACE(testing::Message()
                                     << "epsilon " << epsilon << ", kind " << kind << ", branch " << branch
                                     << ", shape " << shape << ", " << subject);
                        RValue args[2] = {MakeNumber(subject), MakeNumber(7)};
                        auto [quick, handlers] = RunInBothLoops(code.get(), args);
                        EXPECT_EQ(quick, handlers);
                    }
                }
            }
        }
    }
}

// The debugger's call-stack records of the running interpreter, one per call of the builtin.
std::vector<std::string> g_callStacks;

void F_RecordCallStack(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    CheckAllVMCallStackFrames();
    Buffer_Standard buffer(64, eBuffer_Format_Grow, 1);
    VM::WriteCallStack(&buffer, g_VmBuffer.currentExec, true);
    std::string record(reinterpret_cast<const char*>(buffer.m_pData), static_cast<size_t>(buffer.m_Tell));
    // The running call's arguments as builtins see them (the argument globals).
    record += " arguments:";
    for (int i = 0; i < g_ScriptArguments.count; ++i)
        record += " " + std::to_string(Number(g_ScriptArguments.values[i]));
    g_callStacks.push_back(record);
    result = MakeNumber(7);
}

// Calls that stay in the running buffer (a script that calls itself, a script whose code lies in
// its caller's buffer past the caller's own) and calls into another buffer and back give the same
// results, instruction counts and debugger call stacks in both loops, and what the scripts compute:
//   s0(n) = n < 1 ? 7 : s1(n - 1) * 10 + n, in the main program's buffer after it;
//   s1(n) = n < 2 ? s0(n) : s1(n - 1) + s0(n), in a buffer of its own.
TEST_F(VMTest, CallsInTheRunningBufferAndAcrossBuffersGiveTheSameInBothLoops) {
    int32_t record = Register("vm_test_record_call_stack", F_RecordCallStack, 0);
    VMScriptTable scripts(2);
    // The test n < limit, then a branch on it (to the recursion, once patched) taken when it fails.
    auto test = [](VMAssembler& a, int32_t limit) {
        a.PushVar(-13, kArgument0).PushInt(limit).Compare(1, eVMT_Int, eVMT_Variable);
        return a.Branch(eVMO_BranchFalse, 0);
    };
    VMAssembler shared;
    shared.PushVar(-13, kArgument0).Call(kScript0, 1).Ret();
    const int32_t s0At = shared.Here();
    int32_t recurse = test(shared, 1);
    shared.Call(record, 0).Ret();
    shared.PatchBranch(recurse, shared.Here());
    shared.PushVar(-13, kArgument0).PushInt(1).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0 + 1, 1);
    shared.PushInt(10).Op(eVMO_Mul, eVMT_Int, eVMT_Variable);
    shared.PushVar(-13, kArgument0).Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
    auto main = shared.MakeCode("vql_Script_shared", 1, 0);
    auto* s0 = new CScript();
    s0->s_code = new CCode(0, 0);
    s0->s_code->i_pVM = main->i_pVM;
    s0->s_code->i_offset = s0At;
    s0->s_code->i_args = 1;
    s0->s_code->i_pName = "vql_Script_s0";
    s0->s_name = "vql_Script_s0";
    Script_Set(0, s0);
    VMAssembler own;
    recurse = test(own, 2);
    own.PushVar(-13, kArgument0).Call(kScript0, 1).Ret();
    own.PatchBranch(recurse, own.Here());
    own.PushVar(-13, kArgument0).PushInt(1).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0 + 1, 1);
    own.PushVar(-13, kArgument0).Call(kScript0, 1).Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
    scripts.Set(1, own, 1);

    std::function<double(int)> expect0, expect1;
    expect0 = [&](int n) { return n < 1 ? 7.0 : expect1(n - 1) * 10 + n; };
    expect1 = [&](int n) { return n < 2 ? expect0(n) : expect1(n - 1) + expect0(n); };
    for (int n = 0; n <= 5; ++n) {
        SCOPED_TRACE(n);
        RValue args[2] = {MakeNumber(n), MakeNumber(0)};
        RunOutcome outcomes[2];
        std::vector<std::string> callStacks[2];
        for (int handlersOnly = 0; handlersOnly < 2; ++handlersOnly) {
            ScopedValue<bool> loop(g_VMDebugger.serverRunning, handlersOnly == 1);
            g_callStacks.clear();
            int64_t before = g_VMCounters.instructions;
            RValue result = VMRun(main.get(), nullptr, 2, args);
            outcomes[handlersOnly].instructions = g_VMCounters.instructions - before;
            outcomes[handlersOnly].kind = result.Kind();
            outcomes[handlersOnly].bits = result.val64;
            callStacks[handlersOnly] = g_callStacks;
        }
        EXPECT_EQ(outcomes[0], outcomes[1]);
        EXPECT_EQ(outcomes[0].kind, static_cast<uint32_t>(VALUE_NUMBER));
        EXPECT_EQ(outcomes[0].bits, MakeNumber(expect0(n)).val64);
        EXPECT_FALSE(callStacks[0].empty());
        EXPECT_EQ(callStacks[0], callStacks[1]);
    }
    {
        // Every budget stops both loops at the same instruction, among them the calls the release
        // loop takes straight after the runs that work out their argument.
        ScopedValue<int64_t> limit(g_VmExec.VMInstructionLimit, INT64_MAX);
        RValue args[2] = {MakeNumber(4), MakeNumber(0)};
        auto [unlimited, handlersUnlimited] = RunInBothLoops(main.get(), args);
        ASSERT_EQ(unlimited, handlersUnlimited);
        ConsoleCapture console;
        for (int64_t budget = 1; budget < unlimited.instructions; ++budget) {
            SCOPED_TRACE(budget);
            auto [quick, handlers] = RunInBothLoops(main.get(), args, budget);
            EXPECT_EQ(quick, handlers);
            EXPECT_NE(quick.error.find("Instruction budget exceeded"), std::string::npos) << quick.error;
        }
    }
    {
        // A builtin called right after a call, and right after the return, sees the arguments of
        // the call running then: s0(0) calls it with its one argument, the main program with its two.
        VMAssembler after;
        after.PushVar(-13, kArgument0).Call(kScript0, 1).Call(record, 0);
        after.Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
        auto code = after.MakeCode("vql_Script_after", 1, 0);
        for (int handlersOnly = 0; handlersOnly < 2; ++handlersOnly) {
            SCOPED_TRACE(handlersOnly == 1 ? "handlers" : "release loop");
            ScopedValue<bool> loop(g_VMDebugger.serverRunning, handlersOnly == 1);
            g_callStacks.clear();
            RValue args[2] = {MakeNumber(0), MakeNumber(5)};
            RValue result = VMRun(code.get(), nullptr, 2, args);
            EXPECT_EQ(Number(result), 14.0);
            ASSERT_EQ(g_callStacks.size(), 2u);
            auto arguments = [](const std::string& record) {
                return record.substr(record.find(" arguments:"));
            };
            EXPECT_EQ(arguments(g_callStacks[0]), " arguments: 0.000000");
            EXPECT_EQ(arguments(g_callStacks[1]), " arguments: 0.000000 5.000000");
        }
    }
    // The entry's buffer is the main program's.
    s0->s_code->i_pVM = nullptr;
}

// Calls of two scripts in turn each reach their own script, in both loops: 10 * 1, then 1 + 100,
// then 10 * 2.
TEST_F(VMTest, CallsOfScriptsInTurnReachEachOne) {
    VMScriptTable scripts(2);
    VMAssembler times;
    times.PushVar(-13, kArgument0).PushInt(10).Op(eVMO_Mul, eVMT_Int, eVMT_Variable).Ret();
    scripts.Set(0, times, 1);
    VMAssembler plus;
    plus.PushVar(-13, kArgument0).PushInt(100).Op(eVMO_Add, eVMT_Int, eVMT_Variable).Ret();
    scripts.Set(1, plus, 1);
    VMAssembler a;
    a.PushInt(1).Conv(eVMT_Int, eVMT_Variable).Call(kScript0, 1);
    a.PushInt(1)
        .Conv(eVMT_Int, eVMT_Variable)
        .Call(kScript0 + 1, 1)
        .Op(eVMO_Add, eVMT_Variable, eVMT_Variable);
    a.PushInt(2).Conv(eVMT_Int, eVMT_Variable).Call(kScript0, 1).Op(eVMO_Add, eVMT_Variable, eVMT_Variable);
    a.Ret();
    auto code = a.MakeCode("vql_Script_turns", 2, 0);
    RValue args[2] = {MakeNumber(0), MakeNumber(0)};
    auto [quick, handlers] = RunInBothLoops(code.get(), args);
    EXPECT_EQ(quick, handlers);
    EXPECT_EQ(quick.bits, MakeNumber(131).val64);
}

// The release loop's quick call takes only calls by an int operand: a call by an operand of another
// type of the same size is the handler's type error in both loops, though its bits name a script.
TEST_F(VMTest, CallsByAnOperandOfAnotherTypeStopBothLoopsAlike) {
    VMScriptTable scripts(1);
    VMAssembler called;
    called.PushInt(7).Conv(eVMT_Int, eVMT_Variable).Ret();
    scripts.Set(0, called, 0);
    ScopedValue<int64_t> limit(g_VmExec.VMInstructionLimit, INT64_MAX);
    for (eVM_Type type : {eVMT_Float, eVMT_Bool}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        VMAssembler a;
        a.Word(VMWord(eVMO_Call, type, eVMT_Double, 0, true)).Word(static_cast<uint32_t>(kScript0)).Ret();
        auto code = a.MakeCode("vql_Script_typed_call", 2, 0);
        RValue args[2] = {MakeNumber(0), MakeNumber(0)};
        auto [quick, handlers] = RunInBothLoops(code.get(), args, 100);
        EXPECT_EQ(quick, handlers);
        EXPECT_NE(quick.error.find("type error"), std::string::npos) << quick.error;
    }
}

// Branches land the same in both loops wherever their targets lie: on an instruction, inside an
// operand, at the end, past it or before the start; plain, on a pushed int, after a comparison of
// a local or an argument, and after a local's step popped into a local (the release loop's runs),
// taken and not.
TEST_F(VMTest, BranchesLandTheSameInBothLoopsWhereverTheyPoint) {
    enum Shape { kPlain, kOnInt, kAfterLocalCompare, kAfterArgumentCompare, kAfterLocalStep };
    enum Target { kInstruction, kOperand, kEnd, kPastEnd, kBeforeStart };
    ScopedValue<int64_t> limit(g_VmExec.VMInstructionLimit, INT64_MAX);
    for (Shape shape : {kPlain, kOnInt, kAfterLocalCompare, kAfterArgumentCompare, kAfterLocalStep}) {
        for (uint32_t opcode : {eVMO_Branch, eVMO_BranchTrue, eVMO_BranchFalse}) {
            bool unconditional = shape == kPlain || shape == kAfterLocalStep;
            if (unconditional != (opcode == eVMO_Branch)) continue;
            for (Target target : {kInstruction, kOperand, kEnd, kPastEnd, kBeforeStart}) {
                for (int32_t value : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "shape " << shape << ", opcode " << opcode
                                                    << ", target " << target << ", value " << value);
                    VMAssembler a;
                    if (shape == kAfterLocalCompare || shape == kAfterLocalStep)
                        a.PushVar(-13, kArgument0).PopLocal(kLocal0);
                    if (shape == kOnInt) a.PushInt(value);
                    if (shape == kAfterLocalCompare) a.PushLocal(kLocal0);
                    // local0 += 2, then the branch: its landing returns local0, which shows the step.
                    if (shape == kAfterLocalStep)
                        a.PushLocal(kLocal0)
                            .PushInt(2)
                            .Op(eVMO_Add, eVMT_Int, eVMT_Variable)
                            .PopLocal(kLocal0);
                    if (shape == kAfterArgumentCompare) a.PushVar(-13, kArgument0);
                    if (shape == kAfterLocalCompare || shape == kAfterArgumentCompare)
                        a.PushInt(1).Compare(3, eVMT_Int, eVMT_Variable);
                    int32_t branch = a.Branch(opcode, 0);
                    a.PushInt(5).Ret(eVMT_Int);
                    int32_t landing = a.Here();
                    if (shape == kAfterLocalStep) {
                        a.PushLocal(kLocal0).Ret();
                    } else {
                        a.PushInt(6).Ret(eVMT_Int);
                    }
                    const int32_t targets[] = {landing, landing + 4, a.Here(), a.Here() + 400, -8};
                    a.PatchBranch(branch, targets[target]);
                    auto code = a.MakeCode("vql_Script_branches", 2, 1);
                    RValue args[2] = {MakeNumber(value), MakeNumber(0)};
                    ConsoleCapture console;  // the line of a run stopped out of bounds
                    auto [quick, handlers] = RunInBothLoops(code.get(), args, 100);
                    EXPECT_EQ(quick, handlers);
                    if (shape == kAfterLocalStep && target == kInstruction) {
                        EXPECT_EQ(quick.bits, MakeNumber(value + 2).val64);
                    }
                }
            }
        }
    }
}

// A buffer's last instructions may run on to its end, which the release loop reaches without an
// offset check (the form table's entry for the end leaves): every quick form, run and pair as the
// last thing in the buffer, and branches onto the end, taken and not, give the same in both loops,
// in the script run and in a script it calls (which then returns the real 0).
TEST_F(VMTest, CodeRunningOnToTheBuffersEndGivesTheSameInBothLoops) {
    struct Case {
        const char* name;
        std::function<void(VMAssembler&)> build;
    };
    auto branchToEnd = [](VMAssembler& a, uint32_t opcode) {
        int32_t branch = a.Branch(opcode, 0);
        a.PatchBranch(branch, a.Here());
    };
    const std::vector<Case> cases = {
        {"a push of an int", [](VMAssembler& a) { a.PushInt(3); }},
        {"a push of a real", [](VMAssembler& a) { a.PushDouble(2.5); }},
        {"a push of a local", [](VMAssembler& a) { a.PushLocal(kLocal0); }},
        {"a push of an argument", [](VMAssembler& a) { a.PushVar(-13, kArgument0); }},
        {"a pop into a local", [](VMAssembler& a) { a.PushVar(-13, kArgument0).PopLocal(kLocal1); }},
        {"a conversion", [](VMAssembler& a) { a.PushInt(4).Conv(eVMT_Int, eVMT_Variable); }},
        {"an operator",
         [](VMAssembler& a) {
             a.PushVar(-13, kArgument0).PushLocal(kLocal0).Op(eVMO_Add, eVMT_Variable, eVMT_Variable);
         }},
        {"a comparison",
         [](VMAssembler& a) {
             a.PushVar(-13, kArgument0).PushLocal(kLocal0).Compare(2, eVMT_Variable, eVMT_Variable);
         }},
        {"an operator, then a pop",
         [](VMAssembler& a) {
             a.PushVar(-13, kArgument0)
                 .PushLocal(kLocal0)
                 .Op(eVMO_Mul, eVMT_Variable, eVMT_Variable)
                 .PopLocal(kLocal1);
         }},
        {"a local, an int and an operator",
         [](VMAssembler& a) { a.PushLocal(kLocal0).PushInt(3).Op(eVMO_Mul, eVMT_Int, eVMT_Variable); }},
        {"an argument, an int and an operator",
         [](VMAssembler& a) { a.PushVar(-13, kArgument0).PushInt(3).Op(eVMO_Sub, eVMT_Int, eVMT_Variable); }},
        {"a local, an int, an operator and a conversion to an int",
         [](VMAssembler& a) {
             a.PushLocal(kLocal0)
                 .PushInt(3)
                 .Op(eVMO_Mod, eVMT_Int, eVMT_Variable)
                 .Conv(eVMT_Variable, eVMT_Int);
         }},
        {"a local, an int, an operator and a pop",
         [](VMAssembler& a) {
             a.PushLocal(kLocal0).PushInt(1).Op(eVMO_Add, eVMT_Int, eVMT_Variable).PopLocal(kLocal0);
         }},
        {"a branch onto the end", [=](VMAssembler& a) { branchToEnd(a, eVMO_Branch); }},
        {"a branch on an int onto the end, taken",
         [=](VMAssembler& a) {
             a.PushInt(0);
             branchToEnd(a, eVMO_BranchFalse);
         }},
        {"a branch on an int onto the end, not taken",
         [=](VMAssembler& a) {
             a.PushInt(0);
             branchToEnd(a, eVMO_BranchTrue);
         }},
        {"a comparison of a local branching onto the end, taken",
         [=](VMAssembler& a) {
             a.PushLocal(kLocal0).PushInt(5).Compare(3, eVMT_Int, eVMT_Variable);
             branchToEnd(a, eVMO_BranchTrue);
         }},
        {"a comparison of an argument branching onto the end, not taken",
         [=](VMAssembler& a) {
             a.PushVar(-13, kArgument0).PushInt(5).Compare(3, eVMT_Int, eVMT_Variable);
             branchToEnd(a, eVMO_BranchFalse);
         }},
    };
    ScopedValue<int64_t> limit(g_VmExec.VMInstructionLimit, INT64_MAX);
    for (const Case& c : cases) {
        for (bool called : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (called ? ", in a called script" : ""));
            // The buffers are allocated to their exact size: a read at the end is out of bounds.
            VMAssembler block;
            block.PushVar(-13, kArgument0).PopLocal(kLocal0);
            c.build(block);
            VMScriptTable scripts(1);
            VMAssembler caller;
            if (called) {
                scripts.Set(0, block, 1, 2);
                caller.PushVar(-13, kArgument0)
                    .Call(kScript0, 1)
                    .PushInt(1)
                    .Op(eVMO_Add, eVMT_Int, eVMT_Variable);
                caller.Ret();
            }
            auto code = (called ? caller : block).MakeCode("vql_Script_end", 2, 2);
            RValue args[2] = {MakeNumber(5), MakeNumber(0)};
            auto [quick, handlers] = RunInBothLoops(code.get(), args, 100);
            EXPECT_EQ(quick, handlers);
            EXPECT_EQ(quick.error, "<no error>");
        }
    }
}

// Instructions carrying an operand word their quick forms do not take (the handlers step over it)
// give the same in both loops: operators, a conversion, a comparison, a branch, and an operator
// paired with the pop after it.
TEST_F(VMTest, InstructionsOfAnUnusualSizeGiveTheSameInBothLoops) {
    // An operand word that reads as an exit: a loop stepping onto it ends the run early.
    constexpr uint32_t kSpare = static_cast<uint32_t>(eVMO_Exit) << 24;
    auto flagged = [](VMAssembler& a, uint32_t word) { a.Word(word | kVMOperandFlag).Word(kSpare); };
    struct Case {
        const char* name;
        std::function<void(VMAssembler&)> build;
    };
    std::vector<Case> cases;
    for (uint32_t op : {eVMO_Add, eVMO_Sub, eVMO_Mul, eVMO_Mod}) {
        cases.push_back({"an operator", [=](VMAssembler& a) {
                             a.PushVar(-13, kArgument0).PushInt(4);
                             flagged(a, VMWord(op, eVMT_Int, eVMT_Variable));
                             a.Ret();
                         }});
        cases.push_back({"an operator, then a pop", [=](VMAssembler& a) {
                             a.PushVar(-13, kArgument0).PushVar(-13, kArgument0);
                             flagged(a, VMWord(op, eVMT_Variable, eVMT_Variable));
                             a.PopLocal(kLocal0).PushLocal(kLocal0).Ret();
                         }});
    }
    cases.push_back({"a conversion", [=](VMAssembler& a) {
                         a.PushInt(5);
                         flagged(a, VMWord(eVMO_Conv, eVMT_Int, eVMT_Variable));
                         a.Ret();
                     }});
    cases.push_back({"a comparison", [=](VMAssembler& a) {
                         a.PushVar(-13, kArgument0).PushInt(4);
                         flagged(a, VMWord(eVMO_Set, eVMT_Int, eVMT_Variable, 1u << 8));
                         a.Ret(eVMT_Bool);
                     }});
    cases.push_back({"a branch", [=](VMAssembler& a) {
                         a.PushInt(0);
                         flagged(a, (eVMO_BranchFalse << 24) | 3);  // over its operand and the next push
                         a.PushInt(5).Ret(eVMT_Int);
                         a.PushInt(6).Ret(eVMT_Int);
                     }});
    ScopedValue<int64_t> limit(g_VmExec.VMInstructionLimit, INT64_MAX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VMAssembler a;
        c.build(a);
        auto code = a.MakeCode("vql_Script_sizes", 2, 1);
        RValue args[2] = {MakeNumber(6.5), MakeNumber(0)};
        ConsoleCapture console;  // the line of a run stopped out of bounds
        auto [quick, handlers] = RunInBothLoops(code.get(), args, 100);
        EXPECT_EQ(quick, handlers);
    }
}

// A run is taken only when the instruction budget allows all of its instructions: every budget
// around the runs of a counting loop (with an element written and read through a computed index)
// stops both loops at the same instruction.
TEST_F(VMTest, RunsStopAtTheSameInstructionAsTheirInstructionsUnderABudget) {
    VMAssembler a;
    a.PushInt(0).Conv(eVMT_Int, eVMT_Variable).PopLocal(kLocal0);
    int32_t top = a.Here();
    a.PushLocal(kLocal0).PushInt(3).Compare(1, eVMT_Int, eVMT_Variable);
    int32_t exit = a.Branch(eVMO_BranchFalse, 0);
    // local1[local0 % 2] = local0, then read back through the same index.
    auto index = [&] {
        a.PushLocal(kLocal0).PushInt(2).Op(eVMO_Mod, eVMT_Int, eVMT_Variable).Conv(eVMT_Variable, eVMT_Int);
    };
    a.PushLocal(kLocal0);
    index();
    a.PopVar(-7, kLocal1, eVMT_Variable, true);
    index();
    a.PushVar(-7, kLocal1, true).PopLocal(kLocal0 + 2);
    a.PushLocal(kLocal0).PushInt(1).Op(eVMO_Add, eVMT_Int, eVMT_Variable).PopLocal(kLocal0);
    a.Branch(eVMO_Branch, top);
    a.PatchBranch(exit, a.Here());
    a.PushLocal(kLocal0).PushInt(2).Op(eVMO_Mul, eVMT_Int, eVMT_Variable).Ret();
    auto code = a.MakeCode("vql_Script_budget", 2, 0);
    RValue args[2] = {MakeNumber(0), MakeNumber(0)};
    ScopedValue<int64_t> limit(g_VmExec.VMInstructionLimit, INT64_MAX);
    auto [unlimited, handlersUnlimited] = RunInBothLoops(code.get(), args);
    ASSERT_EQ(unlimited, handlersUnlimited);
    ASSERT_EQ(unlimited.bits, MakeNumber(6).val64);
    ConsoleCapture console;
    for (int64_t budget = 1; budget < unlimited.instructions; ++budget) {
        SCOPED_TRACE(budget);
        auto [quick, handlers] = RunInBothLoops(code.get(), args, budget);
        EXPECT_EQ(quick, handlers);
        EXPECT_EQ(quick.instructions, budget + 1);  // the refused instruction counts too
        EXPECT_NE(quick.error.find("Instruction budget exceeded"), std::string::npos) << quick.error;
    }
}

TEST_F(VMTest, ConditionalBreakpointsPauseAboveOneHalf) {
    static int pauses;
    static double conditionValue;
    static bool conditionFails;
    ScopedValue<VMDebuggerLink> link(g_VMDebugger, VMDebuggerLink{});
    g_VMDebugger.serverRunning = true;
    g_VMDebugger.conditionalBreakpoints = true;
    g_VMDebugger.messageLoop = [] {
        ++pauses;
        return 0;
    };
    g_VMDebugger.breakCondition = [](const uint8_t*, uint32_t, bool* failed) {
        *failed = conditionFails;
        return conditionValue;
    };
    struct Case {
        double value;
        bool fails;
        int expectedPauses;
    } cases[] = {{0.5, false, 0}, {0.6, false, 1}, {0.0, true, 1}};
    for (const Case& c : cases) {
        VMAssembler a;
        a.PushInt(3).PushInt(4).Op(eVMO_Add, eVMT_Int, eVMT_Int).Ret(eVMT_Int);
        auto code = a.MakeCode();
        uint8_t condition[4] = {1, 2, 3, 4};
        auto* address = reinterpret_cast<uint32_t*>(code->i_pVM->m_pBuffer + 16);
        pauses = 0;
        conditionValue = c.value;
        conditionFails = c.fails;
        VM::ResetBreakpoints();
        ASSERT_TRUE(VM::SetBreakpoint(address, sizeof(condition), condition));
        ASSERT_TRUE(VM::SetBreakpoint(address, sizeof(condition), condition));  // one record still
        VM::WriteBreakpointsToMemory();
        VM::WriteBreakpointsToMemory();
        EXPECT_EQ(*address, kBreakpointWord);
        RValue result = VMRun(code.get());
        VM::ClearBreakpointsFromMemory();
        VM::ResetBreakpoints();
        EXPECT_EQ(Number(result), 7.0) << c.value;
        EXPECT_EQ(pauses, c.expectedPauses) << c.value;
        EXPECT_EQ(*address, VMWord(eVMO_Add, eVMT_Int, eVMT_Int));
    }
}

}  // namespace
