/*
 * Keeps the spatial side of the audio engine: it fills and checks play requests, combines asset,
 * voice and emitter values into the gain, pitch, offset and mask of a voice, and manages the
 * emitters, the listener and the distance model. The shared state is g_AudioSpace, whose emitter
 * indexes serve as the handles given to callers. Setters for emitter falloff, gain, pitch and mask
 * store the value first and then push it to the voices on that emitter. Listener position,
 * velocity and orientation are only stored by their setters and reach the mixer when
 * CListener::Update runs, while the master gain is sent at once.
 */
#include "runner/audio/audio_props.h"

#include <algorithm>

#include "runner/audio/al_mixer.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/audio/audio_services.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"

// Slots of the emitter table may be null, and an emitter that exists may be inactive, so code that
// indexes it has to test for both.
AudioSpaceState g_AudioSpace;
const char* const g_ListenerInfo = "default";

namespace {

// Slots added when the table is full. The first new slot gets an emitter at once and the others
// stay null until Audio_CreateEmitter reaches them.
constexpr size_t kEmitterGrowth = 8;

// Weaker than Selected: it ignores useNewAudio, so Audio_FalloffSet works whichever audio system
// is chosen.
bool AudioOn() {
    return !g_CommandLineOptions.noAudio;
}

bool Selected() {
    return !g_CommandLineOptions.noAudio && g_AudioChunks.useNewAudio;
}

// The emitter at an index, or null (an index that is negative counts as outside the table).
CEmitter* EmitterAt(int32_t index) {
    // An empty slot inside the table also yields null, so a non-null result means that the object
    // exists, not that it is active.
    if (index < 0 || static_cast<size_t>(index) >= g_AudioSpace.emitters.size()) return nullptr;
    return g_AudioSpace.emitters[static_cast<size_t>(index)].get();
}

// A voice with a nonzero mStopTicks is left out even while it is still active, so emitter changes
// to gain, pitch or mask are not applied to it.
bool VoiceLive(const CNoise* voice) {
    return voice != nullptr && voice->mActive && voice->mStopTicks == 0 && voice->mSource >= 0;
}

}  // namespace

// May be null, which is why the listener functions below test the result before use.
CListener* AudioListener() {
    return g_AudioSpace.listener.get();
}

// Play requests --------------------------------------------------------------------------------

AudioPlaybackProperties::AudioPlaybackProperties(int32_t soundIndex)
    : AudioPlaybackProperties(soundIndex, AudioPropsCalc::default_priority, AudioPropsCalc::default_loop) {}

// Gain, pitch, offset and mask are not set here and keep their defaults from the struct. The
// offset therefore stays at -1, which makes CalcOffset fall back to the asset's own start offset.
AudioPlaybackProperties::AudioPlaybackProperties(int32_t soundIndex, double priorityValue, bool looping)
    : kind(kPlain),
      sound(Audio_GetSound(soundIndex)),
      soundId(soundIndex),
      priority(static_cast<float>(priorityValue)),
      loop(looping) {}

AudioPlaybackProperties::AudioPlaybackProperties(int32_t emitterIndexValue, int32_t soundIndex, bool looping,
                                                 double priorityValue)
    : kind(kEmitter) {
    // Init leaves kind alone, so the initializer above has to set it. Without kEmitter, Invalid
    // would skip the emitter checks.
    Init(soundIndex, emitterIndexValue, priorityValue, looping);
}

// Copies the position and falloff values into the request, so the caller's AudioPosition need not
// outlive it. No emitter is involved and the index stays -1.
AudioPlaybackProperties::AudioPlaybackProperties(int32_t soundIndex, bool looping, double priorityValue,
                                                 const AudioPosition& where)
    : kind(kPosition),
      position(where),
      sound(Audio_GetSound(soundIndex)),
      soundId(soundIndex),
      priority(static_cast<float>(priorityValue)),
      loop(looping) {}

