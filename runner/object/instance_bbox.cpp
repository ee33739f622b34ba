// The bounding box of an instance and the collision tests that start from it.
#include <algorithm>
#include <cmath>

#include "runner/core/conversions.h"
#include "runner/core/profiler.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr float kPi = 3.1415927f;
// Added to the right and bottom of a box, this pulls the far edges in by a hair, so a coordinate
// on the edge or just short of it counts as outside. In plain float arithmetic it vanishes above
// 256, where neighbouring values are about 0.00003 apart; there the >= in the tests alone settles
// equality.
constexpr float kEdgeTolerance = -0.00001f;

struct Point {
    float x, y;
};
struct Corners {
    Point p[4];
};

// A mask index of zero or more wins over the drawn sprite, and any negative one falls back to
// i_spriteindex. The result can be null, so callers check it, directly or through HasFrames,
// before reading it.
CSprite* MaskSprite(const CInstance* instance) {
    return Sprite_Data(instance->i_maskindex >= 0 ? instance->i_maskindex : instance->i_spriteindex);
}

bool HasFrames(const CSprite* sprite) {
    return sprite != nullptr && sprite->m_numFrames > 0;
}

// Reads the sprite without a null check, so callers must have ruled out null first.
bool NineSliced(const CSprite* sprite) {
    return sprite->m_nineSlice != nullptr && sprite->m_nineSlice->enabled;
}

// The local extents of the sprite box under the scales (the rotated-box and corner forms).
void LocalExtents(const CInstance* instance, const CSprite* sprite, bool compatibility, float& l, float& t,
                  float& r, float& b) {
    float xs = instance->i_imagescalex, ys = instance->i_imagescaley;
    if (NineSliced(sprite)) {
        tagZVRECT box = sprite->GetScaledBoundingBox(xs, ys);
        l = box.left;
        t = box.top;
        // Compute_BoundingBox takes a whole pixel off the far edges in compatibility mode, so that
        // pixel is added here first. GetPoints passes false because it subtracts nothing
        // afterwards.
        r = box.right + (compatibility ? 1.0f : 0.0f);
        b = box.bottom + (compatibility ? 1.0f : 0.0f);
        return;
    }
    const tagZVRECT& box = sprite->m_bbox;
    auto ox = static_cast<float>(sprite->m_xOrigin), oy = static_cast<float>(sprite->m_yOrigin);
    // The stored box includes both its first and last pixel, hence the + 1. Columns 0 to 31 with
    // origin 16 and scale 2 give l = -32 and r = 32. A negative scale leaves l greater than r, so
    // users must take the minimum and maximum themselves, as the rotated branch of
    // Compute_BoundingBox does.
    l = (std::fmin(box.left, box.right) - ox) * xs;
    r = (std::fmax(box.left, box.right) - ox + 1.0f) * xs;
    // A box one row high has equal top and bottom and takes the else branch, where the + 1 still
    // gives it a height of one scaled pixel.
    if (box.bottom > box.top) {
        t = (box.top - oy) * ys;
        b = (box.bottom - oy + 1.0f) * ys;
    } else {
        t = (box.bottom - oy) * ys;
        b = (box.top - oy + 1.0f) * ys;
    }
}

// The angle is negated because y grows downwards: 90 degrees gives c = 0 and s = -1, so a corner
// at (10, 0) lands 10 above the position. The corners run round the box, which makes p[0]-p[1] and
// p[1]-p[2] adjacent sides, and the normals of those two sides are the axes that the Sa tests try.
Corners GetPoints(const CInstance* instance, const CSprite* sprite) {
    float l, t, r, b;
    LocalExtents(instance, sprite, false, l, t, r, b);
    float a = -instance->i_imageangle * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    // The corners sit half a pixel up and left of where i_bbox would put them, so the two must not
    // be mixed in one comparison.
    float x = instance->i_x - 0.5f, y = instance->i_y - 0.5f;
    auto place = [&](float u, float v) { return Point{x + u * c - v * s, y + u * s + v * c}; };
    return Corners{{place(l, t), place(r, t), place(r, b), place(l, b)}};
}

