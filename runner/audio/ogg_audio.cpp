/*
 * Plays Ogg Vorbis sounds as streams on decode threads, and decodes whole sounds into single mixer
 * buffers. COggAudio maps a voice to a thread and one of its channels, and the caller's play, stop
 * and seek requests are left in that channel under the thread's mutex. DecodePass takes the
 * requests over, opens the decoder, fills two mixer buffers and refills them as they are played.
 * When a stream ends it clears the channel's active flag, and COggAudio::Tick then releases the
 * voice. COggAudio::Init must run before streams can play, and Quit ends the threads before their
 * channels are freed.
 */
#include "runner/audio/ogg_audio.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/audio/al_mixer.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_services.h"
#include "runner/audio/ogg_sync.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/timing.h"

COggAudio g_OggAudio;
OggAudioState g_OggAudioState;
// Shared by the decode threads and set when one of them cannot be started. Tick still polls only
// those whose own thread is not running.
bool COggThread::ms_bMainThreadPolling = false;

namespace {

constexpr char kOggThreadSource[] = "Runner/VA_Zideza/Files/Sound/OggThread";
constexpr char kAudioOggSource[] = "Runner/VA_Zideza/Files/Sound/Audio_Ogg";
// One allocation per channel, split into two halves that FillBuffer uses in turn.
constexpr int kChannelBlockBytes = 2 * kOggHalfBytes;
// The most bytes a sound decoded whole may take (a damaged stream may claim any length).
constexpr int64_t kMaxDecodedBytes = 512LL * 1024 * 1024;

// Replaces the sound's path with its own copy, including the terminating zero. If the allocation
// fails the path is null, which later reads as not known.
void SetPath(cAudio_Sound* sound, const std::string& path) {
    MemoryManager::Free(sound->m_pFilePath);
    sound->m_pFilePath = static_cast<char*>(MemoryManager::Alloc(path.size() + 1, __FILE__, __LINE__, false));
    if (sound->m_pFilePath != nullptr) memcpy(sound->m_pFilePath, path.c_str(), path.size() + 1);
}

// Looks up a streamed sound's bundle file when its path is not known yet; false without a file.
bool FindStreamFile(cAudio_Sound* sound, bool logMissing) {
    if (sound->m_pFilePath != nullptr) return true;
    std::string path;
    if (!Audio_BundleFileName(sound->m_pFileName, path)) return false;
    if (!Audio_BundleFileExists(sound->m_pFileName)) {
        if (logMissing)
            dbg_csol->Output("can't find file for %s at %s\n",
                             sound->m_pFileName != nullptr ? sound->m_pFileName : "", path.c_str());
        return false;
    }
    SetPath(sound, path);
    return true;
}

}  // namespace

// Memory callbacks ---------------------------------------------------------------------------------

size_t ogg_read(void* ptr, size_t size, size_t count, void* source) {
    // Reads from the sound's compressed data in memory in place of a file. The channel's
    // readPosition plays the part of the file position.
    auto* channel = static_cast<SOggChannel*>(source);
    if (size == 0 || count == 0) return 0;
    int64_t left = channel->dataLength - channel->readPosition;
    if (left <= 0) return 0;
    uint64_t wanted = static_cast<uint64_t>(size) * count;
    // Cuts the request to what is left: with 100 bytes remaining and 4096 wanted, 100 are copied
    // and the next call returns 0, which the decoder takes as the end of the data.
    size_t bytes = static_cast<size_t>(std::min<uint64_t>(wanted, static_cast<uint64_t>(left)));
    memcpy(ptr, channel->data + channel->readPosition, bytes);
    channel->readPosition += static_cast<int64_t>(bytes);
    return bytes;
}

// Behaves like fseek on the memory block. The length itself is an allowed position, and the next
// read there returns 0.
int ogg_seek(void* source, ogg_int64_t offset, int whence) {
    auto* channel = static_cast<SOggChannel*>(source);
    int64_t position;
    switch (whence) {
        case SEEK_SET:
            position = offset;
            break;
        case SEEK_CUR:
            position = channel->readPosition + offset;
            break;
        case SEEK_END:
            position = channel->dataLength + offset;
            break;
        default:
            return -1;
    }
    // The unsigned comparison catches both ends at once, since a negative position turns into a
    // huge number. A refused seek leaves the position at the end of the data.
    if (static_cast<uint64_t>(position) > static_cast<uint64_t>(channel->dataLength)) {
        channel->readPosition = channel->dataLength;
        return -1;
    }
    channel->readPosition = position;
    return 0;
}

// Nothing to release: the compressed data belongs to the sound, not to the channel.
int ogg_close(void*) {
    return 0;
}

long ogg_tell(void* source) {
    return static_cast<long>(static_cast<SOggChannel*>(source)->readPosition);
}

// The entries must follow the order of ov_callbacks: read, seek, close, tell.
const ov_callbacks Ogg_ov_callbacks = {ogg_read, ogg_seek, ogg_close, ogg_tell};

