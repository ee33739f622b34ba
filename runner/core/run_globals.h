// The classic game-wide run state: score, lives and health with their captions, the cursor, the
// current view and the application surface. INITIALIZE_Run_Global gives them their start values;
// the built-in variables and the game-state save read and write them.
//
// The high-score table that shares this start-up hook is not here yet.
#pragma once

#include <cstdint>

#include "runner/core/ref_string.h"

struct RunGlobals {
    bool paused = false;
    bool exit = false;
    int32_t score = 0;
    bool scoreShowCaption = true;
    bool scoreShowCaptionSet = false;  // show_score has been written
    RefString* scoreCaption = nullptr;
    int32_t lives = -1;
    bool livesShowCaption = false;
    RefString* livesCaption = nullptr;
    double health = 100.0;
    bool healthShowCaption = false;
    RefString* healthCaption = nullptr;  // "Health: " after start-up
    int32_t currentView = 0;
    bool secureMode = false;
    int32_t cursorSprite = -1;
    int32_t cursorSubimage = 0;
    bool drawAutomatic = true;
    int32_t applicationSurface = static_cast<int32_t>(0xFEEEDEADu);  // no surface yet
    bool applicationSurfaceAutodraw = true;
    int32_t newApplicationWidth = -1;
    int32_t newApplicationHeight = -1;
    bool newApplicationSize = false;
    int32_t mouseTimer = -1;
};
extern RunGlobals g_RunGlobals;

// The start values (captions released first); the transition kind becomes 0.
void INITIALIZE_Run_Global();
// Releases the captions.
void FINALIZE_Run_Global();
// Replaces a caption holder: the new one gains a reference, the old one loses one.
void SetRunCaption(RefString*& caption, RefString* holder);
