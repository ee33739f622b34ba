/*
 * Builds and combines 4 by 4 float matrices for moving, turning, scaling, viewing and projecting.
 * Element 4 * r + c is row r, column c, and translation sits in elements 12 to 14, so points are
 * row vectors multiplied from the left and in a product a * b the effect of a comes first. The
 * rotation builders take degrees and share SinCosDegrees, while the field of view is in radians.
 * The projections map depth zNear to 0 and zFar to 1, and fall back to the identity when their
 * input would divide by zero.
 */
#include "runner/platform/matrix.h"

#include <cmath>

namespace {

void SinCos(float degrees, float* s, float* c) {
    zvMatrix::SinCosDegrees(degrees, *s, *c);
}

// Needs a vector of nonzero length, because the scale is one over that length.
zvVector3 Normalise(zvVector3 v) {
    float scale = 1.0f / sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    return zvVector3{v.x * scale, v.y * scale, v.z * scale};
}

zvVector3 Cross(const zvVector3& a, const zvVector3& b) {
    return zvVector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const zvVector3& a, const zvVector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void SetZero(zvMatrix& m) {
    for (float& element : m.m) element = 0.0f;
}

}  // namespace

void zvMatrix::SetIdentity(zvMatrix& m) {
    SetZero(m);
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
}

zvMatrix zvMatrix::Translation(float x, float y, float z) {
    zvMatrix m;
    SetIdentity(m);
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

zvMatrix zvMatrix::Scaling(float x, float y, float z) {
    zvMatrix m;
    SetIdentity(m);
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

// The result must be a different matrix from a and b, since its elements are written while theirs
// are still being read; the member overload below goes through a temporary for that reason.
void zvMatrix::Multiply(zvMatrix& result, const zvMatrix& a, const zvMatrix& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            result.m[4 * r + c] = a.m[4 * r] * b.m[c] + a.m[4 * r + 1] * b.m[4 + c] +
                                  a.m[4 * r + 2] * b.m[8 + c] + a.m[4 * r + 3] * b.m[12 + c];
        }
    }
}

zvMatrix& zvMatrix::Multiply(const zvMatrix& a, const zvMatrix& b) {
    zvMatrix product;  // a or b may be this matrix: nothing is written before all is read
    Multiply(product, a, b);
    *this = product;
    return *this;
}

// Inverts in place by cofactors: inv collects the transposed cofactors, which are then divided by
// the determinant. A matrix whose determinant is exactly 0 is left unchanged and gives false. For
// Scaling(2, 4, 5), inv[0] is 4 * 5 * 1 = 20 and the determinant 2 * 20 = 40, so element 0 becomes
// 0.5.
bool zvMatrix::Invert() {
    // This points at the matrix itself, so no element of m may be written until both inv and the
    // determinant are complete.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row, reusing the four cofactors already in the first column of inv.
    float determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (determinant == 0.0f) return false;
    float scale = 1.0f / determinant;
    for (int i = 0; i < 16; ++i) m[i] = inv[i] * scale;
    return true;
}

// The result must not be the source: element 1 is overwritten before it is read for element 4.
void zvMatrix::Transpose(zvMatrix& result, const zvMatrix& source) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.m[4 * r + c] = source.m[4 * c + r];
    }
}

// A turn of 90 degrees takes (0, 1, 0) to (0, 0, -1). This and the Y and Z versions turn the
// opposite way from CreateRotationAxis given the same axis and angle.
void zvMatrix::SetXRotation(zvMatrix& m, float degrees) {
    float s, c;
    SinCos(degrees, &s, &c);
    SetIdentity(m);
    m.m[5] = c;
    m.m[6] = -s;
    m.m[9] = s;
    m.m[10] = c;
}

void zvMatrix::SetYRotation(zvMatrix& m, float degrees) {
    float s, c;
    SinCos(degrees, &s, &c);
    SetIdentity(m);
    m.m[0] = c;
    m.m[2] = s;
    m.m[8] = -s;
    m.m[10] = c;
}

// Zero degrees skips the trigonometry and gives a cosine of exactly 1, so an unrotated matrix has
// exact ones on its diagonal.
void zvMatrix::SinCosDegrees(float degrees, float& s, float& c) {
    if (degrees == 0.0f) {
        s = degrees * kDegreesToRadians;  // the zero, its sign kept
        c = 1.0f;
        return;
    }
    sincosf(degrees * kDegreesToRadians, &s, &c);
}

