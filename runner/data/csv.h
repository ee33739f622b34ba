// Comma-separated text read into a new grid: one row per line (runs of line breaks count as one
// break), the first line's field count as the width, every cell a string.
#pragma once

#include <cstdint>

// What a text may cost: a grid of at most kCsvCellsPerByte cells for each byte of its text (a
// small table any shape, up to kCsvFreeCells), from a file of at most kMostCsvFileBytes. A text
// beyond these is not loaded, with a message on the release console naming the limit.
constexpr int64_t kCsvCellsPerByte = 8;
constexpr int64_t kCsvFreeCells = 65536;
constexpr uint64_t kMostCsvFileBytes = uint64_t{64} << 20;

// The handle of a new grid holding the file (save area first, else the game folder), or -1
// when the file is in neither place, holds no line, or is beyond the limits above.
int32_t LoadCSV(const char* name);
// The same over bytes in memory (up to the length or a zero byte); the name is for messages.
int32_t LoadCSVFromMemory(const char* text, int64_t length, const char* name = nullptr);
