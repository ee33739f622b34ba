// The language tables: the loader that reads a delimited table file into a new grid
// (scrCsv_to_grid_new, which the start room runs for the 22 tables), and the look-up of a text by
// its number in the current language (scrScript), or in a given column (scrScript_ext).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "game/texts/delimited_table.h"
#include "game/texts/texts.h"

namespace {
ZVLiteral L_Incorrect_number_of_arguments_sp_lparen("Incorrect number of arguments (");
ZVLiteral L_Delimiters_must_be_one_character("Delimiters must be one character");
ZVLiteral L_comma(",");
ZVLiteral L_CAUTION_colon_sp_csv_to_grid_colon_sp("CAUTION: csv_to_grid: ");
ZVLiteral L_CSV_file_might_not_be_ecd56352(": CSV file might not be UTF-8 encoded (no BOM)");
ZVLiteral L_larger_than_16_MB_not_353293fe(": larger than 16 MB, not read");
ZVLiteral L_more_than_1048576_cells_a5720a15(": more than 1048576 cells, the rest is not read");

// The most bytes of a table whose storage the loader keeps for the next table.
constexpr size_t kKeptTableBytes = size_t{1} << 20;

enum class FileRead { kRead, kMissing, kTooLarge };

// Why a path could not be opened, as its size and type tell: a regular file larger than `most`
// is too large to read even when it cannot be opened; anything else counts as missing.
FileRead UnopenedFile(const std::string& path, size_t most) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) > most)
        return FileRead::kTooLarge;
    return FileRead::kMissing;
}

// The whole file of a regular file's path, at most `most` bytes. The file is opened first and
// sized through its descriptor (one walk of the path); without O_NONBLOCK, opening a named pipe
// would wait for a writer, and anything but a regular file counts as missing.
FileRead ReadWholeFile(const std::string& path, size_t most, std::string& bytes) {
    int descriptor;
    do {
        descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return UnopenedFile(path, most);
    struct stat info {};
    FileRead read = FileRead::kMissing;
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        auto size = static_cast<unsigned long long>(info.st_size);
        if (size > most) {
            read = FileRead::kTooLarge;
        } else {
            // As many of the bytes as arrive before the end of the file or an error.
            bytes.resize(static_cast<size_t>(size));
            size_t done = 0;
            while (done < bytes.size()) {
                ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                done += static_cast<size_t>(got);
            }
            bytes.resize(done);
            read = FileRead::kRead;
        }
    }
    close(descriptor);
    return read;
}

// A file by a relative name as the buffer load finds it: the save area first, then the game's
// folder.
FileRead ReadGameFile(const char* name, std::string& bytes) {
    std::string saved;
    if (ZVSaveAreaFileToRead(name, saved)) {
        FileRead read = ReadWholeFile(saved, game_texts::kMostTableBytes, bytes);
        if (read != FileRead::kMissing) return read;
    }
    return ReadWholeFile(ZVGameFolderFile(name), game_texts::kMostTableBytes, bytes);
}

// An optional argument counts when it is given and not undefined.
bool Given(int argc, ZVLocalArgs& arg, int i) {
    return argc > i && !(arg[i].Kind() == VALUE_UNDEFINED);
}

