/*
 * Simulates particles that keep their distance from one another and are pushed out of Box2D
 * fixtures. Particle data lies in parallel arrays under one index, and a group is the half-open
 * range from m_first to m_last in them, so code that moves particles must move every array and
 * remap the groups. Destroying only sets the zombie flag; Step drops flagged particles at its end,
 * so until then indexes change only when JoinGroups reorders the arrays. Within a step, gravity,
 * spacing, movement and fixture pushes run in that order.
 */
#include "runner/physics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

// Most particles one system holds, and most grid points a group's shape is sampled on: a
// shape far larger than its particles (or a tiny radius) would otherwise take the memory and
// time of the whole game.
constexpr int32_t kMostParticles = 1 << 20;
constexpr int64_t kMostGroupSamples = int64_t{1} << 22;
// Share of the overlap of two neighbours taken away at each step.
constexpr float kSpacingShare = 0.5f;
// Particles farther out than this many cells (or not at a finite place) take no part in the
// spacing: their cells would not fit the grid's keys.
constexpr float kFarthestCell = 1.0e9f;

// Wall particles stay put but still push others away in SolveSpacing; zombies only wait for
// Compact.
bool Moves(uint32_t flags) {
    return (flags & (PARTICLE_FLAG_WALL | PARTICLE_FLAG_ZOMBIE)) == 0;
}

float Cross(const b2Vec2& a, const b2Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// The closest point of segment [a, b] to p.
b2Vec2 ClosestOnSegment(const b2Vec2& a, const b2Vec2& b, const b2Vec2& p) {
    b2Vec2 e = b - a;
    float length = b2Dot(e, e);
    // The projection is clamped to the segment, and a segment of no length gives its point a. For
    // a = (0, 0), b = (4, 0), p = (6, 3), t is 24 / 16 = 1.5, clamped to 1, so the answer is b.
    float t = length > 0.0f ? std::clamp(b2Dot(p - a, e) / length, 0.0f, 1.0f) : 0.0f;
    return a + t * e;
}

// How far the point lies outside the shape's child (negative inside), and the direction out,
// both in the shape's frame. False when the shape has no surface to push from.
bool Separation(const b2Shape* shape, int32_t child, const b2Vec2& p, float& separation, b2Vec2& normal) {
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            b2Vec2 d = p - circle->m_p;
            float length = d.Length();
            // A point exactly on the centre has no direction out, so a fixed one is used to avoid
            // dividing by zero.
            normal = length > 0.0f ? (1.0f / length) * d : b2Vec2(0.0f, -1.0f);
            separation = length - circle->m_radius;
            return true;
        }
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            int32_t best = 0;
            float most = -b2_maxFloat;
            for (int32_t i = 0; i < polygon->m_count; ++i) {
                float s = b2Dot(polygon->m_normals[i], p - polygon->m_vertices[i]);
                if (s > most) {
                    most = s;
                    best = i;
                }
            }
            // The point is inside every face plane, so the largest, least negative distance
            // belongs to the nearest face. In a square reaching from -1 to 1, the point (0.5, 0)
            // gives -0.5 for the right face and is pushed out that way.
            if (most <= 0.0f) {
                separation = most - polygon->m_radius;
                normal = polygon->m_normals[best];
                return true;
            }
            // Outside, a plane distance falls short near corners, so the true nearest boundary
            // point is searched. For the same square and the point (2, 2) both planes say 1, while
            // the corner (1, 1) is about 1.41 away and the push is diagonal.
            float nearest = b2_maxFloat;
            for (int32_t i = 0; i < polygon->m_count; ++i) {
                b2Vec2 q = ClosestOnSegment(polygon->m_vertices[i],
                                            polygon->m_vertices[i + 1 < polygon->m_count ? i + 1 : 0], p);
                float d = b2Distance(p, q);
                if (d < nearest) {
                    nearest = d;
                    normal = d > 0.0f ? (1.0f / d) * (p - q) : polygon->m_normals[best];
                }
            }
            separation = nearest - polygon->m_radius;
            return true;
        }
        case b2Shape::e_edge:
        case b2Shape::e_chain: {
            // Both kinds are handled as one segment; a chain supplies the one that `child` names.
            b2EdgeShape edge;
            if (shape->GetType() == b2Shape::e_chain) {
                static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
            } else {
                edge = *static_cast<const b2EdgeShape*>(shape);
            }
            b2Vec2 q = ClosestOnSegment(edge.m_vertex1, edge.m_vertex2, p);
            float d = b2Distance(p, q);
            if (d > 0.0f) {
                // The normal points to whichever side the particle is on, so an edge pushes from
                // both sides.
                normal = (1.0f / d) * (p - q);
            } else {
                // On the segment itself no side can be told, so a perpendicular is taken: (0, 0)
                // to (2, 0) gives (0, -1). An edge too short to normalize has no perpendicular and
                // is reported as having no surface.
                b2Vec2 e = edge.m_vertex2 - edge.m_vertex1;
                normal = b2Vec2(e.y, -e.x);
                if (normal.Normalize() == 0.0f) return false;
            }
            separation = d - edge.m_radius;
            return true;
        }
        default:
            return false;
    }
}

