// File-name helpers, the existence test over the save area and the game folder, temporary file
// names, directory making and removal, and the byte cursor.
#include "runner/core/file_names.h"
#include "runner/platform/byte_cursor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/core/random.h"
#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"

namespace {

// A helper's result as a std::string, the returned text freed.
std::string Taken(char* text) {
    // A null result turns into the text "<null>", so it shows up as a failed comparison; building
    // a std::string from a null pointer is undefined.
    std::string result = text != nullptr ? text : "<null>";
    // The characters were copied into result above, so the helper's own text can go now.
    ZVFree(text);
    return result;
}

TEST(FileNamesTest, NamesExtensionsAndDelimiters) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // Both separators count, even mixed in one path, and the extension runs from the last dot and
    // keeps it: "save.tar.gz" gives ".gz", not ".tar.gz".
    const Case cases[] = {
        {"saves/slot1.ini", "slot1.ini", ".ini"},
        {"C:\\games\\save.tar.gz", "save.tar.gz", ".gz"},
        {"folder/", "", ""},
        {"plain", "plain", ""},
        {"mixed\\dir/file.txt", "file.txt", ".txt"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Taken(ExtractFileName(c.path)), c.name);
        EXPECT_EQ(Taken(ExtractFileExt(c.path)), c.extension);
        EXPECT_EQ(Taken(ExtractFileDrive(c.path)), c.path) << "no drive names here";
    }
    EXPECT_FALSE(IsPathDelimiter("/a/b", 0)) << "index 0 never counts";
    // Indices are zero-based: in "/a/b" index 2 is the second slash, which counts, while the slash
    // at index 0 does not.
    EXPECT_TRUE(IsPathDelimiter("/a/b", 2));
    EXPECT_TRUE(IsPathDelimiter("a\\b", 1));
    EXPECT_FALSE(IsPathDelimiter("a/b", 3)) << "past the end";
    EXPECT_FALSE(IsPathDelimiter("a/b", -1));

    struct Trail {
        const char* path;
        const char* trimmed;
    };
    // At most one trailing delimiter goes, so "a//" becomes "a/", and a path that is nothing but
    // "/" stays whole.
    for (const Trail& t :
         {Trail{"dir/", "dir"}, Trail{"dir\\", "dir"}, Trail{"/", "/"}, Trail{"a//", "a/"}}) {
        // The helper is given a writable copy, since the table's literals are const.
        std::string text = t.path;
        EXPECT_STREQ(ExcludeTrailingPathDelimiter(text.data()), t.trimmed) << t.path;
    }
}

TEST(FileNamesTest, EnvironmentAndWideTextLength) {
    setenv("ZV_FILE_NAMES_TEST", "value", 1);
    EXPECT_EQ(Taken(EnvironmentGetVariable("ZV_FILE_NAMES_TEST")), "value");
    unsetenv("ZV_FILE_NAMES_TEST");
    // An unset variable answers null rather than empty text, so the pointer itself is compared
    // here.
    EXPECT_EQ(EnvironmentGetVariable("ZV_FILE_NAMES_TEST"), nullptr);
    // The length counts 32-bit units before the zero, so 0x1F600 is one unit and the total is 3.
    const uint32_t wide[] = {0x1F600, 'a', 0x4E2D, 0};
    EXPECT_EQ(zvwcslen(wide), 3);
    EXPECT_EQ(zvwcslen(nullptr), 0);
}

TEST(FileNamesTest, TheByteCursorMovesOnlyWhenTheBytesFit) {
    // Six bytes leave room for one write of four but not for a second.
    uint8_t storage[6] = {};
    Buffer cursor{storage, sizeof(storage), 0};
    const uint8_t four[4] = {1, 2, 3, 4};
    cursor.WriteByteArray(4, four);
    EXPECT_EQ(cursor.m_Position, 4u);
    cursor.WriteByteArray(4, four);
    EXPECT_EQ(cursor.m_Position, 4u) << "4 + 4 > 6: nothing written";
    EXPECT_EQ(storage[4], 0);
    // Going back to 1 makes the read of three cover storage[1] to storage[3], which hold 2, 3 and
    // 4, and end at position 4.
    cursor.m_Position = 1;
    uint8_t out[3] = {};
    cursor.ReadByteArray(3, out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[2], 4);
    EXPECT_EQ(cursor.m_Position, 4u);
    // From position 4 another three bytes would end at 7, past the size of 6, so the cursor stays.
    cursor.ReadByteArray(3, out);
    EXPECT_EQ(cursor.m_Position, 4u);
}

