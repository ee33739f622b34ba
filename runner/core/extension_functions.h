// The extension packages of the loaded game and their functions as the script runtime sees them:
// the package table, the per-number call tables that preparation fills (function number -> native
// call record), the look-ups by name and number behind the builtin ids 500000 + number, and the
// packages' option values.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/builtin_registry.h"

class CExtensionPackage;
class CExtensionFunction;

// Per-number call kinds: bound to a native call record, or not.
enum : int32_t { EXTENSION_CALL_DLL = 0, EXTENSION_UNBOUND = -1 };

struct ExtensionTables {
    std::vector<CExtensionPackage*> packages;  // empty slots are null
    int32_t maxfunction = 0;
    std::vector<int32_t> calllist;  // native call record per number, -1 unbound
    std::vector<int32_t> callkind;  // EXTENSION_CALL_DLL or EXTENSION_UNBOUND
    std::vector<CExtensionFunction*> callextfuncs;
};
extern ExtensionTables g_Extensions;

// Empties the package table (the packages destroyed) and the call tables.
void Extension_Init();
int32_t Extension_Main_Number();
CExtensionPackage* Extension_Package(int32_t index);

// The id of the first function of that name with an id of 0 or more, or -1.
int32_t Extension_Function_GetId(const char* name);
// The argument count of the first function with the id whose count is 0 or more, else the last
// count found, else -100.
int32_t Extension_Function_GetArguments(int32_t id);
const char* Extension_Function_GetName(int32_t id);
// The call kind of a number (EXTENSION_UNBOUND outside the tables).
int32_t Extension_Function_GetKind(int32_t id);
// The table index of the first package of that name, or -1.
int32_t Extension_FindName(const char* name);

// Calls the function of the number through its native call record: false for a number outside
// the tables or not bound.
bool Extension_Call_DLL_Function(ZVObjectBase* self, ZVObjectBase* other, int32_t id, int argc, RValue* args,
                                 RValue* result);
// The same for a builtin id (500000 + number).
void Ext_Call(ZVObjectBase* self, ZVObjectBase* other, int32_t index, int argc, RValue* args, RValue* result);

// -1 when the package index is not a table index.
int32_t Extension_Option_GetCount(int32_t package);
// Undefined first; then by the option's kind: 2 the text, 1 the text read as a single-precision
// number, 0 true exactly for "True".
void Extension_Option_GetValue(int32_t package, const char* option, RValue& out);

// For native code.
extern "C" {
void extOptGetRValue(RValue& out, char* extension, char* option);
const char* extOptGetString(char* extension, char* option);
double extOptGetReal(char* extension, char* option);
}
