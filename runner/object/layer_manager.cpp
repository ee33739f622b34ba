/*
 * Builds, orders and takes down a room's layers and the elements on them. Both come from recycling
 * pools; a layer is linked into its room by ascending depth, an element into its layer's list, and
 * both are filed in the room's id lookups. Rooms are filled from game data records, from another
 * room or by calls at run time, and a later pass attaches instances, tile slabs and sequence data.
 * Removal drops lookup entries and run-time data first, then links and owned memory, and then
 * returns the object to its pool. The pools and id counters are shared between rooms.
 */
#include "runner/object/layer_manager.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/draw/effects.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/sequence_playback.h"
#include "runner/platform/console.h"
#include "runner/render/transform_3d.h"

CLayerManager::State CLayerManager::g_State;

// ---------------------------------------------------------------------------------------------
// Effect descriptions

CLayerEffectInfo::CLayerEffectInfo(const CLayerEffectInfo& other)
    : m_pName(other.m_pName != nullptr ? ZVStrDup(other.m_pName) : nullptr),
      m_numParams(other.m_numParams),
      m_bAffectsSingleLayerOnly(other.m_bAffectsSingleLayerOnly) {
    // The copy is deep: names, number arrays and text arrays get memory of their own, so the
    // source and the copy can be destroyed in either order. With no parameters the array stays
    // null and the loop below does not run.
    m_pParams = m_numParams > 0 ? new CLayerEffectParam[static_cast<size_t>(m_numParams)] : nullptr;
    for (int32_t i = 0; i < m_numParams; ++i) {
        const CLayerEffectParam& from = other.m_pParams[i];
        CLayerEffectParam& to = m_pParams[i];
        to.name = from.name != nullptr ? ZVStrDup(from.name) : nullptr;
        to.type = from.type;
        to.count = from.count;
        if (from.floats != nullptr) {
            to.floats = new float[static_cast<size_t>(from.count)];
            memcpy(to.floats, from.floats, sizeof(float) * static_cast<size_t>(from.count));
        }
        // The array of pointers and the strings behind it are copied separately, and a null entry
        // stays null. The destructor frees them in the same two steps.
        if (from.texts != nullptr) {
            to.texts = new char*[static_cast<size_t>(from.count)];
            for (int32_t j = 0; j < from.count; ++j)
                to.texts[j] = from.texts[j] != nullptr ? ZVStrDup(from.texts[j]) : nullptr;
        }
    }
}

// Frees what the parameters point to as well, because CLayerEffectParam is a plain struct with no
// destructor. Strings made with ZVStrDup go to ZVFree and arrays made with new[] go to delete[];
// anything that fills a description has to keep to that pairing.
CLayerEffectInfo::~CLayerEffectInfo() {
    ZVFree(m_pName);
    for (int32_t i = 0; i < m_numParams; ++i) {
        CLayerEffectParam& param = m_pParams[i];
        ZVFree(param.name);
        delete[] param.floats;
        if (param.texts != nullptr) {
            for (int32_t j = 0; j < param.count; ++j) ZVFree(param.texts[j]);
            delete[] param.texts;
        }
    }
    delete[] m_pParams;
}

// ---------------------------------------------------------------------------------------------
// Layer script values and their proxy

Layer_GCProxy::Layer_GCProxy(CLayer* layer) : ZVObjectBase(0, VALUE_UNSET), m_pLayer(layer) {
    m_kind = OBJECT_KIND_CONTAINER;
    TakeSlot();
    // From here on the collector reaches the proxy as a root, without needing another object to
    // refer to it. Detach undoes this.
    AddGlobalObject(this);
}

// Clearing the layer pointer comes first, so a later mark pass over the proxy finds no layer to
// read. This matters because the layer object goes back to its pool and is reused for another
// layer.
void Layer_GCProxy::Detach() {
    m_pLayer = nullptr;
    RemoveGlobalObject(this);
}

bool Layer_GCProxy::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // When the base class declines to mark the proxy, the layer's values are left alone too and
    // the refusal is passed on.
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    if (m_pLayer != nullptr) {
        // The proxy is named as the holder of all three values, the same holder that is in scope
        // when StoreScriptValue and SetEffect write them.
        AddGCRefRValue(&m_pLayer->m_beginScript, this);
        AddGCRefRValue(&m_pLayer->m_endScript, this);
        AddGCRefRValue(&m_pLayer->m_effect, this);
    }
    return true;
}

// Releases the proxy's own variables and then the object itself, so the caller must not touch the
// proxy after this returns.
void Layer_GCProxy::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

// The same release as Free, except that the caller's collector context is handed on to FreeVars.
void Layer_GCProxy::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

namespace {

// What a layer script may be: a number (a script index) or something that can be called.
void CheckScriptValue(const RValue& value, const char* builtin) {
    // The numeric kinds pass without a look at the value, so the initial -1 or an index that names
    // no script is accepted here. Other kinds have to be callable.
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
            return;
        default:
            if (RValue_IsCallable(&value)) return;
            ZVError("%s :: invalid script reference", builtin);
    }
}

// Shared by both script setters. The order is check, make a proxy if needed, then replace: the
// check runs before the slot is touched, and the proxy has to exist before the scope below is
// opened on it.
void StoreScriptValue(CLayer* layer, RValue& slot, const RValue& value, const char* builtin) {
    CheckScriptValue(value, builtin);
    // A proxy is made for the first struct value only. Plain numbers need no marking, so a layer
    // that holds just script indices has none. Once made, the proxy stays until DestroyLayer, even
    // if a number is stored later.
    if (value.Kind() == VALUE_STRUCT && layer->m_pGCProxy == nullptr)
        layer->m_pGCProxy = new Layer_GCProxy(layer);
    // The proxy is the holder the write barrier sees while the value is stored.
    ZVContextScope scope(layer->m_pGCProxy);
    // The old value is let go before the new one is read, so the value passed in has to live
    // somewhere other than this slot.
    FREE_RValue(&slot);
    COPY_RValue(&slot, &value);
}

// A layer taken down lets its proxy go: detached from the roots, then released as the collector
// would release it.
void ReleaseProxy(CLayer* layer) {
    Layer_GCProxy* proxy = layer->m_pGCProxy;
    if (proxy == nullptr) return;
    // The layer forgets the proxy before it is released, so nothing can reach a dead proxy through
    // the layer, and a second call returns early at the null test.
    layer->m_pGCProxy = nullptr;
    proxy->Detach();
    proxy->PreFree();
    ZVObjectBase::Free(proxy, false);
}

}  // namespace

void CLayer::SetBeginScript(const RValue& value) {
    StoreScriptValue(this, m_beginScript, value, "layer_script_begin");
}

void CLayer::SetEndScript(const RValue& value) {
    StoreScriptValue(this, m_endScript, value, "layer_script_end");
}

// Null means no effect: the old value is freed and the slot becomes undefined. Unlike the script
// setters this one does not check the value's kind, and it makes a proxy just for a struct, so
// clearing an effect does not create one.
void CLayer::SetEffect(const RValue* value) {
    if (value != nullptr && value->Kind() == VALUE_STRUCT && m_pGCProxy == nullptr)
        m_pGCProxy = new Layer_GCProxy(this);
    ZVContextScope scope(m_pGCProxy);
    FREE_RValue(&m_effect);
    if (value != nullptr) {
        COPY_RValue(&m_effect, value);
    } else {
        m_effect = RValue{{0.0}, 0, VALUE_UNDEFINED};
    }
}

// Replaces the list of records and leaves the slabs as they are; those are laid out separately by
// BuildOldTilemapElementRuntimeData. The old list is deleted before the new one is read, so the
// records must not point into this element's own list.
void CLayerOldTilemapElement::SetTiles(const SRoomTileRecord* records, int32_t count) {
    delete[] m_pTiles;
    m_pTiles = nullptr;
    m_numListTiles = 0;
    // Null records or a count of 0 or less leave the element with an empty list: a null pointer
    // and a count of 0.
    if (records == nullptr || count <= 0) return;
    m_pTiles = new SRoomTileRecord[static_cast<size_t>(count)];
    memcpy(static_cast<void*>(m_pTiles), records, sizeof(SRoomTileRecord) * static_cast<size_t>(count));
    m_numListTiles = count;
}

