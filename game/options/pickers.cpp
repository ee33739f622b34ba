// The run set-up pickers: the investigator (options_character), the difficulty
// (options_difficulty) and the backstory (options_background). Each runs inside the calling
// screen's event, so the instance variables they write are the screen's.
#include "game/options/options.h"

namespace {
ZVLiteral L_dash2("--");
ZVLiteral L_hash_sp_hash("# #");
ZVLiteral L_colon_sp_13_hash(": 13#");
ZVLiteral L_colon_sp_13(": 13");
ZVLiteral L_colon_sp_17_hash(": 17#");
ZVLiteral L_colon_sp_17(": 17");
ZVLiteral L_colon_sp_21_hash(": 21#");
ZVLiteral L_colon_sp_21(": 21");
}  // namespace

//> function options_character(argument0) {
//>     audio_play_sound_ext(65, 1, 0);
//>     alfa = 1;
//>     yy = 0;
//>     progress_character = argument0;
//>     script_newcharacter();
//>     thing_pressed = "";
//>     pc88_image_init(0, 165, char_sprite, 195, 200, 30, 0, 139, 6);
//> }
ZVRValue& vql_Script_options_character(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(audio_play_sound_ext, 65, 1, 0);
    VAR(alfa) = 1;
    VAR(yy) = 0;
    VAR(progress_character) = arg[0];
    CALL(script_newcharacter);
    VAR(thing_pressed) = L_empty;
    CALL(pc88_image_init, 0, 165, VAR(char_sprite), 195, 200, 30, 0, 139, 6);
    return result;
}

// The texts of the difficulty `global.difficulty` holds (0 to 4), with `rule` ("--" or "-") as
// the separating line; the script's lines for one value:
// The figure is the largest STAMINA and REASON the run start gives the difficulty.
//>     difficulty_back = rule + scrScript(title, global.LOC_ui) + rule;
//>     difficulty_backtext = scrScript(106, global.LOC_ui) + ": <figure>#" + scrScript(107, global.LOC_ui)
//>         + ": <figure>" + "#" + rule + "#" + scrScript(detail1, global.LOC_ui) + "#" + rule + "#"
//>         + scrScript(detail2, global.LOC_ui) + "#" + scrScript(<extra>, global.LOC_ui);  // one "#" + extra for each extra of the row
void DifficultyTexts(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& rule) {
    struct Texts {
        int title;
        const ZVLiteral& figureLine;
        const ZVLiteral& figure;
        int detail1, detail2;
        std::initializer_list<int> extras;
    };
    static const Texts kByDifficulty[] = {
        {118, L_colon_sp_21_hash, L_colon_sp_21, 109, 113, {}},          // easy
        {105, L_colon_sp_17_hash, L_colon_sp_17, 108, 112, {}},          // normal
        {117, L_colon_sp_13_hash, L_colon_sp_13, 111, 112, {}},          // hard
        {119, L_colon_sp_13_hash, L_colon_sp_13, 111, 112, {114, 115}},  // very hard
        {120, L_colon_sp_21_hash, L_colon_sp_21, 109, 113, {116}},       // story
    };
    const Texts& t = kByDifficulty[ZVInt(GVAR(difficulty))];
    auto T = [&](int row) { return CALL(scrScript, row, GVAR(LOC_ui)); };
    VAR(difficulty_back) = rule + T(t.title) + rule;
    ZVRValue text = T(106) + t.figureLine + T(107) + t.figure + L_hash + rule + L_hash + T(t.detail1) +
                    L_hash + rule + L_hash + T(t.detail2);
    for (int extra : t.extras) text = text + L_hash + T(extra);
    VAR(difficulty_backtext) = std::move(text);
}

