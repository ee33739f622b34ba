// The game as ./play runs it (the game's executable: the runner's own start-up, window and frame
// loop, with a probe in its step, tests/game/probe): after the boot, view 0 of the menu room has
// a camera of the room record's view, and a click at a window position reaches the room position
// that view shows there; a game named by a relative path, as ./play names it, finds its folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/booted_game.h"
#include "tests/run/runner_process.h"

namespace {

// A fresh folder for one start of the probe: the runner's working directory, with the save area
// under save/ (a window at scale 1: a first start takes full screen at scale 2).
std::string ProbeFolder() {
    char pattern[] = "/tmp/zv_probe_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    std::string folder = pattern;
    WriteWindowedSave(folder + "/save/zorvo");
    return folder;
}

// Runs the probe in the folder until it ends the game itself.
RunResult RunProbe(const std::vector<std::string>& arguments, const std::string& folder) {
    RunOptions options;
    options.endOnceStarted = false;
    // The software GL driver's own leaks (see the file) are not the game's.
    const char* before = getenv("LSAN_OPTIONS");
    std::string kept = before != nullptr ? before : "";
    setenv("LSAN_OPTIONS", "suppressions=" ZV_SOURCE_DIR "/tests/support/gl_driver_leaks.txt", 1);
    RunResult result = RunRunner(arguments, folder, options);
    if (before != nullptr)
        setenv("LSAN_OPTIONS", kept.c_str(), 1);
    else
        unsetenv("LSAN_OPTIONS");
    return result;
}

}  // namespace

TEST(PlayProbe, TheMenuRoomsView0HasItsCameraAndAClickReachesTheRoomThroughIt) {
    std::string folder = ProbeFolder();
    ASSERT_FALSE(folder.empty());
    RunResult result = RunProbe({"-game", DevDataGame()}, folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("probe: view 0 camera "), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("probe: view 0 camera -1"), std::string::npos)
        << "a camera" << result.output;
    EXPECT_NE(result.output.find(", width 668, height 356; the room record's view 668 x 356"),
              std::string::npos)
        << result.output;
    // The view at (1, -20), as the screen set-up's window layout puts it, one to one.
    EXPECT_NE(result.output.find("probe: a click at window (100, 50) reads mouse_x 101, mouse_y 30"),
              std::string::npos)
        << result.output;
}

// ./play names the game file relative to the project's folder. The game joins its folders onto
// working_directory, which the file functions would join onto the current folder once more if it
// were relative: the save area's character folder and the language folders were then never found.
TEST(PlayProbe, AGameNamedByARelativePathFindsItsFolders) {
    std::string folder = ProbeFolder();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory_symlink(std::filesystem::path(DevDataGame()).parent_path(),
                                              folder + "/devdata");
    std::filesystem::create_directories(folder + "/save/zorvo/character");
    std::ofstream(folder + "/save/zorvo/character/plain.ovk") << "[character]\nname=Plain\n";
    RunResult result = RunProbe({"-game", "devdata/game.ios"}, folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("probe: working_directory " + folder + "/devdata/\n"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("chara folder not found!"), std::string::npos) << result.output;
}
