// The palette swap's cost: a frame of the menu room on the development data set, drawn through the
// palette shader (god_upper switches it on with the player's palette, as in the game), against the
// same frame drawn with the runner's plain shader (no god_upper, the palette's shader handle -1).
// Each frame is finished on the renderer before the next, so the shader's work is inside the
// measure. The table after the usual output gives nanoseconds per frame and the ratio.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/game.h"
#include "game/startup/startup.h"
#include "runner/builtins/shader_builtins.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "tests/support/play_harness.h"

namespace {
// Where the menu room draws its full-screen picture: black in the plain frame, the palette's
// darkest colour through the shader.
constexpr int32_t kProbeX = 2, kProbeY = 2;

// The game booted to the menu room once, drawing its frames.
struct Game {
    PlayHarness play;
    bool ready = false;
    Game() {
        play.DrawFrames();
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
    }
    // With god_upper in the room or without it, settled over a few frames; answers the probe's
    // colour.
    int32_t UsePalette(bool palette) {
        // The title menu switches the palette on in every frame it draws: the plain frames ask it
        // for no shader (-1, the runner's own).
        if (paletteShader.Kind() == VALUE_UNDEFINED) paletteShader = play.Global("Pal_Shader");
        play.SetGlobal("Pal_Shader", palette ? paletteShader : ZVRValue(-1));
        bool present = play.Find(game_objects::god_upper) != nullptr;
        if (palette && !present) {
            ZVRValue x(0), y(0), object(game_objects::god_upper);
            ZVRValue* args[] = {&x, &y, &object};
            ZVRValue id;
            vql_Script_instance_create(g_GlobalObjects.global, g_GlobalObjects.global, id, 3, args);
        }
        if (!palette && present) {
            CInstance* god = play.Find(game_objects::god_upper);
            ZVVQL_instance_destroy(god, god, 0, nullptr);
            ZVVQL_shader_reset();  // the shader stays set until something resets it
        }
        play.Step(3);
        return play.Pixel(kProbeX, kProbeY);
    }
    ZVRValue paletteShader;
};
Game& TheGame() {
    static Game game;
    return game;
}

void MenuFrames(benchmark::State& state, bool palette) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    int32_t probe = game.UsePalette(palette);
    if ((probe == 0) == palette)
        return BenchCannotRun(
            state, ("the frame is not drawn as this benchmark wants: " + std::to_string(probe)).c_str());
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}
void BM_MenuFramePalette(benchmark::State& state) {
    MenuFrames(state, true);
}
void BM_MenuFramePlain(benchmark::State& state) {
    MenuFrames(state, false);
}
BENCHMARK(BM_MenuFramePalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFramePlain)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"plain shader"},
        {{"the menu room's frame through the palette shader", "BM_MenuFramePalette", {"BM_MenuFramePlain"}}}};
    return table;
}
