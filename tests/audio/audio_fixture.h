// Audio test support: a mixer context on a device that mixes only when the test asks, an output
// device that the test ticks by hand (the real output path, with the platform's callback called
// from the test), the audio engine started on it, and sound data made at test time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runner/audio/al_device.h"
#include "runner/audio/al_mixer.h"
#include "runner/audio/al_mixing.h"
#include "runner/audio/alut.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/audio/audio_props.h"
#include "runner/audio/audio_services.h"
#include "runner/audio/ogg_audio.h"
#include "runner/core/ref_string.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/platform/audio_output.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "tests/support/async_queue.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/audio_chunks.h"

namespace audiotest {

// A key's value in a ds_map (the maps audio events carry and the info builtins return), or null.
inline const RValue* MapValue(int32_t handle, const char* key) {
    CDS_Map* map = GetDsMap(handle);
    if (map == nullptr) return nullptr;
    RValue name;
    ZVSetString(&name, key);
    MapStore* store = map->Find(&name);
    FREE_RValue(&name);
    return store != nullptr ? &store->m_Value : nullptr;
}
// The text of a key ("<none>" when the map, the key or a text is missing) and its number (NaN).
inline std::string MapText(int32_t handle, const char* key) {
    const RValue* value = MapValue(handle, key);
    if (value == nullptr || value->Kind() != VALUE_STRING) return "<none>";
    return RefString_Text(value->pRefString);
}
inline double MapNumber(int32_t handle, const char* key) {
    const RValue* value = MapValue(handle, key);
    return value != nullptr && value->Kind() == VALUE_NUMBER ? value->val : std::nan("");
}

// Interleaved 16-bit samples of a sine, as little-endian bytes.
inline std::vector<uint8_t> Sine16(double frequency, int rate, int frames, int channels = 1,
                                   double amplitude = 0.5) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(frames) * channels * 2);
    for (int i = 0; i < frames; ++i) {
        auto value = static_cast<int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
        for (int c = 0; c < channels; ++c) {
            bytes.push_back(static_cast<uint8_t>(value & 0xFF));
            bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
        }
    }
    return bytes;
}

// A mixer context on a device that mixes only when Mix is called.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_device.format = AL_FORMAT_STEREO_FLOAT32;
        m_device.frequency = 48000;
        m_device.initPanning();
        m_context = alcCreateContext(&m_device, nullptr);
        alcMakeContextCurrent(m_context);
        alGetError();
    }
    void TearDown() override {
        alcMakeContextCurrent(nullptr);
        alcFreeContext(m_context);
        FreeMixingBuffers();
    }

    // One block of `frames` frames, then the advance; the device's output samples.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * channelsFromFormat(m_device.format));
        aluMixData(&m_device, out.data(), frames, true);
        aluAdvanceSource(&m_device, frames);
        return out;
    }

    uint32_t Source() {
        uint32_t name = 0;
        alGenSources(1, &name);
        return name;
    }
    uint32_t Buffer(int32_t format, const void* data, int32_t size, int32_t frequency) {
        uint32_t name = 0;
        alGenBuffers(1, &name);
        alBufferData(name, format, data, size, frequency);
        return name;
    }
    ALsource* Record(uint32_t name) { return LookupSource(m_context, static_cast<int32_t>(name)); }

    ScopedValue<MixerState> m_mixerState{g_MixerState};
    ALCdevice_struct m_device;
    ALCcontext_struct* m_context = nullptr;
};

// The platform output, ticked by hand: Render calls the mixer's callback as the platform's audio
// thread would.
class ManualOutput : public PlatformAudioOutput {
public:
    static ManualOutput* s_last;
    static PlatformAudioOutput* Create() {
        s_last = new ManualOutput();
        return s_last;
    }
    ~ManualOutput() override {
        if (s_last == this) s_last = nullptr;
    }
    bool Open(const PlatformAudioSpec&, Render render, void* user, PlatformAudioSpec* obtained) override {
        m_render = render;
        m_user = user;
        if (obtained != nullptr) *obtained = PlatformAudioSpec{48000, 2, 1024};
        return true;
    }
    bool Start() override { return true; }
    void Stop() override {}
    void Close() override { m_render = nullptr; }

    std::vector<float> Tick(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        if (m_render != nullptr) m_render(m_user, out.data(), frames);
        return out;
    }

private:
    Render m_render = nullptr;
    void* m_user = nullptr;
};
inline ManualOutput* ManualOutput::s_last = nullptr;

