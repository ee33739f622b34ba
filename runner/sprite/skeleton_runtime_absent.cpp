// The skeletal animation runtime's absent back end: its readers make nothing and say why, so no
// atlas, skeleton data, skeleton or animation state ever exists; the other calls answer their
// neutral results. Every definition is weak: a program that links a runtime replaces them.
#include <cstdio>

#include "runner/sprite/skeleton_runtime.h"

// C linkage makes the names match the header's declarations. The weak attribute lets the linker
// prefer an ordinary definition of the same name instead of reporting a duplicate, so every
// function in this back end needs this macro.
#define ZV_ABSENT extern "C" __attribute__((weak))

namespace {
// One static reader shared by all callers. Its error is set from the start, so the reason is there
// as soon as a read returns null. It is not const because the create call hands out a plain
// pointer.
spSkeletonJson g_absentReader = {kSkeletonRuntimeMissing};
}  // namespace

ZV_ABSENT spAtlas* spAtlas_create(const char*, int, const char*, void*) {
    return nullptr;
}
ZV_ABSENT void spAtlas_dispose(spAtlas*) {}
// Unlike the other create calls this returns a real object: a caller that gets null from
// spSkeletonJson_readSkeletonData goes on to read error from the reader, which a null reader would
// not allow.
ZV_ABSENT spSkeletonJson* spSkeletonJson_create(spAtlas*) {
    return &g_absentReader;
}
ZV_ABSENT spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson*, const char*, int) {
    return nullptr;
}
// Must not free anything, since the reader is a static object that the next create call returns
// again.
ZV_ABSENT void spSkeletonJson_dispose(spSkeletonJson*) {}
ZV_ABSENT void spSkeletonData_dispose(spSkeletonData*) {}
ZV_ABSENT spAnimation* spSkeletonData_findAnimation(const spSkeletonData*, const char*) {
    return nullptr;
}
// Sets the length to 0 along with the null result, so a caller that looks only at the length sees
// an empty file. The length pointer may be null.
ZV_ABSENT char* _spReadFile(const char*, int* length) {
    if (length != nullptr) *length = 0;
    return nullptr;
}

ZV_ABSENT void spBone_setYDown(int) {}
ZV_ABSENT spSkeleton* spSkeleton_create(spSkeletonData*) {
    return nullptr;
}
ZV_ABSENT void spSkeleton_dispose(spSkeleton*) {}
ZV_ABSENT void spSkeleton_updateWorldTransform(spSkeleton*) {}
// Zero is the runtime's answer for a skin that was not found.
ZV_ABSENT int spSkeleton_setSkinByName(spSkeleton*, const char*) {
    return 0;
}
ZV_ABSENT void spSkeleton_setSlotsToSetupPose(spSkeleton*) {}
ZV_ABSENT spSlot* spSkeleton_findSlot(const spSkeleton*, const char*) {
    return nullptr;
}
ZV_ABSENT spAttachment* spSkin_getAttachment(const spSkin*, int, const char*) {
    return nullptr;
}
ZV_ABSENT void spSlot_setAttachment(spSlot*, spAttachment*) {}
ZV_ABSENT void spRegionAttachment_computeWorldVertices(spRegionAttachment*, spBone*, float*, int, int) {}
ZV_ABSENT void spVertexAttachment_computeWorldVertices(spVertexAttachment*, spSlot*, int, int, float*, int,
                                                       int) {}
// Does the real work, because it is reached even without skeleton data: the CreateAttachment
// overload that takes a packed colour converts the colour first, and only the overload it then
// calls tests m_skeletonData.
ZV_ABSENT void spColor_setFromFloats(spColor* color, float r, float g, float b, float a) {
    *color = {r, g, b, a};
}

ZV_ABSENT spSkeletonClipping* spSkeletonClipping_create() {
    return nullptr;
}
ZV_ABSENT int spSkeletonClipping_clipStart(spSkeletonClipping*, spSlot*, spClippingAttachment*) {
    return 0;
}
// Agrees with spSkeletonClipping_clipStart, which starts nothing: no clip is ever active, so no
// caller waits for clipped output.
ZV_ABSENT int spSkeletonClipping_isClipping(spSkeletonClipping*) {
    return 0;
}
ZV_ABSENT void spSkeletonClipping_clipTriangles(spSkeletonClipping*, float*, int, unsigned short*, int,
                                                float*, int) {}
ZV_ABSENT void spSkeletonClipping_clipEnd(spSkeletonClipping*, spSlot*) {}
ZV_ABSENT void spSkeletonClipping_clipEnd2(spSkeletonClipping*) {}
ZV_ABSENT void spSkeletonClipping_dispose(spSkeletonClipping*) {}

