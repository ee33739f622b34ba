// The game as ./play runs it (the game's executable: the runner's own start-up, window and frame
// loop, with a probe in its step, tests/game/probe): after the boot, view 0 of the menu room has
// a camera of the room record's view, and a click at a window position reaches the room position
// that view shows there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/game/booted_game.h"
#include "tests/run/runner_process.h"

TEST(PlayProbe, TheMenuRoomsView0HasItsCameraAndAClickReachesTheRoomThroughIt) {
    char pattern[] = "/tmp/zv_probe_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    // A window at scale 1 (a first start takes full screen at scale 2).
    WriteWindowedSave(folder + "/save/zorvo");
    RunOptions options;
    options.endOnceStarted = false;
    // The software GL driver's own leaks (see the file) are not the game's.
    const char* before = getenv("LSAN_OPTIONS");
    std::string kept = before != nullptr ? before : "";
    setenv("LSAN_OPTIONS", "suppressions=" ZV_SOURCE_DIR "/tests/support/gl_driver_leaks.txt", 1);
    RunResult result = RunRunner({"-game", DevDataGame()}, folder, options);
    if (before != nullptr)
        setenv("LSAN_OPTIONS", kept.c_str(), 1);
    else
        unsetenv("LSAN_OPTIONS");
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
