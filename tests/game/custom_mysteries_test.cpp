// Custom mysteries as a player meets them: files put into the mystery folder are read when the
// title menu opens, each into a slot of `custom_mysteries` and its row of `custom_mystery`, with
// the pictures they name; bad names, bad pictures, bad numbers and large folders are survived.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/custommysteries/custommysteries.h"
#include "game/modloader/custom_pictures.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/custom_mystery_files.h"
#include "tests/game/title_menu.h"
#include "tests/support/builtin_call.h"

class CustomMysteryScanTest : public TitleMenuTest {
protected:
    ZVRValue Cell(int slot, int column) { return ZVRValue(play.GlobalAt("custom_mystery", slot, column)); }
    std::string Slot(int slot) { return Text(play.GlobalAt("custom_mysteries", slot)); }
    // The names the list global's list holds, in order.
    std::vector<std::string> ListOf(const char* global) {
        CDS_List* list = g_DataStructures.lists.Get(static_cast<int32_t>(Number(play.Global(global))));
        if (list == nullptr) return {"<no list>"};
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->Size(); ++i) names.push_back(Text(*list->GetValue(i)));
        return names;
    }
    // The slot whose file is `name`; -1 when none.
    int SlotOf(const std::string& name) {
        for (int s = 0; s < 12; ++s)
            if (Slot(s) == name) return s;
        return -1;
    }
    std::string saveFolder = play.SaveFolder();
};

