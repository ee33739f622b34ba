// The JSON, zip and CSV builtins and the conversions between script values, data structures and
// JSON. json_decode makes a text that is not an object the string member "default" exactly as
// it is (no text can add members or have its backslashes decoded).
#include "runner/builtins/json_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/file_builtins.h"
#include "runner/builtins/variable_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/value_text.h"
#include "runner/core/variable_registry.h"
#include "runner/data/csv.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/data/json.h"
#include "runner/data/save_area_files.h"
#include "runner/object/unzip.h"

namespace {

// Converts script values, maps, lists, arrays and structs into a JSON tree, and parsed trees back
// into script data. Outward, EncodeValue calls the container encoders, which call it again for
// each element, while Visit stops them at a container that holds itself. Inward there are two
// routes: MapOrListValue builds registered maps and lists for json_decode, and json_parse_ext
// builds structs and arrays for json_parse, both ending in ScalarValue. The marks MapOrListValue
// puts on a handle are what lets EncodeValue follow it again later. The builtins release their
// tree only after taking the result from it.
constexpr char kStructClassName[] = "___struct___";

// Visits a container once: answers false when it is being encoded already.
class Visit {
public:
    // The container is recorded only if it was not there already, and only then is m_position
    // valid. The encoders create this object before going into the elements, so the record covers
    // everything nested below.
    explicit Visit(const void* object) : m_object(object) {
        m_seen = STRING_HasBeenVisited(object);
        if (!m_seen) m_position = STRING_AddVisited(object);
    }
    // Takes the container off again when its encoder returns, so only a container inside itself is
    // refused. A list stored under two members of the same map is written out in full both times.
    // The nested Visit that found it already recorded must not remove the outer one's entry.
    ~Visit() {
        if (!m_seen) STRING_RemoveVisited(m_position, m_object);
    }
    bool First() const { return !m_seen; }

private:
    const void* m_object;
    bool m_seen = false;
    int m_position = 0;
};

// Builds an object from a struct's named variables. A struct met again inside itself gives
// nullptr, which the outer encoder stores as that member's value.
json_object* EncodeStruct(ZVObjectBase* object) {
    Visit visit(object);
    if (!visit.First()) return nullptr;
    json_object* json = json_object_new_object();
    // Walks the slots of the hash table, so members come out in slot order, not in the order they
    // were set. A struct without a table gives an empty object.
    for (int32_t i = 0; object->m_pNamedVars != nullptr && i < object->m_pNamedVars->m_curSize; ++i) {
        const ZVObjectBase::NamedVarMap::Element& element = object->m_pNamedVars->m_elements[i];
        // A zero hash marks an unused slot, and its value pointer must not be read, so that test
        // comes first. Unset variables are left out altogether.
        if (element.hash == 0 || element.v->kind == VALUE_UNSET) continue;
        // The table holds variable ids, not names. An id for which no name is found is skipped,
        // since a member cannot be written without one.
        const char* name = Code_Variable_Find_Name(-1, element.k);
        if (name == nullptr) continue;
        json_object_object_add(json, name, EncodeValue(element.v));
    }
    return json;
}

// JSON members need text as their name, but map keys may be other values. A string key is used
// directly and any other goes through the general conversion.
std::string KeyText(const RValue* key) {
    if (key->Kind() == VALUE_STRING) return RefString_Text(key->pRefString);
    char* text = ZVValueToText(key);
    std::string copy = text != nullptr ? text : "";
    ZVFree(text);
    return copy;
}

// "@i64@<hex>$i64$" read back as a 64-bit integer.
bool Int64Form(const char* text, int64_t* out) {
    size_t length = strlen(text);
    // The two markers take 10 characters together, so a longer text is needed for at least one
    // digit to fit between them. The length test also comes first because the end marker is
    // compared at length - 5.
    if (length <= 10 || strncmp(text, "@i64@", 5) != 0 || strcmp(text + length - 5, "$i64$") != 0)
        return false;
    // Reading stops at the "$" of the end marker. The digits are the unsigned bit pattern, so
    // "ffffffffffffffff" comes back as -1.
    uint64_t bits = strtoull(text + 5, nullptr, 16);
    *out = static_cast<int64_t>(bits);
    return true;
}

// Converts a JSON leaf. Booleans become the numbers 1 and 0, and null becomes a null pointer
// value, which EncodeValue writes as null again. Objects and arrays are left undefined, because
// the callers handle those before coming here.
void ScalarValue(json_object* json, RValue* out, bool absentIsUndefined) {
    RValue_SetUndefined(out);
    if (json == nullptr || json_object_get_type(json) == json_type_null) {
        // Only a missing node is affected by the flag: list elements ask for undefined, while map
        // members and json_parse ask for the null pointer value. A node whose type is null becomes
        // the pointer in both cases.
        if (json == nullptr && absentIsUndefined) return;
        out->ptr = nullptr;
        out->kind = VALUE_PTR;
        return;
    }
    switch (json_object_get_type(json)) {
        case json_type_boolean:
            out->val = json_object_get_boolean(json) ? 1 : 0;
            out->kind = VALUE_NUMBER;
            break;
        case json_type_double:
            out->val = json_object_get_double(json);
            out->kind = VALUE_NUMBER;
            break;
        case json_type_int:
            out->val = json_object_get_int(json);
            out->kind = VALUE_NUMBER;
            break;
        case json_type_string: {
            const char* text = json_object_get_string(json);
            int64_t number = 0;
            // Undoes the text form EncodeValue uses for integers that a double cannot hold, so
            // such a number returns as an integer and not as a string.
            if (Int64Form(text, &number)) {
                out->val64 = number;
                out->kind = VALUE_INT64;
            } else {
                ZVSetString(out, text);
            }
            break;
        }
        default:
            break;
    }
}

void ParseArrayInto(json_object* array, CDS_List* list);

// A nested structure for a JSON object or array, as a marked number; otherwise the scalar.
void MapOrListValue(json_object* json, RValue* out, bool absentIsUndefined) {
    json_type type = json != nullptr ? json_object_get_type(json) : json_type_null;
    if (type == json_type_object) {
        // The new map is filled by json_parse_to_map, which comes back here for each member, so
        // nesting of any depth becomes a tree of handles.
        int32_t map = CreateDsMap(0);
        json_parse_to_map(json, map);
        RValue_SetUndefined(out);
        out->val = map;
        // The mark distinguishes this handle from an ordinary number. Without it, EncodeValue
        // would write a nested map as its handle number, for instance 3.0, and its content would
        // be lost.
        out->kind = VALUE_NUMBER | DS_MARK_MAP;
    } else if (type == json_type_array) {
        auto* list = new CDS_List();
        // The registry receives the list before it is filled. From then on the handle is how the
        // rest of the program reaches it.
        int32_t handle = g_DataStructures.lists.Add(list);
        ParseArrayInto(json, list);
        RValue_SetUndefined(out);
        out->val = handle;
        out->kind = VALUE_NUMBER | DS_MARK_LIST;
    } else {
        ScalarValue(json, out, absentIsUndefined);
    }
}

// Appends the elements in order to whatever the list already holds. Each value is freed after it
// has been added, so one temporary is used per element.
void ParseArrayInto(json_object* array, CDS_List* list) {
    int32_t count = json_object_array_length(array);
    for (int32_t i = 0; i < count; ++i) {
        RValue value;
        MapOrListValue(json_object_array_get_idx(array, i), &value, true);
        list->Add(&value);
        FREE_RValue(&value);
    }
}

// The text json_decode parses: an object as it is, an array as the member "default", and any other
// text (or one that does not parse) as the string member "default", exactly as it is.
json_object* DecodeText(const char* given) {
    const char* text = given;
    // A UTF-8 byte order mark is skipped and does not become part of the string fallback either.
    if (strncmp(text, "\xEF\xBB\xBF", 3) == 0) text += 3;
    size_t length = strlen(text);
    size_t first = 0;
    while (first < length && isspace(static_cast<unsigned char>(text[first]))) ++first;
    size_t last = length;
    while (last > first && isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    // The trimmed copy serves only to recognise and parse an object or array. The fallback uses
    // the untrimmed text, so "  hi " becomes a member "default" that keeps its spaces.
    std::string body(text + first, last - first);
    auto wrapped = [](json_object* value) {
        json_object* object = json_object_new_object();
        json_object_object_add(object, "default", value);
        return object;
    };
    // The first and last characters decide before any parsing, so a bare number such as 12 is
    // never parsed and ends up as the string "12". An array such as [1,2] becomes
    // {"default":[1,2]}, because the result has to be a map.
    if (body.size() >= 2 && body.front() == '[' && body.back() == ']') {
        json_object* array = json_tokener_parse(body.c_str());
        if (!is_error(array) && array != nullptr) return wrapped(array);
    } else if (body.size() >= 2 && body.front() == '{' && body.back() == '}') {
        json_object* object = json_tokener_parse(body.c_str());
        if (!is_error(object) && object != nullptr && json_object_get_type(object) == json_type_object)
            return object;
        // Reached when the braces matched but no object came out. A parse error is not a real
        // node, so it must not be released; after this the text falls through to the string form.
        if (!is_error(object)) json_object_put(object);
    }
    // Any other text is the string itself, exactly.
    return wrapped(json_object_new_string_len(text, static_cast<int32_t>(length)));
}

}  // namespace

// Chooses the JSON form by the value's kind. Containers go to their own encoders, which call back
// here for each element. Kinds without a JSON form give nullptr.
json_object* EncodeValue(const RValue* value) {
    uint32_t marks = value->kind & DS_MARKS;
    // The marks are tested before the kind, since a marked value is stored as a number and would
    // otherwise be written as one.
    if (marks != 0) {
        // Held from here through the whole nested encoding. EncodeDSMap and EncodeDSList take it
        // again on the same thread, so the lock has to allow repeated entry.
        DS_AutoMutex lock;
        auto handle = static_cast<int32_t>(value->val);
        if (marks & DS_MARK_MAP) return EncodeDSMap(handle);
        return EncodeDSList(handle);
    }
    switch (value->Kind()) {
        case VALUE_NUMBER:
            return json_object_new_double(value->val);
        case VALUE_STRING:
            return json_object_new_string(value->pRefString != nullptr ? RefString_Text(value->pRefString)
                                                                       : "");
        case VALUE_ARRAY:
            return EncodeArray(value);
        case VALUE_PTR: {
            if (value->ptr == nullptr) return json_object_new_null();
            char text[32];
            // A pointer is written as its address in text. Reading it back gives a string, not a
            // pointer.
            snprintf(text, sizeof(text), "%p", value->ptr);
            return json_object_new_string(text);
        }
        case VALUE_UNDEFINED:
            return json_object_new_null();
        case VALUE_STRUCT:
            return value->pObj != nullptr ? EncodeStruct(value->pObj) : json_object_new_null();
        case VALUE_INT32:
        case VALUE_REF:
            return json_object_new_int(static_cast<int32_t>(value->val64));
        case VALUE_INT64: {
            int64_t number = value->val64;
            // Values strictly between the 32-bit limits are written as plain integers. The two
            // limits themselves go on to the double form, which holds them exactly.
            if (number > INT32_MIN && number < INT32_MAX)
                return json_object_new_int(static_cast<int32_t>(number));
            auto asDouble = static_cast<double>(number);
            // The range is tested before casting back, because converting a double outside the
            // 64-bit range is undefined. The round trip then shows whether anything was lost:
            // 9007199254740992 survives, but 9007199254740993 comes back one lower and takes the
            // text form.
            if (asDouble >= -9.2233720368547758e18 && asDouble < 9.2233720368547758e18 &&
                static_cast<int64_t>(asDouble) == number)
                return json_object_new_double(asDouble);
            char text[48];
            // The sign is kept through the unsigned bit pattern: 9007199254740993 becomes
            // "@i64@20000000000001$i64$". The longest result has 26 characters, well within the
            // buffer.
            snprintf(text, sizeof(text), "@i64@%" PRIx64 "$i64$", static_cast<uint64_t>(number));
            return json_object_new_string(text);
        }
        case VALUE_BOOL:
            return json_object_new_boolean(value->val != 0);
        default:
            return nullptr;
    }
}

// Gives nullptr both for a handle with no map and for a map that is already being encoded further
// out. Visit tracks the map object itself, so a chain of maps leading back to the first one is cut
// at that point.
json_object* EncodeDSMap(int32_t handle) {
    DS_AutoMutex lock;
    CDS_Map* map = g_DataStructures.maps.Get(handle);
    if (map == nullptr) return nullptr;
    Visit visit(map);
    if (!visit.First()) return nullptr;
    json_object* json = json_object_new_object();
    map->ForEach([&](const MapStore* store) {
        json_object_object_add(json, KeyText(&store->m_Key).c_str(), EncodeValue(&store->m_Value));
    });
    return json;
}

// Works like EncodeDSMap but keeps the elements' order. An element with no JSON form still takes
// its place in the array, so later indexes do not shift.
json_object* EncodeDSList(int32_t handle) {
    DS_AutoMutex lock;
    CDS_List* list = g_DataStructures.lists.Get(handle);
    if (list == nullptr) return nullptr;
    Visit visit(list);
    if (!visit.First()) return nullptr;
    json_object* json = json_object_new_array();
    for (int32_t i = 0; i < list->Size(); ++i) json_object_array_add(json, EncodeValue(list->GetValue(i)));
    return json;
}

json_object* EncodeArray(const RValue* value) {
    RefDynamicArrayOfRValue* array = value->Kind() == VALUE_ARRAY ? value->pRefArray : nullptr;
    // A value that is not an array, or an array value with no storage, is written as an empty
    // array.
    if (array == nullptr) return json_object_new_array();
    Visit visit(array);
    if (!visit.First()) return nullptr;
    json_object* json = json_object_new_array();
    for (int32_t i = 0; i < array->length; ++i) json_object_array_add(json, EncodeValue(&array->m_Array[i]));
    return json;
}

// Replaces the string at out with the map's JSON. The caller must have initialised it, because the
// old string is released, and owns the new one. If the map cannot be encoded, the old string
// stays.
void DSMapToJSON(int32_t map, char** out) {
    if (out == nullptr) return;
    json_object* json = EncodeDSMap(map);
    if (json == nullptr) return;
    ZVStrFree(*out);
    *out = ZVStrDup(json_object_to_json_string(json));
    json_object_put(json);
}

// Adds an object's members to an existing map, leaving its other entries in place. Nothing happens
// if the handle has no map or the node is not an object. The lock is held across the nested maps
// and lists that are created on the way.
void json_parse_to_map(json_object* object, int32_t handle) {
    DS_AutoMutex lock;
    CDS_Map* map = g_DataStructures.maps.Get(handle);
    JsonPairs* pairs = json_object_get_object(object);
    if (map == nullptr || pairs == nullptr) return;
    for (const JsonPairs::Pair& pair : *pairs) {
        RValue key;
        RValue_SetUndefined(&key);
        ZVSetString(&key, pair.first);
        RValue value;
        // With false, a null member is stored as a null pointer value, so the key is present in
        // the map but not undefined.
        MapOrListValue(pair.second, &value, false);
        map->Add(&key, &value);
        FREE_RValue(&key);
        FREE_RValue(&value);
    }
}

// Returns a new map in every case. If the node has no members to give, the map is simply empty.
int32_t json_parse(json_object* object) {
    int32_t map = CreateDsMap(0);
    json_parse_to_map(object, map);
    return map;
}

void json_parse_array_to_list(json_object* object, const char* key, int32_t handle) {
    DS_AutoMutex lock;
    CDS_List* list = g_DataStructures.lists.Get(handle);
    // Without a key the node itself is taken as the array; with one, the array is looked up among
    // the object's members.
    json_object* array = key != nullptr ? json_object_object_get(object, key) : object;
    if (list == nullptr || array == nullptr || json_object_get_type(array) != json_type_array) return;
    ParseArrayInto(array, list);
}

// A negative index asks for a new map and returns its handle. Otherwise the members go into the
// given map and the return value stays -1, as it does for bad text or a text that is not an
// object.
int32_t JSONToDSMap(const char* text, int32_t index) {
    if (text == nullptr) return -1;
    json_object* json = json_tokener_parse(text);
    if (is_error(json) || json == nullptr) return -1;
    int32_t result = -1;
    if (json_object_get_type(json) == json_type_object) {
        if (index < 0) {
            result = json_parse(json);
        } else {
            json_parse_to_map(json, index);
        }
    }
    json_object_put(json);
    return result;
}

int32_t JSONToDSList(const char* text, const char* key, int32_t index) {
    if (text == nullptr) return -1;
    json_object* json = json_tokener_parse(text);
    if (is_error(json) || json == nullptr) return -1;
    int32_t result = -1;
    json_object* array = json_object_object_get(json, key);
    // An empty array counts as nothing to load: no list is created and the result stays -1. As in
    // JSONToDSMap, only a newly created structure gives a handle.
    if (array != nullptr && json_object_get_type(array) == json_type_array &&
        json_object_array_length(array) > 0) {
        DS_AutoMutex lock;
        if (index < 0) {
            auto* list = new CDS_List();
            result = g_DataStructures.lists.Add(list);
            ParseArrayInto(array, list);
        } else if (CDS_List* list = g_DataStructures.lists.Get(index)) {
            ParseArrayInto(array, list);
        }
    }
    json_object_put(json);
    return result;
}

// Builds plain structs and arrays instead of registered handles, so nothing made here has to be
// destroyed through a data structure builtin. Each branch resets out before setting it, which is
// why the nested calls can pass a temporary that has no value yet.
void json_parse_ext(RValue* out, json_object* json) {
    json_type type = json != nullptr ? json_object_get_type(json) : json_type_null;
    if (type == json_type_object) {
        RValue_SetUndefined(out);
        ZVSetInstance(out);
        ZVObjectBase* object = out->pObj;
        // The class name is filled in only when the new instance has none.
        if (object->m_className == nullptr) object->m_className = kStructClassName;
        for (const JsonPairs::Pair& pair : *json_object_get_object(json)) {
            RValue member;
            json_parse_ext(&member, pair.second);
            ZVVQL_variable_struct_set(nullptr, nullptr, out, pair.first, &member);
            FREE_RValue(&member);
        }
    } else if (type == json_type_array) {
        RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
        RValue_SetUndefined(out);
        out->pRefArray = array;
        out->kind = VALUE_ARRAY;
        Array_SetOwner(array);
        int32_t count = json_object_array_length(json);
        // The length is set once up front, so every slot exists before it is written. For an empty
        // JSON array this is skipped, and out stays a valid array of length 0.
        if (count > 0 && array->SetLength(count)) {
            // The array is held on the context stack for the whole loop, since the nested calls
            // create further arrays and instances while this one is only partly filled.
            ZVContextScope holder(array);
            for (int32_t i = count - 1; i >= 0; --i) {
                RValue element;
                json_parse_ext(&element, json_object_array_get_idx(json, i));
                // The slot gets its copy through COPY_RValue, and the temporary is then released,
                // so each element gives up its own hold on the value.
                COPY_RValue(&array->m_Array[i], &element);
                FREE_RValue(&element);
            }
        }
    } else {
        ScalarValue(json, out, false);
    }
}

// Returns false only for a parse error and then leaves out alone. A null node without an error is
// a valid result, which json_parse_ext turns into a null pointer value, so it is checked before
// being released.
bool JsonParse(RValue* out, const char* text) {
    json_object* json = json_tokener_parse(text);
    if (is_error(json)) return false;
    json_parse_ext(out, json);
    if (json != nullptr) json_object_put(json);
    return true;
}

ZV_FILE_BUILTIN(F_JsonEncode) {
    (void)self, (void)other, (void)argc;
    // A handle without a map gives an empty string, not "{}", which is what an existing empty map
    // gives.
    json_object* json = EncodeDSMap(ZVGetInt32(args, 0));
    ZVCreateString(&result, json != nullptr ? json_object_to_json_string(json) : "");
    if (json != nullptr) json_object_put(json);
}

ZV_FILE_BUILTIN(F_JsonStringify) {
    (void)self, (void)other;
    if (argc < 1) {
        ZVError("json_stringify expects a parameter");
        return;
    }
    json_object* json = EncodeValue(&args[0]);
    // The text belongs to the JSON node, so the result string is created before the node is
    // released.
    ZVCreateString(&result, json_object_to_json_string(json));
    if (json != nullptr) json_object_put(json);
}

ZV_FILE_BUILTIN(F_JsonDecode) {
    (void)self, (void)other, (void)argc;
    // Set before anything can return early, so a script sees -1 when no map could be made.
    SetReal(result, -1);
    json_object* json = nullptr;
    if (args[0].Kind() == VALUE_STRING) {
        const char* text = ZVGetString(args, 0);
        if (args[0].pRefString == nullptr || text == nullptr) return;
        json = DecodeText(text);
    } else {
        char number[64];
        // A value that is not a string is read as a number and stored as text with two decimals:
        // 3.14159 becomes the string "3.14" under "default".
        snprintf(number, sizeof(number), "%.2f", ZVGetReal(args, 0));
        json = json_object_new_object();
        json_object_object_add(json, "default", json_object_new_string(number));
    }
    if (json == nullptr) return;
    SetReal(result, json_parse(json));
    json_object_put(json);
}

ZV_FILE_BUILTIN(F_JsonParse) {
    (void)self, (void)other, (void)argc;
    if (args[0].Kind() != VALUE_STRING) {
        ZVError("json_parse : expects a string argument");
        return;
    }
    const char* text = ZVGetString(args, 0);
    if (text == nullptr || args[0].pRefString == nullptr) return;
    RValue value;
    RValue_SetUndefined(&value);
    if (!JsonParse(&value, text)) {
        ZVError("JSON parse error");
        return;
    }
    // The old result is released first and then takes over the parsed value. The local is not
    // freed after that, because the result now holds its content.
    FREE_RValue(&result);
    result = value;
}

ZV_FILE_BUILTIN(F_ZipUnzip) {
    (void)self, (void)other, (void)argc;
    const char* archive = ZVGetString(args, 0);
    const char* folder = ZVGetString(args, 1);
    std::string archivePath, folderPath;
    // An archive in the save area wins over one of the same name in the bundle. When it is in
    // neither, the save path is passed on, so the unzip step works with a definite path.
    if (LoadSave::SaveFileExists(archive)) {
        LoadSave::SavePath(archive, archivePath);
    } else if (LoadSave::BundleFileExists(archive)) {
        LoadSave::BundlePath(archive, archivePath);
    } else {
        LoadSave::SavePath(archive, archivePath);
    }
    LoadSave::SavePath(folder, folderPath);
    // An empty folder path gives 0 without starting the extraction.
    SetReal(result,
            folderPath.empty() ? 0 : Command_Unzip(archivePath.c_str(), folderPath.c_str(), 0, 0, nullptr));
}

ZV_FILE_BUILTIN(F_LoadCSV) {
    (void)self, (void)other, (void)argc;
    // Checked before reading, so a number is reported as a wrong argument instead of being used as
    // a file name.
    if (args[0].Kind() != VALUE_STRING) {
        ZVError("load_csv - parameter should be a filename");
        return;
    }
    SetReal(result, LoadCSV(ZVGetString(args, 0)));
}

// The table of JSON, zip and CSV, in its place in file_builtins.cpp's group.
void RegisterJsonFunctions() {
    Function_Add("json_encode", F_JsonEncode, 1, false);
    Function_Add("json_decode", F_JsonDecode, 1, false);
    Function_Add("json_stringify", F_JsonStringify, 1, false);
    Function_Add("json_parse", F_JsonParse, 1, false);
    Function_Add("zip_unzip", F_ZipUnzip, 2, false);
    Function_Add("load_csv", F_LoadCSV, 1, false);
}
