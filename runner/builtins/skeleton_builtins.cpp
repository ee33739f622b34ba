// The skeleton builtins: the calling instance's skeletal animation (animations and their frames,
// skins, attachments, slots, bones, bounds), the lists of a skeletal sprite, drawing a skeletal
// sprite at a frame, a time or from another instance's state, and the per-slot blend switch.
#include "runner/builtins/skeleton_builtins.h"

#include <cmath>
#include <vector>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/data/ds_registry.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The calling instance's skeleton state, or null.
CSkeletonInstance* StateOf(ZVObjectBase* self) {
    // A caller that is not an instance and an instance without skeletal animation both come out as
    // null here, so the builtins need one null test to cover both cases.
    CInstance* instance = AsInstance(self);
    return instance != nullptr ? instance->SkeletonAnimation() : nullptr;
}

// The getters pass null when the caller has no skeleton state, so a null text is an ordinary input
// and goes on to ZVCreateString unchanged.
void SetText(RValue& result, const char* text) {
    ZVCreateString(&result, text);
}

// The argument is read as a signed 32-bit integer and its bits are kept by the cast, so -1 becomes
// 0xFFFFFFFF instead of being rejected or clamped.
uint32_t Colour(const RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index));
}

// The list of a handle, or null after the missing-handle error.
CDS_List* ListOf(int32_t handle) {
    // The null is still returned after the error is raised, so each caller has to test the result
    // before using the list.
    CDS_List* list = g_DataStructures.lists.Get(handle);
    if (list == nullptr) ZVError("Data structure with index does not exist.");
    return list;
}

// The skeleton data of a sprite index, or null when the sprite is missing or not skeletal.
CSkeletonSprite* SkeletonOf(int32_t index) {
    // The type is tested before m_skeleton is handed out, so a sprite of another type gives null
    // whatever that field holds. A skeletal sprite whose m_skeleton is null gives null as well.
    CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr && sprite->m_type == SPRITE_TYPE_SKELETAL ? sprite->m_skeleton : nullptr;
}

// Resets image_index and track 0 when an animation change starts the animation afresh.
void RestartAnimation(ZVObjectBase* self, CSkeletonInstance* state) {
    // The frame is held in two places, the instance's image_index and the state's track 0, and
    // both go back to 0 together so that they agree. The state must not be null; the instance may
    // be.
    if (CInstance* instance = AsInstance(self); instance != nullptr) instance->i_imageindex = 0.0f;
    state->SetImageIndex(0, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Animation

void F_SkeletonAnimationSet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    const char* name = ZVGetString(args, 0);
    // The builtin is registered with one argument, so the loop flag is read only when argc shows
    // that it was passed. Without it the animation loops.
    bool loop = argc >= 2 ? ZVGetBool(args, 1) : true;
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) {
        SetNumber(result, 0);
        return;
    }
    // A false from SelectAnimation is what triggers the rewind; after a true the current frame is
    // left alone. The script gets 1 in both cases, and 0 only when the caller has no skeleton
    // state.
    if (!state->SelectAnimation(name, loop, self)) RestartAnimation(self, state);
    SetNumber(result, 1);
}

void F_SkeletonAnimationSetExt(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    const char* name = ZVGetString(args, 0);
    int32_t track = ZVGetInt32(args, 1);
    bool loop = argc >= 3 ? ZVGetBool(args, 2) : true;
    CSkeletonInstance* state = StateOf(self);
    // A missing state is reported as -1 here, while skeleton_animation_set reports it as 0, so
    // scripts cannot test both results in the same way.
    if (state == nullptr) {
        SetNumber(result, -1);
        return;
    }
    // RestartAnimation touches only image_index and track 0, so it is held back for other tracks.
    // Without the track test, changing the animation on track 2 would rewind the one playing on
    // track 0.
    if (!state->SelectAnimationExt(name, track, loop, self) && track == 0) RestartAnimation(self, state);
    SetNumber(result, 1);
}

void F_SkeletonAnimationGet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    // One body serves two registered names: skeleton_animation_get passes no argument and reads
    // track 0, and skeleton_animation_get_ext passes the track as its one argument.
    int32_t track = argc == 1 ? ZVGetInt32(args, 0) : 0;
    CSkeletonInstance* state = StateOf(self);
    SetText(result, state != nullptr ? state->GetAnimation(track) : nullptr);
}

