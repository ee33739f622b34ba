// The audio chunks of the game file, kept until the audio system reads them.
#pragma once

#include "runner/gamedata/game_data_file.h"

// Set by the options chunk: the newer audio system, which also reads the audio groups.
extern bool g_UseNewAudio;
extern GameDataChunk g_SoundChunk;       // "SOND"
extern GameDataChunk g_AudioGroupChunk;  // "AGRP"
extern GameDataChunk g_AudioDataChunk;   // "AUDO"

bool Audio_Load(const GameDataChunk& chunk);
bool AudioGroup_Load(const GameDataChunk& chunk);
bool Audio_WAVs(const GameDataChunk& chunk);
