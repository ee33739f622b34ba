/*
 * Parses controller mapping lines into heap-allocated entries and keeps them in a singly linked
 * list that lookups scan from the head. Text from a buffer, a file or a single string goes through
 * CreateFromString and then Link, which is where the size limit, the entry count and the back
 * end's hook are handled. FindFromGUID turns a controller's raw GUID into hexadecimal text and
 * compares it with the stored first fields. The list owns its entries until ClearDatabase deletes
 * them.
 */
#include "runner/platform/gamepad_mapping.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/paths.h"
#include "runner/platform/regular_file.h"

SGamepadMapping* SGamepadMapping::s_pGPDatabaseEntries = nullptr;
GamepadMappingHooks g_GamepadMappingHooks;

// The ids index SGamepadMapping::targets, so they must stay within 0 to 20. The order of the rows
// is also the order in which ToString writes the controls.
const GamepadControlName g_GPName2Id[kGamepadControls] = {
    {"a", 0},
    {"b", 1},
    {"x", 2},
    {"y", 3},
    {"leftshoulder", 4},
    {"rightshoulder", 5},
    {"lefttrigger", 6},
    {"righttrigger", 7},
    {"guide", 8},
    {"start", 9},
    {"leftstick", 10},
    {"rightstick", 11},
    {"dpup", 12},
    {"dpdown", 13},
    {"dpleft", 14},
    {"dpright", 15},
    {"leftx", 16},
    {"lefty", 17},
    {"rightx", 18},
    {"righty", 19},
    {"back", 20},
};

namespace {

// The count must equal the length of the list: Link raises it and ClearDatabase sets it back to
// zero.
struct GamepadMappingFileState {
    int32_t databaseCount = 0;
    // Whether the refusal of a full database has been reported.
    bool fullReported = false;
};
GamepadMappingFileState g_gamepadMapping;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because the views are not null-terminated; equal lengths keep
    // strncasecmp inside both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A decimal number at text[*at]; its digits are consumed. Large values stop growing at the
// largest int32.
int32_t ReadNumber(std::string_view text, size_t* at) {
    // 64 bits leave room for one more digit after the largest int32, so the clamp below runs
    // before anything overflows. With no digit at the position the answer is 0 and the position
    // stays put, so "a" reads as axis 0.
    int64_t value = 0;
    while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') {
        value = value * 10 + (text[*at] - '0');
        if (value > INT32_MAX) value = INT32_MAX;
        ++*at;
    }
    return static_cast<int32_t>(value);
}

// Reads an optional sign, a kind letter and its numbers: "-a0" becomes axis 0 with the
// negative-half bit, "h0.4" hat 0 with mask 4. The result is built in a local entry and copied out
// only on success, so a refused value leaves the old target untouched. Characters after the parsed
// part are ignored.
bool ParseTarget(std::string_view value, SGamepadEntry* out) {
    size_t at = 0;
    int32_t modifiers = 0;
    if (at < value.size() && value[at] == '+') {
        modifiers = kTargetPositiveHalf;
        ++at;
    } else if (at < value.size() && value[at] == '-') {
        modifiers = kTargetNegativeHalf;
        ++at;
    }
    if (at >= value.size()) return false;
    char letter = value[at++];
    SGamepadEntry entry;
    switch (letter) {
        case 'a':
            entry.kind = kTargetAxis;
            entry.index = ReadNumber(value, &at);
            // The mark is added to a sign already read: "+a2~" gives 1 | 4 = 5.
            if (at < value.size() && value[at] == '~') modifiers |= kTargetInverted;
            break;
        case 'b':
            entry.kind = kTargetButton;
            entry.index = ReadNumber(value, &at);
            break;
        case 'h':
            entry.kind = kTargetHat;
            entry.index = ReadNumber(value, &at);
            // The dot is optional to the parser; "h0" has no digits left for the mask, which then
            // becomes 0.
            if (at < value.size() && value[at] == '.') ++at;
            entry.hatMask = ReadNumber(value, &at);
            break;
        default:
            return false;
    }
    entry.modifiers = modifiers;
    *out = entry;
    return true;
}

int32_t PlatformOf(std::string_view value) {
    if (EqualIgnoringCase(value, "windows")) return kGamepadPlatformWindows;
    if (EqualIgnoringCase(value, "mac os x")) return kGamepadPlatformMac;
    if (EqualIgnoringCase(value, "linux")) return kGamepadPlatformLinux;
    if (EqualIgnoringCase(value, "android")) return kGamepadPlatformAndroid;
    // A name not listed counts as Windows, so Find passes over the entry. A line with no platform
    // field at all keeps the default instead, the running platform.
    return kGamepadPlatformWindows;
}

