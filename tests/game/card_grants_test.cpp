// Granting cards in a run as the player meets it: an item by its card object or by its name, a
// spell by name, statuses, injuries and curses by name, each a row of the run screen's lists and a
// line in the log, in every language's form; the rows' places frame by frame.
#include "game/cards/cards.h"
#include "game/decks/decks.h"
#include "game/standins/standins.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/run_room.h"

class CardGrantsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        granter = play.Find(game_objects::o_newgod);
        ASSERT_NE(granter, nullptr);
        for (const char* eq : {"item_eq_damage", "item_eq_time", "item_eq_basechance", "upgrade_yakuzacard"})
            play.SetGlobal(eq, ZVRValue(0));
        Language(0);
        seen = LogMessages(play).size();
    }
    void Language(double language) {
        play.SetGlobal("language", ZVRValue(language));
        play.SetGlobal("ouioui", ZVString(language == 5 ? " " : ""));
    }
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = LogMessages(play);
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    void Grant(PFUNC_ZVC_SCRIPT script, const ZVRValue& argument) { RunScript(script, granter, {argument}); }
    std::vector<std::string> Names(int32_t panel) const {
        std::vector<std::string> names;
        for (CInstance* row : play.Instances(panel)) names.push_back(Text(play.Var(row, "spell_name")));
        return names;
    }
    std::string NewCard(int element) const { return Record("popup_newcard", element); }

    CInstance* granter = nullptr;
    size_t seen = 0;
};

// An item by its card object: one row named after the card, `items` one up, the line in the log,
// and no card object left; a second grant adds a second row.
TEST_F(CardGrantsTest, AnItemGrantAddsARowAndALogLine) {
    const int kSteakKnife = 536;
    std::string knife = Record("trnsl_steakknife", 0);
    double items = Number(play.Global("items"));
    Grant(vql_Script_newcard_item, ZVRValue(kSteakKnife));
    EXPECT_EQ(Names(game_objects::o_item_small), std::vector<std::string>{knife});
    EXPECT_EQ(Number(play.Global("items")), items + 1);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{NewCard(0) + " " + knife + "!"});
    EXPECT_TRUE(play.Instances(kSteakKnife).empty());
    EXPECT_FALSE(
        ZVVQL_instance_exists(g_GlobalObjects.global, g_GlobalObjects.global, ZVInt(play.Var(granter, "zz"))))
        << "zz is left naming the destroyed card";
    EXPECT_EQ(Text(play.Var(play.Find(game_objects::o_newgod), "tab")), "ITEMS");

    Grant(vql_Script_newcard_item, ZVRValue(kSteakKnife));
    EXPECT_EQ(Names(game_objects::o_item_small), (std::vector<std::string>{knife, knife}));
    EXPECT_EQ(Number(play.Global("items")), items + 2);
    EXPECT_EQ(NewMessages().size(), 1u);
}

// Each grant's line: the opening text, a blank, the name and "!", no "!" in Japanese, and in
// French the blank before "!" where the grant puts the spacer.
TEST_F(CardGrantsTest, EachGrantsLineInEachLanguage) {
    struct Case {
        PFUNC_ZVC_SCRIPT script;
        const char* opening;  // the text record and its element
        int element;
        bool spacer;  // the French blank before "!"
        int32_t panel;
    };
    const Case cases[] = {
        {vql_Script_newcard_item_fronname, "popup_newcard", 0, true, game_objects::o_item_small},
        {vql_Script_newcard_spell_fromname, "popup_newspell", 0, false, game_objects::o_spell_small},
        {vql_Script_newcard_status_fromname, "popup_newcard", 1, true, game_objects::o_status_small},
        {vql_Script_newcard_injury_fromname, "popup_newinjury", 0, true, game_objects::o_status_small},
        {vql_Script_newcard_curse_fromname, "popup_newcard", 1, false, game_objects::o_status_small},
    };
    for (double language : {0.0, 1.0, 5.0}) {
        Language(language);
        for (const Case& c : cases) {
            size_t rows = play.Instances(c.panel).size();
            Grant(c.script, ZVString("Lantern"));
            std::string ending = language == 1 ? "" : (language == 5 && c.spacer ? " !" : "!");
            EXPECT_EQ(NewMessages(),
                      std::vector<std::string>{Record(c.opening, c.element) + " Lantern" + ending})
                << c.opening << " " << c.element << ", language " << language;
            EXPECT_EQ(play.Instances(c.panel).size(), rows + 1);
        }
    }
}

