// Instance bounding boxes under origin, scale and rotation, in both collision modes, and the
// point, rectangle, ellipse and instance tests that start from them: edges that only touch, the
// pixel-centre rule, rotated rectangles, sprites without frames.
#include <gtest/gtest.h>

#include "runner/object/instance.h"
#include "runner/sprite/sprite_table.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

using instance_test::InstanceTest;

// Fixture that turns a sprite's size, origin and placement into an instance with a computed box.
// The tests share one object definition, since only the sprite and transform matter here, and each
// test adds its own sprites.
class BoundingBoxTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Sprite_Init();
        m_object = AddObject("oBox");
    }
    // The base class goes first, so the room is deleted before the sprite table that its instances
    // index is initialised again.
    void TearDown() override {
        InstanceTest::TearDown();
        Sprite_Init();
    }

    // A sprite of the given box (inclusive edges), origin and collision kind.
    int32_t AddSprite(int32_t width, int32_t height, int32_t originX, int32_t originY, int32_t frames = 1,
                      bool rotatedRect = false) {
        auto* sprite = new CSprite();
        sprite->m_width = width;
        sprite->m_height = height;
        // The right and bottom edges name the last pixel: a 16-wide sprite stores 0 to 15. Outside
        // compatibility mode the instance box then ends one further, at 16 from its left edge.
        sprite->m_bbox = {0.0f, 0.0f, static_cast<float>(width - 1), static_cast<float>(height - 1)};
        sprite->m_xOrigin = originX;
        sprite->m_yOrigin = originY;
        sprite->m_numFrames = frames;
        sprite->m_precise = false;
        sprite->m_rotatedRect = rotatedRect;
        return Sprite_Add(sprite, "sBox");
    }
    // Places an instance of the shared object and computes its box at once, so the collision mode
    // must be set before this call. A sprite of -1 leaves the instance without one.
    CInstance* PlaceWith(int32_t sprite, float x, float y, float xscale = 1, float yscale = 1,
                         float angle = 0) {
        CInstance* instance = Place(m_object, x, y);
        instance->SetSpriteIndex(sprite);
        instance->SetImageScaleX(xscale);
        instance->SetImageScaleY(yscale);
        instance->SetImageAngle(angle);
        // Raised by hand so that the box is worked out from the values just set, whatever the
        // setters did to the flag.
        instance->m_Instflags |= INSTANCE_BBOX_DIRTY;
        instance->Compute_BoundingBox();
        return instance;
    }

    int32_t m_object = 0;
    // Puts the global collision mode back after each test, so the tests can assign it freely.
    ScopedValue<bool> m_compatibility{g_SpriteSettings.collision_Compatibility_Mode};
};

