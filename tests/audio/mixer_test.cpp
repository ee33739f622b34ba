// The mixer's entry points and its mixing: parameters and their errors, source and buffer life
// cycles, the reader and advance at buffer ends, attenuation, panning, the output widths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/audio/audio_fixture.h"

namespace {

using audiotest::MixerTest;

// Equal-power centre gain: two channels at this gain carry the power of one at full gain, since
// 0.7071 squared is 0.5.
constexpr float kInvSqrt2 = 0.70710678f;

// Only one of the three names is given back, so the next alGenSources has a single freed record to
// draw on, and the name can be compared exactly. The attributes set before the delete all differ
// from their defaults, so a reset that forgot one would show.
TEST_F(MixerTest, ADeletedSourceComesBackUnderItsNameWithTheInitialValues) {
    uint32_t names[3];
    alGenSources(3, names);
    std::vector<int16_t> samples(1000, 1000);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, samples.data(), 2000, 48000);
    alSourcei(names[2], AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(names[2], AL_LOOPING, 1);
    alSourcef(names[2], AL_GAIN, 0.3f);
    alSourcef(names[2], AL_PITCH, 2.0f);
    alSourcePlay(names[2]);
    // Mixing moves the playback position before the delete, so the later check for offset 0 tests
    // the reset and not an untouched record.
    Mix(256);
    alDeleteSources(1, &names[2]);
    // The buffer may go while the deleted record waits on the free list.
    alDeleteBuffers(1, &buffer);

    uint32_t reused = Source();
    EXPECT_EQ(reused, names[2]);
    ALsource* record = Record(reused);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state, AL_INITIAL);
    EXPECT_EQ(record->currentBuffer, nullptr);
    EXPECT_EQ(record->sampleOffset, 0u);
    EXPECT_EQ(record->looping, 0);
    EXPECT_FLOAT_EQ(record->gain, 1.0f);
    EXPECT_FLOAT_EQ(record->pitch, 1.0f);
    // Starts at -1 so that a getter which wrote nothing would not pass for the expected 0.
    int32_t hasBuffer = -1;
    alGetSourcei(reused, AL_BUFFER, &hasBuffer);
    EXPECT_EQ(hasBuffer, 0);
    // Nothing of the old owner plays.
    std::vector<float> out = Mix(256);
    // ASSERT stops at the first bad sample instead of reporting each of the 512.
    for (float sample : out) ASSERT_EQ(sample, 0.0f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Both play calls end in AL_PLAYING with freshStart set, and they differ only in what happens to
// the offset. alSourcePlay keeps it even from AL_STOPPED, while alSourcePlayv rewinds to 0 unless
// the source was paused.
TEST_F(MixerTest, PlayResumesFromTheOffsetWhilePlayvRestartsUnlessPaused) {
    struct Case {
        int32_t state;
        bool playv;
        uint32_t offset;
    };
    const Case cases[] = {
        {AL_STOPPED, false, 500}, {AL_STOPPED, true, 0}, {AL_PAUSED, false, 500},
        {AL_PAUSED, true, 500},   {AL_INITIAL, true, 0},
    };
    std::vector<int16_t> samples(1000, 0);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, samples.data(), 2000, 48000);
    for (const Case& c : cases) {
        // Each row gets its own source, so no state leaks from one row into the next; the buffer
        // is shared.
        uint32_t source = Source();
        alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
        ALsource* record = Record(source);
        // State and offset are written straight into the record, which puts the source in
        // mid-buffer (500 of 1000 frames) without mixing a block first.
        record->sampleOffset = 500;
        record->state = c.state;
        if (c.playv) {
            alSourcePlayv(1, &source);
        } else {
            alSourcePlay(source);
        }
        EXPECT_EQ(record->state, AL_PLAYING);
        EXPECT_EQ(record->sampleOffset, c.offset) << "state " << c.state << " playv " << c.playv;
        // Also set when a paused source resumes, not just on a start from the beginning.
        EXPECT_EQ(record->freshStart, 1);
    }
}

TEST_F(MixerTest, SourceParametersCheckTheirRanges) {
    struct Case {
        int32_t param;
        float value;
        int32_t error;
        float stored;  // read back with alGetSourcef (the pitch floor raises small pitches)
    };
    // Where an error is expected, the stored value is the parameter's default: a refused setter
    // must leave the old value alone. So a pitch of -1 reads back as 1, while 0 is accepted and
    // raised to 0.001.
    const Case cases[] = {
        {AL_PITCH, 0.0f, AL_NO_ERROR, 0.001f},
        {AL_PITCH, 0.0005f, AL_NO_ERROR, 0.001f},
        {AL_PITCH, -1.0f, AL_INVALID_VALUE, 1.0f},
        {AL_PITCH, 2.5f, AL_NO_ERROR, 2.5f},
        {AL_MIN_GAIN, 1.5f, AL_INVALID_VALUE, 0.0f},
        {AL_MAX_GAIN, 0.25f, AL_NO_ERROR, 0.25f},
        {AL_CONE_INNER_ANGLE, 361.0f, AL_INVALID_VALUE, 360.0f},
        {AL_CONE_OUTER_GAIN, -0.1f, AL_INVALID_VALUE, 0.0f},
        {AL_REFERENCE_DISTANCE, -1.0f, AL_INVALID_VALUE, 1.0f},
        {AL_DOPPLER_SCALE, 1.5f, AL_INVALID_VALUE, 1.0f},
        {AL_DOPPLER_SCALE, 0.5f, AL_NO_ERROR, 0.5f},
        {0x1234, 1.0f, AL_INVALID_ENUM, 0.0f},
    };
    for (const Case& c : cases) {
        uint32_t source = Source();
        // Reading the error clears it, so the check below sees only what this row's alSourcef
        // raised.
        alGetError();
        alSourcef(source, c.param, c.value);
        EXPECT_EQ(alGetError(), c.error) << std::hex << c.param << " " << c.value;
        // An unknown parameter has no stored value to read back.
        if (c.param == 0x1234) continue;
        float stored = -1.0f;
        alGetSourcef(source, c.param, &stored);
        EXPECT_FLOAT_EQ(stored, c.stored) << std::hex << c.param;
    }
    // Integer parameters.
    uint32_t source = Source();
    // The looping flag is checked as strictly as a range: 2 is refused rather than taken as true.
    alSourcei(source, AL_LOOPING, 2);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alSourcei(source, 0x1234, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    int32_t out = 0;
    alGetSourcei(source, AL_PITCH, &out);  // a float parameter the integer getter does not answer
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    alGetSourcei(9999, AL_SOURCE_STATE, &out);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    // A null destination is reported as a bad value, even though the source and the parameter are
    // both valid.
    alGetSourcei(source, AL_SOURCE_STATE, nullptr);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    // Setters on an unknown source do nothing and raise nothing.
    alSourcef(9999, AL_GAIN, 0.5f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Two error values are in play. alGetError hands out and clears one, while the context's lastError
// outlives the read and is not reset by a later successful call.
TEST_F(MixerTest, TheErrorIsReadOnce) {
    alDistanceModel(0xD009);
    EXPECT_EQ(m_context->lastError, AL_INVALID_VALUE);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(m_context->lastError, AL_INVALID_VALUE);  // the context keeps its own
    // 0 is an accepted model, and DistanceAttenuation gives it a constant gain of 1.
    alDistanceModel(0);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(m_context->distanceModel, 0);
}

TEST_F(MixerTest, BufferDataChecksFormatAndSize) {
    struct Case {
        int32_t format;
        int32_t size;
        int32_t error;
    };
    // Size and format are checked separately. Zero bytes are refused although 0 is a multiple of
    // the frame, and 16 bytes of stereo float pass as two 8-byte frames.
    const Case cases[] = {
        {AL_FORMAT_STEREO16, 6, AL_INVALID_VALUE},  // not a multiple of the 4-byte frame
        {AL_FORMAT_QUAD8, 8, AL_INVALID_ENUM},      // a device format
        {AL_FORMAT_MONO_DOUBLE, 16, AL_NO_ERROR},   // accepted, though not mixable
        {AL_FORMAT_STEREO16, 0, AL_INVALID_VALUE},
        {AL_FORMAT_STEREO_FLOAT32, 16, AL_NO_ERROR},
        {0x1207, 8, AL_INVALID_ENUM},
    };
    uint8_t data[16] = {};
    for (const Case& c : cases) {
        uint32_t buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, c.format, data, c.size, 48000);
        EXPECT_EQ(alGetError(), c.error) << std::hex << c.format << " " << c.size;
    }
    // Unlike the source setters, which ignore an unknown name silently, filling an unknown buffer
    // raises an error.
    alBufferData(9999, AL_FORMAT_MONO16, data, 2, 48000);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    uint32_t buffer = Buffer(AL_FORMAT_STEREO16, data, 16, 22050);
    int32_t value = 0;
    alGetBufferi(buffer, AL_FREQUENCY, &value);
    EXPECT_EQ(value, 22050);
    alGetBufferi(buffer, AL_BITS, &value);
    EXPECT_EQ(value, 16);
    alGetBufferi(buffer, AL_CHANNELS, &value);
    EXPECT_EQ(value, 2);
    // The size is reported in bytes, not frames: these 16 bytes hold four stereo frames.
    alGetBufferi(buffer, AL_SIZE, &value);
    EXPECT_EQ(value, 16);
    EXPECT_EQ(alIsBuffer(buffer), 1);
    alDeleteBuffers(1, &buffer);
    EXPECT_EQ(alIsBuffer(buffer), 0);
}

TEST_F(MixerTest, UnqueueingMoreThanIsProcessedFailsAndKeepsTheQueue) {
    int16_t data[64] = {};
    uint32_t buffers[2] = {Buffer(AL_FORMAT_MONO16, data, 128, 48000),
                           Buffer(AL_FORMAT_MONO16, data, 128, 48000)};
    uint32_t source = Source();
    alSourceQueueBuffers(source, 2, buffers);
    uint32_t out[2] = {};
    // Nothing has played yet, so no buffer is processed and even a request for one must fail as a
    // whole.
    alSourceUnqueueBuffers(source, 1, out);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    int32_t queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 2);
    // The head of the queue is still the current buffer, so playback could begin as if the call
    // had not been made.
    EXPECT_EQ(Record(source)->currentBuffer->name, static_cast<int32_t>(buffers[0]));

    // A stop counts every queued buffer as processed; then both come off in order.
    alSourceStop(source);
    alSourceUnqueueBuffers(source, 2, out);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(out[0], buffers[0]);
    EXPECT_EQ(out[1], buffers[1]);
    // With the queue emptied, the record must not keep pointing at a buffer that now belongs to
    // the caller again.
    EXPECT_EQ(Record(source)->currentBuffer, nullptr);
}

TEST_F(MixerTest, AttachingABufferNeedsAStoppedSource) {
    std::vector<int16_t> data(2000, 0);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, data.data(), 4000, 48000);
    // A start frame other than 0 tells a rewind to the buffer's start frame apart from a plain
    // reset to 0.
    LookupBuffer(m_context, static_cast<int32_t>(buffer))->startFrame = 100;
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcePlay(source);
    // Detaching with buffer 0 follows the same rule as attaching: it is refused while the source
    // plays.
    alSourcei(source, AL_BUFFER, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alSourceStop(source);
    ALsource* record = Record(source);
    // Leftover values planted by hand. Attaching must replace the offset with the start frame,
    // 100, but leave both queue counters as they are.
    record->sampleOffset = 700;
    record->buffersQueued = 3;
    record->buffersProcessed = 3;
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(record->sampleOffset, 100u);
    EXPECT_EQ(record->buffersQueued, 3);
    EXPECT_EQ(record->buffersProcessed, 3);
}

// The getter returns the gain the last block was mixed with. A newly set gain becomes visible only
// once another block has been mixed, so a caller can't read its own write straight back.
TEST_F(MixerTest, TheAppliedGainChangesWithTheNextBlock) {
    std::vector<int16_t> data(4800, 1000);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, data.data(), 9600, 48000);
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcePlay(source);
    Mix(64);
    alSourcef(source, AL_GAIN, 0.5f);
    float gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    Mix(64);
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST_F(MixerTest, CaptureQueriesOfTheDevice) {
    RecordingConsole console;
    // Declared after the console, so it goes out of scope first, while the console it refers to
    // still exists.
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    int32_t out = 77;
    // The 77 is a marker: neither this query nor the unsupported one below may write to the
    // output.
    alcGetIntegerv(&m_device, ALC_CAPTURE_SAMPLES, 0, &out);
    EXPECT_EQ(out, 77);
    alcGetIntegerv(&m_device, 0x311, 1, &out);
    EXPECT_EQ(out, 77);
    // The message prints the parameter in decimal: 0x311 is 785.
    EXPECT_EQ(console.text, "ZVOpenAl alcGetIntegerv currently does not support parameter 785\n");
    EXPECT_STREQ(alcGetString(&m_device, ALC_DEVICE_SPECIFIER), "ZVOpenAL Device");
    // The two specifiers treat a null device differently: the output name needs a device, the
    // capture name does not.
    EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
    EXPECT_STREQ(alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER), "default");
}

TEST(DistanceAttenuation, EveryModelStaysBetweenZeroAndItsCeiling) {
    struct Case {
        int32_t model;
        float dist, ref, max, rolloff;
        float expected;
    };
    // Worked rows: inverse at 2 gives 1 / (1 + 1 * (2 - 1)) = 0.5; its clamped form cuts 20 to the
    // maximum 10 and gives 1 / (1 + 9) = 0.1; linear at 5.5 gives 1 - 4.5 / 9 = 0.5; exponent at 4
    // gives 4 to the power -0.5 = 0.5. The fade models reach exactly 0 at the maximum distance.
    // Models 0 and -1 don't attenuate.
    const Case cases[] = {
        {AL_INVERSE_DISTANCE, 2, 1, 10, 1, 0.5f},
        {AL_INVERSE_DISTANCE, 2, 0, 10, 1, 1.0f},
        {AL_INVERSE_DISTANCE_CLAMPED, 20, 1, 10, 1, 0.1f},
        {AL_INVERSE_DISTANCE_CLAMPED, 5, 20, 10, 1, 1.0f},  // ref above max
        {AL_LINEAR_DISTANCE, 5.5f, 1, 10, 1, 0.5f},
        // A rolloff above 1 would give -0.8 here; the gain stops at silence.
        {AL_LINEAR_DISTANCE, 10, 1, 10, 2, 0.0f},
        {AL_LINEAR_DISTANCE_CLAMPED, 20, 1, 10, 3, 0.0f},
        {AL_LINEAR_DISTANCE_CLAMPED, 0.5f, 1, 10, 1, 1.0f},
        {AL_EXPONENT_DISTANCE, 4, 1, 10, 0.5f, 0.5f},
        {AL_EXPONENT_DISTANCE_CLAMPED, 100, 1, 4, 1, 0.25f},
        {AL_INVERSE_DISTANCE_CLAMPED_FADE, 10, 1, 10, 1, 0.0f},
        {AL_INVERSE_DISTANCE_CLAMPED_FADE, 1, 1, 10, 1, 1.0f},
        {AL_EXPONENT_DISTANCE_CLAMPED_FADE, 10, 1, 10, 1, 0.0f},
        {0, 50, 1, 10, 1, 1.0f},
        {-1, 50, 1, 10, 1, 1.0f},
    };
    for (const Case& c : cases) {
        float a = DistanceAttenuation(c.model, c.dist, c.ref, c.max, c.rolloff);
        EXPECT_NEAR(a, c.expected, 1e-6f) << std::hex << c.model << std::dec << " at " << c.dist;
        // Checked apart from the value, because the tolerance above would let a tiny negative gain
        // through, and that would invert the signal.
        EXPECT_GE(a, 0.0f);
    }
}

TEST_F(MixerTest, SixteenBitOutputClampsAtFullScale) {
    m_device.format = AL_FORMAT_STEREO16;
    // SetUp prepared the panning for the float format, so it is set up again after the format
    // changes.
    m_device.initPanning();
    const float samples[4] = {1.5f, -1.5f, 0.25f, -0.25f};
    uint32_t buffer = Buffer(AL_FORMAT_MONO_FLOAT32, samples, sizeof(samples), 48000);
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    // Non-positional, so each mono sample reaches both channels at full gain and the expected
    // values follow from the samples alone.
    alSourcei(source, AL_NON_POSITIONAL, 1);
    alSourcePlay(source);
    std::vector<int16_t> out(8);
    // Called directly because the fixture's Mix returns floats, and this device now writes 16-bit
    // samples.
    aluMixData(&m_device, out.data(), 4, true);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 32767);
    EXPECT_EQ(out[2], -32768);
    EXPECT_EQ(out[3], -32768);
    // Within range the scale is 32768: 0.25 * 32768 = 8192. The clamp is uneven, 32767 above and
    // -32768 below, as in the 16-bit type itself.
    EXPECT_EQ(out[4], 8192);
    EXPECT_EQ(out[6], 0);  // the frame at which the data ran out is not counted
}

