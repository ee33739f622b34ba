// Builds the development data set: the game-data file from the tables and the compiled game's
// function table, and the language folders with their placeholder texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/devdata/devdata_tables.h"
#include "tools/devdata/font_atlas.h"
#include "tools/devdata/function_table.h"
#include "tools/devdata/problems.h"

namespace devdata {

constexpr int32_t kTexturePageSize = 2048;
constexpr int32_t kToneSampleRate = 22050;
// The first instance id the rooms hand out.
constexpr int32_t kFirstInstanceId = 100001;

struct DevDataOutput {
    std::vector<uint8_t> gameFile;
    // Path under the output folder ("language/engLanguage/zur_ui.jn") to the file's bytes.
    std::map<std::string, std::string> languageFiles;
    // Made for the chunks whose readers come with later parts of the engine: the font atlases
    // (already on the texture pages, `fontItems` their page items) and the sounds' tones.
    std::vector<FontAtlas> fonts;
    std::vector<std::vector<int16_t>> tones;
};

// Everything the file and the folders hold. Problems are reported and leave the output empty.
DevDataOutput BuildDevData(const DevData& data, const std::vector<std::string>& functionNames,
                           const std::string& fontFile, Problems& problems);

// The language folders' files: each table's rows of placeholder texts, two columns in the
// English folder (English and Japanese), one in the others.
std::map<std::string, std::string> LanguageFiles(const DevData& data);

// Writes game.ios and the language folders under `folder`; each file is written beside its
// place and then renamed, so a reader never sees half a file.
bool WriteDevDataOutput(const DevDataOutput& output, const std::string& folder, Problems& problems);

}  // namespace devdata
