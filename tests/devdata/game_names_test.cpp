// The check that the development data set holds every asset the game names: the game's sources
// and tables read as the build reads them, on fixtures and on the committed game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/devdata/game_names.h"

namespace {

namespace fs = std::filesystem;
using devdata::AssetKind;

// A small data set: `count` rows of each kind, objects named o_0, o_1, ... without sprites.
devdata::DevData SmallSet(int32_t count) {
    devdata::DevData data;
    for (int32_t i = 0; i < count; ++i) {
        data.sprites.push_back({i, "spr_" + std::to_string(i), 1, 8, 8, 0, 0, "guess"});
        data.sounds.push_back({i, "snd_" + std::to_string(i), false, 0, "guess"});
        devdata::FontRow font;
        font.index = i;
        data.fonts.push_back(font);
        devdata::RoomRow room;
        room.index = i;
        data.rooms.push_back(room);
        devdata::ObjectRow object;
        object.index = i;
        object.name = "o_" + std::to_string(i);
        object.sprite = -1;
        data.objects.push_back(object);
    }
    return data;
}

std::string Problems(const devdata::DevData& data, const devdata::GameNameReader& reader) {
    devdata::Problems problems;
    devdata::CheckGameNames(data, reader.Names(), problems);
    return problems.Text();
}

// An item table that names sound 103 in its sound cell, as the bats' rows did.
const char kItemTable[] =
    "# the item table\n"
    "target\tvalue\tsource\n"
    "@block\tItemTableRows\n"
    "idb[1][0..13]\t\"STEAK KNIFE\", \"weapon\", 2, 3, -, 70, \"sharp\", 1, 4, -, \"dex\", 5, false, "
    "\"\"\titem 1\n"
    "idb[2][0..13]\t\"A, B\", \"weapon\", 2, 4, 95, 80, \"blunt\", 2, 103, -, \"str\", 4, false, \"\"\titem "
    "44\n"
    "idb[3][0..13]\t\"CAMERA\", \"item\", 2, 0, 0, 0, \"\", 1, \"\", -, \"dex\", 3, false, \"\"\titem 2\n";

TEST(GameNamesTest, ATableNamingAMissingSoundIsRefused) {
    devdata::GameNameReader reader;
    reader.AddTable("game/databases/item_table.tsv", kItemTable, devdata::kGameAssetColumns);
    EXPECT_EQ(Problems(SmallSet(10), reader),
              "game/databases/item_table.tsv:5: sound 103 is not in sounds.tsv (10 rows)\n");
    EXPECT_EQ(Problems(SmallSet(104), reader), "") << "sound 103 present, 4 in range, \"\" no sound";
    devdata::GameNameReader elsewhere;
    elsewhere.AddTable("game/other/table.tsv", kItemTable, devdata::kGameAssetColumns);
    EXPECT_EQ(Problems(SmallSet(10), elsewhere), "") << "only the table's own columns hold sounds";
}

// What a source names, one case a line: the source, and the problem against a set of 10 of each
// ("" for none).
TEST(GameNamesTest, SourcesNameTheirAssets) {
    struct Case {
        const char* source;
        const char* problem;
    };
    const Case cases[] = {
        {"void f() {\n    CALL(audio_play_sound_ext, 27, 1, 0);\n}\n",
         "game/a/f.cpp:2: sound 27 is not in sounds.tsv (10 rows)"},
        {"void f() {\n    CALL(audio_play_sound_ext, 7, 1, 0);\n}\n", ""},
        {"constexpr int32_t kA = 1, kHitSound = 12;\nvoid f() { FUNC(audio_play_sound, kHitSound, 1, 0); }\n",
         "game/a/f.cpp:2: sound 12 is not in sounds.tsv (10 rows)"},
        {"void f() {\n    ZVVQL_draw_sprite(self, 15, 0, 0, 0);\n}\n",
         "game/a/f.cpp:2: sprite 15 is not in sprites.tsv (10 rows)"},
        {"void f() {\n    ZVVQL_draw_sprite_ext(self, ZVInt(VAR(art)), 30, 0, 0, 1, 1, 0, c_white, 1);\n}\n",
         ""},
        {"void f() {\n    ZVSpriteIndex(self) = 11;\n}\n",
         "game/a/f.cpp:2: sprite 11 is not in sprites.tsv (10 rows)"},
        {"void f() { ZVVQL_draw_set_font(10); }\n", "game/a/f.cpp:1: font 10 is not in fonts.tsv (10 rows)"},
        {"void f() { FUNC(room_goto, 12); }\n", "game/a/f.cpp:1: room 12 is not in rooms.tsv (10 rows)"},
        {"void f() { CALL(instance_create, 0, 0, 950); }\n",
         "game/a/f.cpp:1: object 950 is not in objects.tsv (10 rows)"},
        {"void f() { CALL(instance_create, 60, 70, o_3); }\n", ""},
        {"void f() {\n    //> audio_play_sound(99, 1, 0);\n    /* CALL(audio_play_sound, 98) */\n}\n", ""},
        {"void f() { g(\"CALL(audio_play_sound, 99, 1, 0)\"); }\n", ""},
        {"void f() { CALL(sprite_get_number, -1); }\n", ""},
        {"namespace game_objects {\nconstexpr int32_t o_3 = 3;\nconstexpr int32_t o_two = 2;\n}\n",
         "game/a/f.cpp:3: object 2 is \"o_two\" to the game, \"o_2\" in objects.tsv"},
    };
    for (const Case& c : cases) {
        devdata::GameNameReader reader;
        reader.AddSource("game/a/f.cpp", c.source);
        const std::string expected = *c.problem ? std::string(c.problem) + "\n" : "";
        EXPECT_EQ(Problems(SmallSet(10), reader), expected) << c.source;
    }
}

// A constant is the file's own first, then its folder's, then the one value it has anywhere.
TEST(GameNamesTest, ConstantsResolveNearestFirst) {
    devdata::GameNameReader reader;
    reader.AddSource("game/a/one.h", "constexpr int32_t kSound = 20;\n");
    reader.AddSource("game/b/two.h", "constexpr int32_t kSound = 30;\nconstexpr int32_t kOnly = 40;\n");
    reader.AddSource("game/a/f.cpp",
                     "void f() {\n    CALL(audio_play_sound, kSound, 1, 0);\n"
                     "    CALL(audio_play_sound, shops::kOnly, 1, 0);\n}\n");
    reader.AddSource("game/c/g.cpp", "void g() { CALL(audio_play_sound, kSound, 1, 0); }\n");
    EXPECT_EQ(Problems(SmallSet(10), reader),
              "game/a/f.cpp:2: sound 20 is not in sounds.tsv (10 rows)\n"
              "game/a/f.cpp:3: sound 40 is not in sounds.tsv (10 rows)\n")
        << "kSound in game/c has two values and is left out";
}

// An object whose Draw draws its own sprite needs one: in the data, or set by its own code, by a
// script its events call, by the frame its table row calls, or by the code that makes it.
TEST(GameNamesTest, AnObjectDrawingItsOwnSpriteHasOne) {
    const char kDraw[] =
        "void vql_Object_o_1_Draw_0(ZV_EVENT_PARAMS) {\n"
        "    ZV_EVENT();\n"
        "    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), 0, 0, 0);\n"
        "}\n";
    const char kMissing[] =
        "objects.tsv: object 1 \"o_1\" draws its own sprite (game/a/f.cpp:1) and has none\n";
    struct Case {
        const char* other;  // another source beside the Draw
        const char* table;  // a statement table beside it
        int32_t sprite;     // the data's sprite for o_1
        const char* problem;
    };
    const Case cases[] = {
        {"", "", -1, kMissing},
        {"", "", 4, ""},
        {"void vql_Object_o_1_Create_0(ZV_EVENT_PARAMS) {\n    ZVSpriteIndex(self) = 5;\n}\n", "", -1, ""},
        {"ZVRValue& vql_Script_card_init(ZV_SCRIPT_PARAMS) {\n    ZVSpriteIndex(self) = 5;\n}\n"
         "void Frame(ZVObjectBase* self) {\n    CALL(card_init);\n}\n",
         "target\tvalue\tsource\n@events\tFrame = Create_0\nobject\tnumber\tsource\no_1\t1\to_1\n@end\n", -1,
         ""},
        {"ZVRValue& vql_Script_card_init(ZV_SCRIPT_PARAMS) {\n    ZVSpriteIndex(self) = 5;\n}\n"
         "void Frame(ZVObjectBase* self) {\n    CALL(card_init);\n}\n",
         "target\tvalue\tsource\n@events\tFrame = Create_0\nobject\tnumber\tsource\no_2\t1\to_2\n@end\n", -1,
         kMissing},
        {"constexpr int32_t kMade = 1;\nvoid Make() {\n    VAR(cc) = CALL(instance_create, 0, 0, kMade);\n"
         "    ZVAt(VAR(cc), g_VAR_sprite_index) = 2;\n}\n"
         "namespace game_objects {\nconstexpr int32_t o_1 = 1;\n}\n",
         "", -1, ""},
        {"void vql_Object_o_1_Create_0(ZV_EVENT_PARAMS) {\n    if (ZVSpriteIndex(self) == 5) f();\n}\n", "",
         -1, kMissing},
    };
    for (const Case& c : cases) {
        devdata::GameNameReader reader;
        reader.AddSource("game/a/f.cpp", kDraw);
        reader.AddSource("game/a/other.cpp", c.other);
        reader.AddTable("game/a/rows.tsv", c.table, devdata::kGameAssetColumns);
        devdata::DevData data = SmallSet(10);
        data.objects[1].sprite = c.sprite;
        EXPECT_EQ(Problems(data, reader), c.problem) << c.other << c.table;
    }
}

// The committed game names nothing the committed tables lack.
TEST(GameNamesTest, TheCommittedSetHoldsWhatTheGameNames) {
    devdata::Problems problems;
    devdata::DevData data = devdata::LoadDevData(ZV_DEVDATA_TABLES, problems);
    devdata::GameNames names = devdata::ReadGameNames(ZV_GAME_FOLDER, problems);
    devdata::CheckGameNames(data, names, problems);
    EXPECT_EQ(problems.Text(), "");
    size_t sounds = 0;
    for (const devdata::AssetUse& use : names.uses) sounds += use.kind == AssetKind::kSound ? 1 : 0;
    EXPECT_GT(sounds, 100u) << "the game's sound calls are read";
    EXPECT_TRUE(names.drawOwnSprite.count("oeff_combatslash")) << "the slash draws its own sprite";
}

// The build refuses a game folder whose table names a sound the set lacks, naming it.
TEST(GameNamesTest, TheBuildFailsNamingTheMissingSound) {
    const fs::path folder = fs::temp_directory_path() / ("devdata_game_names_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "game" / "databases");
    std::string table = kItemTable;
    table.replace(table.find("103"), 3, "250");
    std::ofstream(folder / "game" / "databases" / "item_table.tsv", std::ios::binary) << table;
    const fs::path out = folder / "out";
    std::string command = std::string(ZV_DEVDATA_TOOL) + " '" + ZV_DEVDATA_TABLES + "' '" + out.string() +
                          "' '" + ZV_DEVDATA_FONT + "' '" + (folder / "game").string() + "' > '" +
                          (folder / "log.txt").string() + "' 2>&1";
    int status = system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(folder / "log.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("game/databases/item_table.tsv:5: sound 250 is not in sounds.tsv"), std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(out / "game.ios"));
    fs::remove_all(folder);
}

}  // namespace
