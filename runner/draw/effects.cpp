/*
 * Turns JSON texts into effect descriptions, builds live effects from them and lends out temporary
 * surfaces. A lookup by name goes through the manager's map first, then a global variable holding
 * JSON, then a default made from the name, and the outcome is stored in the map. Creating an
 * instance takes that description, finds the shader or constructs the script's struct as the host,
 * and writes the parameter defaults as members of the host. Later reads and writes of parameters
 * go to those same members, so the instance itself holds no parameter values. Surfaces are
 * acquired, released and then aged by the manager's frame counter. The description map must be
 * filled before instances are made if the game data's texts are to win over defaults.
 */
#include "runner/draw/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/builtin_args.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_builtins.h"
#include "runner/core/js_function.h"
#include "runner/core/method_call.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/scripts.h"
#include "runner/core/shared_prototype.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/data/json.h"
#include "runner/draw/filter_host.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/shader_resources.h"
#include "runner/render/surface_table.h"
#include "runner/sprite/sprite_table.h"

EffectsManager g_EffectsManager;

namespace {

// Appended to an effect's name to find its parts: "tint" looks for the global variable "tint_info"
// and, as a filter, for the shader "tint_shader".
constexpr const char kInfoSuffix[] = "_info";
constexpr const char kShaderSuffix[] = "_shader";
constexpr const char kDisposeMember[] = "@@Dispose@@";
constexpr const char kSingleLayerMember[] = "kfAffectsSingleLayerOnly";
// Ids count from 1; 0 is handed out only after the counter has wrapped.
constexpr int32_t kFirstEffectId = 1;

struct EffectsFileState {
    int32_t nextEffectId = kFirstEffectId;
};
EffectsFileState g_effects;

// Null stays null, so a description can tell a missing text from an empty one. The caller owns the
// copy and gives it back with ZVFree.
char* Copy(const char* text) {
    return text != nullptr ? ZVStrDup(text) : nullptr;
}

// A null first part counts as empty; the suffix must not be null.
std::string Joined(const char* a, const char* b) {
    return std::string(a != nullptr ? a : "") + b;
}

bool StartsWith(const char* text, const char* prefix) {
    return text != nullptr && strncmp(text, prefix, strlen(prefix)) == 0;
}

// --- JSON values ---

const char* JsonString(const json_object* object, const char* key) {
    // The returned text belongs to the JSON document and dies with it, so callers copy what they
    // keep. A value of another type, such as a number, gives null rather than its text form.
    json_object* value = json_object_object_get(object, key);
    return json_object_is_type(value, json_type_string) ? json_object_get_string(value) : nullptr;
}

// Missing keys and other types give 0, and a fraction is cut off: 2.9 reads as 2. Unlike
// JsonNumber it does not read texts, so "elements": "3" counts as 0 elements.
int32_t JsonInt(const json_object* object, const char* key) {
    json_object* value = json_object_object_get(object, key);
    if (json_object_is_type(value, json_type_int)) return json_object_get_int(value);
    if (json_object_is_type(value, json_type_double)) return ZVTruncToInt32(json_object_get_double(value));
    return 0;
}

// A text read as a number the way the argument readers read it: only when it begins with a
// digit (or a minus sign and a digit); 0 otherwise.
double TextNumber(const char* text) {
    if (text == nullptr) return 0;
    const char* digits = text[0] == '-' ? text + 1 : text;
    // strtod stops at the first character that is not part of the number, so "12abc" gives 12,
    // while ".5", "+3" and " 7" fail the digit test and give 0.
    return digits[0] >= '0' && digits[0] <= '9' ? strtod(text, nullptr) : 0.0;
}

// A scalar of the document as a number; anything else 0.
double JsonNumber(json_object* value) {
    switch (json_object_get_type(value)) {
        case json_type_int:
            return json_object_get_int(value);
        case json_type_double:
            return json_object_get_double(value);
        case json_type_boolean:
            return json_object_get_boolean(value) ? 1.0 : 0.0;
        case json_type_string:
            return TextNumber(json_object_get_string(value));
        default:
            return 0.0;
    }
}

// Writes value i of the array converted by type: float, int32, a byte per bool, a text copy per
// sampler.
void StoreValue(void* values, int32_t type, int32_t i, json_object* value) {
    switch (type) {
        case eEPT_Float:
            static_cast<float*>(values)[i] = static_cast<float>(JsonNumber(value));
            break;
        case eEPT_Int:
            static_cast<int32_t*>(values)[i] = ZVLow32OfTrunc(JsonNumber(value));
            break;
        case eEPT_Bool:
            // The threshold applies to the converted number: JSON true becomes 1.0 and stores 1,
            // 0.5 stores 0, and the text "true" stores 0 because TextNumber finds no digit in it.
            static_cast<uint8_t*>(values)[i] = JsonNumber(value) > 0.5 ? 1 : 0;
            break;
        case eEPT_Sampler: {
            const char* text =
                json_object_is_type(value, json_type_string) ? json_object_get_string(value) : "";
            // Each entry gets a text of its own, an empty one when the value is not a string, so
            // FreeValues can free the entries one by one.
            static_cast<char**>(values)[i] = ZVStrDup(text);
            break;
        }
        default:
            break;
    }
}

// Gives null for an unknown type (size 0) or a count of 0, which is how a parameter without usable
// values ends up with null arrays. Both factors are widened to size_t before the product, and the
// count was already limited by ReadParameter.
void* NewValues(int32_t type, int32_t count) {
    int32_t size = EffectParameterInfo::ValueSize(type);
    if (size == 0 || count <= 0) return nullptr;
    return MemoryManager::Alloc(static_cast<size_t>(size) * count, __FILE__, __LINE__, true);
}

// The values of `key` (an array), or with `single` of one value given by any scalar; the
// `alternate` key serves when the first gives nothing.
void* ReadValues(const json_object* parameter, const char* key, const char* alternate, int32_t type,
                 int32_t count, bool single, bool numbersOnly) {
    // Limits exist for float and int parameters alone; for a bool or a sampler "min" and "max" are
    // ignored.
    if (numbersOnly && type != eEPT_Float && type != eEPT_Int) return nullptr;
    json_object* array = json_object_object_get(parameter, key);
    // For arrays `key` has precedence, and `alternate` is tried when `key` holds no array. An
    // array under "default" is therefore accepted as well as one under "defaults".
    if (!json_object_is_type(array, json_type_array) && alternate != nullptr)
        array = json_object_object_get(parameter, alternate);
    if (json_object_is_type(array, json_type_array)) {
        void* values = NewValues(type, count);
        if (values == nullptr) return nullptr;
        // Extra entries in the JSON are ignored. With fewer than `count`, the rest stay as
        // NewValues returned them, yet FreeValues and ParamValue later walk all `count` entries,
        // so this relies on the block arriving cleared.
        int32_t filled = std::min(count, json_object_array_length(array));
        for (int32_t i = 0; i < filled; ++i) StoreValue(values, type, i, json_object_array_get_idx(array, i));
        return values;
    }
    if (!single) return nullptr;
    // For a lone scalar the precedence is reversed: "default": 1 beside a scalar "defaults": 2
    // stores 1. The block holds one value, which matches ValueCount() because `single` requires
    // one element and no array size.
    json_object* value = json_object_object_get(parameter, alternate != nullptr ? alternate : key);
    if (value == nullptr && alternate != nullptr) value = json_object_object_get(parameter, key);
    if (value == nullptr) return nullptr;
    void* values = NewValues(type, 1);
    if (values != nullptr) StoreValue(values, type, 0, value);
    return values;
}

// The match is exact and case-sensitive. An unknown or missing type gives eEPT_None; such a
// parameter is still listed by name, but no value arrays are made for it.
int32_t TypeOf(const char* name) {
    if (name == nullptr) return eEPT_None;
    if (strcmp(name, "float") == 0) return eEPT_Float;
    if (strcmp(name, "int") == 0) return eEPT_Int;
    if (strcmp(name, "bool") == 0) return eEPT_Bool;
    if (strcmp(name, "sampler") == 0) return eEPT_Sampler;
    return eEPT_None;
}

// `count` must be the one the block was made with, since a sampler block owns one text per entry
// and these have to be freed before the block itself.
void FreeValues(void* values, int32_t type, int32_t count) {
    if (values == nullptr) return;
    if (type == eEPT_Sampler) {
        for (int32_t i = 0; i < count; ++i) ZVFree(static_cast<char**>(values)[i]);
    }
    MemoryManager::Free(values);
}

// Fills a parameter from its object; false (a console line) when it asks for more values than a
// parameter may hold.
bool ReadParameter(EffectParameterInfo& parameter, const json_object* object, const char* effect) {
    parameter.name = Copy(JsonString(object, "name"));
    parameter.displayName = Copy(JsonString(object, "displayname"));
    parameter.type = TypeOf(JsonString(object, "type"));
    // A negative size is treated as 0. With 0 elements the parameter keeps its name and type but
    // holds no values.
    parameter.elements = std::max(JsonInt(object, "elements"), 0);
    parameter.arraySize = std::max(JsonInt(object, "arraysize"), 0);
    // An array size of 0 means "not an array" and counts as 1: arraysize 4 with 3 elements gives
    // 12 values, arraysize 0 with 3 gives 3. The product is taken in 64 bits because 65536 x 65536
    // would wrap to 0 in 32 bits and pass the limit below.
    int64_t count = int64_t{parameter.arraySize != 0 ? parameter.arraySize : 1} * parameter.elements;
    if (count > kMaxEffectValues) {
        dbg_csol->Output("Malformed parameter in filter/effect %s\n", effect != nullptr ? effect : "");
        parameter.elements = parameter.arraySize = 0;  // it holds no values (their count overflows int)
        return false;
    }
    auto n = static_cast<int32_t>(count);
    // Only a plain one-element parameter may give its value as a bare scalar. With arraysize 1 and
    // 1 element there is also one value, but it has to be written as an array.
    bool single = parameter.elements == 1 && parameter.arraySize == 0;
    parameter.defaults = ReadValues(object, "defaults", "default", parameter.type, n, single, false);
    parameter.minimum = ReadValues(object, "min", nullptr, parameter.type, n, single, true);
    parameter.maximum = ReadValues(object, "max", nullptr, parameter.type, n, single, true);
    const char* options = JsonString(object, "options");
    if (parameter.type == eEPT_Sampler && options != nullptr) {
        std::string text = options;
        size_t start = 0;
        // Splits at each bar: "repeat|filter" gives "repeat" from position 0 and "filter" from
        // position 7, where no further bar ends the loop. Tokens must match exactly, so one with
        // spaces around it sets nothing. The test is <= because a trailing bar leaves start equal
        // to the size, which yields one empty token.
        while (start <= text.size()) {
            size_t bar = text.find('|', start);
            std::string token =
                text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (token == "repeat") parameter.repeat = 1;
            if (token == "filter") parameter.filter = 1;
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
    return true;
}

void FreeParameter(EffectParameterInfo& parameter) {
    // Taken first, because the sampler texts are counted by the sizes that the reset at the end
    // clears.
    int32_t n = parameter.ValueCount();
    ZVFree(parameter.name);
    ZVFree(parameter.displayName);
    FreeValues(parameter.defaults, parameter.type, n);
    // Samplers have no limits, so there are no texts to free here and the count passed is 0.
    FreeValues(parameter.minimum, parameter.type, parameter.type == eEPT_Sampler ? 0 : n);
    FreeValues(parameter.maximum, parameter.type, parameter.type == eEPT_Sampler ? 0 : n);
    // The reset nulls all pointers, so the slot can be filled again by the next parameter read and
    // nothing is freed twice.
    parameter = EffectParameterInfo();
}

// Called by the description map for an element it drops. It frees both the description and the
// key, which is why each Insert into the map passes a ZVStrDup copy of the name and a description
// made with new.
void DeleteDescription(EffectInfo** value, CHashMap<const char*, EffectInfo*, 7>::Element* element) {
    delete *value;
    ZVFree(const_cast<char*>(element->k));
}

// A script effect's dispose member: the host's "cleanup" method, called with no arguments.
void F_EffectHostDispose(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    (void)result;
    // A host without a "cleanup" method is fine: CallObjectFunc then returns without doing
    // anything.
    CallObjectFunc(self, "cleanup", 0, nullptr);
}

RValue NumberValue(double value) {
    RValue number;
    number.val = value;
    number.flags = 0;
    number.kind = VALUE_NUMBER;
    return number;
}

// Value i of an array of the type as the host stores it.
RValue ParamValue(int32_t type, const void* values, int32_t i) {
    switch (type) {
        case eEPT_Float:
            // The float is widened to the double a script number holds, so a default of 0.1 reads
            // back as about 0.100000001.
            return NumberValue(static_cast<const float*>(values)[i]);
        case eEPT_Int:
            return Int32Value(static_cast<const int32_t*>(values)[i]);
        case eEPT_Bool:
            return Int32Value(static_cast<const uint8_t*>(values)[i] != 0 ? 1 : 0);
        case eEPT_Sampler:
            // The sprite name is resolved at the moment the value is stored; the host keeps the
            // index, not the text.
            return Int32Value(Sprite_Find(static_cast<char* const*>(values)[i]));
        default: {
            RValue undefined;
            undefined.val64 = 0;
            undefined.flags = 0;
            undefined.kind = VALUE_UNDEFINED;
            return undefined;
        }
    }
}

}  // namespace

// --- Descriptions ---

int32_t EffectParameterInfo::ValueSize(int32_t type) {
    switch (type) {
        case eEPT_Float:
        case eEPT_Int:
            return 4;
        case eEPT_Bool:
            return 1;
        case eEPT_Sampler:
            // An entry is a pointer to a text, so its size follows the platform.
            return static_cast<int32_t>(sizeof(char*));
        default:
            return 0;
    }
}

// Only the first parameterCount slots need freeing: ReadJson empties a rejected slot at once, so
// the allocated slots past the count own nothing.
EffectInfo::~EffectInfo() {
    ZVFree(name);
    ZVFree(displayName);
    ZVFree(implementation);
    for (int32_t i = 0; i < parameterCount; ++i) FreeParameter(parameters[i]);
    delete[] parameters;
}

void EffectInfo::SetupFromJson(const char* text) {
    if (!ReadJson(text)) ZVError("JSON parse error");
}

bool EffectInfo::ReadJson(const char* text) {
    json_object* document = json_tokener_parse(text != nullptr ? text : "");
    // A parse failure can arrive as null or as an error-coded pointer, and both must be caught
    // before the document is used.
    if (document == nullptr || is_error(document)) return false;
    // Text that parses but is not an object, such as a list, still returns true and leaves the
    // description empty with kind eEffectKind_None, from which CreateNewEffectInstance makes
    // nothing.
    if (json_object_is_type(document, json_type_object)) {
        ZVFree(name);
        ZVFree(displayName);
        name = Copy(JsonString(document, "name"));
        displayName = Copy(JsonString(document, "displayname"));
        const char* type = JsonString(document, "type");
        if (type != nullptr && strcmp(type, "filter") == 0) kind = eEffectKind_Filter;
        if (type != nullptr && strcmp(type, "effect") == 0) kind = eEffectKind_Script;
        ZVFree(implementation);
        // Must follow the reading of name and kind. An effect called "glow" gets the script
        // "glow", a filter called "glow" the shader "glow_shader"; a missing or unknown type is
        // named like a filter. Without a name there is no implementation.
        implementation = name == nullptr              ? nullptr
                         : kind == eEffectKind_Script ? ZVStrDup(name)
                                                      : ZVStrDup(Joined(name, kShaderSuffix).c_str());
        json_object* list = json_object_object_get(document, "parameters");
        if (json_object_is_type(list, json_type_array)) {
            int32_t length = json_object_array_length(list);
            parameters = new EffectParameterInfo[static_cast<size_t>(std::max(length, 1))];
            for (int32_t i = 0; i < length; ++i) {
                json_object* object = json_object_array_get_idx(list, i);
                if (!json_object_is_type(object, json_type_object)) {
                    dbg_csol->Output("Malformed parameter in filter/effect %s\n",
                                     name != nullptr ? name : "");
                    continue;
                }
                // The slot is chosen by the count of accepted parameters, not by i, so the list
                // stays dense: if entry 1 of 3 is rejected, entry 2 lands in slot 1.
                EffectParameterInfo& parameter = parameters[parameterCount];
                if (ReadParameter(parameter, object, name)) {
                    ++parameterCount;
                } else {
                    FreeParameter(parameter);
                }
            }
        }
    }
    // Releases the whole document along with the texts JsonString returned, so the copies above
    // have to be made before this point.
    json_object_put(document);
    return true;
}

// A linear search that returns the first match when names repeat, and null for a null name.
const EffectParameterInfo* EffectInfo::Parameter(const char* parameterName) const {
    for (int32_t i = 0; parameterName != nullptr && i < parameterCount; ++i) {
        if (parameters[i].name != nullptr && strcmp(parameters[i].name, parameterName) == 0)
            return &parameters[i];
    }
    return nullptr;
}

// --- The manager ---

EffectsManager::EffectsManager() {
    m_descriptions.m_deleter = DeleteDescription;
}

// Deletes the records and their table only. The surfaces themselves are given back by
// FreeTempSurfaces and CleanupOldTempSurfaces.
EffectsManager::~EffectsManager() {
    for (int32_t i = 0; i < m_numTempSurfaces; ++i) delete m_pTempSurfaces[i];
    MemoryManager::Free(m_pTempSurfaces);
}

bool EffectsManager::AddEffectInfo(const char* name, const char* json) {
    if (name == nullptr) return false;
    auto* info = new EffectInfo();
    // Parsed before the map is touched, so a bad text leaves an existing description of the name
    // in place.
    if (!info->ReadJson(json)) {
        delete info;
        return false;
    }
    m_descriptions.Delete(name);  // a description of that name is replaced
    // The key is the name passed in, which may differ from the "name" inside the JSON; the shader
    // or script to look for comes from the latter.
    m_descriptions.Insert(ZVStrDup(name), info);
    return true;
}

// Gives a description for any non-null name. Since even the default is stored in the map, an
// "_info" variable set after the first lookup has no effect until the entry is dropped. The result
// belongs to the map, and callers must not delete it.
EffectInfo* EffectsManager::GetEffectInfo(const char* name) {
    if (name == nullptr) return nullptr;
    if (auto* element = m_descriptions.FindElement(name)) return element->v;
    if (g_GlobalObjects.global != nullptr) {
        int slot = Code_Variable_Find_Slot_From_Local_Name(Joined(name, kInfoSuffix).c_str());
        RValue* value = slot >= 0 ? g_GlobalObjects.global->InternalReadZVVar(slot) : nullptr;
        if (value != nullptr && value->Kind() == VALUE_STRING) {
            const char* text = RefString_Text(value->pRefString);
            dbg_csol->Output("Info string found for filter/effect \"%s\":\n%s\n", name,
                             text != nullptr ? text : "");
            std::string json = text != nullptr ? text : "";
            if (AddEffectInfo(name, json.c_str())) return m_descriptions.FindElement(name)->v;
            ZVError("JSON parse error");  // when errors are suppressed, the default description
        }
    }
    auto* info = new EffectInfo();
    info->name = ZVStrDup(name);
    info->displayName = ZVStrDup(name);
    // With nothing but a name to go by, the prefix decides: "effect_rain" becomes a script effect
    // running the script of that name, "tint" a filter using "tint_shader". Such a description has
    // no parameters.
    if (StartsWith(name, "effect_") || StartsWith(name, "_effect_")) {
        info->kind = eEffectKind_Script;
        info->implementation = ZVStrDup(name);
    } else {
        info->kind = eEffectKind_Filter;
        info->implementation = ZVStrDup(Joined(name, kShaderSuffix).c_str());
    }
    m_descriptions.Insert(ZVStrDup(name), info);
    return info;
}

// Returns null when the shader or script cannot be found or the script does not construct a
// struct; no instance exists and no id is used up in those cases.
EffectInstance* EffectsManager::CreateNewEffectInstance(const char* name, bool) {
    if (name == nullptr) return nullptr;
    EffectInfo* info = GetEffectInfo(name);
    ZVObjectBase* host = nullptr;
    if (info->kind == eEffectKind_Filter) {
        int32_t index = -1;
        // Compares the name with each loaded shader, passing over empty records, and takes the
        // first match.
        for (int32_t i = 0; i < g_ShaderResources.total && info->implementation != nullptr; ++i) {
            const Shader* shader = g_ShaderResources.records[i];
            if (shader != nullptr && shader->name != nullptr &&
                strcmp(shader->name, info->implementation) == 0) {
                index = i;
                break;
            }
        }
        if (index < 0) return nullptr;
        host = new FilterHost(g_ShaderResources.records[index], info);
    } else if (info->kind == eEffectKind_Script) {
        int32_t script = Script_Find_Id(info->implementation);
        if (script < 0) return nullptr;
        RValue made;
        made.val64 = 0;
        made.flags = 0;
        made.kind = VALUE_UNDEFINED;
        // The script's index is the only argument, telling the constructor call which script
        // builds the struct.
        RValue argument = NumberValue(script);
        F_JSNewVQLObject(made, m_pSelfInstance, m_pSelfInstance, 1, &argument);
        // Anything but a struct cannot carry parameter members, so the value is released and
        // creation gives up.
        if (made.Kind() != VALUE_STRUCT || made.pObj == nullptr) {
            FREE_RValue(&made);
            return nullptr;
        }
        host = made.pObj;
        RValue dispose;
        dispose.pObj = JS_SetupFunction(F_EffectHostDispose, 0, false);
        dispose.flags = 0;
        dispose.kind = VALUE_STRUCT;
        SetObjectVar(host, kDisposeMember, dispose);
    } else {
        return nullptr;
    }
    auto* instance = new EffectInstance(host, info);
    // Runs after the script has constructed its struct, so a default in the description overwrites
    // a value the constructor gave the same member.
    instance->SetDefaultValues();
    SetObjectVar(host, kSingleLayerMember, Int32Value(0));
    return instance;
}

bool EffectsManager::IsRValueAnEffect(const RValue* value) {
    return value != nullptr && value->Kind() == VALUE_STRUCT && value->pObj != nullptr &&
           value->pObj->m_kind == OBJECT_KIND_EFFECTINSTANCE;
}

ZVObjectBase* EffectsManager::GetEffectFromRValue(const RValue* value) {
    // The kind check has to come first: it is what makes the cast to EffectInstance valid.
    return IsRValueAnEffect(value) ? static_cast<EffectInstance*>(value->pObj)->m_pHost : nullptr;
}

int32_t GetNextEffectID() {
    int32_t id = g_effects.nextEffectId;
    // Tested before adding, because adding 1 to the largest int32 is undefined. Id 2147483647 is
    // followed by 0, then 1.
    g_effects.nextEffectId = id == 2147483647 ? 0 : id + 1;
    return id;
}

// --- Instances ---

EffectInstance::EffectInstance(ZVObjectBase* host, EffectInfo* info)
    : ZVObjectBase(0, VALUE_UNSET), m_pHost(host), m_pInfo(info), m_id(GetNextEffectID()) {
    // IsRValueAnEffect recognises instances by this kind.
    m_kind = OBJECT_KIND_EFFECTINSTANCE;
    TakeSlot();
    DeterminePotentialRoot(this, host);
}

EffectInstance::~EffectInstance() = default;

// The host sits in a plain field, not in a named member, so it must be reported to the collector
// here; otherwise a host held only by its instance would go unmarked. Nothing is reported when the
// base marking returns false.
bool EffectInstance::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    if (m_pHost != nullptr) AddGCRefObj(m_pHost, false);
    return true;
}

void EffectInstance::Free(bool keepSmallMap) {
    PreFree();
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void EffectInstance::ThreadFree(bool keepSmallMap, GCContext* context) {
    ZVObjectBase::ThreadFree(keepSmallMap, context);
    delete this;
}

// Drops the reference without freeing the host, which is a collected object of its own. From then
// on the parameter methods find a null host and do nothing or return null or false.
void EffectInstance::PreFree() {
    m_pHost = nullptr;
    ZVObjectBase::PreFree();
}

void EffectInstance::SetParam(const char* name, int32_t type, int32_t count, const void* values) {
    if (m_pHost == nullptr || name == nullptr || values == nullptr) return;
    // One value becomes a plain member, two or more an array. Reading entry 0 is valid because
    // `values` is non-null only when NewValues made at least one entry.
    if (count < 2) {
        SetObjectVar(m_pHost, name, ParamValue(type, values, 0));
        return;
    }
    RValue array;
    array.val64 = 0;
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    array.pRefArray = ARRAY_RefAlloc();
    array.pRefArray->SetLength(count);
    // Each entry gets a valid number first, so an array of type eEPT_None is left as zeros.
    for (int32_t i = 0; i < count; ++i) array.pRefArray->m_Array[i] = NumberValue(0);
    if (type != eEPT_None) {
        for (int32_t i = 0; i < count; ++i) array.pRefArray->m_Array[i] = ParamValue(type, values, i);
    }
    SetObjectVar(m_pHost, name, array);
    // SetObjectVar stored its own copy, so the local reference is given up here.
    FREE_RValue(&array);
}

void EffectInstance::SetDefaultValues() {
    if (m_pInfo == nullptr) return;
    for (int32_t i = 0; i < m_pInfo->parameterCount; ++i) {
        const EffectParameterInfo& parameter = m_pInfo->parameters[i];
        // A parameter without defaults has null values and SetParam skips it; its member then
        // appears only once something sets it or GetParamVar asks for it.
        SetParam(parameter.name, parameter.type, parameter.ValueCount(), parameter.defaults);
    }
}

RValue Int32Value(int32_t value) {
    RValue number;
    // Clears the full 64-bit payload before the 32-bit part is written, so no stray upper bits
    // remain.
    number.val64 = 0;
    number.val32 = value;
    number.flags = 0;
    number.kind = VALUE_INT32;
    return number;
}

// Reaches any member of the host, declared as a parameter or not, and returns the live cell rather
// than a copy. It does not create a missing member.
RValue* EffectInstance::GetVar(const char* name) {
    bool found = false;
    RValue* value = m_pHost != nullptr ? GetObjectVar(m_pHost, name, &found) : nullptr;
    return found ? value : nullptr;
}

// Limited to names in the description, but creates the member when the host lacks it. A fresh cell
// is turned from unset to undefined so that it reads as an ordinary value.
RValue* EffectInstance::GetParamVar(const char* name) {
    if (m_pHost == nullptr || m_pInfo == nullptr || m_pInfo->Parameter(name) == nullptr) return nullptr;
    RValue* value = m_pHost->FindOrAllocValue(name);
    if (value != nullptr && value->Kind() == VALUE_UNSET) value->kind = VALUE_UNDEFINED;
    return value;
}

// False for a name the description does not list. The value is stored as given; the parameter's
// type and limits are not applied.
bool EffectInstance::SetParamVar(const char* name, const RValue* value) {
    if (m_pHost == nullptr || m_pInfo == nullptr || value == nullptr || m_pInfo->Parameter(name) == nullptr)
        return false;
    SetObjectVar(m_pHost, name, *value);
    return true;
}

ZVObjectBase* EffectInstance::GetParamVars() {
    if (m_pHost == nullptr || m_pInfo == nullptr || m_pInfo->parameterCount == 0) return nullptr;
    // Kept between calls and passed by address, so the structs made here can share one prototype.
    static ZVObjectBase* prototype = nullptr;
    ZVObjectBase* values =
        ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    values->m_className = "EffectParameterObject";
    JS_SharedPrototypeObjectConstructor(values, &prototype, "EffectParameterObject",
                                        "[[EffectParameterObject]]", nullptr, 0);
    for (int32_t i = 0; i < m_pInfo->parameterCount; ++i) {
        const char* name = m_pInfo->parameters[i].name;
        if (name == nullptr) continue;
        // Through GetParamVar, so a parameter never set appears as undefined, and the host gains
        // that member as a side effect.
        RValue* value = GetParamVar(name);
        if (value != nullptr) SetObjectVar(values, name, *value);
    }
    return values;
}

// Takes over just the members whose names are parameters. Missing ones keep their current value
// and extra ones are ignored, so the result is true even when nothing matched.
bool EffectInstance::SetParamVars(ZVObjectBase* values) {
    if (m_pHost == nullptr || m_pInfo == nullptr || m_pInfo->parameterCount == 0 || values == nullptr)
        return false;
    for (int32_t i = 0; i < m_pInfo->parameterCount; ++i) {
        const char* name = m_pInfo->parameters[i].name;
        bool found = false;
        RValue* value = name != nullptr ? GetObjectVar(values, name, &found) : nullptr;
        if (found && value != nullptr) SetObjectVar(m_pHost, name, *value);
    }
    return true;
}

void EffectInstance::GetParamNames(RValue& result) {
    // Without parameters `result` is left untouched, so the caller must have set it to a valid
    // value beforehand.
    if (m_pHost == nullptr || m_pInfo == nullptr || m_pInfo->parameterCount == 0) return;
    FREE_RValue(&result);
    result.pRefArray = ARRAY_RefAlloc();
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    result.pRefArray->SetLength(m_pInfo->parameterCount);
    for (int32_t i = 0; i < m_pInfo->parameterCount; ++i) {
        const char* name = m_pInfo->parameters[i].name;
        // A nameless parameter yields an empty text instead of being skipped, which keeps array
        // positions equal to parameter positions.
        ZVCreateString(&result.pRefArray->m_Array[i], name != nullptr ? name : "");
    }
}

// --- Members by name ---

RValue* GetObjectVar(ZVObjectBase* object, const char* name, bool* found) {
    bool present = object != nullptr && name != nullptr && object->HasValue(name);
    if (found != nullptr) *found = present;
    return present ? object->FindValue(name) : nullptr;
}

void GetObjectVar(RValue& result, ZVObjectBase* object, const char* name) {
    FREE_RValue(&result);
    // Made undefined before the lookup, so a missing member still leaves a valid value.
    result.val64 = 0;
    result.flags = 0;
    result.kind = VALUE_UNDEFINED;
    bool found = false;
    RValue* value = GetObjectVar(object, name, &found);
    if (found && value != nullptr) COPY_RValue(&result, value);
}

// The fallback serves only a missing member; one that is present but of another kind goes through
// the usual conversion. The int and float readers below follow the same rule.
const char* GetObjectString(ZVObjectBase* object, const char* name, const char* fallback, bool* found) {
    RValue* value = GetObjectVar(object, name, found);
    return value != nullptr ? ZVGetString(value, 0) : fallback;
}

int32_t GetObjectInt(ZVObjectBase* object, const char* name, int32_t fallback, bool* found) {
    RValue* value = GetObjectVar(object, name, found);
    return value != nullptr ? ZVGetInt32(value, 0) : fallback;
}

float GetObjectFloat(ZVObjectBase* object, const char* name, float fallback, bool* found) {
    RValue* value = GetObjectVar(object, name, found);
    return value != nullptr ? ZVGetFloat(value, 0) : fallback;
}

RefDynamicArrayOfRValue* GetObjectArray(ZVObjectBase* object, const char* name, bool* found) {
    RValue* value = GetObjectVar(object, name, found);
    // No conversion here: a member that is not an array gives null while `found` is still true, so
    // callers can tell the two cases apart. The array returned is the member's own, not a copy.
    return value != nullptr && value->Kind() == VALUE_ARRAY ? value->pRefArray : nullptr;
}

void SetObjectVar(ZVObjectBase* object, const char* name, const RValue& value) {
    if (object == nullptr || name == nullptr) return;
    RValue* cell = object->FindOrAllocValue(name);
    if (cell == nullptr) return;
    // The scope must be open before the copy, so that the store is made with this object as the
    // holder of the value.
    ZVContextScope holder(object);
    // The old content is released before the new one is copied, so `value` must not be this same
    // cell.
    FREE_RValue(cell);
    COPY_RValue(cell, &value);
}

void CallObjectFunc(ZVObjectBase* object, const char* name, int argc, RValue* args) {
    bool found = false;
    RValue* member = GetObjectVar(object, name, &found);
    if (!found || member == nullptr || member->Kind() != VALUE_STRUCT || member->pObj == nullptr ||
        member->pObj->m_kind != OBJECT_KIND_SCRIPTREF)
        return;
    // The call uses a local copy, because the method may itself reassign this member or add others
    // to the object while `member` still points at the old cell.
    RValue method = *member;
    RValue result;
    result.val64 = 0;
    result.flags = 0;
    result.kind = VALUE_UNDEFINED;
    Call_RValue(object, &result, &method, argc, args);
    FREE_RValue(&result);
}

// --- The pool of temporary surfaces ---

int32_t EffectsManager::AcquireTempSurface(int32_t width, int32_t height) {
    for (int32_t i = 0; i < m_numTempSurfaces; ++i) {
        TempSurface* record = m_pTempSurfaces[i];
        // Only an exact size fits. A record whose surface no longer exists is passed over here and
        // removed by CleanupOldTempSurfaces.
        if (record->inUse == 0 && record->width == width && record->height == height &&
            GR_Surface_Exists(record->surface)) {
            record->inUse = 1;
            return record->surface;
        }
    }
    // The table doubles when full: 1, 2, 4, 8 records. It holds pointers, so growing it does not
    // move the records.
    if (m_numTempSurfaces == m_maxTempSurfaces) {
        m_maxTempSurfaces = m_maxTempSurfaces == 0 ? 1 : m_maxTempSurfaces * 2;
        m_pTempSurfaces = static_cast<TempSurface**>(MemoryManager::ReAlloc(
            m_pTempSurfaces, static_cast<size_t>(m_maxTempSurfaces) * sizeof(TempSurface*), __FILE__,
            __LINE__, false));
    }
    // Born in use, with -1 for "not released yet"; the caller must hand the surface back through
    // ReleaseTempSurface before it can be reused.
    auto* record = new TempSurface{width, height, GR_Surface_Create(width, height, -1), -1, 1};
    m_pTempSurfaces[m_numTempSurfaces++] = record;
    return record->surface;
}

// An unknown surface is ignored silently, while a second release of the same one prints a line and
// keeps the first release's frame.
void EffectsManager::ReleaseTempSurface(int32_t surface) {
    for (int32_t i = 0; i < m_numTempSurfaces; ++i) {
        TempSurface* record = m_pTempSurfaces[i];
        if (record->surface != surface) continue;
        if (record->inUse != 0) {
            record->inUse = 0;
            record->lastRelease = m_frameCounter;
        } else {
            dbg_csol->Output("Trying to release temporary surface %d which is not in use\n", surface);
        }
    }
}

void EffectsManager::CleanupOldTempSurfaces() {
    for (int32_t i = 0; i < m_numTempSurfaces;) {
        TempSurface* record = m_pTempSurfaces[i];
        // A surface in use does not age. One released at frame 10 is kept at frames 10 and 11 and
        // freed at 12, so a filter that runs every frame keeps getting the same one. A record
        // whose surface has vanished is dropped even while in use.
        bool keep = record != nullptr && (record->inUse != 0 || m_frameCounter - record->lastRelease <= 1) &&
                    GR_Surface_Exists(record->surface);
        if (keep) {
            ++i;
            continue;
        }
        if (record != nullptr) {
            if (GR_Surface_Exists(record->surface)) GR_Surface_Free(record->surface, false);
            delete record;
        }
        // Fills the gap with the last record, so order is not preserved; i stays put because the
        // record moved in has yet to be checked.
        m_pTempSurfaces[i] = m_pTempSurfaces[--m_numTempSurfaces];
        m_pTempSurfaces[m_numTempSurfaces] = nullptr;
    }
}

// Frees all surfaces, including those in use, so no filter may still be drawing through one. The
// table and its capacity stay for later use.
void EffectsManager::FreeTempSurfaces() {
    for (int32_t i = 0; i < m_numTempSurfaces; ++i) {
        if (GR_Surface_Exists(m_pTempSurfaces[i]->surface))
            GR_Surface_Free(m_pTempSurfaces[i]->surface, false);
        delete m_pTempSurfaces[i];
        m_pTempSurfaces[i] = nullptr;
    }
    m_numTempSurfaces = 0;
}

// --- "FEDS" ---

bool EffectDefs_Load(const GameDataChunk& chunk) {
    GameDataReader reader(g_GameData, chunk);
    reader.U32();  // not read
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        // An entry is two strings read from 8 bytes, and these must lie inside the file before a
        // reader is opened on them.
        if (offset == 0 || !g_GameData.Contains(offset, 8)) {
            GameData_Fail("FEDS: entry %u lies outside the file", i);
            return false;
        }
        GameDataReader entry(g_GameData, offset, 8, "FEDS entry");
        const char* name = entry.String();
        const char* json = entry.String();
        if (!entry.ok()) return false;
        if (name == nullptr || json == nullptr) {
            GameData_Fail("FEDS: entry %u has no name or no description", i);
            return false;
        }
        if (!g_GameData.Charge(strlen(json) + 1, "FEDS")) return false;
        // A name that occurs twice ends with its later description. When an entry fails, the load
        // stops and the descriptions added before it remain in the manager.
        if (!g_EffectsManager.AddEffectInfo(name, json)) {
            GameData_Fail("FEDS: the description of entry %u is not JSON", i);
            return false;
        }
    }
    return true;
}
