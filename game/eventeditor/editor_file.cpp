// The custom event file the event editor writes: section "event" with the editor's 24 keys, in the
// custom folder under the typed name with ".ovk" appended. The name passes the custom-content gate
// first, and the file is written whole or not at all (the ini library writes a temporary file and
// renames it over the old one); a refused name or a failed write is told to the player.
#include "game/eventeditor/eventeditor.h"
#include "game/modloader/modloader.h"
#include "game/save/save.h"

namespace {
ZVLiteral L_event_editor_the_file_be241a9c("event editor: the file was not written: ");
ZVLiteral L_THE_EVENT_FILE_WAS_NOT_WRITTEN_colon_sp("THE EVENT FILE WAS NOT WRITTEN: ");

// The keys in the order they are written, with their values; an amount goes through `string`.
struct Key {
    const char* key;
    SZVVar* value;  // null: the number of choices, always "2"
};
const Key kKeys[] = {
    {"name", &g_VAR_temp_name},
    {"location", &g_VAR_temp_location},
    {"author", &g_VAR_temp_author},
    {"contact", &g_VAR_temp_contact},
    {"premise", &g_VAR_temp_premise},
    {"flavor", &g_VAR_temp_flavor},
    {"options", nullptr},
    {"optiona", &g_VAR_temp_optiona},
    {"testa", &g_VAR_temp_testa},
    {"successa", &g_VAR_temp_successa},
    {"winprizea", &g_VAR_temp_winprizea},
    {"winnumbera", &g_VAR_temp_winnumbera},
    {"failurea", &g_VAR_temp_failurea},
    {"failprizea", &g_VAR_temp_failprizea},
    {"failnumbera", &g_VAR_temp_failnumbera},
    {"optionb", &g_VAR_temp_optionb},
    {"testb", &g_VAR_temp_testb},
    {"successb", &g_VAR_temp_successb},
    {"winprizeb", &g_VAR_temp_winprizeb},
    {"winnumberb", &g_VAR_temp_winnumberb},
    {"failureb", &g_VAR_temp_failureb},
    {"failprizeb", &g_VAR_temp_failprizeb},
    {"failnumberb", &g_VAR_temp_failnumberb},
    {"image", &g_VAR_temp_image},
};
// The editor's events always offer two choices.
ZVLiteral L_2("2");

// The console line and the player's notice of a file that was not written.
void NotWritten(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name) {
    ZVVQL_show_debug_message(L_event_editor_the_file_be241a9c + name);
    CALL(log, L_THE_EVENT_FILE_WAS_NOT_WRITTEN_colon_sp + name);
}
}  // namespace

//> if (temp_filename != "") {
//>     filename = dir + temp_filename + ".ovk";
//>     scr_openini(filename);
//>     ini_write_string("event", <key>, <value>);  // each key in order; "options" "2"; the amounts through string()
//>     scr_closeini();
//> }
void event_editor::WriteEventFile(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(temp_filename) == L_empty) return;
    const ZVRValue name = VAR(temp_filename) + L_dot_ovk;
    // A bare name below the custom folder, and no file there larger than a custom file may be.
    if (!CustomFileAdmitted(VAR(dir), name, true)) {
        NotWritten(self, other, name);
        return;
    }
    VAR(filename) = VAR(dir) + name;
    CALL(scr_openini, VAR(filename));
    for (const Key& key : kKeys)
        FUNC(ini_write_string, L_event, ZVString(key.key),
             key.value != nullptr ? FUNC(string, ZVVar(self, *key.value)) : ZVRValue(L_2));
    if (!save_file::CloseIni(self, other)) NotWritten(self, other, name);
}
