/*
 * Finds the assets the game's sources and tables refer to by number and checks them against the
 * development data. The sources are searched as text, not parsed, so the patterns depend on how
 * the game's code is laid out. ReadGameNames feeds the files to a GameNameReader, whose AddSource
 * and AddTable only collect; Names then resolves constants and follows calls between functions,
 * which has to wait until the last file is in. CheckGameNames compares the result with the data
 * tables and reports what is missing or differs.
 */
#include "tools/devdata/game_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace devdata {

// The path must equal the name ReadGameNames builds, "game/" and the relative path with forward
// slashes. The number is the zero-based place in a cell that lists several values, so 8 takes the
// ninth; -1 takes the whole cell.
const std::vector<AssetColumn> kGameAssetColumns = {
    // The item table's cells: label, kind, price, damage, time, chance, type, hands, sound, ...
    {"game/databases/item_table.tsv", "value", 8, AssetKind::kSound},
    // The ending's jingle.
    {"game/endings/ending_roster.tsv", "sound", -1, AssetKind::kSound},
};

namespace {

// The most bytes one file of the game folder may have; a larger one is no game source.
constexpr std::uintmax_t kMostFileBytes = 8u << 20;

// `argument` counts from 0 after the leading self and other: an object passed after x and y is
// argument 2.
struct AssetCall {
    const char* function;
    AssetKind kind;
    size_t argument;  // its position, self and other left out
};
// Functions are matched by their exact name, and a call to one that is not listed here is ignored.
const AssetCall kAssetCalls[] = {
    {"draw_sprite", AssetKind::kSprite, 0},
    {"draw_sprite_ext", AssetKind::kSprite, 0},
    {"draw_sprite_part", AssetKind::kSprite, 0},
    {"draw_sprite_part_ext", AssetKind::kSprite, 0},
    {"draw_sprite_stretched", AssetKind::kSprite, 0},
    {"draw_sprite_stretched_ext", AssetKind::kSprite, 0},
    {"draw_sprite_tiled", AssetKind::kSprite, 0},
    {"draw_sprite_tiled_ext", AssetKind::kSprite, 0},
    {"draw_sprite_tiled_area", AssetKind::kSprite, 0},
    {"draw_sprite_tiled_area_ext", AssetKind::kSprite, 0},
    {"draw_sprite_general", AssetKind::kSprite, 0},
    {"draw_sprite_pos", AssetKind::kSprite, 0},
    {"sprite_get_number", AssetKind::kSprite, 0},
    {"sprite_get_width", AssetKind::kSprite, 0},
    {"sprite_get_height", AssetKind::kSprite, 0},
    {"sprite_get_xoffset", AssetKind::kSprite, 0},
    {"sprite_get_yoffset", AssetKind::kSprite, 0},
    {"sprite_get_texture", AssetKind::kSprite, 0},
    {"audio_play_sound", AssetKind::kSound, 0},
    {"audio_play_sound_ext", AssetKind::kSound, 0},
    {"audio_play_sound_at", AssetKind::kSound, 0},
    {"audio_stop_sound", AssetKind::kSound, 0},
    {"audio_is_playing", AssetKind::kSound, 0},
    {"audio_pause_sound", AssetKind::kSound, 0},
    {"audio_resume_sound", AssetKind::kSound, 0},
    {"audio_sound_length", AssetKind::kSound, 0},
    {"draw_set_font", AssetKind::kFont, 0},
    {"room_goto", AssetKind::kRoom, 0},
    {"instance_create", AssetKind::kObject, 2},
    {"instance_create_depth", AssetKind::kObject, 3},
    {"instance_create_layer", AssetKind::kObject, 3},
    {"instance_exists", AssetKind::kObject, 0},
    {"instance_number", AssetKind::kObject, 0},
    {"instance_find", AssetKind::kObject, 0},
};

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::kSprite:
            return "sprite";
        case AssetKind::kSound:
            return "sound";
        case AssetKind::kFont:
            return "font";
        case AssetKind::kRoom:
            return "room";
        case AssetKind::kObject:
            return "object";
    }
    return "asset";
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Takes an optional minus and one to nine digits. Nine digits reach at most 999999999, so an
// accepted text always fits an int32_t and can be converted without a range check.
bool IsInteger(const std::string& text) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= start || text.size() > start + 9) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The text with every comment made blank (line breaks kept, so lines keep their numbers) and
// every string literal's contents made blank, so that neither is read as code.
std::string CodeOnly(const std::string& text) {
    // Characters are replaced and never removed, so an offset into the result is also valid in the
    // original text. AddSource relies on this when it passes such offsets to LineOf.
    std::string code = text;
    enum { kCode, kLine, kBlock, kString, kChar } state = kCode;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        char next = i + 1 < code.size() ? code[i + 1] : '\0';
        switch (state) {
            case kCode:
                // Only the first slash is blanked here; the character after it is blanked by the
                // comment state on the next step.
                if (c == '/' && next == '/')
                    state = kLine, code[i] = ' ';
                else if (c == '/' && next == '*')
                    state = kBlock, code[i] = ' ';
                else if (c == '"')
                    state = kString;
                else if (c == '\'')
                    state = kChar;
                break;
            case kLine:
                if (c == '\n')
                    state = kCode;
                else
                    code[i] = ' ';
                break;
            case kBlock:
                if (c == '*' && next == '/') {
                    code[i] = code[i + 1] = ' ';
                    ++i;
                    state = kCode;
                } else if (c != '\n') {
                    code[i] = ' ';
                }
                break;
            case kString:
            case kChar:
                // An escape is taken as a pair, so that an escaped quote does not end the literal.
                // An escaped line break stays, to keep the line count.
                if (c == '\\' && next != '\0') {
                    code[i] = ' ';
                    if (next != '\n') code[i + 1] = ' ';
                    ++i;
                } else if (c == (state == kString ? '"' : '\'')) {
                    state = kCode;
                } else if (c != '\n') {
                    code[i] = ' ';
                }
                break;
        }
    }
    return code;
}

