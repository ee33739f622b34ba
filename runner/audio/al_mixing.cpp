/*
 * Turns the playing sources of the current context into blocks of device samples. aluMixData picks
 * the sources, works out gains and a pitch factor for them, reads their frames through a linear
 * resampler and adds the result to a float buffer, which it then converts to the device format. It
 * leaves the read positions alone: aluAdvanceSource moves them afterwards, using the pitch factor
 * and the first-block length that the mixing pass stored in the source, so the two calls belong
 * together in that order. Both hold the context lock. The gain code reads the panning table, so
 * initPanning must have run before the first block.
 */
#include "runner/audio/al_mixing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runner/audio/al_device.h"
#include "runner/audio/audio_engine.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/timing.h"

// Scratch memory kept between blocks; aluMixData uses it under the context lock.
MixingBuffers g_MixingBuffers;
// Drawing callbacks for ZVAudioDrawDebug, which draws nothing until text and textWidth are set;
// rectangle is optional.
AudioDebugDraw g_AudioDebugDraw;

namespace {

// Read positions are whole frames plus 14 fraction bits, so one source frame is 16384 units and a
// step of 8192 moves half a frame per output frame.
constexpr int kFractionBits = 14;
constexpr uint32_t kFractionOne = 1u << kFractionBits;
constexpr uint32_t kFractionMask = kFractionOne - 1;
// Gain change per frame up to which Mix holds the gain instead of ramping. MixDirect tests the
// same bound, so both agree on which blocks need a ramp.
constexpr float kRampEpsilon = 1.1920929e-7f;  // 2^-23
// A held gain of this size or less adds nothing to the output; frames inside a ramp are mixed
// regardless.
constexpr float kSilentGain = 0.001f;
constexpr double kPi = std::numbers::pi;
// Also keeps the delay arithmetic in range: 60,000,000 times the largest 32-bit frequency is about
// 1.3e17, well inside 64 bits.
constexpr int64_t kLongestStartDelay = 60000000;  // microseconds

// A float buffer of at least `bytes`, replaced (not grown in place) when too small.
float* EnsureBuffer(float*& buffer, int64_t& size, int64_t bytes) {
    // The old contents are lost, which suits scratch data that is rewritten for each block. After
    // a failed allocation the size is 0, so the next call tries again.
    if (bytes > size || buffer == nullptr) {
        MemoryManager::Free(buffer);
        buffer =
            static_cast<float*>(MemoryManager::Alloc(static_cast<size_t>(bytes), __FILE__, __LINE__, true));
        size = buffer != nullptr ? bytes : 0;
    }
    return buffer;
}

// The fixed-point step of a source through its buffer per output frame.
uint32_t SourceStep(const ALbuffer* buffer, const ALsource* source, const ALCdevice_struct* device) {
    if (device->frequency <= 0) return 0;
    // A 22050 Hz buffer on a 44100 Hz device, with both pitch factors 1, gives 0.5 * 16384 = 8192.
    // lastDopplerShift starts at 0, so a source has no step until aluMixData has stored a factor
    // for it.
    float step = static_cast<float>(buffer->frequency) * (source->lastDopplerShift * source->pitch) /
                 static_cast<float>(device->frequency) * static_cast<float>(kFractionOne);
    // The negated comparison also catches NaN, which a plain test for zero or less would let
    // through to the integer conversion.
    if (!(step > 0.0f)) return 0;
    // 4294967040 is the largest float below 2^32; converting a float of 2^32 or more to uint32_t
    // would be undefined.
    if (step >= 4294967040.0f) return 0xFFFFFF00u;
    return static_cast<uint32_t>(step);
}

// Declared without a body, so a sample type that has no specialisation below fails to build
// instead of being converted wrongly.
template <typename T>
inline float SampleToFloat(T value);
// Silence lies at 128 in unsigned 8-bit data: 0 gives -1.0, 128 gives 0.0 and 255 gives 0.9921875.
template <>
inline float SampleToFloat<uint8_t>(uint8_t value) {
    return static_cast<float>(static_cast<int>(value) - 128) * (1.0f / 128.0f);
}
// -32768 gives -1.0 and 32767 just under 1.0. aluMixData scales by the same 32768 on 16-bit
// output, so unity gain returns the original value.
template <>
inline float SampleToFloat<int16_t>(int16_t value) {
    return static_cast<float>(value) * (1.0f / 32768.0f);
}
template <>
inline float SampleToFloat<float>(float value) {
    return value;
}

// Moves a read position that reached the end of its buffer on: looping wraps inside the buffer,
// otherwise the queue successor (of the same frame layout) takes over. False when nothing follows.
bool WrapPosition(ALbuffer*& buffer, int64_t& position, bool looping) {
    // A loop, because the overshoot may be longer than the next queued buffer and pass over
    // several of them.
    while (position >= buffer->length) {
        if (looping) {
            // Looping stays inside this buffer even when others are queued, and returns to
            // startFrame rather than 0. With startFrame 100, length 1000 and position 1003, the
            // span is 900 and the new position 103. The modulo handles steps longer than the loop.
            int64_t span = buffer->length - buffer->startFrame;
            // An empty loop region would make the modulo divide by zero.
            if (span <= 0) return false;
            position = buffer->startFrame + (position - buffer->length) % span;
            return true;
        }
        ALbuffer* next = buffer->queueNext;
        // The reader keeps its sample type and channel count for the whole block, so a successor
        // with another frame size ends the reading here.
        if (next == nullptr || next->frameSize != buffer->frameSize || next->data == nullptr) return false;
        // The overshoot carries over: position 1003 in a buffer of 1000 frames becomes startFrame
        // + 3 in the successor.
        position = next->startFrame + (position - buffer->length);
        buffer = next;
    }
    // A successor with a negative startFrame could leave the position before its data; such a
    // position is refused.
    return position >= 0;
}

// Linear interpolation reader behind the functions that FindResampler hands out. It writes
// interleaved frames to out and returns how many the caller may mix, fewer than asked for when the
// source runs out; nothing clears the remainder of out. Position and buffer are local copies, so
// the source is unchanged and can be read again until aluAdvanceSource moves it on.
template <typename T, int kChannels>
int Resample(float* out, int frames, ALbuffer* startBuffer, ALsource* source, ALCdevice_struct* device) {
    ALbuffer* buffer = startBuffer;
    if (buffer == nullptr || buffer->data == nullptr || buffer->length <= 0) return 0;
    const bool looping = source->looping != 0;
    int64_t current = source->sampleOffset;
    uint32_t fraction = source->offsetFraction & kFractionMask;
    // A position at or past the end is moved on first, so that the code below starts on an
    // existing frame.
    if (current >= buffer->length && !WrapPosition(buffer, current, looping)) return 0;
    // One step, taken from the starting buffer's rate, serves the whole block, even if the queue
    // moves on to another buffer within it.
    const uint32_t step = SourceStep(startBuffer, source, device);

    // The whole block inside this buffer, the next frame included: no boundary to watch.
    uint64_t lastNeeded =
        static_cast<uint64_t>(current) +
        ((static_cast<uint64_t>(fraction) + static_cast<uint64_t>(step) * (frames - 1)) >> kFractionBits) + 1;
    // With current 0, fraction 0, step 8192 and 512 frames, the last output frame reads frames 255
    // and 256 and the position after the block is 256, so a buffer needs at least 257 frames to
    // take the fast path.
    uint64_t end =
        static_cast<uint64_t>(current) +
        ((static_cast<uint64_t>(fraction) + static_cast<uint64_t>(step) * frames) >> kFractionBits);
    // With frames at 0, frames - 1 turns into a huge unsigned factor and lastNeeded means nothing,
    // so the count is tested as well.
    if (frames > 0 && lastNeeded < static_cast<uint64_t>(buffer->length) &&
        end < static_cast<uint64_t>(buffer->length)) {
        const T* data = static_cast<const T*>(buffer->data);
        // Whole frames and fraction share one 64-bit number, so a single addition moves both. No
        // index is checked in the loop: the test above has placed the last one, neighbour
        // included, below length.
        uint64_t position = (static_cast<uint64_t>(current) << kFractionBits) | fraction;
        for (int i = 0; i < frames; ++i) {
            size_t index = static_cast<size_t>(position >> kFractionBits) * kChannels;
            float f = static_cast<float>(position & kFractionMask) * (1.0f / kFractionOne);
            for (int c = 0; c < kChannels; ++c) {
                float now = SampleToFloat<T>(data[index + c]);
                float next = SampleToFloat<T>(data[index + kChannels + c]);
                out[i * kChannels + c] = next * f + now * (1.0f - f);
            }
            position += step;
        }
        return frames;
    }

    // Slower path for a block that meets the end of a buffer: the neighbour and the position are
    // checked for each frame.
    for (int i = 0; i < frames; ++i) {
        const T* now = static_cast<const T*>(buffer->data) + current * kChannels;
        // Without a neighbour the last frame interpolates with itself, which holds its value
        // instead of reading past the data.
        const T* next = now;
        if (current + 1 < buffer->length) {
            next = now + kChannels;
        } else if (ALbuffer* successor = buffer->queueNext;
                   successor != nullptr && successor->data != nullptr &&
                   successor->frameSize == buffer->frameSize && successor->startFrame < successor->length &&
                   successor->startFrame >= 0) {
            next = static_cast<const T*>(successor->data) +
                   static_cast<int64_t>(successor->startFrame) * kChannels;
        }
        float f = static_cast<float>(fraction) * (1.0f / kFractionOne);
        for (int c = 0; c < kChannels; ++c)
            out[i * kChannels + c] = SampleToFloat<T>(next[c]) * f + SampleToFloat<T>(now[c]) * (1.0f - f);
        // A fraction of 12288 plus a step of 8192 makes 20480: one whole frame on, with 4096 left
        // over.
        fraction += step;
        current += fraction >> kFractionBits;
        fraction &= kFractionMask;
        if (current >= buffer->length && !WrapPosition(buffer, current, looping)) return i;
    }
    return frames;
}

float Length(const float v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// A zero vector stays zero instead of being divided by its length; a source without a direction
// passes through here.
void Normalise(float v[3]) {
    float length = Length(v);
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

float Dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A vector in the listener's frame (right, up, back).
void ToFrame(const float v[3], const float right[3], const float up[3], const float ahead[3], float out[3]) {
    // The listener looks along negative z, so a point straight ahead gets a negative z and the row
    // choice in the gain code can take z > 0 as behind.
    out[0] = Dot(v, right);
    out[1] = Dot(v, up);
    out[2] = -Dot(v, ahead);
}

// The speakers of one output format in two orders: panningOrder goes round the listener by rising
// angle, so that initPanning can walk neighbouring pairs, while outputOrder is the interleaving of
// the output slots. The low-frequency channel appears only in the latter, which is why
// panningCount can be one less than outputs.
struct SpeakerLayout {
    int outputs;
    int panningCount;
    int panningOrder[8];
    // Belongs to the speaker at the same index of panningOrder; 0 is straight ahead and negative
    // is left. The values must rise strictly, since initPanning divides by the difference between
    // neighbours.
    float angles[8];  // degrees
    int outputOrder[8];
};

// The layout of a device format; null for a format without one.
const SpeakerLayout* LayoutFor(int32_t format) {
    // There is no pair to pan between: the count of 0 makes initPanning give the front centre full
    // gain in all rows.
    static const SpeakerLayout mono = {1, 0, {}, {}, {kFrontCentre}};
    // With the speakers at -90 and 90 degrees, a source straight ahead lies midway and puts about
    // 0.707 into each; one directly behind does the same through the wrap-around pair.
    static const SpeakerLayout stereo = {
        2, 2, {kFrontLeft, kFrontRight}, {-90, 90}, {kFrontLeft, kFrontRight}};
    static const SpeakerLayout quad = {4,
                                       4,
                                       {kBackLeft, kFrontLeft, kFrontRight, kBackRight},
                                       {-135, -45, 45, 135},
                                       {kFrontLeft, kFrontRight, kBackLeft, kBackRight}};
    // The low-frequency slot has no angle and stays 0 in the panning table; calcSourceParams feeds
    // it the unpanned gain instead.
    static const SpeakerLayout surround51 = {
        6,
        5,
        {kBackLeft, kFrontLeft, kFrontCentre, kFrontRight, kBackRight},
        {-110, -30, 0, 30, 110},
        {kFrontLeft, kFrontRight, kFrontCentre, kLowFrequency, kBackLeft, kBackRight}};
    // 6.1 is never opened (devices are stereo); its layout pans over all seven outputs.
    static const SpeakerLayout surround61 = {
        7,
        6,
        {kSideLeft, kFrontLeft, kFrontCentre, kFrontRight, kSideRight, kBackCentre},
        {-90, -30, 0, 30, 90, 180},
        {kFrontLeft, kFrontRight, kFrontCentre, kLowFrequency, kSideLeft, kSideRight, kBackCentre}};
    static const SpeakerLayout surround71 = {
        8,
        7,
        {kBackLeft, kSideLeft, kFrontLeft, kFrontCentre, kFrontRight, kSideRight, kBackRight},
        {-150, -90, -30, 0, 30, 90, 150},
        {kFrontLeft, kFrontRight, kFrontCentre, kLowFrequency, kSideLeft, kSideRight, kBackLeft, kBackRight}};
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_MONO_FLOAT32:
            return &mono;
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
            return &stereo;
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
            return &quad;
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return &surround51;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return &surround61;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return &surround71;
        default:
            return nullptr;
    }
}

// Angle in radians of a panning table row, 0 ahead and positive to the right. Rows are spaced by
// the ratio of sideways to forward distance, not by equal angles, so the gain code can find a row
// without trigonometry; a change here needs the matching change in both places that compute k. Row
// 64 is atan(64 / 64), 45 degrees right; row 128 is 90 degrees right, 256 straight behind and 384
// 90 degrees left.
double RowAngle(int r) {
    // The bounds are strict because each quarter's divisor reaches 0 at its end, for example 128 -
    // r at r = 128.
    if (r < 128) return std::atan(static_cast<double>(r) / (128 - r));
    if (r < 256) return kPi / 2 + std::atan(static_cast<double>(r - 128) / (256 - r));
    if (r < 384) return std::atan(static_cast<double>(r - 256) / (384 - r)) - kPi;
    return std::atan(static_cast<double>(r - 384) / (512 - r)) - kPi / 2;
}

}  // namespace

// Replacing the record drops the freed pointers together with their sizes, so EnsureBuffer
// allocates again on the next block. No lock is taken here, so no block may be in progress.
void FreeMixingBuffers() {
    MemoryManager::Free(g_MixingBuffers.mixing);
    MemoryManager::Free(g_MixingBuffers.temp);
    g_MixingBuffers = MixingBuffers();
}

// This reader and its siblings fix the template arguments of Resample, which gives them one common
// signature for the table in FindResampler.
int ResampleMono8BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                            ALCdevice_struct* device) {
    return Resample<uint8_t, 1>(out, frames, buffer, source, device);
}
int ResampleMono16BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                             ALCdevice_struct* device) {
    return Resample<int16_t, 1>(out, frames, buffer, source, device);
}
int ResampleMonoFloatToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                             ALCdevice_struct* device) {
    return Resample<float, 1>(out, frames, buffer, source, device);
}
int ResampleStereo8BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                              ALCdevice_struct* device) {
    return Resample<uint8_t, 2>(out, frames, buffer, source, device);
}
int ResampleStereo16BitToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                               ALCdevice_struct* device) {
    return Resample<int16_t, 2>(out, frames, buffer, source, device);
}
int ResampleStereoFloatToFloat(float* out, int frames, ALbuffer* buffer, ALsource* source,
                               ALCdevice_struct* device) {
    return Resample<float, 2>(out, frames, buffer, source, device);
}

