// What rooms hold and save, against references in the same run:
// - Particle update: one step of a system of 20,000 moving particles (gravity, speed and angle
//   increments, a direction wiggle, a growing size, two colours and three alphas over a long
//   life), against a plain struct-of-arrays loop doing the same arithmetic ("floor"). Items are
//   particles; goal: within 2 times the floor.
// - Particle drawing: the same 20,000 particles drawn as built-in shape quads (16 x 16 pixels)
//   through the vertex batch onto the headless context and finished, against SDL2's software
//   renderer drawing the same quads with SDL_RenderGeometry ("sdl"). Items are quads; goal: at
//   most SDL's cost.
// - Game-state save and load: game_save_buffer and game_load_buffer of a room with 2,000 instances
//   of 10 variables each, against msgpack-c++ packing the same values (each instance's built-in
//   fields and its slot and value pairs) and unpacking them ("msgpack"). Items are instances;
//   goal: within 2 times msgpack.
// A table of nanoseconds per item and the engine/reference ratios follows the usual output
// (bench/support/bench_main.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/context_stack.h"
#include "runner/core/gc_state.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/object/game_state.h"
#include "runner/object/instance.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_commands.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/rom_disk.h"
#include "runner/platform/rom_disk_images.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/render/device_start.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/vertex_batch.h"

