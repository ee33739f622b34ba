// A native extension library for the tests, loaded from the test programs' folder: a function per
// signature the native call layer makes, a builtin-signature function, a "RegisterCallbacks"
// function and the event it can post, the runner interface entry point, init and final functions,
// and what each saw, for the tests to read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runner/builtins/runner_interface.h"
#include "tests/extension_library/seen_record.h"

#define ZVT_EXPORT extern "C" __attribute__((visibility("default")))

// The engine's value cell, as native code sees it.
struct RValue {
    union {
        double val;
        int64_t val64;
        void* ptr;
    };
    uint32_t flags;
    uint32_t kind;
};
class CInstance;

namespace {

double Value(double number) {
    return number;
}
double Value(const char* text) {
    return text != nullptr
               ? 1000.0 + 7.0 * static_cast<double>(strlen(text)) + static_cast<unsigned char>(text[0])
               : -1.0;
}
const char* Text(double value) {
    static char text[64];
    snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

using PostEvent = void (*)(int map, int subtype);
using CreateMap = int (*)(int count, ...);
using AddReal = bool (*)(int map, const char* key, double value);
using AddText = bool (*)(int map, const char* key, const char* value);

PostEvent g_post = nullptr;
CreateMap g_createMap = nullptr;
AddReal g_addReal = nullptr;
AddText g_addText = nullptr;

}  // namespace

#include "tests/extension_library/signatures.inc"

// What the library saw.
extern "C" {
__attribute__((visibility("default"))) SeenRecord zvt_seen = {};
}

// Called with (result, self, other, argument count, arguments); answers 33.
void zvt_builtin(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
    ++zvt_seen.builtinCalls;
    zvt_seen.argc = argc;
    zvt_seen.first = argc > 0 && args[0].kind == 0 ? args[0].val : 0.0;
    zvt_seen.self = self;
    result.val = 33.0;
    result.flags = 0;
    result.kind = 0;
}

ZVT_EXPORT void zvt_RegisterCallbacks(void* post, void* createMap, void* addReal, void* addText) {
    ++zvt_seen.registered;
    g_post = reinterpret_cast<PostEvent>(post);
    g_createMap = reinterpret_cast<CreateMap>(createMap);
    g_addReal = reinterpret_cast<AddReal>(addReal);
    g_addText = reinterpret_cast<AddText>(addText);
}

// Posts an asynchronous event (Other subtype 70) whose map holds the value and who sent it; the map.
ZVT_EXPORT double zvt_post_event(double value) {
    if (g_createMap == nullptr) return -1;
    int map = g_createMap(0);
    g_addReal(map, "value", value);
    g_addText(map, "from", "library");
    g_post(map, 70);
    return map;
}

void ZVExtensionInitialise(const ZVRunnerInterface* table, size_t size) {
    zvt_seen.tableSize = static_cast<double>(size);
    zvt_seen.slot31Null = table->reserved31 == nullptr;
    table->DebugConsoleOutput("zvt initialised: %d bytes\n", static_cast<int>(size));
}

ZVT_EXPORT double zvt_init() {
    return ++zvt_seen.inits;
}

ZVT_EXPORT double zvt_final() {
    return ++zvt_seen.finals;
}

ZVT_EXPORT void PreGraphicsInitialisation(const char* argument) {
    snprintf(zvt_seen.preGraphics, sizeof(zvt_seen.preGraphics), "%s",
             argument != nullptr ? argument : "(null)");
}
