// The event cards' common form. A card's definition is a row of its deck's card table
// (game/<deck>/event_cards.tsv), from which the build makes the card's Create; every Create calls
// one of the two frames below with the row's cells. The card's press handler (mouse event 53) and
// any Step, Alarm or Draw of its own are written by hand, a few lines per branch, with the press
// helpers below.
//
// A row's cells, in the table's column order:
//   number    the event number: event_init's fourth argument
//   codex     the number marked in the codex (event_cardview_ini), or false for none
//   threat    the threat index of event_threat_ini, or false for a card without the threat rule
//   title     event_init's title literal (the card shows row 0 of its record instead)
//   tag       the deck tag; picture: the frame of the event pictures; layout: event_init's layout
//   look      the window frame (event_look) the card sets after event_init, or false
//   record    the card's text record on the text holder (row 0 the title, row 1 the body; a
//             scene's record may hold its title alone)
//   copy      true when the card keeps the whole record as `card`
//   writes    "event_button": the options go through event_button (and its luck rule); "direct": the
//             card writes the option table itself
//   then for each option 1 to 4:
//   labelN    the label's row of the record; a text names the outcome kind whose continue label
//             the button carries from the start ("resolve"); 0 for no option
//   statN     the stat: "strength", "dexterity", "perception", "knowledge", "charisma", "luck" (the
//             option's value is the investigator's stat at set-up, plus modN), or "story", "funds"
//             (the value is 12); "" for no option
//   modN      added to the stat's value (0 for the untested options)
//   successN, failureN  the rows of the outcome texts, 0 for none
// A card whose last option the investigator may lack is a row of the conditional table, four
// cells more (EventCardCreateIf):
//   test      how the condition is read: "held" (`on` above 0), "nonzero" (`on` not 0), "slot"
//             (the small-item slot holds the card whose name is element 0 of the text record `on`),
//             "lightsource" (checkfor_lightsource(); `on` names that script)
//   on        the global or text record the test reads
//   locked    the layout shown when the condition fails: 5, 7 or 9, whose last option is drawn
//             marked; when it holds the card shows the full layout (2, 3 or 8)
//   locked_label  the last option's label row when the condition fails (labelN is its label when
//             it holds)
// A card with set-up steps of its own (timers, a scene's state) registers them with
// EventCardOwnSteps; they run after the row's.
#pragma once

#include "game/eventengine/eventengine.h"

// A row of the table, one field per column (the generator names each cell by its column).
#define ZV_EVENT_CARD_CELLS                                                          \
    const ZVRValue &number, &codex, &threat, &title, &tag, &picture, &layout, &look; \
    const SZVVar& record;                                                            \
    const ZVRValue &copy, &writes;                                                   \
    const ZVRValue &label1, &stat1, &mod1, &success1, &failure1;                     \
    const ZVRValue &label2, &stat2, &mod2, &success2, &failure2;                     \
    const ZVRValue &label3, &stat3, &mod3, &success3, &failure3;                     \
    const ZVRValue &label4, &stat4, &mod4, &success4, &failure4;
struct EventCardRow {
    ZV_EVENT_CARD_CELLS
};
// A row of the conditional table: the same cells, then the condition's four.
struct ConditionalEventCardRow {
    ZV_EVENT_CARD_CELLS
    const ZVRValue& test;
    const SZVVar& on;
    const ZVRValue &locked, &lockedLabel;
};
#undef ZV_EVENT_CARD_CELLS

void EventCardCreate(ZVObjectBase* self, ZVObjectBase* other, const EventCardRow& row);
void EventCardCreateIf(ZVObjectBase* self, ZVObjectBase* other, const ConditionalEventCardRow& row);

// A card's own set-up steps, run at the end of its Create.
using EventCardSteps = void (*)(ZVObjectBase* self, ZVObjectBase* other);
// Records `steps` for the card of event number `number`; answers true, so that a card's file
// registers them as it starts: `const bool kOwnSteps = EventCardOwnSteps(99, Steps);`.
bool EventCardOwnSteps(int32_t number, EventCardSteps steps);

// The press handler's opening: event_canpress(), then, when the press counts, event_choice();
// false when the press does not count.
bool EventPress(ZVObjectBase* self, ZVObjectBase* other);
// The common opening of a card whose continue button does only what event_generic does:
// EventPress, then, when the continue button was pressed, event_generic(); false when the press
// does not count.
bool EventPressOrContinue(ZVObjectBase* self, ZVObjectBase* other);
// The single button pressed (event_choices 1, button 1): the continue button, or a one-press
// card's only button.
bool ContinuePressed(ZVObjectBase* self);
// Button `button` pressed while the options are up (event_choices above 1).
bool OptionPressed(ZVObjectBase* self, int32_t button);
// Button `button` pressed while the card shows the full layout `layout`: a guarded option, which
// does nothing while the card shows its marked layout.
bool OptionPressedIn(ZVObjectBase* self, int32_t button, int32_t layout);
// A tested option: event_test(i), then event_success(i, kind) or event_failure(i, kind); answers
// whether it passed, so the branch's effects follow.
bool TestedOption(ZVObjectBase* self, ZVObjectBase* other, int32_t i, const ZVRValue& kind);
// Whether the continue button carries continue label `element` (ContinueLabel).
bool ContinueLabelIs(ZVObjectBase* self, int32_t element);
// The continue label an outcome kind writes on the button (event_end): any other text is its own
// label.
ZVRValue OutcomeLabel(const ZVRValue& kind);
