// The script call-stack text that error reports carry.
#pragma once

// The text of the running scripts' call stack. Nothing fills it on this platform, so it is the
// empty text (per-record texts are the exception struct's "stacktrace" member); it belongs to
// the runtime and is never freed by the caller.
const char* vmGetCallStack();