ResampleFunc FindResampler(int channels, int bytes) {
    // Indexed by channel count, then bytes per sample; null marks a combination without a reader.
    // Four bytes are read as float, not as 32-bit integers.
    static const ResampleFunc table[3][5] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {nullptr, ResampleMono8BitToFloat, ResampleMono16BitToFloat, nullptr, ResampleMonoFloatToFloat},
        {nullptr, ResampleStereo8BitToFloat, ResampleStereo16BitToFloat, nullptr, ResampleStereoFloatToFloat},
    };
    // Guards the table bounds, so sources with more than two channels or more than four bytes per
    // sample get null and aluMixData leaves them out.
    if (channels < 0 || channels > 2 || bytes < 0 || bytes > 4) return nullptr;
    return table[channels][bytes];
}

// Share of one stereo channel in one output slot, with slots numbered as in the layouts'
// outputOrder. A channel goes in full to the slots on its own side and not at all to the other
// side. Slots in the middle take half of each channel, so a signal present on both sides does not
// double there.
float get_stereo_mix_gain(int outputChannels, int sourceChannel, int outputSlot) {
    const bool left = sourceChannel == 0;
    switch (outputChannels) {
        case 1:
            return 0.5f;
        case 2:
            return outputSlot == sourceChannel ? 1.0f : 0.0f;
        case 4:
            return (left ? (outputSlot == 0 || outputSlot == 2) : (outputSlot == 1 || outputSlot == 3))
                       ? 1.0f
                       : 0.0f;
        case 6:
            if (outputSlot == 2 || outputSlot == 3) return 0.5f;
            return (left ? (outputSlot == 0 || outputSlot == 4) : (outputSlot == 1 || outputSlot == 5))
                       ? 1.0f
                       : 0.0f;
        // Slot 6 is the back centre here and lies in the middle like slots 2 and 3, whereas with
        // eight outputs it is the back left.
        case 7:
            if (outputSlot == 2 || outputSlot == 3 || outputSlot == 6) return 0.5f;
            return (left ? (outputSlot == 0 || outputSlot == 4) : (outputSlot == 1 || outputSlot == 5))
                       ? 1.0f
                       : 0.0f;
        case 8:
            if (outputSlot == 2 || outputSlot == 3) return 0.5f;
            return (left ? (outputSlot == 0 || outputSlot == 4 || outputSlot == 6)
                         : (outputSlot == 1 || outputSlot == 5 || outputSlot == 7))
                       ? 1.0f
                       : 0.0f;
        default:
            return 0.0f;
    }
}

