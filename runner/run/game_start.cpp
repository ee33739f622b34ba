#include "runner/run/game_start.h"

#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/room_order.h"
#include "runner/platform/console.h"
#include "runner/platform/platform_hooks.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"
#include "runner/run/header_chunk.h"
#include "runner/run/options_chunk.h"
#include "runner/run/script_run.h"

bool PrepareGame() {
    if (g_pWADHeader == nullptr) {
        ShowMessage(kNoHeaderMessage);
        return false;
    }
    Game_Prepare();
    init_csol->Output("Script_Prepare() \n");
    if (!Script_Prepare()) {
        ShowMessage(kScriptsFailedMessage);
        return false;
    }
    init_csol->Output("Room_Prepare() \n");
    if (!Room_Prepare()) {
        ShowMessage(kNoRoomMessage);
        return false;
    }
    init_csol->Output("Finished PrepareGame() \n");
    return true;
}

void Game_Prepare() {
    if (g_fNewRuntime) {
        Draw_Color = g_InitialDrawColor;
        g_GameTimer.SetFrameRate(g_WadGameSpeed);
    }
}

void Run_Start() {
    // The first room starts here (once) when rooms can be started.
    if (!Run_Running) Run_Running = true;
    Fps = 0;
    ProcessMessages();
}

void Run_EndGame() {
    Run_Running = false;
}
