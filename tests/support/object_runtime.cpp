/*
 * Brings the collector, the context stack and the array globals to one known idle state around
 * each test, and can swap the engine's assertion hook for a recording one. SetUp and TearDown run
 * the same reset, inside the span of the base fixture's own set-up and tear-down. The recorded
 * expressions and the saved hook are file-level variables shared by all recorders, so two
 * recorders must not be alive at once.
 */
#include "tests/support/object_runtime.h"

#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_thread.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/string_nursery.h"
#include "runner/core/variable_registry.h"
#include "runner/platform/assert_hook.h"

namespace {
std::vector<std::string> g_assertions;
AssertFunc g_previousHook = nullptr;

int RecordAssertion(const char* expression, const char*, int) {
    g_assertions.emplace_back(expression);
    return 0;  // carry on
}
}  // namespace

void ResetObjectRuntime() {
    for (CGCGeneration& generation : g_GCGens) generation.Reset();
    InitGCGenerations();
    ResetGCRefs();
    g_GC.enabled = true;
    g_GC.state = 0;
    g_GC.collectingGen = 0;
    // Equal ends make the range empty.
    g_GC.rangeStart = g_GC.rangeEnd = 0;
    g_GC.newObjectGen = 0;
    g_GC.maxGen = 5;
    g_GCScheduler = GCScheduler();
    g_GC.useThread = g_GC.targetUseThread = true;
    g_Contexts.top = 0;
    g_ScriptArray.currentArrayOwner = 0;
    g_ScriptArray.copyOnWriteEnabled = true;
    g_ArrayAccess.indexOutOfRange = false;
    g_ArrayAccess.getRValueContainer = nullptr;
    g_ArrayAccess.arraySetContainer = nullptr;
    g_RunnerState.running = false;
}

void ObjectRuntimeTest::SetUp() {
    ScriptRuntimeTest::SetUp();
    ResetObjectRuntime();
}

void ObjectRuntimeTest::TearDown() {
    NurseryReset();  // releases the getter results handed out
    ResetObjectRuntime();
    ScriptRuntimeTest::TearDown();
}

AssertRecorder::AssertRecorder() {
    // Cleared here and not in the destructor, so each recorder starts empty whatever an earlier
    // one left.
    g_assertions.clear();
    // The hook must be saved before it is overwritten, as the destructor puts this value back.
    g_previousHook = g_pAssertFunc;
    g_pAssertFunc = RecordAssertion;
}

AssertRecorder::~AssertRecorder() {
    g_pAssertFunc = g_previousHook;
}

const std::vector<std::string>& AssertRecorder::Expressions() const {
    return g_assertions;
}

int VarId(const char* name) {
    return Code_Variable_FindAlloc_Slot_From_Name(nullptr, name);
}
