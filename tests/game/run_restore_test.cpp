// A saved run whose [town] an editor or a damaged disk left holding values no run holds, continued
// as a player continues one: the title's "continue" after the game's restart, the old-god screen's
// restore, the god card, then the run screen for 500 frames. Every key of the run save, one at a
// time, holds each of a handful of junk values: no script error, every restored value within what
// a run holds, and one console line for a value the restore did not take.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/save/save_layout.h"
#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "tests/game/run_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRestoredRunFrames = 500;
constexpr int kCaseFrames = 60;  // past the run screen's first alarms, which read the difficulty
constexpr uint32_t kRestoreSeed = 11;

// The junk a key is given, as the file holds it (the value between the quotes).
const char* const kJunkValues[] = {"abc", "nan", "inf", "-1", "1e9", ""};

// The keys of one family of [town] as the loader names them.
std::vector<std::string> KeysOf(const save_layout::RunKeys& family) {
    std::vector<std::string> keys;
    for (int i = family.first; i <= family.last; ++i)
        keys.push_back(std::string(family.name) + "[" + family.prefix + std::to_string(i) + "]");
    return keys;
}

// The run's values after the restore, each with what a run holds: a finite number within bounds
// (whole where the run counts), or one of a set.
struct RestoredBound {
    const char* global;
    int index;  // -1: the global itself
    double low, high;
    bool whole;
};
const RestoredBound kRestoredBounds[] = {
    {"difficulty", -1, 0, 4, true},
    {"level", -1, 1, 999, true},
    {"doom", -1, -1e7, 1e7, false},
    {"funds", -1, -1e7, 1e7, false},
    {"body", -1, -1e7, 1e7, false},
    {"sanity", -1, -1e7, 1e7, false},
    {"body_max", -1, -1e7, 1e7, false},
    {"sanity_max", -1, -1e7, 1e7, false},
    {"strength", -1, -1e7, 1e7, false},
    {"dexterity", -1, -1e7, 1e7, false},
    {"perception", -1, -1e7, 1e7, false},
    {"knowledge", -1, -1e7, 1e7, false},
    {"charisma", -1, -1e7, 1e7, false},
    {"cigarettes", -1, 0, 1e7, true},
    {"ammo", -1, 0, 1e7, false},
    {"experience", -1, 0, 1e7, false},
    {"backstory", -1, 0, 99, true},
    {"timeline", -1, 0, 9, true},
    {"gary_faith", -1, -1e7, 1e7, false},
    {"status_hangover", -1, 0, 1e7, false},
    {"status_flashbacks", -1, 0, 1e7, false},
    {"upgrade_fame", -1, 0, 1e7, false},
    {"ally_junko", -1, 0, 1e7, false},
    {"townstatus_bloodmoon", -1, 0, 1e7, false},
};
const double kRunGods[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 99};  // 99 the dormant god
const double kRosterSheets[] = {307, 156, 157, 159, 152, 153, 158, 155,
                                301, 151, 154, 245, 150, 316, 160, 311};

// A number, or the number a text holds (the loader reads some keys as texts).
double NumberOrText(const ZVRValue& value) {
    return value.Kind() == VALUE_STRING ? std::strtod(ZVText(value), nullptr) : Number(value);
}

