// The old gods' decks' event cards: gozu's, ithotu's, athyola's, atorasu's, zhectast's series,
// ygothaeg's, the herald's and kturufu's (the rows of otherworld_global_cards.tsv set them up). The
// one-press cards close the visit first and then take their toll in the same press.
#include "game/events_otherworld/events_otherworld.h"

namespace {
ZVLiteral L_ring("ring");

// 60's and 112's own option labels.
constexpr int32_t kOwnLabel = 2;
// 183's glitches, and the mystery's music at half while the card is open.
constexpr int32_t kGlitches = 20;
constexpr double kHalfMusic = 0.5;

ZVRValue Label(SZVVar& record) {
    return ZVAt(game_objects::_transl, record)[kOwnLabel];
}

//> create_glitch(20);
//> audio_sound_gain(global.music_mystery, 0.5 * global.volume_ini, 0);
void CrumblingRealitySteps(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(create_glitch, kGlitches);
    FUNC(audio_sound_gain, GVAR(music_mystery), kHalfMusic * GVAR(volume_ini), 0);
}
const bool kCrumblingRealitySteps = EventCardOwnSteps(183, CrumblingRealitySteps);
}  // namespace

//> event_canpress();
//> if (canpress == true) { event_choice(); if (event_choices == 1 && button_pressed == 1) <the press> }
bool SingleButtonPressed(ZVObjectBase* self, ZVObjectBase* other) {
    return EventPress(self, other) && ContinuePressed(self);
}

//> if (event[1][0] == label) <the option> else event_generic();
bool OwnOptionPressed(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& label) {
    if (!SingleButtonPressed(self, other)) return false;
    if (VAR(event)[1][0] == label) return true;
    CALL(event_generic);
    return false;
}

// TREACHEROUS REFLECTION: a curse.
void vql_Object_evt_058_treacherousreflection_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(newcard_random, L_curse);
}

// DESPERATE SOLUTION: 2 stamina, with no threat penalty.
void vql_Object_evt_080_desperatesolution_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(event_stamina_loss, 2);
}

// AGENTS OF GOIZO: a point of reason.
void vql_Object_evt_111_agentsofgoizo_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 1);
}

// SCORCHING SUN: 2 stamina.
void vql_Object_evt_059_scorchingsun_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(event_stamina_loss_ext, 2);
}

// PILLAR OF FLAME: its one button tests dexterity, for ithotu's flame, or doom; then continues.
void vql_Object_evt_112_pillarofflame_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!OwnOptionPressed(self, other, Label(g_VAR_evt112))) return;
    if (TestedOption(self, other, 1, L_resolve))
        CALL(newcard_spell_ext, card_objects::spl_010_flameofithotu);
    else
        CALL(doom_add, 2);
}

// 'UPCOMING EXHIBITION': experience for doom.
void vql_Object_evt_126_upcomingexhibition_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    GVAR(experience) += 10;
    CALL(doom_add, 3);
}

// STARGAZING: its one button shows the stars, for doom; then continues.
void vql_Object_evt_060_stargazing_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!OwnOptionPressed(self, other, Label(g_VAR_evt060))) return;
    CALL(event_success, 1, L_resolve);
    CALL(doom_add, 3);
}

// TOWERING EYE'S PROPHET: a spell, for reason.
void vql_Object_evt_118_toweringeyesprophet_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(event_reason_loss_ext, 2);
}

// BITTEN: the bite.
void vql_Object_evt_075_bitten_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(newcard_injury, card_objects::stat_012_bite);
}

// SMALL COCOON: a ring, for reason.
void vql_Object_evt_076_smallcocoon_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(newcard_random, L_ring);
    CALL(event_reason_loss_ext, 2);
}

// TOWARDS THE PERFECT FORM (A) to (D): a stat raised by 3, for reason or stamina with no threat
// penalty.
void vql_Object_evt_127_towardstheperfectforma_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    GVAR(perception) += 3;
    CALL(event_reason_loss, 2);
}

void vql_Object_evt_128_towardstheperfectformb_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    GVAR(strength) += 3;
    CALL(event_reason_loss, 1);
}

void vql_Object_evt_129_towardstheperfectformc_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    GVAR(dexterity) += 3;
    CALL(event_stamina_loss, 2);
}

void vql_Object_evt_130_towardstheperfectformd_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    GVAR(charisma) += 3;
    CALL(event_stamina_loss, 1);
}

// IRRESISTIBLE CLOUDS: doom.
void vql_Object_evt_147_irresistibleclouds_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(doom_add, 2);
}

// PEOPLE UNDER THE WAVES: doom back, for reason.
void vql_Object_evt_148_peopleunderthewaves_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(doom_add, -2);
    CALL(event_reason_loss_ext, 2);
}

// BREAK THE GAZE: doom back, for stamina.
void vql_Object_evt_149_breakthegaze_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_generic);
    CALL(doom_add, -2);
    CALL(event_stamina_loss_ext, 2);
}

// TRUMPETS OF SHIOKAWA: doom; or a little doom back, for a curse.
void vql_Object_evt_176_thetrumpetsofshiokawa_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(doom_add, 3);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(doom_add, -1);
        CALL(newcard_random, L_curse);
    }
}

// CHEERLEADING ROUTINE: a point of reason and one of stamina, then the visit goes on.
void vql_Object_evt_177_cheerleadingroutine_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!SingleButtonPressed(self, other)) return;
    CALL(event_reason_loss_ext, 1);
    CALL(event_stamina_loss_ext, 1);
    CALL(event_generic);
}

// BAD DREAMS: a point of stamina for reason; or insomnia.
void vql_Object_evt_181_baddreams_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_stamina_loss, -1);
        CALL(event_reason_loss, 3);
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(newcard_curse, card_objects::stat_051_insomnia);
    }
}

// CRUMBLING REALITY: experience for doom; a little experience and the otherworld; reason back for
// perception, or stamina. Its continue press brings the music back to full.
void vql_Object_evt_183_crumblingreality_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
        CALL(event_generic);
    }
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(doom_add, 2);
        GVAR(experience) += 10;
    }
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_otherworld);
        GVAR(experience) += 3;
    }
    if (OptionPressed(self, 3)) {
        if (TestedOption(self, other, 3, L_resolve))
            CALL(event_reason_loss_ext, -4);
        else
            CALL(event_stamina_loss_ext, 2);
    }
}
