/*
 * Turns the chunk's offset list into one pointer array for the interpreter, and frees that array
 * again when the strings are cleared.
 */
#include "runner/run/strings_chunk.h"

#include "runner/core/ref_string.h"

bool Strings_Load(const GameDataChunk& chunk) {
    Strings_Clear();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    if (count == 0) return true;
    auto** strings = static_cast<const char**>(ZVAlloc(count * sizeof(const char*)));
    for (uint32_t i = 0; i < count; ++i) strings[i] = reader.String();
    // One check covers the whole loop, and the globals are set only after it passes.
    if (!reader.ok()) {
        ZVFree(strings);
        return false;
    }
    g_VmVariables.ppZVString = strings;
    g_VmVariables.ZVStringCount = static_cast<int32_t>(count);
    return true;
}

void Strings_Clear() {
    ZVFree(g_VmVariables.ppZVString);
    g_VmVariables.ppZVString = nullptr;
    g_VmVariables.ZVStringCount = 0;
}
