// The chunk walks' report lines. A damaged or hostile file may hold millions of identical chunks
// (a file of zeros is one empty chunk every 8 bytes), so a run of chunks with the same tag and
// length is reported by its first chunk's line and then one line with the count of the others.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

struct tagIConsole;

class ChunkReportFold {
public:
    explicit ChunkReportFold(tagIConsole* console) : m_console(console) {}
    // Ends the last run.
    ~ChunkReportFold() { EndRun(); }
    ChunkReportFold(const ChunkReportFold&) = delete;
    ChunkReportFold& operator=(const ChunkReportFold&) = delete;

    // True when the chunk repeats the one before it (same tag and length): its report is left out
    // and counted. False for the first of a run, after the count of the run before is printed.
    bool Repeats(const GameDataChunk& chunk);
    // Prints the count of the current run's repeats, if any.
    void EndRun();

private:
    tagIConsole* m_console;
    bool m_any = false;
    uint32_t m_tag = 0;
    uint32_t m_length = 0;
    uint32_t m_repeats = 0;
};
