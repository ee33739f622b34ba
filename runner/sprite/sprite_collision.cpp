// Per-pixel collision of sprite masks: sample points are mapped from room space into the frame's
// pixels through the instance's position, scale and rotation, and read from the frame's mask. A
// sprite without a mask is solid inside the area each test checks.
#include <cmath>

#include "runner/core/math_epsilon.h"
#include "runner/core/profiler.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr float kPi = 3.1415927f;
// In degrees. An angle of 360 is not below it and takes the general mapping.
constexpr float kUnrotatedAngle = 0.0001f;
constexpr double kFloorBias = 32768.0;

// Floor and ceiling by an offset truncation (exact above -32768), as the sampling grid expects.
double FastFloor(double v) {
    // Adding the bias makes the value positive, where truncation equals floor: -2.5 becomes
    // 32765.5, then 32765, then -3.
    return static_cast<double>(static_cast<int64_t>(v + kFloorBias)) - kFloorBias;
}
double FastCeil(double v) {
    double f = FastFloor(v);
    return f < v ? f + 1.0 : f;
}

// Room point to frame pixels for an instance at (x, y).
struct Mapping {
    // The sine and cosine are computed once, so a scan over many points pays for them once per
    // instance. The negated angle undoes the instance's rotation.
    Mapping(const CSprite* sprite, float x, float y, float xscale, float yscale, float angle)
        : ox(static_cast<float>(sprite->m_xOrigin)),
          oy(static_cast<float>(sprite->m_yOrigin)),
          x(x),
          y(y),
          xs(xscale),
          ys(yscale),
          s(std::sin(-angle * kPi / 180.0f)),
          c(std::cos(-angle * kPi / 180.0f)) {}
    // Moves the point relative to the instance, turns it back, divides by the scale and adds the
    // origin. At angle 90 and scale 1, a point 10 above the position has dx = 0, dy = -10, s = -1,
    // c = 0 and lands 10 columns right of the origin. The scale is a divisor, so a zero scale
    // gives infinite or NaN results that callers must reject.
    void Map(float px, float py, float& u, float& v) const {
        float dx = px - x, dy = py - y;
        u = ox + (c * dx + s * dy) / xs;
        v = oy + (c * dy - s * dx) / ys;
    }
    float ox, oy, x, y, xs, ys, s, c;
};

// The mask serving a frame when the sprite collides by its pixels; null: solid.
const uint8_t* MaskOf(const CSprite* sprite, int32_t frame) {
    // Null comes back both for sprites that do not collide by pixels and for frames without mask
    // data.
    return sprite->m_precise ? sprite->GetMaskData(frame) : nullptr;
}

// NaN and infinite coordinates fail these comparisons, so a caller may cast to int32 afterwards.
bool InFrame(const CSprite* sprite, float column, float row) {
    return column >= 0.0f && column < static_cast<float>(sprite->m_width) && row >= 0.0f &&
           row < static_cast<float>(sprite->m_height);
}

// Flooring before the range check matters at the left and top edges: -0.5 becomes -1 and is
// rejected, while a plain cast would turn it into column 0.
bool SolidAt(const CSprite* sprite, const uint8_t* mask, float u, float v) {
    float column = std::floor(u), row = std::floor(v);
    return InFrame(sprite, column, row) &&
           sprite->ColMaskSet(static_cast<int32_t>(column), static_cast<int32_t>(row), mask);
}

// A coordinate truncated to a whole number, held inside the int32 range (NaN: 0).
int32_t Whole(double v) {
    if (!(v == v)) return 0;
    // Stopping one below INT32_MAX lets the inclusive scans step past their last index without
    // overflowing the counter.
    if (v >= 2147483646.0) return INT32_MAX - 1;
    if (v <= -2147483648.0) return INT32_MIN + 1;
    return static_cast<int32_t>(v);
}

bool Unrotated(float angle) {
    return std::fabs(angle) < kUnrotatedAngle;
}

}  // namespace

