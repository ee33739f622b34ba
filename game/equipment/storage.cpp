// The home storage: eleven entries of the global `storage`, each the empty string or an item's
// shown name. Items go in by a given name, as the overflow of a new row, or from the open card;
// they leave by name, or by a press on their row of the storage page, which makes a new item row.
#include "game/equipment/equipment.h"

namespace {
constexpr int32_t kEntries = 11;          // entries 0 to 10
constexpr int32_t kGivenNameEntries = 9;  // script_storage_item looks at entries 0 to 8
constexpr int32_t kDeleteEntries = 8;     // script_storage_delete looks at entries 0 to 7
constexpr int32_t kItemRow = 218;         // o_item_small
constexpr int32_t kTakenOutSound = 27;
constexpr int32_t kBackdropSprite = 121;
constexpr int32_t kBackLabelRow = 393;
constexpr int32_t kLongName = 20, kShortName = 17;
constexpr double kRowLeft = 353, kRowRight = 476, kRowTop = 63, kRowHeight = 13, kRowPitch = 19;
constexpr double kRowTextX = 414, kRowTextY = 64;

// The first free entry below `limit`, or -1.
int32_t FreeEntry(int32_t limit) {
    for (int32_t k = 0; k < limit; ++k)
        if (GVAR(storage)[k] == L_empty) return k;
    return -1;
}

ZVRValue RowId(ZVObjectBase* self, ZVObjectBase* other, int32_t k) {
    return L_slot + FUNC(string, k + 1);
}
}  // namespace

//> function script_storage_item(name) {
//>     for (var k = 0; k <= 8; k++) if (global.storage[k] == "") { global.storage[k] = name; exit; }
//> }
ZVRValue& vql_Script_script_storage_item(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    int32_t k = FreeEntry(kGivenNameEntries);
    if (k >= 0) GVAR(storage)[k] = arg[0];
    return result;
}

//> function script_storage_add(message) {
//>     if (global.items > global.maxitems) {
//>         log(message);
//>         for (var k = 0; k <= 10; k++) if (global.storage[k] == "") { global.storage[k] = spell_name; break; }
//>         instance_destroy();
//>     }
//> }
ZVRValue& vql_Script_script_storage_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (!(GVAR(items) > GVAR(maxitems))) return result;
    CALL(log, arg[0]);
    int32_t k = FreeEntry(kEntries);
    if (k >= 0) GVAR(storage)[k] = VAR(spell_name);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    return result;
}

// With no marker holding a card nothing is stored: `zz` left from an earlier call names no card
// this store is about.
//> function script_storage_fromequip(message) {
//>     log(message);
//>     if (global.item_taken != "") zz = global.item_taken;
//>     else if (global.item_taken_acc != "") zz = global.item_taken_acc;
//>     else if (global.item_taken_sml != "") zz = global.item_taken_sml;
//>     for (var k = 0; k <= 10; k++) if (global.storage[k] == "") { global.storage[k] = zz.spell_name; break; }
//> }
ZVRValue& vql_Script_script_storage_fromequip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(log, arg[0]);
    bool marked = true;
    if (GVAR(item_taken) != L_empty)
        VAR(zz) = GVAR(item_taken);
    else if (GVAR(item_taken_acc) != L_empty)
        VAR(zz) = GVAR(item_taken_acc);
    else if (GVAR(item_taken_sml) != L_empty)
        VAR(zz) = GVAR(item_taken_sml);
    else
        marked = false;
    if (!marked || !IsLiveInstance(self, other, VAR(zz))) return result;
    int32_t k = FreeEntry(kEntries);
    if (k >= 0) GVAR(storage)[k] = ZVAt(VAR(zz), g_VAR_spell_name);
    return result;
}

//> function script_storage_delete(name) {
//>     for (var i = 0; i <= 7; i++) if (global.storage[i] == name) global.storage[i] = "";
//> }
ZVRValue& vql_Script_script_storage_delete(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    for (int32_t i = 0; i < kDeleteEntries; ++i)
        if (GVAR(storage)[i] == arg[0]) GVAR(storage)[i] = L_empty;
    return result;
}

