// Feeds arbitrary bytes to the game as a player's custom mystery file, played as a player plays
// one: the bytes are mystery/fuzzed.ovk, beside a small picture the file may name. The game
// restarts and the title's scan reads the file into its row of the custom mysteries' record; a
// quick run goes home, opens the apartment's page of custom mysteries and presses the file's row,
// whose controller sets the mystery up; its intro pages are turned and "start" opens its place,
// the map card, which plays a few dozen frames. The oracle: no script error ends the game, and the
// run's numbers are finite. Each input starts from a restart of its own; the work of an input is
// bounded by the frames each stage may take.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "tests/fuzz/custom_play.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

constexpr char kFuzzer[] = "custom_mystery_play_fuzz";
constexpr uint32_t kSeed = 11;
constexpr int kPageFrames = 30;  // for the page of custom mysteries and its row
constexpr int kMapFrames = 40;

// The mystery folder, with the picture a.png beside the file.
std::string Folder() {
    const std::string folder = BootedSaveArea() + "mystery/";
    if (!std::filesystem::exists(folder + "a.png")) {
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> rgba(4 * 4 * 4, 200);
        std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), 4, 4);
        custom_play::WriteFile(folder + "a.png", png.data(), png.size());
    }
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    PlayHarness& play = BootedGame();
    RunPlayer player(play);
    custom_play::WriteFile(Folder() + "fuzzed.ovk", data, size);
    custom_play::FreshQuickRun(kFuzzer, play, player, kSeed);
    if (player.OpenApartment() == nullptr || !player.PressButton("custommystery"))
        custom_play::Fail(kFuzzer, play, "the apartment did not open its custom mysteries");
    play.StepUntil([&] { return player.Button("mystery01").has_value(); }, kPageFrames);
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the page of custom mysteries ended the game");
    if (!player.Button("mystery01").has_value()) return 0;  // the scan took no row of the file
    player.PressButton("mystery01");
    play.StepUntil([&] { return play.Find(card_objects::o_quest_xxx_custom) != nullptr; }, kPageFrames);
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the mystery's start ended the game");
    if (play.Find(card_objects::o_quest_xxx_custom) == nullptr) return 0;
    custom_play::CheckRun(kFuzzer, play);
    player.PassMysteryIntro();
    for (int frame = 0; frame < kMapFrames && !play.GameEnded(); ++frame) play.Step();
    if (play.GameEnded()) custom_play::Fail(kFuzzer, play, "the mystery's map card ended the game");
    custom_play::CheckRun(kFuzzer, play);
    return 0;
}
