/*
 * Plays, stops, pauses and updates sounds over OpenAL with a limited pool of sources. A play
 * request enters at Audio_PlaySound, which picks a voice, copies the request into it, configures
 * its source and starts it; streamed and compressed sounds are handed to g_OggAudio instead of
 * being attached as one buffer. The shared state sits in g_AudioEngine, where the voice at index i
 * uses the source at index i. Ids from BASE_SOUND_INDEX up are taken as handles of single voices,
 * lower ones as sounds. Audio_Init has to create the pool before anything can play, and Audio_Tick
 * has to run regularly, because it carries out fades, delayed stops and emitter movement.
 */
#include "runner/audio/audio_engine.h"

#include <cstring>
#include <string>

#include "runner/audio/al_mixer.h"
#include "runner/audio/al_mixing.h"
#include "runner/audio/alut.h"
#include "runner/audio/audio_buffers.h"
#include "runner/audio/audio_groups.h"
#include "runner/audio/audio_services.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"

AudioEngineState g_AudioEngine;

namespace {

constexpr char kAudioMainSource[] = "Runner/VA_Zideza/Files/Sound/Audio_Main";
// Low enough that a voice in its soft stop is the preferred victim when Audio_GetSoundSourceToPlay
// looks for the lowest priority.
constexpr float kStoppingPriority = -1.0e9f;

bool AudioOn() {
    return !g_CommandLineOptions.noAudio;
}

// Stricter than AudioOn: the new audio system must be selected too. Functions that take ids from
// outside mostly test this one, while those working on a single voice test AudioOn.
bool Selected() {
    return !g_CommandLineOptions.noAudio && g_AudioChunks.useNewAudio;
}

bool IsQueueId(int32_t id) {
    return id >= kQueueSoundBase && id < kStreamSoundBase;
}

// Yields 0 when the voice has no source. That equals none of the AL states, so such a voice counts
// neither as playing or paused nor as stopped.
int32_t SourceState(const CNoise* voice) {
    int32_t state = 0;
    uint32_t source = Audio_SourceOf(voice);
    if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The slot is relative to the table, so callers subtract the base of the id range first. A
// negative slot, one past the end and an emptied slot all give null.
cAudio_Sound* FromTable(SoundTable& table, int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return nullptr;
    return table[static_cast<size_t>(slot)].get();
}

// Releases a finished voice for reuse: no longer active, off its emitter, its queue pieces
// reported and its buffer detached.
void ReleaseVoice(CNoise* voice) {
    voice->mActive = false;
    voice->mStopTicks = 0;
    voice->mbStopRequested = false;
    if (voice->mEmitter != nullptr) voice->mEmitter->RemoveNoiseFromEmitter(voice);
    // Setting AL_BUFFER to 0 drops everything queued on the source, so the queue pieces have to be
    // reported before the buffer is detached.
    Audio_Unqueue_Processed_Buffers(voice, voice->mSoundIndex, true);
    uint32_t source = Audio_SourceOf(voice);
    if (source != 0) alSourcei(source, AL_BUFFER, 0);
}

// Mutes the voice at once but leaves the source running; Audio_Tick counts mStopTicks up from 1
// and makes the hard stop when it reaches 3. A repeated call returns early, so it cannot restart
// the countdown.
void SoftStop(CNoise* voice) {
    if (voice->mStopTicks != 0) return;
    voice->mStopTicks = 1;
    voice->mGain = 0.0f;
    voice->mPriority = kStoppingPriority;
    uint32_t source = Audio_SourceOf(voice);
    if (source != 0) alSourcef(source, AL_GAIN, AudioPropsCalc::CalcGain(voice));
}

// The first active voice that is not stopping and carries the handle.
CNoise* VoiceOfHandle(int32_t handle) {
    return Audio_GetNoiseFromID(handle);
}

void DeleteSources() {
    if (g_AudioEngine.sources.empty()) return;
    for (uint32_t source : g_AudioEngine.sources) alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(static_cast<int32_t>(g_AudioEngine.sources.size()), g_AudioEngine.sources.data());
    g_AudioEngine.sources.clear();
}

void ClearTable(SoundTable& table) {
    table.clear();
}

}  // namespace

// The sound owns its AL buffer and both strings, which must come from MemoryManager. The queue
// voice is only referred to and is not freed here.
cAudio_Sound::~cAudio_Sound() {
    FreeALBuffer();
    MemoryManager::Free(m_pFileName);
    MemoryManager::Free(m_pFilePath);
    m_pQueueNoise = nullptr;
}

// A value of -1 means no buffer, so a second call does nothing. AL refuses to delete a buffer that
// is still attached to a source, so sources must let go of it first.
void cAudio_Sound::FreeALBuffer() {
    if (m_alBuffer > 0 && alIsBuffer(static_cast<uint32_t>(m_alBuffer)) != 0) {
        uint32_t name = static_cast<uint32_t>(m_alBuffer);
        alDeleteBuffers(1, &name);
    }
    m_alBuffer = -1;
}

CNoise::CNoise() : mListenerMask(g_AudioSpace.globalListenerMask) {}

// mSource is an index into the pool, not an AL name. A result of 0 means no source, and callers
// test for it before any AL call; this also covers voices whose index lies past a pool that has
// been emptied.
uint32_t Audio_SourceOf(const CNoise* voice) {
    if (voice == nullptr || voice->mSource < 0 ||
        static_cast<size_t>(voice->mSource) >= g_AudioEngine.sources.size())
        return 0;
    return g_AudioEngine.sources[static_cast<size_t>(voice->mSource)];
}

bool Audio_VoiceActiveAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_AudioEngine.voices.size()) return false;
    return g_AudioEngine.voices[static_cast<size_t>(index)]->mActive;
}