// Opens the decoder on a file for a streamed sound, or on the compressed data in memory. Returns 0
// on success, else an error code with the message in the error text. Closing the stream first
// releases a decoder left open by an earlier sound.
int OggOpenChannel(SOggChannel* channel, cAudio_Sound* sound, char* error, size_t errorSize) {
    channel->CloseStream();
    if (sound->m_bStreamed) {
        FILE* file = sound->m_pFilePath != nullptr ? fopen(sound->m_pFilePath, "rb") : nullptr;
        if (file == nullptr) {
            snprintf(error, errorSize, "Could not open Ogg file %s\n",
                     sound->m_pFilePath != nullptr ? sound->m_pFilePath : "");
            return -1;
        }
        int result = ov_open(file, &channel->decoder, nullptr, 0);
        if (result != 0) {
            // ov_open takes over the file only when it succeeds, so after a failure it has to be
            // closed here. After success ov_clear closes it.
            fclose(file);
            snprintf(error, errorSize, "ov_open error %d\n", result);
            return result;
        }
    } else {
        if (!sound->m_bCompressed) AssertFailed("pSound->m_bCompressed", kOggThreadSource, __LINE__);
        // The data is borrowed, so the sound has to stay alive as long as the decoder is open.
        // COggAudio::Tick checks this before it frees a destroyed stream sound.
        channel->data = sound->m_pCompressedData;
        // A null block gets length 0, so the read callback reports the end at once and never
        // touches the pointer.
        channel->dataLength = sound->m_pCompressedData != nullptr ? sound->m_compressedLength : 0;
        channel->readPosition = 0;
        int result = ov_open_callbacks(channel, &channel->decoder, nullptr, 0, Ogg_ov_callbacks);
        if (result != 0) {
            snprintf(error, errorSize, "ov_open_callbacks error %d\n", result);
            return result;
        }
    }
    // Set after a successful open, because CloseStream calls ov_clear on the strength of this
    // flag.
    channel->decoderOpen = true;
    channel->info = ov_info(&channel->decoder, -1);
    return 0;
}

// Channels -------------------------------------------------------------------------------------

SOggChannel::~SOggChannel() {
    // The flag keeps a channel that was never initialised, such as the temporary ones in
    // GetStreamInfo and DecompressOgg, from deleting names it did not create.
    if (buffersCreated) alDeleteBuffers(2, alBuffers);
    free(samples);
    CloseStream();
}

// May be called again on a closed channel. The info pointer belongs to the decoder, so it is
// dropped together with it.
void SOggChannel::CloseStream() {
    if (decoderOpen) ov_clear(&decoder);
    decoderOpen = false;
    info = nullptr;
}

void SOggChannel::Init(int32_t source) {
    alSource = source;
    checkAL("SOggChannel before alGenBuffers");
    alGenBuffers(2, alBuffers);
    checkAL("SOggChannel alGenBuffers");
    buffersCreated = true;
    samples = static_cast<uint8_t*>(malloc(kChannelBlockBytes));
    halves[0] = samples;
    // If the allocation failed, both halves are null. FillBuffer then returns 0 and the channel
    // ends its sound without playing.
    halves[1] = samples != nullptr ? samples + kOggHalfBytes : nullptr;
}

// Decode threads ---------------------------------------------------------------------------------

COggThread::COggThread() {
    m_thread.m_pTermMutex = new Mutex("TermMutex");
}

COggThread::~COggThread() {
    // The thread must have ended before the members it uses go away, so Quit comes before the
    // delete.
    if (m_created) Quit();
    delete m_thread.m_pTermMutex;
}

bool COggThread::Create(int32_t index, int32_t threadCount, int32_t channels) {
    // Checks the highest source this thread will use. Thread 1 of 4 with 8 channels ends at source
    // 1 + 4 * 7 = 29, so there must be at least 30 sources.
    if (channels <= 0 || index + threadCount * (channels - 1) >= g_AudioEngine.numSources) return false;
    m_numChannels = channels;
    m_channels = new SOggChannel[static_cast<size_t>(channels)];
    m_errors.pending = false;
    m_quitRequest = false;
    m_running = false;
    m_suspended = false;
    m_threadIndex = index;
    for (int32_t i = 0; i < channels; ++i) {
        // Sources are dealt out in turn: thread 1 of 4 gets 1, 5, 9 and so on. GetThreadForChannel
        // relies on the same layout.
        int32_t voice = index + i * threadCount;
        m_channels[i].Init(static_cast<int32_t>(g_AudioEngine.sources[static_cast<size_t>(voice)]));
        m_channels[i].mSourceIndex = voice;
    }
    m_latched = new uint8_t[static_cast<size_t>(channels)]();
    m_pMutex = new Mutex("OggMutex");
    // Comes after the channels, the latch array and the mutex, because the new thread may run
    // DecodePass straight away.
    StartThread();
    m_created = true;
    return true;
}

void COggThread::StartThread() {
    // Set before the thread starts, since ThreadProc leaves its loop as soon as it reads false.
    m_running = true;
    m_thread.m_bTerminate = false;
    if (m_thread.Start(ThreadProc, this, "OggThread", CThread::ePriority_High)) {
        m_threadStarted = true;
        return;
    }
    m_running = false;
    LogError("Error %d creating ogg thread, swapping to main thread polling\n", m_thread.m_error);
    // Without a thread, Tick runs the decode passes on the main thread instead, and playback goes
    // on.
    ms_bMainThreadPolling = true;
}

