// Comma-separated text read into a new grid: one row per line (runs of line breaks count as one
// break), the first line's field count as the width, every cell a string.
#pragma once

#include <cstdint>

// The handle of a new grid holding the file (save area first, else the game folder), or -1
// when the file is in neither place or holds no line.
int32_t LoadCSV(const char* name);
// The same over bytes in memory (up to the length or a zero byte).
int32_t LoadCSVFromMemory(const char* text, int64_t length);
