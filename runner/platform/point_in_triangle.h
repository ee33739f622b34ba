// The point-in-triangle test shared by the collision code of instances and of vector shapes.
#pragma once

// Inside when u >= 0, v >= 0 and u + v < 1 (barycentric from vertex 1): the edges through vertex 1
// count as inside, the edge from vertex 2 to vertex 3 as outside. Either winding.
inline bool Point_In_Triangle(float px, float py, float x1, float y1, float x2, float y2, float x3,
                              float y3) {
    float e2x = x2 - x1, e2y = y2 - y1, e3x = x3 - x1, e3y = y3 - y1, qx = px - x1, qy = py - y1;
    float d22 = e2x * e2x + e2y * e2y, d23 = e2x * e3x + e2y * e3y, d33 = e3x * e3x + e3y * e3y;
    float d2p = e2x * qx + e2y * qy, d3p = e3x * qx + e3y * qy;
    float inv = 1.0f / (d22 * d33 - d23 * d23);
    float u = (d22 * d3p - d23 * d2p) * inv;
    float v = (d33 * d2p - d23 * d3p) * inv;
    return u >= 0.0f && v >= 0.0f && u + v < 1.0f;
}
