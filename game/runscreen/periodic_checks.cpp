// The run's standing checks, every 30 steps on the run screen's alarm 6: the no-cigarettes
// challenge, the achievements of states held, the lone perk's bonus, the priest's faith bands and
// the gaze of old god 1.
#include <array>

#include "game/achievements/unlock_codes.h"
#include "game/runscreen/runscreen.h"

namespace {
constexpr int32_t kPriestPortrait = 154;
constexpr int32_t kFaithLocked = 100;
constexpr int32_t kNoCigarettesChallenge = 2;
constexpr int32_t kGazeGod = 1;
constexpr std::array<int, 6> kGazeThresholds = {21, 42, 63, 84, 105, 126};

const std::array<SZVVar*, 5> kAttributes = {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_perception,
                                            &g_VAR_knowledge, &g_VAR_charisma};

// The item card named by element 0 of a text array on the holder.
ZVRValue ItemName(SZVVar& array) {
    return ZVAt(game_objects::_transl, array)[0];
}

// The achievements of states held: their cell and their condition, in the order they are tested.
struct Achievement {
    int row, column;
    bool (*holds)(ZVObjectBase* self);
};
const std::array<Achievement, 7> kAchievements = {{
    {11, 2,
     [](ZVObjectBase*) {
         return GVAR(item_baseballbat) > 0 && GVAR(item_woodenbat) > 0 &&
                GVAR(tebrakol)[6] == edition_markers::kContentUpdate;
     }},
    {1, 1, [](ZVObjectBase*) { return GVAR(cigarettes) > 29; }},
    {1, 2, [](ZVObjectBase*) { return GVAR(achiev_purify) > 1; }},
    {10, 1,
     [](ZVObjectBase*) {
         return GVAR(item_eq_name) == ItemName(g_VAR_trnsl_carpenterhammer) && GVAR(spell_expelevil) > 0 &&
                GVAR(spell_regeneration) > 0;
     }},
    {2, 8, [](ZVObjectBase*) { return GVAR(status_glasseye) != 0 && GVAR(spell_thirdeye) != 0; }},
    {6, 8, [](ZVObjectBase*) { return GVAR(active_curses) > 4; }},
    {1, 7,
     [](ZVObjectBase*) {
         return GVAR(item_eq_name) == ItemName(g_VAR_trnsl_torch) &&
                GVAR(item_acc_name) == ItemName(g_VAR_trnsl_flashlight);
     }},
}};

// The priest's faith band for a faith value.
int FaithBand() {
    //> if (global.gary_faith > 5) band = 2; else if (global.gary_faith > 0 && global.gary_faith < 6) band = 1;
    //> else if (global.gary_faith == 0) band = 0; else if (global.gary_faith < 0 && global.gary_faith > -6) band = -1;
    //> else if (global.gary_faith < -5) band = -2;
    if (GVAR(gary_faith) > 5) return 2;
    if (GVAR(gary_faith) > 0 && GVAR(gary_faith) < 6) return 1;
    if (GVAR(gary_faith) == 0) return 0;
    if (GVAR(gary_faith) < 0 && GVAR(gary_faith) > -6) return -1;
    return -2;
}

// Moving into the outer bands adds their bonus (2: dexterity, -2: strength); leaving one for the
// inner bands of the other side takes it away; moving to 0 leaves it.
void FaithChange(int from, int to) {
    if (to == 2 && from != 2) {
        GVAR(dexterity) += 1;
        if (from == -2) GVAR(strength) -= 1;
    }
    if (to == -2 && from != -2) {
        GVAR(strength) += 1;
        if (from == 2) GVAR(dexterity) -= 1;
    }
    if (from == 2 && (to == 1 || to == -1)) GVAR(dexterity) -= 1;
    if (from == -2 && (to == 1 || to == -1)) GVAR(strength) -= 1;
}
}  // namespace

void vql_Object_o_newgod_Alarm_6(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 6) = 30;
    ZVRValue text_cigarettes = CALL(scrScript, 589, GVAR(LOC_small));
    ZVRValue text_gaze = ZVAt(game_objects::_transl, g_VAR_oldgod_extra)[0];
    //> if (global.challenge == 2) {
    if (GVAR(challenge) == kNoCigarettesChallenge) {
        GVAR(cigarettes) = 0;
        //>     with (o_item_small) if (spell_name == _transl.trnsl_cigarettes[0] || spell_name == _transl.trnsl_foreigncigarettes[0]) {
        WITH(game_objects::o_item_small) {
            if (VAR(spell_name) != ItemName(g_VAR_trnsl_cigarettes) &&
                VAR(spell_name) != ItemName(g_VAR_trnsl_foreigncigarettes))
                continue;
            CALL(log, text_cigarettes);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
    //> if (<condition> && global.achiev[<row>][<column>] == "") achievement_unlock(<row>, <column>);  // each row of kAchievements, in order
    for (const Achievement& achievement : kAchievements) {
        if (achievement.holds(self) && GVAR(achiev)[achievement.row][achievement.column] == L_empty)
            CALL(achievement_unlock, achievement.row, achievement.column);
    }
    if (GVAR(upgrade_onyourown) == 1) {
        //>     if (global.allies == 0 && priest_stat_bonus == false) { <the five + 1>; priest_stat_bonus = true; }
        if (GVAR(allies) == 0 && VAR(priest_stat_bonus) == ZVRValue(false)) {
            for (SZVVar* attribute : kAttributes) ZVGlobal(*attribute) += 1;
            VAR(priest_stat_bonus) = true;
        }
        //>     if (global.allies > 0 && priest_stat_bonus == true) { <the five - 1>; priest_stat_bonus = false; }
        if (GVAR(allies) > 0 && VAR(priest_stat_bonus) == ZVRValue(true)) {
            for (SZVVar* attribute : kAttributes) ZVGlobal(*attribute) -= 1;
            VAR(priest_stat_bonus) = false;
        }
    }
    //> if (global.char_portrait == 154 && global.gary_faith != 100) {
    if (GVAR(char_portrait) == kPriestPortrait && GVAR(gary_faith) != kFaithLocked) {
        //>     var band = <the faith's band>;
        int band = FaithBand();
        //>     <the change's effects from priest_check_faith to band>
        FaithChange(ZVInt(VAR(priest_check_faith)), band);
        VAR(faith_health) = band;
        VAR(priest_check_faith) = band;
    }
    //> if (global.chosen_god == 1) {
    if (GVAR(chosen_god) != kGazeGod) return;
    //>     if (global.doom >= 21 && global.zhectast_gaze == 0) { global.zhectast_gaze += 1; <the five - 1>; log(text_gaze); }
    //>     // the same at doom 42, 63, 84, 105 and 126 for gaze 1 to 5: each step of kGazeThresholds
    for (size_t step = 0; step < kGazeThresholds.size(); ++step) {
        if (!(GVAR(doom) >= kGazeThresholds[step] && GVAR(zhectast_gaze) == static_cast<int>(step))) continue;
        GVAR(zhectast_gaze) += 1;
        for (SZVVar* attribute :
             {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_charisma, &g_VAR_perception, &g_VAR_knowledge})
            ZVGlobal(*attribute) -= 1;
        CALL(log, text_gaze);
    }
}
