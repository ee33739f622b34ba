// The engine's assertion hook: internal consistency failures are reported through it.
#pragma once

// Called with the failed expression's text, the source path and the line. Answering
// ASSERT_STOP (or having no hook) stops the program; any other answer lets it continue.
using AssertFunc = int (*)(const char* expression, const char* file, int line);
extern AssertFunc g_pAssertFunc;

enum : int { ASSERT_STOP = 3 };

// Reports a failed assertion through the hook; returns only when the hook lets the program go on.
void AssertFailed(const char* expression, const char* file, int line);

// Checks an internal condition: when it is false, reports the expression as written, with the
// file and line, through the hook. Conditions whose report text is fixed call AssertFailed.
#define ZV_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : AssertFailed(#condition, __FILE__, __LINE__))
