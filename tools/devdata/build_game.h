// Builds the development data set: the game-data file from the tables and the compiled game's
// function table, and the language folders with their placeholder texts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/devdata/devdata_tables.h"
#include "tools/devdata/font_atlas.h"
#include "tools/devdata/function_table.h"
#include "tools/devdata/problems.h"
#include "tools/gamedata_writer/audio_chunks.h"

namespace devdata {

constexpr int32_t kTexturePageSize = 2048;
constexpr int32_t kToneSampleRate = 22050;
// The first instance id the rooms hand out.
constexpr int32_t kFirstInstanceId = 100001;

struct DevDataOutput {
    std::vector<uint8_t> gameFile;
    // Path under the output folder ("language/engLanguage/zur_ui.jn") to the file's bytes.
    std::map<std::string, std::string> languageFiles;
    // The audio-group files beside game.ios ("audiogroup1.dat", ...): the tones of each group
    // other than 0, whose tones are in game.ios itself.
    std::map<std::string, std::vector<uint8_t>> audioGroupFiles;
    // The font atlases, one per font of the tables, on the texture pages and in the font chunk.
    std::vector<FontAtlas> fonts;
};

// Everything the file and the folders hold. Problems are reported and leave the output empty.
DevDataOutput BuildDevData(const DevData& data, const std::vector<std::string>& functionNames,
                           const std::string& fontFile, Problems& problems);

// The language folders' files: each table's rows of placeholder texts, two columns in the
// English folder (English and Japanese), one in the others.
std::map<std::string, std::string> LanguageFiles(const DevData& data);

// The sounds' chunks: one record per sound, a WAV image of its tone in the audio data of its
// group (the record's audio index counts within the group), and the group names. Group 0's data
// goes into `groupZero`; each other group's is a file of `audioGroupFiles`.
struct SoundChunks {
    std::vector<std::optional<gamedata::SoundRecord>> records;
    std::vector<std::string> groupNames;
    std::vector<std::optional<std::vector<uint8_t>>> groupZero;
    std::map<std::string, std::vector<uint8_t>> audioGroupFiles;
};
SoundChunks Sounds(const DevData& data);

// Writes game.ios, the audio-group files and the language folders under `folder`; each file is written beside
// its place and then renamed, so a reader never sees half a file.
bool WriteDevDataOutput(const DevDataOutput& output, const std::string& folder, Problems& problems);

}  // namespace devdata
