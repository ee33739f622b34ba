// The map behind the ds_map builtins: a hash table with a fixed number of buckets, entries found
// by a CRC-32 of the key and confirmed with the data-structure comparison. Iteration runs
// bucket by bucket, and within a bucket in insertion order. Each bucket keeps its entries'
// hashes beside their pairs, its first entry in the bucket record itself, so a look-up compares
// integers before it touches any pair.
//
// A CRC is easy to aim at: a file of keys that share one bucket (or one CRC) would make every
// look-up walk them all. Once a bucket grows long the map therefore also keeps an index of every
// pair by a keyed hash of its key (KeyedHash, unknown to whoever made the file), through which
// look-ups then go; the buckets still give the order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/core/rvalue.h"

class CGCGeneration;
class DS_GCProxy;
class DsMapLayout;
class ZVObjectBase;

struct MapStore {
    RValue m_Key;
    RValue m_Value;
};

struct MapEntry {
    uint32_t hash;
    MapStore* store;
};

// One bucket: its entries in insertion order. `entries` points at `first` until a second entry
// comes (the bucket array never moves).
struct MapBucket {
    int32_t count;
    int32_t capacity;
    MapEntry* entries;
    MapEntry first;
};

class CDS_Map {
public:
    // 256 buckets, or the count given (a count below 1 takes 256).
    CDS_Map();
    explicit CDS_Map(int32_t buckets);
    // With room for the first `pairs` pairs made in one block with the buckets: a small map built
    // and freed by the thousand (networking events) takes two allocations instead of one per pair.
    CDS_Map(int32_t buckets, int32_t pairs);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    // The memory of freed maps serves the next ones (spare_blocks.h).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
    CDS_Map& operator=(const CDS_Map&) = delete;

    MapStore* Find(const RValue* key) const;
    bool Exists(const RValue* key) const { return Find(key) != nullptr; }
    // Adds the pair only when the key is absent; true when added.
    bool Add(const RValue* key, const RValue* value);
    // The string key `name` with the text when given, else the number.
    bool Add(const char* name, double number, const char* text);
    // Adds a pair the caller knows to be new, its key's KeyHash made once beforehand (maps built
    // from a fixed set of keys, by the thousand: networking events).
    void AddNew(const RValue* key, uint32_t hash, const RValue* value) { Insert(hash, key, value); }
    // Overwrites or adds; `previous` (when not null) gets the old value, or for a new key the
    // value set. Keys of kinds outside the settable ones raise "Illegal key type for ds_map".
    void Set(const RValue* key, const RValue* value, RValue* previous);
    // Overwrites and answers true, or adds and answers false.
    bool Replace(const RValue* key, const RValue* value);
    void Delete(const RValue* key);
    MapStore* FindFirst() const;
    MapStore* FindLast() const;
    MapStore* FindNext(const RValue* key) const;
    MapStore* FindPrevious(const RValue* key) const;
    bool Empty() const { return m_Count == 0; }
    int32_t Size() const { return m_Count; }
    int32_t BucketCount() const { return m_Mask + 1; }
    // Destroys the maps and lists that marked values name (each once), then empties the map.
    void Clear();
    // Drops its own pairs (without that destruction) and copies the other map's.
    void Assign(const CDS_Map* other);
    void WriteToString(const char*& text) const;
    bool ReadFromString(const char* text, bool legacy);

    // Calls fn(store) for every pair in iteration order.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (int32_t b = 0; b <= m_Mask; ++b) {
            const MapBucket& bucket = m_pBuckets[b];
            for (int32_t i = 0; i < bucket.count; ++i) fn(bucket.entries[i].store);
        }
    }

    void Mark4GC(ZVObjectBase* holder);
    void Add4GC(CGCGeneration* generation);
    void MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);

    // The hash of a key: CRC-32 register of a string's text, of a number's 8 bytes (other
    // numeric kinds as numbers), of the payload of reference kinds; 0 for undefined.
    static uint32_t KeyHash(const RValue* key);

    MapBucket* m_pBuckets = nullptr;
    int32_t m_Mask = 0;  // bucket count - 1; a key's bucket is its hash AND the mask
    int32_t m_Count = 0;
    int32_t m_DestroyStamp = 0;
    DS_GCProxy* m_pProxy = nullptr;
    // Tells this map from any map made before or after it, even one that took over its memory.
    uint64_t Serial() const { return m_serial; }
    // The first of `count` serials that no other map has or will have.
    static uint64_t TakeSerials(uint64_t count);
    // The map starts a new life, as a new map would: a serial of TakeSerials, no destruction stamp
    // (a map kept by its layout, ds_map_layout.h).
    void Renew(uint64_t serial);
    // The layout the map was made from, or null (ds_map_layout.h).
    DsMapLayout* m_pLayout = nullptr;

    // Whether look-ups go through the keyed index (a bucket grew long).
    bool Indexed() const { return m_pIndex != nullptr; }

private:
    struct Index;
    uint64_t m_serial = 0;
    struct Slot {
        MapBucket* bucket;
        int32_t index;  // in the bucket; -1 when found through the index (looked up on demand)
        MapStore* store;
        MapStore* Store() const { return store; }
    };
    void Init(int32_t buckets, int32_t pairs);
    void Insert(uint32_t hash, const RValue* key, const RValue* value);
    // Room for a pair or a bucket's entries: from the block made with the buckets while it lasts
    // (never handed back to it), else from the heap; and its release.
    void* Take(size_t size);
    void Give(void* block);
    bool GrowBucket(MapBucket& bucket);
    void ReleaseStore(MapStore* store);
    bool FindSlot(const RValue* key, uint32_t hash, Slot& slot) const;
    void FreeEntries();
    void BuildIndex();
    Index* m_pIndex = nullptr;
    char* m_pRoom = nullptr;  // the block after the buckets
    uint32_t m_RoomUsed = 0;
    uint32_t m_RoomSize = 0;
    bool m_mayHoldEqualKeys = false;  // the oldest texts put pairs in without looking for their keys
};
