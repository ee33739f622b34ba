/*
 * Binds function names to call indexes and writes each index into the bytecode along that name's
 * chain of references. FUNC_Load picks the record layout and the chain rule from the header's
 * version flag, so the header must be read first. The first failure stops the load, and chains
 * already patched stay patched.
 */
#include "runner/run/funcs_chunk.h"

#include "runner/core/builtin_registry.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/reference_chains.h"
#include "runner/run/header_chunk.h"

namespace {
constexpr uint32_t kRecordSize = 12;
// The function index replaces the whole word; the old word is the distance to the next
// reference. Version 15 and later patch the word at the reference, older ones the word after it.
constexpr ReferenceChain kChain{0, 0, 32};
constexpr ReferenceChain kOlderChain{4, 0, 32};

bool ReadRecord(GameDataReader& reader, const ReferenceChain& rule, uint32_t& budget) {
    const char* name = reader.String();
    uint32_t count = reader.U32();
    uint32_t first = reader.U32();
    if (!reader.ok()) return false;
    int32_t index = -1;
    // The name must resolve even when its reference count is 0.
    if (!Code_Function_Find(name, &index)) {
        GameData_FailWithScriptError("Error on load\nUnable to find function %s\n",
                                     name != nullptr ? name : "");
        return false;
    }
    return PatchReferenceChain(rule, first, count, static_cast<uint32_t>(index), budget, "FUNC", name);
}
}  // namespace

bool FUNC_Load(const GameDataChunk& chunk) {
    GameDataReader reader(g_GameData, chunk);
    // One budget is passed by reference through all the records rather than starting afresh for
    // each chain.
    uint32_t budget = ReferenceBudget();
    if (!g_GameHeader.version15Layouts) {
        // A tail shorter than one record is left unread: 30 bytes give two records and 6 spare
        // bytes.
        while (reader.ok() && reader.Remaining() >= kRecordSize) {
            if (!ReadRecord(reader, kOlderChain, budget)) return false;
        }
        return reader.ok();
    }
    uint32_t count = reader.Count(kRecordSize);
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadRecord(reader, kChain, budget)) return false;
    }
    if (!reader.ok()) return false;
    if (reader.Remaining() == 0) return true;  // no local-variable names
    const uint8_t* block = chunk.payload + reader.Position();
    if (!Code_Variable_Read_Local_Names(block, reader.Remaining(), g_GameData.Base(), g_GameData.Length())) {
        GameData_Fail("FUNC: the local variable names at offset %u are damaged", reader.FileOffset());
        return false;
    }
    return true;
}
