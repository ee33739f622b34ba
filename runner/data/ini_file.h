// An ini document: named sections, each a list of key and value texts. Minimal read-only form
// used by the start-up for "options.ini" until the full ini documents (writing, the save-area
// look-up, the ini builtins) are built: it parses by the documents' reading rules, and reads the
// file at the name given.
#pragma once

#include <cstdint>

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

    IniFile() = default;
    // Reads and parses the file; a file that cannot be read gives an empty document.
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

private:
    void Parse(const char* text, int32_t length);
    void Free();

    char* m_pName = nullptr;
    Section* m_pSections = nullptr;
};
