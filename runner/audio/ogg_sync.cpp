/*
 * Mixes the members of a sync group on one thread per group and exposes groups to scripts by table
 * index. Callers set request flags and pending sounds under the group's mutex; Iterate latches and
 * clears them at the start of a pass, then works from its own copies. Playback alternates two
 * output halves: each active member is decoded and added into the current half, which is uploaded
 * to an AL buffer and queued. A group has to be created, given sounds, then started. On shutdown
 * the thread must have ended before CleanUp frees the mutex and channels it uses.
 */
#include "runner/audio/ogg_sync.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/audio/al_mixer.h"
#include "runner/audio/al_mixing.h"
#include "runner/audio/audio_buffers.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/audio/audio_services.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"

namespace {

constexpr char kOggThreadSource[] = "Runner/VA_Zideza/Files/Sound/OggThread";
// Has to hold two halves of kOggHalfBytes plus the up to 127 bytes that Create skips to align the
// first one, so it must grow if the half size does.
constexpr int kOutputBlockBytes = 32895;
// Age, in Timing_Time units, past which a debug span is dropped. DrawTimingEvents scales its axis
// so that exactly this age spans one window width.
constexpr int64_t kTimingWindow = 2000000;
constexpr uint32_t kRefillColour = 0xFF00FF00u;
constexpr uint32_t kUnderrunColour = 0xFF0000FFu;

struct OggSyncFileState {
    // The debug view's spans, guarded by the mutex of the group that adds or reads them.
    SyncTimingEvent* head = nullptr;
};
OggSyncFileState g_oggSync;

bool AudioOn() {
    return !g_CommandLineOptions.noAudio && g_AudioChunks.useNewAudio;
}

}  // namespace

COggSyncThread::~COggSyncThread() {
    Quit();
}

// Does nothing without a mutex, so the locking methods can still be called before Create and after
// CleanUp.
void COggSyncThread::Lock() {
    if (m_pMutex != nullptr) m_pMutex->Lock();
}

void COggSyncThread::Unlock() {
    if (m_pMutex != nullptr) m_pMutex->Unlock();
}

// Stores the message under the lock instead of printing it, because both the group thread and its
// callers log here. Tick or ShowError flushes it later.
void COggSyncThread::LogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Lock();
    m_errors.Add(format, args);
    Unlock();
    va_end(args);
}

void COggSyncThread::ShowError() {
    Lock();
    m_errors.Flush();
    Unlock();
}

// Allocates all that the thread touches before starting it, since Iterate may run at once. Returns
// false if the thread could not be started, in which case StartThread has already released
// everything again.
bool COggSyncThread::Create(int32_t index, int32_t threadCount, int32_t channels, bool mixing) {
    m_numChannels = channels > 0 ? channels : 0;
    m_channels = new SOggChannel[static_cast<size_t>(m_numChannels)];
    m_errors.pending = false;
    m_finished = m_quitRequest = false;
    m_running = false;
    m_suspended = false;
    m_groupIndex = index;
    if (mixing) {
        m_pOutput = static_cast<uint8_t*>(malloc(kOutputBlockBytes));
        // Rounds up to the next multiple of 128: an address of 1000 gives 1127, and clearing the
        // low seven bits leaves 1024. The unaligned m_pOutput is kept because that is the pointer
        // free needs.
        auto aligned = (reinterpret_cast<uintptr_t>(m_pOutput) + 127) & ~uintptr_t{127};
        m_halves[0] = reinterpret_cast<int16_t*>(aligned);
        m_halves[1] = reinterpret_cast<int16_t*>(aligned + kOggHalfBytes);
        alGenSources(1, &m_alSource);
        // The source stays silent until Iterate has queued both buffers and started it, and then
        // gets gain 1.
        alSourcef(m_alSource, AL_GAIN, 0.0f);
        alSourcei(m_alSource, AL_DISTANCE_MODEL, 0);
        alSourcei(m_alSource, AL_NON_POSITIONAL, 1);
        alGenBuffers(2, m_alBuffers);
        m_currentHalf = 0;
        for (int32_t i = 0; i < m_numChannels; ++i) {
            m_channels[i].Init(-1);
            m_channels[i].mSourceIndex = -1;
        }
    } else {
        for (int32_t i = 0; i < m_numChannels; ++i) {
            // Voices are dealt out round robin over the threads: with index 1 and 4 threads the
            // channels get voices 1, 5 and 9. A voice beyond the engine's sources gets source -1.
            int32_t voice = index + i * threadCount;
            int32_t source = voice >= 0 && static_cast<size_t>(voice) < g_AudioEngine.sources.size()
                                 ? static_cast<int32_t>(g_AudioEngine.sources[static_cast<size_t>(voice)])
                                 : -1;
            m_channels[i].Init(source);
            m_channels[i].mSourceIndex = voice;
        }
    }
    // The trailing parentheses zero the array, and the minimum of one element keeps the allocation
    // non-empty for a group without channels.
    m_latched = new uint8_t[static_cast<size_t>(std::max(m_numChannels, 1))]();
    m_pMutex = new Mutex("OggMutex");
    m_thread.m_pTermMutex = m_thread.m_pTermMutex != nullptr ? m_thread.m_pTermMutex : new Mutex("TermMutex");
    StartThread();
    return m_created;
}

