// What the console and the memory manager hand to the remote debugger. The debugger is dormant
// on this platform, so nothing is ever sent.
#pragma once

#include <cstdint>

// Mirror console lines to the debugger (set while one is attached).
extern bool g_bSendDebuggerOutput;
// Queues a console line for the debugger.
void Debug_BufferOutput(const char* text);
// Heap figures: bytes in use (the C library's, mapped blocks included, less the bytes held in
// free bucket cells; never below 0), the free pool (bytes in free bucket cells) and the memory
// manager's peak.
void Debug_QueryHeapMem(int64_t* inUse, int64_t* freePool, int64_t* peak);