void zvMatrix::SetZRotation(zvMatrix& m, float degrees) {
    float s, c;
    SinCos(degrees, &s, &c);
    SetIdentity(m);
    m.m[0] = c;
    m.m[1] = -s;
    m.m[4] = s;
    m.m[5] = c;
}

// Rotates about any axis of nonzero length and writes all 16 elements. The caller's axis is
// normalised in place: (0, 0, 2) comes back as (0, 0, 1), and with 90 degrees element 1 is about 1
// and element 4 about -1, so (1, 0, 0) turns to (0, 1, 0).
void zvMatrix::CreateRotationAxis(zvMatrix& m, zvVector3& axis, float degrees) {
    axis = Normalise(axis);
    float s, c;
    SinCos(degrees, &s, &c);
    float t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    m.m[0] = t * x * x + c;
    m.m[1] = t * x * y + z * s;
    m.m[2] = t * x * z - y * s;
    m.m[4] = t * x * y - z * s;
    m.m[5] = t * y * y + c;
    m.m[6] = t * y * z + x * s;
    m.m[8] = t * x * z + y * s;
    m.m[9] = t * y * z - x * s;
    m.m[10] = t * z * z + c;
    m.m[3] = m.m[7] = m.m[11] = m.m[12] = m.m[13] = m.m[14] = 0.0f;
    m.m[15] = 1.0f;
}

// The eye and the target must differ and up must not be parallel to the line between them, or an
// axis would have no length. With the eye at (0, 0, -10) looking at the origin and up (0, 1, 0),
// the axes are the usual x, y and z, and element 14 is 10: the origin lies 10 in front of the
// viewer.
void zvMatrix::LookAtLH(zvMatrix& m, const zvVector3& eye, const zvVector3& at, const zvVector3& up) {
    zvVector3 z = Normalise(zvVector3{at.x - eye.x, at.y - eye.y, at.z - eye.z});
    zvVector3 x = Normalise(Cross(Normalise(up), z));
    zvVector3 y = Normalise(Cross(z, x));
    // The axes go into the columns, which is the inverse of a pure rotation, and the last row
    // shifts the eye to the origin.
    float rows[16] = {x.x, y.x, z.x, 0.0f, x.y,          y.y,          z.y,          0.0f,
                      x.z, y.z, z.z, 0.0f, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1.0f};
    for (int i = 0; i < 16; ++i) m.m[i] = rows[i];
}

void zvMatrix::PerspectiveFovLH(zvMatrix& m, float fovY, float aspect, float zNear, float zFar) {
    if (fovY == 0.0f || aspect == 0.0f || zNear == zFar) return SetIdentity(m);
    SetZero(m);
    float f = 1.0f / tanf(fovY * 0.5f);
    m.m[0] = f / aspect;
    m.m[5] = f;
    m.m[10] = zFar / (zFar - zNear);
    // Copies the view depth into w, so the later divide by w shrinks distant points. With zNear 1
    // and zFar 101, elements 10 and 14 are 1.01 and -1.01: depth 1 gives 0, and depth 101 gives
    // 101 / 101 = 1.
    m.m[11] = 1.0f;
    m.m[14] = -zNear * zFar / (zFar - zNear);
}

// Here width and height measure the view at the near plane: a point at x = width / 2 and depth
// zNear ends at 1 after the divide by w.
void zvMatrix::PerspectiveLH(zvMatrix& m, float width, float height, float zNear, float zFar) {
    if (width == 0.0f || height == 0.0f || zNear == zFar) return SetIdentity(m);
    SetZero(m);
    m.m[0] = 2.0f * zNear / width;
    m.m[5] = 2.0f * zNear / height;
    m.m[10] = zFar / (zFar - zNear);
    m.m[11] = 1.0f;
    m.m[14] = -zNear * zFar / (zFar - zNear);
}

// Size does not depend on depth here, since w stays 1. With width 640, x = 320 maps to 1; with
// zNear 1 and zFar 101, depth z maps to 0.01 * z - 0.01.
void zvMatrix::OrthoLH(zvMatrix& m, float width, float height, float zNear, float zFar) {
    if (width == 0.0f || height == 0.0f || zNear == zFar) return SetIdentity(m);
    SetZero(m);
    m.m[0] = 2.0f / width;
    m.m[5] = 2.0f / height;
    m.m[10] = 1.0f / (zFar - zNear);
    m.m[14] = zNear / (zNear - zFar);
    m.m[15] = 1.0f;
}