void COggSyncThread::StartThread() {
    // Set before the thread starts, so that a thread which ends quickly and clears the flag is not
    // overruled afterwards.
    m_running = true;
    if (m_thread.Start(ThreadProc, this, "Ogg Sync Thread", CThread::ePriority_Low)) {
        m_threadStarted = true;
        m_created = true;
        return;
    }
    m_running = false;
    // The error is logged and shown before CleanUp, which deletes the mutex and leaves m_created
    // false for Create to return.
    LogError("Error %d creating ogg thread\n", m_thread.m_error);
    ShowError();
    CleanUp();
}

// Assigns a sound to a channel without opening it; the stream is opened when a start request is
// handled. With automatic assignment the channel number is written back through the reference, or
// -1 when the group is full.
void COggSyncThread::Play_Sound(int32_t& channel, cAudio_Sound* sound) {
    if (m_autoAssign) {
        if (m_soundsAdded >= m_numChannels) {
            LogError("Too many sounds added to sync group, not adding this one.\n");
            channel = -1;
            return;
        }
        channel = m_soundsAdded++;
    }
    if (channel < 0 || channel >= m_numChannels) {
        AssertFailed("iOggChannel < m_numChannels", kOggThreadSource, __LINE__);
        return;
    }
    SOggChannel& member = m_channels[channel];
    Lock();
    member.listenerMask = 1;
    member.buffersPlayed = 0;
    member.requestedOffset = 0.0f;
    // The sound is left as pending because the group thread may be using currentSound; Iterate
    // copies it over under the same lock.
    member.pendingSound = sound;
    member.active = true;
    member.pendingCommand = kOggPlay;
    Unlock();
}

void COggSyncThread::StartSyncGroup() {
    Lock();
    // A group without sounds ignores the start. Otherwise m_playing is set right away, so a query
    // made before the thread wakes already sees the group as playing.
    if (m_soundsAdded >= 1) {
        m_startRequest = true;
        m_playing = true;
    }
    Unlock();
}

void COggSyncThread::StopSyncGroup() {
    Lock();
    m_stopRequest = true;
    m_playing = false;
    Unlock();
}

void COggSyncThread::PauseSyncGroup() {
    Lock();
    m_pauseRequest = true;
    Unlock();
}

void COggSyncThread::ResumeSyncGroup() {
    Lock();
    m_resumeRequest = true;
    Unlock();
}

// Recomputes m_playing from the members' active flags. When none is left it also raises a stop
// request, which makes the next pass of the thread stop the source and empty its queue.
void COggSyncThread::UpdatePlayingState() {
    Lock();
    bool any = false;
    for (int32_t i = 0; i < std::min(m_soundsAdded, m_numChannels); ++i) any = any || m_channels[i].active;
    m_playing = any;
    if (!any) m_stopRequest = true;
    Unlock();
}

// Unlike UpdatePlayingState this can only clear m_playing and never sets it, so active members
// leave the flag as it was.
void COggSyncThread::StopIfNotPlaying() {
    Lock();
    bool any = false;
    for (int32_t i = 0; i < std::min(m_soundsAdded, m_numChannels); ++i) any = any || m_channels[i].active;
    if (!any) {
        m_stopRequest = true;
        m_playing = false;
    }
    Unlock();
}

// Takes the furthest member position, capped at the longest member length. Positions 3000 and 5000
// with lengths 4000 and 4800 give min(5000, 4800) = 4800. The caller must hold the lock.
void COggSyncThread::UpdatePositionLocked() {
    int64_t position = 0, length = 0;
    for (int32_t i = 0; i < std::min(m_soundsAdded, m_numChannels); ++i) {
        position = std::max(position, m_channels[i].syncPosition);
        length = std::max(length, m_channels[i].syncLength);
    }
    m_syncPosition = std::min(position, length);
}

void COggSyncThread::UpdateSyncPos() {
    Lock();
    UpdatePositionLocked();
    Unlock();
}

void COggSyncThread::ResetSyncPos() {
    Lock();
    for (int32_t i = 0; i < m_numChannels; ++i) m_channels[i].syncPosition = 0;
    m_syncPosition = 0;
    Unlock();
}

// Flushes stored errors and reports whether the group has given up. m_finished is set when a
// member's stream fails to open, and it ends the thread on its next pass.
bool COggSyncThread::Tick() {
    Lock();
    m_errors.Flush(m_groupIndex);
    bool finished = m_finished;
    Unlock();
    return finished;
}

// The order matters: the request is raised under the lock, the thread is joined, errors from its
// last pass are shown, and then the mutex is deleted. A second call returns at once because
// CleanUp clears m_created, which Delete_SyncThread relies on when the destructor calls Quit
// again.
void COggSyncThread::Quit() {
    if (!m_created) return;
    Lock();
    m_quitRequest = true;
    Unlock();
    WaitForThreadExit();
    ShowError();
    CleanUp();
}

