// The committed tables of the development data set: every index a table refers to exists, and
// the values the game's start-up depends on are where the game looks for them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/devdata/devdata_tables.h"

namespace {

using devdata::DevData;

class CommittedTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        devdata::Problems problems;
        s_data = new DevData(devdata::LoadDevData(ZV_DEVDATA_TABLES, problems));
        devdata::CheckDevData(*s_data, problems);
        s_problems = new std::string(problems.Text());
    }
    static void TearDownTestSuite() {
        delete s_data;
        delete s_problems;
    }
    const devdata::ObjectRow& Object(const char* name) const {
        int32_t index = s_data->ObjectIndex(name);
        EXPECT_GE(index, 0) << name;
        return s_data->objects.at(static_cast<size_t>(index < 0 ? 0 : index));
    }

    static DevData* s_data;
    static std::string* s_problems;
};
DevData* CommittedTablesTest::s_data = nullptr;
std::string* CommittedTablesTest::s_problems = nullptr;

TEST_F(CommittedTablesTest, EveryTableReadsAndEveryReferenceResolves) {
    EXPECT_EQ(*s_problems, "");
    EXPECT_EQ(s_data->objects.size(), 898u);
    EXPECT_EQ(s_data->fonts.size(), 8u);
    EXPECT_EQ(s_data->palettes.size(), 73u);
    EXPECT_EQ(s_data->languageTables.size(), 22u);
    EXPECT_GE(s_data->sprites.size(), 330u) << "sprite numbers the game draws reach 329";
    EXPECT_GE(s_data->sounds.size(), 101u) << "sound numbers the game plays reach 100";
    EXPECT_GE(s_data->shaders.size(), 5u) << "the palette shader is 0, the trail shader 4";
}

// The title menu and the run screen load audio group 1; the engine refuses to load a group that
// holds no sound.
TEST_F(CommittedTablesTest, AudioGroupOneHoldsSounds) {
    ASSERT_GE(s_data->audioGroups.size(), 2u);
    int inGroupOne = 0;
    for (const devdata::SoundRow& sound : s_data->sounds) inGroupOne += sound.group == 1 ? 1 : 0;
    EXPECT_GT(inGroupOne, 0);
}

// Indices the game's code uses as numbers, and the families its code relies on.
TEST_F(CommittedTablesTest, ObjectsStandAtTheIndicesTheGameUses) {
    const std::map<std::string, int32_t> indices = {
        {"omenu_front", 189},
        {"o_newgod", 196},
        {"mac_town", 197},
        {"_transl", 210},
        {"o_event", 101},
        {"parent_newcombat", 397},
        {"o_item", 212},
        {"o_spell", 214},
        {"o_status_card", 215},
        {"o_quest_parent", 95},
        {"q010_END", 102},
        {"overload", 869},
        {"o_cursor", 876},
        {"obj_clickable", 879},
        {"obj_Xbox_Controller", 882},
        {"oGod_elder", 885},
        {"oGod_console", 886},
        {"upg_057_freshmeat", 0},
        {"itm_159_favoritesnacks", 897},
    };
    for (const auto& [name, index] : indices) EXPECT_EQ(s_data->ObjectIndex(name), index) << name;

    EXPECT_EQ(Object("evt_006_oldnewspapers").parent, "o_event");
    EXPECT_EQ(Object("nenm_001_ribcagewoman").parent, "parent_newcombat");
    EXPECT_EQ(Object("itm_019_painkiller").parent, "o_item");
    EXPECT_EQ(Object("spl_001_minddrain").parent, "o_spell");
    EXPECT_EQ(Object("stat_022_burn").parent, "o_status_card");
    EXPECT_EQ(Object("o_quest_007_school").parent, "o_quest_parent");
    EXPECT_EQ(Object("q007_school_END").parent, "q010_END");
    // Event cards and the place cards are cards: open, they hold the run screen's input layer.
    EXPECT_EQ(Object("o_event").parent, "o_card");
    EXPECT_EQ(Object("card_mailbox").parent, "o_card");
    EXPECT_EQ(Object("o_card").parent, "");
}

