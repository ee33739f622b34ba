// The console target's sign-in and save objects: obj_Xbox_Controller waits for a signed-in user,
// makes the first the save data's owner and starts the save's load; obj_Xbox_load,
// obj_Xbox_save, obj_Xbox_Clearcheevo and obj_Xbox_Saveprogress carry on when an asynchronous
// save or load finishes. Only the console start room creates them: on this desktop target they
// never run.
#include "game/frontmenu/frontmenu.h"

namespace {
ZVLiteral L_id("id");
ZVLiteral L_error("error");
ZVLiteral L_event_type("event_type");
ZVLiteral L_user_signed_in("user signed in");
ZVLiteral L_user_sign_in_failed("user sign in failed");
ZVLiteral L_user_signed_out("user_signed_out");
ZVLiteral L_saved_data_status_sp("saved data status ");
ZVLiteral L_sp_error_sp(" error ");
ZVLiteral L_read_string_from_buffer_sp("read string from buffer ");

constexpr int32_t kBufferGrow = 1, kBufferString = 11;
constexpr int32_t kMenuRoom = 2;

// How a result handler reports a finished save: on the debug console, or in a message box.
enum class Report { kConsole, kMessageBox };

//> var event_id = ds_map_find_value(async_load, "id");
//> var status = ds_map_find_value(async_load, "status");
//> var error = ds_map_find_value(async_load, "error");
//> if (event_id == global.saveid) {
//>     buffer_delete(global.savebuff);
//>     show_debug_message("saved data status " + string(status) + " error " + string(error));   (or show_message)
//> } else if (event_id == global.loadid) {
//>     var text = buffer_read(global.loadbuff, buffer_string);
//>     buffer_delete(global.loadbuff);
//>     show_debug_message("read string from buffer " + text);
//> }
void SaveResult(ZVObjectBase* self, ZVObjectBase* other, Report report) {
    ZVRValue eventId = FUNC(ds_map_find_value, VAR(async_load), L_id);
    ZVRValue status = FUNC(ds_map_find_value, VAR(async_load), L_status);
    ZVRValue error = FUNC(ds_map_find_value, VAR(async_load), L_error);
    if (eventId == GVAR(saveid)) {
        FUNC(buffer_delete, GVAR(savebuff));
        ZVRValue text = L_saved_data_status_sp + FUNC(string, status) + L_sp_error_sp + FUNC(string, error);
        if (report == Report::kMessageBox)
            FUNC(show_message, text);
        else
            ZVVQL_show_debug_message(text);
    } else if (eventId == GVAR(loadid)) {
        ZVRValue text = FUNC(buffer_read, GVAR(loadbuff), kBufferString);
        FUNC(buffer_delete, GVAR(loadbuff));
        ZVVQL_show_debug_message(L_read_string_from_buffer_sp + text);
    }
}
}  // namespace

void vql_Object_obj_Xbox_Controller_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(alarm)[0] = 5;
    VAR(xbox_login) = false;
}

void vql_Object_obj_Xbox_Controller_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(xbox_login) == true) {
        for (int32_t i = 0; i < FUNC(xboxlive_get_user_count); ++i)
            VAR(user_id)[i] = FUNC(xboxlive_get_user, i);
        FUNC(xboxlive_set_savedata_user, VAR(user_id)[0]);
        VAR(alarm)[1] = 90;
    } else {
        VAR(alarm)[0] = 10;
    }
}

//> global.loadbuff = buffer_create(1, buffer_grow, 1);
//> buffer_async_group_begin("save_folder");
//> buffer_async_group_option("showdialog", 0);
//> buffer_async_group_option("slottitle", "SaveForMyGame");
//> buffer_load_async(global.loadbuff, "my_save_file.sav", 0, -1);
//> global.loadid = buffer_async_group_end();
//> instance_create(0, 0, obj_Xbox_load);
void vql_Object_obj_Xbox_Controller_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(loadbuff) = FUNC(buffer_create, 1, kBufferGrow, 1);
    FUNC(buffer_async_group_begin, L_save_folder);
    FUNC(buffer_async_group_option, L_showdialog, 0);
    FUNC(buffer_async_group_option, L_slottitle, L_SaveForMyGame);
    FUNC(buffer_load_async, GVAR(loadbuff), L_my_save_file_dot_sav, 0, -1);
    GVAR(loadid) = FUNC(buffer_async_group_end);
    CALL(instance_create, 0, 0, game_objects::obj_Xbox_load);
}

void vql_Object_obj_Xbox_Controller_Other_75(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue type = FUNC(ds_map_find_value, VAR(async_load), L_event_type);
    if (type == L_user_signed_in) {
        GVAR(PlayerTag) = FUNC(xboxlive_gamertag_for_user);
        VAR(xbox_login) = true;
        if (ZVAt(game_objects::oGod_console, g_VAR_status) == 0)
            ZVAt(game_objects::oGod_console, g_VAR_status) = 1;
    }
    if (type == L_user_sign_in_failed || type == L_user_signed_out) {
        FUNC(xboxlive_show_account_picker);
        VAR(xbox_login) = false;
    }
}

void vql_Object_obj_Xbox_load_Other_72(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(scr_systemload);
    VAR(alarm)[0] = 60;
    ZVAt(game_objects::oGod_console, g_VAR_status) += 1;
}

void vql_Object_obj_Xbox_load_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_room_goto_next();
}

//> <the save result, on the debug console>
//> o_newgod.alarm[9] = 5;
void vql_Object_obj_Xbox_save_Other_72(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SaveResult(self, other, Report::kConsole);
    ZVAt(game_objects::o_newgod, g_VAR_alarm)[9] = 5;
}

//> <the save result, on the debug console>
//> alarm[9] = 5;
void vql_Object_obj_Xbox_Clearcheevo_Other_72(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SaveResult(self, other, Report::kConsole);
    VAR(alarm)[9] = 5;
}

//> audio_stop_all();
//> room_goto(2);
void vql_Object_obj_Xbox_Clearcheevo_Alarm_9(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(audio_stop_all);
    FUNC(room_goto, kMenuRoom);
}

//> <the save result, in a message box>
//> with (o_newgod) { endscreen = true; endgame_check(); global.death_screen = 7; }
void vql_Object_obj_Xbox_Saveprogress_Other_72(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    SaveResult(self, other, Report::kMessageBox);
    WITH(game_objects::o_newgod) {
        VAR(endscreen) = true;
        CALL(endgame_check);
        GVAR(death_screen) = 7;
    }
}
