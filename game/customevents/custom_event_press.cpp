// The custom events' press: the option choice (the outcome cells copied, the gates, the hit-test
// and the dispatch to one block), each block's continue check, the option's test, its effect, the
// engine's outcome display, the funds price, the two outcome lines and the summary.
#include "game/customevents/customevents.h"
#include "game/custommysteries/custommysteries.h"
#include "game/eventengine/eventengine.h"

using namespace game_objects;

namespace {
ZVLiteral L_funds1("funds1");
ZVLiteral L_funds2("funds2");
ZVLiteral L_bloodsplat("bloodsplat");
ZVLiteral L_whiteflash("whiteflash");
ZVLiteral L_blackflash("blackflash");
ZVLiteral L_glitch("glitch");
ZVLiteral L_sound("sound");
ZVLiteral L_sound_added("sound_added");
ZVLiteral L_custom_event_the_event_129a8e6d(
    "custom event: the event ends a custom mystery and none is running, the event ends as any other: ");

constexpr int32_t kRow = kCustomEventRow, kEnding = 72;
// The continue labels' places in `evt_resolve`: the plain continue and the two triggers'.
constexpr int32_t kResolveLabel = 0, kTriggerEventLabel = 5, kTriggerCombatLabel = 6;
constexpr int32_t kGlitches = 20;

enum class Block { kSingle, kA, kB, kC };

// One option's cells: its event row, its test variable, its effect columns, and its outcome
// cells (win prize, win number, extra win prize and number, then the same on failure).
struct OptionCells {
    int32_t row;
    SZVVar* test;
    int32_t winEffect, failEffect;
    int32_t win, winNumber, extraWin, extraWinNumber, fail, failNumber, extraFail, extraFailNumber;
};
const OptionCells kCells[] = {
    {1, &g_VAR_testa, 32, 33, 9, 10, 40, 41, 12, 13, 42, 43},
    {2, &g_VAR_testb, 34, 35, 17, 18, 44, 45, 20, 21, 46, 47},
    {3, &g_VAR_testc, 36, 37, 27, 28, 48, 49, 30, 31, 50, 51},
};

//> if (<effect cell> == "bloodsplat") instance_create(0, 0, o_effect_bloodsplat);
//> if (<effect cell> == "whiteflash") instance_create(0, 0, o_curtain_white);
//> if (<effect cell> == "blackflash") instance_create(0, 0, o_curtain_event);
//> if (<effect cell> == "glitch") create_glitch(20);
//> if (<effect cell> == "sound") audio_play_sound_ext(sound_added, 1, 0);
// An event whose own sound did not load plays nothing for "sound".
void Effect(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& word) {
    if (word == L_bloodsplat) CALL(instance_create, 0, 0, o_effect_bloodsplat);
    if (word == L_whiteflash) CALL(instance_create, 0, 0, o_curtain_white);
    if (word == L_blackflash) CALL(instance_create, 0, 0, o_curtain_event);
    if (word == L_glitch) CALL(create_glitch, kGlitches);
    if (word == L_sound && ZVBool(FUNC(variable_instance_exists, VAR(id), L_sound_added)))
        CALL(audio_play_sound_ext, VAR(sound_added), 1, 0);
}

//> instance_destroy(); thing(); instance_create(0, 0, evt_xxx_custom_trigger);
void OpenTriggeredEvent(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(thing);
    CALL(instance_create, 0, 0, evt_xxx_custom_trigger);
}

// The continue check of a block: true when the button's label ended the event.
bool Continue(ZVObjectBase* self, ZVObjectBase* other, Block block, const ZVRValue& label) {
    const bool resolve = label == ContinueLabel(kResolveLabel);
    if (block != Block::kSingle) {
        //> (options A, B, C) if (event[k][0] == _transl.evt_resolve[0]) { draw_card(0); exit; }
        //> (option A)        if (event[1][0] == _transl.evt_resolve[5]) { <open the triggered event>; exit; }
        if (resolve) {
            CALL(draw_card, 0);
            return true;
        }
        if (block == Block::kA && label == ContinueLabel(kTriggerEventLabel)) {
            OpenTriggeredEvent(self, other);
            return true;
        }
        return false;
    }
    //> if (event[1][0] == _transl.evt_resolve[0] && custom_fanevent[999][72] == 0) draw_card(0);
    //> else if (event[1][0] == _transl.evt_resolve[0] && custom_fanevent[999][72] == 1) {
    //>     instance_create(0, 0, o_curtain_big); instance_destroy(); instance_create(0, 0, o_quest_xxx_ending);
    //> } else if (event[1][0] == _transl.evt_resolve[5]) <open the triggered event>
    //> else if (event[1][0] == _transl.evt_resolve[6]) {
    //>     instance_destroy(); thing(); a = instance_create(0, 0, nenm_xxx_custom_ext);
    //>     a.my_card = working_directory + "\\" + global.triggered_event;
    //> }
    // The last event of a custom mystery met outside one ends as any other event.
    ZVRValue ending = VAR(custom_fanevent)[kRow][kEnding];
    if (resolve && ending == 1 && !CustomMysteryRunning(self, other)) {
        ZVVQL_show_debug_message(L_custom_event_the_event_129a8e6d + FUNC(string, VAR(my_card)));
        ending = 0;
    }
    if (resolve && ending == 0) {
        CALL(draw_card, 0);
    } else if (resolve && ending == 1) {
        CALL(instance_create, 0, 0, o_curtain_big);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, o_quest_xxx_ending);
    } else if (label == ContinueLabel(kTriggerEventLabel)) {
        OpenTriggeredEvent(self, other);
    } else if (label == ContinueLabel(kTriggerCombatLabel)) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(thing);
        VAR(a) = CALL(instance_create, 0, 0, nenm_xxx_custom_ext);
        ZVAt(VAR(a), g_VAR_my_card) = VAR(working_directory) + L_backslash + GVAR(triggered_event);
    } else {
        return false;
    }
    return true;
}

