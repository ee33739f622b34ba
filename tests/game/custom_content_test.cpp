// Custom content as a player meets it: files put into the custom folder are summarised when the
// title menu opens and filed into the lists a run's decks draw from, by location, mode, character
// and old god; a title menu entered again does not pile up lists.
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/customenemies/customenemies.h"
#include "game/customevents/customevents.h"
#include "game/modloader/modloader.h"
#include "game/runreset/runreset.h"
#include "runner/builtins/file_builtins.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/sprite/sprite_table.h"
#include "tests/game/custom_mystery_files.h"
#include "tests/game/title_menu.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {
// Every custom-content list's global.
std::vector<std::string> AllLists() {
    const char* locations[] = {"downtown", "school",  "hospital", "seaside",
                               "forest",   "mansion", "village",  "apartment"};
    const char* gods[] = {"atorasu",  "athyola",  "goizu",  "ithotu",
                          "ygothaeg", "zhectast", "herald", "kturufu"};
    const char* characters[] = {"vezad",  "zazi",   "dava",    "vavuvo", "vedid",    "duvo",
                                "rioter", "ruduzi", "ravevad", "zidev",  "toshiaki", "juri"};
    std::vector<std::string> names;
    for (const char* l : locations)
        names.push_back(std::string(l == std::string("apartment") ? "apartments" : l) + "_fanlist_enemy");
    for (int g = 0; g < 7; ++g) names.push_back(std::string(gods[g]) + "_fanlist_enemy");
    for (const char* l : locations) names.push_back(std::string(l) + "_fanlist");
    for (const char* g : gods) names.push_back(std::string(g) + "_fanlist");
    names.push_back("schoolhospital_fanlist");
    names.push_back("seasideforest_fanlist");
    for (const char* c : characters)
        for (const char* l : locations) names.push_back(std::string(c) + "_" + l + "_fanlist");
    for (const char* l : locations) names.push_back(std::string("skeptic_") + l + "_fanlist");
    for (const char* l : locations) names.push_back(std::string("harbringerofdoom_") + l + "_fanlist");
    return names;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
}  // namespace

class CustomContentTest : public TitleMenuTest {
protected:
    // The names a list global's list holds, in order; "<no list>" when it names none.
    std::vector<std::string> ListOf(const std::string& global) {
        ZVRValue handle = play.Global(global.c_str());
        CDS_List* list = g_DataStructures.lists.Get(static_cast<int32_t>(Number(handle)));
        if (handle.Kind() != VALUE_NUMBER || list == nullptr) return {"<no list>"};
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->Size(); ++i) names.push_back(Text(*list->GetValue(i)));
        return names;
    }
    void Custom(const std::string& name, const PlayHarness::Ini& sections) {
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", name, sections);
    }
};

TEST_F(CustomContentTest, WithoutACustomFolderEveryListIsEmpty) {
    BootWindowed();
    for (const std::string& list : AllLists()) EXPECT_EQ(ListOf(list), std::vector<std::string>{}) << list;
    EXPECT_EQ(Number(play.Var(menu, "n")), 0);
    EXPECT_NE(play.Console().find("chara folder not found!"), std::string::npos);
    EXPECT_EQ(Text(play.Var(menu, "filename")), ".ovk");
}

