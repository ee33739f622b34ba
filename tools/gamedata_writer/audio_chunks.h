// Encoders of the audio chunks: "SOND" (one record per sound asset), "AGRP" (the audio groups)
// and "AUDO" (the audio data: one WAV image or Ogg stream per entry), and the audio-group file
// "audiogroup<N>.dat" (an "AUDO" chunk whose offsets count from the start of that file). Also a
// small WAV image writer for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

// Sound kinds of the SOND record.
constexpr int32_t kSoundWav = 0;           // held whole, the AUDO entry is a WAV image
constexpr int32_t kSoundStreamed = 100;    // streamed from its file
constexpr int32_t kSoundCompressed = 102;  // Ogg bytes in memory, decoded while playing
constexpr int32_t kSoundDecompressOnLoad = 103;

struct SoundRecord {
    std::string name;
    int32_t kind = kSoundWav;
    std::string fileName;  // empty: no text
    float volume = 1.0f;
    int32_t group = 0;
    int32_t audioIndex = 0;
};

// A null entry writes an empty slot (offset 0).
void WriteSond(GameDataWriter& writer, const std::vector<std::optional<SoundRecord>>& sounds);
void WriteAgrp(GameDataWriter& writer, const std::vector<std::string>& groupNames);
// A null entry writes an empty slot.
void WriteAudo(GameDataWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& entries);
// An audio-group file: "FORM", its length, then one "AUDO" chunk with the entries.
std::vector<uint8_t> AudioGroupFile(const std::vector<std::optional<std::vector<uint8_t>>>& entries);

// A canonical WAV image: "RIFF", "WAVE", a 16-byte "fmt " chunk of integer PCM, the "data" chunk.
std::vector<uint8_t> WavImage(int channels, int bitsPerSample, int sampleRate,
                              const std::vector<uint8_t>& data);

}  // namespace gamedata
