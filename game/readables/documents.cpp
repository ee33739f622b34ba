// The documents read as cards: a BOOK card of "look and store" whose "inspect" shows the
// document's text at no cost in reason, and "storage" sends it home.
#include "game/readables/readables.h"

namespace {
ZVLiteral L_BOOK("BOOK");
ZVLiteral L_MUNDANE("MUNDANE");
ZVLiteral L_RARE("RARE");

constexpr int32_t kBackdrop = 72;
constexpr int32_t kPictures = 179;
}  // namespace

//> small_card_typedeck("I", "QUELLMOOR - BASE GAME", "BOOK", "MUNDANE", "RARE"); asset = "look and store";
//> spell_name = <name>; card = _transl.<record>; spell_description[0] = _transl.<text>[2]; spell_description[1] = _transl.<text>[2];
//> description_sanity = false; opis = spell_description[0]; thing_pressed = ""; prickable = false;
void DocumentFields(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, const SZVVar& record,
                    const SZVVar& text) {
    CALL(small_card_typedeck, L_I, L_QUELLMOOR_sp_dash_sp_BASE_GAME, L_BOOK, L_MUNDANE, L_RARE);
    VAR(asset) = L_look_and_store;
    VAR(spell_name) = name;
    VAR(card) = ZVAt(game_objects::_transl, record);
    VAR(spell_description)[0] = ZVAt(game_objects::_transl, text)[2];
    VAR(spell_description)[1] = ZVAt(game_objects::_transl, text)[2];
    VAR(description_sanity) = false;
    VAR(opis) = VAR(spell_description)[0];
    VAR(thing_pressed) = L_empty;
    VAR(prickable) = false;
}

//> depth = -5; click_init(); <the fields, named by _transl.<record>[0]>; item_name = spell_name;
void DocumentCreate(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, const SZVVar& text) {
    ZVDepth(self) = -5;
    CALL(click_init);
    DocumentFields(self, other, ZVAt(game_objects::_transl, record)[0], record, text);
    VAR(item_name) = VAR(spell_name);
}

//> click_init(); thing_pressed = ""; button_pressed = ""; spell_name = <name>; item_name = spell_name; depth = -5;
void PageCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name) {
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(button_pressed) = L_empty;
    VAR(spell_name) = name;
    VAR(item_name) = VAR(spell_name);
    ZVDepth(self) = -5;
}

void DocumentStep(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(click_load);
}

void DocumentDraw(ZVObjectBase* self, ZVObjectBase* other, int32_t art) {
    ZVVQL_draw_sprite(self, kBackdrop, 0, 0, 0);
    CALL(small_card_ext);
    ZVVQL_draw_sprite(self, kPictures, static_cast<float>(art), CardX(self), CardY(self));
    CALL(newscript_asset, VAR(asset));
    CALL(small_card_genericoptions);
}
