/*
 * Turns comma-separated text into a grid of strings and registers it. LoadCSV finds and reads the
 * file, and LoadCSVFromMemory splits the text into lines, takes the width from the first line and
 * the height from the number of lines, then fills the grid row by row. CountFields and PopulateRow
 * must agree on what ends a field, or the width would not fit the first row. Failures give -1.
 */
#include "runner/data/csv.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_registry.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

namespace {

bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

// Points into the caller's text and owns nothing, so it is valid only as long as that text.
struct Line {
    const char* begin;
    const char* end;
};

// The lines: maximal runs of characters other than line breaks.
std::vector<Line> SplitLines(const char* text, int64_t length) {
    std::vector<Line> lines;
    const char* end = text;
    while (end < text + length && *end != '\0') ++end;
    // Runs of breaks are skipped whole, so CR LF counts once and blank lines make no rows: "a,b",
    // two CR LF pairs and "c" give two lines. A quoted field cannot span lines either.
    for (const char* p = text; p < end;) {
        while (p < end && IsBreak(*p)) ++p;
        const char* start = p;
        while (p < end && !IsBreak(*p)) ++p;
        if (p > start) lines.push_back({start, p});
    }
    return lines;
}

// Commas inside quotes do not count: a,"b,c",d has 3 fields. A quote opens a field only as its
// first character, and closes it only before a comma or the line's end.
int32_t CountFields(const Line& line) {
    int32_t fields = 1;
    bool quoted = false;
    bool fieldStart = true;
    for (const char* p = line.begin; p < line.end; ++p) {
        char c = *p;
        if (quoted) {
            if (c == '"' && (p + 1 == line.end || p[1] == ',')) quoted = false;
        } else if (c == '"' && fieldStart) {
            quoted = true;
        } else if (c == ',') {
            ++fields;
            fieldStart = true;
            // Skips the reset below, so that the next character still counts as the start of a
            // field.
            continue;
        }
        fieldStart = false;
    }
    return fields;
}

void AddStringToGrid(CDS_Grid* grid, int32_t column, int32_t row, const std::string& text) {
    // Fields beyond the first line's width are dropped here; a shorter row leaves its remaining
    // cells as the grid made them.
    if (grid == nullptr || !grid->Inside(column, row)) return;
    RValue value;
    ZVSetString(&value, text.c_str());
    grid->Set(column, row, &value);
    FREE_RValue(&value);
}

// Collects characters into field and stores it at each comma outside quotes. For "say ""hi""" the
// first quote opens, each inner pair adds one quote, and the last one, at the line's end, closes,
// which leaves say "hi".
void PopulateRow(CDS_Grid* grid, const Line& line, int32_t row) {
    std::string field;
    int32_t column = 0;
    bool quoted = false;
    bool fieldStart = true;
    bool pendingQuote = false;  // quotes outside the opening and closing ones go in pairs
    for (const char* p = line.begin; p < line.end; ++p) {
        char c = *p;
        bool startOfField = fieldStart;
        fieldStart = false;
        if (c == '"') {
            if (startOfField && !quoted) {
                quoted = true;
            } else if (quoted && (p + 1 == line.end || p[1] == ',')) {
                quoted = false;
            } else if (!pendingQuote) {
                pendingQuote = true;
            } else {
                pendingQuote = false;
                field += '"';
            }
        } else if (c == ',' && !quoted) {
            AddStringToGrid(grid, column++, row, field);
            field.clear();
            fieldStart = true;
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is stored here.
    AddStringToGrid(grid, column, row, field);
}

}  // namespace

int32_t LoadCSVFromMemory(const char* text, int64_t length, const char* name) {
    if (text == nullptr) return -1;
    std::vector<Line> lines = SplitLines(text, length);
    // Text of nothing but line breaks ends here, so lines[0] below exists and the height fits an
    // int32_t.
    if (lines.empty() || lines.size() > static_cast<size_t>(INT32_MAX)) return -1;
    int32_t width = CountFields(lines[0]);
    auto height = static_cast<int32_t>(lines.size());
    // The first line's fields times the lines can describe far more cells than the text fills
    // (a 60 KB text, a grid of 400 million cells): such a text is not a table.
    int64_t bytes = lines.back().end - text;
    // The limit grows with the text but does not fall below kCsvFreeCells, so short texts with few
    // cells pass.
    int64_t most = std::max(kCsvFreeCells, bytes * kCsvCellsPerByte);
    if (static_cast<int64_t>(width) * height > most) {
        rel_csol->Output(
            "load_csv: %s would be a grid of %d x %d cells, more than its %lld bytes can fill "
            "(at most %lld cells): it is not loaded\n",
            name != nullptr ? name : "the text", width, height, static_cast<long long>(bytes),
            static_cast<long long>(most));
        return -1;
    }
    auto* grid = new CDS_Grid(width, height);
    if (!grid->HasCells()) {
        delete grid;  // the grids' budget is spent; the grid said why
        return -1;
    }
    for (size_t row = 0; row < lines.size(); ++row) PopulateRow(grid, lines[row], static_cast<int32_t>(row));
    // The registry takes the grid, and its index is the result.
    return g_DataStructures.grids.Add(grid);
}

int32_t LoadCSV(const char* name) {
    int64_t length = 0;
    uint8_t* bytes = nullptr;
    std::string path;
    // The work is in the conditions: the first pair that succeeds has filled in path, the save
    // area before the game folder.
    if (LoadSave::SaveFileExists(name) && LoadSave::SavePath(name, path)) {
    } else if (LoadSave::BundleFileExists(name) && LoadSave::BundlePath(name, path)) {
    } else {
        return -1;
    }
    // The size limit is handed to the read itself.
    bytes = LoadSave::_ReadFile(path.c_str(), &length, kMostCsvFileBytes);
    if (bytes == nullptr) return -1;
    int32_t grid = LoadCSVFromMemory(reinterpret_cast<const char*>(bytes), length, name);
    MemoryManager::Free(bytes);
    return grid;
}
