#include "runner/run/runner_startup.h"

#include "runner/builtins/file_builtins.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer_async.h"
#include "runner/data/buffer_table.h"
#include "runner/data/high_scores.h"
#include "runner/debugger/debugger.h"
#include "runner/net/network_manager.h"
#include "runner/platform/http_client.h"
#include "runner/vm/vm.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "runner/audio/audio_engine.h"
#include "runner/builtins/audio_builtins.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_variables.h"
#include "runner/core/native_calls.h"
#include "runner/core/profiler.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/value_lock.h"
#include "runner/core/variable_registry.h"
#include "runner/data/ds_helpers.h"
#include "runner/draw/font.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/function_constants.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/particles.h"
#include "runner/object/timeline.h"
#include "runner/platform/console.h"
#include "runner/platform/crc32.h"
#include "runner/platform/input_state.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/rom_disk.h"
#include "runner/platform/rom_disk_images.h"
#include "runner/platform/temporary_files.h"
#include "runner/platform/timing.h"
#include "runner/platform/window_services.h"
#include "runner/render/camera_manager.h"
#include "runner/render/gif_writer.h"
#include "runner/render/graphics_display.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/vertex_buffers.h"
#include "runner/render/window_views.h"
#include "runner/run/application.h"
#include "runner/run/builtin_variable_table.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/command_line.h"
#include "runner/run/error_window.h"
#include "runner/run/game_start.h"
#include "runner/run/gestures.h"
#include "runner/run/header_chunk.h"
#include "runner/run/platform_setup.h"
#include "runner/run/runner_hooks.h"
#include "runner/run/startup_state.h"
#include "runner/sequence/sequence.h"

RunnerStartupState g_RunnerStartup;

void StartJobServices() {
    if (g_pJobMan == nullptr) {
        g_pJobMan = new JobManager();
        g_pJobMan->Init();
        g_pJobMan->Start();
    }
    TextureLoadManager_Get();
}

void StopJobServices() {
    if (g_TextureLoadManager.texLoadMan != nullptr) {
        g_TextureLoadManager.texLoadMan
            ->Shutdown();  // before the job workers stop: decodes still running finish
        delete g_TextureLoadManager.texLoadMan;
        g_TextureLoadManager.texLoadMan = nullptr;
    }
    if (g_pJobMan != nullptr) {
        g_pJobMan->Terminate();
        delete g_pJobMan;
        g_pJobMan = nullptr;
    }
}

namespace {
// The banner's version numbers.
constexpr int kRunnerMajor = 1;
constexpr int kRunnerMinor = 0;
constexpr int kRunnerBuild = 0;
constexpr int kRunnerRevision = 32908;

struct RunnerStartupFileState {
    bool errorFormCreated = false;
    // The command line RunGame makes for the "-exit" game.
    char exitCommandLine[4096];
};
RunnerStartupFileState g_runnerStartupFile;

// Creates the objects both phases need once.
void CreateRunnerServices() {
    init_csol->Output("Create Error Form\n");
    if (!g_runnerStartupFile.errorFormCreated) {
        Code_Error::Create();
        g_runnerStartupFile.errorFormCreated = true;
    }
    StartJobServices();
    bucketsShouldInit = true;
}

// A failed pass: a name the runner cannot resolve is a script error with the reader's exact
// text; any other damage is shown as a load failure.
void ReportLoadFailure() {
    if (GameData_FailureIsScriptError()) {
        ZVErrorC(GameData_Error());
    } else {
        GameData_ReportFailure();
    }
}

bool FirstPhase() {
    init_csol = dbg_csol;
    init_csol->Output(
        "\n***************************************\n*     Zorvo Games Runner v%d.%d(%d)[r%d]    *\n"
        "***************************************\t \n",
        kRunnerMajor, kRunnerMinor, kRunnerBuild, kRunnerRevision);
    CREATE_RVALUE_MUTEX();
    if (!RunnerLoadGame()) return false;
    // The game's pages start decoding on the job workers while the window, the renderer and the
    // game data are made ready.
    if (GetWindow() != nullptr && g_TextureLoadManager.texLoadMan != nullptr)
        g_TextureLoadManager.texLoadMan->DecodeGameFilePages(g_StartupState.gameFileBuffer,
                                                             g_StartupState.gameFileLength);
    g_RunnerStartup.gameStartTime = static_cast<int64_t>(time(nullptr));
    init_csol->Output("Get Resolution\n");
    if (!GetResolution(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength)) {
        ReportLoadFailure();
        return false;
    }
    init_csol->Output("Create Window\n");
    g_WindowState.screenFlags = g_GameHeader.initialScreenFlags;
    CreateDesktopWindow(g_GameHeader.initialScreenSizeX, g_GameHeader.initialScreenSizeY);
    g_StartupState.getResolution = false;
    return true;
}

bool SecondPhase() {
    init_csol->Output("Init Graphics\n");
    if (!InitGraphics()) return false;
    init_csol->Output("IO Init\n");
    IO_Init();
    init_csol->Output("Process Messages\n");
    ProcessMessages();
    init_csol->Output("Start Frame\n");
    init_csol->Output("Part Create Textures\n");
    Part_CreateTextures();
    init_csol->Output("Debug Init Remote Interface\n");
    init_csol->Output("VM Init\n");
    init_csol->Output("Create Load Form\n");
    init_csol->Output("Do The Work\n");
    return DoTheWork();
}
}  // namespace