// The unit normal of the edge from a to b. A zero-length edge keeps (0, 0), which projects
// everything to 0; the comparisons in the box, point and line tests then see no overlap, so a box
// without width or height is not hit by them.
Point Axis(Point a, Point b) {
    float nx = -(b.y - a.y), ny = b.x - a.x;
    float length = std::sqrt(nx * nx + ny * ny);
    if (length > 0.0f) {
        nx /= length;
        ny /= length;
    }
    return {nx, ny};
}

// The first point seeds the range, so count must be at least 1. With a unit axis the results are
// distances in pixels, which is what lets the ellipse test compare them with a radius.
void Project(const Point* points, int count, Point axis, float& lo, float& hi) {
    lo = hi = points[0].x * axis.x + points[0].y * axis.y;
    for (int i = 1; i < count; ++i) {
        float d = points[i].x * axis.x + points[i].y * axis.y;
        lo = std::fmin(lo, d);
        hi = std::fmax(hi, d);
    }
}

// A separating axis test: the first axis on which the two projections leave a gap proves the
// shapes apart. Ranges that merely touch, such as [0, 10] and [10, 20], count as a gap.
bool SaCheckCollision(const Corners& a, const Corners& b) {
    Point axes[4] = {Axis(a.p[0], a.p[1]), Axis(a.p[1], a.p[2]), Axis(b.p[0], b.p[1]), Axis(b.p[1], b.p[2])};
    for (Point axis : axes) {
        float aLo, aHi, bLo, bHi;
        Project(a.p, 4, axis, aLo, aHi);
        Project(b.p, 4, axis, bLo, bHi);
        if (bLo >= aHi || aLo >= bHi) return false;
    }
    return true;
}

bool SaCheckCollisionPoint(const Corners& a, Point point) {
    for (Point axis : {Axis(a.p[0], a.p[1]), Axis(a.p[1], a.p[2])}) {
        float lo, hi;
        Project(a.p, 4, axis, lo, hi);
        float d = point.x * axis.x + point.y * axis.y;
        // Strict on both sides, so a point on the border is outside. Written as a negation, the
        // test also rejects a NaN coordinate.
        if (!(d > lo && d < hi)) return false;
    }
    return true;
}

// Scales x by ry / rx so that the ellipse becomes a circle. With radii 20 and 10, k is 0.5, every
// x is halved and the circle has radius 10. The corners are taken by value because they are scaled
// in place.
bool SaCheckCollisionEllipse(Corners a, Point centre, float rx, float ry) {
    float k = rx != 0.0f ? std::fabs(ry / rx) : 1.0f;
    for (Point& p : a.p) p.x *= k;
    centre.x *= k;
    float radius = std::fabs(ry);
    for (Point axis : {Axis(a.p[0], a.p[1]), Axis(a.p[1], a.p[2])}) {
        float lo, hi;
        Project(a.p, 4, axis, lo, hi);
        float c = centre.x * axis.x + centre.y * axis.y;
        if (c - radius >= hi || lo >= c + radius) return false;
    }
    return true;
}

bool SaCheckCollisionLine(const Corners& a, Point s0, Point s1) {
    Point segment[2] = {s0, s1};
    for (Point axis : {Axis(a.p[0], a.p[1]), Axis(a.p[1], a.p[2])}) {
        float lo, hi, sLo, sHi;
        Project(a.p, 4, axis, lo, hi);
        Project(segment, 2, axis, sLo, sHi);
        if (sLo >= hi || lo >= sHi) return false;
    }
    // Along its own normal the segment shrinks to practically one value, so this last axis asks
    // whether the box has corners on both sides of the line. A segment of zero length has a zero
    // normal and therefore reports no hit.
    Point normal = Axis(s0, s1);
    float lo, hi, sLo, sHi;
    Project(a.p, 4, normal, lo, hi);
    Project(segment, 2, normal, sLo, sHi);
    return !(sLo >= hi || lo >= sHi);
}

