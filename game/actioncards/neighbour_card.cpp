// The neighbour `card_action_neighbor`: her picture, a line that follows how things stand with her
// (an ally, her mystery in the run or not, the investigator who does not know her), and "exit".
// Under old god 5 every visit after the first costs doom.
#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_button("button");
ZVLiteral L_lt2_sp_question_dot3_sp_gt2("<< ?... >>");

constexpr int32_t kSide = 42;
constexpr int32_t kNeighbour = 308;
constexpr int kStranger = 150;
constexpr int kYgothaeg = 5;

ZVRValue Kana(int entry) {
    return actioncards::Text(g_VAR_trnsl_add_kana, entry);
}
}  // namespace

//> (card_action_neighbor: Create)
void vql_Object_card_action_neighbor_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    VAR(event_location) = L_empty;
    VAR(location) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    if (GVAR(ally_kana) > 0)
        VAR(text) = Kana(2);
    else if (GVAR(mystery_neighbor) == 0)
        VAR(text) = Kana(3);
    else if (GVAR(mystery_neighbor) == 1)
        VAR(text) = Kana(4);
    if (GVAR(char_portrait) == kStranger) VAR(text) = L_lt2_sp_question_dot3_sp_gt2;
    if (GVAR(chosen_god) == kYgothaeg) {
        if (GVAR(free_ygothaeg_kana) == 0) {
            GVAR(free_ygothaeg_kana) = 1;
        } else {
            CALL(doom_add, 1);
            CALL(log, ZVAt(game_objects::_transl, g_VAR_oldgod_mytext)[8]);
        }
    }
}

//> (card_action_neighbor: Alarm 0)
void vql_Object_card_action_neighbor_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_neighbor: Step)
void vql_Object_card_action_neighbor_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, false);
}

//> (card_action_neighbor: Draw)
//> var caption = scrScript(12, global.LOC_ui);
//> draw_sprite_ext(308, global.mystery_neighbor == 1 ? 1 : (global.char_portrait == 150 ? 2 : 0), 0, 0, 1, 1, 0, c_white, 1);
void vql_Object_card_action_neighbor_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue caption = CALL(scrScript, 12, GVAR(LOC_ui));
    ZVVQL_draw_sprite(self, kSide, 0, 353, 0);
    if (GVAR(mystery_neighbor) == 0)
        ZVVQL_draw_sprite_ext(self, kNeighbour, GVAR(char_portrait) == kStranger ? 2.0f : 0.0f, 0, 0, 1, 1, 0,
                              c_white, 1);
    if (GVAR(mystery_neighbor) == 1) ZVVQL_draw_sprite_ext(self, kNeighbour, 1, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, Kana(0), 0);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Kana(1), VAR(sep), 140);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, VAR(text), VAR(sep), 140);
    CALL(clickable, 424, 196, 441, 213, L_exit);
    CALL(clickable, 300, 157, 318, 169, L_button);
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        CALL(draw_card, 0);
    }
    VAR(shown) = ZVBool(CALL(check_mousehover, 424, 196, 441, 213)) ? caption : ZVRValue(L_empty);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, VAR(shown), VAR(sep), 140);
}