// Injuries and curses mark their rows "injury"; a status row keeps "nothing". Status rows stand
// beside the run screen and switch it to "STATUS".
TEST_F(CardGrantsTest, CurseAndInjuryRowsAreMarkedInjuries) {
    const struct {
        PFUNC_ZVC_SCRIPT script;
        const char* type;
    } cases[] = {{vql_Script_newcard_curse_fromname, "injury"},
                 {vql_Script_newcard_injury_fromname, "injury"},
                 {vql_Script_newcard_status_fromname, "nothing"}};
    CInstance* screen = play.Find(game_objects::o_newgod);
    for (const auto& c : cases) {
        Grant(c.script, ZVString("Mark"));
        CInstance* row = play.Find(game_objects::o_status_small);
        for (CInstance* r : play.Instances(game_objects::o_status_small))
            if (r->InstanceId() == ZVInt(play.Var(granter, "a"))) row = r;
        EXPECT_EQ(Text(play.Var(row, "spell_type")), c.type);
        EXPECT_EQ(Text(play.Var(screen, "tab")), "STATUS");
        EXPECT_EQ(Number(play.Var(row, "x")), Number(play.Var(screen, "x")) + 57 - 24);
    }
}

// The rows of the item list: the first at (513, 0) whatever x it was made at, a later one made on
// the next slot and walking one slot further down per step to the first free one.
TEST_F(CardGrantsTest, ItemRowsWalkDownOneSlotPerStep) {
    auto place = [&](const char* name) {
        for (CInstance* row : play.Instances(game_objects::o_item_small))
            if (Text(play.Var(row, "spell_name")) == name)
                return std::pair<double, double>(Number(play.Var(row, "x")), Number(play.Var(row, "y")));
        return std::pair<double, double>(-1, -1);
    };
    Grant(vql_Script_newcard_item_fronname, ZVString("First"));
    EXPECT_EQ(place("First"), std::make_pair(513.0, 0.0));
    Grant(vql_Script_newcard_item_fronname, ZVString("Second"));
    EXPECT_EQ(place("Second"), std::make_pair(513.0, 18.0));
    play.Step();
    Grant(vql_Script_newcard_item_fronname, ZVString("Third"));
    EXPECT_EQ(place("Third"), std::make_pair(513.0, 18.0)) << "made on the second's slot";
    play.Step();
    EXPECT_EQ(place("Second"), std::make_pair(513.0, 18.0));
    EXPECT_EQ(place("Third"), std::make_pair(513.0, 36.0));
    play.Step(2);
    EXPECT_EQ(place("First"), std::make_pair(513.0, 0.0));
    EXPECT_EQ(place("Third"), std::make_pair(513.0, 36.0));
}

