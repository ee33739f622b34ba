// The school screen's option buttons (mystery_07_scripts): each call registers one option's button
// on the screen and carries the option out once the button was pressed. Only "lockers" takes the
// press with thing() (the click sound); the others clear thing_pressed to the number 0.
#include "game/scenes_school/scenes_school.h"

namespace {
ZVLiteral L_storage_option("storage option");
ZVLiteral L_lockers_option("lockers option");
ZVLiteral L_ritual_not_ready("ritual not ready");
ZVLiteral L_explore_option("explore option");
ZVLiteral L_peek_option("peek option");
ZVLiteral L_lockers("lockers");
ZVLiteral L_peek("peek");

constexpr int32_t kLockerRoomSound = 60;
constexpr int32_t kSchool = 2;
constexpr int32_t kStoragePanel = 232;  // o_card_storage
}  // namespace

namespace school {

void OptionButton(ZVObjectBase* self, ZVObjectBase* other, Option option, double x1, double y1, double x2,
                  double y2) {
    // Indexed by the value of Option, so the order must stay that of the enum: Option::kExplore is
    // 3 and picks "explore option". A swap in either place would run another option's branch.
    const ZVLiteral* const kNames[] = {&L_storage_option, &L_lockers_option, &L_ritual_not_ready,
                                       &L_explore_option, &L_peek_option};
    CALL(mystery_07_scripts, *kNames[static_cast<int>(option)], x1, y1, x2, y2);
}

}  // namespace school

// arg[0] names the option and arg[1] to arg[4] are the rectangle's corners x1, y1, x2, y2. The
// names differ, so one call enters at most one branch; an unknown name registers no button and
// returns the empty result.
ZVRValue& vql_Script_mystery_07_scripts(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    if (arg[0] == L_storage_option) {
        CALL(clickable, arg[1], arg[2], arg[3], arg[4], L_storage);
        if (VAR(thing_pressed) == L_storage) {
            VAR(thing_pressed) = 0;
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            // The new panel is held in a just long enough to set its back field.
            VAR(a) = CALL(instance_create, 0, 0, kStoragePanel);
            ZVAt(VAR(a), g_VAR_back) = L_die7;
        }
    }
    if (arg[0] == L_lockers_option) {
        CALL(clickable, arg[1], arg[2], arg[3], arg[4], L_lockers);
        if (VAR(thing_pressed) == L_lockers) {
            CALL(audio_play_sound_ext, kLockerRoomSound, 1, 0);
            // The music's gain goes to a fifth of volume_ini (0.5 gives 0.1) over 15 milliseconds,
            // and its pitch to 0.8, which also slows it.
            FUNC(audio_sound_gain, GVAR(music_mystery), 0.2 * GVAR(volume_ini), 15);
            FUNC(audio_sound_pitch, GVAR(music_mystery), 0.8);
            CALL(thing);
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            // Unlike storage and explore, this option keeps the screen instance and only raises a
            // global flag.
            GVAR(q07locker)[0] = true;
        }
    }
    if (arg[0] == L_ritual_not_ready) {
        CALL(clickable, arg[1], arg[2], arg[3], arg[4], L_ritual);
        if (VAR(thing_pressed) == L_ritual) {
            VAR(thing_pressed) = 0;
            CALL(log, school::Text(16));
        }
    }
    if (arg[0] == L_explore_option) {
        CALL(clickable, arg[1], arg[2], arg[3], arg[4], L_explore);
        if (VAR(thing_pressed) == L_explore) {
            VAR(thing_pressed) = 0;
            // Clears the input state before the screen is replaced, so that the same press is not
            // read again.
            FUNC(io_clear);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(draw_card_inv, kSchool);
        }
    }
    if (arg[0] == L_peek_option) {
        CALL(clickable, arg[1], arg[2], arg[3], arg[4], L_peek);
        if (VAR(thing_pressed) == L_peek) {
            VAR(thing_pressed) = 0;
            VAR(yyfade) = 0;
            VAR(movefade) = 1;
            // RitualOutcome uses this variable too: its glitch burst runs only while peek is 0.
            VAR(peek) = 1;
        }
    }
    return result;
}
