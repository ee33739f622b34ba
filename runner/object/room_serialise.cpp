// A room's part of the game-state save: its settings, eight old-style backgrounds and eight views,
// its old-style tiles, its layers with their background, tilemap, sprite and tile elements, and
// its two instance lists. The reader builds a fresh room and refuses counts, sizes and indices
// that the bytes or the tables cannot hold.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/gc_state.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/data/buffer.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_serialise.h"
#include "runner/object/save_reader.h"

namespace {

// The fewest bytes each kind of record takes, which bounds the counts a save may claim.
constexpr int32_t kTileBytes = 14 * 4;
// Twelve fixed fields and the four element counts; the name comes on top, so this stays a lower
// bound.
constexpr int32_t kLayerBytes = 16 * 4;
constexpr int32_t kBackgroundBytes = 13 * 4;
// Seven fixed fields and one word for the name. Cells are left out because a tilemap may be saved
// without them.
constexpr int32_t kTilemapBytes = 8 * 4;
constexpr int32_t kSpriteBytes = 10 * 4;
constexpr int32_t kTileElementBytes = 13 * 4;
constexpr int32_t kInstanceBytes = 46 * 4;
constexpr int32_t kMostItems = 1 << 22;
// 67,108,864 cells, which is 256 MiB at four bytes each.
constexpr int32_t kMostTilemapCells = 1 << 26;

// The save carries no field tags: the order of these calls is the format. ReadBackground must take
// the same fields in the same order, and so must the reader of every other pair below.
void WriteBackground(SaveWriter& out, const CBackKF& b) {
    out.Bool(b.visible);
    out.Bool(b.foreground);
    out.S32(b.index);
    out.F32(b.x);
    out.F32(b.y);
    out.Bool(b.htiled);
    out.Bool(b.vtiled);
    out.F32(b.hspeed);
    out.F32(b.vspeed);
    out.F32(b.xscale);
    out.F32(b.yscale);
    out.S32(b.blend);
    out.F32(b.alpha);
}

void ReadBackground(SaveReader& in, CBackKF& b) {
    b.visible = in.Bool();
    b.foreground = in.Bool();
    b.index = in.S32();
    b.x = in.F32();
    b.y = in.F32();
    b.htiled = in.Bool();
    b.vtiled = in.Bool();
    b.hspeed = in.F32();
    b.vspeed = in.F32();
    b.xscale = in.F32();
    b.yscale = in.F32();
    b.blend = in.S32();
    b.alpha = in.F32();
}

void WriteView(SaveWriter& out, const CViewKF& v) {
    out.Bool(v.visible);
    out.Truncated(v.xview);
    out.Truncated(v.yview);
    out.Truncated(v.wview);
    out.Truncated(v.hview);
    for (int32_t value : {v.xport, v.yport, v.wport, v.hport}) out.S32(value);
    out.F32(v.angle);
    for (int32_t value : {v.hborder, v.vborder, v.hspeed, v.vspeed, v.object, v.surfaceId, v.cameraId})
        out.S32(value);
}

void ReadView(SaveReader& in, CViewKF& v) {
    v.visible = in.Bool();
    for (float* field : {&v.xview, &v.yview, &v.wview, &v.hview}) *field = static_cast<float>(in.S32());
    for (int32_t* field : {&v.xport, &v.yport, &v.wport, &v.hport}) *field = in.S32();
    v.angle = in.F32();
    for (int32_t* field :
         {&v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.object, &v.surfaceId, &v.cameraId})
        *field = in.S32();
}

void WriteTile(SaveWriter& out, const RTile& t) {
    out.F32(t.x);
    out.F32(t.y);
    for (int32_t value : {t.index, t.xo, t.yo, t.w, t.h}) out.S32(value);
    out.F32(t.depth);
    out.S32(t.id);
    out.F32(t.xscale);
    out.F32(t.yscale);
    out.S32(t.blend);
    out.F32(t.alpha);
    out.Bool(t.visible);
}

void ReadTile(SaveReader& in, RTile& t) {
    t.x = in.F32();
    t.y = in.F32();
    for (int32_t* field : {&t.index, &t.xo, &t.yo, &t.w, &t.h}) *field = in.S32();
    t.depth = in.F32();
    t.id = in.S32();
    t.xscale = in.F32();
    t.yscale = in.F32();
    t.blend = in.S32();
    t.alpha = in.F32();
    t.visible = in.Bool();
}

void WriteBackgroundElement(SaveWriter& out, const CBackKF2& b) {
    out.Bool(b.visible);
    out.Bool(b.foreground);
    out.S32(b.index);
    out.Bool(b.htiled);
    out.Bool(b.vtiled);
    out.F32(b.xscale);
    out.F32(b.yscale);
    out.Bool(b.stretch);
    out.S32(b.blend);
    out.F32(b.alpha);
    out.F32(b.imageIndex);
    out.F32(b.imageSpeed);
    out.S32(b.speedType);
}

void ReadBackgroundElement(SaveReader& in, CBackKF2& b) {
    b.visible = in.Bool();
    b.foreground = in.Bool();
    b.index = in.S32();
    b.htiled = in.Bool();
    b.vtiled = in.Bool();
    b.xscale = in.F32();
    b.yscale = in.F32();
    b.stretch = in.Bool();
    b.blend = in.S32();
    b.alpha = in.F32();
    b.imageIndex = in.F32();
    b.imageSpeed = in.F32();
    b.speedType = in.S32();
}

// A layer's script as saved: the script index, or -1 for a method.
int32_t ScriptWord(const RValue& value) {
    // The loader turns this word into a plain number, so a method does not come back after a load.
    return value.Kind() == VALUE_STRUCT ? -1 : INT32_RValue(&value);
}

RValue NumberValue(int32_t number) {
    RValue value;
    value.val = number;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    return value;
}

template <typename Element>
int32_t CountOf(const CLayer* layer, int32_t kind) {
    int32_t count = 0;
    for (const CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext)
        count += e->m_type == kind;
    return count;
}

// Writes the count and then the matching records in list order. Both walks use the same test on
// m_type, so count and records agree. The cast is unchecked: kind must be the one that belongs to
// Element.
template <typename Element, typename Write>
void WriteElements(SaveWriter& out, const CLayer* layer, int32_t kind, Write write) {
    out.S32(CountOf<Element>(layer, kind));
    for (const CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
        if (e->m_type == kind) write(*static_cast<const Element*>(e));
    }
}

// Element names are not the elements' own (those of the game data live as long as it does): a
// loaded name is kept for the program's life, once per distinct text.
const char* KeptElementName(const std::string& name) {
    // The set is never destroyed, and its nodes do not move when others are inserted, so a
    // returned pointer stays valid while further names arrive.
    static auto* names = new std::set<std::string>();
    return names->insert(name).first->c_str();
}

// A loaded instance's flags say which list holds it and what the engine's queues and counters
// know of it: those bits follow the list it is read into and the room it joins, whatever the
// save says.
void SettleLoadedFlags(CInstance* instance, bool active) {
    uint32_t& flags = instance->m_Instflags;
    flags &= ~(INSTANCE_IN_COLLISION_TREE | INSTANCE_PROVISIONALLY_DEAD | INSTANCE_DESTROY_ON_CONFIRM |
               INSTANCE_OBJECT_CHANGED | INSTANCE_ON_DEACTIVATED_LIST);
    // A record in the active list whose saved flags claim it is deactivated ends up without the
    // bit, and the reverse case ends up with it.
    if (!active) flags |= INSTANCE_ON_DEACTIVATED_LIST;
}

}  // namespace

