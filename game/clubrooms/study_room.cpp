// The sukeban study room `card_action_sukeban`: 2 doom to study (5 experience on leaving the
// result), 3 doom to research a spell (a spell card, and the fifth research's achievement); a
// payment that takes doom past 99 starts the old god's doom ending at once.
#include <array>

#include "game/actioncards/actioncards.h"
#include "game/clubrooms/clubrooms.h"

namespace {

constexpr int32_t kRoom = 41;
constexpr int32_t kDoomEnding = 479;  // ending_doom
constexpr int kStudyDoom = 2, kSpellDoom = 3, kStudyExperience = 5;
constexpr int kDoomLimit = 99;
constexpr int kResearchesForAchievement = 4;  // the research after the fourth unlocks it
constexpr int kChoice = 0, kSpellResult = 1, kStudyResult = 3;

// The old gods with doom endings of their own.
struct GodEnding {
    int god;
    int32_t ending;
};
constexpr std::array<GodEnding, 4> kGodEndings = {{{3, 484}, {6, 490}, {2, 489}, {4, 485}}};

ZVRValue Library(int i) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_add_library)[i];
}

// `shown`: text `first` over the button whose left edge is `a`, else `second` over the one at `b`
// (the room's buttons stand from y 196 to 213, 17 wide), else "".
void Hint(ZVObjectBase* self, ZVObjectBase* other, int a, int first, int b, int second) {
    if (ZVBool(CALL(check_mousehover, a, 196, a + 17, 213)))
        VAR(shown) = Library(first);
    else if (ZVBool(CALL(check_mousehover, b, 196, b + 17, 213)))
        VAR(shown) = Library(second);
    else
        VAR(shown) = L_empty;
}

//> if (global.doom > 99 && !instance_exists(ending_doom)) { switch (global.chosen_god) { case <god>: instance_create(0, 0, <ending>); break;  // each row of kGodEndings
//>     default: instance_create(0, 0, ending_doom); } }
void DoomCheck(ZVObjectBase* self, ZVObjectBase* other) {
    if (!(GVAR(doom) > kDoomLimit) || ZVVQL_instance_exists(self, other, kDoomEnding)) return;
    int32_t ending = kDoomEnding;
    for (const GodEnding& g : kGodEndings)
        if (GVAR(chosen_god) == g.god) {
            ending = g.ending;
            break;
        }
    CALL(instance_create, 0, 0, ending);
}

//> if (global.achiev[4][1] == "" && global.library_researchedspells > 4) achievement_unlock(4, 1);
void Researched(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(library_researchedspells) += 1;
    if (GVAR(achiev)[4][1] == L_empty && GVAR(library_researchedspells) > kResearchesForAchievement)
        CALL(achievement_unlock, 4, 1);
    CALL(newcard_spell);
}

// A result screen: its title and body, "exit" and "back"; `leave` is the reward of leaving it.
void Result(ZVObjectBase* self, ZVObjectBase* other, int title, int body,
            void (*leave)(ZVObjectBase*, ZVObjectBase*)) {
    ZVVQL_draw_sprite_ext(self, kRoom, 1, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Library(title), VAR(sep), 140);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, Library(body), VAR(sep), 140);
    CALL(clickable, 424, 196, 441, 213, L_exit);
    CALL(clickable, 485, 196, 502, 213, L_back);
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        leave(self, other);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        VAR(location) = kChoice;
    }
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        // The study's experience comes after the deal; the research's spell before it.
        if (leave == Researched) leave(self, other);
        CALL(draw_card, 0);
        if (leave != Researched) leave(self, other);
    }
    Hint(self, other, 485, 8, 424, 9);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 244, VAR(shown), VAR(sep), 140);
}

void Studied(ZVObjectBase* /*self*/, ZVObjectBase* /*other*/) {
    GVAR(experience) += kStudyExperience;
}
}  // namespace

//> (card_action_sukeban: Create)
void vql_Object_card_action_sukeban_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(event_location) = L_library;
    VAR(location) = kChoice;
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    VAR(maks_investigated) = GVAR(mystery_clue_progress);
    VAR(teraz) = 0;
    VAR(text) = Library(0);
}

//> (card_action_sukeban: Alarm 0)
void vql_Object_card_action_sukeban_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_sukeban: Step)
void vql_Object_card_action_sukeban_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, false);
}

//> (card_action_sukeban: Draw)
void vql_Object_card_action_sukeban_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(location) == kChoice) {
        ZVVQL_draw_sprite(self, kRoom, 0, 0, 0);
        CALL(text_init, 7, c_black, fa_left, fa_top);
        CALL(draw_text_zur, 37, 11, Library(1), 0);
        CALL(text_init, 2, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 432, 5, Library(2), VAR(sep), 140);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 432, 74, VAR(text), VAR(sep), 140);
        CALL(clickable, 424, 196, 441, 213, L_spell);
        CALL(clickable, 445, 196, 462, 213, L_study);
        Hint(self, other, 424, 3, 445, 4);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_zur, 432, 224, FUNC(string_hash_to_newline, VAR(shown)), 0);
        if (VAR(thing_pressed) == L_study) {
            CALL(new_card);
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
            CALL(thing);
            CALL(doom_add, kStudyDoom);
            VAR(location) = kStudyResult;
            DoomCheck(self, other);
        }
        if (VAR(thing_pressed) == L_spell) {
            CALL(new_card);
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
            FUNC(io_clear);
            VAR(thing_pressed) = L_empty;
            CALL(doom_add, kSpellDoom);
            VAR(location) = kSpellResult;
            DoomCheck(self, other);
        }
    }
    if (VAR(location) == kStudyResult) Result(self, other, 5, 6, Studied);
    if (VAR(location) == kSpellResult) Result(self, other, 7, 10, Researched);
}
