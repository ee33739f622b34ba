// The witch tree `card_actiontree`: three boons (money, a spell, STAMINA), each with a random curse
// card, each moving the run's tree on by a stage; the stage sets the text, the doom of arrival, the
// picture's layers and, at the last, that no boon is offered. The music plays lower meanwhile.
#include <array>

#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_money("money");

constexpr int32_t kTree = 40;
constexpr int kLastStage = 3;
constexpr int kYgothaeg = 5;
constexpr int kMoneyBoon = 2, kStrengthBoon = 2;

// By the stage found on arrival: the second part of the body text (-1 none; stage 3 has its own
// text) and the doom it costs.
struct Arrival {
    int first, second;
    int doom;
};
constexpr std::array<Arrival, 4> kArrivals = {{{0, -1, 0}, {0, 1, 1}, {0, 2, 2}, {3, -1, 1}}};

ZVRValue Tree(int entry) {
    return actioncards::Text(g_VAR_trnsl_tree, entry);
}

//> audio_sound_gain(global.music_mystery, global.volume_ini * 1, 1); audio_sound_pitch(global.music_mystery, 1);
void RestoreMusic(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * 1, 1);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
}

//> newcard_random("curse"); <music restore>; log(_transl.trnsl_tree[<line>]); log(_transl.trnsl_tree[7]); global.witch_tree += 1; draw_card(0);
void Boon(ZVObjectBase* self, ZVObjectBase* other, int line) {
    CALL(newcard_random, L_curse);
    RestoreMusic(self, other);
    CALL(log, Tree(line));
    CALL(log, Tree(7));
    GVAR(witch_tree) += 1;
    CALL(draw_card, 0);
}

bool Over(ZVObjectBase* self, ZVObjectBase* other, int left) {
    return ZVBool(CALL(check_mousehover, left, 196, left + 17, 213));
}
}  // namespace

//> (card_actiontree: Create)
//> switch (global.witch_tree) { case <stage>: text = <its text>; <its doom_add>; break; }  // each row of kArrivals
void vql_Object_card_actiontree_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    VAR(event_location) = L_empty;
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * 0.5, 1);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.7);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    VAR(thing_pressed) = L_empty;
    for (int stage = 0; stage <= kLastStage; ++stage) {
        if (!(GVAR(witch_tree) == stage)) continue;
        const Arrival& arrival = kArrivals[static_cast<size_t>(stage)];
        VAR(text) = arrival.second < 0 ? Tree(arrival.first) : Tree(arrival.first) + Tree(arrival.second);
        if (arrival.doom > 0) CALL(doom_add, arrival.doom);
    }
}

//> (card_actiontree: Alarm 0)
void vql_Object_card_actiontree_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_actiontree: Step)
void vql_Object_card_actiontree_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, true);
}

//> (card_actiontree: Draw)
void vql_Object_card_actiontree_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kTree, 0, 0, 0);
    for (int layer = 1; layer <= kLastStage; ++layer)
        if (GVAR(witch_tree) > layer - 1) ZVVQL_draw_sprite(self, kTree, static_cast<float>(layer), 0, 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 12, Tree(4));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Tree(5), VAR(sep), 144);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, VAR(text), VAR(sep), 144);
    const bool growing = GVAR(witch_tree) < kLastStage;
    if (growing) {
        CALL(clickable, 391, 196, 408, 213, L_strength);
        CALL(clickable, 413, 196, 430, 213, L_knowledge);
        CALL(clickable, 435, 196, 452, 213, L_money);
    }
    CALL(clickable, 457, 196, 474, 213, L_leave);
    if (Over(self, other, 391) && growing)
        VAR(shown) = Tree(10);
    else if (Over(self, other, 413) && growing)
        VAR(shown) = Tree(11);
    else if (Over(self, other, 435) && growing)
        VAR(shown) = Tree(12);
    else if (Over(self, other, 457))
        VAR(shown) = Tree(13);
    else
        VAR(shown) = L_empty;
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, VAR(shown), VAR(sep), 140);
    if (VAR(thing_pressed) == L_money) {
        CALL(thing);
        GVAR(funds) += kMoneyBoon;
        Boon(self, other, 6);
    }
    if (VAR(thing_pressed) == L_knowledge) {
        CALL(thing);
        CALL(newcard_spell);
        Boon(self, other, 8);
    }
    if (VAR(thing_pressed) == L_strength) {
        CALL(thing);
        CALL(event_stamina_loss, 0 - kStrengthBoon);
        Boon(self, other, 9);
    }
    if (VAR(thing_pressed) == L_leave) {
        CALL(thing);
        if (GVAR(chosen_god) == kYgothaeg) {
            if (GVAR(free_ygothaeg_tree) == 0) {
                GVAR(free_ygothaeg_tree) = 1;
            } else {
                CALL(doom_add, 1);
                CALL(log, ZVAt(game_objects::_transl, g_VAR_oldgod_mytext)[8]);
            }
        }
        RestoreMusic(self, other);
        CALL(draw_card, 0);
    }
}
