// The sounds of the game data: "SOND" (one record per sound asset), "AUDO" (the audio data: one
// WAV image or Ogg stream per entry; also the body of every audio-group file) and "AGRP" (the
// audio groups), and the preparation that makes the loaded sounds playable.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

// Size of one SOND record.
constexpr uint32_t kSoundRecordSize = 36;

// The chunk readers as the chunk walk calls them ("AUDO" of the game file binds group 0).
bool Audio_Load(const GameDataChunk& chunk);
bool AudioGroup_Load(const GameDataChunk& chunk);
bool Audio_WAVs(const GameDataChunk& chunk);
// Binds the sounds of `group` to the entries of an AUDO body at [offset, offset + length) of
// `file`, whose entry offsets count from the start of `file`. In the game file (`strict`) a
// damaged entry fails the load; in a group file it leaves the sound without data.
bool Audio_WAVs(const GameDataFile& file, uint32_t offset, uint32_t length, int32_t group, bool strict);

// Makes every sound of group 0 playable (after the game data is read and Audio_Init ran).
void Audio_Prepare();
// Makes every sound of the group playable, advancing the group's load progress.
void Audio_PrepareGroup(int32_t group);
// The asset index of a name (exact comparison, the last match wins), or -1.
int32_t Audio_Find(const char* name);
const char* Audio_Name(int32_t index);
int32_t Audio_Number();