void* COggThread::ThreadProc(CThread* thread) {
    auto* self = static_cast<COggThread*>(thread->m_pUserData);
    while (self->m_running) {
        int64_t start = Timing_Time();
        self->DecodePass();
        // DecodePass clears the flag when it honours a quit, so the thread leaves without one more
        // sleep.
        if (!self->m_running) break;
        int64_t elapsed = static_cast<int64_t>(static_cast<double>(Timing_Time() - start) * 0.001);
        // Aims at one pass every 16 units of the scaled time. A pass that took 5 sleeps for 11,
        // and one that took 16 or more goes on at once.
        if (elapsed <= 15) CThread::Sleep(static_cast<int>(16 - elapsed));
    }
    return nullptr;
}

void COggThread::Lock() {
    // The mutex exists between Create and CleanUp. Outside that span locking does nothing.
    if (m_pMutex != nullptr) m_pMutex->Lock();
}

void COggThread::Unlock() {
    if (m_pMutex != nullptr) m_pMutex->Unlock();
}

void OggErrorLog::Add(const char* format, va_list args) {
    char line[256];
    vsnprintf(line, sizeof(line), format, args);
    size_t used = strlen(text);
    // Appends to the messages already waiting. What does not fit is cut off, and a full text takes
    // nothing more.
    if (used + 1 < sizeof(text)) snprintf(text + used, sizeof(text) - used, "%s", line);
    pending = true;
}

// Prints the collected text and empties it, so a message appears once. With nothing pending it
// does no output at all.
void OggErrorLog::Flush(std::optional<int32_t> threadIndex) {
    if (!pending) return;
    if (threadIndex.has_value()) dbg_csol->Output("ThreadIndex:(%d): ", *threadIndex);
    dbg_csol->Output("%s", text);
    text[0] = '\0';
    pending = false;
}

// Collects the message instead of printing it, because it may run on a decode thread. Tick or
// ShowError writes it out later.
void COggThread::LogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Lock();
    m_errors.Add(format, args);
    Unlock();
    va_end(args);
}

void COggThread::ShowError() {
    Lock();
    m_errors.Flush();
    Unlock();
}

// Leaves a request in the channel and returns without opening or decoding anything. The next
// DecodePass does that work.
void COggThread::Play_Sound(int32_t index, cAudio_Sound* sound, CNoise* voice) {
    if (index >= m_numChannels || index < 0) {
        AssertFailed("iOggChannel < m_numChannels", kOggThreadSource, __LINE__);
        return;
    }
    SOggChannel& channel = m_channels[index];
    Lock();
    // Assigned rather than added, so an earlier command that has not been taken up yet is
    // replaced.
    channel.pendingCommand = kOggPlay;
    channel.listenerMask = AudioPropsCalc::CalcListenerMask(voice);
    channel.requestedOffset = AudioPropsCalc::CalcOffset(voice);
    // A start at 0 needs no seek, so the flag is set for a positive offset alone.
    if (channel.requestedOffset > 0.0f) channel.pendingCommand |= kOggSeek;
    if (voice->mbLoop) channel.pendingCommand |= kOggLoop;
    channel.pendingSound = sound;
    channel.pendingVoice = voice;
    // Set here and not by the decode pass. Otherwise COggAudio::Tick could see an inactive channel
    // and release the voice before its stream was ever opened.
    channel.active = true;
    channel.buffersPlayed = 0;
    Unlock();
    alBufferDebugName(channel.alBuffers[0], sound->m_pFileName);
    alBufferDebugName(channel.alBuffers[1], sound->m_pFileName);
}

void COggThread::PauseResume_Sound(int32_t index, bool pause) {
    if (index >= m_numChannels || index < 0) {
        AssertFailed("iOggChannel < m_numChannels", kOggThreadSource, __LINE__);
        return;
    }
    SOggChannel& channel = m_channels[index];
    Lock();
    // Changes a play request that has not been taken up yet. A stream that is already playing or
    // paused is handled through its source in COggAudio.
    if ((channel.pendingCommand & kOggPlay) != 0) {
        if (pause) {
            channel.pendingCommand |= kOggStartPaused;
        } else {
            channel.pendingCommand &= static_cast<uint8_t>(~kOggStartPaused);
        }
    }
    Unlock();
}

void COggThread::Stop_Sound(int32_t index) {
    if (index >= m_numChannels || index < 0) {
        AssertFailed("iOggChannel < m_numChannels", kOggThreadSource, __LINE__);
        return;
    }
    Lock();
    // Replaces whatever is pending, so a play request that has not been taken up is dropped.
    m_channels[index].pendingCommand = kOggStop;
    Unlock();
}

void COggThread::Seek_Sound(int32_t index, float seconds) {
    if (index >= m_numChannels || index < 0) {
        AssertFailed("iOggChannel < m_numChannels", kOggThreadSource, __LINE__);
        return;
    }
    Lock();
    m_channels[index].pendingCommand |= kOggSeek;
    m_channels[index].requestedOffset = seconds;
    Unlock();
}

void COggThread::StopChannelPlayback(SOggChannel& channel) {
    if (channel.alSource != -1) {
        auto source = static_cast<uint32_t>(channel.alSource);
        alSourceStop(source);
        // Stopping marks the queued buffers as processed, and OpenAL allows no others to be
        // unqueued. That is why the stop comes before the loop.
        int32_t queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        for (int32_t i = 0; i < queued; ++i) {
            uint32_t name = 0;
            alSourceUnqueueBuffers(source, 1, &name);
        }
    }
    channel.CloseStream();
    channel.state = kOggIdle;
    channel.buffersPlayed = 0;
}

