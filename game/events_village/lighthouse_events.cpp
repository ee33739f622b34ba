// The lighthouse climb's events: the four trials of blood, each a stat against the bar of 7 at the
// press, then the climb's continue on the same button; the veil of darkness; the two memory cards,
// whose four buttons carry the run's first four mysteries or enemies in a shuffled order (the rows
// of village_mansion_lighthouse_cards.tsv set them up; the memory cards' options are their own
// set-up steps). Every outcome continues the climb.
#include "game/events_village/events_village.h"

namespace {
ZVLiteral L_continue_climbing("continue climbing");

// A trial passes with the stat above this bar.
constexpr int32_t kTrialBar = 7;
constexpr int32_t kTrialLoss = 3;
// The trial's option label, which its first press compares.
constexpr int32_t kTrialLabel = 2;
// The memory cards: the record's cells 1 to 4 are the answers, cell 2 the right one; a wrong
// answer costs 5 doom. Their outcome texts.
constexpr int32_t kAnswers = 4, kRightAnswer = 2, kWrongAnswerDoom = 5;
constexpr int32_t kMemorySuccess = 2, kMemoryFailure = 3;
constexpr int32_t kMemoryLayout = 8;
constexpr int32_t kClimbExperience = 10;
constexpr int32_t kUntested = 12;

// A trial: its record, the stat it reads and whether it costs reason (else stamina).
struct Trial {
    SZVVar& record;
    SZVVar& stat;
    bool reason;
};
const Trial kKnives{g_VAR_evt116, g_VAR_dexterity, false};
const Trial kAcid{g_VAR_evt117, g_VAR_strength, false};
const Trial kDelinquentGirl{g_VAR_evt122, g_VAR_charisma, true};
const Trial kElectricity{g_VAR_evt124, g_VAR_knowledge, false};

//> event_canpress();
//> if (canpress == true) {
//>     event_choice();
//>     if (event_choices == 1 && button_pressed == 1) {
//>         if (event[1][0] != _transl.<record>[2]) event_generic();
//>         else if (global.<stat> > 7) { event_success(1, "continue climbing"); global.experience += 10; }
//>         else { event_failure(1, "continue climbing"); event_<stamina or reason>_loss_ext(3); }
//>     }
//> }
void ClimbTrial(ZVObjectBase* self, ZVObjectBase* other, const Trial& trial) {
    if (!EventPress(self, other) || !ContinuePressed(self)) return;
    if (VAR(event)[1][0] != ZVAt(game_objects::_transl, trial.record)[kTrialLabel]) {
        CALL(event_generic);
        return;
    }
    if (ZVGlobal(trial.stat) > kTrialBar) {
        CALL(event_success, 1, L_continue_climbing);
        GVAR(experience) += kClimbExperience;
    } else {
        CALL(event_failure, 1, L_continue_climbing);
        if (trial.reason)
            CALL(event_reason_loss_ext, kTrialLoss);
        else
            CALL(event_stamina_loss_ext, kTrialLoss);
    }
}

// The answers, shuffled, as the four options; the list is released once they are taken.
//> event_choices = 8;
//> temp_deck = ds_list_create();
//> ds_list_add(temp_deck, global.<record>[1], global.<record>[2], global.<record>[3], global.<record>[4]);
//> ds_list_shuffle(temp_deck);
//> for (var i = 1; i <= 4; i++) event_button(i, ds_list_find_value(temp_deck, i - 1), 12, "story");
//> flavor_success[1] = card[2];
//> flavor_failure[1] = card[3];
void MemorySteps(ZVObjectBase* self, ZVObjectBase* other, SZVVar& answers) {
    VAR(event_choices) = kMemoryLayout;
    VAR(temp_deck) = FUNC(ds_list_create);
    for (int32_t cell = 1; cell <= kAnswers; ++cell)
        FUNC(ds_list_add, VAR(temp_deck), ZVGlobal(answers)[cell]);
    FUNC(ds_list_shuffle, VAR(temp_deck));
    for (int32_t i = 1; i <= kAnswers; ++i)
        CALL(event_button, i, FUNC(ds_list_find_value, VAR(temp_deck), i - 1), kUntested, L_story);
    VAR(flavor_success)[1] = VAR(card)[kMemorySuccess];
    VAR(flavor_failure)[1] = VAR(card)[kMemoryFailure];
    FUNC(ds_list_destroy, VAR(temp_deck));
}
void MysteriesSteps(ZVObjectBase* self, ZVObjectBase* other) {
    MemorySteps(self, other, g_VAR_lighthouse_mystery);
}
void EnemiesSteps(ZVObjectBase* self, ZVObjectBase* other) {
    MemorySteps(self, other, g_VAR_lighthouse_enemy);
}
const bool kMysteriesSteps = EventCardOwnSteps(125, MysteriesSteps);
const bool kEnemiesSteps = EventCardOwnSteps(146, EnemiesSteps);

// The test runs for its rules' effects; the answer alone decides, with option 1's texts.
//> event_canpress();
//> if (canpress == true) {
//>     event_choice();
//>     if (event_choices == 1 && button_pressed == 1) event_generic();
//>     if (event_choices > 1 && button_pressed >= 1 && button_pressed <= 4) {
//>         var i = button_pressed;
//>         event_test(i);
//>         if (event[i][0] == global.<record>[2]) { event_success(1, "continue climbing"); global.experience += 10; }
//>         else { event_failure(1, "continue climbing"); doom_add(5); }
//>     }
//> }
void MemoryPress(ZVObjectBase* self, ZVObjectBase* other, SZVVar& answers) {
    if (!EventPressOrContinue(self, other)) return;
    for (int32_t i = 1; i <= kAnswers; ++i) {
        if (!OptionPressed(self, i)) continue;
        CALL(event_test, i);
        if (VAR(event)[i][0] == ZVGlobal(answers)[kRightAnswer]) {
            CALL(event_success, 1, L_continue_climbing);
            GVAR(experience) += kClimbExperience;
        } else {
            CALL(event_failure, 1, L_continue_climbing);
            CALL(doom_add, kWrongAnswerDoom);
        }
        return;
    }
}
}  // namespace

// TRIAL OF BLOOD (KNIVES): dexterity.
void vql_Object_evt_116_trialofbloodknives_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ClimbTrial(self, other, kKnives);
}

// TRIAL OF BLOOD (ACID): strength.
void vql_Object_evt_117_trialofbloodacid_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ClimbTrial(self, other, kAcid);
}

// CONSPIRANT (DELIQUENT GIRL): charisma, or reason.
void vql_Object_evt_122_conspirantdeliquentgirl_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ClimbTrial(self, other, kDelinquentGirl);
}

// TRIAL OF BLOOD (ELECTRICITY): knowledge.
void vql_Object_evt_124_trialofbloodelectricity_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ClimbTrial(self, other, kElectricity);
}

// VEIL OF DARKNESS: on through the dark for 3 reason; with a light, experience.
void vql_Object_evt_123_veilofdarkness_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_continue_climbing);
        CALL(event_reason_loss, 3);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_continue_climbing);
        GVAR(experience) += kClimbExperience;
    }
}

// GARBLED MEMORIES: the run's second mystery.
void vql_Object_evt_125_garbledmemories_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    MemoryPress(self, other, g_VAR_lighthouse_mystery);
}

// GARBLED MEMORIES (the wall of photos): the run's second enemy.
void vql_Object_evt_146_wallofphotosyou_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    MemoryPress(self, other, g_VAR_lighthouse_enemy);
}