// The game file beside the program, used when the command line names none.
std::string DefaultGameFile() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return "game.ios";
    std::string program(path, static_cast<size_t>(length));
    size_t slash = program.find_last_of('/');
    return program.substr(0, slash + 1) + "game.ios";
}

int RunnerMain(int argc, char** argv) {
    return RunStartupStage(Application_Run, argc, argv);
}

int RunStartupStage(int (*stage)(int argc, char** argv), int argc, char** argv) {
    try {
        return stage(argc, argv);
    } catch (const std::bad_alloc&) {
        // The memory the failed stage held is back; the text is fixed all the same.
        ShowFatalMessage("Unable to start the game: there is not enough memory");
        return 1;
    }
}

void MMErrorHandler(const char* message, bool) {
    ZVError("%s", message != nullptr ? message : "");
}

void INITIALIZE_Main() {
    // Empties the pending instance-type-change and depth-change lists once the room switch
    // keeps them.
}

void FINALIZE_Run_Main() {}

bool Init() {
    try {
        InstallRunnerHooks();
        g_MMErrorHandler = MMErrorHandler;
        dbg_csol->Create("Debug output window", false);
        RomDisk::Init(RomDiskBlock());
        Timing_Init();
        InitFastCRC();
        // Start-up hooks in their fixed order; the other areas' hooks join as they are built.
        INITIALIZE_PlatformSpecific();
        INITIALIZE_Code_Constant();
        INITIALIZE_Graphics_Window();
        HttpClient_GlobalInit();
        INITIALIZE_Run_Global();
        INITIALIZE_Score();
        INITIALIZE_Variable_BuiltIn();
        INITIALIZE_Main();
        INITIALIZE_Particle_Main();
        RegisterStartupBuiltins();
        ProcessMessages();
    } catch (const ZVVQLException& exception) {
        ZVCatchVQLException(exception);
    }
    return true;
}

void RegisterStartupBuiltins() {
    int32_t id = -1;
    if (!Code_Function_Find("camera_create", &id)) CCameraManager::SetupVQLFunctions();
}

bool BeginToEnd() {
    try {
        CreateRunnerServices();
        Debug_InitRemoteInterface();
        return g_StartupState.getResolution ? FirstPhase() : SecondPhase();
    } catch (const ZVVQLException& exception) {
        ZVCatchVQLException(exception);
    }
}

bool InitGraphics() {
    init_csol->Output("GR_D3D_Init()\n");
    // The renderer opens on the game window's context; without a window (headless) it stays closed.
    if (GetWindow() != nullptr) {
        Graphics::OpenWindow(GetWindow(), g_WindowState.windowWidth, g_WindowState.windowHeight,
                             static_cast<int32_t>(g_GameHeader.initialScreenFlags));
    }
    init_csol->Output("Background_InitTextures()\n");
    init_csol->Output("Sprite_InitTextures()\n");
    return true;
}

bool RunnerLoadWad() {
    init_csol->Output("LoadGameData()\n");
    return LoadGameData(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength);
}

