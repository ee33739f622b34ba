// The audio engine: the sound tables (game assets, buffer sounds, play queues, streams), the voice
// table that plays them (one CNoise per mixer source), the play path with priority-based voice
// stealing, stopping, pausing and resuming, the questions scripts ask, and the per-frame tick.
//
// One 32-bit id names a sound or a voice: 0 .. asset count - 1 game sounds, 100000 + slot buffer
// sounds, 200000 + slot play queues, 300000 + slot streams, and voice handles from 400001 up,
// never reused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runner/audio/audio_props.h"

class SoundHardware;
class CListener;

constexpr int32_t BASE_SOUND_INDEX = 400000;
constexpr int32_t kBufferSoundBase = 100000;
constexpr int32_t kQueueSoundBase = 200000;
constexpr int32_t kStreamSoundBase = 300000;

class CNoise;

// One sound: a game asset, a buffer sound, a play queue or a stream.
class cAudio_Sound {
public:
    cAudio_Sound() = default;
    ~cAudio_Sound();
    cAudio_Sound(const cAudio_Sound&) = delete;
    cAudio_Sound& operator=(const cAudio_Sound&) = delete;

    // Makes the sound playable for its group (a mixer buffer, the Ogg bytes, or nothing for a
    // sound streamed from a file).
    void Prepare(int32_t group);
    // Deletes the mixer buffer when the mixer knows it.
    void FreeALBuffer();
    // Played through the stream manager.
    bool IsStream() const { return m_bStreamed || m_bCompressed; }

    char* m_pFileName = nullptr;
    float m_gain = 1.0f;
    float m_pitch = 1.0f;
    const uint8_t* m_pAudioEntry = nullptr;  // the entry's bytes (after its length word)
    uint32_t m_audioEntryLength = 0;         // the entry's length word, checked against its file
    int32_t m_bufferIndex = -1;
    int32_t m_audioIndex = 0;
    int32_t m_alBuffer = -1;
    float m_fadeStartGain = 0.0f;
    float m_fadeTargetGain = 0.0f;
    int64_t m_fadeStartTime = 0;
    int64_t m_fadeEndTime = 0;
    bool m_bStreamed = false;
    bool m_bCompressed = false;
    bool m_bDecompressOnLoad = false;
    bool m_bStreamDestroyed = false;
    const uint8_t* m_pCompressedData = nullptr;
    int32_t m_compressedLength = 0;
    char* m_pFilePath = nullptr;
    float m_length = 0.0f;
    int32_t m_sampleRate = 0;
    int32_t m_channels = 1;
    int64_t m_numSamples = 0;
    float m_startOffset = 0.0f;
    int32_t m_group = 0;
    int32_t m_queueFormat = 0;
    int32_t m_queueChannels = 0;
    CNoise* m_pQueueNoise = nullptr;
    bool m_bIsQueue = false;
};

// One voice: a playback on mixer source mSource for life.
class CNoise {
public:
    CNoise();
    // Loads the voice for a new playback: a new handle, the request's values, its source set up.
    void LoadProps(const AudioPlaybackProperties& request);
    void ConfigureSource(const AudioPlaybackProperties& request);

    bool mActive = false;
    int32_t mStopTicks = 0;
    bool mbOggSound = false;
    bool mbStopRequested = false;
    int32_t mSource = -1;
    int32_t mHandle = 0;
    int32_t mSoundIndex = 0;
    float mPriority = 1.0f;
    bool mbLoop = false;
    float mGain = 1.0f;
    float mOffset = -1.0f;
    float mPitch = 1.0f;
    uint32_t mListenerMask = 1;
    float mFadeStartGain = 0.0f;
    float mFadeTargetGain = 0.0f;
    int64_t mFadeStartTime = 0;
    int64_t mFadeEndTime = 0;
    CEmitter* mEmitter = nullptr;
};

using SoundTable = std::vector<std::unique_ptr<cAudio_Sound>>;