// Start-up, pool and shut-down -----------------------------------------------------------------

int32_t checkAL(const char* label) {
    // alGetError clears the error it returns, so a call also resets the state for the next check.
    int32_t error = alGetError();
    if (error != AL_NO_ERROR) {
        if (label != nullptr) {
            dbg_csol->Output("OpenAL error: %d (%s)\n", error, label);
        } else {
            dbg_csol->Output("OpenAL error: %d\n", error);
        }
    }
    return error;
}

// Safe to repeat: the hardware object, the listener and a filled source pool are each created only
// when they are absent.
void Audio_Init() {
    if (g_AudioEngine.soundHardware == nullptr) g_AudioEngine.soundHardware = new SoundHardware();
    g_AudioEngine.soundHardware->Init();
    if (g_CommandLineOptions.noAudio) {
        // Audio_Tick, Audio_SetNumChannels and Audio_Quit test only useNewAudio, so clearing it
        // here is what turns them into no-ops when audio is switched off.
        g_AudioChunks.useNewAudio = false;
        return;
    }
    if (!g_AudioChunks.useNewAudio) return;
    if (g_AudioSpace.listener == nullptr) g_AudioSpace.listener = std::make_unique<CListener>();
    // A second preparation (a restarted game) keeps the pool it has.
    if (g_AudioEngine.sources.empty()) Audio_CreateSources(g_AudioEngine.maxPlayingSounds + 1);
    alDistanceModel(AL_INVERSE_DISTANCE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // The first three values are the viewing direction, along +Z, and the last three the up
    // vector, along +Y.
    const float orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    checkAL("Audio_Init");
}

// Creates the pool and makes maxPlayingSounds equal to it, so the voice list cannot outgrow the
// sources. The names start as 0, which Audio_SourceOf's callers read as no source, should
// generation fail. The stream manager is initialised with the same count and therefore has to be
// shut down before the pool is rebuilt.
void Audio_CreateSources(int32_t count) {
    g_AudioEngine.numSources = count;
    g_AudioEngine.sources.assign(static_cast<size_t>(count > 0 ? count : 0), 0);
    alGetError();
    if (count > 0) alGenSources(count, g_AudioEngine.sources.data());
    int32_t error = alGetError();
    if (error != AL_NO_ERROR) dbg_csol->Output("Error creating audio sources %d\n", error);
    g_OggAudio.Init(4, count);
    g_AudioEngine.maxPlayingSounds = count;
    checkAL("Audio_CreateSources");
}

// Changes the pool size by tearing down all voices and sources and building new ones, so every
// playing sound ends and its handle stops matching. Asking for the size already in use leaves
// everything running.
void Audio_SetNumChannels(int32_t request) {
    if (!g_AudioChunks.useNewAudio) return;
    int32_t count = request < 3 ? 2 : request;
    if (count > 0x10000) count = 0x10000;  // a bound on the pool a script can ask for
    // Rounds up to a multiple of 4: a request of 1 becomes 2 and then 4, a request of 5 becomes 8.
    // The upper bound is itself a multiple of 4, so rounding cannot exceed it.
    count = (count + 3) / 4 * 4;
    if (count == g_AudioEngine.numSources) return;
    dbg_csol->Output("Audio setting channel count to %d\n", count);
    if (AudioOn()) {
        for (auto& voice : g_AudioEngine.voices) Audio_StopSoundNoise(voice.get(), true);
    }
    // The stops above only pass a request on for stream voices, so the stream manager is shut down
    // before the sources and voices it works with disappear.
    g_OggAudio.Quit();
    DeleteSources();
    // Emitters keep raw pointers to voices, and Audio_Tick follows them. They must be taken off
    // before the voices are destroyed.
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mEmitter != nullptr) voice->mEmitter->RemoveNoiseFromEmitter(voice.get());
    }
    g_AudioEngine.voices.clear();
    Audio_CreateSources(count);
}

