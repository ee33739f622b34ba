// The spell rows of the run screen's "SPELLS" tab (o_spell_small), one per spell known: the row
// takes the first free slot of the column and the list closes up when a row goes; a spell learned
// beyond the limit is lost two steps later for a point of reason; the rows keep the counters of
// the regeneration and expel-evil spells, and a selected row opens its spell's card.
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "game/inventory/spell_cards.gen.h"

namespace {

constexpr int32_t kRowX = 512;
constexpr int32_t kSlot = 18;
constexpr int32_t kNoone = -4;
constexpr int32_t kBasicTutorial = 881, kOldGodIntro = 192;

bool SpellRowAt(ZVObjectBase* self, ZVObjectBase* other, int32_t dy) {
    return FUNC(collision_point, VAR(x) + 4, VAR(y) + dy, game_objects::o_spell_small, false, true) != kNoone;
}
}  // namespace

//> if (spell_name == _transl.<key>[0]) {
//>     if (<number> > 0) smallcard_spellshow(<object>, <number>); else instance_create(16, 16, <object>);
//> }
void SpellCardRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& key, int32_t object,
                  int32_t number) {
    if (CardNameAsked()) {
        AnswerCardName(self, other, object, ZVAt(game_objects::_transl, key)[0]);
        return;
    }
    if (VAR(spell_name) != ZVAt(game_objects::_transl, key)[0]) return;
    if (number > 0) {
        CALL(smallcard_spellshow, object, number);
    } else {
        CALL(instance_create, 16, 16, object);
    }
}

ZVRValue SpellCardName(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* card) {
    return AskCardName(self, other, card, SpellCardRows);
}

//> x = 512;
//> click_init();
//> if (collision_point(x + 4, y + 4, o_spell_small, false, true) != noone) { y += 18; alarm[0] = 2; }
//> image_speed = 0;
//> global.number_of_spells += 1;
//> thing_pressed = "";
//> o_newgod.tab = "SPELLS";
//> o_newgod.curtain_image = 0;
//> shut = true;
//> alarm[2] = 1;
void vql_Object_o_spell_small_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) = kRowX;
    CALL(click_init);
    if (SpellRowAt(self, other, 4)) {
        VAR(y) += kSlot;
        ZVAlarm(self, 0) = 2;
    }
    VAR(image_speed) = 0;
    GVAR(number_of_spells) += 1;
    VAR(thing_pressed) = L_empty;
    ZVAt(game_objects::o_newgod, g_VAR_tab) = L_SPELLS;
    ZVAt(game_objects::o_newgod, g_VAR_curtain_image) = 0;
    VAR(shut) = true;
    ZVAlarm(self, 2) = 1;
}

//> if (collision_point(x + 4, y + 4, o_spell_small, false, true) != noone) { y += 18; alarm[0] = 1; }
//> if (global.number_of_spells > global.maxspells) {
//>     instance_destroy();
//>     event_reason_loss(1);
//>     log(_transl.trnsl_spellgeneric[6]);
//>     log("(" + _transl.trnsl_spellgeneric[7] + ": " + string(global.maxspells) + ")");
//> }
void vql_Object_o_spell_small_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (SpellRowAt(self, other, 4)) {
        VAR(y) += kSlot;
        ZVAlarm(self, 0) = 1;
    }
    if (GVAR(number_of_spells) > GVAR(maxspells)) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(event_reason_loss, 1);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_spellgeneric)[6]);
        CALL(log, L_lparen + ZVAt(game_objects::_transl, g_VAR_trnsl_spellgeneric)[7] + L_colon_sp +
                      FUNC(string, GVAR(maxspells)) + L_rparen);
    }
}

//> (every spell of spell_cards.tsv: SpellCardRows)
//> global.item_taken = id;
void vql_Object_o_spell_small_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SpellCardRows(self, other);
    GVAR(item_taken) = VAR(id);
}

void vql_Object_o_spell_small_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_regeneration)[0])
        GVAR(spell_regeneration) += 1;
    if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_expelevil)[0]) GVAR(spell_expelevil) += 1;
}

//> shut = instance_exists(obj_basictutorial) || instance_exists(cardgod_intro);
//> click_load();
//> if (y > 8 && collision_point(x + 4, y - 10, o_spell_small, false, true) == noone) y -= 18;
//> visible = (o_newgod.tab == "SPELLS");
void vql_Object_o_spell_small_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(shut) = ZVVQL_instance_exists(self, other, kBasicTutorial) ||
                ZVVQL_instance_exists(self, other, kOldGodIntro);
    CALL(click_load);
    if (VAR(y) > 8 && !SpellRowAt(self, other, -10)) VAR(y) -= kSlot;
    VAR(visible) = ZVAt(game_objects::o_newgod, g_VAR_tab) == L_SPELLS;
}

void vql_Object_o_spell_small_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(number_of_spells) -= 1;
    if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_regeneration)[0])
        GVAR(spell_regeneration) -= 1;
    if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_expelevil)[0]) GVAR(spell_expelevil) -= 1;
}

void vql_Object_o_spell_small_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
