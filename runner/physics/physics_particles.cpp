// The world's particle operations over its particle system: conversions from pixels and degrees,
// the group slots, the records written to buffers, and the drawing of particles as sprite quads.
#include <algorithm>
#include <cmath>

#include "runner/core/rvalue.h"
#include "runner/data/buffer.h"
#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_world.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / kPi;
constexpr float kFlatAngle = 0.001f;  // radians below which particle quads are not turned
constexpr int32_t kQuadVertices = 6;
constexpr int32_t kVertexFormat24 = 24;

// Takes the channels from the low byte upwards and scales alpha from 0..1 to a byte, cutting the
// fraction: 0.5 gives 127.
SParticleColour ColourOf(uint32_t colour, float alpha) {
    return {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(static_cast<int32_t>(alpha * 255.0f))};
}

// Wraps the number in an RValue because the buffer's Write takes one. A double holds each 32-bit
// integer exactly, so flags and packed colours pass through unchanged.
void WriteTyped(IBuffer* buffer, eBuffer_Type type, double value) {
    RValue cell{};
    cell.val = value;
    cell.kind = VALUE_NUMBER;
    buffer->Write(type, &cell);
}

// Expects alpha already scaled to 0..255. The fraction is cut, then the range is enforced: 300
// gives 255 and -5 gives 0.
int32_t AlphaByte(float alpha) {
    return std::clamp(static_cast<int32_t>(alpha), 0, 255);
}

// What a sprite frame gives a particle quad: the page texture, the corner offsets from the
// particle and the texture coordinates.
struct ParticleQuad {
    Texture* texture;
    float left, top, width, height;
    float u0, v0, u1, v1;
};

// Fills `quad` only after the sprite, frame and texture page have been found, so on false it is
// left unset and must not be used.
bool QuadOf(const CSprite* sprite, int32_t subimage, ParticleQuad& quad) {
    if (sprite == nullptr || sprite->m_frames == nullptr || sprite->m_numFrames <= 0) return false;
    // Wraps the subimage into the frames. The remainder keeps the sign in C++, so with 4 frames 5
    // becomes 1, while -1 stays -1 and needs the 4 added to become 3.
    int32_t frame = subimage % sprite->m_numFrames;
    if (frame < 0) frame += sprite->m_numFrames;
    const ZVTPageEntry* entry = sprite->m_frames[frame];
    if (entry == nullptr) return false;
    RTexture* page = GR_Texture_Get(entry->page);
    if (page == nullptr) return false;
    quad.texture = page->texture;
    // An empty crop counts as one pixel.
    quad.width = entry->targetWidth != 0 ? entry->targetWidth : 1;
    quad.height = entry->targetHeight != 0 ? entry->targetHeight : 1;
    // Offsets are measured from the sprite's origin, which lands on the particle: a crop starting
    // at 2 with the origin at 8 gives -6.
    quad.left = static_cast<float>(entry->targetX - sprite->m_xOrigin);
    quad.top = static_cast<float>(entry->targetY - sprite->m_yOrigin);
    // Texture coordinates come from the source rectangle and the quad's size from the target one,
    // so a frame stored smaller than it is drawn gets stretched. With a texel scale of 1/256,
    // source x 32 gives 0.125.
    quad.u0 = entry->sourceX * page->texelScaleX;
    quad.u1 = (entry->sourceX + entry->sourceWidth) * page->texelScaleX;
    quad.v0 = entry->sourceY * page->texelScaleY;
    quad.v1 = (entry->sourceY + entry->sourceHeight) * page->texelScaleY;
    return true;
}

// Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
void PutQuad(Vertex24* v, const b2Vec2 corners[4], uint32_t colour, const ParticleQuad& quad) {
    // Both arrays run top-left, top-right, bottom-right, bottom-left, and `corners` must come in
    // that order as well, or the image is twisted.
    const float u[4] = {quad.u0, quad.u1, quad.u1, quad.u0};
    const float w[4] = {quad.v0, quad.v0, quad.v1, quad.v1};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int32_t kOrder[kQuadVertices] = {0, 1, 2, 2, 3, 0};
    for (int32_t k = 0; k < kQuadVertices; ++k) {
        int32_t c = kOrder[k];
        v[k] = Vertex24{corners[c].x, corners[c].y, g_Transform3D.depth, colour, u[c], w[c]};
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Particles and groups

int32_t CPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour,
                                      float alpha, int32_t category) {
    if (!Physics_CheckFinite("a particle's position, velocity or alpha", x, y, vx, vy, alpha)) return -1;
    // Pixels times s give metres: with s at 0.1, x 50 becomes 5. Velocities use the same factor.
    float s = m_pixelToMetreScale;
    SParticleDef def;
    def.flags = flags;
    def.position.Set(x * s, y * s);
    def.velocity.Set(vx * s, vy * s);
    def.colour = ColourOf(colour, alpha);
    def.userData = category;
    return m_particles.CreateParticle(def);
}

void CPhysicsWorld::DeleteParticle(int32_t index) {
    m_particles.DestroyParticle(index);
}

// Starts a group by storing its settings; nothing is created until EndParticleGroup, which also
// tests the position, angle and velocities. The shape is chosen by the ParticleGroup calls in
// between. Neither this method nor EndParticleGroup clears that shape, so a group that chooses
// none takes the one chosen last.
void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle,
                                       float vx, float vy, float angularVelocity, uint32_t colour,
                                       float alpha, float strength, int32_t category) {
    float s = m_pixelToMetreScale;
    SParticleGroupDef& def = m_particleGroupDef;
    def.flags = flags;
    def.groupFlags = groupFlags;
    def.position.Set(x * s, y * s);
    // The angle changes sign on the way to radians and the angular velocity does not: 90 is stored
    // here as about -1.5708, and 90 degrees per second below as about 1.5708.
    def.angle = angle * (-kPi / 180.0f);
    def.linearVelocity.Set(vx * s, vy * s);
    def.angularVelocity = angularVelocity * kRadiansPerDegree;
    def.colour = ColourOf(colour, alpha);
    def.strength = strength;
    def.destroyAutomatically = true;
    def.userData = category;
}

void CPhysicsWorld::ParticleGroupCircle(float radius) {
    // A fresh shape has its centre at (0, 0), so the group's place comes from the definition's
    // position alone.
    m_groupCircle = b2CircleShape();
    // The sign of the radius is dropped: at scale 0.1, both 20 and -20 give 2. A radius that is
    // not finite is stored and refused later by ParticleGroupShape.
    m_groupCircle.m_radius = std::fabs(radius * m_pixelToMetreScale);
    m_groupShapeKind = b2Shape::e_circle;
}

void CPhysicsWorld::ParticleGroupBox(float halfWidth, float halfHeight) {
    // A zero extent counts as one pixel.
    float w = (halfWidth == 0.0f ? 1.0f : halfWidth) * m_pixelToMetreScale;
    float h = (halfHeight == 0.0f ? 1.0f : halfHeight) * m_pixelToMetreScale;
    m_groupPolygon.SetAsBox(w, h);
    m_groupPointCount = 0;
    m_groupShapeKind = b2Shape::e_polygon;
    // Marks the polygon as finished, so that ParticleGroupAddPoint ignores further points and
    // ParticleGroupShape does not rebuild it from the point list.
    m_groupShapeIsBox = true;
}

// Opens an empty point list, so it must come before the ParticleGroupAddPoint calls. The polygon
// itself is built from the points when the group ends.
void CPhysicsWorld::ParticleGroupPoly() {
    m_groupPointCount = 0;
    m_groupShapeKind = b2Shape::e_polygon;
    m_groupShapeIsBox = false;
}

void CPhysicsWorld::ParticleGroupAddPoint(float x, float y) {
    // Points are dropped silently unless a polygon is open and has room. The limit keeps the write
    // inside m_groupPoints, so a ninth point has no effect.
    if (m_groupShapeKind != b2Shape::e_polygon || m_groupShapeIsBox ||
        m_groupPointCount >= b2_maxPolygonVertices)
        return;
    m_groupPoints[m_groupPointCount++].Set(x * m_pixelToMetreScale, y * m_pixelToMetreScale);
}

