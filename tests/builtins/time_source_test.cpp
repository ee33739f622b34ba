// Time sources and delayed calls, driven frame by frame with injected real and game time: frame
// and second sources with repetitions, pausing the game root, delayed calls once and in a loop,
// the refusals for built-in roots, destruction (also from inside a callback), validation and
// the period clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runner/core/time_source.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/recording_console.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::NumberOf;
using test_values::Num;

// What the callbacks saw: one entry per call, its first argument (or -1).
std::vector<double> g_callbackArguments;
int32_t g_destroyInside = -1;  // a source that the callback destroys, or -1

// Registered as a script function, so one call leaves one entry in g_callbackArguments. When
// g_destroyInside names a source, a second entry follows: 200 if time_source_exists no longer
// finds that source, 100 if it still does. A test can therefore read both the order of calls and
// the visibility of the source from one vector.
void F_Callback(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    g_callbackArguments.push_back(argc > 0 ? args[0].val : -1);
    if (g_destroyInside >= 0) {
        ZVRValue id(g_destroyInside);
        ZVRValue exists;
        RValue destroyArgs[1] = {id};
        // The same cell takes both answers, so the existence check has to come second; its result
        // is the one read below.
        F_TimeSourceDestroy(exists, nullptr, nullptr, 1, destroyArgs);
        F_TimeSourceExists(exists, nullptr, nullptr, 1, destroyArgs);
        g_callbackArguments.push_back(exists.val != 0 ? 100 : 200);  // 200: gone already inside the callback
    }
    RValue_SetUndefined(&result);
}

// One sixtieth of a second, 1000000 / 60 = 16666.7, rounded up to whole microseconds.
constexpr int64_t kFrame = 16667;  // microseconds

// Rebuilds the time source roots for each test and registers the recording callback. Tests create
// sources through Create, move time on with Frame, and then compare g_callbackArguments or the
// state that the builtins report. The two globals above outlive a test, so SetUp has to reset
// them.
class TimeSourceTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        // Freeing before initialising drops whatever sources exist already, so the counts in the
        // tests start from zero.
        TimeSources_Free();
        TimeSources_Init();
        Function_Add("record_callback", F_Callback, -1, false);
        // The index found here is what Callback() passes to the builtins as the function to call.
        // Without it no source in these tests could be created, hence the fatal assertion.
        ASSERT_TRUE(Code_Function_Find("record_callback", &m_callback));
        g_callbackArguments.clear();
        g_destroyInside = -1;
    }
    void TearDown() override {
        // The sources go before the base fixture is torn down, the reverse of the order in SetUp.
        TimeSources_Free();
        BuiltinTest::TearDown();
    }

    // One main-loop iteration with one frame step: real time, then the frame phase.
    static void Frame(int64_t real = kFrame, int64_t game = kFrame) {
        // Real time has to be added before the sources are handled, or the step would count one
        // frame late. Game time goes straight to the handler, so a test can advance one clock and
        // hold the other at 0.
        TimeSources_AddRealTime(real);
        HandleTimeSources(game);
    }
    ZVRValue Callback() const { return Num(m_callback); }
    // The values in more are appended in the builtin's own order: callback arguments, repetitions,
    // expiry type. To give a repetition count, a test must therefore also give an argument array,
    // even an empty one. The answer is the new id, or -1 when creation is refused with errors
    // suppressed.
    int32_t Create(int parent, double period, int units, std::vector<ZVRValue> more = {}) {
        std::vector<ZVRValue> args = {Num(parent), Num(period), Num(units), Callback()};
        for (ZVRValue& value : more) args.push_back(value);
        return static_cast<int32_t>(NumberOf(CallWith("time_source_create", args)));
    }
    double Get(const char* builtin, int32_t id) { return NumberOf(Call(builtin, {Num(id)})); }

    int32_t m_callback = -1;
    // Captures console output for the whole test. Tests that check a message open another capture
    // of their own, so that its text starts empty.
    ConsoleCapture m_consoles;
};

