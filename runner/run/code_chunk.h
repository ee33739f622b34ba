// The code chunk "CODE", read by the load pass: a counted list of offsets of code entries, each
// with its name and bytecode. The compiled game runs none of it; the load checks that every
// entry's bytecode lies inside the file and converts the instructions of files older than
// version 15 to the current opcodes in place.
//
// Entry, version 15 and later: name (4), bytecode length (4), not read (4), signed distance from
// this field to the bytecode (4), non-zero for an entry that shares another's bytecode (4; such
// entries are skipped). Older versions: name, length, and the bytecode at offset 8.
#pragma once

#include <cstdint>

#include "runner/core/vm_buffer.h"
#include "runner/gamedata/game_data_file.h"

// Converts one instruction of a file older than version 15 to the current opcodes.
uint32_t Code_ConvertOlderInstruction(uint32_t word);

// False after a recorded failure (an entry or its bytecode outside the file).
bool Code_Patch(const GameDataChunk& chunk);