// A random grant takes the deck its name selects: item decks give item rows opening with the
// new-card text, the curse decks injury-marked status rows, the injury decks the new-injury text.
// A name outside the table or an empty deck grants nothing.
TEST_F(CardGrantsTest, ARandomGrantFollowsItsDeck) {
    CInstance* runState = play.Find(game_objects::overload);
    ASSERT_NE(runState, nullptr);
    const int kSteakKnife = 536;
    std::string knife = Record("trnsl_steakknife", 0);
    struct Case {
        const char* name;
        const char* deck;
        int32_t panel;
        const char* type;  // the row's spell_type, "" for an item row
        const char* opening;
        int element;
    };
    const Case cases[] = {
        {"book", "book_deck", game_objects::o_item_small, "", "popup_newcard", 0},
        {"poor", "pooritem_deck", game_objects::o_item_small, "", "popup_newcard", 0},
        {"curse", "curses_deck", game_objects::o_status_small, "injury", "popup_newcard", 1},
        {"injury", "injuries_deck", game_objects::o_status_small, "injury", "popup_newinjury", 0},
        {"treatment", "treatment_deck", game_objects::o_status_small, "nothing", "popup_newcard", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue deck = ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_create);
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_add, deck,
               ZVRValue(kSteakKnife));
        play.SetVar(runState, c.deck, deck);
        size_t rows = play.Instances(c.panel).size();
        Grant(vql_Script_newcard_random, ZVString(c.name));
        ASSERT_EQ(play.Instances(c.panel).size(), rows + 1);
        CInstance* row = nullptr;
        for (CInstance* r : play.Instances(c.panel))
            if (r->InstanceId() == ZVInt(play.Var(granter, "a"))) row = r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(play.Var(row, "spell_name")), knife);
        if (*c.type != 0) {
            EXPECT_EQ(Text(play.Var(row, "spell_type")), c.type);
        }
        EXPECT_EQ(NewMessages(), std::vector<std::string>{Record(c.opening, c.element) + " " + knife + "!"});
        EXPECT_TRUE(play.Instances(kSteakKnife).empty());
    }

    size_t items = play.Instances(game_objects::o_item_small).size();
    play.SetVar(runState, "ring_deck",
                ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_create));
    for (const char* name : {"ring", "Book", "no such deck"})
        Grant(vql_Script_newcard_random, ZVString(name));
    EXPECT_EQ(play.Instances(game_objects::o_item_small).size(), items);
    EXPECT_TRUE(NewMessages().empty());
}

// A status and an injury by their card objects, and a spell from the deck the run's build deals:
// each row bears the name its card is opened by, no card object is left, and the spell stays in
// the deck, which the grant leaves shuffled with the granted spell first.
TEST_F(CardGrantsTest, CardObjectsGiveRowsNamedAsTheirCards) {
    const int32_t kCatsCuriosity = 93, kBurn = 741;
    Grant(vql_Script_newcard_status, ZVRValue(kCatsCuriosity));
    Grant(vql_Script_newcard_injury, ZVRValue(kBurn));
    const std::string curiosity = Record("trnsl_stat_catscuriosity", 0), burn = Record("trnsl_stat_burn", 0);
    EXPECT_EQ(Names(game_objects::o_status_small), (std::vector<std::string>{curiosity, burn}));
    EXPECT_EQ(NewMessages(), (std::vector<std::string>{NewCard(1) + " " + curiosity + "!",
                                                       Record("popup_newinjury", 0) + " " + burn + "!"}));
    EXPECT_TRUE(play.Instances(kCatsCuriosity).empty());
    EXPECT_TRUE(play.Instances(kBurn).empty());

    CInstance* runState = play.Find(game_objects::overload);
    RunScript(vql_Script_roguelite_minordecks, runState);
    CDS_List* deck = g_DataStructures.lists.Get(ZVInt(play.Var(runState, "spell_deck")));
    ASSERT_NE(deck, nullptr);
    const int32_t spells = deck->Size();
    EXPECT_EQ(spells, 19);
    RunScript(vql_Script_newcard_spell, granter);
    std::vector<std::string> names = Names(game_objects::o_spell_small);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_NE(names[0], "");
    EXPECT_EQ(Text(play.Var(granter, "spell_name")), names[0]);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{Record("popup_newspell", 0) + " " + names[0] + "!"});
    EXPECT_EQ(deck->Size(), spells);
    CInstance* first = CreateInstance(play, 500, 500, ZVInt(*deck->GetValue(0)));
    EXPECT_EQ(Text(play.Var(first, "spell_name")), names[0]);
    EXPECT_EQ(play.Instances(ZVInt(*deck->GetValue(0))).size(), 1u) << "the grant's own card is gone";
}
