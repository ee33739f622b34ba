// The codex as the player's runs build it: the end of a run's bookkeeping, which turns the seen
// marks of a run into unlock codes and counts what is new; the title menu's start-up counts of the
// galleries, mystery endings and achievements over the saved cells; the progress reset.
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/codex/codex.h"
#include "game/save/save.h"
#include "tests/game/play_room.h"
#include "tests/game/title_menu.h"

namespace {

std::string Code(const unlock_codes::Code& code) {
    return code.c_str();
}
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}
std::string ThreeDigits(int n) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", n);
    return key;
}
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
void SetCell(const SZVVar& table, int row, int column, const std::string& value) {
    ZVGlobal(table)[row][column] = ZVString(value.c_str());
}

// The run's end as its callers run it: the run screen is self.
class CodexRunTest : public PlayRoomTest {
protected:
    void Check() { RunScript(vql_Script_endgame_check, screen); }
    std::string Cell(const char* table, int row, int column) {
        return Text(play.GlobalAt(table, row, column));
    }
    std::string Flag(const char* flag) { return Text(play.Global(flag)); }
};

// A cell of a codex table before and after the bookkeeping.
struct CellCase {
    const char* table;
    const SZVVar* var;
    int row, column;
    std::string before, after;
    const char* what;
};

// Every pass: "yes" becomes the entry's code, an earlier code stays, anything else is left alone;
// events are counted only while the gallery showed them unknown, enemies whenever met.
TEST_F(CodexRunTest, TheChecksPassesTurnSeenMarksIntoCodes) {
    Check();  // what the run's start granted is booked first
    ASSERT_EQ(Cell("check_event", 7, 1), "???") << "the title menu's check named every unknown event";
    const std::string title = "A title the gallery showed";
    SetCell(g_VAR_check_event, 9, 1, title);
    const std::vector<CellCase> cases = {
        {"check_event", &g_VAR_check_event, 5, 0, "yes", Code(unlock_codes::Event(5)),
         "an event seen first in this run"},
        {"check_event", &g_VAR_check_event, 50, 0, "yes", Code(unlock_codes::Event(50)),
         "an event without a debug line"},
        {"check_event", &g_VAR_check_event, 151, 0, "yes", Code(unlock_codes::Event(151)),
         "a four-letter event"},
        {"check_event", &g_VAR_check_event, 32, 0, "yes", Code(unlock_codes::Event(32)), "the traced event"},
        {"check_event", &g_VAR_check_event, 8, 0, Code(unlock_codes::Event(8)), Code(unlock_codes::Event(8)),
         "an earlier code"},
        {"check_event", &g_VAR_check_event, 9, 0, "yes", "yes", "seen, while the gallery showed its title"},
        {"check_event", &g_VAR_check_event, 10, 0, "YES", "YES", "another case"},
        {"check_event", &g_VAR_check_event, 11, 0, "yes ", "yes ", "an added space"},
        {"check_enemy", &g_VAR_check_enemy, 5, 0, "yes", Code(unlock_codes::Enemy(5)), "an enemy met first"},
        {"check_enemy", &g_VAR_check_enemy, 6, 0, "yes", Code(unlock_codes::Enemy(6)),
         "an enemy met again (its code overwritten)"},
        {"check_enemy", &g_VAR_check_enemy, 7, 0, Code(unlock_codes::Enemy(7)), Code(unlock_codes::Enemy(7)),
         "not met again"},
        {"check_enemy", &g_VAR_check_enemy, 8, 0, Code(unlock_codes::Enemy(9)), Code(unlock_codes::Enemy(9)),
         "another's code"},
        {"check_pantheon", &g_VAR_check_pantheon, 1, 0, "yes", Code(unlock_codes::OldGod(1)),
         "an old god summoned"},
        {"check_pantheon", &g_VAR_check_pantheon, 5, 0, "yes", Code(unlock_codes::OldGod(5)),
         "the last old god recorded"},
        {"check_pantheon", &g_VAR_check_pantheon, 6, 0, "yes", "yes", "an old god no pass records"},
        {"achiev", &g_VAR_achiev, 1, 1, "yes", Code(unlock_codes::Achievement(1, 1)), "an achievement"},
        {"achiev", &g_VAR_achiev, 9, 0, "yes", Code(unlock_codes::Achievement(9, 0)), "a cell no page lists"},
        {"achiev", &g_VAR_achiev, 12, 1, "yes", Code(unlock_codes::Achievement(12, 1)), "the last cell"},
        {"achiev", &g_VAR_achiev, 2, 2, "", "", "not earned"},
    };
    for (const CellCase& c : cases) SetCell(*c.var, c.row, c.column, c.before);
    ZVGlobal(g_VAR_ending)[3] = ZVString("yes");
    ZVGlobal(g_VAR_janitor_e) = ZVString("yes");
    ZVGlobal(g_VAR_velda_a) = ZVString("yes");
    ZVGlobal(g_VAR_hospital_a) = ZVString("yes");
    ZVGlobal(g_VAR_seaside_b) = ZVString("Yes");
    const size_t consoleBefore = play.Console().size();

    Check();

    for (const CellCase& c : cases)
        EXPECT_EQ(Cell(c.table, c.row, c.column), c.after)
            << c.what << ": " << c.table << "[" << c.row << "]";
    EXPECT_EQ(Var("temp_newevents"), 4) << "events 5, 50, 151 and 32";
    EXPECT_EQ(Var("temp_newenemies"), 2) << "both enemies met, the one met again too";
    EXPECT_EQ(Var("temp_newachievements"), 3) << "an ending mark is not counted";
    EXPECT_EQ(Text(play.GlobalAt("ending", 3)), Code(unlock_codes::Ending(3)));
    EXPECT_EQ(Flag("janitor_e"), Code(unlock_codes::MysteryEnding(0, 5)));
    EXPECT_EQ(Flag("janitor_a"), "") << "the other endings of the mystery are left alone";
    EXPECT_EQ(Flag("velda_a"), Code(unlock_codes::MysteryEnding(21, 1))) << "the teacher mystery's code";
    EXPECT_EQ(Flag("hospital_a"), Code(unlock_codes::MysteryEnding(7, 1)));
    EXPECT_EQ(Flag("seaside_b"), "Yes");

    const std::string output = play.Console().substr(consoleBefore);
    EXPECT_EQ(Occurrences(output, "[debug]: new event "), 1u) << "only events 1 to 10 are reported";
    EXPECT_NE(output.find("[debug]: new event 005"), std::string::npos);
    const size_t checking = output.find("[debug]: checking event 32 for endgame status");
    const size_t cells = output.find("[debug]: evt032: yes/???");
    const size_t updated = output.find("[debug]: updated evt032 to " + Code(unlock_codes::Event(32)));
    EXPECT_TRUE(checking < cells && cells < updated) << output;
    EXPECT_EQ(Occurrences(output, "hospital yes!"), 1u);
    EXPECT_NE(output.find("achievements: 1\n"), std::string::npos) << "the running total before the awards";
}

