// The custom event file the event editor writes: section "event" with the editor's 24 keys, in the
// custom folder under the typed name with ".ovk" appended. The name passes the custom-content gate
// first; a refused name or a failed write is told to the player. The file is written by the game's
// own ini library, the one the custom event reader reads it with, so that every text typed reads
// back as it was typed (a backslash at its end, a backslash and an "n", quotes of both kinds);
// what the file held besides the editor's keys stays.
#include "game/eventeditor/eventeditor.h"
#include "game/modloader/modloader.h"

namespace {
ZVLiteral L_event_editor_the_file_be241a9c("event editor: the file was not written: ");
ZVLiteral L_THE_EVENT_FILE_WAS_NOT_WRITTEN_colon_sp("THE EVENT FILE WAS NOT WRITTEN: ");

using Key = event_editor::FileKey;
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

std::span<const event_editor::FileKey> event_editor::FileKeys() {
    return kKeys;
}

//> if (temp_filename != "") {
//>     filename = dir + temp_filename + ".ovk";
//>     scr_openini(filename);
//>     ini_write_string("event", <key>, <value>);  // each key in order; "options" "2"; the amounts through string()
//>     scr_closeini();
// (the document opened, written and closed by file_ini_open, file_ini_write_string, file_ini_close)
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
    // Every value quoted, as the engine's reader of the mods tab's summary keeps a "#" or ";" of a
    // name only in a quoted value.
    const ZVRValue quoting = CALL(file_ini_opt_quote_values, ZVRValue());
    CALL(file_ini_opt_quote_values, true);
    const ZVRValue document = CALL(file_ini_open, VAR(filename));
    for (const Key& key : kKeys)
        CALL(file_ini_write_string, document, L_event, ZVString(key.key),
             key.value != nullptr ? FUNC(string, ZVVar(self, *key.value)) : ZVRValue(L_2));
    const bool written = ZVBool(CALL(file_ini_close, document));
    CALL(file_ini_opt_quote_values, quoting);
    if (!written) NotWritten(self, other, name);
}
