/*
 * Checks how paths are built, resolved and guarded against a real folder tree made anew under /tmp
 * for each test. The code under test reads process-wide state: two environment variables, the
 * current directory, the game name, the working directory and the flag that marks the cached
 * prefixes as built. A test therefore sets that state first and asks for paths afterwards, and the
 * fixture puts the game settings back when it ends. Later tests build on the earlier rules, going
 * from prefixes to full names, then to names confined to a folder, to links, and to deletion
 * inside the save area.
 */
#include "runner/platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/platform/game_identity.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/os_queries.h"
#include "tests/support/recording_console.h"
#include "tests/support/saved_environment.h"

namespace {

// Keeps the process's current directory as it was.
class SavedDirectory {
public:
    // The folder is read when the object is built, so it has to be declared before the first chdir
    // of a test. As a local of the test body it is destroyed before TearDown removes the temporary
    // folder, so the process never stays in a deleted directory.
    SavedDirectory() : m_folder(CurrentFolder()) {}
    ~SavedDirectory() { EXPECT_EQ(chdir(m_folder.c_str()), 0); }

private:
    std::string m_folder;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/zv_paths_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        temp = folder;
        // The prefixes are cached for the whole process. Clearing the flag makes the first request
        // in this test build them from the variables it sets, not from those of the previous test.
        g_Paths.initFilePathBuffer = false;
    }
    void TearDown() override {
        std::filesystem::remove_all(temp);
        SetGameName(nullptr);
        MemoryManager::Free(g_GamePaths.workingDirectory);
        g_GamePaths.workingDirectory = nullptr;
        g_Paths.initFilePathBuffer = false;
    }
    // Stores a copy, because the stored name is released with MemoryManager::Free on the next call
    // and in TearDown; a literal must not end up there. It also clears the cache flag, so the next
    // prefix request sees the new name.
    static void SetGameName(const char* name) {
        MemoryManager::Free(g_GamePaths.gameName);
        g_GamePaths.gameName = zv_strdup(name);
        g_Paths.initFilePathBuffer = false;
    }
    std::string temp;
    // Members are constructed before SetUp and destroyed after TearDown, so both objects span
    // every change that a test makes to the two variables.
    SavedVariable xdg{"XDG_DATA_HOME"};
    SavedVariable home{"HOME"};
};

// Gives the permission bits only: a folder whose st_mode is 040700 yields 0700. A path that cannot
// be examined yields 0, which differs from the 0700 the tests expect, so a missing folder fails
// the comparison too.
mode_t ModeOf(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

TEST_F(PathsTest, TheSaveAreaIsTheGameFolderUnderXdgDataHomeCreatedPrivate) {
    // The "data" folder does not exist yet, so asking for the prefix has to create both it and the
    // game folder below it.
    setenv("XDG_DATA_HOME", (temp + "/data").c_str(), 1);
    EXPECT_EQ(std::string(GetSavePrePend()), temp + "/data/" + kGameId + "/");
    EXPECT_TRUE(DirectoryExists((temp + "/data/zorvo").c_str()));
    EXPECT_EQ(ModeOf(temp + "/data/zorvo"), 0700u);
}

TEST_F(PathsTest, WithoutXdgDataHomeTheSaveAreaIsUnderHome) {
    setenv("HOME", temp.c_str(), 1);
    // Unset, empty and relative values all have to fall back to the folder under HOME. The cast
    // gives the three elements one type; with a bare nullptr the list's element type could not be
    // deduced.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        SCOPED_TRACE(xdg ? xdg : "unset");
        if (xdg == nullptr) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", xdg, 1);
        }
        // Without this, the second and third rounds would be answered from the first round's
        // cached prefix and prove nothing about their own value.
        g_Paths.initFilePathBuffer = false;
        EXPECT_EQ(std::string(GetSavePrePend()), temp + "/.local/share/zorvo/");
        EXPECT_EQ(ModeOf(temp + "/.local/share/zorvo"), 0700u);
    }
}

