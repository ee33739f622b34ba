/*
 * Loads the extension packages from the game data, binds their native functions and runs each
 * file's start and end functions. Extension_Load fills g_Extensions.packages by following offset
 * lists. Extension_Prepare then builds the tables indexed by function number and defines the
 * native entry points. Extension_Initialize and Extension_Finalize share one routine, which looks
 * a name up among the compiled scripts first and in the package second. Loading must come before
 * preparing, and preparing before initialising, because native calls go through the tables filled
 * there.
 */
#include "runner/run/extensions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runner/builtins/runner_interface.h"
#include "runner/core/errors.h"
#include "runner/core/extension_functions.h"
#include "runner/core/extension_package.h"
#include "runner/core/native_calls.h"
#include "runner/core/ref_string.h"
#include "runner/core/scripts.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/run/script_run.h"

namespace {

// Packages of this folder are the engine's own: their functions are not bound.
constexpr char kEngineFolder[] = "ZorvoGames";
constexpr char kScriptPrefix[] = "vql_Script_";
// A mangled C++ name, which encodes the parameter types: a pointer to a const ZVRunnerInterface
// and an unsigned long. The cast in Extension_Prepare must keep the same signature.
constexpr char kInitialiseSymbol[] = "_Z21ZVExtensionInitialisePK17ZVRunnerInterfacem";
constexpr int kInitArguments = 16;

// A reader over the rest of the file from a record's offset.
GameDataReader RecordAt(uint32_t offset, const char* what) {
    // An offset past the end gives an empty range. With 100 bytes of data, offset 40 leaves 60,
    // while 100 - 120 would wrap round to a huge unsigned length.
    uint32_t length = offset <= g_GameData.Length() ? g_GameData.Length() - offset : 0;
    return GameDataReader(g_GameData, offset, length, what);
}

bool ReadFunction(CExtensionFunction* function, uint32_t offset) {
    GameDataReader record = RecordAt(offset, "EXTN function");
    function->SetName(record.String());
    int32_t id = record.S32();
    function->SetId(id);
    function->SetKind(record.S32());
    function->SetReturnType(record.S32());
    function->SetExternalName(record.String());
    int32_t count = record.S32();
    // Checked before the numbers are judged, so a record cut short is not reported as a bad
    // function number.
    if (!record.ok()) return false;
    // Extension_Prepare sizes its tables by the greatest number, so this limit also bounds their
    // memory. A negative number is let through here and left unbound there.
    if (id >= kMostExtensionFunctions) {
        GameData_Fail("EXTN function: its number %d is beyond the %d the runner takes", id,
                      kMostExtensionFunctions);
        return false;
    }
    function->SetArgCount(count);
    // Dividing the remaining bytes avoids an overflow in count * 4. With 16 bytes left, 4 types
    // fit and a count of 5 is refused.
    if (count > 0 && static_cast<uint32_t>(count) > record.Remaining() / 4) {
        GameData_Fail("EXTN function: %d argument types do not fit in the %u bytes after the count", count,
                      record.Remaining());
        return false;
    }
    for (int32_t a = 0; a < count && record.ok(); ++a) function->SetArgType(a, record.S32());
    return record.ok();
}

bool ReadFiles(CExtensionPackage* package, uint32_t offset) {
    if (offset == 0) return true;  // no file list: no files
    GameDataReader list = RecordAt(offset, "EXTN file list");
    uint32_t files = list.Count(4);
    package->SetIncludesCount(static_cast<int32_t>(files));
    for (uint32_t j = 0; j < files && list.ok(); ++j) {
        uint32_t fileOffset = list.U32();
        if (!list.ok()) return false;
        // The slot is already counted, so a file without a record keeps its place with default
        // values and the later files keep their numbers.
        if (fileOffset == 0) continue;
        CExtensionFile* file = package->GetIncludesFile(static_cast<int32_t>(j));
        GameDataReader record = RecordAt(fileOffset, "EXTN file");
        file->SetFileName(record.String());
        // The reads follow the layout of the record, with the final function before the init
        // function; swapping them would run each at the wrong end of the game.
        file->SetFunction_Final(record.String());
        file->SetFunction_Init(record.String());
        file->SetKind(record.S32());
        uint32_t functions = record.Count(4);
        file->SetFunctionsCount(static_cast<int32_t>(functions));
        for (uint32_t k = 0; k < functions && record.ok(); ++k) {
            uint32_t functionOffset = record.U32();
            // A missing record keeps the defaults (no names: it is never bound).
            if (record.ok() && functionOffset != 0 &&
                !ReadFunction(file->GetFunction(static_cast<int32_t>(k)), functionOffset))
                return false;
        }
        if (!record.ok()) return false;
    }
    return list.ok();
}

bool ReadOptions(CExtensionPackage* package, uint32_t offset) {
    if (offset == 0) return true;
    GameDataReader list = RecordAt(offset, "EXTN option list");
    uint32_t options = list.Count(4);
    package->SetOptionsCount(static_cast<int32_t>(options));
    for (uint32_t j = 0; j < options && list.ok(); ++j) {
        uint32_t optionOffset = list.U32();
        // A failed read also lands here; the loop condition then ends the loop and the closing
        // check reports it.
        if (!list.ok() || optionOffset == 0) continue;
        CExtensionOption* option = package->GetOption(static_cast<int32_t>(j));
        GameDataReader record = RecordAt(optionOffset, "EXTN option");
        option->SetName(record.String());
        option->SetValue(record.String());
        option->SetKind(record.S32());
        if (!record.ok()) return false;
    }
    return list.ok();
}

bool IsEngineFolder(const CExtensionPackage* package) {
    return package->GetFolder() != nullptr && strcmp(package->GetFolder(), kEngineFolder) == 0;
}

// A file of scripts compiled into the game: its extension begins with "vql".
bool IsScriptFile(const char* name) {
    // The last dot counts, and only the start of the extension is compared, case included:
    // "a.b.vql" and "a.vqlx" both match.
    const char* dot = name != nullptr ? strrchr(name, '.') : nullptr;
    return dot != nullptr && strncmp(dot + 1, "vql", 3) == 0;
}

// Visits the functions of script files too, so their numbers also widen the tables, although
// Extension_Prepare binds nothing for them.
template <typename Visit>
void ForEachBoundFunction(Visit visit) {
    for (CExtensionPackage* package : g_Extensions.packages) {
        if (package == nullptr || IsEngineFolder(package)) continue;
        for (int32_t f = 0; f < package->GetIncludesCount(); ++f) {
            CExtensionFile* file = package->GetIncludesFile(f);
            for (int32_t i = 0; i < file->GetFunctionsCount(); ++i)
                visit(package, file, file->GetFunction(i));
        }
    }
}

// Runs each file's init or final function; false after a reported failure.
bool RunFileFunctions(bool init) {
    // Engine packages are not left out here, unlike in the binding walks. The first failure ends
    // the run, so the functions of later files are not called.
    for (CExtensionPackage* package : g_Extensions.packages) {
        if (package == nullptr) continue;
        for (int32_t f = 0; f < package->GetIncludesCount(); ++f) {
            CExtensionFile* file = package->GetIncludesFile(f);
            const char* name = init ? file->GetFunction_Init() : file->GetFunction_Final();
            if (name == nullptr || name[0] == '\0') continue;
            // A temporary instance serves as both self and other, as no game instance is involved.
            // It is deleted below on success and on failure alike.
            auto* dummy = new CInstance(0.0f, 0.0f, 0, init ? g_ObjectRegistry.dummyObjectIndex : 0, false);
            RValue arguments[kInitArguments];
            for (RValue& argument : arguments) {
                argument.val = 0.0;
                argument.flags = 0;
                argument.kind = VALUE_NUMBER;
            }
            RValue result;
            RValue_SetUndefined(&result);
            bool ok = true;
            int32_t script = Script_Find((std::string(kScriptPrefix) + name).c_str());
            if (script >= 0) {
                // Cleared first, so that an error left over from earlier code is not charged to
                // this script.
                g_Errors.Code_Error_Occured = false;
                if (!Script_Perform(script, dummy, dummy, 0, &result, arguments) ||
                    g_Errors.Code_Error_Occured) {
                    ZVError("%s", g_Errors.Code_Error_String != nullptr
                                      ? RefString_Text(g_Errors.Code_Error_String)
                                      : "");
                    ok = false;
                }
            } else if (CExtensionFunction* function = package->FunctionFindName(name)) {
                int32_t id = function->GetId();
                // A function of another kind is passed over without counting as a failure.
                if (Extension_Function_GetKind(id) == EXTENSION_CALL_DLL)
                    DLL_Call(dummy, dummy, g_Extensions.calllist[static_cast<size_t>(id)], 0, arguments,
                             &result);
            } else {
                ZVError(init ? "Could not locate initialization function %s"
                             : "Could not locate finalization function %s",
                        name);
                ok = false;
            }
            FREE_RValue(&result);
            delete dummy;
            if (!ok) return false;
        }
    }
    return true;
}

}  // namespace

