// The runner's command line: tokens and the options they set.
#pragma once

#include <cstdint>

// A token holds at most this many characters (the rest of a longer one is skipped), and at
// most this many tokens are recorded (later ones are still acted on, but not recorded).
constexpr int kMaxCmdTokenLength = 2046;
constexpr int kMaxCmdTokens = 100;

extern const char* g_pCommandLine;  // the whole text; owned by the platform layer
extern char g_CmdBuffer[4096];      // the token GetNextCmd extracted last
extern char* g_pArgV[kMaxCmdTokens];
extern int32_t g_nArgC;

// Extracts the token that starts at or after `position` into g_CmdBuffer and records a copy
// in g_pArgV; returns the position of the character that ended it. At the end of the text it
// records nothing and returns `position`; when only blanks remain it records an empty token
// and returns the position of the terminator. A double quote toggles quoting and is dropped.
int32_t GetNextCmd(int32_t position, const char* text);
// Resets the options, then reads every token of the text and applies the options it names.
void ProcessCommandLine(const char* text);
// Frees the recorded tokens and the names the options hold.
void FreeCommandLine();

// Options. Names are the options' own allocated copies, or null.
extern bool g_fDebugMode;              // "-debug" (before "-game"), or "Debug" in options.ini
extern bool g_fTraceCalls;             // "-trace": the interpreter traces calls
extern bool g_fVMDebugOutput;          // "-vmtrace"
extern bool g_fExternalCalls;          // cleared by "-ext"
extern bool g_fUseInterpreter;         // cleared by "-oldexec"
extern bool g_fNoAudio;                // "-noaudio"
extern bool g_fInAWindow;              // "-inawindow": full screen is never switched on
extern bool g_fCrashDump;              // "-minidump", "-fullminidump", "-headless"; read by nothing
extern bool g_fFullCrashDump;          // "-fullminidump"; read by nothing
extern char* g_pCrashDumpFolder;       // "-minidumpdir"; read by nothing
extern char* g_pExitGameName;          // "-exit": the game to run after this one
extern char* g_pDirOption;             // "-dir"; read by nothing
extern char* g_pZVDebugPath;           // "-zvdebugpath"; read by nothing
extern bool g_fRecordInput;            // "-record"
extern char* g_pRecordFileName;        //
extern bool g_fPlaybackInput;          // "-playback"
extern char* g_pPlaybackFileName;      //
extern bool g_fCommunityContent;       // "-steam", or bit 12 of the header's window flags
extern bool g_fSoftwareOption;         // "-software"; read by nothing
extern bool g_fManualClear;            // "-intel": the renderer clears the frame buffer itself
extern int32_t g_PerfDisplayFlags;     // 2 on-screen performance display, 16 audio display
extern bool g_fNetworkDebug;           // "-networkdebug"
extern bool g_fVanillaGFX;             // "-vanillaGFX"; read by nothing
extern bool g_fPhysicsDebugDraw;       // "-debug"
extern char* g_pProfileDumpFile;       // "-profiledump" file...
extern int32_t g_ProfileDumpInterval;  // ...and interval
extern bool g_fWindowDisabled;         // "-headless": no window and no splash
extern bool g_fVBMethodOverride;       // "-multivb", "-novb"; read by nothing
extern bool g_fSingleDynamicVB;        // cleared by "-multivb"; read by nothing
extern bool g_fUserPointerDrawing;     // "-novb"; read by nothing
extern bool g_fCompressTextures;       // "-compresstextures"; read by nothing
extern bool g_fManualVSync;            // "-manualvsync"; read by nothing
extern bool g_fNoDirectInput;          // "-nodirectinput"; read by nothing
extern bool g_fRunTest;                // "-runTest"