// Overwrites every field except kind and position, so a request can be refilled without values
// left from its last use.
void AudioPlaybackProperties::Init(int32_t soundIndex, int32_t emitterIndexValue, double priorityValue,
                                   bool looping) {
    sound = Audio_GetSound(soundIndex);
    soundId = soundIndex;
    emitterIndex = emitterIndexValue;
    // The cast folds two tests into one: -1 becomes 4294967295, which is not below the table size,
    // so negative indexes give null just as too large ones do. An empty slot gives null as well.
    emitter = static_cast<uint32_t>(emitterIndexValue) < g_AudioSpace.emitters.size()
                  ? g_AudioSpace.emitters[static_cast<size_t>(emitterIndexValue)].get()
                  : nullptr;
    priority = static_cast<float>(priorityValue);
    loop = looping;
    gain = AudioPropsCalc::default_gain;
    offset = AudioPropsCalc::not_specified;
    pitch = AudioPropsCalc::default_pitch;
    // The mask is copied when the request is filled, so a later change of the emitter's mask does
    // not alter this request.
    listenerMask = emitter != nullptr ? emitter->listenerMask : AudioPropsCalc::default_listener_mask;
}

// The order of the tests matters: the sound is checked before its group is read, and the emitter
// before its active flag. With audio off or the new audio not selected, the request is refused
// without a message.
bool AudioPlaybackProperties::Invalid() const {
    if (!Selected()) return true;
    if (sound == nullptr) {
        dbg_csol->Output("Error: No sound found for asset index %d\n", soundId);
        return true;
    }
    if (!g_AudioGroups.IsGroupLoaded(sound->m_group)) {
        dbg_csol->Output("Error: Audio group for %s (%d) is not loaded\n", Audio_GetName(soundId),
                         sound->m_group);
        return true;
    }
    // Plain and positioned requests have no emitter, so a null pointer is an error for this kind
    // alone.
    if (kind == kEmitter) {
        if (emitter == nullptr) {
            dbg_csol->Output("Error: No emitter found for index %d\n", emitterIndex);
            return true;
        }
        if (!emitter->active) {
            dbg_csol->Output("Error: Emitter %d is inactive\n", emitterIndex);
            return true;
        }
    }
    return false;
}

// Effective values -----------------------------------------------------------------------------

namespace AudioPropsCalc {

// Multiplies the gains of asset, voice and emitter, counting a missing asset or emitter as 1. For
// example, 0.5 for the asset, 0.8 for the voice and 0.5 for the emitter give 0.2.
float CalcGain(const CNoise* voice) {
    const cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    double gain = static_cast<double>(sound != nullptr ? sound->m_gain : 1.0f) * voice->mGain *
                  (voice->mEmitter != nullptr ? voice->mEmitter->gain : 1.0f);
    return static_cast<float>(gain);
}

// Same product as CalcGain, for pitch: 2.0 for the asset, 1.5 for the voice and 0.5 for the
// emitter give 1.5.
float CalcPitch(const CNoise* voice) {
    const cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    double pitch = static_cast<double>(sound != nullptr ? sound->m_pitch : 1.0f) * voice->mPitch *
                   (voice->mEmitter != nullptr ? voice->mEmitter->pitch : 1.0f);
    return static_cast<float>(pitch);
}

float CalcOffset(const CNoise* voice) {
    // An exact comparison works because the unset value is stored as exactly -1. An explicit 0
    // counts as set: with an asset offset of 2.5, a voice at 0 starts at 0 and a voice at -1
    // starts at 2.5.
    if (voice->mOffset != not_specified) return voice->mOffset;
    const cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    return sound != nullptr ? sound->m_startOffset : default_offset;
}

// The emitter's mask is not consulted here. Audio_EmitterSetListenerMask writes its mask into the
// live voices instead, so the voice's own field is the one that counts.
uint32_t CalcListenerMask(const CNoise* voice) {
    return voice->mListenerMask;
}

// The braces follow the field order of AssetProps: sound, gain, offset, pitch. An unknown index
// gives a null sound with neutral values, so a caller can multiply without a test.
AssetProps GetAssetProps(int32_t soundIndex) {
    cAudio_Sound* sound = Audio_GetSound(soundIndex);
    if (sound == nullptr) return {nullptr, 1.0f, 0.0f, 1.0f};
    return {sound, sound->m_gain, sound->m_startOffset, sound->m_pitch};
}

EmitterProps GetEmitterProps(CEmitter* emitter) {
    if (emitter == nullptr) return {nullptr, 1.0f, 1.0f, 1};
    return {emitter, emitter->gain, emitter->pitch, emitter->listenerMask};
}

}  // namespace AudioPropsCalc

// Emitters -------------------------------------------------------------------------------------