namespace CLayerManager {

namespace {

// A free list that refills with a doubling block and hands out the most recently returned.
template <typename T>
class ObjectPool {
public:
    // The first block size is also the size used by Fill, so a pool of 32 holds 32 objects after
    // Fill, 64 after it first runs dry, 128 after the second time, and so on.
    explicit ObjectPool(int32_t initial) : m_initial(initial), m_block(initial) {}
    ~ObjectPool() { Close(); }
    // Does its work once until Close clears the flag, so repeated calls do not enlarge the pool.
    void Fill() {
        if (m_filled) return;
        m_filled = true;
        Refill(m_initial);
    }
    // Hands out an object in its initial state: it is either new or was reset by Put. The pool
    // keeps no record of objects it has handed out, so the caller has to bring each one back with
    // Put.
    T* Get() {
        if (m_free.empty()) {
            // The block is doubled after use, not before: with an initial size of 32 the first
            // refill adds 32 objects and the next one 64.
            Refill(m_block);
            m_block *= 2;
        }
        T* object = m_free.back();
        m_free.pop_back();
        return object;
    }
    // Reset overwrites pointers without freeing what they refer to, so owned memory and list links
    // must be dealt with before an object comes here. An object may be returned just once, or the
    // same pointer would be handed out twice.
    void Put(T* object) {
        object->Reset();
        m_free.push_back(object);
    }
    // Deletes the objects lying in the free list; those still handed out are not known to the pool
    // and are not touched. Restoring the flag and the block size lets a later Fill start afresh.
    void Close() {
        for (T* object : m_free) delete object;
        m_free.clear();
        m_filled = false;
        m_block = m_initial;
    }

private:
    void Refill(int32_t count) {
        for (int32_t i = 0; i < count; ++i) m_free.push_back(new T());
    }
    std::vector<T*> m_free;
    int32_t m_initial;
    int32_t m_block;
    bool m_filled = false;
};

// Gives CLayer the Reset that ObjectPool calls on its objects. Since the layers used here come
// from the layer pool, casting a CLayer back to this type in DestroyLayer is valid.
struct LayerObject : CLayer {
    void Reset() { *static_cast<CLayer*>(this) = CLayer(); }
};

// One pool for each element kind, since a pool holds objects of a single type, plus pools for
// layers and tile slabs. The numbers are first block sizes, not limits: a pool that runs dry
// grows.
struct Pools {
    ObjectPool<LayerObject> layers{32};
    ObjectPool<CLayerBackgroundElement> backgrounds{32};
    ObjectPool<CLayerInstanceElement> instances{256};
    ObjectPool<CLayerOldTilemapElement> oldTilemaps{32};
    ObjectPool<CLayerSpriteElement> sprites{64};
    ObjectPool<CLayerTilemapElement> tilemaps{32};
    ObjectPool<CLayerParticleElement> particles{32};
    ObjectPool<CLayerTileElement> tiles{1024};
    ObjectPool<CLayerSequenceElement> sequences{32};
    ObjectPool<CTileSlab> tileSlabs{32};
};
// The pools are built on the first call and last until the program ends, when their destructors
// close them.
Pools& ThePools() {
    static Pools pools;
    return pools;
}

// Sends an element back to the pool of its own kind. The type field picks both the cast and the
// pool, so it has to match the object's real class. Links, lookup entries and owned data must be
// gone already, because Put resets the object.
void PutElement(CLayerElementBase* element) {
    Pools& pools = ThePools();
    switch (element->m_type) {
        case LAYER_ELEMENT_BACKGROUND:
            pools.backgrounds.Put(static_cast<CLayerBackgroundElement*>(element));
            break;
        case LAYER_ELEMENT_INSTANCE:
            pools.instances.Put(static_cast<CLayerInstanceElement*>(element));
            break;
        case LAYER_ELEMENT_OLD_TILEMAP:
            pools.oldTilemaps.Put(static_cast<CLayerOldTilemapElement*>(element));
            break;
        case LAYER_ELEMENT_SPRITE:
            pools.sprites.Put(static_cast<CLayerSpriteElement*>(element));
            break;
        case LAYER_ELEMENT_TILEMAP:
            pools.tilemaps.Put(static_cast<CLayerTilemapElement*>(element));
            break;
        case LAYER_ELEMENT_PARTICLE:
            pools.particles.Put(static_cast<CLayerParticleElement*>(element));
            break;
        case LAYER_ELEMENT_TILE:
            pools.tiles.Put(static_cast<CLayerTileElement*>(element));
            break;
        case LAYER_ELEMENT_SEQUENCE:
            pools.sequences.Put(static_cast<CLayerSequenceElement*>(element));
            break;
        default:
            break;
    }
}

// The layer's destruction: its name unless it lies in the game data, its effect description.
void DestroyLayer(CLayer* layer) {
    // The effect is cleared while the proxy still exists, as SetEffect opens its scope on the
    // proxy. The proxy goes next, and the layer returns to the pool last, after its owned pointers
    // have been freed. Elements are not handled here: the layer has to be empty by now.
    layer->SetEffect(nullptr);
    ReleaseProxy(layer);
    if (!MemoryInWad(layer->m_pName)) ZVFree(layer->m_pName);
    layer->m_pName = nullptr;
    delete layer->m_pEffectInfo;
    layer->m_pEffectInfo = nullptr;
    ThePools().layers.Put(static_cast<LayerObject*>(layer));
}

// Takes a layer out of the room's list and count. The id lookup is left alone, so callers that
// remove the layer for good delete its entry themselves, while ChangeLayerDepth relies on the
// entry staying in place.
void UnlinkLayer(CRoom* room, CLayer* layer) {
    if (layer->m_pPrev != nullptr)
        layer->m_pPrev->m_pNext = layer->m_pNext;
    else
        room->m_pFirstLayer = layer->m_pNext;
    if (layer->m_pNext != nullptr)
        layer->m_pNext->m_pPrev = layer->m_pPrev;
    else
        room->m_pLastLayer = layer->m_pPrev;
    layer->m_pNext = layer->m_pPrev = nullptr;
    --room->m_numLayers;
}

// Null for the place means the end of the list. Depth is not checked: the caller picks a place
// that keeps the list in ascending depth. The layer must not be in a list at this point, or its
// old neighbours would still point at it.
void LinkLayerBefore(CRoom* room, CLayer* layer, CLayer* before) {
    layer->m_pNext = before;
    layer->m_pPrev = before != nullptr ? before->m_pPrev : room->m_pLastLayer;
    if (layer->m_pPrev != nullptr)
        layer->m_pPrev->m_pNext = layer;
    else
        room->m_pFirstLayer = layer;
    if (before != nullptr)
        before->m_pPrev = layer;
    else
        room->m_pLastLayer = layer;
    ++room->m_numLayers;
}

// Changes the list and the count, while the element keeps its m_pLayer and its lookup entries. The
// layer passed in has to be the one that holds the element, since its first and last pointers and
// its count are adjusted.
void UnlinkElement(CLayer* layer, CLayerElementBase* element) {
    if (element->m_pPrev != nullptr)
        element->m_pPrev->m_pNext = element->m_pNext;
    else
        layer->m_pFirstElement = element->m_pNext;
    if (element->m_pNext != nullptr)
        element->m_pNext->m_pPrev = element->m_pPrev;
    else
        layer->m_pLastElement = element->m_pPrev;
    element->m_pNext = element->m_pPrev = nullptr;
    --layer->m_numElements;
}

// Null for the place means the front of the list, the opposite of LinkLayerBefore, where null
// means the end. Passing the layer's last element appends, and on an empty layer that last element
// is null, so front and end are the same place.
void LinkElementAfter(CLayer* layer, CLayerElementBase* element, CLayerElementBase* after) {
    element->m_pPrev = after;
    element->m_pNext = after != nullptr ? after->m_pNext : layer->m_pFirstElement;
    if (element->m_pNext != nullptr)
        element->m_pNext->m_pPrev = element;
    else
        layer->m_pLastElement = element;
    if (after != nullptr)
        after->m_pNext = element;
    else
        layer->m_pFirstElement = element;
    ++layer->m_numElements;
}

// False for an instance element that has no instance attached yet, so freshly loaded or copied
// elements do not count as active.
bool IsActiveInstanceElement(const CLayerElementBase* element) {
    if (element->m_type != LAYER_ELEMENT_INSTANCE) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->m_pInstance;
    return instance != nullptr && (instance->m_Instflags & INSTANCE_DEACTIVATED) == 0;
}

// Tests the flag for being on the deactivated list, which is a different flag from the
// INSTANCE_DEACTIVATED tested above. MergeLayers divides the lists by this one.
bool IsDeactivatedListInstanceElement(const CLayerElementBase* element) {
    if (element->m_type != LAYER_ELEMENT_INSTANCE) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->m_pInstance;
    return instance != nullptr && (instance->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0;
}

// The room remembers the element it last looked up. It has to be forgotten before the element is
// recycled, or a later lookup could read a pooled object that now belongs to something else.
void ForgetElementIfCached(CRoom* room, CLayerElementBase* element) {
    if (room->m_pLastElementLookedUp == element) room->m_pLastElementLookedUp = nullptr;
}

void ReleaseRuntimeAndKindData(CRoom* room, CLayer* layer, CLayerElementBase* element, bool destroyInstance);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Init() {
    // Callers that need a pool may call this freely, as the work is done once until Close. That is
    // why AddLayer, GetNewElement, GetTilesFromPool and the room builders begin with it.
    if (!g_State.initialised) {
        Pools& pools = ThePools();
        pools.layers.Fill();
        pools.backgrounds.Fill();
        pools.instances.Fill();
        pools.oldTilemaps.Fill();
        pools.sprites.Fill();
        pools.tilemaps.Fill();
        pools.particles.Fill();
        pools.tiles.Fill();
        pools.sequences.Fill();
        pools.tileSlabs.Fill();
        g_State.initialised = true;
        // Set once: a mask scripts set holds while elements come and go.
        g_State.tiledataMask = 0x7FFFFFFF;
    }
}

// Empties the free lists. Layers and elements still in rooms are unknown to the pools, so rooms
// are to be cleaned with CleanRoomLayers beforehand if their objects are to be deleted as well.
void Close() {
    if (!g_State.initialised) return;
    Pools& pools = ThePools();
    pools.layers.Close();
    pools.backgrounds.Close();
    pools.instances.Close();
    pools.oldTilemaps.Close();
    pools.sprites.Close();
    pools.tilemaps.Close();
    pools.particles.Close();
    pools.tiles.Close();
    pools.sequences.Close();
    pools.tileSlabs.Close();
    g_State.initialised = false;
}

void OnRoomStart() {}

// AddLayer picks an id above both this mark and the last id it gave out, so lowering the mark does
// not make it reuse its own earlier ids.
void SetLayerIndexWatermark(int32_t watermark) {
    g_State.layerIdWatermark = watermark;
}

// ---------------------------------------------------------------------------------------------
// Layers

void InsertLayerIntoActiveList(CRoom* room, CLayer* layer) {
    if (room == nullptr || layer == nullptr) return;
    // The walk passes layers of the same depth, so the newcomer goes after its equals: a layer of
    // depth 100 put into 0, 100, 200 lands between 100 and 200. GetLayerWithDepth and AddInstance
    // stop at the first deeper layer and depend on this order.
    CLayer* before = room->m_pFirstLayer;
    while (before != nullptr && before->m_depth <= layer->m_depth) before = before->m_pNext;
    LinkLayerBefore(room, layer, before);
    room->m_LayerLookup.Insert(layer->m_id, layer);
}

// With a null room the layer is made and given an id but linked nowhere, and the caller then holds
// it. The name is copied, so the caller keeps its own string.
CLayer* AddLayer(CRoom* room, int32_t depth, const char* name) {
    Init();
    CLayer* layer = ThePools().layers.Get();
    // One more than the larger of the two counters. With a last id of 3 and a watermark of 40 the
    // new layer gets 41, and the next gets 42. BuildRoomLayers raises the watermark to the ids it
    // reads, which keeps new ids clear of those in the loaded rooms.
    int32_t id = (g_State.currentLayerId > g_State.layerIdWatermark ? g_State.currentLayerId
                                                                    : g_State.layerIdWatermark) +
                 1;
    g_State.currentLayerId = id;
    layer->m_id = id;
    layer->m_depth = depth;
    layer->m_dynamic = false;
    layer->m_pName = name != nullptr ? ZVStrDup(name) : nullptr;
    if (room != nullptr) InsertLayerIntoActiveList(room, layer);
    return layer;
}

// Dynamic layers are the ones made on demand for a depth. TakeOffLayer removes them once they are
// empty, and two of them at the same depth can be merged by ChangeLayerDepth. The flag can be set
// after insertion because the place in the list depends on depth alone.
CLayer* AddDynamicLayer(CRoom* room, int32_t depth) {
    CLayer* layer = AddLayer(room, depth, nullptr);
    layer->m_dynamic = true;
    return layer;
}

void RenameLayer(CLayer* layer, const char* name) {
    if (layer == nullptr) return;
    // A name inside the game data is not freed, as it is part of a larger block. An owned name is
    // gone before the new one is copied, so the argument must not point at the layer's current
    // name.
    if (!MemoryInWad(layer->m_pName)) ZVFree(layer->m_pName);
    layer->m_pName = name != nullptr ? ZVStrDup(name) : nullptr;
}

void RemoveLayer(CRoom* room, int32_t id, bool) {
    CLayer* layer = GetLayerFromID(room, id);
    // Destroying an instance in the loop below can lead back to this method for the same layer.
    // The flag makes that inner call return, and the outer call finishes the work.
    if (layer == nullptr || layer->m_deleting) return;
    layer->m_deleting = true;
    while (CLayerElementBase* element = layer->m_pFirstElement) RemoveElement(room, layer, element, true);
    // The elements are gone by now. The lookup entry is deleted before DestroyLayer, since that
    // resets the layer and with it the id used as the key.
    UnlinkLayer(room, layer);
    room->m_LayerLookup.Delete(layer->m_id);
    DestroyLayer(layer);
}

CLayer* GetLayerFromID(CRoom* room, int32_t id) {
    if (room == nullptr) return nullptr;
    const auto* element = room->m_LayerLookup.FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

// Compares without regard to case and returns the first match in depth order, so of two layers
// with the same name the one with the smaller depth is found. Layers without a name are skipped.
CLayer* GetLayerFromName(CRoom* room, const char* name) {
    if (room == nullptr || name == nullptr) return nullptr;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (layer->m_pName != nullptr && strcasecmp(layer->m_pName, name) == 0) return layer;
    }
    return nullptr;
}

// Returns -1 for an unknown layer, which a caller cannot tell apart from a layer whose depth is
// -1.
int32_t GetLayerDepth(CRoom* room, int32_t id) {
    CLayer* layer = GetLayerFromID(room, id);
    return layer != nullptr ? layer->m_depth : -1;
}

// Stops at the first deeper layer, which relies on the list being in ascending depth. If several
// layers fit, the first in the list is returned.
CLayer* GetLayerWithDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
    if (room == nullptr) return nullptr;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr && layer->m_depth <= depth;
         layer = layer->m_pNext) {
        if (layer->m_depth == depth && (!dynamicOnly || layer->m_dynamic)) return layer;
    }
    return nullptr;
}

int32_t GetNumLayersInRoom(CRoom* room) {
    return room != nullptr ? room->m_numLayers : 0;
}

// Counts from 0. If n is past the end, the walk runs off the list and returns null.
CLayer* GetNthLayerInRoom(CRoom* room, int32_t n) {
    if (room == nullptr || n < 0) return nullptr;
    CLayer* layer = room->m_pFirstLayer;
    for (int32_t i = 0; layer != nullptr && i < n; ++i) layer = layer->m_pNext;
    return layer;
}

namespace {

// Dynamic layer `from` joins dynamic layer `into` of the same depth.
void MergeLayers(CRoom* room, CLayer* from, CLayer* into) {
    // Runs of `from`: A up to its last instance element of an active-list instance, C from its
    // first instance element of a deactivated-list instance, B between.
    CLayerElementBase* lastActive = nullptr;
    CLayerElementBase* firstDeactivated = nullptr;
    // Hands the elements over to the new layer and marks where the runs end. The element and
    // instance lookups need no change, because the element objects and their ids stay the same; it
    // is the owner and the layer id kept in the instance that differ.
    for (CLayerElementBase* e = from->m_pFirstElement; e != nullptr; e = e->m_pNext) {
        e->m_pLayer = into;
        if (e->m_type == LAYER_ELEMENT_INSTANCE) {
            auto* ie = static_cast<CLayerInstanceElement*>(e);
            if (ie->m_pInstance != nullptr) ie->m_pInstance->m_nLayerID = into->m_id;
            if (firstDeactivated == nullptr && IsDeactivatedListInstanceElement(e)) firstDeactivated = e;
            // Once a deactivated-list element has been met, later ones no longer move this mark,
            // so run A ends before run C begins. Elements of other kinds lying between two such
            // instance elements stay in run A.
            if (firstDeactivated == nullptr && ie->m_pInstance != nullptr) lastActive = e;
        }
    }
    // The runs are gathered in vectors before anything is linked, because linking an element into
    // the other layer overwrites the next pointer that the walk over the old list follows.
    std::vector<CLayerElementBase*> a, b, c;
    CLayerElementBase* e = from->m_pFirstElement;
    if (lastActive != nullptr) {
        for (; e != nullptr; e = e->m_pNext) {
            a.push_back(e);
            if (e == lastActive) {
                e = e->m_pNext;
                break;
            }
        }
    }
    for (; e != nullptr && e != firstDeactivated; e = e->m_pNext) b.push_back(e);
    for (; e != nullptr; e = e->m_pNext) c.push_back(e);
    // The old layer is emptied by hand instead of unlinking elements one at a time. Without this
    // it would still point at elements that now belong to the other layer.
    from->m_pFirstElement = from->m_pLastElement = nullptr;
    from->m_numElements = 0;
    // Places in `into`: its first deactivated-list element, and the active element before it.
    CLayerElementBase* intoFirstDeactivated = nullptr;
    CLayerElementBase* intoLastActive = nullptr;
    for (CLayerElementBase* x = into->m_pFirstElement; x != nullptr; x = x->m_pNext) {
        if (IsDeactivatedListInstanceElement(x)) {
            intoFirstDeactivated = x;
            break;
        }
        if (x->m_type == LAYER_ELEMENT_INSTANCE &&
            static_cast<CLayerInstanceElement*>(x)->m_pInstance != nullptr) {
            intoLastActive = x;
        }
    }
    CLayerElementBase* after = nullptr;
    for (CLayerElementBase* x : a) {
        LinkElementAfter(into, x, after);
        after = x;
    }
    // If the receiving layer had no active instance of its own, run B follows run A, or starts at
    // the front when run A is empty as well.
    CLayerElementBase* bAfter = intoLastActive != nullptr ? intoLastActive : after;
    for (CLayerElementBase* x : b) {
        LinkElementAfter(into, x, bAfter);
        bAfter = x;
    }
    // Read after runs A and B are in place, so that the element before the first deactivated one,
    // or the last element, is the current one.
    CLayerElementBase* cAfter =
        intoFirstDeactivated != nullptr ? intoFirstDeactivated->m_pPrev : into->m_pLastElement;
    for (CLayerElementBase* x : c) {
        LinkElementAfter(into, x, cAfter);
        cAfter = x;
    }
    // The emptied layer leaves the room and is recycled, so a pointer to it that a caller still
    // holds is stale once the merge returns.
    UnlinkLayer(room, from);
    room->m_LayerLookup.Delete(from->m_id);
    DestroyLayer(from);
}

}  // namespace

// Moves a layer to the place its new depth calls for. With mergeDynamic set, a dynamic layer that
// meets another dynamic one at the same depth is merged into it instead; the layer passed in is
// then gone and must not be used again.
void ChangeLayerDepth(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic) {
    if (room == nullptr || layer == nullptr || depth == layer->m_depth) return;
    bool deeper = depth > layer->m_depth;
    layer->m_depth = depth;
    bool canMerge = layer->m_dynamic && mergeDynamic;
    // A layer that gets deeper can belong only further on in the sorted list, so the search runs
    // forward from its place and the layers before it need no look.
    if (deeper) {
        for (CLayer* at = layer->m_pNext; at != nullptr; at = at->m_pNext) {
            if (canMerge && at->m_dynamic && at->m_depth == depth) {
                MergeLayers(room, layer, at);
                return;
            }
            if (at->m_depth > depth) {
                // If the first deeper layer is already the next one, the layer stands in the right
                // place and the links are left alone. Otherwise it goes just before that layer,
                // after those of equal depth: 10 changed to 30 in 10, 20, 30, 40 ends between 30
                // and 40.
                if (at != layer->m_pNext) {
                    UnlinkLayer(room, layer);
                    LinkLayerBefore(room, layer, at);
                }
                return;
            }
        }
        // No deeper layer was found, so the layer goes to the end unless it is there already.
        if (layer != room->m_pLastLayer) {
            UnlinkLayer(room, layer);
            LinkLayerBefore(room, layer, nullptr);
        }
        return;
    }
    // The search for a smaller depth runs backward and stops at the first layer that is less deep.
    // The layer goes right after that one, so it lands before those of equal depth, whereas moving
    // deeper puts it after them.
    for (CLayer* at = layer->m_pPrev; at != nullptr; at = at->m_pPrev) {
        if (canMerge && at->m_dynamic && at->m_depth == depth) {
            MergeLayers(room, layer, at);
            return;
        }
        if (at->m_depth < depth) {
            if (at != layer->m_pPrev) {
                UnlinkLayer(room, layer);
                LinkLayerBefore(room, layer, at->m_pNext);
            }
            return;
        }
    }
    // Everything before it is at least as deep as the new depth, so it becomes the first layer.
    if (layer != room->m_pFirstLayer) {
        UnlinkLayer(room, layer);
        LinkLayerBefore(room, layer, room->m_pFirstLayer);
    }
}

void ChangeLayerDepth(CRoom* room, int32_t layerId, int32_t depth, bool mergeDynamic) {
    ChangeLayerDepth(room, GetLayerFromID(room, layerId), depth, mergeDynamic);
}

// ---------------------------------------------------------------------------------------------
// Elements

CLayerElementBase* GetNewElement(int32_t kind) {
    Init();
    Pools& pools = ThePools();
    switch (kind) {
        case LAYER_ELEMENT_BACKGROUND:
            return pools.backgrounds.Get();
        case LAYER_ELEMENT_INSTANCE:
            return pools.instances.Get();
        case LAYER_ELEMENT_OLD_TILEMAP:
            return pools.oldTilemaps.Get();
        case LAYER_ELEMENT_SPRITE:
            return pools.sprites.Get();
        case LAYER_ELEMENT_TILEMAP:
            return pools.tilemaps.Get();
        case LAYER_ELEMENT_PARTICLE:
            return pools.particles.Get();
        case LAYER_ELEMENT_TILE:
            return pools.tiles.Get();
        case LAYER_ELEMENT_SEQUENCE:
            return pools.sequences.Get();
        default:
            return nullptr;
    }
}

CTileSlabList GetTilesFromPool(int32_t count) {
    CTileSlabList list;
    if (count <= 0) return list;
    Init();
    // Rounded up to whole slabs: 32 tiles need one slab and 33 need two. The slabs arrive with a
    // count of 0, and the caller sets it as it fills them.
    int32_t slabs = (count + kTilesPerSlab - 1) / kTilesPerSlab;
    for (int32_t i = 0; i < slabs; ++i) {
        CTileSlab* slab = ThePools().tileSlabs.Get();
        slab->m_pPrev = list.m_pLast;
        slab->m_pNext = nullptr;
        if (list.m_pLast != nullptr) {
            list.m_pLast->m_pNext = slab;
        } else {
            list.m_pFirst = slab;
        }
        list.m_pLast = slab;
        ++list.m_Count;
    }
    return list;
}

void ReturnTilesToPool(CTileSlabList& list) {
    for (CTileSlab* slab = list.m_pFirst; slab != nullptr;) {
        // The next pointer is read before Put, since Put resets the slab and clears it.
        CTileSlab* next = slab->m_pNext;
        ThePools().tileSlabs.Put(slab);
        slab = next;
    }
    // Clears the caller's list, so a second return of the same list does nothing.
    list = CTileSlabList();
}

// Links the element and files it by its id, so the id must be set before the call. Instance
// elements are filed by instance id too, which AddInstanceToLayer and the removal methods use to
// find them.
void AddElementToLayer(CRoom* room, CLayer* layer, CLayerElementBase* element, bool atBack) {
    if (room == nullptr || layer == nullptr || element == nullptr) return;
    if (atBack) {
        LinkElementAfter(layer, element, layer->m_pLastElement);
    } else if (element->m_type == LAYER_ELEMENT_INSTANCE) {
        LinkElementAfter(layer, element, nullptr);
    } else {
        // Other kinds go behind the run of active instance elements at the front of the list, and
        // ahead of the rest. If the front element is not an active instance, the new element
        // becomes the first.
        CLayerElementBase* after = nullptr;
        for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr && IsActiveInstanceElement(e);
             e = e->m_pNext)
            after = e;
        LinkElementAfter(layer, element, after);
    }
    element->m_pLayer = layer;
    room->m_ElementLookup.Insert(element->m_id, element);
    if (element->m_type == LAYER_ELEMENT_INSTANCE) {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        room->m_InstanceElementLookup.Insert(instanceElement->m_instanceID, instanceElement);
    }
}

