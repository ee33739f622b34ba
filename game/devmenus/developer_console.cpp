// The run screen's developer console (newgod_debug): while the developer switch is on, a keypad
// key opens one of five modes (item, perk, spell, status, event); the typed text is collected into
// the run screen's `key_input`, and a second press of the same key submits it. A card mode gives
// the named card's panel; the event mode knows "kill" and the event numbers "001" to "183"
// (console_events.tsv). The typed text is only ever compared with those commands or handed to a
// card panel as its name; it is kept to kMostTypedCharacters.
#include "game/devmenus/console_events.gen.h"
#include "game/devmenus/devmenus.h"

namespace {
ZVLiteral L_kill("kill");
ZVLiteral L_You_apos_ve_got_a_new_item_card_colon_sp("You've got a new item card: ");
ZVLiteral L_You_apos_ve_got_a_new_spell_colon_sp("You've got a new spell: ");

// Longer than any card name or command; the keyboard's own text holds up to 1023 characters.
constexpr int kMostTypedCharacters = 64;

// The item panel stands at a fixed place; the others beside the run screen.
constexpr int kItemPanelX = 519;
constexpr int kPanelBesideRunScreen = 57;

enum class Line { NewCard, NewItemCard, NewSpell };

struct Mode {
    int32_t key;  // the keypad key that opens and submits it
    const SZVVar* flag;
    int32_t panel;  // the card panel a submission makes; -1 for the event mode
    bool besideRunScreen;
    Line line;
};

// In the order the keys are tested.
const Mode kModes[] = {
    {96, &g_VAR_debug_item, game_objects::o_item_small, false, Line::NewCard},
    {100, &g_VAR_debug_perk, game_objects::o_perk_small, true, Line::NewItemCard},
    {105, &g_VAR_debug_spell, game_objects::o_spell_small, true, Line::NewSpell},
    {97, &g_VAR_debug_status, game_objects::o_status_small, true, Line::NewItemCard},
    {98, &g_VAR_debug_command, -1, false, Line::NewCard},
};

// In the order the typed text is copied.
const SZVVar* const kCopyOrder[] = {&g_VAR_debug_spell, &g_VAR_debug_item, &g_VAR_debug_perk,
                                    &g_VAR_debug_status, &g_VAR_debug_command};

ZVRValue LogLine(const Mode& mode, const ZVRValue& name) {
    switch (mode.line) {
        case Line::NewCard:
            return ZVAt(game_objects::_transl, g_VAR_popup_newcard)[0] + L_sp + name + L_bang;
        case Line::NewItemCard:
            return L_You_apos_ve_got_a_new_item_card_colon_sp + name + L_bang;
        case Line::NewSpell:
            break;
    }
    return L_You_apos_ve_got_a_new_spell_colon_sp + name + L_bang;
}

//>     a = instance_create(<x>, 0, <panel>);
//>     a.spell_name = key_input;
//>     spell_name = key_input;
//>     log(<line> + key_input + "!");
void SubmitCard(ZVObjectBase* self, ZVObjectBase* other, const Mode& mode) {
    ZVRValue x = mode.besideRunScreen ? ZVAt(game_objects::o_newgod, g_VAR_x) + kPanelBesideRunScreen
                                      : ZVRValue(kItemPanelX);
    VAR(a) = CALL(instance_create, x, 0, mode.panel);
    ZVAt(VAR(a), g_VAR_spell_name) = VAR(key_input);
    VAR(spell_name) = VAR(key_input);
    CALL(log, LogLine(mode, VAR(key_input)));
}

//>     if (key_input == "kill") with (o_event) instance_destroy();
//>     if (key_input == "<number>") debug_evt(<object>);  // each row of console_events.tsv
void SubmitCommand(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue typed = VAR(key_input);
    if (typed == L_kill) WITH(game_objects::o_event) ZVVQL_instance_destroy(self, other, 0, nullptr);
    ConsoleEventRows(self, other, typed);
}
}  // namespace

void ConsoleEventRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& typed, const ZVRValue& number,
                     int32_t object) {
    if (typed == number) CALL(debug_evt, object);
}

//> function newgod_debug() {
//>     if (keyboard_check_pressed(<key>) && global.debug == 1) {  // each mode of kModes, in its order
//>         if (!<flag>) { io_clear(); <flag> = true; }
//>         else { <submit>; <flag> = false; }
//>     }
//>     if (<flag>) key_input = keyboard_string;  // each flag of kCopyOrder, in its order (kept to kMostTypedCharacters)
//> }
ZVRValue& vql_Script_newgod_debug(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (const Mode& mode : kModes) {
        if (!ZVBool(FUNC(keyboard_check_pressed, mode.key)) || GVAR(debug) != 1) continue;
        ZVRValue flag = ZVVar(self, *mode.flag);
        if (!ZVBool(flag)) {
            FUNC(io_clear);
            ZVVar(self, *mode.flag) = true;
        } else {
            if (mode.panel < 0) {
                SubmitCommand(self, other);
            } else {
                SubmitCard(self, other, mode);
            }
            ZVVar(self, *mode.flag) = false;
        }
    }
    for (const SZVVar* flag : kCopyOrder) {
        if (ZVBool(ZVVar(self, *flag)))
            VAR(key_input) = FUNC(string_copy, VAR(keyboard_string), 1, kMostTypedCharacters);
    }
    return result;
}