CEmitter::CEmitter() : listenerMask(g_AudioSpace.globalListenerMask) {}

// Leaves the active flag as it was, so Audio_CreateEmitter sets it after this call.
void CEmitter::Reset() {
    std::fill(position, position + 3, 0.0f);
    std::fill(velocity, velocity + 3, 0.0f);
    falloffReference = 100.0f;
    falloffMax = 100000.0f;
    falloffFactor = 1.0f;
    gain = 1.0f;
    pitch = 1.0f;
    listenerMask = g_AudioSpace.globalListenerMask;
    // Swapping with an empty vector also gives back the memory, which clear would keep. The voices
    // are not owned, so nothing is stopped or freed here.
    std::vector<CNoise*>().swap(voices);
}

// Takes over the first slot that is empty or whose voice has gone inactive, so the list grows only
// when its slots are all in use. It does not set the voice's mEmitter, which is left to the
// caller.
void CEmitter::AddNoiseToEmitter(CNoise* voice) {
    for (CNoise*& slot : voices) {
        if (slot == nullptr || !slot->mActive) {
            slot = voice;
            return;
        }
    }
    voices.push_back(voice);
}

void CEmitter::RemoveNoiseFromEmitter(CNoise* voice) {
    for (CNoise*& slot : voices) {
        if (slot == voice) {
            // The slot is emptied rather than erased, so the vector keeps its size and a loop
            // running over the voices stays valid. AddNoiseToEmitter reuses the gap later.
            slot = nullptr;
            voice->mEmitter = nullptr;
            return;
        }
    }
    // A voice that is not in the list changes nothing, but it no longer plays on the emitter.
    if (voice != nullptr && voice->mEmitter == this) voice->mEmitter = nullptr;
}

CEmitter* Audio_GetEmitter(int32_t index) {
    return EmitterAt(index);
}

// Hands out the first slot that is null or holds a released emitter, and grows the table when
// there is none. Returns -1 when the new audio is not in use.
int32_t Audio_CreateEmitter() {
    if (!g_AudioChunks.useNewAudio) return -1;
    // Starting at the table size marks that nothing was found. With 8 active emitters it stays 8,
    // the table grows to 16 and slot 8 is used.
    size_t index = g_AudioSpace.emitters.size();
    for (size_t i = 0; i < g_AudioSpace.emitters.size(); ++i) {
        if (g_AudioSpace.emitters[i] == nullptr) {
            g_AudioSpace.emitters[i] = std::make_unique<CEmitter>();
            index = i;
            break;
        }
        if (!g_AudioSpace.emitters[i]->active) {
            index = i;
            break;
        }
    }
    if (index == g_AudioSpace.emitters.size()) {
        // Growing may move the pointers in the table but not the emitters they own, so a CEmitter
        // pointer held by a voice or a request stays valid.
        g_AudioSpace.emitters.resize(g_AudioSpace.emitters.size() + kEmitterGrowth);
        g_AudioSpace.emitters[index] = std::make_unique<CEmitter>();
    }
    CEmitter* emitter = g_AudioSpace.emitters[index].get();
    // A reused emitter still carries the settings and voice list of its last use, so it is reset
    // before it becomes active.
    emitter->Reset();
    emitter->active = true;
    return static_cast<int32_t>(index);
}

// Stops the live voices and marks the emitter inactive. The object stays in its slot, so its index
// can be handed out again by Audio_CreateEmitter.
void Audio_ReleaseEmitter(int32_t index) {
    if (!g_AudioChunks.useNewAudio) return;
    CEmitter* emitter = EmitterAt(index);
    if (emitter == nullptr) return;
    for (CNoise* voice : emitter->voices) {
        if (VoiceLive(voice)) Audio_StopSound(voice->mHandle);
    }
    emitter->active = false;
}

bool Audio_EmitterExists(int32_t index) {
    if (!Selected()) return false;
    CEmitter* emitter = EmitterAt(index);
    return emitter != nullptr && emitter->active;
}

// Stores the position without telling the mixer, unlike the falloff, gain and pitch setters. It
// also works on an inactive emitter, since EmitterAt does not look at the flag.
void Audio_SetEmitterPosition(int32_t index, double x, double y, double z) {
    if (!g_AudioChunks.useNewAudio) return;
    if (CEmitter* emitter = EmitterAt(index)) {
        emitter->position[0] = static_cast<float>(x);
        emitter->position[1] = static_cast<float>(y);
        emitter->position[2] = static_cast<float>(z);
    }
}

