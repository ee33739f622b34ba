// The hospital corridor q008_hospitalcorridor: one page of the stage's text over the scene's own
// picture and a button, pressed by its raw rectangle (no gamepad target, no click sound), that leads
// to the hospital map.
#include "game/scenes_hospital/scenes_hospital.h"

namespace {
constexpr int32_t kLeaveSound = 42;
// The pages by mystery_timer 1 to 7: the picture's frame and the text's element of mystery08 (page
// 4 shows frame 2 while a curious package is held).
struct Page {
    int frame, text;
};
constexpr Page kPages[] = {{2, 10}, {2, 11}, {2, 11}, {3, 12}, {2, 13}, {2, 12}, {3, 14}};
constexpr int kPackagePage = 4;
}  // namespace

void vql_Object_q008_hospitalcorridor_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
}

void vql_Object_q008_hospitalcorridor_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> if (global.mystery_timer == <k>) { draw_sprite(sprite_index, <frame>, 0, 0); text_init(2, c_white, 1, 0);
    //>     draw_text(371, 105, string_hash_to_newline(_transl.mystery08[<text>])); text_init(2, c_black, 1, 1);
    //>     draw_text(441, 266, scrScript(12, global.LOC_ui)); script_button(379, 253, 507, 283); }  // kPages
    for (int k = 1; k <= 7; ++k) {
        if (!(GVAR(mystery_timer) == k)) continue;
        const Page& page = kPages[k - 1];
        const int frame = k == kPackagePage && GVAR(item_curiouspackage) > 0 ? 2 : page.frame;
        ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(frame), 0, 0);
        CALL(text_init, 2, c_white, fa_center, fa_top);
        FUNC(draw_text, 371, 105,
             FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_mystery08)[page.text]));
        CALL(text_init, 2, c_black, fa_center, fa_middle);
        FUNC(draw_text, 441, 266, CALL(scrScript, 12, GVAR(LOC_ui)));
        CALL(script_button, 379, 253, 507, 283);
    }
    const double mx = ZVReal(VAR(mouse_x)), my = ZVReal(VAR(mouse_y));
    if (ZVBool(FUNC(mouse_check_button_pressed, 1)) && 379 < mx && mx < 507 && 253 < my && my < 283) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, game_objects::q008_map);
        CALL(audio_play_sound_ext, kLeaveSound, 1, 0);
    }
}
