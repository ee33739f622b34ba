// The physics room of PhysicsTest drawn on the headless context: the renderer's test set-up
// (a known screen and view, pixels read back, pages made from pixels) around each test.
#pragma once

#include "runner/platform/memory_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/sprite_table.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/render_fixture.h"

namespace physics_test {

// The renderer's fixture, started and stopped by another test.
class RenderScope : public RenderTest {
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    using RenderTest::ClearScreen;
    using RenderTest::MakePage;
    using RenderTest::PixelAt;
};

class PhysicsDrawTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        m_render.Start();
    }
    void TearDown() override {
        m_render.Stop();
        PhysicsTest::TearDown();
    }

    // A one-frame sprite of a plain square page, with its origin.
    CSprite& SquareSprite(int32_t size, int32_t originX, int32_t originY) {
        std::vector<uint32_t> pixels(static_cast<size_t>(size * size), Rgba(255, 255, 255));
        m_entry = ZVTPageEntry{0,
                               0,
                               static_cast<int16_t>(size),
                               static_cast<int16_t>(size),
                               0,
                               0,
                               static_cast<int16_t>(size),
                               static_cast<int16_t>(size),
                               static_cast<int16_t>(size),
                               static_cast<int16_t>(size),
                               static_cast<int16_t>(m_render.MakePage(pixels, size, size))};
        m_sprite.m_numFrames = 1;
        m_sprite.m_frames = static_cast<ZVTPageEntry**>(
            MemoryManager::Alloc(sizeof(ZVTPageEntry*), __FILE__, __LINE__, true));  // the sprite frees it
        m_sprite.m_frames[0] = &m_entry;
        m_sprite.m_xOrigin = originX;
        m_sprite.m_yOrigin = originY;
        return m_sprite;
    }

    RenderScope m_render;
    ZVTPageEntry m_entry{};
    CSprite m_sprite;
};

}  // namespace physics_test
