// Play requests, the effective values of a voice, emitters and the listener, and the falloff
// model: the spatial side of the audio engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Forward declarations are enough because this header handles these classes through pointers.
class cAudio_Sound;
class CNoise;
class CEmitter;

// Used by requests of kind kPosition, which copy it whole. For the other kinds it stays at zero.
struct AudioPosition {
    float x = 0, y = 0, z = 0;
    float referenceDistance = 0;
    float maxDistance = 0;
    float falloffFactor = 0;
};

// One play request: built by the caller, filled, checked by Invalid, copied into a voice.
struct AudioPlaybackProperties {
    // Set by the constructor that is used. Invalid demands an existing, active emitter for
    // kEmitter and for no other kind.
    enum Kind : int32_t { kPlain = 0, kPosition = 1, kEmitter = 2 };

    // Explicit, so that a bare sound index is not turned into a request by accident.
    explicit AudioPlaybackProperties(int32_t sound);
    AudioPlaybackProperties(int32_t sound, double priority, bool loop);
    // The emitter comes before the sound, and the priority comes last. Both indexes have the same
    // type, so swapping them compiles without complaint and looks up the wrong objects.
    AudioPlaybackProperties(int32_t emitter, int32_t sound, bool loop, double priority);
    AudioPlaybackProperties(int32_t sound, bool loop, double priority, const AudioPosition& position);
    // Refills like the emitter constructor, keeping the kind.
    void Init(int32_t sound, int32_t emitter, double priority, bool loop);
    // True (after writing why) when the request must not be played.
    bool Invalid() const;

    int32_t kind = kPlain;
    AudioPosition position;
    // Looked up from soundId when the request is filled, and null when the index is unknown.
    // Invalid reports that case.
    cAudio_Sound* sound = nullptr;
    int32_t soundId = 0;
    // Not owned. It points into the table of g_AudioSpace and is null for an index outside it or
    // an empty slot.
    CEmitter* emitter = nullptr;
    int32_t emitterIndex = -1;
    float priority = 0.0f;
    bool loop = false;
    float gain = 1.0f;
    // Equal to AudioPropsCalc::not_specified, so an untouched request takes the asset's start
    // offset.
    float offset = -1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
};

namespace AudioPropsCalc {
constexpr int32_t invalid_index = -1;
constexpr double default_priority = 0;
constexpr bool default_loop = false;
constexpr float default_gain = 1.0f;
// Marks an offset that was not given. It has to stay outside the range of real offsets, because 0
// is a valid request to start at the beginning.
constexpr float not_specified = -1.0f;
constexpr float default_pitch = 1.0f;
constexpr uint32_t default_listener_mask = 1;
// Used by CalcOffset when the voice has no offset and its sound cannot be found.
constexpr float default_offset = 0.0f;

float CalcGain(const CNoise* voice);
float CalcPitch(const CNoise* voice);
float CalcOffset(const CNoise* voice);
uint32_t CalcListenerMask(const CNoise* voice);

// GetAssetProps fills this by position, so reordering the fields would silently swap gain, offset
// and pitch.
struct AssetProps {
    cAudio_Sound* sound;
    float gain, offset, pitch;
};
AssetProps GetAssetProps(int32_t sound);
// Filled by position in GetEmitterProps, so the order of the fields matters here too.
struct EmitterProps {
    CEmitter* emitter;
    float gain, pitch;
    uint32_t listenerMask;
};
EmitterProps GetEmitterProps(CEmitter* emitter);
}  // namespace AudioPropsCalc

// A sound source in space with settings shared by the voices that play on it. Its gain and pitch
// are factors on top of those of asset and voice.
class CEmitter {
public:
    CEmitter();
    void Reset();
    void AddNoiseToEmitter(CNoise* voice);
    void RemoveNoiseFromEmitter(CNoise* voice);

    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    // False marks a released emitter whose slot may be reused. Audio_CreateEmitter is what sets it
    // to true.
    bool active = false;
    float falloffReference = 100.0f;
    float falloffMax = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
    std::vector<CNoise*> voices;  // not owned; a slot may be empty
};

// Holds the listener's values between updates. Position, velocity and orientation wait here for
// Update, while SetGain goes straight to the mixer.
class CListener {
public:
    CListener() = default;
    ~CListener() = default;
    void Reset();
    void Clear() {}
    void Update();
    void SetGain(float gain);
    float GetGain() const { return gain; }
    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    void SetOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ);

    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float orientation[6] = {0, 0, 1, 0, 1, 0};  // look-at, then up
    float gain = 1.0f;
};

// The emitters, the one listener and the masks and falloff model of new voices.
struct AudioSpaceState {
    // Owned through pointers so that an emitter keeps its address when the table grows, since
    // voices and requests hold raw pointers to it.
    std::vector<std::unique_ptr<CEmitter>> emitters;
    std::unique_ptr<CListener> listener;
    // Copied into an emitter when it is created or reset, so a later change does not reach
    // existing ones.
    uint32_t globalListenerMask = 1;
    // The number as passed to Audio_FalloffSet, not the mixer's constant. Audio_GetFallOffModel
    // converts it when asked.
    int32_t falloffModel = 0;
};
extern AudioSpaceState g_AudioSpace;
CListener* AudioListener();
extern const char* const g_ListenerInfo;

// Emitters.
int32_t Audio_CreateEmitter();
void Audio_ReleaseEmitter(int32_t index);
bool Audio_EmitterExists(int32_t index);
void Audio_SetEmitterPosition(int32_t index, double x, double y, double z);
void Audio_SetEmitterVelocity(int32_t index, double x, double y, double z);
void Audio_GetEmitterPosition(int32_t index, float& x, float& y, float& z);
void Audio_GetEmitterVelocity(int32_t index, float& x, float& y, float& z);
void Audio_SetEmitterFalloff(int32_t index, double reference, double maximum, double factor);
void Audio_SetEmitterGain(int32_t index, double gain);
float Audio_GetEmitterGain(int32_t index);
void Audio_SetEmitterPitch(int32_t index, double pitch);
float Audio_GetEmitterPitch(int32_t index);
uint32_t Audio_EmitterGetListenerMask(int32_t index);
void Audio_EmitterSetListenerMask(int32_t index, uint32_t mask);
// The return value includes released emitters. Highest is -1 when none exists, and length counts
// empty slots too.
int32_t CountAudioEmitters(int32_t& highest, int32_t& length);
// The emitter at an index (active or not), or null.
CEmitter* Audio_GetEmitter(int32_t index);

// Listener and masks.
void Audio_SetListenerPosition(int32_t listener, double x, double y, double z);
void Audio_SetListenerVelocity(int32_t listener, double x, double y, double z);
void Audio_SetListenerOrientation(int32_t listener, double atX, double atY, double atZ, double upX,
                                  double upY, double upZ);
void Audio_SetMasterGain(int32_t listener, double gain);
float Audio_GetMasterGain(int32_t listener);
int32_t Audio_GetListenerData(int32_t listener);
int32_t Audio_GetListenerInfo(int32_t listener);
int32_t Audio_GetListenerCount();
uint32_t Audio_GetListenerMask();
void Audio_SetListenerMask(uint32_t mask);
// The handle is that of a playing voice, not a sound index, and values below BASE_SOUND_INDEX give
// 1.
uint32_t Audio_SoundGetListenerMask(int32_t handle);
void Audio_SoundSetListenerMask(int32_t handle, uint32_t mask);

// Falloff.
void Audio_FalloffSet(int32_t model);
int32_t Audio_GetFallOffModel();