const char* PlatformName(int32_t platform) {
    switch (platform) {
        case kGamepadPlatformMac:
            return "Mac OS X";
        case kGamepadPlatformAndroid:
            return "android";
        case kGamepadPlatformLinux:
            return "linux";
        default:
            return "Windows";
    }
}

int32_t ControlOf(std::string_view key) {
    for (const GamepadControlName& control : g_GPName2Id) {
        if (EqualIgnoringCase(key, control.name)) return control.id;
    }
    return -1;
}

// Puts a parsed entry at the head of the database; false (the entry deleted) when it is full.
bool Link(SGamepadMapping* entry, const char* line) {
    // Link takes ownership whatever the outcome, so a caller must not touch the entry after a
    // false answer.
    if (g_gamepadMapping.databaseCount >= kMostGamepadMappings) {
        if (!g_gamepadMapping.fullReported) {
            rel_csol->Output("Gamepad mapping database is full (%d entries); further mappings are ignored\n",
                             kMostGamepadMappings);
            g_gamepadMapping.fullReported = true;
        }
        delete entry;
        return false;
    }
    entry->inDatabase = true;
    entry->next = SGamepadMapping::s_pGPDatabaseEntries;
    SGamepadMapping::s_pGPDatabaseEntries = entry;
    ++g_gamepadMapping.databaseCount;
    // The hook receives the text as it was read, not the ToString form, and only once the entry
    // has been accepted.
    if (g_GamepadMappingHooks.lineAdded != nullptr) g_GamepadMappingHooks.lineAdded(line);
    return true;
}

SGamepadMapping* Find(const std::string& text) {
    for (SGamepadMapping* entry = SGamepadMapping::s_pGPDatabaseEntries; entry != nullptr;
         entry = entry->next) {
        // Entries for other platforms stay in the list and count towards the limit, but are
        // skipped here. Scanning from the head makes the latest line for a GUID win over earlier
        // ones.
        if (entry->platform == kRunningGamepadPlatform && EqualIgnoringCase(entry->guid, text)) return entry;
    }
    return nullptr;
}

std::string HexOf(const uint8_t* guid) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // The high half of each byte comes first, so 0x8b is written "8b".
        text += kDigits[guid[i] >> 4];
        text += kDigits[guid[i] & 15];
    }
    return text;
}

// The whole file, when it is a regular file within the size bound.
bool ReadWhole(const std::string& path, std::string* out) {
    RegularFile file(path.c_str(), kMostGamepadMappingFileBytes);
    if (!file.IsOpen()) {
        // A missing file is no error, since CreateFromFile may still try another folder; other
        // reasons for refusal are printed.
        if (file.Status() != RegularFileStatus::kMissing) {
            rel_csol->Output("Gamepad mappings not read: %s %s\n", path.c_str(), file.Problem().c_str());
        }
        return false;
    }
    out->resize(file.Size());
    return file.ReadAll(out->data());
}

}  // namespace

bool SGamepadEntry::FromString(const char* value) {
    return value != nullptr && ParseTarget(value, this);
}

SGamepadMapping* SGamepadMapping::CreateFromString(const char* line) {
    if (line == nullptr) return nullptr;
    std::string_view text(line);
    size_t first = text.find(',');
    if (first == std::string_view::npos) return nullptr;
    size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos) return nullptr;
    // The caller owns the new entry until it is passed to Link.
    auto* entry = new SGamepadMapping;
    entry->guid = text.substr(0, first);
    entry->name = text.substr(first + 1, second - first - 1);
    size_t at = second + 1;
    // The position may equal the size when the line ends in a comma; substr then gives an empty
    // field, which has no colon and ends the loop. After a last field without a comma the position
    // is size + 1.
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view field = text.substr(at, end - at);
        at = end + 1;
        size_t colon = field.find(':');
        if (colon == std::string_view::npos) break;
        std::string_view key = field.substr(0, colon), value = field.substr(colon + 1);
        if (EqualIgnoringCase(key, "platform")) {
            entry->platform = PlatformOf(value);
            continue;
        }
        int32_t control = ControlOf(key);
        // Unknown keys and empty values are skipped without a message. When a control appears
        // twice, the later value that parses replaces the earlier one.
        if (value.empty() || control < 0) continue;
        if (!ParseTarget(value, &entry->targets[control])) {
            rel_csol->Output("Unable to parse gamepad mapping value - %.*s", static_cast<int>(value.size()),
                             value.data());
        }
    }
    return entry;
}

