#include "runner/run/error_window.h"

#include <cstdio>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/debugger/debugger.h"
#include "runner/platform/platform_hooks.h"
#include "runner/vm/vm.h"

namespace {
constexpr int kRuleLength = 43;
constexpr int kTabSpaces = 7;

// Appends bytes while they fit, always leaving the text terminated; the rest is cut.
struct BoundedText {
    char* data;
    size_t size;
    size_t length = 0;

    void Append(const char* bytes, size_t count) {
        size_t room = size - 1 - length;
        if (count > room) count = room;
        memcpy(data + length, bytes, count);
        length += count;
        data[length] = '\0';
    }
    void Append(const char* text) { Append(text, strlen(text)); }
};

struct ErrorWindowFileState {
    // The text handed to the debugger, kept until the next shown error replaces it.
    char* debuggerErrorText = nullptr;
};
ErrorWindowFileState g_errorWindow;
}  // namespace

char* ShowForm_BuildText(const char* text) {
    if (text == nullptr) text = "";
    size_t length = strlen(text);
    size_t size = 2 * length + 256;
    BoundedText out{static_cast<char*>(ZVAlloc(size)), size};
    out.data[0] = '\0';

    char rule[kRuleLength + 1];
    memset(rule, '_', kRuleLength);
    rule[kRuleLength] = '\0';
    char header[kRuleLength + 8];
    snprintf(header, sizeof header, "\r\n%s\r\n", rule);
    out.Append(header);

    static const char kSpaces[kTabSpaces + 1] = "       ";
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == '\n' || c == '\r') {
            // A line end swallows one following CR or LF, so CR LF counts as one break.
            if (p[1] == '\r' || p[1] == '\n') ++p;
            out.Append("\r\n", 2);
        } else if (c == '\t') {
            out.Append(kSpaces, kTabSpaces);
        } else {
            out.Append(&c, 1);
        }
    }
    return out.data;
}

bool ShowForm(const char* text, bool mayContinue) {
    ExitFullScreen();
    char* windowText = ShowForm_BuildText(text);
    if (DebuggerIsConnected()) {
        ZVFree(g_errorWindow.debuggerErrorText);
        g_errorWindow.debuggerErrorText = windowText;
        g_DebugServer.pszDebuggerErrorMsg = g_errorWindow.debuggerErrorText;
        g_VMStep.type = -1;
        DebuggerMessageLoop();
        return false;
    }
    bool abort = Code_Error::Show(windowText, mayContinue) == 1;
    ZVFree(windowText);
    return abort;
}

void Code_Error::Create() {}

// A platform message window has a single button, so the game cannot continue after it.
int Code_Error::Show(const char* text, bool) {
    ShowFatalMessage(text);
    return 1;
}
