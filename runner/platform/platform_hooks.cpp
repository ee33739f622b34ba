#include "runner/platform/platform_hooks.h"

#include <cstdio>

// Minimal forms until the window and input layers exist: the message goes to standard error.
void ShowMessage(const char* text) {
    fprintf(stderr, "%s\n", text ? text : "");
}
void IO_Clear() {}
void Terminate() {}
