// Skeletal sprites: CSkeletonSprite holds a skeletal sprite's skeleton data, atlas and page
// textures and draws posed skeletons into the vertex batch; CSkeletonInstance is one posed
// skeleton with its animation tracks (an instance's own, or a short-lived one for a draw). Both
// stand on the skeletal animation runtime's interface (skeleton_runtime.h).
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/sprite/skeleton_runtime.h"

class CSprite;
struct tagZVRECT;
class CDS_List;
class CSkeletonInstance;
class ZVObjectBase;

// What the skeletal sprites need of the instances and the room, installed by the runner.
struct SkeletonHooks {
    // The instance's skeleton state (made on first use), or null.
    CSkeletonInstance* (*skeletonOf)(ZVObjectBase* instance) = nullptr;
    // The instance's sprite, or null.
    CSprite* (*spriteOf)(ZVObjectBase* instance) = nullptr;
    float (*imageSpeedOf)(ZVObjectBase* instance) = nullptr;
    // Raises the instance's Other event of that number, with the instance as self and other.
    void (*performOtherEvent)(ZVObjectBase* instance, int32_t subtype) = nullptr;
    // The current room's speed, or a value of 0 or less without a room.
    double (*roomSpeed)() = nullptr;
    // A line in the draw colour (the primitive drawer's).
    void (*drawLine)(float x1, float y1, float x2, float y2) = nullptr;
};
extern SkeletonHooks g_SkeletonHooks;

struct SkeletonSpriteState {
    // Per-slot blend modes (draw_enable_skeleton_blendmodes).
    bool spinePerSlotBlendmodes = false;
};
extern SkeletonSpriteState g_SkeletonSprite;

// The Other event numbers a skeleton raises on its instance.
enum : int32_t { EVENT_OTHER_ANIMATION_UPDATE = 58, EVENT_OTHER_ANIMATION_EVENT = 59 };

class CSkeletonSprite {
public:
    // The instance whose skeleton state a skeletal sprite is drawn with (set around a Draw event
    // and around the instance draws), or null. Animation events go to it.
    static inline ZVObjectBase* ms_drawInstance = nullptr;

    // Single-page form: the scrambled skeleton and atlas texts, then one page image file.
    CSkeletonSprite(uint8_t* data, uint32_t jsonLength, uint32_t atlasLength, uint32_t textureLength,
                    uint32_t textureWidth, uint32_t textureHeight);
    // Multi-page form: the texts, then `textures` page records (width, height, length, bytes).
    CSkeletonSprite(uint8_t* data, uint32_t jsonLength, uint32_t atlasLength, uint32_t textures);
    // From "<folder><name>.json" and "<folder><name>.atlas" (save area first, then the game folder).
    explicit CSkeletonSprite(const char* path);
    ~CSkeletonSprite();
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    bool LoadFromFile(const char* name, const char* folder);
    bool HasData() const { return m_json != nullptr && m_skeletonData != nullptr && m_atlas != nullptr; }
    // The reader's last error text (empty when none).
    const char* ErrorText() const;
    // The pass that unscrambles one embedded text in place (its own inverse).
    static void SimpleDecode(uint8_t* bytes, uint32_t length);