//> function scriptstorage_basic() {
//>     draw_sprite(121, 2, 0, 0);
//>     text_init(7, 0, 0, 0); draw_text_zur(37, 10 + global.newvalign[1], string_hash_to_newline(_transl.trnsl_storage[0]), 1);
//>     text_init(2, 0, 1, 0); draw_text_zur(421, 41, string_hash_to_newline(_transl.trnsl_storage[1]), 1);
//>     text_init(4, 0, 0, 0);
//>     if (!checkfor_smallcards()) {
//>         for (var k = 0; k <= 10; k++) clickable(353, 63 + 19 * k, 476, 76 + 19 * k, "slot" + string(k + 1));
//>         text_init(4, 0, 1, 1);
//>         clickable_text(8, 259, 110, 281, "back", 0, global.newvalign[0] + 2, scrScript(393, LOC_ui));
//>     }
//>     text_init(4, 0, 1, 0);
//>     for (var k = 0; k <= 10; k++) scriptstorage_slot(k, "slot" + string(k + 1));
//> }
ZVRValue& vql_Script_scriptstorage_basic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue storageTexts = ZVAt(game_objects::_transl, g_VAR_trnsl_storage);
    ZVVQL_draw_sprite(self, kBackdropSprite, 2, 0, 0);
    CALL(text_init, 7, 0, 0, 0);
    CALL(draw_text_zur, 37, 10 + GVAR(newvalign)[1], FUNC(string_hash_to_newline, storageTexts[0]), 1);
    CALL(text_init, 2, 0, 1, 0);
    CALL(draw_text_zur, 421, 41, FUNC(string_hash_to_newline, storageTexts[1]), 1);
    CALL(text_init, 4, 0, 0, 0);
    if (!ZVBool(CALL(checkfor_smallcards))) {
        for (int32_t k = 0; k < kEntries; ++k)
            CALL(clickable, kRowLeft, kRowTop + kRowPitch * k, kRowRight,
                 kRowTop + kRowHeight + kRowPitch * k, RowId(self, other, k));
        CALL(text_init, 4, 0, 1, 1);
        CALL(clickable_text, 8, 259, 110, 281, L_back, 0, GVAR(newvalign)[0] + 2,
             CALL(scrScript, kBackLabelRow, GVAR(LOC_ui)));
    }
    CALL(text_init, 4, 0, 1, 0);
    for (int32_t k = 0; k < kEntries; ++k) CALL(scriptstorage_slot, k, RowId(self, other, k));
    return result;
}

//> function scriptstorage_slot(k, id) {
//>     var s = global.storage[k];
//>     if (string_length(s) > 20) draw_text(414, 64 + 19 * k, string_copy(s, 1, 17) + "(…)");
//>     else draw_text(414, 64 + 19 * k, string_hash_to_newline(s));
//>     if (thing_pressed == id && s != "") {
//>         thing_pressed = "";
//>         if (global.items < global.maxitems) {
//>             a = instance_create(519, 0, o_item_small);
//>             a.spell_name = s; spell_name = s;
//>             audio_play_sound_ext(27, 1, 0);
//>             log(_transl.storage[0]);
//>             global.storage[k] = "";
//>         } else log(_transl.storage[1]);
//>     }
//> }
ZVRValue& vql_Script_scriptstorage_slot(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    int32_t k = ZVInt(arg[0]);
    if (k < 0 || k >= kEntries) return result;
    ZVRValue s = GVAR(storage)[k];
    double y = kRowTextY + kRowPitch * k;
    if (FUNC(string_length, s) > kLongName)
        FUNC(draw_text, kRowTextX, y, FUNC(string_copy, s, 1, kShortName) + L_lparen_u2026_rparen);
    else
        FUNC(draw_text, kRowTextX, y, FUNC(string_hash_to_newline, s));
    if (VAR(thing_pressed) != arg[1]) return result;
    if (s == L_empty) return result;
    VAR(thing_pressed) = L_empty;
    if (GVAR(items) < GVAR(maxitems)) {
        VAR(a) = CALL(instance_create, 519, 0, kItemRow);
        ZVAt(VAR(a), g_VAR_spell_name) = s;
        VAR(spell_name) = s;
        CALL(audio_play_sound_ext, kTakenOutSound, 1, 0);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_storage)[0]);
        GVAR(storage)[k] = L_empty;
    } else {
        CALL(log, ZVAt(game_objects::_transl, g_VAR_storage)[1]);
    }
    return result;
}