// Decodes up to one half of the channel's block into a mixer buffer and returns the number of
// bytes. A result of 0 means there is nothing to queue.
int COggThread::FillBuffer(SOggChannel& channel, uint32_t buffer, bool loop) {
    uint8_t* half = channel.halves[channel.nextHalf];
    // Alternating the halves keeps the samples handed over by the previous call from being
    // overwritten. StartChannel resets this to 0, so buffer 0 goes with half 0 and buffer 1 with
    // half 1.
    channel.nextHalf ^= 1;
    if (half == nullptr || !channel.decoderOpen) return 0;
    int filled = 0;
    bool decodedSinceRewind = true;
    // ov_read may return less than was asked for, so the loop goes on until the half is full or
    // the stream ends. A looping stream fills the rest of the half from its start, which leaves no
    // gap.
    while (filled < kOggHalfBytes) {
        int bitstream = 0;
        long got = ov_read(&channel.decoder, reinterpret_cast<char*>(half + filled), kOggHalfBytes - filled,
                           &bitstream);
        if (got < 0) {
            LogError("ov_read error: %ld\n", got);
            return 0;
        }
        if (got == 0) {
            // A looping stream rewinds, unless nothing was decoded since the last rewind (a
            // stream without samples would loop for ever).
            if (!loop || !decodedSinceRewind) break;
            int result = ov_raw_seek(&channel.decoder, 0);
            if (result != 0) {
                LogError("ov_raw_seek error %d\n", result);
                break;
            }
            decodedSinceRewind = false;
            continue;
        }
        filled += static_cast<int>(got);
        decodedSinceRewind = true;
    }
    if (filled >= 1) {
        int channels = channel.info != nullptr ? channel.info->channels : 1;
        int rate = channel.info != nullptr ? static_cast<int>(channel.info->rate) : 0;
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, half, filled, rate);
    }
    return filled;
}

void COggThread::QueueAndPlay(SOggChannel& channel, int second) {
    auto source = static_cast<uint32_t>(channel.alSource);
    // A sound that fits into the first half leaves the second empty, and then one buffer is
    // queued.
    alSourceQueueBuffers(source, second > 0 ? 2 : 1, channel.alBuffers);
    // Set just before the play call, as in the restart branch of DecodePass.
    alcSetListenerMask(channel.listenerMask);
    alSourcePlay(source);
}

// Prepares the source, fills both buffers and starts playing. Expects an open decoder and a source
// without queued buffers.
void COggThread::StartChannel(SOggChannel& channel) {
    channel.state = channel.loop ? kOggPlayingLooped : kOggPlayingOnce;
    channel.info = ov_info(&channel.decoder, -1);
    channel.buffersPlayed = 0;
    auto source = static_cast<uint32_t>(channel.alSource);
    alGetError();
    // Detaches a buffer left from playing a whole sound. OpenAL refuses to queue buffers on a
    // source that still has such a static buffer.
    alSourcei(source, AL_BUFFER, 0);
    if (int32_t error = alGetError(); error != AL_NO_ERROR) LogError("AL Error %x detaching buffer", error);
    // Looping is done by rewinding the decoder in FillBuffer. A looping source would repeat its
    // queued buffers and not report them as processed, so no refill would happen.
    alSourcei(source, AL_LOOPING, 0);
    if (int32_t error = alGetError(); error != AL_NO_ERROR)
        LogError("AL Error %x set looping to false", error);
    if (channel.startOffset > 0) ov_time_seek(&channel.decoder, channel.startOffset);
    channel.nextHalf = 0;
    int first = FillBuffer(channel, channel.alBuffers[0], channel.loop);
    if (first > 0) {
        int second = FillBuffer(channel, channel.alBuffers[1], channel.loop);
        QueueAndPlay(channel, second);
        return;
    }
    if (channel.state != kOggIdle) StopChannelPlayback(channel);
    Lock();
    // Nothing could be decoded. Clearing the flag lets COggAudio::Tick release the voice instead
    // of waiting for a stream that will not play.
    channel.active = false;
    Unlock();
}