//> function options_difficulty() {
//>     if (global.difficulty == 0) { global.difficulty = 1; <texts of normal, "--"> }
//>     else if (global.difficulty == 1) { global.difficulty = 2; <texts of hard, "--"> }
//>     else if (global.difficulty == 2) { global.difficulty = 0; <texts of easy, "--"> }
//>     else if (global.difficulty == 3) { global.difficulty = 3; <texts of very hard, "--"> }
//>     else if (global.difficulty == 4) { global.difficulty = 4; <texts of story, "--"> }
//> }
ZVRValue& vql_Script_options_difficulty(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(difficulty) == 0)
        GVAR(difficulty) = 1;
    else if (GVAR(difficulty) == 1)
        GVAR(difficulty) = 2;
    else if (GVAR(difficulty) == 2)
        GVAR(difficulty) = 0;
    else if (GVAR(difficulty) != 3 && GVAR(difficulty) != 4)
        return result;  // very hard and story stay put; any other value is left alone
    DifficultyTexts(self, other, L_dash2);
    return result;
}

// One backstory, the script's lines for one case:
//>     char_back = scrScript(title, grid);
//>     global.back_name = char_back;
//>     global.backstory = story;
//>     char_backtext = string_hash_to_newline(scrScript(text1, grid) + "# #" + scrScript(text2, grid));
static void Backstory(ZVObjectBase* self, ZVObjectBase* other, int story, const ZVRValue& grid, int title) {
    VAR(char_back) = CALL(scrScript, title, grid);
    GVAR(back_name) = VAR(char_back);
    GVAR(backstory) = story;
    VAR(char_backtext) = FUNC(string_hash_to_newline, CALL(scrScript, title + 1, grid) + L_hash_sp_hash +
                                                          CALL(scrScript, title + 2, grid));
}

// The picker number is the backstory's place on the screen; the backstory value is what the
// rules test (they differ for 6 to 9). Each case's two description rows follow its title row.
//> function options_background(argument0) {
//>     audio_play_sound_ext(65, 1, 0);
//>     progress_background = argument0;
//>     switch (argument0) {
//>         case 16: <backstory 16, LOC_ni 175> break;     case 1: <backstory 0, LOC_cha 2> break;
//>         case 2: <backstory 1, LOC_cha 5> break;        case 3: <backstory 2, LOC_cha 8> break;
//>         case 4: <backstory 3, LOC_cha 11> break;       case 5: <backstory 4, LOC_cha 14> break;
//>         case 6: <backstory 7, LOC_cha 17> break;       case 7: <backstory 8, LOC_cha 20> break;
//>         case 8: <backstory 5, LOC_cha 23> break;       case 9: <backstory 6, LOC_cha 26> break;
//>         case 10: <backstory 10, LOC_cha 82> break;     case 11: <backstory 11, LOC_cha 29> break;
//>         case 12: <backstory 12, LOC_cha 95> break;
//>     }
//>     thing_pressed = "";
//>     global.backstory_saved[0] = char_back;
//>     global.backstory_saved[1] = char_backtext;
//> }
ZVRValue& vql_Script_options_background(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(audio_play_sound_ext, 65, 1, 0);
    VAR(progress_background) = arg[0];
    ZVRValue cha = GVAR(LOC_cha);
    if (arg[0] == 16)
        Backstory(self, other, 16, GVAR(LOC_ni), 175);
    else if (arg[0] == 1)
        Backstory(self, other, 0, cha, 2);
    else if (arg[0] == 2)
        Backstory(self, other, 1, cha, 5);
    else if (arg[0] == 3)
        Backstory(self, other, 2, cha, 8);
    else if (arg[0] == 4)
        Backstory(self, other, 3, cha, 11);
    else if (arg[0] == 5)
        Backstory(self, other, 4, cha, 14);
    else if (arg[0] == 6)
        Backstory(self, other, 7, cha, 17);
    else if (arg[0] == 7)
        Backstory(self, other, 8, cha, 20);
    else if (arg[0] == 8)
        Backstory(self, other, 5, cha, 23);
    else if (arg[0] == 9)
        Backstory(self, other, 6, cha, 26);
    else if (arg[0] == 10)
        Backstory(self, other, 10, cha, 82);
    else if (arg[0] == 11)
        Backstory(self, other, 11, cha, 29);
    else if (arg[0] == 12)
        Backstory(self, other, 12, cha, 95);
    VAR(thing_pressed) = L_empty;
    GVAR(backstory_saved)[0] = VAR(char_back);
    GVAR(backstory_saved)[1] = VAR(char_backtext);
    return result;
}
