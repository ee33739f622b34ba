// The event cards' common Create, from a row of a deck's card table (the cells: event_cards.h),
// the cards' own set-up steps, and the helpers of the cards' press handlers.
#include "game/eventengine/event_cards.h"

#include <array>
#include <unordered_map>

namespace {

// The value of an untested option.
constexpr int32_t kUntested = 12;

// One option's cells of a row.
struct OptionCells {
    const ZVRValue &label, &stat, &mod, &success, &failure;
};

std::unordered_map<int32_t, EventCardSteps>& OwnSteps() {
    static std::unordered_map<int32_t, EventCardSteps> steps;
    return steps;
}

bool IsFalse(const ZVRValue& cell) {
    return cell.Kind() == VALUE_BOOL && !ZVBool(cell);
}

ZVRValue Row(const SZVVar& record, const ZVRValue& row) {
    return ZVAt(game_objects::_transl, record)[row];
}

// The option's value: the stat's at set-up plus the cell's modifier for the six stats, else 12.
ZVRValue OptionValue(const ZVRValue& stat, const ZVRValue& mod) {
    const std::pair<const ZVLiteral*, SZVVar*> kStats[] = {
        {&L_strength, &g_VAR_strength},     {&L_dexterity, &g_VAR_dexterity},
        {&L_perception, &g_VAR_perception}, {&L_knowledge, &g_VAR_knowledge},
        {&L_charisma, &g_VAR_charisma},     {&L_luck, &g_VAR_luck}};
    for (const auto& [name, global] : kStats)
        if (stat == *name) return ZVGlobal(*global) + mod;
    return kUntested;
}

//> event_button(i, label, value, stat);   (or event[i][0] = label; event[i][1] = value; event[i][2] = stat;)
//> flavor_success[i] = card[success]; flavor_failure[i] = card[failure];
void Option(ZVObjectBase* self, ZVObjectBase* other, int32_t i, const OptionCells& cells,
            const ZVRValue& label, const SZVVar& record, const ZVRValue& writes) {
    const ZVRValue value = OptionValue(cells.stat, cells.mod);
    if (writes == L_event_button) {
        CALL(event_button, i, label, value, cells.stat);
    } else {
        VAR(event)[i][0] = label;
        VAR(event)[i][1] = value;
        VAR(event)[i][2] = cells.stat;
    }
    if (cells.success != 0) VAR(flavor_success)[i] = Row(record, cells.success);
    if (cells.failure != 0) VAR(flavor_failure)[i] = Row(record, cells.failure);
}

ZVRValue Label(const SZVVar& record, const ZVRValue& cell) {
    return cell.Kind() == VALUE_STRING ? OutcomeLabel(cell) : Row(record, cell);
}

// The options' cells of a row.
template <class CardRow>
std::array<OptionCells, 4> Options(const CardRow& row) {
    return {{{row.label1, row.stat1, row.mod1, row.success1, row.failure1},
             {row.label2, row.stat2, row.mod2, row.success2, row.failure2},
             {row.label3, row.stat3, row.mod3, row.success3, row.failure3},
             {row.label4, row.stat4, row.mod4, row.success4, row.failure4}}};
}

// The row's common steps and the options but the conditional one (`skipped`, or 0).
template <class CardRow>
void SetUp(ZVObjectBase* self, ZVObjectBase* other, const CardRow& row, std::span<const OptionCells> options,
           int32_t skipped) {
    CALL(event_status_ini);
    if (!IsFalse(row.threat)) CALL(event_threat_ini, row.threat);
    if (!IsFalse(row.codex)) CALL(event_cardview_ini, row.codex);
    CALL(event_init, row.title, row.tag, row.picture, row.number, L_dedez, row.layout);
    if (!IsFalse(row.look)) VAR(event_look) = row.look;
    if (ZVBool(row.copy)) VAR(card) = ZVAt(game_objects::_transl, row.record);
    VAR(event_name) = Row(row.record, 0);
    // A scene's record may hold its title alone; its own steps give it its body.
    if (FUNC(array_length_1d, ZVAt(game_objects::_transl, row.record)) > 1)
        VAR(event_flavor) = Row(row.record, 1);
    for (int32_t i = 1; i <= static_cast<int32_t>(options.size()); ++i) {
        const OptionCells& cells = options[i - 1];
        if (i == skipped || cells.label == 0) continue;
        Option(self, other, i, cells, Label(row.record, cells.label), row.record, row.writes);
    }
}

void OwnStepsOf(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number) {
    auto found = OwnSteps().find(ZVInt(number));
    if (found != OwnSteps().end()) found->second(self, other);
}

// Whether the conditional table's condition holds.
bool Holds(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& test, const SZVVar& on) {
    if (test == L_held) return ZVGlobal(on) > 0;
    if (test == L_nonzero) return ZVGlobal(on) != 0;
    if (test == L_slot) return GVAR(item_sml_name) == ZVAt(game_objects::_transl, on)[0];
    if (test == L_lightsource) return ZVBool(CALL(checkfor_lightsource));
    ZVError("an event card's condition \"%s\" is none of held, nonzero, slot, lightsource", ZVText(test));
    return false;
}
}  // namespace

