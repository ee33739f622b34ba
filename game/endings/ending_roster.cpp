// The ending objects' Creates: the roster's frame (rows in ending_roster.tsv) and the endings whose
// texts or marks are their own: the doom endings of old gods 7 and 1, the scissor woman's, the
// fertility ending (with its own alarm, step and card) and the good ending with its ladder of
// achievements.
#include "game/endings/endings.h"

#include "game/achievements/unlock_codes.h"

namespace {
constexpr double kLeaveCause = -1;

ZVRValue EndingText(int row) {
    return ZVAt(game_objects::_transl, g_VAR_transl_endingtext)[row];
}

// Whether an achievement cell holds its own unlock code.
bool Recorded(int row, int column) {
    return GVAR(achiev)[row][column] == ZVString(unlock_codes::Achievement(row, column).c_str());
}

// The good ending's achievements by backstory, in the order they are tested.
struct BackstoryCell {
    int backstory, row, column;
};
constexpr BackstoryCell kBackstoryCells[] = {{0, 7, 2},  {1, 7, 3},   {2, 7, 4},  {3, 7, 5},
                                             {4, 7, 6},  {7, 7, 8},   {8, 10, 4}, {5, 10, 5},
                                             {6, 10, 6}, {10, 10, 7}, {11, 10, 8}};
// The good-ending ladder after its first rung: each rung with the rung before it.
struct Rung {
    int row, column, previousRow, previousColumn;
};
constexpr Rung kLadder[] = {{6, 2, 6, 1}, {6, 3, 6, 2}, {6, 4, 6, 3}, {6, 7, 6, 4}};
// The investigators' achievements of a good ending, by portrait.
struct PortraitCell {
    int portrait, row, column;
};
constexpr PortraitCell kPortraitCells[] = {{307, 4, 2}, {156, 4, 3}, {157, 4, 4},  {159, 4, 5}, {311, 4, 5},
                                           {152, 4, 6}, {153, 5, 1}, {245, 11, 7}, {158, 5, 2}};
constexpr int kSixthInvestigator = 158;  // portrait with the good ending's own picture and mark
constexpr double kBraveDoom = 89;        // a good ending above this doom earns (5, 4)
constexpr int kGoodSound = 97;
}  // namespace

//> (every roster row's Create)
//> ending_init(<sound>);
//> global.death_screen = <cause>;            (where the row gives one)
//> text_art = <art>;
//> text_top = _transl.transl_endingtext[<top>];
//> text_bottom = _transl.transl_endingtext[<top> + 1];
//> if (global.achiev[<row>][<column>] == "") global.achiev[<row>][<column>] = "yes";  (or achievement_unlock(<row>, <column>))
//> if (global.ending[<ending>] == "") global.ending[<ending>] = "yes";
void EndingCreate(ZVObjectBase* self, ZVObjectBase* other, double sound, double cause, double art, double top,
                  double ending, double row, double column, bool announced) {
    CALL(ending_init, sound);
    if (cause != kLeaveCause) GVAR(death_screen) = cause;
    VAR(text_art) = art;
    VAR(text_top) = EndingText(static_cast<int>(top));
    VAR(text_bottom) = EndingText(static_cast<int>(top) + 1);
    if (row > 0) {
        const int r = static_cast<int>(row), c = static_cast<int>(column);
        if (!announced)
            endings::GrantAchievement(r, c);
        else if (GVAR(achiev)[r][c] == L_empty)
            CALL(achievement_unlock, r, c);
    }
    if (ending > 0) endings::GrantEnding(static_cast<int>(ending));
}

//> (ending_doomkturufu: Create)
//> ending_init(17); global.death_screen = 19; text_art = 37;
//> text_top = _transl.oldgod_endinga[7]; text_bottom = _transl.oldgod_endingb[7];
//> if (global.ending[20] == "") global.ending[20] = "yes";
void vql_Object_ending_doomkturufu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(ending_init, 17);
    GVAR(death_screen) = 19;
    VAR(text_art) = 37;
    VAR(text_top) = ZVAt(game_objects::_transl, g_VAR_oldgod_endinga)[7];
    VAR(text_bottom) = ZVAt(game_objects::_transl, g_VAR_oldgod_endingb)[7];
    endings::GrantEnding(20);
}

//> (ending_doomzhectast: Create)
//> ending_init(17); global.death_screen = 17; text_art = 32;
//> text_top = scrScript(160, global.LOC_ni); text_bottom = scrScript(161, global.LOC_ni);
//> if (global.achiev[7][1] == "") global.achiev[7][1] = "yes";
//> if (global.ending[21] == "") global.ending[21] = "yes";
void vql_Object_ending_doomzhectast_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(ending_init, 17);
    GVAR(death_screen) = 17;
    VAR(text_art) = 32;
    VAR(text_top) = CALL(scrScript, 160, GVAR(LOC_ni));
    VAR(text_bottom) = CALL(scrScript, 161, GVAR(LOC_ni));
    endings::GrantAchievement(7, 1);
    endings::GrantEnding(21);
}

