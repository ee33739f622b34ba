/*
 * Holds JSON documents as trees of reference-counted values, and reads and writes them as text.
 * json_tokener_parse_ex runs a Reader down the text and places the values in one JsonArena, while
 * the json_object_new functions use the heap; AllocFor and FreeFor choose between the two by the
 * arena pointer, so the rest of the code treats both alike. A container owns one count of each
 * child, so the last json_object_put on the root releases the tree. Objects keep their pairs in
 * JsonPairs, and json_object_to_json_string writes a tree into a text stored on the value itself.
 */
#include "runner/data/json.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <emmintrin.h>

#include "runner/core/conversions.h"
#include "runner/platform/keyed_hash.h"

// ---------------------------------------------------------------------------------------------
// The reader's arena

// Blocks of memory handed out by bumping a pointer. Every value made in it counts as one user,
// and the reader holds one more while it reads; the last release frees every block.
class JsonArena {
public:
    void* Alloc(size_t size) {
        // Rounds up to a multiple of 8, so the cursor stays aligned for pointers and doubles: 13
        // becomes 16, and 16 stays 16.
        size = (size + 7) & ~size_t{7};
        // What was left of the current block is given up; allocation goes on in the new block
        // only.
        if (size > m_left) NewBlock(size);
        void* p = m_cursor;
        m_cursor += size;
        m_left -= size;
        return p;
    }
    void Hold() { ++m_users; }
    // The arena deletes itself, so it must come from new and must not be touched after a Release
    // that may be the last. The count is a plain integer, so the values of one document must not
    // be released from several threads at once.
    void Release() {
        if (--m_users == 0) delete this;
    }
    ~JsonArena() {
        for (char* block : m_blocks) free(block);
    }

private:
    void NewBlock(size_t size) {
        // A request over 16384 bytes gets a block of exactly its own size, which it fills; smaller
        // ones share a block of 65536 bytes.
        size_t bytes = size > kBlockBytes / 4 ? size : kBlockBytes;
        auto* block = static_cast<char*>(malloc(bytes));
        // Running out of memory ends the program, so callers need no null check.
        if (block == nullptr) abort();
        m_blocks.push_back(block);
        m_cursor = block;
        m_left = bytes;
    }
    static constexpr size_t kBlockBytes = 64 * 1024;  // below the C library's mapping threshold
    std::vector<char*> m_blocks;
    char* m_cursor = nullptr;
    size_t m_left = 0;
    // Starts at 1 for the reader's own hold. Without it, releasing a value during a failed parse
    // could free the arena under the reader.
    int64_t m_users = 1;
};