TEST_F(TimeSourceTest, AOneFrameSourceWithThreeRepetitionsFiresOnThreeFramesThenStops) {
    int32_t id = Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames, {test_values::NewArray(), Num(3)});
    // Ids 0 to 2 are below the range given to created sources; the delayed-call root, for one, has
    // id 2.
    ASSERT_GE(id, 3);
    EXPECT_EQ(Get("time_source_get_state", id), eTimeSourceState_Initialised);
    // This frame comes before the start, so it must neither call back nor use up a repetition.
    Frame();
    EXPECT_TRUE(g_callbackArguments.empty()) << "a new source waits to be started";
    Call("time_source_start", {Num(id)});
    std::vector<size_t> callsAfterFrame;
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        callsAfterFrame.push_back(g_callbackArguments.size());
    }
    // With a period of one frame, each of the first three frames completes one repetition. Frames
    // four and five add nothing because the source has stopped by itself.
    EXPECT_EQ(callsAfterFrame, (std::vector<size_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(Get("time_source_get_state", id), eTimeSourceState_Stopped);
    EXPECT_EQ(Get("time_source_get_reps_remaining", id), 0);
    EXPECT_EQ(Get("time_source_get_reps_completed", id), 3);
    EXPECT_EQ(Get("time_source_get_time_remaining", id), 0);
    // The cast is valid because time_source_create made this source as a configurable one. Its
    // elapsed count stays at the full period of 1 after the last repetition, which agrees with a
    // remaining time of 0.
    CTimeSource* found = g_TimeSource.gameTimeSource->FindSourceWithId(id);
    EXPECT_EQ(static_cast<CConfigurableTimeSource*>(found)->GetElapsed(), 1);

    // Starting it again runs three more.
    Call("time_source_start", {Num(id)});
    // One frame more than the three repetitions need: 3 earlier calls + 3 new ones = 6, and the
    // fourth frame must add none.
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_EQ(g_callbackArguments.size(), 6u);
}

TEST_F(TimeSourceTest, PausingTheGameRootStopsItsSourcesButNotTheGlobalRootsOnes) {
    // A repetition count of -1 keeps the source running without end. The argument arrays hold 1
    // for the game source and 2 for the global one, so each recorded number tells who called.
    int32_t game =
        Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames, {test_values::Array({Num(1)}), Num(-1)});
    int32_t global =
        Create(kGlobalTimeSourceId, 1, eTimeSourceUnits_Frames, {test_values::Array({Num(2)}), Num(-1)});
    Call("time_source_start", {Num(game)});
    Call("time_source_start", {Num(global)});
    Frame();
    // The game source was started first and still calls second: the order follows the roots, not
    // the starts.
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{2, 1})) << "global root first, then the game root";

    g_callbackArguments.clear();
    Call("time_source_pause", {Num(kGameTimeSourceId)});
    // Only the root was paused, yet its child reports the paused state as well.
    EXPECT_EQ(Get("time_source_get_state", game), eTimeSourceState_Paused);
    Frame();
    Frame();
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{2, 2}));

    // A source made and started under the paused root counts all the same.
    int32_t late = Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames, {test_values::Array({Num(3)})});
    // An explicit start under the paused root makes this source run, while the older source with
    // argument 1 stays silent.
    Call("time_source_start", {Num(late)});
    g_callbackArguments.clear();
    Frame();
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{2, 3}));

    Call("time_source_resume", {Num(kGameTimeSourceId)});
    g_callbackArguments.clear();
    // After the resume the source with argument 1 is heard again, but 3 is missing: late was
    // created without a repetition count, so it ran once, in the frame above.
    Frame();
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{2, 1}));
}

