// The boot objects: oGod_console (the boot screen, which reads the save and leaves the start room
// 41 steps after its creation) and oGod_elder (the console save loader).
#include "game/achievements/unlock_codes.h"
#include "game/boot/boot.h"

namespace {
ZVLiteral L_Logging_in_dot3("Logging in...");
ZVLiteral L_Logging_in_DONE_b2fdf6d1("Logging in... DONE\r\nImporting data...");
ZVLiteral L_Logging_in_DONE_2f9ad1d0("Logging in... DONE\r\nImporting data... DONE\r\nLoading game...");
ZVLiteral L_Logging_in_DONE_7aec5f40("Logging in... DONE\r\nImporting data... DONE\r\nLoading game... DONE");
ZVLiteral L_language_loaded_colon_sp("language loaded: ");
}  // namespace

void vql_Object_oGod_console_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(status) = 0;
    ZVAlarm(self, 0) = 1;
}

void vql_Object_oGod_console_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(target_platform) == 0) {
        VAR(status) += 1;
        ZVAlarm(self, 1) = 10;
    }
}

//> if (global.target_platform == 0) {
//>     status += 1;
//>     alarm[2] = 30;
//>     global.tebrakol[0] = 0; global.tebrakol[1] = <mystery group>; global.tebrakol[2] = true;
//>     global.tebrakol[3] = <cell 3>; global.tebrakol[4] = <statuses and spells>; global.tebrakol[5] = true;
//>     global.tebrakol[6] = <content update>; global.tebrakol[7] = <version text>; global.tebrakol[8] = 0;
//>     global.tebrakol_paxmystery = 20;
//>     scr_systemload();
//>     show_debug_message("language loaded: " + string(global.language));
//> }
void vql_Object_oGod_console_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!(GVAR(target_platform) == 0)) return;
    VAR(status) += 1;
    ZVAlarm(self, 2) = 30;
    GVAR(tebrakol)[0] = 0;
    GVAR(tebrakol)[1] = edition_markers::kMysteryGroup;
    GVAR(tebrakol)[2] = true;
    GVAR(tebrakol)[3] = edition_markers::kCell3;
    GVAR(tebrakol)[4] = edition_markers::kStatusesSpells;
    GVAR(tebrakol)[5] = true;
    GVAR(tebrakol)[6] = edition_markers::kContentUpdate;
    GVAR(tebrakol)[7] = edition_markers::kVersionText;
    GVAR(tebrakol)[8] = 0;
    GVAR(tebrakol_paxmystery) = 20;
    CALL(scr_systemload);
    ZVVQL_show_debug_message(L_language_loaded_colon_sp + FUNC(string, GVAR(language)));
}

void vql_Object_oGod_console_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_room_goto_next();
}

//> switch (status) {
//>     case 0: shown = "Logging in..."; break;
//>     case 1: shown = "Logging in... DONE\r\nImporting data..."; break;
//>     case 2: shown = "Logging in... DONE\r\nImporting data... DONE\r\nLoading game..."; break;
//>     case 3: shown = "Logging in... DONE\r\nImporting data... DONE\r\nLoading game... DONE"; break;
//> }
//> draw_set_font(2); draw_set_colour(c_white); draw_set_halign(fa_left); draw_set_valign(fa_top);
//> draw_text(4, 4, shown);
void vql_Object_oGod_console_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVLiteral* const texts[] = {&L_Logging_in_dot3, &L_Logging_in_DONE_b2fdf6d1,
                                      &L_Logging_in_DONE_2f9ad1d0, &L_Logging_in_DONE_7aec5f40};
    for (int s = 0; s < 4; ++s) {
        if (VAR(status) == s) {
            VAR(shown) = *texts[s];
            break;
        }
    }
    ZVVQL_draw_set_font(2);
    ZVVQL_draw_set_colour(c_white);
    ZVVQL_draw_set_halign(fa_left);
    ZVVQL_draw_set_valign(fa_top);
    FUNC(draw_text, 4, 4, VAR(shown));
}

//> if (global.target_platform == 0) alarm[0] = 1; else alarm[0] = 999;
//> alarm[1] = 999;
//> global.loadbuff = buffer_create(1, buffer_grow, 1);
//> buffer_async_group_begin("save_folder");
//> buffer_async_group_option("showdialog", 0);
//> buffer_async_group_option("slottitle", "SaveForMyGame");
//> buffer_load_async(global.loadbuff, "my_save_file.sav", 0, -1);
//> global.loadid = buffer_async_group_end();
void vql_Object_oGod_elder_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = GVAR(target_platform) == 0 ? 1 : 999;
    ZVAlarm(self, 1) = 999;
    GVAR(loadbuff) = FUNC(buffer_create, 1, 1, 1);
    FUNC(buffer_async_group_begin, L_save_folder);
    FUNC(buffer_async_group_option, L_showdialog, 0);
    FUNC(buffer_async_group_option, L_slottitle, L_SaveForMyGame);
    FUNC(buffer_load_async, GVAR(loadbuff), L_my_save_file_dot_sav, 0, -1);
    GVAR(loadid) = FUNC(buffer_async_group_end);
}

void vql_Object_oGod_elder_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

void vql_Object_oGod_elder_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_room_goto_next();
}

void vql_Object_oGod_elder_Other_72(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(scr_systemload);
}