// Gives the element its id and puts it on the layer. Returns that id, or -1 if an argument is
// null, in which case the element is not taken over. Building run-time data comes after linking,
// so the element already knows its layer.
int32_t AddNewElement(CRoom* room, CLayer* layer, CLayerElementBase* element, bool buildRuntimeData) {
    if (room == nullptr || layer == nullptr || element == nullptr) return -1;
    element->m_id = g_State.currentElementId++;
    AddElementToLayer(room, layer, element, false);
    if (buildRuntimeData && !element->m_bRuntimeDataInitialised)
        BuildElementRuntimeData(room, layer, element);
    return element->m_id;
}

int32_t AddNewElementAtDepth(CRoom* room, int32_t depth, CLayerElementBase* element, bool buildRuntimeData,
                             bool dynamicOnly) {
    if (room == nullptr || element == nullptr) return -1;
    CLayer* layer = GetLayerWithDepth(room, depth, dynamicOnly);
    if (layer == nullptr) {
        // A missing layer is made just when the caller asked for dynamic layers. Otherwise the
        // call fails with -1 and the element stays with the caller.
        if (!dynamicOnly) return -1;
        layer = AddDynamicLayer(room, depth);
    }
    return AddNewElement(room, layer, element, buildRuntimeData);
}

namespace {

// The second half of removing an element; RemoveElement has already taken it out of the element
// lookup and the room's cache. Run-time data is cleaned while the element still has its id and
// slabs, then the element is unlinked, its owned data freed and the object returned to its pool.
void ReleaseRuntimeAndKindData(CRoom* room, CLayer* layer, CLayerElementBase* element, bool destroyInstance) {
    CleanElementRuntimeData(room, element);
    UnlinkElement(layer, element);
    switch (element->m_type) {
        case LAYER_ELEMENT_BACKGROUND:
            delete static_cast<CLayerBackgroundElement*>(element)->m_pBackground;
            break;
        case LAYER_ELEMENT_INSTANCE: {
            auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
            room->m_InstanceElementLookup.Delete(instanceElement->m_instanceID);
            if (CInstance* instance = instanceElement->m_pInstance; instance != nullptr) {
                instance->m_Instflags &= ~INSTANCE_ON_LAYER;
                instance->m_nLayerID = -1;
            }
            // The id is copied because PutElement resets the element before the destroy call runs.
            // By that time the element is off the layer and out of the lookups, so whatever the
            // destruction sets off does not meet a half-removed element.
            int32_t id = instanceElement->m_instanceID;
            if (destroyInstance && id != -14) {
                PutElement(element);
                DoInstanceDestroy(nullptr, nullptr, id, true, false);
                return;
            }
            break;
        }
        case LAYER_ELEMENT_OLD_TILEMAP: {
            auto* tiles = static_cast<CLayerOldTilemapElement*>(element);
            delete[] tiles->m_pTiles;
            tiles->m_pTiles = nullptr;
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* tilemap = static_cast<CLayerTilemapElement*>(element);
            // The grid of a tilemap loaded from the game data lies inside that data and is not
            // freed. Grids made by DuplicateRoomLayers come from malloc, hence free and not
            // delete[].
            if (!MemoryInWad(tilemap->m_pTiles)) free(tilemap->m_pTiles);
            break;
        }
        default:
            break;
    }
    PutElement(element);
}

}  // namespace

