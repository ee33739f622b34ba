// The school roof `card_action_rooftop`, reached from the gossip spot: on opening it logs the state
// of two ritual flags; "optiona" and "optionb" log the sights, "optionc" goes back down to a new
// gossip card.
#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_optiona("optiona");
ZVLiteral L_optionb("optionb");
ZVLiteral L_optionc("optionc");
ZVLiteral L_colon_sp_lt2(": <<");
ZVLiteral L_dot3_sp("... ");
ZVLiteral L_dot3_gt2("...>>");

constexpr int32_t kGossip = 240;
constexpr int32_t kWeatherSprite = 173;
constexpr int32_t kRoof = 34;
constexpr int32_t kRain = 65;

ZVRValue Other(int entry) {
    return actioncards::Text(g_VAR_trnsl_add_other, entry);
}

//> (ritual[0][k] == 1) ? scrScript(117, global.LOC_cbt) : scrScript(119, global.LOC_cbt)
ZVRValue FlagWord(ZVObjectBase* self, ZVObjectBase* other, int k) {
    // A flag that is neither 0 nor 1 reads as an unlit one.
    return CALL(scrScript, GVAR(ritual)[0][k] == 1 ? 117 : 119, GVAR(LOC_cbt));
}

// The box is 17 by 17 with a fixed top of 258, so only the left edge varies. It must match the
// clickables in Draw, at 10, 30 and 50, or the caption would name the wrong button.
bool Over(ZVObjectBase* self, ZVObjectBase* other, int left) {
    return ZVBool(CALL(check_mousehover, left, 258, left + 17, 275));
}
}  // namespace

//> (card_action_rooftop: Create)
void vql_Object_card_action_rooftop_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    // The captions are looked up once here; Draw only chooses which of them to show.
    VAR(option_a) = Other(2);
    VAR(option_b) = Other(3);
    VAR(option_c) = Other(4);
    VAR(thing_pressed) = L_empty;
    // Entries 1 and 2 of the first ritual row are reported. If the first is 1 and the second 0,
    // the line has the heading, ": <<", the word of row 117, "... ", the word of row 119 and
    // "...>>".
    CALL(log, CALL(scrScript, 127, GVAR(LOC_dec)) + L_colon_sp_lt2 + FlagWord(self, other, 1) + L_dot3_sp +
                  FlagWord(self, other, 2) + L_dot3_gt2);
}

//> (card_action_rooftop: Step)
void vql_Object_card_action_rooftop_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (card_action_rooftop: Draw)
void vql_Object_card_action_rooftop_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Painted from back to front: sky and weather, roof frame 0, rain, then roof frame 1. The rain
    // thus falls in front of one roof layer and behind the other.
    ZVVQL_draw_sprite(self, kWeatherSprite, 0, 0, 0);
    CALL(script_weather_draw, 2);
    ZVVQL_draw_sprite(self, kRoof, 0, 0, 0);
    if (ZVAt(game_objects::mac_town, g_VAR_weather) == 1) {
        const float step = static_cast<float>(ZVReal(ZVAt(game_objects::mac_town, g_VAR_step)));
        // Two copies, 128 apart in height, cover the view from top to bottom. Both use the same
        // step, so they animate together.
        ZVVQL_draw_sprite(self, kRain, step, 0, 10);
        ZVVQL_draw_sprite(self, kRain, step, 0, 138);
    }
    ZVVQL_draw_sprite(self, kRoof, 1, 0, 0);
    CALL(clickable, 10, 258, 27, 275, L_optiona);
    CALL(clickable, 30, 258, 47, 275, L_optionb);
    CALL(clickable, 50, 258, 67, 275, L_optionc);
    if (VAR(thing_pressed) == L_optionb) {
        CALL(thing);
        CALL(log, Other(5));
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    if (VAR(thing_pressed) == L_optiona) {
        CALL(thing);
        CALL(log, Other(6));
        CALL(log, Other(7));
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    // seen is set on every draw, and the last branch empties it, so no caption remains once the
    // mouse has moved away.
    if (Over(self, other, 10))
        VAR(seen) = VAR(option_a);
    else if (Over(self, other, 30))
        VAR(seen) = VAR(option_b);
    else if (Over(self, other, 50))
        VAR(seen) = VAR(option_c);
    else
        VAR(seen) = L_empty;
    if (VAR(thing_pressed) == L_optionc) {
        CALL(thing);
        // Destroying the instance does not end the running event: the gossip card is still created
        // and the caption below is drawn once more from this instance's variables.
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kGossip);
    }
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(draw_text_zur, 169, 267 + GVAR(newvalign)[2], VAR(seen), 1);
}
