// The title menu's mods tab as a player meets it: the custom folder's files listed with their
// details under the pointer, the counts by location, the custom-only switch, the pack buttons that
// switch the folder, rows opened with the right button, and the list scrolled by wheel and drag.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/modstab/modstab.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/title_menu.h"

class ModsTabTest : public TitleMenuTest {
protected:
    void Custom(const std::string& name, const PlayHarness::Ini& sections) {
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", name, sections);
    }
    // Boots to a live menu and opens the mods tab; its first frame is drawn.
    void OpenModsTab() {
        BootWindowed();
        OpenMenu();
        PressRoom(Number(play.Var(menu, "xx")) + 79, 293);
        ASSERT_EQ(Number(play.Var(menu, "tab")), 4);
        play.Step();
    }
    // A right press at room position (x, y) for one step.
    void RightPressRoom(double x, double y) {
        play.PressMouseInRoom(2, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
        play.Step();
        play.ReleaseMouse(2);
    }
    // The middle of row k of the list at the scroll offset `new_y`.
    double RowMiddle(int k) { return 81 + k * 24 - Number(play.Var(menu, "new_y")) + 12; }
    std::string Shown() { return Text(play.Var(menu, "shown")); }
    std::string ModText(int row) {
        return Text(RunScript(vql_Script_scrScript, menu, {ZVRValue(row), play.Global("LOC_mod")}));
    }
};

TEST_F(ModsTabTest, TheFilesAreListedCountedAndOpened) {
    Custom("a_event", {{"event",
                        {{"name", "Night"},
                         {"location", "downtown"},
                         {"author", "Ann"},
                         {"about", "Dark"},
                         {"options", "2"},
                         {"optiona", "Run"}}}});
    Custom("b_enemy", {{"enemy", {{"name", "Ghoul"}, {"location", "apartment"}, {"type", "ghost"}}}});
    Custom("c_off", {{"event", {{"location", "school"}, {"active", "0"}}}});
    Custom("d_vezad", {{"event", {{"location", "school"}, {"character", "vezad"}}}});
    OpenModsTab();
    EXPECT_EQ(Number(play.Var(menu, "m")), 4) << "rows 1 to 3 walked";

    // The details of the row under the pointer, or the number of files.
    PointRoom(300, 200);
    play.Step();
    EXPECT_EQ(Shown(), "4 " + ModText(14) + ".");
    const std::pair<int, const char*> rows[] = {{0, "Ann\r\n\tDark"}, {1, "\r\n\t"}, {2, "event disabled"}};
    for (const auto& [row, shown] : rows) {
        PointRoom(500, RowMiddle(row));
        play.Step();
        EXPECT_EQ(Shown(), shown) << row;
    }

    // The counts: Vezad's school event counts under SCHOOL, the enemy under APARTMENT.
    std::string counts = Text(ModCounts(menu, menu));
    EXPECT_NE(counts.find("DOWNTOWN: 1 (+0)\r\n\tSCHOOL: 1 (+0)"), std::string::npos) << counts;
    EXPECT_NE(counts.find("APARTMENT: 0 (+1)\r\n\tATORASU: 0\r\n\tITHOTU: 0"), std::string::npos) << counts;

    // The custom-only switch turns on and off.
    PressRoom(351, 133);
    EXPECT_TRUE(ZVBool(play.Global("justmods")));
    PressRoom(351, 133);
    EXPECT_FALSE(ZVBool(play.Global("justmods")));

    // A right press on an event row previews it; "back" returns to the list; an enemy row likewise.
    RightPressRoom(500, RowMiddle(0));
    EXPECT_EQ(Number(play.Var(menu, "mod_preview")), 1);
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[999][0]), "Night");
    EXPECT_EQ(Number(play.Var(menu, "event_choices")), 2);
    EXPECT_FALSE(ZVBool(play.Global("mechanics_threat")));
    PressRoom(587, 13);
    EXPECT_EQ(Number(play.Var(menu, "mod_preview")), 0);
    RightPressRoom(500, RowMiddle(1));
    EXPECT_EQ(Number(play.Var(menu, "mod_preview")), 2);
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[999][0]), "Ghoul");
    EXPECT_EQ(Number(play.Var(menu, "custom_art")), 105);
    PressRoom(587, 13);
    EXPECT_EQ(Number(play.Var(menu, "mod_preview")), 0);

    // "back" closes the tab.
    PressRoom(137, 292);
    EXPECT_EQ(Number(play.Var(menu, "tab")), 0);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The pack buttons switch the folder the list shows when that folder exists.
