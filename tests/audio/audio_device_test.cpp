// The output devices on SDL's dummy and disk drivers, the null device when no output opens, and
// the capture device's downsampling.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "runner/platform/sdl/audio_device.h"
#include "tests/audio/audio_fixture.h"

namespace {

using audiotest::TempFolder;

// The SDL back end installed and a driver chosen for one test; the environment is put back after.
class SdlDeviceTest : public ::testing::Test {
protected:
    // The fixture's members have already saved the previous hooks when this runs. The driver name
    // is copied into a string because a later setenv may invalidate the pointer that getenv
    // returned.
    void SetUp() override {
        g_PlatformAudio.createOutput = CreateSDLAudioOutput;
        g_PlatformAudio.createCapture = CreateSDLAudioCapture;
        const char* driver = getenv("SDL_AUDIODRIVER");
        m_savedDriver = driver != nullptr ? driver : "";
    }
    // m_context doubles as the sign that a device is open; a test that closes the device itself
    // sets it to null to prevent a second close. The device is closed before the context it mixes
    // is freed.
    void TearDown() override {
        if (m_context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcCloseDevice(m_openDevice);
            alcFreeContext(m_context);
        }
        setenv("SDL_AUDIODRIVER", m_savedDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        FreeMixingBuffers();
    }

    // Opens the output device and a current context on it.
    ALCdevice_struct* Open() {
        m_openDevice = alcOpenDevice(nullptr);
        m_context = alcCreateContext(m_openDevice, nullptr);
        alcMakeContextCurrent(m_context);
        return m_openDevice;
    }

    // A looping, non-positional float sine on a new source.
    uint32_t PlaySine(float amplitude, int frames) {
        // The samples are kept in the fixture, so they outlive this call for as long as the source
        // loops.
        m_sine.resize(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            m_sine[static_cast<size_t>(i)] =
                amplitude * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / 48000.0));
        uint32_t buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes, four for each mono float frame. 48000 frames make one second and
        // 440 whole periods, so the loop joins without a click.
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, m_sine.data(), frames * 4, 48000);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(source, AL_LOOPING, 1);
        // Without this the source would be placed in space, and its level on each channel would no
        // longer be the plain amplitude that the disk test measures.
        alSourcei(source, AL_NON_POSITIONAL, 1);
        alSourcePlay(source);
        return source;
    }

    // Both globals are saved at construction and restored when the fixture is destroyed, which is
    // after TearDown has closed the device.
    ScopedValue<PlatformAudioHooks> m_hooks{g_PlatformAudio};
    ScopedValue<MixerState> m_mixer{g_MixerState};
    std::string m_savedDriver;
    ALCdevice_struct* m_openDevice = nullptr;
    ALCcontext_struct* m_context = nullptr;
    std::vector<float> m_sine;
};

uint32_t SampleOffset(uint32_t source) {
    int32_t offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return static_cast<uint32_t>(offset);
}

// Waits up to two seconds for a playing source to move.
bool Advances(uint32_t source) {
    uint32_t start = SampleOffset(source);
    // Returns at the first change, so a working device passes quickly. The comparison is for
    // difference and not for growth, since a looping source can wrap to a smaller offset.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (SampleOffset(source) != start) return true;
    }
    return false;
}

TEST_F(SdlDeviceTest, TheDummyDriverRunsTheRealDeviceInRealTime) {
    // SDL reads the driver name when its audio is started, so the variable must be set before
    // Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RecordingConsole console;
    ScopedValue<tagIConsole*> release(rel_csol, &console);
    ALCdevice_struct* device = Open();
    // The null device would also advance a source, so only the type and the silent console show
    // that SDL really opened an output.
    EXPECT_NE(dynamic_cast<ALCdevice_sdl*>(device), nullptr);
    EXPECT_EQ(console.text, "");
    EXPECT_EQ(device->format, AL_FORMAT_STEREO_FLOAT32);
    EXPECT_EQ(device->frequency, 48000);
    EXPECT_EQ(device->outputChannels, 2);
    uint32_t source = PlaySine(0.5f, 48000);
    EXPECT_TRUE(Advances(source));
}

