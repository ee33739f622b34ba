#include "runner/core/variable_registry.h"

#include <algorithm>
#include <cstring>

#include "runner/core/builtin_variables.h"
#include "runner/core/ref_string.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

using NameMap = CHashMap<const char*, int, 7>;

cARRAY_OF_POINTERS<char> g_VarNamesGlobal;
cARRAY_OF_POINTERS<char> g_VarNamesInstance;
cARRAY_OF_POINTERS<char> g_VarNamesLocal;
VariableRegistryState g_VariableRegistry;
RunTimeNameLimits g_RunTimeNameLimits;

static const char* const kUnknownVariable = "<unknown variable>";

// The registry's copies of names: one copy of a name serves the name tables, the name map and
// the older table alike, and a load registers thousands, so they are kept in large blocks rather
// than one allocation each. The blocks live until the registry is emptied with nothing in the
// older table (VarNames, which outlives Code_Variable_Init), or freed (Code_Variable_Free). Like
// the tables, the pool has no destructor: what it holds at exit stays.
namespace {
class NamePool {
public:
    char* Copy(const char* name) {
        size_t size = strlen(name) + 1;
        if (m_blockCount == 0 || m_blocks[m_blockCount - 1].size - m_used < size) {
            if (!AddBlock(size > kBlockSize ? size : kBlockSize)) return nullptr;
        }
        Block& block = m_blocks[m_blockCount - 1];
        char* copy = block.text + m_used;
        memcpy(copy, name, size);
        m_used += size;
        return copy;
    }

    // Whether the text is one of the pool's copies (other texts in the tables are their own).
    bool Holds(const char* text) const {
        for (int32_t i = 0; i < m_blockCount; ++i) {
            const Block& block = m_blocks[i];
            if (text >= block.text && text < block.text + block.size) return true;
        }
        return false;
    }

    void Clear() {
        for (int32_t i = 0; i < m_blockCount; ++i) MemoryManager::Free(m_blocks[i].text);
        MemoryManager::Free(m_blocks);
        m_blocks = nullptr;
        m_blockCount = 0;
        m_used = 0;
    }

private:
    static constexpr size_t kBlockSize = 32 * 1024;
    struct Block {
        char* text;
        size_t size;
    };

    bool AddBlock(size_t size) {
        void* blocks = MemoryManager::ReAlloc(m_blocks, sizeof(Block) * static_cast<size_t>(m_blockCount + 1),
                                              __FILE__, __LINE__);
        if (blocks == nullptr) return false;
        m_blocks = static_cast<Block*>(blocks);
        char* text = static_cast<char*>(MemoryManager::Alloc(size, __FILE__, __LINE__, false));
        if (text == nullptr) return false;
        m_blocks[m_blockCount++] = {text, size};
        m_used = 0;
        return true;
    }

    Block* m_blocks = nullptr;
    int32_t m_blockCount = 0;
    size_t m_used = 0;  // bytes used in the last block
};

NamePool g_names;

// Names registered while the game runs, counted against their limits.
struct RunTimeNames {
    int64_t count = 0;
    int64_t bytes = 0;
    bool reported = false;
};
RunTimeNames g_runTimeNames;

// The next free slot at the end of the instance name table, its storage grown by half again
// when full, so that registering many names costs each one once.
int AppendInstanceSlot() {
    int slot = g_VarNamesInstance.Count();
    if (slot >= g_VarNamesInstance.Length()) {
        int length = g_VarNamesInstance.Length();
        g_VarNamesInstance.SetLength(
            std::max(slot + std::max(g_VarNamesInstance.m_Growth, 1), length + length / 2));
    }
    return slot;
}
}  // namespace

// The registry's copy of a name (null for null, or when no memory can be had).
static char* CopyName(const char* name) {
    return name != nullptr ? g_names.Copy(name) : nullptr;
}

static void FreeName(const char* name) {
    if (name != nullptr && !g_names.Holds(name)) ZVStrFree(name);
}

static void FreeNames(cARRAY_OF_POINTERS<char>& table) {
    for (int i = 0; i < table.Count(); ++i) FreeName(table.Get(i));
    table.Free();
}

// The map's keys are the pool's copies: it frees none of them.
static NameMap* NewNameMap() {
    return new NameMap();
}

// The map, made on first use when no game data has set the registry up.
static NameMap& NameLookup() {
    if (g_VariableRegistry.instanceVarLookup == nullptr) g_VariableRegistry.instanceVarLookup = NewNameMap();
    return *g_VariableRegistry.instanceVarLookup;
}

// The map for an insertion: ids looked up before may differ afterwards.
static NameMap& NameLookupToChange() {
    ++g_VariableRegistry.variableNameRevision;
    return NameLookup();
}