TEST_F(PathsTest, TheFilePrefixIsTheGameFilesFolder) {
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    // The prefix is everything before the last separator, of either kind, with '/' put after it:
    // "C:\Demo\game.ios" is cut to "C:\Demo" and becomes "C:\Demo/". With no game name at all the
    // prefix is the root.
    const struct {
        const char* game;
        const char* prefix;
    } cases[] = {
        {"/Games/Demo/game.ios", "/Games/Demo/"},
        {"C:\\Demo\\game.ios", "C:\\Demo/"},
        {nullptr, "/"},
    };
    for (const auto& c : cases) {
        SetGameName(c.game);
        EXPECT_STREQ(GetFilePrePend(), c.prefix) << (c.game ? c.game : "no game");
    }
}

// Its folder, and so where its options and other files are looked up, is the current directory.
TEST_F(PathsTest, AGameFileNamedWithoutAFolderLiesInTheCurrentDirectory) {
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    SavedDirectory saved;
    ASSERT_EQ(chdir(temp.c_str()), 0);
    SetGameName("game.ios");
    EXPECT_EQ(std::string(GetFilePrePend()), temp + "/");
    // No working directory is set here, so the name is completed with the game file's folder,
    // which is the current directory.
    char out[256];
    GetFullPathName("options.ini", out, sizeof(out));
    EXPECT_EQ(std::string(out), temp + "/options.ini");

    // The root's own name already ends in the separator, so adding another one would give "//".
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(CurrentFolder(), "/") << "no second separator after the root";
}

TEST_F(PathsTest, PrefixesAreCachedUntilTheFlagIsCleared) {
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    SetGameName("/first/game.ios");
    EXPECT_STREQ(GetFilePrePend(), "/first/");
    // The name is replaced by hand because SetGameName would clear the flag as well. The old
    // prefix must still be returned afterwards, which shows that the flag alone decides when the
    // prefix is rebuilt.
    MemoryManager::Free(g_GamePaths.gameName);
    g_GamePaths.gameName = zv_strdup("/second/game.ios");
    EXPECT_STREQ(GetFilePrePend(), "/first/");
    g_Paths.initFilePathBuffer = false;
    EXPECT_STREQ(GetFilePrePend(), "/second/");
}

TEST_F(PathsTest, FullPathNames) {
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    setenv("HOME", "/home/player", 1);
    SetGameName("/Games/Demo/game.ios");
    // An absolute name ignores the prefix, and "." and ".." are resolved in the text, as
    // "language" need not exist. Climbing stops at the root: from /Games/Demo two ".." reach "/",
    // the other two change nothing, and "x" ends up as "/x".
    const struct {
        const char* name;
        const char* full;
    } cases[] = {
        {"/etc/../var/./log", "/var/log"},
        {"options.ini", "/Games/Demo/options.ini"},
        {"language/../save.ovk", "/Games/Demo/save.ovk"},
        {"./a/b/../../c", "/Games/Demo/c"},
        {"../../../../x", "/x"},
    };
    char out[256];
    for (const auto& c : cases) {
        GetFullPathName(c.name, out, sizeof(out));
        EXPECT_STREQ(out, c.full) << c.name;
    }
    // Allocated with zv_strdup because TearDown releases it through MemoryManager::Free and resets
    // the pointer.
    g_GamePaths.workingDirectory = zv_strdup("/work/dir");
    EXPECT_TRUE(GetFullPathName("sub/file", out, sizeof(out)));
    EXPECT_STREQ(out, "/work/dir/sub/file") << "the working directory comes first";
    // A cut answer would name a parent folder ("/work/d", "/work/dir/sub"): it is an error.
    for (int32_t size : {8, 14, 18}) {
        EXPECT_FALSE(GetFullPathName("sub/file", out, size)) << size;
        EXPECT_STREQ(out, "") << size;
    }
    EXPECT_TRUE(GetFullPathName("sub/file", out, 19)) << "the path and its terminator fit";
    EXPECT_STREQ(out, "/work/dir/sub/file");
}

