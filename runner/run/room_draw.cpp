/*
 * Draws one frame of the running room. Draw_Room leads: it settles the application surface, runs
 * Pre-Draw on the window, places the views, draws the room once per visible view or once as a
 * whole, then runs Post-Draw, shows the application surface, and finishes with the GUI events and
 * the cursor sprite. DrawTheRoom puts the begin and end events around the room's contents, which
 * go out from the last layer to the first, or merged by depth when there are no layers. The other
 * draw events share one walk that takes the same layer order. Global state (the running event, the
 * display scales, the surface target) is changed around these calls and put back, so the order of
 * the steps matters.
 */
#include "runner/run/room_draw.h"

#include <algorithm>
#include <cmath>

#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/gc_state.h"
#include "runner/core/global_objects.h"
#include "runner/core/method_call.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/draw/effects.h"
#include "runner/draw/primitives.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/particles.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/tilemap_draw.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/render/camera_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/gui_view.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/render/window_views.h"
#include "runner/run/script_run.h"
#include "runner/run/sequence_draw.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

// Holds what outlives one call: the instance layer scripts run on, the application size of the
// last frame, the texture of the view surface being drawn to, and the time spent in clears and
// target resets.
RoomDrawState g_RoomDraw;

namespace {

constexpr int32_t kDrawEvent = 8;
// Any one of these bits is enough to keep an instance from being drawn, and UpdateViews uses the
// same mask to pass over instances a view should follow.
constexpr uint32_t kNotDrawn = INSTANCE_GONE_MASK;

RValue Real(double value) {
    RValue v;
    v.val = value;
    v.flags = 0;
    v.kind = VALUE_NUMBER;
    return v;
}

// The kind is tested before the pointer is followed, because pObj means something only when the
// value is a struct. A struct value with a null pointer is not a method.
bool IsMethod(const RValue& value) {
    return value.Kind() == VALUE_STRUCT && value.pObj != nullptr &&
           value.pObj->m_kind == OBJECT_KIND_SCRIPTREF;
}

// A builtin of the library called by name with one real argument or none (shader_set and
// shader_reset); nothing when it is not registered.
void CallBuiltin(const char* name, const double* argument) {
    // The name is resolved in two steps on each call, name to id and then id to routine. Either
    // step may come back empty, and then nothing is called.
    int32_t id = -1;
    if (!Code_Function_Find(name, &id)) return;
    const char* found = nullptr;
    TRoutine routine = nullptr;
    int32_t count = 0;
    Code_Function_GET_the_function(id, &found, &routine, &count);
    if (routine == nullptr) return;
    // The result starts as a real zero, so the release below has a valid value to work on even if
    // the routine writes nothing.
    RValue result = Real(0);
    RValue arg = Real(argument != nullptr ? *argument : 0.0);
    // Without an argument the routine gets a count of 0 and a null list, so the 0.0 put into arg
    // above is not passed on.
    routine(result, nullptr, nullptr, argument != nullptr ? 1 : 0, argument != nullptr ? &arg : nullptr);
    FREE_RValue(&result);
}

void SetLayerDepth(const CLayer* layer) {
    // A forced depth takes the place of the depths of all layers, and is written straight into the
    // transform state instead of going through the setter.
    if (CLayerManager::g_State.forceDepth) {
        g_Transform3D.depth = CLayerManager::g_State.forcedDepth;
    } else {
        GR_3D_Set_Depth(static_cast<float>(layer->m_depth));
    }
}

// The layer's effect, when it is on: its host's method called with the layer id as the event
// being drawn.
void EffectStep(CLayer* layer, const char* method, int32_t type, int32_t subtype) {
    if (!layer->m_effectEnabled) return;
    ZVObjectBase* host = EffectsManager::GetEffectFromRValue(&layer->m_effect);
    if (host == nullptr) return;
    // The running event is global, and this may happen while another event is under way, so the
    // three fields are saved here and put back after the call.
    int32_t savedObject = g_RunningEvent.objectIndex, savedType = g_RunningEvent.eventType,
            savedNumber = g_RunningEvent.eventNumber;
    g_RunningEvent.objectIndex = layer->m_id;
    g_RunningEvent.eventType = type;
    g_RunningEvent.eventNumber = subtype;
    RValue id{};
    id.val32 = layer->m_id;
    id.kind = VALUE_INT32;
    CallObjectFunc(host, method, 1, &id);
    g_RunningEvent.objectIndex = savedObject;
    g_RunningEvent.eventType = savedType;
    g_RunningEvent.eventNumber = savedNumber;
}

// A layer's begin and end steps: its effect, shader and script, and the reverse.
void LayerBegin(CLayer* layer, int32_t type, int32_t subtype) {
    // Effect, shader and script open in this order and LayerEnd closes them in reverse, so they
    // nest like brackets. A shader id of -1 means the layer has none, and both functions must test
    // it alike or a set would lack its reset.
    EffectStep(layer, "layer_begin", type, subtype);
    if (layer->m_shaderID != -1) {
        double shader = layer->m_shaderID;
        CallBuiltin("shader_set", &shader);
    }
    ExecuteLayerScript(layer->m_id, layer->m_beginScript, type, subtype);
}

// The end script still runs under the layer's shader. The effect's end method comes after the
// shader is reset, just as its begin method came before the shader was set.
void LayerEnd(CLayer* layer, int32_t type, int32_t subtype) {
    ExecuteLayerScript(layer->m_id, layer->m_endScript, type, subtype);
    if (layer->m_shaderID != -1) CallBuiltin("shader_reset", nullptr);
    EffectStep(layer, "layer_end", type, subtype);
}

// An instance without an object handles no event. The null test also has to come first because the
// object is followed right after it.
inline bool HandlesEvent(const CInstance* instance, int32_t type, int32_t subtype) {
    return instance->m_pObject != nullptr && instance->m_pObject->HasEventRecursive(type, subtype);
}

// The event walks' shared state: the window clear Pre-Draw owes before its first event.
struct EventRun {
    int32_t type, subtype;
    // Whether a layer's depth is set before its handlers run: on for the events run through
    // ExecuteDrawEvent, off for Pre-Draw.
    bool setDepth;
    bool clearPending;
    // Tells the caller whether the owed clear was done. It stays false when no drawable instance
    // handled the event, and Draw_Room then sees to the clear itself.
    bool cleared = false;