static int LookupId(const char* name) {
    if (g_VariableRegistry.instanceVarLookup == nullptr || name == nullptr) return -1;
    NameMap::Element* element = g_VariableRegistry.instanceVarLookup->FindElement(name);
    return element ? element->v : -1;
}

// LookupId with the name's hash at hand.
static int LookupId(const char* name, uint32_t hash) {
    if (g_VariableRegistry.instanceVarLookup == nullptr) return -1;
    NameMap::Element* element = g_VariableRegistry.instanceVarLookup->FindElement(name, hash);
    return element ? element->v : -1;
}

static int FindInTable(const cARRAY_OF_POINTERS<char>& table, const char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < table.Count(); ++i) {
        const char* entry = table.Get(i);
        if (entry != nullptr && strcmp(entry, name) == 0) return i;
    }
    return -1;
}

static void FreeLocalNames() {
    for (int32_t f = 0; f < g_VariableRegistry.numFunctionsForLocalVars; ++f) {
        SLocalVariableNames& function = g_VariableRegistry.localVariableNamesForFunctions[f];
        FreeName(function.pName);
        for (int32_t i = 0; i < function.count; ++i) FreeName(function.ppNames[i]);
        MemoryManager::Free(function.ppNames);
    }
    MemoryManager::Free(g_VariableRegistry.localVariableNamesForFunctions);
    g_VariableRegistry.localVariableNamesForFunctions = nullptr;
    g_VariableRegistry.numFunctionsForLocalVars = 0;
}

void Code_Variable_Init(int32_t globalCount, int32_t instanceCount, int32_t) {
    FreeNames(g_VarNamesGlobal);
    FreeNames(g_VarNamesInstance);
    g_VarNamesGlobal.SetLength(globalCount);
    g_VarNamesInstance.SetLength(instanceCount);
    delete g_VariableRegistry.instanceVarLookup;
    g_VariableRegistry.instanceVarLookup = NewNameMap();
    ++g_VariableRegistry.variableNameRevision;
    g_runTimeNames = RunTimeNames{};
    // The pool's copies are in no table now, unless the older table still holds some.
    if (g_VariableRegistry.VarNumb == 0) g_names.Clear();
}

void Code_Variable_Free() {
    FreeNames(g_VarNamesGlobal);
    FreeNames(g_VarNamesInstance);
    FreeNames(g_VarNamesLocal);
    delete g_VariableRegistry.instanceVarLookup;
    g_VariableRegistry.instanceVarLookup = nullptr;
    ++g_VariableRegistry.variableNameRevision;
    for (int32_t i = 0; i < g_VariableRegistry.VarNumb; ++i) FreeName(g_VariableRegistry.VarNames[i]);
    MemoryManager::Free(g_VariableRegistry.VarNames);
    g_VariableRegistry.VarNames = nullptr;
    g_VariableRegistry.VarNumb = 0;
    FreeLocalNames();
    g_names.Clear();
    g_runTimeNames = RunTimeNames{};
}

void FINALIZE_Code_Variable() {}

void InsertToInstanceVarLookup(const char* name, int id) {
    if (name == nullptr) return;
    // A name entered again takes the new id and keeps its copy.
    NameMap::Element* element = NameLookup().FindElement(name);
    NameLookupToChange().Insert(element != nullptr ? element->k : CopyName(name), id);
}

// The registry's copy of a name it holds in its map, or a new copy.
static char* SharedName(const char* name) {
    if (g_VariableRegistry.instanceVarLookup != nullptr) {
        if (NameMap::Element* element = g_VariableRegistry.instanceVarLookup->FindElement(name))
            return const_cast<char*>(element->k);
    }
    return CopyName(name);
}

char* Code_Variable_Name_Copy(const char* name, const char* known) {
    if (name == nullptr) return nullptr;
    if (known != nullptr && g_names.Holds(known) && strcmp(known, name) == 0) return const_cast<char*>(known);
    return SharedName(name);
}

void Code_Variable_Name_Free(const char* name) {
    FreeName(name);
}

// Registers a new instance variable at `slot` (the name hashes to `hash`): one copy of the name
// for the table and the map.
static int AddInstanceName(const char* name, uint32_t hash, int slot) {
    char* copy = CopyName(name);
    if (copy == nullptr || !g_VarNamesInstance.SetPointer(slot, copy)) return -1;
    NameLookupToChange().Insert(copy, VARIABLE_ID_BASE + slot, hash);
    return VARIABLE_ID_BASE + slot;
}