// One round of work for the channels of this thread: take over the pending requests, carry them
// out, then refill the running streams. Runs on the decode thread, or on the calling thread when
// that could not be started.
void COggThread::DecodePass() {
    // A quit request is honoured even while suspended, so that quitting never waits for ever.
    Lock();
    bool quitting = m_quitRequest;
    Unlock();
    m_suspended = g_OggAudioState.suspendRequest.load();
    // Returns before the requests are taken over, so whatever arrives during a suspension stays
    // pending until afterwards.
    if (m_suspended && !quitting) return;
    Lock();
    bool quit = m_quitRequest;
    for (int32_t i = 0; i < m_numChannels; ++i) {
        SOggChannel& channel = m_channels[i];
        // Requests are copied under the lock and carried out after it is released, so that callers
        // need not wait for file access and decoding when a decode thread does the work.
        m_latched[i] = channel.pendingCommand;
        channel.currentSound = channel.pendingSound;
        channel.currentVoice = channel.pendingVoice;
        // Turns seconds into whole thousandths for ov_time_seek, so 1.5 becomes 1500.
        channel.latchedOffset = static_cast<int32_t>(channel.requestedOffset * 1000.0f);
        // Cleared so that a request is carried out once. One that arrives from now on waits for
        // the next pass.
        channel.pendingCommand = 0;
    }
    Unlock();
    if (quit) {
        Lock();
        for (int32_t i = 0; i < m_numChannels; ++i) {
            SOggChannel& channel = m_channels[i];
            if (channel.state == kOggIdle) continue;
            // Unqueues the buffers and closes the decoder now, because CleanUp deletes the
            // channels and their buffers right after the quit.
            StopChannelPlayback(channel);
            channel.active = false;
        }
        Unlock();
        m_running = false;
        return;
    }
    char error[256];
    for (int32_t i = 0; i < m_numChannels; ++i) {
        SOggChannel& channel = m_channels[i];
        const uint8_t command = m_latched[i];
        if (channel.state == kOggOpening) continue;
        if (channel.state == kOggOpened) {
            StartChannel(channel);
            continue;
        }
        if (command == 0 && channel.state == kOggIdle) continue;
        auto source = static_cast<uint32_t>(channel.alSource);
        // A new sound on a busy channel ends the old one first. Otherwise its buffers would stay
        // in the queue and its decoder would stay open.
        if ((command == kOggStop || (command & kOggPlay) != 0) && channel.state != kOggIdle)
            StopChannelPlayback(channel);
        if (command == kOggStop) {
            Lock();
            // The channel is idle from here on, so the refill block at the end of the loop is
            // skipped.
            channel.active = false;
            Unlock();
        }
        if ((command & kOggPlay) != 0) {
            // Without the seek flag the sound starts at 0, whatever offset an earlier request left
            // in the channel.
            channel.startOffset = (command & kOggSeek) != 0 ? channel.latchedOffset : 0;
            channel.loop = (command & kOggLoop) != 0;
            channel.state = kOggOpening;
            cAudio_Sound* sound = channel.currentSound;
            if (sound == nullptr || OggOpenChannel(&channel, sound, error, sizeof(error)) != 0) {
                if (sound != nullptr) LogError("%s", error);
                channel.state = kOggIdle;
                Lock();
                // An open that fails ends the request here. The voice is released by the next
                // COggAudio::Tick, and the message is shown by this thread's Tick.
                channel.active = false;
                Unlock();
                continue;
            }
            channel.state = kOggOpened;
            StartChannel(channel);
            // A stream paused before it started stays paused.
            if ((command & kOggStartPaused) != 0 && channel.state != kOggIdle) alSourcePause(source);
            continue;
        }
        if ((command & kOggSeek) != 0) {
            // Nothing is open on an idle channel, so there is no stream to seek in and the request
            // is dropped.
            if (channel.state == kOggIdle) continue;
            int32_t wasState = 0;
            // Read before the stop, which would otherwise hide whether the stream was paused.
            alGetSourcei(source, AL_SOURCE_STATE, &wasState);
            alSourceStop(source);
            int32_t queued = 0;
            alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
            for (int32_t q = 0; q < queued; ++q) {
                uint32_t name = 0;
                alSourceUnqueueBuffers(source, 1, &name);
            }
            channel.buffersPlayed = 0;
            ov_time_seek(&channel.decoder, channel.latchedOffset);
            // Starts again with half 0, as StartChannel does, so that buffers and halves match up
            // after the queue was emptied.
            channel.nextHalf = 0;
            bool looping = channel.state == kOggPlayingLooped;
            int first = FillBuffer(channel, channel.alBuffers[0], looping);
            if (first <= 0) {
                StopChannelPlayback(channel);
                Lock();
                channel.active = false;
                Unlock();
                continue;
            }
            int second = FillBuffer(channel, channel.alBuffers[1], looping);
            QueueAndPlay(channel, second);
            alSourcef(source, AL_SAMPLE_OFFSET, 0.0f);
            // QueueAndPlay always starts the source, so a stream that was paused before the seek
            // has to be paused again.
            if (wasState == AL_PAUSED) alSourcePause(source);
        }
        if (channel.state != kOggIdle) {
            // Remembers whether the stream loops, since the state changes to draining as soon as a
            // refill yields nothing.
            const int32_t stateBefore = channel.state;
            int32_t processed = 0;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            for (int32_t p = 0; p < processed; ++p) {
                uint32_t name = 0;
                alSourceUnqueueBuffers(source, 1, &name);
                ++channel.buffersPlayed;
                // The decoder has reached its end, so finished buffers are just taken off the
                // queue and no longer refilled.
                if (channel.state == kOggDraining) continue;
                int filled = FillBuffer(channel, name, stateBefore == kOggPlayingLooped);
                if (filled <= 0) {
                    // The other buffer may still be playing. The channel is closed once the source
                    // has stopped, so the tail of the sound is heard.
                    channel.state = kOggDraining;
                } else {
                    alSourceQueueBuffers(source, 1, &name);
                }
            }
            int32_t state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // A paused source does not get in here, so a pause is not mistaken for the end of the
            // sound.
            if (state == AL_STOPPED) {
                if (channel.state == kOggDraining) {
                    StopChannelPlayback(channel);
                    // The voice itself is released on the main thread by the next Tick.
                    Lock();
                    channel.active = false;
                    Unlock();
                } else {
                    // The source ran dry although the stream goes on, because the refill came too
                    // late. The new buffers are queued by now, so it is started again.
                    alcSetListenerMask(channel.listenerMask);
                    alSourcePlay(source);
                }
            }
        }
    }
}

