/*
 * Stores key and value pairs in a fixed array of buckets and moves them to and from text. A key is
 * turned into bytes by KeyBytes, the CRC of those bytes picks the bucket, and FindSlot finds the
 * pair there, or through the keyed index once a bucket has passed 16 entries. Add, Set and Replace
 * look first and call Insert for a new key. Buckets and index hold pointers to the same separately
 * allocated pairs, so both must be updated before a pair is released. Pair memory comes from the
 * room behind the buckets while it lasts, then from the heap.
 */
#include "runner/data/ds_map.h"

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/value_compare.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_text.h"
#include "runner/data/ds_value_ops.h"
#include "runner/data/spare_blocks.h"
#include "runner/data/stream.h"
#include "runner/platform/crc32.h"
#include "runner/platform/keyed_hash.h"
#include "runner/platform/memory_manager.h"

namespace {

constexpr int32_t kDefaultBuckets = 256;
// Base number of the text header: WriteToString writes it plus 3, and ReadFromString hands it to
// DS_TextRules to judge the number it reads.
constexpr int32_t kMapHeader = 400;

// Whether a stored key equals the key by the data-structure comparison. Two strings and two
// numbers, the usual keys, are decided here by the comparison's own rules.
inline bool KeysMatch(const RValue& stored, const RValue& key) {
    uint32_t a = stored.kind & KIND_MASK;
    uint32_t b = key.kind & KIND_MASK;
    if (a == VALUE_STRING && b == VALUE_STRING) {
        if (stored.pRefString == key.pRefString) return true;
        const char* x = RefString_Text(stored.pRefString);
        const char* y = RefString_Text(key.pRefString);
        if (x != nullptr && y != nullptr) return strcmp(x, y) == 0;
        // At least one side has no text here. It equals an empty string, in step with KeyBytes,
        // which hashes both as zero bytes.
        const char* present = x != nullptr ? x : y;
        return present == nullptr || present[0] == '\0';
    }
    if (a == VALUE_NUMBER && b == VALUE_NUMBER)
        return ZVCompareNumbers(stored.val, key.val, g_DsValueOps.DSPrecision) == 0;
    // The marks that tag a value as a structure's handle are cleared on a copy, so that they do
    // not take part in the comparison and the stored key keeps them.
    RValue plain = stored;
    plain.kind &= ~DS_MARKS;
    return ZVCompareVal(plain, key, g_DsValueOps.DSPrecision, false) == 0;
}

// The colon form of the oldest map texts: entries "F:key:value" separated by commas; bit 0 of
// the flag character marks a string key, bit 1 a string value; strings are hexadecimal bytes,
// numbers the 16 hexadecimal digits of a double, most significant byte first.
const char* FieldEnd(const char* p) {
    while (*p != '\0' && *p != ':' && *p != ',') ++p;
    // The caller looks at the character found here to tell a colon, a comma and the end of the
    // text apart.
    return p;
}

// A string field "4142" becomes "AB"; reading stops at the first pair that is not hexadecimal, and
// an odd last digit is ignored. A number field "3FF0000000000000" becomes 1.0. Fewer than 16
// digits are not padded on the right: they fill the low bits.
void ReadColonField(RValue* value, const char* begin, const char* end, bool isString) {
    if (isString) {
        std::string text;
        for (const char* p = begin; p + 1 < end; p += 2) {
            if (!isHexdigit(p[0]) || !isHexdigit(p[1])) break;
            text.push_back(static_cast<char>((Hex2Int(p[0]) << 4) | Hex2Int(p[1])));
        }
        ZVSetString(value, text.c_str());
        return;
    }
    uint64_t bits = 0;
    int digits = 0;
    for (const char* p = begin; p < end && digits < 16; ++p) {
        if (!isHexdigit(*p)) break;
        bits = (bits << 4) | static_cast<uint64_t>(Hex2Int(*p));
        ++digits;
    }
    value->val64 = static_cast<int64_t>(bits);
    value->flags = 0;
    value->kind = VALUE_NUMBER;
}

// A bucket this long makes the map keep its keyed index.
constexpr int32_t kLongBucket = 16;

// The bytes a key is hashed by, for its CRC and for the keyed hash of the index alike (so keys
// that match by the data-structure comparison meet in both): a string's text, a number's 8
// bytes (other numeric kinds as numbers), the payload of reference kinds. False for undefined,
// which hashes as 0.
bool KeyBytes(const RValue* key, double& number, const void*& data, size_t& length) {
    // Eight bytes suit each case but the string, which sets its own length. The data pointer leads
    // into the key, its text or the caller's number, so it must be used while those live.
    length = 8;
    switch (key->Kind()) {
        case VALUE_STRING: {
            const RefString* holder = key->pRefString;
            bool text = holder != nullptr && holder->m_text != nullptr;
            data = text ? holder->m_text : "";
            length = text ? static_cast<size_t>(holder->Length()) : 0;
            return true;
        }
        case VALUE_NUMBER:
            data = &key->val;
            return true;
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_VEC3:
        case VALUE_STRUCT:
        case VALUE_VEC4:
        case VALUE_VEC44:
        case VALUE_ACCESSOR:
            data = &key->val64;
            return true;
        case VALUE_UNDEFINED:
        case VALUE_UNSET:
            return false;
        default:
            // An integer 5 is hashed as the double 5.0 and so lands in the same bucket as the
            // number 5.
            number = REAL_RValue_Ex(key);  // raises for kinds that cannot be keys
            data = &number;
            return true;
    }
}

// The memory of freed maps, and the blocks of buckets and pairs of maps made with room for their
// pairs (networking events, by the thousand a frame), kept for the next maps; under the
// data-structure lock.
constexpr int kSpareMaps = 64;
constinit SpareBlocks<kSpareMaps> g_spareMaps;
constinit SpareBlocks<kSpareMaps> g_spareRooms;

// A stored key or value released; a string's reference is dropped here.
inline void ReleaseCell(RValue* cell) {
    // The cell itself is left unchanged and still holds the old pointer, so this suits only memory
    // that is given up straight after, as in ReleaseStore.
    if (cell->Kind() == VALUE_STRING) {
        if (cell->pRefString != nullptr) cell->pRefString->dec();
        return;
    }
    FREE_RValue(cell);
}

uint64_t IndexHash(const RValue* key) {
    double number = 0;
    const void* data = nullptr;
    size_t length = 0;
    return KeyBytes(key, number, data, length) ? KeyedHash(data, length) : 0;
}

}  // namespace

