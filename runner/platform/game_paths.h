// The game file and the folder relative file names start from.
#pragma once

struct GamePaths {
    // Engine-allocated texts, or null: the full path of the game data file ("-game"), and the
    // working directory for relative file names.
    // Set by the command line and the game-file search once the runner's start-up exists.
    char* gameName = nullptr;
    char* workingDirectory = nullptr;
};
extern GamePaths g_GamePaths;