void COggThread::Tick() {
    // Held while DecodePass runs below, which locks the same mutex again on this thread. The mutex
    // must therefore allow repeated locking by its holder.
    Lock();
    m_errors.Flush(m_threadIndex);
    if (ms_bMainThreadPolling && !m_threadStarted) {
        int64_t now = Timing_Time();
        // Spaces the polled passes like those of a decode thread: one runs when the scaled time
        // since the last is 16 or more.
        if (static_cast<int64_t>(static_cast<double>(now - m_lastPoll) * 0.001) > 15) {
            m_lastPoll = now;
            DecodePass();
        }
    }
    Unlock();
}

// Asks the decode pass to stop the channels, waits until that is done and then frees them. A
// second call returns at once, because CleanUp clears m_created.
void COggThread::Quit() {
    if (!m_created) return;
    Lock();
    m_quitRequest = true;
    Unlock();
    if (m_threadStarted) {
        WaitForThreadExit();
    } else {
        // No thread exists to see the request, so the pass that stops the channels is run here.
        DecodePass();
    }
    CleanUp();
}

void COggThread::WaitForThreadExit() {
    if (!m_threadStarted) return;
    m_thread.WaitForExit();
    m_threadStarted = false;
}

// Waits until the thread has noticed the suspension. The shared request must be raised first, as
// COggAudio::Suspend does, or the wait would not end while the thread runs.
void COggThread::Suspend() {
    if (!m_created || !m_threadStarted) return;
    while (!m_suspended && m_running) CThread::Sleep(1);
    dbg_csol->Output("Ogg thread %d suspended\n", m_threadIndex);
}

// Must not run while the decode thread is alive, since it deletes the mutex and the channels that
// thread uses. The object can be created again afterwards.
void COggThread::CleanUp() {
    delete m_pMutex;
    m_pMutex = nullptr;
    delete[] m_channels;
    m_channels = nullptr;
    delete[] m_latched;
    m_latched = nullptr;
    m_numChannels = 0;
    m_created = false;
    m_quitRequest = false;
}

// The stream manager ---------------------------------------------------------------------------

COggAudio::~COggAudio() {
    Quit();
}

// Sets up the thread objects but starts none of them. GetThreadForChannel does that when a voice
// first needs one.
void COggAudio::Init(int32_t threads, int32_t sources) {
    Quit();
    m_threadCount = threads > 0 ? threads : 1;
    // Rounds down to a multiple of the thread count, so that the threads get equally many
    // channels: 30 sources on 4 threads give 28 channels, 7 for each thread.
    m_totalChannels = sources / m_threadCount * m_threadCount;
    m_threads = new COggThread[static_cast<size_t>(m_threadCount)];
}

// Finds the thread and channel of a voice, the reverse of the layout made in COggThread::Create.
// With 4 threads voice 9 belongs to thread 1, channel 2, and that channel holds source 1 + 2 * 4 =
// 9.
COggThread* COggAudio::GetThreadForChannel(int32_t voice, int32_t& channel) {
    if (m_threads == nullptr || voice < 0 || m_threadCount <= 0) return nullptr;
    int32_t index = voice % m_threadCount;
    // Not checked against the number of channels here. A voice beyond the rounded total gets a
    // channel that is too high, which the called methods refuse.
    channel = voice / m_threadCount;
    COggThread& thread = m_threads[index];
    if (!thread.m_created && !thread.Create(index, m_threadCount, m_totalChannels / m_threadCount))
        return nullptr;
    return &thread;
}

// Passes a sound to its sync group, or to the decode thread of its voice when the group is -1. In
// the second case the result is the channel within that thread, not the voice index, or -1 on
// failure.
int32_t COggAudio::Play_Sound(cAudio_Sound* sound, CNoise* voice, int32_t group) {
    if (group != -1) {
        COggSyncThread* sync = SyncGroup(group);
        if (sync == nullptr) return 0;
        int32_t channel = -1;
        sync->Play_Sound(channel, sound);
        return channel;
    }
    // The path has to be found beforehand, since this method does not look for the file itself.
    if (sound->m_bStreamed && sound->m_pFilePath == nullptr) {
        dbg_csol->Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                         sound->m_pFileName != nullptr ? sound->m_pFileName : "");
        return -1;
    }
    int32_t channel = 0;
    COggThread* thread = voice != nullptr ? GetThreadForChannel(voice->mSource, channel) : nullptr;
    if (thread == nullptr) return -1;
    if (channel >= thread->m_numChannels) {
        AssertFailed("iOggChannel < m_numChannels", kOggThreadSource, __LINE__);
        return -1;
    }
    thread->Play_Sound(channel, sound, voice);
    return channel;
}

void COggAudio::Stop_Sound(int32_t voice) {
    int32_t channel = 0;
    if (COggThread* thread = GetThreadForChannel(voice, channel)) thread->Stop_Sound(channel);
}

void COggAudio::Seek_Sound(int32_t voice, float seconds) {
    int32_t channel = 0;
    if (COggThread* thread = GetThreadForChannel(voice, channel)) thread->Seek_Sound(channel, seconds);
}

