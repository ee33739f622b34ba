#include "runner/data/ds_map.h"

#include <cstring>
#include <string>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/value_compare.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_text.h"
#include "runner/data/ds_value_ops.h"
#include "runner/data/stream.h"
#include "runner/platform/crc32.h"

namespace {

constexpr int32_t kDefaultBuckets = 256;
constexpr int32_t kMapHeader = 400;

bool KeysMatch(const RValue& stored, const RValue& key) {
    RValue plain = stored;
    plain.kind &= ~DS_MARKS;
    return ZVCompareVal(plain, key, g_DSPrecision, false) == 0;
}

// The colon form of the oldest map texts: entries "F:key:value" separated by commas; bit 0 of
// the flag character marks a string key, bit 1 a string value; strings are hexadecimal bytes,
// numbers the 16 hexadecimal digits of a double, most significant byte first.
const char* FieldEnd(const char* p) {
    while (*p != '\0' && *p != ':' && *p != ',') ++p;
    return p;
}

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

}  // namespace

CDS_Map::CDS_Map() : m_pHash(new Hash<MapStore>(kDefaultBuckets)) {}

// A count below 1 would leave no bucket to index: such a map takes the default count.
CDS_Map::CDS_Map(int32_t buckets) : m_pHash(new Hash<MapStore>(buckets >= 1 ? buckets : kDefaultBuckets)) {}

CDS_Map::~CDS_Map() {
    Clear();
    delete m_pHash;
    DS_DetachProxy(m_pProxy);
}

uint32_t CDS_Map::KeyHash(const RValue* key) {
    switch (key->Kind()) {
        case VALUE_STRING:
            return CalcCRC_string(RefString_Text(key->pRefString));
        case VALUE_NUMBER:
            return CalcCRC(&key->val, 8);
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_VEC3:
        case VALUE_STRUCT:
        case VALUE_VEC4:
        case VALUE_VEC44:
        case VALUE_ACCESSOR:
            return CalcCRC(&key->val64, 8);
        case VALUE_UNDEFINED:
        case VALUE_UNSET:
            return 0;
        default: {
            double number = REAL_RValue_Ex(key);  // raises for kinds that cannot be keys
            return CalcCRC(&number, 8);
        }
    }
}

HashNode<MapStore>* CDS_Map::FindNode(const RValue* key, uint32_t hash) const {
    for (HashNode<MapStore>* node = m_pHash->BucketOf(static_cast<int32_t>(hash)).m_pFirst; node != nullptr;
         node = node->m_pNext) {
        if (static_cast<uint32_t>(node->m_ID) == hash && KeysMatch(node->m_pObj->m_Key, *key)) return node;
    }
    return nullptr;
}

MapStore* CDS_Map::Find(const RValue* key) const {
    HashNode<MapStore>* node = FindNode(key, KeyHash(key));
    return node != nullptr ? node->m_pObj : nullptr;
}

void CDS_Map::Insert(uint32_t hash, const RValue* key, const RValue* value) {
    auto* store = new MapStore;
    RValue_SetUndefined(&store->m_Key);
    RValue_SetUndefined(&store->m_Value);
    DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &store->m_Key, key);
    DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &store->m_Value, value);
    m_pHash->Insert(static_cast<int32_t>(hash), store);
}

bool CDS_Map::Add(const RValue* key, const RValue* value) {
    uint32_t hash = KeyHash(key);
    if (FindNode(key, hash) != nullptr) return false;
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
    if (HashNode<MapStore>* node = FindNode(key, hash)) {
        MapStore* store = node->m_pObj;
        if (previous != nullptr) COPY_RValue(previous, &store->m_Value);
        DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &store->m_Key, key);
        DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &store->m_Value, value);
        return;
    }
    if (previous != nullptr) COPY_RValue(previous, value);
    Insert(hash, key, value);
}

bool CDS_Map::Replace(const RValue* key, const RValue* value) {
    uint32_t hash = KeyHash(key);
    if (HashNode<MapStore>* node = FindNode(key, hash)) {
        DS_StoreValue(m_pProxy, DS_KIND_MAP, this, &node->m_pObj->m_Value, value);
        return true;
    }
    Insert(hash, key, value);
    return false;
}

