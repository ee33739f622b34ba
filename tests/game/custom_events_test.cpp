// Player-made events as a player meets them in a run: a custom event file dealt from a deck (or
// opened by another event's trigger), its options pressed at their buttons' places, the test, the
// outcome lines and their summary, the continue press and where it leads; and what a file a player
// wrote may hold that must not end the game.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/customevents/customevents.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/event_run.h"

namespace {
using EventKeys = std::map<std::string, std::string>;

bool TextEndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The codex cells of the built-in events ("yes" once met), as text.
std::vector<std::string> BuiltInCodex(const PlayHarness& play) {
    std::vector<std::string> cells;
    ZVRValue codex = play.Global("check_event");
    for (int32_t n = 0; n < 181; ++n) {
        try {
            ZVRValue cell = codex[n][0];
            cells.push_back(cell.Kind() == VALUE_STRING ? Text(cell) : "<not a text>");
        } catch (...) {
            cells.push_back("<no cell>");
        }
    }
    return cells;
}

// A file of the custom folder with exactly the bytes given.
void WriteRawCustomFile(const std::string& saveFolder, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(saveFolder) / "custom");
    std::ofstream(std::filesystem::path(saveFolder) / "custom" / name, std::ios::binary) << bytes;
}
}  // namespace

class CustomEventsTest : public EventRunTest {
protected:
    // Writes the custom event file `name` (ending in ".ovk") of the custom folder with the [event]
    // keys given.
    void EventFile(const std::string& name, const EventKeys& keys) {
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", name.substr(0, name.size() - 4),
                                        {{"event", keys}});
    }
    // The custom card of file `name`, made as a deck deals it (my_card set right after its Create)
    // and read in its next step; its die, when given, written after the read.
    CInstance* DealFile(const std::string& name, int roll = 0) {
        CInstance* card = CreateInstance(play, 0, 0, game_objects::evt_xxx_custom);
        if (card == nullptr) return nullptr;
        play.SetVar(card, "my_card", ZVString(name.c_str()));
        play.Step();
        EXPECT_EQ(CardVar(card, "active"), 1) << "the file is read one step after the deal";
        if (roll > 0) play.SetVar(card, "roll", ZVRValue(roll));
        return card;
    }
    // The outcome label of LOC_mod row `row`, as the press fetches it.
    std::string ModLabel(int row) {
        return Text(RunScript(vql_Script_scrScript, screen, {ZVRValue(row), play.Global("LOC_mod")}));
    }
    // `pattern` with each "@<n>" replaced by label n.
    std::string WithLabels(const std::string& pattern) {
        std::string out;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != '@') {
                out += pattern[i];
                continue;
            }
            size_t end = i + 1;
            while (end < pattern.size() && isdigit(static_cast<unsigned char>(pattern[end]))) ++end;
            out += ModLabel(std::stoi(pattern.substr(i + 1, end - i - 1)));
            i = end - 1;
        }
        return out;
    }
    std::string Flavor(CInstance* card) const { return Text(play.Var(card, "event_flavor")); }
    std::string ContinueLabel(int entry) const { return Row("evt_resolve", entry); }
    int Count(int32_t object) const { return static_cast<int>(play.Instances(object).size()); }
    // The live instances of `object` named `name`.
    std::vector<CInstance*> Named(int32_t object, const std::string& name) const {
        std::vector<CInstance*> found;
        for (CInstance* instance : play.Instances(object))
            if (Text(play.Var(instance, "spell_name")) == name) found.push_back(instance);
        return found;
    }
    bool Logged(const std::string& text) const { return play.Console().find(text) != std::string::npos; }
    // The current custom mystery's two cards, as a custom mystery's reader files them.
    void CustomMysteryCards(const char* cardA, const char* cardB) {
        ZVRValue row = ZVArray({}), zero(0);
        for (int32_t column = 0; column < 100; ++column) ZVVQL_array_set(&row, column, &zero);
        ZVRValue a = ZVString(cardA), b = ZVString(cardB);
        ZVVQL_array_set(&row, 79, &a);
        ZVVQL_array_set(&row, 93, &b);
        ZVRValue table = ZVArray({row});
        play.SetGlobal("custom_mystery", table);
        play.SetGlobal("cusMys_id", ZVRValue(0));
        play.SetGlobal("cusMys_active", ZVRValue(true));
    }
};