// Each file lands in the lists of its words, and in no other list.
TEST_F(CustomContentTest, FilesLandInTheListsOfTheirWords) {
    Custom("a_plain", {{"event", {{"location", "downtown"}}}});
    Custom("b_skeptic", {{"event", {{"location", "downtown"}, {"difficulty", "skeptic"}}}});
    Custom("c_joined", {{"event", {{"location", "schoolhospital"}}}});
    Custom("d_enemy", {{"enemy", {{"name", "Ghoul"}, {"location", "apartment"}}},
                       {"event", {{"location", "downtown"}}}});
    Custom("e_disabled", {{"event", {{"location", "school"}, {"active", "abc"}}}});
    Custom("f_gozu", {{"event", {{"location", "gozu"}}}});
    Custom("g_vezad",
           {{"event", {{"location", "downtown"}, {"character", "vezad"}, {"difficulty", "skeptic"}}}});
    Custom("h_capitals", {{"event", {{"location", "downtown"}, {"character", "Vezad"}}}});
    Custom("i_zhectast", {{"event", {{"location", "zhectast"}}}});
    BootWindowed();
    const std::map<std::string, std::vector<std::string>> filed = {
        {"downtown_fanlist", {"a_plain.ovk"}},         {"skeptic_downtown_fanlist", {"b_skeptic.ovk"}},
        {"school_fanlist", {"c_joined.ovk"}},          {"hospital_fanlist", {"c_joined.ovk"}},
        {"apartments_fanlist_enemy", {"d_enemy.ovk"}}, {"goizu_fanlist", {"f_gozu.ovk"}},
        {"vezad_downtown_fanlist", {"g_vezad.ovk"}},
    };
    for (const std::string& list : AllLists()) {
        auto expected = filed.find(list);
        EXPECT_EQ(ListOf(list), expected == filed.end() ? std::vector<std::string>{} : expected->second)
            << list;
    }
    EXPECT_EQ(Number(play.Var(menu, "n")), 10) << "nine files, then the end mark";
    EXPECT_EQ(Text(play.Var(menu, "custom_event")[9]), "");
    EXPECT_EQ(Text(play.Var(menu, "custom_event")[4]), "e_disabled.ovk");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[4][1]), "disabled") << "a word for active reads 0";
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][22]), "A") << "the first file's default pack";
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][59]), "all");
    EXPECT_NE(play.Console().find("Ghoul\n"), std::string::npos) << "the enemy's name on the console";
}

namespace {
void WriteCustomBytes(const std::string& saveFolder, const std::string& folder, const std::string& name,
                      const std::string& bytes);
std::string PngBytes();
}  // namespace

// Entering the title menu again makes its lists afresh and frees the last ones, the custom
// mysteries' lists and pictures among them, and leaves no ini document open.
TEST_F(CustomContentTest, EnteringTheMenuAgainKeepsTheListsFlat) {
    Custom("a_plain", {{"event", {{"location", "downtown"}}}});
    WriteCustomBytes(play.SaveFolder(), "mystery", "art.png", PngBytes());
    WriteCustomBytes(play.SaveFolder(), "mystery", "m.ovk",
                     "[mystery]\nname=M\nart=art.png\n[intro]\nart=art.png\n[ending_a]\nend_img=art.png\n");
    BootWindowed();
    int32_t highest = 0;
    int32_t before = g_DataStructures.lists.CountLive(&highest);
    int32_t sprites = custom_mystery_files::LiveSprites();
    for (int i = 0; i < 10; ++i) RunScript(vql_Script_mod_init, menu);
    EXPECT_EQ(g_DataStructures.lists.CountLive(&highest), before);
    EXPECT_EQ(custom_mystery_files::LiveSprites(), sprites);
    EXPECT_EQ(g_IniBuiltins.iniFile, nullptr);
    EXPECT_EQ(ListOf("downtown_fanlist"), std::vector<std::string>{"a_plain.ovk"});
    EXPECT_GE(Number(play.GlobalAt("custom_mystery", 0, 4)), 0) << "the picture of the last entry";
}

// A folder of more files than the summaries hold: the scan stops with a console line and the menu
// opens.
TEST_F(CustomContentTest, AFolderOfManyFilesIsReadUpToTheBound) {
    for (int i = 0; i < 1100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        Custom(name, {{"event", {{"location", "forest"}}}});
    }
    BootWindowed();
    EXPECT_EQ(ListOf("forest_fanlist").size(), 999u);
    EXPECT_NE(play.Console().find("more files than the scan reads"), std::string::npos);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

namespace {

// A file of the custom folder `folder` (under the save area) with the given bytes.
void WriteCustomBytes(const std::string& saveFolder, const std::string& folder, const std::string& name,
                      const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(saveFolder) / folder);
    std::ofstream(std::filesystem::path(saveFolder) / folder / name, std::ios::binary) << bytes;
}

// A PNG that claims 65,535 × 65,535 pixels and holds none (its header only, checksummed).
std::string HugePngBytes() {
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::string header = "IHDR" + be32(65535) + be32(65535) + std::string("\x08\x06\x00\x00\x00", 5);
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(header.data()), static_cast<uInt>(header.size()));
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + header + be32(crc);
}

// The custom event card's object, whose alarm reads its file in a run.
constexpr int32_t kCustomEventObject = 396;

