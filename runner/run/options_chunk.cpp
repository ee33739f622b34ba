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

ChunkOptions g_ChunkOptions;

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
    for (int32_t i = 0; i < g_ChunkOptions.const_numb; ++i) {
        ZVStrFree(g_ChunkOptions.const_name[i]);
        ZVStrFree(g_ChunkOptions.const_val[i]);
    }
    ZVFree(g_ChunkOptions.const_name);
    ZVFree(g_ChunkOptions.const_val);
    g_ChunkOptions.const_name = nullptr;
    g_ChunkOptions.const_val = nullptr;
    g_ChunkOptions.const_numb = 0;
}

// The constants at the reader: a count, then pairs of name and value offsets.
bool ReadConstants(GameDataReader& reader) {
    ForgetConstants();
    uint32_t count = reader.Count(8);
    if (!reader.ok() || count == 0) return reader.ok();
    g_ChunkOptions.const_name = static_cast<char**>(ZVAlloc(count * sizeof(char*)));
    g_ChunkOptions.const_val = static_cast<char**>(ZVAlloc(count * sizeof(char*)));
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
            g_ChunkOptions.gameVersionMajor = DecimalToInt32(value);
        if (name != nullptr && strcmp(name, kVersionMinorConstant) == 0)
            g_ChunkOptions.gameVersionMinor = DecimalToInt32(value);
        g_ChunkOptions.const_name[g_ChunkOptions.const_numb] = ZVStrDup(name);
        g_ChunkOptions.const_val[g_ChunkOptions.const_numb] = ZVStrDup(value);
        ++g_ChunkOptions.const_numb;
    }
    if (g_ChunkOptions.const_numb == 0) ForgetConstants();  // settings only: no constant list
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

    g_ChunkOptions.fullscreen = Bit(flags, 0) && !g_CommandLineOptions.inAWindow;
    g_ChunkOptions.interpolate = Bit(flags, 1);
    g_AudioChunks.useNewAudio = Bit(flags, 2);
    g_ChunkOptions.noborder = Bit(flags, 3);
    g_ChunkOptions.showcursor = Bit(flags, 4);
    g_ChunkOptions.sizeable = Bit(flags, 5);
    g_ChunkOptions.stayontop = Bit(flags, 6);
    g_ChunkOptions.nobuttons = Bit(flags, 8);
    g_ChunkOptions.screenkey = Bit(flags, 9);
    g_ChunkOptions.helpkey = Bit(flags, 10);
    g_ChunkOptions.quitkey = Bit(flags, 11);
    g_ChunkOptions.savekey = Bit(flags, 12);
    g_ChunkOptions.screenshotkey = Bit(flags, 13);
    g_ChunkOptions.closeesc = Bit(flags, 14);
    g_ChunkOptions.freeze = Bit(flags, 15);
    g_ChunkOptions.showprogress = Bit(flags, 16);
    g_ChunkOptions.loadtransparent = Bit(flags, 17);
    g_ChunkOptions.scaleprogress = Bit(flags, 18);
    g_ChunkOptions.writeerrors = Bit(flags, 20);
    g_ErrorOptions.abortErrors = Bit(flags, 21);
    g_ChunkOptions.variableerrors = Bit(flags, 22);
    if (g_GameHeader.wadVersion >= kCreationOrderVersion) g_ChunkOptions.creationEventOrder = Bit(flags, 23);
    g_ChunkOptions.use_front_touch = Bit(flags, 24);
    g_ChunkOptions.use_rear_touch = Bit(flags, 25);
    g_SpriteSettings.collision_Compatibility_Mode = Bit(flags, 27);
    g_SaveAreaFiles.option_disablesandbox = Bit(flags, 28);
    g_ScriptArray.copyOnWriteEnabled = Bit(flags, 29);
    g_ChunkOptions.scale = scale;
    g_ChunkOptions.windowcolor = windowColour;
    g_ChunkOptions.sync_vertex = vertexSync;
    g_ChunkOptions.priority = priority;
    g_ChunkOptions.WADloadimage = LoadImage(loadImage);
    g_ChunkOptions.loadalpha = loadAlpha != 0 ? 1 : 0;
    return ReadConstants(reader);
}