// A game folder and a save area of their own under a temporary folder.
class FileAreasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/zv_files_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_temp = folder;
        const char* xdg = getenv("XDG_DATA_HOME");
        m_xdgWasSet = xdg != nullptr;
        // The old value is copied into a string because the setenv call below may invalidate the
        // pointer that getenv returned.
        if (m_xdgWasSet) m_xdg = xdg;
        setenv("XDG_DATA_HOME", (m_temp + "/data").c_str(), 1);
        ASSERT_EQ(mkdir((m_temp + "/game").c_str(), 0700), 0);
        // The previous pointers are only set aside, not freed, so TearDown can put the same ones
        // back.
        m_savedGameName = g_GamePaths.gameName;
        m_savedWorkingDirectory = g_GamePaths.workingDirectory;
        g_GamePaths.gameName = ZVStrDup((m_temp + "/game/game.ios").c_str());
        g_GamePaths.workingDirectory = ZVStrDup((m_temp + "/game/").c_str());
        // Cleared after the environment and game paths are replaced and before the prefix is asked
        // for, so that m_save is worked out from the temporary folder.
        g_Paths.initFilePathBuffer = false;
        m_save = GetSavePrePend();
    }
    void TearDown() override {
        // The fixture's own duplicates are freed before the saved pointers return; in the other
        // order the saved strings would be freed instead.
        ZVFree(g_GamePaths.gameName);
        ZVFree(g_GamePaths.workingDirectory);
        g_GamePaths.gameName = m_savedGameName;
        g_GamePaths.workingDirectory = m_savedWorkingDirectory;
        if (m_xdgWasSet) {
            setenv("XDG_DATA_HOME", m_xdg.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        g_Paths.initFilePathBuffer = false;
        // The overload taking an error code reports a failed removal there instead of throwing, so
        // clean-up cannot end the test run.
        std::error_code ignored;
        std::filesystem::remove_all(m_temp, ignored);
    }
    // The unnamed stream is closed at the end of the statement, so the file is complete on return.
    // Its folder must exist already, as a stream makes none.
    static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

    std::string m_temp, m_save, m_xdg;
    bool m_xdgWasSet = false;
    char* m_savedGameName = nullptr;
    char* m_savedWorkingDirectory = nullptr;
};

TEST_F(FileAreasTest, AFileExistsInTheSaveAreaOrElseInTheGameFolder) {
    Touch(m_save + "Saved.ini");
    Touch(m_temp + "/game/shipped_file.txt");
    // This file really exists, so the "../outside.txt" row is refused for where it lies and not
    // because nothing is there.
    Touch(m_temp + "/outside.txt");
    ASSERT_EQ(mkdir((m_save + "folder").c_str(), 0700), 0);
    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {"Saved.ini", true},
        {"saved.ini", false},                // the save area keeps the letter case
        {"shipped_file.txt", true},          // the game folder
        {"Shipped File.txt", true},          // ... holds its files in lower case with "_" for spaces
        {"folder", true},                    // a folder counts
        {m_temp + "/game/Saved.ini", true},  // inside the game's folder: mapped as a relative name
        {m_save + "Saved.ini", true},        // inside the save area: as it is
        {"missing.txt", false},
        {"/etc/passwd", false},     // outside both areas
        {"../outside.txt", false},  // climbs out of the game folder
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.name.c_str()), c.exists) << c.name;
    EXPECT_FALSE(FileExists(nullptr));
}

TEST_F(FileAreasTest, TemporaryFileNamesAvoidTakenNamesAndFoldersComeAndGo) {
    EXPECT_EQ(File_TempDir(), nullptr);
    InitRandom(12345);
    std::string first = Taken(File_TempFile(".tmp"));
    // Seven is the shortest possible name: the backslash and "a", one digit, and the four
    // characters of ".tmp".
    ASSERT_GE(first.size(), 7u);
    EXPECT_EQ(first.substr(0, 2), "\\a");
    EXPECT_EQ(first.substr(first.size() - 4), ".tmp");
    // Taking off two characters in front and four behind leaves the digits: a nine-character name
    // such as "\a512.tmp" gives 512.
    int number = std::stoi(first.substr(2, first.size() - 6));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 100000);

    // The same draw again finds the name taken (the backslash maps to a folder separator) and
    // draws on.
    Touch(m_save + "a" + std::to_string(number) + ".tmp");
    InitRandom(12345);
    std::string second = Taken(File_TempFile(".tmp"));
    EXPECT_NE(second, first);
    EXPECT_TRUE(CreateTempDir("anything"));

    // Folders are removed only inside the save area.
    std::string nested = m_save + "made/deeper/still/";
    EXPECT_TRUE(ForceDirectories(nested.data()));
    struct stat info;
    EXPECT_EQ(stat((m_save + "made/deeper/still").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // A file beside the nested folder means the removal has to clear a tree holding both files and
    // folders.
    Touch(m_save + "made/deeper/file");
    DestroyDir((m_save + "made").c_str());
    EXPECT_NE(stat((m_save + "made").c_str(), &info), 0);
    // Making folders works out here too, so the one that survives shows that only removal is
    // limited.
    std::string outside = m_temp + "/kept/deeper/";
    EXPECT_TRUE(ForceDirectories(outside.data()));
    DestroyDir((m_temp + "/kept").c_str());
    EXPECT_EQ(stat((m_temp + "/kept/deeper").c_str(), &info), 0);
    EXPECT_FALSE(ForceDirectories(nullptr));
    std::string empty;
    EXPECT_FALSE(ForceDirectories(empty.data()));
}

}  // namespace