// Tears down in order of dependency: recorders, voices, stream manager and groups first, then the
// sources, then the sounds and names.
void Audio_Quit() {
    if (!g_AudioChunks.useNewAudio) return;
    for (size_t i = 0; i < g_AudioRecording.recorders.size(); ++i)
        Audio_StopRecording(static_cast<int32_t>(i));
    if (AudioOn()) {
        for (auto& voice : g_AudioEngine.voices) Audio_StopSoundNoise(voice.get(), true);
    }
    g_OggAudio.Quit();
    g_AudioGroups.Finalise();
    // The voices are destroyed further down, so the emitters' raw pointers to them are dropped
    // first. The emitters themselves stay.
    for (auto& emitter : g_AudioSpace.emitters) {
        if (emitter != nullptr) emitter->voices.clear();
    }
    // Sources go before the sound tables, because each sound deletes its buffer when destroyed and
    // AL rejects that while a source still holds it.
    DeleteSources();
    ClearTable(g_AudioEngine.sounds);
    g_AudioEngine.voices.clear();
    for (char* name : g_AudioEngine.soundNames) MemoryManager::Free(name);
    g_AudioEngine.soundNames.clear();
    ClearTable(g_AudioEngine.bufferSounds);
    ClearTable(g_AudioEngine.queueSounds);
    ClearTable(g_AudioEngine.streamSounds);
}

void Audio_Shutdown() {
    if (g_AudioEngine.soundHardware != nullptr) {
        g_AudioEngine.soundHardware->Quit();
        delete g_AudioEngine.soundHardware;
        g_AudioEngine.soundHardware = nullptr;
    } else {
        Audio_Quit();
    }
    FreeMixingBuffers();
}

int32_t Audio_Model() {
    return g_AudioChunks.useNewAudio ? 1 : 0;
}

// While interrupted is set, Audio_Tick returns at once, so voice updates and the countdown of soft
// stops stand still until Audio_Unsuspend.
void Audio_Suspend() {
    dbg_csol->Output("Suspending Audio...\n");
    g_AudioEngine.interrupted = true;
    g_OggAudio.Suspend();
    dbg_csol->Output("Audio Suspended\n");
}

void Audio_Unsuspend() {
    if (!g_AudioEngine.interrupted) return;
    g_AudioEngine.interrupted = false;
    g_OggAudio.Unsuspend();
}

// Music pausing belongs to the old sound system, so this does nothing while the new one is
// selected.
void Audio_PauseMusic() {
    if (AudioOn() && !g_AudioChunks.useNewAudio && g_AudioEngine.soundHardware != nullptr)
        g_AudioEngine.soundHardware->PauseMusic();
}

void Audio_ResumeMusic() {
    if (AudioOn() && !g_AudioChunks.useNewAudio && g_AudioEngine.soundHardware != nullptr)
        g_AudioEngine.soundHardware->ResumeMusic();
}

void OggAudioSyncDrawDebug() {
    g_OggAudio.SyncDrawDebug();
}

// Look-ups ---------------------------------------------------------------------------------------

cAudio_Sound* Audio_GetSound(int32_t id) {
    // The id ranges lie in ascending order: assets from 0, then buffer, queue and stream sounds,
    // each from its own base up to the next. For example, kQueueSoundBase + 2 is slot 2 of
    // queueSounds. Voice handles, from BASE_SOUND_INDEX up, give null; callers must turn them into
    // a sound id first.
    if (id >= 0 && static_cast<size_t>(id) < g_AudioEngine.sounds.size())
        return g_AudioEngine.sounds[static_cast<size_t>(id)].get();
    if (id >= kBufferSoundBase && id < kQueueSoundBase) {
        if (cAudio_Sound* sound = FromTable(g_AudioEngine.bufferSounds, id - kBufferSoundBase)) return sound;
    }
    if (id >= kQueueSoundBase && id < kStreamSoundBase) {
        if (cAudio_Sound* sound = FromTable(g_AudioEngine.queueSounds, id - kQueueSoundBase)) return sound;
    }
    if (id >= kStreamSoundBase && id < BASE_SOUND_INDEX) {
        cAudio_Sound* sound = FromTable(g_AudioEngine.streamSounds, id - kStreamSoundBase);
        // A destroyed stream can still occupy its table slot, but is treated as gone here.
        if (sound != nullptr && !sound->m_bStreamDestroyed) return sound;
    }
    return nullptr;
}

// Voices in a soft stop are left out, so a handle stops matching as soon as the stop is asked for,
// although the source runs on for a few ticks.
CNoise* Audio_GetNoiseFromID(int32_t handle) {
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mActive && voice->mStopTicks == 0 && voice->mHandle == handle) return voice.get();
    }
    return nullptr;
}

// Does not ask for mActive, unlike the handle search: a queue voice that is not running still
// belongs to its queue and has to be found again when the queue is played.
CNoise* Audio_GetNoiseFromQueuedSoundID(int32_t id) {
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mStopTicks == 0 && voice->mSoundIndex == id) return voice.get();
    }
    return nullptr;
}

