// Bodies made from fixtures, the collision category slots derived from the objects' Collision
// events, and the overlap test.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "runner/core/errors.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"

namespace {

// The factor is negative, so a positive image_angle turns the body the other way: 90 degrees
// becomes about -1.571 radians.
constexpr float kBodyAnglePerDegree = -3.1415927f / 180.0f;  // image_angle to body angle

// Falls back to a placeholder when the object or its name is null, so the error text never gets a
// null string.
const char* ObjectNameOf(const CInstance* instance) {
    const char* name = instance->m_pObject != nullptr ? instance->m_pObject->m_pName : nullptr;
    return name != nullptr ? name : "<undefined>";
}

// A pair packs two object indices into 64 bits. Going through uint32_t cuts off the upper half
// first: 0x0000000500000003 gives 3 here and 5 from PairHigh.
int32_t PairLow(uint64_t pair) {
    return static_cast<int32_t>(static_cast<uint32_t>(pair));
}
int32_t PairHigh(uint64_t pair) {
    return static_cast<int32_t>(static_cast<uint32_t>(pair >> 32));
}

// The objects that share a Collision event with the object (itself for a self pair).
std::vector<int32_t> CollisionPartners(int32_t objectIndex) {
    std::vector<int32_t> partners;
    for (uint64_t pair : g_col_pairs) {
        // The else-if keeps a self pair from being added twice: for (4, 4) the low half matches
        // and 4 is pushed once.
        if (PairLow(pair) == objectIndex) {
            partners.push_back(PairHigh(pair));
        } else if (PairHigh(pair) == objectIndex) {
            partners.push_back(PairLow(pair));
        }
    }
    return partners;
}

// Counts a self pair once, as CollisionPartners does, so the result can be compared with the size
// of that list in FindBaseObjectForCollisions.
int32_t CollisionPairCount(int32_t objectIndex) {
    int32_t count = 0;
    for (uint64_t pair : g_col_pairs) {
        if (PairLow(pair) == objectIndex || PairHigh(pair) == objectIndex) ++count;
    }
    return count;
}

b2Vec2 Rotated(const b2Vec2& v, float angle) {
    b2Vec2 out;
    CPhysicsWorld::ApplyVisualOffset(angle, v, out);
    return out;
}

void TranslateShape(b2Shape* shape, const b2Vec2& offset) {
    switch (shape->GetType()) {
        case b2Shape::e_circle:
            static_cast<b2CircleShape*>(shape)->m_p += offset;
            break;
        case b2Shape::e_edge: {
            auto* edge = static_cast<b2EdgeShape*>(shape);
            // Vertices 0 and 3 are the edge's neighbours, used for smooth contacts at its ends;
            // they move too, to keep their place relative to the edge.
            edge->m_vertex0 += offset;
            edge->m_vertex1 += offset;
            edge->m_vertex2 += offset;
            edge->m_vertex3 += offset;
            break;
        }
        case b2Shape::e_polygon: {
            auto* polygon = static_cast<b2PolygonShape*>(shape);
            for (int32_t i = 0; i < polygon->m_count; ++i) polygon->m_vertices[i] += offset;
            break;
        }
        case b2Shape::e_chain: {
            auto* chain = static_cast<b2ChainShape*>(shape);
            for (int32_t i = 0; i < chain->m_count; ++i) chain->m_vertices[i] += offset;
            chain->m_prevVertex += offset;
            chain->m_nextVertex += offset;
            break;
        }
        default:
            break;
    }
}

// The definition's shape moved by the offset: a copy for circles, edges and polygons; a chain,
// which Finalise rebuilds at every binding, is moved in place and moved back by the caller.
class PlacedShape {
public:
    // For copied shapes m_pShape points at a member of this object, so the pointer from Get is
    // good only while the object lives. CreateBody keeps it in scope until Box2D's CreateFixture
    // has cloned the shape.
    PlacedShape(const b2Shape* shape, const b2Vec2& offset) : m_offset(offset) {
        switch (shape->GetType()) {
            case b2Shape::e_circle:
                m_circle = *static_cast<const b2CircleShape*>(shape);
                m_pShape = &m_circle;
                break;
            case b2Shape::e_edge:
                m_edge = *static_cast<const b2EdgeShape*>(shape);
                m_pShape = &m_edge;
                break;
            case b2Shape::e_polygon:
                m_polygon = *static_cast<const b2PolygonShape*>(shape);
                m_pShape = &m_polygon;
                break;
            default:  // the fixture's own chain
                // A b2ChainShape owns a heap array that its destructor frees, so a plain member
                // copy would free the array twice. The original is moved instead.
                m_pShape = const_cast<b2Shape*>(shape);
                m_inPlace = true;
                break;
        }
        if (offset.x != 0.0f || offset.y != 0.0f) TranslateShape(m_pShape, offset);
    }
    ~PlacedShape() {
        // The condition mirrors the constructor's, so the move back happens only when a move was
        // made.
        if (m_inPlace && (m_offset.x != 0.0f || m_offset.y != 0.0f)) TranslateShape(m_pShape, -m_offset);
    }
    // A copied object would hold a pointer into the other one and could move a chain back twice.
    PlacedShape(const PlacedShape&) = delete;
    PlacedShape& operator=(const PlacedShape&) = delete;

