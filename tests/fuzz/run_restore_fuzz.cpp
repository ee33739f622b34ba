// Feeds arbitrary bytes to the game as a player's edited save.ovk holding a run to continue, and
// continues it as a player does: the game restarts and its loader reads the file; where the title
// offers "continue", it is pressed, the old-god screen restores the run and its god card's
// "continue" is pressed, and the run screen plays its first frames. The oracle: no script error
// ends the game, and the restored run holds only finite numbers where a run counts (doom, funds,
// stamina, reason, level, the attributes) and a difficulty from 0 to 4. Nothing may read or
// write outside its bounds. The work of an input is bounded by the frames each stage may take.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "tests/fuzz/game_boot.h"
#include "tests/game/run_fixture.h"

namespace {

constexpr int kRestartFrames = 240;  // from the restart to the title
constexpr int kRestoreFrames = 600;  // from the title's "continue" to the restored run
constexpr int kRunFrames = 60;       // of the run screen

void Fail(PlayHarness& play, const char* what) {
    fprintf(stderr, "run_restore_fuzz: %s\n%s\n", what, play.EndReport().c_str());
    abort();
}

double NumberOf(const ZVRValue& value) {
    return value.Kind() == VALUE_STRING ? std::strtod(ZVText(value), nullptr) : Number(value);
}

void CheckRun(PlayHarness& play) {
    for (const char* global :
         {"doom", "funds", "body", "sanity", "body_max", "sanity_max", "level", "strength", "dexterity",
          "perception", "knowledge", "charisma", "experience"}) {
        if (!std::isfinite(NumberOf(play.Global(global)))) {
            fprintf(stderr, "run_restore_fuzz: %s is not finite\n", global);
            abort();
        }
    }
    const double difficulty = NumberOf(play.Global("difficulty"));
    if (!(difficulty >= 0 && difficulty <= 4)) {
        fprintf(stderr, "run_restore_fuzz: difficulty %f\n", difficulty);
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    PlayHarness& play = BootedGame();
    std::ofstream(BootedSaveArea() + "save.ovk", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ZVVQL_game_restart();
    if (play.StepUntil([&] { return play.RoomIndex() != 2; }, kRestartFrames) < 0 ||
        play.StepUntil([&] { return play.RoomIndex() == 2; }, kRestartFrames) < 0 || play.GameEnded())
        Fail(play, "the game did not come back to its title");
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
    if (play.GameEnded()) Fail(play, "the restore ended the game");
    if (Number(play.Global("can_load")) != 0) return 0;
    CheckRun(play);
    for (int frame = 0; frame < kRunFrames && !play.GameEnded(); ++frame) {
        if (player.SelectionScreenLeft() && player.Button("continue").has_value())
            player.PressButton("continue", 10);
        play.Step();
    }
    if (play.GameEnded()) Fail(play, "the continued run ended the game");
    CheckRun(play);
    return 0;
}