    // The clear waits for the first instance that is drawable and handles the event. With three
    // handlers, the first one clears and lowers the flag, and the other two draw over what is
    // there.
    void Run(CInstance* instance) {
        if (!InstanceDrawable(instance) || !HandlesEvent(instance, type, subtype)) return;
        if (clearPending) {
            GR_Draw_Clear(GR_Window_Get_Color());
            clearPending = false;
            cleared = true;
        }
        Perform_Event(instance, instance, type, subtype);
    }
};

void RunOnRoom(CRoom* room, EventRun& run) {
    for (CInstance* instance = room->m_Active.m_pLast; instance != nullptr;) {
        // The link is read before the event runs, because the handler may take its own instance
        // off the list.
        CInstance* previous = instance->m_pPrev;
        run.Run(instance);
        instance = previous;
    }
}

// Goes from the last layer to the first, skipping hidden layers together with their begin and end
// steps. A visible layer gets both steps even if none of its instances handles the event.
void FullWalk(CRoom* room, EventRun& run) {
    for (CLayer* layer = room->m_pLastLayer; layer != nullptr; layer = layer->m_pPrev) {
        if (!layer->m_visible) continue;
        LayerBegin(layer, run.type, run.subtype);
        // Set after the begin step, so the handlers start at the layer's depth whatever the
        // layer's script or effect did to it.
        if (run.setDepth) SetLayerDepth(layer);
        for (CLayerElementBase* element = layer->m_pFirstElement; element != nullptr;) {
            CLayerElementBase* next = element->m_pNext;
            // The walk of a layer ends at the first element that is not an instance, and below at
            // the first deactivated instance, so the order of the element list decides which
            // handlers run. Both breaks leave only the inner loop, and the layer's end step still
            // follows.
            if (element->m_type != LAYER_ELEMENT_INSTANCE) break;
            CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
            if (instance != nullptr) {
                if ((instance->m_Instflags & INSTANCE_DEACTIVATED) != 0) break;
                run.Run(instance);
            }
            element = next;
        }
        LayerEnd(layer, run.type, run.subtype);
    }
}

// The draw events other than Draw: every handler with its layer's steps around it, or only the
// one layer when a single instance handles the event, or nothing when none does (while no layer
// script has ever run).
bool RunDrawEvent(tagZVRECT_F area, EventRun& run) {
    // The area is stored before the room is looked at, so CurrentExtents gives this area to code
    // run by the event. The call after the four writes marks them as changed.
    g_DeviceState.roomExtents[0] = area.left;
    g_DeviceState.roomExtents[1] = area.top;
    g_DeviceState.roomExtents[2] = area.right;
    g_DeviceState.roomExtents[3] = area.bottom;
    DirtyRoomExtents();
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return false;
    // A room without layers has no layer steps and no layer depth to set, so the handlers run
    // straight off the room's active list.
    if (room->m_pFirstLayer == nullptr) {
        RunOnRoom(room, run);
        return run.cleared;
    }
    // The shortcuts below skip whole layers, which would also skip their scripts. They therefore
    // stop once the script instance exists. The range tests protect the two table lookups, and a
    // type or subtype outside them goes to the full walk.
    if (g_RoomDraw.scriptInstance == nullptr && run.type >= 0 && run.type < kEventTypeCount &&
        run.subtype >= 0 && run.subtype < kEventSubtypeSlots) {
        int32_t count = g_ObjectLists.obj_numb_event[run.type][run.subtype];
        const int32_t* objects = obj_has_event[run.type][run.subtype].objects;
        // Returning false here also tells Pre-Draw that the window has not been cleared.
        if (count <= 0 || objects == nullptr) return false;
        auto firstLive = [](CObjectKF* object) -> CInstance* {
            if (object == nullptr || object->m_Instances.m_pFirst == nullptr) return nullptr;
            CInstance* instance = object->m_Instances.m_pFirst->m_pObj;
            if (instance == nullptr ||
                (instance->m_Instflags & (INSTANCE_MARKED | INSTANCE_PROVISIONALLY_DEAD)) != 0)
                return nullptr;
            return instance;
        };
        if (count == 1) {
            CObjectKF* object = Object_Data(objects[0]);
            CInstance* instance = firstLive(object);
            if (instance == nullptr) return false;
            // With one object and one instance only that instance's layer is visited. With two
            // instances of the object this test fails and control falls through to the full walk,
            // as they may be on different layers.
            if (object->m_Instances.m_pFirst->m_pNext == nullptr) {
                CLayer* layer = CLayerManager::GetLayerFromID(room, instance->m_nLayerID);
                // A hidden or missing layer ends the event here, in line with the full walk, which
                // skips hidden layers.
                if (layer == nullptr || !layer->m_visible) return false;
                // The begin step may run the first layer script of the game and so create the
                // script instance. This event still finishes on the short path, and the next one
                // takes the full walk.
                LayerBegin(layer, run.type, run.subtype);
                // Tested after the begin step, whose script or effect may have changed the
                // instance. The layer's end step runs whatever the answer is.
                if (InstanceDrawable(instance) && HandlesEvent(instance, run.type, run.subtype)) {
                    if (run.setDepth) SetLayerDepth(layer);
                    run.Run(instance);
                }
                LayerEnd(layer, run.type, run.subtype);
                return run.cleared;
            }
        } else {
            bool any = false;
            // One object with a live instance is enough to need the full walk, so the search stops
            // at the first one found.
            for (int32_t i = 0; i < count && !any; ++i) any = firstLive(Object_Data(objects[i])) != nullptr;
            if (!any) return false;
        }
    }
    FullWalk(room, run);
    return run.cleared;
}

// An instance's draw as one of a run of simple draws (the walk's instances one after another).
void DrawInstance(CInstance* instance, SimpleQuadRun& quads) {
    if (HandlesEvent(instance, kDrawEvent, DRAW_EVENT_DRAW)) {
        // The quads gathered so far are closed before the handler runs, because whatever it draws
        // has to land on top of them.
        quads.Close();
        // The instance is announced to the skeleton code only for the length of its own draw
        // event.
        CSkeletonSprite::ms_drawInstance = instance;
        Perform_Event(instance, instance, kDrawEvent, DRAW_EVENT_DRAW);
        CSkeletonSprite::ms_drawInstance = nullptr;
        return;
    }
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    if (sprite == nullptr) return;
    // An instance with its own draw event has returned above, so this is the default drawing of
    // the sprite. A simple transform can join the open run of quads. Any other one closes the run
    // first, which keeps the instances in list order.
    if ((instance->m_Instflags & INSTANCE_SIMPLE_TRANSFORM) != 0) {
        sprite->DrawSimple(instance, quads);
    } else {
        quads.Close();
        sprite->Draw(instance);
    }
}

void DrawInstance(CInstance* instance) {
    // For callers that draw one instance by itself: the run belongs to this call alone, so it
    // shares nothing with the instances before or after.
    SimpleQuadRun single(1);
    DrawInstance(instance, single);
}

void DrawLayerInstanceElement(CLayerElementBase* element, SimpleQuadRun& quads) {
    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
    // The object test matters: HandlesEvent merely answers false for an instance without an
    // object, and its sprite would then be drawn by default.
    if (!InstanceDrawable(instance) || instance->m_pObject == nullptr) return;
    DrawInstance(instance, quads);
}

// Whether the rectangle (x, y) to (x + w, y + h), ordered for negative sizes, touches the area.
bool Touches(tagZVRECT_F area, float x, float y, float w, float h) {
    // A negative size puts the far corner on the other side: x 100 with w -32 covers 68 to 100.
    // The comparisons below include the edges, so a rectangle that ends exactly on the area's
    // border counts as touching.
    float left = std::min(x, x + w), right = std::max(x, x + w);
    float top = std::min(y, y + h), bottom = std::max(y, y + h);
    return area.right >= left && area.bottom >= top && right >= area.left && bottom >= area.top;
}

// Returns a copy, so the result can be handed to functions such as DrawTheRoom that write the same
// four fields.
tagZVRECT_F CurrentExtents() {
    return {g_DeviceState.roomExtents[0], g_DeviceState.roomExtents[1], g_DeviceState.roomExtents[2],
            g_DeviceState.roomExtents[3]};
}

// The time the clear takes is added to a running total, not stored, so several clears in one frame
// add up.
void ClearTimed(uint32_t colour, int32_t flags) {
    int64_t start = Timing_Time();
    Graphics::Clear(colour, 1.0f, 0, flags);
    g_RoomDraw.glSleepTime += Timing_Time() - start;
}

void SetDisplayArea(float w, float h) {
    GR_D3D_Set_View_Port(0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h));
}

}  // namespace

