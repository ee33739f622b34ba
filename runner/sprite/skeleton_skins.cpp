// What scripts change in a posed skeleton: skins (and the skin objects they hold), the
// attachment a slot shows, region attachments cut from sprite frames, slot colours, and bones
// through ds_maps.
#include <cmath>
#include <cstring>

#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Lets names that may be null go into printf-style output, strlen and string results, where a null
// pointer is not allowed.
const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The map of a handle, for the bone operations (the caller holds the data-structure lock).
CDS_Map* BoneMap(int32_t handle) {
    return GetDsMap(handle);
}

// Reads a number stored under the key into the field; a missing key (or a value that is not a
// number) leaves the field.
void ReadKey(CDS_Map* map, const char* key, float& field) {
    // The key needs a string value of its own for the lookup, and it is freed again before
    // returning. The entry found lies in the map, so it can still be read after the key is gone.
    RValue name{};
    ZVSetString(&name, key);
    const MapStore* store = map->Find(&name);
    FREE_RValue(&name);
    // Only a real number is taken: a string such as "12" leaves the field as it was. The stored
    // value is narrowed to float.
    if (store != nullptr && store->m_Value.Kind() == VALUE_NUMBER)
        field = static_cast<float>(store->m_Value.val);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Skin objects

CSkeletonSkin::CSkeletonSkin(spSkin* skin, bool ownsSkin)
    : ZVObjectBase(0, VALUE_UNSET), m_skin(skin), m_ownsSkin(ownsSkin) {
    m_kind = OBJECT_KIND_SKELETONSKIN;
    TakeSlot();
}

// Does not dispose of the skin; PreFree has to run earlier for that.
CSkeletonSkin::~CSkeletonSkin() = default;

// Lets go of the runtime skin ahead of Free or ThreadFree. Clearing m_skin afterwards means that a
// second call cannot dispose of it twice.
void CSkeletonSkin::PreFree() {
    ZVObjectBase::PreFree();
    // Only an owned skin, such as one built by CreateSkinFromSkins, is disposed of. A skin that is
    // not owned is merely forgotten.
    if (m_ownsSkin && m_skin != nullptr) spSkin_dispose(m_skin);
    m_skin = nullptr;
}

// The object deletes itself, so nothing may touch it after this call.
void CSkeletonSkin::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

// Same as Free, except that the collector's context is passed on to FreeVars.
void CSkeletonSkin::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

// Counts the instances that wear this skin. Only the step from 0 to 1 registers the object as
// global, so two instances sharing it give a count of 2 but one registration.
void CSkeletonSkin::AddGlobalRef() {
    if (++m_globalRefcount == 1) AddGlobalObject(this);
}

// The mirror of AddGlobalRef: going from 2 to 1 changes only the count, and going from 1 to 0
// takes the object off the global list. Each call must pair with an earlier AddGlobalRef.
void CSkeletonSkin::RemoveGlobalRef() {
    if (m_globalRefcount <= 0) AssertFailed("m_globalRefcount > 0", __FILE__, __LINE__);
    if (--m_globalRefcount == 0) RemoveGlobalObject(this);
}

// ---------------------------------------------------------------------------------------------
// Skins

void CSkeletonInstance::ReleaseSkinObject() {
    if (m_skinObject == nullptr) return;
    // The skeleton drops the skin before the reference goes, because once the object is no longer
    // held its runtime skin may be disposed of, and the skeleton would keep a dangling pointer.
    if (m_skeleton != nullptr) spSkeleton_setSkin(m_skeleton, nullptr);
    m_skinObject->RemoveGlobalRef();
    m_skinObject = nullptr;
}

// Puts on a skin of the skeleton data by name; a null name asks for the default skin. Any skin
// object worn until now is released first.
void CSkeletonInstance::SelectSkin(const char* name) {
    if (m_skeleton == nullptr) return;
    // Comes before the name comparison below: releasing an object clears the skeleton's skin, so a
    // script-made skin that happens to share the requested name is not mistaken for the one in the
    // data.
    ReleaseSkinObject();
    if (name == nullptr) {
        // Without a default skin the method stops here, leaving the skeleton bare if it wore a
        // skin object and otherwise in its current skin.
        if (m_skeletonData->defaultSkin == nullptr) return;
        name = m_skeletonData->defaultSkin->name;
    }
    // Choosing the skin already worn does nothing, which keeps the slots from being reset and
    // losing attachments and colours set by scripts.
    if (m_skeleton->skin != nullptr && strcmp(m_skeleton->skin->name, name) == 0) return;
    spSkeleton_setSkinByName(m_skeleton, name);
    // Fills the slots with the setup attachments as the new skin defines them, and also resets
    // slot colours. It runs even when the name was not found.
    spSkeleton_setSlotsToSetupPose(m_skeleton);
}

// Puts on a skin object and holds a global reference to it for as long as it is worn.
void CSkeletonInstance::SelectSkin(CSkeletonSkin* skin) {
    if (m_skeleton == nullptr || skin == nullptr) return;
    // Compares the runtime skins, so wearing the same object again neither resets the slots nor
    // touches the reference count.
    if (m_skeleton->skin == skin->m_skin) return;
    // Has to come before m_skinObject is assigned, since it drops the reference of whatever that
    // field holds and clears it.
    ReleaseSkinObject();
    skin->AddGlobalRef();
    m_skinObject = skin;
    spSkeleton_setSkin(m_skeleton, skin->m_skin);
    spSkeleton_setSlotsToSetupPose(m_skeleton);
}

// The text belongs to the runtime's skin, so copy it if it must outlive a change of skin. Without
// a skeleton or skin the result is an empty string.
const char* CSkeletonInstance::GetSkin() const {
    return m_skeleton != nullptr && m_skeleton->skin != nullptr ? OrEmpty(m_skeleton->skin->name) : "";
}

// Builds a new skin by copying the entries of each named skin into it in turn. Unknown names are
// reported and skipped, so the result may hold fewer entries than asked for, or none if count is
// 0.
CSkeletonSkin* CSkeletonInstance::CreateSkinFromSkins(const char* name, const char** skinNames,
                                                      int32_t count) {
    spSkin* skin = spSkin_create(OrEmpty(name));
    for (int32_t i = 0; i < count; ++i) {
        spSkin* found =
            m_skeletonData != nullptr ? spSkeletonData_findSkin(m_skeletonData, skinNames[i]) : nullptr;
        if (found != nullptr) {
            spSkin_copySkin(skin, found);
        } else {
            rel_csol->Output("Skin %s not found in skeleton\n", OrEmpty(skinNames[i]));
        }
    }
    // Passing true hands the new skin to the object, whose PreFree disposes of it. The skins it
    // was copied from stay with the skeleton data.
    return new CSkeletonSkin(skin, true);
}

// ---------------------------------------------------------------------------------------------
// Attachments

void CSkeletonInstance::SetAttachment(const char* slotName, const char* attachment, bool createdOnly) {
    // The search goes from the worn skin to the data's skins and then to attachments made at run
    // time; createdOnly skips straight to the last. If nothing matches, the slot keeps what it
    // shows.
    if (m_skeleton == nullptr) {
        rel_csol->Output("Skeleton instance invalid - attempting to set attachment \"%s\" on slot \"%s\"\n",
                         OrEmpty(attachment), OrEmpty(slotName));
        return;
    }
    // The lookup below passes the worn skin on, so a skeleton without one is turned away here,
    // even when createdOnly is set.
    if (m_skeleton->skin == nullptr) {
        rel_csol->Output("Skeleton instance has no skin set so cannot set attachment \"%s\" on slot \"%s\"\n",
                         OrEmpty(attachment), OrEmpty(slotName));
        return;
    }
    spSlot* slot = slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    if (slot == nullptr) return;
    // A null attachment empties the slot. It is handled before the search, which needs a name to
    // compare.
    if (attachment == nullptr) {
        spSlot_setAttachment(slot, nullptr);
        return;
    }
    if (!createdOnly) {
        spAttachment* found = spSkin_getAttachment(m_skeleton->skin, slot->data->index, attachment);
        // Tries the skins in data order only while nothing has been found, so the worn skin wins,
        // then the skin with the lowest index.
        for (int i = 0; found == nullptr && i < m_skeletonData->skinsCount; ++i)
            found = spSkin_getAttachment(m_skeletonData->skins[i], slot->data->index, attachment);
        if (found != nullptr) {
            spSlot_setAttachment(slot, found);
            return;
        }
    }
    // Created attachments are matched by name alone and can go on any slot. If two share a name,
    // the one created first is used.
    for (spAttachment* created : m_createdAttachments) {
        if (strcmp(created->name, attachment) == 0) {
            spSlot_setAttachment(slot, created);
            return;
        }
    }
}

// An unknown slot, an empty slot and a missing skeleton all give an empty string, so the caller
// cannot tell them apart.
const char* CSkeletonInstance::GetAttachment(const char* slotName) {
    spSlot* slot =
        m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    return slot != nullptr && slot->attachment != nullptr ? OrEmpty(slot->attachment->name) : "";
}

// Tells whether a name could be attached, without changing the slot. On success it returns the
// caller's own pointer, not the runtime's text, and null means not found.
const char* CSkeletonInstance::FindAttachment(const char* slotName, const char* attachment) {
    if (m_skeleton == nullptr || attachment == nullptr) return nullptr;
    spSlot* slot = slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    // An unknown slot becomes -1, which is no slot's index, so skin entries do not match, while
    // created attachments, which are not tied to a slot, can still be found.
    int index = slot != nullptr ? slot->data->index : -1;
    for (int i = 0; i < m_skeletonData->skinsCount; ++i) {
        if (spSkin_getAttachment(m_skeletonData->skins[i], index, attachment) != nullptr) return attachment;
    }
    for (spAttachment* created : m_createdAttachments) {
        if (strcmp(created->name, attachment) == 0) return attachment;
    }
    return nullptr;
}

// The two lists grow together, so entry i of one belongs to entry i of the other. The attachment
// draws from a region inside its atlas, so the atlas must be kept as long as the attachment.
void CSkeletonInstance::StoreAttachment(spAttachment* attachment, spAtlas* atlas) {
    m_createdAttachments.push_back(attachment);
    m_createdAtlases.push_back(atlas);
}

void CSkeletonInstance::CreateAttachment(const char* name, const char* pageName, int16_t pageId,
                                         int32_t width, int32_t height, float u, float v, float u2, float v2,
                                         float x, float y, float xscale, float yscale, float rotation,
                                         spColor colour) {
    if (m_skeletonData == nullptr) return;
    // The record may be missing; the page then gets a size of 0 by 0 and the attachment is still
    // made.
    RTexture* record = GR_Texture_Get(pageId, false, false, false, true);
    // Zeroed memory, so both list heads start as null until they are set below.
    auto* atlas = static_cast<spAtlas*>(_spCalloc(1, sizeof(spAtlas), __FILE__, __LINE__));
    spAtlasPage* page = spAtlasPage_create(atlas, OrEmpty(pageName));
    // The id is widened to pointer size and stored as a number, not as an address. CloneAttachment
    // narrows it back to int16_t, which also brings a negative id back unchanged.
    page->rendererObject = reinterpret_cast<void*>(static_cast<intptr_t>(pageId));
    page->width = record != nullptr ? record->imageWidth : 0;
    page->height = record != nullptr ? record->imageHeight : 0;
    page->next = nullptr;
    spAtlasRegion* region = spAtlasRegion_create();
    size_t length = strlen(OrEmpty(name));
    // Comes from the runtime's allocator because the runtime frees it together with the region.
    // The extra byte holds the terminator, so a null name becomes a one-byte empty string.
    auto* regionName = static_cast<char*>(_spMalloc(length + 1, __FILE__, __LINE__));
    memcpy(regionName, OrEmpty(name), length + 1);
    region->name = regionName;
    region->x = region->y = 0;
    region->width = region->originalWidth = width;
    region->height = region->originalHeight = height;
    region->u = u, region->v = v, region->u2 = u2, region->v2 = v2;
    region->offsetX = region->offsetY = 0;
    region->rotate = 0;
    region->splits = region->pads = nullptr;
    region->page = page;
    region->next = nullptr;
    // The loader searches the atlas for its region and spAtlas_dispose walks the same lists to
    // free them, so both must be linked in before the loader is made.
    atlas->pages = page;
    atlas->regions = region;

    spAttachmentLoader* loader = spAtlasAttachmentLoader_create(atlas);
    spSkin* firstSkin = m_skeletonData->skinsCount > 0 ? m_skeletonData->skins[0] : nullptr;
    // The name is passed as the path too, because the loader looks the region up by path and the
    // region above carries this same name.
    auto* attachment = reinterpret_cast<spRegionAttachment*>(spAttachmentLoader_createAttachment(
        loader, firstSkin, SP_ATTACHMENT_REGION, OrEmpty(name), OrEmpty(name)));
    if (attachment != nullptr) {
        attachment->width = static_cast<float>(region->width);
        attachment->height = static_cast<float>(region->height);
        attachment->x = x, attachment->y = y;
        attachment->scaleX = xscale, attachment->scaleY = yscale;
        attachment->rotation = rotation;
        spColor_setFromColor(&attachment->color, &colour);
        // Has to follow the assignments above: it works out the corner offsets from size,
        // position, scale and rotation as they stand now.
        spRegionAttachment_updateOffset(attachment);
        // From here the instance keeps the atlas along with the attachment. In the other branch
        // nothing refers to the atlas, so it is disposed of at once.
        StoreAttachment(&attachment->super, atlas);
    } else {
        spAtlas_dispose(atlas);
    }
    // The loader is needed only to make the attachment. Disposing of it leaves the atlas alone, so
    // it is right for both branches.
    spAttachmentLoader_dispose(loader);
}

// Unpacks a colour whose lowest byte is red, then green, then blue. 0xFF8000 gives red 0, green
// 128 / 255, about 0.5, and blue 1. Alpha is passed through without being limited.
void CSkeletonInstance::CreateAttachment(const char* name, const char* pageName, int16_t pageId,
                                         int32_t width, int32_t height, float u, float v, float u2, float v2,
                                         float x, float y, float xscale, float yscale, float rotation,
                                         uint32_t colour, float alpha) {
    spColor c{};
    spColor_setFromFloats(&c, static_cast<float>(colour & 0xFF) / 255.0f,
                          static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                          static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha);
    CreateAttachment(name, pageName, pageId, width, height, u, v, u2, v2, x, y, xscale, yscale, rotation, c);
}

// Cuts the attachment from one frame of a sprite. False means the sprite, its frames or its
// texture page could not be used; true means the request was passed on.
bool CSkeletonInstance::CreateAttachment(const char* name, CSprite* sprite, int32_t frame, float x, float y,
                                         float xscale, float yscale, float rotation, uint32_t colour,
                                         float alpha) {
    if (sprite == nullptr) return false;
    if (sprite->m_frames == nullptr || sprite->m_numFrames <= 0) {
        rel_csol->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                         OrEmpty(sprite->m_name));
        return false;
    }
    // A frame number past the end wraps round: frame 7 of a 4-frame sprite uses frame 3.
    const ZVTPageEntry* entry = sprite->m_frames[frame % sprite->m_numFrames];
    RTexture* page = entry != nullptr ? GR_Texture_Get(entry->page, false, false, false, true) : nullptr;
    if (page == nullptr) return false;
    // Turns pixels on the page into texture coordinates. With a texel scale of 1 / 1024, a source
    // at 256 that is 128 wide runs from 0.25 to 0.375.
    float u = entry->sourceX * page->texelScaleX, v = entry->sourceY * page->texelScaleY;
    float u2 = (entry->sourceX + entry->sourceWidth) * page->texelScaleX;
    float v2 = (entry->sourceY + entry->sourceHeight) * page->texelScaleY;
    // Only a warning: a cropped frame is still attached, with its trimmed size.
    if (entry->sourceWidth != entry->untrimmedWidth || entry->sourceHeight != entry->untrimmedHeight)
        rel_csol->Output("WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n",
                         OrEmpty(sprite->m_name));
    // The frame's target offset is subtracted from the requested position: x of 10 with a targetX
    // of 4 places the attachment at 6.
    CreateAttachment(name, sprite->m_name, entry->page, entry->sourceWidth, entry->sourceHeight, u, v, u2, v2,
                     x - entry->targetX, y - entry->targetY, xscale, yscale, rotation, colour, alpha);
    return true;
}

