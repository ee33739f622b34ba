// The background, sprite and tile element builtins: elements found by their layer's name or
// their own, created on a layer of the target room, destroyed whatever their kind, and their
// fields set and read. A setter or getter given the id of an element of another kind changes
// nothing and answers its preset.
#include "runner/builtins/layer_element_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include <strings.h>

#include <cmath>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/layer_builtin_args.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/object/instance.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/layer_update.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"
#include "runner/sprite/sprite_table.h"

using CLayerManager::GetTargetRoomObj;

// The first element with the name decides, whatever its kind. If a tile called "sky" comes before
// a sprite called "sky", asking for the sprite gives -1, not the later element. A null layer, a
// null name and no match also give -1.
int32_t ElementIdOfName(const CLayer* layer, const char* name, int32_t kind) {
    if (layer == nullptr || name == nullptr) return -1;
    for (const CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
        if (e->m_pName == nullptr || strcasecmp(e->m_pName, name) != 0) continue;
        return e->m_type == kind ? e->m_id : -1;
    }
    return -1;
}

// Looks for an element that carries the same name as the layer it lies on, which is how
// layer_background_get_id finds a background from the layer alone. An unnamed layer gives -1
// through the null test in ElementIdOfName.
int32_t ElementIdOfLayerName(const CLayer* layer, int32_t kind) {
    return layer != nullptr ? ElementIdOfName(layer, layer->m_pName, kind) : -1;
}

// The const_cast is there only to fit the lookup's parameter type; nothing is changed through the
// pointer here. As with names, the first element with the id decides, and another kind gives
// false.
bool FirstElementWithIdIs(const CLayer* layer, int32_t id, int32_t kind) {
    const CLayerElementBase* element = CLayerManager::GetElementFromID(const_cast<CLayer*>(layer), id);
    return element != nullptr && element->m_type == kind;
}

namespace {

// The element of argument 0 in the target room when it is of the kind, else null.
template <typename Element>
Element* ElementArgument(const RValue* args, int32_t kind) {
    // The lookup covers the whole target room, so a script passes no layer. The kind test must
    // come before the static_cast, because the element classes have different fields and a wrong
    // cast would read or write the wrong memory.
    CLayerElementBase* element = CLayerManager::GetElementFromID(GetTargetRoomObj(), ZVGetInt32(args, 0));
    return element != nullptr && element->m_type == kind ? static_cast<Element*>(element) : nullptr;
}

// A setter: (element, value), the value read only once the element is found.
template <typename Element, typename Apply>
void ElementSetter(RValue& result, int argc, RValue* args, const char* name, int32_t kind, Apply apply) {
    // The answer stays -1 on success too, so setters do not report whether the element was found.
    // An unknown id or another kind is passed over without a message.
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, name)) return;
    if (Element* element = ElementArgument<Element>(args, kind); element != nullptr) apply(element);
}

// (layer, element id): 1 when the first element of the layer with the id is of the kind.
void ElementExists(RValue& result, int argc, RValue* args, const char* name, int32_t kind) {
    // Answers 0 for a wrong argument count, an unknown layer and an element of another kind alike.
    // The element has to lie on the given layer; one elsewhere in the room does not count.
    SetNumber(result, 0);
    if (!CheckArgCount(argc, 2, name)) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer != nullptr) SetNumber(result, FirstElementWithIdIs(layer, ZVGetInt32(args, 1), kind) ? 1 : 0);
}

// --- Background elements: their record ---

CBackKF2* BackgroundArgument(const RValue* args) {
    // A background element keeps its settings in a separate record, so there are two ways to get
    // null: no such background element, or an element without a record. The helpers below treat
    // both the same.
    auto* element = ElementArgument<CLayerBackgroundElement>(args, LAYER_ELEMENT_BACKGROUND);
    return element != nullptr ? element->m_pBackground : nullptr;
}

// Does the work of ElementSetter, but hands apply the background record and not the element. The
// value in argument 1 is read inside apply, and so only when there is a record to change.
template <typename Apply>
void BackgroundSetter(RValue& result, int argc, RValue* args, const char* name, Apply apply) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, name)) return;
    if (CBackKF2* background = BackgroundArgument(args); background != nullptr) apply(background);
}

// The read function may return any type that SetNumber takes, so flags, indices and floats share
// this one body. The preset parameter covers the settings whose answer for a missing background is
// not -1.
template <typename Read>
void BackgroundGetter(RValue& result, int argc, RValue* args, const char* name, Read read,
                      double preset = -1) {
    // Two fallbacks follow each other: a wrong argument count answers -1, and only after that test
    // does the preset take over. For layer_background_get_xscale a wrong count gives -1 and an
    // unknown element gives 1.
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    SetNumber(result, preset);
    if (const CBackKF2* background = BackgroundArgument(args); background != nullptr)
        SetNumber(result, read(background));
}

