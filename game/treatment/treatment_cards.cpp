// The six treatment result cards: their set-up (smallcard_treatment_init), the face and options each
// draws when the player opens it, and the treatment discard of the stable condition and the
// discharge summary, which removes the held status (the summary gives 20 experience).
#include "game/treatment/treatment.h"

namespace {
ZVLiteral L_treatment("treatment");
ZVLiteral L_just_discard("just_discard");

constexpr int32_t kCardSprite = 179;
constexpr int32_t kDissolve = 77;
constexpr double kDissolveSteps = 11;
constexpr double kCardWidth = 415, kCardHeight = 255;
// The discard's option in the action menu's table.
constexpr int kDiscardOption = 5;
}  // namespace

//> function smallcard_treatment_init(numer, spell_name, spell_image, card_set) {
//>     click_init(); numer = argument0; spell_name = argument1; spell_image = argument2; card_set = argument3;
//>     spell_flavor = _transl.trnsl_treatment_flavor[numer]; asset = "treatment"; opis = "";
//>     alfa = 0; xx = 0; yy = 0; fire_image = 0; sprite_index = 179; button_pressed = 0;
//>     thing_pressed = ""; fade = 0; prickable = false;
//> }
ZVRValue& vql_Script_smallcard_treatment_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CALL(click_init);
    VAR(numer) = arg[0];
    VAR(spell_name) = arg[1];
    VAR(spell_image) = arg[2];
    VAR(card_set) = arg[3];
    VAR(spell_flavor) = ZVAt(game_objects::_transl, g_VAR_trnsl_treatment_flavor)[VAR(numer)];
    VAR(asset) = L_treatment;
    VAR(opis) = L_empty;
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(fire_image) = 0;
    ZVSpriteIndex(self) = kCardSprite;
    VAR(button_pressed) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(fade) = 0;
    VAR(prickable) = false;
    return result;
}

//> (each result card: Create)
//> numer = <n>; smallcard_treatment_init(<n>, _transl.trnsl_treatment[<n>], <art>, "dedez");
//> (the stable condition and the discharge summary) asset = "just_discard";
void TreatmentCardCreate(ZVObjectBase* self, ZVObjectBase* other, double number, double art,
                         bool discardOnly) {
    VAR(numer) = number;
    CALL(smallcard_treatment_init, number, treatment::Text(g_VAR_trnsl_treatment, static_cast<int>(number)),
         art, L_dedez);
    if (discardOnly) VAR(asset) = L_just_discard;
}

//> (each result card: Draw)
//> newlook_treatment(); newscript_asset(asset);
//> (all but the hasty aid) action[5][1] = 1;
//> (the stable condition, the discharge summary) if (thing_pressed == "discard") { thing(); small_card_discardtreatment();
//>     (the discharge summary) global.experience += 20; }
//> (the others) small_card_genericoptions();
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void TreatmentCardDraw(ZVObjectBase* self, ZVObjectBase* other, bool discards, bool treated,
                       double experience) {
    CALL(newlook_treatment);
    CALL(newscript_asset, VAR(asset));
    if (discards) VAR(action)[kDiscardOption][1] = 1;
    if (treated) {
        if (VAR(thing_pressed) == L_discard) {
            CALL(thing);
            CALL(small_card_discardtreatment);
            if (experience != 0) GVAR(experience) += experience;
        }
    } else {
        CALL(small_card_genericoptions);
    }
    if (VAR(fade) < kDissolveSteps) {
        const double x = ZVReal(ZVX(self)), y = ZVReal(ZVY(self));
        CALL(draw_sprite_tiled_area, kDissolve, VAR(fade), 0, 0, x, y, x + kCardWidth, y + kCardHeight);
    }
}
