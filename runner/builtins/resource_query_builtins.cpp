// The resource texture and information queries. A texture value (sprite_get_texture,
// font_get_texture, tileset_get_texture) is a value of the pointer kind holding either the address of a
// texture-page entry or, for a resource that owns its texture (a FreeType font's glyph cache, the frames of a
// sprite built at run time), the page id itself; a value above the number of pages is an entry.
#include "runner/builtins/resource_query_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include <cmath>
#include <string>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/draw/font.h"
#include "runner/object/instance.h"
#include "runner/render/texture_pages.h"
#include "runner/sequence/sequence.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

// --- Array helpers ---

namespace {

// Builds and sizes the new array before releasing what value held, then writes pointer, flags and
// kind by hand. SetLength's result is not checked here, so the array can come back shorter than
// asked and callers that fill it must test array->length. A length of 0 skips SetLength and gives
// an empty array, which is how AddArray starts one for appending.
RefDynamicArrayOfRValue* NewArrayValue(RValue* value, int32_t length) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    Array_SetOwner(array);
    if (length > 0) array->SetLength(length);
    FREE_RValue(value);
    value->pRefArray = array;
    value->flags = 0;
    value->kind = VALUE_ARRAY;
    return array;
}

}  // namespace

// Forwards to the pointer overload. The list's storage lives until the call returns, and the
// numbers are copied into the array's own cells, so nothing keeps a pointer into it.
void CreateArray(RValue* value, std::initializer_list<double> numbers) {
    CreateArray(value, numbers.begin(), static_cast<int32_t>(numbers.size()));
}

void CreateArray(RValue* value, const double* numbers, int32_t count) {
    RefDynamicArrayOfRValue* array = NewArrayValue(value, count);
    // Bounded by both counts: if the array could not be sized to count, the surplus numbers are
    // dropped instead of being written past the last cell.
    for (int32_t i = 0; i < count && i < array->length; ++i) {
        array->m_Array[i].val = numbers[i];
        array->m_Array[i].kind = VALUE_NUMBER;
    }
}

void CreateArrayValOrString(RValue* value, std::initializer_list<std::pair<double, const char*>> elements) {
    RefDynamicArrayOfRValue* array = NewArrayValue(value, static_cast<int32_t>(elements.size()));
    // Names the array as the holder for as long as its cells are written, as AddRValueToArray does
    // around its copy.
    ZVContextScope holder(array);
    int32_t i = 0;
    for (const auto& [number, text] : elements) {
        if (i >= array->length) break;
        RValue* cell = &array->m_Array[i++];
        // The text decides the kind of the cell and the number counts only when there is no text:
        // {5, "a"} stores the string "a", {5, nullptr} stores the number 5.
        if (text != nullptr) {
            ZVCreateString(cell, text);
        } else {
            cell->val = number;
            cell->kind = VALUE_NUMBER;
        }
    }
}

void AddRValueToArray(RefDynamicArrayOfRValue* array, const RValue* value) {
    if (array == nullptr || value == nullptr) return;
    // The old length is the index of the new cell: an array of 3 elements grows to 4 and the value
    // goes into cell 3. If the array cannot grow, the value is dropped without an error.
    int32_t index = array->length;
    if (!array->SetLength(index + 1)) return;
    ZVContextScope holder(array);
    COPY_RValue(&array->m_Array[index], value);
}

void AddRValueToArray(RValue* array, const RValue* value) {
    // The kind is tested before pRefArray is read, because that pointer has a meaning only in an
    // array value. A value of another kind is ignored and not turned into an array.
    if (array == nullptr || array->Kind() != VALUE_ARRAY || array->pRefArray == nullptr) return;
    AddRValueToArray(array->pRefArray, value);
}