// Activates or deactivates every instance element's instance on the layer; instances already in
// that state are passed over, so the whole layer ends in it.
void SetLayerActivation(RValue& result, int argc, RValue* args, const char* name, bool deactivate) {
    // The answer is 0 in every case, whether or not any instance changed state.
    SetNumber(result, 0);
    if (!CheckArgCount(argc, 1, name)) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) return;
    // Deactivation walks from the first element to the last and activation from the last to the
    // first, so the queue receives the instances in opposite orders. Keep the start and the step
    // below in agreement, or the walk ends after one element.
    CLayerElementBase* element = deactivate ? layer->m_pFirstElement : layer->m_pLastElement;
    while (element != nullptr) {
        // The neighbour is taken before the instance is changed, so the walk does not depend on
        // the element afterwards.
        CLayerElementBase* next = deactivate ? element->m_pNext : element->m_pPrev;
        CInstance* instance = element->m_type == LAYER_ELEMENT_INSTANCE
                                  ? static_cast<CLayerInstanceElement*>(element)->m_pInstance
                                  : nullptr;
        // The test compares the current state with the wanted one. When deactivating, an active
        // instance gives false != true and is handled, while a deactivated one gives true != true
        // and is skipped, which also keeps it out of the queue.
        if (instance != nullptr && ((instance->m_Instflags & INSTANCE_DEACTIVATED) != 0) != deactivate) {
            // The state changes at once; the queue entry leaves the remaining work for later.
            instance->SetDeactivated(deactivate);
            g_InstanceActivateDeactive.Append(instance);
        }
        element = next;
    }
}

}  // namespace

// Shared by the background, sprite and tile destroy builtins. It goes by id alone, so
// layer_sprite_destroy given a tile's id removes the tile. The name is used only for the argument
// count message, and the answer is -1 whether or not something was removed.
void DestroyElementArgument(RValue& result, int argc, RValue* args, const char* name) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    CLayerManager::RemoveElement(GetTargetRoomObj(), ZVGetInt32(args, 0), true, false);
}

// --- Background elements ---

void F_LayerBackgroundGetID(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "layer_background_get_id")) return;
    // An unknown layer needs no test here, since ElementIdOfLayerName turns null into -1.
    SetNumber(result, ElementIdOfLayerName(LayerArgument(args, 0), LAYER_ELEMENT_BACKGROUND));
}

// The order is layer first, then element id, unlike the setters and getters, which take the
// element id first and no layer.
void F_LayerBackgroundExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ElementExists(result, argc, args, "layer_background_exists", LAYER_ELEMENT_BACKGROUND);
}

// Fills a new background record, hangs it on a new element and adds that to the layer; the answer
// is the element's id, which the other background builtins take. The room and layer are checked
// before anything is allocated, so the error path has nothing to free.
void F_LayerBackgroundCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, "layer_background_create")) return;
    CRoom* room = GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (room == nullptr || layer == nullptr) {
        ZVError("layer_background_create() - could not find specified layer in current room");
        return;
    }
    auto* background = new CBackKF2;
    background->visible = true;
    background->index = ZVGetInt32(args, 1);
    // All 32 bits are set, which as a signed number is -1. layer_background_get_blend reads it
    // back unsigned, as 4294967295.
    background->blend = static_cast<int32_t>(0xFFFFFFFFu);
    background->alpha = 1.0f;
    background->imageSpeed = 1.0f;
    CLayerBackgroundElement* element = CLayerManager::GetNewBackgroundElement();
    // The record must be attached before the element is added, so that the room does not receive a
    // background without its settings.
    element->m_pBackground = background;
    // The last argument is true only when the target room is the one now running; a room that is
    // merely being set up gets false.
    SetNumber(result, CLayerManager::AddNewElement(room, layer, element, room == g_RunnerState.runRoom));
}

void F_LayerBackgroundDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    DestroyElementArgument(result, argc, args, "layer_background_destroy");
}

// This is the record's own visible flag. It is separate from the layer's flag set by
// layer_set_visible, and changing one leaves the other as it was.
void F_LayerBackgroundVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_visible",
                     [&](CBackKF2* b) { b->visible = ZVGetBool(args, 1); });
}

// Switches horizontal tiling only; the vertical flag is set on its own by layer_background_vtiled.
void F_LayerBackgroundHTiled(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_htiled",
                     [&](CBackKF2* b) { b->htiled = ZVGetBool(args, 1); });
}

void F_LayerBackgroundVTiled(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_vtiled",
                     [&](CBackKF2* b) { b->vtiled = ZVGetBool(args, 1); });
}

