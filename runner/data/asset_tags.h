// Asset tags: texts attached to assets of the game data (sprites, sounds, rooms, ...). Every
// tag lives once in the tag table and is held everywhere as a pointer to that shared copy, so
// tags compare by pointer. An asset id is its kind in the top 8 bits and its index below.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/platform/hash_map.h"

struct STagList {
    int32_t count;
    int32_t capacity;
    const char** tags;

    // Appends the shared tags not in the list yet (null ones skipped); true when it grew.
    bool AddTags(const char** shared, int count);
};

constexpr int32_t AssetTagId(int32_t index, int32_t kind) {
    return static_cast<int32_t>((static_cast<uint32_t>(kind) << 24) |
                                (static_cast<uint32_t>(index) & 0xFFFFFFu));
}

class CTagManager {
public:
    using TagTable = CHashMap<const char*, const char*, 7>;
    using AssetTable = CHashMap<int, STagList, 7>;
    // The name of an asset (index, kind) for FindAssetNames; installed by the resource layer.
    using NameOf = const char* (*)(int32_t index, int32_t kind);

    CTagManager() = default;
    ~CTagManager() { Clean(); }
    CTagManager(const CTagManager&) = delete;
    CTagManager& operator=(const CTagManager&) = delete;

    // Empties both tables and makes them anew.
    void Reset();
    // Turns the texts into shared tag pointers in place (adding new non-empty texts when asked)
    // and returns how many are kept at the front of the array.
    int GetTagPtrs2(const char** tags, int count, bool add);
    STagList* GetTags(int32_t index, int32_t kind);
    bool AddTags(int32_t index, int32_t kind, const char** tags, int count);
    bool RemoveTags(int32_t index, int32_t kind, const char** tags, int count);
    bool RemoveAllTags(int32_t index, int32_t kind);
    bool AssetHasTags(int32_t index, int32_t kind, const char** tags, int count, bool all);
    // The indices of the assets (of the kind, or any kind for -1) holding one of the tags.
    std::vector<int32_t> FindAssetsIds(const char** tags, int32_t kind, int count);
    // The names of the assets of any kind holding one of the tags (assets without a name skipped).
    std::vector<const char*> FindAssetNames(const char** tags, int count);
    // The list's tags joined with "," into a buffer of 2,048 bytes (always terminated).
    static void ConcatStrings(const STagList* list, char* out);
    void Debug_ShowAllTags();
    // Frees both tables and the tag texts made at run time.
    void Clean();

    // Table building for the chunk reader.
    const char* ShareTag(const char* text, bool add);
    void SetAssetTags(int32_t id, const std::vector<const char*>& tags);

    NameOf m_nameOf = nullptr;

private:
    void EnsureTables();
    TagTable* m_pTags = nullptr;
    AssetTable* m_pAssetTags = nullptr;
    std::vector<char*> m_ownedTexts;
};

extern CTagManager g_TagManager;
