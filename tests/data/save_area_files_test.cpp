// The save-area file layer: where each name lands, whole-file reads and writes that never leave
// a half-written file, and the in-memory handles.
#include "runner/data/save_area_files.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "runner/data/buffer.h"
#include "runner/platform/memory_manager.h"
#include "tests/support/file_areas.h"
#include "tests/support/script_runtime.h"

namespace {

// Shared ground for the tests below: the paths of a root with a game folder and a save area, and
// two helpers that show where a name lands. GoogleTest builds a new fixture for each test, so
// "areas" is made anew each time.
class SaveAreaFilesTest : public ScriptRuntimeTest {
protected:
    FileAreas areas;

    // The return code is dropped: a refusal shows as empty text, which is how the tables below
    // write it.
    std::string SaveName(const char* name) {
        char out[2048];
        LoadSave::_GetSaveFileName(out, sizeof(out), name);
        return out;
    }
    // The game-folder counterpart of SaveName, with the same empty text for a refusal.
    std::string BundleName(const char* name) {
        char out[2048];
        LoadSave::_GetBundleFileName(out, sizeof(out), name);
        return out;
    }
};

// Names as a table: relative names and absolute names inside the game folder land in the save
// area; '\' is a separator before anything is checked, so no spelling climbs out.
TEST_F(SaveAreaFilesTest, NamesMapIntoTheSaveAreaOrAreRefused) {
    const std::string& g = areas.game;
    const std::string& s = areas.save;
    // Save names keep their spelling, while bundle names are lowered below the game folder and get
    // '_' for a space. Dot parts are resolved before the check: "./a/../b.txt" stays inside as
    // b.txt, but "custom\..\..\outside.txt" goes down one level and up two, and is refused. A name
    // inside the save area is no bundle name, so its last column is empty.
    const struct {
        std::string name;
        std::string save;    // the save-area path, "" when refused
        std::string bundle;  // the game-folder path, "" when refused
    } cases[] = {
        {"save.ovk", s + "/save.ovk", g + "/save.ovk"},
        {"Custom/Hero One.OVK", s + "/Custom/Hero One.OVK", g + "/custom/hero_one.ovk"},
        {"custom\\events\\a.ovk", s + "/custom/events/a.ovk", g + "/custom/events/a.ovk"},
        {"./a/../b.txt", s + "/b.txt", g + "/b.txt"},
        {g + "/Inside.txt", s + "/Inside.txt", g + "/inside.txt"},
        {s + "/already.txt", s + "/already.txt", ""},
        {"../outside.txt", "", ""},
        {"custom\\..\\..\\outside.txt", "", ""},
        {"..\\..\\etc\\passwd", "", ""},
        {"/etc/passwd", "", ""},
        {"\\etc\\passwd", "", ""},
        {"~/notes.txt", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveName(c.name.c_str()), c.save) << c.name;
        EXPECT_EQ(BundleName(c.name.c_str()), c.bundle) << c.name;
    }
    // The buffer starts as "x" so that the empty text below proves the call cleared it, and not
    // merely left it alone.
    char out[8] = "x";
    EXPECT_EQ(LoadSave::_GetSaveFileName(out, sizeof(out), nullptr), -1);
    EXPECT_STREQ(out, "");
}

TEST_F(SaveAreaFilesTest, WhitelistsAndADisabledSandboxAdmitNamesOutside) {
    std::string outside = areas.root + "/elsewhere";
    EXPECT_EQ(SaveName((outside + "/a.txt").c_str()), "");
    // The last argument tells a folder entry (true) from a single file (false). A folder admits
    // what lies below it at any depth, so "deep/a.txt" needs no entry of its own.
    AddToWhiteList(&g_SaveAreaFiles.saveWhitelist, (outside + "/").c_str(), true);
    EXPECT_EQ(SaveName((outside + "/deep/a.txt").c_str()), outside + "/deep/a.txt");
    EXPECT_EQ(BundleName((outside + "/a.txt").c_str()), "") << "the load list is separate";
    AddToWhiteList(&g_SaveAreaFiles.loadWhitelist, (outside + "/ONE.txt").c_str(), false);
    EXPECT_EQ(BundleName((outside + "/one.TXT").c_str()), outside + "/one.TXT") << "files ignore case";
    // A file entry admits that one name and not its neighbours in the folder.
    EXPECT_EQ(BundleName((outside + "/two.txt").c_str()), "");
    // Comes last because it lifts the refusals that the checks above depend on. The name used is
    // one the table of names shows refused.
    g_SaveAreaFiles.option_disablesandbox = true;
    EXPECT_EQ(SaveName("/etc/passwd"), "/etc/passwd");
}

// Reads take the save area first; a name that exists as given is read as given only inside the
// two areas.
TEST_F(SaveAreaFilesTest, ReadsLookInTheSaveAreaThenTheGameFolderAndStayInside) {
    FileAreas::Write(areas.game + "/data.txt", "game");
    FileAreas::Write(areas.game + "/Mixed.txt", "mixed case in the game folder");
    // The file must exist, so that the null results below come from the check on the areas and not
    // from a missing file.
    FileAreas::Write(areas.root + "/secret.txt", "secret");
    int64_t size = 0;
    uint8_t* bytes = LoadSave::ReadBundleFile("data.txt", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), "game");
    EXPECT_EQ(bytes[size], 0) << "a zero byte follows the data";
    // The block belongs to the caller and goes back through MemoryManager. It is one byte longer
    // than size, as the zero byte is not counted.
    MemoryManager::Free(bytes);
    bytes = LoadSave::ReadBundleFile((areas.game + "/Mixed.txt").c_str(), &size);
    ASSERT_NE(bytes, nullptr) << "the game's own reads under its folder keep their names";
    MemoryManager::Free(bytes);
    EXPECT_EQ(LoadSave::ReadBundleFile((areas.root + "/secret.txt").c_str(), &size), nullptr);
    EXPECT_EQ(LoadSave::ReadBundleFile("../secret.txt", &size), nullptr);

