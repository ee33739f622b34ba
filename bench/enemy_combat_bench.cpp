// A combat frame against a roster enemy on the development data set: the burning man, created by
// its object index as a deal creates it, with its three art layers drawn wavy, past its
// introduction card, planning its turn with three actions queued and the pointer resting on the
// wheel's attack (its tooltip and the timeline's preview of its cost), against the same frame with
// the layers drawn plain (the reference). Each frame is the game's Step and Draw and the runner's
// frame around them. The table after the usual output gives nanoseconds per frame and the ratio.
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/combat_game.h"

namespace {

// The sheet the enemies carry (the data set's enemies have none).
constexpr int32_t kSheet = 0;
// The wheel's attack cell on the offensive page, where the pointer rests.
constexpr int32_t kAttackX = 473, kAttackY = 215;

struct Fight {
    PlayHarness play;
    CInstance* encounter = nullptr;
    Fight() {
        play.DrawFrames();
        // A run started as a player starts one (seed 7, investigator 0, old god 4), ready for fights.
        if (!RunPlayer(play).StartRun(7, 0, 4) || !ReadyForFights(play)) return;
        play.SetGlobal("item_eq_name", ZVString("knife"));
        play.SetGlobal("wavy_ini", ZVRValue(1));
        encounter = CreateInstance(play, 0, 0, card_objects::nenm_042_burningman);
        if (encounter == nullptr) return;
        play.SetVar(encounter, "intro", ZVRValue(1));
        ZVVar(encounter, g_VAR_sprite_index) = kSheet;
        play.SetVar(encounter, "enemy_health", ZVRValue(1000));
        for (const char* code : {"ATK", "PREP", "+"})
            RunScript(vql_Script_newcombat_slot, encounter, {ZVString(code), ZVRValue(30)});
        play.MoveMouseInRoom(kAttackX, kAttackY);
    }
};
Fight& TheFight() {
    static Fight fight;
    return fight;
}

void Frames(benchmark::State& state, bool wavy) {
    Fight& fight = TheFight();
    if (fight.encounter == nullptr) return BenchCannotRun(state, "the encounter could not be set up");
    for (int k = 1; k <= 3; ++k) ZVVar(fight.encounter, g_VAR_wave)[k] = wavy;
    fight.play.Step();
    for (auto _ : state) fight.play.Step();
}

void BM_WavyEnemyFrame(benchmark::State& state) {
    Frames(state, true);
}
void BM_PlainEnemyFrame(benchmark::State& state) {
    Frames(state, false);
}

BENCHMARK(BM_WavyEnemyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainEnemyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per frame",
                                       {"the layers plain"},
                                       {{"three wavy layers", "BM_WavyEnemyFrame", {"BM_PlainEnemyFrame"}}}};
    return table;
}