int Code_Variable_Find_Set(const char* name, int32_t, int32_t) {
    if (name == nullptr) return -1;
    int global = FindInTable(g_VarNamesGlobal, name);
    if (global >= 0) return global;
    uint32_t hash = NameMap::HashOf(name);
    int id = LookupId(name, hash);
    if (id >= 0) return id;
    id = Variable_BuiltIn_Find(name);
    if (id >= 0) return id;
    // When the game data declared too few instance variables the table grows instead of
    // stopping the program.
    return AddInstanceName(name, hash, AppendInstanceSlot());
}

int Code_Variable_Find_Slot_From_Name(ZVObjectBase*, const char* name) {
    return LookupId(name);
}

int Code_Variable_Find_Slot_From_Local_Name(const char* name) {
    return LookupId(name);
}

int Code_Variable_Find_Slot_From_Global_Name(const char* name) {
    return FindInTable(g_VarNamesGlobal, name);
}

int Code_Variable_FindAlloc_Slot_From_Name(ZVObjectBase*, const char* name) {
    if (name == nullptr) return -1;
    uint32_t hash = NameMap::HashOf(name);
    int id = LookupId(name, hash);
    if (id >= 0) return id;
    id = Variable_BuiltIn_Find(name);
    if (id >= 0) return id;
    auto bytes = static_cast<int64_t>(strlen(name)) + 1;
    RunTimeNames& names = g_runTimeNames;
    const RunTimeNameLimits& limits = g_RunTimeNameLimits;
    if (names.count >= limits.names || bytes > limits.bytes - names.bytes) {
        if (!names.reported) {
            rel_csol->Output(
                "Variable names: no more names are registered while the game runs (at most %lld "
                "names of %lld bytes in all); members with new names are not set\n",
                static_cast<long long>(limits.names), static_cast<long long>(limits.bytes));
            names.reported = true;
        }
        return -1;
    }
    // A new name goes at the end of the table: an empty entry below it may be an id the game's
    // code uses.
    id = AddInstanceName(name, hash, AppendInstanceSlot());
    if (id >= 0) {
        ++names.count;
        names.bytes += bytes;
    }
    return id;
}

int64_t Code_Variable_RunTimeNameCount() {
    return g_runTimeNames.count;
}

int New_Code_Variable_Find(const char* name, int32_t variableType) {
    int id = Variable_BuiltIn_Find(name);
    if (id >= 0) return id;
    switch (variableType) {
        case 0:
        case 1:
        case 2:
        case 4:
            return LookupId(name);
        default:
            return -1;
    }
}

int Variable_FindNameNoAlloc(const char* name) {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_VariableRegistry.VarNumb; ++i) {
        if (g_VariableRegistry.VarNames[i] != nullptr && strcmp(g_VariableRegistry.VarNames[i], name) == 0)
            return VARIABLE_ID_BASE + i;
    }
    return -1;
}

int Variable_FindName(const char* name) {
    int id = Variable_FindNameNoAlloc(name);
    if (id >= 0 || name == nullptr) return id;
    void* grown = MemoryManager::ReAlloc(
        g_VariableRegistry.VarNames, sizeof(char*) * (static_cast<size_t>(g_VariableRegistry.VarNumb) + 1),
        __FILE__, __LINE__, false);
    if (grown == nullptr) return -1;
    g_VariableRegistry.VarNames = static_cast<char**>(grown);
    g_VariableRegistry.VarNames[g_VariableRegistry.VarNumb] = ZVStrDup(name);
    return VARIABLE_ID_BASE + g_VariableRegistry.VarNumb++;
}

int Code_Variable_Find(const char* name) {
    int id = Variable_BuiltIn_Find(name);
    return id >= 0 ? id : Variable_FindName(name);
}

const char* Variable_GetName(int id) {
    if (id < VARIABLE_ID_BASE || id - VARIABLE_ID_BASE >= g_VariableRegistry.VarNumb) return kUnknownVariable;
    return g_VariableRegistry.VarNames[id - VARIABLE_ID_BASE];
}

const char* Variable_GetName_Scope(int32_t, int id) {
    if (id < VARIABLE_ID_BASE) return kUnknownVariable;
    if (!g_VariableRegistry.subFunctionsOption) return Variable_GetName(id);
    int slot = id - VARIABLE_ID_BASE;
    if (slot < g_VarNamesInstance.Count()) return g_VarNamesInstance.Get(slot);
    // An id asked for with 100000 added once more: the map entry whose id is the slot number.
    if (g_VariableRegistry.instanceVarLookup != nullptr) {
        const NameMap& map = *g_VariableRegistry.instanceVarLookup;
        for (int i = map.m_curSize - 1; i >= 0; --i) {
            const NameMap::Element& element = map.m_elements[i];
            if (element.hash != 0 && element.v == slot) return element.k;
        }
    }
    return kUnknownVariable;
}

