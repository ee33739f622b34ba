// What the runner was asked to do on its command line (and the few options.ini settings that share
// an option). Every floor reads these; the command-line parser (run/command_line.cpp) writes them.
#pragma once

#include <cstdint>

struct CommandLineOptions {
    bool debugMode = false;           // "-debug" (before "-game"), or "Debug" in options.ini
    bool traceCalls = false;          // "-trace": the interpreter traces calls
    bool vmDebugOutput = false;       // "-vmtrace"
    bool externalCalls = true;        // cleared by "-ext"
    bool useInterpreter = true;       // cleared by "-oldexec"
    bool noAudio = false;             // "-noaudio"
    bool inAWindow = false;           // "-inawindow": full screen is never switched on
    bool crashDump = false;           // "-minidump", "-fullminidump", "-headless"; read by nothing
    bool fullCrashDump = false;       // "-fullminidump"; read by nothing
    char* crashDumpFolder = nullptr;  // "-minidumpdir"; read by nothing
    char* exitGameName = nullptr;     // "-exit": the game to run after this one
    char* dirOption = nullptr;        // "-dir"; read by nothing
    char* zvDebugPath = nullptr;      // "-zvdebugpath"; read by nothing
    bool recordInput = false;         // "-record"
    char* recordFileName = nullptr;
    bool playbackInput = false;  // "-playback"
    char* playbackFileName = nullptr;
    bool communityContent = false;  // "-steam", or bit 12 of the header's window flags
    bool softwareOption = false;    // "-software"; read by nothing
    bool manualClear = false;       // "-intel": the renderer clears the frame buffer itself
    int32_t perfDisplayFlags = 0;   // 2 on-screen performance display, 16 audio display; the options and
                                    // several builtins set it too
    bool networkDebug = false;  // "-networkdebug": sent and received bytes are dumped on the debug console
    bool vanillaGFX = false;    // "-vanillaGFX"; read by nothing
    bool physicsDebugDraw = false;    // "-debug"
    char* profileDumpFile = nullptr;  // "-profiledump" file...
    int32_t profileDumpInterval = 0;  // ...and interval
    bool windowDisabled = false;      // "-headless": no window and no splash
    bool vbMethodOverride = false;    // "-multivb", "-novb"; read by nothing
    bool singleDynamicVB = true;      // cleared by "-multivb"; read by nothing
    bool userPointerDrawing = false;  // "-novb"; read by nothing
    bool compressTextures = false;    // "-compresstextures"; read by nothing
    bool manualVSync = false;         // "-manualvsync"; read by nothing
    bool noDirectInput = false;       // "-nodirectinput"; read by nothing
    bool runTest = false;             // "-runTest"
    bool headless = false;            // "-headless": no window and no error window
    bool gameNameCut = false;         // the "-game" name was longer than a command-line token holds
};
extern CommandLineOptions g_CommandLineOptions;
