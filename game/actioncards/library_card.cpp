// The library `card_action_library`: research a spell (3 doom at once, a spell card and the run's
// count of researched spells when the result page is left; the fifth unlocks an achievement) or
// study (2 doom at once, 5 experience when the result page is left). A doom cost that passes 99
// creates the old god's doom ending on the spot.
#include <array>

#include "game/actioncards/actioncards.h"
#include "game/tables/card_objects.gen.h"

namespace {

constexpr int32_t kPicture = 41;
constexpr int kChoice = 0, kSpellResult = 1, kStudyResult = 3;
constexpr int kStudyDoom = 2, kSpellDoom = 3, kStudyExperience = 5;

// The doom ending by old god, in the order the gods are tested; the spell's table has no row for
// old god 7.
struct DoomEnding {
    int god;
    int32_t study, spell;
};
constexpr std::array<DoomEnding, 5> kDoomEndings = {
    {{3, card_objects::ending_doomathyola, card_objects::ending_doomathyola},
     {6, card_objects::ending_doomatorasu, card_objects::ending_doomatorasu},
     {2, card_objects::ending_doomithotu, card_objects::ending_doomithotu},
     {4, card_objects::ending_doomgoizo, card_objects::ending_doomgoizo},
     {7, card_objects::ending_doomkturufu, card_objects::ending_doom}}};

ZVRValue Library(int entry) {
    return actioncards::Text(g_VAR_trnsl_add_library, entry);
}

//> if (global.doom > 99 && !instance_exists(ending_doom)) switch (global.chosen_god) {
//>     case <god>: instance_create(0, 0, <study or spell ending>); break;  // each row of kDoomEndings
//>     default: instance_create(0, 0, ending_doom);
//> }
void DoomEndingRule(ZVObjectBase* self, ZVObjectBase* other, bool study) {
    if (!(GVAR(doom) > 99) || ZVVQL_instance_exists(self, other, card_objects::ending_doom)) return;
    for (const DoomEnding& row : kDoomEndings) {
        if (GVAR(chosen_god) == row.god) {
            CALL(instance_create, 0, 0, study ? row.study : row.spell);
            return;
        }
    }
    CALL(instance_create, 0, 0, card_objects::ending_doom);
}

//> library_researchedspells += 1; if (global.achiev[4][1] == "" && global.library_researchedspells > 4) achievement_unlock(4, 1); newcard_spell();
void ResearchedSpell(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(library_researchedspells) += 1;
    if (GVAR(achiev)[4][1] == L_empty && GVAR(library_researchedspells) > 4) CALL(achievement_unlock, 4, 1);
    CALL(newcard_spell);
}

void Heading(ZVObjectBase* self, ZVObjectBase* other, int header, const ZVRValue& body) {
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, Library(1), 0);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Library(header), VAR(sep), 145);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, body, VAR(sep), 145);
}

void HelpLine(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 224, VAR(shown), VAR(sep), 145);
}

// The hover help of a result page: "back" first, then "exit".
void ResultHelp(ZVObjectBase* self, ZVObjectBase* other) {
    if (ZVBool(CALL(check_mousehover, 485, 196, 502, 213)))
        VAR(shown) = Library(8);
    else if (ZVBool(CALL(check_mousehover, 424, 196, 441, 213)))
        VAR(shown) = Library(9);
    else
        VAR(shown) = L_empty;
    HelpLine(self, other);
}

void ChoicePage(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kPicture, 0, 0, 0);
    Heading(self, other, 2, VAR(text));
    CALL(clickable, 424, 196, 441, 213, L_spell);
    CALL(clickable, 445, 196, 462, 213, L_study);
    if (ZVBool(CALL(check_mousehover, 424, 196, 441, 213)))
        VAR(shown) = Library(3);
    else if (ZVBool(CALL(check_mousehover, 445, 196, 462, 213)))
        VAR(shown) = Library(4);
    else
        VAR(shown) = L_empty;
    HelpLine(self, other);
    if (VAR(thing_pressed) == L_study) {
        CALL(new_card);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        CALL(thing);
        CALL(doom_add, kStudyDoom);
        VAR(location) = kStudyResult;
        DoomEndingRule(self, other, true);
    }
    if (VAR(thing_pressed) == L_spell) {
        CALL(new_card);
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        CALL(doom_add, kSpellDoom);
        VAR(location) = kSpellResult;
        DoomEndingRule(self, other, false);
    }
}

void ResultButtons(ZVObjectBase* self, ZVObjectBase* other, int body) {
    ZVVQL_draw_sprite_ext(self, kPicture, 1, 0, 0, 1, 1, 0, c_white, 1);
    Heading(self, other, 5, Library(body));
    CALL(clickable, 424, 196, 441, 213, L_exit);
    CALL(clickable, 485, 196, 502, 213, L_back);
}

void StudyPage(ZVObjectBase* self, ZVObjectBase* other) {
    ResultButtons(self, other, 6);
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        GVAR(experience) += kStudyExperience;
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        VAR(location) = kChoice;
    }
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        CALL(draw_card, 0);
        GVAR(experience) += kStudyExperience;
    }
    ResultHelp(self, other);
}

void SpellPage(ZVObjectBase* self, ZVObjectBase* other) {
    ResultButtons(self, other, 10);
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        ResearchedSpell(self, other);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        VAR(location) = kChoice;
    }
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        ResearchedSpell(self, other);
        CALL(draw_card, 0);
    }
    ResultHelp(self, other);
}
}  // namespace

//> (card_action_library: Create)
void vql_Object_card_action_library_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(event_location) = L_library;
    VAR(location) = 0;
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    VAR(maks_investigated) = GVAR(mystery_clue_progress);
    VAR(text) = Library(0);
}

//> (card_action_library: Alarm 0)
void vql_Object_card_action_library_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_library: Step)
void vql_Object_card_action_library_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, false);
}

//> (card_action_library: Draw)
//> if (location == 0) <the choice>; if (location == 3) <the study's result>; if (location == 1) <the spell's result>
//> if (global.debug == 1) draw_text_outline(2, 2, string(global.mystery_clue_progress) + " /" + string(maks_investigated));
void vql_Object_card_action_library_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(location) == kChoice) ChoicePage(self, other);
    if (VAR(location) == kStudyResult) StudyPage(self, other);
    if (VAR(location) == kSpellResult) SpellPage(self, other);
    if (GVAR(debug) == 1)
        CALL(draw_text_outline, 2, 2,
             FUNC(string, GVAR(mystery_clue_progress)) + L_sp_slash + FUNC(string, VAR(maks_investigated)));
}