class FixtureGather : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        if (!fixture->IsSensor()) fixtures.push_back(fixture);
        // True keeps the query going, so all fixtures overlapping the box are gathered, not just
        // the first.
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

int64_t CellKey(int32_t x, int32_t y) {
    // The cast to unsigned keeps a negative y from spreading its sign bits over x: the cell (1,
    // -1) becomes 0x00000001FFFFFFFF.
    return static_cast<int64_t>(x) << 32 ^ static_cast<uint32_t>(y);
}

}  // namespace

CParticleSystem::~CParticleSystem() {
    // The system owns its groups; JoinGroups and DestroyGroup delete theirs after taking them off
    // this list.
    for (CParticleGroup* group : m_groups) delete group;
}

float CParticleSystem::ParticleMass() const {
    float stride = kParticleStride * Diameter();
    // Each particle stands for one square of the group grid: density 2 and a stride of 0.5 give a
    // mass of 0.5.
    return m_density * stride * stride;
}

// The only place where the five arrays grow, which keeps them equally long.
void CParticleSystem::Append(const SParticleDef& def) {
    m_flags.push_back(def.flags);
    m_positions.push_back(def.position);
    m_velocities.push_back(def.velocity);
    m_colours.push_back(def.colour);
    m_userData.push_back(def.userData);
}

int32_t CParticleSystem::CreateParticle(const SParticleDef& def) {
    // A maximum of 0 or less means no limit of the system's own. Zombies still count towards both
    // limits until Compact removes them.
    if ((m_maxCount > 0 && Count() >= m_maxCount) || Count() >= kMostParticles) return -1;
    Append(def);
    return Count() - 1;
}

void CParticleSystem::DestroyParticle(int32_t index) {
    if (index < 0 || index >= Count()) return;
    // Removing the entry at once would shift the later indexes and the group ranges, so it is only
    // marked.
    m_flags[static_cast<size_t>(index)] |= PARTICLE_FLAG_ZOMBIE;
}

int32_t CParticleSystem::DestroyParticlesInShape(const b2Shape& shape, const b2Transform& xf) {
    int32_t destroyed = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        uint32_t& flags = m_flags[static_cast<size_t>(i)];
        // Particles already marked are passed over, so the answer counts only those newly
        // destroyed.
        if ((flags & PARTICLE_FLAG_ZOMBIE) != 0 || !shape.TestPoint(xf, m_positions[static_cast<size_t>(i)]))
            continue;
        flags |= PARTICLE_FLAG_ZOMBIE;
        ++destroyed;
    }
    return destroyed;
}