TEST_F(MixerTest, ASourceStartedBetweenBlocksStartsAtItsFrameInTheNextBlock) {
    m_device.updateSize = 1600;
    std::vector<int16_t> data(44100, 16384);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, data.data(), 88200, 44100);
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(source, AL_NON_POSITIONAL, 1);
    // The timestamps count microseconds, so the difference of 10000 is the 10 ms by which the
    // source starts late.
    g_MixerState.mixerTimestamp = 5000000;
    g_MixerState.audioTimestamp = 5010000;  // 10 ms after the end of the last block
    alSourcePlay(source);
    std::vector<float> out(3200);
    // Mixing and advancing are called separately here, so that firstBlockFrames can be read
    // between them.
    aluMixData(&m_device, out.data(), 1600, true);
    ALsource* record = Record(source);
    // 1600 - 441 = 1159, where 441 is 10 ms at the buffer's 44100 Hz. Output frames 0 to 440 stay
    // silent, and 441 is the first with sound.
    EXPECT_EQ(record->firstBlockFrames, 1159);
    EXPECT_EQ(out[2 * 440], 0.0f);
    EXPECT_NE(out[2 * 441], 0.0f);
    aluAdvanceSource(&m_device, 1600);
    // The step is fixed point with 14 fraction bits: 0.91875 * 16384 = 15052.8, cut to 15052. Over
    // 1159 frames that makes 17445268, which is sample 1064 with a fraction of 12692. The silent
    // lead-in must not count towards the advance.
    const auto step = static_cast<uint32_t>(44100.0f * 1.0f / 48000.0f * 16384.0f);
    const uint64_t advanced = static_cast<uint64_t>(step) * 1159;
    EXPECT_EQ(record->sampleOffset, advanced >> 14);
    EXPECT_EQ(record->offsetFraction, advanced & 0x3FFF);
}

