// The skeletal animation runtime as the engine sees it: the structs, fields and calls the skeletal
// sprites use, in the runtime's own C names. The runtime is not part of this runner: the runner
// links the absent back end (skeleton_runtime_absent.cpp), whose readers fail with
// kSkeletonRuntimeMissing, so no skeleton data ever exists and every other call is unreachable.
// Its definitions are weak: a program that links a runtime of its own (the tests' fake runtime)
// replaces them all.
//
// The engine supplies the host hooks the runtime calls back: _spAtlasPage_createTexture,
// _spAtlasPage_disposeTexture and _spUtil_readFile (skeleton_sprite.cpp).
#pragma once

#include <cstddef>

extern "C" {

// The error text of the absent runtime's readers.
inline constexpr const char kSkeletonRuntimeMissing[] = "skeletal animation runtime not available";

// Declared ahead so that the structs below and the listener type can hold pointers to them before
// their full definitions appear.
struct spAtlas;
struct spSkeleton;
struct spBone;
struct spSlotData;
struct spAnimationState;
struct spTrackEntry;

// The field order matters: code fills this struct with a braced list in this order, so moving a
// field would swap channels without a compile error.
typedef struct spColor {
    float r, g, b, a;
} spColor;

// Pages form a singly linked list through next, ended by null, with the head in the atlas.
typedef struct spAtlasPage {
    const spAtlas* atlas;
    const char* name;
    // For a page the engine builds itself, this is the image size of the texture record, or 0 by 0
    // when the page id has no record.
    int width, height;
    void* rendererObject;  // the page id of the page's texture, stored as a pointer-sized integer
    struct spAtlasPage* next;
} spAtlasPage;

// A named rectangle of a page, given both in pixels and in texture coordinates. Regions are linked
// through next in the same way as pages, and several may point to one page.
typedef struct spAtlasRegion {
    const char* name;
    int x, y, width, height;
    float u, v, u2, v2;
    // The offsets and the original size describe what trimming took away. A region cut by
    // CreateAttachment has offsets of 0 and an original size equal to its own size, which means
    // nothing was trimmed.
    int offsetX, offsetY;
    int originalWidth, originalHeight;
    int rotate;
    // Both are optional and null in regions the engine makes.
    int* splits;
    int* pads;
    spAtlasPage* page;
    struct spAtlasRegion* next;
} spAtlasRegion;

// Holds the heads of both lists. CloneAttachment reads only the first page and the first region,
// which is enough for the one-page, one-region atlases that CreateAttachment builds.
typedef struct spAtlas {
    spAtlasPage* pages;
    spAtlasRegion* regions;
} spAtlas;

// The numbers come from the order, and a linked runtime writes them into the type field, so the
// order has to agree with that runtime.
typedef enum {
    SP_ATTACHMENT_REGION,
    SP_ATTACHMENT_BOUNDING_BOX,
    SP_ATTACHMENT_MESH,
    SP_ATTACHMENT_LINKED_MESH,
    SP_ATTACHMENT_PATH,
    SP_ATTACHMENT_POINT,
    SP_ATTACHMENT_CLIPPING
} spAttachmentType;

// The common head of every attachment. The concrete kinds embed it as their first member, so a
// pointer can be cast either way, but check type before casting down.
typedef struct spAttachment {
    const char* name;
    spAttachmentType type;
} spAttachment;

// Attachments whose vertices hang on bones (mesh, bounding box, clipping polygon).
typedef struct spVertexAttachment {
    // Must stay first: the cast between this struct and spAttachment relies on both starting at
    // the same address.
    spAttachment super;
    // Two floats make one point, so a polygon of 4 points has a length of 8. Size vertex buffers
    // from this number, not from a point count.
    int worldVerticesLength;  // in floats
} spVertexAttachment;

// A textured rectangle hung on one bone. After changing its placement, scale, rotation or size,
// call spRegionAttachment_updateOffset, because the corners are computed from offsets derived from
// these fields.
typedef struct spRegionAttachment {
    spAttachment super;
    const char* path;
    float x, y, scaleX, scaleY, rotation, width, height;
    spColor color;
    void* rendererObject;  // the atlas region
    float uvs[8];
} spRegionAttachment;

// The attachment head sits two levels down, inside super, yet still at the start of the struct, so
// casts from spAttachment work here too.
typedef struct spMeshAttachment {
    spVertexAttachment super;
    spColor color;
    void* rendererObject;  // the atlas region
    float* uvs;
    // Counts the indices in triangles, not the triangles themselves: a quad made of two triangles
    // gives 6.
    int trianglesCount;
    unsigned short* triangles;
} spMeshAttachment;

typedef struct spBoundingBoxAttachment {
    spVertexAttachment super;
} spBoundingBoxAttachment;

typedef struct spClippingAttachment {
    spVertexAttachment super;
    // Clipping lasts until this slot has been handled; spSkeletonClipping_clipEnd compares the
    // slot it is given with this one.
    spSlotData* endSlot;
} spClippingAttachment;

typedef enum {
    SP_BLEND_MODE_NORMAL,
    SP_BLEND_MODE_ADDITIVE,
    SP_BLEND_MODE_MULTIPLY,
    SP_BLEND_MODE_SCREEN
} spBlendMode;

typedef enum {
    SP_TRANSFORMMODE_NORMAL,
    SP_TRANSFORMMODE_ONLYTRANSLATION,
    SP_TRANSFORMMODE_NOROTATIONORREFLECTION,
    SP_TRANSFORMMODE_NOSCALE,
    SP_TRANSFORMMODE_NOSCALEORREFLECTION
} spTransformMode;

// The setup values of a bone. Each spBone points to one of these through data, so a write here is
// seen by every skeleton made from the same data, while a write to spBone stays in one skeleton.
typedef struct spBoneData {
    int index;
    const char* name;
    struct spBoneData* parent;
    float length, x, y, rotation, scaleX, scaleY, shearX, shearY;
    spTransformMode transformMode;
} spBoneData;

typedef struct spSlotData {
    // The key, together with an attachment name, under which a skin files what this slot can show.
    int index;
    const char* name;
    const spBoneData* boneData;
    const char* attachmentName;
    spColor color;
    spColor* darkColor;  // null when the slot has no dark colour
    spBlendMode blendMode;
} spSlotData;

// A bone as posed in one skeleton. The local values are relative to the parent; the world values
// are results, refreshed by spSkeleton_updateWorldTransform, so they lag behind a local change
// until that call.
typedef struct spBone {
    spBoneData* data;
    // Null for the root bone, so test it before following it.
    struct spBone* parent;
    float x, y, rotation, scaleX, scaleY;
    float arotation;  // the rotation last applied
    float a, b, worldX, c, d, worldY;
} spBone;

typedef struct spSlot {
    spSlotData* data;
    spBone* bone;
    spColor color;
    spColor* darkColor;  // null when the slot has no dark colour
    // Null while the slot shows nothing.
    spAttachment* attachment;
} spSlot;

typedef struct spSkin {
    const char* name;
} spSkin;

typedef struct spEventData {
    const char* name;
    int intValue;
    float floatValue;
    const char* stringValue;
} spEventData;

// One key of an event timeline: it carries its own values beside the shared definition that data
// points to.
typedef struct spEvent {
    spEventData* data;
    float time;
    int intValue;
    float floatValue;
    const char* stringValue;
} spEvent;

// Rotate is 0, translate is 1 and event is pinned to 7, so the numbers 2 to 6 have no name here.
// Code that switches on a type must cope with unnamed values.
typedef enum { SP_TIMELINE_ROTATE, SP_TIMELINE_TRANSLATE, SP_TIMELINE_EVENT = 7 } spTimelineType;

typedef struct spTimeline {
    spTimelineType type;
} spTimeline;

// The two arrays run in parallel over framesCount entries: frames[i] is the time of events[i].
// Cast to this struct only when the timeline's type is SP_TIMELINE_EVENT.
typedef struct spEventTimeline {
    spTimeline super;
    int framesCount;
    float* frames;  // key times in seconds
    spEvent** events;
} spEventTimeline;

typedef struct spAnimation {
    const char* name;
    float duration;
    int timelinesCount;
    spTimeline** timelines;
} spAnimation;

typedef struct spSkeletonData {
    int bonesCount;
    spBoneData** bones;
    int slotsCount;
    spSlotData** slots;
    int skinsCount;
    spSkin** skins;
    // Can be null, which SelectSkin allows for when it is asked for the default skin.
    spSkin* defaultSkin;
    int animationsCount;
    spAnimation** animations;
} spSkeletonData;

typedef struct spSkeleton {
    spSkeletonData* data;
    int bonesCount;
    spBone** bones;
    spBone* root;
    int slotsCount;
    spSlot** slots;
    // Holds the same slotsCount slots as slots, but in the order they are drawn, which an
    // animation may change. Use slots when indexing by spSlotData::index.
    spSlot** drawOrder;
    // Null until a skin is set.
    spSkin* skin;
    spColor color;
    float scaleX, scaleY;
    float x, y;
} spSkeleton;

typedef enum {
    SP_ANIMATION_START,
    SP_ANIMATION_INTERRUPT,
    SP_ANIMATION_END,
    SP_ANIMATION_COMPLETE,
    SP_ANIMATION_DISPOSE,
    SP_ANIMATION_EVENT
} spEventType;

// The event argument carries a key only for SP_ANIMATION_EVENT and is null for the other types.
typedef void (*spAnimationStateListener)(spAnimationState* state, spEventType type, spTrackEntry* entry,
                                         spEvent* event);

typedef struct spTrackEntry {
    spAnimation* animation;
    int trackIndex;
    int loop;
    // Keeps growing while an entry loops: with a duration of 2 seconds, a time of 5 means two full
    // passes and 1 second into the third.
    float trackTime;
    float mixDuration;
} spTrackEntry;

typedef struct spAnimationStateData {
    spSkeletonData* skeletonData;
} spAnimationStateData;

typedef struct spAnimationState {
    spAnimationStateData* data;
    int tracksCount;
    // An entry can be null when its track is empty, so test each one while walking up to
    // tracksCount.
    spTrackEntry** tracks;
    spAnimationStateListener listener;
    void* rendererObject;
} spAnimationState;

typedef struct spPolygon {
    float* vertices;
    int count;  // in floats
} spPolygon;

// boundingBoxes[i] and polygons[i] belong together for i below count. The minimum and maximum
// fields are refreshed only by an update with a non-zero updateAabb.
typedef struct spSkeletonBounds {
    int count;
    spBoundingBoxAttachment** boundingBoxes;
    spPolygon** polygons;
    float minX, minY, maxX, maxY;
} spSkeletonBounds;

typedef struct spFloatArray {
    int size;
    float* items;
} spFloatArray;

typedef struct spUnsignedShortArray {
    int size;
    unsigned short* items;
} spUnsignedShortArray;

// Holds the output of spSkeletonClipping_clipTriangles. Each such call overwrites the arrays, so
// use the result before clipping the next attachment.
typedef struct spSkeletonClipping {
    spFloatArray* clippedVertices;
    spFloatArray* clippedUVs;
    spUnsignedShortArray* clippedTriangles;
} spSkeletonClipping;

typedef struct spSkeletonJson {
    const char* error;
} spSkeletonJson;

typedef struct spAttachmentLoader {
    const char* error1;
} spAttachmentLoader;

// Atlas and skeleton readers. The texts carry their lengths: they are not terminated.
spAtlas* spAtlas_create(const char* text, int length, const char* folder, void* rendererObject);
// Frees the pages and regions too, calling _spAtlasPage_disposeTexture for each page. Attachments
// point at regions, so they must not be drawn afterwards.
void spAtlas_dispose(spAtlas* atlas);
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
// Returns null on failure and leaves the reason in json->error. Read that text before disposing of
// the reader.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* json, const char* text, int length);
void spSkeletonJson_dispose(spSkeletonJson* json);
void spSkeletonData_dispose(spSkeletonData* data);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* data, const char* name);
char* _spReadFile(const char* path, int* length);