void CDS_Map::Delete(const RValue* key) {
    HashNode<MapStore>* node = FindNode(key, KeyHash(key));
    if (node == nullptr) return;
    FREE_RValue(&node->m_pObj->m_Key);
    FREE_RValue(&node->m_pObj->m_Value);
    m_pHash->DeleteNode(node, eDelete_Delete);
}

MapStore* CDS_Map::FindFirst() const {
    for (int32_t i = 0; i <= m_pHash->m_HashingMask; ++i) {
        if (HashNode<MapStore>* node = m_pHash->m_pHashingTable[i].m_pFirst) return node->m_pObj;
    }
    return nullptr;
}

MapStore* CDS_Map::FindLast() const {
    for (int32_t i = m_pHash->m_HashingMask; i >= 0; --i) {
        if (HashNode<MapStore>* node = m_pHash->m_pHashingTable[i].m_pLast) return node->m_pObj;
    }
    return nullptr;
}

MapStore* CDS_Map::FindNext(const RValue* key) const {
    bool found = false;
    MapStore* next = nullptr;
    for (int32_t i = 0; i <= m_pHash->m_HashingMask && next == nullptr; ++i) {
        for (HashNode<MapStore>* node = m_pHash->m_pHashingTable[i].m_pFirst; node != nullptr;
             node = node->m_pNext) {
            if (found) {
                next = node->m_pObj;
                break;
            }
            found = KeysMatch(node->m_pObj->m_Key, *key);
        }
    }
    return next;
}

MapStore* CDS_Map::FindPrevious(const RValue* key) const {
    MapStore* previous = nullptr;
    for (int32_t i = 0; i <= m_pHash->m_HashingMask; ++i) {
        for (HashNode<MapStore>* node = m_pHash->m_pHashingTable[i].m_pFirst; node != nullptr;
             node = node->m_pNext) {
            if (KeysMatch(node->m_pObj->m_Key, *key)) return previous;
            previous = node->m_pObj;
        }
    }
    return nullptr;
}

void CDS_Map::FreeEntries() {
    m_pHash->ForEach([](int32_t, MapStore* store) {
        FREE_RValue(&store->m_Key);
        FREE_RValue(&store->m_Value);
    });
    m_pHash->Clear(eDelete_Delete);
}

void CDS_Map::Clear() {
    DsNestedSweep sweep(&m_DestroyStamp);
    m_pHash->ForEach([&sweep](int32_t, MapStore* store) { sweep.Offer(store->m_Value); });
    FreeEntries();
    DS_DetachProxy(m_pProxy);
}

void CDS_Map::Assign(const CDS_Map* other) {
    if (other == this) return;
    FreeEntries();
    if (other == nullptr) return;
    if (m_pProxy == nullptr && other->m_pProxy != nullptr) m_pProxy = new DS_GCProxy(DS_KIND_MAP, this);
    other->ForEach(
        [this](MapStore* store) { Insert(KeyHash(&store->m_Key), &store->m_Key, &store->m_Value); });
}

void CDS_Map::WriteToString(const char*& text) const {
    CStream stream(0);
    stream.WriteInteger(kMapHeader + 3);
    stream.WriteInteger(Size());
    ForEach([&stream](MapStore* store) {
        WriteValue(stream, store->m_Key);
        WriteValue(stream, store->m_Value);
    });
    stream.ConvertToString(text);
}

bool CDS_Map::ReadFromString(const char* text, bool) {
    Clear();
    if (text == nullptr || text[0] == '\0' || text[1] == '\0') return false;
    if (text[1] == ':') {
        const char* p = text;
        while (*p != '\0') {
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
    int32_t count = DS_CheckedCount(stream, stream.ReadInteger(), 2 * kDsMinimumRecordBytes);
    if (count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        RValue key;
        RValue value;
        RValue_SetUndefined(&key);
        RValue_SetUndefined(&value);
        bool ok = ReadValue(key, stream, rules) && ReadValue(value, stream, rules);
        if (ok) Add(&key, &value);  // of two equal keys the first read wins
        FREE_RValue(&key);
        FREE_RValue(&value);
        if (!ok) {
            Clear();
            return false;
        }
    }
    return true;
}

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