TEST_F(MixerTest, ALoopReturnsToTheBuffersStartFrame) {
    std::vector<int16_t> data(1000, 100);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, data.data(), 2000, 48000);
    LookupBuffer(m_context, static_cast<int32_t>(buffer))->startFrame = 100;
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(source, AL_LOOPING, 1);
    alSourcePlay(source);
    ALsource* record = Record(source);
    // From 990, 30 frames lead to 1020, which is 20 past the end of 1000. The overshoot is kept
    // and added to the start frame: 100 + 20 = 120.
    record->sampleOffset = 990;
    // No block is mixed in this test, so the values that the advance reads from the record are set
    // by hand: not a fresh start, and no Doppler shift.
    record->freshStart = 0;
    record->lastDopplerShift = 1.0f;
    aluAdvanceSource(&m_device, 30);
    EXPECT_EQ(record->sampleOffset, 120u);
    EXPECT_EQ(record->state, AL_PLAYING);
}

TEST_F(MixerTest, AQueueThatRunsOutStopsTheSource) {
    std::vector<int16_t> first(100, 1000), second(50, 2000);
    uint32_t buffers[2] = {Buffer(AL_FORMAT_MONO16, first.data(), 200, 48000),
                           Buffer(AL_FORMAT_MONO16, second.data(), 100, 48000)};
    uint32_t source = Source();
    alSourceQueueBuffers(source, 2, buffers);
    alSourcei(source, AL_NON_POSITIONAL, 1);
    alSourcePlay(source);
    // The block is longer than the 150 queued frames, so one call crosses the seam between the
    // buffers and also runs off the end of the queue.
    std::vector<float> out = Mix(200);
    ALsource* record = Record(source);
    EXPECT_EQ(record->state, AL_STOPPED);
    EXPECT_EQ(record->sampleOffset, 0u);
    EXPECT_EQ(record->currentBuffer, nullptr);
    EXPECT_EQ(record->buffersProcessed, 2);
    // Both pieces were heard, the second following the first without a gap; the frame at which
    // the data ran out is not counted.
    EXPECT_NEAR(out[2 * 50], 1000.0f / 32768.0f, 1e-6f);
    // Frame 120 is frame 20 of the second buffer, since the first one holds 100.
    EXPECT_NEAR(out[2 * 120], 2000.0f / 32768.0f, 1e-6f);
    EXPECT_EQ(out[2 * 149], 0.0f);
    EXPECT_EQ(out[2 * 160], 0.0f);
}

