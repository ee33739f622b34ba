// moddedcharacter_init(index): the custom investigator of row `index` of `custom_character`
// becomes the run's investigator, and the character selection screen (self) shows the choice.
#include "game/charsetup/charsetup.h"
#include "game/standins/standins.h"

namespace {
ZVLiteral L_empty("");
ZVLiteral L_rule_open("\r\n---");
ZVLiteral L_space_break(" \r\n");
ZVLiteral L_colon_break(":\r\n");
ZVLiteral L_break("\r\n");
ZVLiteral L_rule_close("\r\n---");
}  // namespace

//> function moddedcharacter_init(argument0) {
//>     var i = argument0;
//>     var perk_txt = scrScript(161, global.LOC_cha);
//>     global.chosen_modcharacter = i;
//>     audio_play_sound_ext(66, 1, false);
//>     alfa = 1; yy = 0; thing_pressed = "";
//>     pc88_image_init(0, global.custom_character[i, 8], 0, 171, 200, 30, 0, 139, 6);
//>     char_name = global.custom_character[i, 13]; char_japanese = "";
//>     char_type = global.custom_character[i, 14] + "\r\n---" + " \r\n" + perk_txt + ":\r\n"
//>         + global.custom_character[i, 16] + "\r\n" + global.custom_character[i, 17] + "\r\n---";
//>     global.isCharacter_custom = i;
//>     global.strength = global.custom_character[i, 1]; ... global.luck = global.custom_character[i, 6];
//>     global.start_bonus = 33;
//>     global.char_portrait = global.custom_character[i, 9];
//>     global.character_gender = 0;
//>     global.character_name = global.custom_character[i, 0];
//>     show_debug_message(string(global.doom));
//> }
ZVRValue& vql_Script_moddedcharacter_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue index = arg[0];
    ZVRValue heading = ZVCall(self, other, vql_Script_scrScript, 161, ZVGlobal(g_VAR_LOC_cha));
    ZVGlobal(g_VAR_chosen_modcharacter) = index;
    ZVCall(self, other, vql_Script_audio_play_sound_ext, 66, 1, false);
    ZVVar(self, g_VAR_alfa) = 1;
    ZVVar(self, g_VAR_yy) = 0;
    ZVVar(self, g_VAR_thing_pressed) = L_empty;
    int32_t row = ZVInt(index);
    auto Cell = [&](int cell) { return ZVRValue(ZVGetGlobal(g_VAR_custom_character)[row][cell]); };
    ZVCall(self, other, vql_Script_pc88_image_init, 0, Cell(8), 0, 171, 200, 30, 0, 139, 6);
    ZVVar(self, g_VAR_char_name) = Cell(13);
    ZVVar(self, g_VAR_char_japanese) = L_empty;
    ZVVar(self, g_VAR_char_type) = Cell(14) + L_rule_open + L_space_break + heading + L_colon_break +
                                   Cell(16) + L_break + Cell(17) + L_rule_close;
    ZVGlobal(g_VAR_isCharacter_custom) = index;
    ZVGlobal(g_VAR_strength) = Cell(1);
    ZVGlobal(g_VAR_dexterity) = Cell(2);
    ZVGlobal(g_VAR_perception) = Cell(3);
    ZVGlobal(g_VAR_charisma) = Cell(4);
    ZVGlobal(g_VAR_knowledge) = Cell(5);
    ZVGlobal(g_VAR_luck) = Cell(6);
    ZVGlobal(g_VAR_start_bonus) = 33;
    ZVGlobal(g_VAR_char_portrait) = Cell(9);
    ZVGlobal(g_VAR_character_gender) = 0;
    ZVGlobal(g_VAR_character_name) = Cell(0);
    ZVVQL_show_debug_message(ZVCall(self, other, g_FUNC_string, ZVGlobal(g_VAR_doom)));
    return result;
}