void COggAudio::Pause_Sound(int32_t voice) {
    int32_t channel = 0;
    COggThread* thread = GetThreadForChannel(voice, channel);
    if (thread == nullptr || voice < 0 || static_cast<size_t>(voice) >= g_AudioEngine.sources.size()) return;
    uint32_t source = g_AudioEngine.sources[static_cast<size_t>(voice)];
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) return;
    if (state == AL_PLAYING) {
        alSourcePause(source);
        return;
    }
    // The source is neither playing nor paused, so the stream may not have started yet. The pause
    // is noted in the pending play request instead.
    thread->PauseResume_Sound(channel, true);
}

// Mirrors Pause_Sound: a paused source is started directly, and for one that has not started yet
// the pause is taken out of the pending request.
void COggAudio::Resume_Sound(int32_t voice, CNoise* noise) {
    int32_t channel = 0;
    COggThread* thread = GetThreadForChannel(voice, channel);
    if (thread == nullptr || voice < 0 || static_cast<size_t>(voice) >= g_AudioEngine.sources.size()) return;
    uint32_t source = g_AudioEngine.sources[static_cast<size_t>(voice)];
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (state == AL_PAUSED) {
        if (noise != nullptr) alcSetListenerMask(AudioPropsCalc::CalcListenerMask(noise));
        alSourcePlay(source);
        return;
    }
    thread->PauseResume_Sound(channel, false);
}

// Looks a channel up without starting a thread, unlike GetThreadForChannel. Null means that the
// voice has no channel at the moment.
SOggChannel* COggAudio::GetOggChannel(int32_t voice, int32_t group) {
    if (group == -1) {
        if (m_threads == nullptr || voice < 0 || m_threadCount <= 0) return nullptr;
        COggThread& thread = m_threads[voice % m_threadCount];
        int32_t channel = voice / m_threadCount;
        if (!thread.m_created || channel >= thread.m_numChannels) return nullptr;
        return &thread.m_channels[channel];
    }
    COggSyncThread* sync = SyncGroup(group);
    if (sync == nullptr) return nullptr;
    for (int32_t i = 0; i < sync->m_numChannels; ++i) {
        // The channels of a sync group do not follow the fixed layout of the decode threads, so
        // the voice is searched for.
        if (sync->m_channels[i].mSourceIndex == voice) return &sync->m_channels[i];
    }
    return nullptr;
}

void COggAudio::CalcSoundInfo(cAudio_Sound* sound) {
    if (sound->m_bStreamed && sound->m_pFilePath == nullptr && !FindStreamFile(sound, false)) {
        // GetStreamInfo writes the message for a missing file.
    }
    GetStreamInfo(sound);
}

// Opens the sound just to read its length, rate and channel count. The temporary channel closes
// the decoder again when it goes out of scope. If the file is missing or cannot be opened, the
// sound's fields stay as they were.
void GetStreamInfo(cAudio_Sound* sound) {
    SOggChannel channel;
    char error[256];
    if (sound->m_bStreamed) {
        if (!FindStreamFile(sound, true)) return;
    } else if (!sound->m_bCompressed) {
        AssertFailed("pSound->m_bCompressed", kAudioOggSource, __LINE__);
        return;
    }
    if (OggOpenChannel(&channel, sound, error, sizeof(error)) != 0) return;
    ogg_int64_t total = ov_pcm_total(&channel.decoder, -1);
    vorbis_info* info = ov_info(&channel.decoder, -1);
    int rate = info != nullptr ? static_cast<int>(info->rate) : 0;
    // Seconds are samples per channel divided by the rate: 441000 samples at 44100 give 10. An
    // unknown total or rate gives 0 and avoids a division by zero.
    sound->m_length =
        total == OV_EINVAL || rate <= 0 ? 0.0f : static_cast<float>(total) / static_cast<float>(rate);
    sound->m_sampleRate = rate;
    sound->m_channels = info != nullptr ? info->channels : 1;
    sound->m_numSamples = total;
}

// Decodes a compressed sound in one go and returns the mixer buffer, or 0 on failure. Runs
// entirely on the calling thread, so a long sound holds it up.
uint32_t COggAudio::DecompressOgg(cAudio_Sound* sound) {
    if (sound->m_pCompressedData == nullptr || sound->m_compressedLength <= 0) {
        AssertFailed("false", kAudioOggSource, __LINE__);
        return 0;
    }
    const char* name = sound->m_pFileName != nullptr ? sound->m_pFileName : "";
    dbg_csol->Output("Decoding ogg %s ...\n", name);
    SOggChannel channel;
    channel.data = sound->m_pCompressedData;
    channel.dataLength = sound->m_compressedLength;
    channel.readPosition = 0;
    int result = ov_open_callbacks(&channel, &channel.decoder, nullptr, 0, Ogg_ov_callbacks);
    if (result != 0) {
        dbg_csol->Output("Error %d opening ogg stream for %s\n", result, name);
        return 0;
    }
    channel.decoderOpen = true;
    vorbis_info* info = ov_info(&channel.decoder, -1);
    const int channels = info != nullptr ? info->channels : 1;
    const int rate = info != nullptr ? static_cast<int>(info->rate) : 0;
    ogg_int64_t total = ov_pcm_total(&channel.decoder, -1);
    // Two bytes for each 16-bit sample, doubled for stereo: 44100 mono samples take 88200 bytes.
    // An unknown total gives -1, which leads to the allocation error below.
    int64_t size = total < 0 ? -1 : total * (channels == 1 ? 2 : 4);
    uint8_t* block = nullptr;
    if (size > 0 && size <= kMaxDecodedBytes)
        block =
            static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(size), __FILE__, __LINE__, true));
    if (block == nullptr) {
        dbg_csol->Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                         static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX)), name);
        return 0;
    }
    int64_t decoded = 0;
    while (decoded < size) {
        int bitstream = 0;
        // At most 1 MiB is asked for per call, which also keeps the request within the range of an
        // int.
        int want = static_cast<int>(std::min<int64_t>(size - decoded, 1 << 20));
        long got = ov_read(&channel.decoder, reinterpret_cast<char*>(block + decoded), want, &bitstream);
        if (got == 0) break;
        if (got < 0) {
            dbg_csol->Output("ov_read error: %ld\n", got);
            break;
        }
        decoded += got;
    }
    if (decoded != size)
        dbg_csol->Output("Ogg unexpected decompressed size: %d (expected: %d)\n",
                         static_cast<int32_t>(decoded), static_cast<int32_t>(size));
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    // Passes the number of bytes actually decoded, so a stream that ends early does not play the
    // unfilled rest of the block.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, block,
                 static_cast<int32_t>(decoded), rate);
    if (checkAL("DecompressOgg: alBufferData") != AL_NO_ERROR || buffer == 0) {
        // Nothing decoded that the mixer takes: no buffer (the block is not handed over).
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        MemoryManager::Free(block);
        return 0;
    }
    // The caller marks the buffer as owning the block, which it frees with the buffer.
    return buffer;
}