// A file of only a name: every step in "downtown", no texts, no closed place, no picture, one
// step; a file of four step texts counts four; the closed places read as numbers, words as 0.
TEST_F(CustomMysteryScanTest, AFileBecomesItsRow) {
    custom_mystery_files::WriteMysteryBytes(saveFolder, "a_bare.ovk", "[mystery]\nname=Bare\n");
    custom_mystery_files::WriteMysteryBytes(
        saveFolder, "b_four.ovk",
        "[mystery]\nname=Four\nauthor=Ann\nmystery_sound=forest\n"
        "[progress]\none_loc=school\none_txt=1\ntwo_txt=2\nthr_txt=3\nfou_txt=4\nsix_txt=6\n"
        "ten_loc=manor\nlocation=mortuary\n"
        "[restricted_locations]\nschool=2\nforest=yes\nvillage=1.5x\nmansion=inf\n"
        "[card_a]\nart=never.png\nflavor=F\ntrigger=start\na_value=abc\nb_value=3\n"
        "[card_b]\nname=Bee\ntags=T\na_value=1e999\nb_value=-inf\n[big_ending]\nend_txt=E\nend_txta=EA\n");
    BootWindowed();
    EXPECT_EQ(Number(play.Global("ile_mysteries")), 1);
    int bare = SlotOf("a_bare.ovk"), four = SlotOf("b_four.ovk");
    ASSERT_TRUE((bare == 0 && four == 1) || (bare == 1 && four == 0)) << bare << " " << four;
    EXPECT_EQ(Text(Cell(bare, 0)), "Bare");
    for (int step = 0; step < 10; ++step) {
        EXPECT_EQ(Text(Cell(bare, 11 + 3 * step)), "downtown") << step;
        EXPECT_EQ(Text(Cell(bare, 12 + 3 * step)), "") << step;
    }
    for (int column : {1, 2, 3, 5, 41, 44, 50, 51, 59, 61, 67, 68, 69, 79, 92, 93, 99})
        EXPECT_EQ(Text(Cell(bare, column)), "") << column;
    for (int column = 71; column <= 78; ++column) EXPECT_EQ(Number(Cell(bare, column)), 0) << column;
    for (int column : {4, 6, 42, 45, 52, 62, 70}) EXPECT_LT(Number(Cell(bare, column)), 0) << column;
    EXPECT_EQ(Number(Cell(bare, 43)), 1);

    EXPECT_EQ(Number(Cell(four, 43)), 4) << "step five has no text";
    EXPECT_EQ(Text(Cell(four, 1)), "Ann");
    EXPECT_EQ(Text(Cell(four, 11)), "school");
    EXPECT_EQ(Text(Cell(four, 38)), "manor");
    EXPECT_EQ(Text(Cell(four, 50)), "mortuary");
    EXPECT_EQ(Text(Cell(four, 67)), "forest");
    // Numbers that are no finite number ("inf", "1e999", "-inf") read as the default, with a line.
    const std::pair<int, double> numbers[] = {{72, 2}, {75, 0}, {77, 1.5}, {71, 0}, {85, 0},
                                              {87, 3}, {76, 0}, {89, 0},   {91, 0}};
    for (auto [column, value] : numbers) EXPECT_EQ(Number(Cell(four, column)), value) << column;
    for (const char* value : {"inf", "1e999", "-inf"})
        EXPECT_NE(play.Console().find(std::string("[file_ini]: not a number, the default is used: ") + value),
                  std::string::npos)
            << value;
    EXPECT_EQ(Text(Cell(four, 82)), "F") << "a card without a name keeps its other keys";
    EXPECT_EQ(Text(Cell(four, 92)), "start");
    EXPECT_NE(Text(Cell(four, 80)), "never.png") << "nor reads its art";
    EXPECT_EQ(Text(Cell(four, 93)), "Bee");
    EXPECT_EQ(Text(Cell(four, 97)), "T");
    EXPECT_EQ(Text(Cell(four, 59)), "E");
    EXPECT_EQ(Text(Cell(four, 99)), "EA");
    EXPECT_EQ(ListOf("mystery_Fanlist").size(), 2u);
    const std::string console = play.Console();
    EXPECT_NE(console.find("[custom mystery]: init!\n"), std::string::npos);
    EXPECT_NE(console.find("mystery loaded: Four\n"), std::string::npos);
    EXPECT_NE(console.find("mystery loaded: Bare\n"), std::string::npos);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// From two to twelve files every one takes a slot and is loaded, and `ile_mysteries` is the last
// slot loaded; the listing holds the names only, shuffled.
TEST_F(CustomMysteryScanTest, EveryFileFoundIsLoaded) {
    BootWindowed();
    for (int n = 2; n <= 12; ++n) {
        std::filesystem::remove_all(std::filesystem::path(saveFolder) / "mystery");
        std::set<std::string> names;
        for (int i = 0; i < n; ++i) {
            std::string name = "m" + std::to_string(i) + ".ovk";
            custom_mystery_files::WriteMysteryBytes(saveFolder, name,
                                                    "[mystery]\nname=N" + std::to_string(i) + "\n");
            names.insert(name);
        }
        RunScript(vql_Script_mod_lookformystery, menu);
        EXPECT_EQ(Number(play.Global("ile_mysteries")), n - 1) << n;
        std::set<std::string> slots, loaded;
        for (int s = 0; s < n; ++s) slots.insert(Slot(s));
        for (const std::string& name : ListOf("mystery_Fanlist")) loaded.insert(name);
        EXPECT_EQ(slots, names) << n;
        EXPECT_EQ(loaded, names) << n;
        EXPECT_EQ(ListOf("allMysteries").size(), static_cast<size_t>(n)) << n;
        for (int s = 0; s < n; ++s) EXPECT_EQ(Text(Cell(s, 0)), "N" + Slot(s).substr(1, Slot(s).size() - 5));
        if (n < 10) {
            EXPECT_EQ(Slot(n), "") << n;
        }
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// No folder, and a folder without files: nothing loaded, `ile_mysteries` 0, the console says so.
// The older scan of an empty folder leaves slot 0 "", `ile_mysteries` 1 and an empty list; of
// three files, the listing's order.
TEST_F(CustomMysteryScanTest, EmptyFoldersAndTheOlderScan) {
    BootWindowed();
    EXPECT_EQ(Number(play.Global("ile_mysteries")), 0);
    EXPECT_NE(play.Console().find("mystery folder not found!"), std::string::npos);
    std::filesystem::create_directories(std::filesystem::path(saveFolder) / "mystery");
    RunScript(vql_Script_mod_lookformystery, menu);
    EXPECT_EQ(Number(play.Global("ile_mysteries")), 0);
    EXPECT_EQ(ListOf("mystery_Fanlist"), std::vector<std::string>{});

    size_t mark = play.Console().size();
    RunScript(vql_Script_mod_lookformysteryOLD, menu);
    EXPECT_EQ(Slot(0), "");
    EXPECT_EQ(Number(play.Global("ile_mysteries")), 1);
    EXPECT_EQ(ListOf("mystery_Fanlist"), std::vector<std::string>{});
    EXPECT_EQ(play.Console().substr(mark), "");

    for (const char* name : {"a.ovk", "b.ovk", "c.ovk"})
        custom_mystery_files::WriteMysteryBytes(
            saveFolder, name, "[mystery]\nname=X\n[card_a]\nname=Card\n[big_ending]\nend_txta=T\n");
    RunScript(vql_Script_mod_lookformysteryOLD, menu);
    EXPECT_EQ(Number(play.Global("ile_mysteries")), 2);
    std::vector<std::string> listed = ListOf("mystery_Fanlist");
    ASSERT_EQ(listed.size(), 3u);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Slot(s), listed[s]);
    EXPECT_EQ(Slot(3), "");
    std::vector<RValue> row = {play.GlobalAt("custom_mystery", 0)};
    EXPECT_LT(Number(CallBuiltin("array_length_1d", row)), 80) << "the older scan writes no card column";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Pictures: a good one becomes a sprite, a missing or undecodable one -1, and a name that is
// absolute or climbs out of the folder is refused with a console line; so is a sound word.
TEST_F(CustomMysteryScanTest, PicturesAndNamesAreGated) {
    custom_mystery_files::WriteMysteryBytes(saveFolder, "art.png", custom_mystery_files::GreyPng(200));
    custom_mystery_files::WriteMysteryBytes(saveFolder, "junk.png", "not a picture at all");
    custom_mystery_files::WriteMysteryBytes(
        saveFolder, "m.ovk",
        "[mystery]\nname=M\nart=art.png\ncustom_ui=../art.png\n"
        "[intro]\nart=/etc/art.png\n[progress]\nbackground=junk.png\n"
        "[ending_a]\nend_img=missing.png\n[ending_b]\nend_img=a/../../art.png\n"
        "[card_a]\nname=C\nart=art.png\n");
    BootWindowed();
    EXPECT_GE(Number(Cell(0, 4)), 0);
    EXPECT_GE(Number(Cell(0, 81)), 0);
    for (int column : {70, 6, 42, 45, 52}) EXPECT_EQ(Number(Cell(0, column)), -1) << column;
    const std::string console = play.Console();
    EXPECT_NE(console.find("\"..\" in it): ../art.png"), std::string::npos) << console;
    EXPECT_NE(console.find("not below its folder): /etc/art.png"), std::string::npos) << console;
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A new scan keeps the sprite of a picture whose file has the same size and time of writing
// (bytes changed behind an unchanged stamp are not read), and reads the file again once its time
// moves on.
TEST_F(CustomMysteryScanTest, ANewScanKeepsThePicturesOfUnchangedFiles) {
    namespace fs = std::filesystem;
    const fs::path art = fs::path(saveFolder) / "mystery" / "art.png";
    custom_mystery_files::WriteMysteryBytes(saveFolder, "art.png", custom_mystery_files::GreyPng(200));
    custom_mystery_files::WriteMysteryBytes(saveFolder, "m.ovk", "[mystery]\nname=M\nart=art.png\n");
    BootWindowed();
    const double sprite = Number(Cell(0, 4));
    ASSERT_GE(sprite, 0);
    const int32_t live = custom_mystery_files::LiveSprites();
    const int64_t bytes = game_custom::CustomPictureBytes();

    RunScript(vql_Script_mod_lookformystery, menu);
    EXPECT_EQ(Number(Cell(0, 4)), sprite) << "nothing changed";
    EXPECT_EQ(custom_mystery_files::LiveSprites(), live);

    const fs::file_time_type written = fs::last_write_time(art);
    const std::string junk(fs::file_size(art), 'x');
    custom_mystery_files::WriteMysteryBytes(saveFolder, "art.png", junk);
    fs::last_write_time(art, written);
    RunScript(vql_Script_mod_lookformystery, menu);
    EXPECT_EQ(Number(Cell(0, 4)), sprite) << "the same size and time";
    EXPECT_EQ(game_custom::CustomPictureBytes(), bytes);

    fs::last_write_time(art, written + std::chrono::seconds(5));
    RunScript(vql_Script_mod_lookformystery, menu);
    EXPECT_EQ(Number(Cell(0, 4)), -1) << "read again, and not a picture";
    EXPECT_EQ(game_custom::CustomPictureBytes(), bytes - 8 * 8 * 4);
    EXPECT_EQ(custom_mystery_files::LiveSprites(), live - 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A folder of 200 files and a 1 MB file: the scan reads up to its bound, refuses the large file
// with a console line, and the menu opens.
TEST_F(CustomMysteryScanTest, LargeFoldersAndFilesAreBounded) {
    for (int i = 0; i < 200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d.ovk", i);
        custom_mystery_files::WriteMysteryBytes(saveFolder, name, "[mystery]\nname=F\n");
    }
    custom_mystery_files::WriteMysteryBytes(saveFolder, "big.ovk",
                                            "[mystery]\nname=" + std::string(1 << 20, 'x') + "\n");
    BootWindowed();
    EXPECT_EQ(ListOf("mystery_Fanlist").size(), 100u);
    EXPECT_NE(play.Console().find("more files than the mystery slots hold"), std::string::npos);
    for (int s = 0; s < 100; ++s) EXPECT_NE(Slot(s), "big.ovk");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
