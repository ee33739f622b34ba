// The school's students of the run (roguelite_school): ten parallel lists on the run-state
// object, student k made of entry k of each.
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

namespace {
ZVLiteral L_plussign_1_sp("+1 ");
ZVLiteral L_dash_1_sp("-1 ");
}  // namespace

//> function roguelite_school() {
//>     student_look = ds_list_create(); student_name = ds_list_create(); student_skill = ds_list_create();
//>     student_brave = ds_list_create(); student_damage = ds_list_create(); student_background = ds_list_create();
//>     student_taken = ds_list_create(); student_recruitment = ds_list_create(); student_realname = ds_list_create();
//>     student_spook = ds_list_create();
//>     ds_list_add(student_look, 30, 31, 32, 33, 34, 35);
//>     ds_list_shuffle(student_look);
//>     ds_list_add(student_name, scrScript(196, global.LOC_cha) + <letter>);  // letter = " A" to " F"
//>     ds_list_add(student_skill, "+1 " + scrScript(<row>, global.LOC_cha));  // row = 190 to 195
//>     ds_list_add(student_skill, "-1 " + scrScript(<row>, global.LOC_cha));  // row = 190 to 195
//>     ds_list_add(student_skill, scrScript(174, global.LOC_cha), scrScript(175, global.LOC_cha));
//>     ds_list_add(student_brave, scrScript(176, global.LOC_cha) x3, scrScript(177, global.LOC_cha) x3);
//>     ds_list_add(student_damage, 1, 1, 2, 2, 4, 6);
//>     ds_list_add(student_background, 36, 36, 36, 37, 37, 37);
//>     ds_list_add(student_taken, 0, 0, 0, 0, 0, 1);
//>     ds_list_add(student_recruitment, 6, 7, 7, 8, 8, 9);
//>     ds_list_add(student_realname, scrScript(<row>, global.LOC_cha));  // row = 180, 181, 183, 184, 185, 186, 188, 189
//>     ds_list_add(student_spook, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
//>     ds_list_shuffle(student_skill); ds_list_shuffle(student_brave); ds_list_shuffle(student_damage);
//>     ds_list_shuffle(student_background); ds_list_shuffle(student_taken); ds_list_shuffle(student_recruitment);
//>     ds_list_shuffle(student_realname); ds_list_shuffle(student_spook);
//> }
ZVRValue& vql_Script_roguelite_school(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    auto text = [&](int row) { return CALL(scrScript, row, GVAR(LOC_cha)); };
    for (SZVVar* list : {&g_VAR_student_look, &g_VAR_student_name, &g_VAR_student_skill, &g_VAR_student_brave,
                         &g_VAR_student_damage, &g_VAR_student_background, &g_VAR_student_taken,
                         &g_VAR_student_recruitment, &g_VAR_student_realname, &g_VAR_student_spook})
        ZVVar(self, *list) = RunList(self, other);
    FUNC(ds_list_add, VAR(student_look), 30, 31, 32, 33, 34, 35);
    FUNC(ds_list_shuffle, VAR(student_look));
    for (const char* letter : {" A", " B", " C", " D", " E", " F"})
        FUNC(ds_list_add, VAR(student_name), text(196) + ZVString(letter));
    for (int row = 190; row <= 195; ++row) FUNC(ds_list_add, VAR(student_skill), L_plussign_1_sp + text(row));
    for (int row = 190; row <= 195; ++row) FUNC(ds_list_add, VAR(student_skill), L_dash_1_sp + text(row));
    FUNC(ds_list_add, VAR(student_skill), text(174), text(175));
    FUNC(ds_list_add, VAR(student_brave), text(176), text(176), text(176), text(177), text(177), text(177));
    FUNC(ds_list_add, VAR(student_damage), 1, 1, 2, 2, 4, 6);
    FUNC(ds_list_add, VAR(student_background), 36, 36, 36, 37, 37, 37);
    FUNC(ds_list_add, VAR(student_taken), 0, 0, 0, 0, 0, 1);
    FUNC(ds_list_add, VAR(student_recruitment), 6, 7, 7, 8, 8, 9);
    FUNC(ds_list_add, VAR(student_realname), text(180), text(181), text(183), text(184), text(185), text(186),
         text(188), text(189));
    FUNC(ds_list_add, VAR(student_spook), 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (SZVVar* list :
         {&g_VAR_student_skill, &g_VAR_student_brave, &g_VAR_student_damage, &g_VAR_student_background,
          &g_VAR_student_taken, &g_VAR_student_recruitment, &g_VAR_student_realname, &g_VAR_student_spook})
        FUNC(ds_list_shuffle, ZVVar(self, *list));
    return result;
}
