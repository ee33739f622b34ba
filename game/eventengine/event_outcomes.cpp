// An option's outcome in the same window: its success or failure text under the stat's heading
// and the roll shown, a curtain over the window, the stamp at the pointer and its sound
// (event_success, event_failure), then the single continue button labelled for what comes next
// (event_end).
#include "game/eventengine/event_cards.h"
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_continue_climbing("continue climbing");
ZVLiteral L_trigger_event("trigger_event");
ZVLiteral L_trigger_combat("trigger_combat");

constexpr int32_t kOutcomeSound = 27;
// The stamp's frames.
constexpr int32_t kPassStamp = 0, kFailStamp = 1;

// The six stats and their headings' arrays: element 0 heads a success, element 1 a failure.
struct StatHeading {
    const ZVLiteral& stat;
    SZVVar& headings;
};

// The heading of option i's outcome (`element` 0 for a success, 1 for a failure): its stat's, with
// the break after it, or "" for "story", "funds" and any other name.
ZVRValue Heading(ZVObjectBase* self, const ZVRValue& i, int32_t element) {
    const StatHeading kHeadings[] = {{L_strength, g_VAR_evt_strength},     {L_dexterity, g_VAR_evt_dexterity},
                                     {L_perception, g_VAR_evt_perception}, {L_charisma, g_VAR_evt_charisma},
                                     {L_knowledge, g_VAR_evt_knowledge},   {L_luck, g_VAR_evt_luck}};
    const ZVRValue stat = VAR(event)[i][2];
    for (const StatHeading& heading : kHeadings)
        if (stat == heading.stat) return ZVAt(game_objects::_transl, heading.headings)[element] + L_crlf_tab;
    return L_empty;
}

//> new_card();
//> instance_create(0, 0, o_curtain_event);
//> var heading = <the stat's heading>;
//> if (instance_exists(omenu_front)) text_up = "";
//> event_flavor = text_up + heading + <the outcome text>;
//> bb = instance_create(mouse_x, mouse_y, o_mark);
//> bb.image_index = <the stamp>;
//> audio_play_sound_ext(27, 1, 0);
//> event_end(kind);
void ShowOutcome(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& i, const ZVRValue& kind,
                 bool success) {
    CALL(new_card);
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    ZVRValue heading = Heading(self, i, success ? 0 : 1);
    if (ZVVQL_instance_exists(self, other, game_objects::omenu_front)) VAR(text_up) = L_empty;
    VAR(event_flavor) = VAR(text_up) + heading + (success ? VAR(flavor_success)[i] : VAR(flavor_failure)[i]);
    VAR(bb) = CALL(instance_create, VAR(mouse_x), VAR(mouse_y), game_objects::o_mark);
    ZVAt(VAR(bb), g_VAR_image_index) = success ? kPassStamp : kFailStamp;
    CALL(audio_play_sound_ext, kOutcomeSound, 1, 0);
    CALL(event_end, kind);
}
}  // namespace

ZVRValue ContinueLabel(int32_t element) {
    return ZVAt(game_objects::_transl, g_VAR_evt_resolve)[element];
}

// The kinds in the order they are compared, and their labels' places in `evt_resolve` (-1: the
// climb's label).
ZVRValue OutcomeLabel(const ZVRValue& kind) {
    const std::pair<const ZVLiteral*, int32_t> kKinds[] = {{&L_combat, 3},
                                                           {&L_resolve, 0},
                                                           {&L_spell, 1},
                                                           {&L_otherworld, 4},
                                                           {&L_continue_climbing, -1},
                                                           {&L_trigger_event, 5},
                                                           {&L_trigger_combat, 6}};
    for (const auto& [name, element] : kKinds) {
        if (kind != *name) continue;
        return element < 0 ? ZVRValue(ZVAt(game_objects::_transl, g_VAR_evt_climb)[0])
                           : ContinueLabel(element);
    }
    return kind;
}

//> function event_success(i, kind) { <the outcome: flavor_success[i], the pass stamp> }
ZVRValue& vql_Script_event_success(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    ShowOutcome(self, other, arg[0], arg[1], true);
    return result;
}

//> function event_failure(i, kind) { <the outcome: flavor_failure[i], the fail stamp> }
ZVRValue& vql_Script_event_failure(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    ShowOutcome(self, other, arg[0], arg[1], false);
    return result;
}

//> function event_end(kind) {
//>     if (kind == "combat") event[1][0] = _transl.evt_resolve[3];
//>     else if (kind == "resolve") event[1][0] = _transl.evt_resolve[0];
//>     else if (kind == "spell") event[1][0] = _transl.evt_resolve[1];
//>     else if (kind == "otherworld") event[1][0] = _transl.evt_resolve[4];
//>     else if (kind == "continue climbing") event[1][0] = _transl.evt_climb[0];
//>     else if (kind == "trigger_event") event[1][0] = _transl.evt_resolve[5];
//>     else if (kind == "trigger_combat") event[1][0] = _transl.evt_resolve[6];
//>     else event[1][0] = kind;
//>     event_choices = 1;
//> }
ZVRValue& vql_Script_event_end(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(event)[1][0] = OutcomeLabel(arg[0]);
    VAR(event_choices) = 1;
    return result;
}