void COggSyncThread::WaitForThreadExit() {
    if (!m_threadStarted) return;
    m_thread.WaitForExit();
    m_threadStarted = false;
}

void COggSyncThread::CleanUp() {
    // m_pOutput is set for mixing groups only, so it also tells whether the AL source and buffers
    // were created. ThreadProc has emptied the queue by now, as AL refuses to delete a buffer that
    // is still attached to a source.
    if (m_pOutput != nullptr) {
        alDeleteBuffers(2, m_alBuffers);
        alDeleteSources(1, &m_alSource);
        m_alBuffers[0] = m_alBuffers[1] = 0;
        m_alSource = 0;
    }
    delete m_pMutex;
    m_pMutex = nullptr;
    delete[] m_channels;
    m_channels = nullptr;
    m_numChannels = 0;
    delete[] m_latched;
    m_latched = nullptr;
    // Frees both halves as well, since they point into this block.
    free(m_pOutput);
    m_pOutput = nullptr;
    m_halves[0] = m_halves[1] = nullptr;
    delete m_thread.m_pTermMutex;
    m_thread.m_pTermMutex = nullptr;
    m_created = false;
}

// Waits until the thread has seen the suspend request or has ended. The request in g_OggAudioState
// must be set beforehand, because Iterate copies m_suspended from it and the wait would otherwise
// go on.
void COggSyncThread::Suspend() {
    if (!m_created) return;
    while (!m_suspended && m_running) CThread::Sleep(1);
    dbg_csol->Output("Ogg thread %d suspended\n", m_groupIndex);
}

// Adds samples onto what the half already holds, so the half must be zeroed before the first
// member is mixed. An odd trailing byte is ignored.
void COggSyncThread::MixData(const int16_t* data, int bytes, float fromGain, float toGain) {
    int16_t* out = m_halves[m_currentHalf];
    const int samples = bytes / 2;
    if (out == nullptr || samples <= 0) return;
    const float count = static_cast<float>(samples);
    for (int i = 0; i < samples; ++i) {
        // The ramp stops one step short of the target, which the next chunk then starts from: four
        // samples from 0 to 1 get gains 0, 0.25, 0.5 and 0.75. Gain changes therefore join without
        // a jump.
        float gain = static_cast<float>(i) / count * (toGain - fromGain) + fromGain;
        float value = static_cast<float>(
            static_cast<int32_t>(static_cast<float>(data[i]) * gain + static_cast<float>(out[i])));
        // Clamps after each member, so loud sums saturate instead of wrapping around in 16 bits.
        out[i] = static_cast<int16_t>(std::clamp(value, -32767.0f, 32767.0f));
    }
}

// Releases the decoder on the group thread and takes the lock only for the active flag, which
// other threads read.
void COggSyncThread::CloseChannel(SOggChannel& channel) {
    channel.CloseStream();
    channel.state = kOggIdle;
    channel.buffersPlayed = 0;
    Lock();
    channel.active = false;
    Unlock();
}

// Fills one of the channel's two scratch halves, mixes it into the current output half and
// advances the channel's position. Returns the bytes decoded; 0 means the stream has ended or
// failed, and callers then close the channel. A short last chunk is still mixed, leaving the rest
// of the output half as it was.
int COggSyncThread::DecodeChannel(SOggChannel& channel) {
    uint8_t* half = channel.halves[channel.nextHalf];
    channel.nextHalf ^= 1;
    if (half == nullptr || !channel.decoderOpen) return 0;
    const bool looping = channel.state == kOggPlayingLooped;
    int filled = 0;
    // Keeps a looping stream that yields no data from spinning forever: a second end of stream
    // with nothing decoded since the seek leaves the loop.
    bool decodedSinceSeek = true;
    while (filled < kOggHalfBytes) {
        int bitstream = 0;
        // A single call may return fewer bytes than asked for, hence the loop with a moving write
        // offset.
        long got = ov_read(&channel.decoder, reinterpret_cast<char*>(half + filled), kOggHalfBytes - filled,
                           &bitstream);
        if (got < 0) {
            LogError("ov_read error: %ld\n", got);
            return 0;
        }
        if (got == 0) {
            if (!looping || !decodedSinceSeek || channel.syncLength <= 0) break;
            // At the end of the stream the decoder's position equals its length, so the remainder
            // is 0 and decoding goes on from the start within the same chunk. That keeps the loop
            // free of a gap.
            int result = ov_pcm_seek(&channel.decoder, ov_pcm_tell(&channel.decoder) % channel.syncLength);
            if (result != 0) {
                LogError("ov_pcm_seek error %d\n", result);
                break;
            }
            decodedSinceSeek = false;
            continue;
        }
        filled += static_cast<int>(got);
        decodedSinceSeek = true;
    }
    filled &= ~1;
    if (filled >= 2) {
        cAudio_Sound* sound = channel.currentSound;
        // The sound's gain is sampled once per chunk. The ramp runs from the gain the previous
        // chunk ended on, and the new one is stored for the next.
        float target = sound != nullptr ? sound->m_gain : channel.gain;
        MixData(reinterpret_cast<const int16_t*>(half), filled, channel.gain, target);
        channel.gain = target;
        int streamChannels =
            channel.info != nullptr && channel.info->channels > 0 ? channel.info->channels : 1;
        // Positions count sample frames, not bytes: 8192 bytes of 16-bit stereo advance the
        // position by 8192 / 4 = 2048. A looping member wraps at its length.
        channel.syncPosition += filled / (streamChannels * 2);
        if (looping && channel.syncLength > 0) channel.syncPosition %= channel.syncLength;
    }
    return filled;
}