// A mono source goes to each slot undivided because its slot gain already carries the panning.
// More than two source channels give 0, so nothing of them is mixed.
float get_mix_gain(int sourceChannels, int outputChannels, int sourceChannel, int outputSlot) {
    if (sourceChannels == 1) return 1.0f;
    if (sourceChannels == 2) return get_stereo_mix_gain(outputChannels, sourceChannel, outputSlot);
    return 0.0f;
}

// Each source channel ramps on its own from the slot's previous gain to its new one; a slot that
// takes both channels of a stereo source ramps each half the same way.
void Mix(int sourceChannels, const float* in, int outputChannels, float* out, float* currentGains,
         const float* newGains, int rampFrames, int outFrameOffset, int frames) {
    // Without ramp frames d and delta are 0 and the whole block plays at currentGains, not
    // newGains. aluMixData relies on this for a fresh source, whose current gains it has just
    // computed.
    const float d = rampFrames > 0 ? 1.0f / static_cast<float>(rampFrames) : 0.0f;
    float* base = out + static_cast<ptrdiff_t>(outFrameOffset) * outputChannels;
    for (int i = 0; i < sourceChannels; ++i) {
        for (int j = 0; j < outputChannels; ++j) {
            float h = get_mix_gain(sourceChannels, outputChannels, i, j);
            if (h == 0.0f) continue;
            float g = currentGains[j] * h;
            float target = newGains[j] * h;
            // From 0.2 to 0.6 over 400 frames the gain rises by 0.001 per frame.
            float delta = (target - g) * d;
            int t = 0;
            if (std::fabs(delta) > kRampEpsilon) {
                // Fewer frames than the ramp is long means the source ran out; the ramp then stops
                // partway and no held part follows.
                t = std::min(frames, rampFrames);
                for (int k = 0; k < t; ++k) {
                    base[k * outputChannels + j] += g * in[k * sourceChannels + i];
                    g += delta;
                }
                // Lands exactly on the target, so the rounding of many small additions does not
                // stay in the frames after the ramp.
                if (t == rampFrames) g = target;
            }
            if (std::fabs(g) > kSilentGain) {
                for (int k = t; k < frames; ++k)
                    base[k * outputChannels + j] += g * in[k * sourceChannels + i];
            }
        }
    }
}