// Every pair by the keyed hash of its key: open addressing, a removed entry marked until the
// table is made again.
struct CDS_Map::Index {
    struct Entry {
        uint64_t hash;
        MapStore* store;  // null: free
    };
    // Address 1 can be neither null nor an aligned pair. A search must walk past a removed entry,
    // since pairs put in after a collision may lie behind it, and may stop only at a null one.
    static MapStore* Removed() { return reinterpret_cast<MapStore*>(uintptr_t{1}); }

    // The size has to stay a power of two, because positions are taken with size - 1 as a mask; it
    // starts at 64 and doubles.
    std::vector<Entry> entries = std::vector<Entry>(64);
    size_t taken = 0;  // live and removed entries

    MapStore* Find(const RValue* key, uint64_t hash) const {
        size_t mask = entries.size() - 1;
        // The loop ends because Add keeps at least half of the table free, so a null entry is
        // always met.
        for (size_t at = hash & mask; entries[at].store != nullptr; at = (at + 1) & mask) {
            const Entry& entry = entries[at];
            if (entry.hash == hash && entry.store != Removed() && KeysMatch(entry.store->m_Key, *key))
                return entry.store;
        }
        return nullptr;
    }
    // Adds the pair unless one of an equal key is there (the first one stays the one found).
    void Add(MapStore* store) {
        uint64_t hash = IndexHash(&store->m_Key);
        if (Find(&store->m_Key, hash) != nullptr) return;
        // With 64 entries the 32nd still fits (32 * 2 = 64); the 33rd makes 66 and doubles the
        // table to 128 first. Removed entries count too, as they lengthen searches just the same.
        if ((taken + 1) * 2 > entries.size()) Remake(entries.size() * 2);
        size_t mask = entries.size() - 1;
        size_t at = hash & mask;
        while (entries[at].store != nullptr) at = (at + 1) & mask;
        entries[at] = {hash, store};
        ++taken;
    }
    // Hashes the pair's key again, so it must run before the pair is released. The pair is matched
    // by address: one left out because an equal key was already present is not found, and nothing
    // changes. The taken count stays, since the mark still fills its place.
    void Remove(MapStore* store) {
        uint64_t hash = IndexHash(&store->m_Key);
        size_t mask = entries.size() - 1;
        for (size_t at = hash & mask; entries[at].store != nullptr; at = (at + 1) & mask) {
            if (entries[at].store == store) {
                entries[at].store = Removed();
                return;
            }
        }
    }
    void Remake(size_t size) {
        std::vector<Entry> old;
        old.swap(entries);
        entries.assign(size, Entry{0, nullptr});
        taken = 0;
        size_t mask = size - 1;
        // Live entries move with the hash they carry, without reading their keys; removed ones are
        // dropped here.
        for (const Entry& entry : old) {
            if (entry.store == nullptr || entry.store == Removed()) continue;
            size_t at = entry.hash & mask;
            while (entries[at].store != nullptr) at = (at + 1) & mask;
            entries[at] = entry;
            ++taken;
        }
    }
};

