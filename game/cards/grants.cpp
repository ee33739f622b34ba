// The grants that hand the investigator a card: an item or a spell by its card object, by its
// translated name or drawn from the spell deck; a status, an injury or a curse by its card object
// or by name. Each adds the card's panel to the run screen's lists and writes one log line.
#include "game/cards/cards.h"

namespace {
// Where the short-lived card and the panels are made, and the status panels' offset from the run
// screen.
constexpr int32_t kCardX = 500, kCardY = 500;
constexpr int32_t kItemPanelX = 511, kSpellPanelX = 519;
constexpr int32_t kStatusPanelOffset = 57;
constexpr int32_t kPanelDepth = -10, kCardDepth = -2;

// The closing mark of a grant's log line: none in Japanese.
ZVRValue ClosingMark() {
    ZVRValue mark = L_bang;
    if (ZVGlobal(g_VAR_language) == 1) mark = L_empty;
    return mark;
}

// The status panel's place beside the run screen.
ZVRValue StatusPanelX() {
    return ZVAt(game_objects::o_newgod, g_VAR_x) + kStatusPanelOffset;
}

// The status row of a grant beside the run screen (made at depth -10 by the injury and curse grants),
// named, and marked "injury" for injuries and curses:
//> a = instance_create(o_newgod.x + 57, 0, o_status_small);  // a status
//> a = instance_create_depth(o_newgod.x + 57, 0, -10, o_status_small);  // an injury or a curse
//> a.spell_name = name;
//> a.spell_type = "injury";
void StatusRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, bool injury) {
    if (injury) {
        VAR(a) = FUNC(instance_create_depth, StatusPanelX(), 0, kPanelDepth, game_objects::o_status_small);
    } else {
        VAR(a) = CALL(instance_create, StatusPanelX(), 0, game_objects::o_status_small);
    }
    ZVAt(VAR(a), g_VAR_spell_name) = name;
    if (injury) ZVAt(VAR(a), g_VAR_spell_type) = L_injury;
}

// The grant's log line: the opening text, a blank, the new row's name, the spacer where the grant
// puts it, and the closing mark:
//> log(_transl.<opening>[element] + " " + a.spell_name + global.ouioui + mark);
void GrantLine(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& opening, int32_t element, bool spacer) {
    ZVRValue line = ZVAt(game_objects::_transl, opening)[element] + L_sp + ZVAt(VAR(a), g_VAR_spell_name);
    if (spacer) line += GVAR(ouioui);
    CALL(log, line + ClosingMark());
}

// with (zz) instance_destroy(id): the short-lived card, if it still exists.
void DestroyCard(ZVObjectBase* self, ZVObjectBase* other) {
    if (ZVVQL_instance_exists(self, other, ZVInt(VAR(zz)))) {
        WITH(VAR(zz)) {
            ZVRValue target = VAR(id);
            ZVVQL_instance_destroy(self, other, 1, &target);
        }
    }
}
}  // namespace

//> function newcard_item(card_object) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     zz = instance_create(500, 500, argument0);
//>     a = instance_create(511, 0, o_item_small);
//>     a.spell_name = argument0.item_name;
//>     log(_transl.popup_newcard[0] + " " + a.spell_name + mark);
//>     if (instance_exists(zz)) with (zz) instance_destroy(id);
//> }
ZVRValue& vql_Script_newcard_item(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(zz) = CALL(instance_create, kCardX, kCardY, arg[0]);
    VAR(a) = CALL(instance_create, kItemPanelX, 0, game_objects::o_item_small);
    ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(arg[0], g_VAR_item_name);
    GrantLine(self, other, g_VAR_popup_newcard, 0, false);
    DestroyCard(self, other);
    return result;
}

//> function newcard_item_fronname(name) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     a = instance_create(511, 0, o_item_small);
//>     a.spell_name = argument0;
//>     log(_transl.popup_newcard[0] + " " + a.spell_name + global.ouioui + mark);
//> }
ZVRValue& vql_Script_newcard_item_fronname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(a) = CALL(instance_create, kItemPanelX, 0, game_objects::o_item_small);
    ZVAt(VAR(a), g_VAR_spell_name) = arg[0];
    GrantLine(self, other, g_VAR_popup_newcard, 0, true);
    return result;
}

//> function newcard_spell_ext(card_object) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     zz = instance_create(500, 500, argument0);
//>     a = instance_create(519, 0, o_spell_small);
//>     a.spell_name = zz.spell_name;
//>     spell_name = zz.spell_name;
//>     if (instance_exists(zz)) with (zz) instance_destroy(id);
//>     log(_transl.popup_newspell[0] + " " + spell_name + mark);
//> }
ZVRValue& vql_Script_newcard_spell_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(zz) = CALL(instance_create, kCardX, kCardY, arg[0]);
    VAR(a) = CALL(instance_create, kSpellPanelX, 0, game_objects::o_spell_small);
    ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(VAR(zz), g_VAR_spell_name);
    VAR(spell_name) = ZVAt(VAR(zz), g_VAR_spell_name);
    DestroyCard(self, other);
    GrantLine(self, other, g_VAR_popup_newspell, 0, false);  // the caller's spell_name is the row's
    return result;
}

