/*
 * Holds the program's single game-header record, which starts out with its in-class defaults.
 */
#include "runner/gamedata/game_header.h"

GameHeader g_GameHeader;