// Also serves rooms that were only partly read: DeSerialise links each instance into one of the
// two lists even when its record fails, so clearing both lists reaches them all.
void Room_Discard(CRoom* room) {
    room->ClearInstances();
    room->ClearDeactiveInstances();
    delete room;
}

// ---------------------------------------------------------------------------------------------
// Layers

void CLayer::Serialize(IBuffer* buffer) const {
    // The room calls this in the middle of its own record; this writer goes on at the buffer's
    // current position, so the layer lands right after what the room has written.
    SaveWriter out(buffer);
    out.S32(m_id);
    out.Text(m_pName);
    out.S32(m_depth);
    out.F32(m_xoffset);
    out.F32(m_yoffset);
    out.F32(m_hspeed);
    out.F32(m_vspeed);
    out.Bool(m_visible);
    out.Bool(m_dynamic);
    out.S32(ScriptWord(m_beginScript));
    out.S32(ScriptWord(m_endScript));
    // Undefined and struct effects share the -1, which leaves the loader a single test for no
    // effect.
    uint32_t effectKind = m_effect.Kind();
    out.S32(effectKind == VALUE_UNDEFINED || effectKind == VALUE_STRUCT ? -1 : INT32_RValue(&m_effect));
    out.S32(m_shaderID);
    // Four blocks follow, one per kind, each with its own count, and DeSerializeLayer reads them
    // in this order. How elements of different kinds were interleaved in the list is not saved,
    // and elements of other kinds are not written.
    WriteElements<CLayerBackgroundElement>(
        out, this, LAYER_ELEMENT_BACKGROUND, [&out](const CLayerBackgroundElement& e) {
            // An element without a background still writes a full default record, because the
            // count has already included it.
            CBackKF2 none;
            WriteBackgroundElement(out, e.m_pBackground != nullptr ? *e.m_pBackground : none);
        });
    WriteElements<CLayerTilemapElement>(
        out, this, LAYER_ELEMENT_TILEMAP, [&out](const CLayerTilemapElement& e) {
            out.S32(e.m_backgroundIndex);
            out.Text(e.m_pName);
            out.F32(e.m_x);
            out.F32(e.m_y);
            // Without cells both dimensions are saved as 0, so the loader expects no cell words. A
            // 3 by 2 map with cells writes 3, 2, the frame, six words and then the mask.
            const bool cells = e.HasCells();
            out.S32(cells ? e.m_mapWidth : 0);
            out.S32(cells ? e.m_mapHeight : 0);
            out.F32(e.m_frame);
            if (cells) {
                // Widened before multiplying: 65536 by 65536 would overflow 32 bits.
                const int64_t n = static_cast<int64_t>(e.m_mapWidth) * e.m_mapHeight;
                for (int64_t i = 0; i < n; ++i) out.U32(e.m_pTiles[i]);
            }
            out.U32(e.m_tiledataMask);
        });
    WriteElements<CLayerSpriteElement>(out, this, LAYER_ELEMENT_SPRITE, [&out](const CLayerSpriteElement& e) {
        out.S32(e.m_spriteIndex);
        out.F32(e.m_imageSpeed);
        out.S32(e.m_speedType);
        out.F32(e.m_imageScaleX);
        out.F32(e.m_imageScaleY);
        out.F32(e.m_imageAngle);
        out.U32(e.m_imageBlend);
        out.F32(e.m_imageAlpha);
        out.F32(e.m_x);
        out.F32(e.m_y);
    });
    WriteElements<CLayerTileElement>(out, this, LAYER_ELEMENT_TILE, [&out](const CLayerTileElement& e) {
        out.Bool(e.m_visible);
        out.S32(e.m_index);
        out.F32(e.m_x);
        out.F32(e.m_y);
        out.S32(e.m_w);
        out.S32(e.m_h);
        out.F32(e.m_xscale);
        out.F32(e.m_yscale);
        out.F32(e.m_reserved);
        out.U32(e.m_blend);
        out.F32(e.m_alpha);
        out.S32(e.m_xo);
        out.S32(e.m_yo);
    });
}

