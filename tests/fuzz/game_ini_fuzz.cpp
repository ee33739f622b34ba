// Feeds arbitrary bytes to the game's own ini library above its scanner, as the custom-content
// readers use it on a player's file: the document parsed, every section and key listed and read
// (as text, number and whole number), printed, parsed again from the print and printed again, a
// few keys written, deleted and written back to a file, which is opened again. What a print keeps
// must read back: the second print is the first, every value reads the same from the printed
// text, and the written values read back from the file. No script error may escape, nothing may
// read or write outside its bounds, and no document is left behind.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/utilities/utilities.h"
#include "runner/core/global_objects.h"
#include "runner/core/script_array.h"
#include "tests/fuzz/game_boot.h"

namespace {

ZVRValue Run(PFUNC_ZVC_SCRIPT script, std::initializer_list<ZVRValue> args) {
    return RunGameScript(script, args);
}

std::string Text(const ZVRValue& value) {
    return ValueText(value);
}

ZVRValue Str(const std::string& text) {
    return ZVString(text.c_str());
}

std::vector<std::string> Names(const ZVRValue& array) {
    std::vector<std::string> names;
    if (array.Kind() != VALUE_ARRAY) return names;
    for (int32_t i = 0; i < Array_GetLength(array.pRefArray); ++i) names.push_back(Text(array[i]));
    return names;
}

// Ends the run when a property does not hold, saying which (and the texts concerned) first.
void Check(bool holds, const char* what, const std::string& first = "", const std::string& second = "") {
    if (holds) return;
    fprintf(stderr, "game_ini_fuzz: %s\n[%s]\n[%s]\n", what, first.c_str(), second.c_str());
    abort();
}

// The file the write-back wrote.
std::string Written(const std::string& file) {
    std::ifstream in(BootedSaveArea() + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 9;
        if (extra == 9 || (extra > 0 && lead < 0xC2) || text.size() - i <= extra) return false;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

struct Pair {
    std::string section, key, raw;
};

// Every section's every key with its raw value, in the library's order.
std::vector<Pair> Pairs(const ZVRValue& document) {
    std::vector<Pair> pairs;
    for (const std::string& section : Names(Run(vql_Script_file_ini_section_names, {document}))) {
        for (const std::string& key : Names(Run(vql_Script_file_ini_key_names, {document, Str(section)}))) {
            ZVRValue raw = Run(vql_Script_file_ini_read_raw, {document, Str(section), Str(key)});
            pairs.push_back({section, key, Text(raw)});
            // The typed reads give a number (the default when there is none to read).
            Check(!std::isnan(
                      ZVReal(Run(vql_Script_file_ini_read_real, {document, Str(section), Str(key), 7}))),
                  "a number read is no number", section, key);
            Run(vql_Script_file_ini_read_int, {document, Str(section), Str(key), 7});
            Run(vql_Script_file_ini_read_string, {document, Str(section), Str(key), Str("")});
        }
    }
    return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    BootedGame();
    std::string text(reinterpret_cast<const char*>(data), size);
    // A script string ends at its first zero byte, as a file read into one does.
    text = text.substr(0, text.find('\0'));

    ZVRValue document = Run(vql_Script_file_ini_parse, {Str(text)});
    std::vector<Pair> pairs = Pairs(document);
    std::string printed = Text(Run(vql_Script_file_ini_print, {document}));
    ZVRValue again = Run(vql_Script_file_ini_parse, {Str(printed)});
    // The game's string builtins take texts as UTF-8; what they make of other bytes is no round
    // trip of a text, so those texts are only read.
    if (IsUtf8(text)) {
        std::string reprinted = Text(Run(vql_Script_file_ini_print, {again}));
        // (The format has no escape for a backslash: a quoted text holding one may not read back,
        // and one that ends in a backslash escapes its closing quote and takes the lines after it.)
        bool backslash = printed.find('\\') != std::string::npos;
        Check(reprinted == printed || backslash, "a print parsed and printed again differs", printed,
              reprinted);
        for (const Pair& pair : pairs) {
            if (backslash) break;
            std::string raw =
                Text(Run(vql_Script_file_ini_read_raw, {again, Str(pair.section), Str(pair.key)}));
            Check(raw == pair.raw, "a value reads otherwise from the print", pair.key + "=" + pair.raw, raw);
        }
    }
    Run(vql_Script_file_ini_destroy, {again});

    // Edits, and a write-back to a file that is opened again.
    const std::string file = "fuzz.ovk";
    Run(vql_Script_file_ini_write_string, {document, Str("fuzz"), Str("word"), Str("plain words")});
    Run(vql_Script_file_ini_write_real, {document, Str("fuzz"), Str("number"), ZVRValue(2.5)});
    if (!pairs.empty()) {
        Run(vql_Script_file_ini_write_int, {document, Str(pairs[0].section), Str(pairs[0].key), ZVRValue(9)});
        Run(vql_Script_file_ini_key_delete, {document, Str(pairs.back().section), Str(pairs.back().key)});
        Run(vql_Script_file_ini_section_delete, {document, Str(pairs.back().section)});
    }
    Run(vql_Script_file_ini_bind, {document, Str(file)});
    Check(ZVBool(Run(vql_Script_file_ini_close, {document})), "the write-back failed");
    ZVRValue reopened = Run(vql_Script_file_ini_open, {Str(file)});
    std::string word =
        Text(Run(vql_Script_file_ini_read_string, {reopened, Str("fuzz"), Str("word"), Str("")}));
    // (A backslash the document holds may escape a quote of the file written back, as in a print.)
    if (printed.find('\\') == std::string::npos) {
        Check(word == "plain words", "a written text reads otherwise from the file", Written(file), word);
        Check(ZVReal(Run(vql_Script_file_ini_read_real, {reopened, Str("fuzz"), Str("number"), 0})) == 2.5,
              "a written number reads otherwise from the file", Written(file));
    }
    Run(vql_Script_file_ini_destroy, {reopened});
    std::remove((BootedSaveArea() + file).c_str());
    return 0;
}
