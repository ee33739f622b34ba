// The open and save windows behind the file-name builtins, their filter strings, and the clipboard.
//
// A filter string pairs descriptions and patterns, all separated by "|":
//     Images|*.png;*.jpg|Text|*.txt
// A pattern lists "*.ext" entries separated by ";". The windows are restricted to the extensions
// found (none: any file). Whole filters "*", "*.", "*.*" and ".*" leave them unrestricted.
#pragma once

#include <string>
#include <vector>

// The extensions of a filter, in order; false when the filter leaves the window unrestricted
// (no filter, or a lone wildcard). An empty list with true is possible ("Images|" has no pattern).
bool parseFilterString(const char* filter, std::vector<std::string>* extensions);
// The pattern step: every "*." removed, the rest split at ";" (empty pieces kept).
void parse_filter_string_helper(const std::string& pattern, std::vector<std::string>* extensions);

// The windows (modal); every argument may be null. A chosen path, or null when cancelled: a
// ZVAlloc-style copy the caller frees with free().
char* ZVGetOpenFileName(const char* filter, const char* defaultName, const char* folder, const char* title);
char* ZVGetSaveFileName(const char* filter, const char* defaultName, const char* folder, const char* title);

// The clipboard's plain text, through the platform back end (installed by the runner); without a
// back end the clipboard is this process's own.
struct ClipboardHooks {
    bool (*hasText)() = nullptr;
    // False when the clipboard holds no text.
    bool (*getText)(std::string* text) = nullptr;
    void (*setText)(const char* text) = nullptr;
};
extern ClipboardHooks g_ClipboardHooks;
bool Clipboard_HasText();
bool Clipboard_GetText(std::string* text);
void Clipboard_SetText(const char* text);
