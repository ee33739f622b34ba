// The data checks catch a damaged table: each case changes one line of a copy of the committed
// tables and expects the problem that names it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/devdata/devdata_tables.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that the tabs and line ends come back byte for byte. A file that cannot
// be opened gives an empty string, not an error, so in Edit a missing table shows up as text that
// was not found.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test works on its own copy of the tables in the temporary folder, so an edit does not
// reach the committed ones. Edit damages the copy, Problems loads and checks it, and the tests
// look for the expected words in the text that comes back.
class TableChecksTest : public ::testing::Test {
protected:
    // The damage loop also calls this by hand to get an undamaged copy, so it has to work when the
    // folder is already there.
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        m_folder =
            fs::temp_directory_path() / ("devdata_tables_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The old folder must go first: fs::copy without an overwrite option fails on a file that
        // already exists.
        fs::remove_all(m_folder);
        fs::copy(ZV_DEVDATA_TABLES, m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Replaces the first occurrence of `from` in the table; the test fails when it is absent.
    void Edit(const std::string& table, const std::string& from, const std::string& to) {
        // The ASSERT below ends only Edit and marks the test as failed; the calling test still
        // goes on with the unchanged table.
        std::string text = ReadText(m_folder / table);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << table << " has no \"" << from << "\"";
        text.replace(at, from.size(), to);
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before Problems or the tool reads the folder.
        std::ofstream(m_folder / table, std::ios::binary) << text;
    }
    // Loading and checking write into one list, so the text holds both the problems of single
    // cells and lines and those between tables. The checks run even when loading has already
    // reported something.
    std::string Problems() {
        devdata::Problems problems;
        devdata::DevData data = devdata::LoadDevData(m_folder.string(), problems);
        devdata::CheckDevData(data, problems);
        return problems.Text();
    }

    fs::path m_folder;
};

// The baseline for the other tests: the unchanged tables give no problem at all, so whatever a
// damaged copy reports comes from the damage.
TEST_F(TableChecksTest, TheCopyIsClean) {
    EXPECT_EQ(Problems(), "");
}

TEST_F(TableChecksTest, EachDamageIsReportedWithItsPlace) {
    // One edit and a part of the message it must cause. The text to replace has to be long enough
    // that its first occurrence in the table is the intended row.
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* problem;
    };
    const Case cases[] = {
        {"objects.tsv", "101\to_event\to_card", "101\to_event\tno_such_object",
         "object 101 \"o_event\": its parent \"no_such_object\" is no object"},
        {"objects.tsv", "101\to_event\to_card", "101\to_event\tevt_006_oldnewspapers",
         "its parents lead back to itself"},
        {"objects.tsv", "869\toverload\t-\t-1\t-1", "869\toverload\t-\t5000\t-1",
         "sprite 5000 does not exist"},
        {"objects.tsv", "869\toverload\t-\t-1\t-1", "869\toverload\t-\t-1\t9999",
         "mask sprite 9999 does not exist"},
        {"objects.tsv", "189\tomenu_front", "189\toverload", "the name \"overload\" is used twice"},
        {"objects.tsv", "189\tomenu_front", "190\tomenu_front", "row 189 has index 190"},
        {"objects.tsv", "189\tomenu_front\t-", "189\tomenu_front",
         "objects.tsv:191: 9 cells where the header names 10"},
        {"objects.tsv", "\toverload,__global_object_depths", "\toverload,9.999",
         "the source \"overload,9.999\" names no script, object or row"},
        {"objects.tsv", "\toverload,__global_object_depths", "\toverload,",
         "the source \"overload,\" names no"},
        {"objects.tsv", "869\toverload\t-\t-1\t-1\t-999999\t1", "869\toverload\t-\t-1\t-1\t-999999\t2",
         "objects.tsv:871: visible: 2 lies outside 0 to 1"},
        {"rooms.tsv", "0\t0\t668\t356\t668\t356\tinit_room1", "0\t0\t0\t356\t668\t356\tinit_room1",
         "rooms.tsv:2: view_width: 0 lies outside 1 to"},
        {"room_instances.tsv", "omenu_front", "omenu_back_missing", "\"omenu_back_missing\" is no object"},
        {"room_instances.tsv", "menu_room\t0", "menu_rooms\t0",
         "instance 0 of room \"menu_rooms\": no such room"},
        {"room_instances.tsv", "menu_room\t1", "menu_room\t0",
         "instance 0 of room \"menu_room\" is given twice"},
        {"room_instances.tsv", "menu_room\t2", "menu_room\t7",
         "room \"menu_room\" numbers its instances with a gap"},
        {"header.tsv", "palette_sprite_2bit\t265", "palette_sprite_2bit\t9999",
         "the palette sprite 9999 does not exist"},
        {"header.tsv", "window_width\t668", "window_width\twide",
         "header.tsv:6: value: \"wide\" is not a whole number"},
        {"palettes.tsv", "\n2\t", "\n3\t", "row 1 has index 3; palettes are numbered from 1"},
        {"palettes.tsv", "381616", "38161G", "is not a colour of six hexadecimal digits"},
        {"languages.tsv", "\tui\t", "\tdec\t", "the table \"dec\" is given twice"},
        {"sounds.tsv", "\teffect\t", "\tnoise\t", "\"noise\" is neither music nor effect"},
        {"sounds.tsv", "5\tsnd_5\tmusic\t1", "5\tsnd_5\tmusic\t7",
         "sound snd_5: audio group 7 does not exist"},
        {"audio_groups.tsv", "1\taudiogroup_music", "2\taudiogroup_music",
         "audio_groups.tsv: row 1 has index 2"},
        {"shaders.tsv", "texel_size:2", "texel_size:9", "\"texel_size:9\" is not name:components"},
        {"sprites.tsv", "spr_7\t", "spr-7\t", "\"spr-7\" is not a name of letters, digits and _"},
        {"button_faces.tsv", "385\t4\t323\t230", "385\t17\t323\t230",
         "the face \"keya\" on sprite 385 frame 17: the sprite has no such frame"},
        {"button_faces.tsv", "385\t4\t323\t230", "999\t4\t323\t230", "sprite 999 frame 4: no such sprite"},
        {"button_faces.tsv", "385\t4\t323\t230\t340", "385\t4\t323\t230\t512",
         "\"keya\" on sprite 385 frame 4: the rectangle is not within the sprite's 512 x 288"},
        {"button_faces.tsv", "385\t4\t323\t230\t340", "385\t4\t323\t230\t300",
         "\"keya\" on sprite 385 frame 4: the rectangle is not within"},
        {"button_faces.tsv", "\tkeya\t", "\tKey-A\t",
         "\"Key-A\" on sprite 385 frame 4: the label has a character"},
        {"button_faces.tsv", "\tkeya\tinside\t", "\tkeya\tover\t",
         "label_at: \"over\" is none of inside, above and below"},
        {"button_faces.tsv", "\t317\t7\t334\t24\tzal\t", "\t317\t6\t334\t24\tzal\t",
         "\"zal\" on sprite 356 frame 0: the label's line runs off the sprite"},
        {"button_faces.tsv", "\t230\t340\t247\tkeya\tinside\t", "\t230\t340\t281\tkeya\tbelow\t",
         "\"keya\" on sprite 385 frame 4: the label's line runs off the sprite"},
    };
    for (const Case& c : cases) {
        // Starts each case from a new copy. Without it the damages would pile up, and the second
        // case would no longer find the o_event text that the first one replaced.
        SetUp();
        Edit(c.table, c.from, c.to);
        std::string problems = Problems();
        // Looks for a part of the text, since one damage may cause further problems; on failure
        // the whole list is printed.
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.table << ": " << c.to << "\n" << problems;
    }
    // The folder still holds the last case's damage here, which does no harm because only the
    // message about the missing table is looked for.
    fs::remove(m_folder / "rooms.tsv");
    EXPECT_NE(Problems().find("rooms.tsv: cannot be read"), std::string::npos);
}

}  // namespace

namespace {

// The tool lists the problems, ends with status 1 and writes nothing, so the build stops.
TEST_F(TableChecksTest, TheToolStopsTheBuildOnAProblem) {
    Edit("objects.tsv", "101\to_event\to_card", "101\to_event\tno_such_object");
    fs::path out = m_folder / "out";
    // The paths are quoted for the shell, and both output streams go to a log inside the test's
    // folder, which TearDown removes with the rest.
    std::string command = std::string(ZV_DEVDATA_TOOL) + " '" + m_folder.string() + "' '" + out.string() +
                          "' '" + ZV_DEVDATA_FONT + "' > '" + (m_folder / "log.txt").string() + "' 2>&1";
    // system returns a wait status, not the exit code, so it is taken apart below. Demanding
    // exactly 1 also tells the tool's own refusal from a shell that could not start it, which ends
    // with 127.
    int status = system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::string log = ReadText(m_folder / "log.txt");
    EXPECT_NE(log.find("the development data set was not built"), std::string::npos) << log;
    EXPECT_NE(log.find("its parent \"no_such_object\" is no object"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(out / "game.ios"));
}

}  // namespace