void* CDS_Map::operator new(size_t size) {
    DS_AutoMutex lock;
    void* block = g_spareMaps.Take(size, __FILE__, __LINE__);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void CDS_Map::operator delete(void* block, size_t size) {
    DS_AutoMutex lock;
    g_spareMaps.Give(block, size);
}

CDS_Map::CDS_Map() {
    Init(kDefaultBuckets, 0);
}

// A count below 1 would leave no bucket to index: such a map takes the default count.
CDS_Map::CDS_Map(int32_t buckets) {
    Init(buckets >= 1 ? buckets : kDefaultBuckets, 0);
}

CDS_Map::CDS_Map(int32_t buckets, int32_t pairs) {
    Init(buckets >= 1 ? buckets : kDefaultBuckets, pairs > 0 ? pairs : 0);
}

namespace {
struct DsMapFileState {
    std::atomic<uint64_t> lastMapSerial{0};
};
DsMapFileState g_dsMap;
}  // namespace

uint64_t CDS_Map::TakeSerials(uint64_t count) {
    // fetch_add gives the value before the addition: with 5 as the last serial, a request for 10
    // returns 6 and reserves 6 to 15. The first serial is 1, so 0 is never handed out.
    return g_dsMap.lastMapSerial.fetch_add(count) + 1;
}

void CDS_Map::Renew(uint64_t serial) {
    m_serial = serial;
    m_DestroyStamp = 0;
}

void CDS_Map::Init(int32_t buckets, int32_t pairs) {
    m_serial = TakeSerials(1);
    // Each pair's store, and the entries of one bucket that two keys share (for seven pairs and
    // eight buckets the block stays within the allocator's size classes).
    size_t room = pairs > 0 ? static_cast<size_t>(pairs) * sizeof(MapStore) + 2 * sizeof(MapEntry) : 0;
    size_t bucketBytes = sizeof(MapBucket) * static_cast<size_t>(buckets);
    char* block;
    // The destructor makes the same choice by m_RoomSize, so a block goes back to where it came
    // from.
    if (room > 0) {
        DS_AutoMutex lock;
        block = static_cast<char*>(g_spareRooms.Take(bucketBytes + room, __FILE__, __LINE__));
    } else {
        block = static_cast<char*>(MemoryManager::Alloc(bucketBytes, __FILE__, __LINE__, false));
    }
    if (block == nullptr) {  // no memory for the count asked: one bucket still works
        buckets = 1;
        bucketBytes = sizeof(MapBucket);
        // With no room recorded, the destructor returns this block to MemoryManager and not to the
        // spare blocks.
        room = 0;
        block = static_cast<char*>(MemoryManager::Alloc(bucketBytes, __FILE__, __LINE__, false));
    }
    memset(block, 0, bucketBytes);
    m_pBuckets = reinterpret_cast<MapBucket*>(block);
    m_pRoom = block + bucketBytes;
    m_RoomSize = static_cast<uint32_t>(room);
    // A bucket count should be a power of two. Six buckets would give mask 5 (binary 101), which
    // reaches buckets 0, 1, 4 and 5 alone; look-ups would still work, with the pairs packed
    // tighter.
    m_Mask = buckets - 1;
    for (int32_t b = 0; b < buckets; ++b) {
        // One entry fits in the bucket record, so a bucket needs no memory of its own until a
        // second entry arrives.
        m_pBuckets[b].entries = &m_pBuckets[b].first;
        m_pBuckets[b].capacity = 1;
    }
}

CDS_Map::~CDS_Map() {
    // Comes first, because the pairs may lie in the room that is freed with the buckets below.
    Clear();
    delete m_pIndex;
    for (int32_t b = 0; b <= m_Mask; ++b) {
        // An entries pointer that still leads to the bucket's own first entry was never allocated.
        if (m_pBuckets[b].entries != &m_pBuckets[b].first) Give(m_pBuckets[b].entries);
    }
    if (m_RoomSize > 0) {
        DS_AutoMutex lock;
        // The size must be the one Init asked for: all buckets plus the room.
        g_spareRooms.Give(m_pBuckets, sizeof(MapBucket) * static_cast<size_t>(m_Mask + 1) + m_RoomSize);
    } else {
        MemoryManager::Free(m_pBuckets);
    }
    DS_DetachProxy(m_pProxy);
}

void* CDS_Map::Take(size_t size) {
    // The room is handed out front to back and m_RoomUsed never passes m_RoomSize, so the unsigned
    // subtraction cannot wrap. Requests are whole pairs or entries, which keeps the next one
    // aligned.
    if (m_RoomSize - m_RoomUsed >= size) {
        void* block = m_pRoom + m_RoomUsed;
        m_RoomUsed += static_cast<uint32_t>(size);
        return block;
    }
    return MemoryManager::Alloc(size, __FILE__, __LINE__, false);
}

void CDS_Map::Give(void* block) {
    auto* bytes = static_cast<char*>(block);
    // Memory from the room is not reclaimed singly; it goes when the map does. After a Clear, new
    // pairs take what is left of the room and then the heap.
    if (bytes >= m_pRoom && bytes < m_pRoom + m_RoomSize) return;
    MemoryManager::Free(block);
}

// Capacity goes 1, 2, 4 and so on. Only the hash and pointer entries move, while the pairs stay
// where they are. When memory runs out the bucket is left as it was.
bool CDS_Map::GrowBucket(MapBucket& bucket) {
    int32_t capacity = bucket.capacity * 2;
    auto* entries = static_cast<MapEntry*>(Take(sizeof(MapEntry) * static_cast<size_t>(capacity)));
    if (entries == nullptr) return false;
    memcpy(entries, bucket.entries, sizeof(MapEntry) * static_cast<size_t>(bucket.count));
    if (bucket.entries != &bucket.first) Give(bucket.entries);
    bucket.entries = entries;
    bucket.capacity = capacity;
    return true;
}

void CDS_Map::ReleaseStore(MapStore* store) {
    ReleaseCell(&store->m_Key);
    ReleaseCell(&store->m_Value);
    Give(store);
}

uint32_t CDS_Map::KeyHash(const RValue* key) {
    double number = 0;
    const void* data = nullptr;
    size_t length = 0;
    return KeyBytes(key, number, data, length) ? CalcCRC(data, static_cast<int32_t>(length)) : 0;
}

bool CDS_Map::FindSlot(const RValue* key, uint32_t hash, Slot& slot) const {
    MapBucket& bucket = m_pBuckets[hash & static_cast<uint32_t>(m_Mask)];
    if (m_pIndex != nullptr) {
        MapStore* store = m_pIndex->Find(key, IndexHash(key));
        if (store == nullptr) return false;
        // The index knows the pair but not its place in the bucket; -1 tells Delete to look for
        // it.
        slot = {&bucket, -1, store};
        return true;
    }
    for (int32_t i = 0; i < bucket.count; ++i) {
        if (bucket.entries[i].hash == hash && KeysMatch(bucket.entries[i].store->m_Key, *key)) {
            slot = {&bucket, i, bucket.entries[i].store};
            return true;
        }
    }
    return false;
}

void CDS_Map::BuildIndex() {
    m_pIndex = new Index;
    // The smallest power of two that holds twice the pairs plus 2: 17 pairs need 36 and get 64, 40
    // pairs need 82 and get 128. Adding them in iteration order makes the first of two equal keys
    // the one found, as in a bucket scan.
    size_t size = 64;
    while (size < static_cast<size_t>(m_Count) * 2 + 2) size *= 2;
    m_pIndex->entries.assign(size, Index::Entry{0, nullptr});
    ForEach([this](MapStore* store) { m_pIndex->Add(store); });
}

// The pair returned stays at its address while other pairs come and go, until it is deleted or the
// map is emptied.
MapStore* CDS_Map::Find(const RValue* key) const {
    Slot slot;
    return FindSlot(key, KeyHash(key), slot) ? slot.Store() : nullptr;
}

// Does not look for an equal key: the caller has done so, or knows the key to be new, or wants the
// pair regardless. The hash must be KeyHash of this key, or later look-ups miss the pair.
void CDS_Map::Insert(uint32_t hash, const RValue* key, const RValue* value) {
    MapBucket& bucket = m_pBuckets[hash & static_cast<uint32_t>(m_Mask)];
    if (bucket.count >= bucket.capacity && !GrowBucket(bucket)) return;
    auto* store = static_cast<MapStore*>(Take(sizeof(MapStore)));
    if (store == nullptr) return;
    // The memory is raw, so both cells are given a valid state before DS_InitValue works on them.
    RValue_SetUndefined(&store->m_Key);
    RValue_SetUndefined(&store->m_Value);
    // The proxy is made with the first key or value that needs one, before either is stored, since
    // both calls below receive it.
    if (m_pProxy == nullptr && (DS_NeedsProxy(*key) || DS_NeedsProxy(*value))) {
        m_pProxy = new DS_GCProxy(DS_KIND_MAP, this);
    }
    DS_InitValue(m_pProxy, DS_KIND_MAP, this, &store->m_Key, key);
    DS_InitValue(m_pProxy, DS_KIND_MAP, this, &store->m_Value, value);
    bucket.entries[bucket.count] = {hash, store};
    ++bucket.count;
    ++m_Count;
    // The 17th entry of a bucket builds the index, which takes in this pair too as it is already
    // counted. From then on each new pair is added singly, and the index stays until the map is
    // emptied, even if the bucket shrinks.
    if (m_pIndex != nullptr) {
        m_pIndex->Add(store);
    } else if (bucket.count > kLongBucket) {
        BuildIndex();
    }
}

bool CDS_Map::Add(const RValue* key, const RValue* value) {
    uint32_t hash = KeyHash(key);
    Slot slot;
    if (FindSlot(key, hash, slot)) return false;
    Insert(hash, key, value);
    return true;
}

bool CDS_Map::Add(const char* name, double number, const char* text) {
    RValue key;
    RValue value;
    ZVSetString(&key, name);
    if (text != nullptr) {
        ZVSetString(&value, text);
    } else {
        value.val = number;
        value.flags = 0;
        value.kind = VALUE_NUMBER;
    }
    bool added = Add(&key, &value);
    FREE_RValue(&key);
    FREE_RValue(&value);
    return added;
}

void CDS_Map::Set(const RValue* key, const RValue* value, RValue* previous) {
    // Add and Replace do not make this test. A refused key leaves the map and previous untouched.
    switch (key->Kind()) {
        case VALUE_NUMBER:
        case VALUE_STRING:
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_UNDEFINED:
        case VALUE_STRUCT:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            break;
        default:
            ZVError("Illegal key type for ds_map");
            return;
    }
    uint32_t hash = KeyHash(key);
    Slot slot;
    if (FindSlot(key, hash, slot)) {
        MapStore* store = slot.Store();
        // Copied out before the store below overwrites it.
        if (previous != nullptr) COPY_RValue(previous, &store->m_Value);
        if (m_pProxy == nullptr && (DS_NeedsProxy(*key) || DS_NeedsProxy(*value))) {
            m_pProxy = new DS_GCProxy(DS_KIND_MAP, this);
        }
        // The stored key takes the latest key's kind; a bit-identical key changes nothing.
        if (store->m_Key.kind != key->kind || store->m_Key.val64 != key->val64 ||
            store->m_Key.flags != key->flags) {
            DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &store->m_Key, key);
        }
        DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &store->m_Value, value);
        return;
    }
    if (previous != nullptr) COPY_RValue(previous, value);
    Insert(hash, key, value);
}