// A small PNG picture, as a player would put beside a custom file.
std::string PngBytes() {
    std::vector<uint8_t> rgba(8 * 8 * 4, 200);
    std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), 8, 8);
    return std::string(png.begin(), png.end());
}
}  // namespace

// The mods tab's rescan reads the folder `mod_folder` names, empties every list in place first, and
// files each file by the rules of the first file: an enemy only as an enemy.
TEST_F(CustomContentTest, TheRescanRefillsTheListsFromTheChosenFolder) {
    Custom("a_plain", {{"event", {{"location", "downtown"}}}});
    BootWindowed();
    ZVRValue downtown = play.Global("downtown_fanlist");
    WriteCustomBytes(play.SaveFolder(), "sandbox", "s1_enemy.ovk",
                     "[enemy]\nname=Ghoul\nlocation=gozu\n"
                     "[event]\nlocation=schoolhospital\n");
    WriteCustomBytes(play.SaveFolder(), "sandbox", "s2_juri.ovk",
                     "[event]\nlocation=apartment\ncharacter=juri\nbig=2\n");
    WriteCustomBytes(play.SaveFolder(), "sandbox", "s3_forest.ovk", "[event]\nlocation=forest\n");
    play.SetGlobal("mod_folder", ZVString("sandbox"));
    const std::map<std::string, std::vector<std::string>> filed = {
        {"goizu_fanlist_enemy", {"s1_enemy.ovk"}},
        {"juri_apartment_fanlist", {"s2_juri.ovk"}},
        {"forest_fanlist", {"s3_forest.ovk"}},
    };
    for (int pass = 0; pass < 2; ++pass) {
        RunScript(vql_Script_modevent_quickinit, menu);
        for (const std::string& list : AllLists()) {
            auto expected = filed.find(list);
            EXPECT_EQ(ListOf(list), expected == filed.end() ? std::vector<std::string>{} : expected->second)
                << list << " after rescan " << pass + 1;
        }
    }
    EXPECT_EQ(Number(play.Global("downtown_fanlist")), Number(downtown)) << "emptied in place";
    EXPECT_EQ(Number(play.Var(menu, "n")), 4);
    EXPECT_EQ(Text(play.Var(menu, "custom_event")[3]), "");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[1][5]), "2");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[2][5]), "0");

    // A folder that is not there: every list empty, the rows and count kept.
    play.SetGlobal("mod_folder", ZVString("test"));
    RunScript(vql_Script_modevent_quickinit, menu);
    for (const std::string& list : AllLists()) EXPECT_EQ(ListOf(list), std::vector<std::string>{}) << list;
    EXPECT_EQ(Number(play.Var(menu, "n")), 4);
    EXPECT_NE(Text(play.Var(menu, "dir")).find("test\\"), std::string::npos);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A new entry of the menu reads again only the custom files whose size or time of writing changed
