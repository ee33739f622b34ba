#include "runner/platform/game_paths.h"

// Set by the command line and the game-file search once the runner's start-up exists.
char* g_pGameName = nullptr;
char* g_pWorkingDirectory = nullptr;