namespace {

// The arena's memory, or the heap's when arena is null. Memory taken here must go back through
// FreeFor with the same arena.
void* AllocFor(JsonArena* arena, size_t size) {
    if (arena != nullptr) return arena->Alloc(size);
    void* p = malloc(size);
    if (p == nullptr) abort();
    return p;
}

// Does nothing for arena memory: an array outgrown or a key removed there keeps its bytes until
// the whole document goes.
void FreeFor(JsonArena* arena, void* p) {
    if (arena == nullptr) free(p);
}

// The source needs no terminating zero; the copy gets one.
char* CopyText(JsonArena* arena, const char* text, size_t length) {
    auto* copy = static_cast<char*>(AllocFor(arena, length + 1));
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Appends an item, growing the array to 4, 8, 16 and so on places. The item must not lie inside
// the vector, because growth frees the old array before the item is copied. The arena has to be
// the one the vector's data came from.
template <typename T>
void Push(JsonVector<T>& vector, const T& item, JsonArena* arena) {
    if (vector.size == vector.capacity) {
        int32_t capacity = vector.capacity < 4 ? 4 : vector.capacity * 2;
        auto* data = static_cast<T*>(AllocFor(arena, sizeof(T) * static_cast<size_t>(capacity)));
        if (vector.size > 0)
            memcpy(static_cast<void*>(data), vector.data, sizeof(T) * static_cast<size_t>(vector.size));
        // The items were moved as raw bytes, so the old array is freed without running
        // destructors.
        FreeFor(arena, vector.data);
        vector.data = data;
        vector.capacity = capacity;
    }
    vector.data[vector.size++] = item;
}

template <typename T>
void Erase(JsonVector<T>& vector, int32_t index) {
    memmove(static_cast<void*>(vector.data + index), vector.data + index + 1,
            sizeof(T) * static_cast<size_t>(vector.size - index - 1));
    --vector.size;
}

// Whether two texts of `length` bytes are the same; keys are mostly short, for which a call of
// the C library costs more than the comparison.
bool SameBytes(const char* a, const char* b, size_t length) {
    if (length > 16) return memcmp(a, b, length) == 0;
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Objects up to this many pairs are searched linearly; larger ones keep a hash index.
constexpr int32_t kLinearPairs = 12;

// The hash of the index: keyed, so a text cannot crowd one place with keys made to collide;
// never 0 (0 stands for a hash not worked out yet).
uint32_t KeyHash(const char* key, size_t length) {
    auto hash = static_cast<uint32_t>(KeyedHash(key, length));
    return hash != 0 ? hash : 1u;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Object pairs

JsonPairs::~JsonPairs() {
    for (Pair& pair : m_pairs) {
        // Empty has already released the value of such a place and has freed its key or handed it
        // on.
        if (pair.first == nullptr) continue;  // an empty place
        FreeFor(m_arena, pair.first);
        json_object_put(pair.second);
    }
    FreeFor(m_arena, m_pairs.data);
    FreeFor(m_arena, m_lengths.data);
    FreeFor(m_arena, m_hashes.data);
}

uint32_t JsonPairs::Hash(const char* key, size_t length) {
    return KeyHash(key, length);
}

// Rebuilds the table from the pairs: open addressing with linear probing, where an entry holds the
// pair's place plus 1, so that 0 marks a free slot. Needed whenever places have moved or the table
// has become too full.
void JsonPairs::BuildIndex() {
    m_index.clear();
    if (m_pairs.size <= kLinearPairs) {
        m_hashes.size = 0;  // a few pairs are searched in turn, without hashes
        return;
    }
    // The hashes of the pairs that came while there was no index.
    for (int32_t i = m_hashes.size; i < m_pairs.size; ++i) {
        const Pair& pair = m_pairs.data[i];
        // An empty place gets a 0 to keep the hashes in step with the pairs.
        Push(m_hashes, pair.first != nullptr ? Hash(pair.first, m_lengths.data[i]) : 0u, m_arena);
    }
    // A power of two, so a mask can replace the division, and at least twice the number of pairs:
    // 13 to 16 pairs take 32 slots, 17 take 64. At least half the slots stay free, so a probe
    // always meets one and ends.
    size_t slots = 32;
    while (slots < static_cast<size_t>(m_pairs.size) * 2) slots *= 2;
    m_index.assign(slots, IndexEntry{0, 0});
    for (int32_t i = 0; i < m_pairs.size; ++i) {
        if (m_pairs.data[i].first == nullptr) continue;
        size_t at = m_hashes.data[i] & (slots - 1);
        while (m_index[at].place != 0) at = (at + 1) & (slots - 1);
        // The hash is kept beside the place so that Find can pass over most strangers without
        // comparing texts.
        m_index[at] = IndexEntry{i + 1, m_hashes.data[i]};
    }
}

// The pair's place, or -1. The hash and the place found are meant for a Put that follows with no
// change to this object in between; the hash stays 0 when there was no index to search.
int64_t JsonPairs::Find(const char* key, size_t length, uint32_t* hash) const {
    *hash = 0;
    if (m_index.empty()) {
        // The length is compared first, which settles most pairs without reading the key.
        for (int32_t i = 0; i < m_pairs.size; ++i) {
            if (m_lengths.data[i] == length && m_pairs.data[i].first != nullptr &&
                SameBytes(m_pairs.data[i].first, key, length))
                return i;
        }
        return -1;
    }
    *hash = Hash(key, length);
    size_t mask = m_index.size() - 1;
    // A free slot ends the search. That holds because entries are not cleared one by one: Put
    // renames them, and Remove has the table rebuilt.
    for (size_t at = *hash & mask; m_index[at].place != 0; at = (at + 1) & mask) {
        if (m_index[at].hash != *hash) continue;
        int32_t i = m_index[at].place - 1;
        if (m_lengths.data[i] == length && SameBytes(m_pairs.data[i].first, key, length)) {
            // Lets Put rename this entry without probing for it again.
            m_foundEntry = at;
            return i;
        }
    }
    return -1;
}

void JsonPairs::Set(const char* key, size_t keyLength, json_object* value) {
    // A key ends at its first zero byte.
    keyLength = strnlen(key, keyLength);
    uint32_t hash = 0;
    int64_t old = Find(key, keyLength, &hash);
    // A key already present hands its text to the new pair, which spares a copy.
    char* copy = old >= 0 ? m_pairs.data[old].first : CopyText(m_arena, key, keyLength);
    Put(copy, keyLength, hash, old, value);
}

// Releases a pair but leaves its place as a hole, so the places of the other pairs, and the index
// entries naming them, stay right. keepKey is for a key text that moves on to another pair.
void JsonPairs::Empty(int64_t place, bool keepKey) {
    Pair& pair = m_pairs.data[place];
    if (!keepKey) FreeFor(m_arena, pair.first);
    json_object_put(pair.second);
    pair = Pair(nullptr, nullptr);
    ++m_empty;
}

// Moves the remaining pairs down over the holes in their order. Their places change, so the index
// has to be rebuilt at the end; with 12 pairs or fewer left it is dropped.
void JsonPairs::CloseUp() {
    int32_t kept = 0;
    for (int32_t i = 0; i < m_pairs.size; ++i) {
        if (m_pairs.data[i].first == nullptr) continue;
        m_pairs.data[kept] = m_pairs.data[i];
        m_lengths.data[kept] = m_lengths.data[i];
        // Without an index there are no hashes to move.
        if (m_hashes.size > i) m_hashes.data[kept] = m_hashes.data[i];
        ++kept;
    }
    m_pairs.size = m_lengths.size = kept;
    m_hashes.size = std::min(m_hashes.size, kept);
    m_empty = 0;
    BuildIndex();
}

// Appends the pair and takes over both the key text and the caller's count of the value. A
// replaced key moves to the end: setting a again in a, b gives b, a. old and hash must come from a
// Find on this object as it stands now.
void JsonPairs::Put(char* key, size_t keyLength, uint32_t hash, int64_t old, json_object* value) {
    // The old pair's key text may move to the new pair.
    if (old >= 0) Empty(old, m_pairs.data[old].first == key);
    Push(m_pairs, Pair(key, value), m_arena);
    Push(m_lengths, static_cast<uint32_t>(keyLength), m_arena);
    if (m_index.empty()) {
        // The 13th place, holes included, brings the first index.
        if (m_pairs.size > kLinearPairs) BuildIndex();
        // One key set ten times leaves 9 holes in 10 places; 9 is over 8 and 36 is over 30, so the
        // list shrinks back to one pair.
        if (m_empty > 8 && m_empty * 4 > m_pairs.size * 3) CloseUp();
        return;
    }
    // A hash of 0 means that none has been worked out for this key.
    if (hash == 0) hash = Hash(key, keyLength);
    Push(m_hashes, hash, m_arena);
    if (old >= 0) {
        // The key's entry in the index (where Find found it) now names its new place.
        size_t mask = m_index.size() - 1;
        // The remembered entry is used only if it still names the old place; otherwise the probe
        // starts from the hash. The old place is in the index, so the loop finds it.
        size_t at =
            m_foundEntry <= mask && m_index[m_foundEntry].place == old + 1 ? m_foundEntry : hash & mask;
        while (m_index[at].place != old + 1) at = (at + 1) & mask;
        // The new pair is the last one, so the size is its place plus 1, the form the index
        // stores.
        m_index[at].place = m_pairs.size;
    } else if (static_cast<size_t>(m_pairs.size) * 2 > m_index.size()) {
        // The 17th pair in 32 slots (34 over 32) doubles the table; BuildIndex enters the new pair
        // with the others.
        BuildIndex();
    } else {
        size_t mask = m_index.size() - 1;
        size_t at = hash & mask;
        while (m_index[at].place != 0) at = (at + 1) & mask;
        m_index[at] = IndexEntry{m_pairs.size, hash};
    }
    if (m_empty > 8 && m_empty * 4 > m_pairs.size * 3) CloseUp();
}

// Closes the hole at once, because the index entry would otherwise still lead Find to a place
// without a key. Each removal therefore costs a walk over the whole object.
bool JsonPairs::Remove(const char* key) {
    uint32_t hash = 0;
    int64_t found = Find(key, strlen(key), &hash);
    if (found < 0) return false;
    Empty(found, false);
    CloseUp();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Values

namespace {
// A value with one count, which belongs to the caller. Placed in an arena, it also counts as one
// of the arena's users until json_object_put drops it.
json_object* NewValue(json_type type, JsonArena* arena = nullptr) {
    json_object* value =
        arena != nullptr ? new (arena->Alloc(sizeof(json_object))) json_object : new json_object;
    value->o_type = type;
    value->refcount = 1;
    value->o.c_double = 0;
    value->arena = arena;
    value->text = nullptr;
    if (arena != nullptr) arena->Hold();
    return value;
}

json_object* NewObject(JsonArena* arena) {
    json_object* value = NewValue(json_type_object, arena);
    // The pairs take the arena as well, so their arrays and keys come from the same source as the
    // value.
    value->o.c_object = new (AllocFor(arena, sizeof(JsonPairs))) JsonPairs(arena);
    return value;
}

json_object* NewArray(JsonArena* arena) {
    json_object* value = NewValue(json_type_array, arena);
    value->o.c_array = new (AllocFor(arena, sizeof(JsonVector<json_object*>))) JsonVector<json_object*>();
    return value;
}

json_object* NewString(JsonArena* arena, const char* text, size_t length) {
    json_object* value = NewValue(json_type_string, arena);
    value->o.c_string = CopyText(arena, text, length);
    return value;
}
}  // namespace

json_object* json_object_new_object() {
    return NewObject(nullptr);
}

json_object* json_object_new_array() {
    return NewArray(nullptr);
}

// A null text gives an empty string value, not a null.
json_object* json_object_new_string(const char* text) {
    return NewString(nullptr, text != nullptr ? text : "", text != nullptr ? strlen(text) : 0);
}

// Stops at the length or at the first zero byte, whichever comes first; a negative length gives
// the empty string.
json_object* json_object_new_string_len(const char* text, int32_t length) {
    size_t n = text != nullptr && length > 0 ? strnlen(text, static_cast<size_t>(length)) : 0;
    return NewString(nullptr, text != nullptr ? text : "", n);
}

json_object* json_object_new_int(int32_t number) {
    json_object* value = NewValue(json_type_int);
    value->o.c_int = number;
    return value;
}

json_object* json_object_new_double(double number) {
    json_object* value = NewValue(json_type_double);
    value->o.c_double = number;
    return value;
}

json_object* json_object_new_boolean(bool flag) {
    json_object* value = NewValue(json_type_boolean);
    value->o.c_boolean = flag;
    return value;
}

json_object* json_object_new_null() {
    return NewValue(json_type_null);
}

// Adds a count that a json_object_put must give back; a null passes through.
json_object* json_object_get(json_object* value) {
    if (value != nullptr) ++value->refcount;
    return value;
}

// Drops one count and, at the last, releases the children before the value itself. Children shared
// with other holders only lose the count this container had.
void json_object_put(json_object* value) {
    if (value == nullptr || --value->refcount > 0) return;
    JsonArena* arena = value->arena;
    switch (value->o_type) {
        case json_type_object:
            // Made by placement new, so the destructor is run by hand and the memory is returned
            // separately.
            value->o.c_object->~JsonPairs();
            FreeFor(arena, value->o.c_object);
            break;
        case json_type_array: {
            JsonVector<json_object*>* elements = value->o.c_array;
            // An element may be a null pointer, which json_object_put ignores.
            for (json_object* element : *elements) json_object_put(element);
            FreeFor(arena, elements->data);
            FreeFor(arena, elements);
            break;
        }
        case json_type_string:
            FreeFor(arena, value->o.c_string);
            break;
        default:
            break;
    }
    // The written text comes from the heap even for a value in an arena, whose release would not
    // run its destructor.
    delete value->text;
    if (arena != nullptr) {
        // May free the block the value lies in, so nothing of the value can be used after this.
        arena->Release();
    } else {
        delete value;
    }
}

// A null pointer stands for the JSON null, here and in the functions below.
json_type json_object_get_type(const json_object* value) {
    return value != nullptr ? value->o_type : json_type_null;
}

bool json_object_is_type(const json_object* value, json_type type) {
    return value != nullptr ? value->o_type == type : type == json_type_null;
}

bool json_object_get_boolean(const json_object* value) {
    if (value == nullptr) return false;
    switch (value->o_type) {
        case json_type_boolean:
            return value->o.c_boolean;
        case json_type_int:
            return value->o.c_int != 0;
        case json_type_double:
            return value->o.c_double != 0;
        case json_type_string:
            // Any text but the empty one counts as true, the text "false" included.
            return value->o.c_string[0] != '\0';
        default:
            return false;
    }
}

int32_t json_object_get_int(const json_object* value) {
    if (value == nullptr) return 0;
    switch (value->o_type) {
        case json_type_boolean:
            return value->o.c_boolean ? 1 : 0;
        case json_type_int:
            return value->o.c_int;
        case json_type_double:
            return ZVTruncToInt32(value->o.c_double);
        case json_type_string: {
            // The leading decimal integer ("%d"), kept inside 32 bits; 0 when there is none.
            long long n = strtoll(value->o.c_string, nullptr, 10);
            return static_cast<int32_t>(n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : n));
        }
        default:
            return 0;
    }
}

// Objects, arrays and null count as 0.
double json_object_get_double(const json_object* value) {
    if (value == nullptr) return 0;
    switch (value->o_type) {
        case json_type_boolean:
            return value->o.c_boolean ? 1 : 0;
        case json_type_int:
            return value->o.c_int;
        case json_type_double:
            return value->o.c_double;
        case json_type_string:
            return ZVStrtodC(value->o.c_string, nullptr);
        default:
            return 0;
    }
}

// A string gives its own text, without quotes or escapes; other types give their JSON text. The
// value owns the result. A null pointer gives null here, not the word "null".
const char* json_object_get_string(json_object* value) {
    if (value == nullptr) return nullptr;
    if (value->o_type == json_type_string) return value->o.c_string;
    return json_object_to_json_string(value);
}

JsonPairs* json_object_get_object(const json_object* value) {
    return value != nullptr && value->o_type == json_type_object ? value->o.c_object : nullptr;
}

// Takes over the caller's count of the value in every case; when it cannot be stored it is
// released, so the caller must not put it again.
void json_object_object_add(json_object* object, const char* key, json_object* value) {
    if (object == nullptr || object->o_type != json_type_object || key == nullptr) {
        json_object_put(value);
        return;
    }
    object->o.c_object->Set(key, strlen(key), value);
}

// The result is borrowed: a caller that keeps it past the object's life or the key's replacement
// needs json_object_get. Null means either a missing key or a stored null.
json_object* json_object_object_get(const json_object* object, const char* key) {
    JsonPairs* pairs = json_object_get_object(object);
    if (pairs == nullptr || key == nullptr) return nullptr;
    uint32_t hash = 0;
    int64_t i = pairs->Find(key, strlen(key), &hash);
    return i >= 0 ? pairs->At(i).second : nullptr;
}

void json_object_object_del(json_object* object, const char* key) {
    if (JsonPairs* pairs = json_object_get_object(object); pairs != nullptr && key != nullptr)
        pairs->Remove(key);
}

JsonVector<json_object*>* json_object_get_array(const json_object* value) {
    return value != nullptr && value->o_type == json_type_array ? value->o.c_array : nullptr;
}

int32_t json_object_array_length(const json_object* array) {
    JsonVector<json_object*>* elements = json_object_get_array(array);
    return elements != nullptr ? elements->size : 0;
}

// Takes over the caller's count of the value, also when the target is not an array.
void json_object_array_add(json_object* array, json_object* value) {
    JsonVector<json_object*>* elements = json_object_get_array(array);
    if (elements == nullptr) {
        json_object_put(value);
        return;
    }
    Push(*elements, value, array->arena);
}

// Replaces an element, first filling the gap with nulls: index 5 in an array of 2 adds places 2 to
// 5 and leaves a length of 6. The value's count is taken over, and a negative index only releases
// it.
void json_object_array_put_idx(json_object* array, int32_t index, json_object* value) {
    JsonVector<json_object*>* elements = json_object_get_array(array);
    if (elements == nullptr || index < 0) {
        json_object_put(value);
        return;
    }
    while (elements->size <= index) Push(*elements, static_cast<json_object*>(nullptr), array->arena);
    json_object_put(elements->data[index]);
    elements->data[index] = value;
}

// Borrowed, as with object look-ups. An index out of range and a stored null both give null.
json_object* json_object_array_get_idx(const json_object* array, int32_t index) {
    JsonVector<json_object*>* elements = json_object_get_array(array);
    if (elements == nullptr || index < 0 || index >= elements->size) return nullptr;
    return elements->data[index];
}

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";

// Bytes written as they stand: everything from 32 up except the quote, backslash and slash.
struct PlainBytes {
    bool table[256];
    constexpr PlainBytes() : table() {
        for (int c = 0; c < 256; ++c) table[c] = c >= 32 && c != '"' && c != '\\' && c != '/';
    }
};
// Worked out at compile time, so the writer only looks bytes up.
constexpr PlainBytes kPlain;

// Copies each run of plain bytes in one piece and stops only for a byte that needs an escape.
// Bytes from 128 up are plain, so UTF-8 text goes out unchanged.
void Escape(std::string& out, const char* text) {
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const unsigned char* run = p;
        while (*p != 0 && kPlain.table[*p]) ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (*p == 0) break;
        unsigned char c = *p++;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '/':
                out += "\\/";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                char u[6] = {'\\', 'u', '0', '0', kLowerHex[c >> 4], kLowerHex[c & 15]};
                out.append(u, 6);
                break;
            }
        }
    }
    out += '"';
}

// JSON has no number for these special values, so they go out as quoted words and come back from
// the reader as strings.
void WriteDouble(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "\"infinity\"" : "\"-infinity\"";
        return;
    }
    // "%.32g", then ".0" when the text has no decimal point.
    char buffer[64];
    // 32 significant digits, more than a double needs to come back unchanged: 0.1 is written as
    // 0.10000000000000000555111512312578.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 32);
    size_t length = ec == std::errc() ? static_cast<size_t>(end - buffer)
                                      : static_cast<size_t>(snprintf(buffer, sizeof buffer, "%.32g", d));
    out.append(buffer, length);
    // 2 becomes 2.0; the point makes the reader take it as a real again instead of an int.
    if (memchr(buffer, '.', length) == nullptr) out += ".0";
}