// The loader's body, shared by the two entries (`file` is the name as the entry takes it).
void LoadTable(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc, ZVLocalArgs& arg,
               const ZVRValue& file) {
    //>     if (argument_count < 1 || argument_count > 5) {
    //>         show_error("Incorrect number of arguments (" + string(argument_count) + ")", false);
    //>         return undefined;
    //>     }
    result = ZVRValue();
    if (argc < 1 || argc > 5) {
        FUNC(show_error, L_Incorrect_number_of_arguments_sp_lparen + FUNC(string, argc) + L_rparen, false);
        return;
    }
    //>     var force_strings = false, cell_delimiter = ",", quote = "\"", lf_rows = false;
    //>     if (argument_count > 1 && !is_undefined(argument1)) force_strings = argument1;
    //>     if (argument_count > 2 && !is_undefined(argument2)) cell_delimiter = argument2;
    //>     if (argument_count > 3 && !is_undefined(argument3)) quote = argument3;
    //>     if (argument_count > 4 && !is_undefined(argument4)) lf_rows = argument4;
    ZVRValue forceStrings = Given(argc, arg, 1) ? arg[1] : ZVRValue(false);
    ZVRValue cellDelimiter = Given(argc, arg, 2) ? arg[2] : ZVRValue(L_comma);
    ZVRValue quote = Given(argc, arg, 3) ? arg[3] : ZVRValue(L_quote);
    ZVRValue lfRows = Given(argc, arg, 4) ? arg[4] : ZVRValue(false);
    //>     if (string_length(cell_delimiter) != 1 || string_length(quote) != 1) {
    //>         show_error("Delimiters must be one character", false);
    //>         return undefined;
    //>     }
    if (FUNC(string_length, cellDelimiter) != 1 || FUNC(string_length, quote) != 1) {
        FUNC(show_error, L_Delimiters_must_be_one_character, false);
        return;
    }
    //>     var delimiter_code = ord(cell_delimiter), quote_code = ord(quote);
    game_texts::TableOptions options;
    options.forceStrings = ZVBool(forceStrings);
    options.delimiter = static_cast<uint32_t>(ZVInt(FUNC(ord, cellDelimiter)));
    options.quote = static_cast<uint32_t>(ZVInt(FUNC(ord, quote)));
    options.lfRows = ZVBool(lfRows);
    // The file's bytes and the table read from them are kept for the next table: the start room
    // reads 22 tables in a row.
    //>     var buffer = buffer_load(file);
    //>     var size = buffer_get_size(buffer);
    static std::string bytes;
    static game_texts::Table table;
    switch (ReadGameFile(ZVText(file), bytes)) {
        case FileRead::kRead:
            break;
        case FileRead::kMissing: {
            // Neither place holds it: the buffer load reports it and gives -1, and asking that
            // buffer's size raises the script error that ends the game: every table is required.
            ZVRValue buffer = FUNC(buffer_load, file);
            FUNC(buffer_get_size, buffer);
            return;
        }
        case FileRead::kTooLarge:
            ZVVQL_show_debug_message(L_CAUTION_colon_sp_csv_to_grid_colon_sp + file +
                                     L_larger_than_16_MB_not_353293fe);
            result = ZVRValue(ZVVQL_ds_grid_create(1, 1));
            ZVVQL_ds_grid_set(ZVInt(result), 0, 0, ZVRValue(L_empty));
            return;
    }
    //>     (the bytes read into rows and cells, one code point at a time)
    game_texts::ReadTable(bytes, options, table);
    //>     if (!bom) show_debug_message("CAUTION: csv_to_grid: " + file + ": CSV file might not be UTF-8 encoded (no BOM)");
    if (!table.byteOrderMark)
        ZVVQL_show_debug_message(L_CAUTION_colon_sp_csv_to_grid_colon_sp + file +
                                 L_CSV_file_might_not_be_ecd56352);
    if (table.cut)
        ZVVQL_show_debug_message(L_CAUTION_colon_sp_csv_to_grid_colon_sp + file +
                                 L_more_than_1048576_cells_a5720a15);
    //>     var grid = ds_grid_create(width, height);
    //>     ds_grid_set(grid, x, y, cell);  // each cell of the table read
    int32_t grid = ZVVQL_ds_grid_create(table.width, table.height);
    // The texts are made straight in the new grid's cells; a grid refused its cells takes each
    // through ds_grid_set, which reports it.
    RValue* cells = ZVVQL_ds_grid_cells(grid);
    // The cells' strings are made in one block for the table (freed with the last of them),
    // column by column: a game reads one column, its language's, so its texts lie together.
    ZVStringBlock strings(table.cells.size(), table.text.size());
    ZVRValue text;
    for (int32_t x = 0; x < table.width; ++x) {
        for (int32_t y = 0; y < table.height; ++y) {
            size_t at = static_cast<size_t>(y) * table.width + x;
            const game_texts::TableCell& cell = table.cells[at];
            if (cell.kind == game_texts::TableCell::Kind::kText) {
                std::string_view bytes = table.Text(cell);
                strings.Make(cells != nullptr ? &cells[at] : &text, bytes.data(), bytes.size());
                if (cells == nullptr) ZVVQL_ds_grid_set(grid, x, y, text);
            } else if (cell.kind == game_texts::TableCell::Kind::kNumber) {
                ZVVQL_ds_grid_set(grid, x, y, FUNC(real, ZVString(table.Text(cell))));
            }
        }
    }
    // A table past the usual sizes gives its storage back.
    if (bytes.capacity() > kKeptTableBytes) {
        bytes = std::string();
        table = game_texts::Table();
    }
    //>     return grid;
    result = ZVRValue(grid);
}
}  // namespace

//> function scrCsv_to_grid_new(file, force_strings, cell_delimiter, quote, lf_rows) {
//>     file = string(file);
//>     <the table read and its grid, as LoadTable above>
//> }
ZVRValue& vql_Script_scrCsv_to_grid_new(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    ZVRValue file = argc > 0 ? FUNC(string, arg[0]) : ZVRValue();
    LoadTable(self, other, result, argc, arg, file);
    return result;
}

//> function scrCsv_to_grid_new_fromstring(file, force_strings, cell_delimiter, quote, lf_rows) {
//>     <the table read and its grid, as LoadTable above, the file's name taken as given>
//> }
ZVRValue& vql_Script_scrCsv_to_grid_new_fromstring(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    LoadTable(self, other, result, argc, arg, arg[0]);
    return result;
}

// The line scrScript's record names while its body runs: the line of its frame.
constexpr int kFrameLine = __LINE__ + 8;
const int kScriptRowFrameLine = kFrameLine;

//> function scrScript(row, grid) {
//>     var column = (global.language == 1) ? 1 : 0;
//>     return string_hash_to_newline(ds_grid_get(grid, column, row - 1));
//> }
ZVRValue& vql_Script_scrScript(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    static_assert(__LINE__ == kFrameLine + 1, "the direct entry names the frame's line");
    ScriptRow(result, arg[0], arg[1]);
    return result;
}

//> function scrScript_ext(row, grid, column) {
//>     return string_hash_to_newline(ds_grid_get(grid, column, row - 1));
//> }
ZVRValue& vql_Script_scrScript_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    ZVRValue text;
    ZVVQL_string_hash_to_newline(
        result, ZVVQL_ds_grid_get_read(text, ZVInt(arg[1]), ZVInt(arg[2]), ZVInt(arg[0] - 1)));
    return result;
}
