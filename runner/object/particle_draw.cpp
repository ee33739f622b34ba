// Drawing of particle systems: sprite frames, the game data's shape images or the built-in shape
// textures written straight into the vertex batch; systems by depth for rooms without layers;
// the start-up and shutdown of the module and its textures.
#include <cmath>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/object/particles.h"
#include "runner/platform/rom_disk.h"
#include "runner/platform/rom_disk_images.h"
#include "runner/render/device_state.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Draws the particles of each system and manages the textures they need. A particle takes its
// picture from its type's sprite, else from an embedded image, else from a built-in shape texture.
// Systems are drawn by index or, for those with auto_draw, by depth: starting from
// ParticleSystem_LargestDepth, a caller can draw one depth and step down with
// ParticleSystem_NextDepth. Part_CreateTextures and Part_SetupEmbeddedImages fill the g_Particles
// slots that drawing reads, and FINALIZE_Particle_Main empties them.
constexpr float kDegToRad = 0.017453292f;
// The shapes' image names among the game data's embedded images.
constexpr const char* kShapeImageNames[kParticleShapeCount] = {
    "pt_shape_pixel",     "pt_shape_disk",  "pt_shape_square", "pt_shape_line",  "pt_shape_star",
    "pt_shape_circle",    "pt_shape_ring",  "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke",  "pt_shape_snow"};
// The slot after the shape textures, holding the plain white texture.
constexpr int32_t kFlatTexture = 14;
constexpr float kShapeHalf = 32.0f;  // the shape textures are 64 x 64

// Triangle wave for t from 0 to 4: -1 at 0, 0 at 1, 1 at 2, 0 at 3, and back towards -1 at 4.
float Wiggle(float t) {
    return (t > 2.0f ? 4.0f - t : t) - 1.0f;
}

// The vertex colour: the particle colour with alpha x 255 in the high byte.
uint32_t VertexColour(uint32_t colour, float alpha) {
    // Alpha is clamped before it is shifted, so values outside 0 to 1 cannot spill into other
    // bits; 0.5 gives 127.5, truncated to 127.
    float a = alpha * 255.0f;
    int32_t byte = a >= 255.0f ? 255 : (a > 0.0f ? static_cast<int32_t>(a) : 0);
    return (colour & 0xFFFFFF) | (static_cast<uint32_t>(byte) << 24);
}

// One quad of the shape texture centred on (x, y) truncated to integers.
void DrawShapeQuad(Texture* texture, float x, float y, float xscale, float yscale, float angle,
                   uint32_t colour) {
    // Six vertices of 24 bytes each, the size of Vertex24. Without room in the batch the quad is
    // left out.
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, texture, 24, 6));
    if (v == nullptr) return;
    const float cx = static_cast<float>(static_cast<int32_t>(x));
    const float cy = static_cast<float>(static_cast<int32_t>(y));
    const float w = kShapeHalf * xscale, h = kShapeHalf * yscale;
    // Corners top-left, top-right, bottom-right, bottom-left as offsets from the centre.
    float dx[4] = {-w, w, w, -w};
    float dy[4] = {-h, -h, h, h};
    float px[4], py[4];
    // An angle this close to zero skips the sine and cosine.
    if (std::fabs(angle) < 0.0001f) {
        for (int i = 0; i < 4; ++i) {
            px[i] = cx + dx[i];
            py[i] = cy + dy[i];
        }
    } else {
        float a = angle * kDegToRad;
        float c = std::cos(a), s = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            // Screen y grows downwards, so these signs turn the quad anticlockwise for a positive
            // angle: at 90 degrees with w = h = 32, the top-right offset (32, -32) becomes (-32,
            // -32), the top-left.
            px[i] = cx + dx[i] * c + dy[i] * s;
            py[i] = cy - dx[i] * s + dy[i] * c;
        }
    }
    // Two triangles, 0-1-2 and 2-3-0, share the diagonal from top-left to bottom-right.
    static constexpr int kCorner[6] = {0, 1, 2, 2, 3, 0};
    static constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float z = g_Transform3D.depth;
    for (int i = 0; i < 6; ++i) {
        int k = kCorner[i];
        v[i] = Vertex24{px[k], py[k], z, colour, kU[k], kV[k]};
    }
}