// Whether the overlap [low, high] of two ranges covers a pixel centre k + 0.5.
bool CoversPixelCentre(float low, float high) {
    // From 10.2 to 10.4 both floors are 10, so no centre is covered; from 10.4 to 10.6 they are 10
    // and 11, so 10.5 is. A centre exactly on high counts and one exactly on low does not. Callers
    // must already have rejected separate ranges, because a low above high can also give two
    // different floors.
    return std::floor(low + 0.5f) != std::floor(high + 0.5f);
}

// Compatibility boxes hold their last pixel as the far edge, so adding 1 restores the true end: a
// stored right of 115 rejects from 116 on.
float Edge(float tolerance) {
    return g_SpriteSettings.collision_Compatibility_Mode ? 1.0f : tolerance;
}

// An instance with skeleton state takes its box from its skeleton's bounding boxes (with the
// instance as the draw instance meanwhile); a box still dirty is then computed as usual.
void SkeletonBox(CInstance* instance) {
    // This runs whether or not the box is dirty, so each test that calls it asks the skeleton
    // again for the current image index and transform.
    if (instance->m_pSkeletonAnimation != nullptr) {
        ZVObjectBase* previous = CSkeletonSprite::ms_drawInstance;
        CSkeletonSprite::ms_drawInstance = instance;
        tagZVRECT rect{};
        if (instance->m_pSkeletonAnimation->ComputeBoundingBox(
                &rect, instance->i_imageindex, instance->i_x, instance->i_y, instance->i_imagescalex,
                instance->i_imagescaley, instance->i_imageangle)) {
            instance->i_bbox = {rect.left, rect.top, rect.right, rect.bottom};
            // Clearing the dirty bit keeps the fallback below from replacing the skeleton's box
            // with the sprite's. The precise bit lets the rectangle, ellipse and line tests reach
            // the skeleton's own test even when the sprite has no mask.
            instance->m_Instflags &= ~INSTANCE_BBOX_DIRTY;
            instance->m_Instflags |= INSTANCE_PRECISE;
        }
        CSkeletonSprite::ms_drawInstance = previous;
    }
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(true);
}

}  // namespace

// Derives i_bbox from position, scale, angle and mask sprite, and clears the dirty bit. The
// unrotated case has its own branch that needs no trigonometry; the rotated one encloses the
// turned box in an upright one.
void CInstance::Compute_BoundingBox(bool updateTree) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_Compute_BoundingBox);
    // Copied before i_bbox is overwritten, because CollisionUpdate is given the previous box.
    SInstanceBBox old = i_bbox;
    CSprite* sprite = MaskSprite(this);
    if (sprite == nullptr) {
        // Without a sprite the box shrinks to the single point of the position, and no precise
        // test applies.
        i_bbox = {i_x, i_y, i_x, i_y};
        m_Instflags &= ~(INSTANCE_BBOX_DIRTY | INSTANCE_PRECISE);
        return;
    }
    bool compatibility = g_SpriteSettings.collision_Compatibility_Mode;
    if (i_imageangle == 0.0f) {
        if (NineSliced(sprite)) {
            tagZVRECT box = sprite->GetScaledBoundingBox(i_imagescalex, i_imagescaley);
            i_bbox = {i_x + box.left, i_y + box.top, i_x + box.right, i_y + box.bottom};
        } else {
            const tagZVRECT& box = sprite->m_bbox;
            // With columns 0 to 31, origin 16, scale 1 and x = 100, left is 84 and right is 84 +
            // 32 = 116. Right is derived before left is rounded, so the rounding of one edge does
            // not leak into the other.
            float left = (box.left - static_cast<float>(sprite->m_xOrigin)) * i_imagescalex + i_x;
            float right = left + (box.right - box.left + 1.0f) * i_imagescalex;
            if (compatibility) {
                left = std::nearbyint(left);
                right = std::nearbyint(right);
            }
            // A negative scale mirrors the box: at scale -1 the same numbers give left 116 and
            // right 84. The swap has to come before the pixel is taken off below, or the pixel
            // would leave the wrong side.
            if (left > right) std::swap(left, right);
            float top = (box.top - static_cast<float>(sprite->m_yOrigin)) * i_imagescaley + i_y;
            float bottom = top + (box.bottom - box.top + 1.0f) * i_imagescaley;
            if (compatibility) {
                top = std::nearbyint(top);
                bottom = std::nearbyint(bottom);
            }
            if (top > bottom) std::swap(top, bottom);
            if (compatibility) {
                right -= 1.0f;
                bottom -= 1.0f;
            }
            i_bbox = {left, top, right, bottom};
        }
    } else {
        float l, t, r, b;
        LocalExtents(this, sprite, compatibility, l, t, r, b);
        float a = i_imageangle * kPi / 180.0f;
        float c = std::cos(a), s = std::sin(a);
        // The horizontal and vertical extents contribute independently, so each minimum is a sum
        // of two minima. The sine part is subtracted for y because y grows downwards. For extents
        // 0 to 10 by 0 to 4 at 90 degrees, the box runs from x to x + 4 and from y - 10 to y.
        float left = i_x + std::fmin(l * c, r * c) + std::fmin(t * s, b * s);
        float right = i_x + std::fmax(l * c, r * c) + std::fmax(t * s, b * s);
        float top = i_y + std::fmin(t * c, b * c) - std::fmax(l * s, r * s);
        float bottom = i_y + std::fmax(t * c, b * c) - std::fmin(l * s, r * s);
        if (compatibility) {
            left = std::nearbyint(left);
            top = std::nearbyint(top);
            right = std::nearbyint(right) - 1.0f;
            bottom = std::nearbyint(bottom) - 1.0f;
        }
        i_bbox = {left, top, right, bottom};
    }
    m_Instflags &= ~INSTANCE_BBOX_DIRTY;
    if (sprite->UsesMask()) {
        m_Instflags |= INSTANCE_PRECISE;
    } else {
        m_Instflags &= ~INSTANCE_PRECISE;
    }
    if (updateTree) CollisionUpdate(this, old);
}

