// Gain, pitch, fades, length and track position of sounds and voices.
#include <algorithm>
#include <cmath>

#include "runner/audio/al_mixer.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"

namespace {

// The clamp range of Audio_SoundPitch, roughly 1/256 to 256, which is eight octaves either side of
// the normal pitch 1.
constexpr float kLowestPitch = 0.0039f;
constexpr float kHighestPitch = 256.0f;

// Gate for most of the calls scripts make here: sound must be enabled and the mixer-based system
// chosen. When it is false, setters do nothing and getters return a fixed fallback.
bool Selected() {
    return !g_CommandLineOptions.noAudio && g_AudioChunks.useNewAudio;
}

// Tells whether a change may be sent to the voice's mixer source. A voice with a nonzero
// mStopTicks does not count, even while mActive is still set.
bool VoiceLive(const CNoise* voice) {
    return voice != nullptr && voice->mActive && voice->mStopTicks == 0 && voice->mSource >= 0;
}

// The end of a fade in 64 bits, whatever its length.
int64_t FadeEnd(int64_t start, int32_t milliseconds) {
    // Times are in microseconds. The cast comes before the multiplication because 3,000,000 ms (50
    // minutes) times 1000 is 3,000,000,000, which does not fit in 32 bits.
    return start + static_cast<int64_t>(milliseconds) * 1000;
}

// Sends the gain that CalcGain works out from the voice, not a value passed in, so callers must
// store the new gain before calling this.
void PushGain(CNoise* voice) {
    uint32_t source = Audio_SourceOf(voice);
    if (source != 0) alSourcef(source, AL_GAIN, AudioPropsCalc::CalcGain(voice));
}

// Linear step of a fade. `end` is a reference to the caller's end time: once now is past it, it is
// set to 0, which marks the fade as over, and the exact target is returned.
float AdvanceFade(float startGain, float targetGain, int64_t start, int64_t& end, int64_t now) {
    if (now > end) {
        end = 0;
        return targetGain;
    }
    // The division runs in double because the operands are 64-bit times. For a 500 ms fade from
    // 1.0 to 0.0, 125 ms in gives f = 125000 / 500000 = 0.25 and a gain of 0.75.
    float f = static_cast<float>(static_cast<double>(std::min(now, end) - start) /
                                 static_cast<double>(end - start));
    return startGain + (targetGain - startGain) * f;
}

}  // namespace

// Moves only the stored gain and sends nothing to the mixer. An end time of 0 or less means no
// fade is running, and the gain is left as it is.
void Audio_AdvanceSoundFade(cAudio_Sound* sound, int64_t now) {
    if (sound->m_fadeEndTime <= 0) return;
    sound->m_gain = AdvanceFade(sound->m_fadeStartGain, sound->m_fadeTargetGain, sound->m_fadeStartTime,
                                sound->m_fadeEndTime, now);
}

void Audio_AdvanceNoiseFade(CNoise* voice, int64_t now) {
    if (voice->mFadeEndTime <= 0) return;
    voice->mGain = AdvanceFade(voice->mFadeStartGain, voice->mFadeTargetGain, voice->mFadeStartTime,
                               voice->mFadeEndTime, now);
}

// Sets the sound's gain at once and updates the voices playing it, as their output level must be
// recalculated.
void setGainForSoundImmediate(int32_t id, float gain) {
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return;
    sound->m_gain = gain;
    // Cancels a running fade; otherwise the next fade step would overwrite the gain just set.
    sound->m_fadeEndTime = 0;
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex == id && VoiceLive(voice.get())) PushGain(voice.get());
    }
}

// The voice counterpart of setGainForSoundImmediate. The voice must not be null; the gain is
// stored even when the voice is not live, and only the push to the mixer is skipped.
void setGainForNoiseImmediate(CNoise* voice, float gain) {
    voice->mGain = gain;
    voice->mFadeEndTime = 0;
    if (VoiceLive(voice)) PushGain(voice);
}

void Audio_SetGainForNoise(CNoise* voice, float gain, int32_t milliseconds) {
    if (g_CommandLineOptions.noAudio || voice == nullptr) return;
    gain = std::max(gain, 0.0f);
    if (milliseconds != 0) {
        // A fade starts from the gain the voice has now, so one that replaces another halfway
        // carries on without a jump.
        voice->mFadeStartGain = voice->mGain;
        voice->mFadeTargetGain = gain;
        voice->mFadeStartTime = Timing_Time();
        voice->mFadeEndTime = FadeEnd(voice->mFadeStartTime, milliseconds);
    } else if (gain != voice->mGain || voice->mFadeEndTime > 0) {
        setGainForNoiseImmediate(voice, gain);
    }
}

