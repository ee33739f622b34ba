// Ogg Vorbis streaming: a fixed pool of decode threads streams each playing compressed voice into
// its mixer source through two 16384-byte buffers refilled as the mixer consumes them; sync
// groups decode several sounds in lock step into one source of their own. Decoding uses Tremor's
// vorbisfile interface (integer decoding, 16-bit native-endian output).
#pragma once

#include <tremor/ivorbisfile.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runner/platform/thread.h"

class cAudio_Sound;
class CNoise;
class Mutex;

constexpr int kOggHalfBytes = 16384;

// Pending command bits of a channel.
enum : uint8_t {
    kOggPlay = 0x01,
    kOggLoop = 0x02,
    kOggStartPaused = 0x04,
    kOggStop = 0x08,
    kOggSeek = 0x10,
};

// Channel states.
enum : int32_t {
    kOggIdle = 0,
    kOggOpening = 1,
    kOggOpened = 2,
    kOggPlayingOnce = 3,
    kOggPlayingLooped = 4,
    kOggDraining = 5,
};

// The decoder state of one streamed sound.
struct SOggChannel {
    SOggChannel() = default;
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    void Init(int32_t source);
    // Closes the open stream, if any.
    void CloseStream();

    OggVorbis_File decoder{};
    bool decoderOpen = false;
    vorbis_info* info = nullptr;
    uint8_t* samples = nullptr;  // 32768 bytes
    uint8_t* halves[2] = {nullptr, nullptr};
    int32_t nextHalf = 0;
    uint32_t alBuffers[2] = {0, 0};
    int32_t alSource = -1;
    int32_t mSourceIndex = -1;
    cAudio_Sound* currentSound = nullptr;
    CNoise* currentVoice = nullptr;
    int64_t readPosition = 0;
    int32_t state = kOggIdle;
    bool loop = false;
    int32_t startOffset = 0;  // milliseconds
    bool buffersCreated = false;
    bool active = false;
    uint8_t pendingCommand = 0;
    cAudio_Sound* pendingSound = nullptr;
    CNoise* pendingVoice = nullptr;
    uint32_t listenerMask = 1;
    int32_t buffersPlayed = 0;
    int32_t latchedOffset = 0;
    float requestedOffset = 0.0f;
    float gain = 1.0f;
    int64_t syncPosition = 0;
    int64_t syncLength = INT64_MAX;
    // The compressed bytes being read (a copy of the sound's pointer and length taken at open).
    const uint8_t* data = nullptr;
    int64_t dataLength = 0;
};

// Opens a channel's stream for its current sound: a file for a streamed sound, the memory
// callbacks for a compressed one; the decoder's result (0 on success), -1 when the file does not
// open. `error` receives the text to log on failure.
int OggOpenChannel(SOggChannel* channel, cAudio_Sound* sound, char* error, size_t errorSize);

// Error text a decoding thread gathers for the main thread to write to the console. Its owner
// holds its own lock around Add and Flush.
struct OggErrorLog {
    char text[2048] = {};
    bool pending = false;

    // Appends the formatted text (at most 255 characters) while the log has room.
    void Add(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // Writes the pending text to the console, after "ThreadIndex:(n): " when a thread is named,
    // and empties the log.
    void Flush(std::optional<int32_t> threadIndex = std::nullopt);
};

class COggThread {
public:
    COggThread();
    ~COggThread();
    COggThread(const COggThread&) = delete;
    COggThread& operator=(const COggThread&) = delete;

    bool Create(int32_t index, int32_t threadCount, int32_t channels);
    void StartThread();
    void Play_Sound(int32_t channel, cAudio_Sound* sound, CNoise* voice);
    void PauseResume_Sound(int32_t channel, bool pause);
    void Stop_Sound(int32_t channel);
    void Seek_Sound(int32_t channel, float seconds);
    void Quit();
    void Suspend();
    void Tick();
    void CleanUp();
    void WaitForThreadExit();
    void Lock();
    void Unlock();
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ShowError();
    // One pass over the channels (the thread body's step, or main-thread polling).
    void DecodePass();