// No range is enforced, so zero and negative scales are stored as given. The vertical scale is
// left alone.
void F_LayerBackgroundXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_xscale",
                     [&](CBackKF2* b) { b->xscale = ZVGetFloat(args, 1); });
}

void F_LayerBackgroundYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_yscale",
                     [&](CBackKF2* b) { b->yscale = ZVGetFloat(args, 1); });
}

// Sets only the flag. The stored scales are not changed, so they are still there when stretching
// is turned off again.
void F_LayerBackgroundStretch(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_stretch",
                     [&](CBackKF2* b) { b->stretch = ZVGetBool(args, 1); });
}

// The whole 32-bit value is stored, including the top byte, and unlike layer_tile_blend it does
// not pass through a float.
void F_LayerBackgroundBlend(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_blend",
                     [&](CBackKF2* b) { b->blend = ZVGetInt32(args, 1); });
}

// The value is not clamped: 2.5 is stored and read back as 2.5.
void F_LayerBackgroundAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_alpha",
                     [&](CBackKF2* b) { b->alpha = ZVGetFloat(args, 1); });
}

// Chooses the frame, not the sprite, despite the record's field called index: index holds the
// sprite and imageIndex the frame. The frame is wrapped into the range of the sprite set at this
// moment, so set the sprite first and the frame second.
void F_LayerBackgroundIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_index", [&](CBackKF2* b) {
        // The fraction is dropped, so 2.7 selects frame 2 and -0.5 selects frame 0.
        auto whole = static_cast<float>(ZVLow32OfTrunc(ZVGetFloat(args, 1)));
        auto frames = static_cast<float>(GetSpriteFrames(b->index));
        // fmod keeps the sign of its first operand, so one fmod would leave negative frames
        // negative; adding the frame count and reducing again fixes that. With 4 frames, -1
        // becomes -1, then 3, then 3, and 5 becomes 1, then 5, then 1. With no frames there is
        // nothing to wrap by, and a zero divisor would give NaN, so the number is stored as it is.
        b->imageIndex = frames > 0.0f ? std::fmod(std::fmod(whole, frames) + frames, frames) : whole;
    });
}

// Only the stored speed changes; the current frame stays where it is.
void F_LayerBackgroundSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundSetter(result, argc, args, "layer_background_speed",
                     [&](CBackKF2* b) { b->imageSpeed = ZVGetFloat(args, 1); });
}

// Registered as layer_background_sprite and layer_background_change.
void F_LayerBackgroundSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The frame is kept and is not wrapped again for the new sprite, so a script that goes from 8
    // frames to 4 may want to call layer_background_index afterwards.
    BackgroundSetter(result, argc, args, "layer_background_sprite",
                     [&](CBackKF2* b) { b->index = ZVGetInt32(args, 1); });
}

// An unknown background answers 1, so it reads as visible. Use layer_background_exists to find out
// whether it is there.
void F_LayerBackgroundGetVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(
        result, argc, args, "layer_background_get_visible",
        [](const CBackKF2* b) { return b->visible ? 1 : 0; }, 1);
}

// Reads the field that layer_background_sprite writes; the frame comes from
// layer_background_get_index.
void F_LayerBackgroundGetSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_sprite",
                     [](const CBackKF2* b) { return b->index; });
}

void F_LayerBackgroundGetHTiled(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_htiled",
                     [](const CBackKF2* b) { return b->htiled ? 1 : 0; });
}

void F_LayerBackgroundGetVTiled(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_vtiled",
                     [](const CBackKF2* b) { return b->vtiled ? 1 : 0; });
}

// The preset is 1, the neutral scale, so multiplying by the answer changes nothing when the
// background is missing.
void F_LayerBackgroundGetXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(
        result, argc, args, "layer_background_get_xscale", [](const CBackKF2* b) { return b->xscale; }, 1);
}

void F_LayerBackgroundGetYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(
        result, argc, args, "layer_background_get_yscale", [](const CBackKF2* b) { return b->yscale; }, 1);
}

void F_LayerBackgroundGetStretch(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_stretch",
                     [](const CBackKF2* b) { return b->stretch ? 1 : 0; });
}

// The record keeps the colour signed, and the cast makes the answer non-negative: a stored -1 is
// answered as 4294967295 and so cannot be confused with the -1 for a missing background.
void F_LayerBackgroundGetBlend(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_blend",
                     [](const CBackKF2* b) { return static_cast<uint32_t>(b->blend); });
}

void F_LayerBackgroundGetAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_alpha",
                     [](const CBackKF2* b) { return b->alpha; });
}