// Gain factor for a distance under one of the AL distance models. Parameters a formula cannot
// take, such as a reference distance of 0 in the inverse models, give 1, so the source plays
// unattenuated instead of producing a division by zero. The models without clamping can exceed 1
// closer than the reference distance, except the linear one; the caller limits the gain.
float DistanceAttenuation(int32_t model, float dist, float ref, float max, float rolloff) {
    const float c = std::min(std::max(dist, ref), max);
    switch (model) {
        case AL_INVERSE_DISTANCE: {
            if (ref <= 0.0f) return 1.0f;
            // With reference distance 1 and rolloff 1, distance 4 gives 1 / (3 + 1) = 0.25. A
            // negative rolloff can push the denominator to 0 or below, which the next line
            // catches.
            float denominator = rolloff * (dist - ref) + ref;
            return denominator <= 0.0f ? 1.0f : ref / denominator;
        }
        case AL_INVERSE_DISTANCE_CLAMPED: {
            if (ref <= 0.0f || ref > max) return 1.0f;
            float denominator = rolloff * (c - ref) + ref;
            return denominator <= 0.0f ? 1.0f : ref / denominator;
        }
        case AL_LINEAR_DISTANCE: {
            if (max == ref) return 1.0f;
            // With reference distance 10, maximum 110 and rolloff 1, distance 60 gives 1 - 50 /
            // 100 = 0.5.
            float a = 1.0f - rolloff * (std::min(dist, max) - ref) / (max - ref);
            return std::clamp(a, 0.0f, 1.0f);  // Never negative (no inverted signal)
        }
        case AL_LINEAR_DISTANCE_CLAMPED: {
            if (ref > max || max == ref) return 1.0f;
            float a = 1.0f - rolloff * (c - ref) / (max - ref);
            return std::clamp(a, 0.0f, 1.0f);
        }
        case AL_EXPONENT_DISTANCE:
            if (dist <= 0.0f || ref <= 0.0f) return 1.0f;
            // Rolloff 2 at four times the reference distance gives 4^-2 = 0.0625.
            return static_cast<float>(
                std::pow(static_cast<double>(dist) / ref, -static_cast<double>(rolloff)));
        case AL_EXPONENT_DISTANCE_CLAMPED:
            if (ref > max || c <= 0.0f || ref <= 0.0f) return 1.0f;
            return static_cast<float>(std::pow(static_cast<double>(c) / ref, -static_cast<double>(rolloff)));
        case AL_INVERSE_DISTANCE_CLAMPED_FADE: {
            if (ref >= max || ref <= 0.0f) return 1.0f;
            float denominator = rolloff * (c - ref) + ref;
            if (denominator <= 0.0f) return 1.0f;
            // The base is 1 at the reference distance and 0 at the maximum, so the curve starts
            // unfaded and ends in silence. With reference 1, maximum 10 and c 5.5, the base is 0.5
            // and the exponent 0.55, a fade of about 0.68.
            double fade = std::pow(static_cast<double>(max - c) / (max - ref), static_cast<double>(c) / max);
            return static_cast<float>(fade * ref / denominator);
        }
        case AL_EXPONENT_DISTANCE_CLAMPED_FADE: {
            if (ref >= max || ref <= 0.0f) return 1.0f;
            double fade = std::pow(static_cast<double>(max - c) / (max - ref), static_cast<double>(c) / max);
            return static_cast<float>(fade *
                                      std::pow(static_cast<double>(c) / ref, -static_cast<double>(rolloff)));
        }
        // Also reached by AL_NONE and AL_NON_POSITIONAL, which therefore do not attenuate.
        default:
            return 1.0f;
    }
}

// Works out slot gains and Doppler factor from position, cone and listener, writing only to out,
// so aluMixData can call it for the previous and the coming gains alike. With pan off, or for a
// non-positional source, the slots share one gain and the factor is 1, but distance model and cone
// still apply. The source's own pitch is not part of the result; SourceStep multiplies it in. The
// caller holds the context lock.
void ALsource::calcSourceParams(ALCcontext_struct* context, ALCdevice_struct* device, float sourceGain,
                                SMixingParams* out, bool pan) {
    float p[3] = {0, 0, 0}, vs[3] = {0, 0, 0}, d[3] = {0, 0, 0}, vl[3] = {0, 0, 0};
    // A relative source is already given in the listener's frame, so its vectors are copied. The
    // listener velocity stays zero, which leaves only the source's own movement to shift the
    // pitch.
    if (sourceRelative != 0) {
        std::copy(position, position + 3, p);
        std::copy(velocity, velocity + 3, vs);
        std::copy(direction, direction + 3, d);
    } else {
        float ahead[3], up[3], right[3];
        std::copy(context->listenerAt, context->listenerAt + 3, ahead);
        std::copy(context->listenerUp, context->listenerUp + 3, up);
        Normalise(ahead);
        Normalise(up);
        // Cross product of ahead and up: the default listener, ahead (0, 0, -1) and up (0, 1, 0),
        // gets right = (1, 0, 0).
        right[0] = ahead[1] * up[2] - ahead[2] * up[1];
        right[1] = ahead[2] * up[0] - ahead[0] * up[2];
        right[2] = ahead[0] * up[1] - ahead[1] * up[0];
        Normalise(right);
        float relative[3] = {position[0] - context->listenerPosition[0],
                             position[1] - context->listenerPosition[1],
                             position[2] - context->listenerPosition[2]};
        ToFrame(relative, right, up, ahead, p);
        ToFrame(velocity, right, up, ahead, vs);
        ToFrame(direction, right, up, ahead, d);
        ToFrame(context->listenerVelocity, right, up, ahead, vl);
    }
    const float dist = Length(p);
    float toListener[3] = {0, 0, 0};
    // A source exactly at the listener has no direction; the zero vector then takes both
    // velocities out of the Doppler shift.
    if (dist > 0.0f) {
        for (int i = 0; i < 3; ++i) toListener[i] = -p[i] / dist;
    }
    Normalise(d);

    float a = DistanceAttenuation(distanceModel, dist, referenceDistance, maxDistance, rolloffFactor);
    // Rounding can push the product of two unit vectors slightly past 1, where acos would return
    // NaN.
    float dot = std::clamp(Dot(d, toListener), -1.0f, 1.0f);
    float angle = static_cast<float>(std::acos(dot) * 180.0 / kPi);
    float cone = 1.0f;
    if (coneInnerAngle <= angle && angle <= coneOuterAngle) {
        // With inner angle 60, outer angle 120 and outer gain 0.2, an angle of 90 is halfway and
        // gives 1 - 0.8 * 0.5 = 0.6. Equal angles leave no transition to divide by, and the gain
        // stays 1.
        if (coneOuterAngle > coneInnerAngle)
            cone =
                1.0f + (coneOuterGain - 1.0f) * (angle - coneInnerAngle) / (coneOuterAngle - coneInnerAngle);
    } else if (angle > coneOuterAngle) {
        cone = coneOuterGain;
    }
    // maxGain is applied before minGain, so minGain wins if they contradict each other. The
    // listener gain comes after both and is not bounded by them.
    float g = std::min(a * sourceGain * cone, maxGain);
    g = std::max(g, minGain);
    const float final = context->listenerGain * g;

    const int outputs = std::min(device->outputChannels, kChannelIdentities);
    std::fill(out->gains, out->gains + 9, 0.0f);
    if (nonPositional != 0 || !pan) {
        out->pitch = 1.0f;
        for (int s = 0; s < outputs; ++s) out->gains[s] = final;
        return;
    }

    out->pitch = 1.0f;
    float factor = context->dopplerFactor * dopplerScale;
    // A factor of 0 switches the Doppler shift off and would otherwise be a divisor in the limit
    // below.
    if (factor != 0.0f) {
        float speed = context->dopplerVelocity * context->speedOfSound;
        float limit = speed / factor;
        // At speed / factor the denominator of the shift reaches 0, so a velocity at or past that
        // limit is held 1 below it. With the default speed of 343.3 and factor 1, 400 becomes
        // 342.3.
        auto clampVelocity = [limit](float v) {
            if (v >= limit) return limit - 1.0f;
            if (v <= -limit) return 1.0f - limit;
            return v;
        };
        float listenerSpeed = clampVelocity(Dot(vl, toListener));
        float sourceSpeed = clampVelocity(Dot(vs, toListener));
        // Positive speeds point from the source towards the listener. A source approaching at
        // 34.33 with speed 343.3, factor 1 and a resting listener gives 343.3 / 308.97, about
        // 1.11, a higher pitch.
        float shift = (speed - listenerSpeed * factor) / (speed - sourceSpeed * factor);
        if (std::isfinite(shift) && shift > 0.0f) out->pitch = shift;
    }

    // Inside the reference distance x and z are divided by that distance instead of their own
    // length. They shrink towards 0 as the source nears the listener, so it blends into even gain
    // rather than jumping from one side to the other.
    float m = std::max(dist, referenceDistance);
    float x = 0.0f, z = 0.0f;
    if (m > 0.0f) {
        x = p[0] / m;
        z = p[2] / m;
    }
    int k = 0;
    float spread = std::fabs(x) + std::fabs(z);
    // Sideways share of the horizontal distance, scaled to 0 to 128 and mirrored for behind and
    // for left, the inverse of RowAngle. For x = 1 and z = 1, k is 64, then 256 - 64 = 192, the
    // row at 135 degrees right.
    if (spread > 0.0f) k = static_cast<int>(128.0f * std::fabs(x) / spread + 0.5f);
    if (z > 0.0f) k = 256 - k;
    if (x < 0.0f) k = 512 - k;
    // Keeps the row inside the table: an x barely left of straight ahead can round k to 0, which
    // the mirroring turns into 512.
    int row = ((k % kPanningRows) + kPanningRows) % kPanningRows;
    float direction = std::min(std::sqrt(x * x + z * z), 1.0f);
    // The undirected part is spread so that its power stays the same for any output count. In
    // stereo, a source to the right at half the reference distance has direction 0.5 and ambient
    // 0.5 / 1.414 = 0.354, so the right slot gets 0.854 and the left 0.354 of the final gain.
    float ambient = (1.0f - direction) / std::sqrt(static_cast<float>(std::max(outputs, 1)));
    for (int s = 0; s < outputs; ++s) {
        int channel = device->speakerMap[s];
        if (channel < 0 || channel >= kChannelIdentities) continue;
        // The low-frequency slot has no place in the panning table, so it takes the whole gain
        // without direction.
        out->gains[s] =
            channel == kLowFrequency ? final : (device->panning[row][channel] * direction + ambient) * final;
    }
}

