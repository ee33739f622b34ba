// The outcome kinds of the custom events' lines: the run's numbers (stamina, reason, doom,
// experience, funds), the cards (random and named items, spells, allies, curses, injuries), the
// hand-overs to a triggered event or a custom enemy, the custom mystery's ending and its two cards.
// Kind words match exactly, letter case included; a word the line does not know does nothing.
#include <cmath>

#include "game/customevents/customevents.h"
#include "game/custommysteries/custommysteries.h"
#include "game/modloader/modloader.h"

using namespace game_objects;

namespace {
ZVLiteral L_experience("experience");
ZVLiteral L_trigger_event("trigger_event");
ZVLiteral L_trigger_enemy("trigger_enemy");
ZVLiteral L_trigger_combat("trigger_combat");
ZVLiteral L_ending_trigger("ending_trigger");
ZVLiteral L_card_add("card_add");
ZVLiteral L_card_remove("card_remove");
ZVLiteral L_itempool("itempool");
ZVLiteral L_spell_ex("spell_ex");
ZVLiteral L_ally_ex("ally_ex");
ZVLiteral L_curse_ex("curse_ex");
ZVLiteral L_injury_ex("injury_ex");
ZVLiteral L_hash_lparen_plussign("#(+");
ZVLiteral L_hash_lparen_dash("#(-");
ZVLiteral L_sp_slash_sp_plussign(" / +");
ZVLiteral L_sp_slash_sp_dash(" / -");
ZVLiteral L_custom_event_the_card_fa9c781a(
    "custom event: the card belongs to a custom mystery and none is running, the line is skipped: ");
ZVLiteral L_custom_event_the_ending_49fc933d(
    "custom event: the ending number names no ending, the mystery's first ending is taken: ");
ZVLiteral L_custom_event_the_outcome_71cab89c(
    "custom event: the outcome value is not a number, the line is skipped: ");
ZVLiteral L_custom_event_the_trigger_84e6eae8(
    "custom event: the trigger names a file it may not open, the line is skipped: ");

// The labels' rows of LOC_mod.
constexpr int32_t kStaminaLabel = 1, kReasonLabel = 2, kDoomLabel = 3, kExperienceLabel = 4, kFundsLabel = 5,
                  kCurseLabel = 6, kInjuryLabel = 7, kItemLabel = 8, kSpellLabel = 9, kAllyLabel = 10,
                  kEndingLabel = 11;
// The custom mystery record's columns of its card A's and card B's names.
constexpr int32_t kCardAName = 79, kCardBName = 93;
// Where the named card kinds put their panels: items and spells at x 511, statuses and allies
// beside the run screen.
constexpr int32_t kItemColumn = 511, kStatusOffset = 57;

enum class Amount { kStamina, kReason, kDoom, kExperience, kFunds };
struct AmountKind {
    const ZVLiteral& word;
    Amount amount;
    int32_t label;
};
const AmountKind kAmountKinds[] = {
    {L_stamina, Amount::kStamina, kStaminaLabel}, {L_reason, Amount::kReason, kReasonLabel},
    {L_doom, Amount::kDoom, kDoomLabel},          {L_experience, Amount::kExperience, kExperienceLabel},
    {L_funds, Amount::kFunds, kFundsLabel},
};

// A card kind of the first line: a deck script's random card (`pool` its name; the value itself
// for "itempool"), or the named card's panel of `object` with its pop-up word.
struct CardKind {
    const ZVLiteral& word;
    int32_t label;
    int32_t object;  // -1: a random card
    SZVVar* popup;
    int32_t popupElement;
};
const CardKind kCardKinds[] = {
    {L_curse, kCurseLabel, -1, nullptr, 0},
    {L_injury, kInjuryLabel, -1, nullptr, 0},
    {L_item, kItemLabel, o_item_small, &g_VAR_popup_newcard, 0},
    {L_itempool, kItemLabel, -1, nullptr, 0},
    {L_spell, kSpellLabel, -1, nullptr, 0},
    {L_ally, kAllyLabel, -1, nullptr, 0},
    {L_spell_ex, kSpellLabel, o_spell_small, &g_VAR_popup_newspell, 0},
    {L_ally_ex, kAllyLabel, o_perk_small, &g_VAR_popup_newcard, 2},
    {L_curse_ex, kCurseLabel, o_status_small, &g_VAR_popup_newcard, 1},
    {L_injury_ex, kInjuryLabel, o_status_small, &g_VAR_popup_newinjury, 0},
};

// The number an outcome value reads as; a value that does not begin with one, or reads as NaN or
// infinite ("nan", "inf", "1e999"), skips its line, with a console line, where the script would
// stop the game or carry the number into the run.
bool OutcomeNumber(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& kind, const ZVRValue& value,
                   double& number) {
    double parsed = 0;
    if (value.Kind() != VALUE_STRING || !tryParseDouble(ZVText(value), &parsed) ||
        !std::isfinite(ZVReal(FUNC(real, value)))) {
        ZVVQL_show_debug_message(L_custom_event_the_outcome_71cab89c + FUNC(string, kind) + L_sp +
                                 FUNC(string, value));
        return false;
    }
    number = ZVReal(FUNC(real, value));
    return true;
}

//> if (<kind> == "<word>") {
//>     if (real(value) > 0) <sign> = "+";
//>     event_stamina_loss(-real(value));   // "reason": event_reason_loss(-real(value)); "doom": doom_add(real(value));
//>                                         // "experience": global.experience += real(value); "funds": global.funds += real(value);
//>     <piece> = <"#(" on the first line, " / " on the second> + <sign> + value + " " + <label>;  // "doom": "% " for " "
//> }
void RunAmount(ZVObjectBase* self, ZVObjectBase* other, bool first, const AmountKind& kind,
               const ZVRValue& value, OutcomeSummary& summary) {
    double n = 0;
    if (!OutcomeNumber(self, other, kind.word, value, n)) return;
    ZVRValue& sign = first ? summary.result_sign : summary.extra_result_sign;
    if (n > 0) sign = L_plussign;
    switch (kind.amount) {
        case Amount::kStamina:
            CALL(event_stamina_loss, -n);
            break;
        case Amount::kReason:
            CALL(event_reason_loss, -n);
            break;
        case Amount::kDoom:
            CALL(doom_add, n);
            break;
        case Amount::kExperience:
            GVAR(experience) += n;
            break;
        case Amount::kFunds:
            GVAR(funds) += n;
            break;
    }
    const ZVRValue gap = kind.amount == Amount::kDoom ? L_percent + L_sp : ZVRValue(L_sp);
    (first ? summary.result_text : summary.extra_result_text) =
        (first ? L_hash_lparen : L_sp_slash_sp) + sign + value + gap + summary.labels[kind.label];
}

}  // namespace

