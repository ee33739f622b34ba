// Feeds arbitrary bytes to the game's readers of outside text: the save file's ini text and the
// language tables (with the game's delimiters and with one-byte ones). Nothing may read outside
// its text, and a table never holds more cells than its bound.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "game/standins/text_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game_text::IniDocument ini = game_text::ParseIni(text);
    for (const auto& [name, section] : ini) {
        if (section.size() > size) abort();
    }
    for (auto [cell, quote] :
         {std::pair<std::string_view, std::string_view>{"|", "\xF0\x9D\x91\x93"}, {",", "\""}, {"|", ""}}) {
        game_text::Table table = game_text::ParseTable(text, cell, quote);
        size_t cells = 0;
        for (const auto& row : table) cells += row.size();
        if (cells > game_text::kMostTableCells + 1 || table.size() > size + 1) abort();
    }
    return 0;
}
