#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/core/vars_table.h"
#include "runner/data/ini_file.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/regular_file.h"
#include "runner/platform/runner_options.h"
#include "runner/run/command_line.h"
#include "runner/run/debug_info.h"
#include "runner/run/game_archive.h"
#include "runner/run/platform_setup.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"

#ifdef ZV_DEV_DOWNLOAD
#include "runner/platform/window_services.h"
#include "runner/run/download/dev_download.h"
#endif

namespace {
// A file larger than this cannot be addressed by the 32-bit offsets of the game data.
constexpr uint64_t kMaxGameFileSize = UINT32_MAX;

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The whole file in a new block of engine memory (one spare byte, so an empty file still gives a
// block), or null with `file`'s status and reason. Only a regular file of at most maxSize bytes
// is read; a named pipe or device is refused without waiting on it.
uint8_t* ReadWholeFile(RegularFile& file, uint32_t& length) {
    length = 0;
    if (!file.IsOpen()) return nullptr;
    auto* buffer = static_cast<uint8_t*>(MemoryManager::Alloc(file.Size() + 1, __FILE__, __LINE__, false));
    if (buffer == nullptr) {
        file.SetOutOfMemory();
        return nullptr;
    }
    if (!file.ReadAll(buffer)) {
        MemoryManager::Free(buffer);
        return nullptr;
    }
    length = static_cast<uint32_t>(file.Size());
    return buffer;
}

// Shows why the game cannot start, in the message window.
bool Refuse(const std::string& message) {
    ShowFatalMessage(message.c_str());
    return false;
}

// The program's own path (a game that carries its data is named after it).
std::string ProgramName() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// A writable copy of the data the game carries (the readers patch it in place).
uint8_t* CopyCarriedData(uint32_t& length) {
    int32_t size = g_VarsTable.LLVMVars->nWADFileLength;
    length = size > 0 ? static_cast<uint32_t>(size) : 0;
    auto* buffer = static_cast<uint8_t*>(MemoryManager::Alloc(length + 1ull, __FILE__, __LINE__, false));
    if (buffer != nullptr) memcpy(buffer, g_VarsTable.LLVMVars->pWAD, length);
    return buffer;
}

// The folder of the game file, with its separator (the current directory for a name without a
// folder); set once per process. It is always absolute: the game joins names onto it, and the file
// functions would join a relative one onto itself again.
void SetWorkingDirectory(const char* name) {
    static bool set = false;
    if (set) return;
    set = true;
    const char* slash = strrchr(name, '/');
    if (slash == nullptr) slash = strrchr(name, '\\');
    std::string folder = slash != nullptr ? std::string(name, slash + 1) : CurrentFolder();
    if (folder[0] != '/') {
        folder = std::filesystem::path(CurrentFolder() + folder).lexically_normal().string();
        if (folder.back() != '/') folder += '/';
    }
    ZVFree(g_GamePaths.workingDirectory);
    g_GamePaths.workingDirectory = ZVStrDup(folder.c_str());
    std::string rule(73, '#');
    init_csol->Output("%s\n####!!!!$$$$$$ pwd - %s\n%s\n", rule.c_str(), g_GamePaths.workingDirectory,
                      rule.c_str());
}

void ReplaceName(char*& name, const std::string& text) {
    char* copy = ZVStrDup(text.c_str());
    ZVFree(name);
    name = copy;
}

// The debug-information file's name: the game file's with ".zvdebug" for its extension.
std::string DebugFileName(const std::string& gameFile) {
    size_t slash = gameFile.find_last_of("/\\");
    size_t dot = gameFile.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return gameFile + ".zvdebug";
    return gameFile.substr(0, dot) + ".zvdebug";
}
#ifdef ZV_DEV_DOWNLOAD
// A download that waits for its host stops when the program is asked to end.
bool KeepDownloading() {
    return !PlatformQuitPending();
}
#endif
}  // namespace

bool RunnerLoadGame() {
    init_csol->Output("RunnerLoadGame: %s\n",
                      g_GamePaths.gameName != nullptr ? g_GamePaths.gameName : "(null)");
    VarsTable_Create();
    // A game that carries its data is named after the program.
    bool carried = g_VarsTable.LLVMVars != nullptr && g_VarsTable.LLVMVars->pWAD != nullptr;

    std::string name;
    std::string given;  // the name as the command line gave it
    if (carried) {
        name = ProgramName();
    } else {
        if (g_CommandLineOptions.gameNameCut) {
            return Refuse("Unable to start the game: the file name given with -game is longer than " +
                          std::to_string(kMaxCmdTokenLength) + " characters");
        }
        if (g_GamePaths.gameName == nullptr || g_GamePaths.gameName[0] == 0) {
            // The platform has no default game to offer.
            return Refuse("Unable to start the game: no game file was named (-game needs a file name)");
        }
        given = g_GamePaths.gameName;
        SetWorkingDirectory(g_GamePaths.gameName);
        name = given;
        if (!Exists(name)) {
            init_csol->Output("not in bundle\n");
            // A relative name may lie in the save area; if it is not there either, the name given
            // is the one reported missing.
            std::string saved = std::string(GetSavePrePend()) + name;
            if (name[0] != '/' && Exists(saved)) name = saved;
        }
#ifdef ZV_DEV_DOWNLOAD
        DevHost host;
        if (!Exists(name) && DevDownload_Host(host)) {
            std::string fetched;
            if (DevDownload_Run(host, fetched, KeepDownloading)) name = fetched;
        }
#endif
        // A game archive is expanded into the save area and the game file it holds started.
        if (IsGameArchive(name)) {
            std::string expanded, status;
            if (!ExpandGameArchive(name, expanded, status)) {
                return Refuse("Unable to start the game: the archive " + name + " holds no assets/game.ios");
            }
            name = expanded;
        }
    }
    init_csol->Output("RunnerLoadGame() - %s\n", name.c_str());
    ReplaceName(g_StartupState.gameFileName, name);
    ReplaceName(g_GamePaths.gameName, name);
    SetWorkingDirectory(g_GamePaths.gameName);

    init_csol->Output("ZVG Game launching. Game file: %s\n", name.c_str());
    // The options lie beside the game file: in the current directory when it is named without a
    // folder.
    size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) slash = name.find_last_of('\\');
    std::string ini =
        (slash != std::string::npos ? name.substr(0, slash + 1) : CurrentFolder()) + "options.ini";
    init_csol->Output("Checking if INIFile exists at %s\n", ini.c_str());
    if (Exists(ini)) {
        init_csol->Output("INIFile %s Exists, loading....\n", ini.c_str());
        auto* document = new IniFile(ini.c_str(), true);
        if (!document->Problem().empty())
            rel_csol->Output("Warning: the options file %s %s\n", ini.c_str(), document->Problem().c_str());
        if (document->WasRead()) {
            delete g_PlatformSetup.gameINI;
            g_PlatformSetup.gameINI = document;
            // The input and save-area set-ups read it here too once those layers take options.
            Platform_Setup(g_PlatformSetup.gameINI);
        } else {
            delete document;
        }
    }
    ReplaceName(g_StartupState.gameIniName, ini);

