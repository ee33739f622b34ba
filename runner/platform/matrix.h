// 4 x 4 single-precision matrices, row-major: element (row r, column c) is m[4r + c]. Points are
// row vectors multiplied on the left (p' = p x M), so the translation sits in m[12..14].
// Rotation angles are in degrees, projection angles in radians; the view and projection
// builders are left-handed.
#pragma once

struct zvVector3 {
    float x, y, z;
};

struct zvMatrix {
    float m[16];

    // this = a x b; a or b may be this matrix itself.
    zvMatrix& Multiply(const zvMatrix& a, const zvMatrix& b);
    // Inverts in place by cofactors; false, the matrix unchanged, when the determinant is exactly 0.
    bool Invert();

    // result = a x b; result must differ from a and from b.
    static void Multiply(zvMatrix& result, const zvMatrix& a, const zvMatrix& b);
    // result = the transpose of source; they must differ.
    static void Transpose(zvMatrix& result, const zvMatrix& source);
    static void SetXRotation(zvMatrix& m, float degrees);
    static void SetYRotation(zvMatrix& m, float degrees);
    static void SetZRotation(zvMatrix& m, float degrees);
    // The sine and cosine every rotation builder uses (SetZRotation's m[4] and m[0]): sincosf of
    // the angle in radians, whose answer for no turn (the zero itself and 1) needs no call.
    static void SinCosDegrees(float degrees, float& s, float& c);
    static constexpr float kDegreesToRadians = 0.017453292f;
    // Rotation about an arbitrary axis; the axis is normalised in place.
    static void CreateRotationAxis(zvMatrix& m, zvVector3& axis, float degrees);
    static void LookAtLH(zvMatrix& m, const zvVector3& eye, const zvVector3& at, const zvVector3& up);
    // The projections give the identity when the first or second argument is 0 or zNear == zFar.
    static void PerspectiveFovLH(zvMatrix& m, float fovY, float aspect, float zNear, float zFar);
    static void PerspectiveLH(zvMatrix& m, float width, float height, float zNear, float zFar);
    static void OrthoLH(zvMatrix& m, float width, float height, float zNear, float zFar);
    static void SetIdentity(zvMatrix& m);
    // A translation and a scaling on the three axes.
    static zvMatrix Translation(float x, float y, float z = 0.0f);
    static zvMatrix Scaling(float x, float y, float z = 1.0f);
};
