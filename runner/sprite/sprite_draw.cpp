// Drawing one frame of a sprite: the frame index wrapped into the frames, the visible-room test
// (culling), then by kind: bitmap frames as textured quads on their page, nine-slice sprites
// through their slices, vector and skeletal sprites through their own drawers.
#include <cmath>

#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/platform/console.h"
#include "runner/render/camera_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/nine_slice.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Turns a sprite and a frame number into a draw call for the sprite's kind. The entry points share
// a pattern: a sprite with a sequence ignores a negative frame, a sprite without frames draws
// nothing, and the frame is wrapped before it indexes an array. Bitmap frames come from the page
// entries in m_frames when that array exists, otherwise from the texture indices in m_textures, a
// fallback DrawPos does not have. Draw, DrawSimple and DrawGeneral first test a circle against the
// visible room. A texture call that reports failure is logged with the sprite's name and drawing
// goes on.
constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;
constexpr char kNineSliceRefused[] =
    "This function can't be used to draw sprites that have nine-slice drawing enabled";

// An unnamed sprite yields an empty string, because the messages below print the name with %s,
// which needs a real string.
const char* NameOf(const CSprite* sprite) {
    return sprite->m_name != nullptr ? sprite->m_name : "";
}

// The C++ remainder keeps the sign of the frame, so a negative result is moved up by one count:
// with 4 frames, 5 gives 1 and -1 gives -1 + 4 = 3. The count must be above zero, which is why
// callers test m_numFrames first.
int32_t Wrap(int32_t frame, int32_t count) {
    int32_t wrapped = frame % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

// The float frame of Draw: floor, then truncated to an integer.
int32_t FloorFrame(float image) {
    double f = std::floor(static_cast<double>(image));
    // The test is written negated so that NaN, which fails every comparison, also leaves here
    // instead of reaching the cast, where an out-of-range value is undefined.
    if (!(f > -2147483648.0)) return INT32_MIN;
    if (!(f < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(f);
}

// The float frame of DrawSimple: truncated toward zero.
int32_t TruncFrame(float image) {
    if (!(image > -2147483648.0f)) return INT32_MIN;
    // As a float the limit rounds up to 2147483648, and the next float below it is 2147483520, so
    // whatever passes this test fits in an int32_t.
    if (!(image < 2147483647.0f)) return INT32_MAX;
    return static_cast<int32_t>(image);
}

bool NineSliceOn(const CSprite* sprite) {
    return sprite->m_nineSlice != nullptr && sprite->m_nineSlice->enabled;
}

bool HasSequence(const CSprite* sprite) {
    return sprite->m_sequence != nullptr;
}

// Does no range check of its own: the frame must already be wrapped. Null means that there is no
// entry array or that the frame's slot is empty.
ZVTPageEntry* EntryOf(const CSprite* sprite, int32_t frame) {
    return sprite->m_frames != nullptr ? sprite->m_frames[frame] : nullptr;
}

// Answers -1 for a frame without a texture. The upper bound is tested because m_textures can be
// shorter than m_numFrames; a negative frame is not tested and must be wrapped away beforehand.
int32_t PageOf(const CSprite* sprite, int32_t frame) {
    return sprite->m_textures != nullptr && frame < sprite->m_numTextures ? sprite->m_textures[frame] : -1;
}

}  // namespace

// Whether a circle lies on the visible room area (a 3D camera sees everything).
bool Sprite_ActiveCameraIs3D() {
    // Outside the new runtime, or with no active camera, the answer is false, so callers treat the
    // view as 2D.
    if (!g_RunnerState.newRuntime) return false;
    const CCamera* camera = g_CM.GetActiveCamera();
    return camera != nullptr && !camera->Is2D();
}

void CSprite::Draw(float imageIndex, float x, float y, float xscale, float yscale, float angle,
                   uint32_t colour, float alpha) {
    if (HasSequence(this) && imageIndex < 0.0f) return;
    if (m_numFrames <= 0) return;
    if (m_type != SPRITE_TYPE_SKELETAL) {
        // m_cullRadius is measured from the origin at scale 1, so the larger absolute scale gives
        // a circle that holds the sprite at any angle: radius 23 with scales -2 and 1 gives 46.
        // Skeletal sprites skip the test because this radius comes from the bitmap size and not
        // from their pose.
        auto r = static_cast<float>(m_cullRadius);
        float radius = std::fmax(std::fabs(xscale * r), std::fabs(yscale * r));
        if (!Sprite_CircleVisible(x, y, radius)) return;
    }
    // Flooring makes a slightly negative index step back a frame: with 4 frames, -0.5 floors to -1
    // and wraps to 3.
    int32_t frame = Wrap(FloorFrame(imageIndex), m_numFrames);
    switch (m_type) {
        case SPRITE_TYPE_VECTOR:
            DrawSWF(frame, static_cast<float>(m_xOrigin), static_cast<float>(m_yOrigin), x, y, xscale, yscale,
                    angle, colour, alpha);
            return;
        case SPRITE_TYPE_SKELETAL:
            // The skeleton gets the original float index, not the wrapped frame, so the fraction
            // is kept.
            CSprite_DrawSkeleton(this, imageIndex, x, y, xscale, yscale, angle, colour, alpha);
            return;
        default:
            break;
    }
    if (NineSliceOn(this)) {
        // A nine-slice sprite is given a target size in pixels instead of scales: width 32 at
        // xscale 2 asks for 64. The angle stays in degrees here, while the texture calls below
        // take radians.
        m_nineSlice->Draw(x, y, static_cast<float>(m_width) * xscale, static_cast<float>(m_height) * yscale,
                          angle, colour, alpha, frame, this, false);
        return;
    }
    float radians = angle * kPi / 180.0f;
    bool drawn =
        m_frames != nullptr
            ? GR_Texture_Draw(EntryOf(this, frame), static_cast<float>(m_xOrigin),
                              static_cast<float>(m_yOrigin), x, y, xscale, yscale, radians, colour, alpha)
            : GR_Texture_Draw(PageOf(this, frame), static_cast<float>(m_xOrigin),
                              static_cast<float>(m_yOrigin), x, y, xscale, yscale, radians, colour, alpha);
    if (!drawn) dbg_csol->Output("Error attempting to draw sprite %s\n", NameOf(this));
}

void CSprite::DrawSimple(float imageIndex, float x, float y) {
    if (HasSequence(this) && imageIndex < 0.0f) return;
    if (m_numFrames <= 0) return;
    if (m_type != SPRITE_TYPE_SKELETAL && !Sprite_CircleVisible(x, y, static_cast<float>(m_cullRadius)))
        return;
    // Truncation differs from the floor in Draw for negative fractions: with 4 frames, -0.5
    // becomes frame 0 here but frame 3 there.
    int32_t frame = Wrap(TruncFrame(imageIndex), m_numFrames);
    switch (m_type) {
        case SPRITE_TYPE_VECTOR:
            DrawSWF(frame, static_cast<float>(m_xOrigin), static_cast<float>(m_yOrigin), x, y, 1.0f, 1.0f,
                    0.0f, 0xFFFFFFFF, 1.0f);
            return;
        case SPRITE_TYPE_SKELETAL:
            CSprite_DrawSkeleton(this, imageIndex, x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFFFF, 1.0f);
            return;
        default:
            break;
    }
    if (NineSliceOn(this)) {
        m_nineSlice->Draw(x, y, static_cast<float>(m_width), static_cast<float>(m_height), 0.0f, 0xFFFFFFFF,
                          1.0f, TruncFrame(imageIndex), this, false);
        return;
    }
    if (m_frames != nullptr) {
        // The simple call has no origin parameter, so the origin is taken off the position first:
        // x 100 with an origin of 16 draws from 84.
        if (!GR_Texture_Draw_Simple(EntryOf(this, frame), x - static_cast<float>(m_xOrigin),
                                    y - static_cast<float>(m_yOrigin)))
            dbg_csol->Output("Error attempting to draw sprite (7) %s\n", NameOf(this));
    } else if (!GR_Texture_Draw_Simple(PageOf(this, frame), x - static_cast<float>(m_xOrigin),
                                       y - static_cast<float>(m_yOrigin))) {
        dbg_csol->Output("Error attempting to draw sprite (6) %s\n", NameOf(this));
    }
}

void CSprite::DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, uint32_t colour, float alpha) {
    if (HasSequence(this) && frame < 0) return;
    if (m_numFrames <= 0) return;
    if (NineSliceOn(this)) {
        ZVError(kNineSliceRefused);
        return;
    }
    // The four corners can only be drawn through a page entry, so a sprite that has just texture
    // indices leaves silently here, with no message.
    if (m_frames == nullptr) return;
    frame = Wrap(frame, m_numFrames);
    if (!GR_Texture_Draw_Pos(EntryOf(this, frame), x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha))
        dbg_csol->Output("Error attempting to draw sprite (5) %s\n", NameOf(this));
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour,
                            float alpha) {
    // The sprite's own size is tested along with the target size because both are divisors or
    // factors of the scales below. The negated comparisons turn away NaN as well as zero and
    // negative sizes.
    if (m_numFrames <= 0 || !(width > 0.0f) || !(height > 0.0f) || m_width <= 0 || m_height <= 0) return;
    if (HasSequence(this) && frame < 0) return;
    frame = Wrap(frame, m_numFrames);
    // The scales stretch the whole sprite to the target: a 32 wide sprite drawn 64 wide gets xs =
    // 2. The draw calls below pass a zero origin, so x and y are the top left corner whatever the
    // sprite's origin.
    float xs = width / static_cast<float>(m_width), ys = height / static_cast<float>(m_height);
    if (m_type == SPRITE_TYPE_VECTOR) {
        DrawSWF(frame, 0.0f, 0.0f, x, y, xs, ys, 0.0f, colour, alpha);
        return;
    }
    if (m_type == SPRITE_TYPE_SKELETAL) return;
    if (NineSliceOn(this)) {
        m_nineSlice->Draw(x, y, width, height, 0.0f, colour, alpha, frame, this, true);
        return;
    }
    if (m_frames != nullptr) {
        if (!GR_Texture_Draw(EntryOf(this, frame), 0.0f, 0.0f, x, y, xs, ys, 0.0f, colour, alpha))
            dbg_csol->Output("Error attempting to draw sprite (10) %s\n", NameOf(this));
    } else if (!GR_Texture_Draw(PageOf(this, frame), 0.0f, 0.0f, x, y, xs, ys, 0.0f, colour, alpha)) {
        dbg_csol->Output("Error attempting to draw sprite (11) %s\n", NameOf(this));
    }
}

void CSprite::DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y,
                       float xscale, float yscale, uint32_t colour, float alpha) {
    if (m_type != SPRITE_TYPE_BITMAP) return;
    if (HasSequence(this) && frame < 0) return;
    if (m_numFrames <= 0) return;
    if (NineSliceOn(this)) {
        ZVError(kNineSliceRefused);
        return;
    }
    frame = Wrap(frame, m_numFrames);
    if (m_frames != nullptr) {
        // The number in the message tells the two sources apart: 12 for a page entry, 13 for a
        // texture index.
        if (!GR_Texture_Draw_Part(EntryOf(this, frame), left, top, width, height, x, y, xscale, yscale, 0.0f,
                                  colour, alpha))
            dbg_csol->Output("Error attempting to draw sprite (12) %s\n", NameOf(this));
    } else if (!GR_Texture_Draw_Part(PageOf(this, frame), left, top, width, height, x, y, xscale, yscale,
                                     0.0f, colour, alpha)) {
        dbg_csol->Output("Error attempting to draw sprite (13) %s\n", NameOf(this));
    }
}