// Calls itself for children, so stack use follows the nesting of the tree. Spacing is fixed: an
// array of 1 and 2 is [ 1, 2 ], an empty one [ ].
void WriteValue(std::string& out, const json_object* value) {
    if (value == nullptr) {
        out += "null";
        return;
    }
    switch (value->o_type) {
        case json_type_null:
            out += "null";
            break;
        case json_type_boolean:
            out += value->o.c_boolean ? "true" : "false";
            break;
        case json_type_int: {
            // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out
            // of room.
            char buffer[16];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value->o.c_int);
            out.append(buffer, static_cast<size_t>(end - buffer));
            break;
        }
        case json_type_double:
            WriteDouble(out, value->o.c_double);
            break;
        case json_type_string:
            Escape(out, value->o.c_string);
            break;
        case json_type_array: {
            out += '[';
            bool first = true;
            for (const json_object* element : *value->o.c_array) {
                out += first ? " " : ", ";
                first = false;
                WriteValue(out, element);
            }
            out += " ]";
            break;
        }
        case json_type_object: {
            out += '{';
            bool first = true;
            for (const JsonPairs::Pair& pair : *value->o.c_object) {
                out += first ? " " : ", ";
                first = false;
                Escape(out, pair.first);
                out += ": ";
                WriteValue(out, pair.second);
            }
            out += " }";
            break;
        }
    }
}

}  // namespace