    // The file is in the game folder, where ReadBundleFile found it, but this question concerns
    // the save area alone.
    EXPECT_FALSE(LoadSave::SaveFileExists("data.txt"));
    // Nothing here makes sub/dir beforehand: the write creates the folders it lacks.
    ASSERT_TRUE(LoadSave::WriteFile("sub/dir/data.txt", "saved", 5));
    EXPECT_EQ(FileAreas::Read(areas.save + "/sub/dir/data.txt"), "saved");
    EXPECT_EQ(LoadSave::GetSaveFileSize("sub/dir/data.txt"), 1) << "existence, not a size";
    EXPECT_TRUE(LoadSave::RemoveSaveFile("sub/dir/data.txt"));
    EXPECT_FALSE(LoadSave::WriteFile("../escape.txt", "x", 1));
    EXPECT_FALSE(FileAreas::Exists(areas.root + "/escape.txt"));
}

TEST_F(SaveAreaFilesTest, HandlesLoadWholeAndWriteBackOnClose) {
    std::string path = areas.save + "/h.txt";
    EXPECT_EQ(LoadSave::fopen(path.c_str(), "rb"), nullptr) << "reading a missing file";
    _ZVFILE* file = LoadSave::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Five characters go in and six are counted: the bare line feed gains a CR, and the CR LF pair
    // stays as it is.
    EXPECT_EQ(LoadSave::fputs(file, "a\nb\r\n"), 6);
    ASSERT_TRUE(LoadSave::fclose(file));
    EXPECT_EQ(FileAreas::Read(path), "a\r\nb\r\n") << "a bare line feed is written as CR LF";

    FileAreas::Write(path, "\xEF\xBB\xBFtext");
    file = LoadSave::fopen(path.c_str(), "rt");
    EXPECT_EQ(LoadSave::fgetc(file), 't') << "text reads start after the byte-order mark";
    LoadSave::fclose(file);
    file = LoadSave::fopen(path.c_str(), "rb");
    // 0xEF is 239, and as a signed byte 239 - 256 = -17. Binary mode keeps the mark that text mode
    // skipped.
    EXPECT_EQ(LoadSave::fgetc(file), -17) << "0xEF as a signed byte";
    LoadSave::fclose(file);

    FileAreas::Write(path, "0123456789");
    file = LoadSave::fopen(path.c_str(), "rw");
    LoadSave::fwrite("X", 1, 1, file);
    LoadSave::fclose(file);
    EXPECT_EQ(FileAreas::Read(path), "X123456789") << "rw changes the byte and keeps the rest";
    file = LoadSave::fopen(path.c_str(), "a+");
    LoadSave::fputs(file, "!");
    LoadSave::fclose(file);
    EXPECT_EQ(FileAreas::Read(path), "X123456789!");

    FileAreas::Write(path, "  2.5e1xyz");
    file = LoadSave::fopen(path.c_str(), "r");
    double value = 0;
    // The count covers the number, "2.5e1", without the two spaces skipped before it. Reading goes
    // on at the first character that is no part of the number.
    EXPECT_EQ(LoadSave::freadreal(file, &value), 5);
    EXPECT_EQ(value, 25.0);
    EXPECT_EQ(LoadSave::fgetc(file), 'x');
    // Returns the new position, where C's fseek returns zero. The text has ten bytes, so position
    // 9 is the last 'z' and the read after it meets the end.
    EXPECT_EQ(LoadSave::fseek(file, 1, 2), 9);
    EXPECT_EQ(LoadSave::fgetc(file), 'z');
    EXPECT_EQ(LoadSave::fgetc(file), -1);
    EXPECT_TRUE(LoadSave::zvfeof(file));
    LoadSave::fclose(file);
}