TEST_F(ModsTabTest, ThePackButtonsSwitchTheFolder) {
    Custom("a_event", {{"event", {{"location", "downtown"}}}});
    std::filesystem::create_directories(std::filesystem::path(play.SaveFolder()) / "sandbox");
    std::ofstream(std::filesystem::path(play.SaveFolder()) / "sandbox" / "s_forest.ovk")
        << "[event]\nlocation=forest\n[enemy]\n";
    OpenModsTab();
    struct Case {
        double y;
        const char* folder;
        const char* first;
    } cases[] = {
        {25, "sandbox", "s_forest.ovk"},
        {41, "sandbox", "s_forest.ovk"},  // no "test" folder: nothing changes
        {9, "custom", "a_event.ovk"},
    };
    for (const Case& c : cases) {
        PressRoom(310, c.y);
        EXPECT_EQ(Text(play.Global("mod_folder")), c.folder) << c.y;
        EXPECT_EQ(Text(play.Var(menu, "custom_event")[0]), c.first) << c.y;
        EXPECT_EQ(Number(play.Var(menu, "n")), 2) << c.y;
    }
}

// The list scrolls by the wheel (60 a notch, never above its first row) and by dragging.
TEST_F(ModsTabTest, TheListScrollsByWheelAndDrag) {
    for (int i = 0; i < 20; ++i) Custom("f" + std::to_string(10 + i), {{"event", {{"location", "forest"}}}});
    OpenModsTab();
    EXPECT_EQ(Number(play.Var(menu, "new_y")), 50);
    const std::pair<float, double> notches[] = {{-1, 110}, {1, 50}, {1, 50}};
    for (const auto& [delta, new_y] : notches) {
        play.TurnWheel(delta);
        play.Step();
        EXPECT_EQ(Number(play.Var(menu, "new_y")), new_y) << delta;
    }
    // A drag upwards by 50 pixels lifts the list by as much; down past the top stops at 50.
    play.PressMouseInRoom(1, 500, 200);
    play.Step();
    PointRoom(500, 150);
    play.Step();
    EXPECT_EQ(Number(play.Var(menu, "new_y")), 100);
    PointRoom(500, 280);
    play.Step();
    EXPECT_EQ(Number(play.Var(menu, "new_y")), 50);
    play.ReleaseMouse(1);
    play.Step();
    EXPECT_FALSE(ZVBool(play.Var(menu, "t_clicked")));
}