// Adds one chunk of each active member to the current half, which the caller must have zeroed.
// Members that deliver nothing, or are draining, are closed; once the last one is gone
// UpdatePlayingState raises the stop request.
void COggSyncThread::MixAll() {
    for (int32_t i = 0; i < m_inUse; ++i) {
        SOggChannel& channel = m_channels[i];
        Lock();
        bool active = channel.active;
        Unlock();
        if (!active) continue;
        ++channel.buffersPlayed;
        // Realigns the decoder with the tracked position when they differ. This happens after a
        // loop that ended exactly on a chunk border: the decoder stands at the end while
        // syncPosition has wrapped to 0.
        if (channel.decoderOpen && ov_pcm_tell(&channel.decoder) != channel.syncPosition &&
            channel.syncPosition <= channel.syncLength)
            ov_pcm_seek(&channel.decoder, channel.syncPosition);
        int got = DecodeChannel(channel);
        if (got <= 0 || channel.state == kOggDraining) CloseChannel(channel);
    }
    UpdateSyncPos();
    UpdatePlayingState();
}

// Runs one pass: latch the requests, start if asked, stop or refill, then pause or resume, and
// sleep. Returns false once the group is finished or told to quit.
bool COggSyncThread::Iterate() {
    const int64_t start = Timing_Time();
    Lock();
    const bool quitting = m_quitRequest;
    Unlock();
    m_suspended = g_OggAudioState.suspendRequest.load();
    // While suspended, requests are not latched and stay pending until the thread resumes. A quit
    // is let through, as Quit would otherwise wait on a suspended thread.
    if (!m_suspended || quitting) {
        Lock();
        bool finished = m_finished, quit = m_quitRequest;
        bool startRequest = m_startRequest, stopRequest = m_stopRequest;
        bool pauseRequest = m_pauseRequest, resumeRequest = m_resumeRequest;
        // Requests are read and cleared under one lock, so one raised during this pass is kept for
        // the next.
        m_startRequest = m_stopRequest = m_pauseRequest = m_resumeRequest = false;
        for (int32_t i = 0; i < m_numChannels; ++i) {
            SOggChannel& channel = m_channels[i];
            m_latched[i] = channel.pendingCommand;
            channel.pendingCommand = 0;
            channel.currentSound = channel.pendingSound;
            // Keeps the offset as whole thousandths: 1.5 becomes 1500.
            channel.latchedOffset = static_cast<int32_t>(channel.requestedOffset * 1000.0f);
        }
        Unlock();
        if (finished || quit) return false;

        int32_t state = 0;
        alGetSourcei(m_alSource, AL_SOURCE_STATE, &state);
        bool skipRest = false;
        if (startRequest) {
            if (state == AL_PLAYING) {
                LogError("OggSyncThread already playing, ignoring new play request\n");
                skipRest = true;
            } else {
                memset(m_halves[0], 0, kOggHalfBytes);
                memset(m_halves[1], 0, kOggHalfBytes);
                int32_t highest = -1;
                for (int32_t i = 0; i < m_numChannels; ++i) {
                    // Channels up to the last one with a sound are in use; gaps between them are
                    // skipped below.
                    if (m_channels[i].pendingSound != nullptr) highest = i;
                }
                m_inUse = highest + 1;
                // Members have to start from position 0, because MixAll seeks each decoder to its
                // tracked position.
                ResetSyncPos();
                m_currentHalf = 0;
                char error[256];
                for (int32_t i = 0; i < m_inUse && !skipRest; ++i) {
                    SOggChannel& channel = m_channels[i];
                    cAudio_Sound* sound = channel.currentSound;
                    if (sound == nullptr) continue;
                    channel.gain = sound->m_gain;
                    if (OggOpenChannel(&channel, sound, error, sizeof(error)) != 0) {
                        LogError("failed to open stream file!");
                        Lock();
                        // One member that cannot be opened ends the whole group: the next pass
                        // sees the flag and returns false.
                        m_finished = true;
                        Unlock();
                        skipRest = true;
                        break;
                    }
                    Lock();
                    channel.active = true;
                    Unlock();
                    channel.state = m_loop ? kOggPlayingLooped : kOggPlayingOnce;
                    channel.buffersPlayed = 0;
                    channel.syncLength = ov_pcm_total(&channel.decoder, -1);
                    channel.nextHalf = 0;
                    // Mixes the first chunk into half 0. A member that delivers nothing is closed
                    // before playback begins.
                    if (DecodeChannel(channel) <= 0) CloseChannel(channel);
                }
                if (!skipRest) {
                    // The first channel decides the format and rate for the whole group. MixData
                    // adds samples one to one without converting, so members need the same channel
                    // count and rate to sound right. Without stream information, stereo at 44100
                    // is used.
                    const vorbis_info* info = m_channels[0].info;
                    m_format = info != nullptr && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
                    m_rate = info != nullptr ? static_cast<int32_t>(info->rate) : 44100;
                    UpdateSyncPos();
                    UpdatePlayingState();
                    alBufferData(m_alBuffers[0], m_format, m_halves[0], kOggHalfBytes, m_rate);
                    m_currentHalf = 1;
                    // Fills half 1 with the second chunk, so playback begins with two buffers
                    // queued and one can be refilled while the other plays.
                    MixAll();
                    alBufferData(m_alBuffers[1], m_format, m_halves[1], kOggHalfBytes, m_rate);
                    alSourceQueueBuffers(m_alSource, 2, m_alBuffers);
                    alSourcePlay(m_alSource);
                    alSourcef(m_alSource, AL_GAIN, 1.0f);
                    // The buffer filled from half 0 finishes first, so refilling starts there.
                    m_currentHalf = 0;
                    state = AL_PLAYING;
                }
            }
        }
        if (!skipRest) {
            if (stopRequest) {
                // Stopping marks all queued buffers as processed, and AL lets only processed
                // buffers be unqueued.
                alSourceStop(m_alSource);
                int32_t queued = 0;
                alGetSourcei(m_alSource, AL_BUFFERS_QUEUED, &queued);
                for (int32_t q = 0; q < queued; ++q) {
                    uint32_t name = 0;
                    alSourceUnqueueBuffers(m_alSource, 1, &name);
                }
                // Marks the stop as intended. Without it the test below would take the stopped
                // source for an underrun and start it again.
                m_inUse = 0;
            }
            // A stopped source with members still in use has run out of data between passes, so it
            // is refilled just like a playing one.
            if (state == AL_PLAYING || (state == AL_STOPPED && m_inUse > 0)) {
                int32_t processed = 0;
                alGetSourcei(m_alSource, AL_BUFFERS_PROCESSED, &processed);
                for (int32_t p = 0; p < processed; ++p) {
                    uint32_t name = 0;
                    alSourceUnqueueBuffers(m_alSource, 1, &name);
                    int64_t refill = Timing_Time();
                    // Zeroed because mixing adds to the half; old samples would otherwise be heard
                    // again under the new ones.
                    memset(m_halves[m_currentHalf], 0, kOggHalfBytes);
                    MixAll();
                    alBufferData(name, m_format, m_halves[m_currentHalf], kOggHalfBytes, m_rate);
                    m_currentHalf ^= 1;
                    alSourceQueueBuffers(m_alSource, 1, &name);
                    AddTimingEvent(this, kRefillColour, refill, Timing_Time());
                }
                // The source does not start again by itself after running dry. Each restart counts
                // as an underrun, shown by the debug view as a fail.
                if (state == AL_STOPPED && m_inUse > 0) {
                    alSourcePlay(m_alSource);
                    ++m_underruns;
                    AddTimingEvent(this, kUnderrunColour, start, Timing_Time());
                }
            }
            if (pauseRequest && state == AL_PLAYING) alSourcePause(m_alSource);
            if (resumeRequest && state == AL_PAUSED) alSourcePlay(m_alSource);
        }
    }
    int64_t elapsed = static_cast<int64_t>(static_cast<double>(Timing_Time() - start) * 0.001);
    // Paces the loop at about 16 per pass: a pass that took 5 sleeps for 11, and one that took 16
    // or more does not sleep.
    if (elapsed <= 15) CThread::Sleep(static_cast<int>(16 - elapsed));
    return true;
}