// The audio engine started on a hand-ticked output, with a hand-driven clock and the stand-in
// services recorded.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_PlatformAudio.createOutput = ManualOutput::Create;
        g_PlatformAudio.createCapture = nullptr;
        g_AudioChunks.useNewAudio = true;
        g_CommandLineOptions.noAudio = false;
        Timing_UseManualClock(true, m_now);
        g_AudioEngine.maxPlayingSounds = 127;
        g_MixerState.audioTimestamp = 0;
        g_MixerState.mixerTimestamp = 0;
        Audio_Init();
        m_output = ManualOutput::s_last;
    }
    void TearDown() override {
        Audio_Shutdown();
        g_AudioSpace.emitters.clear();
        g_AudioSpace.listener.reset();
        g_AudioSpace.globalListenerMask = 1;
        g_AudioSpace.falloffModel = 0;
        g_AudioGroups.Finalise();
        FreeAllAsyncRequests();
        FreeAllBuffers();
        FreeAllDataStructures();
        Timing_UseManualClock(false);
    }

    // A WAV sound held whole, added as the next asset; its asset index.
    int32_t AddWavSound(const std::string& name, const std::vector<uint8_t>& samples, int channels = 1,
                        int rate = 48000, int32_t group = 0) {
        m_images.push_back(
            std::make_unique<std::vector<uint8_t>>(gamedata::WavImage(channels, 16, rate, samples)));
        auto sound = std::make_unique<cAudio_Sound>();
        sound->m_group = group;
        sound->m_alBuffer = static_cast<int32_t>(alutCreateBufferFromFileImage(
            m_images.back()->data(), static_cast<int>(m_images.back()->size())));
        auto* copy = static_cast<char*>(MemoryManager::Alloc(name.size() + 1, __FILE__, __LINE__, false));
        memcpy(copy, name.c_str(), name.size() + 1);
        g_AudioEngine.sounds.push_back(std::move(sound));
        g_AudioEngine.soundNames.push_back(copy);
        return static_cast<int32_t>(g_AudioEngine.sounds.size() - 1);
    }
    // A second of a 440 Hz sine.
    int32_t AddTone(const std::string& name = "snd_tone") {
        return AddWavSound(name, Sine16(440, 48000, 48000));
    }

    // One frame of the game: the clock moves on by 1/60 s, the engine ticks, one block is mixed.
    std::vector<float> Frame(int frames = 800) {
        m_now += 16667;
        Timing_UseManualClock(true, m_now);
        Audio_Tick();
        return m_output != nullptr ? m_output->Tick(frames) : std::vector<float>();
    }
    ALsource* SourceOf(int32_t handle) {
        CNoise* voice = Audio_GetNoiseFromID(handle);
        return voice != nullptr
                   ? LookupSource(g_MixerState.currentContext, static_cast<int32_t>(Audio_SourceOf(voice)))
                   : nullptr;
    }

    ScopedValue<PlatformAudioHooks> m_hooks{g_PlatformAudio};
    ScopedValue<bool> m_newAudio{g_AudioChunks.useNewAudio};
    ScopedValue<bool> m_noAudio{g_CommandLineOptions.noAudio};
    ScopedValue<int32_t> m_perfFlags{g_CommandLineOptions.perfDisplayFlags};
    ManualOutput* m_output = nullptr;
    int64_t m_now = 1000000;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> m_images;
};

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/zv_audio_XXXXXX";
        char* made = mkdtemp(pattern);
        m_path = made != nullptr ? made : "/tmp";
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Root() const { return m_path; }

private:
    std::string m_path;
};

// The folder as the game folder and working directory while the object lives (the game file
// <folder>/game.ios); file names of the game folder are looked up there.
class GameFolderScope {
public:
    explicit GameFolderScope(const std::string& folder)
        : m_gameName(g_GamePaths.gameName), m_working(g_GamePaths.workingDirectory) {
        g_GamePaths.gameName = ZVStrDup((folder + "/game.ios").c_str());
        g_GamePaths.workingDirectory = ZVStrDup((folder + "/").c_str());
        g_Paths.initFilePathBuffer = false;
    }
    ~GameFolderScope() {
        ZVStrFree(g_GamePaths.gameName);
        ZVStrFree(g_GamePaths.workingDirectory);
        g_GamePaths.gameName = m_gameName;
        g_GamePaths.workingDirectory = m_working;
        g_Paths.initFilePathBuffer = false;
    }
    GameFolderScope(const GameFolderScope&) = delete;
    GameFolderScope& operator=(const GameFolderScope&) = delete;

private:
    char* m_gameName;
    char* m_working;
};

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// An Ogg Vorbis file encoded by oggenc from a 16-bit WAV of the samples; empty when oggenc is
// missing or fails.
inline std::vector<uint8_t> EncodeOgg(const TempFolder& folder, const std::string& name,
                                      const std::vector<uint8_t>& samples, int channels, int rate) {
    std::string wav = folder.Path(name + ".wav");
    std::string ogg = folder.Path(name + ".ogg");
    WriteFile(wav, gamedata::WavImage(channels, 16, rate, samples));
    std::string command = "oggenc -Q -q 4 -o '" + ogg + "' '" + wav + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return ReadFile(ogg);
}

}  // namespace audiotest