// Samples the centres of the room pixels in the overlap of the two boxes, maps each centre into
// both frames and returns true at the first one solid in both.
bool CSprite::PreciseCollision(int32_t frame1, const tagZVRECT& box1, float x1, float y1, float xscale1,
                               float yscale1, float angle1, const CSprite* other, int32_t frame2,
                               const tagZVRECT& box2, float x2, float y2, float xscale2, float yscale2,
                               float angle2) const {
    ProfileScope profiled(TYPE_ENGINE, ePRF_PreciseCollision);
    // The mapping divides by the scales, so a zero scale means no collision.
    if (other == nullptr || xscale1 == 0.0f || yscale1 == 0.0f || xscale2 == 0.0f || yscale2 == 0.0f)
        return false;
    double left = std::fmax(box1.left, box2.left), top = std::fmax(box1.top, box2.top);
    double right = std::fmin(box1.right, box2.right), bottom = std::fmin(box1.bottom, box2.bottom);
    // An infinite edge would give a scan without end and an undefined integer conversion in
    // FastFloor. A NaN edge in one box is ignored by fmax and fmin in favour of the other box's
    // edge, and arrives here when both are NaN.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    Mapping a(this, x1, y1, xscale1, yscale1, angle1), b(other, x2, y2, xscale2, yscale2, angle2);
    const uint8_t* maskA = MaskOf(this, frame1);
    const uint8_t* maskB = MaskOf(other, frame2);
    // The acceptance box of each sprite in its frame pixels.
    auto acceptance = [](const CSprite* s, float& l, float& t, float& r, float& btm) {
        l = s->m_bbox.left;
        t = s->m_bbox.top;
        // Right and bottom name the last pixel included, so the exclusive limit is one more: a box
        // from 0 to 15 accepts u from 0 up to, but not including, 16.
        r = s->m_bbox.right + 1.0f;
        btm = s->m_bbox.bottom + 1.0f;
        // Clipping to the frame keeps the mask lookups below inside the mask even when the box is
        // larger than the frame.
        if (s->m_precise) {
            auto w = static_cast<float>(s->m_width), h = static_cast<float>(s->m_height);
            l = std::fmin(std::fmax(l, 0.0f), w);
            r = std::fmin(std::fmax(r, 0.0f), w);
            t = std::fmin(std::fmax(t, 0.0f), h);
            btm = std::fmin(std::fmax(btm, 0.0f), h);
        }
    };
    float al, at, ar, ab, bl, bt, br, bb;
    acceptance(this, al, at, ar, ab);
    acceptance(other, bl, bt, br, bb);
    double xEnd = FastCeil(right), yEnd = FastCeil(bottom);
    // An overlap from 10.3 to 12.2 samples 10.5, 11.5 and 12.5, so pixels that are partly covered
    // count as well.
    for (double px = FastFloor(left) + 0.5; px < xEnd; px += 1.0) {
        for (double py = FastFloor(top) + 0.5; py < yEnd; py += 1.0) {
            float ua, va, ub, vb;
            a.Map(static_cast<float>(px), static_cast<float>(py), ua, va);
            // Written as a negated test so that NaN is rejected. Failing here also saves the
            // mapping into the second sprite.
            if (!(ua >= al && ua < ar && va >= at && va < ab)) continue;
            b.Map(static_cast<float>(px), static_cast<float>(py), ub, vb);
            if (!(ub >= bl && ub < br && vb >= bt && vb < bb)) continue;
            // The limits of a masked sprite start at 0 or above, so the cast acts as a floor.
            if (maskA != nullptr && !ColMaskSet(static_cast<int32_t>(ua), static_cast<int32_t>(va), maskA))
                continue;
            if (maskB != nullptr &&
                !other->ColMaskSet(static_cast<int32_t>(ub), static_cast<int32_t>(vb), maskB))
                continue;
            return true;
        }
    }
    return false;
}