// Everything the audio engine owns; reset as a whole only by tests (the engine's own life cycle
// is Audio_Init .. Audio_Quit).
struct AudioEngineState {
    SoundTable sounds;              // game assets by asset index
    std::vector<char*> soundNames;  // one owned name (or none) per asset slot
    SoundTable bufferSounds;
    SoundTable queueSounds;
    SoundTable streamSounds;
    std::vector<std::unique_ptr<CNoise>> voices;
    std::vector<uint32_t> sources;  // mixer source per voice position
    int32_t numSources = 128;
    int32_t maxPlayingSounds = 127;
    int32_t nextHandle = BASE_SOUND_INDEX + 1;
    bool interrupted = false;
    SoundHardware* soundHardware = nullptr;
};
extern AudioEngineState g_AudioEngine;

struct AudioChunksState {
    // The switch of the mixer-based audio system, set by the options chunk.
    bool useNewAudio = false;
};
extern AudioChunksState g_AudioChunks;
constexpr float g_Audio_Max_Distance = 100000.0f;

// Start-up, pool and shut-down.
void Audio_Init();
void Audio_CreateSources(int32_t count);
void Audio_SetNumChannels(int32_t count);
void Audio_Quit();
int32_t Audio_Model();
void Audio_Suspend();
void Audio_Unsuspend();
void Audio_PauseMusic();
void Audio_ResumeMusic();
int32_t checkAL(const char* label);
void OggAudioSyncDrawDebug();
// The whole audio system torn down: Audio_Quit, the sound interface and the mixer's device and
// context closed (the end of the program, and tests).
void Audio_Shutdown();

// Look-ups.
cAudio_Sound* Audio_GetSound(int32_t id);
CNoise* Audio_GetNoiseFromID(int32_t handle);
CNoise* Audio_GetNoiseFromQueuedSoundID(int32_t id);
// Whether voice `index` of the voice table exists and is active (the mixer's debug overlay).
bool Audio_VoiceActiveAt(int32_t index);
// The mixer source of a voice; 0 when it has none.
uint32_t Audio_SourceOf(const CNoise* voice);

// Play path.
int32_t Audio_PlaySound(AudioPlaybackProperties& request);
CNoise* Audio_GetSoundSourceToPlay(int32_t id, float priority);
bool Audio_StartSoundNoise(cAudio_Sound* sound, CNoise* voice);

// Stopping, pausing, resuming.
void Audio_StopSoundNoise(CNoise* voice, bool immediate);
void Audio_SetNoiseInactive(CNoise* voice);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
void Audio_PauseSoundNoise(CNoise* voice);
void Audio_ResumeSoundNoise(CNoise* voice);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
void Audio_StopAllGroup(int32_t group);
bool Audio_AllGroupSoundsStopped(int32_t group);
int32_t Audio_StopRecording(int32_t index);

// Questions.
bool Audio_NoiseIsPlaying(CNoise* voice);
bool Audio_NoiseIsPaused(CNoise* voice);
bool Audio_NoiseIsPlayingOgg(CNoise* voice);
bool Audio_SoundIsPlaying(int32_t id);
bool Audio_SoundIsPaused(int32_t id);
bool Audio_Exists(int32_t id);
int32_t Audio_GetSoundType(int32_t id);
const char* Audio_GetName(int32_t id);

// Per frame.
void Audio_Tick();
void Audio_SubTick();

// Gain, pitch, fades, length and track position.
void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds);
void Audio_SetGainForNoise(CNoise* voice, float gain, int32_t milliseconds);
void setGainForSoundImmediate(int32_t id, float gain);
void setGainForNoiseImmediate(CNoise* voice, float gain);
float Audio_GetSoundGain(int32_t id);
float Audio_GetGainFromSoundID(int32_t id);
void Audio_SoundPitch(int32_t id, float pitch);
float Audio_GetSoundPitch(int32_t id);
void Audio_SetGainGroup(int32_t group, float gain, int32_t milliseconds);
float Audio_SoundLength(int32_t id);
void Audio_SetTrackPos(int32_t id, float seconds);
float Audio_GetTrackPos(int32_t id);
// The fade step of one tick for a sound and a voice (now = the tick's time).
void Audio_AdvanceSoundFade(cAudio_Sound* sound, int64_t now);
void Audio_AdvanceNoiseFade(CNoise* voice, int64_t now);
