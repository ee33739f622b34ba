#include "runner/audio/audio_chunks.h"

bool g_UseNewAudio = false;
GameDataChunk g_SoundChunk;
GameDataChunk g_AudioGroupChunk;
GameDataChunk g_AudioDataChunk;

bool Audio_Load(const GameDataChunk& chunk) {
    g_SoundChunk = chunk;
    return true;
}

bool AudioGroup_Load(const GameDataChunk& chunk) {
    g_AudioGroupChunk = chunk;
    return true;
}

bool Audio_WAVs(const GameDataChunk& chunk) {
    g_AudioDataChunk = chunk;
    return true;
}