// Loops until Iterate returns false, then empties the source's queue and closes the open streams.
// m_running is cleared last, as that releases a caller waiting in Suspend.
void* COggSyncThread::ThreadProc(CThread* thread) {
    auto* self = static_cast<COggSyncThread*>(thread->m_pUserData);
    while (self->Iterate()) {
    }
    alSourceStop(self->m_alSource);
    int32_t queued = 0;
    alGetSourcei(self->m_alSource, AL_BUFFERS_QUEUED, &queued);
    for (int32_t q = 0; q < queued; ++q) {
        uint32_t name = 0;
        alSourceUnqueueBuffers(self->m_alSource, 1, &name);
    }
    self->Lock();
    for (int32_t i = 0; i < self->m_numChannels; ++i) {
        SOggChannel& channel = self->m_channels[i];
        if (channel.state == kOggIdle) continue;
        channel.CloseStream();
        channel.state = kOggIdle;
        channel.buffersPlayed = 0;
        channel.active = false;
    }
    self->Unlock();
    self->UpdatePlayingState();
    self->m_running = false;
    return nullptr;
}

bool COggSyncThread::UsesSound(const cAudio_Sound* sound) {
    // A group whose thread never started, or that was cleaned up, has no channels to look at.
    if (!m_created) return false;
    Lock();
    bool uses = false;
    for (int32_t i = 0; i < m_numChannels && !uses; ++i)
        uses = m_channels[i].pendingSound == sound || m_channels[i].currentSound == sound;
    Unlock();
    return uses;
}