// Answers the frame after wrapping, so it may differ from the number given to
// layer_background_index: with 4 frames, setting 5 reads back as 1.
void F_LayerBackgroundGetIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_index",
                     [](const CBackKF2* b) { return b->imageIndex; });
}

void F_LayerBackgroundGetSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    BackgroundGetter(result, argc, args, "layer_background_get_speed",
                     [](const CBackKF2* b) { return b->imageSpeed; });
}

// --- Sprite elements ---

namespace {

using SpriteEl = CLayerSpriteElement;

// Fixes the element class and the kind constant as a pair. They must match, because
// ElementArgument casts to the class on the strength of the constant.
template <typename Apply>
void SpriteSetter(RValue& result, int argc, RValue* args, const char* name, Apply apply) {
    ElementSetter<SpriteEl>(result, argc, args, name, LAYER_ELEMENT_SPRITE, apply);
}

// A missing element leaves -1, which is also a possible value for fields such as x or the speed,
// so that answer alone does not prove that the sprite is absent.
template <typename Read>
void SpriteGetter(RValue& result, int argc, RValue* args, const char* name, Read read) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    if (SpriteEl* element = ElementArgument<SpriteEl>(args, LAYER_ELEMENT_SPRITE); element != nullptr)
        SetNumber(result, read(element));
}

}  // namespace

// Takes the element's name as a second argument, where layer_background_get_id uses the layer's
// own name. The name test ignores case, and a null name ends as -1 in ElementIdOfName.
void F_LayerSpriteGetID(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, "layer_sprite_get_id")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer != nullptr)
        SetNumber(result, ElementIdOfName(layer, ZVGetString(args, 1), LAYER_ELEMENT_SPRITE));
}

void F_LayerSpriteExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ElementExists(result, argc, args, "layer_sprite_exists", LAYER_ELEMENT_SPRITE);
}

// The arguments are layer, x, y and sprite. Only the position and the sprite are set here; scale,
// colour, alpha and speed keep what GetNewSpriteElement gives them. The answer is the new
// element's id, or -1 after an error.
void F_LayerSpriteCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 4, "layer_sprite_create")) return;
    CRoom* room = GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (room == nullptr || layer == nullptr) {
        ZVError("layer_sprite_create() - could not find specified layer in current room\n");
        return;
    }
    SpriteEl* element = CLayerManager::GetNewSpriteElement();
    element->m_spriteIndex = ZVGetInt32(args, 3);
    element->m_x = ZVGetFloat(args, 1);
    element->m_y = ZVGetFloat(args, 2);
    // The element is filled in before it is added, so the room receives it complete.
    SetNumber(result, CLayerManager::AddNewElement(room, layer, element, room == g_RunnerState.runRoom));
}

void F_LayerSpriteDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    DestroyElementArgument(result, argc, args, "layer_sprite_destroy");
}

// Changes the sprite and nothing else: the frame, the speed and the scales stay as they were.
void F_LayerSpriteChange(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_change",
                 [&](SpriteEl* e) { e->m_spriteIndex = ZVGetInt32(args, 1); });
}

// Stands apart from the SpriteSetter builtins in two ways. Its answer is 0 instead of -1, and the
// frame goes through SetLayerSpriteImageIndex instead of being stored in the field directly; keep
// that route, since the frame number is not adjusted here.
void F_LayerSpriteIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (!CheckArgCount(argc, 2, "layer_sprite_index")) return;
    if (SpriteEl* element = ElementArgument<SpriteEl>(args, LAYER_ELEMENT_SPRITE); element != nullptr)
        SetLayerSpriteImageIndex(element, ZVGetFloat(args, 1));
}

void F_LayerSpriteSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_speed",
                 [&](SpriteEl* e) { e->m_imageSpeed = ZVGetFloat(args, 1); });
}

// Zero and negative factors are stored unchanged, and the vertical factor is separate.
void F_LayerSpriteXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_xscale",
                 [&](SpriteEl* e) { e->m_imageScaleX = ZVGetFloat(args, 1); });
}

void F_LayerSpriteYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_yscale",
                 [&](SpriteEl* e) { e->m_imageScaleY = ZVGetFloat(args, 1); });
}

// The angle is not brought into a single turn: 450 is stored and read back as 450.
void F_LayerSpriteAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_angle",
                 [&](SpriteEl* e) { e->m_imageAngle = ZVGetFloat(args, 1); });
}

// The number is reinterpreted as unsigned when stored, so -1 becomes 4294967295, and
// layer_sprite_get_blend answers that larger number.
void F_LayerSpriteBlend(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_blend",
                 [&](SpriteEl* e) { e->m_imageBlend = static_cast<uint32_t>(ZVGetInt32(args, 1)); });
}

