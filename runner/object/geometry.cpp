/*
 * Answers containment and overlap questions on plain float coordinates and keeps no state between
 * calls. The rectangle and triangle tests first count the source's corners inside the other shape:
 * four mean containment, some mean overlap, and none calls for a search for overlaps without such
 * a corner. The circle test starts from the rectangle's nearest point instead.
 */
#include "runner/object/geometry.h"

#include <cmath>
#include <initializer_list>

namespace {

struct Range {
    float lo, hi;
};

bool Inside(float v, float a, float b) {
    return v >= a && v <= b;
}

}  // namespace

bool Point_In_Rectangle(float px, float py, float x1, float y1, float x2, float y2) {
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

// The rim counts as inside; a negative radius contains no point, since the root is never below
// zero.
bool Point_In_Circle(float px, float py, float cx, float cy, float radius) {
    float dx = px - cx, dy = py - cy;
    return std::sqrt(dx * dx + dy * dy) <= radius;
}

int Rectangle_In_Rectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                           float dy2) {
    // Sorted ranges let the caller give either pair of opposite corners in any order.
    Range sx{std::fmin(sx1, sx2), std::fmax(sx1, sx2)}, sy{std::fmin(sy1, sy2), std::fmax(sy1, sy2)};
    Range dx{std::fmin(dx1, dx2), std::fmax(dx1, dx2)}, dy{std::fmin(dy1, dy2), std::fmax(dy1, dy2)};
    int inside = 0;
    for (float x : {sx.lo, sx.hi}) {
        for (float y : {sy.lo, sy.hi}) inside += Inside(x, dx.lo, dx.hi) && Inside(y, dy.lo, dy.hi) ? 1 : 0;
    }
    if (inside == 4) return 1;
    if (inside > 0) return 2;
    // No source corner lies inside, but the source may still surround the other rectangle or one
    // of its corners.
    for (float x : {dx.lo, dx.hi}) {
        for (float y : {dy.lo, dy.hi}) {
            if (Inside(x, sx.lo, sx.hi) && Inside(y, sy.lo, sy.hi)) return 2;
        }
    }
    // A vertical edge of one crossing a horizontal edge of the other.
    auto crosses = [](Range ax, Range ay, Range bx, Range by) {
        for (float x : {ax.lo, ax.hi}) {
            for (float y : {by.lo, by.hi}) {
                if (Inside(x, bx.lo, bx.hi) && Inside(y, ay.lo, ay.hi)) return true;
            }
        }
        return false;
    };
    // Catches a plus shape: source (0,4)-(10,6) over (4,0)-(6,10) has no corner inside either, yet
    // x = 4 lies in 0..10 and y = 4 in 0..10, so the answer is 2.
    return crosses(sx, sy, dx, dy) || crosses(dx, dy, sx, sy) ? 2 : 0;
}

int Rectangle_In_Triangle(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2,
                          float x3, float y3) {
    const float corners[4][2] = {{sx1, sy1}, {sx2, sy1}, {sx1, sy2}, {sx2, sy2}};
    int inside = 0;
    for (const auto& c : corners) inside += Point_In_Triangle(c[0], c[1], x1, y1, x2, y2, x3, y3) ? 1 : 0;
    if (inside == 4) return 1;
    if (inside > 0) return 2;
    const float triangle[3][2] = {{x1, y1}, {x2, y2}, {x3, y3}};
    // Separating axes: the rectangle's two normals, then the normal of each triangle edge. Their
    // lengths don't matter, as both shapes are projected on the same axis.
    const float axes[5][2] = {
        {0.0f, 1.0f}, {1.0f, 0.0f}, {-(y2 - y1), x2 - x1}, {-(y3 - y2), x3 - x2}, {-(y1 - y3), x1 - x3}};
    for (const auto& axis : axes) {
        auto project = [&](const float(*points)[2], int n) {
            Range r{INFINITY, -INFINITY};
            for (int i = 0; i < n; ++i) {
                float d = points[i][0] * axis[0] + points[i][1] * axis[1];
                r.lo = std::fmin(r.lo, d);
                r.hi = std::fmax(r.hi, d);
            }
            return r;
        };
        Range t = project(triangle, 3), r = project(corners, 4);
        // One axis with a gap proves the shapes apart; ranges that merely touch count as a gap.
        if (t.lo >= r.hi || r.lo >= t.hi) return 0;
    }
    return 2;
}

int Rectangle_In_Circle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float radius) {
    // Clamping the centre gives the rectangle's nearest point, provided sx1 <= sx2 and sy1 <= sy2.
    // For (0,0)-(10,10) and a circle at (13,14) of radius 5 it is (10,10), at squared distance 25,
    // so touching counts as overlap.
    float nx = std::fmin(sx2, std::fmax(sx1, cx)), ny = std::fmin(sy2, std::fmax(sy1, cy));
    float r2 = radius * radius;
    auto d2 = [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); };
    if (d2(nx, ny) > r2) return 0;
    // A circle is convex, so four corners inside mean the whole rectangle is inside.
    bool all = d2(sx1, sy1) <= r2 && d2(sx2, sy1) <= r2 && d2(sx2, sy2) <= r2 && d2(sx1, sy2) <= r2;
    return all ? 1 : 2;
}
