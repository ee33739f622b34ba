// The instance forms of sprite drawing: an instance's sprite drawn as the instance is set up
// (position, frame, scale, angle, blend and alpha), or untransformed for the simple form.
#include <cmath>

#include "runner/core/profiler.h"
#include "runner/object/instance.h"
#include "runner/platform/console.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr float kPi = 3.1415927f;

// Maps the image index to a frame from 0 to count - 1: truncated toward zero, then wrapped both
// ways. With 4 frames, 7.9 gives 3, and -1.5 gives -1, then 3. The count must be above zero for
// the remainder, which both callers check first.
int32_t InstanceFrame(CInstance* instance, int32_t count) {
    float image = instance->GetImageIndex();
    // The range test keeps the cast defined: NaN fails it, and the upper bound rounds to
    // 2147483648 as a float, so every value let through fits an int32.
    int32_t frame = image > -2147483648.0f && image < 2147483647.0f ? static_cast<int32_t>(image) : 0;
    if (frame >= 0 && frame < count) return frame;  // the usual case, without the division
    frame %= count;
    return frame < 0 ? frame + count : frame;
}

const char* NameOf(const CSprite* sprite) {
    return sprite->m_name != nullptr ? sprite->m_name : "";
}

// The skeleton draw with the instance's animation state.
class DrawingInstance {
public:
    explicit DrawingInstance(CInstance* instance) { CSkeletonSprite::ms_drawInstance = instance; }
    // Resets to null rather than to the previous pointer, so these scopes must not be nested.
    ~DrawingInstance() { CSkeletonSprite::ms_drawInstance = nullptr; }
    DrawingInstance(const DrawingInstance&) = delete;
    DrawingInstance& operator=(const DrawingInstance&) = delete;
};

}  // namespace

// Picks one path by sprite kind: vector, skeletal, enabled nine-slice, then a plain texture quad.
// The angle stays in degrees for the first three; only the texture call takes radians.
void CSprite::Draw(CInstance* instance) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_SpriteDraw);
    if (instance == nullptr || m_numFrames <= 0) return;
    float x = instance->i_x, y = instance->i_y;
    float xs = instance->i_imagescalex, ys = instance->i_imagescaley;
    if (m_type != SPRITE_TYPE_SKELETAL) {
        // Skeletal sprites skip this cull. The radius follows the larger axis scale, and fabs
        // keeps a mirrored scale from making it negative: radius 10 with scales -3 and 2 tests a
        // circle of 30.
        auto r = static_cast<float>(m_cullRadius);
        if (!Sprite_CircleVisible(x, y, std::fmax(std::fabs(xs * r), std::fabs(ys * r)))) return;
    }
    int32_t frame = InstanceFrame(instance, m_numFrames);
    float angle = instance->i_imageangle;
    uint32_t blend = instance->i_imageblend;
    float alpha = instance->i_imagealpha;
    if (m_type == SPRITE_TYPE_VECTOR) {
        DrawSWF(frame, static_cast<float>(m_xOrigin), static_cast<float>(m_yOrigin), x, y, xs, ys, angle,
                blend, alpha);
        return;
    }
    if (m_type == SPRITE_TYPE_SKELETAL) {
        DrawingInstance drawing(instance);
        // The skeleton gets the raw image index, not the wrapped frame.
        CSprite_DrawSkeleton(this, instance->GetImageIndex(), x, y, xs, ys, angle, blend, alpha);
        return;
    }
    if (m_nineSlice != nullptr && m_nineSlice->enabled) {
        m_nineSlice->Draw(x, y, static_cast<float>(m_width) * xs, static_cast<float>(m_height) * ys, angle,
                          blend, alpha, frame, this, false);
        return;
    }
    float radians = angle * kPi / 180.0f;
    if (m_frames != nullptr) {
        if (!GR_Texture_Draw(m_frames[frame], static_cast<float>(m_xOrigin), static_cast<float>(m_yOrigin), x,
                             y, xs, ys, radians, blend, alpha))
            dbg_csol->Output("Error attempting to draw sprite (3) %s\n", NameOf(this));
    } else {
        // Without m_frames the page comes from m_textures, with -1 for a missing entry; the draw
        // call still runs, and a false result is logged.
        int32_t page = m_textures != nullptr && frame < m_numTextures ? m_textures[frame] : -1;
        if (!GR_Texture_Draw(page, static_cast<float>(m_xOrigin), static_cast<float>(m_yOrigin), x, y, xs, ys,
                             radians, blend, alpha))
            dbg_csol->Output("Error attempting to draw sprite (4) %s\n", NameOf(this));
    }
}

void CSprite::DrawSimple(CInstance* instance) {
    SimpleQuadRun single(1);
    DrawSimple(instance, single);
}

void CSprite::DrawSimple(CInstance* instance, SimpleQuadRun& quads) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_SpriteDrawSimple);
    if (instance == nullptr) return;
    float x = instance->i_x, y = instance->i_y;
    // The simple form draws at scale 1, so the cull radius is used as it is. A culled instance
    // returns before the run is touched.
    if (m_type != SPRITE_TYPE_SKELETAL && !Sprite_CircleVisible(x, y, static_cast<float>(m_cullRadius)))
        return;
    if (m_numFrames <= 0) return;
    int32_t frame = InstanceFrame(instance, m_numFrames);
    // The origin is taken off here because the simple calls take no origin: x 100 with origin 16
    // gives left 84.
    float left = x - static_cast<float>(m_xOrigin), top = y - static_cast<float>(m_yOrigin);
    if (m_type != SPRITE_TYPE_VECTOR && m_type != SPRITE_TYPE_SKELETAL &&
        (m_nineSlice == nullptr || !m_nineSlice->enabled) && m_frames != nullptr) [[likely]] {
        if (!quads.Draw(m_frames[frame], left, top))
            dbg_csol->Output("Error attempting to draw sprite (9) %s\n", NameOf(this));
        return;
    }
    // Nothing below draws through the run, so it is closed before another kind of draw begins.
    quads.Close();
    if (m_type == SPRITE_TYPE_VECTOR) {
        DrawSWF(frame, static_cast<float>(m_xOrigin), static_cast<float>(m_yOrigin), x, y, 1.0f, 1.0f, 0.0f,
                0xFFFFFFFF, 1.0f);
        return;
    }
    if (m_type == SPRITE_TYPE_SKELETAL) {
        DrawingInstance drawing(instance);
        CSprite_DrawSkeleton(this, instance->GetImageIndex(), x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFFFF, 1.0f);
        return;
    }
    if (m_nineSlice != nullptr && m_nineSlice->enabled) {
        m_nineSlice->Draw(x, y, static_cast<float>(m_width), static_cast<float>(m_height), 0.0f, 0xFFFFFFFF,
                          1.0f, frame, this, false);
        return;
    }
    int32_t page = m_textures != nullptr && frame < m_numTextures ? m_textures[frame] : -1;
    if (!GR_Texture_Draw_Simple(page, left, top))
        dbg_csol->Output("Error attempting to draw sprite (8) %s\n", NameOf(this));
}