// The legacy depth table gives the objects' default depths; names it lacks default to 0.
TEST_F(CommittedTablesTest, DepthsAndFlagsOfTheRunStateAndCursorObjects) {
    EXPECT_EQ(Object("overload").depth, -999999);
    EXPECT_TRUE(Object("overload").persistent);
    EXPECT_EQ(Object("o_cursor").depth, -199999);
    EXPECT_EQ(Object("underload").depth, 99);
    EXPECT_EQ(Object("mac_town").depth, 5);
    EXPECT_EQ(Object("omenu_front").depth, -2);
    EXPECT_EQ(Object("obj_clickable").depth, 0);
    int persistent = 0;
    for (const devdata::ObjectRow& object : s_data->objects) persistent += object.persistent ? 1 : 0;
    EXPECT_EQ(persistent, 1) << "the run-state object is the one persistent object";
}

// The boot: the start room holds the boot object, the room after it has the creation code that
// makes the run-state object, room 2 is the title menu's room with the title menu in it.
TEST_F(CommittedTablesTest, RoomsOfTheBoot) {
    ASSERT_GE(s_data->rooms.size(), 5u);
    EXPECT_EQ(s_data->rooms[0].name, "init_room1");
    EXPECT_EQ(s_data->rooms[1].name, "init_room");
    EXPECT_EQ(s_data->rooms[2].name, "menu_room");
    EXPECT_GE(s_data->RoomIndex("room_load"), 3);
    EXPECT_GE(s_data->RoomIndex("main_room"), 3);
    auto placedIn = [&](const char* room, const char* object) {
        int count = 0;
        for (const devdata::PlacementRow& placement : s_data->placements) {
            count += placement.room == room && placement.object == object ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(placedIn("init_room1", "oGod_console"), 1);
    EXPECT_EQ(placedIn("menu_room", "omenu_front"), 1);
    EXPECT_EQ(placedIn("menu_room", "overload"), 0) << "the room's creation code makes it";
    EXPECT_EQ(placedIn("main_room", "o_newgod"), 1);
    EXPECT_EQ(placedIn("main_room", "mac_town"), 1);
    bool mainRoomHasInstanceZero = false;
    for (const devdata::PlacementRow& placement : s_data->placements) {
        mainRoomHasInstanceZero =
            mainRoomHasInstanceZero || (placement.room == "main_room" && placement.number == 0);
    }
    EXPECT_TRUE(mainRoomHasInstanceZero) << "vql_RoomCC_main_room_0_Create needs it";
}

TEST_F(CommittedTablesTest, HeaderLanguageTablesAndPalettes) {
    const devdata::HeaderValues& header = s_data->header;
    EXPECT_EQ(header.windowWidth, 668);
    EXPECT_EQ(header.windowHeight, 356);
    EXPECT_EQ(header.gameSpeed, 30.0f);
    EXPECT_GE(header.generation, 2u) << "the new runtime";
    EXPECT_EQ(header.paletteSprite1Bit, 264);
    EXPECT_EQ(header.paletteSprite2Bit, 265);

    // The load order and the grids of the start-up code.
    const char* const tables[] = {"dec",   "enm",   "addy", "mys",  "home", "ui",    "palette", "event",
                                  "chara", "small", "comb", "perk", "chal", "spell", "ichi",    "ni",
                                  "san",   "yon",   "go",   "mod",  "ver",  "halo"};
    const char* const grids[] = {"LOC_dec", "LOC_enm", "LOC_add",  "LOC_mys",   "LOC_home", "LOC_ui",
                                 "LOC_pal", "LOC_evt", "LOC_cha",  "LOC_small", "LOC_cbt",  "LOC_perk",
                                 "LOC_chl", "LOC_spl", "LOC_ichi", "LOC_ni",    "LOC_san",  "LOC_yon",
                                 "LOC_go",  "LOC_mod", "LOC_ver",  "LOC_hal"};
    for (size_t i = 0; i < 22 && i < s_data->languageTables.size(); ++i) {
        EXPECT_EQ(s_data->languageTables[i].table, tables[i]);
        EXPECT_EQ(s_data->languageTables[i].global, grids[i]);
    }
    EXPECT_EQ(s_data->languageTables.at(6).rows, 73) << "one palette name per palette";
    EXPECT_GE(s_data->sprites.at(135).frames, 1) << "the game's cursor sprite";
}

}  // namespace
