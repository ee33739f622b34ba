// Writers' temporary files: which names are theirs, and the start-up's sweep, which removes only
// the ones no writer holds, below the folder, without following links out of it.
#include "runner/platform/temporary_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryFilesTest, TheNamesOfTheWritersFiles) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {".save.ovk.saving-Ab3xZ9", true},
        {".x.saving-000000", true},
        {"hello.txt.download-q1W2e3", true},
        {"a.download-zzzzzz", true},
        {"save.ovk.saving-Ab3xZ9", false},    // a save's temporary file begins with a dot
        {".saving-Ab3xZ9", false},            // names no file
        {".save.ovk.saving-Ab3xZ", false},    // five characters
        {".save.ovk.saving-Ab3xZ99", false},  // seven
        {".save.ovk.saving-Ab3x.9", false},
        {".download-abcdef", false},
        {"save.ovk", false},
        {"notes.download-later.txt", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
}

class TemporarySweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv_sweep_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root + "/save/deep/er");
        fs::create_directories(root + "/outside");
    }
    void TearDown() override { fs::remove_all(root); }
    static void Write(const std::string& path) { std::ofstream{path} << "bytes"; }
    std::string root;
};

TEST_F(TemporarySweepTest, RemovesTheFilesNoWriterHoldsAndNothingElse) {
    const std::string save = root + "/save";
    const char* stale[] = {"/.save.ovk.saving-AAAAAA", "/deep/er/.x.ovk.saving-BBBBBB",
                           "/deep/picture.png.download-CCCCCC"};
    for (const char* name : stale) Write(save + name);
    const char* kept[] = {"/save.ovk", "/deep/.save.ovk.saving-short", "/deep/er/notes.txt"};
    for (const char* name : kept) Write(save + name);
    // A folder and a link named like temporary files, the link to a file outside the area.
    fs::create_directories(save + "/.folder.saving-DDDDDD");
    Write(root + "/outside/.victim.saving-EEEEEE");
    fs::create_symlink(root + "/outside/.victim.saving-EEEEEE", save + "/.link.saving-FFFFFF");
    fs::create_directory_symlink(root + "/outside", save + "/deep/out");
    // One being written now.
    std::string live = save + "/.live.ovk.saving-XXXXXX";
    int held = OpenLockedTemporary(live);
    ASSERT_GE(held, 0);

    TemporarySweep sweep = RemoveStaleTemporaries(save);
    EXPECT_EQ(sweep.removed, 3);
    EXPECT_FALSE(sweep.stopped);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(save + name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(save + name)) << name;
    EXPECT_TRUE(fs::is_directory(save + "/.folder.saving-DDDDDD"));
    EXPECT_TRUE(fs::is_symlink(save + "/.link.saving-FFFFFF"));
    EXPECT_TRUE(fs::exists(root + "/outside/.victim.saving-EEEEEE")) << "links are not followed";
    EXPECT_TRUE(fs::exists(live));
    close(held);
    EXPECT_EQ(RemoveStaleTemporaries(save).removed, 1);
    EXPECT_EQ(RemoveStaleTemporaries(root + "/none").removed, 0) << "a missing folder";
}

// Folders nested deeper than the sweep looks are left, and it says so.
TEST_F(TemporarySweepTest, TheWalkIsBounded) {
    std::string folder = root + "/save";
    for (int depth = 0; depth <= kMostSweptDepth + 2; ++depth) folder += "/d";
    fs::create_directories(folder);
    Write(folder + "/.x.saving-AAAAAA");
    TemporarySweep sweep = RemoveStaleTemporaries(root + "/save");
    EXPECT_TRUE(sweep.stopped);
    EXPECT_EQ(sweep.removed, 0);
    EXPECT_TRUE(fs::exists(folder + "/.x.saving-AAAAAA"));
}

}  // namespace
