/*
 * Loads the debug-information file and answers lookups in it. LoadDebugInfo drops the previous
 * file, takes over the buffer and walks its chunks, passing each known tag to its reader.
 * GetDebugInfo then goes from index to record to file offset. Its results and the scripts pointer
 * lie inside the buffer, so they are valid only until Debug_ClearInfo, which every new load calls
 * first.
 */
#include "runner/run/debug_info.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/gamedata/chunk_report.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/console.h"

DebugInfoState g_DebugInfo;

namespace {
struct DebugInfoFileState {
    // "DBGI": entry i names a position in the record table, which holds file offsets.
    int32_t* debugIndices = nullptr;
    int32_t debugIndexCount = 0;
    uint32_t* debugRecords = nullptr;
    int32_t debugRecordCount = 0;
};
DebugInfoFileState g_debugInfoFile;

// The caller owns the array and must check the reader before using it, since a failed read may
// leave it unfilled.
template <typename T>
T* CopyArray(GameDataReader& reader, uint32_t count) {
    if (count == 0) return nullptr;
    auto* items = static_cast<T*>(ZVAlloc(count * sizeof(T)));
    reader.Bytes(items, count * sizeof(T));
    return items;
}

// Builds both tables aside and swaps them in only when the whole chunk is good; a later "DBGI"
// chunk replaces an earlier one.
bool ReadDebugTable(const GameDataFile& file, const GameDataChunk& chunk) {
    GameDataReader reader(file, chunk);
    uint32_t indexCount = reader.Count(4);
    int32_t* indices = CopyArray<int32_t>(reader, indexCount);
    uint32_t recordCount = reader.Count(4);
    uint32_t* records = CopyArray<uint32_t>(reader, recordCount);
    for (uint32_t i = 0; i < recordCount && reader.ok(); ++i) {
        // Offset 0 is let through because it marks a code index without a record, for which
        // GetDebugInfo returns null.
        if (records[i] != 0 && records[i] >= file.Length()) {
            GameData_Fail("DBGI: record %u at offset %u lies outside the file (%u bytes)", i, records[i],
                          file.Length());
            break;
        }
    }
    if (!reader.ok() || GameData_Failed()) {
        ZVFree(indices);
        ZVFree(records);
        return false;
    }
    ZVFree(g_debugInfoFile.debugIndices);
    ZVFree(g_debugInfoFile.debugRecords);
    g_debugInfoFile.debugIndices = indices;
    g_debugInfoFile.debugIndexCount = static_cast<int32_t>(indexCount);
    g_debugInfoFile.debugRecords = records;
    g_debugInfoFile.debugRecordCount = static_cast<int32_t>(recordCount);
    return true;
}

bool ReadInstanceNames(const GameDataFile& file, const GameDataChunk& chunk) {
    GameDataReader reader(file, chunk);
    uint32_t count = reader.Count(4);
    // Checked before the count is used to size the allocation.
    if (!reader.ok()) return false;
    auto** names = count != 0 ? static_cast<const char**>(ZVAlloc(count * sizeof(const char*))) : nullptr;
    for (uint32_t i = 0; i < count; ++i) names[i] = reader.String();
    if (!reader.ok()) {
        ZVFree(names);
        return false;
    }
    ZVFree(g_DebugInfo.ppDebugInstanceNames);
    g_DebugInfo.ppDebugInstanceNames = names;
    g_DebugInfo.debugInstanceNameCount = static_cast<int32_t>(count);
    return true;
}
}  // namespace

bool LoadDebugInfo(uint8_t* buffer, uint32_t length) {
    // Frees the file loaded before, so the new buffer must not be that same block.
    Debug_ClearInfo();
    if (buffer == nullptr) return true;
    uint32_t declared = 0;
    if (length >= 8) memcpy(&declared, buffer + 4, sizeof(declared));
    // Bytes 4 to 7 must give the size without the 8-byte header: a file of 108 bytes declares 100.
    // Testing for fewer than 8 first keeps the subtraction from wrapping.
    if (length < 8 || declared != length - 8) {
        ZVFree(buffer);
        return true;
    }
    // Ownership is taken before the walk, so the clean-up after a failure frees the buffer too.
    g_DebugInfo.debugFile = buffer;
    g_DebugInfo.debugFileSize = length;

    GameDataFile file(buffer, length);
    uint32_t offset = 8;
    GameDataChunk chunk;
    ChunkReportFold reports(init_csol);  // a run of identical chunks reports its first and a count
    while (file.NextChunk(offset, chunk)) {
        if (!reports.Repeats(chunk)) {
            init_csol->Output("Process Chunk: %s   %d\n", ChunkTagText(chunk.tag).text,
                              static_cast<int32_t>(chunk.length));
        }
        bool ok = true;
        if (chunk.tag == ChunkTag("DBGI")) {
            ok = ReadDebugTable(file, chunk);
        } else if (chunk.tag == ChunkTag("INST")) {
            ok = ReadInstanceNames(file, chunk);
        } else if (chunk.tag == ChunkTag("SCPT")) {
            g_DebugInfo.debugScripts = chunk.payload;
        }
        if (!ok) break;
    }
    reports.EndRun();
    // The loop ends by a break or when NextChunk returns false, so the recorded failure decides
    // the result. Tables already read are dropped with the rest.
    if (GameData_Failed()) {
        Debug_ClearInfo();
        return false;
    }
    return true;
}

// If entry 2 of the indices is 5 and record 5 is 400, index 2 gives the address 400 bytes into the
// file.
const uint8_t* GetDebugInfo(int32_t index) {
    if (index < 0 || index >= g_debugInfoFile.debugIndexCount) return nullptr;
    int32_t record = g_debugInfoFile.debugIndices[index];
    // Loading checks the record offsets but not the indices, so their range is tested here.
    if (record < 0 || record >= g_debugInfoFile.debugRecordCount) return nullptr;
    uint32_t offset = g_debugInfoFile.debugRecords[record];
    return offset != 0 ? g_DebugInfo.debugFile + offset : nullptr;
}

void Debug_ClearInfo() {
    ZVFree(g_debugInfoFile.debugIndices);
    ZVFree(g_debugInfoFile.debugRecords);
    ZVFree(g_DebugInfo.ppDebugInstanceNames);
    ZVFree(g_DebugInfo.debugFile);
    g_debugInfoFile.debugIndices = nullptr;
    // The counts go to zero with the pointers, which makes GetDebugInfo return null until the next
    // load.
    g_debugInfoFile.debugIndexCount = 0;
    g_debugInfoFile.debugRecords = nullptr;
    g_debugInfoFile.debugRecordCount = 0;
    g_DebugInfo.ppDebugInstanceNames = nullptr;
    g_DebugInfo.debugInstanceNameCount = 0;
    g_DebugInfo.debugFile = nullptr;
    g_DebugInfo.debugFileSize = 0;
    g_DebugInfo.debugScripts = nullptr;
}