void F_SkeletonAnimationMix(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* from = ZVGetString(args, 0);
    const char* to = ZVGetString(args, 1);
    float seconds = ZVGetFloat(args, 2);
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) {
        SetNumber(result, -1);
        return;
    }
    state->SetAnimationMix(from, to, seconds);
    SetNumber(result, 1);
}

void F_SkeletonAnimationClear(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    // The result is 0 whether or not there was a state to clear, so the script learns nothing from
    // it.
    if (CSkeletonInstance* state = StateOf(self); state != nullptr) state->ClearAnimation(track);
    SetNumber(result, 0);
}

void F_SkeletonAnimationGetDuration(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* name = ZVGetString(args, 0);
    CSkeletonInstance* state = StateOf(self);
    // A missing state gives a duration of 0 and raises no error.
    SetNumber(result, state != nullptr ? state->GetDuration(name) : 0.0);
}

void F_SkeletonAnimationGetFrames(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* name = ZVGetString(args, 0);
    CSkeletonInstance* state = StateOf(self);
    SetNumber(result, state != nullptr ? state->GetFrames(name) : 0);
}

void F_SkeletonAnimationGetFrame(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    CSkeletonInstance* state = StateOf(self);
    // Frame 0 is a valid answer, so a missing state is marked with -1 instead.
    SetNumber(result, state != nullptr ? state->ImageIndex(track) : -1.0);
}

void F_SkeletonAnimationSetFrame(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    // The frame is read as a double and narrowed to float, the type SetImageIndex is given
    // throughout, so a fractional frame keeps its fraction up to float precision.
    auto frame = static_cast<float>(ZVGetReal(args, 1));
    if (CSkeletonInstance* state = StateOf(self); state != nullptr) state->SetImageIndex(track, frame);
    SetNumber(result, 0);
}

void F_SkeletonAnimationIsLooping(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    CSkeletonInstance* state = StateOf(self);
    SetBool(result, state != nullptr && state->Looping(track));
}

void F_SkeletonAnimationIsFinished(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    CSkeletonInstance* state = StateOf(self);
    SetBool(result, state != nullptr && state->Finished(track));
}

void F_SkeletonAnimationGetPosition(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    CSkeletonInstance* state = StateOf(self);
    // A missing state is folded into a count of 0 frames, so the one test below covers both cases.
    // It also keeps the division away from zero and means that state is not null after it.
    double frames = state != nullptr ? std::trunc(state->FrameCount(nullptr, track)) : 0.0;
    if (frames == 0.0) {
        SetNumber(result, -1);
        return;
    }
    // Both numbers are cut to whole frames before dividing. With 20 frames and an image index of
    // 5.7 the position is 5 / 20 = 0.25.
    double position = std::trunc(state->ImageIndex(track)) / frames;
    // The clamp keeps the answer within 0 to 1 when the image index is negative or beyond the
    // frame count: index 25 of 20 frames would give 1.25 and is reported as 1.
    SetNumber(result, std::fmin(std::fmax(position, 0.0), 1.0));
}

void F_SkeletonAnimationSetPosition(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t track = ZVGetInt32(args, 0);
    double position = ZVGetReal(args, 1);
    // The result is stored before the checks, so the early returns for a missing state or an
    // animation without frames also report 0.
    SetNumber(result, 0);
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) return;
    double frames = std::trunc(state->FrameCount(nullptr, track));
    if (frames == 0.0) return;
    // Only the fractional part of the position counts, so values outside 0 to 1 wrap around: 1.25
    // becomes 0.25. A whole number such as 1.0 leaves 0 and selects frame 0.
    double fraction = position - std::trunc(position);
    // std::trunc rounds towards zero, so a negative position leaves a negative fraction. Adding 1
    // wraps it from the end: -0.25 becomes 0.75.
    if (fraction < 0.0) fraction += 1.0;
    // With 20 frames, a fraction of 0.25 selects frame 5 and 0.99 selects frame 19. The upper
    // clamp matters for tiny negative positions: adding 1 to one can round to exactly 1.0, which
    // would give frame 20, one past the last.
    double frame = std::fmin(std::fmax(std::trunc(frames * fraction), 0.0), frames - 1.0);
    state->SetImageIndex(track, static_cast<float>(frame));
}

