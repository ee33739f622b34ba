// Effects of room layers: a filter redraws a layer (or everything drawn so far) through a
// shader; a script effect is a struct a script constructs. Each kind of effect has a description
// (EffectInfo: its name, kind, implementation and typed parameters with defaults and limits), read
// from the game data's "FEDS" JSON texts, from a global variable "<name>_info", or made up from
// the name alone. An effect instance (a collected object of kind 22) wraps a host: a FilterHost
// (kind 21) for a filter, or the constructed struct; the parameters' values are the host's members.
//
// The manager keeps the descriptions, attaches instances to layers at game start, steps them once
// a frame and runs their room events (those members, which need the rooms, are defined with the
// rooms: runner/object/room_effects.cpp), and keeps the pool of temporary surfaces the filters
// draw through.
//
// Description JSON: {"name", "displayname", "type": "filter" | "effect", "parameters": [{"name",
// "displayname", "type": "float" | "int" | "bool" | "sampler", "elements", "arraysize", "defaults"
// or "default", "min", "max", "options": "repeat|filter"}]}. A parameter holds (arraysize, or 1) x
// elements values, at most kMaxEffectValues; one that asks for more, or is not an object, is left
// out with a console line.
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/hash_map.h"

class CRoom;
struct CLayer;
struct Shader;

enum eEffectParamType : int32_t {
    eEPT_None = 0,
    eEPT_Float = 1,
    eEPT_Int = 2,
    eEPT_Bool = 3,
    eEPT_Sampler = 4,
};

enum eEffectKind : int32_t {
    eEffectKind_None = 0,
    eEffectKind_Filter = 1,
    eEffectKind_Script = 2,
};

// The most values one parameter may hold.
constexpr int32_t kMaxEffectValues = 4096;

struct EffectParameterInfo {
    char* name = nullptr;
    char* displayName = nullptr;
    int32_t type = eEPT_None;
    int32_t elements = 0;
    int32_t arraySize = 0;
    // Value arrays of ValueCount() values of the type (float32, int32, a byte per bool, a text
    // per sampler), memory-manager blocks; null when the description has none.
    void* defaults = nullptr;
    void* minimum = nullptr;
    void* maximum = nullptr;
    uint8_t repeat = 0;
    uint8_t filter = 0;

    int32_t ValueCount() const { return (arraySize != 0 ? arraySize : 1) * elements; }
    static int32_t ValueSize(int32_t type);
};

struct EffectInfo {
    char* name = nullptr;
    char* displayName = nullptr;
    char* implementation = nullptr;  // the shader of a filter, the script of an effect
    int32_t kind = eEffectKind_None;
    int32_t parameterCount = 0;
    EffectParameterInfo* parameters = nullptr;

    EffectInfo() = default;
    ~EffectInfo();
    EffectInfo(const EffectInfo&) = delete;
    EffectInfo& operator=(const EffectInfo&) = delete;

    // Fills a new description from JSON; unparsable text raises "JSON parse error".
    void SetupFromJson(const char* text);
    // The same without the error: false when the text does not parse.
    bool ReadJson(const char* text);
    const EffectParameterInfo* Parameter(const char* name) const;
};

// An effect as layers and scripts hold it.
class EffectInstance : public ZVObjectBase {
public:
    EffectInstance(ZVObjectBase* host, EffectInfo* info);
    ~EffectInstance() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    void PreFree() override;

    // Stores values as the host's member `name` (a number, or an array of numbers for more than
    // one value; a sampler as the index of the sprite it names).
    void SetParam(const char* name, int32_t type, int32_t count, const void* values);
    void SetDefaultValues();
    RValue* GetVar(const char* name);
    RValue* GetParamVar(const char* name);
    bool SetParamVar(const char* name, const RValue* value);
    // A new struct of the parameters' current values, or null.
    ZVObjectBase* GetParamVars();
    bool SetParamVars(ZVObjectBase* values);
    void GetParamNames(RValue& result);

