/*
 * Answers look-ups over the loaded extension packages (function name to number, number to argument
 * count, name or call kind, option to value) and carries script calls to native code. A call
 * arrives with a builtin id, is reduced to a function number, and goes through the call tables to
 * its native call record. All of it works on g_Extensions, which owns the packages; a number
 * counts as bound only once the call tables have been filled for it. The option readers for native
 * code find the package by name and convert the same option value to what the caller wants.
 */
#include "runner/core/extension_functions.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "runner/core/extension_package.h"
#include "runner/core/native_calls.h"
#include "runner/core/ref_string.h"

ExtensionTables g_Extensions;

namespace {

// Calls every function of every package, in table order.
template <typename Visit>
void ForEachFunction(int32_t id, Visit visit) {
    // Only functions with the id reach visit; a false answer ends the whole walk, not just the
    // current file.
    for (CExtensionPackage* package : g_Extensions.packages) {
        if (package == nullptr) continue;
        for (int32_t f = 0; f < package->GetIncludesCount(); ++f) {
            CExtensionFile* file = package->GetIncludesFile(f);
            for (int32_t i = 0; i < file->GetFunctionsCount(); ++i) {
                CExtensionFunction* function = file->GetFunction(i);
                if (function->GetId() == id && !visit(function)) return;
            }
        }
    }
}

// maxfunction is inclusive. In fresh tables it is 0, so it is the size check that turns number 0
// away there.
bool Bound(int32_t id) {
    return id >= 0 && id <= g_Extensions.maxfunction &&
           static_cast<size_t>(id) < g_Extensions.callkind.size() &&
           g_Extensions.callkind[static_cast<size_t>(id)] == EXTENSION_CALL_DLL;
}

}  // namespace

// Deleting a package destroys its files, functions and options, so pointers obtained from the
// look-ups are dead afterwards. Replacing the tables as well leaves every number unbound.
void Extension_Init() {
    for (CExtensionPackage* package : g_Extensions.packages) delete package;
    g_Extensions = ExtensionTables();
}

int32_t Extension_Main_Number() {
    return static_cast<int32_t>(g_Extensions.packages.size());
}

CExtensionPackage* Extension_Package(int32_t index) {
    return index >= 0 && index < Extension_Main_Number() ? g_Extensions.packages[static_cast<size_t>(index)]
                                                         : nullptr;
}

int32_t Extension_Function_GetId(const char* name) {
    if (name == nullptr) return -1;
    for (CExtensionPackage* package : g_Extensions.packages) {
        if (package == nullptr) continue;
        CExtensionFunction* function = package->FunctionFindName(name);
        if (function != nullptr && function->GetId() >= 0) return function->GetId();
    }
    return -1;
}

// A negative count does not end the search: with -1 in one package and 3 in a later one the answer
// is 3, and with -1 alone it is -1.
int32_t Extension_Function_GetArguments(int32_t id) {
    int32_t count = kNoSuchFunctionArguments;
    bool found = false;
    for (CExtensionPackage* package : g_Extensions.packages) {
        if (package == nullptr) continue;
        CExtensionFunction* function = package->FunctionFindId(id);
        if (function == nullptr) continue;
        if (function->GetArgCount() >= 0) return function->GetArgCount();
        count = function->GetArgCount();
        found = true;
    }
    return found ? count : kNoSuchFunctionArguments;
}

// Passes over null and empty names while another function with the id may still have a real one.
// The text belongs to the function and lasts until that is renamed, cleared or destroyed.
const char* Extension_Function_GetName(int32_t id) {
    const char* name = nullptr;
    ForEachFunction(id, [&name](CExtensionFunction* function) {
        name = function->GetName();
        return name == nullptr || name[0] == '\0';
    });
    return name;
}

int32_t Extension_Function_GetKind(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= g_Extensions.callkind.size()) return EXTENSION_UNBOUND;
    return g_Extensions.callkind[static_cast<size_t>(id)];
}