// Main-thread upkeep: runs the Tick of the decode threads, releases voices whose stream has ended,
// frees destroyed stream sounds that are no longer in use and removes finished sync groups.
void COggAudio::Tick(std::vector<std::unique_ptr<CNoise>>& voices) {
    if (m_threads != nullptr) {
        for (int32_t t = 0; t < m_threadCount; ++t) {
            COggThread& thread = m_threads[t];
            if (!thread.m_created) continue;
            thread.Tick();
            for (int32_t c = 0; c < thread.m_numChannels; ++c) {
                SOggChannel& channel = thread.m_channels[c];
                int32_t index = channel.mSourceIndex;
                // Source indexes rise with the channel number, so once one lies outside the list
                // the later ones do too.
                if (index < 0 || static_cast<size_t>(index) >= voices.size()) break;
                CNoise* voice = voices[static_cast<size_t>(index)].get();
                if (voice->mSource != index) {
                    AssertFailed("pNoise->mSource == sourceIndex", kAudioOggSource, __LINE__);
                    continue;
                }
                if (!voice->mActive || !voice->mbOggSound) continue;
                // The flag is written by the decode thread under this lock. The voice is released
                // after the lock has been given back.
                thread.Lock();
                bool active = channel.active;
                thread.Unlock();
                if (!active) Audio_SetNoiseInactive(voice);
            }
        }
    }
    // A destroyed stream sound cannot be freed at once, because a decoder may still be reading it.
    // It stays in the list until no active channel refers to it.
    for (size_t i = g_AudioEngine.streamSounds.size(); i-- > 0;) {
        cAudio_Sound* sound = g_AudioEngine.streamSounds[i].get();
        if (sound == nullptr || !sound->m_bStreamDestroyed) continue;
        int users = 0;
        for (int32_t t = 0; m_threads != nullptr && t < m_threadCount; ++t) {
            COggThread& thread = m_threads[t];
            if (!thread.m_created) continue;
            thread.Lock();
            for (int32_t c = 0; c < thread.m_numChannels; ++c) {
                const SOggChannel& channel = thread.m_channels[c];
                // The pending sound counts as well, since a request that was not taken up yet
                // would otherwise be left with a dangling pointer.
                if (channel.active && (channel.currentSound == sound || channel.pendingSound == sound))
                    ++users;
            }
            thread.Unlock();
        }
        // A sync group that still holds the sound keeps it alive too.
        if (users == 0 && !SyncGroupsUseSound(sound)) g_AudioEngine.streamSounds[i].reset();
    }
    for (size_t g = 0; g < m_syncThreads.size(); ++g) {
        COggSyncThread* sync = m_syncThreads[g];
        if (sync != nullptr && sync->Tick()) Delete_SyncThread(static_cast<int32_t>(g));
    }
}

// Can be called repeatedly, and Init and the destructor both rely on that. The decode threads are
// ended before their array is deleted.
void COggAudio::Quit() {
    if (m_threads != nullptr) {
        for (int32_t t = 0; t < m_threadCount; ++t) m_threads[t].Quit();
        delete[] m_threads;
        m_threads = nullptr;
    }
    m_threadCount = 0;
    for (size_t g = 0; g < m_syncThreads.size(); ++g) {
        if (m_syncThreads[g] != nullptr) Delete_SyncThread(static_cast<int32_t>(g));
    }
}

void COggAudio::Suspend() {
    if (m_threads == nullptr) return;
    // Raised before any waiting, so that the threads wind down side by side and not one after
    // another.
    g_OggAudioState.suspendRequest = true;
    for (int32_t t = 0; t < m_threadCount; ++t) m_threads[t].Suspend();
}

// Returns without waiting. The threads go on with their next pass and then take up the requests
// that arrived in the meantime.
void COggAudio::Unsuspend() {
    g_OggAudioState.suspendRequest = false;
}