// since their last reading (other bytes behind an unchanged stamp are not looked at), reads a new
// file, and drops what it kept of a file gone. A file not read again shows as a read one: its row
// and filing, its enemy's console line, its close's console line and the cursor's saving mark, and
// the rescan's "big" from what the entry kept.
TEST_F(CustomContentTest, ANewEntryReadsOnlyTheFilesThatChanged) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(play.SaveFolder()) / "custom";
    auto event = [&](const char* name, const std::string& title) {
        WriteCustomBytes(play.SaveFolder(), "custom", name,
                         "[event]\nname=" + title + "\nlocation=downtown\nbig=3\n");
    };
    event("a_event.ovk", "First");
    WriteCustomBytes(play.SaveFolder(), "custom", "z_ghoul.ovk", "[enemy]\nname=Ghoul\nlocation=gozu\n");
    BootWindowed();
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    fs::file_time_type gone;  // the time of a_event.ovk when it was removed

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> rows;  // custom_event's names
        const char* title;              // the summary's name of a_event.ovk, "" when it is gone
    };
    const Step steps[] = {
        {"nothing changed", [] {}, {"a_event.ovk", "z_ghoul.ovk"}, "First"},
        {"other bytes of the same size behind the same time",
         [&] {
             fs::file_time_type written = fs::last_write_time(folder / "a_event.ovk");
             event("a_event.ovk", "Fifth");
             fs::last_write_time(folder / "a_event.ovk", written);
         },
         {"a_event.ovk", "z_ghoul.ovk"},
         "First"},
        {"the file's time moved on",
         [&] {
             fs::last_write_time(folder / "a_event.ovk",
                                 fs::last_write_time(folder / "a_event.ovk") + std::chrono::seconds(5));
         },
         {"a_event.ovk", "z_ghoul.ovk"},
         "Fifth"},
        {"a file of another size",
         [&] { event("a_event.ovk", "Sixth and longer"); },
         {"a_event.ovk", "z_ghoul.ovk"},
         "Sixth and longer"},
        {"a new file",
         [&] { event("b_new.ovk", "New"); },
         {"a_event.ovk", "b_new.ovk", "z_ghoul.ovk"},
         "Sixth and longer"},
        {"the file gone",
         [&] {
             gone = fs::last_write_time(folder / "a_event.ovk");
             fs::remove(folder / "a_event.ovk");
         },
         {"b_new.ovk", "z_ghoul.ovk"},
         ""},
        {"back with the size and time it had when it went, other bytes",
         [&] {
             event("a_event.ovk", "Seventh and long");
             fs::last_write_time(folder / "a_event.ovk", gone);
         },
         {"a_event.ovk", "b_new.ovk", "z_ghoul.ovk"},
         "Seventh and long"},
    };
    size_t entries = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const size_t closes = Occurrences(play.Console(), "Ini closing...\n");
        play.SetVar(cursor, "saving", ZVRValue(0));
        RunScript(vql_Script_mod_init, menu);
        ++entries;
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        std::vector<std::string> rows;
        for (size_t r = 0; r <= step.rows.size(); ++r)
            rows.push_back(Text(play.Var(menu, "custom_event")[r]));
        std::vector<std::string> expected = step.rows;
        expected.push_back("");
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][0]), *step.title ? step.title : "New");
        std::vector<std::string> downtown(step.rows.begin(), step.rows.end() - 1);
        EXPECT_EQ(ListOf("downtown_fanlist"), downtown);
        EXPECT_EQ(ListOf("goizu_fanlist_enemy"), std::vector<std::string>{"z_ghoul.ovk"});
        EXPECT_EQ(Occurrences(play.Console(), "\nGhoul\n"), entries) << "the enemy's line at each entry";
        EXPECT_EQ(Occurrences(play.Console(), "Ini closing...\n") - closes, step.rows.size());
        EXPECT_EQ(Number(play.Var(cursor, "saving")), 1);
    }
    // The rescan of the same folder takes "big" from what the entry kept.
    play.SetGlobal("mod_folder", ZVString("custom"));
    RunScript(vql_Script_modevent_quickinit, menu);
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][5]), "3");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][0]), "Seventh and long");
    EXPECT_EQ(g_IniBuiltins.iniFile, nullptr);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The row details of the mods tab: the author and description, or that the file is switched off.
TEST_F(CustomContentTest, TheRowDetailsShowAuthorAndAboutOrDisabled) {
    BootWindowed();
    struct Case {
        ZVRValue location, author, about;
        const char* shown;
    } cases[] = {
        {ZVString("disabled"), ZVString("Ann"), ZVString("Dark"), "event disabled"},
        {ZVString("school"), ZVString("Ann"), ZVString("Dark night"), "Ann\r\n\tDark night"},
        {ZVString("school"), ZVString(""), ZVString(""), "\r\n\t"},
        {ZVString("school"), ZVRValue(7), ZVRValue(2.5), "7\r\n\t2.50"},
    };
    for (const Case& c : cases) {
        ZVContextScope scope(menu);
        ZVVar(menu, g_VAR_custom_fanevent)[3][1] = c.location;
        ZVVar(menu, g_VAR_custom_fanevent)[3][2] = c.author;
        ZVVar(menu, g_VAR_custom_fanevent)[3][20] = c.about;
        RunScript(vql_Script_scriptmod_display, menu, {ZVRValue(3)});
        EXPECT_EQ(Text(play.Var(menu, "shown")), c.shown);
    }
}

