/*
 * Counts consecutive chunks that match the last reported one in tag and length, and prints the
 * count when a different chunk arrives or the run is ended.
 */
#include "runner/gamedata/chunk_report.h"

#include "runner/platform/console.h"

bool ChunkReportFold::Repeats(const GameDataChunk& chunk) {
    // Without m_any, a first chunk with tag 0 and length 0 would match the initial fields and go
    // unreported.
    if (m_any && chunk.tag == m_tag && chunk.length == m_length) {
        ++m_repeats;
        return true;
    }
    EndRun();
    m_any = true;
    m_tag = chunk.tag;
    m_length = chunk.length;
    return false;
}

void ChunkReportFold::EndRun() {
    if (m_repeats != 0) {
        m_console->Output("    (the same chunk %u more %s)\n", m_repeats, m_repeats == 1 ? "time" : "times");
    }
    m_repeats = 0;
}