// Skeletons, bones and attachments.
void spBone_setYDown(int yDown);
spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* skeleton);
void spSkeleton_updateWorldTransform(spSkeleton* skeleton);
// Returns 0 when no skin has that name, and non-zero when the skin was set.
int spSkeleton_setSkinByName(spSkeleton* skeleton, const char* name);
void spSkeleton_setSlotsToSetupPose(spSkeleton* skeleton);
spSlot* spSkeleton_findSlot(const spSkeleton* skeleton, const char* name);
spBone* spSkeleton_findBone(const spSkeleton* skeleton, const char* name);
void spSlot_setAttachment(spSlot* slot, spAttachment* attachment);
float spBone_getWorldRotationX(spBone* bone);
float spBone_getWorldRotationY(spBone* bone);
float spBone_getWorldScaleX(spBone* bone);
float spBone_getWorldScaleY(spBone* bone);
void spBone_worldToLocal(spBone* bone, float worldX, float worldY, float* localX, float* localY);

// Skins.
void spSkeleton_setSkin(spSkeleton* skeleton, spSkin* skin);
spSkin* spSkeletonData_findSkin(const spSkeletonData* data, const char* name);
spSkin* spSkin_create(const char* name);
void spSkin_copySkin(spSkin* skin, const spSkin* other);
spAttachment* spSkin_getAttachment(const spSkin* skin, int slotIndex, const char* name);
void spSkin_dispose(spSkin* skin);