void Audio_SetEmitterVelocity(int32_t index, double x, double y, double z) {
    if (!g_AudioChunks.useNewAudio) return;
    if (CEmitter* emitter = EmitterAt(index)) {
        emitter->velocity[0] = static_cast<float>(x);
        emitter->velocity[1] = static_cast<float>(y);
        emitter->velocity[2] = static_cast<float>(z);
    }
}

// Writes the three outputs in every case, with zeros when there is no such emitter, so a caller
// cannot tell that apart from an emitter at the origin.
void Audio_GetEmitterPosition(int32_t index, float& x, float& y, float& z) {
    CEmitter* emitter = g_AudioChunks.useNewAudio ? EmitterAt(index) : nullptr;
    x = emitter != nullptr ? emitter->position[0] : 0.0f;
    y = emitter != nullptr ? emitter->position[1] : 0.0f;
    z = emitter != nullptr ? emitter->position[2] : 0.0f;
}

void Audio_GetEmitterVelocity(int32_t index, float& x, float& y, float& z) {
    CEmitter* emitter = g_AudioChunks.useNewAudio ? EmitterAt(index) : nullptr;
    x = emitter != nullptr ? emitter->velocity[0] : 0.0f;
    y = emitter != nullptr ? emitter->velocity[1] : 0.0f;
    z = emitter != nullptr ? emitter->velocity[2] : 0.0f;
}

void Audio_SetEmitterFalloff(int32_t index, double reference, double maximum, double factor) {
    if (!g_AudioChunks.useNewAudio) return;
    CEmitter* emitter = EmitterAt(index);
    if (emitter == nullptr) return;
    emitter->falloffReference = static_cast<float>(reference);
    emitter->falloffMax = static_cast<float>(maximum);
    emitter->falloffFactor = static_cast<float>(factor);
    for (CNoise* voice : emitter->voices) {
        if (voice == nullptr || !Audio_NoiseIsPlaying(voice)) continue;
        uint32_t source = Audio_SourceOf(voice);
        // Clears any older error, so that the one read after the three calls belongs to them.
        // OpenAL keeps the first error until it is read, so a single check covers the group.
        alGetError();
        alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMax);
        alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffReference);
        alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
        int32_t error = alGetError();
        if (error != AL_NO_ERROR) dbg_csol->Output("Error updating audio emitter %d\n", error);
    }
}

void Audio_SetEmitterGain(int32_t index, double gain) {
    if (!Selected()) return;
    CEmitter* emitter = EmitterAt(index);
    if (emitter == nullptr) return;
    // The new value must be stored before the loop, because CalcGain reads it back through the
    // voice's emitter. Negative input is raised to 0, so -0.5 mutes.
    emitter->gain = static_cast<float>(std::max(gain, 0.0));
    for (CNoise* voice : emitter->voices) {
        // The mixer gets the full product with asset and voice gain. Sending the emitter's gain
        // alone would drop the other two.
        if (VoiceLive(voice)) alSourcef(Audio_SourceOf(voice), AL_GAIN, AudioPropsCalc::CalcGain(voice));
    }
}

float Audio_GetEmitterGain(int32_t index) {
    if (!Selected()) return 0.0f;
    CEmitter* emitter = EmitterAt(index);
    return emitter != nullptr ? emitter->gain : 0.0f;
}

void Audio_SetEmitterPitch(int32_t index, double pitch) {
    // A negative pitch is ignored and the old value stays, whereas a negative gain is raised to 0.
    if (!Selected() || pitch < 0.0) return;
    CEmitter* emitter = EmitterAt(index);
    if (emitter == nullptr) return;
    emitter->pitch = static_cast<float>(pitch);
    for (CNoise* voice : emitter->voices) {
        if (VoiceLive(voice)) alSourcef(Audio_SourceOf(voice), AL_PITCH, AudioPropsCalc::CalcPitch(voice));
    }
}

// Falls back to the neutral pitch 1 without an emitter, while the gain getter falls back to 0.
float Audio_GetEmitterPitch(int32_t index) {
    if (!Selected()) return 1.0f;
    CEmitter* emitter = EmitterAt(index);
    return emitter != nullptr ? emitter->pitch : 1.0f;
}