// Unlike Set, leaves the stored key as it is and changes the value alone.
bool CDS_Map::Replace(const RValue* key, const RValue* value) {
    uint32_t hash = KeyHash(key);
    Slot slot;
    if (FindSlot(key, hash, slot)) {
        DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &slot.Store()->m_Value, value);
        return true;
    }
    Insert(hash, key, value);
    return false;
}

void CDS_Map::Delete(const RValue* key) {
    Slot slot;
    uint32_t hash = KeyHash(key);
    if (!FindSlot(key, hash, slot)) return;
    MapBucket& bucket = *slot.bucket;
    if (slot.index < 0) {
        // Searches by address, so among equal keys it stops at the very pair that was found.
        for (slot.index = 0; bucket.entries[slot.index].store != slot.store; ++slot.index) {
        }
    }
    // Must precede ReleaseStore, because the index hashes the pair's key to find its entry.
    if (m_pIndex != nullptr) m_pIndex->Remove(slot.store);
    ReleaseStore(slot.store);
    // Closing the gap keeps insertion order: with 5 entries and index 1, the 3 behind it move down
    // by one.
    int32_t after = bucket.count - slot.index - 1;
    memmove(bucket.entries + slot.index, bucket.entries + slot.index + 1,
            sizeof(MapEntry) * static_cast<size_t>(after));
    --bucket.count;
    --m_Count;
    // A pair of an equal key put in by the oldest texts is found from now on.
    if (m_pIndex != nullptr && m_mayHoldEqualKeys) {
        for (int32_t i = 0; i < bucket.count; ++i) {
            if (bucket.entries[i].hash == hash && KeysMatch(bucket.entries[i].store->m_Key, *key)) {
                m_pIndex->Add(bucket.entries[i].store);
                break;
            }
        }
    }
}