bool AmongValues(double value, std::span<const double> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The file with each of `keys` of [town] holding `value` in place of what the run save wrote (a
// key it did not write is added).
std::string WithTownKeys(std::string file, const std::vector<std::string>& keys, const std::string& value) {
    const size_t town = file.find("[town]");
    for (const std::string& key : keys) {
        const std::string line = "\n" + key + "=\"";
        const size_t at = file.find(line, town);
        if (at == std::string::npos) {
            file.insert(file.find('\n', town) + 1, key + "=\"" + value + "\"\r\n");
            continue;
        }
        const size_t start = at + line.size(), end = file.find('"', start);
        file = file.substr(0, start) + value + file.substr(end);
    }
    return file;
}

class RunRestoreTest : public RunFixture {
protected:
    // The run save of a started run, as the home's save prompt writes it; made once.
    const std::string& SavedRun() {
        static std::string saved;
        if (!saved.empty()) {
            EXPECT_TRUE(BootGameToMenu(play));
        } else {
            EXPECT_TRUE(StartRun(kRestoreSeed, 1, 2));
            play.SetGlobal("mystery_completed", ZVRValue(true));  // home offers the save once a mystery ended
            EXPECT_NE(OpenApartment(), nullptr);
            EXPECT_TRUE(PressButton("saveprogress"));
            EXPECT_TRUE(PressButton("confirmsave"));
            play.Step();
            const std::vector<uint8_t> bytes = ReadFileBytes(fs::path(play.SaveFolder()) / "save.ovk");
            saved.assign(bytes.begin(), bytes.end());
        }
        return saved;
    }
    // The game restarted on save.ovk holding `file`, the title's "continue", the old god's
    // restore (then `restored`) and card, then `frames` frames of the run screen. False (the test failed)
    // where it stopped.
    bool ContinueWith(
        const std::string& file, const std::function<void()>& restored = [] {},
        int frames = kRestoredRunFrames) {
        std::ofstream(fs::path(play.SaveFolder()) / "save.ovk", std::ios::binary | std::ios::trunc) << file;
        ZVVQL_game_restart();
        if (play.StepUntil([&] { return play.RoomIndex() != 2; }, kBootFrames) < 0 ||
            play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames) < 0 || play.GameEnded())
            return false;
        consoleFrom = play.Console().size();
        const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                     middleY = g_RunnerState.runRoom->m_height / 2.0;
        PressAt(middleX, middleY);
        PressAt(middleX, middleY);
        if (!PressButton("continue")) return false;
        if (!WaitFor(
                [&] {
                    return Number(play.Global("game_loaded")) == 1 && Number(play.Global("can_load")) == 0;
                },
                "the restore", 600))
            return false;
        restored();
        for (int frame = 0; frame < frames && !play.GameEnded(); ++frame) {
            if (SelectionScreenLeft() && Button("continue").has_value()) PressButton("continue");
            play.Step();
        }
        return !play.GameEnded();
    }
    std::string NewConsole() const { return play.Console().substr(consoleFrom); }

    size_t consoleFrom = 0;
};

// Every key of the run save holds the junk at once (one continue a junk value: a continue boots
// the game anew, and the keys are checked one by one); the title offers the continue through
// "status", which keeps its value.
class RunRestoreJunkTest : public RunRestoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunRestoreJunkTest, EveryKeyHoldingItContinuesWithinWhatARunHolds) {
    const std::string saved = SavedRun();
    ASSERT_FALSE(saved.empty());
    ASSERT_FALSE(HasFailure());
    const char* junk = GetParam();
    std::vector<std::string> keys;
    for (const save_layout::RunKeys& family : save_layout::kRunKeys) {
        if (family.prefix == nullptr) continue;  // "status"
        for (const std::string& key : KeysOf(family)) keys.push_back(key);
    }
    SCOPED_TRACE(std::string("every key = \"") + junk + "\"");
    ASSERT_TRUE(ContinueWith(WithTownKeys(saved, keys, junk))) << play.EndReport();
    ASSERT_FALSE(SelectionScreenLeft()) << "the run screen plays";
    for (const RestoredBound& bound : kRestoredBounds) {
        const ZVRValue value =
            bound.index < 0 ? play.Global(bound.global) : play.GlobalAt(bound.global, bound.index);
        const double number = NumberOrText(value);
        EXPECT_TRUE(std::isfinite(number) && number >= bound.low && number <= bound.high &&
                    (!bound.whole || number == std::floor(number)))
            << bound.global << " is " << number;
    }
    EXPECT_TRUE(AmongValues(NumberOrText(play.Global("chosen_god")), kRunGods))
        << NumberOrText(play.Global("chosen_god"));
    EXPECT_TRUE(AmongValues(NumberOrText(play.Global("char_portrait")), kRosterSheets))
        << NumberOrText(play.Global("char_portrait"));
    EXPECT_EQ(play.Global("character_name").Kind(), VALUE_STRING);
}

INSTANTIATE_TEST_SUITE_P(Junk, RunRestoreJunkTest, ::testing::ValuesIn(kJunkValues));

// A key holding a value outside what a run holds restores as a new run's value, with one console
// line naming the key; a value a run holds comes back as it was, without one. The last cases are
// the saved investigator and old god all junk, which the character's drawing once ended the game on.
TEST_F(RunRestoreTest, AValueNoRunHoldsRestoresAsANewRunsWithOneConsoleLine) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> keys;
        const char* global;
        double restored;
        bool told;  // a console line names the first key
    };
    const Case cases[] = {
        {{{"apartment[0,5]", "5"}}, "difficulty", 1, true},
        {{{"apartment[0,5]", "-1"}}, "difficulty", 1, true},
        {{{"apartment[0,5]", "2.5"}}, "difficulty", 1, true},
        {{{"apartment[0,5]", "nan"}}, "difficulty", 1, true},
        {{{"apartment[0,5]", "1e9"}}, "difficulty", 1, true},
        {{{"apartment[0,5]", "3"}}, "difficulty", 3, false},
        {{{"doom[0,0]", "1e999"}}, "doom", 0, true},
        {{{"doom[0,0]", "-inf"}}, "doom", 0, true},
        {{{"inventory[0,2]", "inf"}}, "funds", 0, true},
        {{{"inventory[0,2]", "250"}}, "funds", 250, false},
        {{{"character[0,2]", "nan"}}, "sanity", 17, true},
        {{{"doom[0,2]", "0"}}, "level", 1, true},
        {{{"doom[0,1]", "8"}}, "chosen_god", 99, true},
        {{{"doom[0,1]", "5"}}, "chosen_god", 5, false},
        {{{"character[0,0]", "abc"}, {"character[0,3]", "abc"}, {"doom[0,1]", "abc"}},
         "char_portrait",
         307,
         true},
        {{{"character[0,0]", "1e9"}, {"character[0,3]", ""}, {"doom[0,1]", "1e9"}}, "chosen_god", 99, true},
    };
    const std::string saved = SavedRun();
    ASSERT_FALSE(saved.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front().first + " = \"" + c.keys.front().second + "\"");
        std::string file = saved;
        for (const auto& [key, value] : c.keys) file = WithTownKeys(file, {key}, value);
        double restored = -12345;
        ASSERT_TRUE(ContinueWith(
            file, [&] { restored = NumberOrText(play.Global(c.global)); }, kCaseFrames))
            << play.EndReport();
        EXPECT_EQ(restored, c.restored) << c.global;
        const std::string line = "[LOAD]: " + c.keys.front().first + " holds";
        const std::string console = NewConsole();
        EXPECT_EQ(console.find(line) != std::string::npos, c.told) << console.substr(0, 2000);
        EXPECT_EQ(console.find(line) == console.rfind(line), true) << "one line";
    }
}

}  // namespace
