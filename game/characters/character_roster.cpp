// The roster of the built-in investigators (roster.tsv) and the outfit achievement check.
#include "game/characters/characters.h"
#include "game/characters/roster.gen.h"

namespace {
ZVLiteral L_factorycult("factorycult");
}  // namespace

//> function script_newcharacter() {
//>     global.isCharacter_custom = 99;
//>     if (progress_character == 0) { char_sprite = 0; char_name = "--" + scrScript(32, LOC_cha) + "--"; }
//>     // the same for each investigator 1 to 15: the cases of roster.tsv
//> }
ZVRValue& vql_Script_script_newcharacter(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(isCharacter_custom) = 99;
    CharacterRoster(self, other);
    return result;
}

// An outfit achievement is granted only while its cell is empty, as every other grant is: a cell
// that holds "yes" or its unlock code is not granted (and reported) again.
//> function unlockables_check(kind) {
//>     if (kind == "factorycult") {
//>         if (global.item_acc_name == _transl.trnsl_karukosamask[0]
//>             && global.item_sml_name == _transl.trnsl_ritualrobe[0] && global.achiev[1][5] == "")
//>             achievement_unlock(1, 5);
//>     }
//> }
ZVRValue& vql_Script_unlockables_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (arg[0] == L_factorycult) {
        if (GVAR(item_acc_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_karukosamask)[0] &&
            GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_ritualrobe)[0] &&
            GVAR(achiev)[1][5] == L_empty) {
            CALL(achievement_unlock, 1, 5);
        }
    }
    return result;
}
