// The extension packages of the game data: the "EXTN" reader, preparation (every native function
// bound to a native call record, and each library that asks for it handed the runner interface
// table), and the init and final functions run when the game starts and ends.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

// The most extension function numbers a game may use: a number beyond is refused at load (the call
// tables have one entry per number).
constexpr int32_t kMostExtensionFunctions = 65536;

// Reads the packages; false (with the load failure naming the chunk) when the chunk or a record it
// names lies or runs outside the file.
bool Extension_Load(const GameDataChunk& chunk);
bool Extension_Prepare();
bool Extension_Initialize();
bool Extension_Finalize();