// Names that game code hands the file layer stay inside the folder they are mapped into.
TEST_F(PathsTest, NamesResolvedInsideAFolderCannotLeaveIt) {
    setenv("HOME", "/home/player", 1);
    // This folder need not exist: these cases are decided from the text of the names alone, after
    // separators are unified and ".." is resolved.
    const std::string area = "/home/player/.local/share/zorvo";
    // An absolute name is accepted when it already lies in the folder. "a/../../zorvo2/x" climbs
    // to /home/player/.local/share and goes down into zorvo2, which a plain comparison of leading
    // characters would take for the folder itself.
    const struct {
        const char* name;
        const char* path;  // null: refused
    } cases[] = {
        {"save.ini", "/home/player/.local/share/zorvo/save.ini"},
        {"custom\\chars\\a.ini", "/home/player/.local/share/zorvo/custom/chars/a.ini"},
        {"custom/../save.ini", "/home/player/.local/share/zorvo/save.ini"},
        {"./a//b/", "/home/player/.local/share/zorvo/a/b"},
        {"", "/home/player/.local/share/zorvo"},
        {"/home/player/.local/share/zorvo/x", "/home/player/.local/share/zorvo/x"},
        {"../x", nullptr},
        {"../../../../../../etc/passwd", nullptr},
        {"custom\\..\\..\\x", nullptr},  // '\' is a separator before ".." is resolved
        {"a/../../zorvo2/x", nullptr},   // a sibling that shares the folder's name as a prefix
        {"/etc/passwd", nullptr},
        {"/home/player/.local/share/zorvo2", nullptr},
        {"~/.bashrc", nullptr},
        {"~", nullptr},
        {"a/~/b", "/home/player/.local/share/zorvo/a/~/b"},  // only a leading "~" is the home folder
    };
    for (const auto& c : cases) {
        // Starts with a text that no case expects, so a refusal that leaves the output as it was
        // is noticed: a refused name has to empty it.
        std::string out = "unchanged";
        EXPECT_EQ(ResolveInsideFolder(area, c.name, out), c.path != nullptr) << c.name;
        EXPECT_EQ(out, c.path != nullptr ? c.path : "") << c.name;
    }
    std::string out;
    // A missing name is refused, and so is a folder that is not absolute, even though "x" would
    // lie below it.
    EXPECT_FALSE(ResolveInsideFolder(area, nullptr, out));
    EXPECT_FALSE(ResolveInsideFolder("relative/folder", "x", out));

    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    EXPECT_TRUE(SaveAreaPath("a\\b.txt", out));
    EXPECT_EQ(out, temp + "/zorvo/a/b.txt");
    EXPECT_FALSE(SaveAreaPath("../escape.txt", out));
}

// A file to read in the save area: one that is there, inside the area once links are followed.
TEST_F(PathsTest, AFileToReadIsThereAndInsideTheSaveArea) {
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    std::string area = std::string(GetSavePrePend());
    std::filesystem::create_directories(area + "in");
    std::filesystem::create_directories(temp + "/outside");
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before anything looks for it.
    std::ofstream(area + "in/file") << "x";
    std::ofstream(temp + "/outside/file") << "x";
    ASSERT_EQ(symlink((temp + "/outside").c_str(), (area + "out").c_str()), 0);
    // A relative target is taken from the folder that holds the link, so "alias" leads to "in"
    // within the area, while "out" leads to an existing file beyond it.
    ASSERT_EQ(symlink("in", (area + "alias").c_str()), 0);
    // "out/file" exists and its name stays inside the area, yet it is refused because of where the
    // link leads. "../zorvo/in/file" leaves the area and comes back, and is accepted for where it
    // ends.
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"in/file", true},   {"alias/file", true},   {"in/missing", false},
                 {"out/file", false}, {"out/missing", false}, {"../zorvo/in/file", true},
                 {"../escape", false}};
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(SaveAreaFileToRead(c.name, out), c.found) << c.name;
        EXPECT_EQ(out.empty(), !c.found) << c.name;
        if (c.found) {
            std::string written;
            EXPECT_TRUE(SaveAreaPath(c.name, written));
            EXPECT_EQ(out, written) << c.name;
        }
    }
}

