// Two small routines of the deal: the log's lead-in line for a card just dealt
// (script_drawcardencounter), and the old god's doom ending (drawcard_doomending).
#include <utility>

#include "game/decks/decks.h"
#include "game/tables/card_objects.gen.h"

namespace {
// The doom ending of each old god; any other god has the plain one.
constexpr std::pair<int, int32_t> kDoomEndings[] = {
    {1, card_objects::ending_doomzhectast}, {2, card_objects::ending_doomithotu},
    {3, card_objects::ending_doomathyola},  {4, card_objects::ending_doomgoizo},
    {5, card_objects::ending_doomygothaeg}, {6, card_objects::ending_doomatorasu},
    {7, card_objects::ending_doomkturufu},  {9, card_objects::ending_doomherald},
    {10, card_objects::ending_doomzzhal},
};
}  // namespace

//> function script_drawcardencounter() {
//>     temp_choice = choose(0, 1, 2, 3, 4, 5, 6, 5, 6);
//>     if (temp_choice == <k>) temp_event = _transl.dec_misc[10 + <k>] + " ";  // k = 0 to 4
//>     if (temp_choice == 5 || temp_choice == 6) temp_event = "";
//>     if (temp_choice < 4 && aa.event_name != "") log(temp_event + aa.event_name);
//>     if (temp_choice == 4) log(temp_event);
//> }
ZVRValue& vql_Script_script_drawcardencounter(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(temp_choice) = ZVChoose(0, 1, 2, 3, 4, 5, 6, 5, 6);
    for (int k = 0; k <= 4; ++k)
        if (VAR(temp_choice) == k)
            VAR(temp_event) = ZVRValue(ZVAt(game_objects::_transl, g_VAR_dec_misc)[10 + k]) + L_sp;
    if (VAR(temp_choice) == 5 || VAR(temp_choice) == 6) VAR(temp_event) = L_empty;
    if (VAR(temp_choice) < 4 && ZVAt(VAR(aa), g_VAR_event_name) != L_empty)
        CALL(log, VAR(temp_event) + ZVAt(VAR(aa), g_VAR_event_name));
    if (VAR(temp_choice) == 4) CALL(log, VAR(temp_event));
    return result;
}

//> function drawcard_doomending() {
//>     if (global.chosen_god == <god>) instance_create(0, 0, <ending>);  // each row of kDoomEndings, as else-ifs
//>     else instance_create(0, 0, ending_doom);
//> }
ZVRValue& vql_Script_drawcard_doomending(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (auto [god, ending] : kDoomEndings) {
        if (GVAR(chosen_god) != god) continue;
        CALL(instance_create, 0, 0, ending);
        return result;
    }
    CALL(instance_create, 0, 0, card_objects::ending_doom);
    return result;
}