TEST_F(MixerTest, PanningOfASourceAtTheListenerAndStraightAhead) {
    // A bare record with default values, never registered with the context; calcSourceParams gets
    // everything else it needs as arguments.
    ALsource at;
    at.position[0] = at.position[1] = at.position[2] = 0.0f;
    SMixingParams params{};
    at.calcSourceParams(m_context, &m_device, 1.0f, &params, true);
    // At distance 0 there is no direction to pan by, so the result must be the centre and not a
    // division by zero.
    EXPECT_NEAR(params.gains[0], kInvSqrt2, 1e-6f);
    EXPECT_NEAR(params.gains[1], kInvSqrt2, 1e-6f);

    ALsource ahead;  // the listener looks down -z
    ahead.position[2] = -2.0f;
    // Model 0 switches distance attenuation off, leaving panning as the only influence on the
    // gains.
    ahead.distanceModel = 0;
    ahead.calcSourceParams(m_context, &m_device, 1.0f, &params, true);
    EXPECT_NEAR(params.gains[0], std::cos(M_PI / 4), 1e-6f);
    EXPECT_NEAR(params.gains[1], std::cos(M_PI / 4), 1e-6f);

    ALsource right;
    right.position[0] = 10.0f;
    right.distanceModel = 0;
    right.calcSourceParams(m_context, &m_device, 1.0f, &params, true);
    // A source fully to the right silences the left channel instead of just lowering it.
    EXPECT_NEAR(params.gains[0], 0.0f, 1e-6f);
    EXPECT_NEAR(params.gains[1], 1.0f, 1e-6f);
}

