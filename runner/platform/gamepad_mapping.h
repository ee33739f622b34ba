// The controller-mapping database: lines in SDL's game-controller mapping format, one per
// controller model, keyed by the controller's 16-byte GUID (32 hexadecimal digits) and a platform
// code, naming the raw axis, button or hat that carries each of 21 logical controls:
//
//     03000000c82d00000190000011010000,8Bitdo NES30 Pro,a:b0,b:b1,dpdown:h0.4,leftx:a0,
//         dpleft:-a0,lefty:a1~,platform:Linux,
//
// The database is a list with the newest entry first: at start-up the built-in text, then
// "gamecontrollerdb.txt" (save area, else the game folder), then SDL_GAMECONTROLLERCONFIG; scripts
// add lines later. Entries match the running platform, code 6 (Linux). Every line added is also
// handed to the back end (SDL applies what scripts read).
//
// The database is bounded: a mapping file is read up to 1 MB and the database holds at most
// 16384 entries (further lines are refused with one console line).
#pragma once

#include <cstdint>
#include <string>

// Platform codes of the "platform" field.
constexpr int32_t kGamepadPlatformWindows = 0;
constexpr int32_t kGamepadPlatformMac = 1;
constexpr int32_t kGamepadPlatformAndroid = 4;
constexpr int32_t kGamepadPlatformLinux = 6;
// The platform whose lines this program's database matches.
constexpr int32_t kRunningGamepadPlatform = kGamepadPlatformLinux;

constexpr int32_t kGamepadControls = 21;  // "a" ... "back"
constexpr int32_t kMostGamepadMappings = 16384;
constexpr int64_t kMostGamepadMappingFileBytes = 1 << 20;

enum GamepadTargetKind : int32_t { kTargetNone = 0, kTargetAxis = 1, kTargetButton = 2, kTargetHat = 3 };
// Modifier bits of a target.
constexpr int32_t kTargetPositiveHalf = 1;  // "+"
constexpr int32_t kTargetNegativeHalf = 2;  // "-"
constexpr int32_t kTargetInverted = 4;      // "~"

enum class MappingAddition { kAdded, kUnparsable, kDatabaseFull };

struct SGamepadEntry {
    int32_t kind = kTargetNone;
    int32_t index = -1;
    int32_t hatMask = -1;
    int32_t modifiers = 0;

    // Parses one value ("b3", "-a0", "a2~", "h0.4"); false for a letter other than a, b, h.
    bool FromString(const char* value);
};

struct SGamepadMapping {
    SGamepadMapping() = default;
    SGamepadMapping(const SGamepadMapping&) = delete;
    SGamepadMapping& operator=(const SGamepadMapping&) = delete;

    SGamepadMapping* next = nullptr;
    std::string guid;  // the first field, as written
    std::string name;
    int32_t platform = kRunningGamepadPlatform;
    bool inDatabase = false;  // pads never delete database entries
    SGamepadEntry targets[kGamepadControls];

    // One line, or null when it has fewer than two ",". Not put in the database.
    static SGamepadMapping* CreateFromString(const char* line);
    // The line in printed form (GUID, name, "platform:" and the platform's name, then each
    // control that has a target; the "+", "-" and "~" marks are not written).
    std::string ToString() const;
    // Adds every line of the text that parses (lines beginning with "#" skipped); how many.
    static int32_t CreateFromFileAsString(const char* buffer, int64_t length);
    // Reads the file from the save area, else from the game folder, and adds its lines; 0 when
    // it is in neither.
    static int32_t CreateFromFile(const char* name);
    // The first entry of the running platform whose GUID is the 32-digit text of `guid` (ignoring
    // case); then the same with GUID bytes 2 and 3 zeroed (the name checksum SDL puts there).
    static SGamepadMapping* FindFromGUID(const uint8_t* guid);
    // Parses one line and puts it at the head of the database (no message when it does not parse).
    static MappingAddition AddToDatabase(const char* line);
    // Deletes every entry (the end of the program, and tests).
    static void ClearDatabase();
    static int32_t DatabaseCount();

    static SGamepadMapping* s_pGPDatabaseEntries;
};

// The logical controls by name and number.
struct GamepadControlName {
    const char* name;
    int32_t id;
};
extern const GamepadControlName g_GPName2Id[kGamepadControls];

// The built-in mapping text (two comment lines, then Linux lines for the controller models the
// game expects).
extern const char* const pGameControllDB;

// What the back end is told of every line the database takes (SDL applies it as well).
struct GamepadMappingHooks {
    void (*lineAdded)(const char* line) = nullptr;
};
extern GamepadMappingHooks g_GamepadMappingHooks;

// The start-up loading: the built-in text, "gamecontrollerdb.txt", then SDL_GAMECONTROLLERCONFIG.
void GamepadMappings_LoadAtStart();
