#include "runner/run/options_chunk.h"

#include <cstdlib>
#include <cstring>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/text_helpers.h"
#include "runner/platform/timing.h"
#include "runner/run/command_line.h"
#include "runner/run/header_chunk.h"

bool option_fullscreen = false;
bool option_interpolate = false;
bool option_noborder = false;
bool option_showcursor = true;
int32_t option_scale = 100;
bool option_sizeable = false;
bool option_stayontop = false;
uint32_t option_windowcolor = 0xFFFFFF;
bool option_nobuttons = false;
bool option_freeze = false;
int32_t option_sync_vertex = 0;
bool option_screenkey = true;
bool option_helpkey = true;
bool option_quitkey = true;
bool option_savekey = true;
bool option_screenshotkey = true;
bool option_closeesc = true;
int32_t option_priority = 0;
bool option_showprogress = true;
bool option_loadtransparent = false;
int32_t option_loadalpha = 255;
bool option_scaleprogress = true;
bool option_writeerrors = false;
bool option_variableerrors = false;
bool option_use_front_touch = false;
bool option_use_rear_touch = false;
uint8_t* option_WADloadimage = nullptr;
bool option_CreationEventOrder = false;
int32_t option_const_numb = 0;
char** option_const_name = nullptr;
char** option_const_val = nullptr;
int32_t g_GameVersionMajor = 0;
int32_t g_GameVersionMinor = 0;

namespace {
// Offsets in the current layout.
constexpr uint32_t kFlagsOffset = 8;
constexpr uint32_t kScaleOffset = 16;
constexpr uint32_t kVertexSyncOffset = 36;
constexpr uint32_t kLoadImageOffset = 52;
// The older layout: 36 words, the last of them the constant count.
constexpr uint32_t kOlderWords = 36;
// Header versions from which the creation event order is read.
constexpr int32_t kCreationOrderVersion = 5;

constexpr char kSleepMarginConstant[] = "@@SleepMargin";
constexpr char kDrawColourConstant[] = "@@DrawColour";
constexpr char kVersionMajorConstant[] = "VersionMajor";
constexpr char kVersionMinorConstant[] = "VersionMinor";

// A number in C notation (decimal, octal after "0", hexadecimal after "0x"); 0 for no text.
int64_t ParseNumber(const char* text) {
    return text != nullptr ? strtoll(text, nullptr, 0) : 0;
}

bool Bit(uint64_t flags, int bit) {
    return (flags >> bit) & 1;
}

// The loading image: an address inside the game data, or null.
uint8_t* LoadImage(uint32_t offset) {
    return g_GameData.Resolve(offset, 1, "OPTN loading image");
}

void ForgetConstants() {
    for (int32_t i = 0; i < option_const_numb; ++i) {
        ZVStrFree(option_const_name[i]);
        ZVStrFree(option_const_val[i]);
    }
    ZVFree(option_const_name);
    ZVFree(option_const_val);
    option_const_name = nullptr;
    option_const_val = nullptr;
    option_const_numb = 0;
}

// The constants at the reader: a count, then pairs of name and value offsets.
bool ReadConstants(GameDataReader& reader) {
    ForgetConstants();
    uint32_t count = reader.Count(8);
    if (!reader.ok() || count == 0) return reader.ok();
    option_const_name = static_cast<char**>(ZVAlloc(count * sizeof(char*)));
    option_const_val = static_cast<char**>(ZVAlloc(count * sizeof(char*)));
    for (uint32_t i = 0; i < count; ++i) {
        const char* name = reader.String();
        const char* value = reader.String();
        if (!reader.ok()) return false;
        if (name != nullptr && strcmp(name, kSleepMarginConstant) == 0) {
            g_Clock.sleepMargin = DecimalToInt32(value);
            continue;
        }
        if (name != nullptr && strcmp(name, kDrawColourConstant) == 0) {
            // Colours are 32-bit: a longer number keeps its low 32 bits.
            g_DrawColour.drawColour = g_DrawColour.initialDrawColour =
                static_cast<uint32_t>(static_cast<uint64_t>(ParseNumber(value)));
            continue;
        }
        if (name != nullptr && strcmp(name, kVersionMajorConstant) == 0)
            g_GameVersionMajor = DecimalToInt32(value);
        if (name != nullptr && strcmp(name, kVersionMinorConstant) == 0)
            g_GameVersionMinor = DecimalToInt32(value);
        option_const_name[option_const_numb] = ZVStrDup(name);
        option_const_val[option_const_numb] = ZVStrDup(value);
        ++option_const_numb;
    }
    if (option_const_numb == 0) ForgetConstants();  // settings only: no constant list
    return true;
}

bool LoadCurrentLayout(GameDataReader& reader) {
    reader.Seek(4);
    if (reader.S32() != kOptionLayoutVersion) return false;
    reader.Seek(kFlagsOffset);
    uint64_t flags = reader.U64();
    reader.Seek(kScaleOffset);
    int32_t scale = reader.S32();
    uint32_t windowColour = reader.U32();
    reader.Seek(kVertexSyncOffset);
    int32_t vertexSync = reader.S32();
    int32_t priority = reader.S32();
    reader.Seek(kLoadImageOffset);
    uint32_t loadImage = reader.U32();
    int32_t loadAlpha = reader.S32();
    if (!reader.ok()) return false;

    option_fullscreen = Bit(flags, 0) && !g_CommandLineOptions.inAWindow;
    option_interpolate = Bit(flags, 1);
    g_AudioChunks.useNewAudio = Bit(flags, 2);
    option_noborder = Bit(flags, 3);
    option_showcursor = Bit(flags, 4);
    option_sizeable = Bit(flags, 5);
    option_stayontop = Bit(flags, 6);
    option_nobuttons = Bit(flags, 8);
    option_screenkey = Bit(flags, 9);
    option_helpkey = Bit(flags, 10);
    option_quitkey = Bit(flags, 11);
    option_savekey = Bit(flags, 12);
    option_screenshotkey = Bit(flags, 13);
    option_closeesc = Bit(flags, 14);
    option_freeze = Bit(flags, 15);
    option_showprogress = Bit(flags, 16);
    option_loadtransparent = Bit(flags, 17);
    option_scaleprogress = Bit(flags, 18);
    option_writeerrors = Bit(flags, 20);
    g_ErrorOptions.abortErrors = Bit(flags, 21);
    option_variableerrors = Bit(flags, 22);
    if (g_GameHeader.wadVersion >= kCreationOrderVersion) option_CreationEventOrder = Bit(flags, 23);
    option_use_front_touch = Bit(flags, 24);
    option_use_rear_touch = Bit(flags, 25);
    g_SpriteSettings.collision_Compatibility_Mode = Bit(flags, 27);
    g_SaveAreaFiles.option_disablesandbox = Bit(flags, 28);
    g_ScriptArray.copyOnWriteEnabled = Bit(flags, 29);
    option_scale = scale;
    option_windowcolor = windowColour;
    option_sync_vertex = vertexSync;
    option_priority = priority;
    option_WADloadimage = LoadImage(loadImage);
    option_loadalpha = loadAlpha != 0 ? 1 : 0;
    return ReadConstants(reader);
}

bool LoadOlderLayout(GameDataReader& reader) {
    int32_t words[kOlderWords - 1];
    for (int32_t& word : words) word = reader.S32();
    if (!reader.ok()) return false;
    option_fullscreen = words[0] != 0 && !g_CommandLineOptions.inAWindow;
    option_interpolate = words[1] != 0;
    g_AudioChunks.useNewAudio = words[2] != 0;
    option_noborder = words[3] != 0;
    option_showcursor = words[4] != 0;
    option_scale = words[5];
    option_sizeable = words[6] != 0;
    option_stayontop = words[7] != 0;
    option_windowcolor = static_cast<uint32_t>(words[8]);
    option_nobuttons = words[13] != 0;
    option_sync_vertex = words[14];
    option_screenkey = words[15] != 0;
    option_helpkey = words[16] != 0;
    option_quitkey = words[17] != 0;
    option_savekey = words[18] != 0;
    option_screenshotkey = words[19] != 0;
    option_closeesc = words[20] != 0;
    option_priority = words[21];
    option_freeze = words[22] != 0;
    option_showprogress = words[23] != 0;
    option_WADloadimage = LoadImage(static_cast<uint32_t>(words[26]));
    option_loadtransparent = words[27] != 0;
    option_loadalpha = words[28];
    option_scaleprogress = words[29] != 0;
    option_writeerrors = words[31] != 0;
    g_ErrorOptions.abortErrors = words[32] != 0;
    option_variableerrors = words[33] != 0;
    if (g_GameHeader.wadVersion >= kCreationOrderVersion) option_CreationEventOrder = words[34] != 0;
    option_use_front_touch = false;
    option_use_rear_touch = false;
    // Word 35, the constant count, opens the constant list.
    return !GameData_Failed() && ReadConstants(reader);
}
}  // namespace

