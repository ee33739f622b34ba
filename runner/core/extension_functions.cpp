#include "runner/core/extension_functions.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ExtensionFunction {
    std::string name;
    int32_t argumentCount;
    int32_t callKind;
    TRoutine function;
};

std::vector<ExtensionFunction>& Functions() {
    static std::vector<ExtensionFunction> functions;
    return functions;
}

// A registered function runs like a builtin: its result starts undefined.
void Run(const ExtensionFunction* function, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args,
         RValue* result) {
    if (function == nullptr || function->function == nullptr) return;
    FREE_RValue(result);
    RValue_SetUndefined(result);
    function->function(*result, self, other, argc, args);
}

const ExtensionFunction* At(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Functions().size()) return nullptr;
    return &Functions()[static_cast<size_t>(index)];
}

}  // namespace

int32_t Extension_Function_GetId(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Functions().size(); ++i) {
        if (Functions()[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Extension_Function_GetArguments(int32_t index) {
    const ExtensionFunction* function = At(index);
    return function ? function->argumentCount : kNoSuchFunctionArguments;
}

int32_t Extension_Function_GetCallKind(int32_t index) {
    const ExtensionFunction* function = At(index);
    return function ? function->callKind : -1;
}

void* Extension_Function_GetEntry(int32_t index) {
    const ExtensionFunction* function = At(index);
    return function && function->callKind == EXTENSION_CALL_DLL ? const_cast<ExtensionFunction*>(function)
                                                                : nullptr;
}

void DLL_Call(ZVObjectBase* self, ZVObjectBase* other, void* entry, int argc, RValue* args, RValue* result) {
    Run(static_cast<const ExtensionFunction*>(entry), self, other, argc, args, result);
}

void Ext_Call(ZVObjectBase* self, ZVObjectBase* other, int32_t index, int argc, RValue* args,
              RValue* result) {
    Run(At(index), self, other, argc, args, result);
}

int32_t Extension_Function_Add(const char* name, int32_t argumentCount, int32_t callKind, TRoutine function) {
    Functions().push_back({name ? name : "", argumentCount, callKind, function});
    return static_cast<int32_t>(Functions().size() - 1);
}

void Extension_Function_Free() {
    Functions().clear();
    Functions().shrink_to_fit();
}
