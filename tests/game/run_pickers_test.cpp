// The run set-up pickers as the character screen calls them: the investigator, the difficulty's
// cycle and texts, and the backstories with their picker numbers.
#include "game/options/options.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

namespace {

class RunPickersTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        caller = play.Find(game_objects::_transl);  // any instance runs them as its screen
        ASSERT_NE(caller, nullptr);
    }
    void Difficulty() { RunScript(vql_Script_options_difficulty, caller); }
    void Background(const ZVRValue& number) { RunScript(vql_Script_options_background, caller, {number}); }
    std::string Var(const char* name) { return Text(play.Var(caller, name)); }
    // The texts a difficulty shows: its title row, its figure and its description rows.
    static std::string Title(int row) { return "--en ui " + std::to_string(row) + "--"; }
    static std::string Description(int figure, int detail1, int detail2, std::initializer_list<int> extras) {
        auto row = [](int r) { return "en ui " + std::to_string(r); };
        std::string f = std::to_string(figure);
        std::string text =
            row(106) + ": " + f + "#" + row(107) + ": " + f + "#--#" + row(detail1) + "#--#" + row(detail2);
        for (int extra : extras) text += "#" + row(extra);
        return text;
    }
    CInstance* caller = nullptr;
};

TEST_F(RunPickersTest, TheCharacterPickerReloadsTheInvestigatorAndRestartsThePortrait) {
    play.SetVar(caller, "alfa", ZVRValue(0.3));
    play.SetVar(caller, "yy", ZVRValue(-200));
    play.SetVar(caller, "thing_pressed", ZVString("char02"));
    RunScript(vql_Script_options_character, caller, {ZVRValue(2)});
    EXPECT_EQ(Number(play.Var(caller, "alfa")), 1);
    EXPECT_EQ(Number(play.Var(caller, "yy")), 0);
    EXPECT_EQ(Number(play.Var(caller, "progress_character")), 2);
    EXPECT_EQ(Number(play.Var(caller, "char_sprite")), 2);
    EXPECT_EQ(Var("char_name"), "--en chara 40--");
    EXPECT_EQ(Number(play.Global("char_portrait")), 157);
    EXPECT_EQ(Var("thing_pressed"), "");
    // The portrait: sprite 165 at the investigator's frame.
    EXPECT_EQ(Number(play.Var(caller, "pc88_sprite")[0]), 165);
    EXPECT_EQ(Number(play.Var(caller, "pc88_image")[0]), 2);
}

// Easy, normal and hard form a cycle; very hard and story stay put. Each step writes the texts of
// the difficulty it lands on; a value outside 0 to 4 changes nothing.
TEST_F(RunPickersTest, TheDifficultyStepsThroughItsCycleWithItsTexts) {
    struct Case {
        double before, after;
        int title, figure, detail1, detail2;
        std::initializer_list<int> extras;
    };
    const Case cases[] = {
        {0, 1, 105, 17, 108, 112, {}},    {1, 2, 117, 13, 111, 112, {}},
        {2, 0, 118, 21, 109, 113, {}},    {3, 3, 119, 13, 111, 112, {114, 115}},
        {4, 4, 120, 21, 109, 113, {116}},
    };
    for (const Case& c : cases) {
        play.SetGlobal("difficulty", ZVRValue(c.before));
        Difficulty();
        EXPECT_EQ(Number(play.Global("difficulty")), c.after) << c.before;
        EXPECT_EQ(Var("difficulty_back"), Title(c.title)) << c.before;
        EXPECT_EQ(Var("difficulty_backtext"), Description(c.figure, c.detail1, c.detail2, c.extras))
            << c.before;
    }
    EXPECT_EQ(Var("difficulty_backtext"), "en ui 106: 21#en ui 107: 21#--#en ui 109#--#en ui 113#en ui 116");
    for (const ZVRValue& odd : {ZVRValue(5), ZVRValue(99), ZVRValue()}) {
        play.SetGlobal("difficulty", odd);
        Difficulty();
        EXPECT_EQ(play.Global("difficulty").Kind(), odd.Kind());
        EXPECT_EQ(Var("difficulty_back"), Title(120)) << "the texts stay";
    }
}

// The picker number is the backstory's place on the screen; the value the rules test differs for
// 6 to 9, and 16 is the random background with its texts from another table.
TEST_F(RunPickersTest, EachBackstoryButtonSetsItsValueAndTexts) {
    struct Case {
        int number, backstory;
        const char* table;
        int title;
    };
    const Case cases[] = {{1, 0, "chara", 2},    {2, 1, "chara", 5},    {5, 4, "chara", 14},
                          {6, 7, "chara", 17},   {7, 8, "chara", 20},   {8, 5, "chara", 23},
                          {9, 6, "chara", 26},   {10, 10, "chara", 82}, {11, 11, "chara", 29},
                          {12, 12, "chara", 95}, {16, 16, "ni", 175}};
    for (const Case& c : cases) {
        Background(ZVRValue(c.number));
        auto row = [&](int r) { return "en " + std::string(c.table) + " " + std::to_string(r); };
        EXPECT_EQ(Number(play.Global("backstory")), c.backstory) << c.number;
        EXPECT_EQ(Number(play.Var(caller, "progress_background")), c.number);
        EXPECT_EQ(Var("char_back"), row(c.title)) << c.number;
        EXPECT_EQ(Text(play.Global("back_name")), row(c.title)) << c.number;
        EXPECT_EQ(Var("char_backtext"), row(c.title + 1) + "\r\n \r\n" + row(c.title + 2)) << c.number;
        EXPECT_EQ(Text(play.GlobalAt("backstory_saved", 0)), row(c.title)) << c.number;
        EXPECT_EQ(Text(play.GlobalAt("backstory_saved", 1)), Var("char_backtext")) << c.number;
    }
}

// A number without a backstory keeps the current one but still files the screen's texts and
// clears the press.
TEST_F(RunPickersTest, ANumberWithoutABackstoryKeepsTheCurrentOne) {
    Background(ZVRValue(3));
    for (const ZVRValue& number : {ZVRValue(13), ZVRValue(0), ZVRValue(17), ZVRValue()}) {
        play.SetVar(caller, "char_back", ZVString("shown"));
        play.SetVar(caller, "thing_pressed", ZVString("background13"));
        Background(number);
        EXPECT_EQ(Number(play.Global("backstory")), 2);
        EXPECT_EQ(Text(play.Global("back_name")), "en chara 8");
        EXPECT_EQ(Var("thing_pressed"), "");
        EXPECT_EQ(Text(play.GlobalAt("backstory_saved", 0)), "shown");
    }
}

}  // namespace