TEST_F(MixerTest, GainClampsAndDoppler) {
    ALsource source;
    // The minimum lies above the maximum on purpose. The expected 0.5 shows the order: the gain of
    // 1 is first cut to 0.2, then raised to 0.5, so the minimum wins.
    source.minGain = 0.5f;
    source.maxGain = 0.2f;
    source.nonPositional = 1;
    SMixingParams params{};
    source.calcSourceParams(m_context, &m_device, 1.0f, &params, true);
    EXPECT_FLOAT_EQ(params.gains[0], 0.5f);

    // Without Doppler a pitch of 2 doubles the step once.
    for (float factor : {0.0f, 1.0f}) {
        m_context->dopplerFactor = factor;
        ALsource moving;
        moving.position[2] = -10.0f;
        moving.velocity[2] = 100.0f;  // towards the listener
        // Each pass zeroes just one of the context's factor and the source's scale; either zero
        // alone must turn Doppler off.
        moving.dopplerScale = factor == 0.0f ? 1.0f : 0.0f;
        moving.pitch = 2.0f;
        moving.calcSourceParams(m_context, &m_device, 1.0f, &params, true);
        // params.pitch carries the Doppler shift alone. If it included the source's pitch of 2,
        // that pitch would be applied twice.
        EXPECT_FLOAT_EQ(params.pitch, 1.0f);
    }
    m_context->dopplerFactor = 1.0f;
    ALsource approaching;
    approaching.position[2] = -10.0f;
    // A tenth of the speed of sound, 343.3, towards the listener: the shift is 343.3 / 308.97,
    // about 1.111.
    approaching.velocity[2] = 34.33f;
    approaching.calcSourceParams(m_context, &m_device, 1.0f, &params, true);
    EXPECT_NEAR(params.pitch, 343.3f / (343.3f - 34.33f), 1e-4f);
}

