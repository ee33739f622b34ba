/*
 * Loads the language tables into static arrays and tracks the active language by its index. A load
 * drops the old tables, checks that both counts fit the chunk, fills the arrays and makes language
 * 0 active; a failed load leaves everything cleared. Selection and queries then work on those
 * arrays. Clearing frees the arrays but not the texts they point to.
 */
#include "runner/run/language_chunk.h"

#include <cstring>

#include "runner/core/ref_string.h"

int32_t CLangMan::m_NumLanguages = 0;
int32_t CLangMan::m_NumStrings = 0;
const char** CLangMan::m_StringIDs = nullptr;
CLanguage* CLangMan::m_pLanguages = nullptr;
int32_t CLangMan::m_nActiveLanguage = -1;

namespace {
// Null equals nothing, not even another null, so a language with a null region can be chosen only
// by the fallback.
bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && strcmp(a, b) == 0;
}

bool EmptyRegion(const CLanguage& language) {
    return language.region == nullptr || language.region[0] == '\0';
}
}  // namespace

void CLangMan::Clear() {
    for (int32_t i = 0; i < m_NumLanguages; ++i) ZVFree(m_pLanguages[i].strings);
    ZVFree(m_pLanguages);
    ZVFree(m_StringIDs);
    m_pLanguages = nullptr;
    m_StringIDs = nullptr;
    m_NumLanguages = 0;
    m_NumStrings = 0;
    m_nActiveLanguage = -1;
}

bool CLangMan::Language_Load(const GameDataChunk& chunk) {
    Clear();
    GameDataReader reader(g_GameData, chunk);
    reader.Skip(4);
    int32_t languages = reader.S32();
    int32_t strings = reader.S32();
    if (!reader.ok()) return false;
    if (languages <= 0 || strings <= 0) return true;
    // Every language needs 8 + 4N bytes after the N string ids: check the whole table first.
    uint64_t ids = 4ull * static_cast<uint64_t>(strings);
    uint64_t entry = 8ull + ids;
    // For 2 languages of 3 strings, ids is 12 and entry 20, so 52 bytes must remain. Testing ids
    // first keeps the unsigned subtraction from wrapping.
    if (ids > reader.Remaining() || static_cast<uint64_t>(languages) > (reader.Remaining() - ids) / entry) {
        GameData_Fail("LANG: %d languages of %d strings do not fit in the chunk's %u bytes", languages,
                      strings, chunk.length);
        return false;
    }
    auto count = static_cast<uint32_t>(strings);
    m_StringIDs = static_cast<const char**>(ZVAlloc(count * sizeof(const char*)));
    m_NumStrings = strings;
    for (uint32_t i = 0; i < count; ++i) m_StringIDs[i] = reader.String();
    m_pLanguages = static_cast<CLanguage*>(ZVAlloc(static_cast<size_t>(languages) * sizeof(CLanguage)));
    for (int32_t l = 0; l < languages; ++l) {
        CLanguage& language = m_pLanguages[l];
        language.name = reader.String();
        language.region = reader.String();
        language.strings = static_cast<const char**>(ZVAlloc(count * sizeof(const char*)));
        ++m_NumLanguages;  // so that Clear frees what this entry holds
        for (uint32_t i = 0; i < count; ++i) language.strings[i] = reader.String();
    }
    // Read failures are tested once, after both loops; the tables may be partly filled by then, so
    // they are dropped whole.
    if (!reader.ok()) {
        Clear();
        return false;
    }
    m_nActiveLanguage = 0;
    return true;
}

void CLangMan::SetActiveLanguage(const char* name, const char* region) {
    if (name == nullptr || region == nullptr || m_NumLanguages <= 0) return;
    // With one name under regions "US", "" and "GB" at 0 to 2, asking for "AU" sets this to 0,
    // then 1, where it stays.
    int32_t candidate = -1;
    for (int32_t i = 0; i < m_NumLanguages; ++i) {
        const CLanguage& language = m_pLanguages[i];
        if (!SameText(language.name, name)) continue;
        if (SameText(language.region, region)) {
            m_nActiveLanguage = i;
            return;
        }
        // The first of the name, unless a later one without a region is found.
        if (candidate < 0 || (EmptyRegion(language) && !EmptyRegion(m_pLanguages[candidate]))) candidate = i;
    }
    m_nActiveLanguage = candidate >= 0 ? candidate : 0;
}

void CLangMan::GetActiveLanguage(char** name, char** region) {
    if (name == nullptr || region == nullptr) return;
    // Without a loaded language the index is -1, which would read ahead of the array.
    if (m_nActiveLanguage < 0 || m_nActiveLanguage >= m_NumLanguages) {
        *name = nullptr;
        *region = nullptr;
        return;
    }
    const CLanguage& language = m_pLanguages[m_nActiveLanguage];
    *name = ZVStrDup(language.name);
    *region = ZVStrDup(language.region);
}