    std::string debugName = DebugFileName(name);
    if (Exists(debugName)) {
        uint32_t debugLength = 0;
        RegularFile file(debugName.c_str(), kMaxGameFileSize);
        uint8_t* debugFile = ReadWholeFile(file, debugLength);
        if (debugFile == nullptr) {
            rel_csol->Output("Warning: the debug-information file %s %s: it is ignored\n", debugName.c_str(),
                             file.Problem().c_str());
        } else if (!LoadDebugInfo(debugFile, debugLength)) {
            GameData_ReportFailure();
            return false;
        }
    }

    init_csol->Output("Reading File %s\n", name.c_str());
    RegularFile file(carried ? nullptr : name.c_str(), kMaxGameFileSize);
    if (carried && g_StartupState.gameFileBuffer == nullptr) {
        g_StartupState.gameFileBuffer = CopyCarriedData(g_StartupState.gameFileLength);
    } else if (g_StartupState.gameFileBuffer == nullptr) {
        memLogPushContext("WAD file");
        g_StartupState.gameFileBuffer = ReadWholeFile(file, g_StartupState.gameFileLength);
        memLogPopContext();
        if (g_StartupState.gameFileBuffer != nullptr) {
            init_csol->Output("Loaded File %s(%d)\n", name.c_str(),
                              static_cast<int32_t>(g_StartupState.gameFileLength));
        } else {
            rel_csol->Output("FAILED to load File %s\n", name.c_str());
        }
    }
    if (g_StartupState.gameFileBuffer == nullptr) {
        if (file.Status() != RegularFileStatus::kMissing) {
            return Refuse("Unable to start the game: " + name + " " + file.Problem());
        }
        // The name given, and where it was looked for.
        std::string missing = "Unable to find game!!: " + (given.empty() ? name : given);
        if (!given.empty() && given[0] != '/') {
            missing +=
                " (neither " + CurrentFolder() + given + " nor " + GetSavePrePend() + given + " exists)";
        }
        return Refuse(missing);
    }
    if (g_StartupState.gameFileLength >= 4 && (memcmp(g_StartupState.gameFileBuffer, "FORM", 4) == 0 ||
                                               memcmp(g_StartupState.gameFileBuffer, "MROF", 4) == 0)) {
        // The game data is never enciphered on this platform.
        init_csol->Output("IFF wad found\n");
    }
    if (g_StartupState.origName == nullptr) g_StartupState.origName = ZVStrDup(g_GamePaths.gameName);
    return true;
}