// The arguments of the call whose opening parenthesis is at `open`, split at the commas outside
// brackets; `end` is set past the closing parenthesis.
std::vector<std::string> Arguments(const std::string& code, size_t open, size_t& end) {
    // The scan starts on the opening parenthesis itself, which brings the depth to 1, so only
    // commas at depth 1 separate arguments. "(self, f(a, b), 3)" gives "self", "f(a, b)" and "3",
    // while "()" gives one empty argument.
    std::vector<std::string> arguments;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < code.size(); ++i) {
        char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                arguments.push_back(Trim(code.substr(start, i - start)));
                end = i + 1;
                return arguments;
            }
        } else if (c == ',' && depth == 1) {
            arguments.push_back(Trim(code.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The call is never closed: no arguments are returned, so the caller records nothing for it.
    end = code.size();
    return {};
}

// Lines count from 1, as editors show them.
int LineOf(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The cells of a tab-separated line.
std::vector<std::string> Cells(const std::string& line) {
    // An empty cell at the very end of a line is not returned: "a\tb\t" gives two cells. Rows can
    // therefore be shorter than their header, and an index must be checked before use.
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(Trim(cell));
    return cells;
}

// The values of one cell that lists several (`"KATANA", "weapon", 6, ...`), split at the commas
// outside quotes and brackets.
std::vector<std::string> ListValues(const std::string& cell) {
    // Quotes stay part of the value, so a quoted number is not taken for an integer later. An
    // empty cell gives one empty value. AddSource uses the same split for the declarators of a
    // constexpr line.
    std::vector<std::string> values;
    std::string value;
    bool quoted = false;
    int depth = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (quoted) {
            if (c == '\\' && i + 1 < cell.size())
                value += cell[i++];
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            values.push_back(Trim(value));
            value.clear();
            continue;
        }
        value += c;
    }
    values.push_back(Trim(value));
    return values;
}

// The offsets of `needle` in `text`.
std::vector<size_t> Occurrences(const std::string& text, const char* needle) {
    std::vector<size_t> found;
    const size_t length = strlen(needle);
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + length))
        found.push_back(at);
    return found;
}

// The identifiers a text uses.
std::set<std::string> Words(const std::string& text) {
    // These are all identifiers of the text, whether called, read or declared; the callers pick
    // out those that mean something to them.
    std::set<std::string> words;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isalpha(c) || c == '_') {
            size_t end = i + 1;
            while (end < text.size() && (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            words.insert(text.substr(i, end - i));
            i = end;
        } else if (isdigit(c)) {
            while (i < text.size() && isalnum(static_cast<unsigned char>(text[i]))) ++i;
        } else {
            ++i;
        }
    }
    return words;
}

