// Sounds made at run time and sound going back to scripts: buffer sounds (samples read in place
// from a script buffer), play queues (buffer pieces queued on one voice, an event 74 per finished
// piece), recording (capture into new buffers, event 73) and streams (Ogg files played through
// the stream manager).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNoise;
struct ALCdevice_struct;

struct SRecordingInfo {
    int32_t sampleRate = 16000;
    int32_t format = 0x1101;
    std::string name;
    bool recording = false;
    ALCdevice_struct* device = nullptr;
};

struct AudioRecordingState {
    std::vector<std::string> devices;  // names of the last enumeration
    std::vector<std::unique_ptr<SRecordingInfo>> recorders;
    std::vector<int32_t> paused;  // recorders_in_pause
};
extern AudioRecordingState g_AudioRecording;

int32_t Audio_CreateBufferSound(int32_t buffer, int32_t type, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
int32_t Audio_FreeBufferSound(int32_t id);
int32_t Audio_CreatePlayQueue(int32_t type, int32_t rate, int32_t channels);
int32_t Audio_QueueBufferSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queue);
void Audio_Unqueue_Processed_Buffers(CNoise* voice, int32_t queue, bool shutdown);
// The two polls of the tick.
void Audio_PollRecorders();
void Audio_PollQueues();

int32_t Audio_GetRecorderCount();
int32_t enumerateCaptureDevices();
void deviceListAdd(const char* name);
void deviceListClear();
int32_t Audio_GetRecorderInfo(int32_t device);
int32_t Audio_StartRecording(int32_t device);
void Recording_Pause();
void Recording_Resume();
SRecordingInfo* GetRecorder(int32_t id);
SRecordingInfo* GetRecorderFromDevice(int32_t device);

int32_t Audio_CreateStream(const char* file);
int32_t Audio_DestroyStream(int32_t id);

const char* Audio_GetDeviceName();
bool Audio_SystemIsAvailable();
void Audio_Debug(bool on);

// Sync groups: the script-facing entry points.
int32_t Audio_CreateSyncGroup(bool loop);
void Audio_DestroySyncGroup(int32_t group);
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t sound);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
float Audio_SyncGroupGetTrackPos(int32_t group);
void Audio_SyncGroupDebug(int32_t group);