    static bool ms_bMainThreadPolling;

    int64_t m_lastPoll = 0;
    OggErrorLog m_errors;
    bool m_quitRequest = false;
    bool m_created = false;
    SOggChannel* m_channels = nullptr;
    int32_t m_numChannels = 0;
    int32_t m_threadIndex = -1;
    uint8_t* m_latched = nullptr;  // one command per channel
    Mutex* m_pMutex = nullptr;     // "OggMutex"
    CThread m_thread;
    bool m_threadStarted = false;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_suspended{false};

private:
    static void* ThreadProc(CThread* thread);
    void StartChannel(SOggChannel& channel);
    // Decodes into the next half and hands it to `buffer`; the bytes given.
    int FillBuffer(SOggChannel& channel, uint32_t buffer, bool loop);
    void StopChannelPlayback(SOggChannel& channel);
    void QueueAndPlay(SOggChannel& channel, int filled);
};

class COggSyncThread;

// The stream manager (one global instance).
class COggAudio {
public:
    COggAudio() = default;
    ~COggAudio();
    COggAudio(const COggAudio&) = delete;
    COggAudio& operator=(const COggAudio&) = delete;

    void Init(int32_t threads, int32_t sources);
    int32_t Play_Sound(cAudio_Sound* sound, CNoise* voice, int32_t group);
    void Stop_Sound(int32_t voice);
    void Seek_Sound(int32_t voice, float seconds);
    void Pause_Sound(int32_t voice);
    void Resume_Sound(int32_t voice, CNoise* noise);
    COggThread* GetThreadForChannel(int32_t voice, int32_t& channel);
    SOggChannel* GetOggChannel(int32_t voice, int32_t group);
    void CalcSoundInfo(cAudio_Sound* sound);
    uint32_t DecompressOgg(cAudio_Sound* sound);
    void Tick(std::vector<std::unique_ptr<CNoise>>& voices);
    void Quit();
    void Suspend();
    void Unsuspend();

    // Sync groups.
    int32_t Create_SyncThread(bool loop);
    void Delete_SyncThread(int32_t group);
    void StartSyncGroup(int32_t group);
    void StopSyncGroup(int32_t group);
    void PauseSyncGroup(int32_t group);
    void ResumeSyncGroup(int32_t group);
    bool IsSyncGroupPlaying(int32_t group);
    float GetSyncGroupTrackPos(int32_t group);
    void DebugSyncGroup(int32_t group) { m_debugSyncGroup = group; }
    void SyncDrawDebug();
    // The group at an id, or null.
    COggSyncThread* SyncGroup(int32_t group);
    // Whether some sync group's member plays from the sound, or from a sound of the audio group.
    bool SyncGroupsUseSound(const cAudio_Sound* sound);
    bool SyncGroupsUseAudioGroup(int32_t audioGroup);

    COggThread* m_threads = nullptr;
    std::vector<COggSyncThread*> m_syncThreads = std::vector<COggSyncThread*>(8, nullptr);
    int32_t m_threadCount = 0;
    int32_t m_totalChannels = 0;
    int32_t m_debugSyncGroup = 0;
};
extern COggAudio g_OggAudio;
struct OggAudioState {
    std::atomic<bool> suspendRequest{false};
};
extern OggAudioState g_OggAudioState;

// Length, rate, channels and total frames of a compressed sound.
void GetStreamInfo(cAudio_Sound* sound);
// The Ogg memory callbacks over a channel's data.
extern const ov_callbacks Ogg_ov_callbacks;
size_t ogg_read(void* ptr, size_t size, size_t count, void* channel);
int ogg_seek(void* channel, ogg_int64_t offset, int whence);
int ogg_close(void* channel);
long ogg_tell(void* channel);