bool Extension_Load(const GameDataChunk& chunk) {
    Extension_Init();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    // Slots are filled by position, and an offset of 0 leaves a null package, which is why the
    // walks over this list test for null.
    g_Extensions.packages.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        if (offset == 0) continue;
        auto* package = new CExtensionPackage();
        // Stored before its record is read, so a package that fails halfway is still held by
        // g_Extensions.
        g_Extensions.packages[i] = package;
        GameDataReader record = RecordAt(offset, "EXTN package");
        package->SetFolder(record.String());
        package->SetName(record.String());
        package->SetClassName(record.String());
        uint32_t files = record.U32();
        uint32_t options = record.U32();
        if (!record.ok() || !ReadFiles(package, files) || !ReadOptions(package, options)) return false;
    }
    // Also catches a failure that was recorded without making one of the reads above return false.
    return !GameData_Failed();
}

bool Extension_Prepare() {
    int32_t most = 0;
    ForEachBoundFunction([&most](CExtensionPackage*, CExtensionFile*, CExtensionFunction* function) {
        // Starting from 0 keeps the size valid when there are no functions or only negative
        // numbers: the tables then have one slot. A greatest number of 7 gives 8 slots.
        most = std::max(most, function->GetId());
    });
    g_Extensions.maxfunction = most;
    g_Extensions.calllist.assign(static_cast<size_t>(most) + 1, -1);
    g_Extensions.callkind.assign(static_cast<size_t>(most) + 1, EXTENSION_UNBOUND);
    g_Extensions.callextfuncs.assign(static_cast<size_t>(most) + 1, nullptr);
    for (CExtensionPackage* package : g_Extensions.packages) {
        if (package == nullptr || IsEngineFolder(package)) continue;
        for (int32_t f = 0; f < package->GetIncludesCount(); ++f) {
            CExtensionFile* file = package->GetIncludesFile(f);
            if (IsScriptFile(file->GetFileName())) continue;
            for (int32_t i = 0; i < file->GetFunctionsCount(); ++i) {
                CExtensionFunction* function = file->GetFunction(i);
                function->SetPackage(package);
                int32_t id = function->GetId();
                // Such a function keeps the unbound defaults of its slot. If two functions share a
                // number, the later one replaces the earlier.
                if (id < 0 || function->GetExternalName() == nullptr) continue;
                auto slot = static_cast<size_t>(id);
                g_Extensions.callextfuncs[slot] = function;
                int32_t textFlags[kMostNativeArguments];
                // The flags are filled for the full native limit, not just the declared count, so
                // no entry is left uninitialised.
                for (int32_t a = 0; a < kMostNativeArguments; ++a)
                    textFlags[a] = function->GetArgType(a) == CExtensionFunction::kText ? 1 : 0;
                int32_t convention =
                    function->GetKind() == CExtensionFunction::kCDeclKind ? DLL_CDECL : DLL_STDCALL;
                g_Extensions.calllist[slot] = DLL_Define(
                    file->GetFileName(), function->GetExternalName(), convention, function->GetArgCount(),
                    textFlags, function->GetReturnType() == CExtensionFunction::kText);
                g_Extensions.callkind[slot] = EXTENSION_CALL_DLL;
            }
            int32_t initialise =
                DLL_Define(file->GetFileName(), kInitialiseSymbol, DLL_CDECL, 0, nullptr, false);
            // A library need not have this entry point; without a record the step is skipped. It
            // comes after the file's own functions have been defined.
            if (DLL_RFunction* record = DLL_GetFunc(initialise)) {
                // The table lives for this call only: a library keeps what it needs of it.
                ZVRunnerInterface table;
                FillRunnerInterface(table);
                reinterpret_cast<void (*)(const ZVRunnerInterface*, size_t)>(record->entry)(&table,
                                                                                            sizeof(table));
            }
        }
    }
    return true;
}

// Needs Extension_Prepare to have run, since native init functions are called through calllist.
bool Extension_Initialize() {
    return RunFileFunctions(true);
}

bool Extension_Finalize() {
    return RunFileFunctions(false);
}
