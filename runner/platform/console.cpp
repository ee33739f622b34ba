#include "runner/platform/console.h"

#include <cstdarg>
#include <cstdio>

bool TConsole::Create(const char*, bool) {
    return true;
}

void TConsole::Output(const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    vfprintf(stdout, format, args);
    va_end(args);
    fflush(stdout);
}

static TConsole g_console;
static DummyConsole g_dummyConsole;
tagIConsole* dbg_csol = &g_console;
tagIConsole* rel_csol = &g_console;
tagIConsole* init_csol = &g_dummyConsole;