void DrawParticles(const RParticleSystem* system) {
    const size_t count = system->particles.size();
    bool additive = false;
    for (size_t n = 0; n < count; ++n) {
        const RParticle& particle = system->particles[system->old_to_new ? n : count - 1 - n];
        // Ends the whole system's drawing, not just this particle's, and keeps the division by
        // life below from meeting zero. A missing type, by contrast, skips one particle.
        if (particle.life < 1) break;
        const RParticleType* type = ParticleType_Get(particle.type);
        if (type == nullptr) continue;
        CSprite* sprite = Sprite_Exists(type->sprite) ? Sprite_Data(type->sprite) : nullptr;
        int32_t frame = 0;
        EmbeddedImage* image = nullptr;
        if (sprite != nullptr) {
            if (sprite->m_numFrames <= 0) break;
            frame = particle.frame_offset;
            if (type->sprite_animate) {
                // Stretching spreads the sprite's frames over the particle's life: 8 frames at age
                // 15 of 60 give 8 * 15 / 60 = 2. Otherwise the frame advances by one for each unit
                // of age.
                frame +=
                    type->sprite_stretch ? sprite->m_numFrames * particle.age / particle.life : particle.age;
            }
        } else {
            // Both shape arrays are indexed with this value below, so it must be in range before
            // either is read.
            if (type->shape < 0 || type->shape >= kParticleShapeCount) break;
            image = g_Particles.images[type->shape];
        }
        // The wiggle repeats every 16 units of age, and the seed shifts its phase so that
        // particles of one age can differ. With age 5 and seed 3, the angle uses 11 * 0.25 = 2.75,
        // a wave of 0.25, and the size uses 8 * 0.25 = 2, a wave of 1.
        float angle =
            particle.angle + (type->ang_relative ? particle.direction : 0.0f) +
            Wiggle(static_cast<float>((particle.age + 2 * particle.seed) % 16) * 0.25f) * type->ang_wiggle;
        float size = particle.size + Wiggle(static_cast<float>((particle.age + particle.seed) % 16) * 0.25f) *
                                         type->size_wiggle;
        // The blend mode is set only when it changes. This relies on normal blending being active
        // on entry, which the reset after the loop restores even when a break ends it.
        if (type->additive != additive) {
            additive = type->additive;
            GR_D3D_Set_Blend(additive ? 1 : 0);
        }
        float x = particle.x + system->x, y = particle.y + system->y;
        float xscale = type->xscale * size, yscale = type->yscale * size;
        if (sprite != nullptr) {
            sprite->Draw(static_cast<float>(frame), x, y, xscale, yscale, angle, particle.colour,
                         particle.alpha);
        } else if (image != nullptr) {
            // This call takes radians, whereas DrawShapeQuad takes degrees and converts them
            // itself.
            GR_Texture_Draw(image->entry, kShapeHalf, kShapeHalf, x, y, xscale, yscale, angle * kDegToRad,
                            particle.colour, particle.alpha);
        } else if (Texture* texture = g_Particles.textures[type->shape]; texture != nullptr) {
            DrawShapeQuad(texture, x, y, xscale, yscale, angle,
                          VertexColour(particle.colour, particle.alpha));
        }
    }
    GR_D3D_Set_Blend(0);
}

// The list of systems can hold null slots, so the depth functions test each entry through this.
bool AutoDrawn(const RParticleSystem* system) {
    return system != nullptr && system->auto_draw;
}

}  // namespace

// Ignores auto_draw, unlike ParticleSystem_AutoDraw, so a system with automatic drawing turned off
// can still be drawn on request.
void ParticleSystem_Draw(int32_t index) {
    if (const RParticleSystem* system = ParticleSystem_Get(index); system != nullptr) DrawParticles(system);
}