void FINALIZE_Room_Draw() {
    CInstance* instance = g_RoomDraw.scriptInstance;
    // The global pointer is dropped before the instance is let go, so a second call finds null and
    // returns, and a layer script run later would create a new instance.
    g_RoomDraw.scriptInstance = nullptr;
    if (instance == nullptr) return;
    // With the collector on it is let go and the collector frees it, maybe after the objects are
    // gone: it sits on no object list, so it forgets its object first.
    if (g_GC.enabled) {
        instance->m_pObject = nullptr;
        RemoveGlobalObject(instance);
    } else {
        delete instance;
    }
}

// Null gives false, so the element walks can pass an instance pointer without testing it first.
bool InstanceDrawable(const CInstance* instance) {
    return instance != nullptr && (instance->m_Instflags & INSTANCE_VISIBLE) != 0 &&
           (instance->m_Instflags & kNotDrawn) == 0;
}

void ExecuteLayerScript(int32_t layerId, const RValue& script, int32_t type, int32_t subtype) {
    bool method = IsMethod(script);
    int32_t index = -1;
    if (!method) {
        uint32_t kind = script.Kind();
        // A value that is neither a method nor a number means the layer has no script, and so does
        // the index -1 below. Both return before the running event is touched, so there is nothing
        // to restore.
        if (kind != VALUE_NUMBER && kind != VALUE_INT32 && kind != VALUE_INT64 && kind != VALUE_BOOL) return;
        index = ZVGetInt32(&script, 0);
        if (index == -1) return;
    }
    int32_t savedObject = g_RunningEvent.objectIndex, savedType = g_RunningEvent.eventType,
            savedNumber = g_RunningEvent.eventNumber;
    g_RunningEvent.objectIndex = layerId;
    g_RunningEvent.eventType = type;
    g_RunningEvent.eventNumber = subtype;
    RValue result = Real(0);
    if (method) {
        // A method is called with the shared dummy instance as its caller and does not need the
        // script instance made below.
        Call_RValue(g_CM.DummyInstance(), &result, &script, 0, nullptr);
    } else {
        // Made at the first script and kept until FINALIZE_Room_Draw. Its existence is also what
        // RunDrawEvent reads as a sign that layer scripts are in use.
        if (g_RoomDraw.scriptInstance == nullptr) {
            g_RoomDraw.scriptInstance =
                CInstance::Alloc(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
            // The registration has its counterpart in FINALIZE_Room_Draw, which removes the
            // instance from the global objects instead of deleting it when the collector is on.
            if (g_GC.enabled) AddGlobalObject(g_RoomDraw.scriptInstance);
        }
        CInstance* instance = g_RoomDraw.scriptInstance;
        // For the length of the script the instance claims to be on the layer being drawn. Both
        // fields are taken back afterwards, since one instance serves the scripts of all layers
        // and was not really placed on any of them.
        instance->m_Instflags |= INSTANCE_ON_LAYER;
        instance->m_nLayerID = layerId;
        Script_Perform(index, instance, instance, 0, &result, nullptr);
        instance->m_Instflags &= ~static_cast<uint32_t>(INSTANCE_ON_LAYER);
        instance->m_nLayerID = -1;
    }
    FREE_RValue(&result);
    g_RunningEvent.objectIndex = savedObject;
    g_RunningEvent.eventType = savedType;
    g_RunningEvent.eventNumber = savedNumber;
}

void ExecuteDrawEvent(tagZVRECT_F area, int32_t type, int32_t subtype) {
    EventRun run{type, subtype, true, false};
    RunDrawEvent(area, run);
}

bool ExecutePreDrawEvent(tagZVRECT_F area, int32_t type, int32_t subtype, bool clear) {
    // Pre-Draw leaves the depth alone and may carry the owed clear. The result is true only if a
    // handler ran and the clear was done in front of it.
    EventRun run{type, subtype, false, clear};
    return RunDrawEvent(area, run);
}

void DrawLayerInstanceElement(CLayer*, CLayerElementBase* element) {
    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
    if (!InstanceDrawable(instance) || instance->m_pObject == nullptr) return;
    DrawInstance(instance);
}

void DrawInstanceAsElement(CInstance* instance) {
    if (!InstanceDrawable(instance) || instance->m_pObject == nullptr) return;
    DrawInstance(instance);
}

void DrawLayerSpriteElement(CLayer* layer, CLayerElementBase* element) {
    auto* sprite = static_cast<CLayerSpriteElement*>(element);
    CSprite* data = Sprite_Data(sprite->m_spriteIndex);
    if (data == nullptr) return;
    // The layer's offset is added at draw time, so the element keeps its own position when the
    // layer scrolls.
    data->Draw(sprite->m_imageIndex, sprite->m_x + layer->m_xoffset, sprite->m_y + layer->m_yoffset,
               sprite->m_imageScaleX, sprite->m_imageScaleY, sprite->m_imageAngle, sprite->m_imageBlend,
               sprite->m_imageAlpha);
}

void DrawLayerTileElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element) {
    auto* tile = static_cast<CLayerTileElement*>(element);
    if (!tile->m_visible) return;
    CSprite* sprite = Sprite_Data(tile->m_index);
    if (sprite == nullptr) return;
    if (!Touches(area, tile->m_x, tile->m_y, static_cast<float>(tile->m_w) * tile->m_xscale,
                 static_cast<float>(tile->m_h) * tile->m_yscale))
        return;
    // Draws the part of frame 0 that starts at (m_xo, m_yo) and is m_w by m_h in size. The scales
    // apply to the drawn size, not to the part that is cut out.
    sprite->DrawPart(0, static_cast<float>(tile->m_xo), static_cast<float>(tile->m_yo),
                     static_cast<float>(tile->m_w), static_cast<float>(tile->m_h),
                     tile->m_x + layer->m_xoffset, tile->m_y + layer->m_yoffset, tile->m_xscale,
                     tile->m_yscale, tile->m_blend, tile->m_alpha);
}

void DrawLayerOldTilemapElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element) {
    auto* tiles = static_cast<CLayerOldTilemapElement*>(element);
    for (CTileSlab* slab = tiles->m_Slabs.m_pFirst; slab != nullptr; slab = slab->m_pNext) {
        // The count is held to the slab's fixed capacity, so a bad count cannot lead the loop past
        // the end of the tile array.
        int32_t count = std::clamp(slab->count, 0, kTilesPerSlab);
        for (int32_t i = 0; i < count; ++i) {
            const RTile& tile = slab->tiles[i];
            if (!tile.visible) continue;
            CSprite* sprite = Sprite_Data(tile.index);
            if (sprite == nullptr) continue;
            if (!Touches(area, tile.x, tile.y, static_cast<float>(tile.w) * tile.xscale,
                         static_cast<float>(tile.h) * tile.yscale))
                continue;
            sprite->DrawPart(0, static_cast<float>(tile.xo), static_cast<float>(tile.yo),
                             static_cast<float>(tile.w), static_cast<float>(tile.h),
                             tile.x + layer->m_xoffset, tile.y + layer->m_yoffset, tile.xscale, tile.yscale,
                             static_cast<uint32_t>(tile.blend), tile.alpha);
        }
    }
}

void DrawLayerBackgroundElement(tagZVRECT_F area, CLayer* layer, CLayerElementBase* element) {
    CBackKF2* back = static_cast<CLayerBackgroundElement*>(element)->m_pBackground;
    if (back == nullptr || !back->visible) return;
    if (CSprite* sprite = Sprite_Data(back->index); sprite != nullptr) {
        float xs = back->xscale, ys = back->yscale;
        // Stretching replaces the background's own scales with room size over sprite size: a 1024
        // wide room and a 256 wide sprite give 4. The size tests keep a zero out of the divisions,
        // and without a room the own scales stay.
        if (back->stretch && g_RunnerState.runRoom != nullptr && sprite->m_width > 0 &&
            sprite->m_height > 0) {
            xs = static_cast<float>(g_RunnerState.runRoom->m_width) / static_cast<float>(sprite->m_width);
            ys = static_cast<float>(g_RunnerState.runRoom->m_height) / static_cast<float>(sprite->m_height);
        }
        // The tiling must start from the layer's offset, not from the sprite's origin. The origin
        // belongs to the shared sprite, so it is zeroed only for this draw and must be put back
        // before anything else uses the sprite.
        int32_t xo = sprite->m_xOrigin, yo = sprite->m_yOrigin;
        sprite->m_xOrigin = sprite->m_yOrigin = 0;
        float image = back->imageIndex;
        // Converting a float outside the int32 range is undefined in C++. The upper constant
        // rounds to 2147483648 as a float, so the strict test also refuses that value, and NaN
        // fails both tests. In all these cases frame 0 is used.
        int32_t frame = image > -2147483648.0f && image < 2147483647.0f ? static_cast<int32_t>(image) : 0;
        sprite->DrawTiled(frame, layer->m_xoffset, layer->m_yoffset, xs, ys, back->htiled, back->vtiled,
                          area.left, area.top, area.right - area.left, area.bottom - area.top,
                          static_cast<uint32_t>(back->blend), back->alpha);
        sprite->m_xOrigin = xo;
        sprite->m_yOrigin = yo;
        return;
    }
    // No sprite: the whole target in the blend colour at the alpha.
    auto a = static_cast<int32_t>(back->alpha * 255.0f);
    // An alpha of 0.5 gives 127.5, which is cut to 127, and an alpha of 1.5 gives 382, which is
    // held to 255.
    a = std::clamp(a, 0, 255);
    // The alpha replaces the top byte of the blend colour: 0x112233 with 127 becomes 0x7F112233.
    uint32_t colour = (static_cast<uint32_t>(back->blend) & 0xFFFFFF) | static_cast<uint32_t>(a) << 24;
    float world[16], view[16], projection[16];
    Graphics::GetMatrix(eMatrix_World, world);
    Graphics::GetMatrix(eMatrix_View, view);
    Graphics::GetMatrix(eMatrix_Projection, projection);
    zvMatrix identity;
    zvMatrix::SetIdentity(identity);
    // With all three matrices at identity the corners from -1 to 1 cover the whole target,
    // whatever camera is active. The old matrices were read out above so they can be put back.
    Graphics::SetMatrices(identity.m, identity.m, identity.m);
    g_States.SaveStates();
    g_States.SetRenderState(eRS_CullMode, 0);
    g_States.SetRenderState(eRS_FogEnable, 0);
    auto* v = static_cast<Vertex16*>(Graphics::AllocVerts(ePrimType_TriangleStrip, nullptr, 16, 4));
    // If no vertices can be had the quad is left out, but the flush and the restores below still
    // run, so the state stays balanced.
    if (v != nullptr) {
        v[0] = {-1, -1, 1, colour};
        v[1] = {-1, 1, 1, colour};
        v[2] = {1, -1, 1, colour};
        v[3] = {1, 1, 1, colour};
    }
    // The quad has to go out before the matrices and states are restored, or it would be drawn
    // under the room's camera instead of the identity.
    Graphics::Flush();
    Graphics::SetMatrices(world, view, projection);
    g_States.RestoreStates();
}