MapStore* CDS_Map::FindFirst() const {
    for (int32_t b = 0; b <= m_Mask; ++b) {
        if (m_pBuckets[b].count > 0) return m_pBuckets[b].entries[0].store;
    }
    return nullptr;
}

MapStore* CDS_Map::FindLast() const {
    for (int32_t b = m_Mask; b >= 0; --b) {
        if (m_pBuckets[b].count > 0) return m_pBuckets[b].entries[m_pBuckets[b].count - 1].store;
    }
    return nullptr;
}

// Walks the pairs from the start, as order exists only in the buckets. With a and b in bucket 0
// and c in bucket 3, b leads to c. The last pair and an absent key both give null.
MapStore* CDS_Map::FindNext(const RValue* key) const {
    bool found = false;
    for (int32_t b = 0; b <= m_Mask; ++b) {
        const MapBucket& bucket = m_pBuckets[b];
        for (int32_t i = 0; i < bucket.count; ++i) {
            if (found) return bucket.entries[i].store;
            found = KeysMatch(bucket.entries[i].store->m_Key, *key);
        }
    }
    return nullptr;
}

MapStore* CDS_Map::FindPrevious(const RValue* key) const {
    MapStore* previous = nullptr;
    for (int32_t b = 0; b <= m_Mask; ++b) {
        const MapBucket& bucket = m_pBuckets[b];
        for (int32_t i = 0; i < bucket.count; ++i) {
            // For the first pair previous is still null, so the answer is the same as for an
            // absent key.
            if (KeysMatch(bucket.entries[i].store->m_Key, *key)) return previous;
            previous = bucket.entries[i].store;
        }
    }
    return nullptr;
}

