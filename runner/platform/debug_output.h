// What the console and the memory manager hand to the remote debugger: the console lines queued
// for its next ping, and the heap figures.
#pragma once

#include <cstdint>

// Queues a console line for the debugger in a 32 KiB buffer made on first use; a text that does not
// fit whole (with the terminating zero and one byte spare) is dropped whole.
void Debug_BufferOutput(const char* text);
constexpr int32_t kDebuggerOutputBufferBytes = 32768;
struct DebugOutputState {
    // Mirror console lines to the debugger (set while one is attached).
    bool sendDebuggerOutput = false;
    // The buffer's size once it exists, else 0.
    int32_t debuggerOutputBufferSize = 0;
};
extern DebugOutputState g_DebugOutput;
// The queued text and its length (null before the buffer exists); emptying the queue.
const char* Debug_OutputText(uint32_t* length);
void Debug_ClearOutput();
// Heap figures: bytes in use (the C library's, mapped blocks included, less the bytes held in
// free bucket cells; never below 0), the free pool (bytes in free bucket cells) and the memory
// manager's peak.
void Debug_QueryHeapMem(int64_t* inUse, int64_t* freePool, int64_t* peak);