// Returns a pointer to one of the world's own shape members, which a later shape call overwrites,
// or null when the shape is refused.
const b2Shape* CPhysicsWorld::ParticleGroupShape() {
    switch (m_groupShapeKind) {
        case b2Shape::e_circle:
            return Physics_CheckFinite("a particle group's radius", m_groupCircle.m_radius) ? &m_groupCircle
                                                                                            : nullptr;
        case b2Shape::e_polygon:
            if (!m_groupShapeIsBox) {
                // The points have to be tested before Set, which needs at least three of them
                // spanning an area to build a convex hull.
                if (!Physics_Check(Physics_PolygonPointsUsable(m_groupPoints, m_groupPointCount),
                                   "a particle group's polygon needs 3 to 8 finite points around an area")) {
                    return nullptr;
                }
                m_groupPolygon.Set(m_groupPoints, m_groupPointCount);
            }
            // For a box this is the only test, as its extents were taken without one; a polygon
            // from points passes both.
            return Physics_Check(Physics_PolygonShapeUsable(m_groupPolygon),
                                 "a particle group's box needs finite extents")
                       ? &m_groupPolygon
                       : nullptr;
        default:
            return nullptr;
    }
}

int32_t CPhysicsWorld::EndParticleGroup() {
    // Works on a copy, so the shape pointer set below does not stay in the stored definition.
    SParticleGroupDef def = m_particleGroupDef;
    if (!Physics_CheckFinite("a particle group's position, angle or velocity", def.position.x, def.position.y,
                             def.angle, def.linearVelocity.x, def.linearVelocity.y, def.angularVelocity)) {
        return -1;
    }
    def.shape = nullptr;
    // A kind of -1 means that no shape was chosen, and the group is then made with a null shape. A
    // null from ParticleGroupShape means that one was chosen but refused, and this ends the call.
    if (m_groupShapeKind != -1) {
        def.shape = ParticleGroupShape();
        if (def.shape == nullptr) return -1;
    }
    // The slot is taken after the tests, so a refused group does not grow the list.
    int32_t slot = GetFreeParticleGroupSlot();
    m_particleGroups[static_cast<size_t>(slot)] = m_particles.CreateGroup(def);
    return slot;
}

// Returns the lowest empty slot, growing the list when there is none. Indices are therefore
// reused: one kept after its group was deleted may later name another group.
int32_t CPhysicsWorld::GetFreeParticleGroupSlot() {
    for (size_t i = 0; i < m_particleGroups.size(); ++i) {
        if (m_particleGroups[i] == nullptr) return static_cast<int32_t>(i);
    }
    size_t n = m_particleGroups.size();
    // Grows by about half: sizes run 0, 1, 3, 6, 10. The result is at least n + 1, so slot n
    // exists even when the list was empty.
    m_particleGroups.resize((3 * n + 3) / 2, nullptr);
    return static_cast<int32_t>(n);
}

// An index out of range and an empty slot both give null, so callers need a single test.
CParticleGroup* CPhysicsWorld::GetParticleGroup(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_particleGroups.size()) return nullptr;
    return m_particleGroups[static_cast<size_t>(index)];
}

void CPhysicsWorld::JoinParticleGroups(int32_t indexA, int32_t indexB) {
    CParticleGroup* a = GetParticleGroup(indexA);
    CParticleGroup* b = GetParticleGroup(indexB);
    // Joining a group with itself must stop here, as its own slot would be cleared below.
    if (a == nullptr || b == nullptr || a == b) return;
    m_particles.JoinGroups(a, b);
    // The joined group stays under indexA. Clearing indexB keeps two indices from leading to the
    // same particles and frees the slot for a new group.
    m_particleGroups[static_cast<size_t>(indexB)] = nullptr;
}

void CPhysicsWorld::DeleteParticleGroup(int32_t index) {
    CParticleGroup* group = GetParticleGroup(index);
    if (group == nullptr) return;
    m_particles.DestroyGroup(group);
    // Without this, later lookups would return the destroyed group, and the slot would never count
    // as free.
    m_particleGroups[static_cast<size_t>(index)] = nullptr;
}

int32_t CPhysicsWorld::DeleteParticleCircleRegion(float x, float y, float radius) {
    if (!Physics_CheckFinite("a region's centre or radius", x, y, radius)) return 0;
    float s = m_pixelToMetreScale;
    b2CircleShape circle;
    circle.m_radius = radius * s;
    // The circle is centred on its own origin and the transform carries it to the place in metres.
    // A refused region reports 0, the same as one that removed no particles.
    return m_particles.DestroyParticlesInShape(circle, b2Transform(b2Vec2(x * s, y * s), b2Rot(0.0f)));
}

