#include "runner/physics/physics_body.h"

#include <map>
#include <memory>

namespace {
std::map<int32_t, std::unique_ptr<CPhysicsFixture>> g_fixtures;
int32_t g_nextFixtureId = 0;
}  // namespace

CPhysicsFixture* CPhysicsFixtureFactory::CreateFixture() {
    auto fixture = std::make_unique<CPhysicsFixture>();
    fixture->m_id = g_nextFixtureId++;
    CPhysicsFixture* made = fixture.get();
    g_fixtures[made->m_id] = std::move(fixture);
    return made;
}

void CPhysicsFixtureFactory::DestroyFixture(int32_t id) {
    g_fixtures.erase(id);
}