TEST_F(PathsTest, ExecutableCurrentFolderAndDeletion) {
    // Holds only when the test program's own path contains "tests", so renaming or moving the
    // program can break it.
    EXPECT_NE(std::string(GetExeName()).find("tests"), std::string::npos) << GetExeName();
    char* current = GetCurrentDir();
    char expected[4096];
    ASSERT_NE(getcwd(expected, sizeof(expected)), nullptr);
    EXPECT_STREQ(current, expected);
    // The caller owns the returned text and has to release it through the memory manager.
    MemoryManager::Free(current);

    setenv("XDG_DATA_HOME", temp.c_str(), 1);
    std::string tree = std::string(GetSavePrePend()) + "tree";
    // mkdir makes one level only; it works because GetSavePrePend has already created the save
    // area on the line before.
    ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((tree + "/inner").c_str(), 0700), 0);
    std::ofstream(tree + "/inner/file.txt") << "x";
    ASSERT_EQ(symlink("/etc", (tree + "/link").c_str()), 0);
    EXPECT_TRUE(iDeleteDirectory(tree.c_str()));
    EXPECT_FALSE(DirectoryExists(tree.c_str()));
    EXPECT_TRUE(DirectoryExists("/etc")) << "links are removed, not followed";
    EXPECT_FALSE(iDeleteDirectory(nullptr));
    EXPECT_FALSE(iDeleteDirectory(tree.c_str())) << "nothing left to delete";
}

// Deletion removes folders inside the save area only; anything else is refused and kept.
TEST_F(PathsTest, DeletionRefusesEverythingOutsideTheSaveArea) {
    setenv("XDG_DATA_HOME", (temp + "/data").c_str(), 1);
    std::string area = std::string(GetSavePrePend());  // with its trailing '/'
    std::string outside = temp + "/unrelated";
    ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
    std::ofstream(outside + "/keep.txt") << "x";
    ASSERT_EQ(mkdir((area + "saves").c_str(), 0700), 0);
    std::ofstream(area + "saves/keep.txt") << "x";
    // A link inside the area that leads out of it.
    ASSERT_EQ(symlink(outside.c_str(), (area + "out").c_str()), 0);

    SavedDirectory saved;
    ASSERT_EQ(chdir(outside.c_str()), 0);
    ConsoleCapture capture;
    // These names reach the area itself, a folder above it, or something outside it, some by a
    // detour: "saves/.." and "../zorvo" both end at the area, which must not be deleted either.
    // "out/keep.txt" is written inside the area but passes through the link.
    for (const std::string& path :
         {std::string("."), std::string("./"), std::string("/"), outside, temp, temp + "/data", area,
          area + ".", area + "saves/..", area + "../zorvo", area + "out/keep.txt", std::string("..")}) {
        EXPECT_FALSE(iDeleteDirectory(path.c_str())) << path;
    }
    // A false result alone would not show that nothing was removed, so the files on both sides are
    // opened again.
    EXPECT_TRUE(std::ifstream(outside + "/keep.txt").good());
    EXPECT_TRUE(std::ifstream(area + "saves/keep.txt").good());
    EXPECT_NE(capture.console.text.find("Refusing to delete .: only folders inside the save area "),
              std::string::npos)
        << capture.console.text;

    // The link itself lies inside the area: it goes, what it leads to stays.
    EXPECT_TRUE(iDeleteDirectory((area + "out/").c_str()));
    // is_symlink examines the link itself, so it is false only once the link is gone, whatever has
    // become of its target.
    EXPECT_FALSE(std::filesystem::is_symlink(area + "out"));
    EXPECT_TRUE(std::ifstream(outside + "/keep.txt").good());
    // A relative name is taken from the current directory.
    ASSERT_EQ(chdir(area.c_str()), 0);
    EXPECT_TRUE(iDeleteDirectory("saves"));
    EXPECT_FALSE(DirectoryExists((area + "saves").c_str()));
    // Removing a folder directly below the area must leave the area in place.
    EXPECT_TRUE(DirectoryExists(area.c_str()));
}

}  // namespace