namespace CLayerManager {

bool DeSerializeLayer(CRoom* room, IBuffer* buffer) {
    SaveReader in(buffer);
    const int32_t id = in.S32();
    const std::string name = in.Text();
    const int32_t depth = in.S32();
    // The last exit at which no layer exists yet. From here on a failure leaves a layer behind
    // that the room has to own.
    if (!in.ok()) return false;
    // Made without a room and linked further down, once its own fields are set. The saved id
    // replaces the one it has from its creation.
    CLayer* layer = AddLayer(nullptr, depth, name.c_str());
    layer->m_id = id;
    layer->m_xoffset = in.F32();
    layer->m_yoffset = in.F32();
    layer->m_hspeed = in.F32();
    layer->m_vspeed = in.F32();
    layer->m_visible = in.Bool();
    layer->m_dynamic = in.Bool();
    layer->SetBeginScript(NumberValue(in.S32()));
    layer->SetEndScript(NumberValue(in.S32()));
    // -1 is no effect: a saved effect struct does not survive the save.
    const int32_t effect = in.S32();
    RValue effectValue = NumberValue(effect);
    layer->SetEffect(effect == -1 ? nullptr : &effectValue);
    layer->m_shaderID = in.S32();
    // Linked before the check below, so that a layer whose fields were cut short still belongs to
    // the room and goes when the room is discarded.
    if (room != nullptr) InsertLayerIntoActiveList(room, layer);
    if (!in.ok()) return false;

    // The record size lets the reader refuse a count that the rest of the save cannot hold: 520
    // bytes have space for ten background records of 52 bytes, not eleven.
    int32_t count = in.Count("a background element count", kBackgroundBytes, kMostItems);
    // Testing the reader on each round ends the loop soon after damaged input instead of running
    // through the whole claimed count. The element being read at that moment is still added to the
    // layer.
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        auto* background = new CBackKF2();
        ReadBackgroundElement(in, *background);
        CLayerBackgroundElement* element = GetNewBackgroundElement();
        element->m_pBackground = background;
        AddNewElement(room, layer, element, false);
    }
    count = in.Count("a tilemap element count", kTilemapBytes, kMostItems);
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        const int32_t tileset = in.S32();
        const std::string elementName = in.Text();
        const float x = in.F32(), y = in.F32();
        const int32_t width = in.S32(), height = in.S32();
        const float frame = in.F32();
        const int64_t cells = static_cast<int64_t>(width) * height;
        // Must come before the allocation, so that a claimed size cannot ask for more memory than
        // the save backs up with bytes. Signs are tested apart from the product, since -2 by -3
        // gives a plausible 6. The cap is tested before the multiplication by 4, which could
        // overflow even 64 bits for the largest dimensions.
        if (in.ok() && (width < 0 || height < 0 || cells > kMostTilemapCells || cells * 4 > in.BytesLeft()))
            in.Fail("a tilemap larger than the save", cells);
        if (!in.ok()) break;
        // At least one word is requested, so a map of 0 cells does not depend on what calloc
        // returns for a size of zero.
        auto* words =
            static_cast<uint32_t*>(calloc(static_cast<size_t>(cells > 0 ? cells : 1), sizeof(uint32_t)));
        for (int64_t c = 0; c < cells; ++c) words[c] = in.U32();
        CLayerTilemapElement* element = GetNewTilemapElement();
        element->m_backgroundIndex = tileset;
        element->m_x = x;
        element->m_y = y;
        element->m_mapWidth = width;
        element->m_mapHeight = height;
        element->m_frame = frame;
        element->m_pTiles = words;
        // The mask follows the cells in the save, so it can be read only after all of them.
        element->m_tiledataMask = in.U32();
        AddNewElement(room, layer, element, false);
        // The local string ends with this round of the loop, hence the kept copy. An empty saved
        // name leaves the element's name alone.
        if (!elementName.empty()) element->m_pName = KeptElementName(elementName);
    }
    count = in.Count("a sprite element count", kSpriteBytes, kMostItems);
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        CLayerSpriteElement* element = GetNewSpriteElement();
        element->m_spriteIndex = in.S32();
        element->m_imageSpeed = in.F32();
        element->m_speedType = in.S32();
        element->m_imageScaleX = in.F32();
        element->m_imageScaleY = in.F32();
        element->m_imageAngle = in.F32();
        element->m_imageBlend = in.U32();
        element->m_imageAlpha = in.F32();
        element->m_x = in.F32();
        element->m_y = in.F32();
        AddNewElement(room, layer, element, false);
    }
    count = in.Count("a tile element count", kTileElementBytes, kMostItems);
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        CLayerTileElement* element = GetNewTileElement();
        element->m_visible = in.Bool();
        element->m_index = in.S32();
        element->m_x = in.F32();
        element->m_y = in.F32();
        element->m_w = in.S32();
        element->m_h = in.S32();
        element->m_xscale = in.F32();
        element->m_yscale = in.F32();
        element->m_reserved = in.F32();
        element->m_blend = in.U32();
        element->m_alpha = in.F32();
        element->m_xo = in.S32();
        element->m_yo = in.S32();
        // An id like every other element's, so that scripts can find the tile.
        AddNewElement(room, layer, element, false);
    }
    return in.ok();
}

}  // namespace CLayerManager

