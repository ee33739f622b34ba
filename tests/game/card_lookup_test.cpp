// Opening an item's card by its name: the card each name opens, the slot markers it leaves, and the
// names that open nothing (another letter case, a space more, items without a row, a damaged name).
#include <cctype>

#include "game/achievements/unlock_codes.h"
#include "game/cards/cards.h"
#include "game/texts/texts.h"
#include "tests/game/combat_game.h"
#include "tests/game/run_room.h"

class CardLookupTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        for (const char* global :
             {"item_eq_damage", "item_eq_time", "item_eq_basechance", "upgrade_yakuzacard"})
            play.SetGlobal(global, ZVRValue(0));
        caller = play.Find(game_objects::o_newgod);
        ASSERT_NE(caller, nullptr);
        id = caller->InstanceId();
        for (const char* marker : {"item_taken", "item_taken_acc", "item_taken_sml"})
            play.SetGlobal(marker, ZVString("before"));
    }
    // How many item cards are open (instances of o_item's children).
    int32_t OpenCards() const {
        return ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global, game_objects::o_item);
    }
    std::vector<std::string> Markers() const {
        std::vector<std::string> markers;
        for (const char* marker : {"item_taken", "item_taken_acc", "item_taken_sml"}) {
            ZVRValue value = play.Global(marker);
            markers.push_back(value.Kind() == VALUE_STRING ? Text(value) : std::to_string(ZVInt(value)));
        }
        return markers;
    }
    void Show(const std::string& name) {
        play.SetVar(caller, "spell_name", ZVString(name));
        RunScript(vql_Script_itemsmall_show, caller);
    }
    void CloseAll() {
        ZVRValue cards(game_objects::o_item);
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &cards);
    }
    CInstance* caller = nullptr;
    int32_t id = 0;
};

TEST_F(CardLookupTest, ANameOpensItsCardWithItsSlotMarkers) {
    std::string me = std::to_string(id);
    struct Case {
        const char* record;
        int element;
        int32_t object;
        std::vector<std::string> markers;
    };
    const Case cases[] = {
        {"trnsl_steakknife", 0, 536, {me, "", ""}},     {"trnsl_camera", 0, 537, {"", me, ""}},
        {"trnsl_ritualrobe", 0, 580, {"", "", me}},     {"trnsl_nicering", 0, 540, {me, "", me}},
        {"trnsl_policerevolver", 0, 555, {me, "", ""}}, {"trnsl_december", 1, 76, {me, "", ""}},
        {"trnsl_funnymask", 0, 60, {"", me, ""}},
    };
    for (const Case& c : cases) {
        Show(Record(c.record, c.element));
        EXPECT_EQ(OpenCards(), 1) << c.record;
        EXPECT_EQ(Markers(), c.markers) << c.record;
        CInstance* card = play.Find(c.object);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Number(play.Var(card, "x")), 16);
        EXPECT_EQ(Number(play.Var(card, "y")), 16);
        CloseAll();
    }
}

// A damaged save can leave a row whose name no card has: such a name, one that differs only in
// letter case or by a space, and the names of the cards without a row open nothing, raise no
// script error and leave the markers alone.
TEST_F(CardLookupTest, ANameNoCardHasOpensNothing) {
    std::string knife = Record("trnsl_steakknife", 0);
    std::string upper = knife;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_NE(upper, knife);
    for (const std::string& name :
         {upper, " " + knife, knife + " ", std::string(""), std::string("ZZ no item ZZ"),
          Record("trnsl_december", 0), Record("trnsl_cassettea", 0), Record("trnsl_rentedbooks", 0)}) {
        Show(name);
        EXPECT_EQ(OpenCards(), 0) << "'" << name << "'";
        EXPECT_EQ(Markers(), (std::vector<std::string>{"before", "before", "before"})) << "'" << name << "'";
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A status's, treatment's, perk's or ally's title opens its card, under the row's gate; every
// title leaves the caller in the first marker.
TEST_F(CardLookupTest, ATitleOpensItsStatusPerkOrAllyCardUnderItsGate) {
    auto opened = [&](const std::string& title) {
        play.SetVar(caller, "spell_name", ZVString(title));
        RunScript(vql_Script_statperk_show, caller);
        std::vector<int32_t> objects;
        for (int32_t object : {716, 875, 65, 36, 769, 774, 30, 509, 524, 531}) {
            for (CInstance* card : play.Instances(object)) {
                objects.push_back(object);
                ZVRValue target(card->InstanceId());
                ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &target);
            }
        }
        return objects;
    };
    std::string student = Text(ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, vql_Script_scrScript,
                                      ZVRValue(196), play.Global("LOC_cha")));
    ZVRValue cells = play.Global("tebrakol");
    ZVRValue none = ZVArray({ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0)});
    play.SetGlobal("tebrakol", none);
    play.SetGlobal("content_heiress", ZVRValue(0));
    struct Case {
        std::string title;
        std::vector<int32_t> objects;
    };
    const Case closed[] = {
        {Record("trnsl_hangover", 0), {716}},
        {Record("trnsl_bloodfrenzy", 0), {}},    // needs cell 4 of tebrakol
        {Record("trnsl_stat_ontherun", 0), {}},  // needs content_heiress
        {Text(play.Var(play.Find(game_objects::_transl), "trnsl_upgrade")[68]), {}},  // cell 3 of tebrakol
        {Text(play.Var(play.Find(game_objects::_transl), "trnsl_treatment")[1]), {769}},
        {Text(play.Var(play.Find(game_objects::_transl), "trnsl_upgrade")[1]), {774}},
        {Record("ally01", 0), {509}},
        {Record("ally22", 0), {531}},
        {student + " C", {524}},
        {student, {}},
        {student + " G", {}},
        {Record("trnsl_hangover", 0) + " ", {}},
    };
    for (const Case& c : closed) {
        EXPECT_EQ(opened(c.title), c.objects) << "'" << c.title << "'";
        EXPECT_EQ(ZVInt(play.Global("item_taken")), id);
        EXPECT_EQ(Text(play.Global("item_taken_acc")), "");
    }
    ZVRValue open = ZVArray({ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(edition_markers::kCell3),
                             ZVRValue(edition_markers::kStatusesSpells)});
    play.SetGlobal("tebrakol", open);
    play.SetGlobal("content_heiress", ZVRValue(edition_markers::kContentHeiress));
    EXPECT_EQ(opened(Record("trnsl_bloodfrenzy", 0)), std::vector<int32_t>{875});
    EXPECT_EQ(opened(Record("trnsl_stat_ontherun", 0)), std::vector<int32_t>{65});
    EXPECT_EQ(opened(Text(play.Var(play.Find(game_objects::_transl), "trnsl_upgrade")[68])),
              std::vector<int32_t>{30});
    // Perk 67 is tested twice: under the heiress switch and among the late perks.
    EXPECT_EQ(opened(Text(play.Var(play.Find(game_objects::_transl), "trnsl_upgrade")[67])),
              (std::vector<int32_t>{36, 36}));
    // In combat a treatment opens nothing.
    CInstance* combat = MakeEncounter(play, 1);
    ASSERT_NE(combat, nullptr);
    EXPECT_TRUE(opened(Text(play.Var(play.Find(game_objects::_transl), "trnsl_treatment")[1])).empty());
    ZVRValue target(combat->InstanceId());
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &target);
    play.SetGlobal("tebrakol", cells);
}