void F_SkeletonAnimationGetEventFrames(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* animation = ZVGetString(args, 0);
    const char* event = ZVGetString(args, 1);
    CSkeletonInstance* state = StateOf(self);
    int32_t count = 0;
    // The frames come back in a buffer that this function must release through MemoryManager, with
    // the number of entries written to count by reference.
    float* frames = state != nullptr ? state->GetAnimationEventFrames(animation, event, count) : nullptr;
    // A buffer may come with a count of 0, so it is released on this path too. The script then
    // gets an array holding the single value -1, not an empty array.
    if (frames == nullptr || count == 0) {
        MemoryManager::Free(frames);
        CreateArray(&result, {-1.0});
        return;
    }
    // CreateArray is given doubles, so the floats are widened into a vector. The copy has to be
    // made before the buffer is freed on the next line.
    std::vector<double> values(frames, frames + count);
    MemoryManager::Free(frames);
    CreateArray(&result, values.data(), count);
}

// ---------------------------------------------------------------------------------------------
// Skins, attachments, slots, bones

void F_SkeletonSkinSet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) {
        SetNumber(result, -1);
        return;
    }
    // The skin can be given as a skin struct, such as the one made by skeleton_skin_create, or as
    // a name. Whatever is not a skeleton skin struct is read as a name.
    const RValue& skin = args[0];
    // static_cast does no check at run time, so the kind tag must be tested before the object is
    // treated as a CSkeletonSkin. The null test has to come before m_kind is read.
    if (skin.Kind() == VALUE_STRUCT && skin.pObj != nullptr &&
        skin.pObj->m_kind == OBJECT_KIND_SKELETONSKIN) {
        state->SelectSkin(static_cast<CSkeletonSkin*>(skin.pObj));
    } else {
        state->SelectSkin(ZVGetString(args, 0));
    }
    SetNumber(result, 1);
}

void F_SkeletonSkinGet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    CSkeletonInstance* state = StateOf(self);
    SetText(result, state != nullptr ? state->GetSkin() : nullptr);
}

void F_SkeletonSkinCreate(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* name = ZVGetString(args, 0);
    const RValue& list = args[1];
    // The array and its elements are checked before the state is looked up, so a wrong argument
    // raises its error even when the caller has no skeleton.
    if (list.Kind() != VALUE_ARRAY || list.pRefArray == nullptr) {
        ZVError("skeleton_skin_create argument 2 incorrect type (%s) expecting an Array", KindName(list));
        return;
    }
    // The vector holds pointers to the text of the array's strings and not copies, so the array
    // must stay unchanged until CreateSkinFromSkins has returned.
    std::vector<const char*> names;
    int32_t length = Array_GetLength(list.pRefArray);
    for (int32_t i = 0; i < length; ++i) {
        const RValue* element = Array_GetEntry(list.pRefArray, i);
        // One element that is not a string stops the whole call, so no skin is built from part of
        // the list. The index in the message counts from 0.
        if (element->Kind() != VALUE_STRING) {
            ZVError(
                "skeleton_skin_create argument 2 [array element %d] incorrect type (%s) expecting a String",
                i, KindName(*element));
            return;
        }
        names.push_back(RefString_Text(element->pRefString));
    }
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) return;
    // An empty array passes the checks above and reaches CreateSkinFromSkins with a count of 0.
    SetStruct(result, state->CreateSkinFromSkins(name, names.data(), static_cast<int32_t>(names.size())));
}

