/*
 * Stores tag texts and the tag list of each asset in two tables that are made on first need.
 * Incoming texts pass through ShareTag, which swaps each for its shared copy. Adding tags creates
 * missing copies, while removals and queries drop unknown texts, since no list can hold them.
 * After that step lists are searched by address alone. The asset table's entries own their arrays
 * but not the texts in them, so Clean frees the arrays entry by entry and the texts last.
 */
#include "runner/data/asset_tags.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

CTagManager g_TagManager;

namespace {
// ConcatStrings is not told the size of its output and relies on this one, so a buffer passed to
// it must have at least this many bytes.
constexpr size_t kConcatBytes = 2048;

// Compares addresses, not characters: the tag must come from ShareTag, or an equal text stored
// elsewhere is not found.
bool Holds(const STagList& list, const char* tag) {
    for (int32_t i = 0; i < list.count; ++i) {
        if (list.tags[i] == tag) return true;
    }
    return false;
}
}  // namespace

// Room is made for the worst case, all n tags being new, so the loop below writes without a check.
// With count 3, capacity 4 and n 2, a block of 5 is allocated; if both tags are already held,
// count stays 3 and the result is false. A failed allocation leaves the list as it was.
bool STagList::AddTags(const char** shared, int n) {
    int32_t before = count;
    if (n > 0 && count + n > capacity) {
        auto* grown = static_cast<const char**>(MemoryManager::Alloc(
            sizeof(const char*) * static_cast<size_t>(count + n), __FILE__, __LINE__, true));
        if (grown == nullptr) return false;
        if (count > 0) memcpy(grown, tags, sizeof(const char*) * static_cast<size_t>(count));
        MemoryManager::Free(tags);
        tags = grown;
        capacity = count + n;
    }
    for (int i = 0; i < n; ++i) {
        // The test sees the tags appended earlier in this loop, so a tag given twice is added
        // once.
        if (shared[i] != nullptr && !Holds(*this, shared[i])) tags[count++] = shared[i];
    }
    return count > before;
}

void CTagManager::EnsureTables() {
    if (m_pTags == nullptr) m_pTags = new TagTable();
    if (m_pAssetTags == nullptr) m_pAssetTags = new AssetTable();
}

void CTagManager::Reset() {
    Clean();
    EnsureTables();
}

void CTagManager::Clean() {
    delete m_pTags;
    m_pTags = nullptr;
    if (m_pAssetTags != nullptr) {
        // STagList has no destructor, so deleting the table alone would leak the arrays.
        for (AssetTable::Element& element : *m_pAssetTags) MemoryManager::Free(element.v.tags);
        delete m_pAssetTags;
        m_pAssetTags = nullptr;
    }
    // The tables' entries point at these texts, so they go after both tables. Shared pointers to
    // them that were handed out earlier are invalid from here on.
    for (char* text : m_ownedTexts) MemoryManager::Free(text);
    m_ownedTexts.clear();
}

// Returns null for a null text, an unknown text when not adding, an empty text that is not in the
// table, and a failed allocation.
const char* CTagManager::ShareTag(const char* text, bool add) {
    if (text == nullptr) return nullptr;
    EnsureTables();
    if (TagTable::Element* element = m_pTags->FindElement(text)) return element->v;
    if (!add || text[0] == '\0') return nullptr;
    size_t length = strlen(text);
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length + 1, __FILE__, __LINE__, false));
    if (copy == nullptr) return nullptr;
    memcpy(copy, text, length + 1);
    m_ownedTexts.push_back(copy);
    // The copy serves as both key and value, so the entry does not depend on the caller's buffer
    // staying alive.
    m_pTags->Insert(copy, copy);
    return copy;
}

// Replaces the asset's whole list. The pointers are stored as given, so they must already come
// from ShareTag. The new array is made before the old one is freed, so a failed allocation keeps
// the old list.
void CTagManager::SetAssetTags(int32_t id, const std::vector<const char*>& tags) {
    EnsureTables();
    STagList list{0, 0, nullptr};
    if (!tags.empty()) {
        list.tags = static_cast<const char**>(
            MemoryManager::Alloc(sizeof(const char*) * tags.size(), __FILE__, __LINE__, true));
        if (list.tags == nullptr) return;
        memcpy(list.tags, tags.data(), sizeof(const char*) * tags.size());
        list.count = list.capacity = static_cast<int32_t>(tags.size());
    }
    if (AssetTable::Element* old = m_pAssetTags->FindElement(id)) MemoryManager::Free(old->v.tags);
    m_pAssetTags->Insert(id, list);
}

// Since kept never passes i, writing in place cannot overwrite a text that is still to be read.
// For {known, unknown, known} without adding, the result is 2, with the shared pointers in slots 0
// and 1; slot 2 still holds the caller's pointer and must not be used.
int CTagManager::GetTagPtrs2(const char** tags, int count, bool add) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (const char* shared = ShareTag(tags[i], add)) tags[kept++] = shared;
    }
    return kept;
}

// The result points into the table entry, so changes made through it change the asset's list. Null
// means the asset has no entry, which differs from an entry with an empty list.
STagList* CTagManager::GetTags(int32_t index, int32_t kind) {
    if (m_pAssetTags == nullptr) return nullptr;
    AssetTable::Element* element = m_pAssetTags->FindElement(AssetTagId(index, kind));
    return element != nullptr ? &element->v : nullptr;
}

bool CTagManager::AddTags(int32_t index, int32_t kind, const char** tags, int count) {
    if (index < 0) return false;
    EnsureTables();
    if (GetTags(index, kind) == nullptr)
        m_pAssetTags->Insert(AssetTagId(index, kind), STagList{0, 0, nullptr});
    // Works on a copy because GetTagPtrs2 rewrites the array it is given; a negative count is
    // taken as zero.
    std::vector<const char*> shared(tags, tags + std::max(count, 0));
    int kept = GetTagPtrs2(shared.data(), static_cast<int>(shared.size()), true);
    return GetTags(index, kind)->AddTags(shared.data(), kept);
}