// The player-made event of the mods fixture, end to end: dealt by the school's deck on the
// mystery's map card, shown with its own texts, its strength test passed, funds +5 and the
// summary, then "continue" back to the visit; no built-in codex entry is marked.
TEST_F(RunFixture, APlayerMadeEventIsDealtResolvedAndContinued) {
    ASSERT_TRUE(StartRun(7, 0, 2));
    ASSERT_NE(OpenMap(), nullptr);
    PlayHarness::WriteCustomContent(play.SaveFolder(), "", "fmods",
                                    {{"event",
                                      {{"name", "Whispering Locker"},
                                       {"location", "schoolhospital"},
                                       {"flavor", "A locker hums."},
                                       {"optiona", "Force it"},
                                       {"testa", "strength"},
                                       {"successa", "It opens."},
                                       {"winprizea", "funds"},
                                       {"winnumbera", "5"}}}});
    const std::vector<std::string> before = BuiltInCodex(play);
    play.SetGlobal("strength", ZVRValue(5));
    play.SetGlobal("funds", ZVRValue(1));

    CInstance* card = Investigate(2, std::string("fmods.ovk"));
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->i_objectindex, game_objects::evt_xxx_custom);
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(card, "active")) == 1; }, "the file's read"));
    EXPECT_EQ(Text(play.Var(card, "my_card")), "fmods.ovk");
    EXPECT_EQ(Text(play.Var(card, "event_name")), "Whispering Locker");
    EXPECT_EQ(Text(play.Var(card, "event_flavor")), "A locker hums.");
    EXPECT_EQ(Text(play.Var(card, "event_location")), "schoolhospital");
    EXPECT_EQ(Text(play.Var(card, "event")[1][0]), "Force it");

    play.SetVar(card, "roll", ZVRValue(1));  // the die shows a pass
    PressAt(255, 248);
    play.Step();
    EXPECT_EQ(Number(play.Global("funds")), 6);
    const std::string flavor = Text(play.Var(card, "event_flavor"));
    const std::string funds =
        Text(RunScript(vql_Script_scrScript, card, {ZVRValue(5), play.Global("LOC_mod")}));
    EXPECT_TRUE(TextEndsWith(flavor, "It opens.#(+5 " + funds + ")")) << flavor;
    EXPECT_EQ(Text(play.Var(card, "event")[1][0]),
              Text(play.Var(play.Find(game_objects::_transl), "evt_resolve")[0]));

    // "continue": the next card of the visit, which here is the visit's own screen again.
    PressAt(255, 248);
    EXPECT_FALSE(play.Holds(card)) << "draw_card(0) replaced the card";
    EXPECT_NE(WaitForMysteryPlace(), nullptr);
    EXPECT_EQ(BuiltInCodex(play), before) << "no codex entry is marked";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// One row per outcome kind on option A of a one-option event that always succeeds: what changes
