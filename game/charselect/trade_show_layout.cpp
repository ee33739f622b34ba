// The character screen's trade-show layout (`paxdemo` 1): an introduction to the game and two demo
// scenarios, each a button with a description shown while the pointer rests on it; a press fixes
// the scenario's investigator and hands the run to the old-god screen.
#include "game/charselect/charselect.h"

namespace {
ZVLiteral L_customize("customize");
ZVLiteral L_SPINE_CHILLING_STORY_OF_cc977ac2("SPINE-CHILLING STORY OF SCHOOL SCISSORS");
ZVLiteral L_VICIOUS_VERSES_OF_A_VIOLENT_VIGIL("VICIOUS VERSES OF A VIOLENT VIGIL");
ZVLiteral L_In_QUELLMOOR_you_take_a_65c0d74b(
    "In QUELLMOOR you take a role of\r\na character trying to solve weird mysteries\r\nand stop an eldritch "
    "OLD "
    "GOD from awakening.\r\nIn this demo, you can choose on of two:");
ZVLiteral L_SPINE_CHILLING_STORY_OF_a452d0f8(
    "SPINE-CHILLING STORY OF SCHOOL SCISSORS\r\n学校とハサミに関する恐怖\r\n\r\nVAVUVO VEZODIRO, the popular "
    "girl, stays late\r\nat school to investigate the case of her\r\nmissing friend.\r\n\r\nLittle does she "
    "know, she's not\r\nalone in the building...");
ZVLiteral L_VICIOUS_VERSES_OF_A_bf27f69d(
    "VICIOUS VERSES OF A VIOLENT VIGIL\r\n暴力的な徹夜の悪質な詩\r\n\r\nDUVO, young student recieves a "
    "curious "
    "letter\r\ninviting her to an overnight vigil over her\r\ndeceased uncle's body.\r\n\r\nThe only thing "
    "is, she "
    "had no idea she even\r\nhad an uncle...");

// The two scenarios: their button's rows, name, label, description and investigator.
struct Scenario {
    int top, bottom;
    const ZVLiteral* key;
    const ZVLiteral* label;
    const ZVLiteral* text;
    int investigator;
};
const Scenario kScenarios[] = {
    {145, 164, &L_activity, &L_SPINE_CHILLING_STORY_OF_cc977ac2, &L_SPINE_CHILLING_STORY_OF_a452d0f8, 4},
    {175, 193, &L_customize, &L_VICIOUS_VERSES_OF_A_VIOLENT_VIGIL, &L_VICIOUS_VERSES_OF_A_bf27f69d, 5},
};
constexpr int kLeft = 270, kRight = 578;
}  // namespace

