// Feeds arbitrary bytes to the language tables' loader as a table file of the save area, with the
// game's delimiters and with others, every cell a text, as the start room loads its tables: the reader's
// table becomes a new grid. The grid must be the table: its size, and in each cell the cell's text, its
// number or nothing. No script error may escape, nothing may read or write outside its bounds,
// and the grid is destroyed again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/texts/delimited_table.h"
#include "game/texts/texts.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/core/global_objects.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_registry.h"
#include "tests/fuzz/game_boot.h"

namespace {

// The grid holds what the table holds.
void CheckGrid(int32_t handle, const game_texts::Table& table) {
    CDS_Grid* grid = g_DataStructures.grids.Get(handle);
    if (grid == nullptr || grid->GetWidth() != table.width || grid->GetHeight() != table.height) abort();
    for (int32_t y = 0; y < table.height; ++y) {
        for (int32_t x = 0; x < table.width; ++x) {
            const game_texts::TableCell& cell = table.At(x, y);
            const RValue* value = grid->Cell(x, y);
            switch (cell.kind) {
                case game_texts::TableCell::Kind::kText:
                    if (value->Kind() != VALUE_STRING || table.Text(cell) != ZVText(*value)) abort();
                    break;
                case game_texts::TableCell::Kind::kNumber:
                    if (value->Kind() != VALUE_NUMBER) abort();
                    break;
                case game_texts::TableCell::Kind::kZero:
                    if (value->Kind() != VALUE_NUMBER || value->val != 0) abort();
                    break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    BootedGame();
    const std::string name = "fuzz_table.jn";
    std::string path = BootedSaveArea() + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    struct Loading {
        std::vector<ZVRValue> args;
        game_texts::TableOptions options;
    };
    // The game's tables: "|" between cells, U+1D453 as the quote, every cell a text (the game loads
    // every table so); the same with the usual delimiters, and with rows ended at lone line feeds.
    const Loading loadings[] = {
        {{ZVString(name.c_str()), ZVRValue(true), ZVString("|"), ZVString("\xF0\x9D\x91\x93")},
         {true, '|', 0x1D453, false}},
        {{ZVString(name.c_str()), ZVRValue(true)}, {true, ',', '"', false}},
        {{ZVString(name.c_str()), ZVRValue(true), ZVString(";"), ZVString("'"), ZVRValue(true)},
         {true, ';', '\'', true}},
    };
    for (const Loading& loading : loadings) {
        std::vector<ZVRValue> args = loading.args;
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : args) pointers.push_back(&value);
        ZVRValue result;
        vql_Script_scrCsv_to_grid_new(g_GlobalObjects.global, g_GlobalObjects.global, result,
                                      static_cast<int>(pointers.size()), pointers.data());
        int32_t handle = ZVInt(result);
        CheckGrid(handle, game_texts::ReadTable(bytes, loading.options));
        ZVRValue handleValue(handle);
        ZVRValue ignored;
        F_DsGridDestroy(ignored, g_GlobalObjects.global, g_GlobalObjects.global, 1, &handleValue);
    }
    std::remove(path.c_str());
    return 0;
}