void F_SkeletonAttachmentSet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* slot = ZVGetString(args, 0);
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) {
        SetNumber(result, -1);
        return;
    }
    // This stays null when the second argument is not a string and names no existing sprite.
    // SetAttachment is then called with a null attachment name, and the builtin still returns 1.
    const char* attachment = nullptr;
    if (args[1].Kind() == VALUE_STRING) {
        attachment = ZVGetString(args, 1);
    } else if (CSprite* sprite = Sprite_Data(ZVGetInt32(args, 1)); sprite != nullptr) {
        // An attachment made from a sprite is known by the sprite's name. It is created only when
        // the slot does not find one of that name, so repeated calls with the same sprite reuse
        // the first.
        if (state->FindAttachment(slot, sprite->m_name) == nullptr) {
            // The new attachment takes frame 0 and the sprite's own origin, with scale 1, rotation
            // 0, white and full alpha, since this builtin has no arguments for them.
            state->CreateAttachment(sprite->m_name, sprite, 0, static_cast<float>(sprite->m_xOrigin),
                                    static_cast<float>(sprite->m_yOrigin), 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
        }
        attachment = sprite->m_name;
    }
    state->SetAttachment(slot, attachment, false);
    SetNumber(result, 1);
}

void F_SkeletonAttachmentGet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* slot = ZVGetString(args, 0);
    CSkeletonInstance* state = StateOf(self);
    SetText(result, state != nullptr ? state->GetAttachment(slot) : nullptr);
}

// Shared by the attachment-making builtins: colour and alpha given or white and 1.
void CreateAttachmentFrom(RValue& result, ZVObjectBase* self, RValue* args, uint32_t colour, float alpha) {
    // Failure is stored first, so a missing state or sprite, a negative frame, a sprite of the
    // wrong type and a refused creation all report -1. Only the last step changes it to 1.
    SetNumber(result, -1);
    const char* name = ZVGetString(args, 0);
    CSprite* sprite = Sprite_Data(ZVGetInt32(args, 1));
    int32_t frame = ZVGetInt32(args, 2);
    CSkeletonInstance* state = StateOf(self);
    // Only the lower bound of the frame is tested here; a frame past the sprite's last one is
    // passed on to CreateAttachment.
    if (state == nullptr || sprite == nullptr || frame < 0) return;
    // A sprite that is not a bitmap is reported on the console, not through ZVError, and the
    // script sees just the -1 already stored.
    if (sprite->m_type != SPRITE_TYPE_BITMAP) {
        rel_csol->Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
                         sprite->m_name != nullptr ? sprite->m_name : "");
        return;
    }
    // Arguments 3 to 7 are the five floats that both attachment builtins share. Colour and alpha
    // come in as parameters because only the longer form has arguments 8 and 9.
    if (state->CreateAttachment(name, sprite, frame, ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                                ZVGetFloat(args, 5), ZVGetFloat(args, 6), ZVGetFloat(args, 7), colour, alpha))
        SetNumber(result, 1);
}

void F_SkeletonAttachmentCreate(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CreateAttachmentFrom(result, self, args, 0xFFFFFF, 1.0f);
}

void F_SkeletonAttachmentCreateColour(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CreateAttachmentFrom(result, self, args, Colour(args, 8), ZVGetFloat(args, 9));
}

void F_SkeletonCollisionDrawSet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    bool enable = ZVGetBool(args, 0);
    CSkeletonInstance* state = StateOf(self);
    if (state != nullptr) state->m_drawCollision = enable;
    SetNumber(result, state != nullptr ? 1 : -1);
}

// The four bone builtins: 1 or 0 for the operation, -1 without a state.
template <bool (CSkeletonInstance::*Operation)(const char*, int32_t)>
void F_SkeletonBone(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The operation is a template parameter, so each of the four member functions gets its own
    // plain function with the signature Function_Add takes. The map handle is passed on as it is,
    // and finding the map is left to the operation.
    const char* bone = ZVGetString(args, 0);
    int32_t map = ZVGetInt32(args, 1);
    CSkeletonInstance* state = StateOf(self);
    SetNumber(result, state == nullptr ? -1 : (state->*Operation)(bone, map) ? 1 : 0);
}

void F_SkeletonSlotColourSet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* slot = ZVGetString(args, 0);
    uint32_t colour = Colour(args, 1);
    float alpha = ZVGetFloat(args, 2);
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) {
        SetNumber(result, -1);
        return;
    }
    // Colour and alpha are stored by separate calls, and the script always sets both together;
    // there is no builtin here that sets the alpha alone.
    state->SetSlotColour(slot, colour);
    state->SetSlotAlpha(slot, alpha);
    SetNumber(result, 1);
}

