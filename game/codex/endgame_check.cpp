// The end of a run's bookkeeping (endgame_check): five passes turn the run's seen marks ("yes")
// into their entries' unlock codes, which the next full save keeps, and count what is new for the
// end-of-run summary; then the closing sound plays. It runs with the run screen as self.
#include "game/codex/codex.h"
#include "game/save/save_layout.h"

namespace {
ZVLiteral L_debug_new_event_08328f0c("[debug]: new event ");
ZVLiteral L_debug_checking_event_32_5312ebd3("[debug]: checking event 32 for endgame status");
ZVLiteral L_debug_evt032_12bca272("[debug]: evt032: ");
ZVLiteral L_debug_updated_evt032_to_dbd09296("[debug]: updated evt032 to ");
ZVLiteral L_achievements_colon_sp("achievements: ");
ZVLiteral L_hospital_yes_bang("hospital yes!");

constexpr int32_t kClosingSound = 97;
// Events whose recording is reported on the debug output, and the one reported in detail.
constexpr int kReportedEvents = 10;
constexpr int kTracedEvent = 32;
// The count awards: (threshold, column of row 8), given when the total exceeds the threshold.
struct CountAward {
    int threshold, column;
};
constexpr CountAward kCountAwards[6] = {{14, 3}, {19, 4}, {24, 5}, {29, 6}, {39, 7}, {49, 8}};
// Row 11's last cell is awarded at exactly this total.
constexpr int kRow11Total = 95;
// hospital_a's place in the save layout's flag list.
constexpr int kHospitalA = 24;

ZVRValue Code(const unlock_codes::Code& code) {
    return ZVString(code.c_str());
}

// The record rule of an achievement cell: "yes" becomes its code and is counted.
void RecordAchievement(ZVObjectBase* self, int row, int column) {
    if (GVAR(achiev)[row][column] == L_yes) {
        GVAR(achiev)[row][column] = Code(unlock_codes::Achievement(row, column));
        VAR(temp_newachievements) += 1;
    }
}
void RecordAchievements(ZVObjectBase* self, int row, int first, int last) {
    for (int column = first; column <= last; ++column) RecordAchievement(self, row, column);
}
}  // namespace

//> function endgame_check() {
//>     endgame_check_pantheon(); endgame_check_events(); endgame_check_enemies();
//>     endgame_check_achievements(); endgame_check_endings();
//>     audio_stop_all();
//>     audio_play_sound_ext(97, 1, 0);
//>     audio_sound_gain(97, global.volume_ini * 0.5, 0);
//>     audio_sound_pitch(97, 0.9);
//> }
ZVRValue& vql_Script_endgame_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(endgame_check_pantheon);
    CALL(endgame_check_events);
    CALL(endgame_check_enemies);
    CALL(endgame_check_achievements);
    CALL(endgame_check_endings);
    FUNC(audio_stop_all);
    CALL(audio_play_sound_ext, kClosingSound, 1, 0);
    FUNC(audio_sound_gain, kClosingSound, GVAR(volume_ini) * 0.5, 0);
    FUNC(audio_sound_pitch, kClosingSound, 0.9);
    return result;
}

//> function endgame_check_pantheon() {
//>     for (var n = 1; n <= 5; n++) if (global.check_pantheon[n][0] == "yes") global.check_pantheon[n][0] = <code of n>;
//> }
ZVRValue& vql_Script_endgame_check_pantheon(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int n = 1; n <= 5; ++n) {
        if (GVAR(check_pantheon)[n][0] == L_yes) GVAR(check_pantheon)[n][0] = Code(unlock_codes::OldGod(n));
    }
    return result;
}

//> function endgame_check_events() {
//>     temp_newevents = 0;
//>     for (var n = 1; n <= 180; n++) {
//>         if (n == 32) {
//>             show_debug_message("[debug]: checking event 32 for endgame status");
//>             show_debug_message("[debug]: evt032: " + string(global.check_event[32][0]) + "/" + string(global.check_event[32][1]));
//>         }
//>         if (global.check_event[n][0] == "yes") if (global.check_event[n][1] == "???") {
//>             global.check_event[n][0] = <code of n>;
//>             temp_newevents += 1;
//>             if (n <= 10) show_debug_message("[debug]: new event " + <n in three digits>);
//>             if (n == 32) show_debug_message("[debug]: updated evt032 to " + string(global.check_event[32][0]));
//>         }
//>     }
//> }
ZVRValue& vql_Script_endgame_check_events(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(temp_newevents) = 0;
    for (int n = 1; n <= 180; ++n) {
        if (n == kTracedEvent) {
            ZVVQL_show_debug_message(L_debug_checking_event_32_5312ebd3);
            ZVVQL_show_debug_message(L_debug_evt032_12bca272 + FUNC(string, GVAR(check_event)[n][0]) +
                                     L_slash + FUNC(string, GVAR(check_event)[n][1]));
        }
        if (GVAR(check_event)[n][0] == L_yes && GVAR(check_event)[n][1] == L_question3) {
            GVAR(check_event)[n][0] = Code(unlock_codes::Event(n));
            VAR(temp_newevents) += 1;
            if (n <= kReportedEvents)
                ZVVQL_show_debug_message(L_debug_new_event_08328f0c + codex::ThreeDigits(n));
            if (n == kTracedEvent)
                ZVVQL_show_debug_message(L_debug_updated_evt032_to_dbd09296 +
                                         FUNC(string, GVAR(check_event)[n][0]));
        }
    }
    return result;
}

