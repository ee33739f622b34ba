// The save file: opening and closing the game's ini files (scr_openini, scr_closeini), the load
// at start (scr_systemload), which reads every section of save.ovk in a fixed order into the
// game's globals, and the two writers: the settings alone (scr_systemsave_quick) and everything but
// the run in progress (scr_systemsave). Console builds keep the same text in a buffer that is
// saved and loaded asynchronously.
#include <cstdio>
#include <string>

#include "game/achievements/unlock_codes.h"
#include "game/save/save_layout.h"

namespace {
ZVLiteral L_save_dot_ovk("save.ovk");
ZVLiteral L_Ini_closing_dot3("Ini closing...");
ZVLiteral L_Ini_closing_the_file_9f034b8a(
    "Ini closing: the file could not be written, it keeps its old text");
ZVLiteral L_SAVE_game_is_saving_ad857293("[SAVE]: game is saving!");
ZVLiteral L_SAVING_FAILED_the_save_d949bc83(
    "SAVING FAILED: the save file cannot be written, progress is not kept");
ZVLiteral L_id("id");
ZVLiteral L_error("error");
ZVLiteral L_saved_data_status_sp("saved data status ");
ZVLiteral L_sp_error_sp(" error ");
ZVLiteral L_read_string_from_buffer_sp("read string from buffer ");
ZVLiteral L_subtitle("subtitle");
ZVLiteral L_Save_file_for_QUELLMOOR("Save file for QUELLMOOR");
ZVLiteral L_achievement("achievement");
ZVLiteral L_pantheon("pantheon");
ZVLiteral L_enemies("enemies");

using save_layout::kSettings;

// The platform identifiers of the consoles whose closes write nothing here.
constexpr int32_t kFirstConsole = 14, kSwitch = 21;
// Whether the player was told, in this start, that the save file can no longer be written since it
// last was.
bool g_toldSaveUnwritable = false;

// Engine buffer kinds and types of the console path.
constexpr int32_t kBufferGrow = 1, kBufferString = 11;

std::string Key(int a, int b) {
    return std::to_string(a) + "," + std::to_string(b);
}
// A codex key: the entry's number as three digits.
std::string CodexKey(int n) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", n);
    return key;
}
// A key of the run in progress.
std::string RunKey(const save_layout::RunKeys& family, int i) {
    if (family.prefix == nullptr) return family.name;
    return std::string(family.name) + "[" + family.prefix + std::to_string(i) + "]";
}

// ini_read_real and ini_read_string, by C++ texts.
double ReadReal(const char* section, const std::string& key, double fallback) {
    return ZVVQL_ini_read_real(section, key.c_str(), fallback);
}
ZVRValue ReadString(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& section, const std::string& key,
                    const ZVRValue& fallback) {
    return FUNC(ini_read_string, section, ZVString(key.c_str()), fallback);
}
// ini_write_real of any value (one that is not a number converted first) and ini_write_string.
void WriteReal(const char* section, const std::string& key, const ZVRValue& value) {
    ZVVQL_ini_write_real(section, key.c_str(), ZVReal(value));
}
void WriteString(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& section, const std::string& key,
                 const ZVRValue& value) {
    FUNC(ini_write_string, section, ZVString(key.c_str()), value);
}

// The settings the writers write first, with the copy "ask" after filter.
void WriteFirstSettings() {
    for (int i = 0; i < save_layout::kFirstSettings; ++i) {
        WriteReal("options", kSettings[i].key, ZVGlobal(kSettings[i].global));
        if (i == save_layout::kAskAfter) WriteReal("options", "ask", GVAR(askagain_ini));
    }
}
void WriteOtherSettings() {
    for (int i = save_layout::kFirstSettings; i < 23; ++i)
        WriteReal("options", kSettings[i].key, ZVGlobal(kSettings[i].global));
}
void WriteCityCopies() {
    for (int i = 0; i < 4; ++i)
        WriteReal("city", save_layout::kCityCopyKeys[i], ZVGlobal(*save_layout::kCityCopies[i]));
}
}  // namespace

