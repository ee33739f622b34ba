/*
 * Gives each variable record of the chunk a slot by name, then writes that slot into the bytecode
 * words that refer to it. The newer layout first reads three counts, which size the variable
 * tables before a name is registered; the older one goes straight to its records. Both loops stop
 * at the first name without a slot or chain that can't be patched.
 */
#include "runner/run/vars_chunk.h"

#include "runner/core/object_base.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/reference_chains.h"
#include "runner/run/header_chunk.h"
#include "runner/run/vars_table_binding.h"

namespace {
constexpr uint32_t kRecordSize = 20;
constexpr uint32_t kOlderRecordSize = 12;
// The patched word's top 5 bits stay; the low 27 take the slot. The distance to the next
// reference is the old word's low 28 bits (29 before version 15).
constexpr ReferenceChain kChain{4, 0xF8000000u, 28};
constexpr ReferenceChain kOlderChain{4, 0xF8000000u, 29};

// Always returns false, so a caller can record the failure and leave in one statement.
bool Unresolved(const char* name) {
    GameData_FailWithScriptError("Error on load\nUnable to find variable %s\n", name != nullptr ? name : "");
    return false;
}

bool ReadCounts(GameDataReader& reader, uint32_t length) {
    int32_t globals = reader.S32();
    int32_t instances = reader.S32();
    int32_t locals = reader.S32();
    if (!reader.ok()) return false;
    // The counts only size tables: a counted variable need not have a record here.
    if (globals < 0 || instances < 0 || globals > kMostCountedVariables ||
        instances > kMostCountedVariables) {
        GameData_Fail(
            "VARI: %d global and %d instance variables counted, but the runner holds 0 to %d of each",
            globals, instances, kMostCountedVariables);
        return false;
    }
    // The globals are assigned only after both range checks, so a refused header leaves the
    // previous counts in place.
    g_GlobalVariables.globalVariables = globals;
    g_ObjectBase.instanceVariables = instances == 0 ? 2 : instances;
    // Adding 7 rounds the record count up once the 12 header bytes are taken off: a length of 52
    // holds two records and gives 59 / 20 = 2, while 53 gives 60 / 20 = 3.
    Code_Variable_Init(globals, static_cast<int32_t>((length + 7) / kRecordSize), locals);
    return true;
}
}  // namespace

bool VARI_Load(const GameDataChunk& chunk) {
    // No failure is recorded here, which lets a caller tell a chunk without variables from a
    // broken one.
    if (chunk.length < kShortestVariableChunk) {
        Code_Variable_Free();
        Code_Variable_Init(0, 0, 0);
        return false;
    }
    GameDataReader reader(g_GameData, chunk);
    uint32_t budget = ReferenceBudget();
    if (g_GameHeader.version15Layouts) {
        if (!ReadCounts(reader, chunk.length)) return false;
        while (reader.Remaining() >= kRecordSize) {
            const char* name = reader.String();
            if (!reader.ok()) return false;
            if (name == nullptr) break;
            int32_t instanceType = reader.S32();
            int32_t id = reader.S32();
            uint32_t count = reader.U32();
            uint32_t first = reader.U32();
            int slot = Code_Variable_Find_Set(name, instanceType, id);
            if (slot < 0) return Unresolved(name);
            if (!PatchReferenceChain(kChain, first, count, static_cast<uint32_t>(slot), budget, "VARI", name))
                return false;
        }
    } else {
        // These records carry no instance type or id, so the slot is looked up by name alone.
        while (reader.Remaining() >= kOlderRecordSize) {
            const char* name = reader.String();
            if (!reader.ok()) return false;
            if (name == nullptr) break;  // the record list ends at a record without a name
            uint32_t count = reader.U32();
            uint32_t first = reader.U32();
            int slot = Code_Variable_Find(name);
            if (slot < 0) return Unresolved(name);
            if (!PatchReferenceChain(kOlderChain, first, count, static_cast<uint32_t>(slot), budget, "VARI",
                                     name))
                return false;
        }
    }
    return reader.ok();
}
