// Particles: particle types (recipes), particle systems that own live particles and emitters,
// the per-step update, the drawing on room layers or by depth, and the twelve built-in effects.
// Types and systems live in two global tables addressed by slot index; a bad or empty index makes
// a setter do nothing and a query answer false, 0 or -1. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct Texture;
class CRoom;
struct CLayer;
struct EmbeddedImage;

// A particle type: how a particle looks, grows, lives, moves, turns, changes colour and fades,
// and what it spawns every step and at its death. Angles in degrees, speeds in pixels per step,
// sizes as scale factors of the 64-pixel shape image or of the sprite.
struct RParticleType {
    int32_t sprite = -1;
    bool sprite_animate = true;
    bool sprite_stretch = false;
    bool sprite_random = false;
    int32_t shape = 0;
    float size_min = 1.0f, size_max = 1.0f, size_incr = 0.0f, size_wiggle = 0.0f;
    float xscale = 1.0f, yscale = 1.0f;
    int32_t life_min = 100, life_max = 100;
    int32_t death_type = 0, death_number = 0;
    int32_t step_type = 0, step_number = 0;
    float speed_min = 0.0f, speed_max = 0.0f, speed_incr = 0.0f, speed_wiggle = 0.0f;
    float dir_min = 0.0f, dir_max = 0.0f, dir_incr = 0.0f, dir_wiggle = 0.0f;
    float grav_amount = 0.0f, grav_dir = 270.0f;
    float ang_min = 0.0f, ang_max = 0.0f, ang_incr = 0.0f, ang_wiggle = 0.0f;
    bool ang_relative = false;
    int32_t colour_mode = 0;
    uint32_t colour1 = 0xFFFFFF, colour2 = 0xFFFFFF, colour3 = 0xFFFFFF;
    uint32_t colour4 = 0, colour5 = 0, colour6 = 0;
    float alpha1 = 1.0f, alpha2 = 1.0f, alpha3 = 1.0f;
    bool additive = false;
};

// Colour modes of a type.
enum : int32_t {
    PART_COLOUR_ONE = 0,
    PART_COLOUR_TWO = 1,
    PART_COLOUR_THREE = 2,
    PART_COLOUR_RGB = 3,
    PART_COLOUR_HSV = 4,
    PART_COLOUR_MIX = 5,
};

constexpr int32_t kParticleShapeCount = 14;
constexpr int32_t kParticleSpawnLimit = 100000;

// One live particle.
struct RParticle {
    bool alive = false;
    int32_t type = 0;
    int32_t age = 0;
    int32_t life = 0;
    float x = 0.0f, y = 0.0f;
    float xprev = 0.0f, yprev = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f;
    float angle = 0.0f;
    uint32_t colour = 0;
    float alpha = 0.0f;
    float size = 0.0f;
    int32_t frame_offset = 0;
    int32_t seed = 0;
};

// An emitter slot of a system. Region shapes: 0 rectangle, 1 ellipse, 2 diamond, 3 line;
// distributions: 0 linear, 1 gaussian, 2 inverse gaussian.
struct RParticleEmitter {
    bool active = false;
    int32_t stream_number = 0;
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
    int32_t distribution = 0;
    int32_t region_shape = 0;
    int32_t stream_type = 0;
};

// A particle system: its particles (oldest first), its emitter slots, and where and whether it
// is drawn and updated.
struct RParticleSystem {
    std::vector<RParticle> particles;  // the count is its size, the capacity its capacity
    std::vector<RParticleEmitter> emitters;
    bool old_to_new = true;
    float depth = 0.0f;
    float x = 0.0f, y = 0.0f;
    bool auto_update = true;
    bool auto_draw = true;
    int32_t layer_element = -1;  // the system's particle element on a layer of the current room
    bool room_bound = false;     // destroyed when the room ends
};

// The tables and the module's state.
struct ParticleState {
    std::vector<RParticleType*> parttypes;      // owned; null for an empty slot
    std::vector<RParticleSystem*> partsystems;  // owned; null for an empty slot
    int32_t activeParticleEmitters = 0;
    // Effects: whether their 35 types exist, and their two systems (-1 until created).
    bool types_created = false;
    int32_t ps_below = -1;
    int32_t ps_above = -1;
    // Systems whose depth changed since the last active-list update, each once.
    std::vector<int32_t> depthChange;
    // Between room end and room start: the layer name each persistent system was on (owned).
    std::vector<char*> persistentsystemlayernames;
    // The built-in shape textures (0 to 13), the flat white texture (14); entry 15 stays empty.
    Texture* textures[16] = {};
    Texture* flatTexture = nullptr;
    Texture* mouseCursor = nullptr;
    // The game data's embedded image for each shape, or null.
    EmbeddedImage* images[kParticleShapeCount] = {};
    // Spawns in one update pass stop once a system holds this many particles: a type that spawns
    // itself at death, or a cycle of step spawns, would otherwise grow the pass without end. Far
    // above any normal effect (the largest built-in one makes 250).
    int32_t spawnLimit = kParticleSpawnLimit;
};
extern ParticleState g_Particles;

// Start-up and shutdown.
void INITIALIZE_Particle_Main();
void FINALIZE_Particle_Main();
// Loads the shape textures and builds the flat white texture (once graphics run).
void Part_CreateTextures();
// Finds the game data's embedded image of each shape (once the game data is loaded).
void Part_SetupEmbeddedImages();

