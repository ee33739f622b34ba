// The game's script table: one CScript per game script, by script index.
//
// Minimal form: scripts are added by the engine (or a test) with Script_Add; reading the
// scripts from the game data comes with the game-data loader and keeps these names.
#pragma once

#include <cstdint>

class CCode;
class ZVObjectBase;
struct SZVCodeFunc;

// Top bit of a script's index word: a flag copied into object flag 4 of method values.
constexpr uint32_t SCRIPT_INDEX_FLAG = 0x80000000u;

class CScript {
public:
    const char* s_name = nullptr;             // "vql_Script_<name>" (the record's text, not owned)
    SZVCodeFunc* s_pFunc = nullptr;           // function-table entry: name, compiled function, ...
    CCode* s_code = nullptr;                  // code entry, null for a script without code
    ZVObjectBase* s_pStaticObject = nullptr;  // static struct, null until created
    uint32_t s_index = 0;                     // script index; the top bit is SCRIPT_INDEX_FLAG

    int32_t Index() const { return static_cast<int32_t>(s_index & ~SCRIPT_INDEX_FLAG); }
};

// Script names carry this prefix (11 characters).
constexpr const char kScriptNamePrefix[] = "vql_Script_";

extern int32_t Script_Main_number;   // entries in Script_Main_items
extern CScript** Script_Main_items;  // script records by index; entries may be null

// The script at an index, or null when the index is negative, too large or empty.
CScript* Script_Data(int32_t index);
// Index of the script with that exact name, searching from the last entry to the first and
// skipping empty entries; -1 when none.
int32_t Script_Find(const char* name);
int32_t Script_Number();

// Appends a script for a function-table entry (its name becomes the script's name) and
// answers its index. `flags` is ORed into the index word.
int32_t Script_Add(SZVCodeFunc* function, CCode* code = nullptr, uint32_t flags = 0);
// Deletes every script record and empties the table (also forgets the script call cache).
void Script_Free();
