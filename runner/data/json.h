// The engine's JSON codec: a tree of reference-counted JSON values, a writer with the engine's
// exact text ("{ }", "3.0", 32 significant digits, escaped slashes) and a reader of the engine's
// language (comments, apostrophe strings, trailing commas, case-blind literals, 128 levels),
// with numbered errors. Both differ from strict JSON on purpose: saved files rely on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

enum json_type : int32_t {
    json_type_null = 0,
    json_type_boolean = 1,
    json_type_double = 2,
    json_type_int = 3,
    json_type_object = 4,
    json_type_array = 5,
    json_type_string = 6,
};

enum json_tokener_error : int32_t {
    json_tokener_success = 0,
    json_tokener_continue = 1,
    json_tokener_error_depth = 2,
    json_tokener_error_parse_eof = 3,
    json_tokener_error_parse_unexpected = 4,
    json_tokener_error_parse_null = 5,
    json_tokener_error_parse_boolean = 6,
    json_tokener_error_parse_number = 7,
    json_tokener_error_parse_array = 8,
    json_tokener_error_parse_object_key_name = 9,
    json_tokener_error_parse_object_key_sep = 10,
    json_tokener_error_parse_object_value_sep = 11,
    json_tokener_error_parse_string = 12,
    json_tokener_error_parse_comment = 13,
};

// The reader keeps this many levels: the top-level value is level 0.
constexpr int32_t JSON_TOKENER_MAX_DEPTH = 128;

struct json_object;
class JsonArena;

// Storage of an array's elements or an object's pairs: from the heap, or, for values the reader
// made, from the arena of their document (never freed piecemeal; see json_object).
template <typename T>
struct JsonVector {
    T* data = nullptr;
    int32_t size = 0;
    int32_t capacity = 0;
    T* begin() const { return data; }
    T* end() const { return data + size; }
};

// The pairs of an object in the order they were added. A key's value may be absent (null).
// A key added again replaces its pair in constant time: the old place is left empty (its key
// null) and skipped, until empty places are three quarters of all, when the pairs close up. So
// reading a text whose keys repeat costs time in proportion to the text.
class JsonPairs {
public:
    using Pair = std::pair<char*, json_object*>;
    // Walks the pairs in order, over the empty places.
    class Iterator {
    public:
        Iterator(const Pair* at, const Pair* end) : m_at(at), m_end(end) { Skip(); }
        const Pair& operator*() const { return *m_at; }
        const Pair* operator->() const { return m_at; }
        Iterator& operator++() {
            ++m_at;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        void Skip() {
            while (m_at != m_end && m_at->first == nullptr) ++m_at;
        }
        const Pair* m_at;
        const Pair* m_end;
    };