    void Draw(float frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
              float alpha);
    void Draw(const char* animation, const char* skin, float frame, float x, float y, float xscale,
              float yscale, float angle, uint32_t colour, float alpha, ZVObjectBase* instance);
    void DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale,
                  float yscale, float angle, uint32_t colour, float alpha);
    void DrawFrame(CSkeletonInstance* source, const char* animation, const char* skin, float frame, float x,
                   float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale,
                       float angle, uint32_t colour, CSprite* sprite);
    void DrawSkeleton(spSkeleton* skeleton, uint32_t colour, float alpha);
    void DrawCollisionBounds(const spSkeletonBounds* bounds);
    static void DrawCollisionLine(float x1, float y1, float x2, float y2);
    void DrawRegion(spSlot* slot, uint32_t colour);
    void DrawMesh(spSlot* slot, uint32_t colour);
    static void ConvertSpineBlend(int mode, bool premultiplied, uint32_t& source, uint32_t& destination);

    void GetSlotsAtWorldPos(ZVObjectBase* instance, const char* animation, const char* skin, float frame,
                            float x, float y, float xscale, float yscale, float angle, float px, float py,
                            CDS_List* list);
    static bool PointInRegion(spSlot* slot, float px, float py);
    static bool PointInMesh(spSlot* slot, float px, float py);
    static bool PointInBoundingBox(spSlot* slot, float px, float py);

    void GetAnimationList(CDS_List* list) const;
    void GetSkinList(CDS_List* list) const;
    void GetBoneList(CDS_List* list) const;
    void GetSlotList(CDS_List* list) const;
    void GetSlotData(CDS_List* list) const;
    int32_t GetNumAtlasTextures() const;
    int32_t GetAtlasTextureID(int32_t page) const;
    void SetPremultiplied(bool premultiplied) { m_premultiplied = premultiplied; }
    bool GetPremultiplied() const { return m_premultiplied; }

    spSkeletonJson* m_json = nullptr;
    spSkeletonData* m_skeletonData = nullptr;
    spAtlas* m_atlas = nullptr;
    spSkeletonClipping* m_clipper = nullptr;
    bool m_premultiplied = false;

private:
    void Parse(const char* json, uint32_t jsonLength, const char* atlas, uint32_t atlasLength,
               const char* folder);
    // The temporary state for a draw: animation and skin selected as given (null: the defaults).
    CSkeletonInstance* MakeState(const char* animation, const char* skin);
};

// A skin as scripts hold it (one combined from others, or one of a skeleton's own), kept alive as
// a global root while any skeleton state shows it.
class CSkeletonSkin : public ZVObjectBase {
public:
    CSkeletonSkin(spSkin* skin, bool ownsSkin);
    ~CSkeletonSkin() override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    void PreFree() override;
    void AddGlobalRef();
    void RemoveGlobalRef();

    spSkin* m_skin;
    bool m_ownsSkin;
    int32_t m_globalRefcount = 0;
};

class CSkeletonInstance {
public:
    explicit CSkeletonInstance(CSkeletonSprite* sprite);
    explicit CSkeletonInstance(const CSkeletonInstance* source);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    void SetupSkeletonData(spSkeletonData* data);
    bool SelectAnimation(const char* name, bool loop, ZVObjectBase* instance) {
        return SelectAnimationExt(name, 0, loop, instance);
    }
    // Whether the change on track 0 is a cross-fade.
    bool SelectAnimationExt(const char* name, int32_t track, bool loop, ZVObjectBase* instance);
    void ClearAnimation(int32_t track);
    void SetAnimationMix(const char* from, const char* to, float seconds);
    const char* GetAnimation(int32_t track);
    // The skin of that name (null: the default skin).
    void SelectSkin(const char* name);
    void SelectSkin(CSkeletonSkin* skin);
    const char* GetSkin() const;
    CSkeletonSkin* CreateSkinFromSkins(const char* name, const char** skinNames, int32_t count);

    // Shows that attachment in the slot: from the current skin, then the other skins in order,
    // then the attachments this state made (only those with createdOnly).
    void SetAttachment(const char* slot, const char* attachment, bool createdOnly);
    const char* GetAttachment(const char* slot);
    const char* FindAttachment(const char* slot, const char* attachment);
    void CreateAttachment(const char* name, const char* pageName, int16_t pageId, int32_t width,
                          int32_t height, float u, float v, float u2, float v2, float x, float y,
                          float xscale, float yscale, float rotation, spColor colour);
    void CreateAttachment(const char* name, const char* pageName, int16_t pageId, int32_t width,
                          int32_t height, float u, float v, float u2, float v2, float x, float y,
                          float xscale, float yscale, float rotation, uint32_t colour, float alpha);
    // A region cut from a frame of a bitmap sprite; false (with a console line) for other sprites.
    bool CreateAttachment(const char* name, CSprite* sprite, int32_t frame, float x, float y, float xscale,
                          float yscale, float rotation, uint32_t colour, float alpha);
    void StoreAttachment(spAttachment* attachment, spAtlas* atlas);
    void CloneAttachment(spAttachment* attachment, spAtlas* atlas);

