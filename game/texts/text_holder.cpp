// The text holder `_transl` and the master text loader: translation_god fills the holder's text
// arrays from the language grids by running every text table with the holder as self; the holder
// runs it when it is created and once more a step later, and keeps the buttons' highlight cycling.
// The text tables of this subsystem run their generated statements (game/texts/*.tsv).
#include "game/texts/demo_texts.gen.h"
#include "game/texts/holder_texts.gen.h"
#include "game/texts/location_texts.gen.h"
#include "game/texts/table_frame.h"
#include "game/texts/texts.h"
#include "game/texts/ui_texts.gen.h"

//> function translation_god() {
//>     trnsl_december[26] = scrScript(77, global.LOC_dec);
//>     translation_townstatus();
//>     translation_endings();
//>     translation_holidayevent();
//>     translation_demo();
//>     translation_mysteries();
//>     translation_events();
//>     translation_additional();
//>     translation_enemies();
//>     translation_oldgod();
//>     translation_smallcard();
//>     translation_combat();
//>     translation_home();
//>     translation_popups();
//>     translation_december();
//>     <each statement of holder_texts.tsv: transl_packscreen[0] = scrScript(200, global.LOC_ui) to transl_tutorial[17] = scrScript(272, global.LOC_cbt)>
//> }
ZVRValue& vql_Script_translation_god(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    DecemberCardText(self, other);
    CALL(translation_townstatus);
    CALL(translation_endings);
    CALL(translation_holidayevent);
    CALL(translation_demo);
    CALL(translation_mysteries);
    CALL(translation_events);
    CALL(translation_additional);
    CALL(translation_enemies);
    CALL(translation_oldgod);
    CALL(translation_smallcard);
    CALL(translation_combat);
    CALL(translation_home);
    CALL(translation_popups);
    CALL(translation_december);
    HolderTexts(self, other);
    return result;
}

//> function translation_townstatus() { <each statement of ui_texts.tsv> }
ZVRValue& vql_Script_translation_townstatus(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    TownStatusTexts(self, other);
    return result;
}

//> function translation_popups() { <each statement of ui_texts.tsv> }
ZVRValue& vql_Script_translation_popups(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    PopupTexts(self, other);
    return result;
}

//> function translation_combat() { <each statement of ui_texts.tsv> }
ZVRValue& vql_Script_translation_combat(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    CombatTexts(self, other);
    return result;
}

//> function translation_home() { <each statement of ui_texts.tsv> }
ZVRValue& vql_Script_translation_home(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    HomeTexts(self, other);
    return result;
}

//> function translation_additional() { <each statement of location_texts.tsv> }
ZVRValue& vql_Script_translation_additional(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    AdditionalTexts(self, other);
    return result;
}

//> function translation_demo() {
//>     translation_tgs();
//>     translation_pax();
//> }
ZVRValue& vql_Script_translation_demo(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    CALL(translation_tgs);
    CALL(translation_pax);
    return result;
}

//> function translation_tgs() { <each statement of demo_texts.tsv> }
ZVRValue& vql_Script_translation_tgs(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    TgsTexts(self, other);
    return result;
}

//> function translation_pax() { <each statement of demo_texts.tsv> }
ZVRValue& vql_Script_translation_pax(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    PaxTexts(self, other);
    return result;
}

void vql_Object__transl_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(ammo) = 0;
    GVAR(cigarettes) = 0;
    GVAR(premystery_value)[0] = 413 + ZVVQL_irandom(40);
    CALL(translation_god);
    ZVAlarm(self, 2) = 1;
    VAR(text_highlight) = 0;
    VAR(highlight_step) = 0;
    ZVAlarm(self, 0) = 5;
}

void vql_Object__transl_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(premystery_value)[0] = 413 + ZVVQL_irandom(40);
    CALL(translation_god);
}

//> switch (highlight_step) {
//>     case 0: highlight_step = 1; break;
//>     case 1: highlight_step = 2; break;
//>     case 2: highlight_step = 3; break;
//>     default: highlight_step = 0;
//> }
//> alarm[0] = 5;
void vql_Object__transl_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(highlight_step) == 0)
        VAR(highlight_step) = 1;
    else if (VAR(highlight_step) == 1)
        VAR(highlight_step) = 2;
    else if (VAR(highlight_step) == 2)
        VAR(highlight_step) = 3;
    else
        VAR(highlight_step) = 0;
    ZVAlarm(self, 0) = 5;
}

//> // Key press Z
//> text_highlight = 1;
//> alarm[1] = 30;
void vql_Object__transl_KeyPress_90(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(text_highlight) = 1;
    ZVAlarm(self, 1) = 30;
}

void vql_Object__transl_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(text_highlight) = 0;
}