void RemoveElement(CRoom* room, CLayer* layer, CLayerElementBase* element, bool destroyInstance) {
    if (room == nullptr || layer == nullptr || element == nullptr) return;
    // An element whose type is outside the eight known kinds is left untouched, because there is
    // no pool it could go back to.
    if (element->m_type < LAYER_ELEMENT_BACKGROUND || element->m_type > LAYER_ELEMENT_SEQUENCE) return;
    // The lookup entry and the cache are cleared before the release, which resets the id used as
    // the key here.
    room->m_ElementLookup.Delete(element->m_id);
    ForgetElementIfCached(room, element);
    ReleaseRuntimeAndKindData(room, layer, element, destroyInstance);
}

// Finds the element and its layer by id and removes it. A dynamic layer that this leaves empty is
// removed too if the caller asks for it.
void RemoveElement(CRoom* room, int32_t elementId, bool removeEmptyDynamicLayer, bool destroyInstance) {
    CLayer* layer = nullptr;
    CLayerElementBase* element = GetElementFromID(room, elementId, &layer);
    if (element == nullptr || layer == nullptr) return;
    RemoveElement(room, layer, element, destroyInstance);
    if (removeEmptyDynamicLayer && layer->m_dynamic && layer->m_numElements == 0)
        RemoveLayer(room, layer->m_id);
}

// Tries the element found last time before it searches the lookup, which makes repeated calls for
// the same id cheap. A failed search leaves the remembered element in place. The layer comes from
// the element itself, and layerOut is not written when nothing is found.
CLayerElementBase* GetElementFromID(CRoom* room, int32_t id, CLayer** layerOut) {
    if (room == nullptr) return nullptr;
    CLayerElementBase* element = room->m_pLastElementLookedUp;
    if (element == nullptr || element->m_id != id) {
        const auto* entry = room->m_ElementLookup.FindElement(id);
        element = entry != nullptr ? entry->v : nullptr;
        if (element != nullptr) room->m_pLastElementLookedUp = element;
    }
    if (element != nullptr && layerOut != nullptr) *layerOut = element->m_pLayer;
    return element;
}

// Walks the layers in depth order and the elements in list order, and returns the first name that
// matches without regard to case. There is no index by name, so the cost grows with the number of
// elements in the room.
CLayerElementBase* GetElementFromName(CRoom* room, const char* name, CLayer** layerOut) {
    if (room == nullptr || name == nullptr) return nullptr;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
            if (e->m_pName != nullptr && strcasecmp(e->m_pName, name) == 0) {
                if (layerOut != nullptr) *layerOut = layer;
                return e;
            }
        }
    }
    return nullptr;
}

// Moving an element to the layer it is on does nothing, so its place in the list is kept. On
// another layer it is placed as a new element would be.
void MoveElement(CRoom* room, CLayerElementBase* element, CLayer* target) {
    if (room == nullptr || element == nullptr || target == nullptr || element->m_pLayer == target) return;
    if (element->m_pLayer != nullptr) UnlinkElement(element->m_pLayer, element);
    CInstance* instance = nullptr;
    if (element->m_type == LAYER_ELEMENT_INSTANCE) {
        instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
        if (instance != nullptr) {
            // The instance's layer id and flag are set before UpdateInstanceActivation runs, as
            // that method returns early without the flag and finds the layer by this id.
            instance->m_nLayerID = target->m_id;
            instance->m_Instflags |= INSTANCE_ON_LAYER;
        }
    }
    AddElementToLayer(room, target, element, false);
    // AddElementToLayer has put the instance element at the front; this moves it to the back if
    // the instance is deactivated.
    if (instance != nullptr) UpdateInstanceActivation(room, instance);
}

CLayerElementBase* GetElementFromID(CLayer* layer, int32_t id) {
    if (layer == nullptr) return nullptr;
    for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
        if (e->m_id == id) return e;
    }
    return nullptr;
}

CLayerElementBase* GetElementFromName(CLayer* layer, const char* name) {
    if (layer == nullptr || name == nullptr) return nullptr;
    for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
        if (e->m_pName != nullptr && strcasecmp(e->m_pName, name) == 0) return e;
    }
    return nullptr;
}

// The depth is clamped before it is stored, so readers of the state get a value already in range.
void SetForcedDepth(float depth) {
    g_State.forcedDepth = ClampDepth(depth);
}

// A target room of -1 means none is set. In that case, and when the set index yields no room, the
// running room is returned.
CRoom* GetTargetRoomObj() {
    if (g_State.targetRoom != -1) {
        if (CRoom* room = Room_Data(g_State.targetRoom); room != nullptr) return room;
    }
    return g_RunnerState.runRoom;
}