// The text lives on the value and is rewritten by each call, so the pointer holds until the next
// call for this value or its last json_object_put. Children are written straight into it and get
// no text of their own.
const char* json_object_to_json_string(json_object* value) {
    if (value == nullptr) return "null";
    if (value->text == nullptr) value->text = new std::string;
    value->text->clear();
    WriteValue(*value->text, value);
    return value->text->c_str();
}

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// json_tokener_error_desc uses the error's number as the index, so the order must follow the enum.
constexpr const char* kErrorTexts[] = {
    "success",
    "continue",
    "nesting to deep",
    "unexpected end of data",
    "unexpected character",
    "null expected",
    "boolean expected",
    "number expected",
    "array value separator ',' expected",
    "quoted object property name expected",
    "object property name separator ':' expected",
    "object value separator ',' expected",
    "invalid string sequence",
    "expected comment",
};

bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Tells only where a run of number characters ends; whether the run makes a number is for Number
// to decide.
bool IsNumberChar(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Codes come from four hex digits, at most 0xFFFF, so three bytes are enough. 0x20AC gives E2 82
// AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A recursive-descent parser over the bytes from m_p to m_end. Each reading method starts at the
// first character of its item and leaves m_p just past it; a false return means that the tokener
// already holds the error and its offset, and callers pass it up unchanged.
class Reader {
public:
    Reader(json_tokener* tokener, const char* text, const char* end, bool terminated, JsonArena* arena)
        : m_tokener(tokener),
          m_start(text),
          m_p(text),
          m_end(end),
          m_terminated(terminated),
          m_arena(arena) {}

    // Reads one value. A container is handed out even when reading it fails, holding what was
    // built so far, and the caller has to put it.
    bool Value(int32_t level, json_object*& out) {
        out = nullptr;
        if (!SkipSpace()) return false;
        if (AtEnd()) return FailEnd();
        switch (static_cast<unsigned char>(*m_p)) {
            case '{':
                return Object(level, out);
            case '[':
                return Array(level, out);
            case '"':
            case '\'':
                if (!String()) return false;
                // NewString copies the text, which matters because the next string read may
                // overwrite it.
                out = NewString(m_arena, m_text, m_length);
                return true;
            case 't':
            case 'T':
            case 'f':
            case 'F':
            case 'n':
            case 'N':
                return Literal(out);
            default:
                if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) return Number(out);
                return Fail(json_tokener_error_parse_unexpected, m_p);
        }
    }

private:
    bool AtEnd() const { return m_p >= m_end; }
    bool Fail(json_tokener_error error, const char* at) {
        m_tokener->err = error;
        m_tokener->char_offset = static_cast<int32_t>(at - m_start);
        return false;
    }
    // Running out of a zero-terminated text is an error, but a text of a given length may go on
    // later, so there it only asks for more.
    bool FailEnd() {
        return Fail(m_terminated ? json_tokener_error_parse_eof : json_tokener_continue, m_end);
    }

    // Skips white space and comments; false on a broken comment.
    bool SkipSpace() {
        while (!AtEnd()) {
            auto c = static_cast<unsigned char>(*m_p);
            if (IsSpace(c)) {
                ++m_p;
                continue;
            }
            if (c != '/') return true;
            // A slash as the last byte may still begin a comment, so the answer depends on whether
            // more text can come.
            if (m_p + 1 >= m_end) return FailEnd();
            if (m_p[1] == '*') {
                const char* close = nullptr;
                for (const char* q = m_p + 2; q + 1 < m_end; ++q) {
                    if (q[0] == '*' && q[1] == '/') {
                        close = q;
                        break;
                    }
                }
                if (close == nullptr) {
                    m_p = m_end;
                    return FailEnd();
                }
                m_p = close + 2;
            } else if (m_p[1] == '/') {
                const void* eol = memchr(m_p + 2, '\n', static_cast<size_t>(m_end - (m_p + 2)));
                // A line comment without a line end runs to the end of the text.
                m_p = eol != nullptr ? static_cast<const char*>(eol) + 1 : m_end;
            } else {
                return Fail(json_tokener_error_parse_comment, m_p + 1);
            }
        }
        return true;
    }

    // The next element of a container sits one level deeper.
    bool Nested(int32_t level, json_object*& out) {
        if (!SkipSpace()) return false;
        if (AtEnd()) return FailEnd();
        // Containers descend only through here, so this limit bounds the recursion and with it the
        // stack.
        if (level + 1 >= JSON_TOKENER_MAX_DEPTH) return Fail(json_tokener_error_depth, m_p);
        // Numbers, the most common elements, are read here without the call.
        if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) return Number(out);
        return Value(level + 1, out);
    }

    // What follows an element of a container: another element (past the comma), the container's
    // end (past its closing bracket; a trailing comma may stand before it), or an error.
    enum class Next { kElement, kClosed, kFailed };
    Next AfterElement(char close, json_tokener_error separatorError) {
        // Runs at most twice: the first turn steps over the comma, the second skips the space
        // after it and sees either the closing bracket, as in [1, ], or the next element.
        for (bool afterComma = false;; afterComma = true) {
            if (!SkipSpace()) return Next::kFailed;
            if (AtEnd()) {
                FailEnd();
                return Next::kFailed;
            }
            if (*m_p == close) {
                ++m_p;
                return Next::kClosed;
            }
            if (afterComma) return Next::kElement;
            if (*m_p != ',') {
                Fail(separatorError, m_p);
                return Next::kFailed;
            }
            ++m_p;
        }
    }

    bool Array(int32_t level, json_object*& out) {
        ++m_p;
        // Set before anything can fail, so the caller can release the elements read so far.
        out = NewArray(m_arena);
        if (!SkipSpace()) return false;
        if (AtEnd()) return FailEnd();
        if (*m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            json_object* element = nullptr;
            if (!Nested(level, element)) {
                // This element is not in the array yet, so releasing the array would miss it.
                json_object_put(element);
                return false;
            }
            // A null literal arrives as a null pointer and still takes a place in the array.
            Push(*out->o.c_array, element, m_arena);
            if (Next next = AfterElement(']', json_tokener_error_parse_array); next != Next::kElement)
                return next == Next::kClosed;
        }
    }

    bool Object(int32_t level, json_object*& out) {
        ++m_p;
        out = NewObject(m_arena);
        if (!SkipSpace()) return false;
        if (AtEnd()) return FailEnd();
        if (*m_p == '}') {
            ++m_p;
            return true;
        }
        for (;;) {
            if (*m_p != '"' && *m_p != '\'') return Fail(json_tokener_error_parse_object_key_name, m_p);
            if (!String()) return false;
            // A key read again takes over its old pair's key text.
            JsonPairs& pairs = *out->o.c_object;
            // Saved because reading the value may run String again, which changes m_text and
            // m_length.
            size_t keyLength = m_length;
            uint32_t hash = 0;
            // The place and hash stay right until Put: the value read in between fills other
            // objects, not this one.
            int64_t old = pairs.Find(m_text, keyLength, &hash);
            // If the value fails to parse, a fresh copy hangs from no pair, but it lies in the
            // arena and goes with it.
            char* key = old >= 0 ? pairs.At(old).first : CopyText(m_arena, m_text, keyLength);
            if (!SkipSpace()) return false;
            if (AtEnd()) return FailEnd();
            if (*m_p != ':') return Fail(json_tokener_error_parse_object_key_sep, m_p);
            ++m_p;
            json_object* value = nullptr;
            if (!Nested(level, value)) {
                json_object_put(value);
                return false;
            }
            pairs.Put(key, keyLength, hash, old, value);
            if (Next next = AfterElement('}', json_tokener_error_parse_object_value_sep);
                next != Next::kElement)
                return next == Next::kClosed;
        }
    }

    // A string opened by a quote or an apostrophe into m_scratch.
    // The text of the string is then m_text (m_length bytes): the input itself when the string
    // has no escapes, else m_scratch; it ends at its first zero byte.
    bool String() {
        // Only the same kind of quote closes the string, so the other kind may stand inside
        // without an escape.
        char quote = *m_p++;
        const char* start = m_p;
        ScanPlain(quote);
        if (AtEnd()) return FailEnd();
        if (*m_p == quote) {
            // Text read up to its zero byte holds none; text of a given length may.
            SetText(start, static_cast<size_t>(m_p - start), !m_terminated);
            ++m_p;
            return true;
        }
        // The first backslash ends the direct use of the input; from here the unescaped text is
        // gathered in m_scratch.
        m_scratch.assign(start, static_cast<size_t>(m_p - start));
        // Where an escaped zero byte ended the text (text read up to its zero byte holds no
        // other zero; text of a given length is searched).
        size_t zeroAt = std::string::npos;
        for (;;) {
            // At the start of each turn m_p is on the closing quote or on a backslash, as
            // ScanPlain stops nowhere else except at the end, which has been tested.
            if (*m_p == quote) {
                ++m_p;
                if (m_terminated) {
                    m_text = m_scratch.data();
                    m_length = std::min(zeroAt, m_scratch.size());
                } else {
                    SetText(m_scratch.data(), m_scratch.size(), true);
                }
                return true;
            }
            ++m_p;  // the backslash
            // A backslash as the last byte leaves its escape incomplete.
            if (AtEnd()) return FailEnd();
            char e = *m_p++;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    m_scratch += e;
                    break;
                case 'b':
                    m_scratch += '\b';
                    break;
                case 'n':
                    m_scratch += '\n';
                    break;
                case 'r':
                    m_scratch += '\r';
                    break;
                case 't':
                    m_scratch += '\t';
                    break;
                case 'u': {
                    uint32_t code = 0;
                    for (int i = 0; i < 4; ++i) {
                        if (AtEnd()) return FailEnd();
                        int digit = HexValue(static_cast<unsigned char>(*m_p));
                        if (digit < 0) return Fail(json_tokener_error_parse_string, m_p);
                        code = code * 16 + static_cast<uint32_t>(digit);
                        ++m_p;
                    }
                    // Only the first zero counts, noted before its byte is added.
                    if (code == 0 && zeroAt == std::string::npos) zeroAt = m_scratch.size();
                    AppendUtf8(m_scratch, code);
                    break;
                }
                default:
                    // Steps back so that the offset names the unknown letter after the backslash.
                    return Fail(json_tokener_error_parse_string, m_p - 1);
            }
            const char* run = m_p;
            ScanPlain(quote);
            m_scratch.append(run, static_cast<size_t>(m_p - run));
            if (AtEnd()) return FailEnd();
        }
    }

    // Moves to the next quote of the kind, backslash, or the end, sixteen bytes a step.
    void ScanPlain(char quote) {
        const __m128i quotes = _mm_set1_epi8(quote);
        const __m128i backslashes = _mm_set1_epi8('\\');
        // Full loads only while 16 bytes remain, so no byte past m_end is read; the loop at the
        // end takes the rest one by one.
        while (m_end - m_p >= 16) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_p));
            int mask = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, backslashes)));
            if (mask != 0) {
                // Bit i stands for byte i, so the lowest set bit is the nearest hit: hits at bytes
                // 5 and 9 give mask 0x220 and a step of 5.
                m_p += __builtin_ctz(static_cast<unsigned>(mask));
                return;
            }
            m_p += 16;
        }
        while (m_p < m_end && *m_p != quote && *m_p != '\\') ++m_p;
    }

    // Keeps a pointer, not a copy, so the text must outlive its use. The length is cut at the
    // first zero byte if there may be one.
    void SetText(const char* text, size_t length, bool mayHoldZero) {
        m_text = text;
        const void* zero = mayHoldZero ? memchr(text, 0, length) : nullptr;
        m_length = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : length;
    }

    bool Number(json_object*& out) {
        // Most numbers are short integers: their digits are read in one pass.
        {
            const char* q = m_p;
            bool negative = *q == '-';
            if (negative) ++q;
            const char* digits = q;
            uint64_t magnitude = 0;
            // Nineteen digits are at most 9999999999999999999, which is below 2 to the 64th, so
            // the sum cannot overflow.
            while (q < m_end && q - digits < 19 && *q >= '0' && *q <= '9')
                magnitude = magnitude * 10 + static_cast<uint64_t>(*q++ - '0');
            // The integer is whole only if a character that cannot belong to a number follows, or
            // a terminated text ends. With a given length, 12 at the end might still become 123.
            bool whole = q < m_end ? !IsNumberChar(static_cast<unsigned char>(*q)) : m_terminated;
            if (q > digits && whole) {
                m_p = q;
                out = Integer(negative, magnitude, false);
                return true;
            }
        }
        // Reached by fractions, exponents, longer runs of digits, a lone minus and numbers cut off
        // at the end; the run is read again from its start.
        const char* run = m_p;
        bool real = false;
        for (; m_p < m_end && IsNumberChar(static_cast<unsigned char>(*m_p)); ++m_p) {
            if (*m_p == '.' || *m_p == 'e' || *m_p == 'E') real = true;
        }
        if (AtEnd() && !m_terminated) return FailEnd();
        const char* runEnd = m_p;
        if (real) {
            double d = 0;
            // Needs no terminating zero and ignores the locale. It reads as far as the text makes
            // a number, while m_p has already passed the whole run.
            auto [end, ec] = std::from_chars(run, runEnd, d);
            if (ec == std::errc::invalid_argument) return Fail(json_tokener_error_parse_number, run);
            if (ec != std::errc()) {
                std::string copy(run, static_cast<size_t>(runEnd - run));  // out of range: as strtod
                d = ZVStrtodC(copy.c_str(), nullptr);
            }
            out = Double(d);
            return true;
        }
        // The leading decimal integer, saturating as the C library's conversion does.
        const char* q = run;
        bool negative = *q == '-';
        if (negative) ++q;
        // A minus without a digit after it is refused here.
        if (q >= runEnd || *q < '0' || *q > '9') return Fail(json_tokener_error_parse_number, run);
        uint64_t magnitude = 0;
        bool overflow = false;
        const char* digits = q;
        while (q < runEnd && *q >= '0' && *q <= '9') ++q;
        // Up to 19 digits fit 64 bits without a test; longer runs are checked digit by digit.
        for (const char* d = digits; d < q; ++d) {
            auto digit = static_cast<uint64_t>(*d - '0');
            // For twenty nines the first 19 digits already exceed (UINT64_MAX - 9) / 10, so the
            // last one sets overflow, and the magnitude is not used after that.
            if (q - digits > 19 && magnitude > (UINT64_MAX - digit) / 10) {
                overflow = true;
            } else if (!overflow) {
                magnitude = magnitude * 10 + digit;
            }
        }
        out = Integer(negative, magnitude, overflow);
        return true;
    }

    // The value of a decimal integer of the magnitude: an int within 32 bits, else a real of the
    // 64-bit value it saturates to.
    json_object* Integer(bool negative, uint64_t magnitude, bool overflow) {
        int64_t n;
        if (negative) {
            // The negative range reaches one further, to 2 to the 63rd. Negating in unsigned
            // arithmetic gives INT64_MIN there without signed overflow.
            n = (overflow || magnitude > static_cast<uint64_t>(INT64_MAX) + 1)
                    ? INT64_MIN
                    : static_cast<int64_t>(0 - magnitude);
        } else {
            n = (overflow || magnitude > static_cast<uint64_t>(INT64_MAX)) ? INT64_MAX
                                                                           : static_cast<int64_t>(magnitude);
        }
        // 2147483647 stays an int, and 2147483648 becomes the real 2147483648.0.
        return n >= INT32_MIN && n <= INT32_MAX ? Int(static_cast<int32_t>(n))
                                                : Double(static_cast<double>(n));
    }

    // true, false and null, letter by letter whatever the case; complete only once one more
    // character (the terminating zero included) follows.
    bool Literal(json_object*& out) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so True and NULL are
        // accepted.
        char first = static_cast<char>(*m_p | 0x20);
        const char* word = first == 'n' ? "null" : (first == 't' ? "true" : "false");
        json_tokener_error error =
            first == 'n' ? json_tokener_error_parse_null : json_tokener_error_parse_boolean;
        for (const char* w = word; *w != '\0'; ++w) {
            if (AtEnd()) return FailEnd();
            if ((*m_p | 0x20) != *w) return Fail(error, m_p);
            ++m_p;
        }
        if (AtEnd() && !m_terminated) return FailEnd();
        // For null, out stays a null pointer, so callers must judge success by the return value
        // and not by the pointer.
        if (first != 'n') {
            out = NewValue(json_type_boolean, m_arena);
            out->o.c_boolean = first == 't';
        }
        return true;
    }

    json_object* Double(double d) {
        json_object* value = NewValue(json_type_double, m_arena);
        value->o.c_double = d;
        return value;
    }
    json_object* Int(int32_t n) {
        json_object* value = NewValue(json_type_int, m_arena);
        value->o.c_int = n;
        return value;
    }

    json_tokener* m_tokener;
    // The base of the error offsets.
    const char* m_start;
    const char* m_p;
    const char* m_end;
    bool m_terminated;
    JsonArena* m_arena;
    // Used again for each string with escapes, so its memory is kept between them.
    std::string m_scratch;
    // Points into the input or into m_scratch, and holds until String runs again.
    const char* m_text = nullptr;
    size_t m_length = 0;
};

}  // namespace