CParticleGroup* CParticleSystem::CreateGroup(const SParticleGroupDef& def) {
    auto* group = new CParticleGroup();
    // The group starts as an empty range at the end of the arrays, and it is returned that way
    // when there is no shape or too large a grid.
    group->m_first = group->m_last = Count();
    group->m_groupFlags = def.groupFlags;
    group->m_transform.Set(def.position, def.angle);
    group->m_strength = def.strength;
    group->m_destroyAutomatically = def.destroyAutomatically;
    group->m_userData = def.userData;
    m_groups.push_back(group);
    if (def.shape == nullptr) return group;

    float stride = kParticleStride * Diameter();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    def.shape->ComputeAABB(&box, identity, 0);
    // Grid points are multiples of the stride in the shape's own frame, rounded outwards to cover
    // the box. With a stride of 0.5, bounds of -1.2 and 1.2 give columns -3 to 3; the outer two,
    // at -1.5 and 1.5, are then turned away by the tests below.
    auto x0 = static_cast<int64_t>(std::floor(box.lowerBound.x / stride));
    auto y0 = static_cast<int64_t>(std::floor(box.lowerBound.y / stride));
    auto x1 = static_cast<int64_t>(std::ceil(box.upperBound.x / stride));
    auto y1 = static_cast<int64_t>(std::ceil(box.upperBound.y / stride));
    if (x1 < x0 || y1 < y0 || (x1 - x0 + 1) * (y1 - y0 + 1) > kMostGroupSamples) return group;
    for (int64_t j = y0; j <= y1; ++j) {
        float y = static_cast<float>(j) * stride;
        if (y >= box.upperBound.y) break;
        for (int64_t i = x0; i <= x1; ++i) {
            float x = static_cast<float>(i) * stride;
            if (x >= box.upperBound.x) break;
            b2Vec2 local(x, y);
            if (!def.shape->TestPoint(identity, local)) continue;
            // Ends only this row, but the rows after it meet the same limit, so nothing more is
            // added and the group keeps what it has.
            if ((m_maxCount > 0 && Count() >= m_maxCount) || Count() >= kMostParticles) break;
            SParticleDef particle;
            particle.flags = def.flags;
            particle.position = b2Mul(group->m_transform, local);
            // The spin adds a velocity at right angles to the offset from the group's position: an
            // angular velocity of 2 and an offset of (1, 0) add (0, 2).
            particle.velocity =
                def.linearVelocity + b2Cross(def.angularVelocity, particle.position - def.position);
            particle.colour = def.colour;
            particle.userData = def.userData;
            Append(particle);
        }
    }
    // Nothing else appends during the loop, so the range from m_first to here is exactly the
    // group's particles.
    group->m_last = Count();
    return group;
}

// Swaps the neighbouring blocks [start, mid) and [mid, end) in all arrays and shifts the groups
// along. With 2, 5 and 9, index 2 moves to 6 and index 5 to 2. A group must not straddle a block
// border, because only its first index is mapped and its count is kept.
void CParticleSystem::RotateBuffer(int32_t start, int32_t mid, int32_t end) {
    if (start == mid || mid == end) return;
    auto rotate = [start, mid, end](auto& store) {
        std::rotate(store.begin() + start, store.begin() + mid, store.begin() + end);
    };
    rotate(m_flags);
    rotate(m_positions);
    rotate(m_velocities);
    rotate(m_colours);
    rotate(m_userData);
    auto moved = [start, mid, end](int32_t i) {
        if (i < start || i >= end) return i;
        return i < mid ? i + (end - mid) : i - (mid - start);
    };
    for (CParticleGroup* group : m_groups) {
        if (group->m_first >= end || group->m_last <= start) continue;
        int32_t count = group->Count();
        group->m_first = moved(group->m_first);
        group->m_last = group->m_first + count;
    }
}