// Play path ------------------------------------------------------------------------------------

void CNoise::LoadProps(const AudioPlaybackProperties& request) {
    mStopTicks = 0;
    mFadeStartGain = mFadeTargetGain = 0.0f;
    mFadeStartTime = mFadeEndTime = 0;
    // Each play takes a fresh handle, so an old handle no longer matches once its voice has been
    // reused for another sound.
    mHandle = g_AudioEngine.nextHandle++;
    mSoundIndex = request.soundId;
    mPriority = request.priority;
    mbLoop = request.loop;
    mGain = request.gain;
    mOffset = request.offset;
    mPitch = request.pitch;
    mListenerMask = request.listenerMask;
    mEmitter = request.emitter;
    if (request.kind == AudioPlaybackProperties::kEmitter && mEmitter != nullptr)
        mEmitter->AddNoiseToEmitter(this);
    // Comes last because the gain and pitch calculations take this voice and need the fields set
    // above.
    ConfigureSource(request);
}

// Applies gain, pitch and placement to the source. Sources are reused, so each kind sets relative
// mode, position, velocity and maximum distance anew rather than inheriting those of the previous
// sound.
void CNoise::ConfigureSource(const AudioPlaybackProperties& request) {
    uint32_t source = Audio_SourceOf(this);
    if (source == 0) return;
    alSourcef(source, AL_GAIN, AudioPropsCalc::CalcGain(this));
    alSourcef(source, AL_PITCH, AudioPropsCalc::CalcPitch(this));
    switch (request.kind) {
        case AudioPlaybackProperties::kPosition: {
            const AudioPosition& p = request.position;
            alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
            alSourcei(source, AL_SOURCE_RELATIVE, 0);
            alSource3f(source, AL_POSITION, p.x, p.y, p.z);
            alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_REFERENCE_DISTANCE, p.referenceDistance);
            alSourcef(source, AL_ROLLOFF_FACTOR, p.falloffFactor);
            alSourcei(source, AL_DISTANCE_MODEL, Audio_GetFallOffModel());
            break;
        }
        // Copies the emitter's placement as it is now; Audio_Tick refreshes position and velocity
        // later for as long as the voice plays.
        case AudioPlaybackProperties::kEmitter: {
            const CEmitter* e = request.emitter;
            if (e == nullptr) break;
            alSourcef(source, AL_MAX_DISTANCE, e->falloffMax);
            alSourcei(source, AL_SOURCE_RELATIVE, 0);
            alSource3f(source, AL_POSITION, e->position[0], e->position[1], e->position[2]);
            alSource3f(source, AL_VELOCITY, e->velocity[0], e->velocity[1], e->velocity[2]);
            alSourcef(source, AL_REFERENCE_DISTANCE, e->falloffReference);
            alSourcef(source, AL_ROLLOFF_FACTOR, e->falloffFactor);
            alSourcei(source, AL_DISTANCE_MODEL, Audio_GetFallOffModel());
            break;
        }
        default:
            alSourcef(source, AL_MAX_DISTANCE, g_Audio_Max_Distance);
            // Relative to the listener at distance zero, the sound stays with the listener
            // wherever it moves.
            alSourcei(source, AL_SOURCE_RELATIVE, 1);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
            break;
    }
}

// Returns the new voice's handle, or -1 when the request is invalid or no voice can be had. The
// properties are loaded before the start, because starting reads the loop flag, offset and
// listener mask from the voice.
int32_t Audio_PlaySound(AudioPlaybackProperties& request) {
    if (request.Invalid()) return -1;
    CNoise* voice = Audio_GetSoundSourceToPlay(request.soundId, request.priority);
    if (voice == nullptr) return -1;
    checkAL("Before playing sound");
    voice->LoadProps(request);
    Audio_StartSoundNoise(request.sound, voice);
    checkAL("After playing sound");
    return voice->mHandle;
}