void CSprite::DrawRows(int32_t frame, float width, const float* lefts, int32_t rows, double y,
                       uint32_t colour, float alpha) {
    // These are the conditions under which DrawPart would draw from a page entry. The frame count
    // has to be tested before the batched call, since Wrap divides by it.
    bool plain = m_type == SPRITE_TYPE_BITMAP && !(HasSequence(this) && frame < 0) && m_numFrames > 0 &&
                 !NineSliceOn(this) && m_frames != nullptr;
    if (plain &&
        GR_Texture_Draw_Rows(EntryOf(this, Wrap(frame, m_numFrames)), width, lefts, rows, y, colour, alpha))
        return;
    // Reached when the sprite does not qualify or the batched call returns false. Row r is a strip
    // one pixel high, placed at lefts[r] and y + r, and DrawPart applies its own refusals to each
    // strip. The sum is made in double and narrowed once.
    for (int32_t r = 0; r < rows; ++r)
        DrawPart(frame, 0.0f, static_cast<float>(r), width, 1.0f, lefts[r], static_cast<float>(y + r), 1.0f,
                 1.0f, colour, alpha);
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y,
                          float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, float alpha) {
    if (m_type != SPRITE_TYPE_BITMAP) return;
    if (HasSequence(this) && frame < 0) return;
    if (m_numFrames <= 0) return;
    float theta = angle * kDegToRad;
    float cs = std::cos(theta), sn = std::sin(theta);
    float cx, cy, radius;
    // The larger scale is used on both axes, which gives a box at least as big as the part. At
    // angle 0, a 40 by 30 part with scales 2 and 1 has radius 50 * 2 * 0.5 = 50 and centre (x +
    // 40, y + 30), so it reaches all corners of the 80 by 30 result.
    if (xscale >= 0.0f && yscale >= 0.0f) {
        float s = std::fmax(xscale, yscale);
        radius = std::sqrt(width * width + height * height) * s * 0.5f;
        cx = x + s * (cs * width * 0.5f + sn * height * 0.5f);
        cy = y - s * (sn * width * 0.5f - cs * height * 0.5f);
    } else {
        // A mirrored part lies to the left of x or above y: the circle is centred on the part as
        // drawn, with the radius of the larger scale, so it always encloses the part.
        float s = std::fmax(std::fabs(xscale), std::fabs(yscale));
        radius = std::sqrt(width * width + height * height) * s * 0.5f;
        // The half extents keep their signs: a 40 wide part at xscale -1 has hx = -20, which puts
        // the centre to the left of x.
        float hx = width * xscale * 0.5f, hy = height * yscale * 0.5f;
        cx = x + cs * hx + sn * hy;
        cy = y - sn * hx + cs * hy;
    }
    // Culling comes before the nine-slice refusal, so a nine-slice sprite outside the view returns
    // without raising the error.
    if (!Sprite_CircleVisible(cx, cy, radius)) return;
    if (NineSliceOn(this)) {
        ZVError(kNineSliceRefused);
        return;
    }
    frame = Wrap(frame, m_numFrames);
    float radians = angle * kPi / 180.0f;
    if (m_frames != nullptr) {
        if (!GR_Texture_Draw_Part_Color(EntryOf(this, frame), left, top, width, height, x, y, xscale, yscale,
                                        radians, c1, c2, c3, c4, alpha))
            dbg_csol->Output("Error attempting to draw sprite (14) %s\n", NameOf(this));
    } else if (!GR_Texture_Draw_Part_Color(PageOf(this, frame), left, top, width, height, x, y, xscale,
                                           yscale, radians, c1, c2, c3, c4, alpha)) {
        dbg_csol->Output("Error attempting to draw sprite (15) %s\n", NameOf(this));
    }
}

