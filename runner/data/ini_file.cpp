/*
 * Parses ini text into linked lists of sections and keys, answers lookups and edits on them, and
 * writes them back as text. New sections and keys go to the front of their list, and
 * m_sectionIndex maps a name to the frontmost section bearing it, so edits must keep list and
 * index in step. Text the parser cannot follow is held in m_unread and appended on writing. SetKey
 * and the delete methods only set m_changed; the disk is touched in WriteIniFile, which also
 * returns the text.
 */
#include "runner/data/ini_file.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/regular_file.h"
#include "runner/platform/text_helpers.h"

namespace {
bool IsWhite(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}
bool IsCommentStart(char c) {
    return c == '#' || c == ';';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The slice has no terminator of its own, so it goes through a std::string before ZVStrDup; a zero
// byte inside it ends the copy early.
char* Copy(const char* text, size_t length) {
    std::string copy(text, length);
    return ZVStrDup(copy.c_str());
}

// The parse cursor over one text.
struct Cursor {
    const char* text;
    int32_t length;
    int32_t at;

    bool AtEnd() const { return at >= length; }
    // Needs !AtEnd(), because the text is not assumed to have a terminator.
    char Here() const { return text[at]; }

    // Skips white space and comments; true when a line feed or a comment was passed.
    bool SkipBetweenEntries() {
        // Parse uses the result to tell an empty value from one that follows after blanks. A
        // comment counts as a passed line even when the text ends inside it, while a lone carriage
        // return is skipped as plain white space and does not count.
        bool passedLine = false;
        while (!AtEnd()) {
            char c = Here();
            if (IsCommentStart(c)) {
                passedLine = true;
                while (!AtEnd() && !IsLineEnd(Here())) ++at;
                if (!AtEnd() && Here() == '\r') ++at;
                if (!AtEnd() && Here() == '\n') ++at;
            } else if (IsWhite(c)) {
                if (c == '\n') passedLine = true;
                ++at;
            } else {
                break;
            }
        }
        return passedLine;
    }

    // At '[': the header's name up to the first ']'; null (nothing consumed) without one.
    char* SectionName() {
        // The search does not stop at line ends, so a name may span lines. After "[a]x=1" the
        // cursor stands on the x, and the rest of that line is read as an entry.
        const void* close = memchr(text + at + 1, ']', static_cast<size_t>(length - at - 1));
        if (close == nullptr) return nullptr;
        auto end = static_cast<int32_t>(static_cast<const char*>(close) - text);
        char* name = Copy(text + at + 1, static_cast<size_t>(end - at - 1));
        at = end + 1;
        return name;
    }
};
// SetKey takes this section name as a command and stores nothing under it.
constexpr char kSystemSection[] = "SYSTEM_COMMAND";

// The text a value is written as: between double quotes, or between apostrophes when it holds a
// double quote; with both, its double quotes become apostrophes; line ends become spaces.
std::string WrittenValue(const char* section, const char* key, const char* value) {
    // The parser knows no escapes and ends a quoted value at its own quote or at a line end, so
    // neither may remain inside. The value it's "ok" is written as "it's 'ok'". Each replacement
    // is one character for one, which CalcFileSize relies on.
    std::string text = value != nullptr ? value : "";
    bool lineEnds = text.find_first_of("\r\n") != std::string::npos;
    if (lineEnds) {
        for (char& c : text) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        dbg_csol->Output("Warning: ini value [%s] %s held a line end; it is written with a space instead\n",
                         section, key);
    }
    bool doubleQuote = text.find('"') != std::string::npos;
    if (!doubleQuote) return '"' + text + '"';
    if (text.find('\'') == std::string::npos) return '\'' + text + '\'';
    for (char& c : text) {
        if (c == '"') c = '\'';
    }
    dbg_csol->Output(
        "Warning: ini value [%s] %s held both kinds of quote; its double quotes are written as apostrophes\n",
        section, key);
    return '"' + text + '"';
}
}  // namespace

IniFileReads g_IniFileReads;

// Leaves an empty document when there is no file or it cannot be read. The two cases differ later:
// a missing file can be created by WriteIniFile, while one that exists but failed to read sets
// m_unreadFile and is never written over.
IniFile::IniFile(const char* name, bool) {
    m_pName = ZVStrDup(name != nullptr ? name : "");
    m_read = false;
    // The save area first, then the game folder.
    std::string path;
    if (name == nullptr || !LoadSave::ReadPath(name, path)) return;  // no file: nothing, no warning
    RegularFile file(path.c_str(), s_maxFileSize);
    if (file.Status() == RegularFileStatus::kMissing) return;
    // The text lives only while it is parsed; an options file is optional, so the system
    // allocator serves it and a failure only loses the settings.
    char* text = file.IsOpen() ? static_cast<char*>(malloc(file.Size() + 1)) : nullptr;
    // The request is at least one byte even for an empty file, so a null here does mean that the
    // allocation failed.
    if (file.IsOpen() && text == nullptr) file.SetOutOfMemory();
    if (text != nullptr && file.ReadAll(text)) {
        m_read = true;
        g_IniFileReads.lastFileSize = static_cast<int32_t>(file.Size());
        Parse(text, static_cast<int32_t>(file.Size()));
    } else {
        // The file is there but was not read: writing the document would replace it.
        m_problem = file.Problem() + ": it is ignored";
        m_unreadFile = true;
    }
    free(text);
}

// Releases memory only. Changes not yet passed to WriteIniFile are dropped.
IniFile::~IniFile() {
    Free();
    ZVStrFree(m_pName);
}

namespace {
// Frees a section unlinked from the file, with its keys.
void FreeSection(IniFile::Section* section) {
    // The caller must already have taken the section out of the list and the index, since both
    // hold bare pointers to it.
    while (section->keys != nullptr) {
        IniFile::Key* key = section->keys;
        section->keys = key->next;
        ZVStrFree(key->name);
        ZVStrFree(key->value);
        delete key;
    }
    ZVStrFree(section->name);
    delete section;
}
}  // namespace

void IniFile::Free() {
    // The index goes first because it points at the sections freed below. The name, m_changed and
    // m_unreadFile are not reset here.
    m_sectionIndex.clear();
    m_problem.clear();
    m_unread.clear();
    while (m_pSections != nullptr) {
        Section* section = m_pSections;
        m_pSections = section->next;
        FreeSection(section);
    }
}

bool IniFile::SetText(const char* text) {
    // Null gives length 0 and so an empty document.
    int32_t length = text != nullptr ? static_cast<int32_t>(strnlen(text, INT32_MAX)) : 0;
    SetText(text, length);
    return true;
}

void IniFile::SetText(const char* text, int32_t length) {
    // The old document is freed before the parse, so `text` must not point into its names or
    // values. The file name goes too, which means WriteIniFile only returns the text of such a
    // document and writes no file.
    Free();
    ZVStrFree(m_pName);
    m_pName = nullptr;
    m_read = true;
    g_IniFileReads.lastFileSize = length;
    if (text != nullptr && length > 0) Parse(text, length);
}

void IniFile::Damaged(const char* text, int32_t offset, const char* reason) {
    // What the parser did not understand is kept as it stands, to be written back after the rest.
    m_unread.assign(text + offset, static_cast<size_t>(m_parseLength - offset));
    int32_t line = 1;
    for (int32_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') ++line;
    }
    char problem[160];
    snprintf(problem, sizeof(problem), "is damaged at line %d (%s): the rest of it is ignored", line, reason);
    m_problem = problem;
}

void IniFile::Parse(const char* text, int32_t length) {
    // Damaged uses this length to find where the kept text ends, so it is set before anything can
    // fail.
    m_parseLength = length;
    Cursor cursor{text, length, 0};
    // A UTF-8 byte order mark is stepped over, so that it does not hide a comment at the very
    // start.
    if (length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) cursor.at = 3;

    // Everything before the first '[' is ignored.
    cursor.SkipBetweenEntries();
    while (!cursor.AtEnd() && cursor.Here() != '[') ++cursor.at;
    if (cursor.AtEnd()) return;
    int32_t headerAt = cursor.at;
    char* firstName = cursor.SectionName();
    if (firstName == nullptr) {
        Damaged(text, headerAt, "a section header without ']'");
        return;
    }
    // The section takes over the name string. A repeated header makes a second section of the same
    // name; the older one stays in the list but is no longer found by name.
    Section* current = new Section{m_pSections, nullptr, firstName};
    m_pSections = current;
    // The first section of a name in list order is the one read last.
    auto index = [this](Section* section) { m_sectionIndex.insert_or_assign(section->name, section); };
    index(current);

    // Each round takes one header or one entry. The loop ends at the end of the text or at the
    // first damage, whose text Damaged keeps from that point on.
    while (!cursor.AtEnd()) {
        cursor.SkipBetweenEntries();
        if (cursor.AtEnd()) break;
        if (cursor.Here() == '[') {
            headerAt = cursor.at;
            char* name = cursor.SectionName();
            if (name == nullptr) {
                Damaged(text, headerAt, "a section header without ']'");
                break;
            }
            current = new Section{m_pSections, nullptr, name};
            m_pSections = current;
            index(current);
            continue;
        }
        // The name runs to the next '=', across line ends; trailing blanks and comment starters go.
        const void* equals = memchr(text + cursor.at, '=', static_cast<size_t>(length - cursor.at));
        // The search covers all the remaining text, so this is reached only when no '=' follows
        // anywhere. A stray line before an entry is joined to it instead: "junk", a line end and
        // "b=2" give one key whose name holds both lines.
        if (equals == nullptr) {
            Damaged(text, cursor.at, "text without '='");
            break;
        }
        auto nameEnd = static_cast<int32_t>(static_cast<const char*>(equals) - text);
        // Trimming stops at the start of the entry, so "=5" yields a key with an empty name.
        int32_t trimmed = nameEnd;
        while (trimmed > cursor.at && (IsWhite(text[trimmed - 1]) || IsCommentStart(text[trimmed - 1])))
            --trimmed;
        int32_t nameStart = cursor.at;
        if (memchr(text + nameStart, '\n', static_cast<size_t>(trimmed - nameStart)) != nullptr) {
            dbg_csol->Output("Warning: an ini key name runs across a line end\n");
        }
        // For "a=" followed by a line end the skip returns true, the key is dropped and the cursor
        // is already on the next entry. When the text ends right after "a=" no line was passed, so
        // the key is kept with an empty value.
        cursor.at = nameEnd + 1;
        // An empty value on its line drops the key.
        if (cursor.SkipBetweenEntries()) continue;
        std::string value;
        if (!cursor.AtEnd()) {
            char quote = cursor.Here();
            if (quote == '"' || quote == '\'') {
                // Comment starters are ordinary characters between quotes: "a;b" gives a;b. A
                // missing closing quote ends the value at the line end, and whatever follows a
                // closing quote on its line is skipped.
                int32_t start = ++cursor.at;
                while (!cursor.AtEnd() && cursor.Here() != quote && !IsLineEnd(cursor.Here())) ++cursor.at;
                value.assign(text + start, static_cast<size_t>(cursor.at - start));
                if (!cursor.AtEnd() && cursor.Here() == quote) {
                    while (!cursor.AtEnd() && !IsLineEnd(cursor.Here())) ++cursor.at;
                }
            } else {
                // A bare value stops at a comment starter and loses its trailing blanks, so 5 ;
                // note gives 5.
                int32_t start = cursor.at;
                while (!cursor.AtEnd() && !IsLineEnd(cursor.Here()) && !IsCommentStart(cursor.Here()))
                    ++cursor.at;
                int32_t end = cursor.at;
                while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
                value.assign(text + start, static_cast<size_t>(end - start));
            }
        }
        current->keys =
            new Key{current->keys, Copy(text + nameStart, static_cast<size_t>(trimmed - nameStart)),
                    ZVStrDup(value.c_str())};
    }
}

IniFile::Section* IniFile::GetSection(const char* name) const {
    if (name == nullptr) return nullptr;
    auto found = m_sectionIndex.find(name);
    return found != m_sectionIndex.end() ? found->second : nullptr;
}

// Scans from the newest key, so of two keys with one name the one read or added last answers.
// Names are compared with case.
IniFile::Key* IniFile::GetKey(const char* section, const char* key) const {
    Section* found = GetSection(section);
    if (found == nullptr || key == nullptr) return nullptr;
    for (Key* entry = found->keys; entry != nullptr; entry = entry->next) {
        if (strcmp(entry->name, key) == 0) return entry;
    }
    return nullptr;
}

// The result is the document's own text, valid until that key is changed or deleted or the
// document is freed. The default comes back as the same pointer.
const char* IniFile::ReadString(const char* section, const char* key, const char* defaultValue) const {
    Key* found = GetKey(section, key);
    return found != nullptr ? found->value : defaultValue;
}

// The default stands for a missing key only; a value that is there goes through DecimalToInt32
// whatever it holds.
int32_t IniFile::ReadInt(const char* section, const char* key, int32_t defaultValue) const {
    Key* found = GetKey(section, key);
    if (found == nullptr) return defaultValue;
    return DecimalToInt32(found->value);
}

float IniFile::ReadFloat(const char* section, const char* key, float defaultValue) const {
    Key* found = GetKey(section, key);
    if (found == nullptr) return defaultValue;
    // Text without a number gives 0, not the default. 1e39 fits a double but exceeds FLT_MAX,
    // about 3.4e38, so it becomes infinity.
    double value = strtod(found->value, nullptr);
    // Beyond single precision the value becomes an infinity of its sign.
    if (std::fabs(value) > FLT_MAX) return value > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(value);
}

// Points the index at the frontmost remaining section of the name, or leaves the name out when
// none remains. After the newer of two [a] sections is deleted, the older one becomes reachable
// this way.
void IniFile::Reindex(const char* name) {
    std::string_view key(name);
    m_sectionIndex.erase(key);
    for (Section* section = m_pSections; section != nullptr; section = section->next) {
        if (key == section->name) {
            m_sectionIndex.emplace(section->name, section);
            return;
        }
    }
}

bool IniFile::SetKey(const char* section, const char* key, const char* value) {
    // Set before the flush command is handled, so that the command writes the file even when
    // nothing else was edited.
    m_changed = true;
    if (section != nullptr && strcmp(section, kSystemSection) == 0) {
        if (key != nullptr && value != nullptr && strcmp(key, "INI_FILE_FLUSH") == 0 &&
            strcmp(value, "NOW") == 0) {
            // WriteIniFile hands over a copy of the text, which is not needed here.
            ZVStrFree(WriteIniFile());
        }
        return true;
    }
    if (section == nullptr || key == nullptr) return false;
    const char* text = value != nullptr ? value : "";
    Section* found = GetSection(section);
    if (found == nullptr) {
        found = new Section{m_pSections, nullptr, ZVStrDup(section)};
        m_pSections = found;
        m_sectionIndex.insert_or_assign(found->name, found);
    } else {
        for (Key* entry = found->keys; entry != nullptr; entry = entry->next) {
            if (strcmp(entry->name, key) == 0) {
                // Copied before the old value is freed, because `value` may be the very text
                // ReadString returned for this key.
                char* copy = ZVStrDup(text);
                ZVStrFree(entry->value);
                entry->value = copy;
                return true;
            }
        }
    }
    found->keys = new Key{found->keys, ZVStrDup(key), ZVStrDup(text)};
    return true;
}

bool IniFile::DeleteKey(const char* section, const char* key) {
    Section* found = GetSection(section);
    if (found == nullptr || key == nullptr) return false;
    // Walking the links rather than the nodes lets the first key be removed like any other. Only
    // the first match goes, the one GetKey finds; an older key of the same name then becomes
    // visible.
    for (Key** link = &found->keys; *link != nullptr; link = &(*link)->next) {
        Key* entry = *link;
        if (strcmp(entry->name, key) != 0) continue;
        *link = entry->next;
        ZVStrFree(entry->name);
        ZVStrFree(entry->value);
        delete entry;
        m_changed = true;
        return true;
    }
    return false;
}

bool IniFile::DeleteSection(const char* name) {
    Section* found = GetSection(name);
    if (found == nullptr) return false;
    for (Section** link = &m_pSections; *link != nullptr; link = &(*link)->next) {
        if (*link != found) continue;
        *link = found->next;
        break;
    }
    // The name is copied because FreeSection releases it and Reindex still needs it. The index
    // entry is erased before the free so that it never points at a deleted section.
    std::string sectionName = found->name;
    m_sectionIndex.erase(std::string_view(found->name));
    FreeSection(found);
    Reindex(sectionName.c_str());
    m_changed = true;
    return true;
}

// A section adds 4 bytes for the brackets and line end, a key 5 for '=', two quotes and the line
// end. Section a with b = 1 takes 5 + 7 = 12 bytes. The sum is kept in 64 bits and capped at
// INT32_MAX.
int32_t IniFile::CalcFileSize() const {
    auto length = static_cast<int64_t>(m_unread.size());
    for (Section* section = m_pSections; section != nullptr; section = section->next) {
        length += static_cast<int64_t>(strlen(section->name)) + 4;
        for (Key* key = section->keys; key != nullptr; key = key->next) {
            length += static_cast<int64_t>(strlen(key->name)) + static_cast<int64_t>(strlen(key->value)) + 5;
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX));
}

// Returns the document's text in every case, as a copy the caller releases with ZVStrFree; the
// file is written only when m_changed is set. A refused or failed write shows in m_lastWriteOk,
// not in the result.
char* IniFile::WriteIniFile() {
    std::string text;
    text.reserve(static_cast<size_t>(CalcFileSize()));
    for (Section* section = m_pSections; section != nullptr; section = section->next) {
        text += '[';
        text += section->name;
        text += "]\r\n";
        for (Key* key = section->keys; key != nullptr; key = key->next) {
            text += key->name;
            text += '=';
            text += WrittenValue(section->name, key->name, key->value);
            text += "\r\n";
        }
    }
    // Text the parser stopped at comes back after everything it understood, so that reading the
    // document again stops at the same text and nothing is lost.
    text += m_unread;
    if (m_changed) {
        // A document set from text has no file, so there is nothing to write and the mark is
        // simply cleared.
        if (m_pName == nullptr) {
            m_changed = false;
        } else if (m_unreadFile) {
            rel_csol->Output("Warning: the ini file %s was not read (%s), so it is not written over\n",
                             m_pName, m_problem.c_str());
            m_lastWriteOk = false;
        } else if (text.size() > s_maxFileSize) {
            // A file the reader would refuse is never written: the next run would lose it all.
            rel_csol->Output(
                "Warning: the ini file %s would be %zu bytes, more than the %llu that can be read "
                "back; the file on disk is kept\n",
                m_pName, text.size(), static_cast<unsigned long long>(s_maxFileSize));
            m_lastWriteOk = false;
        } else {
            m_lastWriteOk = LoadSave::WriteFile(m_pName, text.data(), static_cast<int64_t>(text.size()));
        }
        // A failed write keeps the mark, so the next write tries again.
        if (m_lastWriteOk) m_changed = false;
    }
    return ZVStrDup(text.c_str());
}
