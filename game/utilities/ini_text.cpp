// The game's ini library, its text: parsing a document's text into records (the bytes read by
// game/utilities/ini_scanner.h), printing a document back with its layout, and writing it to its
// file (flush, close) or pointing it at another (bind).
#include <string>
#include <string_view>

#include "game/utilities/ini_scanner.h"
#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_equals("=");
ZVLiteral L_cr("\r");
ZVLiteral L_lf("\n");
ZVLiteral L_sp_tab(" \t");
ZVLiteral L_file_ini_the_document_0c6ded29(
    "[file_ini]: the document could not be written, it stays changed: ");

constexpr int32_t kBlankItem = 0, kCommentItem = 1, kPairItem = 2;
constexpr char kByteOrderMark[] = "\uFEFF";
// Engine buffer kinds and data types.
constexpr int32_t kBufferFixed = 0, kBufferGrow = 1, kBufferFast = 3;
constexpr int32_t kBufferU8 = 1, kBufferString = 11, kBufferText = 13;

ZVRValue Text(std::string_view bytes) {
    return ZVString(std::string(bytes).c_str());
}

// The separator that lines added after the blank run `run` get: the run, unless it holds no line
// end (the blanks that open a text), which would join the added lines into one; then the text's
// own line break `textBreak`.
ZVRValue LineBreakAfter(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& run,
                        const ZVRValue& textBreak) {
    ZVRValue payload = ZVAt(run, g_VAR_payload);
    bool breaks = FUNC(string_pos, L_cr, payload) > 0 || FUNC(string_pos, L_lf, payload) > 0;
    return breaks ? run : textBreak;
}
}  // namespace

// One pass from the left, so that an escaped backslash ("\\") is a backslash and what follows it
// is no escape: the printer escapes a quoted text's backslashes, and every text reads back as it
// was (one that ends in a backslash, one that holds a backslash and an "n"). A backslash before
// any other byte stays, as in the files written before backslashes were escaped.
//> function file_ini_parse_unescape(text) {
//>     return string_replace_all(string_replace_all(string_replace_all(text, "\\r", "\r"), "\\n", "\n"), "\\\"", "\"");
//> }
ZVRValue& vql_Script_file_ini_parse_unescape(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    if (arg[0].Kind() != VALUE_STRING) {
        result = arg[0];
        return result;
    }
    const std::string_view text = ZVText(arg[0]);
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '\\' || (next != '\\' && next != 'r' && next != 'n' && next != '"')) {
            plain += text[i];
            continue;
        }
        plain += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        ++i;
    }
    result = ZVString(plain.c_str());
    return result;
}

//> function file_ini_string_reader_buf(text) {
//>     var size = string_byte_length(text);
//>     var scratch = buffer_create(size, buffer_fixed, 1);
//>     buffer_write(scratch, buffer_text, text);
//>     var reader = buffer_create(size, buffer_fast, 1);
//>     buffer_copy(scratch, 0, size, reader, 0);
//>     buffer_delete(scratch);
//>     return reader;
//> }
ZVRValue& vql_Script_file_ini_string_reader_buf(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVRValue size = FUNC(string_byte_length, arg[0]);
    ZVRValue scratch = FUNC(buffer_create, size, kBufferFixed, 1);
    ZVVQL_BUFFER_Write(ZVInt(scratch), kBufferText, arg[0]);
    ZVRValue reader = FUNC(buffer_create, size, kBufferFast, 1);
    FUNC(buffer_copy, scratch, 0, size, reader, 0);
    FUNC(buffer_delete, scratch);
    result = reader;
    return result;
}