void CDS_Map::FreeEntries() {
    // Buckets from the last to the first; the bucket memory stays for the next entries.
    for (int32_t b = m_Mask; b >= 0; --b) {
        MapBucket& bucket = m_pBuckets[b];
        for (int32_t i = 0; i < bucket.count; ++i) ReleaseStore(bucket.entries[i].store);
        bucket.count = 0;
    }
    m_Count = 0;
    // Its entries point at the pairs just released, so it cannot outlive them; a bucket that grows
    // long again builds a new one.
    delete m_pIndex;
    m_pIndex = nullptr;
    m_mayHoldEqualKeys = false;
}

void CDS_Map::Clear() {
    // Only a value marked as a map's or list's handle names a structure to destroy with the map.
    bool names = false;
    ForEach([&names](MapStore* store) { names |= (store->m_Value.kind & DS_MARKS) != 0; });
    // The common case, with no marked value, skips the sweep.
    if (!names) {
        DS_AutoMutex lock;
        FreeEntries();
        DS_DetachProxy(m_pProxy);
        return;
    }
    DsNestedSweep sweep(&m_DestroyStamp);
    // Values are offered while they still exist; FreeEntries then releases them.
    ForEach([&sweep](MapStore* store) { sweep.Offer(store->m_Value); });
    FreeEntries();
    DS_DetachProxy(m_pProxy);
}