void F_LayerSpriteAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_alpha",
                 [&](SpriteEl* e) { e->m_imageAlpha = ZVGetFloat(args, 1); });
}

// Moves this one sprite through its own coordinate. The layer's offset from layer_x is a separate
// field and is not taken into account here.
void F_LayerSpriteX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_x", [&](SpriteEl* e) { e->m_x = ZVGetFloat(args, 1); });
}

void F_LayerSpriteY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteSetter(result, argc, args, "layer_sprite_y", [&](SpriteEl* e) { e->m_y = ZVGetFloat(args, 1); });
}

void F_LayerSpriteGetSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_sprite",
                 [](const SpriteEl* e) { return e->m_spriteIndex; });
}

// Reads the frame field directly, though it was set through SetLayerSpriteImageIndex, so the
// answer is the frame as that function left it.
void F_LayerSpriteGetIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_index",
                 [](const SpriteEl* e) { return e->m_imageIndex; });
}

void F_LayerSpriteGetSpeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_speed",
                 [](const SpriteEl* e) { return e->m_imageSpeed; });
}

void F_LayerSpriteGetXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_xscale",
                 [](const SpriteEl* e) { return e->m_imageScaleX; });
}

void F_LayerSpriteGetYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_yscale",
                 [](const SpriteEl* e) { return e->m_imageScaleY; });
}

void F_LayerSpriteGetAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_angle",
                 [](const SpriteEl* e) { return e->m_imageAngle; });
}

void F_LayerSpriteGetBlend(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_blend",
                 [](const SpriteEl* e) { return e->m_imageBlend; });
}

// The value was stored as a float, so 0.1 is answered as roughly 0.100000001; compare with a
// tolerance and not for equality.
void F_LayerSpriteGetAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_alpha",
                 [](const SpriteEl* e) { return e->m_imageAlpha; });
}

// Answers the sprite's own coordinate, without the layer's offset.
void F_LayerSpriteGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_x", [](const SpriteEl* e) { return e->m_x; });
}

void F_LayerSpriteGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SpriteGetter(result, argc, args, "layer_sprite_get_y", [](const SpriteEl* e) { return e->m_y; });
}

// Works on the instances that have elements on the layer; those already active are left alone.
void F_InstanceActivateLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetLayerActivation(result, argc, args, "instance_activate_layer", false);
}

// The counterpart of instance_activate_layer: the same helper with the flag turned round, walking
// the layer from its first element.
void F_InstanceDeactivateLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetLayerActivation(result, argc, args, "instance_deactivate_layer", true);
}

// --- Tile elements ---

namespace {

using TileEl = CLayerTileElement;

// The count test of most tile builtins quotes the builtin's name.
bool TileCountIs(int argc, int wanted, const char* name) {
    // True lets the caller go on. On a mismatch the error is raised here, so the caller only has
    // to return and keep the answer it has already set.
    if (argc == wanted) return true;
    ZVError("\"%s\"() - wrong number of arguments", name);
    return false;
}

// Follows the same contract as ElementSetter, with -1 as the answer in every case. It is written
// out separately because the tile builtins report a wrong count through TileCountIs.
template <typename Apply>
void TileSetter(RValue& result, int argc, RValue* args, const char* name, Apply apply) {
    SetNumber(result, -1);
    if (!TileCountIs(argc, 2, name)) return;
    if (TileEl* element = ElementArgument<TileEl>(args, LAYER_ELEMENT_TILE); element != nullptr)
        apply(element);
}

// A missing tile and an element of another kind both leave -1.
template <typename Read>
void TileGetter(RValue& result, int argc, RValue* args, const char* name, Read read) {
    SetNumber(result, -1);
    if (!TileCountIs(argc, 1, name)) return;
    if (TileEl* element = ElementArgument<TileEl>(args, LAYER_ELEMENT_TILE); element != nullptr)
        SetNumber(result, read(element));
}

}  // namespace

// Has two forms. With one argument it looks for the element id in the whole target room and
// accepts any kind of element; with a layer and an id the element must lie on that layer and be a
// tile.
void F_LayerTileExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (argc == 1) {
        SetNumber(result, CLayerManager::GetElementFromID(GetTargetRoomObj(), ZVGetInt32(args, 0)) != nullptr
                              ? 1
                              : 0);
        return;
    }
    if (argc != 2) {
        ZVError("layer_tile_exists() - takes one or two parameters");
        return;
    }
    CLayer* layer = LayerArgument(args, 0);
    if (layer != nullptr)
        SetNumber(result, FirstElementWithIdIs(layer, ZVGetInt32(args, 1), LAYER_ELEMENT_TILE) ? 1 : 0);
}

