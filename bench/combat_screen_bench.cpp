// A frame of the combat screen on the development data set in the play room: an encounter past its
// introduction card, planning its turn with three actions queued (the frame, the panel, the
// buttons, the wheel, the timeline and the turn display drawn, the presses tested), against a
// frame of the same room whose encounter is not set up (the reference: the room's own frame with
// nothing of the fight drawn). Each frame waits for the renderer to finish it. The table after the usual
// output gives nanoseconds per frame and the ratio.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "tests/game/combat_game.h"

namespace {

// The sheet the enemies carry (the data set's enemies have none).
constexpr int32_t kSheet = 0;

// The game in its play room, drawing its frames, with one encounter against enemy 1.
struct Screen {
    PlayHarness play;
    CInstance* encounter = nullptr;
    Screen() {
        play.DrawFrames();
        // A run started as a player starts one (seed 7, investigator 0, old god 4), ready for fights.
        if (!RunPlayer(play).StartRun(7, 0, 4) || !ReadyForFights(play)) return;
        play.SetGlobal("item_eq_name", ZVString("knife"));
        encounter = MakeEncounter(play, 1);
        if (encounter == nullptr) return;
        play.SetVar(encounter, "intro", ZVRValue(1));
        ZVVar(encounter, g_VAR_sprite_index) = kSheet;
        play.SetVar(encounter, "enemy_health", ZVRValue(1000));
        for (const char* code : {"ATK", "PREP", "+"})
            RunScript(vql_Script_newcombat_slot, encounter, {ZVString(code), ZVRValue(30)});
    }
};
Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void Frames(benchmark::State& state, bool fighting) {
    Screen& screen = TheScreen();
    if (screen.encounter == nullptr) return BenchCannotRun(state, "the encounter could not be set up");
    screen.play.SetVar(screen.encounter, "active", ZVRValue(fighting ? 1 : 0));
    screen.play.Step();
    for (auto _ : state) StepAndFinish(screen.play);
}

void BM_CombatScreenFrame(benchmark::State& state) {
    Frames(state, true);
}
void BM_PlayRoomFrame(benchmark::State& state) {
    Frames(state, false);
}

BENCHMARK(BM_CombatScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"play room"},
        {{"a combat-screen frame", "BM_CombatScreenFrame", {"BM_PlayRoomFrame"}}}};
    return table;
}