void CDS_Map::Assign(const CDS_Map* other) {
    // Without this test the map would free its own pairs before copying them.
    if (other == this) return;
    FreeEntries();
    if (other == nullptr) return;
    if (m_pProxy == nullptr && other->m_pProxy != nullptr) m_pProxy = new DS_GCProxy(DS_KIND_MAP, this);
    // Hashes are made again because ForEach passes the pair alone. Each pair is placed by this
    // map's own mask, so the iteration order can differ from the other map's when the bucket
    // counts differ.
    other->ForEach(
        [this](MapStore* store) { Insert(KeyHash(&store->m_Key), &store->m_Key, &store->m_Value); });
}

void CDS_Map::WriteToString(const char*& text) const {
    CStream stream(0);
    // After the header and the count come the key and value of each pair in turn, the order in
    // which ReadFromString takes them.
    stream.WriteInteger(kMapHeader + 3);
    stream.WriteInteger(Size());
    ForEach([&stream](MapStore* store) {
        WriteValue(stream, store->m_Key);
        WriteValue(stream, store->m_Value);
    });
    stream.ConvertToString(text);
}

bool CDS_Map::ReadFromString(const char* text, bool) {
    // The old pairs go before the text is looked at, so a refused text leaves the map empty.
    Clear();
    if (text == nullptr || text[0] == '\0' || text[1] == '\0') return false;
    if (text[1] == ':') {
        const char* p = text;
        while (*p != '\0') {
            // The low bits of a digit character are those of the digit: '3' marks two strings, '1'
            // only the key. "1:6964:4014000000000000" gives the key "id" the number 5. A malformed
            // entry ends the reading, but the pairs before it stay and the answer is still true.
            int flags = *p;
            if (p[1] != ':') break;
            const char* keyBegin = p + 2;
            const char* keyEnd = FieldEnd(keyBegin);
            if (*keyEnd != ':') break;
            const char* valueBegin = keyEnd + 1;
            const char* valueEnd = FieldEnd(valueBegin);
            RValue key;
            RValue value;
            RValue_SetUndefined(&key);
            RValue_SetUndefined(&value);
            ReadColonField(&key, keyBegin, keyEnd, (flags & 1) != 0);
            ReadColonField(&value, valueBegin, valueEnd, (flags & 2) != 0);
            // Entries go in as read, without looking for an equal key.
            m_mayHoldEqualKeys = true;
            Insert(KeyHash(&key), &key, &value);
            FREE_RValue(&key);
            FREE_RValue(&value);
            if (*valueEnd != ',') break;
            p = valueEnd + 1;
        }
        return true;
    }
    CStream stream(0);
    stream.ConvertFromString(text);
    int rules = DS_TextRules(stream.ReadInteger(), kMapHeader, false);
    if (rules < 0) return false;
    // A pair is two records, hence twice the minimum size; a negative result refuses the text.
    int32_t count = DS_CheckedCount(stream, stream.ReadInteger(), 2 * kDsMinimumRecordBytes);
    if (count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        RValue key;
        RValue value;
        RValue_SetUndefined(&key);
        RValue_SetUndefined(&value);
        // When the key fails, the value is not read. Both were set to undefined above, so they can
        // be freed whichever step failed.
        bool ok = ReadValue(key, stream, rules) && ReadValue(value, stream, rules);
        if (ok) Add(&key, &value);  // of two equal keys the first read wins
        FREE_RValue(&key);
        FREE_RValue(&value);
        if (!ok) {
            // Pairs read before the failure are dropped, so this form is loaded whole or not at
            // all.
            Clear();
            return false;
        }
    }
    return true;
}

// Keys are visited as well as values here and in the two methods below, since a key may be an
// array or a struct too.
void CDS_Map::Mark4GC(ZVObjectBase* holder) {
    ForEach([holder](MapStore* store) {
        DS_MarkValue(&store->m_Key, holder);
        DS_MarkValue(&store->m_Value, holder);
    });
}
void CDS_Map::Add4GC(CGCGeneration* generation) {
    ForEach([generation](MapStore* store) {
        DS_AddValueRoot(&store->m_Key, generation);
        DS_AddValueRoot(&store->m_Value, generation);
    });
}
void CDS_Map::MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount) {
    ForEach([bitmap, slotCount](MapStore* store) {
        DS_MarkValueOnly(&store->m_Key, bitmap, slotCount);
        DS_MarkValueOnly(&store->m_Value, bitmap, slotCount);
    });
}