void EventCardCreate(ZVObjectBase* self, ZVObjectBase* other, const EventCardRow& row) {
    SetUp(self, other, row, Options(row), 0);
    OwnStepsOf(self, other, row.number);
}

//> if (<the condition>) { event_choices = <the full layout>; <the last option, labelled labelN> }
//> else { event_choices = locked; <the last option, labelled locked_label> }
void EventCardCreateIf(ZVObjectBase* self, ZVObjectBase* other, const ConditionalEventCardRow& row) {
    const std::array<OptionCells, 4> options = Options(row);
    // The marked layouts and the full layout and option each stands for.
    const int32_t last = row.locked == 5 ? 2 : row.locked == 7 ? 3 : 4;
    const int32_t full = row.locked == 5 ? 2 : row.locked == 7 ? 3 : 8;
    SetUp(self, other, row, options, last);
    const OptionCells& conditional = options[last - 1];
    if (Holds(self, other, row.test, row.on)) {
        VAR(event_choices) = full;
        Option(self, other, last, conditional, Label(row.record, conditional.label), row.record, row.writes);
    } else {
        VAR(event_choices) = row.locked;
        Option(self, other, last, conditional, Label(row.record, row.lockedLabel), row.record, row.writes);
    }
    OwnStepsOf(self, other, row.number);
}

bool EventCardOwnSteps(int32_t number, EventCardSteps steps) {
    OwnSteps()[number] = steps;
    return true;
}

//> event_canpress();
//> if (canpress == true) {
//>     event_choice();
//>     <the card's press>
//> }
bool EventPress(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(event_canpress);
    if (!ZVBool(VAR(canpress))) return false;
    CALL(event_choice);
    return true;
}

//> event_canpress();
//> if (canpress == true) {
//>     event_choice();
//>     if (event_choices == 1 && button_pressed == 1) event_generic();
//>     <the card's options>
//> }
bool EventPressOrContinue(ZVObjectBase* self, ZVObjectBase* other) {
    if (!EventPress(self, other)) return false;
    if (ContinuePressed(self)) CALL(event_generic);
    return true;
}

//> if (event_choices == 1 && button_pressed == 1)
bool ContinuePressed(ZVObjectBase* self) {
    return VAR(event_choices) == 1 && VAR(button_pressed) == 1;
}

//> if (event_choices > 1 && button_pressed == button)
bool OptionPressed(ZVObjectBase* self, int32_t button) {
    return VAR(event_choices) > 1 && VAR(button_pressed) == button;
}

//> if (event_choices > 1 && button_pressed == button && event_choices == layout)
bool OptionPressedIn(ZVObjectBase* self, int32_t button, int32_t layout) {
    return OptionPressed(self, button) && VAR(event_choices) == layout;
}

//> event_test(i);
//> if (passed == true) event_success(i, kind); else event_failure(i, kind);
bool TestedOption(ZVObjectBase* self, ZVObjectBase* other, int32_t i, const ZVRValue& kind) {
    CALL(event_test, i);
    const bool passed = VAR(passed) == ZVRValue(true);
    if (passed)
        CALL(event_success, i, kind);
    else
        CALL(event_failure, i, kind);
    return passed;
}

bool ContinueLabelIs(ZVObjectBase* self, int32_t element) {
    return VAR(event)[1][0] == ContinueLabel(element);
}
