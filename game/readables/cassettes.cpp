// The cassettes: listening with the player in the accessory slot and a tape in the small-item slot
// counts one event a tape until its length, which gives the tape's stat once (cassette_test,
// cassette_reward); the player's screen with the tape inserted and its progress; the three tapes'
// cards, whose "use" puts the tape into the player.
#include <array>

#include "game/readables/readables.h"

namespace {
ZVLiteral L_CASSETTE_A("CASSETTE A");
ZVLiteral L_CASSETTE_B("CASSETTE B");
ZVLiteral L_CASSETTE_C("CASSETTE C");
ZVLiteral L_You_ve_checked_a_part_of_5b496061("You've checked a part of the cassette");
ZVLiteral L_You_apos_ve_finished_the_cassette_bang("You've finished the cassette!");
ZVLiteral L_It_was_an_english_101_40e0f44f("It was an english 101 course! (+1 KNOWLEDGE)");
ZVLiteral L_A_whole_cassette_of_ddf1c230("A whole cassette of buddhist prayers! You feel blessed! (+1 LUCK)");
ZVLiteral L_It_was_a_self_help_92d2a2a4("It was a self-help cassette, very interesting! (+1 CHARISMA)");
ZVLiteral L_cassette("cassette");
ZVLiteral L_cancel("cancel");
ZVLiteral L_TRINKET_CASSETTE_use_9e37bb1f(
    "--TRINKET (CASSETTE)--\r\n\r\n(use): insert cassette\r\ninto CASSETTE PLAYER,\r\nreplacing the "
    "old\r\ncassette");

constexpr int32_t kBackdrop = 72;
constexpr int32_t kTapes = 97;
constexpr int32_t kPictures = 179;
constexpr int32_t kPlayerFrame = 10;
constexpr int32_t kTapeSound = 39;
constexpr int32_t kTapeB = 25;  // tape B's item number

// The tapes in the order the small slot is tested, with their numbers.
struct Tape {
    ZVLiteral& name;
    int k;
};
const std::array<Tape, 3> kTapesTested = {{{L_CASSETTE_C, 2}, {L_CASSETTE_A, 0}, {L_CASSETTE_B, 1}}};

// A stat a finished tape raises, with its line.
struct Reward {
    ZVLiteral& bonus;
    ZVLiteral& line;
    SZVVar* stat;
};
const std::array<Reward, 3> kRewards = {{{L_knowledge, L_It_was_an_english_101_40e0f44f, &g_VAR_knowledge},
                                         {L_luck, L_A_whole_cassette_of_ddf1c230, &g_VAR_luck},
                                         {L_charisma, L_It_was_a_self_help_92d2a2a4, &g_VAR_charisma}}};

ZVRValue Run(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& list, int k) {
    return FUNC(ds_list_find_value, ZVAt(game_objects::overload, list), k);
}

// A tape card's Create: tape `k` named by element 0 of `record`, its item number `number`.
void TapeCreate(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, int k, int number) {
    CALL(small_card_item_init, ZVAt(game_objects::_transl, record), L_cassette, number, 0, L_dedez, 0);
    VAR(item_sound) = kTapeSound;
    VAR(item_image) = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_deck_cassettelook), k);
    VAR(item_name) = ZVAt(game_objects::_transl, record)[0];
    VAR(item_flavor) = L_TRINKET_CASSETTE_use_9e37bb1f;
    VAR(spell_description)[0] = L_empty;
    VAR(spell_description)[1] = L_empty;
    VAR(description_sanity) = false;
    CALL(small_card_item_init_ext, L_C, L_light);
}
}  // namespace

//> function cassette_test() {
//>     if (global.item_acc_name != _transl.trnsl_cassetteplayer[0]) exit;
//>     if (global.item_sml_name == <name>) <count tape k>;  // each row of kTapesTested
//> }
//> <count tape k>: if (overload.completed[k] < ds_list_find_value(overload.deck_cassettelength, k)) {
//>     overload.completed[k] += 1; log("You've checked a part of the cassette");
//>     if (overload.completed[k] == ds_list_find_value(overload.deck_cassettelength, k)) cassette_reward(k); }
ZVRValue& vql_Script_cassette_test(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(item_acc_name) != ZVAt(game_objects::_transl, g_VAR_trnsl_cassetteplayer)[0]) return result;
    for (const Tape& tape : kTapesTested) {
        if (GVAR(item_sml_name) != tape.name) continue;
        if (!(ZVAt(game_objects::overload, g_VAR_completed)[tape.k] <
              Run(self, other, g_VAR_deck_cassettelength, tape.k)))
            continue;
        ZVAt(game_objects::overload, g_VAR_completed)[tape.k] += 1;
        CALL(log, L_You_ve_checked_a_part_of_5b496061);
        if (ZVAt(game_objects::overload, g_VAR_completed)[tape.k] ==
            Run(self, other, g_VAR_deck_cassettelength, tape.k))
            CALL(cassette_reward, tape.k);
    }
    return result;
}

