// The behaviour of an open card, from its parent object: the item card (o_item), the spell card
// (o_spell), the status card (o_status_card), the treatment card (o_treatment) and the action card
// (o_card) take presses, animate their opening and their wavy background, draw themselves with
// their options and act on the pressed option; an item card closes through its alarm 3.
#include "game/inventory/inventory.h"

namespace {
ZVLiteral L_equip("equip");
ZVLiteral L_cast("cast");
ZVLiteral L_sinus("sinus");
ZVLiteral L_fade("fade");

constexpr int32_t kOpeningSprite = 77, kOpeningFrames = 11;
constexpr int32_t kCardWidth = 415, kCardHeight = 255;
constexpr int32_t kActionCard = 92;

//> click_load();
//> fade += 1;
//> sinus += 0.05;   (not on treatment cards)
void CardStep(ZVObjectBase* self, ZVObjectBase* other, bool wavy) {
    CALL(click_load);
    VAR(fade) += 1;
    if (wavy) VAR(sinus) += 0.05;
}
}  // namespace

void vql_Object_o_item_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> click_load();
//> if (variable_instance_exists(id, "sinus") && variable_instance_exists(id, "fade")) { sinus += 0.05; fade += 1; }
void vql_Object_o_item_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    if (ZVBool(FUNC(variable_instance_exists, VAR(id), L_sinus)) &&
        ZVBool(FUNC(variable_instance_exists, VAR(id), L_fade))) {
        VAR(sinus) += 0.05;
        VAR(fade) += 1;
    }
}

//> smallcard_draw();
//> if (thing_pressed == "equip") script_item_equip(numer);
//> if (thing_pressed == "use") script_item_use(numer);
//> small_card_genericoptions();
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void vql_Object_o_item_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(smallcard_draw);
    if (VAR(thing_pressed) == L_equip) CALL(script_item_equip, VAR(numer));
    if (VAR(thing_pressed) == L_use) CALL(script_item_use, VAR(numer));
    CALL(small_card_genericoptions);
    if (VAR(fade) < kOpeningFrames) {
        CALL(draw_sprite_tiled_area, kOpeningSprite, VAR(fade), 0, 0, VAR(x), VAR(y), VAR(x) + kCardWidth,
             VAR(y) + kCardHeight);
    }
}

void vql_Object_o_item_Alarm_3(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

void vql_Object_o_spell_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> click_load(); fade += 1; sinus += 0.05;
void vql_Object_o_spell_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardStep(self, other, true);
}

void vql_Object_o_spell_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(newlook_spell);
    CALL(newscript_asset, VAR(asset));
    if (VAR(thing_pressed) == L_cast) CALL(cast_spell, VAR(numer));
    CALL(small_card_genericoptions);
}

void vql_Object_o_status_card_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> click_load(); fade += 1; sinus += 0.05;
void vql_Object_o_status_card_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardStep(self, other, true);
}

//> click_load(); fade += 1;
void vql_Object_o_treatment_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardStep(self, other, false);
}

void vql_Object_o_card_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
