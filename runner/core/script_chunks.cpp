/*
 * Reads the script table and the two lists of code indices from the game data. Each load checks
 * its reader before using a count, and a list is cleared before it is filled, so loading again
 * replaces the old contents.
 */
#include "runner/core/script_chunks.h"

#include "runner/core/ref_string.h"
#include "runner/core/scripts.h"

CodeIndexList g_GlobalScriptList;
CodeIndexList g_GameEndScriptList;

namespace {
constexpr uint32_t kScriptRecordSize = 8;

void ClearList(CodeIndexList& list) {
    ZVFree(list.indices);
    // Besides dropping the freed pointer, this resets ran, so a reloaded list counts as not yet
    // run.
    list = CodeIndexList();
}

bool LoadList(const GameDataChunk& chunk, CodeIndexList& list) {
    ClearList(list);
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    // An empty list succeeds without an allocation and keeps its null indices.
    if (!reader.ok() || count == 0) return reader.ok();
    list.indices = static_cast<uint32_t*>(ZVAlloc(count * sizeof(uint32_t)));
    for (uint32_t i = 0; i < count; ++i) list.indices[i] = reader.U32();
    list.count = static_cast<int32_t>(count);
    return reader.ok();
}
}  // namespace

bool Script_Load(const GameDataChunk& chunk) {
    GameDataReader list(g_GameData, chunk);
    uint32_t count = list.Count(4);
    if (!list.ok()) return false;
    // The table is sized before any record is read, so entry numbers match list positions even
    // where an offset is 0.
    Script_Resize(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = list.U32();
        if (offset == 0) continue;
        GameDataReader record(g_GameData, offset, kScriptRecordSize, "SCPT record");
        const char* name = record.String();
        uint32_t codeIndex = record.U32();
        // Both readers are tested before a script is made: one supplied the offset, the other the
        // name and code index. Entries set earlier stay in the table on failure.
        if (!record.ok() || !list.ok()) return false;
        auto* script = new CScript;
        script->LoadFromChunk(name, codeIndex);
        Script_Set(static_cast<int32_t>(i), script);
    }
    return list.ok();
}

bool GlobalScripts_Load(const GameDataChunk& chunk) {
    return LoadList(chunk, g_GlobalScriptList);
}

bool GameEndScripts_Load(const GameDataChunk& chunk) {
    return LoadList(chunk, g_GameEndScriptList);
}

void ScriptLists_Clear() {
    ClearList(g_GlobalScriptList);
    ClearList(g_GameEndScriptList);
}
