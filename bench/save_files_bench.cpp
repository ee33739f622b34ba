// The save area's documents and buffers against their references, in one run:
// - ini_open of a 500-key file, a read of every key through ini_read_string, and ini_close,
//   against libinih parsing the same file into a hash map and 500 look-ups in it (items: keys);
// - typed writes of 32-bit floats into a buffer against memcpy of each float into a byte array,
//   in a loop the compiler is free to vectorise and through one call per value (items: values);
// - buffer_compress of 1 MiB against zlib's compress2 at the same (default) level (items: bytes).
#include <benchmark/benchmark.h>
#include <ini.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/builtins/file_builtins.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"

namespace {

constexpr int kSections = 20;
constexpr int kKeysPerSection = 25;

// A game folder and a save area under a temporary folder, with the ini file in the save area.
struct IniFixture {
    IniFixture() {
        char pattern[] = "/tmp/zv_bench_XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/game");
        setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
        g_GamePaths.gameName = ZVStrDup((root + "/game/game.ios").c_str());
        g_GamePaths.workingDirectory = ZVStrDup((root + "/game/").c_str());
        g_Paths.initFilePathBuffer = false;
        std::string save = GetSavePrePend();
        std::filesystem::create_directories(save);
        path = save + "bench.ini";
        std::ofstream file(path, std::ios::binary);
        for (int s = 0; s < kSections; ++s) {
            file << "[section" << s << "]\n";
            for (int k = 0; k < kKeysPerSection; ++k) {
                file << "key" << k << "=\"value " << s * 100 + k << " of the save\"\n";
                sections.push_back("section" + std::to_string(s));
                keys.push_back("key" + std::to_string(k));
            }
        }
    }
    ~IniFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
    std::string path;
    std::vector<std::string> sections;
    std::vector<std::string> keys;
};

IniFixture& Fixture() {
    static IniFixture fixture;
    return fixture;
}

void BM_IniEngine(benchmark::State& state) {
    IniFixture& fixture = Fixture();
    const size_t reads = fixture.keys.size();
    // Arguments built once: section, key and default of each read, and the file name.
    std::vector<RValue> args(reads * 3);
    for (size_t i = 0; i < reads; ++i) {
        for (int a = 0; a < 3; ++a) RValue_SetUndefined(&args[i * 3 + a]);
        ZVCreateString(&args[i * 3], fixture.sections[i].c_str());
        ZVCreateString(&args[i * 3 + 1], fixture.keys[i].c_str());
        ZVCreateString(&args[i * 3 + 2], "");
    }
    RValue name;
    RValue_SetUndefined(&name);
    ZVCreateString(&name, "bench.ini");
    RValue result;
    RValue_SetUndefined(&result);
    for (auto _ : state) {
        F_IniOpen(result, nullptr, nullptr, 1, &name);
        for (size_t i = 0; i < reads; ++i) {
            F_IniReadString(result, nullptr, nullptr, 3, &args[i * 3]);
            benchmark::DoNotOptimize(result.pRefString);
            FREE_RValue(&result);
        }
        F_IniClose(result, nullptr, nullptr, 0, nullptr);
        FREE_RValue(&result);
    }
    for (RValue& arg : args) FREE_RValue(&arg);
    FREE_RValue(&name);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(reads));
}