// An empty spell deck grants nothing: there is no card to draw (the deck is filled at the start
// of every run, so only a damaged run meets one).
//> function newcard_spell() {
//>     ds_list_shuffle(overload.spell_deck);
//>     uu = ds_list_find_value(overload.spell_deck, choose(0));
//>     newcard_spell_ext(uu);   (its steps, in this script)
//> }
ZVRValue& vql_Script_newcard_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue deck = ZVAt(game_objects::overload, g_VAR_spell_deck);
    FUNC(ds_list_shuffle, deck);
    VAR(uu) = FUNC(ds_list_find_value, deck, ZVChoose(0));
    if (FUNC(ds_list_size, deck) == 0) return result;
    CALL(newcard_spell_ext, VAR(uu));
    return result;
}

//> function newcard_spell_fromname(name) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     a = instance_create(519, 0, o_spell_small);
//>     a.spell_name = argument0;
//>     log(_transl.popup_newspell[0] + " " + a.spell_name + mark);
//> }
ZVRValue& vql_Script_newcard_spell_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue mark = ClosingMark();
    VAR(a) = CALL(instance_create, kSpellPanelX, 0, game_objects::o_spell_small);
    ZVAt(VAR(a), g_VAR_spell_name) = arg[0];
    CALL(log,
         ZVAt(game_objects::_transl, g_VAR_popup_newspell)[0] + L_sp + ZVAt(VAR(a), g_VAR_spell_name) + mark);
    return result;
}

//> function newcard_status(card_object) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     zz = instance_create(500, 500, argument0);
//>     a = instance_create(o_newgod.x + 57, 0, o_status_small);
//>     a.spell_name = zz.spell_name;
//>     log(_transl.popup_newcard[1] + " " + a.spell_name + global.ouioui + mark);
//>     if (instance_exists(zz)) with (zz) instance_destroy(id);
//> }
ZVRValue& vql_Script_newcard_status(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(zz) = CALL(instance_create, kCardX, kCardY, arg[0]);
    StatusRow(self, other, ZVAt(VAR(zz), g_VAR_spell_name), false);
    GrantLine(self, other, g_VAR_popup_newcard, 1, true);
    DestroyCard(self, other);
    return result;
}

//> function newcard_injury(card_object) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     zz = instance_create_depth(500, 500, -2, argument0);
//>     a = instance_create_depth(o_newgod.x + 57, 0, -10, o_status_small);
//>     a.spell_name = zz.spell_name;
//>     a.spell_type = "injury";
//>     log(_transl.popup_newinjury[0] + " " + a.spell_name + global.ouioui + mark);
//>     if (instance_exists(zz)) with (zz) instance_destroy(id);
//> }
ZVRValue& vql_Script_newcard_injury(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(zz) = FUNC(instance_create_depth, kCardX, kCardY, kCardDepth, arg[0]);
    StatusRow(self, other, ZVAt(VAR(zz), g_VAR_spell_name), true);
    GrantLine(self, other, g_VAR_popup_newinjury, 0, true);
    DestroyCard(self, other);
    return result;
}

//> function newcard_curse(card_object) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     zz = instance_create_depth(500, 500, -2, argument0);
//>     a = instance_create_depth(o_newgod.x + 57, 0, -10, o_status_small);
//>     a.spell_name = zz.spell_name;
//>     a.spell_type = "injury";
//>     log(_transl.popup_newcard[1] + " " + a.spell_name + global.ouioui + mark);
//>     if (instance_exists(zz)) with (zz) instance_destroy(id);
//> }
ZVRValue& vql_Script_newcard_curse(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(zz) = FUNC(instance_create_depth, kCardX, kCardY, kCardDepth, arg[0]);
    StatusRow(self, other, ZVAt(VAR(zz), g_VAR_spell_name), true);
    GrantLine(self, other, g_VAR_popup_newcard, 1, true);
    DestroyCard(self, other);
    return result;
}

//> function newcard_status_fromname(name) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     a = instance_create(o_newgod.x + 57, 0, o_status_small);
//>     a.spell_name = argument0;
//>     log(_transl.popup_newcard[1] + " " + a.spell_name + global.ouioui + mark);
//> }
ZVRValue& vql_Script_newcard_status_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    StatusRow(self, other, arg[0], false);
    GrantLine(self, other, g_VAR_popup_newcard, 1, true);
    return result;
}

//> function newcard_injury_fromname(name) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     a = instance_create_depth(o_newgod.x + 57, 0, -10, o_status_small);
//>     a.spell_name = argument0;
//>     a.spell_type = "injury";
//>     log(_transl.popup_newinjury[0] + " " + a.spell_name + global.ouioui + mark);
//> }
ZVRValue& vql_Script_newcard_injury_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    StatusRow(self, other, arg[0], true);
    GrantLine(self, other, g_VAR_popup_newinjury, 0, true);
    return result;
}

//> function newcard_curse_fromname(name) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     a = instance_create_depth(o_newgod.x + 57, 0, -10, o_status_small);
//>     a.spell_name = argument0;
//>     a.spell_type = "injury";
//>     log(_transl.popup_newcard[1] + " " + a.spell_name + mark);
//> }
ZVRValue& vql_Script_newcard_curse_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    StatusRow(self, other, arg[0], true);
    GrantLine(self, other, g_VAR_popup_newcard, 1, false);
    return result;
}