    b2Shape* Get() const { return m_pShape; }

private:
    b2Vec2 m_offset;
    b2CircleShape m_circle;
    b2EdgeShape m_edge;
    b2PolygonShape m_polygon;
    b2Shape* m_pShape = nullptr;
    bool m_inPlace = false;
};

// The checks of a fixture definition and its placed shape before Box2D sees them.
bool FixtureUsable(const CPhysicsFixture* fixture, const b2Shape* shape) {
    // The order matters: values are shown to be finite before they are compared, and the polygon
    // corners are looked at last. The checks short-circuit, so one refusal is reported at a time.
    const b2FixtureDef* def = fixture->m_pFixtureDef;
    if (!Physics_CheckFinite("a fixture's friction, restitution or density", def->friction, def->restitution,
                             def->density) ||
        !Physics_Check(def->density >= 0.0f, "a density must be a number not below 0") ||
        !Physics_Check(std::isfinite(fixture->m_linearDamping) && fixture->m_linearDamping >= 0.0f &&
                           std::isfinite(fixture->m_angularDamping) && fixture->m_angularDamping >= 0.0f,
                       "a damping must be a number not below 0") ||
        !Physics_Check(Physics_ShapeFinite(shape),
                       "a fixture's shape has a value that is not a finite number")) {
        return false;
    }
    // The corners are tested after the offset was added, because float rounding at large
    // coordinates can merge corners that were distinct around the origin.
    if (shape->GetType() == b2Shape::e_polygon) {
        return Physics_Check(Physics_PolygonShapeUsable(*static_cast<const b2PolygonShape*>(shape)),
                             "a polygon or box needs corners around an area, in counter-clockwise order");
    }
    return true;
}

// Whether the dynamic body's mass stays usable once the shape joins it (first in its list).
bool MassUsableWithNewFixture(const b2Body* body, const b2Shape* shape, float density) {
    // Box2D puts a new fixture at the head of the body's list and sums masses in list order. Float
    // sums depend on order, so the new shape goes first here as well. A null body means the shape
    // stands alone.
    std::vector<SPhysicsMassPart> parts{{shape, density}};
    if (body != nullptr) {
        for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
            parts.push_back({f->GetShape(), f->GetDensity()});
    }
    bool fixedRotation = body != nullptr && body->IsFixedRotation();
    return Physics_Check(
        Physics_MassPartsUsable(parts.data(), static_cast<int32_t>(parts.size()), fixedRotation),
        "the body's inertia about its centre of mass must stay above 0");
}

}  // namespace

