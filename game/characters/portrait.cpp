// The investigator's portrait on the run screen (script_draw_character): layers of the portrait
// sheet drawn over each other by the run's state (injuries, the outfit, masks and worn items, low
// STAMINA and REASON, death), or a custom investigator's own overlays; and the read-outs' shake
// (script_shake).
#include <iterator>

#include "game/characters/characters.h"

namespace {
constexpr float kPortraitY = 300;
constexpr int kDeathSprite = 161;
constexpr int kLabelSprite = 284;
constexpr int kLowThreshold = 10;
// The sheet of roster entry 12 shows its wounded looks only lower down.
constexpr int kHardySheet = 150;
constexpr int kHardyThreshold = 4;
constexpr int kBathScreen = 208;
constexpr int kNoOverlay = 999;
constexpr int kKeyY = 89;

// The status layers of a built-in investigator after the base picture (orders 3 to 8).
struct Layer {
    SZVVar* counter;
    int frame;
};
const Layer kFaceLayers[] = {
    {&g_VAR_status_stiches, 30},   {&g_VAR_upgrade_irezumi, 4},    {&g_VAR_status_brokennose, 34},
    {&g_VAR_status_brokenjaw, 35}, {&g_VAR_status_insmasulook, 2}, {&g_VAR_status_faceless, 37},
};
// The layers after the low looks, cursed signs to the spiral hood (orders 12 to 33): a status
// counter above 0, or an item named in its slot.
enum class Slot { kNone, kAccessory, kSmall };
struct WornLayer {
    SZVVar* what;  // a status counter, or the item's text record
    Slot slot;
    int frame;
};
const WornLayer kWornLayers[] = {
    {&g_VAR_status_cursedsigns, Slot::kNone, 28},
    {&g_VAR_trnsl_backpack, Slot::kAccessory, 6},
    {&g_VAR_status_glasseye, Slot::kNone, 8},
    {&g_VAR_status_frostbite, Slot::kNone, 10},
    {&g_VAR_status_badlybleeding, Slot::kNone, 7},
    {&g_VAR_status_slitmouth, Slot::kNone, 12},
    {&g_VAR_status_tornmuscle, Slot::kNone, 14},
    {&g_VAR_status_holes, Slot::kNone, 1},
    {&g_VAR_status_fungalgrowth, Slot::kNone, 45},
    {&g_VAR_status_hunger, Slot::kNone, 3},
    {&g_VAR_status_coughingblood, Slot::kNone, 29},
    {&g_VAR_status_drenched, Slot::kNone, 33},
    {&g_VAR_status_burn, Slot::kNone, 32},
    {&g_VAR_trnsl_stalkersmask, Slot::kAccessory, 11},
    {&g_VAR_trnsl_ritualmask, Slot::kAccessory, 5},
    {&g_VAR_trnsl_funnymask, Slot::kAccessory, 39},
    {&g_VAR_trnsl_ritualmaskpumpkin, Slot::kAccessory, 42},
    {&g_VAR_trnsl_karukosamask, Slot::kAccessory, 31},
    {&g_VAR_trnsl_prayerbeads, Slot::kSmall, 27},
    {&g_VAR_trnsl_crestfallenmask, Slot::kSmall, 36},
    {&g_VAR_trnsl_demonmask, Slot::kAccessory, 40},
    {&g_VAR_trnsl_spiralhood, Slot::kSmall, 43},
    {&g_VAR_shadows, Slot::kNone, 25},
};
// A custom investigator's overlays after its portrait: the cell of its record and what shows it.
struct CustomLayer {
    int cell;
    SZVVar* what;
    Slot slot;
};

// Whether the item in `slot` is the one of the text record `item` (its name, element 0).
bool Worn(Slot slot, const SZVVar& item) {
    const SZVVar& held = slot == Slot::kAccessory ? g_VAR_item_acc_name : g_VAR_item_sml_name;
    return ZVGlobal(held) == ZVRValue(ZVAt(game_objects::_transl, item)[0]);
}
bool Shows(Slot slot, const SZVVar& what) {
    return slot == Slot::kNone ? ZVGlobal(what) > 0 : Worn(slot, what);
}

void Frame(ZVObjectBase* self, const ZVRValue& frame, const ZVRValue& x) {
    ZVVQL_draw_sprite(self, ZVInt(GVAR(char_portrait)), static_cast<float>(ZVReal(frame)),
                      static_cast<float>(ZVReal(x)), kPortraitY);
}
void Picture(ZVObjectBase* self, const ZVRValue& sprite, const ZVRValue& x) {
    ZVVQL_draw_sprite(self, ZVInt(sprite), 0, static_cast<float>(ZVReal(x)), kPortraitY);
}

//> if (global.status_ghastlypresence > 0) draw_sprite(global.char_portrait, 44, X - 2, 297);
//> if (global.character[0] == 0 && global.heiress[1] == 0) draw_sprite(global.char_portrait, 21, X, 300);
//> else if (global.character[0] == 0 && global.heiress[1] == 1) draw_sprite(global.char_portrait, 46, X, 300);
//> else draw_sprite(global.char_portrait, global.character[0], X, 300);
//> if (global.<counter> > 0) draw_sprite(global.char_portrait, <frame>, X, 300);  // each row of kFaceLayers
//> if (!instance_exists(card_housebath) && char_outfit == true) {
//>     if (global.item_sml_name == _transl.trnsl_happicoat[0]) draw_sprite(global.char_portrait, 19, X, 300);
//>     else if (global.item_sml_name == _transl.trnsl_ritualrobe[0]) draw_sprite(global.char_portrait, 18, X, 300);
//>     else draw_sprite(global.char_portrait, global.cloth, X, 300);
//> }
//> if (global.body < 10 (< 4 on sheet 150)) draw_sprite(global.char_portrait, 26, X, 300);
//> if (global.sanity < 10 (< 4 on sheet 150)) draw_sprite(global.char_portrait, 20, X, 300);
//> if (<shows>) draw_sprite(global.char_portrait, <frame>, X, 300);  // each row of kWornLayers: a status held, or an item worn in its slot
//> if (global.body < 1 || global.sanity < 1) draw_sprite(161, 0, X, 300);
void BuiltInLayers(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& x) {
    if (GVAR(status_ghastlypresence) > 0)
        ZVVQL_draw_sprite(self, ZVInt(GVAR(char_portrait)), 44, static_cast<float>(ZVReal(x - 2)),
                          kPortraitY - 3);
    ZVRValue look = GVAR(character)[0];
    if (look == 0 && GVAR(heiress)[1] == 0) {
        Frame(self, 21, x);
    } else if (look == 0 && GVAR(heiress)[1] == 1) {
        Frame(self, 46, x);
    } else {
        Frame(self, look, x);
    }
    for (const Layer& layer : kFaceLayers)
        if (ZVGlobal(*layer.counter) > 0) Frame(self, layer.frame, x);
    if (!ZVVQL_instance_exists(self, other, kBathScreen) && VAR(char_outfit) == true) {
        if (Worn(Slot::kSmall, g_VAR_trnsl_happicoat)) {
            Frame(self, 19, x);
        } else if (Worn(Slot::kSmall, g_VAR_trnsl_ritualrobe)) {
            Frame(self, 18, x);
        } else {
            Frame(self, GVAR(cloth), x);
        }
    }
    int low = GVAR(char_portrait) == kHardySheet ? kHardyThreshold : kLowThreshold;
    if (GVAR(body) < low) Frame(self, 26, x);
    if (GVAR(sanity) < low) Frame(self, 20, x);
    for (const WornLayer& layer : kWornLayers)
        if (Shows(layer.slot, *layer.what)) Frame(self, layer.frame, x);
}

//> draw_sprite(global.char_portrait, 0, X, 300);
//> if (global.body < 10 && C[20] != 999) draw_sprite(C[20], 0, X, 300);
//> if (global.sanity < 10 && C[21] != 999) draw_sprite(C[21], 0, X, 300);
//> if (<shows> && C[<cell>] != 999) draw_sprite(C[<cell>], 0, X, 300);  // each row of kLayers
void CustomLayers(ZVObjectBase* self, const ZVRValue& x) {
    ZVRValue record = GVAR(custom_character)[GVAR(isCharacter_custom)];
    Picture(self, GVAR(char_portrait), x);
    auto Overlay = [&](bool shows, int cell) {
        if (shows && record[cell] != kNoOverlay) Picture(self, record[cell], x);
    };
    Overlay(GVAR(body) < kLowThreshold, 20);
    Overlay(GVAR(sanity) < kLowThreshold, 21);
    const CustomLayer kLayers[] = {
        {23, &g_VAR_status_cursedsigns, Slot::kNone},      {26, &g_VAR_status_brokennose, Slot::kNone},
        {27, &g_VAR_status_insmasulook, Slot::kNone},      {28, &g_VAR_status_slitmouth, Slot::kNone},
        {29, &g_VAR_status_hunger, Slot::kNone},           {25, &g_VAR_trnsl_crestfallenmask, Slot::kSmall},
        {24, &g_VAR_trnsl_karukosamask, Slot::kAccessory}, {22, &g_VAR_trnsl_ritualmask, Slot::kAccessory},
    };
    for (const CustomLayer& layer : kLayers) Overlay(Shows(layer.slot, *layer.what), layer.cell);
}
}  // namespace