// The scratch buffer holds one byte more than the range, a zero, so the read stops at the range's
// end.
//> function file_ini_string_reader_sub(reader, start, end) {
//>     var size = buffer_get_size(reader);
//>     end = min(end, size);
//>     if (start >= end) return "";
//>     var scratch = buffer_create(end - start + 1, buffer_fixed, 1);
//>     buffer_copy(reader, start, end - start, scratch, 0);
//>     var text = buffer_read(scratch, buffer_string);
//>     buffer_delete(scratch);
//>     return text;
//> }
ZVRValue& vql_Script_file_ini_string_reader_sub(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    ZVRValue size = FUNC(buffer_get_size, arg[0]);
    ZVRValue end = arg[2] < size ? arg[2] : size;
    if (arg[1] >= end) {
        result = L_empty;
        return result;
    }
    ZVRValue scratch = FUNC(buffer_create, end - arg[1] + 1, kBufferFixed, 1);
    FUNC(buffer_copy, arg[0], arg[1], end - arg[1], scratch, 0);
    ZVRValue text = FUNC(buffer_read, scratch, kBufferString);
    FUNC(buffer_delete, scratch);
    result = text;
    return result;
}

//> function file_ini_parse(text) {
//>     var document = file_ini_create();
//>     if (string_length(text) == 0) return document;
//>     <one pass over the bytes (a byte-order mark skipped): blank runs become blank items, a
//>     "#" or ";" line a comment item, "[name]" a section, a key line a pair (with the comment
//>     after its value) or, without a value, a comment item of the whole line>
//>     return document;
//> }
ZVRValue& vql_Script_file_ini_parse(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVRValue document = CALL(file_ini_create);
    result = document;
    if (FUNC(string_length, arg[0]) == 0) return result;
    game_ini::IniScan scan = game_ini::ScanIni(ZVText(arg[0]));
    //>     var current = file_ini_item_sep(line_break), previous = current;
    //>     document.line_break = current;
    //>     var pair_separator = "=";
    //>     document.separator = "=";
    //>     var section = ds_list_find_value(document.section_list, 0);
    ZVRValue current = CALL(file_ini_item_sep, Text(scan.lineBreak)), previous = current;
    ZVRValue textBreak = current;
    ZVAt(document, g_VAR_line_break) = current;
    ZVRValue pairSeparator = L_equals;
    ZVAt(document, g_VAR_separator) = L_equals;
    ZVRValue section = FUNC(ds_list_find_value, ZVAt(document, g_VAR_section_list), 0);
    bool afterBlank = false;
    for (const game_ini::IniToken& token : scan.tokens) {
        if (token.kind == game_ini::IniToken::Kind::kBlank) {
            //> previous = current;
            //> current = file_ini_item_sep(run);
            //> ds_list_add(section.item_list, current);
            previous = current;
            current = CALL(file_ini_item_sep, Text(token.text));
            FUNC(ds_list_add, ZVAt(section, g_VAR_item_list), current);
            afterBlank = true;
            continue;
        }
        //> if (no blank run before the token) previous = undefined;
        if (!afterBlank) previous = ZVRValue();
        afterBlank = false;
        switch (token.kind) {
            case game_ini::IniToken::Kind::kComment:
            case game_ini::IniToken::Kind::kLine:
                //> ds_list_add(section.item_list, file_ini_item_comment(line));
                FUNC(ds_list_add, ZVAt(section, g_VAR_item_list),
                     CALL(file_ini_item_comment, Text(token.text)));
                break;
            case game_ini::IniToken::Kind::kHeader: {
                //> var name = quoted ? file_ini_parse_unescape(quoted_name) : bracketed_name;
                //> var added = file_ini_section_add_raw(document, name);
                //> if (!is_undefined(previous)) {
                //>     ds_list_delete(section.item_list, ds_list_size(section.item_list) - 1);
                //>     added.header_break = current;
                //>     current = previous;
                //> }
                //> section.line_break = current;
                //> section.separator = pair_separator;
                //> section = added;
                ZVRValue name =
                    token.quoted ? CALL(file_ini_parse_unescape, Text(token.text)) : Text(token.text);
                ZVRValue added = CALL(file_ini_section_add_raw, document, name);
                // Adding a section named "" puts it first, the place of the one before any
                // header; a "[]" header's section stays where the text has it instead.
                if (name == L_empty) {
                    ZVRValue sections = ZVAt(document, g_VAR_section_list);
                    FUNC(ds_list_delete, sections, 0);
                    FUNC(ds_list_add, sections, added);
                }
                if (!(previous.Kind() == VALUE_UNDEFINED)) {
                    FUNC(ds_list_delete, ZVAt(section, g_VAR_item_list),
                         FUNC(ds_list_size, ZVAt(section, g_VAR_item_list)) - 1);
                    ZVAt(added, g_VAR_header_break) = current;
                    current = previous;
                }
                ZVAt(section, g_VAR_line_break) = LineBreakAfter(self, other, current, textBreak);
                ZVAt(section, g_VAR_separator) = pairSeparator;
                section = added;
                break;
            }
            case game_ini::IniToken::Kind::kPair: {
                //> var pair = file_ini_pair_create();
                //> pair.key = quoted ? file_ini_parse_unescape(quoted_key) : key;
                //> pair.separator = separator_text;
                //> pair_separator = separator_text;
                //> pair.item = file_ini_item_pair(pair);
                //> ds_list_add(section.item_list, pair.item);
                //> ds_map_set(section.pair_map, pair.key, pair);
                //> pair.value = quoted ? file_ini_parse_unescape(quoted_value) : value;
                //> if (comment_after_value) ds_list_add(section.item_list, file_ini_item_comment(comment));
                ZVRValue pair = CALL(file_ini_pair_create);
                ZVAt(pair, g_VAR_key) =
                    token.keyQuoted ? CALL(file_ini_parse_unescape, Text(token.key)) : Text(token.key);
                ZVAt(pair, g_VAR_separator) = Text(token.separator);
                pairSeparator = Text(token.separator);
                ZVAt(pair, g_VAR_item) = CALL(file_ini_item_pair, pair);
                FUNC(ds_list_add, ZVAt(section, g_VAR_item_list), ZVAt(pair, g_VAR_item));
                FUNC(ds_map_set, ZVAt(section, g_VAR_pair_map), ZVAt(pair, g_VAR_key), pair);
                ZVAt(pair, g_VAR_value) =
                    token.valueQuoted ? CALL(file_ini_parse_unescape, Text(token.value)) : Text(token.value);
                if (token.hasComment)
                    FUNC(ds_list_add, ZVAt(section, g_VAR_item_list),
                         CALL(file_ini_item_comment, Text(token.comment)));
                break;
            }
            case game_ini::IniToken::Kind::kBlank:
                break;
        }
    }
    //>     section.line_break = current;
    //>     section.separator = pair_separator;
    //>     document.line_break = current;
    //>     document.separator = pair_separator;
    ZVAt(section, g_VAR_line_break) = LineBreakAfter(self, other, current, textBreak);
    ZVAt(section, g_VAR_separator) = pairSeparator;
    ZVAt(document, g_VAR_line_break) = LineBreakAfter(self, other, current, textBreak);
    ZVAt(document, g_VAR_separator) = pairSeparator;
    return result;
}