TEST_F(MixerTest, ADoubleBufferIsReportedOnceAndStillAdvances) {
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    std::vector<double> samples(4800, 0.5);
    uint32_t buffer = Buffer(AL_FORMAT_MONO_DOUBLE, samples.data(), 4800 * 8, 48000);
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcePlay(source);
    std::vector<float> out = Mix(1000);
    // The second block meets the same unmixable buffer; the console text must still hold one line
    // after it.
    Mix(1000);
    for (float sample : out) ASSERT_EQ(sample, 0.0f);
    EXPECT_EQ(console.text, "no mixing function for 1 source channels 8 source bytes\n");
    // Playback time passes even though nothing is heard: two blocks of 1000 frames at equal rates.
    EXPECT_EQ(Record(source)->sampleOffset, 2000u);
}

TEST_F(MixerTest, AThousandHertzSineAt44100MeasuresAThousandHertzAt48000) {
    const std::vector<uint8_t> bytes = audiotest::Sine16(1000.0, 44100, 44100);
    uint32_t buffer = Buffer(AL_FORMAT_MONO16, bytes.data(), static_cast<int32_t>(bytes.size()), 44100);
    uint32_t source = Source();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(source, AL_NON_POSITIONAL, 1);
    alSourcePlay(source);
    std::vector<float> left;
    // 40 blocks of 1024 are 40960 output frames, less than the 48000 that one second of sound
    // fills, so the source does not run out during the measurement.
    for (int block = 0; block < 40; ++block) {
        std::vector<float> out = Mix(1024);
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    }
    // Upward zero crossings, placed between samples, over the whole second less the edges.
    std::vector<double> crossings;
    // Only upward crossings count, one for each period. The fraction comes from a straight line
    // between the two samples: from -0.2 to 0.6 it is -0.2 / -0.8 = 0.25.
    for (size_t i = 100; i + 1 < 40000; ++i) {
        if (left[i] < 0.0f && left[i + 1] >= 0.0f)
            crossings.push_back(static_cast<double>(i) + left[i] / (left[i] - left[i + 1]));
    }
    // Guards the front and back calls below and keeps the divisor from being zero; about 830
    // crossings are expected at 48 frames a period.
    ASSERT_GT(crossings.size(), 100u);
    // N crossings enclose N - 1 full periods.
    double periods = static_cast<double>(crossings.size() - 1);
    double frequency = periods * 48000.0 / (crossings.back() - crossings.front());
    // The tolerance leaves room for the truncated step: 15052 in place of 15052.8 lowers the tone
    // to about 999.95 Hz.
    EXPECT_NEAR(frequency, 1000.0, 1.0);
}

