// Writer of the game's language table files ("zur_<table>.jn"): UTF-8 text that begins with the
// byte-order mark, one line per row, its cells parted by "|", each line ended by CR LF. The cells
// are written as given (quoting and escapes are the caller's); the options leave out the mark or
// the last line's end for files that test those cases.
#pragma once

#include <string>
#include <vector>

namespace gamedata {

struct LanguageFileOptions {
    bool byteOrderMark = true;
    bool finalRowEnd = true;
};

std::string LanguageTableFile(const std::vector<std::vector<std::string>>& rows,
                              const LanguageFileOptions& options = {});

}  // namespace gamedata