namespace {

// --- Values ---

constexpr uint32_t kMember = JS_ATTRIBUTES_PUT;

// Takes an intptr_t so that one function can store both forms of a texture value: an entry's
// address or a page id. The old contents are released first, since overwriting the pointer and
// kind would lose any reference they held.
void SetTextureValue(RValue& result, intptr_t texture) {
    FREE_RValue(&result);
    result.ptr = reinterpret_cast<void*>(texture);
    result.flags = 0;
    result.kind = VALUE_PTR;
}

// A new plain struct, held by the value.
ZVObjectBase* NewStructIn(RValue& value) {
    // Any old contents are released and the value is made undefined before ZVSetInstance puts an
    // object in it, which the constructor then sets up as a plain struct. The returned pointer is
    // the object held in value, not a separate copy, so members added through it appear in the
    // value.
    FREE_RValue(&value);
    RValue_SetUndefined(&value);
    ZVSetInstance(&value);
    value.flags = 0;
    JS_GenericObjectConstructor(value, nullptr, nullptr, 0, nullptr);
    return value.pObj;
}

// A new plain struct added to the holder under the name.
ZVObjectBase* AddStruct(ZVObjectBase* holder, const char* name) {
    RValue value;
    RValue_SetUndefined(&value);
    // The struct is attached to the holder while still empty; callers fill it afterwards through
    // the returned pointer, which refers to the same object.
    ZVObjectBase* object = NewStructIn(value);
    holder->Add(name, object, kMember);
    return object;
}

// An array value added to the holder under the name; the array is returned for filling.
RefDynamicArrayOfRValue* AddArray(ZVObjectBase* holder, const char* name) {
    RValue value;
    RValue_SetUndefined(&value);
    // Starts empty because callers grow the array one element at a time with AddRValueToArray.
    RefDynamicArrayOfRValue* array = NewArrayValue(&value, 0);
    holder->Add(name, value, kMember);
    // Gives up the local reference once the holder has the array. From here on the returned
    // pointer relies on the holder's reference, so it must not be used after the holder drops the
    // member.
    FREE_RValue(&value);
    return array;
}

void AppendNumber(RefDynamicArrayOfRValue* array, double number) {
    // A number holds no reference, so unlike in AppendString there is nothing to release after the
    // copy.
    RValue value;
    RValue_SetUndefined(&value);
    value.val = number;
    value.kind = VALUE_NUMBER;
    AddRValueToArray(array, &value);
}

// A new plain struct appended to the array; returned for filling.
ZVObjectBase* AppendStruct(RefDynamicArrayOfRValue* array) {
    RValue value;
    RValue_SetUndefined(&value);
    ZVObjectBase* object = NewStructIn(value);
    // The array receives the struct before it has members. Copying a struct value shares the
    // object, so what the caller adds later through the returned pointer is seen through the array
    // too.
    AddRValueToArray(array, &value);
    return object;
}

// The UTF-8 form of a character code (at most three bytes: glyph codes are 16-bit).
std::string Utf8Of(uint32_t code) {
    std::string text;
    // Codes below 0x80 are a single byte with the code's own value: 65 gives "A".
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes carry 5 and 6 bits of the code. For 0xE9 the first is 0xC0 | 3 = 0xC3 and the
        // second 0x80 | 0x29 = 0xA9.
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits. For 0x20AC they are 0xE0 | 2 = 0xE2, 0x80 | 2 = 0x82
        // and 0x80 | 0x2C = 0xAC. A code above 0xFFFF would not fit this form.
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

// --- Page entries ---

// The page of an entry with a usable size, or null.
RTexture* PageOf(const ZVTPageEntry* entry) {
    if (entry == nullptr) return nullptr;
    RTexture* page = GR_Texture_Get(entry->page);
    // Callers divide by both sizes, so a page with a zero side is treated like a missing one and
    // they fall back to the whole-page answer.
    if (page == nullptr || page->textureWidth == 0 || page->textureHeight == 0) return nullptr;
    return page;
}

// The frame's place on its page: left, top, right, bottom in texture coordinates, then the
// trim offsets and the kept fractions of the untrimmed size; the whole page without an entry.
void SetEntryUVs(RValue& result, const ZVTPageEntry* entry) {
    // PageOf returns null for a null entry as well, so this one test covers a missing entry, a
    // missing page and a page without a size; past it, entry can be read.
    RTexture* page = PageOf(entry);
    if (page == nullptr) {
        CreateArray(&result, {0, 0, 1, 1, 0, 0, 1, 1});
        return;
    }
    // The sizes are made floats so that the divisions below keep their fractions; integer division
    // would turn nearly every coordinate into 0.
    auto tw = static_cast<float>(page->textureWidth), th = static_cast<float>(page->textureHeight);
    // An untrimmed size of 0 is replaced by 1 to avoid a division by zero in the last two
    // elements.
    double untrimmedW = entry->untrimmedWidth != 0 ? entry->untrimmedWidth : 1;
    double untrimmedH = entry->untrimmedHeight != 0 ? entry->untrimmedHeight : 1;
    // On a 1024 by 512 page, an entry at 256, 64 with a target size of 128 by 32 gives left 0.25,
    // top 0.125, right 384 / 1024 = 0.375 and bottom 96 / 512 = 0.1875. A source width of 128 out
    // of an untrimmed 160 gives a kept fraction of 0.8. The trim offsets stay in pixels.
    CreateArray(&result, {static_cast<float>(entry->sourceX) / tw, static_cast<float>(entry->sourceY) / th,
                          static_cast<float>(entry->sourceX + entry->targetWidth) / tw,
                          static_cast<float>(entry->sourceY + entry->targetHeight) / th,
                          static_cast<double>(entry->targetX), static_cast<double>(entry->targetY),
                          entry->sourceWidth / untrimmedW, entry->sourceHeight / untrimmedH});
}

// --- Sprites ---

// A frame below 0 is the calling instance's current frame.
int32_t ChosenFrame(ZVObjectBase* self, int32_t frame) {
    if (frame >= 0) return frame;
    // Only an instance has an image index, so the kind must be checked before the cast below. A
    // call made from a plain struct, or without a self, gets frame 0.
    if (self == nullptr || self->m_kind != OBJECT_KIND_INSTANCE) return 0;
    // Rounds down, so image index 2.7 chooses frame 2. A negative image index still gives a
    // negative frame: -0.5 becomes -1, which F_SpriteGetUVs has to wrap itself.
    return static_cast<int32_t>(std::floor(static_cast<CInstance*>(self)->GetImageIndex()));
}

constexpr const char kNoSprite[] = "Trying to get texture from non-existing sprite.";
constexpr const char kNoFont[] = "trying to get texture from non-existing font";

void F_SpriteGetTexture(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Sprite_Data(ZVGetInt32(args, 0));
    // With no such sprite the result is left as it came in; the refusals below for skeletal and
    // vector sprites set it to -1 first.
    if (sprite == nullptr) {
        ZVError("%s", kNoSprite);
        return;
    }
    if (sprite->m_type == SPRITE_TYPE_SKELETAL) {
        // The -1 is stored before the error is raised, so it is already in place however ZVError
        // ends the call.
        SetNumber(result, -1);
        ZVError("sprite_get_texture: not supported for skeleton based sprites");
        return;
    }
    if (sprite->m_type == SPRITE_TYPE_VECTOR) {
        SetNumber(result, -1);
        ZVError("sprite_get_texture: not supported for vector sprites");
        return;
    }
    // The chosen frame is handed on without being wrapped to the frame count here, unlike in
    // F_SpriteGetUVs.
    SetTextureValue(result, sprite->GetTexture(ChosenFrame(self, ZVGetInt32(args, 1))));
}

void F_SpriteGetUVs(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Sprite_Data(ZVGetInt32(args, 0));
    if (sprite == nullptr) {
        ZVError("%s", kNoSprite);
        return;
    }
    // Only bitmap sprites have the per-frame page entries read below, so every other type is
    // refused before m_frames is touched.
    if (sprite->m_type != SPRITE_TYPE_BITMAP) {
        ZVError("sprite_get_uvs: not supported for vector sprites");
        return;
    }
    // Stays null for a sprite without page entries, and SetEntryUVs then answers with the whole
    // page.
    const ZVTPageEntry* entry = nullptr;
    if (sprite->m_frames != nullptr && sprite->m_numFrames > 0) {
        // Wraps the frame into the sprite's range: with 4 frames, 6 becomes 2. The test for
        // m_numFrames > 0 above also keeps this from dividing by zero.
        int32_t frame = ChosenFrame(self, ZVGetInt32(args, 1)) % sprite->m_numFrames;
        // The remainder keeps the sign of the frame in C++, so -1 with 4 frames is still -1 here
        // and becomes 3.
        if (frame < 0) frame += sprite->m_numFrames;
        entry = sprite->m_frames[frame];
    }
    SetEntryUVs(result, entry);
}

// The sequence's broadcast messages (one element per message of every key, keys in time order)
// and, when its first track is a sprite-frames track, the frames its keys show.
void AddSequenceInfo(ZVObjectBase* info, const CSequence* sequence) {
    // Without a sequence neither member is added, so a script finds no "messages" or "frame_info"
    // at all, as opposed to empty arrays.
    if (sequence == nullptr) return;
    if (const IKeyframeStore* store = sequence->m_pMessageEventKeyframes; store != nullptr) {
        RefDynamicArrayOfRValue* messages = AddArray(info, "messages");
        for (int32_t k = 0; k < store->getKeyframeCount(); ++k) {
            const CKeyframe* keyframe = store->KeyframeAt(k);
            auto* key = KeyAs<CMessageEventKey>(keyframe->FirstKey());
            // A keyframe without a message key adds nothing, so positions in "messages" do not
            // match keyframe numbers.
            if (key == nullptr) continue;
            // A key with two messages at frame 10 yields two elements that both have frame 10, in
            // the order the key stores them.
            for (const char* text : key->m_events) {
                ZVObjectBase* message = AppendStruct(messages);
                message->Add("frame", static_cast<double>(keyframe->m_frame), kMember);
                message->Add("message", text != nullptr ? text : "", kMember);
            }
        }
    }
    if (const CSequenceSpriteFramesTrack* track = Sequence_FrameTrack(sequence); track != nullptr) {
        RefDynamicArrayOfRValue* frames = AddArray(info, "frame_info");
        const IKeyframeStore* store = track->getKeyframeStore();
        for (int32_t k = 0; k < store->getKeyframeCount(); ++k) {
            const CKeyframe* keyframe = store->KeyframeAt(k);
            auto* key = KeyAs<CSpriteFramesTrackKey>(keyframe->FirstKey());
            // Each keyframe gets an element here even when its key is null, so element k describes
            // keyframe k; a null key is shown as image_index 0.
            ZVObjectBase* frame = AppendStruct(frames);
            frame->Add("frame", static_cast<double>(keyframe->m_frame), kMember);
            frame->Add("duration", static_cast<double>(keyframe->m_length), kMember);
            frame->Add("image_index", key != nullptr ? static_cast<double>(key->m_imageIndex) : 0.0, kMember);
        }
    }
}

void AppendString(RefDynamicArrayOfRValue* array, const char* text) {
    RValue value;
    RValue_SetUndefined(&value);
    ZVSetString(&value, text != nullptr ? text : "");
    AddRValueToArray(array, &value);
    // The array holds its own copy by now, so the local string reference must be released or it
    // would leak with each append.
    FREE_RValue(&value);
}

// A skeletal sprite's atlas pages, and, with its skeleton data, the set-up data of its animations,
// skins, bones and slots.
void AddSkeletonInfo(ZVObjectBase* info, const CSkeletonSprite* skeleton) {
    // The atlas members come first because they do not need the skeleton data: without it the
    // struct still gets "num_atlas", "atlas_textures" and "premultiplied", and the function stops
    // there.
    int32_t pages = skeleton->GetNumAtlasTextures();
    info->Add("num_atlas", static_cast<double>(pages), kMember);
    RefDynamicArrayOfRValue* textures = AddArray(info, "atlas_textures");
    for (int32_t i = 0; i < pages; ++i) AppendNumber(textures, skeleton->GetAtlasTextureID(i));
    info->Add("premultiplied", skeleton->GetPremultiplied(), kMember);
    const spSkeletonData* data = skeleton->m_skeletonData;
    if (data == nullptr) return;
    RefDynamicArrayOfRValue* animations = AddArray(info, "animation_names");
    for (int i = 0; i < data->animationsCount; ++i) AppendString(animations, data->animations[i]->name);
    RefDynamicArrayOfRValue* skins = AddArray(info, "skin_names");
    for (int i = 0; i < data->skinsCount; ++i) AppendString(skins, data->skins[i]->name);
    RefDynamicArrayOfRValue* bones = AddArray(info, "bones");
    for (int i = 0; i < data->bonesCount; ++i) {
        const spBoneData* bone = data->bones[i];
        ZVObjectBase* entry = AppendStruct(bones);
        RValue parent;
        RValue_SetUndefined(&parent);
        // The root bone has no parent, so its "parent" member is present but undefined; other
        // bones give the parent's name, not its index.
        if (bone->parent != nullptr) ZVSetString(&parent, bone->parent->name);
        entry->Add("parent", parent, kMember);
        // Released on each pass, after the entry has taken the value, because parent may hold a
        // string reference.
        FREE_RValue(&parent);
        entry->Add("name", bone->name, kMember);
        entry->Add("index", static_cast<double>(bone->index), kMember);
        entry->Add("length", static_cast<double>(bone->length), kMember);
        entry->Add("x", static_cast<double>(bone->x), kMember);
        entry->Add("y", static_cast<double>(bone->y), kMember);
        entry->Add("rotation", static_cast<double>(bone->rotation), kMember);
        entry->Add("scale_x", static_cast<double>(bone->scaleX), kMember);
        entry->Add("scale_y", static_cast<double>(bone->scaleY), kMember);
        entry->Add("shear_x", static_cast<double>(bone->shearX), kMember);
        entry->Add("shear_y", static_cast<double>(bone->shearY), kMember);
        entry->Add("transform_mode", static_cast<double>(bone->transformMode), kMember);
    }
    RefDynamicArrayOfRValue* slots = AddArray(info, "slots");
    for (int i = 0; i < data->slotsCount; ++i) {
        const spSlotData* slot = data->slots[i];
        ZVObjectBase* entry = AppendStruct(slots);
        entry->Add("name", slot->name, kMember);
        entry->Add("index", static_cast<double>(slot->index), kMember);
        // A slot without a bone gets the text "(none)", whereas a bone without a parent gets
        // undefined; scripts have to test the two differently.
        entry->Add("bone", slot->boneData != nullptr ? slot->boneData->name : "(none)", kMember);
        entry->Add("attachment", slot->attachmentName, kMember);
        entry->Add("red", static_cast<double>(slot->color.r), kMember);
        entry->Add("green", static_cast<double>(slot->color.g), kMember);
        entry->Add("blue", static_cast<double>(slot->color.b), kMember);
        entry->Add("alpha", static_cast<double>(slot->color.a), kMember);
        entry->Add("blend_mode", static_cast<double>(slot->blendMode), kMember);
        // The dark colour is optional in Spine data and null when the slot has none, so the four
        // dark_ members exist only for slots that use it.
        if (slot->darkColor != nullptr) {
            entry->Add("dark_red", static_cast<double>(slot->darkColor->r), kMember);
            entry->Add("dark_green", static_cast<double>(slot->darkColor->g), kMember);
            entry->Add("dark_blue", static_cast<double>(slot->darkColor->b), kMember);
            entry->Add("dark_alpha", static_cast<double>(slot->darkColor->a), kMember);
        }
    }
}

// One frame of a bitmap sprite. A frame without a page entry (a sprite built at run time keeps
// textures of its own) is described as its whole image on that texture.
void AddFrameInfo(RefDynamicArrayOfRValue* frames, const CSprite* sprite, int32_t index) {
    // The index is used unchecked, so it must be below m_numFrames; the loop in F_SpriteGetInfo
    // keeps to that. A missing table and a null element in it both lead to the whole-image
    // description below.
    const ZVTPageEntry* entry = sprite->m_frames != nullptr ? sprite->m_frames[index] : nullptr;
    ZVObjectBase* frame = AppendStruct(frames);
    if (entry != nullptr) {
        frame->Add("x", static_cast<double>(entry->sourceX), kMember);
        frame->Add("y", static_cast<double>(entry->sourceY), kMember);
        frame->Add("w", static_cast<double>(entry->sourceWidth), kMember);
        frame->Add("h", static_cast<double>(entry->sourceHeight), kMember);
        frame->Add("x_offset", static_cast<double>(entry->targetX), kMember);
        frame->Add("y_offset", static_cast<double>(entry->targetY), kMember);
        frame->Add("crop_width", static_cast<double>(entry->targetWidth), kMember);
        frame->Add("crop_height", static_cast<double>(entry->targetHeight), kMember);
        frame->Add("original_width", static_cast<double>(entry->untrimmedWidth), kMember);
        frame->Add("original_height", static_cast<double>(entry->untrimmedHeight), kMember);
        // This is the page id, not the entry's address that a texture value may hold.
        frame->Add("texture", static_cast<double>(entry->page), kMember);
        return;
    }
    auto width = static_cast<double>(sprite->m_width), height = static_cast<double>(sprite->m_height);
    // The textures have a count of their own, so the index is tested against m_numTextures and not
    // the frame count; a frame beyond it reports texture -1.
    int32_t texture =
        sprite->m_textures != nullptr && index < sprite->m_numTextures ? sprite->m_textures[index] : -1;
    // The same member names as in the branch above, so scripts can read a frame without knowing
    // which kind it is. Nothing is trimmed here: the offsets are 0 and the crop and original sizes
    // equal the sprite's.
    frame->Add("x", 0.0, kMember);
    frame->Add("y", 0.0, kMember);
    frame->Add("w", width, kMember);
    frame->Add("h", height, kMember);
    frame->Add("x_offset", 0.0, kMember);
    frame->Add("y_offset", 0.0, kMember);
    frame->Add("crop_width", width, kMember);
    frame->Add("crop_height", height, kMember);
    frame->Add("original_width", width, kMember);
    frame->Add("original_height", height, kMember);
    frame->Add("texture", static_cast<double>(texture), kMember);
}

void F_SpriteGetInfo(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CSprite* sprite = Sprite_Data(ZVGetInt32(args, 0));
    // An unknown sprite raises no error here, unlike in the texture and UV queries; the result is
    // simply left untouched.
    if (sprite == nullptr) return;
    const CSequence* sequence = Sprite_Sequence(sprite);
    ZVObjectBase* info = NewStructIn(result);
    info->Add("width", static_cast<double>(sprite->m_width), kMember);
    info->Add("height", static_cast<double>(sprite->m_height), kMember);
    info->Add("xoffset", static_cast<double>(sprite->m_xOrigin), kMember);
    info->Add("yoffset", static_cast<double>(sprite->m_yOrigin), kMember);
    info->Add("transparent", sprite->m_transparent, kMember);
    info->Add("smooth", sprite->m_smooth, kMember);
    info->Add("preload", sprite->m_preload, kMember);
    info->Add("type", static_cast<double>(sprite->m_type), kMember);
    info->Add("bbox_left", static_cast<double>(sprite->m_bbox.left), kMember);
    info->Add("bbox_top", static_cast<double>(sprite->m_bbox.top), kMember);
    info->Add("bbox_right", static_cast<double>(sprite->m_bbox.right), kMember);
    info->Add("bbox_bottom", static_cast<double>(sprite->m_bbox.bottom), kMember);
    info->Add("name", sprite->m_name != nullptr ? sprite->m_name : "", kMember);
    info->Add("num_subimages", static_cast<double>(sprite->m_numFrames), kMember);
    // Speed and type are both -1 when the sprite has no sequence, so the members can be read
    // either way.
    info->Add("frame_speed", sequence != nullptr ? static_cast<double>(sequence->m_playbackSpeed) : -1.0,
              kMember);
    info->Add("frame_type", sequence != nullptr ? static_cast<double>(sequence->m_playbackSpeedType) : -1.0,
              kMember);
    info->Add("use_mask", sprite->UsesMask(), kMember);
    // The mask count goes with the table in use: m_numMasks when m_masks exists, otherwise the
    // count kept for the chunk's masks.
    int32_t masks = sprite->m_masks != nullptr ? sprite->m_numMasks : sprite->m_numChunkMasks;
    info->Add("num_masks", static_cast<double>(masks), kMember);
    // The type decides the extra members: skeletal sprites get the atlas and skeleton data, bitmap
    // sprites a "frames" array, and vector sprites neither.
    if (sprite->m_type == SPRITE_TYPE_SKELETAL && sprite->m_skeleton != nullptr)
        AddSkeletonInfo(info, sprite->m_skeleton);
    if (sprite->m_type == SPRITE_TYPE_BITMAP) {
        RefDynamicArrayOfRValue* frames = AddArray(info, "frames");
        for (int32_t i = 0; i < sprite->m_numFrames; ++i) AddFrameInfo(frames, sprite, i);
    }
    // The settings object itself (scripts see the sprite's own), else undefined.
    RValue nineSlice;
    RValue_SetUndefined(&nineSlice);
    if (sprite->m_nineSlice != nullptr) {
        // The value borrows the sprite's pointer and is not released afterwards, since no
        // reference was taken for it here. What a script changes through the member therefore
        // changes the sprite's own settings.
        nineSlice.pObj = sprite->m_nineSlice;
        nineSlice.kind = VALUE_STRUCT;
    }
    // Added in both cases, so the member is there to be tested even when it is undefined.
    info->Add("nineslice", nineSlice, kMember);
    AddSequenceInfo(info, sequence);
}

// --- Fonts ---

void F_FontGetUVs(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CFontKF* font = Font_Data(ZVGetInt32(args, 0));
    if (font == nullptr) {
        ZVError("%s", kNoFont);
        return;
    }
    const ZVTPageEntry* entry = font->m_pTPE;
    RTexture* page = PageOf(entry);
    // A font without a page entry, such as one that keeps a glyph cache of its own, has the whole
    // page as its area.
    if (page == nullptr) {
        CreateArray(&result, {0, 0, 1, 1});
        return;
    }
    auto tw = static_cast<float>(page->textureWidth), th = static_cast<float>(page->textureHeight);
    // The same arithmetic as SetEntryUVs but only the four edges: an entry at x 512 with target
    // width 256 on a page 1024 wide gives left 0.5 and right 0.75.
    CreateArray(&result, {static_cast<float>(entry->sourceX) / tw, static_cast<float>(entry->sourceY) / th,
                          static_cast<float>(entry->sourceX + entry->targetWidth) / tw,
                          static_cast<float>(entry->sourceY + entry->targetHeight) / th});
}

// --- Tilesets ---

constexpr const char kNoTileset[] = "Trying to get texture from non-existing background.";

void F_TilesetGetUVs(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CBackground* tileset = Background_Data(ZVGetInt32(args, 0));
    if (tileset == nullptr) {
        ZVError("%s", kNoTileset);
        return;
    }
    // A tileset with a page of its own has a null entry, for which SetEntryUVs gives the whole
    // page.
    SetEntryUVs(result, tileset->entry);
}

// The tileset's page entry, or the page of a tileset that has one of its own.
void F_TilesetGetTexture(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const CBackground* tileset = Background_Data(ZVGetInt32(args, 0));
    if (tileset == nullptr) {
        ZVError("%s", kNoTileset);
        return;
    }
    // An entry takes precedence over the tileset's own page. Its address is converted to an
    // integer so that both arms have one type for SetTextureValue.
    SetTextureValue(result, tileset->entry != nullptr ? reinterpret_cast<intptr_t>(tileset->entry)
                                                      : tileset->texturePage);
}

void F_FontGetTexture(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CFontKF* font = Font_Data(ZVGetInt32(args, 0));
    if (font == nullptr) {
        ZVError("%s", kNoFont);
        return;
    }
    SetTextureValue(result, font->GetTexture());
}

// A glyph's position on the font's page: its own position plus the entry's when the font has one
// (a FreeType glyph not in the cache keeps -1).
void AddGlyphPosition(ZVObjectBase* target, const CFontKF* font, const ZVGlyph2* glyph) {
    // With an entry at sourceX 300, a glyph at x 10 is reported at 310. Without one the glyph's
    // numbers are passed on unchanged, since they already refer to the font's own texture.
    double x = glyph->x, y = glyph->y;
    if (font->m_pTPE != nullptr) {
        x += font->m_pTPE->sourceX;
        y += font->m_pTPE->sourceY;
    }
    target->Add("x", x, kMember);
    target->Add("y", y, kMember);
}

void F_FontGetInfo(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CFontKF* font = Font_Data(ZVGetInt32(args, 0));
    // As in F_SpriteGetInfo, an unknown font leaves the result untouched and raises no error.
    if (font == nullptr) return;
    ZVObjectBase* info = NewStructIn(result);
    info->Add("ascenderOffset", static_cast<double>(font->m_ascenderOffset), kMember);
    info->Add("ascender", static_cast<double>(font->m_ascender), kMember);
    info->Add("size", static_cast<double>(font->m_size), kMember);
    info->Add("spriteIndex", static_cast<double>(font->m_spriteIndex), kMember);
    // Gives a page id in both cases, the entry's page or the font's own texture, and not an entry
    // address.
    info->Add("texture", static_cast<double>(font->m_pTPE != nullptr ? font->m_pTPE->page : font->m_texture),
              kMember);
    info->Add("name", font->m_pName != nullptr ? font->m_pName : "", kMember);
    info->Add("bold", font->m_bold, kMember);
    info->Add("italic", font->m_italic, kMember);
    ZVObjectBase* glyphs = AddStruct(info, "glyphs");
    bool spriteFont = font->m_spriteIndex >= 0;
    // The test for the glyph table sits in the loop condition, so a font without one gets an empty
    // "glyphs" struct whatever its count says.
    for (int32_t i = 0; i < font->m_numGlyphs && font->m_pGlyphs != nullptr; ++i) {
        const ZVGlyph2* glyph = font->m_pGlyphs[i];
        if (glyph == nullptr) continue;
        // Glyphs are keyed by the character itself, so the glyph for code 65 becomes the member
        // "A". The temporary string lives until the end of this statement, long enough for the
        // name to be added.
        ZVObjectBase* entry = AddStruct(glyphs, Utf8Of(glyph->ch).c_str());
        // A sprite font's glyph gets only "char", taken from w and not from the character code;
        // the position and size members below are left out for it.
        if (spriteFont) {
            entry->Add("char", static_cast<double>(glyph->w), kMember);
            continue;
        }
        entry->Add("char", static_cast<double>(glyph->ch), kMember);
        AddGlyphPosition(entry, font, glyph);
        entry->Add("w", static_cast<double>(glyph->w), kMember);
        entry->Add("h", static_cast<double>(glyph->h), kMember);
        entry->Add("shift", static_cast<double>(glyph->shift), kMember);
        entry->Add("offset", static_cast<double>(glyph->offset), kMember);
        // The member exists only for glyphs that have pairs. The array is flat, character then
        // amount: the pairs (65, -1) and (86, -2) become 65, -1, 86, -2, so its length is twice
        // the pair count.
        if (glyph->kerningCount > 0) {
            RefDynamicArrayOfRValue* kerning = AddArray(entry, "kerning");
            const ZVKerningPair* pairs = GlyphKerning(glyph);
            for (int32_t k = 0; k < glyph->kerningCount; ++k) {
                AppendNumber(kerning, pairs[k].ch);
                AppendNumber(kerning, pairs[k].amount);
            }
        }
    }
}

void F_FontCacheGlyph(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CFontKF* font = Font_Data(ZVGetInt32(args, 0));
    if (font == nullptr) {
        ZVError("%s", kNoFont);
        return;
    }
    const ZVGlyph2* glyph = font->GetGlyph(ZVGetInt32(args, 1));
    // The struct is created only once a glyph is found; for a character the font lacks, the result
    // stays as it came in.
    if (glyph == nullptr) return;
    // The answer holds only x and y, worked out the same way as in F_FontGetInfo, so the two agree
    // for the same glyph state.
    AddGlyphPosition(NewStructIn(result), font, glyph);
}

// --- Texture pages ---

// A page id given as a number, or the low 32 bits of an entry address.
int32_t PageIdOf(const RValue* args, int index) {
    return static_cast<int32_t>(ZVGetPtrOrInt(args, index));
}

void F_TextureGetWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // This and the three functions below all read the texture through PageIdOf, so a change to how
    // a texture value is understood belongs there.
    SetNumber(result, GR_Texture_Get_Width(PageIdOf(args, 0)));
}

void F_TextureGetHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, GR_Texture_Get_Height(PageIdOf(args, 0)));
}