// A short read is a failed read: never a whole-size block whose tail is not the file's.
TEST_F(SaveAreaFilesTest, AFileThatIsNotARegularFileIsNotRead) {
    std::string pipe = areas.save + "/pipe";
    std::filesystem::create_directories(areas.save);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Starts at 7 so that the zero below shows the call set it. Opening a pipe without a writer in
    // the usual blocking way would hang the test here.
    int64_t size = 7;
    EXPECT_EQ(LoadSave::_ReadFile(pipe.c_str(), &size), nullptr) << "a named pipe is not waited on";
    EXPECT_EQ(size, 0);
}

// Kills a child process after a given number of bytes of a save: the file is the old one or the
// new one, never a mix and never short.
TEST_F(SaveAreaFilesTest, ASaveKilledAtAnyByteLeavesTheOldFileOrTheNewOne) {
    std::string path = areas.save + "/save.ovk";
    // Both length and letter differ from the new content, so a mix or a short file equals neither
    // string.
    std::string old(3000, 'o');
    std::string fresh(4000, 'n');
    // The kill points are before the write, after the first byte, midway, one byte short, after
    // the last byte, and -1 for no kill. At 4000 the old file is still expected: all bytes are
    // written by then, but the new file has not yet taken the old one's place.
    for (int64_t killAt :
         {int64_t{0}, int64_t{1}, int64_t{1500}, int64_t{3999}, int64_t{4000}, int64_t{-1}}) {
        FileAreas::Write(path, old);
        // The save runs in a child so that the kill ends only that process. The hooks set there
        // change the child's copy of memory and leave the test's own untouched.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Static because the hook lambda captures nothing, and a static can be used without a
            // capture.
            static int64_t stopAt;
            stopAt = killAt;
            // One byte per chunk makes the hook run after each byte, so a kill can hit any exact
            // count.
            LoadSave::g_WriteHooks.chunk = 1;
            LoadSave::g_WriteHooks.afterChunk = [](int64_t written) {
                if (written == stopAt) raise(SIGKILL);
            };
            // The hook first runs after a chunk is written, so a kill at zero bytes has to happen
            // here.
            if (killAt == 0) raise(SIGKILL);
            LoadSave::_WriteFile(path.c_str(), fresh.data(), static_cast<int64_t>(fresh.size()));
            // _exit skips the exit handlers and the output buffers copied from the parent, which
            // would otherwise run or print twice.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::string now = FileAreas::Read(path);
        if (killAt == -1) {
            EXPECT_EQ(now, fresh) << "a save that finished";
        } else {
            EXPECT_EQ(now, old) << "killed after " << killAt << " bytes";
        }
    }
}

// On a full file system the old file survives and the write reports failure.
TEST_F(SaveAreaFilesTest, AFullDiskKeepsTheOldFileAndReportsFailure) {
    std::string mount = areas.root + "/small";
    std::filesystem::create_directories(mount);
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    }
    // WriteFile and the buffer's save are given a path outside both areas, so the folder has to be
    // on the save list; otherwise they would fail for the name and not for the lack of room.
    AddToWhiteList(&g_SaveAreaFiles.saveWhitelist, (mount + "/").c_str(), true);
    std::string path = mount + "/save.ovk";
    // 20,000 bytes fit in the 64 KB file system and 200,000 do not, even with nothing else on it.
    std::string old(20000, 'o');
    ASSERT_TRUE(LoadSave::_WriteFile(path.c_str(), old.data(), static_cast<int64_t>(old.size())));
    std::string big(200000, 'n');
    EXPECT_FALSE(LoadSave::WriteFile(path.c_str(), big.data(), static_cast<int64_t>(big.size())));
    EXPECT_EQ(FileAreas::Read(path), old);
    IBuffer buffer(200000, eBuffer_Format_Fixed, 1);
    // Set by hand because nothing was written into the buffer.
    buffer.m_UsedSize = 200000;
    EXPECT_FALSE(buffer.Save(path.c_str(), 0, -1)) << "the buffer's save reports the failure too";
    EXPECT_EQ(FileAreas::Read(path), old);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mount)) leftovers += entry.path() != path;
    EXPECT_EQ(leftovers, 0) << "no temporary file is left behind";
    // Comes after the last read and after the directory walk has ended, since a file system with
    // open handles cannot be unmounted.
    umount(mount.c_str());
}

}  // namespace