    void SetSlotColour(const char* slot, uint32_t colour);
    void SetSlotAlpha(const char* slot, float alpha);
    uint32_t GetSlotColour(const char* slot);
    float GetSlotAlpha(const char* slot);
    void GetSlotData(CDS_List* list);

    // Bone set-up data and current state through a ds_map (by handle); false for an unknown
    // bone or map.
    bool GetBoneData(const char* bone, int32_t map);
    bool SetBoneData(const char* bone, int32_t map);
    bool GetBoneState(const char* bone, int32_t map);
    bool SetBoneState(const char* bone, int32_t map);

    void SetAnimationTransform(float frame, float x, float y, float xscale, float yscale, float angle,
                               ZVObjectBase* instance, CSprite* sprite);
    void SetAnimationTransformTime(float seconds, float x, float y, float xscale, float yscale, float angle);
    float FrameCount(CSprite* sprite, int32_t track);
    float ImageIndex(int32_t track);
    float SetImageIndex(int32_t track, float index);
    bool Looping(int32_t track);
    bool Finished(int32_t track);
    float GetDuration(const char* name);
    int32_t GetFrames(const char* name);
    // The frames of an animation's keys of that event (the caller frees the array), or null.
    float* GetAnimationEventFrames(const char* animation, const char* event, int32_t& count);
    void EventCallback(int32_t track, spEventType type, spEvent* event);

    // Bounds and collisions through the bounding-box attachments; each test poses first.
    bool ComputeBoundingBox(tagZVRECT* rect, float frame, float x, float y, float xscale, float yscale,
                            float angle);
    bool GetBoundingBox(float& minX, float& minY, float& maxX, float& maxY);
    int32_t GetNumBoundingBoxAttachments();
    bool GetBoundingBoxAttachment(int32_t index, const char** name, int32_t* pointCount, float* points);
    bool PointCollision(float frame, float x, float y, float xscale, float yscale, float angle, float px,
                        float py);
    bool LineCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1,
                       float y1, float x2, float y2);
    bool RectangleCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1,
                            float y1, float x2, float y2);
    bool EllipseCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                          const tagZVRECT* rect);
    bool SkeletonCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                           CSkeletonInstance* other, float otherFrame, float otherX, float otherY,
                           float otherXscale, float otherYscale, float otherAngle);
    bool SpriteCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                         CSprite* sprite, const tagZVRECT* spriteBox, int32_t spriteFrame, float spriteX,
                         float spriteY, float spriteXscale, float spriteYscale, float spriteAngle);

    // The frames per second that turn animation time into frames (sprite speed where it applies).
    static double FrameRate(CSprite* sprite);

    float m_lastFrame = 0.0f;
    int32_t m_direction = 0;
    bool m_drawCollision = false;
    bool m_dirty = false;
    float m_rootScaleX = 1.0f;
    float m_rootScaleY = 1.0f;
    spSkeleton* m_skeleton = nullptr;
    spSkeletonBounds* m_bounds = nullptr;
    spAnimation* m_currentAnimation = nullptr;
    spAnimationState* m_animationState = nullptr;
    spAnimationStateData* m_animationStateData = nullptr;
    spSkeletonData* m_skeletonData = nullptr;
    CSkeletonSkin* m_skinObject = nullptr;
    // Attachments made by this state, each with the one-region atlas that lends it its page.
    std::vector<spAttachment*> m_createdAttachments;
    std::vector<spAtlas*> m_createdAtlases;

private:
    void ReleaseSkinObject();
    spTrackEntry* Track(int32_t track);
};