// Makes a new attachment of the same name, placement and colour in this instance, with an atlas of
// its own, so neither copy depends on the lifetime of the other. Kinds other than region
// attachments are ignored.
void CSkeletonInstance::CloneAttachment(spAttachment* attachment, spAtlas* atlas) {
    if (attachment == nullptr || attachment->type != SP_ATTACHMENT_REGION || atlas == nullptr ||
        atlas->regions == nullptr || atlas->pages == nullptr)
        return;
    auto* region = reinterpret_cast<spRegionAttachment*>(attachment);
    const spAtlasRegion* r = atlas->regions;
    const spAtlasPage* page = atlas->pages;
    CreateAttachment(attachment->name, page->name,
                     static_cast<int16_t>(reinterpret_cast<intptr_t>(page->rendererObject)), r->width,
                     r->height, r->u, r->v, r->u2, r->v2, region->x, region->y, region->scaleX,
                     region->scaleY, region->rotation, region->color);
}

// ---------------------------------------------------------------------------------------------
// Slots

void CSkeletonInstance::SetSlotColour(const char* slotName, uint32_t colour) {
    // Changes red, green and blue, taking red from the lowest byte. Alpha is left alone, as
    // SetSlotAlpha sets it separately.
    spSlot* slot =
        m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    if (slot == nullptr) return;
    slot->color.r = static_cast<float>(colour & 0xFF) / 255.0f;
    slot->color.g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    slot->color.b = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
}

