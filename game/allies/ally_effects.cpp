// What holding an ally or a student follower does to the run while its panel lasts
// (status_changes_allies): the ally chain and the student chain of ally_effects.tsv, then the
// check of the achievement for four allies held at once.
#include "game/allies/allies.h"
#include "game/allies/ally_effects.gen.h"

namespace {
ZVLiteral L_restore("restore");
constexpr int32_t kStudentLabelRow = 196;
// A student's portrait code is its look number less this.
constexpr int32_t kLookToPortrait = 20;
// The achievement for four allies held at once: its cell, and the count above which it unlocks.
constexpr int32_t kAchievementRow = 3, kAchievementColumn = 1, kAlliesForAchievement = 3;

// The start and end of one ally, `flag` null for the allies without one.
void AllyEffect(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const SZVVar& record,
                const SZVVar* flag, const ZVRValue& extra, const ZVRValue& amount, const ZVRValue& portrait,
                bool curse, const ZVRValue& end, const ZVRValue& greeting) {
    if (VAR(spell_name) != ZVAt(game_objects::_transl, record)[0]) return;
    if (phase == L_start) {
        if (flag != nullptr) ZVGlobal(*flag) += 1;
        if (extra == L_strength) GVAR(strength) += amount;
        if (extra == L_doom) CALL(doom_add, amount);
        GVAR(allies) += 1;
        GVAR(ally)[ZVInt(GVAR(allies))] = portrait;
        if (curse) CALL(scr_checkcurse);
        if (greeting != L_empty) ZVVQL_show_debug_message(greeting);
    }
    if (phase == L_end) {
        if (flag != nullptr && end == L_minus) ZVGlobal(*flag) -= 1;
        if (flag != nullptr && end == L_zero) ZVGlobal(*flag) = 0;
        if (extra == L_strength) GVAR(strength) -= amount;
        if (extra == L_doom) CALL(doom_add, 0 - amount);
        GVAR(allies) -= 1;
    }
}
}  // namespace

//> if (spell_name == _transl.<record>[0] && argument0 == "start") {
//>     global.<flag> += 1;
//>     <the start extra: global.strength += 2; or doom_add(5);>
//>     global.allies += 1;
//>     global.ally[global.allies] = <portrait>;
//>     scr_checkcurse();  (where the row's curse holds)
//>     show_debug_message(<greeting>);  (where the row has one)
//> }
//> if (spell_name == _transl.<record>[0] && argument0 == "end") {
//>     global.<flag> -= 1;  (or global.<flag> = 0;)
//>     <the end extra: global.strength -= 2; or doom_add(-5);>
//>     global.allies -= 1;
//> }
void AllyEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const SZVVar& record,
                   const SZVVar& flag, const ZVRValue& extra, const ZVRValue& amount,
                   const ZVRValue& portrait, bool curse, const ZVRValue& end, const ZVRValue& greeting) {
    AllyEffect(self, other, phase, record, &flag, extra, amount, portrait, curse, end, greeting);
}

void AllyEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const SZVVar& record,
                   const ZVRValue& /*flag*/, const ZVRValue& extra, const ZVRValue& amount,
                   const ZVRValue& portrait, bool curse, const ZVRValue& end, const ZVRValue& greeting) {
    AllyEffect(self, other, phase, record, nullptr, extra, amount, portrait, curse, end, greeting);
}

//> if (ds_list_find_value(overload.student_skill, nnn) == <prefix> + scrScript(<row>, global.LOC_cha)) {
//>     if (argument0 == "start") global.<global> += <start>;  (or := <start>; or event_reason_loss(<start>); event_stamina_loss(<start>);)
//>     if (argument0 == "end") global.<global> += <end>;  (or := <end>; or event_reason_loss(<end>); event_stamina_loss(<end>);)
//> }
void StudentSkillRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const ZVRValue& prefix,
                     int32_t row, const SZVVar& global, const ZVRValue& change, const ZVRValue& start,
                     const ZVRValue& end) {
    ZVRValue skill = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_skill), VAR(nnn));
    if (skill != prefix + CALL(scrScript, row, GVAR(LOC_cha))) return;
    const bool starting = phase == L_start;
    if (!starting && phase != L_end) return;
    const ZVRValue& value = starting ? start : end;
    if (change == L_add) {
        ZVGlobal(global) += value;
    } else if (change == L_restore) {
        CALL(event_reason_loss, value);
        CALL(event_stamina_loss, value);
    } else {
        ZVGlobal(global) = value;
    }
}

//> if (spell_name == scrScript(196, global.LOC_cha) + <suffix>) {
//>     nnn = <number>;
//>     (each row of the students' skills, in order)
//>     if (argument0 == "start") {
//>         global.allies += 1;
//>         global.ally[global.allies] = ds_list_find_value(overload.student_look, <number>) - 20;
//>         scr_checkcurse();
//>     }
//>     if (argument0 == "end") global.allies -= 1;
//> }
void StudentEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, int32_t number,
                      const ZVRValue& suffix) {
    if (VAR(spell_name) != CALL(scrScript, kStudentLabelRow, GVAR(LOC_cha)) + suffix) return;
    VAR(nnn) = number;
    StudentSkillRows(self, other, phase);
    if (phase == L_start) {
        GVAR(allies) += 1;
        GVAR(ally)
        [ZVInt(GVAR(allies))] =
            FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_look), number) -
            kLookToPortrait;
        CALL(scr_checkcurse);
    }
    if (phase == L_end) GVAR(allies) -= 1;
}

//> function status_changes_allies(kind) {
//>     (each row of the ally chain, in order)
//>     (each row of the student chain, in order)
//>     if (global.allies > 3 && global.achiev[3][1] == "") achievement_unlock(3, 1);
//> }
ZVRValue& vql_Script_status_changes_allies(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    AllyEffectRows(self, other, arg[0]);
    StudentEffectRows(self, other, arg[0]);
    if (GVAR(allies) > kAlliesForAchievement && GVAR(achiev)[kAchievementRow][kAchievementColumn] == L_empty)
        CALL(achievement_unlock, kAchievementRow, kAchievementColumn);
    return result;
}