// The arguments are layer, x, y, sprite, then the source region as left, top, width and height.
// For example (layer, 100, 50, sprite, 16, 0, 32, 32) places the 32 by 32 piece that starts at 16,
// 0 of the sprite at position 100, 50.
void F_LayerTileCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 8, "layer_tile_create")) return;
    CRoom* room = GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    if (room == nullptr || layer == nullptr) {
        // An unknown layer gives only a console line here, while the background and sprite
        // versions raise a script error, so a script carries on with -1 and should test for it.
        dbg_csol->Output("layer_tile_create() - could not find specified layer in current room\n");
        return;
    }
    TileEl* element = CLayerManager::GetNewTileElement();
    element->m_index = ZVGetInt32(args, 3);
    element->m_x = ZVGetFloat(args, 1);
    element->m_y = ZVGetFloat(args, 2);
    // The region is stored as given, with no check against the size of the sprite.
    element->m_xo = ZVGetInt32(args, 4);
    element->m_yo = ZVGetInt32(args, 5);
    element->m_w = ZVGetInt32(args, 6);
    element->m_h = ZVGetInt32(args, 7);
    element->m_visible = true;
    SetNumber(result, CLayerManager::AddNewElement(room, layer, element, room == g_RunnerState.runRoom));
}

void F_LayerTileDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    DestroyElementArgument(result, argc, args, "layer_tile_destroy");
}

// Swaps the sprite and keeps the region, so the same rectangle is then taken from the new sprite.
void F_LayerTileChange(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetter(result, argc, args, "layer_tile_change", [&](TileEl* e) { e->m_index = ZVGetInt32(args, 1); });
}

// Scales are stored unchecked, so zero and negative factors are kept; the region's width and
// height are not changed.
void F_LayerTileXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetter(result, argc, args, "layer_tile_xscale",
               [&](TileEl* e) { e->m_xscale = ZVGetFloat(args, 1); });
}

void F_LayerTileYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetter(result, argc, args, "layer_tile_yscale",
               [&](TileEl* e) { e->m_yscale = ZVGetFloat(args, 1); });
}

// Colours up to 0xFFFFFF (16777215) survive unchanged, because a float holds every whole number up
// to 16777216 exactly. Above that, rounding sets in: 16777217 is stored as 16777216.
void F_LayerTileBlend(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The colour passes through a float, truncated; its low 32 bits are stored.
    TileSetter(result, argc, args, "layer_tile_blend",
               [&](TileEl* e) { e->m_blend = static_cast<uint32_t>(ZVLow32OfTrunc(ZVGetFloat(args, 1))); });
}

// Stored without clamping to the range 0 to 1.
void F_LayerTileAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetter(result, argc, args, "layer_tile_alpha", [&](TileEl* e) { e->m_alpha = ZVGetFloat(args, 1); });
}

// Changes the tile's position in the room, not the left edge of its region; that one belongs to
// layer_tile_region.
void F_LayerTileX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetter(result, argc, args, "layer_tile_x", [&](TileEl* e) { e->m_x = ZVGetFloat(args, 1); });
}

void F_LayerTileY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetter(result, argc, args, "layer_tile_y", [&](TileEl* e) { e->m_y = ZVGetFloat(args, 1); });
}

// Replaces all four region values in one call, so a script that wants to change one must read the
// others first with layer_tile_get_region and pass them back. It uses CheckArgCount directly
// because TileSetter handles a single value.
void F_LayerTileRegion(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 5, "layer_tile_region")) return;
    TileEl* element = ElementArgument<TileEl>(args, LAYER_ELEMENT_TILE);
    if (element == nullptr) return;
    element->m_xo = ZVGetInt32(args, 1);
    element->m_yo = ZVGetInt32(args, 2);
    element->m_w = ZVGetInt32(args, 3);
    element->m_h = ZVGetInt32(args, 4);
}

void F_LayerTileVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Only 0 hides (a NaN shows).
    TileSetter(result, argc, args, "layer_tile_visible",
               [&](TileEl* e) { e->m_visible = ZVGetFloat(args, 1) != 0.0f; });
}

void F_LayerTileGetSprite(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_sprite", [](const TileEl* e) { return e->m_index; });
}

void F_LayerTileGetXScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_xscale", [](const TileEl* e) { return e->m_xscale; });
}

void F_LayerTileGetYScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_yscale", [](const TileEl* e) { return e->m_yscale; });
}

// The colour is answered unsigned, so it is never negative and stays distinct from the -1 for a
// missing tile.
void F_LayerTileGetBlend(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_blend", [](const TileEl* e) { return e->m_blend; });
}

void F_LayerTileGetAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_alpha", [](const TileEl* e) { return e->m_alpha; });
}