bool COggSyncThread::UsesAudioGroup(int32_t group) {
    if (!m_created) return false;
    Lock();
    bool uses = false;
    for (int32_t i = 0; i < m_numChannels && !uses; ++i) {
        const cAudio_Sound* sound =
            m_channels[i].currentSound != nullptr ? m_channels[i].currentSound : m_channels[i].pendingSound;
        // Members stop counting as users of the audio group once the thread has ended.
        uses = sound != nullptr && sound->m_group == group && m_running;
    }
    Unlock();
    return uses;
}

// The stream manager's sync-group table ---------------------------------------------------------

COggSyncThread* COggAudio::SyncGroup(int32_t group) {
    if (group < 0 || static_cast<size_t>(group) >= m_syncThreads.size()) return nullptr;
    return m_syncThreads[static_cast<size_t>(group)];
}

bool COggAudio::SyncGroupsUseSound(const cAudio_Sound* sound) {
    for (COggSyncThread* sync : m_syncThreads) {
        if (sync != nullptr && sync->UsesSound(sound)) return true;
    }
    return false;
}

bool COggAudio::SyncGroupsUseAudioGroup(int32_t audioGroup) {
    for (COggSyncThread* sync : m_syncThreads) {
        if (sync != nullptr && sync->UsesAudioGroup(audioGroup)) return true;
    }
    return false;
}

// Reuses the first free slot, or takes the one after the last group. With slots 0 and 2 in use,
// the end is 3 and slot 1 is chosen. The table grows by eight and is not compacted, so existing
// group numbers stay valid.
int32_t COggAudio::Create_SyncThread(bool loop) {
    size_t highest = 0;
    for (size_t i = 0; i < m_syncThreads.size(); ++i) {
        if (m_syncThreads[i] != nullptr) highest = i + 1;
    }
    size_t slot = highest;
    for (size_t i = 0; i < highest; ++i) {
        if (m_syncThreads[i] == nullptr) {
            slot = i;
            break;
        }
    }
    if (slot >= m_syncThreads.size()) m_syncThreads.resize(m_syncThreads.size() + 8, nullptr);
    auto* sync = new COggSyncThread();
    sync->m_autoAssign = true;
    sync->m_loop = loop;
    m_syncThreads[slot] = sync;
    int32_t threads = m_threadCount > 0 ? m_threadCount : 4;
    // The channel total is split evenly over the threads: 128 channels and 4 threads give 32
    // members per group.
    int32_t channels = m_totalChannels > 0 ? m_totalChannels / threads : 32;
    sync->Create(static_cast<int32_t>(slot), threads, channels, true);
    return static_cast<int32_t>(slot);
}

void COggAudio::Delete_SyncThread(int32_t group) {
    COggSyncThread* sync = SyncGroup(group);
    if (sync == nullptr) return;
    // The thread is joined before the object is deleted, as it works on this object until it ends.
    sync->Quit();
    delete sync;
    m_syncThreads[static_cast<size_t>(group)] = nullptr;
}

void COggAudio::StartSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->StartSyncGroup();
}

void COggAudio::StopSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->StopSyncGroup();
}

void COggAudio::PauseSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->PauseSyncGroup();
}

void COggAudio::ResumeSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->ResumeSyncGroup();
}

bool COggAudio::IsSyncGroupPlaying(int32_t group) {
    COggSyncThread* sync = SyncGroup(group);
    if (sync == nullptr) return false;
    sync->Lock();
    bool playing = sync->m_playing;
    sync->Unlock();
    return playing;
}

// Adds the source's sample offset to the group's position and divides by the first member's rate:
// 2050 + 42050 at 44100 gives 1.0 second. Returns -1 when there is no created group or no usable
// rate.
float COggAudio::GetSyncGroupTrackPos(int32_t group) {
    COggSyncThread* sync = SyncGroup(group);
    if (sync == nullptr || !sync->m_created) return -1.0f;
    int32_t offset = 0;
    alGetSourcei(sync->m_alSource, AL_SAMPLE_OFFSET, &offset);
    sync->Lock();
    int64_t position = sync->m_syncPosition;
    // Falls back to the pending sound, so the rate is known before the thread has latched the
    // first member.
    cAudio_Sound* sound = sync->m_numChannels > 0 ? (sync->m_channels[0].currentSound != nullptr
                                                         ? sync->m_channels[0].currentSound
                                                         : sync->m_channels[0].pendingSound)
                                                  : nullptr;
    sync->Unlock();
    int32_t rate = 44100;
    if (sound != nullptr) {
        if (sound->m_sampleRate <= 0) CalcSoundInfo(sound);
        rate = sound->m_sampleRate;
    }
    if (rate <= 0) return -1.0f;
    return static_cast<float>(offset + position) / static_cast<float>(rate);
}

