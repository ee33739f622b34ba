// Feeds arbitrary bytes to the game as a player's custom enemy file, fought as a run meets it: the
// first byte is the player's (which of the fight's buttons the presses take), the rest is
// custom/fuzzed.ovk. A quick run's downtown deck deals the file as its next enemy, the fight reads
// it in its next step and sets itself up, and the fight plays a few dozen frames, a button the
// last frame drew pressed every few frames. The oracle: no script error ends the game, the fight's
// health, power and damage and the run's numbers are finite. Each input starts from a quick run
// of its own; the work of an input is bounded by the frames each stage may take.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/fuzz/custom_play.h"

namespace {

constexpr char kFuzzer[] = "custom_enemy_fight_fuzz";
constexpr uint32_t kSeed = 7;
constexpr int kFightFrames = 48;
constexpr int kPressEvery = 8;

void CheckFight(const PlayHarness& play, CInstance* fight) {
    if (!play.Holds(fight)) return;
    for (const char* name : {"enemy_health", "enemy_power", "temp_damage"}) {
        ZVRValue value = play.Var(fight, name);
        if (value.Kind() == VALUE_NUMBER && !std::isfinite(Number(value))) {
            fprintf(stderr, "%s: the fight's %s is not finite\n", kFuzzer, name);
            abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 16384) return 0;
    PlayHarness& play = BootedGame();
    RunPlayer player(play);
    std::filesystem::create_directories(BootedSaveArea() + "custom");
    custom_play::WriteFile(BootedSaveArea() + "custom/fuzzed.ovk", data + 1, size - 1);
    custom_play::FreshQuickRun(kFuzzer, play, player, kSeed);
    CInstance* fight = player.Fight(std::string("fuzzed.ovk"));
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the deal ended the game");
    if (fight == nullptr) return 0;
    for (int frame = 1; frame <= kFightFrames && !play.GameEnded(); ++frame) {
        play.Step();
        if (frame % kPressEvery != 0) continue;
        std::vector<CInstance*> targets = play.Instances(game_objects::obj_clickable);
        if (targets.empty()) continue;
        const std::string id =
            Text(play.Var(targets[(data[0] + frame / kPressEvery) % targets.size()], "strin"));
        if (std::optional<RunPlayer::Rect> button = player.Button(id))
            player.PressAt(button->CentreX(), button->CentreY());
        CheckFight(play, fight);
    }
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the fight ended the game");
    CheckFight(play, fight);
    custom_play::CheckRun(kFuzzer, play);
    return 0;
}
