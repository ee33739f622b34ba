// Mystery 16's map at its tenth visit, the field of 900 rain drops, on the development data set in
// a run started as a player starts one, drawing its frames:
// - a frame of the map with its rain drawn (every drop moved, thinned, topped up and drawn);
// - a frame of the map with the rain off, as the run leaves it;
// - the frame of the same room with no screen open (reference).
// Each frame waits for the renderer to finish what it sent (bench/support/game_bench.h) and is
// timed by the processor time of the whole process: the software rasteriser's threads draw most
// of the rain. The counter draws_a_frame gives the frame's glDrawArrays calls.
// The table after the usual output gives nanoseconds of processor time per frame and the ratios.
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "tests/game/run_fixture.h"

namespace {

constexpr int32_t kPaxMap = 169;  // o_pax_map
constexpr int kFieldVisit = 10;

struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;
    Game() {
        play.DrawFrames();
        ready = player.StartRun(7, 1, 4) && player.StartMystery(RunPlayer::kControllers[16]) != nullptr &&
                player.PassMysteryIntro() != nullptr;
    }
    void Destroy(int32_t object) {
        ZVRValue selector(object);
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &selector);
    }
    // The map opened anew at the tenth visit, its rain on or off; null when it did not open.
    CInstance* OpenField(bool rain) {
        Destroy(kPaxMap);
        play.SetGlobal("rain_trigger", ZVRValue(rain));
        play.SetGlobal("mystery_timer", ZVRValue(kFieldVisit));
        CInstance* map = player.ReturnToMysteryPlace();
        if (map == nullptr || map->i_objectindex != kPaxMap) return nullptr;
        play.Step(3);  // Alarm 1 has taken the rain's switch
        return map;
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void Field(benchmark::State& state, bool rain) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the mystery did not start");
    CInstance* map = game.OpenField(rain);
    if (map == nullptr) return BenchCannotRun(state, "the map did not open");
    if (Number(game.play.Var(map, "max_raindrops")) != 900)
        return BenchCannotRun(state, "not the 900-drop field");
    FramesInProcessTime(state, game.play);
}
void BM_FieldFrameWithRain(benchmark::State& state) {
    Field(state, true);
}
void BM_FieldFrame(benchmark::State& state) {
    Field(state, false);
}
void BM_RoomFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the mystery did not start");
    game.Destroy(kPaxMap);
    game.play.Step();
    FramesInProcessTime(state, game.play);
}

BENCHMARK(BM_FieldFrameWithRain)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns of processor time per frame",
        {"room frame"},
        {{"mystery 16's field, 900 drops drawn",
          "BM_FieldFrameWithRain/manual_time",
          {"BM_RoomFrame/manual_time"}},
         {"mystery 16's field, rain off", "BM_FieldFrame/manual_time", {"BM_RoomFrame/manual_time"}}}};
    return table;
}