void CSprite::DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                        float regionLeft, float regionTop, float regionWidth, float regionHeight,
                        uint32_t colour, float alpha) {
    if (HasSequence(this) && frame < 0) return;
    if (m_numFrames <= 0) return;
    frame = Wrap(frame, m_numFrames);
    if (m_type == SPRITE_TYPE_VECTOR) {
        // The vector path takes no origin, unlike the texture calls further down, which receive
        // m_xOrigin and m_yOrigin.
        DrawSWFTiled(frame, x, y, xscale, yscale, htiled, vtiled, regionLeft, regionTop, regionWidth,
                     regionHeight, colour, alpha);
        return;
    }
    if (m_type == SPRITE_TYPE_SKELETAL) return;
    if (NineSliceOn(this)) {
        ZVError(kNineSliceRefused);
        return;
    }
    auto xo = static_cast<float>(m_xOrigin), yo = static_cast<float>(m_yOrigin);
    if (m_frames != nullptr) {
        if (!GR_Texture_Draw_Tiled(EntryOf(this, frame), xo, yo, x, y, xscale, yscale, htiled, vtiled,
                                   regionLeft, regionTop, regionWidth, regionHeight, colour, alpha))
            dbg_csol->Output("Error attempting to draw sprite (16) %s\n", NameOf(this));
    } else if (!GR_Texture_Draw_Tiled(PageOf(this, frame), xo, yo, x, y, xscale, yscale, htiled, vtiled,
                                      regionLeft, regionTop, regionWidth, regionHeight, colour, alpha)) {
        dbg_csol->Output("Error attempting to draw sprite (17) %s\n", NameOf(this));
    }
}