std::string SGamepadMapping::ToString() const {
    // The platform is written even if the source line had none, and each field ends in a comma, as
    // in "dpdown:h0.4,".
    std::string text = guid + "," + name + ",platform:" + PlatformName(platform) + ",";
    for (const GamepadControlName& control : g_GPName2Id) {
        const SGamepadEntry& target = targets[control.id];
        if (target.kind == kTargetNone) continue;
        text += control.name;
        text += ':';
        switch (target.kind) {
            case kTargetAxis:
                text += "a" + std::to_string(target.index);
                break;
            case kTargetButton:
                text += "b" + std::to_string(target.index);
                break;
            default:
                text += "h" + std::to_string(target.index) + "." + std::to_string(target.hatMask);
                break;
        }
        text += ',';
    }
    return text;
}

int32_t SGamepadMapping::CreateFromFileAsString(const char* buffer, int64_t length) {
    if (buffer == nullptr) return 0;
    // A negative length is treated as zero, giving an empty text and no entries.
    std::string copy(buffer, static_cast<size_t>(length > 0 ? length : 0));
    int32_t added = 0;
    size_t at = 0;
    while (at < copy.size()) {
        size_t end = copy.find_first_of("\r\n", at);
        if (end == std::string::npos) end = copy.size();
        std::string line = copy.substr(at, end - at);
        // A whole run of line-end characters is skipped at once, so CR LF files and blank lines
        // need no special handling.
        at = copy.find_first_not_of("\r\n", end);
        if (at == std::string::npos) at = copy.size();
        if (line.empty() || line[0] == '#') continue;
        SGamepadMapping* entry = CreateFromString(line.c_str());
        if (entry == nullptr) {
            dbg_csol->Output("Unable to parse mapping string - %s\n", line.c_str());
            continue;
        }
        if (Link(entry, line.c_str())) ++added;
    }
    return added;
}

int32_t SGamepadMapping::CreateFromFile(const char* name) {
    std::string path, text;
    bool found = false;
    // A file read from the save area hides the one in the game folder; the two are not merged. The
    // game folder is tried only when that first read fails, and only if its path is absolute.
    if (SaveAreaPath(name, path)) found = ReadWhole(path, &text);
    if (!found) {
        const char* folder = GetFilePrePend();
        if (folder != nullptr && folder[0] == '/' && ResolveInsideFolder(folder, name, path)) {
            found = ReadWhole(path, &text);
        }
    }
    if (!found) return 0;
    return CreateFromFileAsString(text.data(), static_cast<int64_t>(text.size()));
}

SGamepadMapping* SGamepadMapping::FindFromGUID(const uint8_t* guid) {
    if (guid == nullptr) return nullptr;
    // An exact match wins even over a newer entry with the zeroed form.
    if (SGamepadMapping* exact = Find(HexOf(guid))) return exact;
    uint8_t generic[16];
    for (int i = 0; i < 16; ++i) generic[i] = guid[i];
    // Bytes 2 and 3 are hexadecimal digits 5 to 8, so a GUID starting "0300c3a2" is looked up
    // again as "03000000".
    generic[2] = generic[3] = 0;
    return Find(HexOf(generic));
}

MappingAddition SGamepadMapping::AddToDatabase(const char* line) {
    SGamepadMapping* entry = CreateFromString(line);
    if (entry == nullptr) return MappingAddition::kUnparsable;
    // On a false answer Link has already deleted the entry, so nothing is left to free here.
    return Link(entry, line) ? MappingAddition::kAdded : MappingAddition::kDatabaseFull;
}

void SGamepadMapping::ClearDatabase() {
    while (s_pGPDatabaseEntries != nullptr) {
        // The link is read before its entry is deleted. Pointers obtained earlier from
        // FindFromGUID are invalid after this loop.
        SGamepadMapping* next = s_pGPDatabaseEntries->next;
        delete s_pGPDatabaseEntries;
        s_pGPDatabaseEntries = next;
    }
    g_gamepadMapping.databaseCount = 0;
    // Lets a refilled database report once more when it becomes full.
    g_gamepadMapping.fullReported = false;
}

int32_t SGamepadMapping::DatabaseCount() {
    return g_gamepadMapping.databaseCount;
}

// The order sets precedence: entries go in at the head, so for the same GUID the environment
// variable beats the file, and the file beats the built-in text.
void GamepadMappings_LoadAtStart() {
    SGamepadMapping::CreateFromFileAsString(pGameControllDB, static_cast<int64_t>(strlen(pGameControllDB)));
    SGamepadMapping::CreateFromFile("gamecontrollerdb.txt");
    const char* environment = getenv("SDL_GAMECONTROLLERCONFIG");
    if (environment != nullptr) SGamepadMapping::AddToDatabase(environment);
}