TEST_F(MixerTest, ChannelMappingTable) {
    struct Case {
        int outputs, channel, slot;
        float weight;
    };
    // A stereo source throughout. Down to one output each channel is halved, so two full-scale
    // channels can't exceed full scale together. With six outputs the left channel also feeds slot
    // 4 at full weight, and the right gives half to slot 2. Three outputs have no mapping and
    // yield 0.
    const Case cases[] = {{1, 0, 0, 0.5f}, {2, 0, 0, 1.0f}, {2, 0, 1, 0.0f}, {2, 1, 1, 1.0f},
                          {4, 0, 2, 1.0f}, {4, 1, 2, 0.0f}, {6, 0, 4, 1.0f}, {6, 1, 2, 0.5f},
                          {8, 0, 6, 1.0f}, {8, 1, 3, 0.5f}, {3, 0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(get_mix_gain(2, c.outputs, c.channel, c.slot), c.weight)
            << c.outputs << " " << c.slot;
    // A mono source reaches slot 5 of six at full weight, while four source channels into two
    // outputs give silence.
    EXPECT_FLOAT_EQ(get_mix_gain(1, 6, 0, 5), 1.0f);
    EXPECT_FLOAT_EQ(get_mix_gain(4, 2, 0, 0), 0.0f);
}

}  // namespace
