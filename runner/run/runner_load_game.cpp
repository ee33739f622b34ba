#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cstdio>
#include <cstring>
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
#include "runner/run/debug_info.h"
#include "runner/run/platform_setup.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"

namespace {
// A file larger than this cannot be addressed by the 32-bit offsets of the game data.
constexpr uint64_t kMaxGameFileSize = UINT32_MAX;

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The whole file in a new block of engine memory, or null.
uint8_t* ReadWholeFile(const std::string& path, uint32_t& length) {
    length = 0;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    uint8_t* buffer = nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) <= kMaxGameFileSize) {
        auto size = static_cast<uint32_t>(info.st_size);
        // One spare byte, so an empty file still gives a block.
        buffer = static_cast<uint8_t*>(MemoryManager::Alloc(size + 1ull, __FILE__, __LINE__, false));
        if (buffer != nullptr && fread(buffer, 1, size, file) == size) {
            length = size;
        } else {
            MemoryManager::Free(buffer);
            buffer = nullptr;
        }
    }
    fclose(file);
    return buffer;
}

// The program's own path (a game that carries its data is named after it).
std::string ProgramName() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// A writable copy of the data the game carries (the readers patch it in place).
uint8_t* CopyCarriedData(uint32_t& length) {
    int32_t size = g_pLLVMVars->nWADFileLength;
    length = size > 0 ? static_cast<uint32_t>(size) : 0;
    auto* buffer = static_cast<uint8_t*>(MemoryManager::Alloc(length + 1ull, __FILE__, __LINE__, false));
    if (buffer != nullptr) memcpy(buffer, g_pLLVMVars->pWAD, length);
    return buffer;
}

// The folder of the game file, with its separator (the current directory for a name without a
// folder); set once per process.
void SetWorkingDirectory(const char* name) {
    static bool set = false;
    if (set) return;
    set = true;
    const char* slash = strrchr(name, '/');
    if (slash == nullptr) slash = strrchr(name, '\\');
    std::string folder = slash != nullptr ? std::string(name, slash + 1) : CurrentFolder();
    ZVFree(g_pWorkingDirectory);
    g_pWorkingDirectory = ZVStrDup(folder.c_str());
    std::string rule(73, '#');
    init_csol->Output("%s\n####!!!!$$$$$$ pwd - %s\n%s\n", rule.c_str(), g_pWorkingDirectory, rule.c_str());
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
}  // namespace

bool RunnerLoadGame() {
    init_csol->Output("RunnerLoadGame: %s\n", g_pGameName != nullptr ? g_pGameName : "(null)");
    VarsTable_Create();
    // A game that carries its data is named after the program.
    bool carried = g_pLLVMVars != nullptr && g_pLLVMVars->pWAD != nullptr;

    std::string name;
    if (carried) {
        name = ProgramName();
    } else {
        if (g_pGameName == nullptr || g_pGameName[0] == 0) {
            // No game named: headless or not, the platform has no default game to offer.
            return false;
        }
        SetWorkingDirectory(g_pGameName);
        name = g_pGameName;
        if (!IsFile(name)) {
            if (name[0] != '/') name = std::string(GetSavePrePend()) + name;
            init_csol->Output("not in bundle\n");
        }
    }
    init_csol->Output("RunnerLoadGame() - %s\n", name.c_str());
    ReplaceName(g_pGameFileName, name);
    ReplaceName(g_pGameName, name);
    SetWorkingDirectory(g_pGameName);

    init_csol->Output("ZVG Game launching. Game file: %s\n", name.c_str());
    // The options lie beside the game file: in the current directory when it is named without a
    // folder.
    size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) slash = name.find_last_of('\\');
    std::string ini =
        (slash != std::string::npos ? name.substr(0, slash + 1) : CurrentFolder()) + "options.ini";
    init_csol->Output("Checking if INIFile exists at %s\n", ini.c_str());
    if (IsFile(ini)) {
        init_csol->Output("INIFile %s Exists, loading....\n", ini.c_str());
        delete g_pGameINI;
        g_pGameINI = new IniFile(ini.c_str(), true);
        // The input and save-area set-ups read it here too once those layers take options.
        Platform_Setup(g_pGameINI);
    }
    ReplaceName(g_pGameININame, ini);

    std::string debugName = DebugFileName(name);
    if (IsFile(debugName)) {
        uint32_t debugLength = 0;
        uint8_t* debugFile = ReadWholeFile(debugName, debugLength);
        if (debugFile != nullptr && !LoadDebugInfo(debugFile, debugLength)) {
            GameData_ReportFailure();
            return false;
        }
    }

    init_csol->Output("Reading File %s\n", name.c_str());
    if (carried && g_pGameFileBuffer == nullptr) {
        g_pGameFileBuffer = CopyCarriedData(g_GameFileLength);
    } else if (g_pGameFileBuffer == nullptr) {
        memLogPushContext("WAD file");
        g_pGameFileBuffer = ReadWholeFile(name, g_GameFileLength);
        memLogPopContext();
        if (g_pGameFileBuffer != nullptr) {
            init_csol->Output("Loaded File %s(%d)\n", name.c_str(), static_cast<int32_t>(g_GameFileLength));
        } else {
            rel_csol->Output("FAILED to load File %s\n", name.c_str());
        }
    }
    if (g_pGameFileBuffer == nullptr) {
        char message[1024];
        snprintf(message, sizeof(message), "Unable to find game!!: %s", g_pGameName);
        ShowMessage(message);
        return false;
    }
    if (g_GameFileLength >= 4 &&
        (memcmp(g_pGameFileBuffer, "FORM", 4) == 0 || memcmp(g_pGameFileBuffer, "MROF", 4) == 0)) {
        // The game data is never enciphered on this platform.
        init_csol->Output("IFF wad found\n");
    }
    if (g_pOrigName == nullptr) g_pOrigName = ZVStrDup(g_pGameName);
    return true;
}