// Whether a regular expression matches `text` from `at` on, within a line's reach; the search is
// started only where a cheap find placed it.
bool MatchAt(const std::string& text, size_t at, size_t reach, const std::regex& pattern, std::smatch& match,
             std::string& window) {
    // The match points into `window`, so the caller must keep that string unchanged for as long as
    // it reads the match. Anything longer than `reach` is cut off and does not match.
    window = text.substr(at, reach);
    return std::regex_search(window, match, pattern, std::regex_constants::match_continuous);
}

}  // namespace

// Collects constants, asset calls, sprite assignments and function definitions from one source
// file, in separate searches over the same blanked text. Arguments are stored as written, because
// a constant they name may be defined in a file that has not been read yet.
void GameNameReader::AddSource(const std::string& path, const std::string& text) {
    const std::string code = CodeOnly(text);
    std::map<std::string, int64_t>& constants = m_constants[path];

    // Named constants: `constexpr int32_t kA = 1, kB = 2;`, and the objects of game_objects.
    static const std::regex kConstexpr(R"(constexpr\s+(?:int32_t|int64_t|int|uint32_t)\s+([^;]*);)");
    static const std::regex kOneConstant(R"(^\s*(\w+)\s*=\s*(-?\d+)\s*$)");
    // The block ends at the first closing brace after its start, so it is read whole only while
    // its constants are written without braces.
    const size_t objectsBegin = code.find("namespace game_objects {");
    const size_t objectsEnd =
        objectsBegin == std::string::npos ? std::string::npos : code.find('}', objectsBegin);
    std::smatch match;
    std::string window;
    for (size_t at : Occurrences(code, "constexpr ")) {
        if (!MatchAt(code, at, 4096, kConstexpr, match, window)) continue;
        for (const std::string& part : ListValues(match[1].str())) {
            std::smatch one;
            // Only a plain decimal value is taken; a constant computed from others is left out and
            // later counts as unresolved.
            if (!std::regex_match(part, one, kOneConstant)) continue;
            const int64_t value = std::stoll(one[2].str());
            // Constants of this block become object uses that carry a name, which CheckGameNames
            // compares with objects.tsv. They are not added to the constants that Names resolves.
            if (objectsBegin != std::string::npos && at > objectsBegin && at < objectsEnd) {
                m_objects.push_back({AssetKind::kObject, static_cast<int32_t>(value), one[1].str(),
                                     path + ":" + std::to_string(LineOf(text, at))});
            } else {
                constants[one[1].str()] = value;
            }
        }
    }

    // Asset calls: CALL(f, ...), FUNC(f, ...) and ZVVQL_f(self, ...).
    static const std::regex kMacroCall(R"((?:CALL|FUNC)\(\s*(\w+)\s*,)");
    static const std::regex kDirectCall(R"(ZVVQL_(\w+)\s*\()");
    // Records the asset argument of one call. The call is dropped when the function is not in
    // kAssetCalls or has too few arguments.
    auto call = [&](size_t at, const std::regex& pattern, bool macro) {
        // Skips a hit in the middle of a longer identifier, such as the "CALL(" in "MY_CALL(".
        if (at > 0 && (isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) return;
        if (!MatchAt(code, at, 256, pattern, match, window)) return;
        const std::string function = match[1].str();
        const AssetCall* known = nullptr;
        for (const AssetCall& asset : kAssetCalls)
            if (function == asset.function) known = &asset;
        if (known == nullptr) return;
        // A macro's arguments start at its own parenthesis, with the function name first. The
        // direct pattern ends on the parenthesis, so that is its last character:
        // "ZVVQL_room_goto(" is 16 long and opens at offset 15.
        const size_t open = macro ? code.find('(', at) : at + static_cast<size_t>(match.length(0)) - 1;
        size_t end = 0;
        std::vector<std::string> arguments = Arguments(code, open, end);
        if (macro && !arguments.empty()) arguments.erase(arguments.begin());  // the function
        // For "FUNC(instance_create, self, other, 10, 20, 4)" the name has gone by now, self and
        // other are skipped, and argument 2 is "4".
        size_t skip = 0;
        while (skip < arguments.size() && (arguments[skip] == "self" || arguments[skip] == "other")) ++skip;
        if (skip + known->argument < arguments.size())
            m_pending.push_back({known->kind, arguments[skip + known->argument], path, LineOf(text, at)});
    };
    for (const char* macro : {"CALL(", "FUNC("})
        for (size_t at : Occurrences(code, macro)) call(at, kMacroCall, true);
    for (size_t at : Occurrences(code, "ZVVQL_")) call(at, kDirectCall, false);

    // sprite_index given a value: ZVSpriteIndex(who) = ...;
    static const std::regex kSpriteSet(R"(ZVSpriteIndex\(\s*(\w+)\s*\)\s*=\s*([^;=][^;]*);)");
    // The pattern refuses a second equals sign, so comparisons are not taken for assignments.
    // Whatever stands before the semicolon is kept, and Names drops it if it is neither a number
    // nor a constant.
    for (size_t at : Occurrences(code, "ZVSpriteIndex(")) {
        if (MatchAt(code, at, 512, kSpriteSet, match, window))
            m_pending.push_back({AssetKind::kSprite, Trim(match[2].str()), path, LineOf(text, at)});
    }

    // Functions, with the names their bodies use: object events, scripts and helpers alike.
    static const std::regex kOwnSprite(
        R"(ZVSpriteIndex\(\s*self\s*\)|VAR\(\s*sprite_index\s*\)|\bdraw_self\b)");
    // The character after the equals sign must be something else, which leaves out comparisons.
    static const std::regex kSetsOwn(
        R"(ZVSpriteIndex\(\s*self\s*\)\s*=[^=]|VAR\(\s*sprite_index\s*\)\s*=[^=])");
    // The number at the end ties the event to the name right before it:
    // "vql_Object_oA_Draw_Draw_0" is the Draw event of "oA_Draw". The event names repeat the list
    // in function_table.cpp. A collision that ends in an object's name does not match.
    static const std::regex kEvent(
        R"(^vql_Object_(\w+?)_(Create|Destroy|Alarm|Step|Collision|Keyboard|Mouse|Other|Draw|KeyPress|KeyRelease|Trigger|CleanUp|Gesture|PreCreate)_\d+$)");
    static const std::regex kSetsOther(R"(g_VAR_sprite_index\s*\)\s*=[^=])");
    size_t at = 0;
    while (at < code.size()) {
        size_t lineEnd = code.find('\n', at);
        if (lineEnd == std::string::npos) lineEnd = code.size();
        const char first = code[at];
        // A definition starts at the line's start, its name before the first parenthesis, and
        // its body runs to the closing brace at a line's start.
        if (isalpha(static_cast<unsigned char>(first)) && code.compare(at, 9, "namespace") != 0) {
            // A parenthesis before the brace and no semicolon between mark a definition;
            // prototypes and plain variables fail one of these tests.
            const size_t brace = code.find('{', at), semicolon = code.find(';', at),
                         paren = code.find('(', at);
            if (brace != std::string::npos && paren < brace &&
                (semicolon == std::string::npos || brace < semicolon)) {
                // Walks back from the parenthesis over spaces, then over identifier characters,
                // which leaves the name without its return type.
                size_t nameEnd = paren;
                while (nameEnd > at && isspace(static_cast<unsigned char>(code[nameEnd - 1]))) --nameEnd;
                size_t nameBegin = nameEnd;
                while (nameBegin > at && (isalnum(static_cast<unsigned char>(code[nameBegin - 1])) ||
                                          code[nameBegin - 1] == '_'))
                    --nameBegin;
                // Relies on the layout: inner blocks are indented, so the first closing brace at a
                // line's start ends the function.
                size_t bodyEnd = code.find("\n}", brace);
                if (bodyEnd == std::string::npos) bodyEnd = code.size();
                const std::string name = code.substr(nameBegin, nameEnd - nameBegin);
                const std::string body = code.substr(brace, bodyEnd - brace);
                // Functions are kept by name alone. Helpers of the same name in different files
                // share one entry: their words are merged, a flag set by one stays set, and `file`
                // is the last one read.
                Function& function = m_functions[name];
                function.file = path;
                std::set<std::string> words = Words(body);
                function.calls.insert(words.begin(), words.end());
                // A cheap test on the words found, so the regular expressions run only on bodies
                // that mention a sprite.
                const bool sprite = words.count("ZVSpriteIndex") || words.count("sprite_index") ||
                                    words.count("g_VAR_sprite_index") || words.count("draw_self");
                function.setsOwnSprite =
                    function.setsOwnSprite || (sprite && std::regex_search(body, kSetsOwn));
                function.setsOtherSprite =
                    function.setsOtherSprite || (sprite && std::regex_search(body, kSetsOther));
                std::smatch event;
                if (std::regex_match(name, event, kEvent)) {
                    m_objectFunctions[event[1].str()].insert(name);
                    // The first Draw event found for an object is kept as the place to report;
                    // later ones do not replace it.
                    if (event[2].str() == "Draw" && sprite && std::regex_search(body, kOwnSprite) &&
                        !m_drawOwn.count(event[1].str()))
                        m_drawOwn[event[1].str()] = path + ":" + std::to_string(LineOf(text, at));
                }
                // Continues behind the closing brace, so lines inside the body are not examined as
                // definitions.
                at = bodyEnd + 2;
                continue;
            }
        }
        at = lineEnd + 1;
    }
}

// Reads a table line by line with two pieces of state: the header that names the current columns
// and the frame of the current event block. Columns are found by their header name, so their order
// in the table may change.
void GameNameReader::AddTable(const std::string& path, const std::string& text,
                              const std::vector<AssetColumn>& columns) {
    // May stay empty; the table is still read for its event blocks.
    std::vector<const AssetColumn*> mine;
    for (const AssetColumn& column : columns)
        if (path == column.table) mine.push_back(&column);
    std::vector<std::string> header;
    std::string frame;  // the frame an event block's rows call
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line was counted before this test, so reported numbers match the file even after
        // blank and comment lines.
        if (Trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Cells(line);
        // Any other line that starts with @ empties the frame and so ends an event block.
        if (line[0] == '@') {
            // "@events	Frame = Create_0": each row's object's event calls the frame.
            frame =
                cells.size() > 1 && cells[0] == "@events" ? Trim(cells[1].substr(0, cells[1].find('='))) : "";
            continue;
        }
        // A header ends with the source column; the rows under it follow its columns.
        if (!cells.empty() && cells.back() == "source") {
            header = cells;
            continue;
        }
        // The frame is stored as one of the object's functions, so that an object whose event
        // calls a sprite-setting frame counts as having a sprite.
        if (!frame.empty() && !header.empty() && header[0] == "object" && !cells.empty())
            m_objectFunctions[cells[0]].insert(frame);
        for (const AssetColumn* column : mine) {
            auto at = std::find(header.begin(), header.end(), column->column);
            if (at == header.end()) continue;
            size_t index = static_cast<size_t>(at - header.begin());
            // The row may be shorter than its header, since trailing empty cells are not returned.
            if (index >= cells.size()) continue;
            std::string cell = cells[index];
            if (column->element >= 0) {
                std::vector<std::string> values = ListValues(cell);
                if (static_cast<size_t>(column->element) >= values.size()) continue;
                cell = values[static_cast<size_t>(column->element)];
            }
            // Text and empty cells are no asset index and are passed over without a problem.
            if (IsInteger(cell)) m_pending.push_back({column->kind, cell, path, number});
        }
    }
}

// Turns what was collected into the final result and changes nothing in the reader. It gives
// complete results only after the last AddSource and AddTable, since constants and calls are
// looked up across files.
GameNames GameNameReader::Names() const {
    GameNames names;
    // A constant by name: the file's own, then its folder's, then the only value it has anywhere.
    auto resolve = [&](const std::string& file, std::string name, int64_t& value) {
        // A qualifier is dropped and the last part looked up alone: "sounds::kBell" becomes
        // "kBell".
        size_t scope = name.rfind("::");
        if (scope != std::string::npos) name = name.substr(scope + 2);
        auto own = m_constants.find(file);
        if (own != m_constants.end() && own->second.count(name)) {
            value = own->second.at(name);
            return true;
        }
        const std::string folder = std::filesystem::path(file).parent_path().string();
        // Sets of values, not of files: two files that both define kDoor as 4 agree, while 4 in
        // one and 5 in another leave it unresolved.
        std::set<int64_t> inFolder, anywhere;
        for (const auto& [other, constants] : m_constants) {
            auto found = constants.find(name);
            if (found == constants.end()) continue;
            anywhere.insert(found->second);
            if (std::filesystem::path(other).parent_path().string() == folder) inFolder.insert(found->second);
        }
        // A name that has conflicting values within the folder fails here; the wider search is
        // used only if the folder does not define it.
        const std::set<int64_t>& values = inFolder.empty() ? anywhere : inFolder;
        if (values.size() != 1) return false;
        value = *values.begin();
        return true;
    };
    static const std::regex kConstantName(R"(^(?:\w+::)*k[A-Z]\w*$)");
    for (const Pending& pending : m_pending) {
        AssetUse use{pending.kind, -1, "", pending.file + ":" + std::to_string(pending.line)};
        const std::string& argument = pending.argument;
        int64_t value = 0;
        // Only numbers and k-constants can be resolved from text. Variables and expressions are
        // passed over silently, because their value is known only when the game runs.
        if (IsInteger(argument)) {
            value = std::stoll(argument);
        } else if (!std::regex_match(argument, kConstantName) || !resolve(pending.file, argument, value)) {
            continue;
        }
        // A negative index is "none" where the game passes one (no sprite, no object).
        if (value < 0) continue;
        use.index = static_cast<int32_t>(value);
        names.uses.push_back(std::move(use));
    }
    names.uses.insert(names.uses.end(), m_objects.begin(), m_objects.end());
    names.drawOwnSprite = m_drawOwn;
    // The functions that set their instance's sprite, themselves or through one they call (a
    // script is called by its name without the prefix).
    std::set<std::string> setters;
    // Start with the functions that assign their own sprite; the loop below adds their callers.
    for (const auto& [name, function] : m_functions)
        if (function.setsOwnSprite) setters.insert(name);
    // Repeats until a pass adds nothing, since a new setter can make its own callers setters. The
    // set only grows and is limited by the number of functions, so the loop ends even when
    // functions call each other in a circle.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, function] : m_functions) {
            if (setters.count(name)) continue;
            for (const std::string& called : function.calls) {
                // A body that names "show" matches the entry "vql_Script_show" through the second
                // test; helpers match through the first.
                if (setters.count(called) || setters.count("vql_Script_" + called)) {
                    setters.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    // An instance's sprite set by the code that made it: every object that code names, by name
    // or by a constant of its index.
    std::map<int32_t, std::string> objectNames;
    for (const AssetUse& object : m_objects) objectNames[object.index] = object.name;
    for (const auto& [name, function] : m_functions) {
        if (!function.setsOtherSprite) continue;
        for (const std::string& called : function.calls) {
            // Every identifier of the body goes in, not just objects. The extra names do no harm,
            // as CheckGameNames looks the set up by object name only.
            names.setOwnSprite.insert(called);
            int64_t value = 0;
            if (std::regex_match(called, kConstantName) && resolve(function.file, called, value) &&
                objectNames.count(static_cast<int32_t>(value)))
                names.setOwnSprite.insert(objectNames[static_cast<int32_t>(value)]);
        }
    }
    // An object counts as setting its own sprite when one of its events, or a frame its event
    // block names, is among the setters.
    for (const auto& [object, functions] : m_objectFunctions)
        for (const std::string& function : functions)
            if (setters.count(function)) names.setOwnSprite.insert(object);
    return names;
}

// Reads the folder's .cpp, .h and .tsv files into one reader and returns what it found. Problems
// are reported and reading goes on, so the result may cover only part of the folder.
GameNames ReadGameNames(const std::string& gameFolder, Problems& problems) {
    GameNameReader reader;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The forms with an error code do not throw. An error ends the walk and is reported, and the
    // files found up to then are still read.
    for (std::filesystem::recursive_directory_iterator it(gameFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error) problems.Add("the game folder " + gameFolder + " could not be read: " + error.message());
    // Directory order is not defined. Sorting makes the "first place" in the reports, and the file
    // kept for functions of the same name, the same on every run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string extension = file.extension().string();
        if (extension != ".cpp" && extension != ".h" && extension != ".tsv") continue;
        // This prefix and the forward slashes are what the paths in kGameAssetColumns are compared
        // with.
        const std::string name =
            "game/" + std::filesystem::relative(file, gameFolder, error).generic_string();
        // A file whose size cannot be read is refused here as well.
        if (std::filesystem::file_size(file, error) > kMostFileBytes || error) {
            problems.Add(name + ": too large to be a game source");
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (extension == ".tsv")
            reader.AddTable(name, text, kGameAssetColumns);
        else
            reader.AddSource(name, text);
    }
    return reader.Names();
}

// Reports assets the game uses that the tables lack, objects whose name differs between game and
// data, and objects that draw their own sprite without ever getting one.
void CheckGameNames(const DevData& data, const GameNames& names, Problems& problems) {
    struct Range {
        const char* table;
        size_t count;
    };
    // The row count serves as the limit because the tables' indices run from 0 without gaps, which
    // CheckDevData verifies. With 40 sprites, 39 is known and 40 is missing.
    auto range = [&](AssetKind kind) -> Range {
        switch (kind) {
            case AssetKind::kSprite:
                return {"sprites.tsv", data.sprites.size()};
            case AssetKind::kSound:
                return {"sounds.tsv", data.sounds.size()};
            case AssetKind::kFont:
                return {"fonts.tsv", data.fonts.size()};
            case AssetKind::kRoom:
                return {"rooms.tsv", data.rooms.size()};
            case AssetKind::kObject:
                return {"objects.tsv", data.objects.size()};
        }
        return {"", 0};
    };
    // One line per missing asset, with the first place that names it and how many do.
    std::map<std::pair<int, int32_t>, std::pair<std::string, int>> missing;
    for (const AssetUse& use : names.uses) {
        const Range known = range(use.kind);
        if (use.index < 0 || static_cast<size_t>(use.index) >= known.count) {
            // A new entry starts with a count of 0, so the place is stored on the first use only
            // and later uses just raise the count.
            auto& entry = missing[{static_cast<int>(use.kind), use.index}];
            if (entry.second++ == 0) entry.first = use.where;
            continue;
        }
        // Only the constants of game_objects carry a name; uses found in calls have an index alone
        // and skip this comparison.
        if (use.kind == AssetKind::kObject && !use.name.empty() &&
            data.objects[static_cast<size_t>(use.index)].name != use.name) {
            problems.Add(use.where + ": object " + std::to_string(use.index) + " is \"" + use.name +
                         "\" to the game, \"" + data.objects[static_cast<size_t>(use.index)].name +
                         "\" in objects.tsv");
        }
    }
    // The map orders the lines by kind and then by index, whatever order the uses were found in.
    for (const auto& [key, entry] : missing) {
        const AssetKind kind = static_cast<AssetKind>(key.first);
        const Range known = range(kind);
        std::string line = entry.first + ": " + KindName(kind) + " " + std::to_string(key.second) +
                           " is not in " + known.table + " (" + std::to_string(known.count) + " rows)";
        // The first place is already in the line, so three uses read as "2 more places name it".
        if (entry.second > 1) line += "; " + std::to_string(entry.second - 1) + " more places name it";
        problems.Add(line);
    }

    for (const auto& [name, where] : names.drawOwnSprite) {
        int32_t index = data.ObjectIndex(name);
        if (index < 0) continue;  // the function table's check names an unknown object
        // A sprite of its own in the data, or code of its own or a parent's that gives it one.
        bool sets = data.objects[static_cast<size_t>(index)].sprite != -1;
        // Limits the climb to the number of objects, so parents that form a circle cannot keep it
        // going. It normally ends at an object whose parent is not found. Parents are asked only
        // for code that sets a sprite; the sprite in their own row is not considered.
        size_t steps = 0;
        for (int32_t at = index; at >= 0 && !sets && steps++ < data.objects.size();
             at = data.ObjectIndex(data.objects[static_cast<size_t>(at)].parent))
            sets = names.setOwnSprite.count(data.objects[static_cast<size_t>(at)].name) != 0;
        if (!sets) {
            problems.Add("objects.tsv: object " + std::to_string(index) + " \"" + name +
                         "\" draws its own sprite (" + where + ") and has none");
        }
    }
}

}  // namespace devdata
