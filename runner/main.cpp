// The runner: the engine executable. This is the platform layer's start-up in its first form:
// it builds the command line, runs the engine start-up hooks and both start-up phases (reading
// game.ios, the header pass and the load pass, one console line per chunk), then shuts down.
// The SDL application loop with its splash period, and the main loop that runs the game's
// rooms, come later; until then a prepared game ends here with exit status 0.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "runner/core/runner_state.h"
#include "runner/platform/memory_manager.h"
#include "runner/run/command_line.h"
#include "runner/run/game_start.h"
#include "runner/run/runner_startup.h"

namespace {
// Quoted when it holds a blank or control character, so the tokeniser keeps it whole.
void AppendArgument(std::string& line, const char* argument) {
    bool quote = argument[0] == 0;
    for (const char* p = argument; *p != 0; ++p) {
        if (static_cast<unsigned char>(*p) < 33) quote = true;
    }
    if (quote) line += '"';
    line += argument;
    if (quote) line += '"';
    line += ' ';
}

// The game file beside the program, used when the command line names none.
std::string DefaultGameFile() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return "game.ios";
    std::string program(path, static_cast<size_t>(length));
    size_t slash = program.find_last_of('/');
    return program.substr(0, slash + 1) + "game.ios";
}

std::string BuildCommandLine(int argc, char** argv) {
    std::string line;
    bool gameNamed = false;
    for (int i = 1; i < argc; ++i) {
        AppendArgument(line, argv[i]);
        if (strcmp(argv[i], "-game") == 0) gameNamed = true;
    }
    if (!gameNamed) {
        line += "-game ";
        AppendArgument(line, DefaultGameFile().c_str());
    }
    return line;
}
}  // namespace

int main(int argc, char** argv) {
    std::string commandLine = BuildCommandLine(argc, argv);
    MemoryManager::Init();
    g_pCommandLine = commandLine.c_str();
    ProcessCommandLine(g_pCommandLine);

    int status = 0;
    if (!Init() || !BeginToEnd() || !BeginToEnd()) status = 1;
    // The end routine: a game still running is ended first.
    if (Run_Running) Run_EndGame();
    EndOfGame();
    Quit();
    RunGame();
    FreeCommandLine();
    return status;
}