// Panning without distance, cone or Doppler, written straight into params. It takes appliedGain
// instead of gain, uses position as if it were already in the listener's frame, and passes the
// source's own pitch on. Here maxGain is applied last and wins over minGain. The low-frequency
// slot gets no exception and stays at the table's 0.
void ALsource::calcNonAttnSourceParams(ALCcontext_struct* context, ALCdevice_struct* device) {
    params.pitch = pitch;
    float g = std::min(std::max(appliedGain, minGain), maxGain);
    float final = context->listenerGain * g;
    float length = Length(position);
    float x = length > 0.0f ? position[0] / length : 0.0f;
    float z = length > 0.0f ? position[2] / length : 0.0f;
    int k = 0;
    float spread = std::fabs(x) + std::fabs(z);
    if (spread > 0.0f) k = static_cast<int>(128.0f * std::fabs(x) / spread + 0.5f);
    if (z > 0.0f) k = 256 - k;
    if (x < 0.0f) k = 512 - k;
    int row = ((k % kPanningRows) + kPanningRows) % kPanningRows;
    std::fill(params.gains, params.gains + 9, 0.0f);
    for (int s = 0; s < std::min(device->outputChannels, kChannelIdentities); ++s) {
        int channel = device->speakerMap[s];
        if (channel >= 0 && channel < kChannelIdentities)
            params.gains[s] = device->panning[row][channel] * final;
    }
}

// Fills the output count, the speaker map and the panning table that the gain code reads, so it
// has to run again whenever the format changes. Each row shares the sound between the two speakers
// on either side of its angle by cosine and sine, whose squares add up to 1, so the power stays
// constant as a source moves round.
void ALCdevice_struct::initPanning() {
    const SpeakerLayout* layout = LayoutFor(format);
    if (layout == nullptr) {
        // The stereo layout stands in afterwards, so the table and the map are still filled if
        // execution goes on past the assertion.
        AssertFailed("unsupported output format", __FILE__, __LINE__);
        layout = LayoutFor(AL_FORMAT_STEREO_FLOAT32);
    }
    outputChannels = layout->outputs;
    std::fill(&speakerMap[0], &speakerMap[0] + kChannelIdentities, 0);
    // During the fill speakerMap holds the panning order; the last loop of this method replaces it
    // with the output order that the gain code expects, so that loop must stay after the table is
    // done.
    for (int i = 0; i < layout->panningCount; ++i) speakerMap[i] = layout->panningOrder[i];
    for (int r = 0; r < kPanningRows; ++r) {
        float* row = panning[r];
        std::fill(row, row + kChannelIdentities, 0.0f);
        if (layout->panningCount == 0) {
            row[kFrontCentre] = 1.0f;
            continue;
        }
        double theta = RowAngle(r);
        const int count = layout->panningCount;
        double angle[8];
        for (int i = 0; i < count; ++i) angle[i] = layout->angles[i] * kPi / 180.0;
        bool placed = false;
        for (int s = 0; s + 1 < count; ++s) {
            // Half-open intervals: a row exactly on a speaker starts the pair to its right, with
            // alpha 0 and the full gain on that speaker.
            if (angle[s] <= theta && theta < angle[s + 1]) {
                double alpha = kPi / 2 * (theta - angle[s]) / (angle[s + 1] - angle[s]);
                row[speakerMap[s]] = static_cast<float>(std::cos(alpha));
                row[speakerMap[s + 1]] = static_cast<float>(std::sin(alpha));
                placed = true;
                break;
            }
        }
        // The remaining angles lie between the last speaker and the first, round the back. Those
        // below the first get a full turn added so that they too are measured from the last one:
        // in stereo -180 degrees becomes 180, halfway, and both speakers get about 0.707.
        if (!placed) {
            if (theta < angle[0]) theta += 2 * kPi;
            double alpha = kPi / 2 * (theta - angle[count - 1]) / (2 * kPi + angle[0] - angle[count - 1]);
            row[speakerMap[count - 1]] = static_cast<float>(std::cos(alpha));
            row[speakerMap[0]] = static_cast<float>(std::sin(alpha));
        }
    }
    for (int i = 0; i < layout->outputs; ++i) speakerMap[i] = layout->outputOrder[i];
}

