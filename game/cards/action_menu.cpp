// The action strip under every open small card (newscript_asset): which of the 27 actions the
// card's kind and the run allow, the strip with live buttons and greyed ones, and the line that
// describes the live button under the pointer, with the sale price and the two faith costs.
#include "game/cards/cards.h"

#include <cmath>

namespace {
ZVLiteral L_sp_plussign(" +");
ZVLiteral L_sp_slash_sp_dash(" / -");
ZVLiteral L_injury_major("injury_major");
ZVLiteral L_injury_minor("injury_minor");
ZVLiteral L_injury_minor_discard("injury_minor_discard");
ZVLiteral L_curse_ravevad("curse_ravevad");
ZVLiteral L_curse_discard("curse_discard");
ZVLiteral L_cassette("cassette");
ZVLiteral L_look_and_store_and_discard("look and store and discard");
ZVLiteral L_just_hide("just_hide");
ZVLiteral L_just_discard("just_discard");
ZVLiteral L_equipment_dash_important("equipment-important");
ZVLiteral L_follower("follower");

// One action: its name in the table, the id its button passes on, and its rectangle relative to
// the card.
struct Action {
    const char* name;
    const char* id;
    int32_t x1, y1, x2, y2;
};
constexpr Action kActions[27] = {
    {"use", "use", 4, 160, 25, 181},
    {"equip", "equip", 28, 160, 49, 181},
    {"inspect", "inspect", 52, 160, 73, 181},
    {"storage", "storage", 76, 160, 97, 181},
    {"throw", "throw", 4, 184, 25, 205},
    {"discard", "discard", 28, 184, 49, 205},
    {"talk", "talk", 105, 160, 126, 181},
    {"letgo", "letgo", 129, 160, 150, 181},
    {"kill", "kill", 153, 160, 174, 181},
    {"sendagainst", "sendagainst", 177, 160, 199, 181},
    {"cast", "cast", 206, 160, 227, 181},
    {"forget", "forget", 230, 160, 251, 181},
    {"aura_free", "aura_free", 254, 160, 275, 181},
    {"surgery", "surgery", 283, 160, 304, 181},
    {"treatment", "treatment", 307, 160, 328, 181},
    {"diagnose", "diagnose", 331, 160, 352, 181},
    {"tear off", "tear off", 283, 184, 304, 205},
    {"burn off", "burn off", 307, 184, 328, 205},
    {"hide", "hide", 389, 160, 410, 180},
    {"sell", "sell", 52, 184, 73, 205},
    {"bandage", "bandage", 331, 184, 352, 205},
    {"prick", "prick", 355, 184, 376, 205},
    {"athyola", "athyola", 206, 185, 227, 206},
    {"medical kit", "medicalkit", 355, 160, 376, 184},
    {"free_curseheal", "freecurse", 254, 184, 275, 205},
    {"strengthen_resolve", "strengthen", 206, 184, 227, 205},
    {"doubt", "doubt", 230, 184, 251, 205},
};
// The order the table is reset in, and the order the buttons are drawn in.
constexpr int32_t kResetOrder[27] = {0,  1,  2,  3,  4,  5,  19, 6,  7,  8,  9,  10, 11, 12,
                                     13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26};
constexpr int32_t kDrawOrder[27] = {0,  1,  2,  3,  4,  5,  19, 6,  7,  8,  9,  10, 11, 12,
                                    22, 13, 14, 15, 16, 17, 20, 21, 23, 24, 18, 25, 26};
// The slot that "athyola" (row 22) and "strengthen" (row 25) share.
constexpr int32_t kSharedSlotX = 206, kSharedSlotY = 184;

// One line of the hover list: the rectangle, the row whose flag must be 1, and the text (an
// element of the texts t0..t23, or a built text).
enum class Shown { kText, kSaleJapanese, kSale, kStrengthen, kDoubt };
struct Hover {
    int32_t x1, y1, x2, y2, row;
    Shown shown;
    int32_t text;
};
constexpr Hover kHovers[] = {
    {206, 184, 227, 205, 25, Shown::kStrengthen, 0}, {230, 184, 251, 205, 26, Shown::kDoubt, 0},
    {4, 160, 25, 181, 0, Shown::kText, 0},           {28, 160, 49, 181, 1, Shown::kText, 1},
    {52, 160, 76, 181, 2, Shown::kText, 2},          {76, 160, 97, 181, 3, Shown::kText, 3},
    {4, 184, 25, 205, 4, Shown::kText, 4},           {28, 184, 49, 205, 5, Shown::kText, 5},
    {52, 184, 73, 205, 19, Shown::kSaleJapanese, 0}, {52, 184, 73, 205, 19, Shown::kSale, 0},
    {105, 160, 126, 181, 6, Shown::kText, 8},        {129, 160, 150, 181, 7, Shown::kText, 9},
    {153, 160, 174, 181, 8, Shown::kText, 10},       {177, 160, 199, 181, 9, Shown::kText, 11},
    {206, 160, 227, 181, 10, Shown::kText, 12},      {230, 160, 251, 181, 11, Shown::kText, 13},
    {254, 160, 275, 181, 12, Shown::kText, 14},      {208, 186, 229, 207, 22, Shown::kText, 15},
    {307, 160, 328, 181, 14, Shown::kText, 16},      {283, 160, 304, 181, 13, Shown::kText, 17},
    {331, 184, 352, 205, 20, Shown::kText, 19},      {355, 184, 376, 205, 21, Shown::kText, 20},
    {355, 160, 376, 184, 23, Shown::kText, 21},      {254, 184, 275, 205, 24, Shown::kText, 22},
};
constexpr int32_t kDefaultText = 23;
constexpr int32_t kStripSprite = 179, kStripFrame = 16, kGreySprite = 120;
constexpr int32_t kHospitalScreen = 230, kCombat = 397;

// action[row][1] = 1
void Enable(ZVObjectBase* self, int32_t row) {
    VAR(action)[row][1] = 1;
}
}  // namespace

