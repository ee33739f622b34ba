// The runner options of "options.ini" beside the game file: section "Mac" names the game for
// the platform, gives its version, restricts the orientations and switches debug mode and call
// tracing; any section may name a native library to initialise before graphics start.
#pragma once

#include <cstdint>

class IniFile;

struct PlatformSetupState {
    // The parsed "options.ini" (null when there is none) and its path.
    IniFile* gameINI = nullptr;
    // Version numbers of section "Mac" ("MajorVersion", "MinorVersion", "BuildVersion").
    int32_t optionsMajorVersion = 0;
    int32_t optionsMinorVersion = 0;
    int32_t optionsBuildVersion = 0;
    // Allowed orientations (all allowed until the options restrict them).
    bool orientLandscape = true;
    bool orientPortrait = true;
    bool orientLandscapeFlipped = true;
    bool orientPortraitFlipped = true;
};
extern PlatformSetupState g_PlatformSetup;

// Applies the options. A missing key keeps the value it would set.
void Platform_Setup(IniFile* ini);
// Frees g_pGameINI.
void Platform_Free();