class CustomEventReaderTest : public CustomContentTest {
protected:
    // Reads the custom file `name` as the card of `reader`.
    void Read(CInstance* reader, const std::string& name) {
        RunScript(vql_Script_customevent_init, reader, {ZVString(name.c_str())});
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
    // Element 0 (label), 1 (test value) or 2 (test name) of the card's button i, as text.
    std::string Button(CInstance* reader, int i, int part) {
        ZVRValue cell = play.Var(reader, "event")[i][part];
        return cell.Kind() == VALUE_STRING ? Text(cell) : std::to_string(static_cast<int>(Number(cell)));
    }
    bool Logged(const std::string& line) { return play.Console().find(line + "\n") != std::string::npos; }
};

// A previewed file becomes its card: title, location, buttons with their tests mapped onto the
// stats, result texts; no card search on the title menu.
TEST_F(CustomEventReaderTest, AFileBecomesItsCard) {
    Custom("night", {{"event",
                      {{"name", "Night"},
                       {"location", "school"},
                       {"character", "vezad"},
                       {"flavor", "Dark#night"},
                       {"options", "3"},
                       {"optiona", "Fight"},
                       {"testa", "strength"},
                       {"successa", "won A"},
                       {"failurea", "lost A"},
                       {"optionb", "Pay"},
                       {"testb", "funds2"},
                       {"optionc", "Look"},
                       {"testc", "Strength"},
                       {"a_required", "Amulet"},
                       {"image", "missing.png"},
                       {"ending", "1"}}}});
    BootWindowed();
    play.SetGlobal("strength", ZVRValue(4));
    Read(menu, "night.ovk");
    EXPECT_EQ(Number(play.Var(menu, "event_choices")), 3);
    const char* buttons[3][3] = {
        {"Fight", "4", "strength"}, {"Pay", "funds2", "funds2"}, {"Look", "story", "Strength"}};
    for (int i = 0; i < 3; ++i)
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(Button(menu, i + 1, part), buttons[i][part]) << i << part;
    EXPECT_EQ(Text(play.Var(menu, "event_name")), "Night");
    EXPECT_EQ(Text(play.Var(menu, "event_flavor")), "Dark#night");
    EXPECT_EQ(Text(play.Var(menu, "event_location")), "vezad") << "a card of Vezad's";
    EXPECT_EQ(Number(play.Var(menu, "custom_fanevent")[999][72]), 1);
    EXPECT_FALSE(ZVBool(play.Var(menu, "has_image")));
    EXPECT_EQ(Number(play.Var(menu, "event_image")), 2) << "the picture the card set-up gave";
    EXPECT_EQ(Text(play.Var(menu, "flavor_success")[1]), "won A");
    EXPECT_EQ(Text(play.Var(menu, "flavor_failure")[1]), "lost A");
    EXPECT_TRUE(ZVBool(play.Var(menu, "allowA"))) << "every option open in a preview";
    EXPECT_EQ(Number(play.Var(menu, "active")), 1);
    EXPECT_TRUE(Logged("mycard: night.ovk"));
    EXPECT_TRUE(Logged("name: Night"));
    EXPECT_EQ(play.Console().find("final A"), std::string::npos);

    // The option count: "1" one, "3" three, every other text two; no key at all is "1".
    const std::pair<const char*, int> counts[] = {{nullptr, 1}, {"1", 1},   {"2", 2},
                                                  {"4", 2},     {"two", 2}, {"3", 3}};
    for (const auto& [options, count] : counts) {
        PlayHarness::Ini file = {{"event", {{"name", "N"}}}};
        if (options != nullptr) file["event"]["options"] = options;
        Custom("count", file);
        Read(menu, "count.ovk");
        EXPECT_EQ(Number(play.Var(menu, "event_choices")), count) << (options ? options : "(none)");
    }
}

// In a run, an option with a requirement is open only to an investigator holding a card of that
// name; otherwise its button shows the locked label and carries no test.
TEST_F(CustomEventReaderTest, InARunAnOptionNeedsItsCard) {
    Custom("needs", {{"event",
                      {{"options", "3"},
                       {"optiona", "Fight"},
                       {"testa", "strength"},
                       {"a_required", "Amulet"},
                       {"optionb", "Pay"},
                       {"b_required", "Amulet"},
                       {"optionc", "Look"},
                       {"testc", "luck"},
                       {"c_required", "Missing"},
                       {"c_locked", "Locked C"}}}});
    BootWindowed();
    // The run the card is dealt in: its set-up reads the run's statuses, items and perks.
    play.SetGlobal("seedcode", ZVRValue(0));
    RunScript(vql_Script_game_init, g_GlobalObjects.global);
    ZVRValue threats = ZVArray({}), none(0);
    for (int32_t at = 0; at < 100; ++at) ZVVQL_array_set(&threats, at, &none);
    play.SetGlobal("map_threat", threats);
    play.SetGlobal("strength", ZVRValue(4));
    play.SetGlobal("luck", ZVRValue(2));
    play.SetGlobal("number_of_spells", ZVRValue(0));  // the spell rows count themselves
    std::vector<RValue> menuObject = {ZVRValue(game_objects::omenu_front)};
    CallBuiltin("instance_deactivate_object", menuObject);
    CInstance* amulet = CreateInstance(play, 0, 0, game_objects::o_spell_small);
    play.SetVar(amulet, "spell_name", ZVString("Amulet"));
    CInstance* otherSpell = CreateInstance(play, 0, 0, game_objects::o_spell_small);
    play.SetVar(otherSpell, "spell_name", ZVString("Other"));
    CInstance* card = CreateInstance(play, 0, 0, kCustomEventObject);
    ASSERT_NE(card, nullptr);
    // What the card's creation sets before its alarm reads the file.
    play.SetVar(card, "allow_require", ZVRValue(0));
    for (const char* allowed : {"allowA", "allowB", "allowC"}) play.SetVar(card, allowed, ZVRValue(true));
    Read(card, "needs.ovk");

    const char* buttons[3][3] = {
        {"Fight", "4", "strength"}, {"Pay", "story", ""}, {"Locked C", "12", "story"}};
    for (int i = 0; i < 3; ++i)
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(Button(card, i + 1, part), buttons[i][part]) << i << part;
    EXPECT_TRUE(Logged("a spell/ref " + std::to_string(amulet->InstanceId()) + ": allow true"));
    EXPECT_TRUE(Logged("a spell/ref " + std::to_string(otherSpell->InstanceId()) + ": allow false"));
    EXPECT_TRUE(Logged("final A: true"));
    EXPECT_TRUE(Logged("final B: true"));
    EXPECT_TRUE(Logged("final C: false"));
    EXPECT_FALSE(ZVBool(play.Var(card, "allowC")));
    EXPECT_EQ(Text(play.Var(card, "custom_fanevent")[999][25]), "story");
}

// What a player's folder can hold that the readers must not trust: files too large, names the
// folder could not safely hold, pictures outside the folder or not pictures at all, zero bytes.
TEST_F(CustomEventReaderTest, OutsideBytesAreGated) {
    std::string saveFolder = play.SaveFolder();
    WriteCustomBytes(saveFolder, "custom", "huge.ovk",
                     "[event]\nlocation=forest\n" + std::string(70 * 1024, ';'));
    for (const char* name : {"q\"uote.ovk", "line\nend.ovk", "\xff\xfe.ovk", "..\\..\\up.ovk", "a..b.ovk"})
        WriteCustomBytes(saveFolder, "custom", name, "[event]\nlocation=forest\n");
    const char zero[] = "[event]\nlocation=forest\nname=ab\0cd\n";
    WriteCustomBytes(saveFolder, "custom", "zero.ovk", std::string(zero, sizeof zero - 1));
    WriteCustomBytes(saveFolder, "custom", "bad.png", "not a picture at all");
    WriteCustomBytes(saveFolder, "custom", "good.png", PngBytes());
    WriteCustomBytes(saveFolder, "custom", "huge.png", HugePngBytes());
    BootWindowed();
    EXPECT_EQ(ListOf("forest_fanlist"), std::vector<std::string>{"zero.ovk"});
    for (const char* why : {"larger than a custom file may be): huge.ovk", "a double quote in it",
                            "a control character", "not UTF-8", "\"..\" in it): a..b.ovk"})
        EXPECT_NE(play.Console().find(why), std::string::npos) << why;

    struct Case {
        const char* image;
        bool shown;
        const char* line;
    } cases[] = {
        {"good.png", true, nullptr},
        {"../outside.png", false, "\"..\" in it): ../outside.png"},
        {"/etc/hostname", false, "not below its folder): /etc/hostname"},
        {"bad.png", false, "the picture cannot be loaded, the card shows its own: bad.png"},
        {"huge.png", false, "the picture cannot be loaded, the card shows its own: huge.png"},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        Custom("pictured", {{"event", {{"image", c.image}}}});
        Read(menu, "pictured.ovk");
        EXPECT_EQ(ZVBool(play.Var(menu, "has_image")), c.shown) << c.image;
        if (c.line != nullptr) {
            EXPECT_NE(play.Console().find(c.line), std::string::npos) << c.image;
        }
        double expected = c.shown ? Number(play.Var(menu, "event_image")) : 2;
        EXPECT_EQ(Number(play.Var(menu, "event_image")), expected) << c.image;
        if (c.shown) {
            EXPECT_GE(expected, 0);
        }
    }
    Read(menu, "huge.ovk");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[999][1]), "") << "a refused file reads as empty";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A custom enemy file read whole into the custom enemy record, its pictures loaded, the stand-in