void CParticleSystem::JoinGroups(CParticleGroup* a, CParticleGroup* b) {
    if (a == nullptr || b == nullptr || a == b) return;
    // Brings b directly behind a, so that one range can cover both. With a = [0, 3) and b = [5,
    // 9), b moves to [3, 7), the two particles between them go to [7, 9), and a becomes [0, 7).
    if (b->m_first >= a->m_last) {
        RotateBuffer(a->m_last, b->m_first, b->m_last);
    } else {
        // Here b lies before a and is carried over it: b = [0, 2) and a = [4, 7) end as [5, 7) and
        // [2, 5), so a becomes [2, 7).
        RotateBuffer(b->m_first, b->m_last, a->m_last);
    }
    a->m_last = b->m_last;
    a->m_groupFlags |= b->m_groupFlags;
    m_groups.erase(std::find(m_groups.begin(), m_groups.end(), b));
    // The pointer to b is invalid after the call; of its settings only the group flags were
    // merged.
    delete b;
}

void CParticleSystem::DestroyGroup(CParticleGroup* group) {
    // The particles stay in the arrays as zombies until Compact, while the group object is gone at
    // once.
    for (int32_t i = group->m_first; i < group->m_last; ++i) DestroyParticle(i);
    m_groups.erase(std::find(m_groups.begin(), m_groups.end(), group));
    delete group;
}

// Takes two passes, since inertia and spin are measured around the centre and mean velocity that
// the first pass finds. All particles weigh the same, so plain averages serve.
SParticleGroupStats CParticleSystem::GroupStats(const CParticleGroup* group) const {
    SParticleGroupStats stats;
    float m = ParticleMass();
    int32_t live = 0;
    for (int32_t i = group->m_first; i < group->m_last; ++i) {
        if ((Flags(i) & PARTICLE_FLAG_ZOMBIE) != 0) continue;
        stats.centre += Position(i);
        stats.linearVelocity += Velocity(i);
        ++live;
    }
    // Without live particles the default values are answered, which avoids dividing by zero.
    if (live == 0) return stats;
    stats.mass = m * static_cast<float>(live);
    stats.centre *= 1.0f / static_cast<float>(live);
    stats.linearVelocity *= 1.0f / static_cast<float>(live);
    float angularMomentum = 0.0f;
    for (int32_t i = group->m_first; i < group->m_last; ++i) {
        if ((Flags(i) & PARTICLE_FLAG_ZOMBIE) != 0) continue;
        b2Vec2 r = Position(i) - stats.centre;
        stats.inertia += m * b2Dot(r, r);
        angularMomentum += m * Cross(r, Velocity(i) - stats.linearVelocity);
    }
    // A lone particle sits on its own centre and has no inertia, so its angular velocity keeps the
    // default. Two of mass 1 at (1, 0) and (-1, 0) with velocities (0, 2) and (0, -2) give 4 / 2 =
    // 2.
    if (stats.inertia > 0.0f) stats.angularVelocity = angularMomentum / stats.inertia;
    return stats;
}

void CParticleSystem::Step(b2World* world, float dt) {
    if (Count() == 0) return;
    // A step of no or negative length moves nothing but still reaches Compact.
    if (dt > 0.0f) {
        b2Vec2 gravity = m_gravityScale * world->GetGravity();
        for (int32_t i = 0; i < Count(); ++i) {
            if (Moves(m_flags[static_cast<size_t>(i)])) m_velocities[static_cast<size_t>(i)] += dt * gravity;
        }
        SolveSpacing();
        for (int32_t i = 0; i < Count(); ++i) {
            if (Moves(m_flags[static_cast<size_t>(i)]))
                m_positions[static_cast<size_t>(i)] += dt * m_velocities[static_cast<size_t>(i)];
        }
        // Runs after the movement, so that particles carried into a shape are pushed out within
        // the same step.
        SolveFixtures(world, dt);
    }
    Compact();
}

