#include "tests/fuzz/game_boot.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "runner/core/global_objects.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/null/null_platform.h"
#include "runner/platform/runner_options.h"
#include "runner/run/runner_hooks.h"

namespace {

DummyConsole g_silent;

// ZV_FUZZ_CONSOLE=1 keeps the consoles, on standard error, to see what a reported input did.
class ErrorConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        vfprintf(stderr, format, args);
        va_end(args);
    }
};
ErrorConsole g_errors;

struct Booted {
    std::string home;
    std::string saveArea;
    PlayHarness* play = nullptr;
};

Booted& Boot() {
    // Kept on the heap: the exit handler runs after static objects are destroyed.
    static Booted* booted = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        MemoryManager::Init();
        // As the test programs run the game: the runner's hooks on the null platform.
        InstallRunnerHooks();
        Null_InstallPlatform();
        // No sound: the mixer's thread would go on mixing while the process ends after an input.
        g_CommandLineOptions.noAudio = true;
        auto* b = new Booted;
        // In memory where the system offers it: every save syncs its file and folder.
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        b->home = base / ("zv_game_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(b->home);
        b->play = new PlayHarness;
        b->play->UseSaveArea(b->home);
        b->saveArea = b->play->SaveFolder() + "/";
        PlayHarness::WriteSave(b->play->SaveFolder(),
                               {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        if (!b->play->Start(std::string(ZV_FUZZ_DEVDATA) + "/game.ios") ||
            b->play->StepUntil([&] { return b->play->RoomIndex() == 2; }, 200) < 0) {
            fprintf(stderr, "the game did not boot:\n%s\n%s\n", b->play->StartupConsole().c_str(),
                    b->play->Console().c_str());
            abort();
        }
        // At the end the game is let go as the tests let it go, so that what it holds is freed:
        // before the objects the boot made are destroyed (a handler runs before the destructors
        // of what was made before it was registered).
        atexit([] {
            delete booted->play;
            std::error_code ignored;
            std::filesystem::remove_all(booted->home, ignored);
        });
        // The harness keeps every console line; from here on, each input would add its own.
        tagIConsole* console = getenv("ZV_FUZZ_CONSOLE") != nullptr ? static_cast<tagIConsole*>(&g_errors)
                                                                    : static_cast<tagIConsole*>(&g_silent);
        rel_csol = console;
        dbg_csol = console;
        init_csol = console;
        return b;
    }();
    return *booted;
}

}  // namespace

// The booted game's collector and caches hold memory from input to input, so libFuzzer's check
// for leaks after an input (a scan of the whole heap whenever its blocks were not all freed) would
// run after nearly every input: it is left off for these targets. Their inputs destroy what they
// make, and the game is let go at the end.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char noLeakCheck[] = "-detect_leaks=0";
    arguments.push_back(noLeakCheck);
    arguments.push_back(nullptr);
    *argv = arguments.data();
    ++*argc;
    return 0;
}

PlayHarness& BootedGame() {
    PlayHarness& play = *Boot().play;
    // The collector's thread keeps pace with the frames: one every few inputs frees what the
    // inputs' scripts no longer hold.
    static int inputs = 0;
    if (++inputs % 32 == 0) play.Step();
    return play;
}

const std::string& BootedSaveArea() {
    return Boot().saveArea;
}

ZVRValue RunGameScript(PFUNC_ZVC_SCRIPT script, std::initializer_list<ZVRValue> args) {
    std::vector<ZVRValue> values(args);
    std::vector<ZVRValue*> pointers;
    for (ZVRValue& value : values) pointers.push_back(&value);
    ZVRValue result;
    script(g_GlobalObjects.global, g_GlobalObjects.global, result, static_cast<int>(pointers.size()),
           pointers.data());
    return result;
}

std::string ValueText(const ZVRValue& value) {
    return value.Kind() == VALUE_STRING ? ZVText(value) : std::string("<not a string>");
}
