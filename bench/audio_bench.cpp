// Audio: mixing 128 voices into 48 kHz stereo, and decoding Ogg streams.
//
// Mixing: 128 looping 16-bit mono voices at 44100 Hz (resampled) or 48000 Hz, each placed in
// space (distance model, panning), mixed into 48000 Hz stereo in blocks of 1024 frames on one
// core; items are output
// frames. Reference "floor": the same 128 voices added into the stereo block with a fixed gain per
// channel, without resampling, attenuation or ramps. The counter x_realtime is how many times
// faster than real time the engine mixes.
//
// Ogg: 8 streams of the same 10-second stereo file decoded concurrently by the engine's decode
// threads (ov_read into the stream halves, handed to the mixer's buffers and queued, and mixed as
// the output consumes them), against a single-threaded ov_read loop over the same bytes, stream
// after stream. Both measure the process CPU time spent; items are decoded frames. The file is
// made with oggenc at start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/audio/al_device.h"
#include "runner/audio/al_mixer.h"
#include "runner/audio/al_mixing.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/audio_output.h"
#include "runner/platform/runner_options.h"

namespace {

constexpr int kVoices = 128;
constexpr int kBlock = 1024;
constexpr int kDeviceRate = 48000;
constexpr int kSourceRate = 44100;
constexpr int kStreams = 8;

std::vector<int16_t> Tone(double frequency, int frames, int channels) {
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * frequency * (c + 1) * i / kSourceRate));
    }
    return samples;
}

// A context with 128 playing voices on a device that mixes when asked.
struct MixScene {
    ALCdevice_struct device;
    ALCcontext_struct* context = nullptr;
    std::vector<std::vector<int16_t>> data;

    explicit MixScene(int rate) {
        device.format = AL_FORMAT_STEREO_FLOAT32;
        device.frequency = kDeviceRate;
        device.initPanning();
        context = alcCreateContext(&device, nullptr);
        alcMakeContextCurrent(context);
        for (int v = 0; v < kVoices; ++v) {
            data.push_back(Tone(220.0 + v * 3.0, rate, 1));
            uint32_t buffer = 0, source = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, data.back().data(), rate * 2, rate);
            alGenSources(1, &source);
            alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
            alSourcei(source, AL_LOOPING, 1);
            alSource3f(source, AL_POSITION, static_cast<float>(v % 16) - 8.0f, 0.0f,
                       -static_cast<float>(v / 16) - 1.0f);
            alSourcef(source, AL_GAIN, 0.5f + 0.003f * v);
            alSourcePlay(source);
        }
    }
    ~MixScene() {
        alcMakeContextCurrent(nullptr);
        alcFreeContext(context);
        FreeMixingBuffers();
    }
};

// The voices' rate is the argument: 44100 (resampled) or 48000 (one source frame per output frame).
void BM_Mix128Engine(benchmark::State& state) {
    MixScene scene(static_cast<int>(state.range(0)));
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        aluMixData(&scene.device, out.data(), kBlock, true);
        aluAdvanceSource(&scene.device, kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock / kDeviceRate, benchmark::Counter::kIsRate);
}