// ---------------------------------------------------------------------------------------------
// Instances on layers

void AddInstance(CRoom* room, CInstance* instance) {
    if (room == nullptr || instance == nullptr || !g_RunnerState.newRuntime) return;
    if ((instance->m_Instflags & INSTANCE_ON_LAYER) != 0) return;
    if (instance->m_nLayerID != -1) {
        if (CLayer* layer = GetLayerFromID(room, instance->m_nLayerID); layer != nullptr) {
            AddInstanceToLayer(room, layer, instance);
            return;
        }
    }
    // Layers have whole-number depths, so the fraction is cut off: an instance at depth 12.7 goes
    // to the layer at 12. An instance whose named layer is not in this room gets here as well.
    auto depth = ZVTruncToInt32(instance->i_depth);
    CLayer* taken = nullptr;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr && layer->m_depth <= depth;
         layer = layer->m_pNext) {
        if (layer->m_dynamic && layer->m_depth == depth) {
            taken = layer;
            break;
        }
    }
    if (taken == nullptr) taken = AddDynamicLayer(room, depth);
    AddInstanceToLayer(room, taken, instance);
}

void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (room == nullptr || layer == nullptr || instance == nullptr) return;
    if ((instance->m_Instflags & INSTANCE_ON_LAYER) != 0) return;
    CLayerInstanceElement* element = nullptr;
    // An element filed under this id may exist without its instance, for example one loaded from a
    // room record before the instance was there. It is taken over below where it stands in its
    // list. One that already holds an instance means a second add, which is reported and refused.
    if (const auto* entry = room->m_InstanceElementLookup.FindElement(instance->i_id); entry != nullptr) {
        element = entry->v;
        if (element->m_pInstance != nullptr) {
            dbg_csol->Output("Attempting to add instance %d multiple times to a layer\n", instance->i_id);
            return;
        }
    }
    bool reused = element != nullptr;
    if (!reused) {
        element = static_cast<CLayerInstanceElement*>(GetNewElement(LAYER_ELEMENT_INSTANCE));
        element->m_id = g_State.currentElementId++;
        element->m_instanceID = instance->i_id;
    }
    element->m_pInstance = instance;
    instance->m_nLayerID = layer->m_id;
    instance->m_Instflags |= INSTANCE_ON_LAYER;
    // The instance takes on the depth of its layer. This also drops any fraction: 12.7 becomes 12.
    instance->i_depth = static_cast<float>(layer->m_depth);
    element->m_bRuntimeDataInitialised = true;
    if (!reused) {
        // An instance on the deactivated list goes to the back, so it stays behind the active ones
        // at the front of the layer.
        bool atBack = (instance->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0;
        AddElementToLayer(room, layer, element, atBack);
    } else if ((instance->m_Instflags & INSTANCE_DEACTIVATED) != 0) {
        UpdateInstanceActivation(room, instance);
    }
}

// Puts the instance's element at the end its state calls for: the back if deactivated, the front
// if active. Called after the flag has changed. It works on the layer that holds the element, and
// gives up quietly if the instance is on no layer.
void UpdateInstanceActivation(CRoom* room, CInstance* instance) {
    if (room == nullptr || instance == nullptr || !g_RunnerState.newRuntime) return;
    if ((instance->m_Instflags & INSTANCE_ON_LAYER) == 0) return;
    CLayer* layer = GetLayerFromID(room, instance->m_nLayerID);
    const auto* entry = room->m_InstanceElementLookup.FindElement(instance->i_id);
    if (layer == nullptr || entry == nullptr || entry->v->m_pLayer == nullptr) return;
    CLayerElementBase* element = entry->v;
    CLayer* holder = element->m_pLayer;
    UnlinkElement(holder, element);
    if ((instance->m_Instflags & INSTANCE_DEACTIVATED) != 0) {
        LinkElementAfter(holder, element, holder->m_pLastElement);
    } else {
        LinkElementAfter(holder, element, nullptr);
    }
}

// Moves the elements of deactivated instances to the back of the layer. They are gathered first,
// because moving them during the walk would change the links it follows. Gathering runs from the
// back, so their order is reversed: D1 A D2 becomes A D2 D1.
void SortDeactivatedInstances(CLayer* layer) {
    if (layer == nullptr) return;
    std::vector<CLayerElementBase*> moved;
    for (CLayerElementBase* e = layer->m_pLastElement; e != nullptr; e = e->m_pPrev) {
        if (e->m_type != LAYER_ELEMENT_INSTANCE) continue;
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance;
        if (instance != nullptr && (instance->m_Instflags & INSTANCE_DEACTIVATED) != 0) moved.push_back(e);
    }
    for (CLayerElementBase* e : moved) {
        UnlinkElement(layer, e);
        LinkElementAfter(layer, e, layer->m_pLastElement);
    }
}

void RemoveInstance(CRoom* room, CInstance* instance) {
    if (room == nullptr || instance == nullptr) return;
    CLayer* layer = (instance->m_Instflags & INSTANCE_ON_LAYER) != 0
                        ? GetLayerFromID(room, instance->m_nLayerID)
                        : nullptr;
    if (layer != nullptr) {
        RemoveInstanceFromLayer(room, layer, instance);
        return;
    }
    // The instance's layer is not in this room or it has none, so there is no element to remove;
    // the instance just forgets its layer.
    instance->m_Instflags &= ~INSTANCE_ON_LAYER;
    instance->m_nLayerID = -1;
}

namespace {
// Removes the element filed under an instance id from its layer. The instance itself may be null,
// as when RemoveStorageInstanceFromLayer has nothing but the id. The instance is not destroyed
// here.
void TakeOffLayer(CRoom* room, CLayer* layer, int32_t instanceId, CInstance* instance) {
    const auto* entry = room->m_InstanceElementLookup.FindElement(instanceId);
    if (entry == nullptr || entry->v->m_pLayer == nullptr) return;
    CLayerInstanceElement* element = entry->v;
    // An element that sits on another layer is reported and left alone, because unlinking it with
    // the wrong layer would spoil that layer's end pointers and count.
    if (element->m_pLayer != layer) {
        dbg_csol->Output("Layer system integrity compromised, instance %d not on layer %d\n", instanceId,
                         layer->m_id);
        return;
    }
    // Lookup entries, links and the room's cache go before Put, which resets the element and the
    // id and links they depend on.
    room->m_ElementLookup.Delete(element->m_id);
    room->m_InstanceElementLookup.Delete(instanceId);
    UnlinkElement(layer, element);
    ForgetElementIfCached(room, element);
    ThePools().instances.Put(element);
    if (instance != nullptr) {
        instance->m_Instflags &= ~INSTANCE_ON_LAYER;
        instance->m_nLayerID = -1;
    }
    // A dynamic layer goes away with its last element, so the layer pointer passed in may be stale
    // after this call. Other layers stay even when empty.
    if (layer->m_dynamic && layer->m_numElements == 0) RemoveLayer(room, layer->m_id);
}
}  // namespace

void RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (room == nullptr || layer == nullptr || instance == nullptr) return;
    if ((instance->m_Instflags & INSTANCE_ON_LAYER) == 0) return;
    TakeOffLayer(room, layer, instance->i_id, instance);
}

void RemoveStorageInstanceFromLayer(CRoom* room, CLayer* layer, int32_t instanceId) {
    if (room == nullptr || layer == nullptr || instanceId == -1) return;
    TakeOffLayer(room, layer, instanceId, nullptr);
}

// Called after i_depth has been changed. Either the instance's whole layer moves to the new depth
// or the instance moves to another layer. If the depth without its fraction equals that of the
// layer, nothing changes.
void ChangeInstanceDepth(CRoom* room, CInstance* instance) {
    if (room == nullptr || instance == nullptr || (instance->m_Instflags & INSTANCE_ON_LAYER) == 0) return;
    CLayer* layer = GetLayerFromID(room, instance->m_nLayerID);
    if (layer == nullptr) return;
    auto depth = ZVTruncToInt32(instance->i_depth);
    if (depth == layer->m_depth) return;
    float difference = instance->i_depth - static_cast<float>(layer->m_depth);
    // A small step, under 20, by an instance alone on a dynamic layer moves the layer instead of
    // removing it and making a new one: from 100 to 110 the same layer is kept, while from 100 to
    // 150 the instance changes layers. If another dynamic layer has the new depth, the two are
    // merged.
    if ((difference < 0 ? -difference : difference) < 20.0f && layer->m_dynamic &&
        layer->m_numElements == 1) {
        CLayerElementBase* only = layer->m_pFirstElement;
        if (only->m_type == LAYER_ELEMENT_INSTANCE &&
            static_cast<CLayerInstanceElement*>(only)->m_pInstance == instance) {
            ChangeLayerDepth(room, layer, depth, true);
        }
        return;
    }
    RemoveInstanceFromLayer(room, layer, instance);
    // With its layer id cleared, AddInstance has to choose by depth. Otherwise it would look for
    // the old layer first.
    instance->m_nLayerID = -1;
    AddInstance(room, instance);
}

// Answers from the instance lookup, so it needs just the id and also works for an element whose
// instance is not attached yet. Returns -1 if the id is on no layer.
int32_t GetLayerIDForInstance(CRoom* room, int32_t instanceId) {
    if (room == nullptr) return -1;
    const auto* entry = room->m_InstanceElementLookup.FindElement(instanceId);
    if (entry == nullptr || entry->v->m_pLayer == nullptr) return -1;
    return entry->v->m_pLayer->m_id;
}

// ---------------------------------------------------------------------------------------------
// Run-time data

namespace {

// Ties a loaded or copied element to the live instance with its id. If there is no such instance,
// the element stays unbuilt, and AddInstanceToLayer can still fill it when the instance turns up.
void BuildInstanceElementRuntimeData(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
    if (element->m_instanceID < 0) return;
    CInstance* instance = CInstance::Find(element->m_instanceID);
    if (instance == nullptr) return;
    // The instance may already be held by another element, on this or another layer of the room.
    // That element is removed first, so the instance is held by the new one.
    if ((instance->m_Instflags & INSTANCE_ON_LAYER) != 0 && instance->m_nLayerID != -1) {
        for (CLayer* l = room->m_pFirstLayer; l != nullptr; l = l->m_pNext) {
            if (l->m_id != instance->m_nLayerID) continue;
            for (CLayerElementBase* e = l->m_pFirstElement; e != nullptr; e = e->m_pNext) {
                if (e != element && e->m_type == LAYER_ELEMENT_INSTANCE &&
                    static_cast<CLayerInstanceElement*>(e)->m_pInstance == instance) {
                    UnlinkElement(l, e);
                    room->m_ElementLookup.Delete(e->m_id);
                    ForgetElementIfCached(room, e);
                    ThePools().instances.Put(static_cast<CLayerInstanceElement*>(e));
                    break;
                }
            }
            break;
        }
    }
    element->m_pInstance = instance;
    instance->m_nLayerID = layer->m_id;
    instance->m_Instflags |= INSTANCE_ON_LAYER;
    element->m_bRuntimeDataInitialised = true;
}

}  // namespace