void COggAudio::SyncDrawDebug() {
    const AudioDebugDraw& draw = g_AudioDebugDraw;
    if (m_debugSyncGroup == -1 || draw.text == nullptr) return;
    int32_t used = 0;
    for (COggSyncThread* sync : m_syncThreads) used += sync != nullptr ? 1 : 0;
    char text[256];
    COggSyncThread* sync = SyncGroup(m_debugSyncGroup);
    if (sync == nullptr || !sync->m_created) {
        snprintf(text, sizeof(text), "Audio Sync Count %d", used);
        draw.text(10.0f, 100.0f, 0xFF000000u, 0xFFFFFFFFu, text);
        return;
    }
    snprintf(text, sizeof(text), "Audio Sync Count %d Debug %d, %d channels, %d fails", used,
             m_debugSyncGroup, sync->m_soundsAdded, sync->m_underruns);
    draw.text(10.0f, 100.0f, 0xFF000000u, 0xFFFFFFFFu, text);
    const float line = draw.lineHeight;
    float y = 100.0f + 2 * line;
    int32_t queued = 0, offset = 0, state = 0;
    alGetSourcei(sync->m_alSource, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(sync->m_alSource, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(sync->m_alSource, AL_SOURCE_STATE, &state);
    sync->Lock();
    cAudio_Sound* first = sync->m_numChannels > 0 ? sync->m_channels[0].currentSound : nullptr;
    int channels = first != nullptr ? first->m_channels : 1;
    if (queued > 0 && draw.rectangle != nullptr) {
        draw.rectangle(10.0f, y, 100.0f, line, 0xFFFFFFFFu);
        // Turns the sample offset into bytes and then into a share of a 100-wide bar, so a quarter
        // of a half puts the marker 25 units in.
        draw.rectangle(10.0f + static_cast<float>(offset) * 2 * channels * 100 / kOggHalfBytes, y, 1.0f, line,
                       0xff0000ffu);
        for (int32_t q = 1; q < queued; ++q) draw.rectangle(10.0f + 105.0f * q, y, 100.0f, line, 0xFFFFFFFFu);
    }
    snprintf(text, sizeof(text), "%d buffers queued", queued);
    draw.text(10.0f + 105.0f * std::max(queued, 1), y, 0xFF000000u, 0xFFFFFFFFu, text);
    y += 2 * line;
    for (int32_t i = 0; i < std::min(sync->m_soundsAdded, sync->m_numChannels); ++i) {
        SOggChannel& channel = sync->m_channels[i];
        cAudio_Sound* sound = channel.currentSound;
        int64_t total =
            (state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED) && channel.decoderOpen
                ? ov_pcm_total(&channel.decoder, -1)
                : 0;
        // At least 1, so the remainder taken for the last printed value never divides by zero.
        int64_t length = channel.syncLength > 0 ? channel.syncLength : 1;
        // Green for an audible member, red for a silent or missing one; any source state other
        // than playing overrides this below.
        uint32_t colour = sound != nullptr && sound->m_gain > 0.01f ? 0xff00ff00u : 0xff0000ffu;
        if (state == AL_INITIAL) colour = 0xff00ffffu;
        if (state == AL_PAUSED) colour = 0xffff0000u;
        if (state == AL_STOPPED) colour = 0xffff00ffu;
        snprintf(text, sizeof(text), "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", i,
                 sound != nullptr && sound->m_pFileName != nullptr ? sound->m_pFileName : "NULL",
                 static_cast<long long>(total), sound != nullptr ? sound->m_channels : 1,
                 sound != nullptr ? sound->m_sampleRate : 44100, static_cast<long long>(channel.syncLength),
                 static_cast<long long>(sync->m_syncPosition % length));
        draw.text(10.0f, y, 0xFF000000u, colour, text);
        y += line;
    }
    // Released first because the timing functions take the same lock themselves.
    sync->Unlock();
    UpdateTimingEvents(sync);
    DrawTimingEvents(sync);
}

// Puts the new span at the head of the list and then prunes, so the list stays bounded even while
// nothing draws it.
void AddTimingEvent(COggSyncThread* group, uint32_t colour, int64_t start, int64_t end) {
    group->Lock();
    g_oggSync.head = new SyncTimingEvent{colour, start, end, g_oggSync.head};
    group->Unlock();
    UpdateTimingEvents(group);
}

void UpdateTimingEvents(COggSyncThread* group) {
    group->Lock();
    const int64_t now = Timing_Time();
    // Walks the links rather than the nodes, so removing the head needs no special case.
    SyncTimingEvent** link = &g_oggSync.head;
    while (*link != nullptr) {
        SyncTimingEvent* event = *link;
        if (now - event->end > kTimingWindow) {
            *link = event->next;
            delete event;
        } else {
            link = &event->next;
        }
    }
    group->Unlock();
}

void DrawTimingEvents(COggSyncThread* group) {
    const AudioDebugDraw& draw = g_AudioDebugDraw;
    if (draw.rectangle == nullptr || draw.windowWidth == nullptr || draw.windowHeight == nullptr) return;
    group->Lock();
    const int64_t now = Timing_Time();
    const float width = static_cast<float>(draw.windowWidth());
    const float y = static_cast<float>(draw.windowHeight()) - 50.0f;
    for (SyncTimingEvent* event = g_oggSync.head; event != nullptr; event = event->next) {
        // Newer spans lie further right, ending 10 from the edge. In a window 1000 wide, a span
        // that began 500000 ago starts at 990 - 250 = 740, and a length of 4000 is drawn 2 wide.
        float x = width - 10.0f - static_cast<float>(now - event->start) / 2000.0f * (width / 1000.0f);
        float w = static_cast<float>(event->end - event->start) / 2000.0f * (width / 1000.0f);
        draw.rectangle(x, y, w, draw.lineHeight, event->colour);
    }
    group->Unlock();
}

// Script-facing entry points ----------------------------------------------------------------------

int32_t Audio_CreateSyncGroup(bool loop) {
    int32_t group = g_OggAudio.Create_SyncThread(loop);
    checkAL("Audio_CreateSyncGroup");
    return group;
}

void Audio_DestroySyncGroup(int32_t group) {
    g_OggAudio.Delete_SyncThread(group);
}

// Accepts a sound index or the id of a playing voice, which is resolved to its sound. Returns -1
// if audio is off, the sound is missing or uncompressed, or its audio group is not loaded;
// otherwise returns what Play_Sound gives.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t id) {
    if (!AudioOn()) return -1;
    cAudio_Sound* sound = Audio_GetSound(id >= BASE_SOUND_INDEX ? -1 : id);
    int32_t soundId = id;
    if (id >= BASE_SOUND_INDEX) {
        CNoise* voice = Audio_GetNoiseFromID(id);
        if (voice != nullptr) {
            // soundId follows the voice to its sound, because the name lookup in the error message
            // below needs a sound index.
            soundId = voice->mSoundIndex;
            sound = Audio_GetSound(soundId);
        }
    }
    if (sound == nullptr) {
        dbg_csol->Output("Error: no sound exists for soundid %d\n", id);
        return -1;
    }
    if (!sound->m_bStreamed && !sound->m_bCompressed) {
        dbg_csol->Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!g_AudioGroups.IsGroupLoaded(sound->m_group)) {
        const char* name = soundId >= 0 && soundId < static_cast<int32_t>(g_AudioEngine.soundNames.size()) &&
                                   g_AudioEngine.soundNames[static_cast<size_t>(soundId)] != nullptr
                               ? g_AudioEngine.soundNames[static_cast<size_t>(soundId)]
                               : "<undefined>";
        dbg_csol->Output("%s: Audio Group %d is not loaded\n", name, sound->m_group);
        return -1;
    }
    // The bundle path of a streamed sound is worked out on first use and stored in the sound, so
    // later plays skip this. The copied size includes the terminating zero.
    if (sound->m_bStreamed && sound->m_pFilePath == nullptr) {
        std::string path;
        if (Audio_BundleFileName(sound->m_pFileName, path) && Audio_BundleFileExists(sound->m_pFileName)) {
            sound->m_pFilePath =
                static_cast<char*>(MemoryManager::Alloc(path.size() + 1, __FILE__, __LINE__, false));
            if (sound->m_pFilePath != nullptr) memcpy(sound->m_pFilePath, path.c_str(), path.size() + 1);
        }
    }
    return g_OggAudio.Play_Sound(sound, nullptr, group);
}

void Audio_StartSyncGroup(int32_t group) {
    g_OggAudio.StartSyncGroup(group);
}

void Audio_StopSyncGroup(int32_t group) {
    g_OggAudio.StopSyncGroup(group);
}

void Audio_PauseSyncGroup(int32_t group) {
    g_OggAudio.PauseSyncGroup(group);
}

void Audio_ResumeSyncGroup(int32_t group) {
    g_OggAudio.ResumeSyncGroup(group);
}

bool Audio_SyncGroupIsPlaying(int32_t group) {
    if (g_CommandLineOptions.noAudio) return false;
    return g_OggAudio.IsSyncGroupPlaying(group);
}

float Audio_SyncGroupGetTrackPos(int32_t group) {
    return g_OggAudio.GetSyncGroupTrackPos(group);
}

void Audio_SyncGroupDebug(int32_t group) {
    // Group -1 turns the view off, which SyncDrawDebug tests for as well. The assignment replaces
    // the whole flag value rather than changing one bit.
    g_CommandLineOptions.perfDisplayFlags = group == -1 ? 0 : 32;
    g_OggAudio.DebugSyncGroup(group);
}