// Expected edges are the position plus scale times the offset from the origin, with the far edge
// one past the last pixel outside compatibility mode. Scaled twice: 100 + 2 * (0 - 8) = 84 and 100
// + 2 * (16 - 8) = 116. At 45 degrees the half width becomes 8 * sqrt(2), about 11.3137, giving
// 88.6863 to 111.3137.
TEST_F(BoundingBoxTest, TheBoxFollowsOriginScaleAndRotationInBothModes) {
    struct Case {
        const char* what;
        int32_t width, height, originX, originY;
        float xscale, yscale, angle;
        bool compatibility;
        SInstanceBBox box;
    };
    // Every instance stands at (100, 50).
    const Case cases[] = {
        {"16 x 16 about its centre", 16, 16, 8, 8, 1, 1, 0, false, {92, 42, 108, 58}},
        {"the same, compatibility mode: whole numbers, inclusive edges",
         16,
         16,
         8,
         8,
         1,
         1,
         0,
         true,
         {92, 42, 107, 57}},
        {"scaled twice", 16, 16, 8, 8, 2, 2, 0, false, {84, 34, 116, 66}},
        {"a negative x scale mirrors about the origin, edges kept in order",
         16,
         8,
         4,
         0,
         -1,
         1,
         0,
         false,
         {88, 50, 104, 58}},
        {"a negative y scale", 16, 8, 4, 0, 1, -1, 0, false, {96, 42, 112, 50}},
        {"half a pixel wide", 3, 3, 0, 0, 0.5f, 0.5f, 0, false, {100, 50, 101.5f, 51.5f}},
        {"half a pixel wide, compatibility mode rounds to even",
         3,
         3,
         0,
         0,
         0.5f,
         0.5f,
         0,
         true,
         {100, 50, 101, 51}},
        {"turned 90 degrees: the width goes up the screen", 16, 8, 0, 0, 1, 1, 90, false, {100, 34, 108, 50}},
        {"turned 90 degrees, compatibility mode", 16, 8, 0, 0, 1, 1, 90, true, {100, 34, 107, 49}},
        {"turned 180 degrees", 16, 8, 0, 0, 1, 1, 180, false, {84, 42, 100, 50}},
        {"turned 45 degrees about its centre",
         16,
         16,
         8,
         8,
         1,
         1,
         45,
         false,
         {88.686292f, 38.686292f, 111.313708f, 61.313708f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_SpriteSettings.collision_Compatibility_Mode = c.compatibility;
        CInstance* instance = PlaceWith(AddSprite(c.width, c.height, c.originX, c.originY), 100, 50, c.xscale,
                                        c.yscale, c.angle);
        // The tolerance absorbs float rounding from the rotation, where sines and cosines of 90 or
        // 180 degrees need not come out exact.
        EXPECT_NEAR(instance->i_bbox.left, c.box.left, 1e-4);
        EXPECT_NEAR(instance->i_bbox.top, c.box.top, 1e-4);
        EXPECT_NEAR(instance->i_bbox.right, c.box.right, 1e-4);
        EXPECT_NEAR(instance->i_bbox.bottom, c.box.bottom, 1e-4);
        // Computing the box must also clear the flag that PlaceWith raised, or the box would still
        // count as stale.
        EXPECT_EQ(instance->m_Instflags & INSTANCE_BBOX_DIRTY, 0u);
    }
}

// The box shrinks to a single point with left equal to right, and even a point test at exactly
// that position misses.
TEST_F(BoundingBoxTest, WithoutASpriteTheBoxIsThePosition) {
    CInstance* instance = PlaceWith(-1, 30, 40);
    EXPECT_EQ(instance->i_bbox.left, 30.0f);
    EXPECT_EQ(instance->i_bbox.top, 40.0f);
    EXPECT_EQ(instance->i_bbox.right, 30.0f);
    EXPECT_EQ(instance->i_bbox.bottom, 40.0f);
    EXPECT_FALSE(instance->Collision_Point(30, 40, false));
}

// The left and top edges belong to the box, the right and bottom ones do not: x = 100 hits and x =
// 116 misses. Compatibility mode ends up with the same limits, because 115 + 1 = 116 is again the
// first miss, so 115.5 still hits.
TEST_F(BoundingBoxTest, PointTestsRejectOnTheBoxEdges) {
    struct Case {
        bool compatibility;
        float x, y;
        bool hit;
    };
    // A 16 x 16 box at (100, 50): (100, 50) to (116, 66); in compatibility mode (100, 50) to
    // (115, 65) with the tests adding 1.
    const Case cases[] = {
        {false, 100, 50, true},   {false, 115.99f, 65.99f, true}, {false, 116, 60, false},
        {false, 110, 66, false},  {false, 99.99f, 60, false},     {true, 115, 65, true},
        {true, 115.5f, 60, true}, {true, 116, 60, false},         {true, 110, 66.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compatibility << " " << c.x << "," << c.y);
        g_SpriteSettings.collision_Compatibility_Mode = c.compatibility;
        CInstance* instance = PlaceWith(AddSprite(16, 16, 0, 0), 100, 50);
        EXPECT_EQ(instance->Collision_Point(c.x, c.y, true), c.hit);
    }
}

// A pixel centre lies at a whole number plus one half. The overlap from 19.1 to 19.4 contains none
// and is no hit, while 19.4 to 19.7 contains 19.5 and is one, though both are equally wide.
TEST_F(BoundingBoxTest, OverlapsMustCoverAPixelCentre) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool hit;
    };
    // The instance's box: (10, 10) to (20, 20).
    const Case cases[] = {
        {"sharing only an edge", 20, 12, 30, 18, false},
        {"overlapping on [19.1, 19.4]", 19.1f, 12, 19.4f, 18, false},
        {"overlapping on [19.4, 19.7]: 19.5 lies inside", 19.4f, 12, 19.7f, 18, true},
        {"inside", 12, 12, 14, 14, true},
        {"corners in any order", 14, 14, 12, 12, true},
        {"above", 12, 0, 14, 9.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* instance = PlaceWith(AddSprite(10, 10, 0, 0), 10, 10);
        EXPECT_EQ(instance->Collision_Rectangle(c.x1, c.y1, c.x2, c.y2, false), c.hit);
        // The same overlap between two instances.
        CInstance* other = PlaceWith(AddSprite(10, 10, 0, 0), 0, 0);
        // Stretches the 10-pixel sprite to the size of the case's rectangle: a width of 0.3 needs
        // a scale of 0.03. The absolute difference and the minimum below allow for corners given
        // in reverse order.
        other->SetImageScaleX(std::fabs(c.x2 - c.x1) / 10.0f);
        other->SetImageScaleY(std::fabs(c.y2 - c.y1) / 10.0f);
        other->i_x = std::fmin(c.x1, c.x2);
        other->i_y = std::fmin(c.y1, c.y2);
        // The position was written straight to the fields after PlaceWith computed the box, so
        // without this flag the collision test would use the old box at (0, 0).
        other->m_Instflags |= INSTANCE_BBOX_DIRTY;
        EXPECT_EQ(instance->Collision_Instance(other, true), c.hit);
        // Asked from both sides, as the answer must not depend on which instance does the testing.
        EXPECT_EQ(other->Collision_Instance(instance, true), c.hit);
    }
}

TEST_F(BoundingBoxTest, InCompatibilityModeTouchingBoxesCollide) {
    // Set before placing, because PlaceWith computes the boxes in the current mode.
    g_SpriteSettings.collision_Compatibility_Mode = true;
    CInstance* left = PlaceWith(AddSprite(10, 10, 0, 0), 0, 0);   // (0, 0) to (9, 9)
    CInstance* right = PlaceWith(AddSprite(10, 10, 0, 0), 9, 0);  // shares column 9
    // Its box starts at column 10, next to the left box's last column 9, so the two share no
    // pixel.
    CInstance* beyond = PlaceWith(AddSprite(10, 10, 0, 0), 10, 0);
    EXPECT_TRUE(left->Collision_Instance(right, true));
    EXPECT_FALSE(left->Collision_Instance(beyond, true));
}

TEST_F(BoundingBoxTest, RotatedRectanglesAreTestedOnTheirTurnedShape) {
    int32_t diamond = AddSprite(16, 16, 8, 8, 1, true);
    CInstance* instance = PlaceWith(diamond, 100, 100, 1, 1, 45);
    // The box reaches about 11.3 pixels from the centre; its corners lie outside the diamond.
    EXPECT_TRUE(instance->Collision_Point(100, 100, false));
    // The turned square holds the points whose horizontal and vertical distances from the centre
    // add up to at most about 11.3. Here they add up to 8, but at (110, 110) to 20, although that
    // point is still within the bounding box.
    EXPECT_TRUE(instance->Collision_Point(108, 100, false));
    EXPECT_FALSE(instance->Collision_Point(110, 110, false));
    EXPECT_FALSE(instance->Collision_Rectangle(108, 108, 111, 111, false));
    EXPECT_TRUE(instance->Collision_Rectangle(99, 99, 101, 101, false));
    EXPECT_FALSE(instance->Collision_Line(106, 112, 112, 106, false)) << "across the box's corner only";
    EXPECT_TRUE(instance->Collision_Line(90, 100, 110, 100, false));
    // The same sprite unrotated is a plain box: its corner region collides.
    CInstance* plain = PlaceWith(diamond, 200, 100);
    // The distances 7 and 7 add up to 14, which the turned shape would reject; unrotated, the box
    // reaches 208 and 108.
    EXPECT_TRUE(plain->Collision_Point(207, 107, false));
}

TEST_F(BoundingBoxTest, NoFramesNoSelfAndNoDeadInstanceEverCollide) {
    // The last argument gives the sprite no frames. Its size is still 16 x 16, so the shapes below
    // would hit if the box alone decided.
    CInstance* empty = PlaceWith(AddSprite(16, 16, 0, 0, 0), 0, 0);
    EXPECT_FALSE(empty->Collision_Point(5, 5, false));
    EXPECT_FALSE(empty->Collision_Rectangle(0, 0, 10, 10, false));
    EXPECT_FALSE(empty->Collision_Ellipse(0, 0, 10, 10, false));
    EXPECT_FALSE(empty->Collision_Line(0, 0, 10, 10, false));

    CInstance* solid = PlaceWith(AddSprite(16, 16, 0, 0), 0, 0);
    EXPECT_FALSE(solid->Collision_Instance(solid, true));
    EXPECT_FALSE(solid->Collision_Instance(empty, true));
    CInstance* twin = PlaceWith(AddSprite(16, 16, 0, 0), 4, 4);
    // Shows first that the two overlap, so that the marked flag alone explains the misses that
    // follow.
    EXPECT_TRUE(solid->Collision_Instance(twin, true));
    twin->m_Instflags |= INSTANCE_MARKED;
    EXPECT_FALSE(solid->Collision_Instance(twin, true));
    EXPECT_FALSE(twin->Collision_Point(8, 8, false));
}

TEST_F(BoundingBoxTest, EllipsesTouchOnTheirCurveAndDegenerateToRectangles) {
    CInstance* instance = PlaceWith(AddSprite(10, 10, 0, 0), 10, 10);  // (10, 10) to (20, 20)
    // An ellipse in (0, 0)-(11, 11): centre (5.5, 5.5), radius 5.5; the box corner (10, 10) lies
    // outside it, though inside its rectangle.
    EXPECT_FALSE(instance->Collision_Ellipse(0, 0, 11, 11, false));
    EXPECT_TRUE(instance->Collision_Rectangle(0, 0, 11, 11, false));
    // The centre is (8, 8) with radius 8, and the corner is only about 2.8 away.
    EXPECT_TRUE(instance->Collision_Ellipse(0, 0, 16, 16, false)) << "(10, 10) lies inside";
    // The centre is (15, 6) with radii 3 and 6, so the lowest point (15, 12) is inside the box
    // although no box corner is inside the ellipse.
    EXPECT_TRUE(instance->Collision_Ellipse(12, 0, 18, 12, false)) << "its centre column crosses the box";
    // Zero rounded width: the rectangle test (a line of no width covers no pixel centre).
    EXPECT_EQ(instance->Collision_Ellipse(15, 0, 15.2f, 30, false),
              instance->Collision_Rectangle(15, 0, 15.2f, 30, false));
}

}  // namespace