void F_SkeletonSlotColourGet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* slot = ZVGetString(args, 0);
    CSkeletonInstance* state = StateOf(self);
    SetNumber(result, state != nullptr ? static_cast<double>(state->GetSlotColour(slot)) : -1.0);
}

void F_SkeletonSlotAlphaGet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    const char* slot = ZVGetString(args, 0);
    CSkeletonInstance* state = StateOf(self);
    // A fully transparent slot has alpha 0, so -1 is used to tell a missing state apart from it.
    SetNumber(result, state != nullptr ? state->GetSlotAlpha(slot) : -1.0);
}

void F_SkeletonSlotDataInstance(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t handle = ZVGetInt32(args, 0);
    CSkeletonInstance* state = StateOf(self);
    // The state is tested before the handle, so a caller without a skeleton gets -1 and no error
    // about the list, even if the handle is bad too.
    if (state == nullptr) {
        SetNumber(result, -1);
        return;
    }
    CDS_List* list = ListOf(handle);
    if (list == nullptr) return;
    state->GetSlotData(list);
    SetNumber(result, 1);
}

// ---------------------------------------------------------------------------------------------
// Bounds

void F_SkeletonGetMinMax(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    CSkeletonInstance* state = StateOf(self);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The corners are set to 0 again when the call fails, so that nothing a failed GetBoundingBox
    // left in them reaches the script. The array then holds four zeros.
    if (state == nullptr || !state->GetBoundingBox(minX, minY, maxX, maxY)) minX = minY = maxX = maxY = 0;
    CreateArray(&result, {minX, minY, maxX, maxY});
}

void F_SkeletonGetNumBounds(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    CSkeletonInstance* state = StateOf(self);
    SetNumber(result, state != nullptr ? state->GetNumBoundingBoxAttachments() : 0);
}

void F_SkeletonGetBounds(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    CSkeletonInstance* state = StateOf(self);
    int32_t points = 0;
    const char* name = nullptr;
    // The bounds are read in two passes. This first call asks only for the name and the number of
    // points, with null for the coordinates, because the buffer cannot be sized before the count
    // is known.
    if (state == nullptr || !state->GetBoundingBoxAttachment(index, &name, &points, nullptr)) {
        // Each pair stands for one element: a number when its text is null, otherwise the text. A
        // failed lookup therefore gives a count of 0 and an empty name, the same shape as a
        // success without points.
        CreateArrayValOrString(&result, {{0.0, nullptr}, {0.0, ""}});
        return;
    }
    // Each point takes two floats, x and y. An attachment with 4 points needs 8 floats, and the
    // final array has 10 elements: the count, the name and the 8 coordinates.
    std::vector<float> xy(static_cast<size_t>(points) * 2);
    state->GetBoundingBoxAttachment(index, nullptr, nullptr, xy.data());
    // The two leading elements must be in place before the loop appends the coordinates. A null
    // name is replaced by empty text because a null would turn this element into the number 0.
    CreateArrayValOrString(&result,
                           {{static_cast<double>(points), nullptr}, {0.0, name != nullptr ? name : ""}});
    for (float value : xy) {
        RValue number{};
        number.kind = VALUE_NUMBER;
        number.val = value;
        AddRValueToArray(&result, &number);
    }
}

// The answer is delivered through the list given as the third argument, so the result value is not
// used.
void F_SkeletonFindSlot(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    int32_t handle = ZVGetInt32(args, 2);
    CSkeletonInstance* state = StateOf(self);
    if (state == nullptr) return;
    CDS_List* list = ListOf(handle);
    if (list == nullptr) return;
    // No null test is needed for the instance: StateOf found a state above, and it does so only
    // through a valid instance.
    CInstance* instance = AsInstance(self);
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    if (sprite == nullptr || sprite->m_skeleton == nullptr) return;
    // The instance's current frame, position, scale and angle go along with the point, so the
    // slots are looked up where the instance stands in the world and not in the sprite's own
    // space.
    sprite->m_skeleton->GetSlotsAtWorldPos(instance, nullptr, nullptr, instance->GetImageIndex(),
                                           instance->i_x, instance->i_y, instance->i_imagescalex,
                                           instance->i_imagescaley, instance->i_imageangle, x, y, list);
}

