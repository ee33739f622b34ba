// The dormant god's card (cardgod_random): one of three dormant gods, drawn when a continued run
// brings back god 99. It leaves through the god cards' own button and "continue", which already
// hand the dormant god to the run screen.
#include "game/godselect/godselect.h"
#include "game/runstart/runstart.h"

namespace {
ZVLiteral L_you_ve_attracted_the_cbf6cace("you've attracted the attention of ");
ZVLiteral L_EDOGA_dash_ARAN_comma_sp_THE_WHITE_WORM("EDOGA-ARAN, THE WHITE WORM");
ZVLiteral L_KEEPER_OF_SECRETS("KEEPER OF SECRETS");
ZVLiteral L_LADY_OF_THE_DESERT("LADY OF THE DESERT");
}  // namespace

//> global.godname = "";
//> god_image = choose(30, 31, 32);
//> if (god_image == 30) global.godname = "EDOGA-ARAN, THE WHITE WORM";
//> if (god_image == 31) global.godname = "KEEPER OF SECRETS";
//> if (god_image == 32) global.godname = "LADY OF THE DESERT";
//> x = 85; y = 24;
//> aa = instance_create(0, 0, o_curtain_big); aa.depth = -1000;
//> aa = instance_create(512, 0, o_curtain_big); aa.depth = -1000;
//> aa = instance_create(0, 288, o_curtain_big); aa.depth = -1000;
//> aa = instance_create(512, 288, o_curtain_big); aa.depth = -1000;
//> global.chosen_god = 99;
//> click_init();
void vql_Object_cardgod_random_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(godname) = L_empty;
    VAR(god_image) = ZVChoose(30, 31, 32);
    if (VAR(god_image) == 30) GVAR(godname) = L_EDOGA_dash_ARAN_comma_sp_THE_WHITE_WORM;
    if (VAR(god_image) == 31) GVAR(godname) = L_KEEPER_OF_SECRETS;
    if (VAR(god_image) == 32) GVAR(godname) = L_LADY_OF_THE_DESERT;
    VAR(x) = 85;
    VAR(y) = 24;
    QuadrantCurtains(self, other, -1000);
    GVAR(chosen_god) = 99;
    // The card leaves through the god cards' button, which needs the click state.
    CALL(click_init);
}

//> draw_sprite_ext(75, 0, 0, 0, 683, 336, 0, c_black, 1);
//> draw_sprite(sprite_index, god_image, x, y);
//> text_init(7, c_white, fa_center, fa_top);
//> draw_text(x + 256, y - 20, string_hash_to_newline("you've attracted the attention of " + string(global.godname)));
//> <the god cards' button and continue>
void vql_Object_cardgod_random_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, 75, 0, 0, 0, 683, 336, 0, c_black, 1);
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), static_cast<float>(ZVReal(VAR(god_image))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    CALL(text_init, 7, c_white, fa_center, fa_top);
    FUNC(draw_text, VAR(x) + 256, VAR(y) - 20,
         FUNC(string_hash_to_newline, L_you_ve_attracted_the_cbf6cace + FUNC(string, GVAR(godname))));
    GodCardButton(self, other, CALL(scrScript, 12, GVAR(LOC_ui)));
    GodCardContinue(self, other);
}