namespace {
// The temporary files that writers killed in an earlier run left in the save area (the saves and
// downloads of this run have not begun).
void RemoveSaveAreaLeftovers() {
    TemporarySweep sweep = RemoveStaleTemporaries(GetSavePrePend());
    if (sweep.removed > 0)
        rel_csol->Output("Removed %d temporary files an interrupted save or download left\n", sweep.removed);
    if (sweep.stopped)
        rel_csol->Output(
            "The save area holds more than %lld entries or folders deeper than %d: only the "
            "first were looked at for leftover temporary files\n",
            static_cast<long long>(kMostSweptEntries), kMostSweptDepth);
}
}  // namespace

bool DoTheWork() {
    srand(static_cast<unsigned>(time(nullptr)));
    InitFastCRC();
    if (!RunnerLoadWad()) {
        if (GameData_Failed()) ReportLoadFailure();
        dbg_csol->Output("Failed to load the game\n");
        return false;
    }
    // The game data's pages decode on the job workers while the game is prepared; the main loop
    // waits for their upload before the first room draws.
    if (g_TextureLoadManager.texLoadMan != nullptr) g_TextureLoadManager.texLoadMan->PrefetchDataPages();
    Variable_Global_Init();
    VM::Init();
    RemoveSaveAreaLeftovers();
    init_csol->Output("PrepareGame()\n");
    if (!PrepareGame()) return false;
    init_csol->Output("Run_Start\n");
    if (!Run_Start()) return false;
    Sound_ReportSystemStatus();
    return true;
}

void EndOfGame() {
    IO_Quit();
    g_Profiler.ProfileDump();
}

void Quit() {
    CleanGestures();
    QuitNetworkingFunctions();
    // Open files and the open ini document are written back first, and the requests still
    // queued let go of.
    FINALIZE_Function_File();
    FINALIZE_Score();
    // The tables that keep collected objects as global roots let go of them, then the collected
    // objects: the global objects are forgotten, the data structures released, a full collection
    // frees everything, and the collector's thread is joined.
    FINALIZE_Particle_Main();
    FINALIZE_Timeline_Main();
    FINALIZE_Sequence_Main();
    FreeAllObjects();
    FreeAllDataStructures();
    DoFullGC();
    ResetGC();
    EndGCThread();
    // The finalisers in their fixed order; the other areas' join as they are built.
    FINALIZE_Code_Constant();
    FINALIZE_Code_Function();
    FINALIZE_Code_Variable();
    FINALIZE_Instance_Class();
    FINALIZE_Run_Main();
    FINALIZE_Object_Lists();
    FINALIZE_Object_Main();
    FINALIZE_Object_Class();
    FINALIZE_Script_Main();
    FINALIZE_Variable_Main();
    FINALIZE_Font_Main();
    FINALIZE_Graphics_Text();
    FINALIZE_Runner_Form();
    FINALIZE_Run_Global();
    Audio_Shutdown();
    Platform_Free();
    StopJobServices();
    FINALIZE_PlatformSpecific();
    DLL_Free_All();
    HttpClient_Shutdown();
    FreeAllAsyncRequests();
    AsyncBuffer_Reset();
    Gif_FreeAll();
    FreeAllBuffers();
    FreeAllVertexBuffers();
    FINALIZE_VertexFormats();
    g_Profiler.Clean();
}

void RunGame() {
    if (g_CommandLineOptions.exitGameName == nullptr) return;
    // The name in double quotes, its own quotes and backslashes escaped so they cannot end the
    // quoting and add options.
    std::string line = "-game ";
    AppendCommandLineArgument(line, g_CommandLineOptions.exitGameName, true);
    line.pop_back();  // the blank after the argument
    if (line.size() < sizeof(g_runnerStartupFile.exitCommandLine)) {
        memcpy(g_runnerStartupFile.exitCommandLine, line.c_str(), line.size() + 1);
        g_CommandLine.commandLine = g_runnerStartupFile.exitCommandLine;
        g_RunnerStartup.restartGame = true;
    } else {
        rel_csol->Output(
            "The game to run next is not started: its name (-exit) does not fit on a command line\n");
    }
    ZVFree(g_CommandLineOptions.exitGameName);
    g_CommandLineOptions.exitGameName = nullptr;
}
