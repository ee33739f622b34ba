// What the interaction builtins lend and borrow beyond the input state: the text drawing of the
// high-score table, the file-name whitelists the file windows add to, the double-click option,
// and the gesture builtins' registrar.
#pragma once

#include <deque>
#include <string>

// Minimal form: text drawing is not built yet; draw_highscore draws through these when installed
// (the current font, colour and alignment) and draws nothing otherwise.
struct HighScoreDrawHooks {
    void (*drawText)(float x, float y, const char* text) = nullptr;
    float (*textWidth)(const char* text) = nullptr;
};
extern HighScoreDrawHooks g_HighScoreDrawHooks;

// Minimal form: the file builtins that accept these names outside the save area are not built
// yet. Each list holds exact file names, newest first (g_pLoadWhitelist, g_pSaveWhitelist).
struct FileWhitelists {
    std::deque<std::string> load;
    std::deque<std::string> save;
};
extern FileWhitelists g_FileWhitelists;
void FileWhitelist_Add(std::deque<std::string>& list, const char* path);

// device_mouse_dbclick_enable's option; nothing on this platform reads it.
extern bool g_fDoubleClickAsMbRight;

// The gesture settings' builtins (newer runtime only).
void AddGestureFunctions();
