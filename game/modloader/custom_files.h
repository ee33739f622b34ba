// The gate of custom content, in plain C++ over the bytes a player supplies: which file names of
// the custom folder are read, which names written inside a custom file may be joined to its folder,
// and how large a custom file may be. The game's readers ask it before they open anything.
#pragma once

#include <cstdint>
#include <string_view>

namespace game_custom {

// A custom event, enemy or character file is a few kilobytes of text; a larger file is refused
// before it is read, so one file can cost the readers no more than this many bytes of parsing.
constexpr int64_t kMostCustomFileBytes = 64 * 1024;

enum class NameFault {
    kNone,
    kEmpty,
    kNotUtf8,
    kControlCharacter,  // line ends and every other byte below 32, and 127
    kQuote,
    kSeparator,     // '/' or '\' in a bare file name
    kParentFolder,  // ".." (anywhere in a bare name, as a whole component in a path)
    kAbsolute,      // a path from the root, or with a drive or scheme before a ':'
    kFolderItself,  // a path of only "." and separators
};

// A bare file name that the custom folder's listing returned (no folder part).
NameFault CheckFileName(std::string_view name);
// A file named inside a custom file (a picture, a sound, another custom file), relative to the
// folder of that file: it must stay below that folder.
NameFault CheckRelativePath(std::string_view path);
// Why a name is refused, for the console line.
const char* NameFaultText(NameFault fault);

}  // namespace game_custom
