// The game file and the folder relative file names start from.
#pragma once

// Engine-allocated texts, or null: the full path of the game data file ("-game"), and the
// working directory for relative file names.
extern char* g_pGameName;
extern char* g_pWorkingDirectory;