namespace {

// The reader and Mix in one pass for the common case: a mono or stereo source whose block lies
// inside its current buffer, on a stereo output, with gains that need no ramp. Each output
// sample is computed exactly as the reader and Mix compute it (the same operations in the same
// order); without resampling (one source frame per output frame) the loop is a straight
// conversion the compiler vectorises.
template <typename T, int kChannels>
void MixDirectLoop(float* out, int frames, const ALbuffer* buffer, const ALsource* source, uint32_t step,
                   const float gains[2]) {
    const T* data = static_cast<const T*>(buffer->data);
    const uint64_t start = (static_cast<uint64_t>(source->sampleOffset) << kFractionBits) |
                           (source->offsetFraction & kFractionMask);
    // A slot whose gain is 0.001 or less gets nothing, as in Mix.
    const bool left = std::fabs(gains[0]) > kSilentGain, right = std::fabs(gains[1]) > kSilentGain;
    const float g0 = gains[0], g1 = gains[1];
    // The step alone is not enough: a source can run at the native rate yet sit between two frames
    // after an earlier pitch change, and then it still needs interpolation.
    if (step == kFractionOne && (start & kFractionMask) == 0) {
        const T* in = data + static_cast<size_t>(start >> kFractionBits) * kChannels;
        for (int k = 0; k < frames; ++k) {
            float a = SampleToFloat<T>(in[k * kChannels]);
            float b = kChannels == 2 ? SampleToFloat<T>(in[k * kChannels + 1]) : a;
            // With no fraction the interpolation gives the frame itself.
            if (left) out[2 * k] += g0 * a;
            if (right) out[2 * k + 1] += g1 * b;
        }
        return;
    }
    // Reads a frame and its successor without bounds checks; MixDirect has made sure that both lie
    // inside the buffer for the whole block.
    uint64_t position = start;
    for (int k = 0; k < frames; ++k) {
        size_t index = static_cast<size_t>(position >> kFractionBits) * kChannels;
        float f = static_cast<float>(position & kFractionMask) * (1.0f / kFractionOne);
        float a = SampleToFloat<T>(data[index + kChannels]) * f + SampleToFloat<T>(data[index]) * (1.0f - f);
        float b = a;
        if (kChannels == 2)
            b = SampleToFloat<T>(data[index + kChannels + 1]) * f +
                SampleToFloat<T>(data[index + 1]) * (1.0f - f);
        if (left) out[2 * k] += g0 * a;
        if (right) out[2 * k + 1] += g1 * b;
        position += step;
    }
}

#if defined(__SSE2__)
// MixDirectLoop for 16-bit mono, four output frames at a time: the positions, fractions and the
// interpolation in vectors, the same operations in the same order as the scalar reader.
void MixMono16Sse2(float* out, int frames, const ALbuffer* buffer, const ALsource* source, uint32_t step,
                   const float gains[2]) {
    // Starting the pointer at the source's offset leaves only the movement within this block for
    // the 32-bit lanes to hold.
    const auto* data = static_cast<const int16_t*>(buffer->data) + source->sampleOffset;
    const uint32_t fraction = source->offsetFraction & kFractionMask;
    const bool left = std::fabs(gains[0]) > kSilentGain, right = std::fabs(gains[1]) > kSilentGain;
    // A silent slot gets gain 0 here, since the lanes cannot skip it; the scalar remainder below
    // skips it by a test.
    const __m128 g0 = _mm_set1_ps(left ? gains[0] : 0.0f), g1 = _mm_set1_ps(right ? gains[1] : 0.0f);
    const __m128 scale = _mm_set1_ps(1.0f / 32768.0f), unit = _mm_set1_ps(1.0f / kFractionOne);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i mask = _mm_set1_epi32(static_cast<int32_t>(kFractionMask));
    // Positions relative to the first frame, in 14-bit fixed point (they fit 31 bits).
    __m128i position =
        _mm_setr_epi32(static_cast<int32_t>(fraction), static_cast<int32_t>(fraction + step),
                       static_cast<int32_t>(fraction + 2 * step), static_cast<int32_t>(fraction + 3 * step));
    // The lanes hold output frames k to k + 3, so each round moves them by four steps.
    const __m128i advance = _mm_set1_epi32(static_cast<int32_t>(4 * step));
    int k = 0;
    for (; k + 4 <= frames; k += 4) {
        alignas(16) int32_t index[4];
        // SSE2 has no gather load, so the indices go through memory and the samples are fetched
        // one by one.
        _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_srli_epi32(position, kFractionBits));
        __m128 now =
            _mm_cvtepi32_ps(_mm_setr_epi32(data[index[0]], data[index[1]], data[index[2]], data[index[3]]));
        __m128 next = _mm_cvtepi32_ps(
            _mm_setr_epi32(data[index[0] + 1], data[index[1] + 1], data[index[2] + 1], data[index[3] + 1]));
        __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(position, mask)), unit);
        __m128 sample = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(next, scale), f),
                                   _mm_mul_ps(_mm_mul_ps(now, scale), _mm_sub_ps(one, f)));
        __m128 l = _mm_mul_ps(g0, sample), r = _mm_mul_ps(g1, sample);
        float* at = out + 2 * k;
        // Interleaves to l0 r0 l1 r1 here and l2 r2 l3 r3 below. The loads are unaligned because a
        // start delay can place out at any frame of the mixing buffer.
        _mm_storeu_ps(at, _mm_add_ps(_mm_loadu_ps(at), _mm_unpacklo_ps(l, r)));
        _mm_storeu_ps(at + 4, _mm_add_ps(_mm_loadu_ps(at + 4), _mm_unpackhi_ps(l, r)));
        position = _mm_add_epi32(position, advance);
    }
    // At most three frames remain; their position is computed afresh from k and continues where
    // the lanes stopped.
    uint64_t rest = fraction + static_cast<uint64_t>(step) * k;
    for (; k < frames; ++k, rest += step) {
        size_t i = static_cast<size_t>(rest >> kFractionBits);
        float f = static_cast<float>(rest & kFractionMask) * (1.0f / kFractionOne);
        float sample = SampleToFloat<int16_t>(data[i + 1]) * f + SampleToFloat<int16_t>(data[i]) * (1.0f - f);
        if (left) out[2 * k] += gains[0] * sample;
        if (right) out[2 * k + 1] += gains[1] * sample;
    }
}
#endif

// Tries the one-pass path and tells whether it mixed the block. When it returns false nothing has
// been added to out, so aluMixData can send the same block through the reader and Mix without
// doubling it. 8-bit sources and outputs other than stereo go that general way.
bool MixDirect(int channels, int bytes, int outputs, float* out, int frames, const ALbuffer* buffer,
               const ALsource* source, const ALCdevice_struct* device, const float* currentGains,
               const float* newGains, int rampFrames) {
    if (outputs != 2 || (channels != 1 && channels != 2) || (bytes != 2 && bytes != 4) || frames <= 0 ||
        buffer->data == nullptr)
        return false;
    // No ramp: every slot's step is below what Mix ramps by.
    const float d = rampFrames > 0 ? 1.0f / static_cast<float>(rampFrames) : 0.0f;
    // A change of 0.00005 over 512 frames is about 9.8e-8 per frame and passes as no ramp. A fresh
    // source comes with rampFrames 0 and passes whatever its gains are.
    for (int j = 0; j < 2; ++j) {
        if (std::fabs((newGains[j] - currentGains[j]) * d) > kRampEpsilon) return false;
    }
    const uint32_t step = SourceStep(buffer, source, device);
    const uint64_t current = source->sampleOffset;
    const uint64_t fraction = source->offsetFraction & kFractionMask;
    // The next frame of the last output frame, and the position after it, inside the buffer.
    const uint64_t last =
        current + ((fraction + static_cast<uint64_t>(step) * (frames - 1)) >> kFractionBits) + 1;
    const uint64_t end = current + ((fraction + static_cast<uint64_t>(step) * frames) >> kFractionBits);
    // The same limits as the fast path of Resample; a block that touches the buffer's end needs
    // its boundary handling.
    if (last >= static_cast<uint64_t>(buffer->length) || end >= static_cast<uint64_t>(buffer->length))
        return false;
    // Without a ramp Mix adds with the current gain of each slot.
    const float gains[2] = {currentGains[0], currentGains[1]};
    if (channels == 1) {
        if (bytes == 2) {
#if defined(__SSE2__)
            // The lanes are signed 32-bit, so the position after the block must fit in 31 bits. At
            // step 16384 that allows about 131,000 frames; longer blocks take the scalar loop.
            if (static_cast<uint64_t>(step) * frames + fraction < 0x7FFFFFFFu) {
                MixMono16Sse2(out, frames, buffer, source, step, gains);
                return true;
            }
#endif
            MixDirectLoop<int16_t, 1>(out, frames, buffer, source, step, gains);
        } else {
            MixDirectLoop<float, 1>(out, frames, buffer, source, step, gains);
        }
    } else if (bytes == 2) {
        MixDirectLoop<int16_t, 2>(out, frames, buffer, source, step, gains);
    } else {
        MixDirectLoop<float, 2>(out, frames, buffer, source, step, gains);
    }
    return true;
}

}  // namespace