//> function file_ini_print_rf_trim(text) {
//>     if (string_length(text) == 0) return true;
//>     if (string_pos(string_char_at(text, 1), " \t") > 0) return true;
//>     return string_pos(string_char_at(text, string_length(text)), " \t") > 0;
//> }
ZVRValue& vql_Script_file_ini_print_rf_trim(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVRValue length = FUNC(string_length, arg[0]);
    result = length == 0 || FUNC(string_pos, FUNC(string_char_at, arg[0], 1), L_sp_tab) > 0 ||
             FUNC(string_pos, FUNC(string_char_at, arg[0], length), L_sp_tab) > 0;
    return result;
}

namespace {
// A text in quoted form, which the parser reads back as it was: a value between apostrophes when it
// holds a double quote and no apostrophe (so that readers without escapes read it whole too), else
// (and a section's name or a key always) between double quotes with its double quotes escaped; its CRs and
// LFs escaped, and a backslash escaped where the reader would take it with what follows (before a backslash,
// "r", "n", a quote, a line end, or at the end). A backslash before anything else stays as it is.
ZVRValue Quoted(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text, bool value = false) {
    const ZVRValue shown = text.Kind() == VALUE_STRING ? text : FUNC(string, text);
    const std::string_view bytes = ZVText(shown);
    const bool apostrophes =
        value && bytes.find('"') != std::string_view::npos && bytes.find('\'') == std::string_view::npos;
    const char quote = apostrophes ? '\'' : '"';
    std::string out(1, quote);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\\') {
            const bool joins = i + 1 == bytes.size() ||
                               std::string_view("\\rn\"'\r\n").find(bytes[i + 1]) != std::string_view::npos;
            out += joins ? "\\\\" : "\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' && !apostrophes) {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    out += quote;
    return ZVString(out.c_str());
}

// Whether a text holds a CR, an LF or a double quote.
bool NeedsQuotes(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text) {
    return FUNC(string_pos, L_cr, text) > 0 || FUNC(string_pos, L_lf, text) > 0 ||
           FUNC(string_pos, L_quote, text) > 0;
}

// Whether a key or value printed as it is would read back otherwise: a comment character (or for
// a key an "=") inside it would end it, and a key that starts with "[" would read as a header, one
// that starts with an apostrophe (a value too) as the start of a quoted text. Such texts are
// printed quoted as well.
bool ReadsOtherwise(const ZVRValue& text, bool key) {
    if (text.Kind() != VALUE_STRING) return false;
    std::string_view bytes(ZVText(text));
    if (bytes.find_first_of(key ? ";#=" : ";#") != std::string_view::npos) return true;
    return !bytes.empty() && ((key && bytes.front() == '[') || bytes.front() == '\'');
}

// Whether the comment item that follows a value on its line would join the value printed
// unquoted: its text, past opening blanks, starts with something other than a comment character
// (the text a quoted value had after its closing quote).
bool JoinsTheValue(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& items, int32_t next,
                   int32_t count) {
    if (next >= count) return false;
    ZVRValue item = FUNC(ds_list_find_value, items, next);
    if (ZVAt(item, g_VAR_kind) != kCommentItem) return false;
    std::string_view text(ZVText(ZVAt(item, g_VAR_payload)));
    size_t start = text.find_first_not_of(" \t");
    return start != std::string_view::npos && text[start] != ';' && text[start] != '#';
}

void WriteText(const ZVRValue& buffer, const ZVRValue& text) {
    ZVVQL_BUFFER_Write(ZVInt(buffer), kBufferText, text);
}
}  // namespace