void CSkeletonInstance::SetSlotAlpha(const char* slotName, float alpha) {
    spSlot* slot =
        m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    if (slot != nullptr) slot->color.a = alpha;
}

uint32_t CSkeletonInstance::GetSlotColour(const char* slotName) {
    spSlot* slot =
        m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    // An unknown slot reads as opaque white, the same value as an untinted slot.
    if (slot == nullptr) return 0xFFFFFFFF;
    // Works on a copy, so that limiting the channels does not alter the slot itself.
    spColor c = slot->color;
    // Keeps each channel within one byte: unclamped, 1.5 would become 382 and spill into the bits
    // of the next channel.
    spColor_clamp(&c);
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f); };
    // The top byte is always 255, whatever the slot's alpha; GetSlotAlpha returns that. Fractions
    // are cut off, so red 0.5, green 0 and blue 1 give 0xFFFF007F.
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | 0xFF000000u;
}

float CSkeletonInstance::GetSlotAlpha(const char* slotName) {
    spSlot* slot =
        m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    return slot != nullptr ? slot->color.a : 1.0f;
}

// Appends one new map per slot to the list, in slot order. What the list already holds stays in
// place.
void CSkeletonInstance::GetSlotData(CDS_List* list) {
    if (list == nullptr || m_skeleton == nullptr) return;
    for (int i = 0; i < m_skeleton->slotsCount; ++i) {
        const spSlot* slot = m_skeleton->slots[i];
        // Each key is followed by a number and a text, and the text is used here. A missing bone
        // is written as an empty string, a missing attachment as "(none)".
        int32_t map = CreateDsMap(3, "name", 0.0, OrEmpty(slot->data->name), "bone", 0.0,
                                  slot->data->boneData != nullptr ? OrEmpty(slot->data->boneData->name) : "",
                                  "attachment", 0.0,
                                  slot->attachment != nullptr ? OrEmpty(slot->attachment->name) : "(none)");
        RValue value{};
        value.kind = VALUE_NUMBER;
        // The list receives the map's handle as a plain number, so a script reads the number and
        // uses it as a map.
        value.val = map;
        list->Add(&value);
    }
}