// The layout waits for the player's press: the scenario starts from the button pressed.
//> if (newspaper_x > 0) newspaper_x -= 0.5;
//> if (xshake > 0) xshake -= 0.5;
//> if (newspaper_black < 10) newspaper_black += 0.5;
//> draw_wavy(xshake, 0, 273, 1, 2, 0.05, sinus);
//> if (newspaper_black < 11) for (xx = 0; xx <= 148; xx += 148) for (yy = 0; yy <= 256; yy += 64) draw_sprite(77, newspaper_black, xx, yy);
//> if (check_mousehover(270 + xshake, 145, 578 + xshake, 164)) draw_sprite(273, 6, 0, 0);
//> if (check_mousehover(270 + xshake, 175, 578 + xshake, 193)) draw_sprite(273, 5, xshake, 0);
//> draw_sprite(273, 0, xshake, 0);
//> draw_sprite(273, 4, newspaper_x + xshake, 0);
//> text_init(2, 0, 1, 0);
//> draw_text_zur(360 + newspaper_x + xshake, 39, <introduction>, 1, 0, 0);
//> text_init(2, 0, 1, 1);
//> clickable_text(270 + xshake, 145, 578 + xshake, 164, "activity", 0, 0, "SPINE-CHILLING STORY OF SCHOOL SCISSORS");
//> clickable_text(270 + xshake, 175, 578 + xshake, 193, "customize", 0, 0, "VICIOUS VERSES OF A VIOLENT VIGIL");
//> text_init(2, c_white, 1, 0);
//> if (check_mousehover(270 + xshake, 145, 578, 164)) { if (newspaper_entered == 0) { newspaper_entered = 1; xshake = 1; newspaper_black = 0; } text = <activity>; }
//> else if (check_mousehover(270 + xshake, 175, 578, 193)) { if (newspaper_entered == 0) { newspaper_entered = 1; xshake = 1; newspaper_black = 0; } text = <customize>; }
//> else { newspaper_entered = 0; text = ""; }
//> draw_text_zur(425 + xshake, 208, text, 1, 0, 0);
//> if (thing_pressed == "activity") { thing(); options_character(4); script_newcharacter(); audio_stop_sound(51); audio_play_sound_ext(30, 1, 0);
//>     instance_create(0, 0, o_curtain_big); instance_destroy(); instance_create(0, 0, cardgod_godselect); overload.hud_sprite = 1; }
//> if (thing_pressed == "customize") { thing(); options_character(5); script_newcharacter(); audio_stop_sound(51); audio_play_sound_ext(30, 1, 0);
//>     instance_create(0, 0, o_curtain_big); instance_destroy(); instance_create(0, 0, cardgod_godselect); overload.hud_sprite = 1; }
void TradeShowLayout(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame&) {
    if (VAR(newspaper_x) > 0) VAR(newspaper_x) -= 0.5;
    if (VAR(xshake) > 0) VAR(xshake) -= 0.5;
    if (VAR(newspaper_black) < 10) VAR(newspaper_black) += 0.5;
    CALL(draw_wavy, VAR(xshake), 0, 273, 1, 2, 0.05, VAR(sinus));
    if (VAR(newspaper_black) < 11)
        for (int tileX : {0, 148})
            for (int tileY : {0, 64, 128, 192, 256})
                ZVVQL_draw_sprite(self, 77, static_cast<float>(ZVReal(VAR(newspaper_black))),
                                  static_cast<float>(tileX), static_cast<float>(tileY));
    const Scenario& school = kScenarios[0];
    const Scenario& vigil = kScenarios[1];
    if (ZVBool(CALL(check_mousehover, kLeft + VAR(xshake), school.top, kRight + VAR(xshake), school.bottom)))
        ZVVQL_draw_sprite(self, 273, 6, 0, 0);
    if (ZVBool(CALL(check_mousehover, kLeft + VAR(xshake), vigil.top, kRight + VAR(xshake), vigil.bottom)))
        ZVVQL_draw_sprite(self, 273, 5, static_cast<float>(ZVReal(VAR(xshake))), 0);
    ZVVQL_draw_sprite(self, 273, 0, static_cast<float>(ZVReal(VAR(xshake))), 0);
    ZVVQL_draw_sprite(self, 273, 4, static_cast<float>(ZVReal(VAR(newspaper_x) + VAR(xshake))), 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 360 + VAR(newspaper_x) + VAR(xshake), 39, L_In_QUELLMOOR_you_take_a_65c0d74b, 1, 0,
         0);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    for (const Scenario& s : kScenarios)
        CALL(clickable_text, kLeft + VAR(xshake), s.top, kRight + VAR(xshake), s.bottom, *s.key, 0, 0,
             *s.label);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    const Scenario* hovered = nullptr;
    for (const Scenario& s : kScenarios)
        if (hovered == nullptr &&
            ZVBool(CALL(check_mousehover, kLeft + VAR(xshake), s.top, kRight, s.bottom)))
            hovered = &s;
    if (hovered != nullptr) {
        if (VAR(newspaper_entered) == 0) {
            VAR(newspaper_entered) = 1;
            VAR(xshake) = 1;
            VAR(newspaper_black) = 0;
        }
        VAR(text) = *hovered->text;
    } else {
        VAR(newspaper_entered) = 0;
        VAR(text) = L_empty;
    }
    CALL(draw_text_zur, 425 + VAR(xshake), 208, VAR(text), 1, 0, 0);
    for (const Scenario& s : kScenarios) {
        if (!(VAR(thing_pressed) == *s.key)) continue;
        CALL(thing);
        CALL(options_character, s.investigator);
        CALL(script_newcharacter);
        HandOverToOldGods(self, other);
        ZVAt(game_objects::overload, g_VAR_hud_sprite) = 1;
        break;
    }
}