// Binds the fixture to the instance and returns the new fixture's index in the instance's physics
// object, or -1 on a refusal. The first binding makes the body; a later one adds a fixture to it
// and leaves its position, angle and damping alone. The checks come before the Box2D calls that
// change the world, so a refusal adds neither body nor fixture.
int32_t CPhysicsWorld::CreateBody(CPhysicsFixture* fixture, CInstance* instance, float offsetX, float offsetY,
                                  bool offsetMode) {
    if (!fixture->Finalise(instance)) return -1;
    // This is a copy of the definition, so the user word and shape pointer set below do not reach
    // the fixture's own definition. It is taken after Finalise, which prepares the shape for this
    // instance.
    b2FixtureDef def = *fixture->m_pFixtureDef;
    if (def.shape == nullptr) {
        ZVError("No fixture shape data present for %s\n", ObjectNameOf(instance));
        return -1;
    }
    if (!Physics_CheckFinite("an instance's position, angle or fixture offset", instance->i_x, instance->i_y,
                             instance->i_imageangle, offsetX, offsetY)) {
        return -1;
    }

    // A slot of -1 means that the object has no collision partners or that no slot was free;
    // category and mask then stay 0.
    int32_t slot = BuildCollisionBits(instance->i_objectindex);
    uint32_t category = 0, mask = 0;
    if (slot >= 0) {
        // Narrowing to uint32_t undoes the sign widening made at assignment: 1u << 31 is stored as
        // a negative number and reads back as 0x80000000.
        category = static_cast<uint32_t>(m_categories[slot].categoryBits);
        mask = static_cast<uint32_t>(m_categories[slot].maskBits);
    }
    def.userData.pointer = FixtureFilterWord(category, mask);

    // Density decides first: above 0 the body is dynamic even if the fixture is marked kinematic.
    // The kinematic mark counts only at density 0.
    b2BodyType type = def.density > 0.0f     ? b2_dynamicBody
                      : fixture->m_kinematic ? b2_kinematicBody
                                             : b2_staticBody;
    float angle = instance->i_imageangle * kBodyAnglePerDegree;
    b2Vec2 offset(offsetX, offsetY);

    if (CPhysicsObject* object = instance->m_pPhysicsObject; object != nullptr) {
        b2Body* body = object->m_pBody;
        bool empty = body->GetFixtureList() == nullptr;
        // The offset comes in pixels and is scaled before it is rotated: at a scale of 0.1, (20,
        // 0) pixels are (2, 0) metres.
        PlacedShape placed(def.shape, Rotated(m_pixelToMetreScale * offset, angle));
        def.shape = placed.Get();
        // An empty body will take its type from this fixture; a body that has fixtures keeps the
        // type it has.
        bool dynamic = empty ? type == b2_dynamicBody : body->GetType() == b2_dynamicBody;
        // FixtureUsable has to run before the mass test, which calls ComputeMass and needs finite
        // values and a polygon with an area. A fixture of density 0 adds no mass, so it skips that
        // test.
        if (!FixtureUsable(fixture, def.shape) || !Physics_CheckUnlocked(m_pWorld) ||
            (dynamic && def.density > 0.0f &&
             !MassUsableWithNewFixture(empty ? nullptr : body, def.shape, def.density))) {
            return -1;
        }
        // The type is set before the fixture is added, because Box2D's mass reset in CreateFixture
        // gives mass from fixtures only to a dynamic body.
        if (empty) body->SetType(type);
        b2Fixture* made = body->CreateFixture(&def);
        return object->GetFixtureIndex(made);
    }

    b2BodyDef bodyDef;
    bodyDef.type = type;
    bodyDef.angle = angle;
    bodyDef.linearDamping = fixture->m_linearDamping;
    bodyDef.angularDamping = fixture->m_angularDamping;
    bodyDef.allowSleep = true;
    bodyDef.awake = fixture->m_awake;
    // UpdateInstantiatedShapesCollisionBits reads the instance back from this word.
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    // In offset mode the body moves back by the offset and the shape stays put; otherwise the body
    // sits on the instance and the shape moves. For an instance at (100, 50), offset (20, 0),
    // scale 0.1 and no turn, the body is at (8, 5) with an unmoved shape, or at (10, 5) with the
    // shape moved by (2, 0).
    if (offsetMode) {
        b2Vec2 p = Rotated(offset, angle);
        bodyDef.position.Set((instance->i_x - p.x) * m_pixelToMetreScale,
                             (instance->i_y - p.y) * m_pixelToMetreScale);
    } else {
        bodyDef.position.Set(instance->i_x * m_pixelToMetreScale, instance->i_y * m_pixelToMetreScale);
    }
    PlacedShape placed(def.shape,
                       offsetMode ? b2Vec2(0.0f, 0.0f) : Rotated(m_pixelToMetreScale * offset, angle));
    def.shape = placed.Get();
    // The position is tested again after the arithmetic, since finite inputs can still overflow
    // when subtracted or scaled.
    if (!Physics_CheckFinite("a body position", bodyDef.position.x, bodyDef.position.y) ||
        !FixtureUsable(fixture, def.shape) || !Physics_CheckUnlocked(m_pWorld) ||
        (type == b2_dynamicBody && def.density > 0.0f &&
         !MassUsableWithNewFixture(nullptr, def.shape, def.density))) {
        return -1;
    }
    b2Body* body = m_pWorld->CreateBody(&bodyDef);
    b2Fixture* made = body->CreateFixture(&def);
    auto* object = new CPhysicsObject(this, body);
    if (offsetMode) {
        object->m_visualOffsetX = offsetX;
        object->m_visualOffsetY = offsetY;
    }
    object->m_collisionCategory = slot;
    // The link and the slot must be set before the update below, which passes over bodies whose
    // instance has no physics object.
    instance->m_pPhysicsObject = object;
    int32_t index = object->GetFixtureIndex(made);
    // BuildCollisionBits may have added this category to the masks of other slots, whose fixtures
    // already exist with the old mask, so every body's filters are written again.
    UpdateInstantiatedShapesCollisionBits();
    return index;
}