// ---------------------------------------------------------------------------------------------
// Bones

// The skeleton's bone of that name; null without a skeleton or a name.
static spBone* FindBone(spSkeleton* skeleton, const char* boneName) {
    return skeleton != nullptr && boneName != nullptr ? spSkeleton_findBone(skeleton, boneName) : nullptr;
}

// Reports the bone's setup values, not its current pose, for which there is GetBoneState. The map
// is left untouched when the bone is unknown.
bool CSkeletonInstance::GetBoneData(const char* boneName, int32_t handle) {
    spBone* bone = FindBone(m_skeleton, boneName);
    if (bone == nullptr) return false;
    // Held until the method returns, so the map can be neither changed nor destroyed by another
    // thread between the lookup and the last write.
    DS_AutoMutex lock;
    CDS_Map* map = BoneMap(handle);
    if (map == nullptr) return false;
    map->Clear();
    const spBoneData* data = bone->data;
    map->Add("length", data->length, nullptr);
    map->Add("x", data->x, nullptr);
    map->Add("y", data->y, nullptr);
    map->Add("angle", data->rotation, nullptr);
    map->Add("xscale", data->scaleX, nullptr);
    map->Add("yscale", data->scaleY, nullptr);
    // The root has an empty parent name here, so the key is always present.
    map->Add("parent", 0.0, data->parent != nullptr ? OrEmpty(data->parent->name) : "");
    return true;
}

