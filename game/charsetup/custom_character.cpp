// moddedcharacter_init(index): the custom investigator of row `index` of `custom_character`
// becomes the run's investigator, and the character selection screen (self) shows the choice.
#include "game/charsetup/charsetup.h"

namespace {
ZVLiteral L_crlf_dash3("\r\n---");
ZVLiteral L_sp_crlf(" \r\n");
ZVLiteral L_colon_crlf(":\r\n");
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
//>     global.strength = global.custom_character[i, 1]; global.dexterity = global.custom_character[i, 2];
//>     global.perception = global.custom_character[i, 3]; global.charisma = global.custom_character[i, 4];
//>     global.knowledge = global.custom_character[i, 5]; global.luck = global.custom_character[i, 6];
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
    ZVRValue heading = CALL(scrScript, 161, GVAR(LOC_cha));
    GVAR(chosen_modcharacter) = index;
    CALL(audio_play_sound_ext, 66, 1, false);
    VAR(alfa) = 1;
    VAR(yy) = 0;
    VAR(thing_pressed) = L_empty;
    int32_t row = ZVInt(index);
    auto Cell = [&](int cell) { return ZVRValue(ZVGetGlobal(g_VAR_custom_character)[row][cell]); };
    CALL(pc88_image_init, 0, Cell(8), 0, 171, 200, 30, 0, 139, 6);
    VAR(char_name) = Cell(13);
    VAR(char_japanese) = L_empty;
    VAR(char_type) = Cell(14) + L_crlf_dash3 + L_sp_crlf + heading + L_colon_crlf + Cell(16) + L_crlf +
                     Cell(17) + L_crlf_dash3;
    GVAR(isCharacter_custom) = index;
    GVAR(strength) = Cell(1);
    GVAR(dexterity) = Cell(2);
    GVAR(perception) = Cell(3);
    GVAR(charisma) = Cell(4);
    GVAR(knowledge) = Cell(5);
    GVAR(luck) = Cell(6);
    GVAR(start_bonus) = 33;
    GVAR(char_portrait) = Cell(9);
    GVAR(character_gender) = 0;
    GVAR(character_name) = Cell(0);
    ZVVQL_show_debug_message(FUNC(string, GVAR(doom)));
    return result;
}
