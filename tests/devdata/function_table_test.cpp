// Code indices come from the compiled game's function table: its entry names say which object
// event, room, placed instance, script or global script each position is. A fake table of a few
// entries stands in for the game's.
#include "tools/devdata/function_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/gamedata/function_table_hash.h"

namespace {

using devdata::CodeBindings;
using devdata::DevData;

// Three objects (one with underscores and an event name inside its name), two rooms, one
// placed instance.
DevData SmallData() {
    DevData data;
    for (const char* name : {"o_menu", "o_Step_Create", "enemy"}) {
        devdata::ObjectRow row;
        row.index = static_cast<int32_t>(data.objects.size());
        row.name = name;
        data.objects.push_back(row);
    }
    for (const char* name : {"init_room", "main_room"}) {
        devdata::RoomRow row;
        row.index = static_cast<int32_t>(data.rooms.size());
        row.name = name;
        data.rooms.push_back(row);
    }
    data.placements.push_back({"main_room", 0, 512, 0, "o_menu", "guess"});
    return data;
}

CodeBindings Bind(const std::vector<std::string>& names, std::string& problems) {
    devdata::Problems found;
    DevData data = SmallData();
    CodeBindings bindings = devdata::BindFunctionTable(names, data, found);
    problems = found.Text();
    return bindings;
}

// A reserved entry takes no role, but its name counts in the fingerprint like any other.
TEST(FunctionTableTest, EachEntryBindsByItsName) {
    std::vector<std::string> names = {
        "vql_GlobalScript_scr_a",             // 0
        "vql_Script_scr_a",                   // 1
        "vql_Room_init_room_Create",          // 2
        "vql_RoomCC_main_room_0_Create",      // 3
        "vql_Object_o_menu_Create_0",         // 4
        "vql_Object_o_Step_Create_Step_2",    // 5: the event is the last that leaves a known object
        "vql_Object_o_menu_KeyPress_37",      // 6
        "vql_Object_enemy_Collision_o_menu",  // 7: a collision names the other object
        "vql_Object_enemy_Other_72",          // 8
        "vql_Reserved_9",                     // 9: a place held for a function not written yet
        "vql_GlobalScript_0",                 // 10
    };
    std::string problems;
    CodeBindings bindings = Bind(names, problems);
    EXPECT_EQ(problems, "");
    struct Event {
        int32_t object, type, subtype, code;
    };
    const Event expected[] = {{0, 0, 0, 4}, {1, 3, 2, 5}, {0, 9, 37, 6}, {2, 4, 0, 7}, {2, 7, 72, 8}};
    ASSERT_EQ(bindings.events.size(), std::size(expected));
    for (size_t i = 0; i < bindings.events.size(); ++i) {
        const devdata::ObjectEventBinding& e = bindings.events[i];
        EXPECT_EQ(e.object, expected[i].object) << names[static_cast<size_t>(expected[i].code)];
        EXPECT_EQ(e.type, expected[i].type) << names[static_cast<size_t>(expected[i].code)];
        EXPECT_EQ(e.subtype, expected[i].subtype) << names[static_cast<size_t>(expected[i].code)];
        EXPECT_EQ(e.code, expected[i].code);
    }
    EXPECT_EQ(bindings.roomCreation, (std::map<int32_t, int32_t>{{0, 2}}));
    EXPECT_EQ(bindings.instanceCreation.at({1, 0}), 3);
    ASSERT_EQ(bindings.scripts.size(), 1u);
    EXPECT_EQ(bindings.scripts[0].name, "vql_Script_scr_a") << "named exactly as the entry";
    EXPECT_EQ(bindings.scripts[0].code, 1);
    EXPECT_EQ(bindings.globalScripts, (std::vector<int32_t>{0, 10}));

    std::vector<const char*> raw;
    for (const std::string& name : names) raw.push_back(name.c_str());
    EXPECT_EQ(bindings.hash, FunctionTableNameHash(raw.data(), static_cast<int64_t>(raw.size())));
}

TEST(FunctionTableTest, AnEntryForNoKnownObjectEventOrPlaceFailsTheBuild) {
    struct Case {
        const char* entry;
        const char* problem;
    };
    const Case cases[] = {
        {"vql_Object_o_missing_Create_0", "there is no object \"o_missing\""},
        {"vql_Object_o_menu_Explode_0", "names no known event with a subtype"},
        {"vql_Object_o_menu_Create", "names no known event with a subtype"},
        {"vql_Object_o_menu_Create_-1", "names no known event with a subtype"},
        {"vql_Object_enemy_Collision_ghost", "names no known event with a subtype"},
        {"vql_Room_cellar_Create", "there is no room \"cellar\""},
        {"vql_RoomCC_main_room_1_Create", "room \"main_room\" places no instance 1"},
        {"vql_RoomCC_attic_0_Create", "there is no room \"attic\""},
        {"vql_RoomCC_main_room_x_Create", "names no placed instance number"},
        {"vql_Thing_42", "is no object event, room or instance creation code, script or global script"},
    };
    for (const Case& c : cases) {
        std::string problems;
        Bind({"vql_Script_a", c.entry}, problems);
        EXPECT_NE(problems.find(std::string("function 1 \"") + c.entry + "\": " + c.problem),
                  std::string::npos)
            << c.entry << ": " << problems;
    }
    std::string problems;
    Bind({"vql_Object_o_menu_Create_0", "vql_Object_o_menu_Create_0"}, problems);
    EXPECT_NE(problems.find("functions 0 and 1 are both event Create_0 of object \"o_menu\""),
              std::string::npos)
        << problems;
    Bind({"vql_Room_main_room_Create", "vql_Room_main_room_Create"}, problems);
    EXPECT_NE(problems.find("the room has creation code already"), std::string::npos) << problems;
}

// Without a game the table is empty: no events, no scripts, and the fingerprint of no names.
TEST(FunctionTableTest, AnEmptyTableBindsNothing) {
    std::string problems;
    CodeBindings bindings = Bind({}, problems);
    EXPECT_EQ(problems, "");
    EXPECT_TRUE(bindings.events.empty());
    EXPECT_TRUE(bindings.scripts.empty());
    EXPECT_EQ(bindings.hash, FunctionTableNameHash(nullptr, 0));
}

}  // namespace
