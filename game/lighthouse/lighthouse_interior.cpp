// The lighthouse interior `card_lighthouseinterior`, at the foot of the climb: "rest" (STAMINA and
// REASON back for doom, as often as the player likes), "storage" (the home storage page) and
// "climb", which starts the chain of the lighthouse deck's cards, one a floor, up to the ending
// scene. There is no way back to the town.
#include "game/lighthouse/lighthouse.h"

namespace {
ZVLiteral L_climb("climb");
ZVLiteral L_eh("eh");

constexpr int32_t kTownMusic = 56;
// The ending scene draws from this same sprite index under its own constant, so a change of the
// picture touches both ends of the climb.
constexpr int32_t kHall = 281;
constexpr int32_t kMysteryTrack = 13;
constexpr int32_t kCombatTrack = 14;
constexpr int kLighthouseDeck = 20;
constexpr int kRestDoom = 2;

// Runs inside Draw, so input is handled here too: the hover text is chosen and presses are acted
// on between the drawing of the hall and the drawing of the text.
void Hall(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kHall, 0, 0, 0);
    CALL(draw_wavy, 0, 0, kHall, 4, 2, 0.05, VAR(sinus));
    ZVVQL_draw_sprite(self, kHall, 3, 0, 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 374, 36, lighthouse::Text(0), VAR(sep), 240);
    CALL(clickable, 251, 147, 268, 164, L_storage);
    CALL(clickable, 271, 147, 288, 164, L_rest);
    CALL(clickable, 291, 147, 308, 164, L_climb);
    // These boxes repeat the three button boxes above and must move with them. The final else
    // empties the text once the mouse leaves, or the last hint would stay.
    if (ZVBool(CALL(check_mousehover, 251, 147, 268, 164)))
        VAR(shown) = lighthouse::Text(1);
    else if (ZVBool(CALL(check_mousehover, 271, 147, 288, 164)))
        VAR(shown) = lighthouse::Text(2);
    else if (ZVBool(CALL(check_mousehover, 291, 147, 308, 164)))
        VAR(shown) = lighthouse::Text(3);
    else
        VAR(shown) = L_empty;
    // Both losses are passed as -1, which gives a point back; the price is 2 doom a press.
    if (VAR(thing_pressed) == L_rest) {
        CALL(thing);
        CALL(event_stamina_loss, -1);
        CALL(event_reason_loss, -1);
        CALL(doom_add, kRestDoom);
        CALL(log, lighthouse::Text(4));
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    }
    if (VAR(thing_pressed) == L_storage) {
        CALL(thing);
        // Draw tests for tab 1 after the hall returns, so the storage page is already drawn over
        // the hall in this same frame.
        VAR(tab) = 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
    }
    if (VAR(thing_pressed) == L_climb) {
        CALL(thing);
        // Destroying the instance does not end the event: the lines below still run, and ii is
        // still written on this card.
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        VAR(ii) = CALL(instance_create, 0, 0, game_objects::o_investigating);
        GVAR(location) = kLighthouseDeck;
        // The deck number goes both to the global and to the new instance's own variable, and only
        // after that instance has been created.
        ZVAt(VAR(ii), g_VAR_location) = kLighthouseDeck;
        GVAR(mystery_timer) += 1;
    }
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, lighthouse::Text(5), 0, 2, 0);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    // Shows the hint picked above, so it has to come after the hover tests. No branch here answers
    // to its id.
    CALL(clickable_text, 311, 148, 497, 163, L_eh, 0, GVAR(newvalign)[2], VAR(shown));
    ZVVQL_draw_sprite_ext(self, 0, 142, 11, 36, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, 100, 0, 322, 4, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, 0, 26, 11, 59, 1, 1, 0, c_white, 1);
}
}  // namespace

//> (card_lighthouseinterior: Create)
void vql_Object_card_lighthouseinterior_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(location) = L_empty;
    VAR(event_location) = L_empty;
    VAR(sinus) = 0;
    VAR(tab) = 0;
    GVAR(mystery_timer) = 0;
    GVAR(mystery_location) = L_lighthouse;
    ZVAt(game_objects::overload, g_VAR_event_teraz) = 0;
    ZVAt(game_objects::overload, g_VAR_event_max) = 99;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    // The old tracks must be stopped before the two globals are reassigned below, since those
    // globals are what names them.
    FUNC(audio_stop_sound, kTownMusic);
    FUNC(audio_stop_sound, GVAR(music_mystery));
    FUNC(audio_stop_sound, GVAR(music_combat));
    GVAR(music_mystery) = kMysteryTrack;
    GVAR(music_combat) = kCombatTrack;
    FUNC(audio_play_sound, GVAR(music_mystery), 1, true);
    FUNC(audio_play_sound, GVAR(music_combat), 1, true);
    // Both tracks loop from the start, with combat silent: at a volume of 0.8 the gains are 0 for
    // combat and 0.8 for mystery.
    FUNC(audio_sound_gain, GVAR(music_combat), GVAR(volume_ini) * 0, 0);
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * 1, 0);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.8);
}

//> (card_lighthouseinterior: Step)
void vql_Object_card_lighthouseinterior_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
}

//> (card_lighthouseinterior: Draw)
//> if (tab == 0) <the hall>
//> if (tab == 1) { scriptstorage_basic(); if (thing_pressed == "back") { thing(); tab = 0; instance_create(0, 0, o_curtain_square); } }
void vql_Object_card_lighthouseinterior_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == 0) Hall(self, other);
    if (VAR(tab) == 1) {
        CALL(scriptstorage_basic);
        if (VAR(thing_pressed) == L_back) {
            CALL(thing);
            // The test for tab 0 has already passed in this event, so the hall returns with the
            // next Draw.
            VAR(tab) = 0;
            CALL(instance_create, 0, 0, game_objects::o_curtain_square);
        }
    }
}
