// Debug drawing: the whole world through Box2D's debug drawing, and one body's shapes and joints.
#include "runner/physics/physics_debug_render.h"

#include <algorithm>

#include "runner/draw/primitives.h"
#include "runner/physics/physics_joint.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"
#include "runner/render/colours.h"

namespace {

constexpr float kTransformAxis = 0.4f;            // metres
constexpr uint32_t kTransformXColour = 0x0000FF;  // red
constexpr uint32_t kTransformYColour = 0xFF0000;  // blue
constexpr float kJointCross = 2.0f;               // pixels

// Script flags and the library's.
constexpr struct {
    uint32_t script;
    uint32_t library;
} kDebugFlags[] = {
    {PHYSICS_DEBUG_SHAPES, b2Draw::e_shapeBit},         {PHYSICS_DEBUG_JOINTS, b2Draw::e_jointBit},
    {PHYSICS_DEBUG_CENTRES, b2Draw::e_centerOfMassBit}, {PHYSICS_DEBUG_BOXES, b2Draw::e_aabbBit},
    {PHYSICS_DEBUG_PAIRS, b2Draw::e_pairBit},
};

// The scaled value is clamped, so 0.5 gives 128, 1.0 gives 256 and then 255, and a negative
// component gives 0.
int32_t Component(float value) {
    return std::clamp(static_cast<int32_t>(value * 256.0f), 0, 255);
}

}  // namespace

// Box2D's alpha is dropped; shapes are drawn with whatever alpha is current.
uint32_t CPhysicsDebugRender::TranslateColour(const b2Color& colour) {
    return GR_Draw_Create_Color(Component(colour.r), Component(colour.g), Component(colour.b));
}

// The factor from Box2D's metres to room pixels, asked of the world at each callback instead of
// being kept here, so it follows the world's scale.
float CPhysicsDebugRender::K() const {
    return m_pWorld->InverseScale();
}

// Outlines the polygon, the last edge returning to the first vertex: four vertices give 0-1, 1-2,
// 2-3 and 3-0. Like the other callbacks, it changes the current drawing colour and does not put it
// back.
void CPhysicsDebugRender::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
    ZVVQL_draw_set_colour(static_cast<int32_t>(TranslateColour(colour)));
    if (count < 1) return;
    float k = K();
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& from = vertices[i];
        const b2Vec2& to = vertices[i + 1 < count ? i + 1 : 0];
        GR_Draw_Line(from.x * k, from.y * k, to.x * k, to.y * k);
    }
}

// Fills the polygon as a fan around vertex 0, which covers it exactly because Box2D's polygons are
// convex. Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three draw nothing.
void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
    ZVVQL_draw_set_colour(static_cast<int32_t>(TranslateColour(colour)));
    float k = K();
    for (int32 i = 2; i < count; ++i) {
        GR_Draw_Triangle(vertices[0].x * k, vertices[0].y * k, vertices[i - 1].x * k, vertices[i - 1].y * k,
                         vertices[i].x * k, vertices[i].y * k, false);
    }
}

// The ellipse call takes the corners of the circle's bounding box, and its last argument selects
// an outline; DrawSolidCircle passes false there to fill.
void CPhysicsDebugRender::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) {
    ZVVQL_draw_set_colour(static_cast<int32_t>(TranslateColour(colour)));
    float k = K();
    GR_Draw_Ellipse((centre.x - radius) * k, (centre.y - radius) * k, (centre.x + radius) * k,
                    (centre.y + radius) * k, true);
}