// Tries the cheapest choice first: the queue's own idle voice, then a free or finished voice, then
// a new voice while the pool has room, and last the lowest-priority voice, which is stopped. Null
// means audio is off, the sound is unknown or nothing playing ranks below the request.
CNoise* Audio_GetSoundSourceToPlay(int32_t id, float priority) {
    if (!AudioOn()) return nullptr;
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return nullptr;
    const bool newIsStream = sound->IsStream();
    if (sound->m_bIsQueue) {
        CNoise* queueVoice = Audio_GetNoiseFromQueuedSoundID(id);
        // Returned without a release, because its source may already hold the pieces queued for
        // this sound.
        if (queueVoice != nullptr && !Audio_NoiseIsPlaying(queueVoice)) return queueVoice;
    }
    const size_t count = g_AudioEngine.voices.size();
    for (size_t i = 0; i < count; ++i) {
        CNoise* voice = g_AudioEngine.voices[i].get();
        if (IsQueueId(voice->mSoundIndex)) {
            int32_t queued = 0;
            uint32_t source = Audio_SourceOf(voice);
            if (source != 0) alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
            // A queue voice with buffers still on its source is not free, even when inactive;
            // taking it would lose the waiting data.
            if (queued > 0) continue;
        }
        if (!voice->mActive) {
            if (voice->mEmitter != nullptr)
                AssertFailed("pNoise->mEmitter == NULL", kAudioMainSource, __LINE__);
            if (voice->mSource != static_cast<int32_t>(i))
                AssertFailed("pNoise->mSource == i", kAudioMainSource, __LINE__);
            return voice;
        }
        // The AL state alone does not show that a stream has ended, so its voice is left alone
        // until it is marked inactive.
        if (voice->mbOggSound) continue;
        int32_t state = SourceState(voice);
        // A plain sound that plays to its end leaves mActive set. Its end is noticed here, when a
        // voice is needed, and the voice is released for the new sound.
        if (state == AL_STOPPED || state == AL_INITIAL) {
            ReleaseVoice(voice);
            return voice;
        }
    }
    // Voices are created on demand. The new index equals the old count, which keeps the voice at i
    // on source i, and the unique_ptr keeps a voice's address stable when the list grows, as
    // emitters hold raw pointers.
    if (static_cast<int32_t>(count) < g_AudioEngine.maxPlayingSounds) {
        auto voice = std::make_unique<CNoise>();
        voice->mSource = static_cast<int32_t>(count);
        g_AudioEngine.voices.push_back(std::move(voice));
        return g_AudioEngine.voices.back().get();
    }
    if (count == 0) return nullptr;
    CNoise* candidate = nullptr;
    // Starts at the new sound's priority and sinks with each candidate. With a request of 10 and
    // voices at 5, 10 and 3, the candidate is first 5 and then 3. The comparison is strict, so a
    // voice of equal priority is never displaced.
    float threshold = priority;
    for (auto& entry : g_AudioEngine.voices) {
        CNoise* voice = entry.get();
        if (!voice->mActive) AssertFailed("pNoise->mActive", kAudioMainSource, __LINE__);
        // A stream voice may give way only to another stream, since stopping it is merely a
        // request to the stream manager and does not free the source at once.
        if (voice->mPriority < threshold && (newIsStream || !voice->mbOggSound)) {
            candidate = voice;
            threshold = voice->mPriority;
        }
    }
    if (candidate == nullptr) return nullptr;
    if (candidate->mbOggSound && !newIsStream)
        AssertFailed("!(pStopNoise->mbOggSound && !bNewSoundIsOgg)", kAudioMainSource, __LINE__);
    Audio_StopSoundNoise(candidate, true);
    return candidate;
}

// Starts the voice in the way its sound needs. On failure it returns false and leaves mActive
// unset.
bool Audio_StartSoundNoise(cAudio_Sound* sound, CNoise* voice) {
    if (!AudioOn() || sound == nullptr || voice == nullptr) return false;
    uint32_t source = Audio_SourceOf(voice);
    bool started = false;
    // Tested first, because a queue sound has its buffers on the source already and only needs the
    // source to be played.
    if (sound->m_bIsQueue) {
        alcSetListenerMask(AudioPropsCalc::CalcListenerMask(voice));
        if (source != 0) alSourcePlay(source);
        started = true;
    } else if (sound->m_bStreamed) {
        // The bundle path is looked up at the first play and kept on the sound, which frees it in
        // its destructor. If the file is not found, the path stays null and the next play looks
        // again.
        if (sound->m_pFilePath == nullptr) {
            std::string path;
            if (Audio_BundleFileName(sound->m_pFileName, path) &&
                Audio_BundleFileExists(sound->m_pFileName)) {
                MemoryManager::Free(sound->m_pFilePath);
                sound->m_pFilePath =
                    static_cast<char*>(MemoryManager::Alloc(path.size() + 1, __FILE__, __LINE__, false));
                if (sound->m_pFilePath != nullptr) memcpy(sound->m_pFilePath, path.c_str(), path.size() + 1);
            }
        }
        started = g_OggAudio.Play_Sound(sound, voice, -1) != -1;
    } else if (sound->m_bCompressed) {
        started = g_OggAudio.Play_Sound(sound, voice, -1) != -1;
    } else if (sound->m_alBuffer >= 1 && source != 0) {
        // Clears any earlier error, so the check after attaching the buffer reports only that
        // step.
        alGetError();
        alSourcei(source, AL_BUFFER, sound->m_alBuffer);
        alBufferDebugName(static_cast<uint32_t>(sound->m_alBuffer), sound->m_pFileName);
        int32_t error = alGetError();
        if (error != AL_NO_ERROR) dbg_csol->Output("Error setting audio sample buffer %d\n", error);
        alSourcei(source, AL_LOOPING, voice->mbLoop ? 1 : 0);
        // The offset applies to the attached buffer, so it can only be set after AL_BUFFER and
        // before the source is played.
        alSourcef(source, AL_SEC_OFFSET, AudioPropsCalc::CalcOffset(voice));
        checkAL("Failed to set track position");
        alcSetListenerMask(AudioPropsCalc::CalcListenerMask(voice));
        alSourcePlay(source);
        started = true;
    }
    if (!started) {
        // Undoes the registration made by LoadProps. A voice that is not active must not stay on
        // an emitter, which Audio_GetSoundSourceToPlay asserts.
        if (voice->mEmitter != nullptr) voice->mEmitter->RemoveNoiseFromEmitter(voice);
        return false;
    }
    voice->mbStopRequested = false;
    // Decides later whether a stop goes to the stream manager or straight to the source.
    voice->mbOggSound = sound->IsStream();
    voice->mActive = true;
    return true;
}