ZV_ABSENT spAnimationStateData* spAnimationStateData_create(spSkeletonData*) {
    return nullptr;
}
ZV_ABSENT void spAnimationStateData_dispose(spAnimationStateData*) {}
// A mix of 0 seconds means a switch without blending.
ZV_ABSENT float spAnimationStateData_getMix(spAnimationStateData*, spAnimation*, spAnimation*) {
    return 0.0f;
}
ZV_ABSENT void spAnimationStateData_setMixByName(spAnimationStateData*, const char*, const char*, float) {}
ZV_ABSENT spAnimationState* spAnimationState_create(spAnimationStateData*) {
    return nullptr;
}
ZV_ABSENT void spAnimationState_dispose(spAnimationState*) {}
ZV_ABSENT spTrackEntry* spAnimationState_setAnimation(spAnimationState*, int, spAnimation*, int) {
    return nullptr;
}
ZV_ABSENT spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState*, int, float) {
    return nullptr;
}
ZV_ABSENT spTrackEntry* spAnimationState_getCurrent(spAnimationState*, int) {
    return nullptr;
}
ZV_ABSENT void spAnimationState_clearTrack(spAnimationState*, int) {}
ZV_ABSENT void spAnimationState_update(spAnimationState*, float) {}
// Zero reports that no animation was applied.
ZV_ABSENT int spAnimationState_apply(spAnimationState*, spSkeleton*) {
    return 0;
}

ZV_ABSENT spSkeletonBounds* spSkeletonBounds_create() {
    return nullptr;
}
ZV_ABSENT void spSkeletonBounds_dispose(spSkeletonBounds*) {}
ZV_ABSENT void spSkeletonBounds_update(spSkeletonBounds*, spSkeleton*, int) {}
ZV_ABSENT spPolygon* spSkeletonBounds_containsPoint(spSkeletonBounds*, float, float) {
    return nullptr;
}
ZV_ABSENT spPolygon* spSkeletonBounds_intersectsSegment(spSkeletonBounds*, float, float, float, float) {
    return nullptr;
}

ZV_ABSENT spBone* spSkeleton_findBone(const spSkeleton*, const char*) {
    return nullptr;
}
ZV_ABSENT float spBone_getWorldRotationX(spBone*) {
    return 0.0f;
}
ZV_ABSENT float spBone_getWorldRotationY(spBone*) {
    return 0.0f;
}
ZV_ABSENT float spBone_getWorldScaleX(spBone*) {
    return 0.0f;
}
ZV_ABSENT float spBone_getWorldScaleY(spBone*) {
    return 0.0f;
}
// Hands the world point back unchanged, as if the bone's space were the world's, so both outputs
// are always written. Neither pointer may be null.
ZV_ABSENT void spBone_worldToLocal(spBone*, float worldX, float worldY, float* localX, float* localY) {
    *localX = worldX;
    *localY = worldY;
}

ZV_ABSENT void spSkeleton_setSkin(spSkeleton*, spSkin*) {}
ZV_ABSENT spSkin* spSkeletonData_findSkin(const spSkeletonData*, const char*) {
    return nullptr;
}
// Reached without skeleton data too, through CreateSkinFromSkins. The CSkeletonSkin made there
// then wraps a null skin, which its PreFree allows for.
ZV_ABSENT spSkin* spSkin_create(const char*) {
    return nullptr;
}
ZV_ABSENT void spSkin_copySkin(spSkin*, const spSkin*) {}
ZV_ABSENT void spSkin_dispose(spSkin*) {}

ZV_ABSENT spAtlasPage* spAtlasPage_create(spAtlas*, const char*) {
    return nullptr;
}
ZV_ABSENT spAtlasRegion* spAtlasRegion_create() {
    return nullptr;
}
ZV_ABSENT spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas*) {
    return nullptr;
}
ZV_ABSENT spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader*, spSkin*, spAttachmentType,
                                                            const char*, const char*) {
    return nullptr;
}
ZV_ABSENT void spAttachmentLoader_dispose(spAttachmentLoader*) {}
ZV_ABSENT void spRegionAttachment_updateOffset(spRegionAttachment*) {}
ZV_ABSENT void spAttachment_dispose(spAttachment*) {}
// A plain copy of all four channels; both pointers must be valid.
ZV_ABSENT void spColor_setFromColor(spColor* color, spColor* other) {
    *color = *other;
}
ZV_ABSENT void spColor_clamp(spColor*) {}
// CreateAttachment uses the memory without testing for null. It gets that far only when skeleton
// data exists, which this back end never produces. The same holds for _spCalloc.
ZV_ABSENT void* _spMalloc(size_t, const char*, int) {
    return nullptr;
}
ZV_ABSENT void* _spCalloc(size_t, size_t, const char*, int) {
    return nullptr;
}