    explicit JsonPairs(JsonArena* arena) : m_arena(arena) {}
    ~JsonPairs();
    JsonPairs(const JsonPairs&) = delete;
    JsonPairs& operator=(const JsonPairs&) = delete;
    Iterator begin() const { return {m_pairs.begin(), m_pairs.end()}; }
    Iterator end() const { return {m_pairs.end(), m_pairs.end()}; }
    size_t size() const { return static_cast<size_t>(m_pairs.size - m_empty); }
    // The hash a key is found by in the index of a larger object (never 0).
    static uint32_t Hash(const char* key, size_t length);
    // The place of the key (for At and Put), or -1; `hash` gets the key's hash when the object
    // has an index, else 0.
    int64_t Find(const char* key, size_t length, uint32_t* hash) const;
    const Pair& At(int64_t place) const { return m_pairs.data[place]; }
    // Appends the pair (taking the value's reference), first removing an existing pair of the key.
    void Set(const char* key, size_t keyLength, json_object* value);
    // Appends the pair of a key copy in this object's storage (or the key text of the pair at
    // `old`), whose place (`old`, -1 for none) and hash (0 when unknown) Find gave; the pair at
    // `old` goes.
    void Put(char* key, size_t keyLength, uint32_t hash, int64_t old, json_object* value);
    bool Remove(const char* key);

private:
    // Makes the index over the pairs' hashes (none for a few pairs, which are searched in turn).
    void BuildIndex();
    // Releases the pair at the place (its key too, unless it moves on) and leaves the place empty.
    void Empty(int64_t place, bool keepKey);
    // Closes up the empty places.
    void CloseUp();
    JsonArena* m_arena;
    JsonVector<Pair> m_pairs;
    JsonVector<uint32_t> m_lengths;  // of the keys, compared before their bytes
    JsonVector<uint32_t> m_hashes;   // of the keys, while there is an index
    int32_t m_empty = 0;             // places left empty
    // An entry of the index: a place + 1 (0: an empty entry) beside its key's hash, so a probe
    // compares hashes without visiting the pairs.
    struct IndexEntry {
        int32_t place;
        uint32_t hash;
    };
    std::vector<IndexEntry> m_index;  // open addressing, for larger objects
    mutable size_t m_foundEntry = 0;  // the index entry of the place Find found last
};

// A value. Values the reader makes share their document's arena: it is freed when the last of
// them is released, wherever they have been moved to.
struct json_object {
    json_type o_type;
    int32_t refcount;
    union {
        bool c_boolean;
        double c_double;
        int32_t c_int;
        JsonPairs* c_object;
        JsonVector<json_object*>* c_array;
        char* c_string;
    } o;
    JsonArena* arena;   // null for values made on the heap
    std::string* text;  // the last conversion to text, made on the first (most values have none)
};

// Construction and references. A new value has one reference; adding a value to an object or
// array hands the caller's reference to the container.
json_object* json_object_new_object();
json_object* json_object_new_array();
json_object* json_object_new_string(const char* text);
json_object* json_object_new_string_len(const char* text, int32_t length);
json_object* json_object_new_int(int32_t value);
json_object* json_object_new_double(double value);
json_object* json_object_new_boolean(bool value);
json_object* json_object_new_null();
json_object* json_object_get(json_object* value);
// Drops a reference; the last one frees the value (and a reference of each value it holds).
void json_object_put(json_object* value);

json_type json_object_get_type(const json_object* value);
bool json_object_is_type(const json_object* value, json_type type);
// The value's text (absent: "null"); valid until the value is converted again or freed.
const char* json_object_to_json_string(json_object* value);
bool json_object_get_boolean(const json_object* value);
int32_t json_object_get_int(const json_object* value);
double json_object_get_double(const json_object* value);
// A string's text; any other kind's JSON text; null for an absent value.
const char* json_object_get_string(json_object* value);
JsonPairs* json_object_get_object(const json_object* value);
void json_object_object_add(json_object* object, const char* key, json_object* value);
// The value under the key, or null (absent, or no such key).
json_object* json_object_object_get(const json_object* object, const char* key);
void json_object_object_del(json_object* object, const char* key);
JsonVector<json_object*>* json_object_get_array(const json_object* value);
int32_t json_object_array_length(const json_object* array);
void json_object_array_add(json_object* array, json_object* value);
void json_object_array_put_idx(json_object* array, int32_t index, json_object* value);
json_object* json_object_array_get_idx(const json_object* array, int32_t index);

// The reader's state.
struct json_tokener {
    json_tokener_error err = json_tokener_success;
    int32_t char_offset = 0;
    int32_t depth = 0;
};
json_tokener* json_tokener_new();
void json_tokener_reset(json_tokener* tokener);
void json_tokener_free(json_tokener* tokener);
const char* json_tokener_error_desc(json_tokener_error error);
// Reads `length` bytes of text (-1: up to the zero byte). On an error writes the error line to
// standard output and answers null with the error in the tokener; text that ends inside a value
// is error 1 (continue) when a length was given, else 3.
json_object* json_tokener_parse_ex(json_tokener* tokener, const char* text, int32_t length);
// Reads a zero-terminated text: the tree (the caller owns one reference; the top-level literal
// null gives null), or the negated error number in place of the value (test with is_error).
json_object* json_tokener_parse(const char* text);
inline bool is_error(const json_object* value) {
    auto bits = reinterpret_cast<intptr_t>(value);
    return bits < 0 && bits > -64;
}

// The character stepping of the reader: the code point of the UTF-8 sequence at p (no
// validation, never past a zero byte) and the bytes a code point takes in UTF-8.
uint32_t utf8_get_charW(const char* p);
int32_t utf8_char_sizeW(uint32_t c);
