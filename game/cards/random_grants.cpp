// A random card from one of the run's typed decks on `overload`, named by a short text: a curse,
// an injury, a treatment, a magic item, a shop's stock, ... The deck decides whether the card
// becomes an item row or a status row, whether the row is an injury and how the log line opens.
#include "game/cards/cards.h"

namespace {
ZVLiteral L_true("true");
ZVLiteral L_false("false");

// One deck: the name that selects it, its list on `overload`, the kind of row its cards become,
// whether the row is an injury, and the log line's opening (a text record on `_transl` and its
// element).
struct Deck {
    const char* name;
    const SZVVar& list;
    const ZVRValue& type;
    const ZVRValue& injury;
    const SZVVar& message;
    int32_t element;
};
const Deck kDecks[] = {
    {"all", g_VAR_allitems_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"cookbook", g_VAR_cookbook_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"curse", g_VAR_curses_deck, L_status, L_true, g_VAR_popup_newcard, 1},
    {"nastyinjury", g_VAR_nastyinjuries_deck, L_status, L_true, g_VAR_popup_newinjury, 0},
    {"injury", g_VAR_injuries_deck, L_status, L_true, g_VAR_popup_newinjury, 0},
    {"treatment", g_VAR_treatment_deck, L_status, L_false, g_VAR_popup_newcard, 1},
    {"curse_mutation", g_VAR_curses_mutation_deck, L_status, L_true, g_VAR_popup_newcard, 1},
    {"magicitem", g_VAR_magicitem_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"book", g_VAR_book_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"mask", g_VAR_mask_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"ring", g_VAR_ring_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"poor", g_VAR_pooritem_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"searchroom", g_VAR_searchroom_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"dogshop", g_VAR_dogshop_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"villagedogshop", g_VAR_dogvillageshop_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"vendingshop", g_VAR_vendingshop_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"hardwareshop", g_VAR_hardwareshop_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"pharmacyshop", g_VAR_pharmacyshop_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"magicshop", g_VAR_magicshop_deck, L_item, L_false, g_VAR_popup_newcard, 0},
    {"hideout", g_VAR_hideout_deck, L_item, L_false, g_VAR_popup_newcard, 0},
};
}  // namespace

// A name outside the deck table, or an empty deck, grants nothing: custom events pass deck names
// from their own files, and there is no card to give.
//> function newcard_random(name) {
//>     var mark = "!"; if (global.language == 1) mark = "";
//>     if (argument0 == <name>) { deck = overload.<list>; type = <type>; injury = <injury>; message = _transl.<message>[<element>]; }  // each row of kDecks
//>     ds_list_shuffle(deck);
//>     uu = ds_list_find_value(deck, choose(0));
//>     zz = instance_create(500, 500, uu);
//>     if (type == "status") { a = instance_create(o_newgod.x + 57, 0, o_status_small); a.spell_name = zz.spell_name; }
//>     if (type == "item") { a = instance_create(511, 0, o_item_small); a.spell_name = zz.item_name; }
//>     if (injury == "true") a.spell_type = "injury";
//>     log(message + " " + a.spell_name + global.ouioui + mark);
//>     if (instance_exists(zz)) with (zz) instance_destroy(id);
//> }
ZVRValue& vql_Script_newcard_random(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue mark = L_bang;
    if (GVAR(language) == 1) mark = L_empty;
    bool named = false;
    for (const Deck& deck : kDecks) {
        if (arg[0] == ZVString(deck.name)) {
            named = true;
            VAR(deck) = ZVAt(game_objects::overload, deck.list);
            VAR(type) = deck.type;
            VAR(injury) = deck.injury;
            VAR(message) = ZVAt(game_objects::_transl, deck.message)[deck.element];
        }
    }
    if (!named) return result;
    FUNC(ds_list_shuffle, VAR(deck));
    VAR(uu) = FUNC(ds_list_find_value, VAR(deck), ZVChoose(0));
    if (FUNC(ds_list_size, VAR(deck)) == 0) return result;
    VAR(zz) = CALL(instance_create, 500, 500, VAR(uu));
    if (VAR(type) == L_status) {
        VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0,
                      game_objects::o_status_small);
        ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(VAR(zz), g_VAR_spell_name);
    }
    if (VAR(type) == L_item) {
        VAR(a) = CALL(instance_create, 511, 0, game_objects::o_item_small);
        ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(VAR(zz), g_VAR_item_name);
    }
    if (VAR(injury) == L_true) ZVAt(VAR(a), g_VAR_spell_type) = L_injury;
    CALL(log, VAR(message) + L_sp + ZVAt(VAR(a), g_VAR_spell_name) + GVAR(ouioui) + mark);
    if (ZVVQL_instance_exists(self, other, ZVInt(VAR(zz)))) {
        WITH(VAR(zz)) {
            ZVRValue target = VAR(id);
            ZVVQL_instance_destroy(self, other, 1, &target);
        }
    }
    return result;
}
