#include "runner/run/function_name_index.h"

#include "runner/builtins/extension_functions.h"
#include "runner/core/builtin_registry.h"
#include "runner/run/scripts.h"

FunctionNameIndex::FunctionNameIndex() {
    // From the last record to the first, so that the first record of a name is the one kept.
    for (int32_t i = the_numb - 1; i >= 0; --i) m_builtins.Insert(the_functions[i].f_name, i);
}

bool FunctionNameIndex::Find(const char* name, int32_t* id) const {
    *id = -1;
    if (name == nullptr || name[0] == '\0') return false;
    int32_t script = Script_Find(name);
    if (script >= 0) {
        *id = SCRIPT_ID_BASE + script;
        return true;
    }
    int32_t extension = Extension_Function_GetId(name);
    if (extension >= 0) {
        *id = EXTENSION_ID_BASE + extension;
        return true;
    }
    const auto* element = m_builtins.FindElement(name);
    if (element == nullptr) return false;
    *id = element->v;
    return true;
}
