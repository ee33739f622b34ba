// Pure geometry tests on points, rectangles, circles and triangles.
#pragma once

#include "runner/platform/point_in_triangle.h"

// 1 when x1 <= px <= x2 and y1 <= py <= y2 (the corners are not reordered).
bool Point_In_Rectangle(float px, float py, float x1, float y1, float x2, float y2);
bool Point_In_Circle(float px, float py, float cx, float cy, float radius);
// 0 apart, 1 the source wholly inside the other shape, 2 overlapping otherwise.
int Rectangle_In_Rectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                           float dy2);
int Rectangle_In_Triangle(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2,
                          float x3, float y3);
int Rectangle_In_Circle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float radius);