TEST_F(TimeSourceTest, SecondSourcesCountRealOrGameTime) {
    int32_t global =
        Create(kGlobalTimeSourceId, 0.5, eTimeSourceUnits_Seconds, {test_values::Array({Num(1)}), Num(-1)});
    int32_t game =
        Create(kGameTimeSourceId, 0.5, eTimeSourceUnits_Seconds, {test_values::Array({Num(2)}), Num(-1)});
    Call("time_source_start", {Num(global)});
    Call("time_source_start", {Num(game)});
    // A second of real time in 20 frames, with no game time: only the global source counts it;
    // it fires about twice, at most once per frame.
    for (int frame = 0; frame < 20; ++frame) Frame(50000, 0);
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{1, 1}));
    // Two seconds of real time in one frame still give one call.
    g_callbackArguments.clear();
    // Four periods fit into these 2 seconds. The missed ones are not made up for with extra calls
    // in the same frame.
    Frame(2000000, 0);
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{1}));
    EXPECT_NEAR(Get("time_source_get_period", global), 0.5, 1e-12);
    EXPECT_EQ(Get("time_source_get_units", global), eTimeSourceUnits_Seconds);
}

TEST_F(TimeSourceTest, CallLaterCallsOnceAboutTheGivenTimeLater) {
    int32_t id = static_cast<int32_t>(
        NumberOf(Call("call_later", {Num(2), Num(eTimeSourceUnits_Seconds), Callback()})));
    ASSERT_GE(id, 3);
    int frames = 0;
    // The limit of 1000 frames ends the loop if the call never comes; the frame count check then
    // fails instead of the test hanging.
    while (g_callbackArguments.empty() && frames < 1000) {
        Frame(100000, 0);  // a tenth of a second per frame
        ++frames;
    }
    // 20 frames of 0.1 second make the 2 seconds asked for. Game time was 0 throughout, so a
    // delayed call in seconds counts real time.
    EXPECT_EQ(frames, 20);
    // Three more seconds, longer than the delay itself, would reveal a second call.
    for (int i = 0; i < 30; ++i) Frame(100000, 0);
    EXPECT_EQ(g_callbackArguments.size(), 1u);
    // The count leaves out the built-in roots, so zero means that nothing created is left.
    EXPECT_EQ(CountTimeSources(), 0) << "the delayed call is gone";
    ConsoleCapture consoles;
    // The id is stale by now. Cancelling a call that has already run is reported as an unknown
    // index on the console, not raised as a script error.
    Call("call_cancel", {Num(id)});
    EXPECT_EQ(consoles.console.text,
              "Error: Index " + std::to_string(id) + " does not correspond to an existing time source\n");

    // A looping delayed call of one frame runs every frame until it is cancelled; the
    // time-source look-ups do not see delayed calls.
    int32_t loop = static_cast<int32_t>(
        NumberOf(Call("call_later", {Num(1), Num(eTimeSourceUnits_Frames), Callback(), ZVRValue(true)})));
    EXPECT_FALSE(Call("time_source_exists", {Num(loop)}).val != 0);
    g_callbackArguments.clear();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(g_callbackArguments.size(), 4u);
    Call("call_cancel", {Num(loop)});
    Frame();
    EXPECT_EQ(g_callbackArguments.size(), 4u);
    // The earlier message is still in this capture, so the check searches for the new text instead
    // of comparing the whole.
    Call("call_cancel", {Num(kDelayedCallTimeSourceId)});
    EXPECT_NE(consoles.console.text.find("Error: Cannot destroy a built-in time source\n"),
              std::string::npos);
}