namespace {
// Sources chosen for a block; only grows, so a block allocates nothing once warmed up.
std::vector<ALsource*>& SelectedSources() {
    // One list for all calls, so it may be used only while the context lock is held.
    static std::vector<ALsource*> selected;
    return selected;
}
}  // namespace

// Mixes one block, interleaved in the device format, into out, which must have room for frames
// times the output channels. With out null the mixing, the gain history and the clock still
// proceed and only the copy is left out. Read positions do not move here, so a second call without
// aluAdvanceSource in between reads the same frames again.
void aluMixData(ALCdevice_struct* device, void* out, int frames, bool pan) {
    ALCcontext_struct* context = g_MixerState.currentContext;
    if (context == nullptr || device == nullptr || frames <= 0) return;
    MutexLock lock(context->lock);

    std::vector<ALsource*>& selected = SelectedSources();
    selected.clear();
    int widest = 1;
    for (ALsource* source = context->sourceHead; source != nullptr; source = source->next) {
        if (source->state != AL_PLAYING || source->currentBuffer == nullptr) continue;
        // A device hears a source when their masks share a bit. aluAdvanceSource does not look at
        // the masks, so a source left out here still moves on, at its last stored pitch factor.
        if ((source->listenerMask & device->listenerMask) == 0) continue;
        selected.push_back(source);
        // temp is shared by the sources in turn, so it is sized for the one with the most
        // channels.
        widest = std::max(widest, channelsFromFormat(source->currentBuffer->format));
    }

    const int outputs = std::max(channelsFromFormat(device->format), 1);
    float* mixing =
        EnsureBuffer(g_MixingBuffers.mixing, g_MixingBuffers.mixingSize,
                     static_cast<int64_t>(outputs) * frames * static_cast<int64_t>(sizeof(float)));
    float* temp = EnsureBuffer(g_MixingBuffers.temp, g_MixingBuffers.tempSize,
                               static_cast<int64_t>(widest) * frames * static_cast<int64_t>(sizeof(float)));
    if (mixing == nullptr || temp == nullptr) return;
    // Both mixing paths add to what is there, so the block has to start from silence.
    memset(mixing, 0, static_cast<size_t>(outputs) * frames * sizeof(float));

    for (ALsource* source : selected) {
        ALbuffer* buffer = source->currentBuffer;
        const int channels = channelsFromFormat(buffer->format);
        const int bytes = bytesFromFormat(buffer->format);

        int delay = 0;
        // A request more than a minute after the last block lies beyond any block (and would
        // overflow the product): it covers the whole block, as any delay past the block does.
        const int64_t after = source->playTimestamp - g_MixerState.mixerTimestamp;
        // The time between the last mixed block and the play request becomes a delay inside this
        // block, so sources started at different moments keep their spacing. It applies only at
        // frame 0, before a source has moved, and only once a first block has set the mixer clock.
        if (source->sampleOffset == 0 && g_MixerState.mixerTimestamp > 0 && after > 0 &&
            after < kLongestStartDelay) {
            // A request 5000 microseconds after the last block, for a 44100 Hz buffer, gives
            // 220,500,000 and so 220 frames of delay.
            int64_t d = after * static_cast<int64_t>(buffer->frequency);
            if (d >= 1000000) {
                int64_t frame = d / 1000000;
                if (frame < frames) delay = static_cast<int>(frame);
            }
        }
        const int count = frames - delay;
        // Tells aluAdvanceSource that fewer frames than the block were read. An undelayed block
        // must set it back to 0, or the source would keep advancing by the short count.
        source->firstBlockFrames = delay > 0 ? count : 0;

        bool fresh = source->freshStart != 0;
        // A fresh source has no previous gains to ramp from. They are computed from its present
        // state, and with a ramp length of 0 it starts at its proper gain instead of sliding from
        // whatever params last held.
        if (fresh) {
            source->appliedGain = source->gain;
            source->calcSourceParams(context, device, source->gain, &source->params, pan);
            source->freshStart = 0;
        }
        SMixingParams next;
        source->calcSourceParams(context, device, source->gain, &next, pan);
        // Must be stored before the reading below, since SourceStep takes it from the source;
        // aluAdvanceSource later uses the same value.
        source->lastDopplerShift = next.pitch;

        // A source without a reader adds nothing, but it stays in the playing state and
        // aluAdvanceSource still moves it along.
        ResampleFunc reader = FindResampler(channels, bytes);
        if (reader == nullptr) {
            // Once per source, not once per block on the mixing thread.
            if (!source->reportedNoMixer) {
                source->reportedNoMixer = true;
                dbg_csol->Output("no mixing function for %d source channels %d source bytes\n", channels,
                                 bytes);
            }
            continue;
        }
        float* target = mixing + static_cast<ptrdiff_t>(delay) * outputs;
        if (!MixDirect(channels, bytes, outputs, target, count, buffer, source, device, source->params.gains,
                       next.gains, fresh ? 0 : count)) {
            // The reader may deliver less than count when the source ends inside the block. Only
            // the delivered frames are mixed, while the ramp keeps the slope of the full count.
            int produced = reader(temp, count, buffer, source, device);
            Mix(channels, temp, outputs, target, source->params.gains, next.gains, fresh ? 0 : count, 0,
                std::min(produced, count));
        }
        // These gains are the starting point of the next block's ramp, which keeps the level
        // continuous from block to block.
        source->params = next;
        source->appliedGain = source->gain;
    }

    const int width = bytesFromFormat(device->format);
    const size_t samples = static_cast<size_t>(outputs) * frames;
    if (out != nullptr) {
        // Float output is copied unclamped, so values beyond 1.0 reach the device as they are; a
        // width other than 4 or 2 writes nothing to out.
        if (width == 4) {
            memcpy(out, mixing, samples * sizeof(float));
        } else if (width == 2) {
            auto* target = static_cast<int16_t*>(out);
            for (size_t i = 0; i < samples; ++i) {
                float s = mixing[i] * 32768.0f;
                // A full-scale 1.0 scales to 32768, one more than int16_t can hold, and is clamped
                // to 32767; summed sources can go far beyond that.
                target[i] = static_cast<int16_t>(std::max(std::min(s, 32767.0f), -32768.0f));
            }
        }
    }
    // The next block measures the start delays of new sources from this moment.
    g_MixerState.mixerTimestamp = Timing_Time();
}

