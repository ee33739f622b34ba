/*
 * Defines, calls and unloads functions of shared libraries lying in the program's folder.
 * DLL_Define loads the library, finds the symbol and keeps a record whose position in the table is
 * the index that DLL_Call takes later. DLL_Call sorts the arguments into texts and numbers and
 * calls through a function pointer of fixed shape. Freeing a library leaves its records in place
 * with a null library, so calls through them answer 0; DLL_Reset drops the records and with them
 * the meaning of earlier indexes. The init calls find their entry the same way but make no record.
 */
#include "runner/core/native_calls.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "runner/core/builtin_args.h"
#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/paths.h"
#include "runner/platform/runner_options.h"

NativeCallsState g_NativeCalls;
NativeCallbacks g_NativeCallbacks;

namespace {

constexpr int32_t kTableGrowth = 5;
constexpr char kBuiltinSignature[] = "_Z%zu%sR6RValueP9CInstanceS2_iPS_";

// The table is an array of pointers, so growing it moves the pointers and not the records: a
// record's address holds until DLL_Reset. The used count is kept apart, in
// g_NativeCalls.function_number.
struct NativeCallsFileState {
    DLL_RFunction** records = nullptr;
    int32_t capacity = 0;
};
NativeCallsFileState g_nativeCallsFile;

// The program's folder, with a trailing '/'.
std::string ProgramFolder() {
    std::string exe = GetExeName();
    // "/opt/game/runner" gives "/opt/game/"; a name without a slash gives "./".
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

// A plain file name: no folder, nothing that climbs out of one.
bool PlainName(const char* name) {
    // Two dots are refused anywhere in the name, so "a..so" fails as well.
    return name != nullptr && name[0] != '\0' && strchr(name, '/') == nullptr &&
           strchr(name, '\\') == nullptr && strstr(name, "..") == nullptr;
}

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The library of a file name, trying "<stem>.so" and "lib<stem>.so" when the name itself fails.
void* LoadWithFallbacks(const char* file, std::string& loadedAs) {
    // Tells the caller which name was really opened, since DLL_Define builds the record's path
    // from it; it changes only when a fallback succeeds.
    loadedAs = file != nullptr ? file : "";
    if (void* library = TryLoadModule(file)) return library;
    const char* dot = file != nullptr ? strrchr(file, '.') : nullptr;
    if (dot == nullptr) return nullptr;
    // For "foo.dll" the stem is "foo", and the names tried are "foo.so" and then "libfoo.so". A
    // name without a dot gets no fallback.
    std::string stem(file, static_cast<size_t>(dot - file));
    for (const std::string& name : {stem + ".so", "lib" + stem + ".so"}) {
        if (void* library = TryLoadModule(name.c_str())) {
            loadedAs = name;
            return library;
        }
    }
    return nullptr;
}

// The symbol, or the builtin-signature form of its name (the convention becomes 2).
void* FindEntry(void* library, const char* name, int32_t& convention) {
    if (void* entry = dlsym(library, name)) return entry;
    char mangled[512];
    // The mangled C++ name carries the length of the plain one: "Foo" becomes "_Z3Foo" followed by
    // the fixed parameter part.
    snprintf(mangled, sizeof(mangled), kBuiltinSignature, strlen(name), name);
    void* entry = dlsym(library, mangled);
    if (entry != nullptr) convention = DLL_BUILTIN;
    return entry;
}

int32_t FindRecord(const std::string& path, const char* name) {
    for (int32_t i = g_NativeCalls.function_number - 1; i >= 0; --i) {
        if (path == g_nativeCallsFile.records[i]->path &&
            strcmp(name, g_nativeCallsFile.records[i]->name) == 0)
            return i;
    }
    return -1;
}

// A number argument's value: numbers, integers, booleans and references; anything else 0.
double NumberOf(RValue* args, int i) {
    switch (args[i].Kind()) {
        case VALUE_NUMBER:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            return ZVGetReal(args, i);
        default:
            return 0.0;
    }
}

// The text is borrowed from the argument, so it is good only while the arguments live. A value
// that is neither a pointer nor a string gives null, which the native function then receives.
const char* TextOf(RValue* args, int i) {
    if (args[i].kind == VALUE_PTR) return static_cast<const char*>(args[i].ptr);
    if (args[i].Kind() == VALUE_STRING && args[i].pRefString != nullptr)
        return RefString_Text(args[i].pRefString);
    return nullptr;
}

void SetResult(RValue* result, const DLL_RFunction& record, double number, const char* text) {
    FREE_RValue(result);
    if (record.resultIsText) {
        RValue_SetUndefined(result);
        // A function that returns a null text yields an empty string.
        ZVCreateString(result, text != nullptr ? text : "");
    } else {
        result->val = number;
        result->flags = 0;
        result->kind = VALUE_NUMBER;
    }
}

// Calls of up to four mixed arguments. On x86-64 texts travel in the integer registers and
// numbers in the floating-point ones, each kind in its own order: one call with the texts and the
// numbers packed in their orders serves every combination of kinds, and registers the function
// does not take are not read.
using MixedNumber = double (*)(const char*, const char*, const char*, const char*, double, double, double,
                               double);
using MixedText = const char* (*)(const char*, const char*, const char*, const char*, double, double, double,
                                  double);
// Calls of five to sixteen numbers: the first eight in registers, the rest on the stack, read in
// order; the caller clears the stack, so the ones the function does not take are harmless.
using ManyNumbers = double (*)(double, double, double, double, double, double, double, double, double, double,
                               double, double, double, double, double, double);
using ManyText = const char* (*)(double, double, double, double, double, double, double, double, double,
                                 double, double, double, double, double, double, double);

void Call_Normal(const DLL_RFunction& record, const double* numbers, const char* const* texts,
                 RValue* result) {
    // With external calls switched off, the result keeps the number 0 that DLL_Call stored
    // beforehand, even for a function declared to return text.
    if (!g_CommandLineOptions.externalCalls) return;
    const char* t[kMostMixedArguments] = {};
    double n[kMostMixedArguments] = {};
    int textCount = 0, numberCount = 0;
    // Each kind is packed in its own order: the arguments 3, "a", 5 give t = {"a"} and n = {3, 5},
    // with the remaining cells null or 0.
    for (int i = 0; i < record.argumentCount; ++i) {
        if (record.argumentIsText[i]) {
            t[textCount++] = texts[i];
        } else {
            n[numberCount++] = numbers[i];
        }
    }
    // The pointer type must match the declared result, because a text comes back in an integer
    // register and a number in a floating-point one.
    if (record.resultIsText) {
        const char* text =
            reinterpret_cast<MixedText>(record.entry)(t[0], t[1], t[2], t[3], n[0], n[1], n[2], n[3]);
        SetResult(result, record, 0.0, text);
    } else {
        double number =
            reinterpret_cast<MixedNumber>(record.entry)(t[0], t[1], t[2], t[3], n[0], n[1], n[2], n[3]);
        SetResult(result, record, number, nullptr);
    }
}

// Reads d[0] to d[15] whatever the declared count is, so the array must hold at least sixteen
// numbers; DLL_Call passes a zeroed one, and unused places arrive as 0.
void Call_Real(const DLL_RFunction& record, const double* d, RValue* result) {
    if (!g_CommandLineOptions.externalCalls) return;
    if (record.resultIsText) {
        const char* text =
            reinterpret_cast<ManyText>(record.entry)(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8],
                                                     d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
        SetResult(result, record, 0.0, text);
    } else {
        double number =
            reinterpret_cast<ManyNumbers>(record.entry)(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8],
                                                        d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
        SetResult(result, record, number, nullptr);
    }
}

}  // namespace

void* TryLoadModule(const char* name) {
    if (!PlainName(name)) {
        rel_csol->Output(
            "error trying to load %s - only a plain file name of the program's folder is loaded\n",
            name != nullptr ? name : "(null)");
        return nullptr;
    }
    // The folder always brings a slash, which makes dlopen open exactly this path instead of
    // searching the system's library directories.
    std::string path = ProgramFolder() + name;
    // A library that is already open is reused through the newest record with this path. If that
    // record's library was freed, the search ends and the file is opened again.
    for (int32_t i = g_NativeCalls.function_number - 1; i >= 0; --i) {
        if (path == g_nativeCallsFile.records[i]->path) {
            if (g_nativeCallsFile.records[i]->library != nullptr)
                return g_nativeCallsFile.records[i]->library;
            break;
        }
    }
    void* library = dlopen(path.c_str(), RTLD_LAZY);
    if (library == nullptr) {
        const char* reason = dlerror();
        rel_csol->Output("error trying to load %s - %s\n", path.c_str(), reason != nullptr ? reason : "");
    }
    return library;
}

int32_t DLL_Define(const char* file, const char* name, int32_t convention, int32_t argc,
                   const int32_t* argIsText, bool resultIsText) {
    if (name == nullptr || argc > kMostNativeArguments || argc < 0) return -1;
    bool anyText = false;
    // A null argIsText means that all arguments are numbers.
    for (int32_t i = 0; i < argc && argIsText != nullptr; ++i) anyText |= argIsText[i] != 0;
    // Calls of more than four arguments go through Call_Real, which carries only numbers: five
    // numbers are accepted, four numbers and a text are not.
    if (argc > kMostMixedArguments && anyText) return -1;
    std::string loadedAs;
    void* library = LoadWithFallbacks(file, loadedAs);
    if (library == nullptr) return -1;
    std::string path = ProgramFolder() + loadedAs;
    // Defining the same name of the same library again gives back the existing index instead of a
    // second record.
    int32_t index = FindRecord(path, name);
    if (index < 0) {
        void* entry = FindEntry(library, name, convention);
        if (entry == nullptr) return -1;
        // The table grows by five pointers when full, so the sixth definition takes it from 5 to
        // 10.
        if (g_NativeCalls.function_number == g_nativeCallsFile.capacity) {
            g_nativeCallsFile.capacity += kTableGrowth;
            g_nativeCallsFile.records = static_cast<DLL_RFunction**>(
                ZVRealloc(g_nativeCallsFile.records, sizeof(DLL_RFunction*) * g_nativeCallsFile.capacity));
        }
        auto* record = static_cast<DLL_RFunction*>(ZVAlloc(sizeof(DLL_RFunction)));
        memset(record, 0, sizeof(*record));
        record->path = ZVStrDup(path.c_str());
        // The name as the script gave it is kept beside the path, because a fallback makes them
        // differ: "foo.dll" may have been opened as "foo.so", and DLL_Free accepts either form.
        record->file = ZVStrDup(file);
        record->library = library;
        record->name = ZVStrDup(name);
        record->entry = entry;
        record->convention = convention;
        index = g_NativeCalls.function_number++;
        g_nativeCallsFile.records[index] = record;
    }
    DLL_RFunction& record = *g_nativeCallsFile.records[index];
    // Written for new and reused records alike, so a later definition replaces the argument layout
    // for everyone holding the index.
    record.argumentCount = argc;
    // All places are written, not just the first argc, so no text marks remain from an earlier,
    // longer definition.
    for (int32_t i = 0; i < kMostNativeArguments; ++i)
        record.argumentIsText[i] = i < argc && argIsText != nullptr ? argIsText[i] != 0 : 0;
    record.resultIsText = resultIsText ? 1 : 0;
    // A name containing this text is called during its definition, whatever arguments were
    // declared, so g_NativeCallbacks must be filled in before that.
    if (strstr(name, "RegisterCallbacks") != nullptr) {
        using Register = void (*)(void*, void*, void*, void*);
        reinterpret_cast<Register>(record.entry)(
            g_NativeCallbacks.createAsyncEventWithDsMap, g_NativeCallbacks.createDsMap,
            g_NativeCallbacks.dsMapAddReal, g_NativeCallbacks.dsMapAddString);
    }
    return index;
}

DLL_RFunction* DLL_GetFunc(int32_t index) {
    return index >= 0 && index < g_nativeCallsFile.capacity && index < g_NativeCalls.function_number
               ? g_nativeCallsFile.records[index]
               : nullptr;
}

void DLL_Call(ZVObjectBase* self, ZVObjectBase* other, int32_t index, int argc, RValue* args,
              RValue* result) {
    // The result becomes the number 0 first, so each early return below answers 0.
    FREE_RValue(result);
    result->val = 0.0;
    result->flags = 0;
    result->kind = VALUE_NUMBER;
    DLL_RFunction* record = DLL_GetFunc(index);
    if (record == nullptr || record->library == nullptr) return;
    // An entry with the builtin signature gets the raw arguments and writes the result itself; its
    // count is not compared with the declared one.
    if (record->convention == DLL_BUILTIN) {
        using Builtin = void (*)(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*);
        reinterpret_cast<Builtin>(record->entry)(*result, self, other, argc, args);
        return;
    }
    if (record->convention > DLL_BUILTIN || argc != record->argumentCount) return;
    double numbers[kMostNativeArguments + 1] = {};
    const char* texts[kMostNativeArguments + 1] = {};
    for (int i = 0; i < argc; ++i) {
        if (record->argumentIsText[i]) {
            texts[i] = TextOf(args, i);
        } else {
            numbers[i] = NumberOf(args, i);
        }
    }
    // Both conventions make the same machine call here.
    if (argc <= kMostMixedArguments) {
        Call_Normal(*record, numbers, texts, result);
    } else {
        Call_Real(*record, numbers, result);
    }
}

void DLL_Free(const char* path) {
    if (path == nullptr) return;
    bool closed = false;
    for (int32_t i = 0; i < g_NativeCalls.function_number; ++i) {
        DLL_RFunction& record = *g_nativeCallsFile.records[i];
        // Scripts name the library as they defined it; the stored path names it too.
        bool same =
            strcmp(record.path, path) == 0 || (record.file != nullptr && strcmp(record.file, path) == 0);
        if (!same || record.library == nullptr) continue;
        if (!closed) {
            dlclose(record.library);
            closed = true;
        }
        // The handle is copied because the loop also reaches this record and clears its field;
        // comparing with the field would then miss the records after it.
        void* library = record.library;
        for (int32_t k = 0; k < g_NativeCalls.function_number; ++k) {
            if (g_nativeCallsFile.records[k]->library == library)
                g_nativeCallsFile.records[k]->library = nullptr;
        }
    }
}

void DLL_Free_All() {
    for (int32_t i = 0; i < g_NativeCalls.function_number; ++i) {
        // Records of a library closed earlier in this loop already hold null and are passed over.
        if (g_nativeCallsFile.records[i]->library != nullptr) DLL_Free(g_nativeCallsFile.records[i]->path);
    }
}

void DLL_Reset() {
    // The libraries are closed while the records still exist, since the handles and paths are read
    // from them.
    DLL_Free_All();
    for (int32_t i = 0; i < g_NativeCalls.function_number; ++i) {
        ZVFree(g_nativeCallsFile.records[i]->path);
        ZVFree(g_nativeCallsFile.records[i]->file);
        ZVFree(g_nativeCallsFile.records[i]->name);
        ZVFree(g_nativeCallsFile.records[i]);
    }
    ZVFree(g_nativeCallsFile.records);
    g_nativeCallsFile.records = nullptr;
    // Capacity and count both return to 0, so the next definition allocates a fresh table.
    g_nativeCallsFile.capacity = 0;
    g_NativeCalls.function_number = 0;
}

int32_t DLL_CallInitFunction(const char* file, const char* name, const char* argument) {
    std::string loadedAs;
    void* library = LoadWithFallbacks(file, loadedAs);
    if (library == nullptr || name == nullptr) return -1;
    int32_t convention = DLL_CDECL;
    void* entry = FindEntry(library, name, convention);
    if (entry == nullptr) return -1;
    reinterpret_cast<void (*)(const char*)>(entry)(argument);
    return 0;
}

bool DLL_CallInitFunctionMulti(const char* files, const char* name, const char* argument) {
    std::string list = files != nullptr ? files : "";
    // For "a.so|b.so" the pieces start at 0 and 5; start then becomes 10, past the size of 9, and
    // the loop ends. An empty list gives one empty piece, which is skipped.
    size_t start = 0;
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        std::string piece = list.substr(start, bar - start);
        if (!piece.empty() && PlainName(piece.c_str()) && IsFile(ProgramFolder() + piece)) {
            // The first file that exists settles it: the status of the call is not looked at, so
            // true means a file was found, not that its function ran.
            DLL_CallInitFunction(piece.c_str(), name, argument);
            return true;
        }
        start = bar + 1;
    }
    dbg_csol->Output("Failed to initialized extension, tried files: %s.\n", list.c_str());
    return false;
}