//> function endgame_check_enemies() {
//>     temp_newenemies = 0;
//>     for (var n = 1; n <= 100; n++) endCheck_enemy(n, <code of n>);
//> }
ZVRValue& vql_Script_endgame_check_enemies(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(temp_newenemies) = 0;
    for (int n = 1; n <= 100; ++n) CALL(endCheck_enemy, n, Code(unlock_codes::Enemy(n)));
    return result;
}

//> function endCheck_enemy(n, code) {
//>     if (global.check_enemy[n][0] == "yes") { global.check_enemy[n][0] = code; temp_newenemies += 1; }
//> }
ZVRValue& vql_Script_endCheck_enemy(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    if (GVAR(check_enemy)[arg[0]][0] == L_yes) {
        GVAR(check_enemy)[arg[0]][0] = arg[1];
        VAR(temp_newenemies) += 1;
    }
    return result;
}

//> function endgame_check_achievements() {
//>     temp_newachievements = 0;
//>     <record> rows 1 to 7, columns 0 to 8; row 8, columns 0 to 2;
//>     var total = global.achievements[0] + temp_newachievements;
//>     show_debug_message("achievements: " + string(total));
//>     if (total > <threshold> && global.achiev[8][<column>] == "") global.achiev[8][<column>] = "yes";  // each of kCountAwards
//>     <record> row 8, columns 3 to 8; rows 9 and 10, columns 0 to 8; row 12, column 1;
//>     if (global.tebrakol[6] == <content update>) {
//>         <record> row 11, columns 1 to 7;
//>         total = global.achievements[0] + temp_newachievements;
//>         if (total == 95 && global.achiev[11][8] == "") global.achiev[11][8] = "yes";
//>         <record> row 11, column 8;
//>     }
//>     for (var k = 1; k <= 21; k++) if (global.ending[k] == "yes") global.ending[k] = <code of k>;
//> }
// where <record> of a cell is: if (cell == "yes") { cell = <its code>; temp_newachievements += 1; }
ZVRValue& vql_Script_endgame_check_achievements(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(temp_newachievements) = 0;
    for (int row = 1; row <= 7; ++row) RecordAchievements(self, row, 0, 8);
    RecordAchievements(self, 8, 0, 2);
    ZVRValue total = GVAR(achievements)[0] + VAR(temp_newachievements);
    ZVVQL_show_debug_message(L_achievements_colon_sp + FUNC(string, total));
    for (const CountAward& award : kCountAwards) {
        if (total > award.threshold && GVAR(achiev)[8][award.column] == L_empty)
            GVAR(achiev)[8][award.column] = L_yes;
    }
    RecordAchievements(self, 8, 3, 8);
    RecordAchievements(self, 9, 0, 8);
    RecordAchievements(self, 10, 0, 8);
    RecordAchievement(self, 12, 1);
    if (GVAR(tebrakol)[6] == edition_markers::kContentUpdate) {
        RecordAchievements(self, 11, 1, 7);
        total = GVAR(achievements)[0] + VAR(temp_newachievements);
        if (total == kRow11Total && GVAR(achiev)[11][8] == L_empty) GVAR(achiev)[11][8] = L_yes;
        RecordAchievement(self, 11, 8);
    }
    for (int k = 1; k <= 21; ++k) {
        if (GVAR(ending)[k] == L_yes) GVAR(ending)[k] = Code(unlock_codes::Ending(k));
    }
    return result;
}

//> function endgame_check_endings() {
//>     if (global.<flag> == "yes") global.<flag> = <its code>;  // janitor_a to velda_b, in the save layout's order
//>     (after hospital_a:) show_debug_message("hospital yes!");  // only when hospital_a was just recorded
//> }
ZVRValue& vql_Script_endgame_check_endings(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int f = 0; f < codex::kRecordedFlags; ++f) {
        const SZVVar& flag = save_layout::kMysteryFlags[f].global;
        if (ZVGlobal(flag) == L_yes) {
            ZVGlobal(flag) = Code(codex::MysteryFlagCode(f));
            if (f == kHospitalA) ZVVQL_show_debug_message(L_hospital_yes_bang);
        }
    }
    return result;
}