namespace {

// While an element draws: the element after the next one, and what the next one draws of an
// instance (the line of its flags, position and sprite), are fetched.
void PrefetchElementsAfter(const CLayerElementBase* next) {
    // These are only hints to the processor cache and nothing depends on them. The next element
    // was itself fetched one step earlier, as the one after the next, so reading its fields here
    // is cheap.
    if (next == nullptr) return;
    if (next->m_pNext != nullptr) __builtin_prefetch(next->m_pNext);
    if (next->m_type != LAYER_ELEMENT_INSTANCE) return;
    if (const CInstance* instance = static_cast<const CLayerInstanceElement*>(next)->m_pInstance) {
        __builtin_prefetch(instance->HotLine());
    }
}

}  // namespace

void DrawRoomLayers(tagZVRECT_F area) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pLastLayer; layer != nullptr; layer = layer->m_pPrev) {
        if (!layer->m_visible) continue;
        // Unlike in the event walk, the depth is set before the begin step, so what the layer's
        // script or effect draws there starts at the layer's depth.
        SetLayerDepth(layer);
        LayerBegin(layer, kDrawEvent, DRAW_EVENT_DRAW);
        // The layer's plain sprite instances one after another share one run of quads; every
        // other element closes it before drawing.
        SimpleQuadRun quads;
        for (CLayerElementBase* element = layer->m_pFirstElement; element != nullptr;) {
            // Read before drawing, because an instance's draw event may remove the element from
            // the layer.
            CLayerElementBase* next = element->m_pNext;
            PrefetchElementsAfter(next);
            if (element->m_type != LAYER_ELEMENT_INSTANCE) quads.Close();
            switch (element->m_type) {
                case LAYER_ELEMENT_BACKGROUND:
                    DrawLayerBackgroundElement(area, layer, element);
                    break;
                case LAYER_ELEMENT_INSTANCE: {
                    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
                    // The first deactivated instance ends the walk of this layer's elements. The
                    // run of quads is still closed and the layer's end step still runs.
                    if (instance != nullptr && (instance->m_Instflags & INSTANCE_DEACTIVATED) != 0)
                        next = nullptr;
                    else
                        DrawLayerInstanceElement(element, quads);
                    break;
                }
                case LAYER_ELEMENT_SPRITE:
                    DrawLayerSpriteElement(layer, element);
                    break;
                case LAYER_ELEMENT_OLD_TILEMAP:
                    DrawLayerOldTilemapElement(area, layer, element);
                    break;
                case LAYER_ELEMENT_TILEMAP:
                    DrawLayerTilemapElement(area.left, area.top, area.right, area.bottom, layer,
                                            static_cast<CLayerTilemapElement*>(element), 0, 0, 0);
                    break;
                case LAYER_ELEMENT_TILE:
                    DrawLayerTileElement(area, layer, element);
                    break;
                case LAYER_ELEMENT_SEQUENCE:
                    DrawLayerSequenceElement(area, layer, element);
                    break;
                case LAYER_ELEMENT_PARTICLE:
                    ParticleSystem_AutoDraw(static_cast<CLayerParticleElement*>(element)->m_systemID);
                    break;
                default:
                    break;
            }
            element = next;
        }
        // Must come before the end step: quads still waiting belong to this layer and have to be
        // drawn while its shader and effect are in force.
        quads.Close();
        LayerEnd(layer, kDrawEvent, DRAW_EVENT_DRAW);
    }
    // Sends out what is still batched, so the layers are finished before the caller goes on to the
    // end event.
    Graphics::Flush();
}

void DrawTheRoom(tagZVRECT_F area) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_DrawTheRoom);
    CRoom* room = g_RunnerState.runRoom;
    g_DeviceState.roomExtents[0] = area.left;
    g_DeviceState.roomExtents[1] = area.top;
    g_DeviceState.roomExtents[2] = area.right;
    g_DeviceState.roomExtents[3] = area.bottom;
    DirtyRoomExtents();
    if (room == nullptr) return;
    // The room's colour wins when both settings are on. Its alpha byte is forced to full, so the
    // background is opaque whatever the stored colour holds there.
    if (room->m_showColour) {
        ClearTimed(room->m_colour | 0xFF000000u, 7);
    } else if (room->m_clearDisplayBuffer) {
        ClearTimed(0, 6);
    }
    ExecuteDrawEvent(area, kDrawEvent, DRAW_EVENT_BEGIN);
    if (room->m_numLayers > 0) {
        DrawRoomLayers(area);
    } else {
        // Without layers: the instances and the particle systems merged by depth, the deepest
        // first (old-style backgrounds and tiles join here as they are built).
        GR_3D_Set_Depth(12000.0f);
        // Every particle depth above the given one, deepest first.
        constexpr float kParticlesRemain = -1e8f;
        float particles = ParticleSystem_LargestDepth();
        // The reference capture keeps the place in the particle depths from call to call, so each
        // depth is drawn once. With particles at 300 and 100 and instances at 200 and 50, the
        // order is 300, 200, 100, 50.
        auto drawParticlesAbove = [&particles](float depth) {
            // The comparison is strict, so particles at exactly an instance's depth come after
            // that instance. A depth at or below the constant ends the loop, which is how running
            // out of particles is recognised.
            while (particles > kParticlesRemain && particles > depth) {
                // Only the depth handed to the device is capped: particles at 15000 are drawn at
                // 11000, but their turn in the order still follows their real depth.
                GR_3D_Set_Depth(std::min(particles, 11000.0f));
                ParticleSystem_DrawDepth(particles);
                particles = ParticleSystem_NextDepth(particles);
            }
        };
        // The merge works only if the active list holds the deepest instance last, since it
        // compares each instance with the particle depths just once.
        for (CInstance* instance = room->m_Active.m_pLast; instance != nullptr;) {
            CInstance* previous = instance->m_pPrev;
            if (InstanceDrawable(instance)) {
                drawParticlesAbove(instance->i_depth);
                GR_3D_Set_Depth(std::min(instance->i_depth, 11000.0f));
                DrawInstance(instance);
            }
            instance = previous;
        }
        // Everything is above minus infinity, so this draws the particle depths left over after
        // the last instance, or all of them if no instance was drawable.
        drawParticlesAbove(-HUGE_VALF);
        Graphics::Flush();
        GR_3D_Set_Depth(-13000.0f);
    }
    ExecuteDrawEvent(area, kDrawEvent, DRAW_EVENT_END);
}