json_tokener* json_tokener_new() {
    return new json_tokener();
}

void json_tokener_reset(json_tokener* tokener) {
    if (tokener != nullptr) *tokener = json_tokener();
}

void json_tokener_free(json_tokener* tokener) {
    delete tokener;
}

// Converting to an unsigned index sends a negative number past the end too, so one test covers
// both sides.
const char* json_tokener_error_desc(json_tokener_error error) {
    auto index = static_cast<size_t>(error);
    return index < std::size(kErrorTexts) ? kErrorTexts[index] : "unknown error";
}

json_object* json_tokener_parse_ex(json_tokener* tokener, const char* text, int32_t length) {
    // Nothing carries over between calls: after json_tokener_continue the caller must pass the
    // text from its beginning, not just the new part. The tokener must not be null, because errors
    // are stored in it.
    json_tokener_reset(tokener);
    if (text == nullptr) text = "";
    // A negative length means that the text runs to its zero byte and is complete.
    bool terminated = length < 0;
    const char* end = text + (terminated ? strlen(text) : static_cast<size_t>(length));
    // The document's values share one arena; the reader's own hold on it ends here.
    auto* arena = new JsonArena();
    Reader reader(tokener, text, end, terminated, arena);
    json_object* value = nullptr;
    // Reads one value and does not look at what follows it.
    bool ok = reader.Value(0, value);
    if (!ok) json_object_put(value);  // what was built hangs from the value being read
    // From here the values alone keep the arena alive. Any one of them still held keeps the memory
    // of the whole document, and a document that is just null frees it now.
    arena->Release();
    if (!ok) {
        // Needing more text is not reported as an error.
        if (tokener->err != json_tokener_continue) {
            printf("json_tokener_parse_ex: error %s at offset %d\n", json_tokener_error_desc(tokener->err),
                   tokener->char_offset);
        }
        // Null is also the result of a document that is just null; the tokener's err tells the two
        // apart.
        return nullptr;
    }
    return value;
}

