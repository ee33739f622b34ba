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
    bool communityContent = false;    // "-steam", or bit 12 of the header's window flags
    bool softwareOption = false;      // "-software"; read by nothing
    bool manualClear = false;         // "-intel": the renderer clears the frame buffer itself
    int32_t perfDisplayFlags = 0;     // 2 on-screen performance display, 16 audio display
    bool networkDebug = false;        // "-networkdebug"
    bool vanillaGFX = false;          // "-vanillaGFX"; read by nothing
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

// The names the rest of the runner knows the options by. Names are allocated copies, or null.
inline bool& g_fDebugMode = g_CommandLineOptions.debugMode;
inline bool& g_fTraceCalls = g_CommandLineOptions.traceCalls;
inline bool& g_fVMDebugOutput = g_CommandLineOptions.vmDebugOutput;
inline bool& g_fExternalCalls = g_CommandLineOptions.externalCalls;
inline bool& g_fUseInterpreter = g_CommandLineOptions.useInterpreter;
inline bool& g_fNoAudio = g_CommandLineOptions.noAudio;
inline bool& g_fInAWindow = g_CommandLineOptions.inAWindow;
inline bool& g_fCrashDump = g_CommandLineOptions.crashDump;
inline bool& g_fFullCrashDump = g_CommandLineOptions.fullCrashDump;
inline char*& g_pCrashDumpFolder = g_CommandLineOptions.crashDumpFolder;
inline char*& g_pExitGameName = g_CommandLineOptions.exitGameName;
inline char*& g_pDirOption = g_CommandLineOptions.dirOption;
inline char*& g_pZVDebugPath = g_CommandLineOptions.zvDebugPath;
inline bool& g_fRecordInput = g_CommandLineOptions.recordInput;
inline char*& g_pRecordFileName = g_CommandLineOptions.recordFileName;
inline bool& g_fPlaybackInput = g_CommandLineOptions.playbackInput;
inline char*& g_pPlaybackFileName = g_CommandLineOptions.playbackFileName;
inline bool& g_fCommunityContent = g_CommandLineOptions.communityContent;
inline bool& g_fSoftwareOption = g_CommandLineOptions.softwareOption;
inline bool& g_fManualClear = g_CommandLineOptions.manualClear;
inline int32_t& g_PerfDisplayFlags = g_CommandLineOptions.perfDisplayFlags;
inline bool& g_fNetworkDebug = g_CommandLineOptions.networkDebug;
inline bool& g_fVanillaGFX = g_CommandLineOptions.vanillaGFX;
inline bool& g_fPhysicsDebugDraw = g_CommandLineOptions.physicsDebugDraw;
inline char*& g_pProfileDumpFile = g_CommandLineOptions.profileDumpFile;
inline int32_t& g_ProfileDumpInterval = g_CommandLineOptions.profileDumpInterval;
inline bool& g_fWindowDisabled = g_CommandLineOptions.windowDisabled;
inline bool& g_fVBMethodOverride = g_CommandLineOptions.vbMethodOverride;
inline bool& g_fSingleDynamicVB = g_CommandLineOptions.singleDynamicVB;
inline bool& g_fUserPointerDrawing = g_CommandLineOptions.userPointerDrawing;
inline bool& g_fCompressTextures = g_CommandLineOptions.compressTextures;
inline bool& g_fManualVSync = g_CommandLineOptions.manualVSync;
inline bool& g_fNoDirectInput = g_CommandLineOptions.noDirectInput;
inline bool& g_fRunTest = g_CommandLineOptions.runTest;
inline bool& g_fHeadless = g_CommandLineOptions.headless;
