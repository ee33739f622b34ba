#include "runner/run/platform_setup.h"

#include <cstdlib>
#include <cstring>

#include "runner/builtins/zorvo_builtins.h"
#include "runner/core/native_calls.h"
#include "runner/data/ini_file.h"
#include "runner/platform/app_identity.h"
#include "runner/run/command_line.h"
#include "runner/run/runner_startup.h"

PlatformSetupState g_PlatformSetup;

namespace {
constexpr char kSection[] = "Mac";
constexpr int32_t kPerfDisplayOnScreen = 2;

// "True", "False" or a number (non-zero is true); a missing key keeps the flag.
void ReadFlag(const IniFile& ini, const char* key, bool& flag) {
    const char* value = ini.ReadString(kSection, key, nullptr);
    if (value == nullptr) return;
    if (strcmp(value, "True") == 0) {
        flag = true;
    } else if (strcmp(value, "False") == 0) {
        flag = false;
    } else {
        flag = strtol(value, nullptr, 10) != 0;
    }
}
}  // namespace

void Platform_Setup(IniFile* ini) {
    if (ini == nullptr) return;
    if (const char* name = ini->ReadString(kSection, "DisplayName", nullptr)) PropagateGameName(name);
    if (const char* copyright = ini->ReadString(kSection, "Copyright", nullptr))
        PropagateCopyright(copyright);
    g_PlatformSetup.optionsMajorVersion =
        ini->ReadInt(kSection, "MajorVersion", g_PlatformSetup.optionsMajorVersion);
    g_PlatformSetup.optionsMinorVersion =
        ini->ReadInt(kSection, "MinorVersion", g_PlatformSetup.optionsMinorVersion);
    g_PlatformSetup.optionsBuildVersion =
        ini->ReadInt(kSection, "BuildVersion", g_PlatformSetup.optionsBuildVersion);

    for (IniFile::Section* section = ini->FirstSection(); section != nullptr; section = section->next) {
        // Only the first section of a name is read, as every look-up by name does.
        if (ini->GetSection(section->name) != section) continue;
        const char* file = ini->ReadString(section->name, "PreGraphicsInitFile", nullptr);
        if (file == nullptr) continue;
        DLL_CallInitFunctionMulti(file, "PreGraphicsInitialisation",
                                  ini->ReadString(section->name, "PreGraphicsInitArg", ""));
    }

    ReadFlag(*ini, "OrientLandscape", g_PlatformSetup.orientLandscape);
    ReadFlag(*ini, "OrientPortrait", g_PlatformSetup.orientPortrait);
    ReadFlag(*ini, "OrientLandscapeFlipped", g_PlatformSetup.orientLandscapeFlipped);
    ReadFlag(*ini, "OrientPortraitFlipped", g_PlatformSetup.orientPortraitFlipped);

    // A missing key leaves what the command line chose ("-debug", "-trace").
    if (ini->GetKey(kSection, "Debug") != nullptr) {
        bool debug = ini->ReadInt(kSection, "Debug", 0) != 0;
        SetDebugMode(debug);
        if (debug) {
            g_CommandLineOptions.perfDisplayFlags = kPerfDisplayOnScreen;
            g_CommandLineOptions.physicsDebugDraw = true;
        }
    }
    if (ini->GetKey(kSection, "Trace") != nullptr)
        g_CommandLineOptions.traceCalls = ini->ReadInt(kSection, "Trace", 0) != 0;
}

void Platform_Free() {
    delete g_PlatformSetup.gameINI;
    g_PlatformSetup.gameINI = nullptr;
}
