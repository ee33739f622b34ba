// Feeds arbitrary bytes to the game's readers of outside text: the language tables' reader (with
// the game's delimiters, with the default ones and with rows at lone line feeds) and the scanner of
// the game's ini library, which reads players' custom-content files. Nothing may read outside its
// text, a table never holds more cells than its bound nor a zero byte in a cell, and every token
// lies inside the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/texts/delimited_table.h"
#include "game/utilities/ini_scanner.h"

namespace {

bool Inside(std::string_view part, std::string_view text) {
    return part.empty() ||
           (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (game_texts::TableOptions options : {game_texts::TableOptions{true, '|', 0x1D453, false},
                                             game_texts::TableOptions{false, ',', '"', false},
                                             game_texts::TableOptions{false, ';', '\'', true}}) {
        game_texts::Table table = game_texts::ReadTable(text, options);
        size_t cells = static_cast<size_t>(table.width) * static_cast<size_t>(table.height);
        // (A last row end that a quoted line feed made drops the only row: a height of 0.)
        if (table.width < 1 || table.height < 0 || cells != table.cells.size()) abort();
        if (cells > game_texts::kMostTableCells || static_cast<size_t>(table.height) > size + 1) abort();
        // Each cell's text lies in the table's text and holds no zero byte (a script string
        // ends there).
        for (const game_texts::TableCell& cell : table.cells) {
            if (size_t{cell.offset} + cell.length > table.text.size()) abort();
            if (table.Text(cell).find('\0') != std::string_view::npos) abort();
        }
    }
    game_ini::IniScan scan = game_ini::ScanIni(text);
    for (const game_ini::IniToken& token : scan.tokens) {
        for (std::string_view part : {token.text, token.key, token.separator, token.value, token.comment}) {
            if (!Inside(part, text)) abort();
        }
    }
    return 0;
}