void BuildOldTilemapElementRuntimeData(CRoom*, CLayer*, CLayerOldTilemapElement* element) {
    // The layout replaces m_Slabs without returning earlier ones, so the element must not hold
    // slabs. BuildElementRuntimeData ensures this by skipping elements that are already built.
    if (element == nullptr) return;
    int32_t count = element->m_pTiles != nullptr ? element->m_numListTiles : 0;
    element->m_Slabs = GetTilesFromPool(count);
    element->m_numTiles = count > 0 ? count : 0;
    CTileSlab* slab = element->m_Slabs.m_pFirst;
    for (int32_t i = 0; i < count && slab != nullptr; ++i) {
        // The list holds the room's tile records: positions and depth become floats as a room's
        // own tiles do.
        slab->tiles[i % kTilesPerSlab] = TileFromRecord(element->m_pTiles[i]);
        // The tile's place is its index modulo 32, and the slab changes once 32 are in. With 40
        // records, number 31 fills the first slab, number 32 becomes tile 0 of the second, and the
        // counts end at 32 and 8.
        ++slab->count;
        if (slab->count == kTilesPerSlab) slab = slab->m_pNext;
    }
    element->m_bRuntimeDataInitialised = true;
}

// Does nothing for an element that is built already. The instance and old tilemap builders set the
// flag themselves, the sequence branch sets it on success, and the remaining kinds need no more
// than the flag.
void BuildElementRuntimeData(CRoom* room, CLayer* layer, CLayerElementBase* element) {
    if (room == nullptr || element == nullptr || element->m_bRuntimeDataInitialised) return;
    switch (element->m_type) {
        case LAYER_ELEMENT_INSTANCE:
            BuildInstanceElementRuntimeData(room, layer, static_cast<CLayerInstanceElement*>(element));
            break;
        case LAYER_ELEMENT_OLD_TILEMAP:
            BuildOldTilemapElementRuntimeData(room, layer, static_cast<CLayerOldTilemapElement*>(element));
            break;
        case LAYER_ELEMENT_SEQUENCE:
            // Without a sequence instance the element stays unbuilt.
            if (BuildSequenceElementRuntimeData(room, static_cast<CLayerSequenceElement*>(element)))
                element->m_bRuntimeDataInitialised = true;
            break;
        default:
            element->m_bRuntimeDataInitialised = true;
            break;
    }
}

// Run when a room's layers are to become live. Elements are built first, so instances named by
// room records find their places; then live instances still without a layer are added by layer id
// or depth; last, deactivated ones are sorted to the back.
void BuildRoomLayerRuntimeData(CRoom* room) {
    if (room == nullptr || !g_RunnerState.newRuntime) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr;) {
            CLayerElementBase* next = e->m_pNext;
            if (!e->m_bRuntimeDataInitialised) BuildElementRuntimeData(room, layer, e);
            e = next;
        }
    }
    // The instances are collected before any is added, so the walk over the id map is finished by
    // the time layers and elements start to change.
    std::vector<CInstance*> live;
    CInstance::ms_ID2Instance.ForEach([&live](int32_t, CInstance* instance) { live.push_back(instance); });
    for (CInstance* instance : live) AddInstance(room, instance);
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
        SortDeactivatedInstances(layer);
}

// Undoes BuildElementRuntimeData and leaves the element on its layer, ready to be built again. The
// tile records, instance id and other stored settings are kept. An element that is not built is
// skipped.
void CleanElementRuntimeData(CRoom* room, CLayerElementBase* element) {
    if (element == nullptr || !element->m_bRuntimeDataInitialised) return;
    switch (element->m_type) {
        case LAYER_ELEMENT_SEQUENCE:
            CleanSequenceElementRuntimeData(room, static_cast<CLayerSequenceElement*>(element));
            break;
        case LAYER_ELEMENT_OLD_TILEMAP:
            ReturnTilesToPool(static_cast<CLayerOldTilemapElement*>(element)->m_Slabs);
            static_cast<CLayerOldTilemapElement*>(element)->m_numTiles = 0;
            break;
        case LAYER_ELEMENT_INSTANCE: {
            auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
            if (instanceElement->m_instanceID >= 0) {
                // The instance is looked up by id instead of through the stored pointer, so one
                // that no longer exists is passed over.
                if (CInstance* instance = CInstance::Find(instanceElement->m_instanceID);
                    instance != nullptr) {
                    instance->m_Instflags &= ~INSTANCE_ON_LAYER;
                    instance->m_nLayerID = -1;
                }
            }
            instanceElement->m_pInstance = nullptr;
            break;
        }
        default:
            break;
    }
    element->m_bRuntimeDataInitialised = false;
}

void CleanRoomLayerRuntimeData(CRoom* room) {
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext)
            CleanElementRuntimeData(room, e);
    }
}

// Takes down the layers and elements of a room but does not destroy the instances: RemoveElement
// is called with false, and instances that were attached merely forget their layer. Removal always
// takes the first item, so no pointer to a recycled object is kept for the next step.
void CleanRoomLayers(CRoom* room) {
    if (room == nullptr) return;
    while (CLayer* layer = room->m_pFirstLayer) {
        while (CLayerElementBase* element = layer->m_pFirstElement)
            RemoveElement(room, layer, element, false);
        UnlinkLayer(room, layer);
        DestroyLayer(layer);
    }
    // Layers are not deleted from the lookup one by one above, so the lookups are cleared together
    // at the end.
    room->m_LayerLookup.Clear();
    room->m_ElementLookup.Clear();
    room->m_InstanceElementLookup.Clear();
    room->m_pLastElementLookedUp = nullptr;
}

