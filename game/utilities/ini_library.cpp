// The game's own ini library (separate from the engine's ini document, for the player-made files
// of custom content): its records, creating, opening and destroying documents, sections and keys,
// and typed values. A document keeps its file's layout as items (blank runs, comments, pairs), so
// that printing it gives back the file with only the edits (ini_text.cpp).
//
// Records are structs, shared by reference:
//   document  changed, mode (0 unbound, 1 plain file, 2 secure map file), path, section_list (an
//             engine list of sections in text order, the unnamed one first), section_map (name to
//             the section added last), line_break (a blank item), separator (the text new pairs get)
//   section   name, item_list (its items in text order), pair_map (key to the pair added last),
//             header_break (the item printed before its header), line_break, separator
//   pair      key, separator (the exact text between key and value), value, item (its pair item)
//   item      kind (0 blank, 1 comment, 2 pair) and payload (a text, or the pair)
// A field its constructor does not set holds undefined.
#include <cmath>

#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_equals("=");
ZVLiteral L_file_ini_not_a_number_df51b5fa("[file_ini]: not a number, the default is used: ");
ZVLiteral L_file_ini_the_file_cannot_fd0eaf10("[file_ini]: the file cannot be read, it is skipped: ");

constexpr int32_t kBlankItem = 0, kCommentItem = 1, kPairItem = 2;

// A missing argument reads as undefined.
const ZVRValue& ArgOrUndefined(int argc, ZVLocalArgs& arg, int i) {
    static const ZVRValue undefined;
    return argc > i ? arg[i] : undefined;
}
}  // namespace

//> function file_ini_init() {
//>     global.g_file_ini_quote_keys = false;
//>     global.g_file_ini_quote_values = false;
//> }
ZVRValue& vql_Script_file_ini_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(g_file_ini_quote_keys) = false;
    GVAR(g_file_ini_quote_values) = false;
    return result;
}

//> function file_ini_opt_quote_keys(value) {
//>     if (!is_undefined(value)) global.g_file_ini_quote_keys = value;
//>     return global.g_file_ini_quote_keys;
//> }
ZVRValue& vql_Script_file_ini_opt_quote_keys(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    if (!(arg[0].Kind() == VALUE_UNDEFINED)) GVAR(g_file_ini_quote_keys) = arg[0];
    result = GVAR(g_file_ini_quote_keys);
    return result;
}

//> function file_ini_opt_quote_values(value) {
//>     if (!is_undefined(value)) global.g_file_ini_quote_values = value;
//>     return global.g_file_ini_quote_values;
//> }
ZVRValue& vql_Script_file_ini_opt_quote_values(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    if (!(arg[0].Kind() == VALUE_UNDEFINED)) GVAR(g_file_ini_quote_values) = arg[0];
    result = GVAR(g_file_ini_quote_values);
    return result;
}

//> function file_ini_section_create(name) {
//>     return { name: name, item_list: ds_list_create(), pair_map: ds_map_create(),
//>              header_break: undefined, line_break: undefined, separator: undefined };
//> }
ZVRValue& vql_Script_file_ini_section_create(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVStruct({{g_VAR_name, arg[0]},
                       {g_VAR_item_list, FUNC(ds_list_create)},
                       {g_VAR_pair_map, FUNC(ds_map_create)},
                       {g_VAR_header_break, ZVRValue()},
                       {g_VAR_line_break, ZVRValue()},
                       {g_VAR_separator, ZVRValue()}});
    return result;
}

//> function file_ini_pair_create() {
//>     return { key: undefined, separator: undefined, value: undefined, item: undefined };
//> }
ZVRValue& vql_Script_file_ini_pair_create(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVStruct({{g_VAR_key, ZVRValue()},
                       {g_VAR_separator, ZVRValue()},
                       {g_VAR_value, ZVRValue()},
                       {g_VAR_item, ZVRValue()}});
    return result;
}

//> function file_ini_item_sep(text) { return { kind: 0, payload: text }; }
ZVRValue& vql_Script_file_ini_item_sep(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVStruct({{g_VAR_kind, kBlankItem}, {g_VAR_payload, arg[0]}});
    return result;
}

//> function file_ini_item_comment(text) { return { kind: 1, payload: text }; }
ZVRValue& vql_Script_file_ini_item_comment(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVStruct({{g_VAR_kind, kCommentItem}, {g_VAR_payload, arg[0]}});
    return result;
}