void F_LayerTileGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_x", [](const TileEl* e) { return e->m_x; });
}

void F_LayerTileGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_y", [](const TileEl* e) { return e->m_y; });
}

// Answers left, top, width and height in the order that layer_tile_region takes them, so entries 0
// to 3 can be passed straight back. A missing tile leaves the number -1 instead of an array.
void F_LayerTileGetRegion(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "layer_tile_get_region")) return;
    const TileEl* element = ElementArgument<TileEl>(args, LAYER_ELEMENT_TILE);
    if (element == nullptr) return;
    // The preset is released first because CreateArray then builds the new value in the same
    // place.
    FREE_RValue(&result);
    CreateArray(&result, {static_cast<double>(element->m_xo), static_cast<double>(element->m_yo),
                          static_cast<double>(element->m_w), static_cast<double>(element->m_h)});
}

// The flag becomes 1 or 0, which leaves -1 free to mean that there is no such tile.
void F_LayerTileGetVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetter(result, argc, args, "layer_tile_get_visible",
               [](const TileEl* e) { return e->m_visible ? 1 : 0; });
}

// The argument is a layer element id, and the answer is a reference to the instance behind it. The
// preset is -4, not the -1 used by most getters here. The id stored in the element is used and not
// its instance pointer, so an element with only an id still answers.
void F_LayerInstanceGetInstance(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -4);
    if (!CheckArgCount(argc, 1, "layer_instance_get_instance")) return;
    const auto* element = ElementArgument<CLayerInstanceElement>(args, LAYER_ELEMENT_INSTANCE);
    if (element != nullptr) SetInstanceRef(result, element->m_instanceID);
}

// The table of the background and sprite elements and the layers' instances, in its place in
// layer_builtins.cpp's group.
void RegisterLayerElementFunctions() {
    // The number in each entry is the argument count and must agree with the count the function
    // tests: the setters take an element and a value, the getters an element alone.
    Function_Add("layer_background_get_id", F_LayerBackgroundGetID, 1, true);
    Function_Add("layer_background_exists", F_LayerBackgroundExists, 2, true);
    Function_Add("layer_background_create", F_LayerBackgroundCreate, 2, true);
    Function_Add("layer_background_destroy", F_LayerBackgroundDestroy, 1, true);
    Function_Add("layer_background_visible", F_LayerBackgroundVisible, 2, true);
    Function_Add("layer_background_htiled", F_LayerBackgroundHTiled, 2, true);
    Function_Add("layer_background_vtiled", F_LayerBackgroundVTiled, 2, true);
    Function_Add("layer_background_xscale", F_LayerBackgroundXScale, 2, true);
    Function_Add("layer_background_yscale", F_LayerBackgroundYScale, 2, true);
    Function_Add("layer_background_stretch", F_LayerBackgroundStretch, 2, true);
    Function_Add("layer_background_blend", F_LayerBackgroundBlend, 2, true);
    Function_Add("layer_background_alpha", F_LayerBackgroundAlpha, 2, true);
    Function_Add("layer_background_index", F_LayerBackgroundIndex, 2, true);
    Function_Add("layer_background_speed", F_LayerBackgroundSpeed, 2, true);
    Function_Add("layer_background_sprite", F_LayerBackgroundSprite, 2, true);
    // Two script names share one function, so a change to it affects both, and a wrong count is
    // reported under the name layer_background_sprite in either case.
    Function_Add("layer_background_change", F_LayerBackgroundSprite, 2, true);
    Function_Add("layer_background_get_visible", F_LayerBackgroundGetVisible, 1, true);
    Function_Add("layer_background_get_sprite", F_LayerBackgroundGetSprite, 1, true);
    Function_Add("layer_background_get_htiled", F_LayerBackgroundGetHTiled, 1, true);
    Function_Add("layer_background_get_vtiled", F_LayerBackgroundGetVTiled, 1, true);
    Function_Add("layer_background_get_xscale", F_LayerBackgroundGetXScale, 1, true);
    Function_Add("layer_background_get_yscale", F_LayerBackgroundGetYScale, 1, true);
    Function_Add("layer_background_get_stretch", F_LayerBackgroundGetStretch, 1, true);
    Function_Add("layer_background_get_blend", F_LayerBackgroundGetBlend, 1, true);
    Function_Add("layer_background_get_alpha", F_LayerBackgroundGetAlpha, 1, true);
    Function_Add("layer_background_get_index", F_LayerBackgroundGetIndex, 1, true);
    Function_Add("layer_background_get_speed", F_LayerBackgroundGetSpeed, 1, true);
    // Sprite elements.
    Function_Add("layer_sprite_get_id", F_LayerSpriteGetID, 2, true);
    Function_Add("layer_sprite_exists", F_LayerSpriteExists, 2, true);
    Function_Add("layer_sprite_create", F_LayerSpriteCreate, 4, true);
    Function_Add("layer_sprite_destroy", F_LayerSpriteDestroy, 1, true);
    Function_Add("layer_sprite_change", F_LayerSpriteChange, 2, true);
    // This name sets the frame; the sprite itself is changed through layer_sprite_change just
    // above.
    Function_Add("layer_sprite_index", F_LayerSpriteIndex, 2, true);
    Function_Add("layer_sprite_speed", F_LayerSpriteSpeed, 2, true);
    Function_Add("layer_sprite_xscale", F_LayerSpriteXScale, 2, true);
    Function_Add("layer_sprite_yscale", F_LayerSpriteYScale, 2, true);
    Function_Add("layer_sprite_angle", F_LayerSpriteAngle, 2, true);
    Function_Add("layer_sprite_blend", F_LayerSpriteBlend, 2, true);
    Function_Add("layer_sprite_alpha", F_LayerSpriteAlpha, 2, true);
    Function_Add("layer_sprite_x", F_LayerSpriteX, 2, true);
    Function_Add("layer_sprite_y", F_LayerSpriteY, 2, true);
    Function_Add("layer_sprite_get_sprite", F_LayerSpriteGetSprite, 1, true);
    Function_Add("layer_sprite_get_index", F_LayerSpriteGetIndex, 1, true);
    Function_Add("layer_sprite_get_speed", F_LayerSpriteGetSpeed, 1, true);
    Function_Add("layer_sprite_get_xscale", F_LayerSpriteGetXScale, 1, true);
    Function_Add("layer_sprite_get_yscale", F_LayerSpriteGetYScale, 1, true);
    Function_Add("layer_sprite_get_angle", F_LayerSpriteGetAngle, 1, true);
    Function_Add("layer_sprite_get_blend", F_LayerSpriteGetBlend, 1, true);
    Function_Add("layer_sprite_get_alpha", F_LayerSpriteGetAlpha, 1, true);
    Function_Add("layer_sprite_get_x", F_LayerSpriteGetX, 1, true);
    Function_Add("layer_sprite_get_y", F_LayerSpriteGetY, 1, true);
    // These two take a layer and not an element, unlike the sprite entries before them.
    Function_Add("instance_activate_layer", F_InstanceActivateLayer, 1, true);
    Function_Add("instance_deactivate_layer", F_InstanceDeactivateLayer, 1, true);
}