const char* Code_Variable_Find_Name(int32_t scope, int id) {
    if (id < VARIABLE_ID_BASE) return Variable_BuiltIn_Find_Name(id);
    return Variable_GetName_Scope(scope, id);
}

// Little-endian reads inside a bounded block.
namespace {
struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    bool ReadU32(uint32_t* value) {
        if (end - at < 4) return false;
        *value = at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
        at += 4;
        return true;
    }
    bool ReadS32(int32_t* value) {
        uint32_t bits;
        if (!ReadU32(&bits)) return false;
        *value = static_cast<int32_t>(bits);
        return true;
    }
};
}  // namespace

// A copy of the zero-terminated name at the offset (null for offset 0); false when the name
// does not lie wholly inside the file, or when its length would pass what is left of `budget`,
// the text the whole record may copy (offsets may name one long text again and again).
static bool CopyNameAt(uint32_t offset, const uint8_t* fileBase, size_t fileSize, char** name,
                       uint64_t& budget) {
    *name = nullptr;
    if (offset == 0) return true;
    if (offset >= fileSize) return false;
    const char* text = reinterpret_cast<const char*>(fileBase + offset);
    const void* end = memchr(text, 0, fileSize - offset);
    if (end == nullptr) return false;
    uint64_t length = static_cast<uint64_t>(static_cast<const char*>(end) - text) + 1;
    if (length > budget) {
        GameData_Fail(
            "FUNC: the local variable names would copy more than %llu bytes of text from a file of %zu "
            "bytes: their offsets name the same texts again and again",
            static_cast<unsigned long long>(GameDataFile::kWorkPerFileByte * fileSize +
                                            GameDataFile::kWorkAllowance),
            fileSize);
        return false;
    }
    budget -= length;
    *name = ZVStrDup(text);
    return true;
}

bool Code_Variable_Read_Local_Names(const uint8_t* data, size_t size, const uint8_t* fileBase,
                                    size_t fileSize) {
    FreeLocalNames();
    Reader reader{data, data + size};
    uint64_t textBudget = GameDataFile::kWorkPerFileByte * fileSize + GameDataFile::kWorkAllowance;
    int32_t functionCount;
    if (data == nullptr || !reader.ReadS32(&functionCount) || functionCount < 0) return false;
    // Every function takes at least 8 bytes, so a larger count cannot be genuine.
    if (static_cast<size_t>(functionCount) > (size - 4) / 8) return false;
    if (functionCount == 0) return true;
    g_VariableRegistry.localVariableNamesForFunctions =
        static_cast<SLocalVariableNames*>(MemoryManager::Alloc(
            sizeof(SLocalVariableNames) * static_cast<size_t>(functionCount), __FILE__, __LINE__, true));
    if (g_VariableRegistry.localVariableNamesForFunctions == nullptr) return false;
    for (int32_t f = 0; f < functionCount; ++f) {
        SLocalVariableNames& function = g_VariableRegistry.localVariableNamesForFunctions[f];
        ++g_VariableRegistry.numFunctionsForLocalVars;  // so a failure below frees what this record holds
        int32_t localCount;
        uint32_t nameOffset;
        if (!reader.ReadS32(&localCount) || !reader.ReadU32(&nameOffset) || localCount < 0 ||
            static_cast<size_t>(localCount) > static_cast<size_t>(reader.end - reader.at) / 8 ||
            !CopyNameAt(nameOffset, fileBase, fileSize, &function.pName, textBudget)) {
            FreeLocalNames();
            return false;
        }
        if (localCount > 0) {
            function.ppNames = static_cast<char**>(MemoryManager::Alloc(
                sizeof(char*) * static_cast<size_t>(localCount), __FILE__, __LINE__, true));
            if (function.ppNames == nullptr) {
                FreeLocalNames();
                return false;
            }
            function.count = localCount;
        }
        for (int32_t i = 0; i < localCount; ++i) {
            uint32_t slot = 0, localNameOffset = 0;
            reader.ReadU32(&slot);  // the local's slot number is not kept
            reader.ReadU32(&localNameOffset);
            if (!CopyNameAt(localNameOffset, fileBase, fileSize, &function.ppNames[i], textBudget)) {
                FreeLocalNames();
                return false;
            }
        }
    }
    return true;
}

int Code_Variable_Cached_Slot(CachedVariableId& cache) {
    if (cache.revision != g_VariableRegistry.variableNameRevision || !cache.valid) {
        cache.id = cache.alloc ? Code_Variable_FindAlloc_Slot_From_Name(nullptr, cache.name)
                               : Code_Variable_Find_Slot_From_Name(nullptr, cache.name);
        // Registering the name changed the revision: the id is read after it.
        cache.revision = g_VariableRegistry.variableNameRevision;
        cache.valid = true;
    }
    return cache.id;
}
