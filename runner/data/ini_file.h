// An ini document: named sections, each a list of key and value texts. Minimal read-only form
// used by the start-up for "options.ini" until the full ini documents (writing, the save-area
// look-up, the ini builtins) are built: it parses by the documents' reading rules, and reads the
// file at the name given. Sections are indexed by name once parsed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class IniFile {
public:
    struct Key {
        Key* next;
        char* name;
        char* value;
    };
    struct Section {
        Section* next;
        Key* keys;
        char* name;
    };

    // The largest file read: a larger one is not an options file, and is not read at all.
    static constexpr uint64_t kMaxFileSize = 16u << 20;

    IniFile() = default;
    // Reads and parses the file; a file that cannot be read gives an empty document. Only a
    // regular file is opened (a named pipe is refused rather than waited on), and its size is
    // checked before it is read.
    IniFile(const char* name, bool read);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Parses a text given in memory (length bytes).
    void SetText(const char* text, int32_t length);

    // The first section of that name in list order (the one read last comes first), or null.
    Section* GetSection(const char* name) const;
    // The first key of that name in the first section of that name, or null.
    Key* GetKey(const char* section, const char* key) const;
    const char* ReadString(const char* section, const char* key, const char* defaultValue) const;
    // The value's leading decimal digits (0 when there are none), else the default.
    int32_t ReadInt(const char* section, const char* key, int32_t defaultValue) const;
    float ReadFloat(const char* section, const char* key, float defaultValue) const;

    Section* FirstSection() const { return m_pSections; }

    // Whether the file named at construction was read (a document made from a text: true).
    bool WasRead() const { return m_read; }
    // What went wrong, worded to follow the file's name, or the empty text: why the file could
    // not be read ("is too large (...): it is ignored"), or where its parsing stopped early ("is
    // damaged at line 3 (...): the rest of it is ignored").
    const std::string& Problem() const { return m_problem; }

private:
    void Parse(const char* text, int32_t length);
    // Records that parsing stopped at `offset` before the end of the text, and why.
    void Damaged(const char* text, int32_t offset, const char* reason);
    void Free();

    char* m_pName = nullptr;
    Section* m_pSections = nullptr;
    // Each name's first section in list order, so look-ups by name do not walk the list.
    std::unordered_map<std::string_view, Section*> m_sectionIndex;
    bool m_read = true;
    std::string m_problem;
};
