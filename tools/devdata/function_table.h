// The compiled game's function table as the data file sees it. Every code index in the file is
// a position in that table, derived from the entry names, never from a table of ours:
//   vql_Object_<object>_<Event>_<subtype>  an object event (Collision may name the other object)
//   vql_Room_<room>_Create                 a room's creation code
//   vql_RoomCC_<room>_<n>_Create           the creation code of instance n placed in the room
//   vql_Script_<name>                      a script (a "SCPT" record named as the entry)
//   vql_GlobalScript_<name>                a global script, run before the first room ("GLOB")
// An entry that names an unknown object, event, room or placed instance, or none of these forms,
// is a problem: the data file would run the wrong code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/devdata/devdata_tables.h"
#include "tools/devdata/problems.h"

namespace devdata {

struct ObjectEventBinding {
    int32_t object = 0;
    int32_t type = 0;
    int32_t subtype = 0;
    int32_t code = 0;
};

struct ScriptBinding {
    std::string name;
    int32_t code = 0;
};

struct CodeBindings {
    std::vector<ObjectEventBinding> events;                           // in function-table order
    std::map<int32_t, int32_t> roomCreation;                          // room index to code
    std::map<std::pair<int32_t, int32_t>, int32_t> instanceCreation;  // (room, placement) to code
    std::vector<ScriptBinding> scripts;
    std::vector<int32_t> globalScripts;
    uint64_t hash = 0;  // the fingerprint the header records
};

// The event types by the names the entries use ("Create" 0 ... "PreCreate" 14); -1 for others.
int32_t EventTypeByName(const std::string& name);

CodeBindings BindFunctionTable(const std::vector<std::string>& names, const DevData& data,
                               Problems& problems);

}  // namespace devdata