void UpdateViews() {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    // With views off the display scales are left as the caller set them, which in Draw_Room is 1.
    if (!room->m_enableViews) {
        for (int32_t i = 0; i < kRoomViews; ++i) GR_Window_View_UnDefine(i);
        return;
    }
    for (int32_t i = 0; i < kRoomViews; ++i) {
        CViewKF* view = room->m_pViews[i];
        if (view == nullptr || !view->visible) continue;
        // In the new runtime the view's camera does the following, so the target search and border
        // logic below are for the old runtime only. The current view names the view being updated
        // and goes back to 0 afterwards.
        if (g_RunnerState.newRuntime) {
            g_RunGlobals.currentView = i;
            if (view->cameraId != -1)
                if (CCamera* camera = g_CM.GetCamera(view->cameraId); camera != nullptr)
                    camera->CameraUpdate();
            g_RunGlobals.currentView = 0;
            continue;
        }
        CInstance* target = nullptr;
        // The field holds either an instance id or an object index, told apart by size: values
        // above 99999 are looked up as instances. For an object, the first instance in its
        // recursive list without a kNotDrawn bit is followed.
        if (view->object > 99999) {
            target = CInstance::Find(view->object);
            if (target != nullptr && (target->m_Instflags & kNotDrawn) != 0) target = nullptr;
        } else if (CObjectKF* object = Object_Data(view->object); object != nullptr) {
            for (SInstanceListNode* node = object->m_InstancesRecursive.m_pFirst; node != nullptr;
                 node = node->m_pNext) {
                if (node->m_pObj == nullptr) break;
                if ((node->m_pObj->m_Instflags & kNotDrawn) == 0) {
                    target = node->m_pObj;
                    break;
                }
            }
        }
        if (target == nullptr) continue;
        if ((target->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) target->Compute_BoundingBox();
        // The target's position is cut to whole units, so the view does not shift by fractions
        // while following.
        float tx = std::floor(target->i_x), ty = std::floor(target->i_y);
        // Moves the view only when the target comes within the border. With size 640, border 200
        // and the view at 100, a target at 250 gives 50, one at 600 gives 160, and one at 400
        // leaves it at 100. Borders that fill the view, such as 320 here, centre it on the target.
        auto follow = [](float t, float border, float size, float at) {
            if (2.0f * border >= size) return t - size * 0.5f;
            if (t - border < at) return t - border;
            if (t + border > at + size) return t + border - size;
            return at;
        };
        float nx = follow(tx, static_cast<float>(view->hborder), view->wview, view->xview);
        float ny = follow(ty, static_cast<float>(view->vborder), view->hview, view->yview);
        // The room's far edge is applied after zero and so wins: a 640 wide view in a 500 wide
        // room ends at -140.
        nx = std::max(0.0f, nx);
        if (nx + view->wview > static_cast<float>(room->m_width))
            nx = static_cast<float>(room->m_width) - view->wview;
        ny = std::max(0.0f, ny);
        if (ny + view->hview > static_cast<float>(room->m_height))
            ny = static_cast<float>(room->m_height) - view->hview;
        // Limits the step per call: from 100 towards 160 at speed 4 the view reaches 104. A speed
        // of 0 holds it still and a negative speed lets it jump. This comes after the clamp to the
        // room, so a slow view may take several frames to get back inside.
        auto limit = [](float wanted, float at, int32_t speed) {
            if (speed < 0) return wanted;
            auto s = static_cast<float>(speed);
            if (at - wanted > s) wanted = at - s;
            if (wanted - at > s) wanted = at + s;
            return wanted;
        };
        view->xview = limit(nx, view->xview, view->hspeed);
        view->yview = limit(ny, view->yview, view->vspeed);
    }
    // The start values lie far outside any usual port, so the first visible view replaces all
    // four. The bounds then grow to enclose the ports of all visible views.
    float left = 999999, top = 999999, right = -999999, bottom = -999999;
    for (int32_t i = 0; i < kRoomViews; ++i) {
        // Each view is undefined before the visibility test, so one hidden since the last frame
        // does not keep its old window.
        GR_Window_View_UnDefine(i);
        CViewKF* view = room->m_pViews[i];
        if (view == nullptr || !view->visible) continue;
        GR_Window_View_Define(i, static_cast<float>(view->xport), static_cast<float>(view->yport),
                              static_cast<float>(view->wport), static_cast<float>(view->hport), view->xview,
                              view->yview, view->wview, view->hview, view->angle, view->surfaceId,
                              view->cameraId);
        left = std::min(left, static_cast<float>(view->xport));
        top = std::min(top, static_cast<float>(view->yport));
        right = std::max(right, static_cast<float>(view->xport + view->wport));
        bottom = std::max(bottom, static_cast<float>(view->yport + view->hport));
    }
    // Fits the enclosing box of the ports to the application size: two 640 wide ports side by side
    // span 1280, and an application width of 1920 gives 1.5. Draw_Room multiplies the ports by
    // this, so it has to run after this function.
    g_WindowViews.displayScaleX = static_cast<float>(g_GameHeader.applicationWidth) / (right - left);
    g_WindowViews.displayScaleY = static_cast<float>(g_GameHeader.applicationHeight) / (bottom - top);
}

void Draw_Room_SetSize() {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    int32_t w = room->m_width, h = room->m_height;
    if (room->m_enableViews) {
        // With views the size comes from the ports alone, and 8 by 8 is the least it can be, which
        // is also the result when no view is visible. A port at 100 that is 300 wide asks for 400,
        // since the edge is measured from 0.
        w = h = 8;
        for (CViewKF* view : room->m_pViews) {
            if (view == nullptr || !view->visible) continue;
            w = std::max(w, view->xport + view->wport);
            h = std::max(h, view->yport + view->hport);
        }
    }
    // A display size of zero or less sets no limit.
    if (g_GraphicsView.displayWidth > 0) w = std::min(w, g_GraphicsView.displayWidth);
    if (g_GraphicsView.displayHeight > 0) h = std::min(h, g_GraphicsView.displayHeight);
    if (w != GR_Window_Get_Region_Width() || h != GR_Window_Get_Region_Height()) {
        g_WindowState.regionWidth = w;
        g_WindowState.regionHeight = h;
    }
}

void Draw_Room() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_DrawRoom);
    CRoom* room = g_RunnerState.runRoom;
    // Application surface upkeep.
    if (g_WindowViews.appSurfaceEnabled && g_GraphicsContext.initialised) {
        // While the application surface is off, the branch below sets the application size to the
        // device's. When the surface comes back into use, the size remembered from its last frame
        // is restored first, so the surface is created at that size.
        if (!g_WindowViews.usingAppSurface && g_RoomDraw.oldApplicationWidth > 0) {
            g_GameHeader.applicationWidth = g_RoomDraw.oldApplicationWidth;
            g_GameHeader.applicationHeight = g_RoomDraw.oldApplicationHeight;
        }
        // Covers both a surface that was not made yet and one that has gone since the last frame.
        // The flag is raised only around the create call.
        if (g_RunGlobals.applicationSurface < 0 || !GR_Surface_Exists(g_RunGlobals.applicationSurface)) {
            g_RoomDraw.creatingApplicationSurface = true;
            int32_t id = GR_Surface_Create(g_GameHeader.applicationWidth, g_GameHeader.applicationHeight, -1);
            g_RoomDraw.creatingApplicationSurface = false;
            g_RunGlobals.applicationSurface = id >= 0 ? id : kNoApplicationSurface;
            if (id >= 0) {
                // The size is read back from the surface, so the header and the window region
                // follow what was really created and not what was asked for.
                g_GameHeader.applicationWidth = GR_Surface_Get_Width(id);
                g_GameHeader.applicationHeight = GR_Surface_Get_Height(id);
                g_WindowState.regionWidth = g_GameHeader.applicationWidth;
                g_WindowState.regionHeight = g_GameHeader.applicationHeight;
            }
        }
        if (g_RunGlobals.newApplicationSize && g_RunGlobals.applicationSurface >= 0) {
            // The request is used up before the resize is tried, so a failed resize is not
            // repeated each frame. The application size changes only on success.
            g_RunGlobals.newApplicationSize = false;
            if (GR_Surface_Resize(g_RunGlobals.applicationSurface, g_RunGlobals.newApplicationWidth,
                                  g_RunGlobals.newApplicationHeight)) {
                g_GameHeader.applicationWidth = g_RunGlobals.newApplicationWidth;
                g_GameHeader.applicationHeight = g_RunGlobals.newApplicationHeight;
            }
        }
        g_RoomDraw.oldApplicationWidth = g_GameHeader.applicationWidth;
        g_RoomDraw.oldApplicationHeight = g_GameHeader.applicationHeight;
    } else {
        // Without the surface the room is drawn straight to the window, so the application size
        // becomes the device size and a surface left over is freed.
        g_GameHeader.applicationWidth = g_GraphicsView.deviceWidth;
        g_GameHeader.applicationHeight = g_GraphicsView.deviceHeight;
        if (g_RunGlobals.applicationSurface >= 0 && GR_Surface_Exists(g_RunGlobals.applicationSurface))
            GR_Surface_Free(g_RunGlobals.applicationSurface, true);
        g_RunGlobals.applicationSurface = kNoApplicationSurface;
    }
    // A surface that could not be made (no graphics) leaves this frame drawing to the window.
    g_WindowViews.usingAppSurface = g_WindowViews.appSurfaceEnabled && g_RunGlobals.applicationSurface >= 0;

    // Pre-Draw over the whole window.
    auto W = static_cast<float>(g_GraphicsView.deviceWidth),
         H = static_cast<float>(g_GraphicsView.deviceHeight);
    SetDisplayArea(W, H);
    if (g_RunnerState.newRuntime) {
        UpdateDefaultCamera(0, 0, W, H, 0);
    } else {
        GR_D3D_Set_View_Area(0, 0, W, H, 0);
    }
    // Window stages work in device pixels, so the scales are 1 here. UpdateViews sets the ones for
    // the views later.
    g_WindowViews.displayScaleX = g_WindowViews.displayScaleY = 1.0f;
    bool clearDisplay = room != nullptr && room->m_clearDisplayBuffer;
    bool cleared = ExecutePreDrawEvent({0, 0, W, H}, kDrawEvent, DRAW_EVENT_PRE, clearDisplay);
    bool deferredClear = false;
    if (clearDisplay && !cleared) {
        // While the room goes to the application surface the window itself is not drawn to, so its
        // clear can wait until the target is back on the window, just before Post-Draw.
        if (g_WindowViews.usingAppSurface) {
            deferredClear = true;
        } else {
            GR_Draw_Clear(GR_Window_Get_Color());
        }
    }
    if (g_WindowViews.usingAppSurface && !ZVVQL_surface_set_target_ext(0, g_RunGlobals.applicationSurface))
        g_WindowViews.usingAppSurface = false;

    // Has to follow the surface upkeep above, because it derives the display scales from the
    // application size settled there.
    UpdateViews();
    g_RoomDraw.currViewSurfaceTexture = nullptr;

    if (room != nullptr && room->m_enableViews) {
        if (room->m_clearViewBackground) GR_Draw_Clear(GR_Window_Get_Color());
        for (int32_t i = 0; i < kRoomViews; ++i) {
            g_RunGlobals.currentView = i;
            CViewKF* view = room->m_pViews[i];
            if (view == nullptr || !view->visible) continue;
            // The scales are global and code run while a view draws can change them, so they are
            // saved for each view and put back at the end of its turn.
            float scaleX = g_WindowViews.displayScaleX, scaleY = g_WindowViews.displayScaleY;
            g_RoomDraw.currViewSurfaceTexture = nullptr;
            RSurface* surface = view->surfaceId != -1 ? GR_Surface_Get(view->surfaceId) : nullptr;
            if (surface != nullptr) {
                Graphics::Flush();
                if (g_RunnerState.newRuntime) g_CM.SetActiveCamera(view->cameraId);
                if (ZVVQL_surface_set_target_ext(0, view->surfaceId)) {
                    // The texture doubles as the note that a target was set for this view: while
                    // it is not null, one reset is still owed after drawing. If the surface has no
                    // texture, the reset is done at once to keep sets and resets paired.
                    g_RoomDraw.currViewSurfaceTexture = GR_Texture_Get_Surface(surface->texture);
                    if (g_RoomDraw.currViewSurfaceTexture == nullptr) ZVVQL_surface_reset_target();
                }
                // A view with its own surface fills all of it, so its port and the display scales
                // do not count.
                GR_D3D_Set_View_Port(0, 0, surface->width, surface->height);
            } else {
                // Ports are given in unscaled units: a port at 320 with a scale of 1.5 starts at
                // pixel 480.
                GR_D3D_Set_View_Port(static_cast<int32_t>(static_cast<float>(view->xport) * scaleX),
                                     static_cast<int32_t>(static_cast<float>(view->yport) * scaleY),
                                     static_cast<int32_t>(static_cast<float>(view->wport) * scaleX),
                                     static_cast<int32_t>(static_cast<float>(view->hport) * scaleY));
            }
            if (g_RunnerState.newRuntime) {
                g_CM.SetActiveCamera(view->cameraId);
                if (CCamera* camera = g_CM.GetActiveCamera(); camera != nullptr) {
                    camera->Begin();
                    camera->ApplyMatrices();
                }
            } else {
                GR_D3D_Set_View_Area(view->xview, view->yview, view->wview, view->hview, view->angle);
            }
            // The area comes from the extents in force once the view's camera or view area has
            // been applied, so this call must stay after that step.
            DrawTheRoom(CurrentExtents());
            if (g_RunnerState.newRuntime) {
                // Drawing may have made another camera active, so the view's own is chosen again
                // before its end step. Afterwards no camera is left active.
                g_CM.SetActiveCamera(view->cameraId);
                if (CCamera* camera = g_CM.GetActiveCamera(); camera != nullptr) camera->End();
                g_CM.SetActiveCamera(-1);
            }
            if (g_RoomDraw.currViewSurfaceTexture != nullptr) {
                g_RoomDraw.currViewSurfaceTexture = nullptr;
                ZVVQL_surface_reset_target();
            }
            g_WindowViews.displayScaleX = scaleX;
            g_WindowViews.displayScaleY = scaleY;
        }
        Graphics::Flush();
    } else if (room != nullptr) {
        g_RunGlobals.currentView = 0;
        Graphics::Flush();
        GR_D3D_Set_View_Port(0, 0, g_GameHeader.applicationWidth, g_GameHeader.applicationHeight);
        auto rw = static_cast<float>(room->m_width), rh = static_cast<float>(room->m_height);
        if (g_RunnerState.newRuntime) {
            UpdateDefaultCamera(0, 0, rw, rh, 0);
        } else {
            GR_D3D_Set_View_Area(0, 0, rw, rh, 0);
        }
        DrawTheRoom(CurrentExtents());
    }
    if (g_WindowViews.usingAppSurface) {
        int64_t start = Timing_Time();
        ZVVQL_surface_reset_target();
        g_RoomDraw.glSleepTime += Timing_Time() - start;
    }

    // Post-Draw over the whole window.
    SetDisplayArea(W, H);
    GR_D3D_Set_View_Area(0, 0, W, H, 0);
    // The view scales are kept aside during Post-Draw, which works in window pixels like Pre-Draw,
    // and put back afterwards.
    float scaleX = g_WindowViews.displayScaleX, scaleY = g_WindowViews.displayScaleY;
    g_WindowViews.displayScaleX = g_WindowViews.displayScaleY = 1.0f;
    if (deferredClear) GR_Draw_Clear(GR_Window_Get_Color());
    ExecuteDrawEvent({0, 0, W, H}, kDrawEvent, DRAW_EVENT_POST);
    // By now the targets set in this function have been reset, so a stack that is not empty means
    // a draw handler set a target and did not reset it. The error ends the frame here, without the
    // surface copy, the GUI events and the cursor.
    if (g_Surfaces.stackSP != 0) {
        g_RunGlobals.currentView = 0;
        ZVError("Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
        return;
    }
    g_WindowViews.displayScaleX = scaleX;
    g_WindowViews.displayScaleY = scaleY;
    if (g_RunnerState.newRuntime) GR_3D_Set_Depth(0.0f);
    // The game can turn this off and draw the surface itself. It comes after Post-Draw and before
    // the GUI events, so the GUI lies on top of the room.
    if (g_RunGlobals.applicationSurfaceAutodraw && g_WindowViews.usingAppSurface)
        RenderSurface_AspectAdjusted(g_RunGlobals.applicationSurface, 0, 0, W, H,
                                     g_GraphicsContext.keepAspectRatio, false, true);

    // The GUI events in GUI space.
    g_Surfaces.inGUIZone = true;
    SetGuiView();
    // The extents are read again for each of the three events, so a change made by one handler's
    // event reaches the next. The GUI flag stays raised for exactly these events.
    for (int32_t subtype : {DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI, DRAW_EVENT_GUI_END})
        ExecuteDrawEvent(CurrentExtents(), kDrawEvent, subtype);
    g_Surfaces.inGUIZone = false;

    if (CSprite* cursor = Sprite_Data(g_RunGlobals.cursorSprite); cursor != nullptr) {
        zvMatrix view;
        zvMatrix::SetIdentity(view);
        // Moves the origin from the window's centre to its corner, so mouse coordinates can be
        // used as they are: with a width of 1280, a mouse x of 640 lands at 0, the middle.
        view.m[12] = -W / 2;
        view.m[13] = -H / 2;
        view.m[14] = 16000.0f;
        Graphics::SetMatrix(eMatrix_View, view.m);
        // Culling is switched off for the cursor alone, and the earlier setting is restored
        // because the game may have chosen it.
        bool ignore = g_Transform3D.ignoreSpriteCull;
        g_Transform3D.ignoreSpriteCull = true;
        cursor->Draw(static_cast<float>(g_RunGlobals.cursorSubimage),
                     static_cast<float>(g_InputState.mouseX[0]), static_cast<float>(g_InputState.mouseY[0]),
                     1, 1, 0, 0xFFFFFF, 1);
        g_Transform3D.ignoreSpriteCull = ignore;
    }
    g_RunGlobals.currentView = 0;
}
