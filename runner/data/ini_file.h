// An ini document: a list of named sections, each a list of key and value texts. It is parsed
// from a file (the save area first, then the game folder, through the save-area file layer) or
// from a text, read and changed by section and key, and written back as text to the save area.
// New sections and keys go to the front of their lists, so a document read and written back
// lists both in reverse order; look-ups find the one read last. Sections are indexed by name.
//
// Writing keeps every value readable by the same rules: a value is written between double
// quotes, between apostrophes when it holds a double quote, with its double quotes turned into
// apostrophes when it holds both, and with its line ends turned into spaces; each change is
// reported on the debug console. A failed write leaves the document marked changed.
//
// A write-back never loses what the reader did not understand: text after the point where
// parsing stopped (a section header without ']', text without '=') is kept and written back as
// it stands after the rest; a file that exists but could not be read (too large, unreadable) is
// not written over; and a text larger than the reader accepts is not written (the file on disk
// stays as it is). Each refusal is reported on the release console.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct IniFileReads {
    // The byte count of the last file read for a document, or of the last text given to SetText.
    int32_t lastFileSize = 0;
};
extern IniFileReads g_IniFileReads;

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

    // The largest file read: a larger one is not an ini document, and is not read at all. No
    // larger text is written either. s_maxFileSize is the limit in force (tests lower it).
    static constexpr uint64_t kMaxFileSize = 16u << 20;
    static inline uint64_t s_maxFileSize = kMaxFileSize;

    // An empty document without a file name.
    IniFile() = default;
    // Reads and parses the file of that name (save area, else game folder); a file found in
    // neither place gives an empty document that keeps the name. Only a regular file is opened
    // (a named pipe is refused rather than waited on), and its size is checked before it is read.
    IniFile(const char* name, bool read);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Parses a text (its length bytes, or up to its zero byte); the document keeps no file name.
    bool SetText(const char* text);
    void SetText(const char* text, int32_t length);

    // The first section of that name in list order (the one read last comes first), or null.
    Section* GetSection(const char* name) const;
    // The first key of that name in the first section of that name, or null.
    Key* GetKey(const char* section, const char* key) const;
    const char* ReadString(const char* section, const char* key, const char* defaultValue) const;
    // The value's leading decimal digits (0 when there are none), else the default.
    int32_t ReadInt(const char* section, const char* key, int32_t defaultValue) const;
    float ReadFloat(const char* section, const char* key, float defaultValue) const;

    // Sets the changed mark, then stores the value (a missing value as the empty text): in the
    // key of the first section of that name, else in a new key at the front of that section,
    // else in a new section at the front. The section "SYSTEM_COMMAND" stores nothing: its key
    // "INI_FILE_FLUSH" with the value "NOW" writes the document at once. False without a section
    // or key name.
    bool SetKey(const char* section, const char* key, const char* value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* name);
    // The document's text (a new ZVAlloc block the caller frees); when it is changed and has a
    // file name it is written there too, which clears the mark unless the write failed.
    char* WriteIniFile();
    // The byte length of the text WriteIniFile builds.
    int32_t CalcFileSize() const;

    Section* FirstSection() const { return m_pSections; }
    const char* FileName() const { return m_pName; }
    bool Changed() const { return m_changed; }
    // Whether the last write reached the file (true before any).
    bool LastWriteSucceeded() const { return m_lastWriteOk; }

    // Whether the file named at construction was read (a document made from a text: true).
    bool WasRead() const { return m_read; }
    // What went wrong, worded to follow the file's name, or the empty text: why the file could
    // not be read ("is too large (...): it is ignored"), or where its parsing stopped early ("is
    // damaged at line 3 (...): the rest of it is ignored"; a write-back keeps that rest).
    const std::string& Problem() const { return m_problem; }
    // The text after the point where parsing stopped, written back as it stands.
    const std::string& UnreadText() const { return m_unread; }

private:
    void Parse(const char* text, int32_t length);
    // Records that parsing stopped at `offset` before the end of the text, and why.
    void Damaged(const char* text, int32_t offset, const char* reason);
    void Free();
    // Points the index at the first section of the name in list order, or removes it.
    void Reindex(const char* name);

    char* m_pName = nullptr;
    Section* m_pSections = nullptr;
    // Each name's first section in list order, so look-ups by name do not walk the list.
    std::unordered_map<std::string_view, Section*> m_sectionIndex;
    bool m_changed = false;
    bool m_read = true;
    bool m_lastWriteOk = true;
    bool m_unreadFile = false;  // the named file exists but could not be read
    int32_t m_parseLength = 0;  // of the text being parsed
    std::string m_problem;
    std::string m_unread;
};
