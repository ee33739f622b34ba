// The platform's audio devices, as the mixer sees them: an output that calls back for blocks of
// interleaved 32-bit float samples on the platform's audio thread, and a capture input that hands
// 16-bit mono samples to a callback on its thread. The SDL back end provides both
// (platform/sdl/audio_device.cpp) and installs their factories with the rest of the platform
// (platform/sdl/sdl_platform.h). Without an installed back end (the null platform) no device
// opens, and the mixer falls back to its null device.
#pragma once

#include <cstdint>

struct PlatformAudioSpec {
    int32_t frequency = 48000;
    int32_t channels = 2;
    int32_t frames = 1024;  // frames per callback
};

class PlatformAudioOutput {
public:
    // Fills `frames` frames of interleaved float samples at `out`.
    using Render = void (*)(void* user, float* out, int frames);
    virtual ~PlatformAudioOutput() = default;
    // Opens the default output, asking for `wanted` and writing what was obtained; false (with a
    // reason on the debug console) when no device opens. The callback does not run until Start.
    virtual bool Open(const PlatformAudioSpec& wanted, Render render, void* user,
                      PlatformAudioSpec* obtained) = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // Closes the device; the callback has stopped for good when it returns.
    virtual void Close() = 0;
};

class PlatformAudioCapture {
public:
    using Deliver = void (*)(void* user, const int16_t* samples, int count);
    virtual ~PlatformAudioCapture() = default;
    // Opens the default input for 16-bit mono at `frequency`; the obtained rate is written.
    virtual bool Open(int32_t frequency, Deliver deliver, void* user, int32_t* obtainedFrequency) = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
};

struct PlatformAudioHooks {
    PlatformAudioOutput* (*createOutput)() = nullptr;
    PlatformAudioCapture* (*createCapture)() = nullptr;
};
extern PlatformAudioHooks g_PlatformAudio;
