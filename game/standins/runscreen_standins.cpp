// Stand-ins for what the run screen calls of subsystems not built yet.
#include <array>
#include <cmath>

#include "game/standins/standins.h"

namespace {
ZVLiteral L_endgame_check_the_run_4717fc43("[endgame_check]: the run has ended");
constexpr int32_t kEndSound = 97;
}  // namespace

// Minimal form: the end-of-run bookkeeping (endgame_check): no codex, unlock or achievement is
// recorded; it says so on the console, stops all sound and plays the end sound.
ZVRValue& vql_Script_endgame_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_show_debug_message(L_endgame_check_the_run_4717fc43);
    FUNC(audio_stop_all);
    CALL(audio_play_sound_ext, kEndSound, 1, 0);
    return result;
}

// Minimal form: the end-of-run summary (endscreen_draw): nothing is drawn and it offers no
// "continue".
ZVRValue& vql_Script_endscreen_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: saving the run and leaving (playthrough_save): nothing is written; the run screen
// starts the end of the run, as after a save, and the save-and-leave ending is recorded.
ZVRValue& vql_Script_playthrough_save(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    WITH(game_objects::o_newgod) {
        VAR(endscreen) = true;
        CALL(endgame_check);
    }
    GVAR(death_screen) = 7;
    return result;
}