bool save_file::OpenForWriting(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& consoleText) {
    if (GVAR(target_platform) == 1) {
        //> buffer_async_group_begin("save_folder");
        //> buffer_async_group_option("showdialog", 0);
        //> buffer_async_group_option("slottitle", "SaveForMyGame");
        //> buffer_async_group_option("subtitle", "Save file for QUELLMOOR");
        //> global.savebuff = buffer_create(1, buffer_grow, 1);
        //> ini_open_from_string(<the console's save text>);
        FUNC(buffer_async_group_begin, L_save_folder);
        FUNC(buffer_async_group_option, L_showdialog, 0);
        FUNC(buffer_async_group_option, L_slottitle, L_SaveForMyGame);
        FUNC(buffer_async_group_option, L_subtitle, L_Save_file_for_QUELLMOOR);
        GVAR(savebuff) = FUNC(buffer_create, 1, kBufferGrow, 1);
        FUNC(ini_open_from_string, consoleText);
        return true;
    }
    if (GVAR(target_platform) == 0) {
        //> scr_openini("save.ovk");
        CALL(scr_openini, L_save_dot_ovk);
        return true;
    }
    return false;
}

void save_file::CloseToConsole(ZVObjectBase* self, ZVObjectBase* other) {
    //> var text = ini_close();
    //> buffer_write(global.savebuff, buffer_string, text);
    //> buffer_save_async(global.savebuff, "my_save_file.sav", 0, buffer_get_size(global.savebuff));
    //> global.saveid = buffer_async_group_end();
    ZVRValue text = FUNC(ini_close);
    GVAR(save_text) = text;
    ZVVQL_BUFFER_Write(ZVInt(GVAR(savebuff)), kBufferString, text);
    FUNC(buffer_save_async, GVAR(savebuff), L_my_save_file_dot_sav, 0, FUNC(buffer_get_size, GVAR(savebuff)));
    GVAR(saveid) = FUNC(buffer_async_group_end);
}

void save_file::CloseAfterWriting(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(target_platform) == 1) {
        CloseToConsole(self, other);
    } else {
        CALL(scr_closeini);
    }
}

//> function scr_openini(name) {
//>     ini_open(name);
//> }
ZVRValue& vql_Script_scr_openini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVVQL_ini_open(ZVText(arg[0]));
    return result;
}

// The saving sign shows only when the close left the file as the document holds it: a write that
// failed (a full disk, a file that cannot be replaced, a text beyond what a start reads back) shows
// no sign and leaves the old file, and the first such failure since the file was last written says
// so in the log, where the player sees it; later ones only on the console.
//> function scr_closeini() {
//>     if (os_type >= 14 && os_type != 21) exit;
//>     ini_close();
//>     show_debug_message("Ini closing...");
//>     if (os_type == 21) switch_save_data_commit();
//>     if (instance_exists(o_cursor)) o_cursor.saving = 1;
//> }
ZVRValue& vql_Script_scr_closeini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (!save_file::CloseIni(self, other)) {
        if (!g_toldSaveUnwritable) CALL(log, L_SAVING_FAILED_the_save_d949bc83);
        g_toldSaveUnwritable = true;
        return result;
    }
    g_toldSaveUnwritable = false;
    return result;
}

namespace {
// What follows a close of the document: the console line, the commit, and the cursor's saving mark
// when the document's file was written as it holds it.
bool Closed(ZVObjectBase* self, ZVObjectBase* other, bool written) {
    ZVVQL_show_debug_message(L_Ini_closing_dot3);
    if (VAR(os_type) == kSwitch) FUNC(switch_save_data_commit);
    if (!written) {
        ZVVQL_show_debug_message(L_Ini_closing_the_file_9f034b8a);
        return false;
    }
    if (ZVVQL_instance_exists(self, other, game_objects::o_cursor))
        ZVAt(game_objects::o_cursor, g_VAR_saving) = 1;
    return true;
}
}  // namespace

bool save_file::CloseIni(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(os_type) >= kFirstConsole && VAR(os_type) != kSwitch) return true;
    FUNC(ini_close);
    return Closed(self, other, ZVVQL_ini_close_succeeded());
}

void save_file::CloseUnread(ZVObjectBase* self, ZVObjectBase* other) {
    g_toldSaveUnwritable = false;
    if (VAR(os_type) >= kFirstConsole && VAR(os_type) != kSwitch) return;
    Closed(self, other, true);
}

