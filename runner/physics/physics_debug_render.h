// Box2D's debug drawing through the engine's drawing primitives, in room pixels: the back end
// of CPhysicsWorld::DebugRender. The shapes Box2D chooses to draw, and their colours, are the
// library's.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

class CPhysicsDebugRender : public b2Draw {
public:
    explicit CPhysicsDebugRender(CPhysicsWorld* world) : m_pWorld(world) {}

    // A drawing colour from Box2D's: each component times 256, at most 255 (so that a full
    // component draws full, not black).
    static uint32_t TranslateColour(const b2Color& colour);

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    // Red towards the transform's x axis, blue towards its y axis, 0.4 metres each.
    void DrawTransform(const b2Transform& xf) override;
    // A filled square of `size` pixels around the point.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

    CPhysicsWorld* m_pWorld;

private:
    float K() const;
};
