// Code_Function_Find for the many names of one load: the variable, function and script chunks
// and the vars table bind thousands of names, and the builtin table is searched record by record
// for each. This index of the builtin table's names answers the same question, with the same
// precedence (a script, then an extension function, then the first builtin of the name), without
// the walk. Build it after the builtins are registered; it does not see later registrations.
#pragma once

#include <cstdint>

#include "runner/object/hash_map.h"

class FunctionNameIndex {
public:
    FunctionNameIndex();
    FunctionNameIndex(const FunctionNameIndex&) = delete;
    FunctionNameIndex& operator=(const FunctionNameIndex&) = delete;

    // As Code_Function_Find: the callable id of the name, or -1 and false.
    bool Find(const char* name, int32_t* id) const;

private:
    CHashMap<const char*, int, 10> m_builtins;  // name (the record's) -> first record of it
};
