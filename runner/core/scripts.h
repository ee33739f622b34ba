// The game's script table: one CScript per record of the script chunk "SCPT", by script index.
// A script is a named, callable unit of game code; in this system it runs a compiled function of
// the game, the entry of the vars table's function table that its code index selects. Scripts
// see a script as the id 100000 + its index.
#pragma once

#include <cstdint>

class CCode;
class ZVObjectBase;
struct SZVCodeFunc;
struct ZVRValue;

// A compiled game function (as the method values declare it).
using PFUNC_ZVC_SCRIPT = ZVRValue& (*)(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                       ZVRValue** args);

// Top bit of a script's index word, taken from the top bit of its code index in the file: it
// marks a constructor (object flag 4 of the method values made for the script).
constexpr uint32_t SCRIPT_INDEX_FLAG = 0x80000000u;

class CScript {
public:
    CScript() = default;
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Takes the record's name (kept as a pointer into the game data) and code index; any code
    // object made earlier is destroyed and the other fields cleared.
    void LoadFromChunk(const char* name, uint32_t codeIndex);
    // Binds the script to the function-table entry of its code index. False when the vars table
    // has no such entry; the text of the failure is then in `error`.
    bool Compile(char* error, int errorSize);
    CCode* GetCode() const { return s_code; }
    int32_t Index() const { return static_cast<int32_t>(s_index & ~SCRIPT_INDEX_FLAG); }
    int32_t CodeIndex() const { return static_cast<int32_t>(s_codeIndex & ~SCRIPT_INDEX_FLAG); }

    CCode* s_code = nullptr;                  // interpreter code object; null for compiled scripts
    SZVCodeFunc* s_pFunc = nullptr;           // function-table entry: name, compiled function, ...
    const char* s_name = nullptr;             // "vql_Script_<name>" (in the game data; not owned)
    uint32_t s_codeIndex = 0;                 // the file's code index word
    uint32_t s_index = 0;                     // script index; the top bit is SCRIPT_INDEX_FLAG
    ZVObjectBase* s_pStaticObject = nullptr;  // static struct, null until created
};

// Script names carry this prefix (11 characters).
constexpr const char kScriptNamePrefix[] = "vql_Script_";
// Script_Id_Name of an id that names no script.
constexpr const char kUndefinedScriptName[] = "<undefined>";

struct ScriptsState {
    int32_t Script_Main_number = 0;         // entries in Script_Main_items
    CScript** Script_Main_items = nullptr;  // scripts by index; entries may be null
    char** Script_Main_names = nullptr;     // copies of their names (null for an empty entry)
    // The global scripts of the chunk "GLOB": one code object each, made when they run.
    CCode** ppGlobalScripts = nullptr;
    int32_t numGlobalScripts = 0;
};
extern ScriptsState g_Scripts;

// The script at an index, or null when the index is negative, too large or empty.
CScript* Script_Data(int32_t index);
int32_t Script_Number();
// Index of the last entry with exactly that name, or -1.
int32_t Script_Find(const char* name);
// 100000 + the index of the last entry named "vql_Script_<name>" or "<name>", or -1.
int32_t Script_Find_Id(const char* name);
// Whether the id (100000 subtracted from ids of 100000 and more) names an entry.
bool Script_Exists(int32_t id);
// The entry's name without a leading "vql_Script_", or "<undefined>".
const char* Script_Id_Name(int32_t id);
// The script whose code object has that code index, or null.
CScript* Script_FindCompileIndex(int32_t codeIndex);
// The script whose compiled entry holds that function, or null.
CScript* Script_FindCallZVC(PFUNC_ZVC_SCRIPT function);

// Makes the table `count` empty entries (after destroying the old one).
void Script_Resize(int32_t count);
// Stores a script at an index of the table (which must lie inside it) with a copy of its name.
void Script_Set(int32_t index, CScript* script);
// Appends a script for a function-table entry (its name becomes the script's name, the entry its
// compiled function) and answers its index. `flags` is ORed into the index word.
int32_t Script_Add(SZVCodeFunc* function, CCode* code = nullptr, uint32_t flags = 0);
// Empty the table: Script_Init at the start of a load, Script_Free at shutdown (which also
// destroys the global scripts' code objects). Both report on the release console.
void Script_Init();
void Script_Free();
// Forgets the table and the global scripts without a report (a game-data file is unloaded).
void Script_Unload();
void FINALIZE_Script_Main();