TEST_F(SdlDeviceTest, TheDiskDriverWritesTheMix) {
    TempFolder folder;
    const std::string file = folder.Path("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ALCdevice_struct* device = Open();
    ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(device), nullptr);
    PlaySine(0.5f, 48000);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The device is closed here and not in TearDown, so that the output file is complete before it
    // is read.
    alcMakeContextCurrent(nullptr);
    alcCloseDevice(m_openDevice);
    alcFreeContext(m_context);
    m_context = nullptr;

    std::vector<uint8_t> bytes = audiotest::ReadFile(file);
    std::vector<float> samples(bytes.size() / 4);
    memcpy(samples.data(), bytes.data(), samples.size() * 4);
    // Silence written before the source started would lower the measured level, so counting begins
    // at the first non-zero sample.
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0.0f) ++first;
    ASSERT_GT(samples.size(), first + 9600) << "less than 0.1 s of sound was written";
    // A non-positional source of amplitude 0.5 at gain 1 on both channels: its RMS is 0.5 / sqrt 2.
    double sum = 0.0;
    size_t count = 0;
    // 9600 interleaved samples are 4800 stereo frames, or 44 whole periods of 440 Hz, so no
    // partial period disturbs the RMS. The expected value is about 0.354.
    for (size_t i = first; i < first + 9600; ++i, ++count)
        sum += static_cast<double>(samples[i]) * samples[i];
    EXPECT_NEAR(std::sqrt(sum / count), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(SdlDeviceTest, WithoutAnOutputTheNullDeviceTakesOverAndKeepsTime) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    RecordingConsole console;
    ScopedValue<tagIConsole*> release(rel_csol, &console);
    // Both consoles write into one recorder, so other messages may surround the expected one;
    // hence the search below in place of an exact comparison.
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    ALCdevice_struct* device = Open();
    ASSERT_NE(dynamic_cast<ALCdevice_null*>(device), nullptr);
    EXPECT_NE(
        console.text.find("Could not initialize audio output device.  Falling back to use dummy output.\n"),
        std::string::npos);
    EXPECT_EQ(device->frequency, 48000);
    EXPECT_EQ(device->updateSize, 1600);
    // The loop of 48000 frames is 30 blocks of 1600, so the offset stays a multiple of the block
    // size even after it wraps.
    uint32_t source = PlaySine(0.5f, 48000);
    EXPECT_TRUE(Advances(source));
    // Whole 1600-frame blocks only.
    EXPECT_EQ(SampleOffset(source) % 1600, 0u);
}

TEST(CaptureDevice, DownsamplesThreeToOne) {
    ALCdevice_capture_sdl device;
    device.OpenForTest(48000);
    EXPECT_FLOAT_EQ(device.m_ratio, 3.0f);
    device.m_bRecording = true;
    // The first output is the first sample alone. Each later one averages a pair and then averages
    // that with the third sample, which so weighs half: 300, 600, 900 give 450 and then 675. The
    // closing zeros do not show in the four outputs.
    std::vector<int16_t> captured = {300, 600, 900, 30, 60, 90, 1000, 2000, 3000, 0, 0, 0};
    device.Captured(captured.data(), static_cast<int>(captured.size()));
    EXPECT_EQ(device.getRecordingDataLen(), 4);
    int16_t out[4] = {};
    device.getRecordingData(out, 4);
    EXPECT_EQ(out[0], 300);
    EXPECT_EQ(out[1], ((300 + 600) / 2 + 900) / 2);
    EXPECT_EQ(out[2], ((30 + 60) / 2 + 90) / 2);
    EXPECT_EQ(out[3], ((1000 + 2000) / 2 + 3000) / 2);
    // 96000 bytes buffered read as 16000 samples.
    std::vector<int16_t> second(48000, 7);
    device.Captured(second.data(), static_cast<int>(second.size()));
    // The four samples read above have left the buffer, so only the new 48000 / 3 are counted.
    EXPECT_EQ(device.getRecordingDataLen(), 16000);
    device.closeRecording();
    // Closing drops whatever has not been read.
    EXPECT_EQ(device.getRecordingDataLen(), 0);
}

}  // namespace