void F_TexturePreload(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Texture_Preload(PageIdOf(args, 0));
}

void F_TextureSetPriority(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Texture_Set_Priority(PageIdOf(args, 0), ZVGetInt32(args, 1));
}

}  // namespace

// The tileset's name; "<undefined>" for no tileset.
void F_TilesetGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVCreateString(&result, Background_Name(ZVGetInt32(args, 0)));
}

// The two callbacks are in the unnamed namespace and cannot be named from another source file, so
// their registration has to be done here.
void RegisterTilesetTextureFunctions() {
    Function_Add("tileset_get_texture", F_TilesetGetTexture, 1, false);
    Function_Add("tileset_get_uvs", F_TilesetGetUVs, 1, false);
}

// The callbacks ignore the argument count they receive and read args by index, so the count given
// here must cover the highest index used: F_SpriteGetUVs reads args 0 and 1 and needs 2. Raise it
// along with any new argument.
void RegisterResourceQueryFunctions() {
    Function_Add("sprite_get_uvs", F_SpriteGetUVs, 2, false);
    Function_Add("font_get_uvs", F_FontGetUVs, 2, false);
    Function_Add("font_get_info", F_FontGetInfo, 1, false);
    Function_Add("font_cache_glyph", F_FontCacheGlyph, 2, false);
    Function_Add("sprite_get_texture", F_SpriteGetTexture, 2, false);
    Function_Add("sprite_get_info", F_SpriteGetInfo, 1, false);
    Function_Add("font_get_texture", F_FontGetTexture, 1, false);
    Function_Add("texture_get_width", F_TextureGetWidth, 1, false);
    Function_Add("texture_get_height", F_TextureGetHeight, 1, false);
    Function_Add("texture_preload", F_TexturePreload, 1, false);
    Function_Add("texture_set_priority", F_TextureSetPriority, 2, false);
}

// The table of the tileset name, in its place in layer_builtins.cpp's group.
void RegisterTilesetNameFunctions() {
    Function_Add("tileset_get_name", F_TilesetGetName, 1, true);
}