// Tests whole room coordinates rather than pixel centres and chooses between three mappings: a
// shift, a shift with scale, or the full one with rotation.
bool CSprite::OrigPreciseCollision(int32_t frame1, const tagZVRECT& box1, float x1, float y1, float xscale1,
                                   float yscale1, float angle1, const CSprite* other, int32_t frame2,
                                   const tagZVRECT& box2, float x2, float y2, float xscale2, float yscale2,
                                   float angle2) const {
    ProfileScope profiled(TYPE_ENGINE, ePRF_PreciseCollision);
    if (other == nullptr || m_numFrames <= 0 || other->m_numFrames <= 0 || xscale1 == 0.0f ||
        yscale1 == 0.0f || xscale2 == 0.0f || yscale2 == 0.0f) {
        return false;
    }
    auto eps = static_cast<float>(g_MathEpsilon.VQLMathEpsilon);
    auto offOne = [eps](float scale) { return scale < 1.0f - eps || scale > 1.0f + eps; };
    // Both flags look at the two instances together. If one is rotated, both go through the
    // rotated mapping, so the two sides are sampled in the same way.
    bool scaled = offOne(xscale1) || offOne(yscale1) || offOne(xscale2) || offOne(yscale2);
    bool rotated = angle1 > eps || angle1 < -eps || angle2 > eps || angle2 < -eps;
    const uint8_t* maskA = MaskOf(this, frame1);
    const uint8_t* maskB = MaskOf(other, frame2);
    // Edges are truncated and both ends are scanned: an overlap from 10.3 to 12.2 visits 10, 11
    // and 12. An inverted overlap such as 12 to 10 visits nothing.
    auto i0 = Whole(std::fmax(box1.left, box2.left));
    auto i1 = Whole(std::fmin(box1.right, box2.right));
    auto j0 = Whole(std::fmax(box1.top, box2.top));
    auto j1 = Whole(std::fmin(box1.bottom, box2.bottom));
    struct Side {
        const CSprite* sprite;
        const uint8_t* mask;
        float x, y, xs, ys, angle;
    };
    const Side sides[2] = {{this, maskA, x1, y1, xscale1, yscale1, angle1},
                           {other, maskB, x2, y2, xscale2, yscale2, angle2}};
    auto hits = [&](const Side& side, int32_t i, int32_t j) {
        const CSprite* s = side.sprite;
        if (!scaled && !rotated) {
            // Positions are rounded to whole pixels and the sum is taken in 64 bits to avoid
            // overflow. With the instance at 100.4 and origin 8, room column 95 gives 95 - 100 + 8
            // = 3.
            int64_t u = static_cast<int64_t>(i) - Whole(std::nearbyint(side.x)) + s->m_xOrigin;
            int64_t v = static_cast<int64_t>(j) - Whole(std::nearbyint(side.y)) + s->m_yOrigin;
            return u >= 0 && u < s->m_width && v >= 0 && v < s->m_height &&
                   s->ColMaskSet(static_cast<int32_t>(u), static_cast<int32_t>(v), side.mask);
        }
        // A mirrored sprite extends to the left of its position, so its origin column belongs to
        // the pixel before it. At x = 100 and scale -1, column 99 maps to the origin column and 98
        // to the next one.
        float xr = side.xs < 0.0f ? side.x - 1.0f : side.x;
        float yr = side.ys < 0.0f ? side.y - 1.0f : side.y;
        if (!rotated) {
            auto u = Whole(static_cast<float>(s->m_xOrigin) + (static_cast<float>(i) - xr) / side.xs);
            auto v = Whole(static_cast<float>(s->m_yOrigin) + (static_cast<float>(j) - yr) / side.ys);
            return u >= 0 && u < s->m_width && v >= 0 && v < s->m_height && s->ColMaskSet(u, v, side.mask);
        }
        Mapping m(s, xr, yr, side.xs, side.ys, side.angle);
        float u, v;
        m.Map(static_cast<float>(i), static_cast<float>(j), u, v);
        // Has to precede the casts: it rejects negative values, which truncation would pull to 0,
        // and values too large for int32.
        if (!InFrame(s, u, v)) return false;
        return s->ColMaskSet(static_cast<int32_t>(u), static_cast<int32_t>(v), side.mask);
    };
    for (int32_t i = i0; i <= i1; ++i) {
        for (int32_t j = j0; j <= j1; ++j) {
            if (hits(sides[0], i, j) && hits(sides[1], i, j)) return true;
        }
    }
    return false;
}