void ParticleSystem_AutoDraw(int32_t index) {
    if (const RParticleSystem* system = ParticleSystem_Get(index); AutoDrawn(system)) DrawParticles(system);
}

// Every finite depth is below infinity, so the strict comparison in ParticleSystem_NextDepth
// leaves no such system out.
float ParticleSystem_LargestDepth() {
    return ParticleSystem_NextDepth(HUGE_VALF);
}

// Finds the largest depth strictly below the given one among the automatically drawn systems: with
// 100, 50 and -10, passing 100 gives 50. kNoParticleDepth means none is left.
float ParticleSystem_NextDepth(float depth) {
    float next = kNoParticleDepth;
    for (const RParticleSystem* system : g_Particles.partsystems) {
        if (AutoDrawn(system) && system->depth < depth && system->depth > next) next = system->depth;
    }
    return next;
}

void ParticleSystem_DrawDepth(float depth) {
    for (const RParticleSystem* system : g_Particles.partsystems) {
        if (AutoDrawn(system) && std::fabs(system->depth - depth) < 0.01f) DrawParticles(system);
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void Part_CreateTextures() {
    for (Texture*& texture : g_Particles.textures) texture = nullptr;
    for (int32_t shape = 0; shape < kParticleShapeCount; ++shape)
        g_Particles.textures[shape] = RomDisk::LoadTexture(kRomFirstParticleShape + shape);
    g_Particles.mouseCursor = RomDisk::LoadTexture(kRomMouseCursor);
    // A 64 x 64 opaque white image in the raw form: "RAW ", width, height, format, pixels.
    constexpr int32_t kSide = 64;
    // 16 header bytes and 64 * 64 * 4 = 16384 pixel bytes. Filling with 0xFF makes every pixel
    // opaque white; only the header is then overwritten.
    std::vector<uint8_t> raw(16 + kSide * kSide * 4, 0xFF);
    const int32_t header[3] = {kSide, kSide, 0};
    std::memcpy(raw.data(), "RAW ", 4);
    std::memcpy(raw.data() + 4, header, sizeof(header));
    g_Particles.textures[kFlatTexture] = Graphics::CreateTextureFromFile(
        raw.data(), static_cast<uint32_t>(raw.size()), nullptr, eTextureFormat_A8R8G8B8, true);
    // A second pointer to the same texture, not a second texture: shutdown frees it through the
    // array and merely nulls this one.
    g_Particles.flatTexture = g_Particles.textures[kFlatTexture];
}

void Part_SetupEmbeddedImages() {
    for (int32_t shape = 0; shape < kParticleShapeCount; ++shape)
        g_Particles.images[shape] = EmbeddedImage_Find(kShapeImageNames[shape], true);
}

// Also the first step of shutdown, so it drops types, systems and pending depth changes but leaves
// the textures alone.
void INITIALIZE_Particle_Main() {
    ParticleType_DestroyAll();
    ParticleSystem_DestroyAll();
    g_Particles.depthChange.clear();
    g_Particles.ps_below = g_Particles.ps_above = -1;
}

void FINALIZE_Particle_Main() {
    INITIALIZE_Particle_Main();
    for (char* name : g_Particles.persistentsystemlayernames) ZVFree(name);
    g_Particles.persistentsystemlayernames.clear();
    // The bound is inclusive so that the flat texture in the last slot is freed too.
    for (int32_t i = 0; i <= kFlatTexture; ++i) {
        if (g_Particles.textures[i] != nullptr) Graphics::FreeTexture(g_Particles.textures[i]);
        g_Particles.textures[i] = nullptr;
    }
    if (g_Particles.mouseCursor != nullptr) Graphics::FreeTexture(g_Particles.mouseCursor);
    g_Particles.mouseCursor = nullptr;
    g_Particles.flatTexture = nullptr;
    // The images were only looked up by name, so the pointers are dropped without freeing
    // anything.
    for (EmbeddedImage*& image : g_Particles.images) image = nullptr;
}
