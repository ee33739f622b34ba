// Bounds and collision tests of a posed skeleton through its bounding-box attachments.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds a box value as the instance boxes do: add a half, truncate toward zero.
float RoundBox(float value) {
    // For negative values this differs from rounding to the nearest: 2.7 becomes 3, but -2.7
    // becomes trunc(-2.2) = -2.
    return std::trunc(value + 0.5f);
}

// The overlap of the bounds' box and a rectangle, each bound truncated toward zero; false when empty.
bool Overlap(const spSkeletonBounds* bounds, const tagZVRECT& other, int32_t& left, int32_t& top,
             int32_t& right, int32_t& bottom) {
    left = static_cast<int32_t>(std::max(std::trunc(bounds->minX), std::trunc(other.left)));
    right = static_cast<int32_t>(std::min(std::trunc(bounds->maxX), std::trunc(other.right)));
    top = static_cast<int32_t>(std::max(std::trunc(bounds->minY), std::trunc(other.top)));
    bottom = static_cast<int32_t>(std::min(std::trunc(bounds->maxY), std::trunc(other.bottom)));
    // The bounds are inclusive, so boxes that share a single column or row still overlap, and the
    // pixel loops of the callers run up to and including right and bottom.
    return left <= right && top <= bottom;
}

}  // namespace

// The attachment count tested first is the one left by the last bounds update, before the new pose
// is set. When the result is false, rect is not written.
bool CSkeletonInstance::ComputeBoundingBox(tagZVRECT* rect, float frame, float x, float y, float xscale,
                                           float yscale, float angle) {
    if (m_bounds == nullptr || m_bounds->count == 0) return false;
    CSprite* sprite = CSkeletonSprite::ms_drawInstance != nullptr && g_SkeletonHooks.spriteOf != nullptr
                          ? g_SkeletonHooks.spriteOf(CSkeletonSprite::ms_drawInstance)
                          : nullptr;
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, sprite);
    // No bounds update is made here, so these values rely on SetAnimationTransform having
    // refreshed m_bounds for the new pose.
    rect->left = RoundBox(m_bounds->minX);
    rect->top = RoundBox(m_bounds->minY);
    rect->right = RoundBox(m_bounds->maxX);
    rect->bottom = RoundBox(m_bounds->maxY);
    return true;
}

bool CSkeletonInstance::GetBoundingBox(float& minX, float& minY, float& maxX, float& maxY) {
    if (m_bounds == nullptr) return false;
    // Works on the current pose, without setting a new one. The bones' world transforms must come
    // first, because the bounds are computed from them; the final 1 asks for the enclosing box
    // that is read below. The outputs stay untouched on false.
    spSkeleton_updateWorldTransform(m_skeleton);
    spSkeletonBounds_update(m_bounds, m_skeleton, 1);
    if (m_bounds->count == 0) return false;
    minX = m_bounds->minX, minY = m_bounds->minY, maxX = m_bounds->maxX, maxY = m_bounds->maxY;
    return true;
}

// Collects the bounding boxes attached to the slots at present, using the world transforms as they
// were last computed.
int32_t CSkeletonInstance::GetNumBoundingBoxAttachments() {
    if (m_bounds == nullptr) return 0;
    spSkeletonBounds_update(m_bounds, m_skeleton, 1);
    return m_bounds->count;
}

bool CSkeletonInstance::GetBoundingBoxAttachment(int32_t index, const char** name, int32_t* pointCount,
                                                 float* points) {
    if (m_bounds == nullptr || index < 0) return false;
    spSkeleton_updateWorldTransform(m_skeleton);
    spSkeletonBounds_update(m_bounds, m_skeleton, 1);
    // The upper limit can be tested only after the update, which sets the count.
    if (index >= m_bounds->count) return false;
    const spPolygon* polygon = m_bounds->polygons[index];
    if (name != nullptr) *name = m_bounds->boundingBoxes[index]->super.super.name;
    // The polygon counts floats, two per point, so a count of 8 means 4 points.
    if (pointCount != nullptr) *pointCount = polygon->count / 2;
    // The caller's buffer must hold two floats per point. Each output may be null, so a first call
    // can ask for pointCount alone and size the buffer from it.
    if (points != nullptr)
        memcpy(points, polygon->vertices, sizeof(float) * static_cast<size_t>(polygon->count));
    return true;
}

