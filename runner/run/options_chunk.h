// The game options of the chunk "OPTN": window and key behaviour (mostly only stored on this
// platform), the collision, sandbox and copy-on-write switches, and the game's named constants,
// two of which are settings ("@@SleepMargin", "@@DrawColour"). Option_Init sets the defaults at
// the start of every load pass.
//
// Current layout (first word negative): marker, layout version (only 2 is read), 64 flag bits,
// scale, window colour, 12 bytes not read, vertex sync, priority, 8 bytes not read, loading
// image, loading-image alpha, constant count N, then N pairs of name and value offsets.
// Older layout (first word 0 or more): 36 words of options, the constants from offset 144.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"
#include "runner/render/colours.h"
#include "runner/sprite/sprite_table.h"

struct ChunkOptions {
    // Option globals (the error-display, abort, copy-on-write and new-audio switches live with the
    // areas that read them: run_globals.h, audio_chunks.h).
    bool fullscreen = false;
    bool interpolate = false;
    bool noborder = false;
    bool showcursor = true;
    int32_t scale = 100;
    bool sizeable = false;
    bool stayontop = false;
    uint32_t windowcolor = 0xFFFFFF;
    bool nobuttons = false;
    bool freeze = false;
    int32_t sync_vertex = 0;
    bool screenkey = true;
    bool helpkey = true;
    bool quitkey = true;
    bool savekey = true;
    bool screenshotkey = true;
    bool closeesc = true;
    int32_t priority = 0;
    bool showprogress = true;
    bool loadtransparent = false;
    int32_t loadalpha = 255;
    bool scaleprogress = true;
    bool writeerrors = false;
    bool variableerrors = false;
    bool use_front_touch = false;
    bool use_rear_touch = false;
    uint8_t* WADloadimage = nullptr;  // the loading image in the game data, or null
    bool creationEventOrder = false;
    // g_Collision_Compatibility_Mode lives with the sprites (sprite_table.h).
    // The named constants, in chunk order (copies of the texts).
    int32_t const_numb = 0;
    char** const_name = nullptr;
    char** const_val = nullptr;
    // The game's version numbers, set by constants; the draw-colour constant sets Draw_Color and
    // g_InitialDrawColor (runner/render/colours.h).
    int32_t gameVersionMajor = 0;
    int32_t gameVersionMinor = 0;
};
extern ChunkOptions g_ChunkOptions;

// The layout version of the current layout that is read.
constexpr int32_t kOptionLayoutVersion = 2;

// Defaults of every option; forgets the constants.
void Option_Init();
// Reads the chunk. False for a current-layout chunk of another layout version (the options keep
// their defaults) or after a recorded failure.
bool Option_Load(const GameDataChunk& chunk);
// Forgets the constant lists.
void Option_Quit();