int32_t Extension_FindName(const char* name) {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < Extension_Main_Number(); ++i) {
        CExtensionPackage* package = g_Extensions.packages[static_cast<size_t>(i)];
        if (package != nullptr && package->GetName() != nullptr && strcmp(package->GetName(), name) == 0)
            return i;
    }
    return -1;
}

bool Extension_Call_DLL_Function(ZVObjectBase* self, ZVObjectBase* other, int32_t id, int argc, RValue* args,
                                 RValue* result) {
    // Bound checks the number against callkind only, so calllist must be filled to at least the
    // same length. When this returns false, result has not been touched.
    if (!Bound(id)) return false;
    DLL_Call(self, other, g_Extensions.calllist[static_cast<size_t>(id)], argc, args, result);
    return true;
}

void Ext_Call(ZVObjectBase* self, ZVObjectBase* other, int32_t index, int argc, RValue* args,
              RValue* result) {
    // Builtin id 500003 becomes function number 3. The answer is dropped, so for an unbound number
    // the caller finds result as it was.
    Extension_Call_DLL_Function(self, other, index - EXTENSION_ID_BASE, argc, args, result);
}

int32_t Extension_Option_GetCount(int32_t package) {
    CExtensionPackage* found = Extension_Package(package);
    return found != nullptr ? found->GetOptionsCount() : -1;
}

void Extension_Option_GetValue(int32_t package, const char* option, RValue& out) {
    // The old content is released first, so out must hold a valid value on entry. An unknown
    // package, option or kind leaves it undefined.
    FREE_RValue(&out);
    RValue_SetUndefined(&out);
    CExtensionPackage* found = Extension_Package(package);
    CExtensionOption* entry = found != nullptr ? found->OptionFindName(option) : nullptr;
    if (entry == nullptr) return;
    const char* value = entry->GetValue() != nullptr ? entry->GetValue() : "";
    switch (entry->GetKind()) {
        case CExtensionOption::KIND_TEXT:
            ZVCreateString(&out, value);
            break;
        case CExtensionOption::KIND_NUMBER:
            // Reading as float first makes "0.1" come out as about 0.100000001, not the nearest
            // double. Reading stops at the first character that does not fit, so "12px" gives 12.
            out.val = static_cast<double>(strtof(value, nullptr));
            out.flags = 0;
            out.kind = VALUE_NUMBER;
            break;
        case CExtensionOption::KIND_BOOL:
            // The comparison is case-sensitive: "true" and "1" both give 0.
            out.val = strcmp(value, "True") == 0 ? 1.0 : 0.0;
            out.flags = 0;
            out.kind = VALUE_BOOL;
            break;
        default:
            break;
    }
}

extern "C" {

void extOptGetRValue(RValue& out, char* extension, char* option) {
    Extension_Option_GetValue(Extension_FindName(extension), option, out);
}

const char* extOptGetString(char* extension, char* option) {
    // The texts live for the rest of the run: one kept copy per package and option.
    static std::map<std::string, std::string> kept;
    RValue value;
    RValue_SetUndefined(&value);
    extOptGetRValue(value, extension, option);
    const char* text = nullptr;
    if (value.Kind() == VALUE_STRING && value.pRefString != nullptr) {
        // The line break keeps the two names apart, so "ab" with "c" and "a" with "bc" get
        // different keys.
        std::string key =
            std::string(extension != nullptr ? extension : "") + '\n' + (option != nullptr ? option : "");
        // emplace leaves an existing entry alone and map nodes do not move, so pointers returned
        // earlier stay valid; a repeated call returns the text kept first. The copy is made before
        // the value is released below.
        text = kept.emplace(key, RefString_Text(value.pRefString)).first->second.c_str();
    }
    FREE_RValue(&value);
    return text;
}

double extOptGetReal(char* extension, char* option) {
    RValue value;
    RValue_SetUndefined(&value);
    extOptGetRValue(value, extension, option);
    // A text option gives 0 even when its text looks like a number; only the option's kind
    // decides.
    double number = value.Kind() == VALUE_NUMBER || value.Kind() == VALUE_BOOL ? value.val : 0.0;
    FREE_RValue(&value);
    return number;
}
}