void CParticleSystem::SolveSpacing() {
    // Neighbours rest a group's grid spacing apart: closer ones are moved apart and their
    // approach is slowed by the damping.
    float rest = kParticleStride * Diameter();
    // Written as a negation so that a spacing that is not a number leaves too, before it is
    // divided by.
    if (!(rest > 0.0f)) return;
    std::unordered_multimap<int64_t, int32_t> cells;
    cells.reserve(static_cast<size_t>(Count()));
    auto cellOf = [rest](const b2Vec2& p) {
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(std::floor(p.x / rest)),
                                           static_cast<int32_t>(std::floor(p.y / rest)));
    };
    // A position that is not a number fails the comparisons and is left out. The limit also keeps
    // the neighbour cells, one further out, within 32 bits.
    auto usable = [this, rest](int32_t i) {
        const b2Vec2& p = m_positions[static_cast<size_t>(i)];
        return (m_flags[static_cast<size_t>(i)] & PARTICLE_FLAG_ZOMBIE) == 0 &&
               std::fabs(p.x / rest) < kFarthestCell && std::fabs(p.y / rest) < kFarthestCell;
    };
    // Particles are filed by cell once, before any pair is pushed apart.
    for (int32_t i = 0; i < Count(); ++i) {
        if (!usable(i)) continue;
        auto [cx, cy] = cellOf(m_positions[static_cast<size_t>(i)]);
        cells.emplace(CellKey(cx, cy), i);
    }
    // Damping above 1 would turn the approach into a rebound, and below 0 it would speed it up.
    float damping = std::clamp(m_damping, 0.0f, 1.0f);
    for (int32_t i = 0; i < Count(); ++i) {
        if (!usable(i)) continue;
        uint32_t flagsI = m_flags[static_cast<size_t>(i)];
        auto [cx, cy] = cellOf(m_positions[static_cast<size_t>(i)]);
        // Cells are as wide as the rest distance, so two particles closer than that lie in the
        // same or in touching cells, and nine look-ups suffice.
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                auto range = cells.equal_range(CellKey(cx + dx, cy + dy));
                for (auto it = range.first; it != range.second; ++it) {
                    int32_t j = it->second;
                    if (j <= i) continue;  // each pair once
                    bool movesI = Moves(flagsI), movesJ = Moves(m_flags[static_cast<size_t>(j)]);
                    if (!movesI && !movesJ) continue;
                    b2Vec2& pi = m_positions[static_cast<size_t>(i)];
                    b2Vec2& pj = m_positions[static_cast<size_t>(j)];
                    b2Vec2 d = pj - pi;
                    float distance = d.Length();
                    // Particles at the very same place have no direction to part in and are left
                    // as they are.
                    if (distance >= rest || distance <= 0.0f) continue;
                    b2Vec2 n = (1.0f / distance) * d;
                    // Two moving particles share the push equally; beside a wall particle the
                    // moving one takes all of it.
                    float shareI = movesI && movesJ ? 0.5f : (movesI ? 1.0f : 0.0f);
                    // With a rest distance of 1 and particles 0.6 apart, the push is 0.5 * 0.4 =
                    // 0.2. Each moves by 0.1, which leaves them 0.8 apart.
                    float push = kSpacingShare * (rest - distance);
                    pi -= (push * shareI) * n;
                    pj += (push * (1.0f - shareI)) * n;
                    b2Vec2& vi = m_velocities[static_cast<size_t>(i)];
                    b2Vec2& vj = m_velocities[static_cast<size_t>(j)];
                    float approach = b2Dot(vj - vi, n);
                    // Negative means closing in; particles already parting keep their velocities.
                    if (approach >= 0.0f) continue;
                    // With an approach of -2 and damping of 0.5, slowed is -1: both velocities
                    // change by 0.5 along n, in opposite directions, and the approach becomes -1.
                    float slowed = damping * approach;
                    vi += (slowed * shareI) * n;
                    vj -= (slowed * (1.0f - shareI)) * n;
                }
            }
        }
    }
}