void BM_Mix128Floor(benchmark::State& state) {
    std::vector<std::vector<int16_t>> data;
    for (int v = 0; v < kVoices; ++v) data.push_back(Tone(220.0 + v * 3.0, kSourceRate, 1));
    std::vector<float> out(kBlock * 2);
    size_t offset = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            const int16_t* in = data[static_cast<size_t>(v)].data() + offset;
            const float left = 0.4f + 0.001f * v, right = 0.6f - 0.001f * v;
            for (int k = 0; k < kBlock; ++k) {
                float s = static_cast<float>(in[k]) * (1.0f / 32768.0f);
                out[2 * k] += s * left;
                out[2 * k + 1] += s * right;
            }
        }
        offset = (offset + kBlock) % (kSourceRate - kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// The Ogg file of the benchmark, made once with oggenc; empty without oggenc.
const std::vector<uint8_t>& OggFile() {
    static const std::vector<uint8_t> file = [] {
        std::vector<int16_t> samples = Tone(330.0, kSourceRate * 10, 2);
        const std::string wav = "/tmp/zv_audio_bench.wav", ogg = "/tmp/zv_audio_bench.ogg";
        {
            std::ofstream out(wav, std::ios::binary);
            auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
            auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
            const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
            out.write("RIFF", 4);
            put32(36 + bytes);
            out.write("WAVEfmt ", 8);
            put32(16);
            put16(1);
            put16(2);
            put32(kSourceRate);
            put32(kSourceRate * 4);
            put16(4);
            put16(16);
            out.write("data", 4);
            put32(bytes);
            out.write(reinterpret_cast<const char*>(samples.data()), bytes);
        }
        std::vector<uint8_t> bytes;
        if (std::system(("oggenc -Q -q 4 -o " + ogg + " " + wav + " 2>/dev/null").c_str()) == 0) {
            std::ifstream in(ogg, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::remove(wav.c_str());
        std::remove(ogg.c_str());
        return bytes;
    }();
    return file;
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_OggBareLoop(benchmark::State& state) {
    const std::vector<uint8_t>& file = OggFile();
    if (file.empty()) {
        BenchCannotRun(state, "oggenc is not installed");
        return;
    }
    std::vector<char> half(kOggHalfBytes);
    int64_t frames = 0;
    for (auto _ : state) {
        double start = ProcessSeconds();
        for (int s = 0; s < kStreams; ++s) {
            SOggChannel channel;
            channel.data = file.data();
            channel.dataLength = static_cast<int64_t>(file.size());
            ov_open_callbacks(&channel, &channel.decoder, nullptr, 0, Ogg_ov_callbacks);
            channel.decoderOpen = true;
            int bitstream = 0;
            long got = 0;
            int filled = 0;
            while ((got = ov_read(&channel.decoder, half.data() + filled, kOggHalfBytes - filled,
                                  &bitstream)) > 0) {
                filled += static_cast<int>(got);
                frames += got / 4;
                if (filled == kOggHalfBytes) filled = 0;
            }
        }
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.SetItemsProcessed(frames);
}

// The engine with a platform output that never calls back: the benchmark moves the sources on.
class SilentOutput : public PlatformAudioOutput {
public:
    bool Open(const PlatformAudioSpec&, Render, void*, PlatformAudioSpec* obtained) override {
        *obtained = PlatformAudioSpec{kDeviceRate, 2, kBlock};
        return true;
    }
    bool Start() override { return true; }
    void Stop() override {}
    void Close() override {}
};

void BM_OggEngineStreams(benchmark::State& state) {
    const std::vector<uint8_t>& file = OggFile();
    if (file.empty()) {
        BenchCannotRun(state, "oggenc is not installed");
        return;
    }
    g_PlatformAudio.createOutput = [] { return static_cast<PlatformAudioOutput*>(new SilentOutput()); };
    g_AudioChunks.useNewAudio = true;
    g_CommandLineOptions.noAudio = false;
    Audio_Init();
    for (int s = 0; s < kStreams; ++s) {
        auto sound = std::make_unique<cAudio_Sound>();
        sound->m_bCompressed = true;
        sound->m_pCompressedData = file.data();
        sound->m_compressedLength = static_cast<int32_t>(file.size());
        g_AudioEngine.sounds.push_back(std::move(sound));
        g_AudioEngine.soundNames.push_back(nullptr);
    }
    ALCdevice_struct* device = alcGetContextsDevice(alcGetCurrentContext());
    std::vector<float> block(4096 * 2);
    int64_t frames = 0;
    for (auto _ : state) {
        double start = ProcessSeconds();
        std::vector<int32_t> handles;
        for (int s = 0; s < kStreams; ++s) {
            AudioPlaybackProperties request(s, 1.0, false);
            handles.push_back(Audio_PlaySound(request));
        }
        bool running = true;
        while (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            aluMixData(device, block.data(), 4096, true);
            aluAdvanceSource(device, 4096);
            Audio_Tick();
            running = false;
            for (int32_t handle : handles) running = running || Audio_GetNoiseFromID(handle) != nullptr;
        }
        frames += static_cast<int64_t>(kStreams) * kSourceRate * 10;
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.SetItemsProcessed(frames);
    Audio_Shutdown();
}

}  // namespace

BENCHMARK(BM_Mix128Engine)->Arg(kSourceRate)->Arg(kDeviceRate);
BENCHMARK(BM_Mix128Floor);
BENCHMARK(BM_OggEngineStreams)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OggBareLoop)->UseManualTime()->Iterations(3);

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"reference"},
        {{"mix 128 voices at 44.1 kHz (reference: floor)", "BM_Mix128Engine/44100", {"BM_Mix128Floor"}},
         {"mix 128 voices at 48 kHz (reference: floor)", "BM_Mix128Engine/48000", {"BM_Mix128Floor"}},
         {"decode 8 Ogg streams (reference: bare ov_read)",
          "BM_OggEngineStreams/iterations:3/manual_time",
          {"BM_OggBareLoop/iterations:3/manual_time"}}}};
    return table;
}