// Maps one room pixel into the frame; the box argument is not used, so the frame bounds alone
// limit the hit.
bool CSprite::PreciseCollisionPoint(int32_t frame, const tagZVRECT&, int32_t x, int32_t y, float xscale,
                                    float yscale, float angle, int32_t px, int32_t py) const {
    if (m_numFrames <= 0) return false;
    // Moving the instance back by half a pixel has the same effect as sampling the centre of the
    // room pixel. At x = 100, origin 0 and scale 2, pixel 101 gives 0.75, column 0, and pixel 102
    // gives 1.25, column 1.
    float xp = static_cast<float>(x) - 0.5f, yp = static_cast<float>(y) - 0.5f;
    float u, v;
    // Skips the sine and cosine when there is no rotation to undo.
    if (Unrotated(angle)) {
        u = static_cast<float>(m_xOrigin) + (static_cast<float>(px) - xp) / xscale;
        v = static_cast<float>(m_yOrigin) + (static_cast<float>(py) - yp) / yscale;
    } else {
        Mapping(this, xp, yp, xscale, yscale, angle)
            .Map(static_cast<float>(px), static_cast<float>(py), u, v);
    }
    return SolidAt(this, MaskOf(this, frame), u, v);
}

bool CSprite::PreciseCollisionRectangle(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y,
                                        float xscale, float yscale, float angle,
                                        const tagZVRECT& rect) const {
    const uint8_t* mask = MaskOf(this, frame);
    // Without a mask the answer is true before the boxes are compared, so the caller must already
    // know that they overlap.
    if (mask == nullptr) return true;
    if (m_numFrames <= 0) return false;
    auto i0 = Whole(std::fmax(box.left, rect.left));
    auto i1 = Whole(std::fmin(box.right, rect.right));
    auto j0 = Whole(std::fmax(box.top, rect.top));
    auto j1 = Whole(std::fmin(box.bottom, rect.bottom));
    // Boxes that merely touch still share a line of pixels and are scanned; a gap between them
    // ends the test here.
    if (i0 > i1 || j0 > j1) return false;
    // Without scale and rotation a shift finds the pixel, which avoids the full mapping in the
    // loop.
    bool plain = xscale == 1.0f && yscale == 1.0f && Unrotated(angle);
    float xp = static_cast<float>(x) - 0.5f, yp = static_cast<float>(y) - 0.5f;
    Mapping map(this, xp, yp, xscale, yscale, angle);
    for (int32_t i = i0; i <= i1; ++i) {
        for (int32_t j = j0; j <= j1; ++j) {
            if (plain) {
                auto column = Whole(static_cast<float>(i) - xp + static_cast<float>(m_xOrigin));
                auto row = Whole(static_cast<float>(j) - yp + static_cast<float>(m_yOrigin));
                if (column < 0 || column >= m_width || row < 0 || row >= m_height) continue;
                if (ColMaskSet(column, row, mask)) return true;
                continue;
            }
            float u, v;
            map.Map(static_cast<float>(i), static_cast<float>(j), u, v);
            if (SolidAt(this, mask, u, v)) return true;
        }
    }
    return false;
}

bool CSprite::PreciseCollisionEllipse(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y, float xscale,
                                      float yscale, float angle, const tagZVRECT& rect) const {
    const uint8_t* mask = MaskOf(this, frame);
    if (mask == nullptr) return true;
    if (m_numFrames <= 0) return false;
    // The ellipse is the one inscribed in the rectangle, described by its centre and half sizes.
    float cx = (rect.left + rect.right) / 2.0f, cy = (rect.top + rect.bottom) / 2.0f;
    float rx = (rect.right - rect.left) / 2.0f, ry = (rect.bottom - rect.top) / 2.0f;
    auto i0 = Whole(std::fmax(box.left, rect.left));
    auto i1 = Whole(std::fmin(box.right, rect.right));
    auto j0 = Whole(std::fmax(box.top, rect.top));
    auto j1 = Whole(std::fmin(box.bottom, rect.bottom));
    bool plain = xscale == 1.0f && yscale == 1.0f && Unrotated(angle);
    Mapping map(this, static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f, xscale, yscale, angle);
    for (int32_t i = i0; i <= i1; ++i) {
        for (int32_t j = j0; j <= j1; ++j) {
            float dx = (static_cast<float>(i) - cx) / rx, dy = (static_cast<float>(j) - cy) / ry;
            // A point is inside when its scaled distance is at most 1. For a rectangle from 0 to
            // 10 on both axes, (0, 5) gives 1 and counts, while the corner (0, 0) gives 2 and is
            // skipped. A rectangle without width or height divides by zero, and the negated test
            // rejects the resulting infinity or NaN.
            if (!(dx * dx + dy * dy <= 1.0f)) continue;
            if (plain) {
                // Whole-number arithmetic keeps the column exact, and 64 bits keep the sum from
                // overflowing: i = 95, origin 8 and x = 100 give column 3.
                int64_t column = static_cast<int64_t>(i) + m_xOrigin - x,
                        row = static_cast<int64_t>(j) + m_yOrigin - y;
                if (column >= 0 && column < m_width && row >= 0 && row < m_height &&
                    ColMaskSet(static_cast<int32_t>(column), static_cast<int32_t>(row), mask))
                    return true;
                continue;
            }
            float u, v;
            map.Map(static_cast<float>(i), static_cast<float>(j), u, v);
            if (SolidAt(this, mask, u, v)) return true;
        }
    }
    return false;
}

