// A fight's turn on the development data set in the play room: the 68 steps of a turn with eight
// queued actions (boosts, a preparation, a brace, a dodge, gestures), each resolved when the cursor
// passes its slot, against the 68 steps of the same encounter's turn with an empty queue (the
// reference: the timeline, the end of the turn and the enemy's blow without any action). The
// table after the usual output gives microseconds per turn and the ratio.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "tests/game/combat_game.h"

namespace {

const char* const kActions[] = {"+", "+", "PREP", "BRACE", "DODGE", "CLAP", "BOW", "+"};

// The game in its play room with one encounter against enemy 1, set up once.
struct Fight {
    PlayHarness play;
    CInstance* encounter = nullptr;
    Fight() {
        // A run started as a player starts one (seed 7, investigator 0, old god 4), ready for fights.
        if (!RunPlayer(play).StartRun(7, 0, 4) || !ReadyForFights(play)) return;
        encounter = MakeEncounter(play, 1);
    }
    // One turn: the queue filled (or not), launched and stepped to its end.
    void Turn(bool queued) {
        play.SetVar(encounter, "enemy_health", ZVRValue(1000));
        play.SetGlobal("body", ZVRValue(1000));
        if (queued)
            for (const char* code : kActions)
                RunScript(vql_Script_newcombat_slot, encounter, {ZVString(code), ZVRValue(20)});
        play.SetVar(encounter, "turn_active", ZVRValue(true));
        play.Step(68);
        // The effects and log lines a turn leaves (none of them ends by itself yet), so that every
        // turn starts from the same room.
        for (int32_t object :
             {game_objects::o_popup, game_objects::o_curtain_white, game_objects::o_splatter,
              game_objects::o_effect_bloodsplat, game_objects::o_curtain, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object)) Command_Destroy(instance);
    }
};

Fight& TheFight() {
    static Fight fight;
    return fight;
}

void Turns(benchmark::State& state, bool queued) {
    Fight& fight = TheFight();
    if (fight.encounter == nullptr) return BenchCannotRun(state, "the encounter could not be set up");
    fight.Turn(queued);
    if (ZVBool(fight.play.Var(fight.encounter, "turn_active")))
        return BenchCannotRun(state, "the turn did not end in 68 steps");
    for (auto _ : state) fight.Turn(queued);
}

void BM_TurnWithEightActions(benchmark::State& state) {
    Turns(state, true);
}
void BM_TurnWithEmptyQueue(benchmark::State& state) {
    Turns(state, false);
}

BENCHMARK(BM_TurnWithEightActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnWithEmptyQueue)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per turn",
        {"empty queue"},
        {{"a 68-step turn with eight queued actions", "BM_TurnWithEightActions", {"BM_TurnWithEmptyQueue"}}}};
    return table;
}
