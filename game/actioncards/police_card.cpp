// The police station `card_actionpolicestation`: entry costs doom; the patrol car is sent to a
// district (its threat down by 1 while the car stays, the district it leaves gets its point back),
// clues are traded (12 experience for 1 fund), the handcuffs taken from the drawer once a run.
#include <array>

#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_clues("clues");
ZVLiteral L_drawer("drawer");
ZVLiteral L_No_one_will_notice_you_took_it_dot3("No one will notice you took it...");

constexpr int32_t kPicture = 38;
constexpr int32_t kSide = 35;
constexpr int32_t kHandcuffs = 675;
constexpr int32_t kDrawerSound = 36;
constexpr int kYgothaeg = 5;
constexpr int kTradeExperience = 12;

// A district's patrol button: its id, its top-left corner, its district index and the row of
// LOC_add that names it in the help text; in the order the buttons are offered and tested.
struct District {
    // Refers to one of the literals declared below. The same object names the clickable in Draw
    // and is what thing_pressed is compared with, so a press always leads back to its own row.
    const ZVLiteral& id;
    int left, top;
    int index;
    int helpRow;
};
ZVLiteral L_patrol_apartment("patrol_apartment");
ZVLiteral L_patrol_downtown("patrol_downtown");
ZVLiteral L_patrol_school("patrol_school");
ZVLiteral L_patrol_hospital("patrol_hospital");
ZVLiteral L_patrol_seaside("patrol_seaside");
ZVLiteral L_patrol_forest("patrol_forest");
ZVLiteral L_patrol_mansion("patrol_mansion");
ZVLiteral L_patrol_village("patrol_village");
// No row has index 0, because policeCar uses 0 for "no car out". For indexes 1 to 7 the help row
// is the index plus 226 (the hospital, 3, has row 229), but the apartment pairs index 9 with row
// 234, so the row is stored and not computed.
const std::array<District, 8> kDistricts = {{{L_patrol_apartment, 361, 178, 9, 234},
                                             {L_patrol_downtown, 381, 178, 1, 227},
                                             {L_patrol_school, 401, 178, 2, 228},
                                             {L_patrol_hospital, 421, 178, 3, 229},
                                             {L_patrol_seaside, 361, 198, 4, 230},
                                             {L_patrol_forest, 381, 198, 5, 231},
                                             {L_patrol_mansion, 401, 198, 6, 232},
                                             {L_patrol_village, 421, 198, 7, 233}}};
// Width and height of a district button. Columns start 20 apart, so the button at 361 ends at 378
// and the next begins at 381: no point lies in two of them.
constexpr int kButton = 17;

ZVRValue Police(int entry) {
    return actioncards::Text(g_VAR_trnsl_police, entry);
}

// True while at least one of the three panels exists. Draw then leaves out the district, clues and
// exit buttons, so a click meant for the panel cannot also work the card beneath it.
bool PanelOpen(ZVObjectBase* self, ZVObjectBase* other) {
    return ZVVQL_instance_exists(self, other, actioncards::kItemPanel) ||
           ZVVQL_instance_exists(self, other, actioncards::kSpellPanel) ||
           ZVVQL_instance_exists(self, other, actioncards::kStatusPanel);
}

//> if (thing_pressed == <id>) { thing(); if (global.policeCar != 0) { global.map_threat[global.policeCar] += 1; global.policeCar = 0; }
//>     if (global.map_threat[<d>] != 0) { global.map_threat[<d>] -= 1; global.policeCar = <d>; text = _transl.trnsl_police[7]; } }  // each of kDistricts
void Patrol(ZVObjectBase* self, ZVObjectBase* other, const District& district) {
    CALL(thing);
    // The old district gets its point back before the new one is tested. Choosing the district
    // where the car already stands therefore changes nothing: a threat of 2 goes to 3 here, then
    // back to 2 below.
    if (GVAR(policeCar) != 0) {
        GVAR(map_threat)[GVAR(policeCar)] += 1;
        GVAR(policeCar) = 0;
    }
    // A district at 0 has nothing to take away, and the test keeps its threat from going negative.
    // In that case the car stays recalled, with policeCar at 0, and the text is unchanged.
    if (GVAR(map_threat)[district.index] != 0) {
        GVAR(map_threat)[district.index] -= 1;
        GVAR(policeCar) = district.index;
        VAR(text) = Police(7);
    }
}

void HoverHelp(ZVObjectBase* self, ZVObjectBase* other) {
    // Rebuilt on each draw, so the help vanishes as soon as the mouse leaves a button. The
    // district test looks only at position, not at threat, so a greyed district still shows its
    // help.
    VAR(shown) = L_empty;
    bool found = false;
    for (const District& d : kDistricts) {
        if (ZVBool(CALL(check_mouse, d.left, d.top, d.left + kButton, d.top + kButton))) {
            VAR(shown) = Police(3) + L_hash_lparen + CALL(scrScript, d.helpRow, GVAR(LOC_add)) + L_rparen;
            found = true;
            break;
        }
    }
    if (!found && ZVBool(CALL(check_mouse, 464, 196, 481, 213)))
        VAR(shown) = Police(5);
    else if (!found && ZVBool(CALL(check_mouse, 486, 196, 503, 213)))
        VAR(shown) = Police(6);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, VAR(shown), VAR(sep), 146);
}
}  // namespace