// Stopping, pausing, resuming ---------------------------------------------------------------------

void Audio_StopSoundNoise(CNoise* voice, bool immediate) {
    if (!AudioOn() || voice == nullptr) return;
    // An inactive queue voice is let through, because its source may still hold queued buffers
    // that the release has to report and detach.
    if (!voice->mActive && !IsQueueId(voice->mSoundIndex)) return;
    if (!immediate) {
        SoftStop(voice);
        return;
    }
    voice->mbStopRequested = true;
    // A stream voice stays active until the stream manager has carried the stop out.
    if (voice->mActive && voice->mbOggSound) {
        g_OggAudio.Stop_Sound(voice->mSource);
        return;
    }
    uint32_t source = Audio_SourceOf(voice);
    alGetError();
    // The source must be stopped before the release, as AL does not accept a change of AL_BUFFER
    // while it plays or is paused.
    if (source != 0) alSourceStop(source);
    int32_t error = alGetError();
    if (error != AL_NO_ERROR)
        dbg_csol->Output("Error stopping sound %d error code %d\n", voice->mSoundIndex, error);
    ReleaseVoice(voice);
}

// Releases the voice without stopping its source, so it is meant for a voice whose sound has
// already ended.
void Audio_SetNoiseInactive(CNoise* voice) {
    if (voice != nullptr) ReleaseVoice(voice);
}

// A handle stops one voice, a sound id every voice playing that sound. Both use the soft stop, so
// the sources end a few ticks later.
void Audio_StopSound(int32_t id) {
    if (!Selected()) return;
    if (id >= BASE_SOUND_INDEX) {
        if (CNoise* voice = VoiceOfHandle(id)) Audio_StopSoundNoise(voice, false);
        return;
    }
    for (auto& entry : g_AudioEngine.voices) {
        CNoise* voice = entry.get();
        // Voices already being stopped are passed over, so repeating the call has no further
        // effect on them.
        if (voice->mSoundIndex != id || voice->mbStopRequested || voice->mStopTicks != 0) continue;
        if (!voice->mActive && !IsQueueId(voice->mSoundIndex)) continue;
        Audio_StopSoundNoise(voice, false);
    }
}

void Audio_StopAll(bool immediate) {
    if (!Selected()) return;
    for (auto& voice : g_AudioEngine.voices) Audio_StopSoundNoise(voice.get(), immediate);
}

void Audio_PauseSoundNoise(CNoise* voice) {
    if (!AudioOn() || voice == nullptr || !voice->mActive) return;
    cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    if (sound == nullptr) return;
    // The stream manager controls streams itself and must be told of the pause. Queue sounds are
    // excluded, because they play directly from their source.
    if (sound->IsStream() && !sound->m_bIsQueue) {
        g_OggAudio.Pause_Sound(voice->mSource);
        return;
    }
    if (SourceState(voice) != AL_PLAYING) return;
    alGetError();
    alSourcePause(Audio_SourceOf(voice));
    int32_t error = alGetError();
    if (error != AL_NO_ERROR)
        dbg_csol->Output("Error pausing sound %d error code %d\n", voice->mSoundIndex, error);
}

void Audio_ResumeSoundNoise(CNoise* voice) {
    if (!AudioOn() || voice == nullptr || !voice->mActive) return;
    cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    if (sound == nullptr) return;
    if (sound->IsStream() && !sound->m_bIsQueue) {
        g_OggAudio.Resume_Sound(voice->mSource, voice);
        return;
    }
    // Only a paused source is played again: alSourcePlay on one that is already playing would
    // start it over from the beginning.
    if (SourceState(voice) != AL_PAUSED) return;
    alGetError();
    alcSetListenerMask(AudioPropsCalc::CalcListenerMask(voice));
    alSourcePlay(Audio_SourceOf(voice));
    int32_t error = alGetError();
    if (error != AL_NO_ERROR)
        dbg_csol->Output("Error resuming sound %d error code %d\n", voice->mSoundIndex, error);
}

