#include "runner/platform/app_identity.h"

#include <string>

namespace {
std::string g_gameName;
std::string g_copyright;
bool g_hasGameName = false;
bool g_hasCopyright = false;
}  // namespace

void PropagateGameName(const char* text) {
    g_hasGameName = text != nullptr;
    g_gameName = text != nullptr ? text : "";
}

void PropagateCopyright(const char* text) {
    g_hasCopyright = text != nullptr;
    g_copyright = text != nullptr ? text : "";
}

// The answer points into the kept string, so a later PropagateGameName may invalidate it.
const char* GetPropagatedGameName() {
    return g_hasGameName ? g_gameName.c_str() : nullptr;
}

const char* GetPropagatedCopyright() {
    return g_hasCopyright ? g_copyright.c_str() : nullptr;
}