bool CSkeletonInstance::SetBoneData(const char* boneName, int32_t handle) {
    spBone* bone = FindBone(m_skeleton, boneName);
    if (bone == nullptr) return false;
    DS_AutoMutex lock;
    CDS_Map* map = BoneMap(handle);
    if (map == nullptr) return false;
    // These values belong to the skeleton data, so the change reaches every skeleton sharing it.
    // Keys missing from the map leave their values alone, and "parent" is not read.
    spBoneData* data = bone->data;
    ReadKey(map, "length", data->length);
    ReadKey(map, "x", data->x);
    ReadKey(map, "y", data->y);
    ReadKey(map, "angle", data->rotation);
    ReadKey(map, "xscale", data->scaleX);
    ReadKey(map, "yscale", data->scaleY);
    return true;
}

bool CSkeletonInstance::GetBoneState(const char* boneName, int32_t handle) {
    spBone* bone = FindBone(m_skeleton, boneName);
    if (bone == nullptr) return false;
    DS_AutoMutex lock;
    CDS_Map* map = BoneMap(handle);
    if (map == nullptr) return false;
    map->Clear();
    map->Add("x", bone->x, nullptr);
    map->Add("y", bone->y, nullptr);
    map->Add("angle", bone->rotation, nullptr);
    map->Add("xscale", bone->scaleX, nullptr);
    map->Add("yscale", bone->scaleY, nullptr);
    // World values date from the last spSkeleton_updateWorldTransform, so they do not yet show a
    // local change made since then.
    map->Add("worldX", bone->worldX, nullptr);
    map->Add("worldY", bone->worldY, nullptr);
    map->Add("worldAngleX", spBone_getWorldRotationX(bone), nullptr);
    map->Add("worldAngleY", spBone_getWorldRotationY(bone), nullptr);
    map->Add("worldScaleX", spBone_getWorldScaleX(bone), nullptr);
    map->Add("worldScaleY", spBone_getWorldScaleY(bone), nullptr);
    map->Add("appliedAngle", bone->arotation, nullptr);
    // The root gets no "parent" key at all, so scripts must test for the key. GetBoneData stores
    // an empty string instead.
    if (bone->parent != nullptr) map->Add("parent", 0.0, OrEmpty(bone->parent->data->name));
    return true;
}