int32_t AmountKindOf(const ZVRValue& word) {
    for (const AmountKind& kind : kAmountKinds)
        if (word.Kind() == VALUE_STRING && word == kind.word) return static_cast<int32_t>(kind.amount);
    return -1;
}

namespace {

//> if (winprize == <word>) { <its deck script>; result_text = "#(+" + <label>; }  // each random row of kCardKinds
//> if (winprize == <word>) { a = instance_create(<x>, 0, <panel>); a.spell_name = value;  // each named row
//>     log(_transl.<popup>[<element>] + " " + value + "!"); result_text = "#(+" + <label>; }
void RunCard(ZVObjectBase* self, ZVObjectBase* other, const CardKind& kind, const ZVRValue& value,
             OutcomeSummary& summary) {
    if (kind.object < 0) {
        if (&kind.word == &L_spell)
            CALL(newcard_spell);
        else if (&kind.word == &L_ally)
            CALL(script_newally);
        else
            CALL(newcard_random, &kind.word == &L_itempool ? value : ZVRValue(kind.word));
    } else {
        ZVRValue x = kind.object == o_item_small || kind.object == o_spell_small
                         ? ZVRValue(kItemColumn)
                         : ZVAt(o_newgod, g_VAR_x) + kStatusOffset;
        VAR(a) = CALL(instance_create, x, 0, kind.object);
        ZVAt(VAR(a), g_VAR_spell_name) = value;
        CALL(log, ZVAt(_transl, *kind.popup)[kind.popupElement] + L_sp + value + L_bang);
    }
    summary.result_text = L_hash_lparen_plussign + summary.labels[kind.label];
}

//> if (<kind> == "card_add") {
//>     a = instance_create(o_newgod.x + 57, 0, o_status_small); a.spell_name = value;
//>     if (value == "CARD_AAA") <piece> = <"#(+" or " / +"> + string(global.custom_mystery[global.cusMys_id][79]);
//>     if (value == "CARD_BBB") <piece> = <"#(+" or " / +"> + string(global.custom_mystery[global.cusMys_id][93]);
//> }
//> if (<kind> == "card_remove") {
//>     with (o_status_small) if (spell_name == value) instance_destroy();
//>     <the same pieces with "#(-" or " / -">
//> }
// A mystery's card given outside its mystery is not made: its panels read the running mystery's row.
void RunMysteryCard(ZVObjectBase* self, ZVObjectBase* other, bool first, bool add, const ZVRValue& value,
                    OutcomeSummary& summary) {
    int32_t column = value == L_CARD_AAA ? kCardAName : (value == L_CARD_BBB ? kCardBName : -1);
    if (add && column >= 0 && !CustomMysteryRunning(self, other)) {
        ZVVQL_show_debug_message(L_custom_event_the_card_fa9c781a + L_card_add + L_sp + value);
        return;
    }
    if (add) {
        VAR(a) = CALL(instance_create, ZVAt(o_newgod, g_VAR_x) + kStatusOffset, 0, o_status_small);
        ZVAt(VAR(a), g_VAR_spell_name) = value;
    } else {
        WITH(o_status_small) {
            if (VAR(spell_name) == value) ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
    if (column < 0) return;
    const ZVLiteral& opening = first ? (add ? L_hash_lparen_plussign : L_hash_lparen_dash)
                                     : (add ? L_sp_slash_sp_plussign : L_sp_slash_sp_dash);
    (first ? summary.result_text : summary.extra_result_text) =
        opening + FUNC(string, CustomMysteryCell(self, other, GVAR(cusMys_id), column));
}

//> if (winprize == "trigger_event") { global.triggered_event = value; event_end("trigger_event"); }
//> if (winprize == "trigger_enemy") { global.triggered_event = value; event_end("trigger_combat"); }
// A name that would reach outside the working directory is refused, and the event goes on as
// after any other outcome.
void RunTrigger(ZVObjectBase* self, ZVObjectBase* other, bool enemy, const ZVRValue& value) {
    if (value.Kind() != VALUE_STRING || !CustomNameAdmitted(value, false)) {
        ZVVQL_show_debug_message(L_custom_event_the_trigger_84e6eae8 + FUNC(string, value));
        return;
    }
    GVAR(triggered_event) = value;
    CALL(event_end, enemy ? L_trigger_combat : L_trigger_event);
}
}  // namespace

// The first line knows the amounts, the triggers, the cards and the mystery cards; the second the
// amounts, the ending and the mystery cards. The named card kinds are known on every first line,
// the single choice's failure included.
void RunOutcomeLine(ZVObjectBase* self, ZVObjectBase* other, bool first, const ZVRValue& kind,
                    const ZVRValue& value, OutcomeSummary& summary) {
    if (kind.Kind() != VALUE_STRING) return;
    for (const AmountKind& amount : kAmountKinds)
        if (kind == amount.word) return RunAmount(self, other, first, amount, value, summary);
    if (kind == L_card_add || kind == L_card_remove)
        return RunMysteryCard(self, other, first, kind == L_card_add, value, summary);
    if (first) {
        if (kind == L_trigger_event || kind == L_trigger_enemy)
            return RunTrigger(self, other, kind == L_trigger_enemy, value);
        for (const CardKind& card : kCardKinds)
            if (kind == card.word) return RunCard(self, other, card, value, summary);
        return;
    }
    //> if (extra_winprize == "ending_trigger") { global.mystery_end_choice = real(value); extra_result_text = " / " + label11; }
    // A number that names no ending (7, -1, 2.5) takes the first one.
    if (kind == L_ending_trigger) {
        double n = 0;
        if (!OutcomeNumber(self, other, kind, value, n)) return;
        const int32_t ending = CustomMysteryEnding(n);
        if (ending != n) ZVVQL_show_debug_message(L_custom_event_the_ending_49fc933d + FUNC(string, value));
        GVAR(mystery_end_choice) = ending;
        summary.extra_result_text = L_sp_slash_sp + summary.labels[kEndingLabel];
    }
}