// Does not keep the order of the tags: removing a from {a, b, c} leaves {c, b}. The entry and its
// array stay, even when the last tag goes.
bool CTagManager::RemoveTags(int32_t index, int32_t kind, const char** tags, int count) {
    if (index < 0) return false;
    STagList* list = GetTags(index, kind);
    if (list == nullptr) return false;
    std::vector<const char*> shared(tags, tags + std::max(count, 0));
    int kept = GetTagPtrs2(shared.data(), static_cast<int>(shared.size()), false);
    bool removed = false;
    for (int i = 0; i < kept; ++i) {
        for (int32_t j = 0; j < list->count; ++j) {
            if (list->tags[j] == shared[static_cast<size_t>(i)]) {
                list->tags[j] = list->tags[--list->count];  // the last tag takes its place
                removed = true;
                break;
            }
        }
    }
    return removed;
}

// Keeps the array for later additions. True means the asset has an entry, even if its list was
// already empty.
bool CTagManager::RemoveAllTags(int32_t index, int32_t kind) {
    if (index < 0) return false;
    STagList* list = GetTags(index, kind);
    if (list == nullptr) return false;
    list->count = 0;
    return true;
}

bool CTagManager::AssetHasTags(int32_t index, int32_t kind, const char** tags, int count, bool all) {
    STagList* list = GetTags(index, kind);
    if (list == nullptr) return false;
    std::vector<const char*> shared(tags, tags + std::max(count, 0));
    int known = GetTagPtrs2(shared.data(), static_cast<int>(shared.size()), false);
    if (all && known < count) return false;  // a text that is no tag at all
    // With all set, this is reached only when no tags were asked for: holding all of nothing is
    // true, holding any of nothing is false.
    if (known == 0) return all;
    if (list->count == 0) return false;
    for (int i = 0; i < known; ++i) {
        bool held = Holds(*list, shared[static_cast<size_t>(i)]);
        if (all && !held) return false;
        if (!all && held) return true;
    }
    return all;
}

std::vector<int32_t> CTagManager::FindAssetsIds(const char** tags, int32_t kind, int count) {
    std::vector<int32_t> found;
    if (m_pAssetTags == nullptr) return found;
    std::vector<const char*> shared(tags, tags + std::max(count, 0));
    int known = GetTagPtrs2(shared.data(), static_cast<int>(shared.size()), false);
    if (known == 0) return found;
    found.reserve(256);
    for (AssetTable::Element& element : *m_pAssetTags) {
        int32_t id = element.k;
        // The shift is done unsigned, so a kind of 128 or more does not come out negative. Id
        // 0x05000012 gives kind 5 and index 18.
        if (kind != -1 && (static_cast<uint32_t>(id) >> 24) != static_cast<uint32_t>(kind)) continue;
        for (int i = 0; i < known; ++i) {
            if (Holds(element.v, shared[static_cast<size_t>(i)])) {
                // The kind is dropped here: with -1, two assets of different kinds can give the
                // same number. The break lists an asset once, however many of the tags it holds.
                found.push_back(id & 0xFFFFFF);
                break;
            }
        }
    }
    return found;
}

// Gives nothing until m_nameOf is installed. The names are the pointers that function returned,
// not copies.
std::vector<const char*> CTagManager::FindAssetNames(const char** tags, int count) {
    std::vector<const char*> names;
    if (m_pAssetTags == nullptr || m_nameOf == nullptr) return names;
    std::vector<const char*> shared(tags, tags + std::max(count, 0));
    int known = GetTagPtrs2(shared.data(), static_cast<int>(shared.size()), false);
    if (known == 0) return names;
    for (AssetTable::Element& element : *m_pAssetTags) {
        for (int i = 0; i < known; ++i) {
            if (Holds(element.v, shared[static_cast<size_t>(i)])) {
                int32_t id = element.k;
                const char* name =
                    m_nameOf(id & 0xFFFFFF, static_cast<int32_t>(static_cast<uint32_t>(id) >> 24));
                if (name != nullptr) names.push_back(name);
                break;
            }
        }
    }
    return names;
}

void CTagManager::ConcatStrings(const STagList* list, char* out) {
    out[0] = '\0';
    if (list == nullptr) return;
    size_t used = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        const char* parts[2] = {i > 0 ? "," : "", list->tags[i] != nullptr ? list->tags[i] : ""};
        for (const char* part : parts) {
            // One byte is held back for the terminator, so text that does not fit is cut. With
            // 2,040 bytes used, a tag of 10 characters gives its first 7; used is then 2,047 and
            // later parts add nothing.
            size_t n = std::min(strlen(part), kConcatBytes - 1 - used);
            memcpy(out + used, part, n);
            used += n;
        }
    }
    out[used] = '\0';
}

void CTagManager::Debug_ShowAllTags() {
    static char joined[kConcatBytes];
    dbg_csol->Output("--- all tag names ----\n");
    if (m_pTags != nullptr) {
        for (TagTable::Element& element : *m_pTags) {
            // Prints the low 32 bits of the shared pointer as the tag's number.
            dbg_csol->Output("%x: %s\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(element.v)),
                             element.v);
        }
    }
    dbg_csol->Output("--- all asset tags ----\n");
    if (m_pAssetTags != nullptr) {
        for (AssetTable::Element& element : *m_pAssetTags) {
            ConcatStrings(&element.v, joined);
            dbg_csol->Output("%x:%s\n", static_cast<unsigned>(element.k), joined);
        }
    }
}