//> function file_ini_print(document) {
//>     var quote_keys = global.g_file_ini_quote_keys, quote_values = global.g_file_ini_quote_values;
//>     var buffer = buffer_create(4, buffer_grow, 1);
//>     var list = document.section_list, size = ds_list_size(list);
//>     for (var s = 0; s < size; s++) {
//>         var section = ds_list_find_value(list, s);
//>         if (section.name != "") {
//>             var brk = section.header_break;
//>             if (!is_undefined(brk) && buffer_tell(buffer) > 0 && (brk.kind == 0 || brk.kind == 1)) buffer_write(buffer, buffer_text, brk.payload);
//>             buffer_write(buffer, buffer_u8, ord("["));
//>             buffer_write(buffer, buffer_text, (string_pos("]", section.name) || <CR, LF or quote>) ? quoted(section.name) : section.name);
//>             buffer_write(buffer, buffer_u8, ord("]"));
//>         }
//>         var items = section.item_list, count = ds_list_size(items);
//>         for (var i = 0; i < count; i++) {
//>             var item = ds_list_find_value(items, i);
//>             if (item.kind == 0 || item.kind == 1) buffer_write(buffer, buffer_text, item.payload);
//>             else if (item.kind == 2) {
//>                 var pair = item.payload;
//>                 buffer_write(buffer, buffer_text, (quote_keys || file_ini_print_rf_trim(pair.key) || <CR, LF or quote>) ? quoted(pair.key) : pair.key);
//>                 buffer_write(buffer, buffer_text, pair.separator);
//>                 buffer_write(buffer, buffer_text, (quote_values || file_ini_print_rf_trim(pair.value) || <CR, LF or quote>) ? quoted(pair.value) : pair.value);
//>             }
//>         }
//>     }
//>     var text = string_builder_print(buffer);
//>     buffer_delete(buffer);
//>     return text;
//> }
ZVRValue& vql_Script_file_ini_print(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    bool quoteKeys = ZVBool(GVAR(g_file_ini_quote_keys)), quoteValues = ZVBool(GVAR(g_file_ini_quote_values));
    ZVRValue buffer = FUNC(buffer_create, 4, kBufferGrow, 1);
    ZVRValue list = ZVAt(arg[0], g_VAR_section_list), size = FUNC(ds_list_size, list);
    for (int32_t s = 0; s < size; s++) {
        ZVRValue section = FUNC(ds_list_find_value, list, s);
        ZVRValue name = ZVAt(section, g_VAR_name);
        // Only the first section, the one before any header, goes without one when it is named
        // "": a later section named "" keeps its "[]", or its keys would read back as the
        // section's before it.
        if (s > 0 || name != L_empty) {
            ZVRValue brk = ZVAt(section, g_VAR_header_break);
            if (!(brk.Kind() == VALUE_UNDEFINED) && FUNC(buffer_tell, buffer) > 0 &&
                (ZVAt(brk, g_VAR_kind) == kBlankItem || ZVAt(brk, g_VAR_kind) == kCommentItem)) {
                // The blanks that opened the text hold no line end: after lines written since, the
                // header still starts a line of its own.
                ZVRValue payload = ZVAt(brk, g_VAR_payload);
                if (!(FUNC(string_pos, L_cr, payload) > 0 || FUNC(string_pos, L_lf, payload) > 0))
                    WriteText(buffer, ZVAt(ZVAt(arg[0], g_VAR_line_break), g_VAR_payload));
                WriteText(buffer, payload);
            }
            ZVVQL_BUFFER_Write(ZVInt(buffer), kBufferU8, ZVRValue(91));
            bool quoted = FUNC(string_pos, L_rbracket, name) > 0 || NeedsQuotes(self, other, name);
            WriteText(buffer, quoted ? Quoted(self, other, name) : name);
            ZVVQL_BUFFER_Write(ZVInt(buffer), kBufferU8, ZVRValue(93));
        }
        ZVRValue items = ZVAt(section, g_VAR_item_list), count = FUNC(ds_list_size, items);
        for (int32_t i = 0; i < count; i++) {
            ZVRValue item = FUNC(ds_list_find_value, items, i);
            ZVRValue kind = ZVAt(item, g_VAR_kind);
            if (kind == kBlankItem || kind == kCommentItem) {
                WriteText(buffer, ZVAt(item, g_VAR_payload));
            } else if (kind == kPairItem) {
                ZVRValue pair = ZVAt(item, g_VAR_payload);
                ZVRValue key = ZVAt(pair, g_VAR_key), value = ZVAt(pair, g_VAR_value);
                bool quoteKey = quoteKeys || ZVBool(CALL(file_ini_print_rf_trim, key)) ||
                                NeedsQuotes(self, other, key) || ReadsOtherwise(key, true);
                WriteText(buffer, quoteKey ? Quoted(self, other, key) : key);
                // A key on the text's last line without "=" is a pair whose separator text holds no
                // "=" (it is empty, or the blanks after the key): it is written with one, or the
                // value written after it would become part of its key. (A line that starts with
                // "=" has that "=" as its key, which parts it from the value by itself unquoted.)
                ZVRValue separator = ZVAt(pair, g_VAR_separator);
                bool parted = FUNC(string_pos, L_equals, separator) > 0 || (!quoteKey && key == L_equals);
                WriteText(buffer, parted ? separator : separator + L_equals);
                bool quoteValue = quoteValues || ZVBool(CALL(file_ini_print_rf_trim, value)) ||
                                  NeedsQuotes(self, other, value) || ReadsOtherwise(value, false) ||
                                  JoinsTheValue(self, other, items, i + 1, ZVInt(count));
                WriteText(buffer, quoteValue ? Quoted(self, other, value, true) : value);
            }
        }
    }
    ZVRValue text = CALL(string_builder_print, buffer);
    FUNC(buffer_delete, buffer);
    // A text that opens with a byte-order mark (a first key or comment that begins with U+FEFF)
    // gets one more, the one parsing drops, so that the key keeps its first character.
    if (std::string_view(ZVText(text)).substr(0, 3) == kByteOrderMark) text = ZVString(kByteOrderMark) + text;
    result = text;
    return result;
}

