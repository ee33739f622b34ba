// A sync group: one thread decodes every member sound chunk by chunk, mixes the chunks into one
// 16-bit buffer and feeds it to a mixer source of the group's own, so the members play sample-
// aligned. Started, stopped, paused and resumed as a whole.
#pragma once

#include <atomic>
#include <cstdint>

#include "runner/audio/ogg_audio.h"

class COggSyncThread {
public:
    COggSyncThread() = default;
    ~COggSyncThread();
    COggSyncThread(const COggSyncThread&) = delete;
    COggSyncThread& operator=(const COggSyncThread&) = delete;

    bool Create(int32_t index, int32_t threadCount, int32_t channels, bool mixing);
    void StartThread();
    void Play_Sound(int32_t& channel, cAudio_Sound* sound);
    void StartSyncGroup();
    void StopSyncGroup();
    void PauseSyncGroup();
    void ResumeSyncGroup();
    void UpdatePlayingState();
    void StopIfNotPlaying();
    void UpdateSyncPos();
    void ResetSyncPos();
    // Writes a pending error text; the finished flag.
    bool Tick();
    void Quit();
    void CleanUp();
    void Suspend();
    void Lock();
    void Unlock();
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ShowError();
    void WaitForThreadExit();
    // Mixes bytes / 2 samples of `data` into the current output half with a gain ramp.
    void MixData(const int16_t* data, int bytes, float fromGain, float toGain);
    // Whether a member plays from the sound, or from a sound of the audio group.
    bool UsesSound(const cAudio_Sound* sound);
    bool UsesAudioGroup(int32_t group);
    // One iteration of the group thread (the loop body); false when the loop ends.
    bool Iterate();

    OggErrorLog m_errors;
    bool m_finished = false;
    bool m_quitRequest = false;
    bool m_created = false;
    SOggChannel* m_channels = nullptr;
    int32_t m_numChannels = 0;
    int32_t m_soundsAdded = 0;
    int32_t m_groupIndex = -1;
    int64_t m_syncPosition = 0;
    int32_t m_underruns = 0;
    int32_t m_rate = 0;
    int32_t m_format = 0;
    uint8_t* m_latched = nullptr;
    Mutex* m_pMutex = nullptr;
    CThread m_thread;
    bool m_threadStarted = false;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_suspended{false};
    bool m_autoAssign = true;
    bool m_stopRequest = false, m_startRequest = false, m_pauseRequest = false, m_resumeRequest = false;
    bool m_loop = false;
    bool m_playing = false;
    uint8_t* m_pOutput = nullptr;
    int16_t* m_halves[2] = {nullptr, nullptr};
    uint32_t m_alBuffers[2] = {0, 0};
    uint32_t m_alSource = 0;
    int32_t m_currentHalf = 0;
    int32_t m_inUse = 0;  // channels in use (n of the thread body)

private:
    static void* ThreadProc(CThread* thread);
    void MixAll();
    int DecodeChannel(SOggChannel& channel);
    void CloseChannel(SOggChannel& channel);
    void UpdatePositionLocked();
};

// The debug view's spans of time, newest first.
struct SyncTimingEvent {
    uint32_t colour;
    int64_t start, end;
    SyncTimingEvent* next;
};
void UpdateTimingEvents(COggSyncThread* group);
void DrawTimingEvents(COggSyncThread* group);
void AddTimingEvent(COggSyncThread* group, uint32_t colour, int64_t start, int64_t end);