    ZVObjectBase* m_pHost = nullptr;
    EffectInfo* m_pInfo = nullptr;
    int32_t m_id = 0;
    int32_t m_lastStepFrame = -1;
};

// One temporary surface of the filters' pool.
struct TempSurface {
    int32_t width;
    int32_t height;
    int32_t surface;
    int32_t lastRelease;  // the manager's frame counter when released; -1 until then
    uint8_t inUse;
};

class EffectsManager {
public:
    EffectsManager();
    ~EffectsManager();
    EffectsManager(const EffectsManager&) = delete;
    EffectsManager& operator=(const EffectsManager&) = delete;

    // Descriptions.
    EffectInfo* GetEffectInfo(const char* name);
    // Adds (or replaces) the description of the name; false, adding nothing, when the JSON does
    // not parse.
    bool AddEffectInfo(const char* name, const char* json);
    // Forgets every description (the game data is unloaded).
    void ClearDescriptions() { m_descriptions.Clear(); }
    // Instances.
    EffectInstance* CreateNewEffectInstance(const char* name, bool unused = false);
    static bool IsRValueAnEffect(const RValue* value);
    static ZVObjectBase* GetEffectFromRValue(const RValue* value);

    // The rooms (runner/object/room_effects.cpp). A null room is the current one.
    void Init();
    void Clean();
    void SetupEffectInfo();
    void SetupRoomEffects(CRoom* room);
    void SetupLayerEffect(CRoom* room, CLayer* layer);
    void ClearEffectsFromRooms();
    void CleanRoomEffects(CRoom* room);
    void CleanLayerEffect(CRoom* room, CLayer* layer);
    void StepEffectsForRoom(CRoom* room);
    void ExecuteEffectEventsForRoom(const char* method, CRoom* room, bool visibleOnly);

    // The filters' pool of temporary surfaces, reused by exact size.
    int32_t AcquireTempSurface(int32_t width, int32_t height);
    void ReleaseTempSurface(int32_t surface);
    void CleanupOldTempSurfaces();
    void FreeTempSurfaces();

    CHashMap<const char*, EffectInfo*, 7> m_descriptions;  // owns the keys and the descriptions
    ZVObjectBase* m_pSelfInstance = nullptr;
    int32_t m_frameCounter = 0;
    TempSurface** m_pTempSurfaces = nullptr;
    int32_t m_numTempSurfaces = 0;
    int32_t m_maxTempSurfaces = 0;
    bool m_initialised = false;
};
extern EffectsManager g_EffectsManager;

// The next instance id: 1, 2, ... wrapping from the largest 32-bit value to 0.
int32_t GetNextEffectID();

// A 32-bit integer value.
RValue Int32Value(int32_t value);

// Members of script objects by name.
RValue* GetObjectVar(ZVObjectBase* object, const char* name, bool* found);
// The member's value (undefined when missing) copied into `result`.
void GetObjectVar(RValue& result, ZVObjectBase* object, const char* name);
const char* GetObjectString(ZVObjectBase* object, const char* name, const char* fallback, bool* found);
int32_t GetObjectInt(ZVObjectBase* object, const char* name, int32_t fallback, bool* found);
float GetObjectFloat(ZVObjectBase* object, const char* name, float fallback, bool* found);
RefDynamicArrayOfRValue* GetObjectArray(ZVObjectBase* object, const char* name, bool* found);
// Stores a copy of the value as the object's member `name` (the object named as the holder).
void SetObjectVar(ZVObjectBase* object, const char* name, const RValue& value);
// Calls the member `name` with the object as self when it is a method; anything else does nothing.
void CallObjectFunc(ZVObjectBase* object, const char* name, int argc, RValue* args);

// Reads "FEDS": each entry's JSON description under a copy of its name.
bool EffectDefs_Load(const GameDataChunk& chunk);