//> function scr_systemload() {
//>     <open the document by the platform>
//>     <read [town] (the saved run's summary), [translation], [city], [options], [achievement],
//>      [mysteries], [pantheon], [enemies], [events], [town] (the run in progress)>
//>     <close it by the platform>
//> }
ZVRValue& vql_Script_scr_systemload(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // When the event is not the pending load (the result of a save, or another one), or the
    // platform value is neither of the two, no document is open and nothing is read.
    //> if (global.target_platform == 1) {
    //>     var event_id = ds_map_find_value(async_load, "id");
    //>     var status = ds_map_find_value(async_load, "status");
    //>     var error = ds_map_find_value(async_load, "error");
    //>     if (event_id == global.saveid) {
    //>         buffer_delete(global.savebuff);
    //>         show_debug_message("saved data status " + string(status) + " error " + string(error));
    //>         exit;
    //>     }
    //>     if (event_id != global.loadid) exit;
    //>     var text = buffer_read(global.loadbuff, buffer_string);
    //>     ini_open_from_string(text);
    //> } else if (global.target_platform == 0) scr_openini("save.ovk");
    //> else exit;
    ZVRValue text;
    if (GVAR(target_platform) == 1) {
        ZVRValue eventId = FUNC(ds_map_find_value, VAR(async_load), L_id);
        ZVRValue status = FUNC(ds_map_find_value, VAR(async_load), L_status);
        ZVRValue error = FUNC(ds_map_find_value, VAR(async_load), L_error);
        if (eventId == GVAR(saveid)) {
            FUNC(buffer_delete, GVAR(savebuff));
            ZVVQL_show_debug_message(L_saved_data_status_sp + FUNC(string, status) + L_sp_error_sp +
                                     FUNC(string, error));
            return result;
        }
        if (eventId != GVAR(loadid)) return result;
        text = FUNC(buffer_read, GVAR(loadbuff), kBufferString);
        GVAR(save_text) = text;
        FUNC(ini_open_from_string, text);
    } else if (GVAR(target_platform) == 0) {
        CALL(scr_openini, L_save_dot_ovk);
    } else {
        return result;
    }
    g_toldSaveUnwritable = false;  // a new start tells the player again

    //> global.can_load = ini_read_real("town", "status", 0);
    //> global.save_name = ini_read_string("town", "character[0,3]", "");
    //> global.save_doom = ini_read_real("town", "doom[0,0]", 0);
    //> global.save_mys_01 = ini_read_real("town", "story[1,0]", 0);
    //> global.save_mys_02 = ini_read_real("town", "story[1,1]", 0);
    //> global.save_mys_03 = ini_read_real("town", "story[1,2]", 0);
    //> global.save_mys_04 = ini_read_real("town", "story[1,3]", 0);
    //> global.save_mys_05 = ini_read_real("town", "story[1,4]", 0);
    //> global.temp_minute = ini_read_real("town", "doom[0,3]", 0);
    //> global.temp_second = ini_read_real("town", "doom[0,4]", 0);
    GVAR(can_load) = ReadReal("town", "status", 0);
    GVAR(save_name) = ReadString(self, other, L_town, "character[0,3]", L_empty);
    GVAR(save_doom) = ReadReal("town", "doom[0,0]", 0);
    GVAR(save_mys_01) = ReadReal("town", "story[1,0]", 0);
    GVAR(save_mys_02) = ReadReal("town", "story[1,1]", 0);
    GVAR(save_mys_03) = ReadReal("town", "story[1,2]", 0);
    GVAR(save_mys_04) = ReadReal("town", "story[1,3]", 0);
    GVAR(save_mys_05) = ReadReal("town", "story[1,4]", 0);
    GVAR(temp_minute) = ReadReal("town", "doom[0,3]", 0);
    GVAR(temp_second) = ReadReal("town", "doom[0,4]", 0);

    //> global.short_ini = ini_read_real("translation", "cut", 1);
    GVAR(short_ini) = ReadReal("translation", "cut", 1);

    //> global.cityaction[<row>][<column>] = ini_read_real("city", "<row>,<column>", 0);  // each of the 25 cells of kCityCells
    for (const save_layout::CityCell& cell : save_layout::kCityCells)
        GVAR(cityaction)[cell.row][cell.column] = ReadReal("city", Key(cell.row, cell.column), 0);

    //> global.<setting> = ini_read_real("options", <key>, <first start>);  // each of the 23 rows of kSettings
    //> global.bit_line = 0;   (after "bit")
    //> global.bit_dirt = 0;
    for (const save_layout::Setting& setting : kSettings) {
        ZVGlobal(setting.global) = ReadReal("options", setting.key, setting.firstStart);
        if (&setting.global == &g_VAR_bit_ini) {
            GVAR(bit_line) = 0;
            GVAR(bit_dirt) = 0;
        }
    }
    Settings_CheckLanguage(self, other);
    Settings_CheckNumbers(self, other);

    //> for (var r = 1; r <= 10; r++) for (var c = 0; c <= 8; c++) global.achiev[r][c] = ini_read_string("achievement", string(r) + "," + string(c), "");
    //> global.achiev[12][1] = ini_read_string("achievement", "12,1", "");
    //> for (var c = 1; c <= 8; c++) global.achiev[11][c] = ini_read_string("achievement", "11," + string(c), "");
    //> for (var n = 1; n <= 21; n++) global.ending[n] = ini_read_string("achievement", string(n), "");
    for (int row = 1; row <= 10; ++row) {
        for (int column = 0; column <= 8; ++column)
            GVAR(achiev)[row][column] = ReadString(self, other, L_achievement, Key(row, column), L_empty);
    }
    GVAR(achiev)[12][1] = ReadString(self, other, L_achievement, Key(12, 1), L_empty);
    for (int column = 1; column <= 8; ++column)
        GVAR(achiev)[11][column] = ReadString(self, other, L_achievement, Key(11, column), L_empty);
    for (int n = 1; n <= 21; ++n)
        GVAR(ending)[n] = ReadString(self, other, L_achievement, std::to_string(n), L_empty);

    //> global.<flag> = ini_read_string("mysteries", <key>, "");  // each of the 68 rows of kMysteryFlags
    for (const save_layout::MysteryFlag& flag : save_layout::kMysteryFlags)
        ZVGlobal(flag.global) = ReadString(self, other, L_mysteries, flag.key, L_empty);

    //> for (var n = 1; n <= 9; n++) global.check_pantheon[n][0] = ini_read_string("pantheon", <n in three digits>, "");
    //> for (var n = 1; n <= 100; n++) global.check_enemy[n][0] = ini_read_string("enemies", <n in three digits>, "");
    //> for (var n = 1; n <= 180; n++) global.check_event[n][0] = ini_read_string("events", <n in three digits>, "");
    for (int n = 1; n <= 9; ++n)
        GVAR(check_pantheon)[n][0] = ReadString(self, other, L_pantheon, CodexKey(n), L_empty);
    for (int n = 1; n <= 100; ++n)
        GVAR(check_enemy)[n][0] = ReadString(self, other, L_enemies, CodexKey(n), L_empty);
    for (int n = 1; n <= 180; ++n)
        GVAR(check_event)[n][0] = ReadString(self, other, L_events, CodexKey(n), L_empty);

    //> global.continue_data[<row>][<column>] = ini_read_<string or real>("town", <key>, <default>);  // each key of each family of kRunKeys
    for (const save_layout::RunKeys& family : save_layout::kRunKeys) {
        for (int i = family.first; i <= family.last; ++i) {
            int column = family.column + (i - family.first);
            std::string key = RunKey(family, i);
            if (family.text) {
                ZVRValue fallback = family.textDefault != nullptr ? ZVString(family.textDefault)
                                                                  : ZVRValue(family.numberDefault);
                GVAR(continue_data)[family.row][column] = ReadString(self, other, L_town, key, fallback);
            } else {
                GVAR(continue_data)[family.row][column] = ReadReal("town", key, family.numberDefault);
            }
        }
    }

    //> if (global.target_platform == 1) {
    //>     ini_close();
    //>     buffer_delete(global.loadbuff);
    //>     show_debug_message("read string from buffer " + text);
    //> } else scr_closeini();
    if (GVAR(target_platform) == 1) {
        FUNC(ini_close);
        FUNC(buffer_delete, GVAR(loadbuff));
        ZVVQL_show_debug_message(L_read_string_from_buffer_sp + text);
    } else {
        CALL(scr_closeini);
    }
    return result;
}