namespace {

constexpr int32_t kParticles = 20000;
constexpr int32_t kWidth = 640, kHeight = 480;
constexpr int32_t kInstances = 2000;
constexpr int32_t kVariables = 10;

// ---------------------------------------------------------------------------------------------
// Particles

constexpr float kPi = 3.1415927f, kDegToRad = kPi / 180.0f;
constexpr float kSpeedIncr = 0.001f, kDirIncr = 0.5f, kAngIncr = 1.0f, kGravity = 0.01f, kGravDir = 270.0f;
constexpr float kDirWiggle = 4.0f, kSizeIncr = 0.0001f;
constexpr uint32_t kColour1 = 0x2040FF, kColour2 = 0xFF4020;
constexpr int32_t kLife = 1 << 30;  // long enough that nothing dies while measured

int32_t g_System = -1;

// What the benchmarks made ends with them, while the engine's statics stand: the particle systems
// and types, and the crowded room with the room table.
[[maybe_unused]] const bool g_endRegistered = (BenchAtEnd([] {
                                                   ParticleSystem_DestroyAll();
                                                   ParticleType_DestroyAll();
                                                   Room_Free();
                                               }),
                                               true);

// The system of moving particles, made once.
int32_t MovingSystem() {
    if (g_System >= 0) return g_System;
    int32_t type = ParticleType_Create();
    ParticleType_Shape(type, 2);
    ParticleType_Size(type, 0.25f, 0.25f, kSizeIncr, 0);
    ParticleType_Speed(type, 1, 2, kSpeedIncr, 0);
    ParticleType_Direction(type, 0, 360, kDirIncr, kDirWiggle);
    ParticleType_Orientation(type, 0, 360, kAngIncr, 0, false);
    ParticleType_Gravity(type, kGravity, kGravDir);
    ParticleType_Color2(type, kColour1, kColour2);
    ParticleType_Alpha3(type, 1, 0.5f, 0);
    ParticleType_Life(type, kLife, kLife);
    g_System = ParticleSystem_Create(-1, true);
    ParticleSystem_Particles_Create(g_System, kWidth / 2, kHeight / 2, type, kParticles);
    return g_System;
}

void BM_ParticleUpdate(benchmark::State& state) {
    int32_t system = MovingSystem();
    for (auto _ : state) ParticleSystem_Update(system);
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// The same arithmetic over plain arrays: ageing, speed, direction and angle increments, gravity
// turned into a new direction and speed, the wiggled displacement, size, the two-colour blend and
// the alpha over life.
struct ParticleArrays {
    std::vector<int32_t> age, life, seed;
    std::vector<float> x, y, xprev, yprev, speed, direction, angle, size, alpha;
    std::vector<uint32_t> colour;
};

float Wiggle(float t) {
    return (t > 2.0f ? 4.0f - t : t) - 1.0f;
}

uint32_t Merge(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        float c = static_cast<float>((b >> shift) & 0xFF) * t +
                  static_cast<float>((a >> shift) & 0xFF) * (1.0f - t);
        out |= static_cast<uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

void BM_ParticleUpdateFloor(benchmark::State& state) {
    ParticleArrays p;
    const size_t n = kParticles;
    for (auto* v : {&p.age, &p.life, &p.seed}) v->assign(n, 0);
    for (auto* v : {&p.x, &p.y, &p.xprev, &p.yprev, &p.speed, &p.direction, &p.angle, &p.size, &p.alpha})
        v->assign(n, 0.0f);
    p.colour.assign(n, kColour1);
    for (size_t i = 0; i < n; ++i) {
        p.life[i] = kLife;
        p.seed[i] = static_cast<int32_t>(i * 7919 % 100000);
        p.speed[i] = 1.0f + static_cast<float>(i % 100) / 100.0f;
        p.direction[i] = static_cast<float>(i % 360);
        p.size[i] = 0.25f;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            ++p.age[i];
            p.xprev[i] = p.x[i];
            p.yprev[i] = p.y[i];
            float speed = std::max(0.0f, p.speed[i] + kSpeedIncr);
            float direction = p.direction[i] + kDirIncr;
            p.angle[i] += kAngIncr;
            float vx = speed * std::cos(direction * kDegToRad) + kGravity * std::cos(kGravDir * kDegToRad);
            float vy = -kGravity * std::sin(kGravDir * kDegToRad) - speed * std::sin(direction * kDegToRad);
            float a = std::atan2(vy, vx) * (180.0f / kPi);
            direction = a > 0.0f ? 360.0f - a : -a;
            direction -= 360.0f * static_cast<float>(static_cast<int32_t>(std::floor(direction / 360.0f)));
            speed = std::sqrt(vx * vx + vy * vy);
            float w = Wiggle(static_cast<float>((p.age[i] + 3 * p.seed[i]) % 24) / 6.0f);
            float d = (direction + w * kDirWiggle) * kDegToRad;
            p.x[i] += std::cos(d) * speed;
            p.y[i] -= std::sin(d) * speed;
            p.speed[i] = speed;
            p.direction[i] = direction;
            p.size[i] = std::max(0.0f, p.size[i] + kSizeIncr);
            float t = static_cast<float>(p.age[i]) / static_cast<float>(p.life[i]);
            p.colour[i] = Merge(kColour1, kColour2, std::min(1.0f, t));
            float u = 2.0f * t;
            p.alpha[i] = u < 1.0f ? (1.0f - u) * 1.0f + u * 0.5f : (u - 1.0f) * 0.0f + (2.0f - u) * 0.5f;
        }
        benchmark::DoNotOptimize(p.x.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// The headless context (SDL's offscreen driver, Mesa) with the particle shape textures.
bool StartRenderer() {
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    GL_SetWindowAttributes(true);
    SDL_Window* window =
        SDL_CreateWindow("particles", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return false;
    g_pMainWindow = window;
    if (!GL_CreateMainContext() || !GR_D3D_Init(nullptr, kWidth, kHeight, 0)) return false;
    RomDisk::Init(RomDiskBlock());
    Part_CreateTextures();
    ready = g_Particles.textures[2] != nullptr ? 1 : 0;
    return ready == 1;
}

void BM_ParticleDraw(benchmark::State& state) {
    if (!StartRenderer()) {
        BenchCannotRun(state, "no OpenGL context");
        return;
    }
    int32_t system = MovingSystem();
    for (auto _ : state) {
        ParticleSystem_Draw(system);
        Graphics::Flush();
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}

void BM_ParticleDrawSdl(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (renderer != nullptr && shape != nullptr) {
        SDL_FillRect(shape, nullptr, 0xFFFFFFFF);
        texture = SDL_CreateTextureFromSurface(renderer, shape);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (texture == nullptr) {
        BenchCannotRun(state, "SDL's software renderer did not start");
        return;
    }
    // The engine's particles' quads: 16 x 16 pixels at their positions, in their colours.
    const RParticleSystem* system = ParticleSystem_Get(MovingSystem());
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const RParticle& p : system->particles) {
        int base = static_cast<int>(vertices.size());
        SDL_Color colour{static_cast<Uint8>(p.colour & 0xFF), static_cast<Uint8>(p.colour >> 8 & 0xFF),
                         static_cast<Uint8>(p.colour >> 16 & 0xFF), static_cast<Uint8>(p.alpha * 255)};
        float x = std::floor(p.x), y = std::floor(p.y);
        vertices.push_back({{x - 8, y - 8}, colour, {0, 0}});
        vertices.push_back({{x + 8, y - 8}, colour, {1, 0}});
        vertices.push_back({{x + 8, y + 8}, colour, {1, 1}});
        vertices.push_back({{x - 8, y + 8}, colour, {0, 1}});
        for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(shape);
    SDL_FreeSurface(target);
}

// ---------------------------------------------------------------------------------------------
// Game-state save and load

struct SavedRoom {
    int32_t slots[kVariables];
    int32_t buffer = -1;
};

// The room of 2,000 instances of 10 variables (eight numbers and two texts), made once.
SavedRoom& CrowdedRoom() {
    static SavedRoom* saved = [] {
        auto* made = new SavedRoom;
        g_GC.enabled = false;
        g_RunnerState.newRuntime = true;
        Code_Variable_Init(0, kVariables, 0);
        for (int32_t k = 0; k < kVariables; ++k)
            made->slots[k] = Code_Variable_Find_Set(("v" + std::to_string(k)).c_str(), 0, 0);
        Object_Init();
        const int32_t object = Object_Add();
        CreateDummyObject();  // the hidden object loaded instances are made on, as after a load
        Room_Add();
        auto* room = new CRoom();
        g_RoomTable.live.assign(1, room);
        Run_Room_Set(room);
        g_RunnerState.currentRoom = 0;
        CLayer* layer = CLayerManager::AddLayer(room, 0, "Instances");
        for (int32_t i = 0; i < kInstances; ++i) {
            CInstance* instance =
                room->AddInstance(static_cast<float>(i % 640), static_cast<float>(i / 640), layer, object);
            for (int32_t k = 0; k < kVariables; ++k) {
                RValue value;
                RValue_SetUndefined(&value);
                if (k < 8) {
                    value.val = i * 0.5 + k;
                    value.kind = VALUE_NUMBER;
                } else {
                    ZVSetString(&value, k == 8 ? "rusted key" : "lantern");
                }
                instance->SetVar(made->slots[k], value);
                FREE_RValue(&value);
            }
        }
        made->buffer = CreateBuffer(1 << 20, eBuffer_Format_Grow, 1);
        return made;
    }();
    return *saved;
}

void BM_GameSaveLoad(benchmark::State& state) {
    SavedRoom& room = CrowdedRoom();
    IBuffer* buffer = GetIBuffer(room.buffer);
    for (auto _ : state) {
        buffer->Seek(eBuffer_Start, 0);
        Command_SaveGame(room.buffer);
        buffer->Seek(eBuffer_Start, 0);
        Command_LoadGame(room.buffer);
        if (!Check_LoadGameState()) {
            BenchCannotRun(state, "the saved state did not load");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

// The same values through msgpack: per instance its 44 built-in values, its layer, and its slot and
// value pairs, packed into one buffer and unpacked into objects that are then read back.
void BM_GameSaveLoadMsgpack(benchmark::State& state) {
    SavedRoom& room = CrowdedRoom();
    std::vector<const CInstance*> instances;
    for (const CInstance* i = g_RunnerState.runRoom->m_Active.m_pFirst; i != nullptr; i = i->m_pNext)
        instances.push_back(i);
    msgpack::sbuffer packed;
    double sum = 0;
    for (auto _ : state) {
        packed.clear();
        msgpack::packer<msgpack::sbuffer> out(packed);
        out.pack_array(static_cast<uint32_t>(instances.size()));
        for (const CInstance* i : instances) {
            out.pack_array(46 + 2 * kVariables);
            out.pack(i->i_id);
            out.pack(i->m_Instflags);
            out.pack(i->i_objectindex);
            out.pack(i->i_spriteindex);
            for (float f : {i->i_imageindex, i->i_imagespeed, i->i_imagescalex, i->i_imagescaley,
                            i->i_imageangle, i->i_imagealpha})
                out.pack(f);
            out.pack(i->i_imageblend);
            out.pack(i->i_maskindex);
            for (float f :
                 {i->i_depth, i->i_x, i->i_y, i->i_xstart, i->i_ystart, i->i_xprevious, i->i_yprevious,
                  i->i_direction, i->i_speed, i->i_friction, i->i_gravitydir, i->i_gravity, i->i_hspeed,
                  i->i_vspeed, i->i_bbox.left, i->i_bbox.right, i->i_bbox.top, i->i_bbox.bottom})
                out.pack(f);
            out.pack(1);
            for (int32_t alarm : i->i_timer) out.pack(alarm);
            out.pack(0);
            out.pack(i->m_nLayerID);
            out.pack(kVariables);
            for (int32_t k = 0; k < kVariables; ++k) {
                const RValue* value = const_cast<CInstance*>(i)->InternalReadZVVar(room.slots[k]);
                out.pack(room.slots[k]);
                if (value->Kind() == VALUE_STRING) {
                    out.pack(RefString_Text(value->pRefString));
                } else {
                    out.pack(value->val);
                }
            }
        }
        msgpack::object_handle handle = msgpack::unpack(packed.data(), packed.size());
        const msgpack::object& all = handle.get();
        for (uint32_t n = 0; n < all.via.array.size; ++n) {
            const msgpack::object& record = all.via.array.ptr[n];
            for (uint32_t f = 0; f < record.via.array.size; ++f) {
                const msgpack::object& field = record.via.array.ptr[f];
                if (field.type == msgpack::type::FLOAT32 || field.type == msgpack::type::FLOAT64) {
                    sum += field.as<double>();
                } else if (field.type == msgpack::type::STR) {
                    sum += field.via.str.size;
                } else {
                    sum += static_cast<double>(field.as<int64_t>());
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleDrawSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSaveLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSaveLoadMsgpack)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"floor", "sdl", "msgpack"},
        {{"particle update, per particle", "BM_ParticleUpdate", {"BM_ParticleUpdateFloor", "", ""}},
         {"particle drawing, per quad", "BM_ParticleDraw", {"", "BM_ParticleDrawSdl", ""}},
         {"save and load, per instance", "BM_GameSaveLoad", {"", "", "BM_GameSaveLoadMsgpack"}}}};
    return table;
}