void CParticleSystem::SolveFixtures(b2World* world, float) {
    FixtureGather gather;
    for (int32_t i = 0; i < Count(); ++i) {
        if (!Moves(m_flags[static_cast<size_t>(i)])) continue;
        b2Vec2& p = m_positions[static_cast<size_t>(i)];
        b2Vec2& v = m_velocities[static_cast<size_t>(i)];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        b2AABB box;
        box.lowerBound = p - b2Vec2(m_radius, m_radius);
        box.upperBound = p + b2Vec2(m_radius, m_radius);
        // One gatherer serves all particles, so the previous particle's fixtures have to go first.
        gather.fixtures.clear();
        world->QueryAABB(&gather, box);
        for (b2Fixture* fixture : gather.fixtures) {
            const b2Body* body = fixture->GetBody();
            const b2Transform& xf = body->GetTransform();
            const b2Shape* shape = fixture->GetShape();
            for (int32_t child = 0; child < shape->GetChildCount(); ++child) {
                float separation = 0.0f;
                b2Vec2 normal(0.0f, 0.0f);
                // The position is brought into the body's frame anew for each child, since an
                // earlier push may have moved p.
                if (!Separation(shape, child, b2MulT(xf, p), separation, normal) || separation >= m_radius)
                    continue;
                // A direction is only rotated; the body's position must not be added to it.
                b2Vec2 n = b2Mul(xf.q, normal);
                // Puts the centre one radius from the surface: with radius 0.5 and separation 0.2
                // the particle moves 0.3.
                p += (m_radius - separation) * n;
                // Measured against the body's velocity at that point, so a moving body sweeps
                // particles along. Only the part heading inwards is removed, sliding is kept, and
                // the body itself feels nothing.
                b2Vec2 relative = v - body->GetLinearVelocityFromWorldPoint(p);
                float inward = b2Dot(relative, n);
                if (inward < 0.0f) v -= inward * n;
            }
        }
    }
}

void CParticleSystem::Compact() {
    bool any = false;
    for (uint32_t flags : m_flags) any = any || (flags & PARTICLE_FLAG_ZOMBIE) != 0;
    if (!any) return;
    int32_t count = Count();
    // Entry i holds the number of live particles before i. The extra entry is needed because a
    // group's m_last may equal the count.
    std::vector<int32_t> newIndex(static_cast<size_t>(count) + 1);
    int32_t live = 0;
    for (int32_t i = 0; i < count; ++i) {
        newIndex[static_cast<size_t>(i)] = live;
        if ((m_flags[static_cast<size_t>(i)] & PARTICLE_FLAG_ZOMBIE) != 0) continue;
        // live never exceeds i, so copying downwards in order overwrites only entries that have
        // been dealt with.
        if (live != i) {
            m_flags[static_cast<size_t>(live)] = m_flags[static_cast<size_t>(i)];
            m_positions[static_cast<size_t>(live)] = m_positions[static_cast<size_t>(i)];
            m_velocities[static_cast<size_t>(live)] = m_velocities[static_cast<size_t>(i)];
            m_colours[static_cast<size_t>(live)] = m_colours[static_cast<size_t>(i)];
            m_userData[static_cast<size_t>(live)] = m_userData[static_cast<size_t>(i)];
        }
        ++live;
    }
    newIndex[static_cast<size_t>(count)] = live;
    for (CParticleGroup* group : m_groups) {
        // For live, zombie, live, live the table is 0, 1, 1, 2, 3, so a group [1, 4) becomes [1,
        // 3). A group whose particles are all gone becomes an empty range and stays in the list.
        group->m_first = newIndex[static_cast<size_t>(group->m_first)];
        group->m_last = newIndex[static_cast<size_t>(group->m_last)];
    }
    m_flags.resize(static_cast<size_t>(live));
    m_positions.resize(static_cast<size_t>(live));
    m_velocities.resize(static_cast<size_t>(live));
    m_colours.resize(static_cast<size_t>(live));
    m_userData.resize(static_cast<size_t>(live));
}