// Writes the local pose of this skeleton's bone only. Missing keys keep their values, and the
// world fields stay as they are until the next world transform update.
bool CSkeletonInstance::SetBoneState(const char* boneName, int32_t handle) {
    spBone* bone = FindBone(m_skeleton, boneName);
    if (bone == nullptr) return false;
    DS_AutoMutex lock;
    CDS_Map* map = BoneMap(handle);
    if (map == nullptr) return false;
    ReadKey(map, "angle", bone->rotation);
    ReadKey(map, "xscale", bone->scaleX);
    ReadKey(map, "yscale", bone->scaleY);
    // A world position that moved by 0.01 or more wins over "x" and "y".
    constexpr float kWorldMove = 0.01f;
    // Starting from the current position makes a missing key count as no movement on that axis.
    float worldX = bone->worldX, worldY = bone->worldY;
    ReadKey(map, "worldX", worldX);
    ReadKey(map, "worldY", worldY);
    // The threshold lets a script fill a map with GetBoneState, edit "x" and pass it back: the
    // world keys have not moved, so "x" counts. Raising worldX from 100 to 100.5 is a move of 0.5,
    // and "x" and "y" are then ignored.
    if (std::fabs(worldX - bone->worldX) >= kWorldMove || std::fabs(worldY - bone->worldY) >= kWorldMove) {
        // A bone's local position is relative to its parent, so the world point is converted into
        // the parent's space. A bone without a parent is converted through itself.
        spBone* space = bone->parent != nullptr ? bone->parent : bone;
        spBone_worldToLocal(space, worldX, worldY, &bone->x, &bone->y);
    } else {
        ReadKey(map, "x", bone->x);
        ReadKey(map, "y", bone->y);
    }
    return true;
}
