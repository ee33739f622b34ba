/*
 * Joins rows of cells into the text of one table file. Without rows, the result is the mark alone
 * or nothing, whatever finalRowEnd says.
 */
#include "tools/gamedata_writer/language_file.h"

namespace gamedata {

std::string LanguageTableFile(const std::vector<std::vector<std::string>>& rows,
                              const LanguageFileOptions& options) {
    std::string file;
    if (options.byteOrderMark) file += "\xEF\xBB\xBF";
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t cell = 0; cell < rows[row].size(); ++cell) {
            // Separators go only between cells, so "a", "" and "b" give "a||b".
            if (cell > 0) file += '|';
            file += rows[row][cell];
        }
        if (row + 1 < rows.size() || options.finalRowEnd) file += "\r\n";
    }
    return file;
}

}  // namespace gamedata
