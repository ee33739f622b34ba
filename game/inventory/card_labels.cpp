// An open card's labels (the word of the label under the mouse, the labels as icons), the weapon
// comparison of a card given its numbers, and the description that "inspect" opens in a message
// box, charged when the card says so.
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"

namespace {
constexpr int32_t kBackdropSprite = 72, kIconSprite = 0;
constexpr int32_t kMessageBox = 835;

// The label cells at the card's foot: their x range (exclusive) and the field they show.
const struct {
    int32_t x1, x2;
    const SZVVar& field;
} kLabelCells[] = {{5, 24, g_VAR_deck}, {28, 46, g_VAR_atr1}, {47, 65, g_VAR_atr2}, {67, 85, g_VAR_atr3}};

// The icon frames of the label words.
struct Icon {
    const char* word;
    int32_t frame;
};
const Icon kKindIcons[] = {{"WEAPON", 57}, {"ITEM", 60},  {"BOOK", 51},  {"ACTION", 62}, {"UPGRADE", 64},
                           {"ALLY", 65},   {"SPELL", 51}, {"CURSE", 37}, {"INJURY", 96}};
const Icon kClassIcons[] = {{"SHARP", 58},    {"GUN", 75},     {"MUNDANE", 61}, {"VEZAD", 63},
                            {"BRAVE", 66},    {"COWARD", 72},  {"ZAZI", 67},    {"VAVUVO", 69},
                            {"DAVA", 68},     {"VEDID", 70},   {"DUVO", 71},    {"MAGIC", 13},
                            {"MEDICINE", 74}, {"FIREARM", 75}, {"WEIRD", 76},   {"BODY", 87}};
const Icon kRarityIcons[] = {{"COMMON", 59}, {"RARE", 73}};

//> if (<label> == <word>) <icon> = <frame>;  // each row of the table
template <size_t N>
void PickIcon(ZVObjectBase* self, const SZVVar& label, const SZVVar& icon, const Icon (&icons)[N]) {
    for (const Icon& entry : icons) {
        if (ZVVar(self, label) == ZVString(entry.word)) ZVVar(self, icon) = entry.frame;
    }
}
}  // namespace

//> function small_card_ext() {
//>     draw_sprite(72, 2, 0, 0);
//>     text_init(4, c_white, 0, 0);
//>     if (mouse_x > x + 5 && mouse_x < x + 24 && mouse_y > y + 245 && mouse_y < y + 264) draw_text(x + 2, y + 270, string_hash_to_newline(deck));
//>     if (mouse_x > x + 28 && mouse_x < x + 46 && mouse_y > y + 245 && mouse_y < y + 264) draw_text(x + 2, y + 270, string_hash_to_newline(atr1));
//>     if (mouse_x > x + 47 && mouse_x < x + 65 && mouse_y > y + 245 && mouse_y < y + 264) draw_text(x + 2, y + 270, string_hash_to_newline(atr2));
//>     if (mouse_x > x + 67 && mouse_x < x + 85 && mouse_y > y + 245 && mouse_y < y + 264) draw_text(x + 2, y + 270, string_hash_to_newline(atr3));
//> }
ZVRValue& vql_Script_small_card_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_draw_sprite(self, kBackdropSprite, 2, 0, 0);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    for (const auto& cell : kLabelCells) {
        if (VAR(mouse_x) > VAR(x) + cell.x1 && VAR(mouse_x) < VAR(x) + cell.x2 &&
            VAR(mouse_y) > VAR(y) + 245 && VAR(mouse_y) < VAR(y) + 264) {
            FUNC(draw_text, VAR(x) + 2, VAR(y) + 270, FUNC(string_hash_to_newline, ZVVar(self, cell.field)));
        }
    }
    return result;
}

//> function small_card_ext_deck() {
//>     if (deck == "QUELLMOOR - BASE GAME") draw_sprite(0, 56, x + 269, y + 213);
//>     if (deck == "HOLIDAY EVENT") draw_sprite(0, 88, x + 269, y + 213);
//>     if (atr1 == <word>) aa = <frame>;  // each row of kKindIcons
//>     draw_sprite(0, aa, x + 292, y + 213);
//>     if (atr2 == <word>) bb = <frame>;  // each row of kClassIcons
//>     draw_sprite(0, bb, x + 311, y + 213);
//>     if (atr3 == "COMMON") cc = 59; if (atr3 == "RARE") cc = 73; draw_sprite(0, cc, x + 330, y + 213);
//> }
ZVRValue& vql_Script_small_card_ext_deck(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    float x = static_cast<float>(ZVReal(VAR(x))), y = static_cast<float>(ZVReal(VAR(y)));
    if (VAR(deck) == L_QUELLMOOR_sp_dash_sp_BASE_GAME)
        ZVVQL_draw_sprite(self, kIconSprite, 56, x + 269, y + 213);
    if (VAR(deck) == ZVString("HOLIDAY EVENT")) ZVVQL_draw_sprite(self, kIconSprite, 88, x + 269, y + 213);
    PickIcon(self, g_VAR_atr1, g_VAR_aa, kKindIcons);
    ZVVQL_draw_sprite(self, kIconSprite, static_cast<float>(ZVReal(VAR(aa))), x + 292, y + 213);
    PickIcon(self, g_VAR_atr2, g_VAR_bb, kClassIcons);
    ZVVQL_draw_sprite(self, kIconSprite, static_cast<float>(ZVReal(VAR(bb))), x + 311, y + 213);
    PickIcon(self, g_VAR_atr3, g_VAR_cc, kRarityIcons);
    ZVVQL_draw_sprite(self, kIconSprite, static_cast<float>(ZVReal(VAR(cc))), x + 330, y + 213);
    return result;
}

//> function small_card_weapon(damage, speed, chance) {
//>     my_damage = argument0;
//>     my_speed = argument1;
//>     my_chance = argument2;
//>     (the comparison with the equipped weapon: CompareWithEquippedWeapon)
//> }
ZVRValue& vql_Script_small_card_weapon(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(my_damage) = arg[0];
    VAR(my_speed) = arg[1];
    VAR(my_chance) = arg[2];
    CompareWithEquippedWeapon(self, GVAR(item_eq_damage), GVAR(item_eq_time), GVAR(item_eq_basechance));
    return result;
}

//> function small_card_description() {
//>     if (!instance_exists(o_combat_message)) {
//>         desc = choose(0, 1);
//>         bbb = instance_create(0, 0, o_combat_message);
//>         bbb.my_text = spell_description[desc];
//>         if (description_sanity == true) sanity_cost(1);
//>     }
//> }
ZVRValue& vql_Script_small_card_description(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (ZVVQL_instance_exists(self, other, kMessageBox)) return result;
    VAR(desc) = ZVChoose(0, 1);
    VAR(bbb) = CALL(instance_create, 0, 0, kMessageBox);
    ZVAt(VAR(bbb), g_VAR_my_text) = VAR(spell_description)[VAR(desc)];
    if (VAR(description_sanity) == true) CALL(sanity_cost, 1);
    return result;
}
