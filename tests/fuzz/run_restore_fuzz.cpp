// Feeds arbitrary bytes to the game as a player's edited save.ovk holding a run to continue, and
// continues it as a player does: the game restarts and its loader reads the file; where the title
// offers "continue", it is pressed, the old-god screen restores the run and its god card's
// "continue" is pressed, and the run screen plays its first frames. The oracle: no script error
// ends the game, and the restored run holds only finite numbers where a run counts (doom, funds,
// stamina, reason, level, the attributes) and a difficulty from 0 to 4. Nothing may read or
// write outside its bounds. The work of an input is bounded by the frames each stage may take.
#include <cstdint>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "tests/fuzz/custom_play.h"

namespace {

constexpr char kFuzzer[] = "run_restore_fuzz";
constexpr int kRestoreFrames = 600;  // from the title's "continue" to the restored run
constexpr int kRunFrames = 60;       // of the run screen

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    PlayHarness& play = BootedGame();
    custom_play::WriteFile(BootedSaveArea() + "save.ovk", data, size);
    if (!custom_play::RestartToTitle(play))
        custom_play::Fail(kFuzzer, play, "the game did not come back to its title");
    if (Number(play.Global("can_load")) != 1) return 0;

    RunPlayer player(play);
    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    player.PressAt(middleX, middleY);
    player.PressAt(middleX, middleY);
    if (!player.Button("continue").has_value())
        play.StepUntil([&] { return player.Button("continue").has_value(); }, 60);
    if (!player.Button("continue").has_value()) return 0;
    player.PressButton("continue", 60);
    play.StepUntil(
        [&] { return Number(play.Global("game_loaded")) == 1 && Number(play.Global("can_load")) == 0; },
        kRestoreFrames);
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the restore ended the game");
    if (Number(play.Global("can_load")) != 0) return 0;
    custom_play::CheckRun(kFuzzer, play);
    for (int frame = 0; frame < kRunFrames && !play.GameEnded(); ++frame) {
        if (player.SelectionScreenLeft() && player.Button("continue").has_value())
            player.PressButton("continue", 10);
        play.Step();
    }
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the continued run ended the game");
    custom_play::CheckRun(kFuzzer, play);
    return 0;
}
