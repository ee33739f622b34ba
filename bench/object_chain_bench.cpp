// Reading an object chunk whose objects form one parent chain (5,000 and 20,000 deep; the root has
// Create and Draw events, every link a Step of its own), against the same records without parents
// (the reference: the same reading, nothing to inherit) in the same run. Each object inherits from
// its parent's merged events alone, parents first, so the chain costs about what the flat objects
// cost and the ratio stays flat as the chain grows; walking every ancestor for every object made
// it grow with the chain's length (minutes for a chain of 50,000).
//
// A table of nanoseconds per object for the chain and the flat objects, and the chain/flat ratio,
// follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/object_definition.h"
#include "runner/platform/console.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/hostile_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"

namespace {

constexpr int kVersion = 14;

// The file of `depth` objects, chained or not, written once per shape.
const std::vector<uint8_t>& ObjectFile(int depth, bool chained) {
    static std::map<std::pair<int, bool>, std::vector<uint8_t>> files;
    std::vector<uint8_t>& file = files[{depth, chained}];
    if (!file.empty()) return file;
    std::vector<gamedata::ObjectRecord> objects =
        gamedata::ParentChain(static_cast<uint32_t>(depth), {{EVENT_STEP, 0, 2}}, EVENT_DRAW + 1);
    objects[0].events = {{EVENT_CREATE, 0, 1}, {EVENT_DRAW, 0, 3}};
    if (!chained) {
        for (gamedata::ObjectRecord& object : objects) object.parent = -1;
    }
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = kVersion;
    gamedata::WriteGen8(writer, header);
    gamedata::WriteObjt(writer, objects, kVersion);
    file = writer.Finish();
    return file;
}

void LoadObjects(benchmark::State& state, bool chained) {
    int depth = static_cast<int>(state.range(0));
    std::vector<uint8_t> file = ObjectFile(depth, chained);
    tagIConsole* release = rel_csol;
    DummyConsole quiet;
    rel_csol = &quiet;
    g_GameHeader.wadVersion = kVersion;
    GameData_SetFile(file.data(), static_cast<uint32_t>(file.size()));
    GameDataChunk objectChunk;
    uint32_t offset = 8;
    for (GameDataChunk chunk; g_GameData.NextChunk(offset, chunk);) {
        if (chunk.tag == ChunkTag("OBJT")) objectChunk = chunk;
    }
    for (auto _ : state) {
        Object_Init();
        GameData_SetFile(file.data(), static_cast<uint32_t>(file.size()));
        if (!Object_Load(objectChunk)) BenchCannotRun(state, GameData_Error());
    }
    Object_Init();
    GameData_SetFile(nullptr, 0);
    rel_csol = release;
    state.SetItemsProcessed(state.iterations() * depth);
}

void BM_LoadChain(benchmark::State& state) {
    LoadObjects(state, true);
}
BENCHMARK(BM_LoadChain)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LoadFlat(benchmark::State& state) {
    LoadObjects(state, false);
}
BENCHMARK(BM_LoadFlat)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per object",
                                       {"flat"},
                                       {{"chain of 5,000", "BM_LoadChain/5000", {"BM_LoadFlat/5000"}},
                                        {"chain of 20,000", "BM_LoadChain/20000", {"BM_LoadFlat/20000"}}}};
    return table;
}