//> (ending_scissorwoman: Create) <its roster row: sound 17, cause 3, art 9, texts 32 and 33, ending 7>
//> if (global.school_c == "") global.school_c = "yes";
void vql_Object_ending_scissorwoman_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    EndingCreate(self, other, 17, 3, 9, 32, 7, 0, 0, false);
    if (GVAR(school_c) == L_empty) GVAR(school_c) = L_yes;
}

//> (ending_fertiliy: Create) <as a roster row: sound 17, cause 16, art 34, texts 26 and 27, ending 18>
//> if (global.pax_c == "") global.pax_c = "yes";
void vql_Object_ending_fertiliy_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    EndingCreate(self, other, 17, 16, 34, 26, 18, 0, 0, false);
    if (GVAR(pax_c) == L_empty) GVAR(pax_c) = L_yes;
}
//> (ending_fertiliy: Alarm 0) audio_play_sound(jingle, 100, false); audio_sound_gain(jingle, global.volume_ini, 0);
//> with (o_combat_message) instance_destroy();
void vql_Object_ending_fertiliy_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_play_sound, VAR(jingle), 100, false);
    FUNC(audio_sound_gain, VAR(jingle), GVAR(volume_ini), 0);
    WITH(game_objects::o_combat_message) ZVVQL_instance_destroy(self, other, 0, nullptr);
}
//> (ending_fertiliy: Step) if (timer > 0) timer -= 1; click_load();
void vql_Object_ending_fertiliy_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(timer) > 0) VAR(timer) -= 1;
    CALL(click_load);
}
// Its card answers from the first frame; in the demo build the press leaves for the title.
//> (ending_fertiliy: Draw) <the card, its button on every frame>
//> if (thing_pressed == "end") {
//>     if (global.paxdemo == 0) { thing(); o_newgod.endscreen = true; instance_destroy(); with (o_newgod) endgame_check(); }
//>     else { thing(); audio_stop_all(); if (global.target_platform == 1) room_goto(2);
//>            if (global.target_platform == 0) { if (global.debug == 1) game_restart(); else room_goto(2); } }
//> }
void vql_Object_ending_fertiliy_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    endings::DrawEndingCard(self, other, 640, true, true);
}

//> (ending_good: Create)
//> ending_init(97);
//> global.death_screen = 99;
//> text_art = (global.char_portrait == 158) ? 18 : 8;
//> text_top = _transl.transl_endingtext[28]; text_bottom = _transl.transl_endingtext[29];
//> if (global.achiev[5][4] == "" && global.doom > 89) global.achiev[5][4] = "yes";
//> <the first of kBackstoryCells whose backstory is global.backstory and whose cell is empty gets "yes">
//> if (global.achiev[6][1] == "") global.achiev[6][1] = "yes";
//> else <the first rung of kLadder whose cell is empty and whose previous rung is recorded gets "yes">
//> if (global.achiev[11][1] == "" && <6,7 recorded>) global.achiev[11][1] = "yes";
//> if (global.achiev[11][6] == "" && <11,1 recorded>) global.achiev[11][6] = "yes";
//> if (global.difficulty == 2) <grant 9,1>;
//> if (global.char_portrait == <portrait>) <grant its cell>;  // each row of kPortraitCells
//> if (global.char_portrait == 158) <grant ending 10>; else <grant ending 11>;
void vql_Object_ending_good_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(ending_init, kGoodSound);
    GVAR(death_screen) = 99;
    const bool sixth = GVAR(char_portrait) == kSixthInvestigator;
    VAR(text_art) = sixth ? 18 : 8;
    VAR(text_top) = EndingText(28);
    VAR(text_bottom) = EndingText(29);
    if (GVAR(achiev)[5][4] == L_empty && GVAR(doom) > kBraveDoom) GVAR(achiev)[5][4] = L_yes;
    for (const BackstoryCell& cell : kBackstoryCells) {
        if (GVAR(achiev)[cell.row][cell.column] == L_empty && GVAR(backstory) == cell.backstory) {
            GVAR(achiev)[cell.row][cell.column] = L_yes;
            break;
        }
    }
    if (GVAR(achiev)[6][1] == L_empty) {
        GVAR(achiev)[6][1] = L_yes;
    } else {
        for (const Rung& rung : kLadder) {
            if (GVAR(achiev)[rung.row][rung.column] == L_empty &&
                Recorded(rung.previousRow, rung.previousColumn)) {
                GVAR(achiev)[rung.row][rung.column] = L_yes;
                break;
            }
        }
    }
    if (GVAR(achiev)[11][1] == L_empty && Recorded(6, 7)) GVAR(achiev)[11][1] = L_yes;
    if (GVAR(achiev)[11][6] == L_empty && Recorded(11, 1)) GVAR(achiev)[11][6] = L_yes;
    if (GVAR(difficulty) == 2) endings::GrantAchievement(9, 1);
    for (const PortraitCell& cell : kPortraitCells)
        if (GVAR(char_portrait) == cell.portrait) endings::GrantAchievement(cell.row, cell.column);
    endings::GrantEnding(sixth ? 10 : 11);
}