// picture 105 for one that is missing, outside the folder or not a picture.
TEST_F(CustomContentTest, ACustomEnemyFileIsReadIntoTheRecord) {
    WriteCustomBytes(play.SaveFolder(), "custom", "good.png", PngBytes());
    WriteCustomBytes(play.SaveFolder(), "custom", "bad.png", "GIF89a but no more");
    Custom("ghoul", {{"enemy",
                      {{"name", "Ghoul"},
                       {"subtitle", "of the pit"},
                       {"location", "school"},
                       {"health", "25"},
                       {"exp", "7"},
                       {"damagetype", "REA"},
                       {"hit04", "bites"},
                       {"artfreq", "abc"},
                       {"prize_type", "item"},
                       {"prize_name", "Knife"},
                       {"weakness", "fire"},
                       {"ending", "1"},
                       {"art01", "good.png"},
                       {"art02", "bad.png"}}}});
    Custom("lost", {{"enemy", {{"name", "Lost"}, {"art01", "../../up.png"}, {"art02", "/abs.png"}}}});
    BootWindowed();
    ZVRValue folder = play.Var(menu, "dir");
    ReadCustomEnemyFile(menu, menu, folder, ZVString("ghoul.ovk"), CustomEnemyReader::kDeckFight);
    ZVRValue record = play.Var(menu, "custom_fanevent")[999];
    EXPECT_EQ(Text(record[0]), "Ghoul");
    EXPECT_EQ(Text(record[2]), "school");
    EXPECT_EQ(Number(record[5]), 0) << "can_run's default";
    EXPECT_EQ(Number(record[6]), 25);
    EXPECT_EQ(Number(record[7]), 10) << "power's default";
    EXPECT_EQ(Number(record[8]), 1);
    EXPECT_EQ(Text(record[9]), "REA");
    EXPECT_EQ(Text(record[13]), "bites");
    EXPECT_EQ(Number(record[17]), 30) << "a word for a number gives the default";
    EXPECT_NE(play.Console().find("not a number, the default is used: abc"), std::string::npos);
    EXPECT_EQ(Number(play.Var(menu, "freq_saved")), 30);
    EXPECT_EQ(Number(play.Var(menu, "enemy_exp")), 7);
    EXPECT_EQ(Text(play.Var(menu, "custom_subtitle")), "of the pit");
    EXPECT_EQ(Text(play.Var(menu, "custom_prize")[0]), "item");
    EXPECT_EQ(Text(play.Var(menu, "custom_prize")[1]), "Knife");
    EXPECT_EQ(Text(play.Var(menu, "my_weakness")), "fire");
    EXPECT_NE(Text(play.Var(menu, "custom_event")[999]).find("custom\\ghoul.ovk"), std::string::npos);
    double art01 = Number(play.Var(menu, "my_art01"));
    EXPECT_GE(art01, 0);
    EXPECT_NE(art01, 105);
    EXPECT_EQ(Number(play.Var(menu, "custom_art")), art01);
    EXPECT_EQ(Number(play.Var(menu, "my_art02")), 105) << "a picture that does not load";
    EXPECT_NE(play.Console().find("yeah 01\n"), std::string::npos);
    EXPECT_NE(play.Console().find("the stand-in is shown: bad.png"), std::string::npos);

    ReadCustomEnemyFile(menu, menu, folder, ZVString("lost.ovk"), CustomEnemyReader::kPreview);
    EXPECT_EQ(Number(play.Var(menu, "my_art01")), 105);
    EXPECT_EQ(Number(play.Var(menu, "my_art02")), 105);
    EXPECT_NE(play.Console().find("\"..\" in it): ../../up.png"), std::string::npos);
    EXPECT_NE(play.Console().find("not below its folder): /abs.png"), std::string::npos);

    // A file that is not there: every key at its default.
    ReadCustomEnemyFile(menu, menu, folder, ZVString("nobody.ovk"), CustomEnemyReader::kStoryFight);
    record = play.Var(menu, "custom_fanevent")[999];
    EXPECT_EQ(Text(record[0]), "");
    EXPECT_EQ(Number(record[6]), 10);
    EXPECT_EQ(Text(record[9]), "STA");
    EXPECT_EQ(Number(record[18]), 0);
    EXPECT_EQ(Text(play.Var(menu, "my_weakness")), "none");
    EXPECT_EQ(Number(play.Var(menu, "custom_art")), 105);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Character files become rows of the custom characters' table in name order, with their pictures
// as sprites; a name with double quotes keeps them; entering the menu again frees the last
// entry's pictures.
TEST_F(CustomContentTest, CharacterFilesBecomeRows) {
    std::string saveFolder = play.SaveFolder();
    WriteCustomBytes(saveFolder, "character", "good.png", PngBytes());
    WriteCustomBytes(saveFolder, "character", "b_plain.ovk",
                     "[character]\nname=Plain\nstrength=inf\ndexterity=1e999\nluck=nan\n");
    WriteCustomBytes(saveFolder, "character", "a_ace.ovk",
                     "[character]\nname='Jo \"Ace\" Doe'\nstrength=3\ndexterity=4\nperception=5\n"
                     "charisma=6\nknowledge=7\nluck=x\nmenu_tag=Tag\nportrait_a=good.png\nname_a=Young\n"
                     "sprite_icon=../good.png\nsprite_back=good.png\n"
                     "[status]\nritual_mask=good.png\nkarukosa_mask=missing.png\nhunger=good.png\n"
                     "[starting_bonus]\ntype_a=item\n[linked_events]\nlocation_e=school\n");
    BootWindowed();
    auto cell = [&](int row, int column) { return ZVRValue(play.GlobalAt("custom_character", row, column)); };
    EXPECT_EQ(Text(cell(0, 0)), "Jo \"Ace\" Doe");
    const double stats[] = {3, 4, 5, 6, 7, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Number(cell(0, i + 1)), stats[i]) << i;
    EXPECT_EQ(Text(cell(0, 13)), "Tag");
    EXPECT_EQ(Text(cell(0, 10)), "Young");
    EXPECT_EQ(Text(cell(0, 30)), "item");
    EXPECT_EQ(Text(cell(0, 43)), "school");
    for (int column : {7, 9, 22, 29}) EXPECT_GE(Number(cell(0, column)), 0) << column;
    EXPECT_EQ(Number(cell(0, 18)), -1) << "a picture named outside the folder";
    EXPECT_EQ(Number(cell(0, 24)), -1) << "a status picture that is not there";
    EXPECT_EQ(Number(cell(0, 20)), 999);
    EXPECT_NE(play.Console().find("Jo \"Ace\" Doe ritual mask loaded\n"), std::string::npos);
    EXPECT_NE(play.Console().find("Jo \"Ace\" Doe karukosa mast loaded\n"), std::string::npos);
    EXPECT_NE(play.Console().find("\"..\" in it): ../good.png"), std::string::npos);
    EXPECT_EQ(Text(cell(1, 0)), "Plain");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Number(cell(1, i + 1)), 0) << "no finite number: " << i;
    EXPECT_NE(play.Console().find("[file_ini]: not a number, the default is used: 1e999"), std::string::npos);
    for (int column : {7, 8, 9, 11, 18, 19}) EXPECT_EQ(Number(cell(1, column)), -1) << column;
    for (int column = 20; column < 30; ++column) EXPECT_EQ(Number(cell(1, column)), 999) << column;
    EXPECT_EQ(Text(play.GlobalAt("custom_character", 2)), "");
    EXPECT_EQ(play.Console().find("chara folder not found!"), std::string::npos);

    int32_t sprites = custom_mystery_files::LiveSprites();
    for (int i = 0; i < 10; ++i) RunScript(vql_Script_mod_init, menu);
    EXPECT_EQ(custom_mystery_files::LiveSprites(), sprites);
    EXPECT_GE(Number(cell(0, 9)), 0);
}