namespace {
// Applies the operation to the one voice of a handle or to all voices of a sound id. Inactive
// voices are passed on too, so the operation has to check mActive itself, as the pause and resume
// functions do.
void ForSoundOrHandle(int32_t id, void (*operation)(CNoise*)) {
    if (!Selected()) return;
    if (id >= BASE_SOUND_INDEX) {
        if (CNoise* voice = VoiceOfHandle(id)) operation(voice);
        return;
    }
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex == id) operation(voice.get());
    }
}
}  // namespace

void Audio_PauseSound(int32_t id) {
    ForSoundOrHandle(id, Audio_PauseSoundNoise);
}

void Audio_ResumeSound(int32_t id) {
    ForSoundOrHandle(id, Audio_ResumeSoundNoise);
}

void Audio_PauseAll() {
    if (!AudioOn()) return;
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mActive) Audio_PauseSoundNoise(voice.get());
    }
}

// Nothing records which voices Audio_PauseAll paused, so this also resumes those that were paused
// one by one.
void Audio_ResumeAll() {
    if (!AudioOn()) return;
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mActive) Audio_ResumeSoundNoise(voice.get());
    }
}

void Audio_StopAllGroup(int32_t group) {
    if (!Selected()) return;
    for (auto& voice : g_AudioEngine.voices) {
        if (!voice->mActive || voice->mStopTicks != 0) continue;
        cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
        if (sound != nullptr && sound->m_group == group) Audio_StopSoundNoise(voice.get(), false);
    }
}

// Counts voices in a soft stop as well, since they stay active. After Audio_StopAllGroup it
// therefore remains false until Audio_Tick has finished the stops, and can be polled for that.
bool Audio_AllGroupSoundsStopped(int32_t group) {
    for (auto& voice : g_AudioEngine.voices) {
        if (!voice->mActive) continue;
        cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
        if (sound != nullptr && sound->m_group == group) return false;
    }
    return true;
}

int32_t Audio_StopRecording(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < g_AudioRecording.recorders.size()) {
        std::unique_ptr<SRecordingInfo>& recorder = g_AudioRecording.recorders[static_cast<size_t>(index)];
        if (recorder != nullptr && recorder->recording) {
            alcCaptureStop(recorder->device);
            alcCaptureCloseDevice(recorder->device);
            // Empties the slot without removing it, so the indices of the other recorders stay
            // valid.
            recorder.reset();
            return 0;
        }
    }
    dbg_csol->Output("audio_stop_recording : recorder %d is not currently recording\n", index);
    return -1;
}

// Questions --------------------------------------------------------------------------------------

bool Audio_NoiseIsPlaying(CNoise* voice) {
    if (!AudioOn() || voice == nullptr || !voice->mActive) return false;
    cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    if (sound == nullptr) return false;
    // An active stream counts as playing whatever its source reports; its end shows in mActive
    // instead.
    if (sound->IsStream() && !sound->m_bIsQueue) return true;
    int32_t state = SourceState(voice);
    // Paused counts as playing, because the sound has not ended and its voice is still in use.
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_NoiseIsPaused(CNoise* voice) {
    if (!AudioOn() || voice == nullptr || !voice->mActive) return false;
    return SourceState(voice) == AL_PAUSED;
}

// Tells the kind of the voice's sound and not its state: mActive is not looked at.
bool Audio_NoiseIsPlayingOgg(CNoise* voice) {
    if (!AudioOn() || voice == nullptr) return false;
    cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    return sound != nullptr && sound->IsStream();
}

bool Audio_SoundIsPlaying(int32_t id) {
    if (!Selected()) return false;
    if (id >= BASE_SOUND_INDEX) return Audio_NoiseIsPlaying(VoiceOfHandle(id));
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex == id && voice->mStopTicks == 0 && Audio_NoiseIsPlaying(voice.get()))
            return true;
    }
    return false;
}

bool Audio_SoundIsPaused(int32_t id) {
    if (!Selected()) return false;
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = VoiceOfHandle(id);
        return voice != nullptr && SourceState(voice) == AL_PAUSED;
    }
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex == id && voice->mActive && SourceState(voice.get()) == AL_PAUSED) return true;
    }
    return false;
}

// Tests the bases from the highest down, so each comparison needs only a lower limit. A handle
// exists as long as its voice plays or is paused, a sound as long as its slot is filled. A
// negative id falls through to the last line, where FromTable rejects it.
bool Audio_Exists(int32_t id) {
    if (!AudioOn()) return false;
    if (id >= BASE_SOUND_INDEX) return g_AudioChunks.useNewAudio && Audio_NoiseIsPlaying(VoiceOfHandle(id));
    // Goes through Audio_GetSound rather than the table, because that also rejects destroyed
    // streams.
    if (id >= kStreamSoundBase) return Audio_GetSound(id) != nullptr;
    if (id >= kQueueSoundBase) return FromTable(g_AudioEngine.queueSounds, id - kQueueSoundBase) != nullptr;
    if (id >= kBufferSoundBase)
        return FromTable(g_AudioEngine.bufferSounds, id - kBufferSoundBase) != nullptr;
    return FromTable(g_AudioEngine.sounds, id) != nullptr;
}