// The tests run from cheap to costly: upright box, state flags, rotated box, then mask or
// skeleton.
bool CInstance::Collision_Point(float px, float py, bool precise) {
    SkeletonBox(this);
    float e = Edge(kEdgeTolerance);
    if (px >= i_bbox.right + e || i_bbox.left > px || py >= i_bbox.bottom + e || i_bbox.top > py)
        return false;
    if ((m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0) return false;
    CSprite* sprite = MaskSprite(this);
    if (!HasFrames(sprite)) return false;
    if (sprite->m_rotatedRect && !SaCheckCollisionPoint(GetPoints(this, sprite), {px, py})) return false;
    // This asks the sprite rather than INSTANCE_PRECISE, so a skeleton instance whose mask sprite
    // has no mask is settled by its box here.
    if (!precise || !sprite->UsesMask()) return true;
    if (m_pSkeletonAnimation != nullptr)
        return m_pSkeletonAnimation->PointCollision(i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley,
                                                    i_imageangle, px, py);
    tagZVRECT box = {i_bbox.left, i_bbox.top, i_bbox.right, i_bbox.bottom};
    return sprite->PreciseCollisionPoint(
        ZVTruncToInt32(i_imageindex), box, static_cast<int32_t>(std::lrint(i_x)),
        static_cast<int32_t>(std::lrint(i_y)), i_imagescalex, i_imagescaley, i_imageangle,
        static_cast<int32_t>(std::lrint(px)), static_cast<int32_t>(std::lrint(py)));
}

bool CInstance::Collision_Rectangle(float x1, float y1, float x2, float y2, bool precise) {
    SkeletonBox(this);
    float minx = std::fmin(x1, x2), maxx = std::fmax(x1, x2), miny = std::fmin(y1, y2),
          maxy = std::fmax(y1, y2);
    // With no tolerance outside compatibility mode, a rectangle starting exactly at the far edge
    // is already rejected.
    float e = Edge(0.0f);
    if (minx >= i_bbox.right + e || i_bbox.left > maxx || miny >= i_bbox.bottom + e || i_bbox.top > maxy)
        return false;
    if ((m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0) return false;
    CSprite* sprite = MaskSprite(this);
    if (!HasFrames(sprite)) return false;
    if (sprite->m_rotatedRect) {
        Corners rect{{{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}}};
        if (!SaCheckCollision(GetPoints(this, sprite), rect)) return false;
    }
    if (precise && (m_Instflags & INSTANCE_PRECISE) != 0) {
        tagZVRECT box = {i_bbox.left, i_bbox.top, i_bbox.right, i_bbox.bottom};
        tagZVRECT rect = {minx, miny, maxx, maxy};
        if (g_SpriteSettings.collision_Compatibility_Mode)
            rect = {std::nearbyint(minx), std::nearbyint(miny), std::nearbyint(maxx), std::nearbyint(maxy)};
        if (m_pSkeletonAnimation != nullptr)
            return m_pSkeletonAnimation->RectangleCollision(i_imageindex, i_x, i_y, i_imagescalex,
                                                            i_imagescaley, i_imageangle, rect.left, rect.top,
                                                            rect.right, rect.bottom);
        return sprite->PreciseCollisionRectangle(
            ZVTruncToInt32(i_imageindex), box, static_cast<int32_t>(std::lrint(i_x)),
            static_cast<int32_t>(std::lrint(i_y)), i_imagescalex, i_imagescaley, i_imageangle, rect);
    }
    if (g_SpriteSettings.collision_Compatibility_Mode) return true;
    // Without a mask test the overlap must contain a pixel centre on both axes, so a sliver from
    // 10.1 to 10.4 is no hit although the boxes overlap.
    return CoversPixelCentre(std::fmax(minx, i_bbox.left), std::fmin(maxx, i_bbox.right)) &&
           CoversPixelCentre(std::fmax(miny, i_bbox.top), std::fmin(maxy, i_bbox.bottom));
}

bool CInstance::Collision_Ellipse(float x1, float y1, float x2, float y2, bool precise) {
    SkeletonBox(this);
    float minx = std::fmin(x1, x2), maxx = std::fmax(x1, x2), miny = std::fmin(y1, y2),
          maxy = std::fmax(y1, y2);
    float e = Edge(kEdgeTolerance);
    if (minx >= i_bbox.right + e || i_bbox.left > maxx || miny >= i_bbox.bottom + e || i_bbox.top > maxy)
        return false;
    if ((m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0) return false;
    // An ellipse that rounds to no width or height is tested as a rectangle. This must stay ahead
    // of the radii below, since inside divides by them; past this point each is at least 0.5.
    if (std::nearbyint(x1) == std::nearbyint(x2) || std::nearbyint(y1) == std::nearbyint(y2)) {
        return Collision_Rectangle(x1, y1, x2, y2, precise);
    }
    float L = std::nearbyint(minx), T = std::nearbyint(miny), R = std::nearbyint(maxx),
          B = std::nearbyint(maxy);
    double cx = (L + R) / 2.0, cy = (T + B) / 2.0, rx = (R - L) / 2.0, ry = (B - T) / 2.0;
    auto inside = [&](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    float centreX = (x1 + x2) / 2.0f, centreY = (y1 + y2) / 2.0f;
    // The bounds already overlap, so a centre within the box's horizontal or vertical span is
    // enough. Otherwise a corner is the nearest part of the box and must lie inside. For an
    // ellipse from (0, 0) to (20, 10), corner (16, 8) gives 0.36 + 0.36 and is in, while (18, 9)
    // gives 1.28 and is out.
    bool touches = (centreX >= i_bbox.left && centreX <= i_bbox.right) ||
                   (centreY >= i_bbox.top && centreY <= i_bbox.bottom) || inside(i_bbox.left, i_bbox.top) ||
                   inside(i_bbox.left, i_bbox.bottom) || inside(i_bbox.right, i_bbox.top) ||
                   inside(i_bbox.right, i_bbox.bottom);
    if (!touches) return false;
    CSprite* sprite = MaskSprite(this);
    if (!HasFrames(sprite)) return false;
    if (sprite->m_rotatedRect &&
        !SaCheckCollisionEllipse(GetPoints(this, sprite), {centreX, centreY}, std::fabs(x1 - x2) / 2.0f,
                                 std::fabs(y2 - y1) / 2.0f)) {
        return false;
    }
    if (!precise || (m_Instflags & INSTANCE_PRECISE) == 0) return true;
    if (m_pSkeletonAnimation != nullptr) {
        tagZVRECT ellipse = {L, T, R, B};
        return m_pSkeletonAnimation->EllipseCollision(i_imageindex, std::nearbyint(i_x), std::nearbyint(i_y),
                                                      i_imagescalex, i_imagescaley, i_imageangle, &ellipse);
    }
    tagZVRECT box = {i_bbox.left, i_bbox.top, i_bbox.right, i_bbox.bottom};
    return sprite->PreciseCollisionEllipse(
        ZVTruncToInt32(i_imageindex), box, static_cast<int32_t>(std::lrint(i_x)),
        static_cast<int32_t>(std::lrint(i_y)), i_imagescalex, i_imagescaley, i_imageangle, {L, T, R, B});
}

bool CInstance::Collision_Line(float x1, float y1, float x2, float y2, bool precise) {
    SkeletonBox(this);
    float minx = std::fmin(x1, x2), maxx = std::fmax(x1, x2), miny = std::fmin(y1, y2),
          maxy = std::fmax(y1, y2);
    float e = Edge(kEdgeTolerance);
    if (minx >= i_bbox.right + e || i_bbox.left > maxx || miny >= i_bbox.bottom + e || i_bbox.top > maxy)
        return false;
    if ((m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0) return false;
    float xa = x1, ya = y1, xb = x2, yb = y2;
    // Ordering the ends left to right lets the clipping below treat xa as the left end.
    if (xb < xa) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    // Cuts the line to the horizontal span of the box. For (0, 0) to (10, 10) and a box from x 4
    // to 6, the start becomes (4, 4) and the end (6, 6). The y value is computed first because it
    // needs the old x, and the xb != xa check avoids dividing by zero on a vertical line.
    if (i_bbox.left > xa && xb != xa) {
        ya += (yb - ya) * (i_bbox.left - xa) / (xb - xa);
        xa = i_bbox.left;
    }
    if (xb > i_bbox.right + e && xb != xa) {
        yb = ya + (yb - ya) * (i_bbox.right + e - xa) / (xb - xa);
        xb = i_bbox.right + e;
    }
    // After clipping, both ends above or both below means a miss that the first bounds check
    // cannot see: with the line just traced and a box from y 7 to 9, the ends are at 4 and 6.
    if ((i_bbox.top > ya && i_bbox.top > yb) || (ya >= i_bbox.bottom + e && yb >= i_bbox.bottom + e))
        return false;
    CSprite* sprite = MaskSprite(this);
    if (!HasFrames(sprite)) return false;
    if (sprite->m_rotatedRect && !SaCheckCollisionLine(GetPoints(this, sprite), {xa, ya}, {xb, yb}))
        return false;
    if (!precise || (m_Instflags & INSTANCE_PRECISE) == 0) return true;
    if (m_pSkeletonAnimation != nullptr)
        return m_pSkeletonAnimation->LineCollision(i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley,
                                                   i_imageangle, xa, ya, xb, yb);
    tagZVRECT box = {i_bbox.left, i_bbox.top, i_bbox.right, i_bbox.bottom};
    return sprite->PreciseCollisionLine(
        ZVTruncToInt32(i_imageindex), box, static_cast<int32_t>(std::lrint(i_x)),
        static_cast<int32_t>(std::lrint(i_y)), i_imagescalex, i_imagescaley, i_imageangle, ZVTruncToInt32(xa),
        ZVTruncToInt32(ya), static_cast<int32_t>(std::lrint(xb)), static_cast<int32_t>(std::lrint(yb)));
}

bool CInstance::Collision_Instance(CInstance* other, bool recomputeBoxes) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_Collision_Instance);
    if (other == this || other == nullptr) return false;
    if ((m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0 ||
        (other->m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0) {
        return false;
    }
    // A skeleton without a mask collides through its bounding boxes.
    if (m_pSkeletonAnimation != nullptr && i_maskindex < 0) return Collision_Skeleton(other, true);
    // The roles are swapped because Collision_Skeleton works from the skeleton of the instance it
    // is called on.
    if (other->m_pSkeletonAnimation != nullptr && other->i_maskindex < 0)
        return other->Collision_Skeleton(this, true);
    // With recomputeBoxes false the boxes are used as they stand, so the caller must have brought
    // both up to date.
    if (recomputeBoxes) {
        if ((other->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) other->Compute_BoundingBox(true);
        if ((m_Instflags & INSTANCE_BBOX_DIRTY) != 0) Compute_BoundingBox(true);
    }
    float e = Edge(0.0f);
    const SInstanceBBox& a = i_bbox;
    const SInstanceBBox& b = other->i_bbox;
    if (b.left >= a.right + e || a.left >= b.right + e || b.top >= a.bottom + e || a.top >= b.bottom + e)
        return false;
    CSprite* mine = MaskSprite(this);
    CSprite* theirs = MaskSprite(other);
    if (!HasFrames(mine) || !HasFrames(theirs)) return false;
    // One rotated box is enough to need the corner test, and then both instances supply corners.
    if ((mine->m_rotatedRect || theirs->m_rotatedRect) &&
        !SaCheckCollision(GetPoints(this, mine), GetPoints(other, theirs))) {
        return false;
    }
    if (mine->UsesMask() || theirs->UsesMask()) {
        tagZVRECT boxA = {a.left, a.top, a.right, a.bottom}, boxB = {b.left, b.top, b.right, b.bottom};
        auto test = g_SpriteSettings.collision_Compatibility_Mode ? &CSprite::OrigPreciseCollision
                                                                  : &CSprite::PreciseCollision;
        return (mine->*test)(ZVTruncToInt32(i_imageindex), boxA, i_x, i_y, i_imagescalex, i_imagescaley,
                             i_imageangle, theirs, ZVTruncToInt32(other->i_imageindex), boxB, other->i_x,
                             other->i_y, other->i_imagescalex, other->i_imagescaley, other->i_imageangle);
    }
    if (g_SpriteSettings.collision_Compatibility_Mode) return true;
    return CoversPixelCentre(std::fmax(a.left, b.left), std::fmin(a.right, b.right)) &&
           CoversPixelCentre(std::fmax(a.top, b.top), std::fmin(a.bottom, b.bottom));
}

// The calling instance must have a skeleton, since m_pSkeletonAnimation is used unchecked below,
// and other must not be null. Collision_Instance ensures both before it comes here.
bool CInstance::Collision_Skeleton(CInstance* other, bool precise) {
    SkeletonBox(this);
    SkeletonBox(other);
    // The far edges reject with a whole pixel in either mode.
    float e = Edge(kEdgeTolerance);
    const SInstanceBBox& a = i_bbox;
    const SInstanceBBox& b = other->i_bbox;
    if (b.left >= a.right + e || a.left >= b.right + 1.0f || b.top >= a.bottom + e ||
        a.top >= b.bottom + 1.0f)
        return false;
    CSprite* theirs = MaskSprite(other);
    if (!HasFrames(theirs)) return false;
    if (!precise) return true;
    // This instance's own mask question goes to the drawn sprite, not to i_maskindex, and a
    // missing sprite counts as having no mask. If neither side uses a mask, the overlapping boxes
    // are the answer.
    CSprite* mine = Sprite_Data(i_spriteindex);
    if ((mine == nullptr || !mine->UsesMask()) && !theirs->UsesMask()) return true;
    if (other->m_pSkeletonAnimation != nullptr) {
        return m_pSkeletonAnimation->SkeletonCollision(
            i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley, i_imageangle, other->m_pSkeletonAnimation,
            other->i_imageindex, other->i_x, other->i_y, other->i_imagescalex, other->i_imagescaley,
            other->i_imageangle);
    }
    tagZVRECT box = {b.left, b.top, b.right, b.bottom};
    return m_pSkeletonAnimation->SpriteCollision(
        i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley, i_imageangle, theirs, &box,
        ZVTruncToInt32(other->i_imageindex), other->i_x, other->i_y, other->i_imagescalex,
        other->i_imagescaley, other->i_imageangle);
}