uint32_t Audio_EmitterGetListenerMask(int32_t index) {
    if (!Selected()) return 1;
    CEmitter* emitter = EmitterAt(index);
    return emitter != nullptr ? emitter->listenerMask : 1;
}

// Also replaces the mask of the live voices, so a mask set on one of them by
// Audio_SoundSetListenerMask is overwritten.
void Audio_EmitterSetListenerMask(int32_t index, uint32_t mask) {
    if (!Selected()) return;
    CEmitter* emitter = EmitterAt(index);
    if (emitter == nullptr) return;
    emitter->listenerMask = mask;
    for (CNoise* voice : emitter->voices) {
        if (!VoiceLive(voice)) continue;
        voice->mListenerMask = mask;
        alSourceSetListenerMask(Audio_SourceOf(voice), mask);
    }
}

// Counts the emitters that exist, released ones included. After the first Audio_CreateEmitter on
// an empty table the count is 1, highest is 0 and length is 8. An empty table gives 0, -1 and 0.
int32_t CountAudioEmitters(int32_t& highest, int32_t& length) {
    int32_t count = 0;
    highest = -1;
    for (size_t i = 0; i < g_AudioSpace.emitters.size(); ++i) {
        if (g_AudioSpace.emitters[i] == nullptr) continue;
        ++count;
        highest = static_cast<int32_t>(i);
    }
    length = static_cast<int32_t>(g_AudioSpace.emitters.size());
    return count;
}

// Listener -------------------------------------------------------------------------------------

void CListener::Reset() {
    std::fill(position, position + 3, 0.0f);
    std::fill(velocity, velocity + 3, 0.0f);
    gain = 1.0f;
    const float defaults[6] = {0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f};
    std::copy(defaults, defaults + 6, orientation);
}

// Sends the stored position, velocity and orientation to the mixer, and does nothing without a
// current context. The gain is not part of it, since SetGain sends that itself.
void CListener::Update() {
    if (alcGetCurrentContext() == nullptr) return;
    alGetError();
    alListener3f(AL_POSITION, position[0], position[1], position[2]);
    // Reading the error also clears it, so each message names the call that failed and the next
    // check starts fresh.
    if (int32_t error = alGetError(); error != AL_NO_ERROR)
        dbg_csol->Output("Error setting listener position %d\n", error);
    alListener3f(AL_VELOCITY, velocity[0], velocity[1], velocity[2]);
    if (int32_t error = alGetError(); error != AL_NO_ERROR)
        dbg_csol->Output("Error setting listener velocity %d\n", error);
    alListenerfv(AL_ORIENTATION, orientation);
    if (int32_t error = alGetError(); error != AL_NO_ERROR)
        dbg_csol->Output("Error setting listener orientation %d\n", error);
}

// Needs no later Update, unlike the setters below, which change the stored values alone.
void CListener::SetGain(float value) {
    gain = value;
    alListenerf(AL_GAIN, value);
}

void CListener::SetPosition(float x, float y, float z) {
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void CListener::SetVelocity(float x, float y, float z) {
    velocity[0] = x;
    velocity[1] = y;
    velocity[2] = z;
}

// The order is look-at first and up second, the layout that alListenerfv expects for
// AL_ORIENTATION.
void CListener::SetOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ) {
    const float values[6] = {atX, atY, atZ, upX, upY, upZ};
    std::copy(values, values + 6, orientation);
}