namespace {
// The write-back of flush and close. A document whose file could not be written stays changed
// (so the next flush tries again) and gives false, with a console line.
bool WriteBack(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& document) {
    //> if (!document.changed) exit;
    //> document.changed = false;
    if (!ZVBool(ZVAt(document, g_VAR_changed))) return true;
    ZVAt(document, g_VAR_changed) = false;
    bool written = true;
    ZVRValue mode = ZVAt(document, g_VAR_mode);
    if (mode == 1) {
        //> var text = file_ini_print(document);
        //> var file = file_text_open_write(document.path);
        //> if (file == -1) exit;
        //> file_text_write_string(file, text);
        //> file_text_close(file);
        ZVRValue text = CALL(file_ini_print, document);
        ZVRValue file = FUNC(file_text_open_write, ZVAt(document, g_VAR_path));
        written = file != -1;
        if (written) {
            FUNC(file_text_write_string, file, text);
            written = ZVBool(FUNC(file_text_close, file));
        }
    } else if (mode == 2) {
        //> var map = ds_map_create();
        //> ds_map_set(map, "", file_ini_print(document));
        //> ds_map_secure_save(map, document.path);
        //> ds_map_destroy(map);
        ZVRValue map = FUNC(ds_map_create);
        FUNC(ds_map_set, map, L_empty, CALL(file_ini_print, document));
        written = FUNC(ds_map_secure_save, map, ZVAt(document, g_VAR_path)) >= 0;
        FUNC(ds_map_destroy, map);
    }
    if (!written) {
        ZVAt(document, g_VAR_changed) = true;
        ZVVQL_show_debug_message(L_file_ini_the_document_0c6ded29 + FUNC(string, ZVAt(document, g_VAR_path)));
    }
    return written;
}
}  // namespace