//> function file_ini_item_pair(pair) { return { kind: 2, payload: pair }; }
ZVRValue& vql_Script_file_ini_item_pair(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVStruct({{g_VAR_kind, kPairItem}, {g_VAR_payload, arg[0]}});
    return result;
}

//> function file_ini_array_decl() {
//>     var array = [];
//>     for (var i = 0; i < argument_count; i++) array[i] = argument[i];
//>     return array;
//> }
ZVRValue& vql_Script_file_ini_array_decl(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    ZVRValue array = ZVArray({});
    for (int i = 0; i < argc; i++) ZVVQL_array_set(&array, i, &arg[i]);
    result = array;
    return result;
}

//> function file_ini_array_wget(array, index) { return array[index]; }
ZVRValue& vql_Script_file_ini_array_wget(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = arg[0][ZVInt(arg[1])];
    return result;
}

//> function ds_list_find_index_safe(list, value) {
ZVRValue& vql_Script_ds_list_find_index_safe(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    ZVRValue size = FUNC(ds_list_size, arg[0]);
    for (int32_t i = 0; i < size; i++) {
        if (FUNC(ds_list_find_value, arg[0], i) == arg[1]) {
            result = i;
            return result;
        }
    }
    result = -1;
    return result;
}

//> function string_builder_print(buffer) {
//>     var position = buffer_tell(buffer);
//>     buffer_write(buffer, buffer_u8, 0);
//>     buffer_seek(buffer, buffer_seek_start, 0);
//>     var text = buffer_read(buffer, buffer_string);
//>     buffer_seek(buffer, buffer_seek_start, position);
//>     return text;
//> }
ZVRValue& vql_Script_string_builder_print(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVRValue position = FUNC(buffer_tell, arg[0]);
    ZVVQL_BUFFER_Write(ZVInt(arg[0]), 1, ZVRValue(0));
    FUNC(buffer_seek, arg[0], 0, 0);
    ZVRValue text = FUNC(buffer_read, arg[0], 11);
    FUNC(buffer_seek, arg[0], 0, position);
    result = text;
    return result;
}

//> function file_ini_create() {
//>     var document = { separator: "=", line_break: file_ini_item_sep("\r\n"), section_map: ds_map_create(),
//>                      section_list: ds_list_create(), path: undefined, mode: 0, changed: false };
//>     file_ini_section_add_raw(document, "");
//>     return document;
//> }
ZVRValue& vql_Script_file_ini_create(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    ZVRValue document = ZVStruct({{g_VAR_separator, L_equals},
                                  {g_VAR_line_break, CALL(file_ini_item_sep, L_crlf)},
                                  {g_VAR_section_map, FUNC(ds_map_create)},
                                  {g_VAR_section_list, FUNC(ds_list_create)},
                                  {g_VAR_path, ZVRValue()},
                                  {g_VAR_mode, 0},
                                  {g_VAR_changed, false}});
    CALL(file_ini_section_add_raw, document, L_empty);
    result = document;
    return result;
}

//> function file_ini_destroy(document) {
//>     var list = document.section_list;
//>     var size = ds_list_size(list);
//>     for (var i = 0; i < size; i++) {
//>         var section = ds_list_find_value(list, i);
//>         ds_list_destroy(section.item_list);
//>         ds_map_destroy(section.pair_map);
//>     }
//>     ds_list_destroy(list);
//>     ds_map_destroy(document.section_map);
//> }
ZVRValue& vql_Script_file_ini_destroy(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue list = ZVAt(arg[0], g_VAR_section_list);
    ZVRValue size = FUNC(ds_list_size, list);
    for (int32_t i = 0; i < size; i++) {
        ZVRValue section = FUNC(ds_list_find_value, list, i);
        FUNC(ds_list_destroy, ZVAt(section, g_VAR_item_list));
        FUNC(ds_map_destroy, ZVAt(section, g_VAR_pair_map));
    }
    FUNC(ds_list_destroy, list);
    FUNC(ds_map_destroy, ZVAt(arg[0], g_VAR_section_map));
    return result;
}