// The point is in the same world coordinates as x and y. The pose is set for the test and not put
// back here, which holds for the other collision tests too.
bool CSkeletonInstance::PointCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                       float px, float py) {
    if (m_bounds == nullptr) return false;
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    return spSkeletonBounds_containsPoint(m_bounds, px, py) != nullptr;
}

bool CSkeletonInstance::LineCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                      float x1, float y1, float x2, float y2) {
    if (m_bounds == nullptr) return false;
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    return spSkeletonBounds_intersectsSegment(m_bounds, x1, y1, x2, y2) != nullptr;
}

bool CSkeletonInstance::RectangleCollision(float frame, float x, float y, float xscale, float yscale,
                                           float angle, float x1, float y1, float x2, float y2) {
    if (m_bounds == nullptr) return false;
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // The diagonal first, then the four sides: a rectangle wholly inside a polygon crosses none.
    const float segments[5][4] = {
        {x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    // The diagonal finds a polygon that lies across it inside the rectangle without touching a
    // side; the first hit ends the search.
    for (const auto& s : segments) {
        if (spSkeletonBounds_intersectsSegment(m_bounds, s[0], s[1], s[2], s[3]) != nullptr) return true;
    }
    return false;
}

bool CSkeletonInstance::SkeletonCollision(float frame, float x, float y, float xscale, float yscale,
                                          float angle, CSkeletonInstance* other, float otherFrame,
                                          float otherX, float otherY, float otherXscale, float otherYscale,
                                          float otherAngle) {
    if (m_bounds == nullptr || other == nullptr || other->m_bounds == nullptr) return false;
    // Both skeletons are posed before any edge is compared, since the other's vertices and these
    // bounds must share world coordinates.
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    other->SetAnimationTransform(otherFrame, otherX, otherY, otherXscale, otherYscale, otherAngle, nullptr,
                                 nullptr);
    const spSkeletonBounds* theirs = other->m_bounds;
    for (int p = 0; p < theirs->count; ++p) {
        const spPolygon* polygon = theirs->polygons[p];
        if (polygon->count <= 1) continue;
        const float* v = polygon->vertices;
        int32_t points = polygon->count / 2;
        // Joins each point to the next, so four points give three edges here and the fourth comes
        // from the closing edge below.
        for (int32_t k = 0; k + 1 < points; ++k) {
            if (spSkeletonBounds_intersectsSegment(m_bounds, v[2 * k], v[2 * k + 1], v[2 * k + 2],
                                                   v[2 * k + 3]))
                return true;
        }
        // The closing edge (a polygon of one point: the degenerate edge from it to itself).
        int32_t last = std::max(points - 1, 0);
        if (spSkeletonBounds_intersectsSegment(m_bounds, v[2 * last], v[2 * last + 1], v[0], v[1]))
            return true;
    }
    return false;
}

bool CSkeletonInstance::SpriteCollision(float frame, float x, float y, float xscale, float yscale,
                                        float angle, CSprite* sprite, const tagZVRECT* spriteBox,
                                        int32_t spriteFrame, float spriteX, float spriteY, float spriteXscale,
                                        float spriteYscale, float spriteAngle) {
    // The pose is set before the arguments are checked, so it changes even when the call then
    // returns false.
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (sprite == nullptr || sprite->m_numFrames <= 0 || m_bounds == nullptr || spriteBox == nullptr)
        return false;
    const uint8_t* mask = sprite->GetMaskData(spriteFrame);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!Overlap(m_bounds, *spriteBox, left, top, right, bottom)) return false;
    // The negated angle turns world offsets back into the sprite's own axes. At spriteAngle 90, cs
    // is 0 and sn is -1, so the offset (0, -10) becomes 10 pixels along the sprite's x axis.
    float theta = -spriteAngle * kPi / 180.0f;
    float cs = std::cos(theta), sn = std::sin(theta);
    for (int32_t px = left; px <= right; ++px) {
        for (int32_t py = top; py <= bottom; ++py) {
            float dx = static_cast<float>(px) - spriteX, dy = static_cast<float>(py) - spriteY;
            // Undoes rotation, then scale, then adds the origin: unrotated, with dx 10, scale 2
            // and origin 8, the mask column is 13.
            auto u = static_cast<int32_t>((dx * cs + dy * sn) / spriteXscale +
                                          static_cast<float>(sprite->m_xOrigin));
            if (u < 0 || u >= sprite->m_width) continue;
            auto v = static_cast<int32_t>((dy * cs - dx * sn) / spriteYscale +
                                          static_cast<float>(sprite->m_yOrigin));
            if (v < 0 || v >= sprite->m_height) continue;
            // Both u and v are within the sprite by now, as the mask lookup needs. The polygon
            // test runs only for pixels set in the mask.
            if (sprite->ColMaskSet(u, v, mask) &&
                spSkeletonBounds_containsPoint(m_bounds, static_cast<float>(px), static_cast<float>(py)) !=
                    nullptr)
                return true;
        }
    }
    return false;
}

bool CSkeletonInstance::EllipseCollision(float frame, float x, float y, float xscale, float yscale,
                                         float angle, const tagZVRECT* rect) {
    if (m_bounds == nullptr || rect == nullptr) return false;
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    const spSkeletonBounds* b = m_bounds;
    float w = b->maxX - b->minX, h = b->maxY - b->minY;
    // Distance from the posed box's top-left corner to the skeleton's position, used below to turn
    // world pixels into offsets within that box.
    float ox = m_skeleton->x - b->minX, oy = m_skeleton->y - b->minY;
    float cx = (rect->left + rect->right) / 2, cy = (rect->top + rect->bottom) / 2;
    float rx = (rect->right - rect->left) / 2, ry = (rect->bottom - rect->top) / 2;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!Overlap(b, *rect, left, top, right, bottom)) return false;
    // Unscaled and (almost) unrotated poses take the plain offsets.
    constexpr float kNoRotation = 0.0001f;
    bool plain = xscale == 1.0f && yscale == 1.0f && std::fabs(angle) < kNoRotation;
    float theta = angle * -kPi / 180.0f;
    float cs = std::cos(theta), sn = std::sin(theta);
    for (int32_t px = left; px <= right; ++px) {
        for (int32_t py = top; py <= bottom; ++py) {
            float fx = static_cast<float>(px), fy = static_cast<float>(py);
            // Scales the ellipse to a unit circle. For a rectangle from (0, 0) to (20, 10), the
            // pixel (16, 8) gives 0.36 + 0.36 and is inside, while (18, 9) gives 0.64 + 0.64 and
            // is skipped.
            float ex = (fx - cx) / rx, ey = (fy - cy) / ry;
            if (ex * ex + ey * ey > 1.0f) continue;
            float u, v;
            if (plain) {
                // With x = 100 and ox = 20 the box starts at trunc(79.5) = 79, so world column 85
                // has offset 6.
                u = fx - std::trunc(x - ox - 0.5f);
                v = fy - std::trunc(y - oy - 0.5f);
            } else {
                u = std::floor(((fy - y) * sn + (fx - x) * cs) / xscale + ox);
                v = std::floor(((fy - y) * cs - (fx - x) * sn) / yscale + oy);
            }
            // Pixels that map outside the posed box are dropped before the polygon test.
            if (u < 0 || u >= w || v < 0 || v >= h) continue;
            if (spSkeletonBounds_containsPoint(m_bounds, fx, fy) != nullptr) return true;
        }
    }
    return false;
}
