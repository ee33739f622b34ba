// The old-god cards' data: each card's Create marks its codex entry, fills the card (picture,
// title, description, the four summary lines) and does its god's start step.
#include "game/godselect/godselect.h"

namespace {
ZVLiteral L_debug_during_athyola_073dc57a("[debug]: during athyola summon end - global.loading = true");
ZVLiteral L_debug_during_athyola_6c1e794d("[debug]: during athyola summon end - global.loading = false");

ZVRValue CardText(int entry) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_oldgod_text)[entry]);
}

// The card's record, the script's lines common to every god:
//> script_pantheonentry(entry);
//> god_image = picture;
//> name = scrScript(title, grid); jap_name = scrScript_ext(title, grid, 1);
//> text = description;
//> mod1 = _transl.oldgod_text[4] + ": " + rule;
//> mod2 = _transl.oldgod_text[8] + ": " + global.back_name;
//> if (global.contentperks == 1) mod3 = _transl.oldgod_text[5];
//> if (global.contentperks == 0) mod3 = _transl.oldgod_text[6];
//> if (global.stat_vary == 1) mod4 = _transl.oldgod_text[7];
//> if (global.stat_vary == 0) mod4 = "";
void CardRecord(ZVObjectBase* self, ZVObjectBase* other, int entry, int picture, const ZVRValue& grid,
                int title, const ZVRValue& description, const ZVRValue& rule) {
    CALL(script_pantheonentry, entry);
    VAR(god_image) = picture;
    VAR(name) = CALL(scrScript, title, grid);
    VAR(jap_name) = CALL(scrScript_ext, title, grid, 1);
    VAR(text) = description;
    VAR(mod1) = CardText(4) + L_colon_sp + rule;
    VAR(mod2) = CardText(8) + L_colon_sp + GVAR(back_name);
    if (GVAR(contentperks) == 1) VAR(mod3) = CardText(5);
    if (GVAR(contentperks) == 0) VAR(mod3) = CardText(6);
    if (GVAR(stat_vary) == 1) VAR(mod4) = CardText(7);
    if (GVAR(stat_vary) == 0) VAR(mod4) = L_empty;
}

// A card whose title, description and rule are three rows of one grid.
void RowsCard(ZVObjectBase* self, ZVObjectBase* other, int picture, const ZVRValue& grid, int title,
              int description, int rule) {
    CardRecord(self, other, 1, picture, grid, title, CALL(scrScript, description, grid),
               CALL(scrScript, rule, grid));
}

// Texts of the old-god table on the text holder.
template <typename Record>
ZVRValue Holder(const Record& array, int entry) {
    return ZVRValue(ZVAt(game_objects::_transl, array)[entry]);
}
}  // namespace

//> <card record: entry 1, picture 21, LOC_ichi rows 69, 70, 71>
void vql_Object_cardgod_zhectast_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 21, GVAR(LOC_ichi), 69, 70, 71);
}

//> <card record: entry 1, picture 1, LOC_home rows 137, 138, 139>
void vql_Object_cardgod_ithotu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 1, GVAR(LOC_home), 137, 138, 139);
}

//> <card record: entry 2, picture 3, LOC_home row 130, _transl.oldgod_screentext[3], _transl.oldgod_screenrule[3]>
//> if (global.loading == true) show_debug_message("[debug]: during athyola summon end - global.loading = true");
//> else { newcard_spell(); show_debug_message("[debug]: during athyola summon end - global.loading = false"); }
void vql_Object_cardgod_athyola_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardRecord(self, other, 2, 3, GVAR(LOC_home), 130, Holder(g_VAR_oldgod_screentext, 3),
               Holder(g_VAR_oldgod_screenrule, 3));
    if (GVAR(loading) == true) {
        ZVVQL_show_debug_message(L_debug_during_athyola_073dc57a);
    } else {
        CALL(newcard_spell);
        ZVVQL_show_debug_message(L_debug_during_athyola_6c1e794d);
    }
}

//> <card record: entry 1, picture 2, LOC_home rows 123, 124, 125>
void vql_Object_cardgod_gozu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 2, GVAR(LOC_home), 123, 124, 125);
}

//> <card record: entry 1, picture 22, LOC_home rows 116, 117, 118>
void vql_Object_cardgod_ygothaeg_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 22, GVAR(LOC_home), 116, 117, 118);
}

//> <card record: entry 1, picture 10, LOC_home rows 99, 100, 101>
void vql_Object_cardgod_atorasu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 10, GVAR(LOC_home), 99, 100, 101);
}

//> <card record: entry 1, picture 36, LOC_dec row 4, _transl.oldgod_screentext[7], _transl.oldgod_screenrule[7]>
//> global.kturufu_reason = 0;
void vql_Object_cardgod_kturufu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardRecord(self, other, 1, 36, GVAR(LOC_dec), 4, Holder(g_VAR_oldgod_screentext, 7),
               Holder(g_VAR_oldgod_screenrule, 7));
    GVAR(kturufu_reason) = 0;
}

//> <card record: entry 1, picture 30, LOC_home rows 144, 145, 146>
void vql_Object_cardgod_herald_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 30, GVAR(LOC_home), 144, 145, 146);
}

//> <card record: entry 1, picture 29, LOC_ichi row 82, description row 77, rule row 80>
//> if (global.game_loaded == false) {
//>     global.zal_list = ds_list_create();
//>     ds_list_add(global.zal_list, 0, 1, 2, 3, 4, 5, 6);
//>     ds_list_shuffle(global.zal_list);
//>     for (var i = 0; i < 5; i++) global.zal_active[i] = 99;
//> } else {
//>     global.zal_list = ds_list_create();
//>     for (var i = 0; i < 7; i++) ds_list_add(global.zal_list, global.continue_data[16][i + 1]);
//>     for (var i = 0; i < 5; i++) global.zal_active[i] = global.continue_data[16][i + 8];
//> }
void vql_Object_cardgod_3al_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowsCard(self, other, 29, GVAR(LOC_ichi), 82, 77, 80);
    if (GVAR(game_loaded) == false) {
        GVAR(zal_list) = FUNC(ds_list_create);
        FUNC(ds_list_add, GVAR(zal_list), 0, 1, 2, 3, 4, 5, 6);
        FUNC(ds_list_shuffle, GVAR(zal_list));
        for (int i = 0; i < 5; ++i) GVAR(zal_active)[i] = 99;
    } else {
        GVAR(zal_list) = FUNC(ds_list_create);
        for (int i = 0; i < 7; ++i) FUNC(ds_list_add, GVAR(zal_list), GVAR(continue_data)[16][i + 1]);
        for (int i = 0; i < 5; ++i) GVAR(zal_active)[i] = GVAR(continue_data)[16][i + 8];
    }
}