// Moves the playing sources on by the block just mixed, so it is to be called once after
// aluMixData with the same frame count. It wraps loops, walks the queue and stops sources that
// have run out. It covers the whole context, whichever device is passed; the device supplies only
// the rate for the step.
void aluAdvanceSource(ALCdevice_struct* device, int frames) {
    ALCcontext_struct* context = g_MixerState.currentContext;
    if (context == nullptr || device == nullptr) return;
    MutexLock lock(context->lock);
    for (ALsource* source = context->sourceHead; source != nullptr; source = source->next) {
        ALbuffer* buffer = source->currentBuffer;
        if (source->state != AL_PLAYING || buffer == nullptr) continue;
        int n = source->firstBlockFrames > 0 ? source->firstBlockFrames : frames;
        uint64_t step = SourceStep(buffer, source, device);
        // Step 8192 over 512 frames makes 4,194,304 units, which is 256 whole frames and no
        // fraction.
        uint64_t acc = step * static_cast<uint64_t>(n) + (source->offsetFraction & kFractionMask);
        uint64_t offset = static_cast<uint64_t>(source->sampleOffset) + (acc >> kFractionBits);
        source->offsetFraction = static_cast<uint32_t>(acc & kFractionMask);
        if (offset >= static_cast<uint64_t>(std::max(buffer->length, 0))) {
            // The same wrap as in WrapPosition, back to startFrame with the overshoot kept, so the
            // next block continues where the reader left the loop.
            if (source->looping != 0) {
                int64_t span = buffer->length - buffer->startFrame;
                if (span > 0) {
                    offset = static_cast<uint64_t>(buffer->startFrame) +
                             (offset - static_cast<uint64_t>(buffer->length)) % static_cast<uint64_t>(span);
                } else {
                    // An empty loop region leaves nothing to wrap into; the source goes back to
                    // frame 0 and stays playing.
                    offset = 0;
                }
            } else if (source->queueHead == nullptr) {
                source->state = AL_STOPPED;
                offset = 0;
            } else {
                // One block can use up several short buffers: offset 1500 over queued buffers of
                // 1000, 300 and 800 frames ends at frame 200 of the third and counts two as
                // processed. The finished buffers stay linked in the queue; only the count and
                // currentBuffer change.
                do {
                    offset -= static_cast<uint64_t>(std::max(buffer->length, 0));
                    buffer = buffer->queueNext;
                    source->currentBuffer = buffer;
                    ++source->buffersProcessed;
                    // The queue is used up. currentBuffer is now null, and both passes skip a
                    // source in that condition.
                    if (buffer == nullptr) {
                        source->state = AL_STOPPED;
                        offset = 0;
                        break;
                    }
                } while (offset >= static_cast<uint64_t>(std::max(buffer->length, 0)));
            }
        }
        source->sampleOffset = static_cast<uint32_t>(std::min<uint64_t>(offset, 0xFFFFFFFFu));
    }
}

// Draws a table with one row per source that is playing, paused or stopped, coloured by state;
// sources still in the initial state are left out. The context lock is held while the callbacks
// run, so slow drawing keeps aluMixData waiting.
void ZVAudioDrawDebug() {
    ALCcontext_struct* context = g_MixerState.currentContext;
    const AudioDebugDraw& draw = g_AudioDebugDraw;
    if (context == nullptr || draw.text == nullptr || draw.textWidth == nullptr) return;
    MutexLock lock(context->lock);
    const float line = draw.lineHeight;
    float y = 100.0f;
    draw.text(10.0f, y, 0xFF000000u, 0xFFFFFFFFu, "Audio Debug!");
    y += line;
    draw.text(10.0f, y, 0xFF000000u, 0xFFFFFFFFu, "Active Sources");
    y += line;
    // Column widths come from sample strings, so the table follows the font in use.
    const float narrow = draw.textWidth("MMM"), middle = draw.textWidth("MMMMM"),
                wide = draw.textWidth("MMMMMMMM");
    char text[128];
    for (ALsource* source = context->sourceHead; source != nullptr; source = source->next) {
        uint32_t colour;
        if (source->state == AL_PLAYING) {
            colour = 0xFFFFFFFFu;
        } else if (source->state == AL_PAUSED) {
            colour = 0xFF00FFFFu;
        } else if (source->state == AL_STOPPED) {
            colour = 0xFF0000FFu;
        } else {
            continue;
        }
        // Source names count from 1, while the voice lookup takes an index from 0. For an inactive
        // voice the row shows -1 and none, even if the source still has a current buffer.
        const bool voiceActive = Audio_VoiceActiveAt(source->name - 1);
        const ALbuffer* current = voiceActive ? source->currentBuffer : nullptr;
        float x = 10.0f;
        // Draws one cell and moves x on, so the order of the calls below is the order of the
        // columns.
        auto column = [&](const char* value, float width) {
            draw.text(x, y, 0xFF000000u, colour, value);
            x += width;
        };
        snprintf(text, sizeof(text), "%d", source->name);
        column(text, narrow);
        snprintf(text, sizeof(text), "%d", current != nullptr ? current->name : -1);
        column(text, narrow);
        snprintf(text, sizeof(text), "%d", source->buffersProcessed);
        column(text, narrow);
        snprintf(text, sizeof(text), "%d", source->buffersQueued);
        column(text, narrow);
        // The gain is shown as an integer with 16 fraction bits: 0.5 appears as 32768.
        snprintf(text, sizeof(text), "%d", static_cast<int>(source->appliedGain * 65536.0f));
        column(text, middle);
        // Pads short names to ten characters but does not cut long ones to that width; only the
        // size of text limits them.
        snprintf(text, sizeof(text), "%-10s",
                 current != nullptr && current->debugName != nullptr ? current->debugName : "none");
        column(text, wide);
        snprintf(text, sizeof(text), "%08x", source->sampleOffset);
        column(text, wide);
        if (draw.rectangle != nullptr) {
            // One box of width 100 per queued buffer, finished ones included, with a gap of 5
            // between boxes.
            for (const ALbuffer* queued = source->queueHead; queued != nullptr; queued = queued->queueNext) {
                draw.rectangle(x, y, 100.0f, line, 0xFFFFFFFFu);
                snprintf(text, sizeof(text), "%d", queued->name);
                draw.text(x + 2.0f, y, 0xFF000000u, colour, text);
                // Marks the read position in the current buffer's box: frame 250 of 1000 lies 25
                // from its left edge. The length test avoids a division by zero.
                if (queued == source->currentBuffer && queued->length > 0)
                    draw.rectangle(x + static_cast<float>(source->sampleOffset) * 100.0f / queued->length, y,
                                   1.0f, line, 0xFF0000FFu);
                x += 105.0f;
            }
        }
        y += line;
    }
}