bool LoadOlderLayout(GameDataReader& reader) {
    int32_t words[kOlderWords - 1];
    for (int32_t& word : words) word = reader.S32();
    if (!reader.ok()) return false;
    g_ChunkOptions.fullscreen = words[0] != 0 && !g_CommandLineOptions.inAWindow;
    g_ChunkOptions.interpolate = words[1] != 0;
    g_AudioChunks.useNewAudio = words[2] != 0;
    g_ChunkOptions.noborder = words[3] != 0;
    g_ChunkOptions.showcursor = words[4] != 0;
    g_ChunkOptions.scale = words[5];
    g_ChunkOptions.sizeable = words[6] != 0;
    g_ChunkOptions.stayontop = words[7] != 0;
    g_ChunkOptions.windowcolor = static_cast<uint32_t>(words[8]);
    g_ChunkOptions.nobuttons = words[13] != 0;
    g_ChunkOptions.sync_vertex = words[14];
    g_ChunkOptions.screenkey = words[15] != 0;
    g_ChunkOptions.helpkey = words[16] != 0;
    g_ChunkOptions.quitkey = words[17] != 0;
    g_ChunkOptions.savekey = words[18] != 0;
    g_ChunkOptions.screenshotkey = words[19] != 0;
    g_ChunkOptions.closeesc = words[20] != 0;
    g_ChunkOptions.priority = words[21];
    g_ChunkOptions.freeze = words[22] != 0;
    g_ChunkOptions.showprogress = words[23] != 0;
    g_ChunkOptions.WADloadimage = LoadImage(static_cast<uint32_t>(words[26]));
    g_ChunkOptions.loadtransparent = words[27] != 0;
    g_ChunkOptions.loadalpha = words[28];
    g_ChunkOptions.scaleprogress = words[29] != 0;
    g_ChunkOptions.writeerrors = words[31] != 0;
    g_ErrorOptions.abortErrors = words[32] != 0;
    g_ChunkOptions.variableerrors = words[33] != 0;
    if (g_GameHeader.wadVersion >= kCreationOrderVersion) g_ChunkOptions.creationEventOrder = words[34] != 0;
    g_ChunkOptions.use_front_touch = false;
    g_ChunkOptions.use_rear_touch = false;
    // Word 35, the constant count, opens the constant list.
    return !GameData_Failed() && ReadConstants(reader);
}
}  // namespace

void Option_Init() {
    g_ChunkOptions.fullscreen = false;
    g_ChunkOptions.interpolate = false;
    g_ChunkOptions.noborder = false;
    g_ChunkOptions.showcursor = true;
    g_ChunkOptions.scale = 100;
    g_ChunkOptions.sizeable = false;
    g_ChunkOptions.stayontop = false;
    g_ChunkOptions.windowcolor = 0xFFFFFF;
    g_ChunkOptions.nobuttons = false;
    g_ChunkOptions.freeze = false;
    g_ChunkOptions.sync_vertex = 0;
    g_ChunkOptions.screenkey = true;
    g_ChunkOptions.helpkey = true;
    g_ChunkOptions.quitkey = true;
    g_ChunkOptions.savekey = true;
    g_ChunkOptions.screenshotkey = true;
    g_ChunkOptions.closeesc = true;
    g_ChunkOptions.priority = 0;
    g_ChunkOptions.showprogress = true;
    g_ChunkOptions.loadtransparent = false;
    g_ChunkOptions.loadalpha = 255;
    g_ChunkOptions.scaleprogress = true;
    // option_displayerrors keeps what the command line left (true unless "-noerrors"): a user
    // who asked for no error window keeps it off for every game the runner loads.
    g_ChunkOptions.writeerrors = false;
    g_ErrorOptions.abortErrors = false;
    g_ChunkOptions.variableerrors = false;
    g_ChunkOptions.WADloadimage = nullptr;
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