// A run given up (Q held) books what it met; once the full save has written it, the next start's
// check counts it and names it in the galleries.
TEST_F(CodexRunTest, WhatARunMetIsCountedAtTheNextStart) {
    const int enemiesBefore = static_cast<int>(Number(play.Global("check_enemy_teraz")));
    MeetEnemy5();
    SetCell(g_VAR_check_event, 7, 0, "yes");
    SetCell(g_VAR_achiev, 1, 1, "yes");
    play.HoldKey(81);
    play.Step(46);
    play.ReleaseKey(81);
    ASSERT_EQ(EndgameChecks(), 1u);
    ASSERT_TRUE(Enemy5Recorded());
    RunScript(vql_Script_scr_systemsave, screen);  // what the summary's "continue" does
    EXPECT_EQ(play.ReadSave()["events"]["007"], Code(unlock_codes::Event(7)));

    ZVVQL_game_restart();
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    play.Step(2);
    EXPECT_EQ(Number(play.Global("check_enemy_teraz")), enemiesBefore + 1);
    EXPECT_EQ(Number(play.Global("check_event_teraz")), 1);
    EXPECT_NE(Cell("check_enemy", 5, 1), "???");
    EXPECT_NE(Cell("check_event", 7, 1), "???");
    EXPECT_EQ(Number(play.GlobalAt("achievements", 0)), 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A second check for the same end finds no seen mark left: every table stays as it is, the three
// counters go back to 0 and nothing is reported again.
TEST_F(CodexRunTest, ASecondCheckChangesNoCellAndZeroesTheCounters) {
    SetCell(g_VAR_check_event, 5, 0, "yes");
    SetCell(g_VAR_check_enemy, 5, 0, "yes");
    SetCell(g_VAR_achiev, 3, 3, "yes");
    ZVGlobal(g_VAR_hospital_a) = ZVString("yes");
    Check();
    ASSERT_EQ(Var("temp_newevents") + Var("temp_newenemies") + Var("temp_newachievements"), 3);
    auto snapshot = [&] {
        std::string all;
        for (int n = 1; n <= 180; ++n) all += Cell("check_event", n, 0) + "|";
        for (int n = 1; n <= 100; ++n) all += Cell("check_enemy", n, 0) + "|";
        for (int n = 1; n <= 9; ++n) all += Cell("check_pantheon", n, 0) + "|";
        for (int r = 1; r <= 12; ++r)
            for (int c = r >= 11 ? 1 : 0; c <= (r == 12 ? 1 : 8); ++c) all += Cell("achiev", r, c) + "|";
        for (int k = 1; k <= 21; ++k) all += Text(play.GlobalAt("ending", k)) + "|";
        for (const char* flag : {"janitor_a", "hospital_a", "seaside_a", "velda_b"}) all += Flag(flag) + "|";
        return all;
    };
    const std::string first = snapshot();
    const size_t consoleBefore = play.Console().size();
    Check();
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(Var("temp_newevents"), 0);
    EXPECT_EQ(Var("temp_newenemies"), 0);
    EXPECT_EQ(Var("temp_newachievements"), 0);
    EXPECT_EQ(play.Console().find("hospital yes!", consoleBefore), std::string::npos);
    EXPECT_EQ(EndgameChecks(), 2u);
}

// The awards for the number of achievements held: row 8 from more than 14, 19, 24, 29, 39 and 49;
// cell (11, 8) only at exactly 95 (with the content update on), counting what this check recorded.
TEST_F(CodexRunTest, CountAwardsFollowTheTotalHeld) {
    ASSERT_EQ(Number(play.GlobalAt("tebrakol", 6)), edition_markers::kContentUpdate);
    Check();  // what the run's start granted is booked first
    const struct Case {
        int held;         // achievements[0], counted at the title menu
        bool newInRow11;  // (11, 1) earned in this run
        bool row8Recorded;
        int awarded8;  // cells of row 8 from column 3 awarded
        bool awarded11;
        int counted;
    } cases[] = {
        {14, false, false, 0, false, 0}, {15, false, false, 1, false, 1}, {49, false, false, 5, false, 5},
        {50, false, false, 6, false, 6}, {94, true, true, 0, true, 2},    {95, false, true, 0, true, 1},
        {95, true, true, 0, false, 1},   {96, false, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        for (int column = 3; column <= 8; ++column)
            SetCell(g_VAR_achiev, 8, column,
                    c.row8Recorded ? Code(unlock_codes::Achievement(8, column)) : "");
        SetCell(g_VAR_achiev, 11, 1, c.newInRow11 ? "yes" : "");
        SetCell(g_VAR_achiev, 11, 8, "");
        ZVGlobal(g_VAR_achievements)[0] = c.held;
        Check();
        int awarded = 0;
        for (int column = 3; column <= 8; ++column) {
            const std::string cell = Cell("achiev", 8, column);
            if (!c.row8Recorded && cell == Code(unlock_codes::Achievement(8, column))) ++awarded;
            EXPECT_NE(cell, "yes") << "an award is recorded in the same check";
        }
        EXPECT_EQ(awarded, c.awarded8) << "held " << c.held;
        EXPECT_EQ(Cell("achiev", 11, 8), c.awarded11 ? Code(unlock_codes::Achievement(11, 8)) : "")
            << "held " << c.held << (c.newInRow11 ? " and one more" : "");
        EXPECT_EQ(Var("temp_newachievements"), c.counted) << "held " << c.held;
    }

    // Without the content update row 11 is left as it is, seen marks included.
    ZVGlobal(g_VAR_tebrakol)[6] = 0;
    ZVGlobal(g_VAR_achievements)[0] = 94;
    SetCell(g_VAR_achiev, 11, 1, "yes");
    SetCell(g_VAR_achiev, 11, 8, "");
    Check();
    EXPECT_EQ(Cell("achiev", 11, 1), "yes");
    EXPECT_EQ(Cell("achiev", 11, 8), "");
    EXPECT_EQ(Var("temp_newachievements"), 0);
}

}  // namespace

namespace {

// The title menu's start-up check over the save a test writes.
class CodexStartTest : public TitleMenuTest {
protected:
    // Boots over the save's sections; the title menu's start-up check runs in its first step.
    void Boot(PlayHarness::Ini sections = {}) {
        BootWindowed({}, sections);
        play.Step(2);
    }
    std::string Cell(const char* table, int row, int column) {
        return Text(play.GlobalAt(table, row, column));
    }
    double Global(const char* name) { return Number(play.Global(name)); }
    // Element 0 of a text record on the text holder.
    std::string Title(const char* record) {
        CInstance* holder = play.Find(game_objects::_transl);
        ZVRValue texts = play.Var(holder, record);
        return Text(ZVRValue(texts.pRefArray->m_Array[0]));
    }
    // The recount of a new title menu: its counts start at 0 and its start-up check runs again.
    void Recount() {
        ZVGlobal(g_VAR_achievements)[0] = 0;
        ZVGlobal(g_VAR_endings)[0] = 0;
        RunScript(vql_Script_achievement_init, menu);
    }
};

// Only a cell equal to its own entry's code counts: "yes", the code in upper case, another entry's
// code and the cells no count reads are not counted; enemies 98 to 100 count while the gallery's
// total stays 97.
TEST_F(CodexStartTest, OnlyAnEntrysOwnCodeCounts) {
    Boot({
        {"events",
         {{"001", "yes"},
          {"002", Upper(Code(unlock_codes::Event(2)))},
          {"003", Code(unlock_codes::Event(3))},
          {"004", Code(unlock_codes::Event(4)).substr(1)},
          {"029", Code(unlock_codes::Event(29))},
          {"178", Code(unlock_codes::Event(178))}}},
        {"enemies",
         {{"001", Code(unlock_codes::Enemy(1))},
          {"002", Code(unlock_codes::Enemy(3))},
          {"098", Code(unlock_codes::Enemy(98))},
          {"099", Code(unlock_codes::Enemy(99))},
          {"100", Code(unlock_codes::Enemy(100))}}},
        {"mysteries",
         {{"velda_a", Code(unlock_codes::MysteryEnding(21, 1))},
          {"teacher_a", Code(unlock_codes::MysteryEnding(21, 1))},
          {"janitor_b", "yes"},
          {"forest_c", Code(unlock_codes::MysteryEnding(1, 3))}}},
        {"achievement",
         {{"1,1", Code(unlock_codes::Achievement(1, 1))},
          {"9,0", Code(unlock_codes::Achievement(9, 0))},
          {"10,0", Code(unlock_codes::Achievement(10, 0))},
          {"12,1", Code(unlock_codes::Achievement(12, 1))},
          {"2,2", "yes"},
          {"1", Code(unlock_codes::Ending(1))},
          {"19", Code(unlock_codes::Ending(19))},
          {"20", "yes"}}},
    });
    EXPECT_EQ(Global("check_event_teraz"), 3) << "events 3, 29 and 178";
    EXPECT_EQ(Global("check_event_max"), 180);
    for (int n : {1, 2, 4, 5}) EXPECT_EQ(Cell("check_event", n, 1), "???") << "event " << n;
    EXPECT_EQ(Cell("check_event", 3, 1), Title("evt003"));
    EXPECT_EQ(Cell("check_event", 29, 1), Title("evt029_n"));
    EXPECT_EQ(Cell("check_event", 178, 1), Title("trn_evt181"));
    EXPECT_EQ(Cell("check_event", 1, 0), "yes") << "the check never writes the saved cell";

    EXPECT_EQ(Global("check_enemy_teraz"), 4) << "enemies 1 and 98 to 100";
    EXPECT_EQ(Global("check_enemy_max"), 97);
    EXPECT_EQ(Cell("check_enemy", 1, 1), Title("e01_setup"));
    EXPECT_EQ(Cell("check_enemy", 100, 1), Title("e100_setup"));
    EXPECT_EQ(Cell("check_enemy", 2, 1), "???") << "another enemy's code";

    auto reached = [&](int row, int cell) { return Number(play.GlobalAt("mystery_ending", row, cell)) == 1; };
    EXPECT_TRUE(reached(20, 1)) << "velda_a with the teacher mystery's code";
    EXPECT_TRUE(reached(21, 1));
    EXPECT_TRUE(reached(1, 3));
    EXPECT_FALSE(reached(0, 2)) << "a seen mark not yet booked";
    for (int cell = 4; cell <= 6; ++cell) EXPECT_FALSE(reached(1, cell));
    EXPECT_EQ(Text(play.GlobalAt("mystery_endname", 16, 1)), "A - ??");
    EXPECT_EQ(Text(play.GlobalAt("mystery_endname", 20, 3)), "");

    EXPECT_EQ(Number(play.GlobalAt("achievements", 0)), 1) << "9,0, 10,0 and 12,1 are not counted";
    EXPECT_EQ(Number(play.GlobalAt("endings", 0)), 2) << "endings 1 and 19";
    EXPECT_EQ(Number(play.Var(menu, "achievx")), 1);
    EXPECT_EQ(Number(play.Var(menu, "achievy")), 1);

    // A second check over the same cells gives the same counts, not doubled.
    Recount();
    EXPECT_EQ(Global("check_event_teraz"), 3);
    EXPECT_EQ(Global("check_enemy_teraz"), 4);
    EXPECT_EQ(Number(play.GlobalAt("achievements", 0)), 1);
    // Without content switch 2 endings 19 and 21 are not counted; 20 still is.
    ZVGlobal(g_VAR_tebrakol)[2] = false;
    ZVGlobal(g_VAR_ending)[20] = ZVString(Code(unlock_codes::Ending(20)).c_str());
    Recount();
    EXPECT_EQ(Number(play.GlobalAt("endings", 0)), 2) << "endings 1 and 20";
}

// Cells an edited or damaged file left (a megabyte of text, "nan", "1e999", a code's number without
// its leading text) count as nothing, and the start and a bookkeeping over them go on.
TEST_F(CodexStartTest, HostileCellsCountAsNothing) {
    const std::string huge(1 << 20, 'a');
    Boot({{"events", {{"001", huge}, {"002", "nan"}}},
          {"enemies", {{"001", "1e999"}, {"002", "nan"}}},
          {"achievement", {{"1,1", "1e999"}, {"1", huge}}},
          {"mysteries", {{"janitor_a", "nan"}}}});
    EXPECT_EQ(Global("check_event_teraz"), 0);
    EXPECT_EQ(Global("check_enemy_teraz"), 0);
    EXPECT_EQ(Number(play.GlobalAt("achievements", 0)), 0);
    EXPECT_EQ(Number(play.GlobalAt("endings", 0)), 0);
    EXPECT_EQ(Cell("check_event", 1, 1), "???");
    EXPECT_EQ(Cell("check_event", 1, 0), huge) << "the cell itself is kept for the next save";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Everything recorded: 96 achievements and 21 endings; all 100 enemies against the total of 97.
TEST_F(CodexStartTest, EverythingRecordedCountsEveryEntry) {
    PlayHarness::Ini save;
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 8; ++c)
            save["achievement"][std::to_string(r) + "," + std::to_string(c)] =
                Code(unlock_codes::Achievement(r, c));
    for (int k = 1; k <= 21; ++k) save["achievement"][std::to_string(k)] = Code(unlock_codes::Ending(k));
    for (int n = 1; n <= 100; ++n) save["enemies"][ThreeDigits(n)] = Code(unlock_codes::Enemy(n));
    for (int n = 1; n <= 180; ++n) save["events"][ThreeDigits(n)] = Code(unlock_codes::Event(n));
    Boot(save);
    EXPECT_EQ(Number(play.GlobalAt("achievements", 0)), 96);
    EXPECT_EQ(Number(play.GlobalAt("achievements", 1)), 96);
    EXPECT_EQ(Number(play.GlobalAt("endings", 0)), 21);
    EXPECT_EQ(Global("check_enemy_teraz"), 100);
    EXPECT_EQ(Global("check_event_teraz"), 180);
    // Without the content update row 11 is not counted.
    ZVGlobal(g_VAR_tebrakol)[6] = 0;
    Recount();
    EXPECT_EQ(Number(play.GlobalAt("achievements", 0)), 88);
}

// A recorded event's title longer than 21 characters is cut to 20 and "(…)", counted in
// characters; an enemy's name is never cut.
TEST_F(CodexStartTest, LongEventTitlesAreCut) {
    BootWindowed({}, {{"events",
                       {{"003", Code(unlock_codes::Event(3))},
                        {"004", Code(unlock_codes::Event(4))},
                        {"005", Code(unlock_codes::Event(5))}}},
                      {"enemies", {{"001", Code(unlock_codes::Enemy(1))}}}});
    CInstance* holder = play.Find(game_objects::_transl);
    std::string accents, cut;
    for (int i = 0; i < 21; ++i) accents += "é";
    for (int i = 0; i < 20; ++i) cut += "é";
    const struct {
        const char* record;
        int row;
        std::string title, shown;
    } cases[] = {
        {"evt003", 3, "Twenty-one characters", "Twenty-one characters"},
        {"evt004", 4, "Twenty-two characters!", "Twenty-two character(…)"},
        {"evt005", 5, accents + "!", cut + "(…)"},
    };
    for (const auto& c : cases) play.SetVar(holder, c.record, ZVArray({ZVString(c.title.c_str())}));
    const std::string enemy = "An enemy's name far longer than twenty-one";
    play.SetVar(holder, "e01_setup", ZVArray({ZVString(enemy.c_str())}));
    Recount();
    for (const auto& c : cases) EXPECT_EQ(Cell("check_event", c.row, 1), c.shown) << c.title;
    EXPECT_EQ(Cell("check_enemy", 1, 1), enemy);
}

// A save that holds every key of the unlock sections (and the settings, the old gods and a run).
PlayHarness::Ini FullSave() {
    PlayHarness::Ini save;
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 8; ++c) save["achievement"][std::to_string(r) + "," + std::to_string(c)] = "x";
    for (int k = 1; k <= 21; ++k) save["achievement"][std::to_string(k)] = "x";
    for (int n = 1; n <= 100; ++n) save["enemies"][ThreeDigits(n)] = "x";
    for (int n = 1; n <= 180; ++n) save["events"][ThreeDigits(n)] = "x";
    for (int n = 1; n <= 9; ++n) save["pantheon"][ThreeDigits(n)] = "x";
    for (const char* flag : {"janitor_a", "janitor_e", "ramen_b", "botany_d", "velda_c", "teacher_b"})
        save["mysteries"][flag] = "x";
    save["town"]["status"] = "1.000000";
    save["options"]["ful"] = "0.000000";
    save["options"]["scale"] = "1.000000";
    return save;
}

// The keys the reset empties, by section.
PlayHarness::Ini ResetKeys() {
    PlayHarness::Ini keys;
    const struct {
        const char* prefix;
        int letters;
    } flags[] = {{"janitor", 5},  {"forest", 3}, {"abnormal", 3}, {"coma", 3},    {"household", 3},
                 {"sailor", 3},   {"school", 4}, {"hospital", 3}, {"crimson", 3}, {"festival", 3},
                 {"painting", 3}, {"eels", 3},   {"seaside", 3},  {"nails", 3},   {"ramen", 3},
                 {"pax", 3},      {"pax02", 3},  {"pax03", 3},    {"botany", 4},  {"bulletin", 3},
                 {"teacher", 2},  {"velda", 3}};
    for (const auto& f : flags)
        for (int k = 0; k < f.letters; ++k)
            keys["mysteries"][std::string(f.prefix) + "_" + char('a' + k)] = "";
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 8; ++c) {
            const bool listed = (r <= 8) || ((r == 9 || r == 10 || r == 11) && c >= 1) || (r == 12 && c == 1);
            if (listed) keys["achievement"][std::to_string(r) + "," + std::to_string(c)] = "";
        }
    for (int k = 1; k <= 21; ++k) keys["achievement"][std::to_string(k)] = "";
    for (int n = 1; n <= 97; ++n) keys["enemies"][ThreeDigits(n)] = "";
    for (int n = 1; n <= 200; ++n) keys["events"][ThreeDigits(n)] = "";
    return keys;
}

// The progress reset empties exactly its keys: "098" to "100", "9,0" and "10,0" keep what they
// held, as do the settings, the old gods and the run; twice is the same as once.
TEST_F(CodexStartTest, TheResetEmptiesExactlyItsKeys) {
    const PlayHarness::Ini before = FullSave();
    BootWindowed(before.at("options"), before);
    RunScript(vql_Script_scr_resetprogress, menu);
    const PlayHarness::Ini after = play.ReadSave();
    const PlayHarness::Ini emptied = ResetKeys();
    PlayHarness::Ini expected = before;
    for (const auto& [section, keys] : emptied)
        for (const auto& [key, value] : keys) expected[section][key] = value;
    for (const auto& [section, keys] : expected) {
        ASSERT_EQ(after.count(section), 1u) << section;
        for (const auto& [key, value] : keys) {
            auto found = after.at(section).find(key);
            ASSERT_NE(found, after.at(section).end()) << section << " " << key;
            EXPECT_EQ(found->second, value) << section << " " << key;
        }
    }
    for (const char* kept : {"098", "099", "100"}) EXPECT_EQ(after.at("enemies").at(kept), "x");
    for (const char* kept : {"9,0", "10,0"}) EXPECT_EQ(after.at("achievement").at(kept), "x");
    EXPECT_EQ(after.at("town").at("status"), "1.000000");

    RunScript(vql_Script_scr_resetprogress, menu);
    EXPECT_EQ(play.ReadSave(), after) << "a second reset changes nothing";

    // The restart it asked for loads the emptied file.
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 3), 0) << "the game restarts";
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    EXPECT_EQ(Text(play.GlobalAt("check_enemy", 1, 0)), "");
    EXPECT_EQ(Text(play.GlobalAt("check_enemy", 98, 0)), "x");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The smaller writer that nothing offers empties only its own keys of the open save file: 61 flags