// The axis parameter is left unnamed and unused, so a solid circle does not show its body's
// rotation.
void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&,
                                          const b2Color& colour) {
    ZVVQL_draw_set_colour(static_cast<int32_t>(TranslateColour(colour)));
    float k = K();
    GR_Draw_Ellipse((centre.x - radius) * k, (centre.y - radius) * k, (centre.x + radius) * k,
                    (centre.y + radius) * k, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    ZVVQL_draw_set_colour(static_cast<int32_t>(TranslateColour(colour)));
    float k = K();
    GR_Draw_Line(p1.x * k, p1.y * k, p2.x * k, p2.y * k);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf) {
    float k = K();
    b2Vec2 p = xf.p;
    // The axes are unit vectors, so the tips are found in metres and scaled along with the origin.
    // At 10 pixels per metre each line is 4 pixels long, and it grows with the world's scale.
    b2Vec2 xAxis = p + kTransformAxis * xf.q.GetXAxis();
    b2Vec2 yAxis = p + kTransformAxis * xf.q.GetYAxis();
    ZVVQL_draw_set_colour(static_cast<int32_t>(kTransformXColour));
    GR_Draw_Line(p.x * k, p.y * k, xAxis.x * k, xAxis.y * k);
    ZVVQL_draw_set_colour(static_cast<int32_t>(kTransformYColour));
    GR_Draw_Line(p.x * k, p.y * k, yAxis.x * k, yAxis.y * k);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float size, const b2Color& colour) {
    ZVVQL_draw_set_colour(static_cast<int32_t>(TranslateColour(colour)));
    float k = K();
    // The size is already in pixels, so only the centre is scaled: size 5 reaches 2.5 pixels to
    // each side at every world scale.
    float half = 0.5f * size;
    ZVVQL_draw_rectangle(p.x * k - half, p.y * k - half, p.x * k + half, p.y * k + half, false);
}

// Translates the script's flags one by one, since the two sets of bits need not agree; bits
// outside the table are ignored.
void CPhysicsWorld::DebugRender(uint32_t flags) {
    uint32_t library = 0;
    for (const auto& flag : kDebugFlags) {
        if ((flags & flag.script) != 0) library |= flag.library;
    }
    m_pDebugRender->SetFlags(library);
    // Box2D walks its world here and calls back into CPhysicsDebugRender for what the flags
    // select.
    if (library != 0) m_pWorld->DebugDraw();
    // The flags last for one call only, so a later debug draw shows nothing until they are set
    // again.
    m_pDebugRender->SetFlags(0);
}

// ---------------------------------------------------------------------------------------------
// One body, in the current drawing colour

void CPhysicsObject::DebugRender(float k) {
    if (m_pBody == nullptr) return;
    DebugRenderShapes(k);
    DebugRenderJoints(k);
}

// Draws polygon and circle outlines; edge and chain fixtures draw nothing.
void CPhysicsObject::DebugRenderShapes(float k) {
    const b2Transform& xf = m_pBody->GetTransform();
    for (const b2Fixture* fixture = m_pBody->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            int32_t count = polygon->m_count;
            for (int32_t i = 1; i <= count; ++i) {
                b2Vec2 from = b2Mul(xf, polygon->m_vertices[i - 1]);
                // The remainder closes the outline: with four vertices, i = 4 runs from vertex 3
                // back to vertex 0.
                b2Vec2 to = b2Mul(xf, polygon->m_vertices[i % count]);
                GR_Draw_Line(from.x * k, from.y * k, to.x * k, to.y * k);
            }
        } else if (shape->GetType() == b2Shape::e_circle) {
            float r = shape->m_radius;
            const b2Vec2& p = xf.p;
            GR_Draw_Ellipse((p.x - r) * k, (p.y - r) * k, (p.x + r) * k, (p.y + r) * k, true);
        }
    }
}

// A joint is in the lists of both bodies it connects, so drawing both bodies visits it twice.
void CPhysicsObject::DebugRenderJoints(float k) {
    for (const b2JointEdge* edge = m_pBody->GetJointList(); edge != nullptr; edge = edge->next) {
        b2Joint* joint = edge->joint;
        // Box2D gives the anchors in world coordinates, so they need scaling but no body
        // transform.
        b2Vec2 a = k * joint->GetAnchorA();
        b2Vec2 b = k * joint->GetAnchorB();
        switch (joint->GetType()) {
            case e_revoluteJoint:
                // Two diagonals around the anchor. The arm length is in pixels, so an anchor at
                // (100, 50) gets a cross from (98, 48) to (102, 52) at every scale.
                GR_Draw_Line(a.x - kJointCross, a.y - kJointCross, a.x + kJointCross, a.y + kJointCross);
                GR_Draw_Line(a.x - kJointCross, a.y + kJointCross, a.x + kJointCross, a.y - kJointCross);
                break;
            case e_prismaticJoint: {
                // Joins the anchor on body A to the position of the body being drawn, whichever
                // side of the joint that is.
                b2Vec2 origin = k * m_pBody->GetPosition();
                GR_Draw_Line(a.x, a.y, origin.x, origin.y);
                break;
            }
            case e_distanceJoint: {
                // A rope joint is a distance joint to Box2D, and draws nothing.
                const CPhysicsJoint* record = CPhysicsJointFactory::FindJoint(joint);
                // Box2D's type cannot tell the two apart, so the joint's record decides; a joint
                // without a record is drawn as a distance joint.
                if (record == nullptr || record->Kind() == PHYSICS_JOINT_DISTANCE)
                    GR_Draw_Line(a.x, a.y, b.x, b.y);
                break;
            }
            case e_pulleyJoint: {
                const auto* pulley = static_cast<const b2PulleyJoint*>(joint);
                b2Vec2 groundA = k * pulley->GetGroundAnchorA();
                b2Vec2 groundB = k * pulley->GetGroundAnchorB();
                // Draws only this body's side of the rope, up to its ground anchor; the other side
                // appears when the other body is drawn. The line between the ground anchors is
                // drawn for either.
                if (joint->GetBodyA() == m_pBody) {
                    GR_Draw_Line(a.x, a.y, groundA.x, groundA.y);
                } else {
                    GR_Draw_Line(b.x, b.y, groundB.x, groundB.y);
                }
                GR_Draw_Line(groundA.x, groundA.y, groundB.x, groundB.y);
                break;
            }
            default:
                break;
        }
    }
}