// The console's document starts from the save text the load read (or the last save wrote), so
// what the quick save does not write comes through unchanged.
//> function scr_systemsave_quick() {
//>     <open the document for writing>
//>     ini_write_real("options", <key>, global.<setting>);  // each of the first 8 rows of kSettings, "ask" (askagain_ini) after the fourth
//>     ini_write_real("city", "0,1", global.cityaction[0][1]);
//>     ini_write_real("city", "0,2", global.cityaction[0][2]);
//>     ini_write_real("translation", "cut", global.short_ini);
//>     ini_write_real("city", <key>, global.<copy>);  // each of kCityCopyKeys and kCityCopies: "controller", "neighbor", "suitcase", "cardpack"
//>     ini_write_real("options", <key>, global.<setting>);  // each further row of kSettings, from "scale" to "cardpack"
//>     <close it>
//> }
ZVRValue& vql_Script_scr_systemsave_quick(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue consoleText =
        ZVBool(FUNC(variable_global_exists, L_save_text)) ? ZVRValue(GVAR(save_text)) : ZVRValue(L_empty);
    if (!save_file::OpenForWriting(self, other, consoleText)) return result;
    WriteFirstSettings();
    WriteReal("city", "0,1", GVAR(cityaction)[0][1]);
    WriteReal("city", "0,2", GVAR(cityaction)[0][2]);
    WriteReal("translation", "cut", GVAR(short_ini));
    WriteCityCopies();
    WriteOtherSettings();
    save_file::CloseAfterWriting(self, other);
    return result;
}