//> <the block's continue check>
//> if (T != "funds1" && T != "funds2" && T != "story") event_test(k);
//> if (T == "funds1") passed = (global.funds > 0);
//> if (T == "funds2") passed = (global.funds > 1);
//> if (T == "story") passed = true;
//> if (passed == true) {
//>     <the success effect>; event_success(k, "resolve");
//>     if (T == "funds1") global.funds -= 1;
//>     if (T == "funds2") global.funds -= 2;
//>     <the first line of winprize, winnumber>; if (extra_winprize != "") <the second line>;
//>     if (result_text != "") event_flavor = event_flavor + result_text + extra_result_text + ")";
//> }
//> if (passed == false) {
//>     <the failure effect>; event_failure(k, "resolve");
//>     <the first line of failprize, failnumber>; if (extra_failprize != "") <the second line>;
//>     if (result_text != "") event_flavor = event_flavor + result_text + extra_result_text + ")";
//> }
void RunBlock(ZVObjectBase* self, ZVObjectBase* other, Block block, const ZVRValue (&cells)[52],
              OutcomeSummary& summary) {
    const OptionCells& option = kCells[block == Block::kSingle ? 0 : static_cast<int>(block) - 1];
    if (Continue(self, other, block, VAR(event)[option.row][0])) return;
    const ZVRValue test = ZVVar(self, *option.test);
    const bool word = test.Kind() == VALUE_STRING;
    const bool funds1 = word && test == L_funds1, funds2 = word && test == L_funds2,
               story = word && test == L_story;
    if (!funds1 && !funds2 && !story) CALL(event_test, option.row);
    if (funds1) VAR(passed) = GVAR(funds) > 0;
    if (funds2) VAR(passed) = GVAR(funds) > 1;
    if (story) VAR(passed) = true;
    auto finish = [&](int32_t kind, int32_t value, int32_t extraKind, int32_t extraValue) {
        RunOutcomeLine(self, other, true, cells[kind], cells[value], summary);
        if (cells[extraKind] != L_empty)
            RunOutcomeLine(self, other, false, cells[extraKind], cells[extraValue], summary);
        if (summary.result_text != L_empty)
            VAR(event_flavor) =
                VAR(event_flavor) + summary.result_text + summary.extra_result_text + L_rparen;
    };
    if (VAR(passed) == true) {
        Effect(self, other, VAR(custom_fanevent)[kRow][option.winEffect]);
        CALL(event_success, option.row, L_resolve);
        if (funds1) GVAR(funds) -= 1;
        if (funds2) GVAR(funds) -= 2;
        finish(option.win, option.winNumber, option.extraWin, option.extraWinNumber);
    }
    if (VAR(passed) == false) {
        Effect(self, other, VAR(custom_fanevent)[kRow][option.failEffect]);
        CALL(event_failure, option.row, L_resolve);
        finish(option.fail, option.failNumber, option.extraFail, option.extraFailNumber);
    }
}
}  // namespace

// The press handler keeps nothing between presses. A press before the file is read (the record
// does not exist yet) is not taken: the copies wait for `active`.
//> var row = 999;
//> <the 24 outcome cells of row 999 copied>
//> result_text = ""; result_sign = ""; extra_result_text = ""; extra_result_sign = "";
//> <label1 to label11 = scrScript(1 to 11, global.LOC_mod)>
//> if (active != 1) exit;
//> event_canpress();
//> if (canpress != true) exit;
//> event_choice_ext();
//> if (event_choices == 1 && button_pressed == 1) <the single-choice block>
//> if (event_choices > 1) switch (button_pressed) { case 1: <block A> break; case 2: <block B> break; case 3: <block C> break; }
void CustomEventPress(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(active) != 1) return;
    ZVRValue cells[52];
    for (const OptionCells& option : kCells)
        for (int32_t column : {option.win, option.winNumber, option.extraWin, option.extraWinNumber,
                               option.fail, option.failNumber, option.extraFail, option.extraFailNumber})
            cells[column] = VAR(custom_fanevent)[kRow][column];
    OutcomeSummary summary;
    summary.result_text = summary.result_sign = summary.extra_result_text = summary.extra_result_sign =
        L_empty;
    for (int32_t row = 1; row <= 11; ++row) summary.labels[row] = CALL(scrScript, row, GVAR(LOC_mod));
    CALL(event_canpress);
    if (VAR(canpress) != true) return;
    CALL(event_choice_ext);
    if (VAR(event_choices) == 1 && VAR(button_pressed) == 1)
        RunBlock(self, other, Block::kSingle, cells, summary);
    if (VAR(event_choices) > 1) {
        if (VAR(button_pressed) == 1)
            RunBlock(self, other, Block::kA, cells, summary);
        else if (VAR(button_pressed) == 2)
            RunBlock(self, other, Block::kB, cells, summary);
        else if (VAR(button_pressed) == 3)
            RunBlock(self, other, Block::kC, cells, summary);
    }
}