int32_t CPhysicsWorld::DeleteParticleBoxRegion(float x, float y, float halfWidth, float halfHeight) {
    if (!Physics_CheckFinite("a region's centre or extents", x, y, halfWidth, halfHeight)) return 0;
    float s = m_pixelToMetreScale;
    b2PolygonShape box;
    // SetAsBox takes half extents, so a halfWidth of 10 covers 20 pixels.
    box.SetAsBox(halfWidth * s, halfHeight * s);
    return m_particles.DestroyParticlesInShape(box, b2Transform(b2Vec2(x * s, y * s), b2Rot(0.0f)));
}

void CPhysicsWorld::DeleteParticlePolyRegion(const float* points, int32_t count) {
    b2Vec2 corners[b2_maxPolygonVertices];
    // `count` is in corners, each an x, y pair of floats. Corners past the eighth are ignored: a
    // count of 10 reads the first 16 floats. The limit also keeps the loop inside `corners`.
    int32_t n = std::min(count, b2_maxPolygonVertices);
    for (int32_t i = 0; i < n; ++i)
        corners[i].Set(points[2 * i] * m_pixelToMetreScale, points[2 * i + 1] * m_pixelToMetreScale);
    if (!Physics_Check(Physics_PolygonPointsUsable(corners, n),
                       "a region's polygon needs 3 to 8 finite points around an area")) {
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(corners, n);
    b2Transform identity;
    // The corners are already world positions in metres, so the shape must not be moved or turned
    // again.
    identity.SetIdentity();
    m_particles.DestroyParticlesInShape(polygon, identity);
}

void CPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags) {
    if (index >= 0 && index < m_particles.Count()) m_particles.SetFlags(index, flags);
}

void CPhysicsWorld::SetParticleCategoryFlags(int32_t category, uint32_t flags) {
    for (int32_t i = 0; i < m_particles.Count(); ++i) {
        // Category 0 stands for all particles. User data is cast back to the signed type the
        // category was given in, so that negative categories compare equal.
        if (category == 0 || static_cast<int32_t>(m_particles.UserData(i)) == category)
            m_particles.SetFlags(i, flags);
    }
}

void CPhysicsWorld::SetParticleGroupFlags(int32_t index, uint32_t flags) {
    // Replaces the group's whole set of flags, so bits to be kept must be passed in again. The
    // flags of its particles are not touched.
    if (CParticleGroup* group = GetParticleGroup(index); group != nullptr) group->m_groupFlags = flags;
}

uint32_t CPhysicsWorld::GetParticleGroupFlags(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? group->m_groupFlags : 0;
}

// ---------------------------------------------------------------------------------------------
// Particle records in buffers

void CPhysicsWorld::GetParticleData(IBuffer* buffer, uint32_t fields, int32_t start, int32_t end) {
    int32_t count = m_particles.Count();
    // `end` is exclusive and may equal the count, while `start` must name an existing particle. An
    // empty system therefore writes nothing, and a refused range leaves the buffer untouched.
    if (start < 0 || start >= count || end < start || end > count) return;
    int32_t position = buffer->m_Tell;
    float s = m_pixelToMetreScale;
    // Values follow each other in the order of the tests below, and a field not asked for leaves
    // no gap. Flags with position give three values per particle: one U32 and two F32. A reader
    // has to use the same mask.
    for (int32_t i = start; i < end; ++i) {
        if ((fields & PARTICLE_DATA_FLAGS) != 0) WriteTyped(buffer, eBuffer_U32, m_particles.Flags(i));
        if ((fields & PARTICLE_DATA_POSITION) != 0) {
            // Dividing by the scale turns metres back into pixels: 5 at scale 0.1 gives 50.
            WriteTyped(buffer, eBuffer_F32, m_particles.Position(i).x / s);
            WriteTyped(buffer, eBuffer_F32, m_particles.Position(i).y / s);
        }
        if ((fields & PARTICLE_DATA_VELOCITY) != 0) {
            WriteTyped(buffer, eBuffer_F32, m_particles.Velocity(i).x / s);
            WriteTyped(buffer, eBuffer_F32, m_particles.Velocity(i).y / s);
        }
        if ((fields & PARTICLE_DATA_COLOUR) != 0) {
            const SParticleColour& c = m_particles.Colour(i);
            // Here alpha is the top byte, then red, green and blue, whereas DrawParticles puts red
            // lowest. Red 255, green 128, blue 0 and alpha 255 give 0xFFFF8000 here and 0xFF0080FF
            // there.
            WriteTyped(
                buffer, eBuffer_U32,
                static_cast<double>(uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b));
        }
        if ((fields & PARTICLE_DATA_CATEGORY) != 0)
            WriteTyped(buffer, eBuffer_S32, static_cast<int32_t>(m_particles.UserData(i)));
    }
    // Goes back to where writing began, so the caller can read the records straight away; writing
    // on without a seek would overwrite them.
    buffer->Seek(eBuffer_Start, position);
}