// Takes either kind of id: from BASE_SOUND_INDEX up it changes one voice, below that the sound
// itself. A negative gain becomes 0, and a time of 0 applies the gain immediately.
void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds) {
    if (!Selected()) return;
    gain = std::max(gain, 0.0f);
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = Audio_GetNoiseFromID(id);
        if (voice == nullptr) return;
        if (milliseconds != 0) {
            voice->mFadeStartGain = voice->mGain;
            voice->mFadeTargetGain = gain;
            voice->mFadeStartTime = Timing_Time();
            voice->mFadeEndTime = FadeEnd(voice->mFadeStartTime, milliseconds);
        } else if (gain != voice->mGain || voice->mFadeEndTime > 0) {
            voice->mGain = gain;
            voice->mFadeEndTime = 0;
            if (voice->mSource >= 0) PushGain(voice);
        }
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return;
    if (milliseconds != 0) {
        sound->m_fadeStartGain = sound->m_gain;
        sound->m_fadeTargetGain = gain;
        sound->m_fadeStartTime = Timing_Time();
        sound->m_fadeEndTime = FadeEnd(sound->m_fadeStartTime, milliseconds);
    } else if (gain != sound->m_gain || sound->m_fadeEndTime > 0) {
        setGainForSoundImmediate(id, gain);
    }
}

float Audio_GetSoundGain(int32_t id) {
    if (!Selected()) return 0.0f;
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = Audio_GetNoiseFromID(id);
        return voice != nullptr ? voice->mGain : 0.0f;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->m_gain : 0.0f;
}

// Has no voice branch, and falls back to 1 where Audio_GetSoundGain falls back to 0. Only the
// noAudio option is checked, not the choice of audio system.
float Audio_GetGainFromSoundID(int32_t id) {
    if (g_CommandLineOptions.noAudio) return 1.0f;
    cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->m_gain : 1.0f;
}

void Audio_SoundPitch(int32_t id, float pitch) {
    if (!Selected()) return;
    pitch = std::clamp(pitch, kLowestPitch, kHighestPitch);
    // std::clamp returns a NaN unchanged because its comparisons are all false, so this test still
    // catches it after the clamp and keeps it from the stored pitch and the mixer.
    if (std::isnan(pitch)) return;
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = Audio_GetNoiseFromID(id);
        if (voice == nullptr) return;
        voice->mPitch = pitch;
        uint32_t source = Audio_SourceOf(voice);
        if (source != 0) alSourcef(source, AL_PITCH, AudioPropsCalc::CalcPitch(voice));
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return;
    // Stored before the loop because CalcPitch is given only the voice and takes no pitch
    // argument.
    sound->m_pitch = pitch;
    for (auto& voice : g_AudioEngine.voices) {
        if (voice->mSoundIndex != id || !voice->mActive || voice->mStopTicks != 0) continue;
        uint32_t source = Audio_SourceOf(voice.get());
        if (source != 0) alSourcef(source, AL_PITCH, AudioPropsCalc::CalcPitch(voice.get()));
    }
}

float Audio_GetSoundPitch(int32_t id) {
    if (!Selected()) return 1.0f;
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = Audio_GetNoiseFromID(id);
        return voice != nullptr ? voice->mPitch : 1.0f;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->m_pitch : 1.0f;
}

// Covers game assets only. The table index doubles as the sound id, and each sound in the group
// fades from its own current gain.
void Audio_SetGainGroup(int32_t group, float gain, int32_t milliseconds) {
    for (size_t i = 0; i < g_AudioEngine.sounds.size(); ++i) {
        if (g_AudioEngine.sounds[i] != nullptr && g_AudioEngine.sounds[i]->m_group == group)
            Audio_SoundGain(static_cast<int32_t>(i), gain, milliseconds);
    }
}

// Length in seconds, worked out on first use and kept in m_length. A voice handle is answered
// through the sound it plays; -1 means an unknown sound or a buffer that could not be measured.
float Audio_SoundLength(int32_t id) {
    if (!Selected()) return -1.0f;
    cAudio_Sound* sound = nullptr;
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = Audio_GetNoiseFromID(id);
        if (voice != nullptr) sound = Audio_GetSound(voice->mSoundIndex);
    } else {
        sound = Audio_GetSound(id);
    }
    if (sound == nullptr) return -1.0f;
    if (sound->m_length > 0.0f) return sound->m_length;
    if (sound->IsStream()) {
        g_OggAudio.CalcSoundInfo(sound);
        return sound->m_length;
    }
    if (sound->m_alBuffer >= 1) {
        auto name = static_cast<uint32_t>(sound->m_alBuffer);
        int32_t size = 0, bits = 0, channels = 0, frequency = 0;
        // Clears any older error, so the check after the four queries reports only their failures.
        alGetError();
        alGetBufferi(name, AL_SIZE, &size);
        alGetBufferi(name, AL_BITS, &bits);
        alGetBufferi(name, AL_CHANNELS, &channels);
        alGetBufferi(name, AL_FREQUENCY, &frequency);
        // Fewer than 8 bits would make bits / 8 zero, and a zero channel count or frequency would
        // also end in a division by zero.
        if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0) return -1.0f;
        // Bytes to frames: 176400 bytes of 16-bit stereo are 176400 / 2 / 2 = 44100 frames, so 1
        // second at 44100 Hz.
        uint32_t frames =
            static_cast<uint32_t>(size) / static_cast<uint32_t>(channels) / static_cast<uint32_t>(bits / 8);
        sound->m_length = static_cast<float>(frames) / static_cast<float>(frequency);
        return sound->m_length;
    }
    return sound->m_length;
}