// Returns the slot the object collides under, which may belong to an ancestor, or -1. Masks are
// joined in both directions, so a partner without a slot can be joined later from its own side.
// With 3 and 5 as partners, each its own base, making 3 takes slot 0 with an empty mask; making 5
// then takes slot 1, gives it mask 1 and slot 0 mask 2.
int32_t CPhysicsWorld::BuildCollisionBits(int32_t objectIndex) {
    std::vector<int32_t> partners = CollisionPartners(objectIndex);
    if (partners.empty()) return -1;
    int32_t base = FindBaseObjectForCollisions(objectIndex, static_cast<int32_t>(partners.size()));
    // The slot is taken before the loop so that an object paired with itself can find its own slot
    // there.
    int32_t slot = AssignCollisionCategory(base);
    if (slot < 0) return -1;
    for (int32_t partner : partners) {
        for (int32_t k = 0; k < kCollisionCategorySlots; ++k) {
            if (m_categories[k].objectIndex != partner) continue;
            m_categories[slot].maskBits |= m_categories[k].categoryBits;
            m_categories[k].maskBits |= m_categories[slot].categoryBits;
        }
    }
    return slot;
}

// Repeated calls for one object return the same slot. An objectIndex of -1 marks a slot as free,
// and the lowest free one is used.
int32_t CPhysicsWorld::AssignCollisionCategory(int32_t objectIndex) {
    int32_t owned = GetCollisionCategory(objectIndex);
    if (owned >= 0) return owned;
    for (int32_t k = 0; k < kCollisionCategorySlots; ++k) {
        if (m_categories[k].objectIndex != -1) continue;
        m_categories[k].objectIndex = objectIndex;
        m_categories[k].categoryBits = static_cast<int32_t>(1u << k);  // widened with its sign
        m_categories[k].maskBits = 0;
        return k;
    }
    ZVError(
        "Unable to assign a collision category for object %s.\nConsider using parenting to reduce collision "
        "overheads where possible.",
        Object_Name(objectIndex));
    return -1;
}

// The index must be that of a real object: -1 would match the first free slot.
int32_t CPhysicsWorld::GetCollisionCategory(int32_t objectIndex) const {
    for (int32_t k = 0; k < kCollisionCategorySlots; ++k) {
        if (m_categories[k].objectIndex == objectIndex) return k;
    }
    return -1;
}

// Climbs while the parent exists and has the same number of pairs, so children that add no
// Collision events share one slot with their parent. With counts of 2 for the object, 2 for its
// parent and 1 for its grandparent, the parent is returned.
int32_t CPhysicsWorld::FindBaseObjectForCollisions(int32_t objectIndex, int32_t partnerCount) const {
    int32_t current = objectIndex;
    for (;;) {
        const CObjectKF* object = Object_Data(current);
        int32_t parent = object != nullptr ? object->m_nParentIndex : -1;
        if (parent < 0 || !Object_Exists(parent) || CollisionPairCount(parent) != partnerCount)
            return current;
        current = parent;
    }
}

void CPhysicsWorld::UpdateInstantiatedShapesCollisionBits() {
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        auto* instance = reinterpret_cast<CInstance*>(body->GetUserData().pointer);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        int32_t slot = instance->m_pPhysicsObject->m_collisionCategory;
        if (slot < 0) continue;
        auto category = static_cast<uint32_t>(m_categories[slot].categoryBits);
        auto mask = static_cast<uint32_t>(m_categories[slot].maskBits);
        // The group index is read from each fixture and handed back, so only category and mask
        // change.
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
            SetFixtureFilter(f, category, mask, f->GetFilterData().groupIndex);
    }
}

// Tests a as if it stood at the given place, without moving its body, against b where b's body is
// now.
bool CPhysicsWorld::TestOverlap(CInstance* a, CInstance* b, float x, float y, float angle) {
    if (a->m_pPhysicsObject == nullptr || b->m_pPhysicsObject == nullptr) return false;
    const b2Body* bodyA = a->m_pPhysicsObject->m_pBody;
    const b2Body* bodyB = b->m_pPhysicsObject->m_pBody;
    if (bodyA->GetFixtureList() == nullptr) return false;
    if (!Physics_CheckFinite("an overlap test's position or angle", x, y, angle)) return false;
    // b2Rot takes radians, so the angle is a body angle and not an image_angle in degrees; x and y
    // are in world units.
    b2Transform xfA(b2Vec2(x, y), b2Rot(angle));
    for (const b2Fixture* fa = bodyA->GetFixtureList(); fa != nullptr; fa = fa->GetNext()) {
        for (const b2Fixture* fb = bodyB->GetFixtureList(); fb != nullptr; fb = fb->GetNext()) {
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, xfA, bodyB->GetTransform())) return true;
        }
    }
    return false;
}

// Moves the definition's own shape in place, so repeated calls add up. The offset is applied as
// given, with no scaling or rotation.
void CPhysicsWorld::ApplyOffsetToFixture(b2FixtureDef* def, const b2Vec2& offset) {
    if (def->shape != nullptr) TranslateShape(const_cast<b2Shape*>(def->shape), offset);
}