//> function cassette_reward(k) {
//>     if (ds_list_find_value(overload.deck_cassettebonus, k) == <bonus>) { log("You've finished the cassette!"); log(<line>); global.<stat> += 1; }  // each row of kRewards
//> }
ZVRValue& vql_Script_cassette_reward(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    for (const Reward& r : kRewards) {
        if (FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_deck_cassettebonus), arg[0]) !=
            r.bonus)
            continue;
        CALL(log, L_You_apos_ve_finished_the_cassette_bang);
        CALL(log, r.line);
        ZVGlobal(*r.stat) += 1;
    }
    return result;
}

//> (itm_023_cassetteplayer: Create)
void vql_Object_itm_023_cassetteplayer_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) = 0;
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    VAR(fade) = 0;
}

// The player's screen keeps the click state itself: no item-card behaviour steps it.
//> (itm_023_cassetteplayer: Step)
void vql_Object_itm_023_cassetteplayer_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

//> (itm_023_cassetteplayer: Draw)
void vql_Object_itm_023_cassetteplayer_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue texts = ZVAt(game_objects::_transl, g_VAR_trnsl_cassetteplayer);
    const bool playing = GVAR(playing_cassette)[0] != 0;
    ZVVQL_draw_sprite(self, kBackdrop, 0, 0, 0);
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), kPlayerFrame, CardX(self), CardY(self));
    CALL(text_init, 4, c_black, fa_right, fa_top);
    FUNC(draw_text, ZVX(self) + 193, ZVY(self) + 14,
         FUNC(string_hash_to_newline, playing ? texts[2] : texts[1]));
    CALL(text_init, 4, c_black, fa_right, fa_bottom);
    if (playing) {
        FUNC(draw_text, ZVX(self) + 193, ZVY(self) + 84,
             FUNC(string_hash_to_newline,
                  texts[2] + L_crlf + FUNC(string, GVAR(playing_cassette)[1]) + L_percent));
        ZVVQL_draw_sprite(self, kTapes, static_cast<float>(ZVReal(GVAR(playing_cassette)[0])),
                          ZVX(self) + 199, ZVY(self) + 11);
    }
    CALL(clickable, 171, 107, 192, 128, L_cancel);
    if (VAR(thing_pressed) == L_cancel) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

//> (itm_024_cassettea: Create)
void vql_Object_itm_024_cassettea_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    TapeCreate(self, other, g_VAR_trnsl_cassettea, 0, 24);
}

//> (itm_025_cassetteb: Create)
void vql_Object_itm_025_cassetteb_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    TapeCreate(self, other, g_VAR_trnsl_cassetteb, 1, kTapeB);
}

//> (itm_077_cassettec: Create)
void vql_Object_itm_077_cassettec_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    TapeCreate(self, other, g_VAR_trnsl_newcassettec, 2, 77);
}

//> (itm_025_cassetteb: Draw)
void vql_Object_itm_025_cassetteb_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdrop, 0, 0, 0);
    ZVVQL_draw_sprite_ext(self, kTapes, static_cast<float>(ZVReal(VAR(item_image))), ZVX(self) + 2,
                          ZVY(self) + 10, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kPictures, 1, CardX(self), CardY(self), 1, 1, 0,
                          ZVInt(FUNC(merge_color, c_black, c_white, VAR(alfa))), 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, ZVX(self) + 305, ZVY(self) + 13, FUNC(string_hash_to_newline, VAR(item_flavor)));
    CALL(newscript_asset, VAR(asset));
    if (VAR(thing_pressed) == L_use) CALL(script_item_use, kTapeB);
    CALL(small_card_genericoptions);
}