//> function scr_systemsave() {
//>     show_debug_message("[SAVE]: game is saving!");
//>     <open the document for writing (on the console from the empty text)>
//>     ini_write_real("options", <key>, global.<setting>);  // each of the first 8 rows of kSettings, "ask" (askagain_ini) after the fourth
//>     ini_write_real("town", "status", global.can_load);
//>     ini_write_real("city", "0,1", global.cityaction[0][1]);
//>     ini_write_real("city", "0,2", global.cityaction[0][2]);
//>     ini_write_real("translation", "cut", global.short_ini);
//>     ini_write_real("city", "<row>,<column>", global.cityaction[<row>][<column>]);  // each cell of kCityCells from row 1, but "3,4"
//>     ini_write_real("city", <key>, global.<copy>);  // each of kCityCopyKeys and kCityCopies
//>     ini_write_real("options", <key>, global.<setting>);  // each further row of kSettings, from "scale" to "cardpack"
//>     for (var r = 1; r <= 10; r++) for (var c = 0; c <= 8; c++) ini_write_string("achievement", string(r) + "," + string(c), global.achiev[r][c]);
//>     ini_write_string("achievement", "12,1", global.achiev[12][1]);
//>     if (global.tebrakol[6] == <content update>) for (var c = 1; c <= 8; c++) ini_write_string("achievement", "11," + string(c), global.achiev[11][c]);
//>     for (var n = 1; n <= 21; n++) ini_write_string("achievement", string(n), global.ending[n]);
//>     ini_write_string("mysteries", <key>, global.<flag>);  // each row of kMysteryFlags but the last, velda_c
//>     for (var n = 1; n <= 9; n++) ini_write_string("pantheon", <n as 001>, global.check_pantheon[n][0]);
//>     for (var n = 1; n <= 100; n++) ini_write_string("enemies", <n as 001>, global.check_enemy[n][0]);
//>     for (var n = 1; n <= 180; n++) ini_write_string("events", <n as 001>, global.check_event[n][0]);
//>     <close it>
//> }
ZVRValue& vql_Script_scr_systemsave(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_show_debug_message(L_SAVE_game_is_saving_ad857293);
    if (!save_file::OpenForWriting(self, other, L_empty)) return result;
    WriteFirstSettings();
    WriteReal("town", "status", GVAR(can_load));
    WriteReal("city", "0,1", GVAR(cityaction)[0][1]);
    WriteReal("city", "0,2", GVAR(cityaction)[0][2]);
    WriteReal("translation", "cut", GVAR(short_ini));
    for (const save_layout::CityCell& cell : save_layout::kCityCells) {
        bool written = cell.row > 0 && !(cell.row == 3 && cell.column == 4);
        if (written) WriteReal("city", Key(cell.row, cell.column), GVAR(cityaction)[cell.row][cell.column]);
    }
    WriteCityCopies();
    WriteOtherSettings();
    for (int row = 1; row <= 10; ++row) {
        for (int column = 0; column <= 8; ++column)
            WriteString(self, other, L_achievement, Key(row, column), GVAR(achiev)[row][column]);
    }
    WriteString(self, other, L_achievement, Key(12, 1), GVAR(achiev)[12][1]);
    if (GVAR(tebrakol)[6] == edition_markers::kContentUpdate) {
        for (int column = 1; column <= 8; ++column)
            WriteString(self, other, L_achievement, Key(11, column), GVAR(achiev)[11][column]);
    }
    for (int n = 1; n <= 21; ++n) WriteString(self, other, L_achievement, std::to_string(n), GVAR(ending)[n]);
    for (int f = 0; f < 67; ++f) {
        const save_layout::MysteryFlag& flag = save_layout::kMysteryFlags[f];
        WriteString(self, other, L_mysteries, flag.key, ZVGlobal(flag.global));
    }
    for (int n = 1; n <= 9; ++n)
        WriteString(self, other, L_pantheon, CodexKey(n), GVAR(check_pantheon)[n][0]);
    for (int n = 1; n <= 100; ++n) WriteString(self, other, L_enemies, CodexKey(n), GVAR(check_enemy)[n][0]);
    for (int n = 1; n <= 180; ++n) WriteString(self, other, L_events, CodexKey(n), GVAR(check_event)[n][0]);
    save_file::CloseAfterWriting(self, other);
    return result;
}