void Audio_SetTrackPos(int32_t id, float seconds) {
    if (!Selected()) return;
    seconds = std::max(seconds, 0.0f);
    if (id >= kQueueSoundBase && id < kStreamSoundBase) {
        dbg_csol->Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    if (id < 0) return;
    if (id < BASE_SOUND_INDEX) {
        cAudio_Sound* sound = Audio_GetSound(id);
        // For a sound this sets where it starts, not where a voice is now. A position at or past
        // the end is ignored rather than clamped, and so is any position when the length is
        // unknown (-1).
        if (sound != nullptr && seconds < Audio_SoundLength(id)) sound->m_startOffset = seconds;
        return;
    }
    CNoise* voice = Audio_GetNoiseFromID(id);
    if (voice == nullptr) return;
    cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    if (sound == nullptr) return;
    if (sound->IsStream()) {
        // Seek_Sound takes the voice's source index, while the mixer call below needs the mixer's
        // own name for that source.
        g_OggAudio.Seek_Sound(voice->mSource, seconds);
    } else if (Audio_NoiseIsPlaying(voice)) {
        alGetError();
        alSourcef(Audio_SourceOf(voice), AL_SEC_OFFSET, seconds);
        checkAL("Set track position failed");
    }
}

// A sound id gives its stored start offset; a queue id or voice handle gives the position of the
// voice, in seconds.
float Audio_GetTrackPos(int32_t id) {
    if (!Selected()) return 0.0f;
    CNoise* voice = nullptr;
    if (id >= kQueueSoundBase && id < kStreamSoundBase) {
        voice = Audio_GetNoiseFromQueuedSoundID(id);
    } else if (id < BASE_SOUND_INDEX) {
        cAudio_Sound* sound = Audio_GetSound(id);
        return sound != nullptr ? sound->m_startOffset : 0.0f;
    } else {
        voice = Audio_GetNoiseFromID(id);
    }
    if (voice == nullptr) return 0.0f;
    cAudio_Sound* sound = Audio_GetSound(voice->mSoundIndex);
    if (sound == nullptr) return 0.0f;
    uint32_t source = Audio_SourceOf(voice);
    if (!sound->IsStream()) {
        float seconds = 0.0f;
        if (source != 0) alGetSourcef(source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    if (voice->mbStopRequested) return 0.0f;
    // The sample rate is the divisor further down, so it is fetched if not yet known; if it still
    // is not positive, the result is 0.
    if (sound->m_sampleRate < 1) g_OggAudio.CalcSoundInfo(sound);
    int32_t sampleOffset = 0;
    alGetError();
    if (source != 0) alGetSourcei(source, AL_SAMPLE_OFFSET, &sampleOffset);
    checkAL("Audio_GetTrackPos");
    SOggChannel* channel = g_OggAudio.GetOggChannel(voice->mSource, -1);
    if (channel == nullptr || sound->m_sampleRate <= 0) return 0.0f;
    if (channel->mSourceIndex != voice->mSource)
        AssertFailed("pOC->mSourceIndex == pNoise->mSource", "Runner/VA_Zideza/Files/Sound/Audio_Main",
                     __LINE__);
    int32_t processed = 0;
    if (source != 0) alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    int64_t played = static_cast<int64_t>(channel->buffersPlayed) + processed;
    // Frames are counted at 2 bytes per channel, so a stereo half holds kOggHalfBytes / 4 of them.
    // The division runs first and yields whole frames per half, which are then multiplied by the
    // halves played.
    int64_t frames = kOggHalfBytes / (std::max(sound->m_channels, 1) * 2) * played + sampleOffset;
    float position =
        static_cast<float>(frames) / static_cast<float>(sound->m_sampleRate) + channel->requestedOffset;
    // With a length of 10 s, a computed 23.5 s becomes 3.5 s for a looping voice and 10 s for one
    // that plays once.
    if (sound->m_length > 0.0f && position > sound->m_length)
        position = voice->mbLoop ? std::fmod(position, sound->m_length) : sound->m_length;
    return position;
}
