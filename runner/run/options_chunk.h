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

// Option globals (the error-display, abort, copy-on-write and new-audio switches live with the
// areas that read them: run_globals.h, audio_chunks.h).
extern bool option_fullscreen;
extern bool option_interpolate;
extern bool option_noborder;
extern bool option_showcursor;
extern int32_t option_scale;
extern bool option_sizeable;
extern bool option_stayontop;
extern uint32_t option_windowcolor;
extern bool option_nobuttons;
extern bool option_freeze;
extern int32_t option_sync_vertex;
extern bool option_screenkey;
extern bool option_helpkey;
extern bool option_quitkey;
extern bool option_savekey;
extern bool option_screenshotkey;
extern bool option_closeesc;
extern int32_t option_priority;
extern bool option_showprogress;
extern bool option_loadtransparent;
extern int32_t option_loadalpha;
extern bool option_scaleprogress;
extern bool option_writeerrors;
extern bool option_variableerrors;
extern bool option_use_front_touch;
extern bool option_use_rear_touch;
extern uint8_t* option_WADloadimage;  // the loading image in the game data, or null
extern bool option_CreationEventOrder;
// g_Collision_Compatibility_Mode lives with the sprites (sprite_table.h).
// The named constants, in chunk order (copies of the texts).
extern int32_t option_const_numb;
extern char** option_const_name;
extern char** option_const_val;
// The game's version numbers, set by constants; the draw-colour constant sets Draw_Color and
// g_InitialDrawColor (runner/render/colours.h).
extern int32_t g_GameVersionMajor;
extern int32_t g_GameVersionMinor;

// The layout version of the current layout that is read.
constexpr int32_t kOptionLayoutVersion = 2;

// Defaults of every option; forgets the constants.
void Option_Init();
// Reads the chunk. False for a current-layout chunk of another layout version (the options keep
// their defaults) or after a recorded failure.
bool Option_Load(const GameDataChunk& chunk);
// Forgets the constant lists.
void Option_Quit();