// Answers whether the document's file holds it (false when the write failed).
//> function file_ini_flush(document) {
//>     <the write-back of WriteBack above>
//> }
ZVRValue& vql_Script_file_ini_flush(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = WriteBack(self, other, arg[0]);
    return result;
}

//> function file_ini_close(document) {
//>     <the write-back of WriteBack above>
//>     file_ini_destroy(document);
//> }
ZVRValue& vql_Script_file_ini_close(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = WriteBack(self, other, arg[0]);
    CALL(file_ini_destroy, arg[0]);
    return result;
}

//> function file_ini_bind(document, path, secure) {
//>     var to = (argument_count > 1) ? path : undefined;
//>     var secure_mode = (argument_count > 2) ? secure : false;
//>     document.path = to;
//>     if (is_undefined(to)) document.mode = 0; else if (secure_mode) document.mode = 2; else document.mode = 1;
//>     document.changed = true;
//> }
ZVRValue& vql_Script_file_ini_bind(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    ZVRValue to = argc > 1 ? arg[1] : ZVRValue();
    ZVRValue secure = argc > 2 ? arg[2] : ZVRValue(false);
    ZVAt(arg[0], g_VAR_path) = to;
    if (to.Kind() == VALUE_UNDEFINED)
        ZVAt(arg[0], g_VAR_mode) = 0;
    else if (ZVBool(secure))
        ZVAt(arg[0], g_VAR_mode) = 2;
    else
        ZVAt(arg[0], g_VAR_mode) = 1;
    ZVAt(arg[0], g_VAR_changed) = true;
    return result;
}