void CPhysicsWorld::GetParticleData(IBuffer* buffer, uint32_t fields) {
    GetParticleData(buffer, fields, 0, m_particles.Count());
}

void CPhysicsWorld::GetParticleDataParticle(int32_t index, IBuffer* buffer, uint32_t fields) {
    // A range of one particle. The range test catches bad indices: -1 gives a negative start, and
    // an index equal to the count is not below it.
    GetParticleData(buffer, fields, index, index + 1);
}

void CPhysicsWorld::GetParticleDataGroup(int32_t index, IBuffer* buffer, uint32_t fields) {
    // The group's particles lie side by side in the system, with m_last one past the final one, as
    // the exclusive `end` requires.
    if (const CParticleGroup* group = GetParticleGroup(index); group != nullptr)
        GetParticleData(buffer, fields, group->m_first, group->m_last);
}

// ---------------------------------------------------------------------------------------------
// Group readings

int32_t CPhysicsWorld::GetParticleGroupCount(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    // A missing group reads as 0 here and in the readings below, which looks the same as a real
    // value of 0.
    return group != nullptr ? group->Count() : 0;
}

float CPhysicsWorld::GetParticleGroupMass(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? m_particles.GroupStats(group).mass : 0.0f;
}

float CPhysicsWorld::GetParticleGroupInertia(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? m_particles.GroupStats(group).inertia : 0.0f;
}