// Replaces the layers of the destination with copies of the source's, keeping the layer and
// element ids. Owned data is duplicated, so either room can be cleaned on its own. The two rooms
// have to be different, because the destination is emptied first.
void DuplicateRoomLayers(CRoom* destination, CRoom* source) {
    if (destination == nullptr || source == nullptr) return;
    CleanRoomLayers(destination);
    destination->ClearEffectLayerIDs();
    Init();
    for (CLayer* from = source->m_pFirstLayer; from != nullptr; from = from->m_pNext) {
        CLayer* layer = ThePools().layers.Get();
        layer->m_id = from->m_id;
        layer->m_depth = from->m_depth;
        layer->m_xoffset = from->m_xoffset;
        layer->m_yoffset = from->m_yoffset;
        layer->m_hspeed = from->m_hspeed;
        layer->m_vspeed = from->m_vspeed;
        layer->m_visible = from->m_visible;
        layer->m_dynamic = from->m_dynamic;
        // The setters are used instead of plain assignment, so the copy gets its own proxy when a
        // value needs one. The source's proxy belongs to the source layer.
        layer->SetBeginScript(from->m_beginScript);
        layer->SetEndScript(from->m_endScript);
        layer->m_effectEnabled = from->m_effectEnabled;
        layer->m_effectToBeEnabled = from->m_effectToBeEnabled;
        layer->SetEffect(&from->m_effect);
        if (EffectsManager::IsRValueAnEffect(&layer->m_effect)) destination->AddEffectLayerID(layer->m_id);
        layer->m_shaderID = from->m_shaderID;
        if (from->m_pEffectInfo != nullptr) layer->m_pEffectInfo = new CLayerEffectInfo(*from->m_pEffectInfo);
        // The same test DestroyLayer uses before freeing: a name in the game data can be shared,
        // while an owned one has to be duplicated or both layers would free it.
        layer->m_pName =
            from->m_pName == nullptr || MemoryInWad(from->m_pName) ? from->m_pName : ZVStrDup(from->m_pName);
        for (CLayerElementBase* e = from->m_pFirstElement; e != nullptr; e = e->m_pNext) {
            CLayerElementBase* copy = nullptr;
            switch (e->m_type) {
                case LAYER_ELEMENT_BACKGROUND: {
                    auto* b = static_cast<CLayerBackgroundElement*>(e);
                    if (b->m_pBackground == nullptr) break;
                    auto* c = static_cast<CLayerBackgroundElement*>(GetNewElement(e->m_type));
                    c->m_pBackground = new CBackKF2(*b->m_pBackground);
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_INSTANCE: {
                    auto* c = static_cast<CLayerInstanceElement*>(GetNewElement(e->m_type));
                    // Just the instance id is copied. The instance itself stays with the element
                    // that holds it, and BuildInstanceElementRuntimeData attaches it to the copy
                    // later.
                    c->m_instanceID = static_cast<CLayerInstanceElement*>(e)->m_instanceID;
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_OLD_TILEMAP: {
                    auto* t = static_cast<CLayerOldTilemapElement*>(e);
                    if (t->m_pTiles == nullptr && t->m_Slabs.m_Count == 0) break;
                    auto* c = static_cast<CLayerOldTilemapElement*>(GetNewElement(e->m_type));
                    c->SetTiles(t->m_pTiles, t->m_numListTiles);
                    // Asking for whole slabs gives the same number back: 3 slabs make 96 tiles,
                    // which round to 3 slabs again. The two lists can then be walked in step,
                    // copying partly filled slabs along with their counts.
                    c->m_Slabs = GetTilesFromPool(t->m_Slabs.m_Count * kTilesPerSlab);
                    CTileSlab* to = c->m_Slabs.m_pFirst;
                    for (const CTileSlab* from = t->m_Slabs.m_pFirst; from != nullptr && to != nullptr;
                         from = from->m_pNext, to = to->m_pNext) {
                        std::copy(std::begin(from->tiles), std::end(from->tiles), std::begin(to->tiles));
                        to->count = from->count;
                    }
                    c->m_numTiles = t->m_numTiles;
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_SPRITE: {
                    auto* c = static_cast<CLayerSpriteElement*>(GetNewElement(e->m_type));
                    *c = *static_cast<CLayerSpriteElement*>(e);
                    // Playback starts over from the current image: the position is set to the
                    // image index and the direction to forward.
                    c->m_sequencePos = c->m_imageIndex;
                    c->m_sequenceDir = 1.0f;
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_TILEMAP: {
                    auto* t = static_cast<CLayerTilemapElement*>(e);
                    auto* c = static_cast<CLayerTilemapElement*>(GetNewElement(e->m_type));
                    *c = *t;
                    c->m_tiledataMask = CLayerTilemapElement().m_tiledataMask;
                    size_t cells = static_cast<size_t>(t->m_mapWidth) * static_cast<size_t>(t->m_mapHeight);
                    // The copy owns its grid even where the source points into the game data, so
                    // changing cells in one room does not change the other. The extra byte keeps
                    // the size above zero for a map with no cells.
                    c->m_pTiles = static_cast<uint32_t*>(malloc(cells * sizeof(uint32_t) + 1));
                    if (t->m_pTiles != nullptr) memcpy(c->m_pTiles, t->m_pTiles, cells * sizeof(uint32_t));
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_PARTICLE: {
                    auto* c = static_cast<CLayerParticleElement*>(GetNewElement(e->m_type));
                    *c = *static_cast<CLayerParticleElement*>(e);
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_TILE: {
                    auto* c = static_cast<CLayerTileElement*>(GetNewElement(e->m_type));
                    *c = *static_cast<CLayerTileElement*>(e);
                    copy = c;
                    break;
                }
                case LAYER_ELEMENT_SEQUENCE: {
                    auto* c = static_cast<CLayerSequenceElement*>(GetNewElement(e->m_type));
                    *c = *static_cast<CLayerSequenceElement*>(e);
                    copy = c;
                    break;
                }
                default:
                    break;
            }
            if (copy == nullptr) continue;
            // The whole-object copies above bring the source's links, layer and built flag with
            // them. These are set anew before the element is linked; the name pointer is shared,
            // as releasing an element does not free its name.
            copy->m_id = e->m_id;
            copy->m_pName = e->m_pName;
            // Copied slabs are laid out already; every other copy builds its data when the
            // room starts.
            copy->m_bRuntimeDataInitialised =
                copy->m_type == LAYER_ELEMENT_OLD_TILEMAP &&
                static_cast<CLayerOldTilemapElement*>(copy)->m_Slabs.m_Count > 0;
            copy->m_pLayer = nullptr;
            copy->m_pNext = copy->m_pPrev = nullptr;
            AddElementToLayer(destination, layer, copy, false);
        }
        // Appending is enough to keep the depth order, because the source list is already sorted.
        LinkLayerBefore(destination, layer, nullptr);
        destination->m_LayerLookup.Insert(layer->m_id, layer);
    }
}

// ---------------------------------------------------------------------------------------------
// Layer records

namespace {

// Sizes in bytes of the records read below. The header is the twelve 4-byte words BuildRoomLayers
// reads, from the name offset to the number of effect entries. An effect entry is three words:
// kind, name offset and value offset.
constexpr uint32_t kLayerHeaderSize = 0x30;
constexpr uint32_t kEffectEntrySize = 12;
constexpr uint32_t kBackgroundDataSize = 40;
constexpr uint32_t kAssetRecordSize = 44;
constexpr uint32_t kTileRecordSize = 48;

// The type word of a layer record, which decides what follows the effect entries. An effect layer
// has no elements of its own, so BuildLayerElements accepts it through the default case.
enum : int32_t {
    LAYER_TYPE_BACKGROUND = 1,
    LAYER_TYPE_INSTANCE = 2,
    LAYER_TYPE_ASSET = 3,
    LAYER_TYPE_TILE = 4,
    LAYER_TYPE_EFFECT = 6,
};

}  // namespace

// Maps the kind in the file to the type stored in CLayerEffectParam: kind 2 gives 4 for texts,
// other kinds give 1 for floats. The two sizes are written only if both pointers are given; kind 1
// is a colour and yields four floats for one entry.
int32_t ConvertFileEffectParamType(int32_t kind, int32_t* valueSize, int32_t* valuesPerEntry) {
    int32_t type = kind == 2 ? 4 : 1;
    if (valueSize != nullptr && valuesPerEntry != nullptr) {
        *valueSize = kind == 2 ? static_cast<int32_t>(sizeof(char*)) : 4;
        *valuesPerEntry = kind == 1 ? 4 : 1;
    }
    return type;
}

namespace {

float ToFloat(const char* text) {
    return static_cast<float>(strtod(text, nullptr));
}

// The effect description of a layer record: its type name and parameters.
CLayerEffectInfo* ReadEffectInfo(const char* typeName, GameDataReader& entries, uint32_t count) {
    auto* info = new CLayerEffectInfo();
    info->m_pName = ZVStrDup(typeName);
    // Numbers and texts are collected in vectors beside the parameters, since the number of values
    // for a name is not known until the entries have been read. The three vectors grow together
    // and share an index.
    std::vector<CLayerEffectParam> params;
    std::vector<std::vector<float>> floats;
    std::vector<std::vector<char*>> texts;
    uint32_t lastName = 0;
    bool any = false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t kind = entries.S32();
        uint32_t nameOffset = entries.U32();
        uint32_t valueOffset = entries.U32();
        if (!entries.ok()) break;
        // Entries without a value, and below those whose value mentions a .png or .jpg file, are
        // passed over. They neither start a parameter nor end the current one.
        if (valueOffset == 0) continue;
        const char* value = g_GameData.String(valueOffset, "layer effect value");
        const char* name = g_GameData.String(nameOffset, "layer effect name");
        if (value == nullptr) continue;
        if (strstr(value, ".png") != nullptr || strstr(value, ".jpg") != nullptr) continue;
        // Neighbouring entries with the same name offset are values of one parameter. Offsets are
        // compared, not text, and just with the last entry kept, so a name that comes back after
        // another one starts a new parameter.
        if (!any || nameOffset != lastName) {
            CLayerEffectParam param;
            param.name = ZVStrDup(name != nullptr ? name : "");
            param.type = ConvertFileEffectParamType(kind, nullptr, nullptr);
            params.push_back(param);
            floats.emplace_back();
            texts.emplace_back();
            lastName = nameOffset;
            any = true;
        }
        // A value goes where its parameter keeps values: a later entry of the same name may have
        // another kind, and a text kept beside numbers would be lost.
        if (params.back().type == 4) {
            texts.back().push_back(ZVStrDup(value));
        } else if (kind != 1) {
            floats.back().push_back(ToFloat(value));
        } else {
            float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            if (value[0] == '#') {
                char hex[16];
                snprintf(hex, sizeof(hex), "0x%s", value + 1);
                // The lowest byte is the first component and the highest the last: "#FF804020"
                // gives about 0.125, 0.251, 0.502 and 1.0. A colour value that does not start with
                // # stays at four zeros.
                auto u = static_cast<uint32_t>(strtoul(hex, nullptr, 16));
                rgba[0] = static_cast<float>(u & 0xFF) / 255.0f;
                rgba[1] = static_cast<float>((u >> 8) & 0xFF) / 255.0f;
                rgba[2] = static_cast<float>((u >> 16) & 0xFF) / 255.0f;
                rgba[3] = static_cast<float>(u >> 24) / 255.0f;
            }
            floats.back().insert(floats.back().end(), rgba, rgba + 4);
        }
    }
    info->m_numParams = static_cast<int32_t>(params.size());
    info->m_pParams = params.empty() ? nullptr : new CLayerEffectParam[params.size()];
    for (size_t i = 0; i < params.size(); ++i) {
        CLayerEffectParam& param = info->m_pParams[i];
        // A plain copy of the struct hands the name over to the description, whose destructor
        // frees it. The local vectors hold bare pointers and free no strings.
        param = params[i];
        if (param.type == 4) {
            param.count = static_cast<int32_t>(texts[i].size());
            param.texts = new char*[texts[i].size() + 1];
            for (size_t j = 0; j < texts[i].size(); ++j) param.texts[j] = texts[i][j];
        } else {
            // Counts floats, not file entries: a parameter with a single colour entry has a count
            // of 4.
            param.count = static_cast<int32_t>(floats[i].size());
            param.floats = new float[floats[i].size() + 1];
            for (size_t j = 0; j < floats[i].size(); ++j) param.floats[j] = floats[i][j];
        }
    }
    info->m_bAffectsSingleLayerOnly = true;
    return info;
}

// Splits a colour word: 0x80FF0000 returns 0xFF0000 and sets alpha to 128 / 255, about 0.5.
uint32_t Colour(uint32_t word, float& alpha) {
    alpha = static_cast<float>(word >> 24) / 255.0f;
    return word & 0xFFFFFF;
}

// A counted list of record offsets at a file offset; each record of `size` bytes must lie in the
// file. An offset of 0 or a count of 0 or less is an empty list.
bool ReadAssetList(uint32_t listOffset, uint32_t size, std::vector<const uint8_t*>& out) {
    // The caller passes the same vector for tiles, sprites and sequences, so records from the
    // previous list are dropped first. What it receives are pointers into the game data, not
    // copies.
    out.clear();
    if (listOffset == 0) return true;
    if (!g_GameData.Contains(listOffset, 4)) {
        GameData_Fail("ROOM: a layer asset list at offset %u lies outside the file", listOffset);
        return false;
    }
    GameDataReader list(g_GameData, listOffset, g_GameData.Length() - listOffset, "layer asset list");
    uint32_t count = list.Count(4);
    for (uint32_t i = 0; i < count && list.ok(); ++i) {
        const uint8_t* record = g_GameData.Resolve(list.U32(), size, "layer asset record");
        if (record == nullptr) return false;
        out.push_back(record);
    }
    return list.ok();
}

// Reads through memcpy because a record may lie at any byte position, where a direct read of a
// 4-byte value could be misaligned.
int32_t W(const uint8_t* at) {
    int32_t value;
    memcpy(&value, at, sizeof(value));
    return value;
}
float F(const uint8_t* at) {
    float value;
    memcpy(&value, at, sizeof(value));
    return value;
}

void AddBuilt(CRoom* room, CLayer* layer, CLayerElementBase* element) {
    // No instances are attached while a room is being read, so AddElementToLayer puts the element
    // at the front of the layer: records A, B, C end up in the list as C, B, A.
    element->m_id = g_State.currentElementId++;
    AddElementToLayer(room, layer, element, false);
}

// Reads the data after the effect entries according to the layer's type, with the reader standing
// at its start. Returns false for damaged data. Elements added before the damage was met stay on
// the layer, where CleanRoomLayers can find them.
bool BuildLayerElements(CRoom* room, CLayer* layer, int32_t type, GameDataReader& data) {
    switch (type) {
        case LAYER_TYPE_BACKGROUND: {
            const uint8_t* b =
                g_GameData.Resolve(data.FileOffset(), kBackgroundDataSize, "layer background data");
            if (b == nullptr) return false;
            auto* element = static_cast<CLayerBackgroundElement*>(GetNewElement(LAYER_ELEMENT_BACKGROUND));
            auto* background = new CBackKF2();
            background->xscale = background->yscale = 1.0f;
            background->visible = W(b) != 0;
            background->foreground = W(b + 0x04) != 0;
            background->index = W(b + 0x08);
            background->htiled = W(b + 0x0C) != 0;
            background->vtiled = W(b + 0x10) != 0;
            background->stretch = W(b + 0x14) != 0;
            // The colour word supplies both fields: the low 24 bits become the blend and the high
            // byte sets alpha through the reference argument.
            background->blend =
                static_cast<int32_t>(Colour(static_cast<uint32_t>(W(b + 0x18)), background->alpha));
            background->imageIndex = F(b + 0x1C);
            background->imageSpeed = F(b + 0x20);
            background->speedType = W(b + 0x24);
            element->m_pBackground = background;
            element->m_pName = layer->m_pName;
            AddBuilt(room, layer, element);
            return true;
        }
        case LAYER_TYPE_INSTANCE: {
            uint32_t count = data.Count(4);
            for (uint32_t i = 0; i < count && data.ok(); ++i) {
                auto* element = static_cast<CLayerInstanceElement*>(GetNewElement(LAYER_ELEMENT_INSTANCE));
                element->m_instanceID = data.S32();
                AddBuilt(room, layer, element);
            }
            return data.ok();
        }
        case LAYER_TYPE_ASSET: {
            uint32_t tiles = data.U32(), sprites = data.U32(), sequences = data.U32();
            if (!data.ok()) return false;
            std::vector<const uint8_t*> records;
            if (!ReadAssetList(tiles, kTileRecordSize, records)) return false;
            for (const uint8_t* t : records) {
                auto* element = static_cast<CLayerTileElement*>(GetNewElement(LAYER_ELEMENT_TILE));
                element->m_visible = true;
                element->m_x = static_cast<float>(W(t));
                element->m_y = static_cast<float>(W(t + 0x04));
                element->m_index = W(t + 0x08);
                element->m_xo = W(t + 0x0C);
                element->m_yo = W(t + 0x10);
                element->m_w = W(t + 0x14);
                element->m_h = W(t + 0x18);
                // The words at 0x1C and 0x20 are skipped. The record has the layout of
                // SRoomTileRecord, where they are depth and id; here the layer gives the depth and
                // AddBuilt gives the id.
                element->m_xscale = F(t + 0x24);
                element->m_yscale = F(t + 0x28);
                element->m_blend = Colour(static_cast<uint32_t>(W(t + 0x2C)), element->m_alpha);
                element->m_reserved = 0.0f;
                AddBuilt(room, layer, element);
            }
            if (!ReadAssetList(sprites, kAssetRecordSize, records)) return false;
            for (const uint8_t* r : records) {
                auto* element = static_cast<CLayerSpriteElement*>(GetNewElement(LAYER_ELEMENT_SPRITE));
                element->m_pName = g_GameData.String(static_cast<uint32_t>(W(r)), "layer sprite name");
                element->m_spriteIndex = W(r + 0x04);
                element->m_x = static_cast<float>(W(r + 0x08));
                element->m_y = static_cast<float>(W(r + 0x0C));
                element->m_imageScaleX = F(r + 0x10);
                element->m_imageScaleY = F(r + 0x14);
                element->m_imageBlend = Colour(static_cast<uint32_t>(W(r + 0x18)), element->m_imageAlpha);
                element->m_imageSpeed = F(r + 0x1C);
                element->m_speedType = W(r + 0x20);
                element->m_imageIndex = F(r + 0x24);
                // The playback position has to start at the same image as the index, as it does in
                // DuplicateRoomLayers.
                element->m_sequencePos = element->m_imageIndex;
                element->m_imageAngle = F(r + 0x28);
                AddBuilt(room, layer, element);
            }
            if (!ReadAssetList(sequences, kAssetRecordSize, records)) return false;
            for (const uint8_t* r : records) {
                auto* element = static_cast<CLayerSequenceElement*>(GetNewElement(LAYER_ELEMENT_SEQUENCE));
                element->m_pName = g_GameData.String(static_cast<uint32_t>(W(r)), "layer sequence name");
                element->m_sequenceIndex = W(r + 0x04);
                element->m_x = static_cast<float>(W(r + 0x08));
                element->m_y = static_cast<float>(W(r + 0x0C));
                element->m_imageScaleX = F(r + 0x10);
                element->m_imageScaleY = F(r + 0x14);
                element->m_imageBlend = Colour(static_cast<uint32_t>(W(r + 0x18)), element->m_imageAlpha);
                element->m_scaleSpeed = F(r + 0x1C);
                element->m_speedType = W(r + 0x20);
                element->m_headPosition = F(r + 0x24);
                element->m_imageAngle = F(r + 0x28);
                AddBuilt(room, layer, element);
            }
            // A bad name offset does not stop the loops above, so failures recorded along the way
            // are picked up here.
            return !GameData_Failed();
        }
        case LAYER_TYPE_TILE: {
            int32_t tileset = data.S32();
            int32_t width = data.S32();
            int32_t height = data.S32();
            if (!data.ok()) return false;
            // A tile layer without a tileset gets no element, and this counts as success.
            if (tileset < 0) return true;
            // Worked out in 64 bits, as 70000 x 70000 cells would not fit in 32. The byte count
            // tested below fits as well, even for the largest two sizes. A width or height of 0 or
            // less counts as no cells.
            uint64_t cells =
                width > 0 && height > 0 ? static_cast<uint64_t>(width) * static_cast<uint64_t>(height) : 0;
            if (cells * 4 > data.Remaining()) {
                GameData_Fail("ROOM: a tilemap of %d x %d cells runs past the end of the file", width,
                              height);
                return false;
            }
            auto* element = static_cast<CLayerTilemapElement*>(GetNewElement(LAYER_ELEMENT_TILEMAP));
            element->m_backgroundIndex = tileset;
            element->m_mapWidth = cells == 0 ? 0 : width;
            element->m_mapHeight = cells == 0 ? 0 : height;
            // The grid is used in place, inside the game data, and ReleaseRuntimeAndKindData
            // leaves it unfreed for that reason. A map with no cells gets a size of 0 x 0, so
            // HasCells is false whatever the pointer holds.
            element->m_pTiles = reinterpret_cast<uint32_t*>(g_GameData.Base() + data.FileOffset());
            element->m_pName = layer->m_pName;
            AddBuilt(room, layer, element);
            return true;
        }
        default:
            return true;
    }
}

}  // namespace

// Reads the list of layer records at a file offset into the room. An offset of 0 means a room
// without layers and succeeds. On failure an error has been recorded, and the layers read so far
// stay in the room.
bool BuildRoomLayers(CRoom* room, uint32_t layerListOffset) {
    Init();
    if (room == nullptr || layerListOffset == 0) return true;
    if (!g_GameData.Contains(layerListOffset, 4)) {
        GameData_Fail("ROOM: the layer list at offset %u lies outside the file", layerListOffset);
        return false;
    }
    GameDataReader list(g_GameData, layerListOffset, g_GameData.Length() - layerListOffset,
                        "room layer list");
    uint32_t count = list.Count(4);
    for (uint32_t i = 0; i < count && list.ok(); ++i) {
        uint32_t offset = list.U32();
        if (!g_GameData.Contains(offset, kLayerHeaderSize) || offset == 0) {
            GameData_Fail("ROOM: a layer record at offset %u lies outside the file", offset);
            return false;
        }
        GameDataReader record(g_GameData, offset, g_GameData.Length() - offset, "room layer record");
        CLayer* layer = ThePools().layers.Get();
        uint32_t nameOffset = record.U32();
        // The name points into the game data. The const is cast away because the same field can
        // hold an owned string, and MemoryInWad tells the two apart when the name is to be freed.
        layer->m_pName = const_cast<char*>(g_GameData.String(nameOffset, "layer name"));
        layer->m_id = record.S32();
        int32_t type = record.S32();
        layer->m_depth = record.S32();
        layer->m_xoffset = record.F32();
        layer->m_yoffset = record.F32();
        layer->m_hspeed = record.F32();
        layer->m_vspeed = record.F32();
        layer->m_visible = record.S32() != 0;
        layer->m_effectEnabled = layer->m_effectToBeEnabled = record.S32() != 0;
        uint32_t effectType = record.U32();
        uint32_t entries = record.Count(kEffectEntrySize);
        // A name offset of 0 is a layer without a name and is fine; an offset that leads to no
        // string means damage.
        bool ok = record.ok() && (nameOffset == 0 || layer->m_pName != nullptr);
        if (ok && effectType != 0) {
            const char* typeName = g_GameData.String(effectType, "layer effect type");
            ok = typeName != nullptr;
            if (ok) {
                // The effect entries get a reader of their own, limited to their bytes, and the
                // record reader does not move. It is skipped past the entries below, so that it
                // stands at the data for the layer's type.
                GameDataReader effect(g_GameData, record.FileOffset(), entries * kEffectEntrySize,
                                      "layer effects");
                layer->m_pEffectInfo = ReadEffectInfo(typeName, effect, entries);
            }
        }
        if (ok) {
            record.Skip(entries * kEffectEntrySize);
            ok = record.ok() && BuildLayerElements(room, layer, type, record);
        }
        if (ok && type == LAYER_TYPE_EFFECT && layer->m_pEffectInfo != nullptr) {
            layer->m_pEffectInfo->m_bAffectsSingleLayerOnly = false;
        }
        // The layer is inserted even when its record is damaged. The room then owns it and
        // CleanRoomLayers can return it to the pool.
        InsertLayerIntoActiveList(room, layer);
        // Keeps ids given out later by AddLayer above the ones found in the file.
        if (layer->m_id > g_State.layerIdWatermark) g_State.layerIdWatermark = layer->m_id;
        if (!ok) {
            // An error recorded closer to the cause is kept; the general message is for failures
            // that left none.
            if (!GameData_Failed()) GameData_Fail("ROOM: the layer record at offset %u is damaged", offset);
            return false;
        }
    }
    return list.ok();
}

}  // namespace CLayerManager