// ---------------------------------------------------------------------------------------------
// Rooms

void CRoom::Serialise(IBuffer* buffer) {
    // Refused before anything is written, so the buffer gets no part of such a room.
    if (m_physicsEnabled) {
        ZVError("ERROR: game_save unavailable for rooms using physics");
        return;
    }
    SaveWriter out(buffer);
    out.Text(m_pCaption);
    out.S32(m_width);
    out.S32(m_height);
    out.S32(m_speed);
    out.Bool(m_persistent);
    out.U32(m_colour);
    out.Bool(m_showColour);
    out.Text(m_pCreationCodeText);
    // Empty slots are written as defaults. Backgrounds and views have no count in the save, so the
    // loader relies on finding a record for each slot.
    const CBackKF defaultBackground;
    for (const CBackKF* background : m_pBackgrounds)
        WriteBackground(out, background != nullptr ? *background : defaultBackground);
    out.Bool(m_enableViews);
    const CViewKF defaultView;
    for (const CViewKF* view : m_pViews) WriteView(out, view != nullptr ? *view : defaultView);
    // The smaller of the two counts keeps the loop inside the vector and the written count true: a
    // field of 5 with 3 stored tiles saves 3.
    const int32_t tiles = std::min(m_tileCount, static_cast<int32_t>(m_Tiles.size()));
    out.S32(tiles);
    for (int32_t i = 0; i < tiles; ++i) WriteTile(out, m_Tiles[static_cast<size_t>(i)]);
    // The count comes from a field but the records from the list, so both must agree; otherwise
    // the loader would take the bytes that follow for something else. The same holds for the
    // instance lists below.
    out.S32(m_numLayers);
    for (const CLayer* layer = m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
        layer->Serialize(buffer);
    for (const SRoomInstanceList* list : {&m_Active, &m_Deactive}) {
        out.S32(list->m_Count);
        for (CInstance* instance = list->m_pFirst; instance != nullptr; instance = instance->m_pNext)
            instance->Serialise(buffer);
    }
}

// Meant for a fresh room: settings and tiles are replaced, but layers and instances are added to
// those already there. After false the room is partly filled and the caller has to dispose of it.
// With isCurrent the instances are also registered with the engine's lookups.
bool CRoom::DeSerialise(IBuffer* buffer, bool isCurrent) {
    SaveReader in(buffer);
    std::string caption = in.Text();
    ZVFree(m_pCaption);
    m_pCaption = ZVStrDup(caption.c_str());
    m_width = in.S32();
    m_height = in.S32();
    m_speed = in.S32();
    m_persistent = in.Bool();
    m_colour = in.U32();
    m_showColour = in.Bool();
    std::string code = in.Text();
    ZVFree(m_pCreationCodeText);
    // Empty code becomes null, unlike the caption, which becomes an empty string.
    m_pCreationCodeText = code.empty() ? nullptr : ZVStrDup(code.c_str());
    // The loop variable refers to the array slot itself, so a background created here is stored in
    // the room. The views below work the same way.
    for (CBackKF*& background : m_pBackgrounds) {
        if (background == nullptr) background = new CBackKF();
        ReadBackground(in, *background);
    }
    m_enableViews = in.Bool();
    for (CViewKF*& view : m_pViews) {
        if (view == nullptr) view = new CViewKF();
        ReadView(in, *view);
    }
    int32_t tiles = in.Count("a tile count", kTileBytes, kMostItems);
    m_Tiles.clear();
    m_tileCount = 0;
    if (tiles > 0) {
        m_Tiles.reserve(static_cast<size_t>(tiles));
        // Each tile keeps its saved id; the tile id counter stays as it was.
        for (int32_t i = 0; i < tiles && in.ok(); ++i) {
            RTile tile;
            ReadTile(in, tile);
            m_Tiles.push_back(tile);
        }
        // Taken from the vector and not from the saved count, so that it stays right when reading
        // stops early.
        m_tileCount = static_cast<int32_t>(m_Tiles.size());
    } else {
        m_Tiles.shrink_to_fit();
    }
    const int32_t layers = in.Count("a layer count", kLayerBytes, kMostItems);
    for (int32_t i = 0; i < layers && in.ok(); ++i) {
        // The layer was read through a reader of its own, so its failure has to be passed on to
        // this one to stop the loops that follow.
        if (!CLayerManager::DeSerializeLayer(this, buffer)) in.Abandon();
    }
    // The active list comes first, as in Serialise; the save has no mark that tells the lists
    // apart.
    for (bool active : {true, false}) {
        const int32_t count = in.Count("an instance count", kInstanceBytes, kMostItems);
        for (int32_t i = 0; i < count && in.ok(); ++i) {
            // Starts as a placeholder at 0, 0 with the dummy object; its record then fills it in.
            auto* instance = new CInstance(0, 0, 0, g_ObjectRegistry.dummyObjectIndex, false);
            if (g_GC.enabled) AddGlobalObject(instance);
            const bool read = instance->DeSerialise(buffer, false);
            // Has to follow the read, or the saved flags would undo it.
            SettleLoadedFlags(instance, active);
            if (active) {
                // Linked even if the read failed, so that the room owns the instance and
                // Room_Discard can free it. Only then is the failure passed on.
                InsertByDepth(instance);
            } else {
                AppendDeactive(instance);
            }
            if (!read) in.Abandon();
        }
    }
    if (!in.ok()) return false;
    if (isCurrent) PlaceLoadedInstances();
    return true;
}

// Makes the loaded instances known outside the room's own lists. It runs after the whole room has
// been read without error, so a damaged save leaves no entries in these tables. Deactivated
// instances get their id and layer entries but are not counted as marked, listed with their object
// or put in the collision tree.
void CRoom::PlaceLoadedInstances() {
    for (SRoomInstanceList* list : {&m_Active, &m_Deactive}) {
        for (CInstance* instance = list->m_pFirst; instance != nullptr; instance = instance->m_pNext) {
            // No second insert when the id already leads to this very instance.
            if (CInstance::Find(instance->i_id) != instance)
                CInstance::ms_ID2Instance.Insert(instance->i_id, instance);
            if (list == &m_Active) {
                // An instance saved while destroyed goes at the next removal of marked ones.
                if ((instance->m_Instflags & INSTANCE_MARKED) != 0) ++CInstance::ms_markedCount;
                if (instance->m_pObject != nullptr) instance->m_pObject->AddInstance(instance);
                // The flag must tell the truth before the insert: the instance is not in the tree
                // yet.
                instance->m_Instflags &= ~INSTANCE_IN_COLLISION_TREE;
                CollisionInsert(instance);
            }
            CLayerManager::AddInstance(this, instance);
        }
    }
    // Waits until both lists have been put on their layers.
    CLayerManager::BuildRoomLayerRuntimeData(this);
}

// The save does not contain the room's index, so the caller supplies it. Passing false for
// isCurrent keeps the instances out of the id map, the object lists and the collision tree.
CRoom* Room_DeSerialiseNew(IBuffer* buffer, int32_t index) {
    auto* room = new CRoom();
    room->m_index = index;
    if (room->DeSerialise(buffer, false)) return room;
    Room_Discard(room);
    return nullptr;
}