// A custom file that exists but cannot be read is skipped with a console line (an empty document
// bound to its path), rather than ending the game.
//> function file_ini_open(path, secure) {
//>     var secure_mode = (argument_count > 1) ? bool(secure) : false;
//>     var text = undefined;
//>     if (secure_mode) {
//>         var map = ds_map_secure_load(path);
//>         if (map != -1) { text = ds_map_find_value(map, ""); ds_map_destroy(map); }
//>     } else if (file_exists(path)) {
//>         var buffer = buffer_load(path);
//>         if (buffer == -1) show_debug_message("[file_ini]: the file cannot be read, it is skipped: " + path);
//>         else {
//>             text = (buffer_get_size(buffer) > 0) ? buffer_read(buffer, buffer_string) : "";
//>             buffer_delete(buffer);
//>         }
//>     }
//>     var document = is_undefined(text) ? file_ini_create() : file_ini_parse(text);
//>     document.mode = secure_mode ? 2 : 1;
//>     document.path = path;
//>     return document;
//> }
ZVRValue& vql_Script_file_ini_open(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    bool secure = argc > 1 ? ZVBool(arg[1]) : false;
    ZVRValue text;
    if (secure) {
        ZVRValue map = FUNC(ds_map_secure_load, arg[0]);
        if (map != -1) {
            text = FUNC(ds_map_find_value, map, L_empty);
            FUNC(ds_map_destroy, map);
        }
    } else if (ZVBool(FUNC(file_exists, arg[0]))) {
        ZVRValue buffer = FUNC(buffer_load, arg[0]);
        if (buffer == -1) {
            ZVVQL_show_debug_message(L_file_ini_the_file_cannot_fd0eaf10 + FUNC(string, arg[0]));
        } else {
            text = FUNC(buffer_get_size, buffer) > 0 ? FUNC(buffer_read, buffer, 11) : ZVRValue(L_empty);
            FUNC(buffer_delete, buffer);
        }
    }
    ZVRValue document = text.Kind() == VALUE_UNDEFINED ? CALL(file_ini_create) : CALL(file_ini_parse, text);
    ZVAt(document, g_VAR_mode) = secure ? 2 : 1;
    ZVAt(document, g_VAR_path) = arg[0];
    result = document;
    return result;
}

//> function file_ini_section_exists(document, name) {
ZVRValue& vql_Script_file_ini_section_exists(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = FUNC(ds_map_exists, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    return result;
}

//> function file_ini_section_names(document) {
//>     var names = file_ini_array_decl();
//>     var list = document.section_list, size = ds_list_size(list), count = 0;
//>     for (var i = 0; i < size; i++) {
//>         var section = ds_list_find_value(list, i);
//>         if (ds_list_size(section.item_list) > 0) names[count++] = section.name;
//>     }
//>     return names;
//> }
ZVRValue& vql_Script_file_ini_section_names(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVRValue names = CALL(file_ini_array_decl);
    ZVRValue list = ZVAt(arg[0], g_VAR_section_list), size = FUNC(ds_list_size, list);
    int32_t count = 0;
    for (int32_t i = 0; i < size; i++) {
        ZVRValue section = FUNC(ds_list_find_value, list, i);
        if (FUNC(ds_list_size, ZVAt(section, g_VAR_item_list)) > 0) {
            ZVRValue name = ZVAt(section, g_VAR_name);
            ZVVQL_array_set(&names, count++, &name);
        }
    }
    result = names;
    return result;
}

//> function file_ini_section_add_raw(document, name) {
ZVRValue& vql_Script_file_ini_section_add_raw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    ZVRValue section = CALL(file_ini_section_create, arg[1]);
    if (arg[1] == L_empty)
        FUNC(ds_list_insert, ZVAt(arg[0], g_VAR_section_list), 0, section);
    else
        FUNC(ds_list_add, ZVAt(arg[0], g_VAR_section_list), section);
    FUNC(ds_map_set, ZVAt(arg[0], g_VAR_section_map), arg[1], section);
    ZVAt(section, g_VAR_header_break) = ZVAt(arg[0], g_VAR_line_break);
    ZVAt(section, g_VAR_line_break) = ZVAt(arg[0], g_VAR_line_break);
    ZVAt(section, g_VAR_separator) = ZVAt(arg[0], g_VAR_separator);
    result = section;
    return result;
}