TEST_F(TimeSourceTest, BuiltInRootsRefuseWhatDoesNotApplyToThem) {
    struct Case {
        const char* builtin;
        int32_t id;
        const char* message;
    } cases[] = {
        {"time_source_stop", kGameTimeSourceId, "Error: Cannot stop a built-in time source\n"},
        {"time_source_stop", kGlobalTimeSourceId, "Error: Cannot stop a built-in time source\n"},
        {"time_source_start", kGlobalTimeSourceId,
         "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_pause", kGlobalTimeSourceId,
         "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_resume", kGlobalTimeSourceId,
         "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_reset", kGameTimeSourceId, "Error: Cannot reset a built-in time source\n"},
        {"time_source_destroy", kGlobalTimeSourceId, "Error: Cannot destroy a built-in time source\n"},
        {"time_source_destroy", kGameTimeSourceId, "Error: Cannot destroy a built-in time source\n"},
        {"time_source_start", kDelayedCallTimeSourceId,
         "Error: Index 2 does not correspond to an existing time source\n"},
        {"time_source_start", 99, "Error: Index 99 does not correspond to an existing time source\n"},
    };
    // A new capture for each case lets the message be compared exactly. Each refusal also leaves
    // the result undefined. The delayed-call root is treated as an unknown index by
    // time_source_start, although call_cancel recognises it as built in.
    for (const Case& c : cases) {
        ConsoleCapture consoles;
        ZVRValue result = Call(c.builtin, {Num(c.id)});
        EXPECT_EQ(consoles.console.text, c.message) << c.builtin << " " << c.id;
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
    }
    // The game root has a state and can be paused; the global root is stateless and answers -1.
    // For what the roots lack, the number queries answer -1, while period and parent answer
    // undefined.
    EXPECT_EQ(Get("time_source_get_state", kGameTimeSourceId), eTimeSourceState_Active);
    EXPECT_EQ(Get("time_source_get_state", kGlobalTimeSourceId), -1);
    EXPECT_EQ(Get("time_source_get_units", kGameTimeSourceId), -1);
    EXPECT_EQ(Call("time_source_get_period", {Num(kGameTimeSourceId)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("time_source_get_parent", {Num(kGlobalTimeSourceId)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("time_source_get_children", {Num(99)}).Kind(), VALUE_UNDEFINED);
    EXPECT_TRUE(Call("time_source_exists", {Num(kGameTimeSourceId)}).val != 0);

    // Starting the game root starts every source under it, stopped or never started.
    int32_t a = Create(kGameTimeSourceId, 5, eTimeSourceUnits_Frames);
    int32_t b = Create(a, 5, eTimeSourceUnits_Frames);
    Call("time_source_start", {Num(a)});
    // Leaves a stopped and b, its child, never started, the two cases that starting the root has
    // to cover.
    Call("time_source_stop", {Num(a)});
    EXPECT_EQ(Get("time_source_get_state", a), eTimeSourceState_Stopped);
    Call("time_source_start", {Num(kGameTimeSourceId)});
    EXPECT_EQ(Get("time_source_get_state", a), eTimeSourceState_Active);
    EXPECT_EQ(Get("time_source_get_state", b), eTimeSourceState_Active);
    EXPECT_EQ(Get("time_source_get_parent", b), a);
    ZVRValue children = Call("time_source_get_children", {Num(kGameTimeSourceId)});
    ASSERT_EQ(children.Kind(), VALUE_ARRAY);
    // Only direct children are listed: b hangs under a, so the game root has one child. The
    // assertion also guards the read of element 0 below.
    ASSERT_EQ(children.pRefArray->length, 1);
    EXPECT_EQ(children.pRefArray->m_Array[0].val, a);
}

TEST_F(TimeSourceTest, DestroyingSourcesAndTrees) {
    int32_t parent = Create(kGlobalTimeSourceId, 1, eTimeSourceUnits_Frames);
    int32_t child = Create(parent, 1, eTimeSourceUnits_Frames);
    ConsoleCapture consoles;
    // Without the second argument a source that has children is refused and the tree stays whole.
    Call("time_source_destroy", {Num(parent)});
    EXPECT_EQ(consoles.console.text, "Error: Cannot destroy the time source (index " +
                                         std::to_string(parent) +
                                         ") until its children have been destroyed\n");
    // A true second argument destroys the children along with the source.
    Call("time_source_destroy", {Num(parent), ZVRValue(true)});
    EXPECT_FALSE(Call("time_source_exists", {Num(parent)}).val != 0);
    EXPECT_FALSE(Call("time_source_exists", {Num(child)}).val != 0);

    Create(kGlobalTimeSourceId, 1, eTimeSourceUnits_Frames);
    Create(kGlobalTimeSourceId, 1, eTimeSourceUnits_Frames);
    Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames);
    consoles.console.text.clear();
    Call("time_source_destroy", {Num(kGlobalTimeSourceId)});
    EXPECT_EQ(consoles.console.text, "Error: Cannot destroy a built-in time source\n");
    // The refused call must not have removed anything: two global sources and one game source
    // remain.
    EXPECT_EQ(CountTimeSources(), 3);
    // With the second argument true, a root is emptied while the root itself stays, as the
    // existence check below confirms.
    Call("time_source_destroy", {Num(kGlobalTimeSourceId), ZVRValue(true)});
    EXPECT_EQ(CountTimeSources(), 1) << "the global root's sources are gone, the game root's kept";
    EXPECT_TRUE(Call("time_source_exists", {Num(kGlobalTimeSourceId)}).val != 0);
}

TEST_F(TimeSourceTest, DestroyingASourceFromItsOwnCallbackMarksItAndTheCheckRemovesIt) {
    int32_t id =
        Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames, {test_values::Array({Num(7)}), Num(-1)});
    Call("time_source_start", {Num(id)});
    // Set after the start and before the frame, so the first callback destroys the very source
    // that is running it.
    g_destroyInside = id;
    Frame();
    // Reset at once, or the delayed call's callback further down would try to destroy this old id
    // and record an extra entry.
    g_destroyInside = -1;
    EXPECT_EQ(g_callbackArguments, (std::vector<double>{7, 200}))
        << "already gone for the look-ups inside the callback";
    EXPECT_EQ(CountTimeSources(), 0) << "removed at the end of the pass";
    // The source had endless repetitions, so silence in this frame shows that it is really gone
    // and not merely hidden.
    Frame();
    EXPECT_EQ(g_callbackArguments.size(), 2u);

    // A self-destructing delayed call is gone once its callback has run.
    Call("call_later", {Num(1), Num(eTimeSourceUnits_Frames), Callback()});
    // Delayed calls are included in this count, although time_source_exists does not see them.
    EXPECT_EQ(CountTimeSources(), 1);
    Frame();
    EXPECT_EQ(CountTimeSources(), 0);
}

TEST_F(TimeSourceTest, ValidationErrorsWarningsAndArgumentCounts) {
    struct Case {
        std::vector<ZVRValue> args;
        std::string error;
    } cases[] = {
        {{Num(1), Num(1), Num(2), Num(m_callback)}, "Illegal time source unit type: 2"},
        {{Num(1), Num(1), Num(1), test_values::Str("no")},
         "Time source callback must be a method or function"},
        {{Num(1), Num(1), Num(1), Num(m_callback), Num(3)},
         "Time source callback arguments must be an array"},
        {{Num(1), Num(1), Num(1), Num(m_callback), test_values::NewArray(), Num(0)},
         "Illegal time source repetition value: 0"},
        {{Num(1), Num(1), Num(1), Num(m_callback), test_values::NewArray(), Num(-2)},
         "Illegal time source repetition value: -2"},
        {{Num(1), Num(1), Num(1), Num(m_callback), test_values::NewArray(), Num(1), Num(2)},
         "Illegal time source expiry type: 2"},
        {{Num(1), Num(1), Num(1)}, "time_source_create: 4-7 arguments are required"},
        {{Num(1), Num(1), Num(1), Num(m_callback), test_values::NewArray(), Num(1), Num(1), Num(1)},
         "time_source_create: 4-7 arguments are required"},
    };
    // Each case breaks one rule. A repetition count of 0 or -2 is refused although -1 is legal,
    // and the argument counts tried, 3 and 8, lie just outside 4 to 7.
    for (Case& c : cases)
        EXPECT_EQ(CaptureScriptError([&] { CallWith("time_source_create", c.args); }), c.error);
    EXPECT_EQ(CountTimeSources(), 0) << "no refused source was added";
    EXPECT_EQ(ErrorOf("time_source_reconfigure", {Num(1)}),
              "time_source_reconfigure: 4-7 arguments are required");

    // Suppressed, a refused configuration answers -1 and says so on the console.
    {
        ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
        ConsoleCapture consoles;
        // Unit type 5 is illegal. With errors suppressed, the refusal shows as the id -1 instead
        // of a script error.
        EXPECT_EQ(Create(kGameTimeSourceId, 1, 5), -1);
        EXPECT_EQ(consoles.console.text, "Error: Failed to create the time source\n");
    }

    // Periods are clipped or truncated, with a warning.
    struct PeriodCase {
        double period;
        int units;
        double stored;
        const char* warning;
    } periods[] = {
        {2.7, eTimeSourceUnits_Frames, 2, kTimeSourceFramePeriodFractionWarning},
        {0.5, eTimeSourceUnits_Frames, 1, kTimeSourceFramePeriodLowWarning},
        {0, eTimeSourceUnits_Seconds, 0.000001, kTimeSourceSecondPeriodLowWarning},
        {3, eTimeSourceUnits_Frames, 3, ""},
    };
    // The fraction is cut, not rounded, so 2.7 frames become 2. Cutting 0.5 would give 0, so it is
    // raised to 1 and gives just the low-period warning. Zero seconds becomes 0.000001, one
    // microsecond. A clean 3 passes without a message.
    for (const PeriodCase& c : periods) {
        ConsoleCapture consoles;
        int32_t id = Create(kGameTimeSourceId, c.period, c.units);
        EXPECT_EQ(consoles.console.text, c.warning);
        EXPECT_EQ(Get("time_source_get_period", id), c.stored);
    }

    // Reconfiguring makes a source initialised again with the new settings.
    int32_t id = Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames);
    // Started first, so that the return to the initialised state below is a visible change.
    Call("time_source_start", {Num(id)});
    Call("time_source_reconfigure",
         {Num(id), Num(4), Num(eTimeSourceUnits_Frames), Callback(), test_values::NewArray(), Num(2)});
    EXPECT_EQ(Get("time_source_get_state", id), eTimeSourceState_Initialised);
    EXPECT_EQ(Get("time_source_get_period", id), 4);
    EXPECT_EQ(Get("time_source_get_reps_remaining", id), 2);
}

TEST_F(TimeSourceTest, RootIdsComeBeforeTheCounterAndIdsAreNeverReused) {
    int32_t first = Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames);
    Call("time_source_destroy", {Num(first)});
    // The counter moves on even though the first source is gone, so an old id kept by a script
    // cannot come to mean a newer source.
    EXPECT_EQ(Create(kGameTimeSourceId, 1, eTimeSourceUnits_Frames), first + 1);
    AssertRecorder recorder;
    // The counter has long passed the root ids, so building a root now breaks the constructor's
    // rule that an id must not lie below it. The recorder collects the failed expression for the
    // comparison.
    CTimeSource late(kGameTimeSourceId, eTimeSource_StatelessBuiltIn);
    EXPECT_EQ(recorder.Expressions(), (std::vector<std::string>{"_id >= idCtr"}));
}

TEST_F(TimeSourceTest, BeatsPerMinute) {
    // Both conversions divide 60 by their argument: 60 / 0.5 = 120 and 60 / 120 = 0.5. Zero beats
    // and a negative number of seconds both answer infinity, so -1 second does not become -60.
    EXPECT_EQ(NumberOf(Call("time_seconds_to_bpm", {Num(0.5)})), 120);
    EXPECT_EQ(NumberOf(Call("time_bpm_to_seconds", {Num(120)})), 0.5);
    EXPECT_TRUE(std::isinf(NumberOf(Call("time_bpm_to_seconds", {Num(0)}))));
    EXPECT_TRUE(std::isinf(NumberOf(Call("time_seconds_to_bpm", {Num(-1)}))));
}

}  // namespace