// Types.
int32_t ParticleType_Create();
bool ParticleType_Exists(int32_t index);
RParticleType* ParticleType_Get(int32_t index);  // null for a bad or empty index
void ParticleType_Clear(int32_t index);
void ParticleType_Destroy(int32_t index);
void ParticleType_DestroyAll();
void ParticleType_Shape(int32_t index, int32_t shape);
void ParticleType_Sprite(int32_t index, int32_t sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int32_t index, float min, float max, float incr, float wiggle);
void ParticleType_Scale(int32_t index, float xscale, float yscale);
void ParticleType_Life(int32_t index, int32_t min, int32_t max);
void ParticleType_Step(int32_t index, int32_t number, int32_t type);
void ParticleType_Death(int32_t index, int32_t number, int32_t type);
void ParticleType_Speed(int32_t index, float min, float max, float incr, float wiggle);
void ParticleType_Direction(int32_t index, float min, float max, float incr, float wiggle);
void ParticleType_Orientation(int32_t index, float min, float max, float incr, float wiggle, bool relative);
void ParticleType_Gravity(int32_t index, float amount, float direction);
void ParticleType_Color1(int32_t index, uint32_t colour);
void ParticleType_Color2(int32_t index, uint32_t colour1, uint32_t colour2);
void ParticleType_Color3(int32_t index, uint32_t colour1, uint32_t colour2, uint32_t colour3);
void ParticleType_Color_Mix(int32_t index, uint32_t colour1, uint32_t colour2);
void ParticleType_Color_RGB(int32_t index, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax,
                            int32_t bmin, int32_t bmax);
void ParticleType_Color_HSV(int32_t index, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax,
                            int32_t vmin, int32_t vmax);
void ParticleType_Alpha1(int32_t index, float alpha);
void ParticleType_Alpha2(int32_t index, float alpha1, float alpha2);
void ParticleType_Alpha3(int32_t index, float alpha1, float alpha2, float alpha3);
void ParticleType_Blend(int32_t index, bool additive);
int32_t CountParticleTypes(int32_t* highest, int32_t* slots);

// Systems.
int32_t ParticleSystem_Create(int32_t layer, bool persistent);
bool ParticleSystem_Exists(int32_t index);
RParticleSystem* ParticleSystem_Get(int32_t index);  // null for a bad or empty index
void ParticleSystem_Clear(int32_t index, bool resetLayer);
void ParticleSystem_Destroy(int32_t index);
void ParticleSystem_DestroyAll();
void ParticleSystem_DrawOrder(int32_t index, bool oldToNew);
void ParticleSystem_Position(int32_t index, float x, float y);
void ParticleSystem_AutomaticUpdate(int32_t index, bool on);
void ParticleSystem_AutomaticDraw(int32_t index, bool on);
int32_t CountParticleSystems(int32_t* highest, int32_t* slots);

// Particles.
void ParticleSystem_Particles_Create(int32_t index, float x, float y, int32_t type, int32_t number);
void ParticleSystem_Particles_Create_Color(int32_t index, float x, float y, int32_t type, uint32_t colour,
                                           int32_t number);
void ParticleSystem_Particles_Clear(int32_t index);
int32_t ParticleSystem_Particles_Count(int32_t index);

// Emitters.
int32_t ParticleSystem_Emitter_Create(int32_t index);
void ParticleSystem_Emitter_Destroy(int32_t index, int32_t emitter);
void ParticleSystem_Emitter_DestroyAll(int32_t index);
bool ParticleSystem_Emitter_Exists(int32_t index, int32_t emitter);
void ParticleSystem_Emitter_Clear(int32_t index, int32_t emitter);
void ParticleSystem_Emitter_Region(int32_t index, int32_t emitter, float xmin, float xmax, float ymin,
                                   float ymax, int32_t shape, int32_t distribution);
void ParticleSystem_Emitter_Burst(int32_t index, int32_t emitter, int32_t type, int32_t number);
void ParticleSystem_Emitter_Stream(int32_t index, int32_t emitter, int32_t type, int32_t number);

// Creation internals, shared with the update.
void CreateParticle(float x, float y, int32_t type, RParticle* particle);
void Compute_Color(RParticle* particle);
float MyRandom(float min, float max, int32_t distribution);

// Update (each step and on demand).
void ParticleSystem_UpdateAll();
void ParticleSystem_Update(int32_t index);
void Vector_To_Direction(float vx, float vy, float* direction, float* speed);
void Direction_To_Vector(float direction, float speed, float* vx, float* vy);

// Drawing.
void ParticleSystem_Draw(int32_t index);
void ParticleSystem_AutoDraw(int32_t index);
// Rooms without layers interleave the systems with the instances by depth.
float ParticleSystem_LargestDepth();
float ParticleSystem_NextDepth(float depth);
void ParticleSystem_DrawDepth(float depth);
constexpr float kNoParticleDepth = -1000000000.0f;

// Depth and layers.
void ParticleSystem_Depth(int32_t index, float depth);
void ParticleSystem_ChangeDepth(int32_t index);
// Applies the queued depth changes (from the active-list update).
void ParticleSystem_ChangeDepths();
void ParticleSystem_Layer(int32_t index, int32_t layer);
int32_t ParticleSystem_GetLayer(int32_t index);
void ParticleSystem_AddAllToLayers();
// A new particle element for the system at a depth of the current room (on a dynamic layer when
// no layer has that depth), or on the layer; its id, or -1 when there is no current room.
int32_t Particle_PlaceAtDepth(int32_t index, int32_t depth);
int32_t Particle_PlaceOnLayer(CRoom* room, CLayer* layer, int32_t index);
void ParticleSystem_RemoveAllFromLayers();

// Built-in effects. Kinds 0 explosion, 1 ring, 2 ellipse, 3 firework, 4 smoke, 5 rising smoke,
// 6 star, 7 spark, 8 flare, 9 cloud, 10 rain, 11 snow; sizes 0 small, 2 large, others medium.
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);
void Eff_Check_Systems();
void Effect_Clear();
// The speed factor of the effects: relates the game speed to 30 steps per second.
float Effect_SpeedFactor();
