// The runner: the engine executable, on the SDL back end of the platform. Its start-up, the
// engine's two start-up phases and its shutdown are RunnerMain's (runner/run/runner_startup.h).
#include "runner/platform/sdl/sdl_platform.h"
#include "runner/run/runner_startup.h"

int main(int argc, char** argv) {
    Sdl_InstallPlatform();
    return RunnerMain(argc, argv);
}