float CPhysicsWorld::GetParticleGroupCentreX(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    // The centre comes from the group's statistics in metres and is returned in pixels.
    // GetParticleGroupX reads the origin of the group's transform instead, so the two can differ.
    return group != nullptr ? m_particles.GroupStats(group).centre.x / m_pixelToMetreScale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupCentreY(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? m_particles.GroupStats(group).centre.y / m_pixelToMetreScale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupVelocityX(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? m_particles.GroupStats(group).linearVelocity.x / m_pixelToMetreScale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupVelocityY(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? m_particles.GroupStats(group).linearVelocity.y / m_pixelToMetreScale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupOmega(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    // Radians per second become degrees per second, with the sign kept: pi gives 180.
    return group != nullptr ? m_particles.GroupStats(group).angularVelocity * kDegreesPerRadian : 0.0f;
}

float CPhysicsWorld::GetParticleGroupX(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? group->m_transform.p.x / m_pixelToMetreScale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupY(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? group->m_transform.p.y / m_pixelToMetreScale : 0.0f;
}

float CPhysicsWorld::GetParticleGroupAngle(int32_t index) const {
    const CParticleGroup* group = GetParticleGroup(index);
    return group != nullptr ? group->m_transform.q.GetAngle() * kDegreesPerRadian : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

// A particle without flags passes any type mask; others need at least one bit in common. Flags 6
// pass mask 4 but not mask 1. Category 0 accepts all categories.
bool Selected(const CParticleSystem& particles, int32_t i, uint32_t typeMask, int32_t category) {
    uint32_t flags = particles.Flags(i);
    return (flags == 0 || (flags & typeMask) != 0) &&
           (category == 0 || static_cast<int32_t>(particles.UserData(i)) == category);
}

// Sizes the vertex memory for both drawing methods, so it must use the same test as their fill
// loops; otherwise they would write past the end or leave vertices unset.
int32_t CountSelected(const CParticleSystem& particles, uint32_t typeMask, int32_t category) {
    int32_t count = 0;
    for (int32_t i = 0; i < particles.Count(); ++i)
        count += Selected(particles, i, typeMask, category) ? 1 : 0;
    return count;
}

}  // namespace

// Draws the chosen particles unscaled and unturned, each in its own colour, in as many batches as
// the vertex limit requires.
void CPhysicsWorld::DrawParticles(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t subimage) {
    ParticleQuad quad;
    if (!QuadOf(sprite, subimage, quad)) return;
    int32_t remaining = CountSelected(m_particles, typeMask, category) * kQuadVertices;
    // Rounds the limit down to whole quads, so that no quad is split between two batches: a limit
    // of 1000 gives 996.
    int32_t batch = Graphics::GetMaxDynamicVertexCount() / kQuadVertices * kQuadVertices;
    float s = m_pixelToMetreScale;
    // Kept outside the batch loop, so each batch goes on from the particle after the last one
    // drawn.
    int32_t next = 0;
    while (remaining > 0) {
        int32_t vertices = std::min(remaining, batch);
        auto* v = static_cast<Vertex24*>(
            Graphics::AllocVerts(ePrimType_TriangleList, quad.texture, kVertexFormat24, vertices));
        // Runs until the batch is full and has no test against the particle count. It relies on
        // CountSelected having found exactly as many particles as are drawn, so the particles must
        // not change in between.
        for (int32_t filled = 0; filled < vertices; ++next) {
            if (!Selected(m_particles, next, typeMask, category)) continue;
            b2Vec2 p = m_particles.Position(next);
            float x = p.x / s + quad.left, y = p.y / s + quad.top;
            const SParticleColour& c = m_particles.Colour(next);
            int32_t alpha = AlphaByte(static_cast<float>(c.a) / 255.0f * 255.0f);
            uint32_t colour =
                c.r | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | static_cast<uint32_t>(alpha) << 24;
            b2Vec2 corners[4] = {
                {x, y}, {x + quad.width, y}, {x + quad.width, y + quad.height}, {x, y + quad.height}};
            PutQuad(v + filled, corners, colour, quad);
            filled += kQuadVertices;
        }
        remaining -= vertices;
    }
}

// Draws the chosen particles with one scale, angle, colour and alpha for all, in place of their
// own colours.
void CPhysicsWorld::DrawParticlesExt(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t subimage,
                                     float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    ParticleQuad quad;
    if (!QuadOf(sprite, subimage, quad)) return;
    int32_t count = CountSelected(m_particles, typeMask, category);
    // With nothing to draw, no vertices are requested.
    if (count == 0) return;
    auto* v = static_cast<Vertex24*>(
        Graphics::AllocVerts(ePrimType_TriangleList, quad.texture, kVertexFormat24, count * kQuadVertices));
    // Keeps the low 24 bits of the colour and puts alpha in the top byte: 0x0000FF at alpha 0.5
    // gives 0x7F0000FF.
    uint32_t device = (colour & 0xFFFFFF) | static_cast<uint32_t>(AlphaByte(alpha * 255.0f)) << 24;
    // The offsets are relative to the particle, so scaling keeps the sprite's origin on it. A left
    // of -8 and width of 16 at xscale 2 span -16 to 16, and a negative scale mirrors the image.
    float x0 = quad.left * xscale, y0 = quad.top * yscale;
    float x1 = x0 + quad.width * xscale, y1 = y0 + quad.height * yscale;
    b2Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // The angle is in radians. With y growing downwards, a positive one turns the quad
    // anticlockwise on screen: at pi/2 the corner (1, 0) goes to (0, -1). Both new coordinates are
    // worked out before Set stores them, so the old x is still used for y.
    if (std::fabs(angle) >= kFlatAngle) {
        float c = cosf(angle), sn = sinf(angle);
        for (b2Vec2& corner : corners)
            corner.Set(c * corner.x + sn * corner.y, -sn * corner.x + c * corner.y);
    }
    float s = m_pixelToMetreScale;
    int32_t filled = 0;
    for (int32_t i = 0; i < m_particles.Count(); ++i) {
        if (!Selected(m_particles, i, typeMask, category)) continue;
        b2Vec2 p(m_particles.Position(i).x / s, m_particles.Position(i).y / s);
        // Scaling and turning were done once above, so each particle only adds its position in
        // pixels.
        b2Vec2 placed[4] = {p + corners[0], p + corners[1], p + corners[2], p + corners[3]};
        PutQuad(v + filled, placed, device, quad);
        filled += kQuadVertices;
    }
}