// (no janitor_e, botany or bulletin), 56 achievement cells, enemies to "060", events to "120".
TEST_F(CodexStartTest, TheSmallerWriterEmptiesOnlyItsKeys) {
    const PlayHarness::Ini before = FullSave();
    BootWindowed(before.at("options"), before);
    for (int pass = 0; pass < 2; ++pass) {
        RunScript(vql_Script_scr_openini, menu, {ZVString("save.ovk")});
        RunScript(vql_Script_set_achievement, menu);
        RunScript(vql_Script_scr_closeini, menu);
    }
    PlayHarness::Ini after = play.ReadSave();
    EXPECT_EQ(after["mysteries"]["janitor_a"], "");
    EXPECT_EQ(after["mysteries"]["velda_c"], "");
    EXPECT_EQ(after["mysteries"]["janitor_e"], "x");
    EXPECT_EQ(after["mysteries"]["botany_d"], "x");
    size_t emptiedCells = 0;
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 8; ++c) {
            const std::string key = std::to_string(r) + "," + std::to_string(c);
            const bool listed = (r <= 5 || r == 8 || r == 9) ? (c >= 1 && c <= 6) : (r <= 7 && c <= 6);
            EXPECT_EQ(after["achievement"][key], listed ? "" : "x") << key;
            emptiedCells += listed;
        }
    EXPECT_EQ(emptiedCells, 56u);
    for (int n = 1; n <= 100; ++n) EXPECT_EQ(after["enemies"][ThreeDigits(n)], n <= 60 ? "" : "x") << n;
    for (int n = 1; n <= 180; ++n) EXPECT_EQ(after["events"][ThreeDigits(n)], n <= 120 ? "" : "x") << n;
    EXPECT_EQ(after["achievement"]["1"], "x") << "the endings are not its keys";
    EXPECT_EQ(after["pantheon"], before.at("pantheon"));
}

// With no save file the reset writes one that holds only the four emptied sections.
TEST_F(CodexStartTest, WithNoSaveTheResetWritesOnlyItsSections) {
    BootWindowed();
    std::filesystem::remove(play.SaveFolder() + "/save.ovk");
    RunScript(vql_Script_scr_resetprogress, menu);
    const PlayHarness::Ini after = play.ReadSave();
    EXPECT_EQ(after, ResetKeys());
}

}  // namespace
