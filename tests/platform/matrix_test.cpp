/*
 * Checks the 4x4 matrix builders and products against values worked out by hand. The helpers treat
 * a point as a row vector on the left of the matrix, with the sixteen floats stored row by row, so
 * an offset sits in elements 12 to 14. The tests build a matrix, then either push a point through
 * Transform or read single elements.
 */
#include "runner/platform/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct Row {
    float v[4];
};

Row Transform(const Row& p, const zvMatrix& m) {
    Row out{};
    for (int c = 0; c < 4; ++c) {
        // Adds up into out, so out has to start zeroed. With w = 1, k = 3 adds m[12..14] to the
        // point.
        for (int k = 0; k < 4; ++k) out.v[c] += p.v[k] * m.m[4 * k + c];
    }
    return out;
}

void ExpectRow(const Row& actual, const Row& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual.v[i], expected.v[i], 1e-5f) << i;
}

void ExpectIdentity(const zvMatrix& m) {
    // The indices divisible by 5 (0, 5, 10, 15) are the diagonal. The comparison is exact, without
    // tolerance.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}

zvMatrix Filled(float start) {
    zvMatrix m;
    for (int i = 0; i < 16; ++i) m.m[i] = start + static_cast<float>(i);
    return m;
}

TEST(MatrixTest, RotationsMapRowVectors) {
    zvMatrix m;
    zvMatrix::SetZRotation(m, 90);
    ExpectRow(Transform({1, 0, 0, 1}, m), {0, -1, 0, 1});
    zvMatrix::SetXRotation(m, 90);
    ExpectRow(Transform({0, 1, 0, 1}, m), {0, 0, -1, 1});
    zvMatrix::SetYRotation(m, 90);
    ExpectRow(Transform({0, 0, 1, 1}, m), {-1, 0, 0, 1});
}

// The rotation builders' sine and cosine are sincosf's to the bit, the sign of a zero included
// (no turn skips the call).
TEST(MatrixTest, SineAndCosineOfDegreesAreSincosfs) {
    for (float degrees : {0.0f, -0.0f, 1e-30f, -1e-30f, 90.0f, -180.0f, 33.3f, 1e7f, INFINITY, NAN}) {
        // The 7s would show up if SinCosDegrees left an output unwritten.
        float s = 7.0f, c = 7.0f, wantS = 0.0f, wantC = 0.0f;
        zvMatrix::SinCosDegrees(degrees, s, c);
        sincosf(degrees * zvMatrix::kDegreesToRadians, &wantS, &wantC);
        // Bits are compared because NaN differs from itself and 0.0f equals -0.0f when compared as
        // floats.
        uint32_t bits[4];
        std::memcpy(&bits[0], &s, 4);
        std::memcpy(&bits[1], &wantS, 4);
        std::memcpy(&bits[2], &c, 4);
        std::memcpy(&bits[3], &wantC, 4);
        EXPECT_EQ(bits[0], bits[1]) << "sine of " << degrees;
        EXPECT_EQ(bits[2], bits[3]) << "cosine of " << degrees;
    }
}

TEST(MatrixTest, RotationAboutAnAxisNormalisesTheAxisInPlace) {
    zvVector3 axis{0, 0, 2};
    zvVector3 unit{0, 0, 1};
    zvMatrix scaled, plain, z;
    zvMatrix::CreateRotationAxis(scaled, axis, 30);
    zvMatrix::CreateRotationAxis(plain, unit, 30);
    EXPECT_EQ(axis.z, 1.0f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(scaled.m[i], plain.m[i]);
    zvMatrix::SetZRotation(z, 30);
    EXPECT_FLOAT_EQ(plain.m[1], -z.m[1]) << "the opposite sign convention to SetZRotation";
}

TEST(MatrixTest, LookAtFromBehindTheOrigin) {
    zvMatrix m;
    zvMatrix::LookAtLH(m, {0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    EXPECT_FLOAT_EQ(m.m[12], 0);
    EXPECT_FLOAT_EQ(m.m[13], 0);
    // The origin lies 10 in front of an eye at z = -10, so it must get depth 10.
    EXPECT_FLOAT_EQ(m.m[14], 10);
    EXPECT_FLOAT_EQ(m.m[15], 1);
}

TEST(MatrixTest, Projections) {
    zvMatrix m;
    zvMatrix::OrthoLH(m, 640, 480, 1, 2);
    // 2 / 640 = 0.003125. Depth becomes z * 1 - 1, so near 1 maps to 0 and far 2 to 1.
    EXPECT_FLOAT_EQ(m.m[0], 0.003125f);
    EXPECT_FLOAT_EQ(m.m[5], 2.0f / 480);
    EXPECT_FLOAT_EQ(m.m[10], 1);
    EXPECT_FLOAT_EQ(m.m[14], -1);
    EXPECT_FLOAT_EQ(m.m[15], 1);
    // Equal near and far planes leave no depth range to divide by, and the result is the identity.
    zvMatrix::OrthoLH(m, 640, 480, 1, 1);
    ExpectIdentity(m);

    zvMatrix::PerspectiveFovLH(m, 1.0f, 0.0f, 1, 100);
    ExpectIdentity(m);
    zvMatrix::PerspectiveFovLH(m, NAN, 1.0f, 1, 100);
    EXPECT_NE(m.m[15], 1.0f) << "NaN is not equal to 0, so no identity";
    // Half of 90 degrees has tangent 1, so m[5] is 1 and the aspect of 2 halves m[0].
    zvMatrix::PerspectiveFovLH(m, static_cast<float>(M_PI / 2), 2.0f, 1, 101);
    EXPECT_FLOAT_EQ(m.m[0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[5], 1.0f);
    EXPECT_FLOAT_EQ(m.m[10], 101.0f / 100);
    EXPECT_FLOAT_EQ(m.m[11], 1);
    EXPECT_FLOAT_EQ(m.m[14], -101.0f / 100);
    EXPECT_FLOAT_EQ(m.m[15], 0);

    // 2 * near / width = 2 / 4 = 0.5, and far / (far - near) = 3 / 2 = 1.5.
    zvMatrix::PerspectiveLH(m, 4, 2, 1, 3);
    EXPECT_FLOAT_EQ(m.m[0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[5], 1.0f);
    EXPECT_FLOAT_EQ(m.m[10], 1.5f);
    EXPECT_FLOAT_EQ(m.m[14], -1.5f);
    zvMatrix::PerspectiveLH(m, 0, 2, 1, 3);
    ExpectIdentity(m);
}

TEST(MatrixTest, ProductsAndTranspose) {
    zvMatrix a = Filled(1), b = Filled(-3), expected, t;
    zvMatrix::Multiply(expected, a, b);
    // Row 0 of a is 1, 2, 3, 4 and column 0 of b is -3, 1, 5, 9, which gives 50.
    EXPECT_FLOAT_EQ(expected.m[0], 1 * -3 + 2 * 1 + 3 * 5 + 4 * 9);
    // The result may share storage with an operand, so no element may be overwritten while a later
    // sum still needs it.
    zvMatrix left = a;
    left.Multiply(left, b);
    zvMatrix right = b;
    right.Multiply(a, right);
    zvMatrix both = a;
    zvMatrix square;
    zvMatrix::Multiply(square, a, a);
    both.Multiply(both, both);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(left.m[i], expected.m[i]) << "result is the left operand";
        EXPECT_FLOAT_EQ(right.m[i], expected.m[i]) << "result is the right operand";
        EXPECT_FLOAT_EQ(both.m[i], square.m[i]) << "result is both operands";
    }
    zvMatrix::Transpose(t, a);
    EXPECT_EQ(t.m[1], a.m[4]);
    EXPECT_EQ(t.m[14], a.m[11]);
}

}  // namespace