// The table of the tile elements and the instance element, in its place in layer_builtins.cpp's group.
void RegisterLayerTileFunctions() {
    // Listed with 2, the longer of the two forms; the body also handles a single element id.
    Function_Add("layer_tile_exists", F_LayerTileExists, 2, true);
    Function_Add("layer_tile_create", F_LayerTileCreate, 8, true);
    Function_Add("layer_tile_destroy", F_LayerTileDestroy, 1, true);
    Function_Add("layer_tile_change", F_LayerTileChange, 2, true);
    Function_Add("layer_tile_xscale", F_LayerTileXScale, 2, true);
    Function_Add("layer_tile_yscale", F_LayerTileYScale, 2, true);
    Function_Add("layer_tile_blend", F_LayerTileBlend, 2, true);
    Function_Add("layer_tile_alpha", F_LayerTileAlpha, 2, true);
    Function_Add("layer_tile_x", F_LayerTileX, 2, true);
    Function_Add("layer_tile_y", F_LayerTileY, 2, true);
    Function_Add("layer_tile_region", F_LayerTileRegion, 5, true);
    Function_Add("layer_tile_visible", F_LayerTileVisible, 2, true);
    Function_Add("layer_tile_get_sprite", F_LayerTileGetSprite, 1, true);
    Function_Add("layer_tile_get_xscale", F_LayerTileGetXScale, 1, true);
    Function_Add("layer_tile_get_yscale", F_LayerTileGetYScale, 1, true);
    Function_Add("layer_tile_get_blend", F_LayerTileGetBlend, 1, true);
    Function_Add("layer_tile_get_alpha", F_LayerTileGetAlpha, 1, true);
    Function_Add("layer_tile_get_x", F_LayerTileGetX, 1, true);
    Function_Add("layer_tile_get_y", F_LayerTileGetY, 1, true);
    Function_Add("layer_tile_get_region", F_LayerTileGetRegion, 1, true);
    Function_Add("layer_tile_get_visible", F_LayerTileGetVisible, 1, true);
    // The one entry here that works on instance elements and not on tiles.
    Function_Add("layer_instance_get_instance", F_LayerInstanceGetInstance, 1, true);
}
