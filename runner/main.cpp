// The runner: the engine executable. Its start-up, the engine's two start-up phases and its
// shutdown are RunnerMain's (runner/run/runner_startup.h).
#include "runner/run/runner_startup.h"

int main(int argc, char** argv) {
    return RunnerMain(argc, argv);
}
