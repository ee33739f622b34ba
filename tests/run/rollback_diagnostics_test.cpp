// The diagnostics of rollback play: the difference report of two saved states (what it prints for
// equal states, differing fields and variables, shapes that differ) and the check that warns of
// references to instances a snapshot cannot hold.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/core/script_array.h"
#include "runner/object/instance.h"
#include "runner/run/rollback_dead_refs.h"
#include "runner/run/rollback_diff.h"
#include "runner/run/rollback_input.h"
#include "runner/sequence/anim_curve.h"
#include "tests/support/recording_console.h"
#include "tests/support/rollback_game.h"

namespace {

using rollback_game::RollbackGameTest;
using rollback_game::VarA;
using rollback_game::VarB;
using rollback_game::VarC;
using rollback_game::VarItems;
using namespace Rollback;

// Every report is framed by these two lines, even when it stops early because the instance counts
// differ.
constexpr char kOpening[] = "============= Diff =============\n";
constexpr char kClosing[] = "=========== End Diff ===========\n";

// Makes an array value of the given length. The elements stay as SetLength leaves them, so a
// caller fills in those it needs; the kind has to be set along with the pointer for the value to
// be taken as an array.
RValue Array(int32_t length) {
    RValue value{};
    value.pRefArray = ARRAY_RefAlloc();
    value.pRefArray->SetLength(length);
    value.kind = VALUE_ARRAY;
    return value;
}

// Tests here take a state, change something in the game, take a second state and look for lines in
// the report on the two. Both states are plain byte copies, so later changes to live instances
// cannot reach a state already taken.
class DifferenceReportTest : public RollbackGameTest {
protected:
    void SetUp() override {
        RollbackGameTest::SetUp();
        // A saved state includes the players' inputs, so a definition and buffers for one player
        // are set up before any state is taken. The definition comes first because the size of an
        // input follows from it.
        MakeDefaultInputDefinition();
        InitInputBuffers(1);
    }
    // Saves the game through the session listener and returns the state's bytes. The call also
    // produces an id list, which is not needed here but still has to be given back.
    std::vector<uint8_t> State() {
        uint8_t *state = nullptr, *ids = nullptr;
        int length = 0, idsLength = 0;
        multiplayerGetSessionListener()->save_game_state(state, length, ids, idsLength);
        // The bytes are copied before the listener's buffers are released; after free_buffer the
        // pointer must not be read.
        std::vector<uint8_t> bytes(state, state + length);
        multiplayerGetSessionListener()->free_buffer(state);
        multiplayerGetSessionListener()->free_buffer(ids);
        return bytes;
    }
    // Returns what the report prints to the console. The argument order matters: in each differing
    // line the base value comes first and the rollback value second.
    std::string Report(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback) {
        ConsoleCapture capture;
        DumpDiff().Show(base.data(), static_cast<int>(base.size()), rollback.data(),
                        static_cast<int>(rollback.size()));
        return capture.console.text;
    }
};

TEST_F(DifferenceReportTest, EqualStatesPrintThreeLines) {
    CInstance* instance = Managed(10, 20);
    Set(instance, VarA(), Text("same"));
    const std::vector<uint8_t> state = State();
    // The whole output is compared, so any extra line fails the test. With equal buffers the first
    // differing position is the end, which makes the printed position the state's full length.
    EXPECT_EQ(Report(state, state), std::string(kOpening) + "Diff at byte position " +
                                        std::to_string(state.size()) + "\n" + kClosing);
}

TEST_F(DifferenceReportTest, FieldsAndVariablesThatDiffer) {
    struct Case {
        const char* what;
        std::function<void(CInstance*)> change;
        std::string line;
    };
    // Each change departs in one respect from the base set up in the loop: x 10, a "base", b 3 and
    // three items. Adding 0.5 to x gives "10.000000 10.500000", and an alarm not yet set is saved
    // as -1. Number 3 against text "3" is reported by kind, 0 and 1, not by value.
    const Case cases[] = {
        {"x by a half", [](CInstance* i) { i->i_x += 0.5f; },
         "Instance 0 (oManaged) diff in i_x: 10.000000 10.500000\n"},
        {"an alarm", [](CInstance* i) { i->i_timer[3] = 7; },
         "Instance 0 (oManaged) diff in timer[]: -1 7\n"},
        {"a text", [](CInstance* i) { Set(i, VarA(), Text("changed")); },
         "Instance 0 (oManaged) diff in varMap.a: base changed\n"},
        {"a number against a text", [](CInstance* i) { Set(i, VarB(), Text("3")); },
         "Instance 0 (oManaged) diff in kind of rvalues of varMap.b: 0 1\n"},
        {"array lengths", [](CInstance* i) { Set(i, VarItems(), Array(4)); },
         "Instance 0 (oManaged) diff in varMap.items array lengths: 3 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* instance = Managed(10, 20);
        Set(instance, VarA(), Text("base"));
        Set(instance, VarB(), Number(3));
        Set(instance, VarItems(), Array(3));
        const std::vector<uint8_t> base = State();
        c.change(instance);
        const std::string report = Report(base, State());
        EXPECT_NE(report.find(c.line), std::string::npos) << report;
        // Arrays of different lengths are reported by length alone, and their elements are not
        // compared.
        EXPECT_EQ(report.find("items["), std::string::npos) << "no element lines";
        // Removing the instance lets the next case start with a single managed one again, which
        // the expected lines call Instance 0.
        m_room->DeleteInstance(instance, true);
    }
}

TEST_F(DifferenceReportTest, NaNIsAlwaysADifference) {
    CInstance* instance = Managed();
    Set(instance, VarA(), Number(std::nan("")));
    const std::vector<uint8_t> state = State();
    // The same bytes are passed twice, yet a line is expected: NaN compares unequal to itself, so
    // identical bytes do not make the values equal.
    const std::string report = Report(state, state);
    EXPECT_NE(report.find("Instance 0 (oManaged) diff in varMap.a: nan nan\n"), std::string::npos) << report;
}

TEST_F(DifferenceReportTest, DifferentInstanceCountsAndLengths) {
    Managed();
    const std::vector<uint8_t> one = State();
    Managed();
    const std::vector<uint8_t> two = State();
    const std::string report = Report(one, two);
    // The length and the instance count are each reported on a line of their own. Once the counts
    // differ, 1 against 2, no instance is compared, but the closing line is still printed.
    EXPECT_NE(report.find("Diff in state len: base: " + std::to_string(one.size()) +
                          " rollback: " + std::to_string(two.size()) + "\n"),
              std::string::npos);
    EXPECT_NE(report.find("Diff in number of instances: 1 != 2\n"), std::string::npos);
    EXPECT_EQ(report.find("Instance 0"), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - strlen(kClosing)), kClosing);
}

TEST_F(DifferenceReportTest, SharingThatDiffersShowsInTheGraph) {
    CInstance* instance = Managed();
    ZVObjectBase* shared = Struct();
    Set(shared, VarC(), Number(1));
    // In the base state a and b hold one struct. Afterwards b holds a second struct with equal
    // contents, so comparing values alone would find nothing. Whichever variable is walked second
    // has its struct already seen in the base (1) but not in the rollback state (0).
    Set(instance, VarA(), StructValue(shared));
    Set(instance, VarB(), StructValue(shared));
    const std::vector<uint8_t> base = State();
    ZVObjectBase* copy = Struct();
    Set(copy, VarC(), Number(1));
    Set(instance, VarB(), StructValue(copy));
    const std::string report = Report(base, State());
    EXPECT_NE(
        report.find("Instance 0 (oManaged) diff in graph structure: orig instance seen: 1 rollback instance "
                    "seens: 0\n"),
        std::string::npos)
        << report;
}

class DeadReferencesTest : public RollbackGameTest {};

TEST_F(DeadReferencesTest, ReferencesOutsideTheManagedSetAreReportedByVariable) {
    CInstance* persistent = Managed();
    CInstance* other = Managed();
    CInstance* elsewhere = Place("oPlain");  // not managed: as an instance of another room
    // The target is in the managed set, so this reference must give no warning; that is why "a" is
    // not among the wanted lines.
    Set(persistent, VarA(), Reference(other->i_id));
    Set(persistent, VarB(), Reference(elsewhere->i_id));
    RValue list = Array(2);
    ZVObjectBase* inner = Struct();
    Set(inner, VarC(), Reference(elsewhere->i_id));
    // A reference inside a struct is reported under the struct's own variable, here "c", while one
    // held directly in an array is reported under the variable holding the array, "items".
    list.pRefArray->m_Array[0] = StructValue(inner);
    list.pRefArray->m_Array[1] = Reference(elsewhere->i_id);
    Set(persistent, VarItems(), list);
    // The same struct reached from a second instance is walked once; an instance held as a struct
    // value is not followed.
    Set(other, VarC(), StructValue(inner));
    Set(other, VarA(), StructValue(elsewhere));
    ConsoleCapture capture;
    // The context receives the full managed set before either instance is checked, so references
    // between the two are recognised. Sharing one context also lets it remember the structs
    // already walked.
    DeadRefsCheckContext context({persistent, other});
    context.CheckInstance(persistent);
    context.CheckInstance(other);
    auto warning = [](const char* variable) {
        return std::string("Warning! Object referenced in variable '") + variable +
               "' does not exist in the current room. Likely caused by creating the object in a different "
               "room. "
               "This reference will be replaced with 'undefined' in Rollback state.\n";
    };
    // The variables are walked in the map's order: compare the set of lines.
    std::vector<std::string> lines, wanted;
    // Each piece keeps its newline, to match the text built by the warning lambda.
    for (size_t at = 0, end; (end = capture.console.text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(capture.console.text.substr(at, end - at + 1));
    // Lists are compared rather than sets, so a warning printed twice would fail the test. That is
    // how walking the shared struct a second time would show.
    for (const char* variable : {"b", "c", "items"}) wanted.push_back(warning(variable));
    std::sort(lines.begin(), lines.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(lines, wanted);

    // With no managed instances every reference is reported.
    ConsoleCapture again;
    // A new context has no memory of the earlier walk, so the struct held in c is entered again
    // and the reference inside it found.
    DeadRefsCheckContext none({});
    none.CheckInstance(other);
    EXPECT_NE(again.console.text.find(warning("c")), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DifferenceReportTest, CurvesComparedChannelByChannel) {
    CInstance* instance = Managed();
    CAnimCurve* curve = g_AnimCurveManager.GetNewCurve();
    auto* channel = new CAnimCurveChannel();
    curve->m_channels.push_back(channel);
    for (int i = 0; i < 2; ++i) channel->m_points.push_back(new CCurvePoint());
    RValue value{};
    // The curve is stored as a struct value, yet the report descends into it by channel and point
    // instead of by variable.
    value.pObj = curve;
    value.kind = VALUE_STRUCT;
    instance->SetVar(VarC(), value);
    const std::vector<uint8_t> base = State();
    // The live point is changed in place from 0 to 0.5. The base state is a copy and still holds
    // 0.
    channel->m_points[1]->m_x = 0.5f;
    std::string report = Report(base, State());
    EXPECT_NE(
        report.find("Instance 0 (oManaged) diff in varMap.c.channels[0].points[1]: 0.000000 0.500000\n"),
        std::string::npos)
        << report;
    // Curves with different channel counts: the count line, no channel compared.
    curve->m_channels.push_back(new CAnimCurveChannel());
    // The changed point still differs from the base, but with one channel against two only the
    // counts are reported.
    report = Report(base, State());
    EXPECT_NE(report.find("Instance 0 (oManaged) diff in varMap.c: 1 2\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("channels["), std::string::npos) << report;
}

}  // namespace
