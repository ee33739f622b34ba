// The mixer's devices: the common device record, the platform output device (the platform's audio
// callback runs the mixer), the null device (a thread of its own mixes into nothing, in real
// time) and the single capture device (16-bit mono at 16000 Hz through a locked ring buffer).
#pragma once

#include <cstdint>

#include "runner/platform/thread.h"

class PlatformAudioOutput;
class PlatformAudioCapture;
class ZVRingBuffer;

// Channel identities of the speaker map and the panning table.
enum : int32_t {
    kFrontLeft = 0,
    kFrontRight = 1,
    kFrontCentre = 2,
    kLowFrequency = 3,
    kBackLeft = 4,
    kBackRight = 5,
    kBackCentre = 6,
    kSideLeft = 7,
    kSideRight = 8,
};
constexpr int kPanningRows = 512;
constexpr int kChannelIdentities = 9;

struct ALCdevice_struct {
    ALCdevice_struct();
    virtual ~ALCdevice_struct() = default;
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

    // Playback; each gives false on failure. The base does nothing.
    virtual bool openPlayback(const char*) { return true; }
    virtual void closePlayback() {}
    virtual bool resetPlayback() { return true; }
    virtual bool startPlayback() { return true; }
    virtual void stopPlayback() {}
    virtual void pausePlayback() {}
    virtual void resumePlayback() {}
    // Recording.
    virtual void openRecording(int, int) {}
    virtual void closeRecording() {}
    virtual void startRecording() {}
    virtual void stopRecording() {}
    virtual void getRecordingData(void*, int) {}
    virtual int getRecordingDataLen() { return 0; }

    // Output channels, speaker map and panning table for the device format.
    void initPanning();

    int32_t lastError = 0;
    int32_t format = 0x1103;
    int32_t frequency = 48000;
    int32_t updateSize = 1600;
    uint32_t listenerMask = 1;
    int32_t outputChannels = 2;
    int32_t speakerMap[kChannelIdentities] = {};
    float panning[kPanningRows][kChannelIdentities] = {};
};

// The output through the platform's audio device (SDL on this platform): float samples at the
// device's rate, stereo, mixed inside the platform's audio callback.
class ALCdevice_sdl : public ALCdevice_struct {
public:
    ~ALCdevice_sdl() override;
    bool openPlayback(const char* name) override;
    void closePlayback() override;
    bool resetPlayback() override;
    bool startPlayback() override;
    void stopPlayback() override;
    void pausePlayback() override;
    void resumePlayback() override;

private:
    static void Render(void* device, float* out, int frames);
    PlatformAudioOutput* m_pOutput = nullptr;
};

// Mixes into nothing on the thread "ALCdevice_null thread", keeping sources advancing in real time.
class ALCdevice_null : public ALCdevice_struct {
public:
    ALCdevice_null();
    ~ALCdevice_null() override;
    bool startPlayback() override;
    void stopPlayback() override;

    CThread* m_pThread = nullptr;
    uint8_t* m_pBlock = nullptr;

private:
    static void* ThreadProc(CThread* thread);
};

// The one capture device: 16-bit mono at 16000 Hz, captured on the platform's thread into a ring
// buffer and read (downsampled from the hardware rate) on the main thread.
class ALCdevice_capture_sdl : public ALCdevice_struct {
public:
    static ALCdevice_capture_sdl* GetCaptureDevice(const char* name);

    void openRecording(int frequency, int frames) override;
    void closeRecording() override;
    void startRecording() override;
    void stopRecording() override;
    void getRecordingData(void* out, int frames) override;
    int getRecordingDataLen() override;

    // The platform's capture callback: appends 16-bit samples at the hardware rate.
    void Captured(const int16_t* samples, int count);
    // Tests: sets up the ratio and ring as an open device at `hardwareRate` would, without a
    // platform device.
    void OpenForTest(int hardwareRate);

    bool m_bRecording = false;
    ZVRingBuffer* m_pRing = nullptr;
    float m_ratio = 1.0f;
    int m_frames = 0;
    int m_hardwareRate = 0;
    int m_frequency = 16000;
    uint8_t* m_pScratch = nullptr;
    int m_scratchSize = 0;

private:
    static void CaptureCallback(void* device, const int16_t* samples, int count);
    PlatformAudioCapture* m_pCapture = nullptr;
};

// The mixer's whole-block entry points for a device (Part on mixing); both take the context lock.
void aluMixData(ALCdevice_struct* device, void* out, int frames, bool pan);
void aluAdvanceSource(ALCdevice_struct* device, int frames);
