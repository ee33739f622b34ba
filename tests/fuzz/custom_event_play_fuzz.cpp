// Feeds arbitrary bytes to the game as a player's custom event file, played as a run meets it: the
// first byte is the player's (the option pressed, 1 to 3, and the die the deal leaves), the rest
// is custom/fuzzed.ovk. On the map card of a quick run's mystery, the school's deck deals the file
// (an investigation, its overlay and the deal), the card reads it, the option is pressed and then
// the continue, and the game plays on for a few dozen frames: whatever the outcome lines, card
// kinds, ending and triggers lead to (the map again, a triggered event, whose option and continue
// are pressed too, a custom enemy's fight, an ending). The oracle: no script error ends the game,
// and the run holds only finite numbers where a run counts. The run stays from input to input
// while the map card comes back; otherwise the next input starts a quick run again. The work of an
// input is bounded by the frames each stage may take.
#include <cstdint>
#include <filesystem>

#include "game/tables/card_objects.gen.h"
#include "tests/fuzz/custom_play.h"

namespace {

constexpr char kFuzzer[] = "custom_event_play_fuzz";
constexpr uint32_t kSeed = 7;
constexpr int kSchool = 2;
constexpr int kReadFrames = 10;  // from the deal to the file's read
constexpr int kPlayFrames = 40;  // after the continue
constexpr int kBackFrames = 90;  // for the map card to come back before the next input

bool Stands(const PlayHarness& play, int32_t object) {
    return play.Find(object) != nullptr;
}

// The map card open and taking presses, no card of this target's left over it.
bool OnMap(const PlayHarness& play) {
    if (!Stands(play, game_objects::o_card_map) || Number(play.Global("warstwa")) != 1) return false;
    for (int32_t object : {game_objects::evt_xxx_custom, game_objects::evt_xxx_custom_trigger,
                           game_objects::nenm_xxx_custom_ext, card_objects::o_quest_xxx_ending,
                           game_objects::o_investigating, game_objects::o_curtain_big})
        if (Stands(play, object)) return false;
    return true;
}

// The card's option `button` pressed once it has read its file, then its continue.
void PressThrough(PlayHarness& play, RunPlayer& player, CInstance* card, int button, int roll) {
    play.StepUntil([&] { return !play.Holds(card) || Number(play.Var(card, "active")) == 1; }, kReadFrames);
    if (!play.Holds(card) || Number(play.Var(card, "active")) != 1) return;
    play.SetVar(card, "roll", ZVRValue(roll));
    player.PressOption(card, button);
    if (play.Holds(card) && !play.GameEnded()) player.PressOption(card, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 16384) return 0;
    PlayHarness& play = BootedGame();
    RunPlayer player(play);
    if (play.StepUntil([&] { return OnMap(play); }, kBackFrames) < 0) {
        custom_play::FreshQuickRun(kFuzzer, play, player, kSeed);
        if (player.OpenMap() == nullptr)
            custom_play::Fail(kFuzzer, play, "the run did not open the map card");
    }
    const int button = 1 + data[0] % 3, roll = 1 + data[0] / 3 % 12;
    std::filesystem::create_directories(BootedSaveArea() + "custom");
    custom_play::WriteFile(BootedSaveArea() + "custom/fuzzed.ovk", data + 1, size - 1);
    play.Seed(kSeed);
    CInstance* card = player.Investigate(kSchool, std::string("fuzzed.ovk"));
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the deal ended the game");
    if (card == nullptr) return 0;
    PressThrough(play, player, card, button, roll);
    for (int frame = 0; frame < kPlayFrames && !play.GameEnded(); ++frame) {
        CInstance* triggered = play.Find(game_objects::evt_xxx_custom_trigger);
        if (triggered != nullptr && Number(play.Var(triggered, "active")) == 1)
            PressThrough(play, player, triggered, button, roll);
        play.Step();
    }
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the event ended the game");
    custom_play::CheckRun(kFuzzer, play);
    return 0;
}