void Audio_SetListenerPosition(int32_t listener, double x, double y, double z) {
    CListener* target = AudioListener();
    // There is one listener, with index 0. Other indexes are ignored without a message.
    if (!Selected() || listener != 0 || target == nullptr) return;
    target->SetPosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void Audio_SetListenerVelocity(int32_t listener, double x, double y, double z) {
    CListener* target = AudioListener();
    if (!Selected() || listener != 0 || target == nullptr) return;
    target->SetVelocity(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void Audio_SetListenerOrientation(int32_t listener, double atX, double atY, double atZ, double upX,
                                  double upY, double upZ) {
    CListener* target = AudioListener();
    if (!Selected() || listener != 0 || target == nullptr) return;
    target->SetOrientation(static_cast<float>(atX), static_cast<float>(atY), static_cast<float>(atZ),
                           static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ));
}

void Audio_SetMasterGain(int32_t listener, double gain) {
    CListener* target = AudioListener();
    if (!Selected() || listener != 0 || target == nullptr) return;
    target->SetGain(static_cast<float>(std::max(gain, 0.0)));
}

float Audio_GetMasterGain(int32_t listener) {
    CListener* target = AudioListener();
    if (!Selected() || listener != 0 || target == nullptr) return 0.0f;
    return target->GetGain();
}

// Builds a new map on each successful call and returns its handle, or -1 when audio is off, the
// index is not 0 or there is no listener.
int32_t Audio_GetListenerData(int32_t listener) {
    CListener* target = AudioListener();
    if (!Selected() || listener != 0 || target == nullptr) return -1;
    const AudioMapEntry entries[] = {
        {"x", target->position[0], nullptr},           {"y", target->position[1], nullptr},
        {"z", target->position[2], nullptr},           {"vx", target->velocity[0], nullptr},
        {"vy", target->velocity[1], nullptr},          {"vz", target->velocity[2], nullptr},
        {"lookat_x", target->orientation[0], nullptr}, {"lookat_y", target->orientation[1], nullptr},
        {"lookat_z", target->orientation[2], nullptr}, {"up_x", target->orientation[3], nullptr},
        {"up_y", target->orientation[4], nullptr},     {"up_z", target->orientation[5], nullptr},
    };
    // The count must match the entries above, because Audio_CreateMap cannot see the length of the
    // array.
    return Audio_CreateMap(entries, 12);
}

int32_t Audio_GetListenerInfo(int32_t listener) {
    if (!Selected() || listener != 0) return -1;
    const AudioMapEntry entries[] = {
        {"name", 0, g_ListenerInfo}, {"mask", 1, nullptr}, {"index", 0, nullptr}};
    return Audio_CreateMap(entries, 3);
}

int32_t Audio_GetListenerCount() {
    return 1;
}

uint32_t Audio_GetListenerMask() {
    return g_AudioSpace.globalListenerMask;
}

// Affects emitters created or reset from now on. Existing emitters and voices keep the mask they
// already copied.
void Audio_SetListenerMask(uint32_t mask) {
    g_AudioSpace.globalListenerMask = mask;
}

uint32_t Audio_SoundGetListenerMask(int32_t handle) {
    // A handle below BASE_SOUND_INDEX does not name a voice and is turned away before the lookup.
    // The fallback is mask 1.
    if (!Selected() || handle < BASE_SOUND_INDEX) return 1;
    CNoise* voice = Audio_GetNoiseFromID(handle);
    return voice != nullptr ? voice->mListenerMask : 1;
}

void Audio_SoundSetListenerMask(int32_t handle, uint32_t mask) {
    if (!Selected() || handle < BASE_SOUND_INDEX) return;
    CNoise* voice = Audio_GetNoiseFromID(handle);
    if (voice == nullptr) return;
    voice->mListenerMask = mask;
    uint32_t source = Audio_SourceOf(voice);
    // The mask is kept in the voice even without a source. Source 0 means there is none, so the
    // mixer is left alone.
    if (source != 0) alSourceSetListenerMask(source, mask);
}

// Falloff ----------------------------------------------------------------------------------------

namespace {
// Turns the stored model number into the mixer's constant. 0 stays 0, 1 gives AL_INVERSE_DISTANCE
// and 3 gives the constant two above it, which OpenAL defines as AL_LINEAR_DISTANCE. Numbers
// outside 0 to 8 give -1.
int32_t MixerModelOf(int32_t model) {
    if (model == 0) return 0;
    if (model >= 1 && model <= 8) return AL_INVERSE_DISTANCE + (model - 1);
    return -1;
}
}  // namespace

void Audio_FalloffSet(int32_t model) {
    if (!AudioOn()) return;
    g_AudioSpace.falloffModel = model;
    int32_t mixerModel = MixerModelOf(model);
    if (mixerModel < 0) {
        dbg_csol->Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    alDistanceModel(mixerModel);
}

// Returns the mixer's constant, not the small number that was passed to Audio_FalloffSet.
int32_t Audio_GetFallOffModel() {
    int32_t mixerModel = MixerModelOf(g_AudioSpace.falloffModel);
    if (mixerModel < 0) dbg_csol->Output("Audio falloff is an unknown model\n");
    return mixerModel;
}