//> (card_actionpolicestation: Create)
void vql_Object_card_actionpolicestation_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    // Set when clues are asked for and not cleared again in this card, so the extra picture frame
    // stays until the card is left.
    VAR(policeman_show) = false;
    VAR(event_location) = L_empty;
    VAR(thing_pressed) = L_empty;
    CALL(doom_add, 1);
    VAR(text) = Police(0);
    // Under this god the first visit only sets the flag. From the second on, this point comes on
    // top of the one added above, so a visit costs 2 doom and leaves a log line.
    if (GVAR(chosen_god) == kYgothaeg) {
        if (GVAR(free_ygothaeg_police) == 0) {
            GVAR(free_ygothaeg_police) = 1;
        } else {
            CALL(doom_add, 1);
            CALL(log, ZVAt(game_objects::_transl, g_VAR_oldgod_mytext)[8]);
        }
    }
}

//> (card_actionpolicestation: Alarm 0)
void vql_Object_card_actionpolicestation_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_actionpolicestation: Step)
void vql_Object_card_actionpolicestation_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, true);
}

//> (card_actionpolicestation: Draw)
void vql_Object_card_actionpolicestation_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, kPicture, 0, 0, 0, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kSide, 1, 353, 0, 1, 1, 0, c_white, 1);
    if (VAR(policeman_show) == ZVRValue(true))
        ZVVQL_draw_sprite_ext(self, kPicture, 1, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 12, Police(1));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Police(2), VAR(sep), 144);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    // Each # in the text becomes a line break here, at drawing time; the stored text keeps its #
    // signs.
    CALL(draw_text_hext, 432, 74, FUNC(string_hash_to_newline, VAR(text)), VAR(sep), 145);
    // The flag is tested where the hotspot is offered, not where the press is handled. Once the
    // handcuffs are taken, the drawer can no longer be clicked.
    if (GVAR(found_handcuffs) == 0) CALL(clickable, 163, 139, 184, 148, L_drawer);
    if (VAR(thing_pressed) == L_drawer) {
        CALL(thing);
        CALL(newcard_item, kHandcuffs);
        GVAR(found_handcuffs) = 1;
        // The line is a single literal and not a row of the translated texts, so it is logged for
        // language 0 alone. The item and the sound come in every language.
        if (GVAR(language) == 0) CALL(log, L_No_one_will_notice_you_took_it_dot3);
        CALL(audio_play_sound_ext, kDrawerSound, 1, 0);
    }
    //> if (!<a card panel open>) { <each district: its greyed icon at threat 0, else its button>; clickable(464, 196, 481, 213, "clues"); clickable(486, 196, 503, 213, "exit"); }
    if (!PanelOpen(self, other)) {
        // A district at threat 0 gets a picture but no clickable, so it cannot be chosen. These
        // rectangles must stay equal to the ones HoverHelp tests.
        for (const District& d : kDistricts) {
            if (GVAR(map_threat)[d.index] == 0)
                ZVVQL_draw_sprite(self, 0, 177, static_cast<float>(d.left), static_cast<float>(d.top));
            else
                CALL(clickable, d.left, d.top, d.left + kButton, d.top + kButton, d.id);
        }
        CALL(clickable, 464, 196, 481, 213, L_clues);
        CALL(clickable, 486, 196, 503, 213, L_exit);
    }
    // With policeCar at 0 no row matches and no marker is drawn. The loop comes after the buttons
    // so that the marker lies on top of them, and it also runs while a panel is open.
    for (const District& d : kDistricts)
        if (GVAR(policeCar) == d.index)
            ZVVQL_draw_sprite(self, 0, 175, static_cast<float>(d.left), static_cast<float>(d.top));
    // Runs after the text, the buttons and the marker have been drawn, so the effects of a patrol
    // order show from the next draw on.
    for (const District& d : kDistricts)
        if (VAR(thing_pressed) == d.id) Patrol(self, other, d);
    HoverHelp(self, other);
    if (VAR(thing_pressed) == L_clues) {
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        VAR(policeman_show) = true;
        // Cleared so that one press makes one trade; left in place, it would trade again on the
        // next draw.
        VAR(thing_pressed) = L_empty;
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        // Exactly 12 is enough and leaves 0. Starting from 25 experience, two presses give 2 funds
        // and leave 1; a third changes neither number and only sets the refusal text. The curtains
        // and the policeman appear either way.
        if (GVAR(experience) >= kTradeExperience) {
            GVAR(experience) -= kTradeExperience;
            GVAR(funds) += 1;
            VAR(text) = Police(9);
        } else {
            VAR(text) = Police(10);
        }
    }
    if (VAR(thing_pressed) == L_exit) {
        VAR(thing_pressed) = L_empty;
        CALL(draw_card, 0);
    }
}