// of the run's numbers, the cards made, and the piece the summary appends after the success text
// ("@<n>" the label of LOC_mod row n; empty: nothing appended).
TEST_F(CustomEventsTest, OutcomeKinds) {
    CustomMysteryCards("Card of Ash", "Card of Salt");
    struct Row {
        const char* what;
        EventKeys lines;
        std::map<std::string, double> changes;
        const char* piece;
        int32_t object = -1;
        const char* named = nullptr;
    };
    using namespace game_objects;
    const Row rows[] = {
        {"zero", {{"winprizea", "experience"}, {"winnumbera", "0"}}, {{"experience", 0}}, "#(0 @4)"},
        {"negative", {{"winprizea", "experience"}, {"winnumbera", "-3"}}, {{"experience", -3}}, "#(-3 @4)"},
        {"own plus sign",
         {{"winprizea", "experience"}, {"winnumbera", "+2"}},
         {{"experience", 2}},
         "#(++2 @4)"},
        {"fraction",
         {{"winprizea", "experience"}, {"winnumbera", "2.5"}},
         {{"experience", 2.5}},
         "#(+2.5 @4)"},
        {"doom", {{"winprizea", "doom"}, {"winnumbera", "5"}}, {{"doom", 5}}, "#(+5% @3)"},
        {"reason given back", {{"winprizea", "reason"}, {"winnumbera", "2"}}, {{"sanity", 2}}, "#(+2 @2)"},
        {"two lines",
         {{"winprizea", "stamina"},
          {"winnumbera", "-2"},
          {"extra_winprizea", "funds"},
          {"extra_winnumbera", "15"}},
         {{"body", -2}, {"funds", 15}},
         "#(-2 @1 / +15 @5)"},
        {"item", {{"winprizea", "item"}, {"winnumbera", "Lantern"}}, {}, "#(+@8)", o_item_small, "Lantern"},
        {"named curse",
         {{"winprizea", "curse_ex"}, {"winnumbera", "Hex"}},
         {},
         "#(+@6)",
         o_status_small,
         "Hex"},
        {"another letter case", {{"winprizea", "Experience"}, {"winnumbera", "3"}}, {{"experience", 0}}, ""},
        {"a card kind on the second line",
         {{"winprizea", "funds"},
          {"winnumbera", "1"},
          {"extra_winprizea", "item"},
          {"extra_winnumbera", "Lantern"}},
         {{"funds", 1}},
         "#(+1 @5)"},
        {"custom mystery card",
         {{"winprizea", "card_add"}, {"winnumbera", "CARD_BBB"}},
         {},
         "#(+Card of Salt)",
         o_status_small,
         "CARD_BBB"},
        {"ending",
         {{"winprizea", "stamina"},
          {"winnumbera", "1"},
          {"extra_winprizea", "ending_trigger"},
          {"extra_winnumbera", "2"}},
         {{"body", 1}, {"mystery_end_choice", 2}},
         "#(+1 @1 / @11)"},
        {"trigger first, second line applied",
         {{"winprizea", "trigger_event"},
          {"winnumbera", "custom/next.ovk"},
          {"extra_winprizea", "funds"},
          {"extra_winnumbera", "5"}},
         {{"funds", 5}},
         ""},
    };
    play.SetGlobal("mystery_end_choice", ZVRValue(0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventKeys keys = row.lines;
        keys["testa"] = "story";
        keys["successa"] = "done";
        EventFile("kind.ovk", keys);
        const int made = row.object >= 0 ? static_cast<int>(Named(row.object, row.named).size()) : 0;
        CInstance* card = DealFile("kind.ovk");
        ASSERT_NE(card, nullptr);
        // After the deal: opening any event gives its experience.
        std::map<std::string, double> before;
        for (const char* global : {"experience", "doom", "funds", "body", "sanity", "mystery_end_choice"})
            before[global] = Global(global);
        PressOption(card, 1);
        for (const auto& [global, change] : row.changes)
            EXPECT_DOUBLE_EQ(Global(global.c_str()) - before[global], change) << global;
        EXPECT_TRUE(TextEndsWith(Flavor(card), "done" + WithLabels(row.piece))) << Flavor(card);
        if (row.object >= 0) {
            std::vector<CInstance*> panels = Named(row.object, row.named);
            ASSERT_EQ(static_cast<int>(panels.size()), made + 1);
            if (row.object == o_item_small) {
                EXPECT_EQ(panels.back()->i_xstart, 511) << "made at (511, 0)";
                EXPECT_EQ(panels.back()->i_ystart, 0);
                bool logged = false;
                const std::string line =
                    Text(play.Var(play.Find(_transl), "popup_newcard")[0]) + " " + row.named + "!";
                for (CInstance* popup : play.Instances(o_popup))
                    logged |= Text(play.Var(popup, "my_text")) == line;
                EXPECT_TRUE(logged) << line;
            }
        }
        Remove(card);
        play.Step();
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The continue press of an event whose outcome handed the run on: a triggered event opened by the
// file's name, a custom enemy fight by its path below the working directory, or the custom
// mystery's ending for an event marked as its last.
TEST_F(CustomEventsTest, TheContinuePressHandsTheRunOn) {
    CustomMysteryCards("Card of Ash", "Card of Salt");
    EventFile("next.ovk", {{"name", "Next"}});
    PlayHarness::WriteCustomContent(play.SaveFolder(), "", "foe", {{"enemy", {{"name", "Foe"}}}});
    struct Row {
        const char* what;
        EventKeys lines;
        int label;  // the continue label's entry of evt_resolve
        int32_t object;
        std::string myCard;
    };
    const std::string wd = Text(play.Global("working_directory"));
    const Row rows[] = {
        {"trigger_event",
         {{"winprizea", "trigger_event"}, {"winnumbera", "custom/next.ovk"}},
         5,
         game_objects::evt_xxx_custom_trigger,
         "custom/next.ovk"},
        {"the mystery's last event",
         {{"ending", "1"}, {"winprizea", "funds"}, {"winnumbera", "1"}},
         0,
         game_objects::o_quest_xxx_ending,
         ""},
        {"a trigger before the mystery's end",
         {{"ending", "1"}, {"winprizea", "trigger_event"}, {"winnumbera", "custom/next.ovk"}},
         5,
         game_objects::evt_xxx_custom_trigger,
         "custom/next.ovk"},
        {"trigger_enemy on a failure",
         {{"testa", "funds2"}, {"failprizea", "trigger_enemy"}, {"failnumbera", "custom/foe.ovk"}},
         6,
         game_objects::nenm_xxx_custom_ext,
         wd + "\\custom/foe.ovk"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventKeys keys = row.lines;
        if (!keys.count("testa")) keys["testa"] = "story";
        EventFile("hand.ovk", keys);
        play.SetGlobal("funds", ZVRValue(0));
        const int before = Count(row.object);
        CInstance* card = DealFile("hand.ovk");
        ASSERT_NE(card, nullptr);
        PressOption(card, 1);
        ASSERT_EQ(Text(play.Var(card, "event")[1][0]), ContinueLabel(row.label));
        EXPECT_EQ(Count(row.object), before) << "nothing is made before the continue press";
        play.PressMouseInRoom(1, 255, 248);
        play.Step();
        play.ReleaseMouse(1);
        EXPECT_FALSE(Alive(card));
        std::vector<CInstance*> made = play.Instances(row.object);
        ASSERT_EQ(static_cast<int>(made.size()), before + 1);
        if (!row.myCard.empty()) {
            EXPECT_EQ(Text(play.Var(made.back(), "my_card")), row.myCard);
        }
        if (row.object == game_objects::evt_xxx_custom_trigger) {
            play.Step();
            EXPECT_EQ(Text(play.Var(made.back(), "event_name")), "Next") << "the triggered file is read";
        }
        if (row.object == game_objects::nenm_xxx_custom_ext) {
            play.Step();  // the fight reads the enemy file and stays (the last row)
            EXPECT_EQ(Text(play.Var(made.back(), "enemy_name")), "Foe");
            break;
        }
        for (CInstance* instance : made) Remove(instance);
        play.Step();
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A custom mystery's outcomes in an ordinary run, as an investigation deals the event: its cards
// are not given and its ending is no ending, each with a console line; the continue leads back to
// the map, and the run goes on.
TEST_F(RunFixture, AMysterysOutcomesOutsideItAreSkipped) {
    ASSERT_TRUE(StartRun(7, 0, 2));
    ASSERT_NE(OpenMap(), nullptr);
    struct Row {
        const char* what;
        std::map<std::string, std::string> keys;
        const char* logged;
    };
    const Row rows[] = {
        {"card A",
         {{"winprizea", "card_add"}, {"winnumbera", "CARD_AAA"}},
         "belongs to a custom mystery and none is running, the line is skipped: card_add CARD_AAA"},
        {"card B on the second line",
         {{"winprizea", "funds"},
          {"winnumbera", "1"},
          {"extra_winprizea", "card_add"},
          {"extra_winnumbera", "CARD_BBB"}},
         "belongs to a custom mystery and none is running, the line is skipped: card_add CARD_BBB"},
        {"the mystery's last event",
         {{"ending", "1"}, {"winprizea", "funds"}, {"winnumbera", "1"}},
         "ends a custom mystery and none is running, the event ends as any other: stray.ovk"},
        {"an ending that names no ending",
         {{"ending", "1"},
          {"winprizea", "funds"},
          {"winnumbera", "1"},
          {"extra_winprizea", "ending_trigger"},
          {"extra_winnumbera", "7"}},
         "the ending number names no ending, the mystery's first ending is taken: 7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::map<std::string, std::string> keys = row.keys;
        keys["name"] = "Stray";
        keys["testa"] = "story";
        keys["successa"] = "done";
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", "stray", {{"event", keys}});
        CInstance* card = Investigate(2, std::string("stray.ovk"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(WaitFor([&] { return Number(play.Var(card, "active")) == 1; }, "the file's read"));
        PressAt(255, 248);  // the option
        play.Step();
        PressAt(255, 248);  // the continue
        EXPECT_NE(play.Console().find(row.logged), std::string::npos) << play.Console();
        EXPECT_TRUE(play.Instances(card_objects::o_quest_xxx_ending).empty());
        for (CInstance* status : play.Instances(game_objects::o_status_small)) {
            EXPECT_NE(Text(play.Var(status, "spell_name")), "CARD_AAA");
            EXPECT_NE(Text(play.Var(status, "spell_name")), "CARD_BBB");
        }
        ASSERT_NE(WaitForMysteryPlace(), nullptr);
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
}

// Amounts that are no finite number, in an event an investigation deals: each line is skipped with
// the console line a word gets, and doom, funds and experience stay finite and unchanged.
TEST_F(RunFixture, AmountsThatAreNoFiniteNumberAreSkipped) {
    ASSERT_TRUE(StartRun(10, 0, 2));
    ASSERT_NE(OpenMap(), nullptr);
    const std::pair<const char*, const char*> lines[][2] = {
        {{"doom", "nan"}, {"funds", "inf"}},
        {{"experience", "-inf"}, {"doom", "1e999"}},
        {{"funds", "1e999"}, {"experience", "NaN"}},
    };
    for (const auto& pair : lines) {
        SCOPED_TRACE(std::string(pair[0].first) + " " + pair[0].second);
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", "huge",
                                        {{"event",
                                          {{"name", "Huge"},
                                           {"testa", "story"},
                                           {"successa", "done"},
                                           {"winprizea", pair[0].first},
                                           {"winnumbera", pair[0].second},
                                           {"extra_winprizea", pair[1].first},
                                           {"extra_winnumbera", pair[1].second}}}});
        CInstance* card = Investigate(2, std::string("huge.ovk"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(WaitFor([&] { return Number(play.Var(card, "active")) == 1; }, "the file's read"));
        std::map<std::string, double> before;
        for (const char* global : {"doom", "funds", "experience"})
            before[global] = Number(play.Global(global));
        PressAt(255, 248);
        play.Step();
        for (const char* global : {"doom", "funds", "experience"})
            EXPECT_EQ(Number(play.Global(global)), before[global]) << global;
        for (const auto& [kind, value] : pair)
            EXPECT_NE(
                play.Console().find(std::string("the outcome value is not a number, the line is skipped: ") +
                                    kind + " " + value),
                std::string::npos)
                << kind;
        PressAt(255, 248);
        ASSERT_NE(WaitForMysteryPlace(), nullptr);
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
}

// Ending numbers in a running custom mystery: a number that names no ending takes ending A, one
// that is no finite number is skipped and leaves the ending set before; the ending card and the
// solved screen after it show the ending taken, for 500 frames each.
TEST_F(CustomEventsTest, EndingNumbersThatNameNoEndingTakeTheFirst) {
    CustomMysteryCards("Card of Ash", "Card of Salt");
    // The endings' texts, as a file without them leaves them: empty texts.
    for (int column = 44; column <= 66; ++column) ZVGlobal(g_VAR_custom_mystery)[0][column] = ZVString("");
    ZVGlobal(g_VAR_custom_mystery)[0][99] = ZVString("");
    ZVGlobal(g_VAR_custom_mystery)[0][58] = ZVString("Ending A");
    ZVGlobal(g_VAR_custom_mystery)[0][46] = ZVString("A page");
    ZVGlobal(g_VAR_custom_mystery)[0][57] = ZVString("Ending B");
    ZVGlobal(g_VAR_custom_mystery)[0][53] = ZVString("B page");
    struct Row {
        const char* value;
        double before, after;
        const char* title;
    };
    const Row rows[] = {
        {"7", 1, 0, "Ending A"},     {"-1", 1, 0, "Ending A"},
        {"1e308", 1, 0, "Ending A"}, {"0.5", 1, 0, "Ending A"},
        {"1", 0, 1, "Ending B"},     {"nan", 1, 1, "Ending B"},
        {"-inf", 1, 1, "Ending B"},  {"1e999", 1, 1, "Ending B"},
        {"", 3, 0, "Ending A"},  // no ending line: the 3 an earlier fight left names no ending
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EventKeys keys = {{"ending", "1"}, {"testa", "story"}, {"winprizea", "funds"}, {"winnumbera", "1"}};
        if (*row.value != 0) {
            keys["extra_winprizea"] = "ending_trigger";
            keys["extra_winnumbera"] = row.value;
        }
        EventFile("last.ovk", keys);
        play.SetGlobal("mystery_end_choice", ZVRValue(row.before));
        CInstance* card = DealFile("last.ovk");
        ASSERT_NE(card, nullptr);
        PressOption(card, 1);
        if (*row.value != 0) {
            EXPECT_EQ(Global("mystery_end_choice"), row.after) << "after the press";
        }
        PressOption(card, 1);  // the continue: the ending card
        CInstance* ending = play.Find(card_objects::o_quest_xxx_ending);
        ASSERT_NE(ending, nullptr);
        EXPECT_EQ(Text(play.Var(ending, "quest_name")[0]), row.title);
        EXPECT_EQ(Global("mystery_end_choice"), row.after);
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        ASSERT_TRUE(PressButton("option1"));
        ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::o_quest_xxx_END) != nullptr; },
                            "the solved screen"));
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        for (int32_t object : {card_objects::o_quest_xxx_END, card_objects::o_quest_xxx_ending})
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        play.SetGlobal("cusMys_active", ZVRValue(true));
        play.Step();
    }
}

// The option choice of a three-option event whose middle option needs a card the investigator
// does not hold: a press on the locked button is a press beside the buttons, the outer ones
// choose their options; a locked option's line has no button at all.
TEST_F(CustomEventsTest, ALockedOptionNeverReacts) {
    EventFile("three.ovk", {{"options", "3"},
                            {"optiona", "Left"},
                            {"successa", "left taken"},
                            {"optionb", "Middle"},
                            {"b_required", "Amulet"},
                            {"b_locked", "Sealed"},
                            {"optionc", "Right"},
                            {"successc", "right taken"}});
    // The button pressed, and the outcome text it leads to (none: the press is beside the buttons).
    const std::pair<int, const char*> presses[] = {{2, nullptr}, {1, "left taken"}, {3, "right taken"}};
    for (const auto& [button, outcome] : presses) {
        SCOPED_TRACE(button);
        CInstance* card = DealFile("three.ovk");
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(ZVBool(play.Var(card, "allowB")));
        EXPECT_EQ(Text(play.Var(card, "event")[2][0]), "Sealed");
        play.Step();
        if (button == 2) {
            EXPECT_TRUE(Button("Left").has_value());
            EXPECT_FALSE(Button("Sealed").has_value()) << "a locked line registers no button";
        }
        PressOption(card, button);
        if (outcome == nullptr) {
            EXPECT_EQ(CardVar(card, "button_pressed"), 0);
            EXPECT_EQ(CardVar(card, "event_choices"), 3) << "nothing resolved";
            PressOption(card, 2);
            EXPECT_EQ(CardVar(card, "event_choices"), 3) << "a second press on it neither";
        } else {
            EXPECT_EQ(CardVar(card, "event_choices"), 1);
            EXPECT_TRUE(TextEndsWith(Flavor(card), outcome)) << Flavor(card);
        }
        Remove(card);
        play.Step();
    }
}

// A requirement is met only by a held card of exactly its name, letter case included, whichever
// kind of card holds it; an unmet one locks its option for good (its continue opens again).
TEST_F(CustomEventsTest, RequirementsMatchNamesExactly) {
    EventFile("next.ovk", {{"name", "Next"}});
    EventFile("needs.ovk", {{"options", "2"},
                            {"optiona", "Use it"},
                            {"a_required", "Amulet"},
                            {"a_locked", "You lack it"},
                            {"optionb", "Leave"},
                            {"winprizeb", "trigger_event"},
                            {"winnumberb", "custom/next.ovk"}});
    struct Held {
        int32_t object;
        const char* name;
        bool open;
    } cases[] = {
        {game_objects::o_spell_small, "Amulet", true},
        {game_objects::o_perk_small, "Amulet", true},
        {game_objects::o_item_small, "amulet", false},
        {game_objects::o_status_small, "Amulet ", false},
    };
    for (const Held& held : cases) {
        SCOPED_TRACE(held.name);
        CInstance* panel = CreateInstance(play, 600, 0, held.object);
        play.SetVar(panel, "spell_name", ZVString(held.name));
        CInstance* card = DealFile("needs.ovk");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(ZVBool(play.Var(card, "allowA")), held.open);
        EXPECT_EQ(Text(play.Var(card, "event")[1][0]), held.open ? "Use it" : "You lack it");
        PressOption(card, 1);
        EXPECT_EQ(CardVar(card, "event_choices"), held.open ? 1 : 2);
        if (!held.open) {
            // Option B resolves; the continue button it leaves is open though A was locked.
            PressOption(card, 2);
            play.Step();
            ASSERT_TRUE(Alive(card));
            EXPECT_TRUE(ZVBool(play.Var(card, "allowA")));
            const size_t triggered = play.Instances(game_objects::evt_xxx_custom_trigger).size();
            PressOption(card, 1);
            EXPECT_FALSE(Alive(card)) << "the continue press is taken";
            std::vector<CInstance*> next = play.Instances(game_objects::evt_xxx_custom_trigger);
            EXPECT_EQ(next.size(), triggered + 1);
            for (CInstance* instance : next) Remove(instance);
        }
        if (Alive(card)) Remove(card);
        Remove(panel);
        play.Step();
    }
}

// What a player's file may hold that must not end the game: a number key without a number, an
// outcome value without one, a picture that does not load, names that would leave the folders,
// a file far larger than a custom file may be.
TEST_F(CustomEventsTest, BadFilesDoNotEndTheGame) {
    // A number key without a number reads as its default, with a warning.
    EventFile("ending.ovk", {{"ending", "soon"}, {"testa", "story"}});
    CInstance* card = DealFile("ending.ovk");
    EXPECT_EQ(Number(play.Var(card, "custom_fanevent")[999][72]), 0);
    EXPECT_TRUE(Logged("soon"));
    Remove(card);

    // An outcome value that is no number skips its line, with a warning; the other line stands.
    EventFile("value.ovk", {{"testa", "story"},
                            {"successa", "done"},
                            {"winprizea", "funds"},
                            {"winnumbera", "lots"},
                            {"extra_winprizea", "ending_trigger"},
                            {"extra_winnumbera", ""}});
    play.SetGlobal("funds", ZVRValue(3));
    card = DealFile("value.ovk");
    PressOption(card, 1);
    EXPECT_EQ(Global("funds"), 3);
    EXPECT_TRUE(TextEndsWith(Flavor(card), "done")) << Flavor(card);
    EXPECT_TRUE(Logged("the outcome value is not a number, the line is skipped: funds lots"));
    EXPECT_TRUE(Logged("the outcome value is not a number, the line is skipped: ending_trigger "));
    Remove(card);

    // A picture that cannot be read: the card's default art (sprite 108, frame event_index).
    WriteRawCustomFile(play.SaveFolder(), "broken.png", "not a picture");
    EventFile("picture.ovk", {{"image", "broken.png"}, {"big", "0"}});
    card = DealFile("picture.ovk");
    EXPECT_FALSE(ZVBool(play.Var(card, "has_image")));
    for (int frame = 0; frame < 3; ++frame) play.Step();  // drawn with its default art
    Remove(card);

    // Trigger names that are absolute or climb out: refused, the event continues as usual.
    for (const char* name : {"../../save.ovk", "/etc/hostname", "custom/../../x.ovk"}) {
        SCOPED_TRACE(name);
        EventFile("escape.ovk", {{"testa", "story"}, {"winprizea", "trigger_event"}, {"winnumbera", name}});
        play.SetGlobal("triggered_event", ZVString(""));
        card = DealFile("escape.ovk");
        PressOption(card, 1);
        EXPECT_EQ(Text(play.Var(card, "event")[1][0]), ContinueLabel(0));
        EXPECT_EQ(Text(play.Global("triggered_event")), "");
        EXPECT_TRUE(
            Logged(std::string("the trigger names a file it may not open, the line is skipped: ") + name));
        Remove(card);
        // The triggered event's own reader refuses it too (a custom mystery's step names files).
        play.SetGlobal("triggered_event", ZVString(name));
        CInstance* triggered = CreateInstance(play, 0, 0, game_objects::evt_xxx_custom_trigger);
        play.Step();
        EXPECT_EQ(Text(play.Var(triggered, "event_name")), "");
        Remove(triggered);
    }

    // A 1 MB value and a file of 100,000 keys: refused before they are read.
    WriteRawCustomFile(play.SaveFolder(), "wide.ovk",
                       "[event]\nname=Wide\nflavor=" + std::string(1024 * 1024, 'w') + "\n");
    std::string keys = "[event]\nname=Many\n";
    for (int k = 0; k < 100000; ++k) keys += "k" + std::to_string(k) + "=v\n";
    WriteRawCustomFile(play.SaveFolder(), "many.ovk", keys);
    for (const char* name : {"wide.ovk", "many.ovk"}) {
        card = DealFile(name);
        EXPECT_EQ(Text(play.Var(card, "event_name")), "") << name;
        EXPECT_TRUE(Logged(std::string("larger than a custom file may be): ") + name));
        Remove(card);
    }
    play.Step();
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A triggered event whose option opens its own file again: every continue destroys the running
// event before it makes the next, so a thousand continues leave exactly one.
TEST_F(CustomEventsTest, ASelfNamingTriggerLeavesOneEvent) {
    EventFile("loop.ovk", {{"name", "Loop"},
                           {"testa", "story"},
                           {"winprizea", "trigger_event"},
                           {"winnumbera", "custom/loop.ovk"}});
    play.SetGlobal("triggered_event", ZVString("custom/loop.ovk"));
    CreateInstance(play, 0, 0, game_objects::evt_xxx_custom_trigger);
    play.Step();
    for (int round = 0; round < 1000; ++round) {
        std::vector<CInstance*> open = play.Instances(game_objects::evt_xxx_custom_trigger);
        ASSERT_EQ(open.size(), 1u) << "round " << round;
        ASSERT_EQ(Text(play.Var(open[0], "event_name")), "Loop") << "round " << round;
        PressOption(open[0], 1);  // the option: its trigger
        PressOption(open[0], 1);  // the continue: the next event, read in the next step
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
    EXPECT_EQ(play.Instances(game_objects::evt_xxx_custom_trigger).size(), 1u);
}