// An enemy row's preview puts the title menu into a combat about to open against the file's enemy,
// with no run bonus to its damage; a file that is not there previews the defaults; a location
// written otherwise than the eight names leaves the backdrop 0.
TEST_F(ModsTabTest, TheEnemyPreviewSetsUpTheFilesCombat) {
    Custom("b_enemy", {{"enemy",
                        {{"name", "Ghoul"},
                         {"location", "school"},
                         {"type", "ghost"},
                         {"health", "25"},
                         {"power", "12"},
                         {"damagevalue", "3"},
                         {"damagetype", "REA"},
                         {"hit01", "bites"},
                         {"subtitle", "of the pit"}}}});
    Custom("c_enemy", {{"enemy", {{"name", "Shade"}, {"location", "School"}}}});
    OpenModsTab();
    play.SetGlobal("mysteries", ZVRValue(4));
    RightPressRoom(500, RowMiddle(0));
    ASSERT_EQ(Number(play.Var(menu, "mod_preview")), 2);
    auto number = [&](const char* var) { return Number(play.Var(menu, var)); };
    EXPECT_EQ(Text(play.Var(menu, "enemy_name")), "Ghoul");
    EXPECT_EQ(Text(play.Var(menu, "enemy_type")), "ghost");
    EXPECT_EQ(number("enemy_health"), 25);
    EXPECT_EQ(number("enemy_power"), 12);
    EXPECT_EQ(number("temp_damage"), 3) << "no bonus of the run";
    EXPECT_EQ(Number(play.Var(menu, "enemy_penalty")[0][0]), 3);
    EXPECT_EQ(Text(play.Var(menu, "enemy_penalty")[0][1]), "REA");
    EXPECT_EQ(Text(play.Var(menu, "monster_hit01")), "bites");
    EXPECT_EQ(Text(play.Var(menu, "subtitle")), "of the pit");
    const double background = number("my_background");
    EXPECT_TRUE(background == 3 || background == 6 || background == 7 || background == 16 ||
                background == 21 || background == 17)
        << background;
    EXPECT_EQ(number("slot_max"), 200) << "before any run no status shortens the turn";
    EXPECT_EQ(number("attack_timer"), 100);
    EXPECT_EQ(number("active"), 1);
    EXPECT_TRUE(ZVBool(play.Var(menu, "custom")));
    EXPECT_TRUE(ZVBool(play.Var(menu, "enemy_normal")));
    EXPECT_EQ(number("thing_pressed"), 0);

    auto preview = [&](const char* file) { RunScript(vql_Script_customenemy_init, menu, {ZVString(file)}); };
    play.SetGlobal("status_weirdlump", ZVRValue(1));
    play.SetGlobal("status_collapsedlung", ZVRValue(1));
    preview("nobody.ovk");
    EXPECT_EQ(number("slot_max"), 160);
    EXPECT_EQ(Text(play.Var(menu, "enemy_name")), "");
    EXPECT_EQ(number("enemy_health"), 10);
    EXPECT_EQ(number("enemy_power"), 10);
    EXPECT_EQ(number("temp_damage"), 1);
    EXPECT_EQ(Text(play.Var(menu, "enemy_penalty")[0][1]), "STA");
    EXPECT_EQ(number("my_art01"), 105);
    EXPECT_EQ(number("my_art02"), 105);
    EXPECT_EQ(number("custom_art"), 105);
    EXPECT_EQ(number("my_background"), 0);
    EXPECT_EQ(number("freq_saved"), 30);
    EXPECT_NE(Text(play.Var(menu, "custom_event")[999]).find("nobody.ovk"), std::string::npos);
    preview("c_enemy.ovk");
    EXPECT_EQ(Text(play.Var(menu, "enemy_name")), "Shade");
    EXPECT_EQ(number("my_background"), 0) << "the location's case counts";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

namespace {
// The rectangle (left, top, right, bottom) of the button `id` the last frame registered, or none.
std::vector<double> PreviewButton(PlayHarness& play, const std::string& id) {
    for (CInstance* target : play.Instances(game_objects::obj_clickable))
        if (Text(play.Var(target, "strin")) == id)
            return {target->i_x, target->i_y, target->i_x + Number(play.Var(target, "image_xscale")),
                    target->i_y + Number(play.Var(target, "image_yscale"))};
    return {};
}

// The run's numbers a preview must leave alone, as text (a global not set reads as "unset").
std::vector<std::string> RunNumbers(PlayHarness& play) {
    std::vector<std::string> values;
    for (const char* name : {"body", "sanity", "doom", "funds", "experience", "mystery_end_choice"}) {
        ZVRValue value = play.Global(name);
        values.push_back(value.Kind() == VALUE_NUMBER ? std::to_string(Number(value)) : "unset");
    }
    return values;
}

bool PreviewEndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

// A custom event file opened in the preview: a file holding only a name in the small layout with
// one option button and the first outcome pair; a fuller file's outcome buttons show each option's
// outcome and its rewards as text, "flavor" the file again; nothing of a run changes.
TEST_F(ModsTabTest, TheEventPreviewShowsTheFileAndItsOutcomes) {
    Custom("a_name", {{"event", {{"name", "Only"}, {"location", "downtown"}}}});
    Custom("b_full", {{"event",
                       {{"name", "Full"},
                        {"location", "downtown"},
                        {"flavor", "Three doors"},
                        {"options", "3"},
                        {"optiona", "First"},
                        {"successa", "won"},
                        {"winprizea", "stamina"},
                        {"winnumbera", "+2"},
                        {"failureb", "lost"},
                        {"failprizeb", "doom"},
                        {"failnumberb", "3"},
                        {"extra_failprizeb", "reason"},
                        {"extra_failnumberb", "-1"},
                        {"wineffectb", "whiteflash"},
                        {"winprizec", "funds"},
                        {"winnumberc", "lots"}}}});
    OpenModsTab();
    const std::vector<std::string> numbers = RunNumbers(play);
    RightPressRoom(500, RowMiddle(0));
    ASSERT_EQ(Number(play.Var(menu, "mod_preview")), 1);
    play.Step();
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[999][5]), "0") << "the small layout";
    EXPECT_EQ(Number(play.Var(menu, "choice_img")), 0);
    EXPECT_EQ(Number(play.Var(menu, "event_choices")), 1) << "one option button, (5, 223) to (506, 274)";
    for (const char* id : {"flavor", "win1", "fail1"}) EXPECT_FALSE(PreviewButton(play, id).empty()) << id;
    for (const char* id : {"win2", "fail2", "win3", "fail3"})
        EXPECT_TRUE(PreviewButton(play, id).empty()) << id;
    PressRoom(587, 13);
    ASSERT_EQ(Number(play.Var(menu, "mod_preview")), 0);

    RightPressRoom(500, RowMiddle(1));
    ASSERT_EQ(Text(play.Var(menu, "event_name")), "Full");
    play.Step();
    auto press = [&](const char* id) {
        std::vector<double> r = PreviewButton(play, id);
        ASSERT_FALSE(r.empty()) << id;
        PressRoom((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
        play.Step();
    };
    const struct {
        const char* id;
        const char* end;
    } outcomes[] = {
        {"win1", "won#(++2 STAMINA)"},
        {"win1", "won#(++2 STAMINA)"},  // pressed again: the same text, not a doubled summary
        {"fail2", "lost#(+3% DOOM / -1 REASON)"},
        {"win3", "#(lots FUNDS)"},  // a value that is no number is shown as written, with no sign
    };
    for (const auto& outcome : outcomes) {
        press(outcome.id);
        EXPECT_TRUE(PreviewEndsWith(Text(play.Var(menu, "event_flavor")), outcome.end))
            << outcome.id << ": " << Text(play.Var(menu, "event_flavor"));
        EXPECT_EQ(Number(play.Var(menu, "event_choices")), 1) << "one continue button";
    }
    const size_t flashes = play.Instances(game_objects::o_curtain_white).size();
    press("win2");
    EXPECT_EQ(play.Instances(game_objects::o_curtain_white).size(), flashes + 1) << "the file's effect";
    press("flavor");
    EXPECT_EQ(Text(play.Var(menu, "event_flavor")), "Three doors");
    EXPECT_EQ(Text(play.Var(menu, "event_choices")), "3");
    EXPECT_EQ(Text(play.Var(menu, "event")[1][0]), "First");
    play.Step();
    EXPECT_FALSE(PreviewButton(play, "First").empty()) << "the three options again";
    EXPECT_EQ(RunNumbers(play), numbers) << "a preview gives and takes nothing";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A custom enemy file opened in the preview shows its numbers; the damage of a doom attack is
// signed "+", every other kind "-", compared letter for letter.
TEST_F(ModsTabTest, TheEnemyPreviewSignsTheDamageByItsKind) {
    Custom("a_doom", {{"enemy", {{"name", "Herald"}, {"damagevalue", "2"}, {"damagetype", "DOOM"}}}});
    Custom("b_rea", {{"enemy", {{"name", "Whisper"}, {"damagevalue", "3"}, {"damagetype", "REA"}}}});
    Custom("c_low", {{"enemy", {{"name", "Small"}, {"damagevalue", "2"}, {"damagetype", "doom"}}}});
    OpenModsTab();
    const std::vector<std::string> numbers = RunNumbers(play);
    const std::pair<int, const char*> rows[] = {{0, "+2DOOM"}, {1, "-3REA"}, {2, "-2doom"}};
    for (const auto& [row, damage] : rows) {
        RightPressRoom(500, RowMiddle(row));
        ASSERT_EQ(Number(play.Var(menu, "mod_preview")), 2) << row;
        {
            DrawnCalls drawn;
            play.Step();
            std::vector<std::string> texts = drawn.Texts();
            std::string all;
            for (const std::string& text : texts) all += "[" + text + "]";
            EXPECT_NE(std::find(texts.begin(), texts.end(), damage), texts.end()) << damage << ": " << all;
            EXPECT_NE(std::find(texts.begin(), texts.end(), "10"), texts.end()) << "the default health";
        }
        PressRoom(587, 13);
        EXPECT_EQ(Number(play.Var(menu, "mod_preview")), 0);
    }
    EXPECT_EQ(RunNumbers(play), numbers);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
