// The runner options of "options.ini" beside the game file: section "Mac" names the game for
// the platform, gives its version, restricts the orientations and switches debug mode and call
// tracing; any section may name a native library to initialise before graphics start.
#pragma once

#include <cstdint>

class IniFile;

// The parsed "options.ini" (null when there is none) and its path.
extern IniFile* g_pGameINI;

// Version numbers of section "Mac" ("MajorVersion", "MinorVersion", "BuildVersion").
extern int32_t g_OptionsMajorVersion;
extern int32_t g_OptionsMinorVersion;
extern int32_t g_OptionsBuildVersion;
// Allowed orientations (all allowed until the options restrict them).
extern bool g_fOrientLandscape;
extern bool g_fOrientPortrait;
extern bool g_fOrientLandscapeFlipped;
extern bool g_fOrientPortraitFlipped;

// Applies the options. A missing key keeps the value it would set.
void Platform_Setup(IniFile* ini);
// Frees g_pGameINI.
void Platform_Free();