void BM_IniInih(benchmark::State& state) {
    IniFixture& fixture = Fixture();
    const size_t reads = fixture.keys.size();
    using Table = std::unordered_map<std::string, std::string>;
    auto handler = [](void* user, const char* section, const char* key, const char* value) -> int {
        std::string name = section;
        name += '\0';
        name += key;
        (*static_cast<Table*>(user))[std::move(name)] = value;
        return 1;
    };
    std::vector<std::string> lookups;
    for (size_t i = 0; i < reads; ++i) lookups.push_back(fixture.sections[i] + '\0' + fixture.keys[i]);
    for (auto _ : state) {
        Table table;
        if (ini_parse(fixture.path.c_str(), handler, &table) != 0) BenchCannotRun(state, "inih failed");
        for (const std::string& lookup : lookups) {
            auto found = table.find(lookup);
            benchmark::DoNotOptimize(found != table.end() ? found->second.c_str() : "");
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(reads));
}

constexpr int32_t kValues = 4096;

void BM_BufferWriteEngine(benchmark::State& state) {
    Buffer_Standard buffer(kValues * 4, eBuffer_Format_Fixed, 4);
    RValue value;
    RValue_SetUndefined(&value);
    value.kind = VALUE_NUMBER;
    for (auto _ : state) {
        buffer.Seek(eBuffer_Start, 0);
        for (int32_t i = 0; i < kValues; ++i) {
            value.val = i * 0.5;
            buffer.Write(eBuffer_F32, &value);
        }
        benchmark::DoNotOptimize(buffer.m_pData);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_BufferWriteMemcpy(benchmark::State& state) {
    std::vector<uint8_t> bytes(kValues * 4);
    // Read through a volatile-free opaque value so the loop cannot be folded into constants.
    double step = 0.5;
    benchmark::DoNotOptimize(step);
    for (auto _ : state) {
        for (int32_t i = 0; i < kValues; ++i) {
            auto number = static_cast<float>(i * step);
            memcpy(bytes.data() + static_cast<size_t>(i) * 4, &number, 4);
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

// The same stores, each through a call the compiler may not inline or merge: what one script
// call per value costs at the least.
[[gnu::noinline]] void PutFloat(uint8_t* bytes, size_t at, double value) {
    auto number = static_cast<float>(value);
    memcpy(bytes + at, &number, 4);
    asm volatile("" : : "r"(bytes) : "memory");
}

void BM_BufferWriteMemcpyCall(benchmark::State& state) {
    std::vector<uint8_t> bytes(kValues * 4);
    for (auto _ : state) {
        for (int32_t i = 0; i < kValues; ++i) PutFloat(bytes.data(), static_cast<size_t>(i) * 4, i * 0.5);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

// 1 MiB of game-like text: records with repeating words and changing numbers.
const std::vector<uint8_t>& CompressInput() {
    static const std::vector<uint8_t> bytes = [] {
        std::string text;
        for (int i = 0; text.size() < (1u << 20); ++i) {
            text += "{\"card\":" + std::to_string(i * 7919 % 100003) + ",\"name\":\"item " +
                    std::to_string(i) + "\",\"gold\":" + std::to_string(i % 977) + "}\n";
        }
        text.resize(1u << 20);
        return std::vector<uint8_t>(text.begin(), text.end());
    }();
    return bytes;
}

void BM_CompressEngine(benchmark::State& state) {
    const std::vector<uint8_t>& input = CompressInput();
    Buffer_Standard buffer(static_cast<int32_t>(input.size()), eBuffer_Format_Fixed, 1);
    memcpy(buffer.m_pData, input.data(), input.size());
    buffer.m_UsedSize = static_cast<int32_t>(input.size());
    for (auto _ : state) {
        uint32_t length = 0;
        uint8_t* compressed = buffer.Compress(0, static_cast<int32_t>(input.size()), length);
        benchmark::DoNotOptimize(compressed);
        MemoryManager::Free(compressed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_CompressZlib(benchmark::State& state) {
    const std::vector<uint8_t>& input = CompressInput();
    std::vector<uint8_t> output(compressBound(static_cast<uLong>(input.size())));
    for (auto _ : state) {
        uLongf length = output.size();
        compress2(output.data(), &length, input.data(), static_cast<uLong>(input.size()),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

BENCHMARK(BM_IniEngine);
BENCHMARK(BM_IniInih);
BENCHMARK(BM_BufferWriteEngine);
BENCHMARK(BM_BufferWriteMemcpy);
BENCHMARK(BM_BufferWriteMemcpyCall);
BENCHMARK(BM_CompressEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressZlib)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"reference", "memcpy per call"},
        {{"ini open, 500 reads, close (libinih)", "BM_IniEngine", {"BM_IniInih", ""}},
         {"typed f32 buffer write (memcpy)",
          "BM_BufferWriteEngine",
          {"BM_BufferWriteMemcpy", "BM_BufferWriteMemcpyCall"}},
         {"buffer_compress (compress2)", "BM_CompressEngine", {"BM_CompressZlib", ""}}}};
    return table;
}