// Attachments made at run time: a one-page, one-region atlas lends a region attachment its page.
spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name);
spAtlasRegion* spAtlasRegion_create(void);
spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* loader, spSkin* skin,
                                                  spAttachmentType type, const char* name, const char* path);
void spAttachmentLoader_dispose(spAttachmentLoader* loader);
void spRegionAttachment_updateOffset(spRegionAttachment* region);
void spAttachment_dispose(spAttachment* attachment);
void spColor_setFromColor(spColor* color, spColor* other);
void spColor_clamp(spColor* color);
void* _spMalloc(size_t size, const char* file, int line);
void* _spCalloc(size_t count, size_t size, const char* file, int line);
// Writes the four corners, each as a pair of floats, beginning at offset and stepping by stride.
// With offset 0 and stride 2 this fills 8 floats.
void spRegionAttachment_computeWorldVertices(spRegionAttachment* region, spBone* bone, float* vertices,
                                             int offset, int stride);
// start and count are in floats, so a count of 8 gives 4 points; stride is the distance between
// points in the output.
void spVertexAttachment_computeWorldVertices(spVertexAttachment* attachment, spSlot* slot, int start,
                                             int count, float* vertices, int offset, int stride);
void spColor_setFromFloats(spColor* color, float r, float g, float b, float a);