void Option_Init() {
    option_fullscreen = false;
    option_interpolate = false;
    option_noborder = false;
    option_showcursor = true;
    option_scale = 100;
    option_sizeable = false;
    option_stayontop = false;
    option_windowcolor = 0xFFFFFF;
    option_nobuttons = false;
    option_freeze = false;
    option_sync_vertex = 0;
    option_screenkey = true;
    option_helpkey = true;
    option_quitkey = true;
    option_savekey = true;
    option_screenshotkey = true;
    option_closeesc = true;
    option_priority = 0;
    option_showprogress = true;
    option_loadtransparent = false;
    option_loadalpha = 255;
    option_scaleprogress = true;
    // option_displayerrors keeps what the command line left (true unless "-noerrors"): a user
    // who asked for no error window keeps it off for every game the runner loads.
    option_writeerrors = false;
    g_ErrorOptions.abortErrors = false;
    option_variableerrors = false;
    option_WADloadimage = nullptr;
    ForgetConstants();
}

bool Option_Load(const GameDataChunk& chunk) {
    GameDataReader reader(g_GameData, chunk);
    int32_t marker = reader.S32();
    if (!reader.ok()) return false;
    reader.Seek(0);
    // The window colour goes to the window layer here once it exists.
    return marker < 0 ? LoadCurrentLayout(reader) : LoadOlderLayout(reader);
}

void Option_Quit() {
    ForgetConstants();
}