namespace {

// Whether paths below a folder lead inside it once their links are followed: each case alone,
// and all of them in a row through one guard (as a listing checks its matches), with the folder
// named through a link to it and as it really is.
TEST_F(PathsTest, LinksBelowAFolderAreFollowedToWhereTheyLead) {
    namespace fs = std::filesystem;
    // The folder is temp/real/area, and "alias" leads to "real", so temp/alias/area is a second
    // name for it. "back" climbs to temp/real and returns into area/sub, while "sideways" stops at
    // temp/real/other, next to the folder.
    const std::string real = temp + "/real/area";
    fs::create_directories(real + "/sub");
    fs::create_directories(temp + "/real/other");
    fs::create_directories(temp + "/outside");
    std::ofstream(real + "/sub/file") << "x";
    ASSERT_EQ(symlink("real", (temp + "/alias").c_str()), 0);
    ASSERT_EQ(symlink("sub", (real + "/in").c_str()), 0);
    ASSERT_EQ(symlink((temp + "/outside").c_str(), (real + "/out").c_str()), 0);
    ASSERT_EQ(symlink("../area/sub", (real + "/back").c_str()), 0);
    ASSERT_EQ(symlink("../other", (real + "/sideways").c_str()), 0);
    ASSERT_EQ(symlink((temp + "/nowhere").c_str(), (real + "/dangling").c_str()), 0);
    ASSERT_EQ(symlink("loop2", (real + "/loop").c_str()), 0);
    ASSERT_EQ(symlink("loop", (real + "/loop2").c_str()), 0);

    // "/sub/file" appears twice in a row and once more after the refusals, so a guard that is used
    // repeatedly must give the same answer whatever it was asked before. "/dangling" is refused
    // although its target does not exist, because the target lies outside.
    const struct {
        const char* below;  // the path below the folder
        bool inside;
    } cases[] = {
        {"", true},
        {"/sub/file", true},
        {"/sub/file", true},
        {"/sub/missing", true},  // parts that do not exist stay where they are written
        {"/missing/deeper/x", true},
        {"/in/file", true},
        {"/out", false},
        {"/out/x", false},
        {"/back/file", true},  // climbs out of the folder and back in
        {"/sideways/x", false},
        {"/dangling", false},
        {"/loop/x", false},  // links that never end
        {"/sub/../out/x", false},
        {"/sub/../sub/file", true},
        {"/sub/./file", true},
        {"/sub/file", true},
    };
    for (const std::string& folder : {real, temp + "/alias/area"}) {
        // One guard serves all cases of a folder name, in contrast to the free function, which
        // starts afresh for each path. Both must agree on every case.
        FolderGuard guard(folder);
        for (const auto& c : cases) {
            std::string path = folder + c.below;
            EXPECT_EQ(LeadsInside(path, folder), c.inside) << path;
            EXPECT_EQ(guard.LeadsInside(path), c.inside) << path << " through one guard";
        }
    }
    // The same place named by the other path to it, and a place beside the folder.
    EXPECT_TRUE(LeadsInside(temp + "/alias/area/sub/file", real));
    // Path and folder are compared by the places they lead to, so it does not matter which of the
    // two is named through the link.
    EXPECT_TRUE(LeadsInside(real + "/sub/file", temp + "/alias/area"));
    EXPECT_FALSE(LeadsInside(temp + "/real/other", temp + "/alias/area"));
    // Neither a relative path nor a relative folder is accepted.
    EXPECT_FALSE(LeadsInside("relative/path", real));
    EXPECT_FALSE(LeadsInside(real + "/sub/file", "relative/area"));
    // A folder name that ends in a circle of links leads nowhere, so nothing can lie inside it.
    EXPECT_FALSE(FolderGuard(temp + "/alias/area/loop").LeadsInside(temp + "/alias/area/loop/x"));
}

}  // namespace
