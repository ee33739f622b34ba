/*
 * Judges names purely from their bytes, opening no file and keeping no state. Both public checks
 * run the same byte tests first and then add their own rules on separators and parent folders, so
 * a name with several faults reports the first one met in that order. The resulting fault can then
 * be turned into the words for a console line.
 */
#include "game/modloader/custom_files.h"

namespace game_custom {
namespace {
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t least = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, least = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, least = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, least = 0x10000, code = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot begin a character.
            return false;
        }
        // What is left counts the lead byte too: E2 82 at the end leaves 2 with extra = 2, so the
        // sequence is cut short and reading text[i + k] would run past the end.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The bytes C0 AF give code 0x2F, below the least of 0x80 for two bytes, so this second
        // spelling of '/' is refused.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The faults every name can have: empty, not UTF-8, a control character or a double quote.
NameFault CheckBytes(std::string_view name) {
    if (name.empty()) return NameFault::kEmpty;
    if (!IsUtf8(name)) return NameFault::kNotUtf8;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 32,
        // refusing every non-ASCII name.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) return NameFault::kControlCharacter;
        if (c == '"') return NameFault::kQuote;
    }
    return NameFault::kNone;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

NameFault CheckFileName(std::string_view name) {
    NameFault fault = CheckBytes(name);
    if (fault != NameFault::kNone) return fault;
    for (char c : name)
        if (IsSeparator(c)) return NameFault::kSeparator;
    if (name.find("..") != std::string_view::npos) return NameFault::kParentFolder;
    return name == "." ? NameFault::kFolderItself : NameFault::kNone;
}

NameFault CheckRelativePath(std::string_view path) {
    // Has to come first, since path.front() below is undefined for an empty path.
    NameFault fault = CheckBytes(path);
    if (fault != NameFault::kNone) return fault;
    // From the root, from the home folder, or with a drive letter or a scheme ("c:", "http:").
    if (IsSeparator(path.front()) || path.front() == '~' || path.find(':') != std::string_view::npos)
        return NameFault::kAbsolute;
    bool names_something = false;
    size_t start = 0;
    // With <=, a trailing separator gives one last empty component, and start = size + 1 then ends
    // the loop.
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::string_view component = path.substr(start, end - start);
        // Refused even where the path would stay inside, as in "a/../b"; "a..b" passes here but
        // not in CheckFileName.
        if (component == "..") return NameFault::kParentFolder;
        if (!component.empty() && component != ".") names_something = true;
        start = end + 1;
    }
    return names_something ? NameFault::kNone : NameFault::kFolderItself;
}

const char* NameFaultText(NameFault fault) {
    switch (fault) {
        case NameFault::kNone:
            return "fine";
        case NameFault::kEmpty:
            return "empty";
        case NameFault::kNotUtf8:
            return "not UTF-8";
        case NameFault::kControlCharacter:
            return "a control character or line end in it";
        case NameFault::kQuote:
            return "a double quote in it";
        case NameFault::kSeparator:
            return "a folder separator in it";
        case NameFault::kParentFolder:
            return "\"..\" in it";
        case NameFault::kAbsolute:
            return "not below its folder";
        case NameFault::kFolderItself:
            return "the folder itself";
    }
    return "refused";
}

}  // namespace game_custom