// Gives 1 for a streamed sound, 0 for any other, including compressed ones, and -1 when the sound
// is unknown or audio is off.
int32_t Audio_GetSoundType(int32_t id) {
    if (!AudioOn()) return -1;
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return -1;
    return sound->m_bStreamed ? 1 : 0;
}

const char* Audio_GetName(int32_t id) {
    if (!Selected()) return "<undefined>";
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = VoiceOfHandle(id);
        if (voice == nullptr) return "<undefined>";
        // A handle is turned into the sound it plays, so both kinds of id share the look-up below.
        // The returned name belongs to the engine and is freed by Audio_Quit, so callers must not
        // keep it beyond that.
        id = voice->mSoundIndex;
    }
    if (id >= 0 && static_cast<size_t>(id) < g_AudioEngine.soundNames.size() &&
        g_AudioEngine.soundNames[static_cast<size_t>(id)] != nullptr)
        return g_AudioEngine.soundNames[static_cast<size_t>(id)];
    return "<undefined>";
}

// Per frame ------------------------------------------------------------------------------------

void Audio_Tick() {
    if (!g_AudioChunks.useNewAudio || g_AudioEngine.interrupted) return;
    if (g_MixerState.mixerTimestamp == 0) g_MixerState.mixerTimestamp = Timing_Time();
    g_MixerState.audioTimestamp = Timing_Time();
    const int64_t now = g_MixerState.audioTimestamp;
    g_AudioGroups.Update();
    if (CListener* listener = AudioListener()) listener->Update();
    checkAL("Audio_Tick Start");
    g_OggAudio.Tick(g_AudioEngine.voices);

    // Sound fades advance before the voice loop, so the gains set there are calculated after this
    // tick's step. Table slots may be empty.
    for (SoundTable* table : {&g_AudioEngine.sounds, &g_AudioEngine.bufferSounds, &g_AudioEngine.queueSounds,
                              &g_AudioEngine.streamSounds}) {
        for (auto& sound : *table) {
            if (sound != nullptr) Audio_AdvanceSoundFade(sound.get(), now);
        }
    }

    const size_t count = g_AudioEngine.voices.size();
    for (size_t i = 0; i < count; ++i) {
        CNoise* voice = g_AudioEngine.voices[i].get();
        if (!voice->mActive) continue;
        if (voice->mStopTicks != 0) {
            // A soft stop starts at 1; the next tick makes it 2 and the one after that 3, which
            // triggers the hard stop. A stream voice can still be active on the following tick,
            // because its stop is only requested, and then the count goes back to 0.
            if (voice->mStopTicks >= 3) {
                voice->mStopTicks = 0;
            } else if (++voice->mStopTicks == 3) {
                Audio_StopSoundNoise(voice, true);
            }
            continue;
        }
        Audio_AdvanceNoiseFade(voice, now);
        uint32_t source = Audio_SourceOf(voice);
        if (source != 0) alSourcef(source, AL_GAIN, AudioPropsCalc::CalcGain(voice));
    }

    for (auto& emitter : g_AudioSpace.emitters) {
        if (emitter == nullptr || !emitter->active) continue;
        // Taken by reference, so that the slot itself can be cleared below when its voice has
        // ended.
        for (CNoise*& voice : emitter->voices) {
            if (voice == nullptr) continue;
            if (Audio_NoiseIsPlaying(voice)) {
                uint32_t source = Audio_SourceOf(voice);
                alGetError();
                alSource3f(source, AL_POSITION, emitter->position[0], emitter->position[1],
                           emitter->position[2]);
                alSource3f(source, AL_VELOCITY, emitter->velocity[0], emitter->velocity[1],
                           emitter->velocity[2]);
                int32_t error = alGetError();
                if (error != AL_NO_ERROR) dbg_csol->Output("Error updating audio emitter %d\n", error);
            } else {
                // Retires the ended voice in place and empties the slot instead of removing it, so
                // the list does not change while it is being walked; the null test above skips
                // such slots. Clearing mEmitter keeps the rule that an inactive voice is on no
                // emitter.
                voice->mActive = false;
                voice->mStopTicks = 0;
                voice->mbStopRequested = false;
                voice->mEmitter = nullptr;
                voice = nullptr;
            }
        }
    }

    Audio_PollRecorders();
    Audio_PollQueues();
    checkAL("Audio_Tick End");
}

// Gives the stream manager extra turns between full ticks, but only when it is polled from the
// main thread. Fades, stop countdowns and emitters are not advanced here.
void Audio_SubTick() {
    if (COggThread::ms_bMainThreadPolling) g_OggAudio.Tick(g_AudioEngine.voices);
}
