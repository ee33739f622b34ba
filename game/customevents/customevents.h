// Custom event loading: the reader that turns a custom event file into the event card a player
// meets (or the mods tab previews), the mods tab's rescan of the custom folder into the
// custom-content lists, and the information text of a listed file. The two custom event objects
// (the deck-drawn card and the triggered one) share the reader, the press handler and the window.
#pragma once

#include "game/customevents/customevents_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_customevents)

// The event number a custom event's set-up passes: one the codex does not count.
constexpr int32_t kCustomEventNumber = 999;
// The event record's row in `custom_fanevent`.
constexpr int32_t kCustomEventRow = 999;

// Reads the custom event file `name` into the calling event and sets the event up: from the custom
// folder for a deck-drawn card, below the working directory for a triggered one (`triggered`).
void LoadCustomEvent(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, bool triggered);
// The Global Left Pressed handler of both custom event objects: the option choice, the option's
// test and outcome, and the continue press.
void CustomEventPress(ZVObjectBase* self, ZVObjectBase* other);
// The Draw of both custom event objects: the event window.
void CustomEventWindow(ZVObjectBase* self, ZVObjectBase* other);
// The window's parts that the mods tab's preview draws too: the picture by the record's layout
// (true for the small layout "0", whose frame the caller draws over it), and the title with the
// text `shown` (or the text box of layout "2").
bool CustomEventPicture(ZVObjectBase* self, ZVObjectBase* other);
void CustomEventTexts(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& shown);

// The summary texts of one press and the outcome labels fetched for it (LOC_mod rows 1 to 11).
struct OutcomeSummary {
    ZVRValue result_text, result_sign, extra_result_text, extra_result_sign;
    ZVRValue labels[12];
};
// The number kind an outcome word names: 0 stamina, 1 reason, 2 doom, 3 experience, 4 funds;
// -1 for any other word.
int32_t AmountKindOf(const ZVRValue& word);
// Runs one outcome line's kind with its value: the first line of a result (`first`) or the
// second; a kind the line does not know does nothing.
void RunOutcomeLine(ZVObjectBase* self, ZVObjectBase* other, bool first, const ZVRValue& kind,
                    const ZVRValue& value, OutcomeSummary& summary);