//> if (global.debug == 1 && keyboard_check_pressed(ord("Y"))) { global.character[0] = choose(0, 9); global.cloth = choose(0, 13, 15, 22, 23); }
//> if (global.language == 5) draw_sprite(284, 33, x, y);
//> if (global.language == 6) draw_sprite(284, 34, x, y);
//> if (global.isCharacter_custom == 99) <the built-in layers> else <the custom layers>
//> if (global.body < 1 || global.sanity < 1) draw_sprite(161, 0, x + char_x, 300);
ZVRValue& vql_Script_script_draw_character(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(debug) == 1 && ZVBool(FUNC(keyboard_check_pressed, kKeyY))) {
        GVAR(character)[0] = ZVChoose(0, 9);
        GVAR(cloth) = ZVChoose(0, 13, 15, 22, 23);
    }
    float labelX = static_cast<float>(ZVReal(VAR(x))), labelY = static_cast<float>(ZVReal(VAR(y)));
    if (GVAR(language) == 5) ZVVQL_draw_sprite(self, kLabelSprite, 33, labelX, labelY);
    if (GVAR(language) == 6) ZVVQL_draw_sprite(self, kLabelSprite, 34, labelX, labelY);
    ZVRValue x = VAR(x) + VAR(char_x);
    if (GVAR(isCharacter_custom) == 99) {
        BuiltInLayers(self, other, x);
    } else {
        CustomLayers(self, x);
    }
    if (GVAR(body) < 1 || GVAR(sanity) < 1) Picture(self, kDeathSprite, x);
    return result;
}

//> function script_shake(which) {
//>     if (argument0 == "stamina") o_newgod.stamina_shake = 2;
//>     if (argument0 == "reason") o_newgod.reason_shake = 2;
//> }
ZVRValue& vql_Script_script_shake(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (arg[0] == L_stamina) ZVAt(game_objects::o_newgod, g_VAR_stamina_shake) = 2;
    if (arg[0] == L_reason) ZVAt(game_objects::o_newgod, g_VAR_reason_shake) = 2;
    return result;
}