//> function newscript_asset(kind) {
//>     var hospital = instance_exists(card_action_treatment) && card_action_treatment.location == 1;
//>     var t<n> = _transl.trnsl_asset[<n>];  // n = 0 to 23
//>     action[<row>][0] = <name>; action[<row>][1] = 0;  // each row of kActions, in kResetOrder
//>     action[21][1] = (prickable != false); action[12][1] = (global.free_spell > 0);
ZVRValue& vql_Script_newscript_asset(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    using namespace game_objects;
    ZVRValue kind = arg[0];
    bool hospital =
        ZVVQL_instance_exists(self, other, kHospitalScreen) && ZVAt(kHospitalScreen, g_VAR_location) == 1;
    ZVRValue texts = ZVAt(_transl, g_VAR_trnsl_asset);
    for (int32_t row : kResetOrder) {
        VAR(action)[row][0] = ZVString(kActions[row].name);
        VAR(action)[row][1] = 0;
        if (row == 21 && VAR(prickable) != false) Enable(self, 21);
        if (row == 22 && GVAR(free_spell) > 0) Enable(self, 12);
    }
    auto combat = [&] { return ZVVQL_instance_exists(self, other, kCombat); };
    if (kind == L_injury_major) {
        if (hospital) Enable(self, 13);
        if (GVAR(item_medicalkit) > 0 || GVAR(free_heal) > 0) Enable(self, 23);
    }
    if (kind == L_injury_minor || kind == L_injury_minor_discard) {
        if (hospital) Enable(self, 14);
        if (GVAR(item_bandage) > 0 || GVAR(free_heal) > 0) Enable(self, 20);
        if (kind == L_injury_minor_discard) Enable(self, 5);
    }
    if (kind == L_curse && GVAR(free_curse) > 0) Enable(self, 24);
    if (kind == L_curse_ravevad) {
        Enable(self, 25);
        Enable(self, 26);
    }
    if (kind == L_curse_discard) {
        if (GVAR(free_curse) > 0) Enable(self, 24);
        Enable(self, 5);
    }
    if (kind == L_ritual || kind == L_spell) {
        Enable(self, 10);
        Enable(self, 11);
        if (kind == L_spell && GVAR(chosen_god) == 3) Enable(self, 22);
    }
    if (kind == L_cassette) {
        for (int32_t row : {5, 2, 3, 0}) Enable(self, row);
    }
    if (kind == L_usable) {
        for (int32_t row : {5, 2, 3}) Enable(self, row);
        if (!combat()) Enable(self, 19);
        Enable(self, 0);
    }
    if (kind == L_look_and_store) {
        for (int32_t row : {2, 3}) Enable(self, row);
    }
    if (kind == L_look_and_store_and_discard) {
        for (int32_t row : {2, 3, 5}) Enable(self, row);
    }
    if (kind == L_just_hide) Enable(self, 18);
    if (kind == L_just_discard) {
        VAR(action)[18][1] = 0;
        Enable(self, 5);
    }
    if (kind == L_discard) {
        for (int32_t row : {2, 3}) Enable(self, row);
        if (!combat()) {
            Enable(self, 19);
            Enable(self, 5);
        }
        if (combat()) Enable(self, 4);
    }
    if (kind == L_equipmentusable || kind == L_equipment_dash_important || kind == L_equipment) {
        if (kind == L_equipmentusable) Enable(self, 0);
        Enable(self, 1);
        if (kind != L_equipment_dash_important) {
            if (!combat()) {
                for (int32_t row : {5, 3, 2, 19}) Enable(self, row);
            }
            if (combat()) {
                for (int32_t row : {2, 3, 4}) Enable(self, row);
            }
        }
    }
    if (kind == L_follower) {
        if (combat()) {
            Enable(self, 9);
        } else {
            if (GVAR(status_paranoia) == 0 && VAR(important) == false) Enable(self, 7);
            Enable(self, 6);
            if (GVAR(status_paranoia) > 0 && VAR(important) == false) Enable(self, 8);
        }
    }
    if (GVAR(paxdemo) == 1) {
        for (int32_t row : {19, 4, 5}) VAR(action)[row][1] = 0;
    }
    if (VAR(opis) == L_empty) VAR(action)[2][1] = 0;
    if (VAR(spell_name) == ZVAt(_transl, g_VAR_ally22)[0]) Enable(self, 0);

    // Rows 22 and 25 share a slot: it is grey only while both are off.
    //> draw_sprite_ext(spr_card, 16, x, y, 1, 1, 0, c_white, 1);
    //> if (action[<row>][1] == 1) clickable(<x1>, <y1>, <x2>, <y2>, <id>, x, y);
    //> else draw_sprite(spr_grey, 0, x + <x1>, y + <y1>);  // each row of kActions, in kDrawOrder
    float x = static_cast<float>(ZVReal(VAR(x))), y = static_cast<float>(ZVReal(VAR(y)));
    ZVVQL_draw_sprite_ext(self, kStripSprite, kStripFrame, x, y, 1, 1, 0, c_white, 1);
    for (int32_t row : kDrawOrder) {
        const Action& a = kActions[row];
        if (VAR(action)[row][1] == 1) {
            CALL(clickable, a.x1, a.y1, a.x2, a.y2, ZVString(a.id), VAR(x), VAR(y));
        } else if (row == 22 || row == 25) {
            if (VAR(action)[row == 22 ? 25 : 22][1] == 0)
                ZVVQL_draw_sprite(self, kGreySprite, 0, x + kSharedSlotX, y + kSharedSlotY);
        } else {
            ZVVQL_draw_sprite(self, kGreySprite, 0, x + static_cast<float>(a.x1),
                              y + static_cast<float>(a.y1));
        }
    }

    //> var strengthen = 3 + o_newgod.priest_check_faith, doubt = 3 - o_newgod.priest_check_faith;
    //> if (check_mousehover(206, 184, 227, 205) && action[25][1] == 1) shown = <strengthen text>;
    //> else if (check_mousehover(<x1>, <y1>, <x2>, <y2>) && action[<row>][1] == 1) shown = <text>;  // each row of kHovers
    //> else shown = t23;
    // The priest's faith band is the run screen's; a card drawn where none stands (a screen that
    // hands out cards before the run screen is up) counts the band the run screen starts with.
    ZVRValue faith = ZVVQL_instance_exists(self, other, o_newgod)
                         ? ZVRValue(ZVAt(o_newgod, g_VAR_priest_check_faith))
                         : ZVRValue(0);
    ZVRValue strengthen = 3 + faith;
    ZVRValue doubt = 3 - faith;
    bool japanese = GVAR(language) == 1;
    VAR(shown) = texts[kDefaultText];
    for (const Hover& h : kHovers) {
        if (!ZVBool(CALL(check_mousehover, h.x1, h.y1, h.x2, h.y2)) || VAR(action)[h.row][1] != 1) continue;
        if (h.shown == Shown::kSaleJapanese && !japanese) continue;
        // The sale price is read only by the sale's own texts: a card without a price (a status's)
        // shows its other hover texts.
        auto sale = [&] { return FUNC(string, std::floor(ZVReal(VAR(price) / 2))); };
        switch (h.shown) {
            case Shown::kText:
                VAR(shown) = texts[h.text];
                break;
            case Shown::kSaleJapanese:
                //> shown = t6 + " (" + scrScript(112, LOC_add) + " +" + string(floor(price / 2)) + ")";
                VAR(shown) = texts[6] + L_sp_lparen + CALL(scrScript, 112, GVAR(LOC_add)) + L_sp_plussign +
                             sale() + L_rparen;
                if (VAR(illicit) != false) VAR(shown) = texts[7];
                break;
            case Shown::kSale:
                //> shown = t6 + " (+" + string(floor(price / 2)) + " " + scrScript(112, LOC_add) + ")";
                VAR(shown) = texts[6] + L_sp_lparen_plussign + sale() + L_sp +
                             CALL(scrScript, 112, GVAR(LOC_add)) + L_rparen;
                if (VAR(illicit) != false) VAR(shown) = texts[7];
                break;
            case Shown::kStrengthen:
            case Shown::kDoubt: {
                bool up = h.shown == Shown::kStrengthen;
                ZVRValue lead = ZVAt(_transl, g_VAR_dec_misc)[up ? 7 : 8];
                ZVRValue word = CALL(scrScript, up ? 252 : 251, GVAR(LOC_cbt));
                ZVRValue cost = FUNC(string, up ? strengthen : doubt);
                //> shown = dec_misc[7] + " / " + scrScript(252, LOC_cbt) + "-" + string(cost);   (Japanese)
                //> shown = dec_misc[7] + " / -" + string(cost) + " " + scrScript(252, LOC_cbt);
                VAR(shown) = japanese ? lead + L_sp_slash_sp + word + L_dash + cost
                                      : lead + L_sp_slash_sp_dash + cost + L_sp + word;
                break;
            }
        }
        break;
    }
    //> text_init(2, 0, 0, 0);
    //> draw_text_zur(x + 7, y + 215, string_hash_to_newline(shown), 0);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_zur, VAR(x) + 7, VAR(y) + 215, FUNC(string_hash_to_newline, VAR(shown)), 0);
    return result;
}
