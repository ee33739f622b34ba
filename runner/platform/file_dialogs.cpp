/*
 * Asks the platform's dialog provider for a path to open or save, and keeps the clipboard's text.
 * Both window functions go through Run, which turns nullable C arguments into a request and has
 * parseFilterString and its helper reduce the filter to bare extensions. The clipboard functions
 * use an installed hook if there is one and otherwise a text held in this process. Each of them
 * checks only its own hook, so the three hooks belong together as a set.
 */
#include "runner/platform/file_dialogs.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "runner/platform/console.h"
#include "runner/platform/dialogs.h"

ClipboardHooks g_ClipboardHooks;

namespace {

constexpr const char* kDashes = "-------------------------------";

// The clipboard of a process without a back end.
std::optional<std::string> g_localClipboard;

// Empty pieces are kept, so n separators give n + 1 parts: "a||b" becomes "a", "", "b", and an
// empty text gives one empty part. parseFilterString counts positions and relies on this.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

char* Run(bool save, const char* filter, const char* defaultName, const char* folder, const char* title) {
    FileDialogRequest request;
    request.save = save;
    // The separate flags let the provider tell an absent argument from an empty one.
    if (defaultName != nullptr) {
        request.hasDefaultName = true;
        request.defaultName = defaultName;
    }
    if (title != nullptr) {
        request.hasTitle = true;
        request.title = title;
    }
    if (folder != nullptr) {
        request.hasFolder = true;
        request.folder = folder;
    }
    std::vector<std::string> extensions;
    // When the filter is a lone wildcard, the request keeps its default extensions.
    if (filter != nullptr && parseFilterString(filter, &extensions)) request.extensions = extensions;
    std::string path;
    char* result = nullptr;
    // The path is a local, so the caller gets a malloc copy of its own; on failure the result
    // stays null.
    if (Dialogs_Provider().FileName(request, &path)) result = strdup(path.c_str());
    dbg_csol->Output(save ? "ZVGetSaveFileName return = %s\n" : "ZVGetOpenFileName return = %s\n",
                     result != nullptr ? result : "(null)");
    return result;
}

}  // namespace

void parse_filter_string_helper(const std::string& pattern, std::vector<std::string>* extensions) {
    std::string rest;
    for (size_t i = 0; i < pattern.size();) {
        // At the last character compare sees a single character, which cannot match, so nothing is
        // read past the end. "*.png;*.jpg" leaves "png;jpg", which splits into "png" and "jpg".
        if (pattern.compare(i, 2, "*.") == 0) {
            i += 2;
        } else {
            rest += pattern[i++];
        }
    }
    std::vector<std::string> pieces =
        rest.find(';') != std::string::npos ? Split(rest, ';') : std::vector<std::string>{rest};
    for (const std::string& piece : pieces) {
        extensions->push_back(piece);
        dbg_csol->Output("filter extension=%s\n", piece.c_str());
    }
}

bool parseFilterString(const char* filter, std::vector<std::string>* extensions) {
    extensions->clear();
    if (filter == nullptr) return false;
    dbg_csol->Output("%s\nfilters - original %s\n", kDashes, filter);
    std::vector<std::string> parts = Split(filter, '|');
    // Without a "|" the whole text is the pattern, with no description before it.
    if (parts.size() == 1) {
        const std::string& only = parts[0];
        if (only == "*" || only == "*." || only == "*.*" || only == ".*") return false;
        parse_filter_string_helper(only, extensions);
    } else {
        // Patterns sit at the odd positions: "Images|*.png;*.jpg|Text|*.txt" has four parts, and
        // parts 1 and 3 give png, jpg and txt. A last description without a pattern is passed
        // over.
        for (size_t i = 1; i < parts.size(); i += 2) parse_filter_string_helper(parts[i], extensions);
    }
    dbg_csol->Output("%s\n", kDashes);
    return true;
}

char* ZVGetOpenFileName(const char* filter, const char* defaultName, const char* folder, const char* title) {
    return Run(false, filter, defaultName, folder, title);
}

char* ZVGetSaveFileName(const char* filter, const char* defaultName, const char* folder, const char* title) {
    return Run(true, filter, defaultName, folder, title);
}

bool Clipboard_HasText() {
    if (g_ClipboardHooks.hasText != nullptr) return g_ClipboardHooks.hasText();
    return g_localClipboard.has_value();
}

bool Clipboard_GetText(std::string* text) {
    if (g_ClipboardHooks.getText != nullptr) return g_ClipboardHooks.getText(text);
    // The caller's text is left untouched when there is nothing to give.
    if (!g_localClipboard.has_value()) return false;
    *text = *g_localClipboard;
    return true;
}

void Clipboard_SetText(const char* text) {
    // Null leaves the clipboard as it was, whereas an empty string is stored and counts as text in
    // the local clipboard.
    if (text == nullptr) return;
    if (g_ClipboardHooks.setText != nullptr) {
        g_ClipboardHooks.setText(text);
        return;
    }
    g_localClipboard = text;
}