// ---------------------------------------------------------------------------------------------
// Sprite lists

template <void (CSkeletonSprite::*Fill)(CDS_List*) const>
void SpriteList(RValue& result, RValue* args, const char* error, double done) {
    // The template picks the list to fill, and done is the value returned on success. The
    // animation, skin, bone and slot lists pass -1, the same as on failure, so only
    // skeleton_slot_data tells the script that it worked, with 1.
    SetNumber(result, -1);
    CSkeletonSprite* skeleton = SkeletonOf(ZVGetInt32(args, 0));
    if (skeleton == nullptr) {
        // The text goes through a "%s" format, so a percent sign in it would be printed and not
        // read as a format directive.
        ZVError("%s", error);
        return;
    }
    // The handle is looked up only after the sprite has passed, so one call raises at most one of
    // the two errors.
    CDS_List* list = ListOf(ZVGetInt32(args, 1));
    if (list == nullptr) return;
    (skeleton->*Fill)(list);
    SetNumber(result, done);
}

void F_SkeletonAnimationList(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SpriteList<&CSkeletonSprite::GetAnimationList>(result, args,
                                                   "skeleton_animation_list: Sprite is not a Skeleton", -1);
}

void F_SkeletonSkinList(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SpriteList<&CSkeletonSprite::GetSkinList>(result, args, "skeleton_skin_list: Sprite is not a Skeleton",
                                              -1);
}

void F_SkeletonBoneList(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SpriteList<&CSkeletonSprite::GetBoneList>(result, args, "skeleton_bone_list: Sprite is not a Skeleton",
                                              -1);
}

void F_SkeletonSlotList(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SpriteList<&CSkeletonSprite::GetSlotList>(result, args, "skeleton_slot_list: Sprite is not a Skeleton",
                                              -1);
}

void F_SkeletonSlotData(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SpriteList<&CSkeletonSprite::GetSlotData>(result, args, "skeleton_slot_map: Sprite is not a Skeleton", 1);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void F_DrawSkeleton(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The result is -1 whether or not something was drawn, and a sprite that is missing or not
    // skeletal is skipped without an error.
    SetNumber(result, -1);
    int32_t index = ZVGetInt32(args, 0);
    const char* animation = ZVGetString(args, 1);
    const char* skin = ZVGetString(args, 2);
    CSkeletonSprite* skeleton = SkeletonOf(index);
    if (skeleton == nullptr) return;
    CInstance* instance = AsInstance(self);
    // The calling instance is handed to Draw only when its own sprite is the one being drawn. An
    // instance with sprite 7 that draws sprite 9 passes null, since its state belongs to another
    // skeleton.
    ZVObjectBase* own = instance != nullptr && instance->i_spriteindex == index ? instance : nullptr;
    skeleton->Draw(animation, skin, ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5),
                   ZVGetFloat(args, 6), ZVGetFloat(args, 7), ZVGetFloat(args, 8), Colour(args, 9),
                   ZVGetFloat(args, 10), own);
}

void F_DrawSkeletonTime(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, -1);
    CSkeletonSprite* skeleton = SkeletonOf(ZVGetInt32(args, 0));
    const char* animation = ZVGetString(args, 1);
    const char* skin = ZVGetString(args, 2);
    if (skeleton == nullptr) return;
    // The arguments sit at the same positions as in draw_skeleton, but argument 3 is a time here
    // and no instance is passed, so the caller's own animation state plays no part.
    skeleton->DrawTime(animation, skin, ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5),
                       ZVGetFloat(args, 6), ZVGetFloat(args, 7), ZVGetFloat(args, 8), Colour(args, 9),
                       ZVGetFloat(args, 10));
}