json_object* json_tokener_parse(const char* text) {
    json_tokener tokener;
    json_object* value = json_tokener_parse_ex(&tokener, text, -1);
    // The failure comes back inside the pointer, as the negated error number: unexpected
    // character, number 4, gives the address -4. Callers must test for this before they use or put
    // the result.
    if (tokener.err != json_tokener_success)
        return reinterpret_cast<json_object*>(-static_cast<intptr_t>(tokener.err));
    return value;
}

// Decodes the character at p without moving p. The first byte gives the number of bytes that
// follow.
uint32_t utf8_get_charW(const char* p) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    uint32_t c = s[0];
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : 1);
    // Keeps the first byte's own bits: five for a two-byte character, four for three, three for
    // four. E2 82 AC starts with 2, then 0x82, and ends as 0x20AC.
    uint32_t code = c & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (s[i] == 0) break;  // never past the terminator
        code = (code << 6) | (s[i] & 0x3Fu);
    }
    return code;
}

// The number of UTF-8 bytes for a character code: 0x7F takes 1, 0x20AC takes 3, 0x10000 takes 4.
int32_t utf8_char_sizeW(uint32_t c) {
    return c < 0x80 ? 1 : (c < 0x800 ? 2 : (c < 0x10000 ? 3 : 4));
}