//> function file_ini_section_delete(document, name) {
//>     var section = ds_map_find_value(document.section_map, name);
//>     if (is_undefined(section)) return 0;
//>     ds_list_delete(document.section_list, ds_list_find_index_safe(document.section_list, section));
//>     ds_map_delete(document.section_map, name);
//>     ds_list_destroy(section.item_list);
//>     ds_map_destroy(section.pair_map);
//>     document.changed = true;
//> }
ZVRValue& vql_Script_file_ini_section_delete(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    ZVRValue section = FUNC(ds_map_find_value, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    if (section.Kind() == VALUE_UNDEFINED) {
        result = 0;
        return result;
    }
    result = ZVRValue();
    FUNC(ds_list_delete, ZVAt(arg[0], g_VAR_section_list),
         CALL(ds_list_find_index_safe, ZVAt(arg[0], g_VAR_section_list), section));
    FUNC(ds_map_delete, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    FUNC(ds_list_destroy, ZVAt(section, g_VAR_item_list));
    FUNC(ds_map_destroy, ZVAt(section, g_VAR_pair_map));
    ZVAt(arg[0], g_VAR_changed) = true;
    return result;
}

//> function file_ini_key_exists(document, name, key) {
//>     var section = ds_map_find_value(document.section_map, name);
//>     if (is_undefined(section)) return false;
//>     return ds_map_exists(section.pair_map, key);
//> }
ZVRValue& vql_Script_file_ini_key_exists(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    ZVRValue section = FUNC(ds_map_find_value, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    if (section.Kind() == VALUE_UNDEFINED) {
        result = false;
        return result;
    }
    result = FUNC(ds_map_exists, ZVAt(section, g_VAR_pair_map), arg[2]);
    return result;
}

//> function file_ini_key_names(document, name) {
//>     var section = ds_map_find_value(document.section_map, name);
//>     if (is_undefined(section)) return undefined;
//>     var names = file_ini_array_decl(), list = section.item_list, size = ds_list_size(list), count = 0;
//>     for (var i = 0; i < size; i++) {
//>         var item = ds_list_find_value(list, i);
//>         if (item.kind == 2) names[count++] = item.payload.key;
//>     }
//>     return names;
//> }
ZVRValue& vql_Script_file_ini_key_names(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    ZVRValue section = FUNC(ds_map_find_value, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    if (section.Kind() == VALUE_UNDEFINED) return result;
    ZVRValue names = CALL(file_ini_array_decl);
    ZVRValue list = ZVAt(section, g_VAR_item_list), size = FUNC(ds_list_size, list);
    int32_t count = 0;
    for (int32_t i = 0; i < size; i++) {
        ZVRValue item = FUNC(ds_list_find_value, list, i);
        if (ZVAt(item, g_VAR_kind) == kPairItem) {
            ZVRValue key = ZVAt(ZVAt(item, g_VAR_payload), g_VAR_key);
            ZVVQL_array_set(&names, count++, &key);
        }
    }
    result = names;
    return result;
}

//> function file_ini_key_delete(document, name, key) {
//>     var section = ds_map_find_value(document.section_map, name);
//>     if (is_undefined(section)) return false;
//>     var pair = ds_map_find_value(section.pair_map, key);
//>     if (is_undefined(pair)) return false;
//>     var list = section.item_list;
//>     var p = ds_list_find_index_safe(list, pair.item);
//>     ds_list_delete(list, p);
//>     if (p < ds_list_size(list) && ds_list_find_value(list, p).kind == 1) ds_list_delete(list, p);
//>     if (p > 0 && ds_list_find_value(list, p - 1).kind == 0) ds_list_delete(list, p - 1);
//>     ds_map_delete(section.pair_map, key);
//>     document.changed = true;
//>     return true;
//> }
ZVRValue& vql_Script_file_ini_key_delete(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = false;
    ZVRValue section = FUNC(ds_map_find_value, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    if (section.Kind() == VALUE_UNDEFINED) return result;
    ZVRValue pair = FUNC(ds_map_find_value, ZVAt(section, g_VAR_pair_map), arg[2]);
    if (pair.Kind() == VALUE_UNDEFINED) return result;
    ZVRValue list = ZVAt(section, g_VAR_item_list);
    ZVRValue p = CALL(ds_list_find_index_safe, list, ZVAt(pair, g_VAR_item));
    FUNC(ds_list_delete, list, p);
    if (p < FUNC(ds_list_size, list) && ZVAt(FUNC(ds_list_find_value, list, p), g_VAR_kind) == kCommentItem)
        FUNC(ds_list_delete, list, p);
    if (p > 0 && ZVAt(FUNC(ds_list_find_value, list, p - 1), g_VAR_kind) == kBlankItem)
        FUNC(ds_list_delete, list, p - 1);
    FUNC(ds_map_delete, ZVAt(section, g_VAR_pair_map), arg[2]);
    ZVAt(arg[0], g_VAR_changed) = true;
    result = true;
    return result;
}

//> function file_ini_read_raw(document, name, key) {
//>     var section = ds_map_find_value(document.section_map, name);
//>     if (is_undefined(section)) return undefined;
//>     var pair = ds_map_find_value(section.pair_map, key);
//>     if (is_undefined(pair)) return undefined;
//>     return pair.value;
//> }
ZVRValue& vql_Script_file_ini_read_raw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    ZVRValue section = FUNC(ds_map_find_value, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    if (section.Kind() == VALUE_UNDEFINED) return result;
    ZVRValue pair = FUNC(ds_map_find_value, ZVAt(section, g_VAR_pair_map), arg[2]);
    if (pair.Kind() == VALUE_UNDEFINED) return result;
    result = ZVAt(pair, g_VAR_value);
    return result;
}

//> function file_ini_write_raw(document, name, key, value) {
//>     var section = ds_map_find_value(document.section_map, name);
//>     if (is_undefined(section)) section = file_ini_section_add_raw(document, name);
//>     var pair = ds_map_find_value(section.pair_map, key);
//>     if (!is_undefined(pair)) pair.value = value;
//>     else {
//>         pair = file_ini_pair_create();
//>         pair.key = key;
//>         pair.value = value;
//>         pair.separator = section.separator;
//>         pair.item = file_ini_item_pair(pair);
//>         var list = section.item_list, size = ds_list_size(list);
//>         if (size > 0 && ds_list_find_value(list, size - 1).kind != 0) ds_list_add(list, section.line_break);
//>         if (size == 0 && section.name != "") ds_list_add(list, section.line_break);
//>         ds_list_add(list, pair.item);
//>         ds_map_set(section.pair_map, key, pair);
//>     }
//>     document.changed = true;
//> }
ZVRValue& vql_Script_file_ini_write_raw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    ZVRValue section = FUNC(ds_map_find_value, ZVAt(arg[0], g_VAR_section_map), arg[1]);
    if (section.Kind() == VALUE_UNDEFINED) section = CALL(file_ini_section_add_raw, arg[0], arg[1]);
    ZVRValue pair = FUNC(ds_map_find_value, ZVAt(section, g_VAR_pair_map), arg[2]);
    if (!(pair.Kind() == VALUE_UNDEFINED)) {
        ZVAt(pair, g_VAR_value) = arg[3];
    } else {
        pair = CALL(file_ini_pair_create);
        ZVAt(pair, g_VAR_key) = arg[2];
        ZVAt(pair, g_VAR_value) = arg[3];
        ZVAt(pair, g_VAR_separator) = ZVAt(section, g_VAR_separator);
        ZVAt(pair, g_VAR_item) = CALL(file_ini_item_pair, pair);
        ZVRValue list = ZVAt(section, g_VAR_item_list), size = FUNC(ds_list_size, list);
        if (size > 0 && ZVAt(FUNC(ds_list_find_value, list, size - 1), g_VAR_kind) != kBlankItem)
            FUNC(ds_list_add, list, ZVAt(section, g_VAR_line_break));
        if (size == 0 && ZVAt(section, g_VAR_name) != L_empty)
            FUNC(ds_list_add, list, ZVAt(section, g_VAR_line_break));
        FUNC(ds_list_add, list, ZVAt(pair, g_VAR_item));
        FUNC(ds_map_set, ZVAt(section, g_VAR_pair_map), arg[2], pair);
    }
    ZVAt(arg[0], g_VAR_changed) = true;
    return result;
}

//> function file_ini_read_string(document, name, key, default_value) {
//>     var raw = file_ini_read_raw(document, name, key);
//>     return is_undefined(raw) ? default_value : raw;
//> }
ZVRValue& vql_Script_file_ini_read_string(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    ZVRValue raw = CALL(file_ini_read_raw, arg[0], arg[1], arg[2]);
    result = raw.Kind() == VALUE_UNDEFINED ? ArgOrUndefined(argc, arg, 3) : raw;
    return result;
}

bool IniNumber(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& raw, bool whole, ZVRValue& number) {
    double parsed = 0;
    const bool read = raw.Kind() != VALUE_STRING || tryParseDouble(ZVText(raw), &parsed);
    if (read) {
        number = FUNC(real, raw);
        if (whole) number = FUNC(floor, number);
    }
    // A word, NaN or an infinity ("nan", "inf", "1e999") is no number a file can give.
    if (!read || !std::isfinite(ZVReal(number))) {
        ZVVQL_show_debug_message(L_file_ini_not_a_number_df51b5fa + FUNC(string, raw));
        return false;
    }
    return true;
}

// A value that holds no number at its start gives the default, with a console line.
//> function file_ini_read_real(document, name, key, default_value) {
//>     var raw = file_ini_read_raw(document, name, key);
//>     if (is_undefined(raw)) return default_value;
//>     var number = real(raw);
//>     if (number + 1 != number + 1) return default_value;
//>     return number;
//> }
ZVRValue& vql_Script_file_ini_read_real(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    ZVRValue raw = CALL(file_ini_read_raw, arg[0], arg[1], arg[2]);
    ZVRValue number;
    bool read = raw.Kind() != VALUE_UNDEFINED && IniNumber(self, other, raw, false, number);
    result = read ? number : ArgOrUndefined(argc, arg, 3);
    return result;
}

//> function file_ini_read_int(document, name, key, default_value) {
//>     var raw = file_ini_read_raw(document, name, key);
//>     if (is_undefined(raw)) return default_value;
//>     var number = floor(real(raw));
//>     if (number + 1 != number + 1) return default_value;
//>     return number;
//> }
ZVRValue& vql_Script_file_ini_read_int(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    ZVRValue raw = CALL(file_ini_read_raw, arg[0], arg[1], arg[2]);
    ZVRValue number;
    bool read = raw.Kind() != VALUE_UNDEFINED && IniNumber(self, other, raw, true, number);
    result = read ? number : ArgOrUndefined(argc, arg, 3);
    return result;
}

//> function file_ini_write_string(document, name, key, value) {
//>     file_ini_write_raw(document, name, key, string(value));
//> }
ZVRValue& vql_Script_file_ini_write_string(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CALL(file_ini_write_raw, arg[0], arg[1], arg[2], FUNC(string, arg[3]));
    return result;
}

//> function file_ini_write_real(document, name, key, value) {
//>     if (value != round(value)) {
//>         var text = string_format(value, 0, 16);
//>         var point = string_pos(".", text) > 0;
//>         while (point && string_char_at(text, string_length(text)) == "0") text = string_copy(text, 1, string_length(text) - 1);
//>         if (point && string_char_at(text, string_length(text)) == ".") text = string_copy(text, 1, string_length(text) - 1);
//>         file_ini_write_raw(document, name, key, text);
//>     } else {
//>         file_ini_write_raw(document, name, key, "" + string(value));
//>     }
//> }
ZVRValue& vql_Script_file_ini_write_real(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    if (arg[3] != FUNC(round, arg[3])) {
        ZVRValue text = FUNC(string_format, arg[3], 0, 16);
        bool point = FUNC(string_pos, L_dot, text) > 0;
        while (point && FUNC(string_char_at, text, FUNC(string_length, text)) == L_0)
            text = FUNC(string_copy, text, 1, FUNC(string_length, text) - 1);
        if (point && FUNC(string_char_at, text, FUNC(string_length, text)) == L_dot)
            text = FUNC(string_copy, text, 1, FUNC(string_length, text) - 1);
        CALL(file_ini_write_raw, arg[0], arg[1], arg[2], text);
    } else {
        CALL(file_ini_write_raw, arg[0], arg[1], arg[2], L_empty + FUNC(string, arg[3]));
    }
    return result;
}

//> function file_ini_write_int(document, name, key, value) {
//>     file_ini_write_raw(document, name, key, string(floor(value)));
//> }
ZVRValue& vql_Script_file_ini_write_int(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CALL(file_ini_write_raw, arg[0], arg[1], arg[2], FUNC(string, FUNC(floor, arg[3])));
    return result;
}