void F_DrawSkeletonInstance(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    int32_t id = ZVGetInt32(args, 0);
    // A negative id is never looked up and takes the same path as an id that finds nothing.
    CInstance* instance = id >= 0 ? CInstance::Find(id) : nullptr;
    if (instance == nullptr) {
        rel_csol->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
        return;
    }
    CSkeletonInstance* state = instance->SkeletonAnimation();
    if (state == nullptr) {
        rel_csol->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
        return;
    }
    // The state comes from the instance and the skeleton from its current sprite index, so having
    // the first does not prove the second, and both are checked.
    CSkeletonSprite* skeleton = SkeletonOf(instance->i_spriteindex);
    if (skeleton == nullptr) return;
    // Registered with four arguments but drawn with eleven: those not passed take their defaults
    // (no animation or skin change, frame 0 at the origin, unscaled, white, opaque).
    constexpr int kDrawArguments = 11;
    RValue given[kDrawArguments] = {};
    for (int i = 0; i < kDrawArguments; ++i) {
        // args may hold only argc values, so nothing past that is read. With four arguments,
        // entries 0 to 3 are copied, 4, 5 and 8 become 0, 6, 7 and 10 become 1, and 9 becomes
        // 0xFFFFFF.
        if (i < argc) {
            given[i] = args[i];
        } else {
            given[i].kind = VALUE_NUMBER;
            given[i].val = i == 6 || i == 7 || i == 10 ? 1.0 : i == 9 ? 0xFFFFFF : 0.0;
        }
    }
    // The defaults filled in above are numbers, so a missing animation or skin is taken from argc
    // and passed as null. Reading entry 1 or 2 as a string would turn the number 0 into a name.
    const char* animation = argc > 1 ? ZVGetString(given, 1) : nullptr;
    const char* skin = argc > 2 ? ZVGetString(given, 2) : nullptr;
    skeleton->DrawFrame(state, animation, skin, ZVGetFloat(given, 3), ZVGetFloat(given, 4),
                        ZVGetFloat(given, 5), ZVGetFloat(given, 6), ZVGetFloat(given, 7),
                        ZVGetFloat(given, 8), Colour(given, 9), ZVGetFloat(given, 10));
}

void F_DrawSkeletonCollision(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, -1);
    int32_t index = ZVGetInt32(args, 0);
    const char* animation = ZVGetString(args, 1);
    CSkeletonSprite* skeleton = SkeletonOf(index);
    if (skeleton == nullptr) return;
    // There is no skin argument here, so the floats start at 2 and the colour is at 8, one place
    // earlier than in draw_skeleton. The sprite lookup cannot give null, since SkeletonOf found
    // the same index above.
    skeleton->DrawCollision(animation, ZVGetFloat(args, 2), ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                            ZVGetFloat(args, 5), ZVGetFloat(args, 6), ZVGetFloat(args, 7), Colour(args, 8),
                            Sprite_Data(index));
}

void F_DrawEnableSkeletonBlendmodes(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The switch lives in one global object and not in an instance, so it applies to whatever is
    // drawn afterwards until a script changes it again.
    g_SkeletonSprite.spinePerSlotBlendmodes = ZVGetBool(args, 0);
    SetNumber(result, -1);
}

void F_DrawGetEnableSkeletonBlendmodes(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_SkeletonSprite.spinePerSlotBlendmodes ? 1 : 0);
}

}  // namespace

