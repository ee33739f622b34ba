// Mixing: the playing sources of the current context turned into one block of interleaved output
// samples (resampled, attenuated by distance, panned to the output layout), then moved on by the
// block. The output devices call aluMixData and aluAdvanceSource (al_device.h) back to back on
// their mixing thread.
#pragma once

#include <cstdint>

#include "runner/audio/al_mixer.h"

struct ALCdevice_struct;

// The float accumulation buffer of a block and the reader's output for one source; both only
// grow. Used by the mixing thread alone.
struct MixingBuffers {
    float* mixing = nullptr;
    int64_t mixingSize = 0;  // bytes
    float* temp = nullptr;
    int64_t tempSize = 0;  // bytes
};
extern MixingBuffers g_MixingBuffers;
// Frees both buffers (at shut-down, with no device mixing).
void FreeMixingBuffers();

// A reader: `frames` frames of one source's current buffer, resampled to the device rate, into
// interleaved floats; the frames produced.
using ResampleFunc = int (*)(float* out, int frames, ALbuffer* buffer, ALsource* source,
                             ALCdevice_struct* device);
int ResampleMono8BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                            ALCdevice_struct* device);
int ResampleMono16BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                             ALCdevice_struct* device);
int ResampleMonoFloatToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                             ALCdevice_struct* device);
int ResampleStereo8BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                              ALCdevice_struct* device);
int ResampleStereo16BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                               ALCdevice_struct* device);
int ResampleStereoFloatToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                               ALCdevice_struct* device);
// The reader for (source channels, bytes per sample), or null.
ResampleFunc FindResampler(int channels, int bytes);

// Adds one source's frames into the accumulation buffer with a gain ramp over `rampFrames`.
void Mix(int sourceChannels, const float* in, int outputChannels, float* out, float* currentGains,
         const float* newGains, int rampFrames, int outFrameOffset, int frames);
// The channel-mapping weight of source channel `sourceChannel` into output slot `outputSlot`.
float get_stereo_mix_gain(int outputChannels, int sourceChannel, int outputSlot);
float get_mix_gain(int sourceChannels, int outputChannels, int sourceChannel, int outputSlot);

// The distance attenuation of one model (linear models never go below 0).
float DistanceAttenuation(int32_t model, float dist, float ref, float max, float rolloff);

// The renderer's debug-text services the mixer's overlay draws with; installed by the runner
// once the renderer offers them. Without them the overlay draws nothing.
struct AudioDebugDraw {
    void (*text)(float x, float y, uint32_t outline, uint32_t colour, const char* text) = nullptr;
    float (*textWidth)(const char* text) = nullptr;
    void (*rectangle)(float x, float y, float width, float height, uint32_t colour) = nullptr;
    float lineHeight = 12.0f;
    int (*windowWidth)() = nullptr;
    int (*windowHeight)() = nullptr;
};
extern AudioDebugDraw g_AudioDebugDraw;
// The mixer's debug overlay: every started source, its buffers and queue.
void ZVAudioDrawDebug();