// Clipping.
spSkeletonClipping* spSkeletonClipping_create(void);
int spSkeletonClipping_clipStart(spSkeletonClipping* clipper, spSlot* slot, spClippingAttachment* clip);
int spSkeletonClipping_isClipping(spSkeletonClipping* clipper);
void spSkeletonClipping_clipTriangles(spSkeletonClipping* clipper, float* vertices, int verticesLength,
                                      unsigned short* triangles, int trianglesLength, float* uvs, int stride);
// Ends the clip only if this is the slot the clip was set to end at; spSkeletonClipping_clipEnd2
// ends it whatever the slot.
void spSkeletonClipping_clipEnd(spSkeletonClipping* clipper, spSlot* slot);
void spSkeletonClipping_clipEnd2(spSkeletonClipping* clipper);
void spSkeletonClipping_dispose(spSkeletonClipping* clipper);

// Animation state.
spAnimationStateData* spAnimationStateData_create(spSkeletonData* data);
void spAnimationStateData_dispose(spAnimationStateData* data);
float spAnimationStateData_getMix(spAnimationStateData* data, spAnimation* from, spAnimation* to);
void spAnimationStateData_setMixByName(spAnimationStateData* data, const char* from, const char* to,
                                       float duration);
spAnimationState* spAnimationState_create(spAnimationStateData* data);
void spAnimationState_dispose(spAnimationState* state);
spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int track, spAnimation* animation,
                                            int loop);
spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState* state, int track, float mixDuration);
spTrackEntry* spAnimationState_getCurrent(spAnimationState* state, int track);
void spAnimationState_clearTrack(spAnimationState* state, int track);
// Advances the track times only. The pose changes in spAnimationState_apply, and the world values
// follow after spSkeleton_updateWorldTransform, so the three are called in that order.
void spAnimationState_update(spAnimationState* state, float delta);
int spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton);

// Bounds.
spSkeletonBounds* spSkeletonBounds_create(void);
void spSkeletonBounds_dispose(spSkeletonBounds* bounds);
// Builds the polygons from the bones' world values, so update the skeleton's world transform
// first.
void spSkeletonBounds_update(spSkeletonBounds* bounds, spSkeleton* skeleton, int updateAabb);
// The first polygon that contains the point, or null.
spPolygon* spSkeletonBounds_containsPoint(spSkeletonBounds* bounds, float x, float y);
// The first polygon whose edges the segment crosses, or null.
spPolygon* spSkeletonBounds_intersectsSegment(spSkeletonBounds* bounds, float x1, float y1, float x2,
                                              float y2);

// Host hooks, supplied by the engine.
void _spAtlasPage_createTexture(spAtlasPage* page, const char* path);
void _spAtlasPage_disposeTexture(spAtlasPage* page);
char* _spUtil_readFile(const char* path, int* length);
}