bool CSprite::PreciseCollisionLine(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y, float xscale,
                                   float yscale, float angle, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2) const {
    const uint8_t* mask = MaskOf(this, frame);
    if (mask == nullptr) return true;
    if (m_numFrames <= 0) return false;
    // A horizontal or vertical line, or a single point, is a rectangle with no thickness. Handling
    // it here also guarantees that neither difference used as a divisor below is zero.
    if (x1 == x2 || y1 == y2) {
        tagZVRECT rect = {static_cast<float>(x1 < x2 ? x1 : x2), static_cast<float>(y1 < y2 ? y1 : y2),
                          static_cast<float>(x1 < x2 ? x2 : x1), static_cast<float>(y1 < y2 ? y2 : y1)};
        return PreciseCollisionRectangle(frame, box, x, y, xscale, yscale, angle, rect);
    }
    Mapping map(this, static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f, xscale, yscale, angle);
    auto test = [&](float px, float py) {
        float u, v;
        map.Map(px, py, u, v);
        return SolidAt(this, mask, u, v);
    };
    // Steps along the longer axis, so neighbouring samples lie at most one pixel apart on the
    // other and the line has no gaps. Lines of equal extent take the second branch.
    if (std::abs(x1 - x2) < std::abs(y1 - y2)) {
        // The endpoints are swapped as pairs so that y rises from start to end, as the loop
        // requires.
        float xs = static_cast<float>(y1 < y2 ? x1 : x2), ys = static_cast<float>(y1 < y2 ? y1 : y2);
        float xe = static_cast<float>(y1 < y2 ? x2 : x1), ye = static_cast<float>(y1 < y2 ? y2 : y1);
        float slope = (xe - xs) / (ye - ys);
        // Clips the rows to the sprite's box. Its left and right edges are not tested; samples
        // beside the sprite fail the frame check in SolidAt.
        auto i0 = Whole(std::fmax(box.top, ys)), i1 = Whole(std::fmin(box.bottom, ye));
        for (int32_t i = i0; i <= i1; ++i) {
            // Derives x from the row: a line from (0, 0) to (2, 10) has slope 0.2, so row 5
            // samples x = 1.
            if (test(xs + (static_cast<float>(i) - ys) * slope, static_cast<float>(i))) return true;
        }
        return false;
    }
    float xs = static_cast<float>(x1 < x2 ? x1 : x2), ys = static_cast<float>(x1 < x2 ? y1 : y2);
    float xe = static_cast<float>(x1 < x2 ? x2 : x1), ye = static_cast<float>(x1 < x2 ? y2 : y1);
    auto i0 = Whole(std::fmax(box.left, xs)), i1 = Whole(std::fmin(box.right, xe));
    for (int32_t i = i0; i <= i1; ++i) {
        // The same walk by columns: a line from (0, 0) to (10, 4) samples y = 2 at column 5.
        if (test(static_cast<float>(i), ys + (ye - ys) / (xe - xs) * (static_cast<float>(i) - xs)))
            return true;
    }
    return false;
}