// Each script name is bound to its body with the number of arguments it is registered with. A body
// that takes optional arguments is registered with the smaller number and looks at argc for the
// rest, as the two animation setters do.
void RegisterSkeletonFunctions() {
    Function_Add("skeleton_animation_set", F_SkeletonAnimationSet, 1, false);
    Function_Add("skeleton_animation_set_ext", F_SkeletonAnimationSetExt, 2, false);
    Function_Add("skeleton_animation_get", F_SkeletonAnimationGet, 0, false);
    Function_Add("skeleton_animation_get_ext", F_SkeletonAnimationGet, 1, false);
    Function_Add("skeleton_animation_mix", F_SkeletonAnimationMix, 3, false);
    Function_Add("skeleton_animation_clear", F_SkeletonAnimationClear, 1, false);
    Function_Add("skeleton_animation_get_duration", F_SkeletonAnimationGetDuration, 1, false);
    Function_Add("skeleton_animation_get_frames", F_SkeletonAnimationGetFrames, 1, false);
    Function_Add("skeleton_animation_get_frame", F_SkeletonAnimationGetFrame, 1, false);
    Function_Add("skeleton_animation_set_frame", F_SkeletonAnimationSetFrame, 2, false);
    Function_Add("skeleton_animation_is_looping", F_SkeletonAnimationIsLooping, 1, false);
    Function_Add("skeleton_animation_is_finished", F_SkeletonAnimationIsFinished, 1, false);
    Function_Add("skeleton_animation_get_position", F_SkeletonAnimationGetPosition, 1, false);
    Function_Add("skeleton_animation_set_position", F_SkeletonAnimationSetPosition, 2, false);
    Function_Add("skeleton_animation_get_event_frames", F_SkeletonAnimationGetEventFrames, 2, false);
    Function_Add("skeleton_skin_set", F_SkeletonSkinSet, 2, false);
    Function_Add("skeleton_skin_get", F_SkeletonSkinGet, 2, false);
    Function_Add("skeleton_skin_create", F_SkeletonSkinCreate, 2, false);
    Function_Add("skeleton_attachment_set", F_SkeletonAttachmentSet, 2, false);
    Function_Add("skeleton_attachment_get", F_SkeletonAttachmentGet, 2, false);
    Function_Add("skeleton_attachment_create", F_SkeletonAttachmentCreate, 8, false);
    // The American and British spellings share one body, here and for the slot colour builtins, so
    // a change to the body or the argument count has to hold for both names.
    Function_Add("skeleton_attachment_create_color", F_SkeletonAttachmentCreateColour, 10, false);
    Function_Add("skeleton_attachment_create_colour", F_SkeletonAttachmentCreateColour, 10, false);
    Function_Add("skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1, false);
    Function_Add("skeleton_bone_data_get", F_SkeletonBone<&CSkeletonInstance::GetBoneData>, 2, false);
    Function_Add("skeleton_bone_data_set", F_SkeletonBone<&CSkeletonInstance::SetBoneData>, 2, false);
    Function_Add("skeleton_bone_state_get", F_SkeletonBone<&CSkeletonInstance::GetBoneState>, 2, false);
    Function_Add("skeleton_bone_state_set", F_SkeletonBone<&CSkeletonInstance::SetBoneState>, 2, false);
    Function_Add("skeleton_slot_color_set", F_SkeletonSlotColourSet, 3, false);
    Function_Add("skeleton_slot_colour_set", F_SkeletonSlotColourSet, 3, false);
    Function_Add("skeleton_slot_color_get", F_SkeletonSlotColourGet, 1, false);
    Function_Add("skeleton_slot_colour_get", F_SkeletonSlotColourGet, 1, false);
    Function_Add("skeleton_slot_alpha_get", F_SkeletonSlotAlphaGet, 1, false);
    Function_Add("skeleton_slot_data_instance", F_SkeletonSlotDataInstance, 1, false);
    Function_Add("skeleton_get_minmax", F_SkeletonGetMinMax, 0, false);
    Function_Add("skeleton_get_num_bounds", F_SkeletonGetNumBounds, 0, false);
    Function_Add("skeleton_get_bounds", F_SkeletonGetBounds, 1, false);
    Function_Add("skeleton_find_slot", F_SkeletonFindSlot, 3, false);
    Function_Add("skeleton_animation_list", F_SkeletonAnimationList, 2, false);
    Function_Add("skeleton_skin_list", F_SkeletonSkinList, 2, false);
    Function_Add("skeleton_bone_list", F_SkeletonBoneList, 2, false);
    Function_Add("skeleton_slot_list", F_SkeletonSlotList, 2, false);
    Function_Add("skeleton_slot_data", F_SkeletonSlotData, 2, false);
    // The body reads arguments 0 to 10 without looking at argc, so the count of 11 has to stay in
    // step with the highest index it uses.
    Function_Add("draw_skeleton", F_DrawSkeleton, 11, false);
    Function_Add("draw_skeleton_time", F_DrawSkeletonTime, 11, false);
    Function_Add("draw_skeleton_instance", F_DrawSkeletonInstance, 4, false);
    Function_Add("draw_skeleton_collision", F_DrawSkeletonCollision, 9, false);
    Function_Add("draw_enable_skeleton_blendmodes", F_DrawEnableSkeletonBlendmodes, 1, false);
    Function_Add("draw_get_enable_skeleton_blendmodes", F_DrawGetEnableSkeletonBlendmodes, 0, false);
}
