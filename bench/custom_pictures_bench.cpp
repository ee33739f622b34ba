// Custom content's pictures on the development data set: entering the title menu (its Create
// event runs the custom-content loader) with a character file that names one 8192 x 8192 picture
// (a 260 KB file) for all its sixteen pictures, and one naming the largest picture a custom
// picture may be (4096 x 4096), against the same character naming no picture (an entry after the
// first, its files unchanged, and the first entry, with no picture held); and a custom
// event's picture previewed again, against the preview of the same event without one.
// The table after the usual output gives microseconds per entry and per preview and the ratios;
// after the table, the decoded bytes the custom pictures hold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/frontmenu/frontmenu.h"
#include "game/modloader/custom_pictures.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "tests/game/custom_picture_files.h"
#include "tests/support/play_harness.h"

namespace {

using custom_picture_files::CharacterNaming;
using custom_picture_files::SolidPicture;

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The game booted to the menu with the character file naming `picture` (or none) for all its
// pictures, and two custom events, one with a 1024 x 1024 picture.
struct Game {
    PlayHarness play;
    bool ready = false;
    CInstance* menu = nullptr;
    explicit Game(const std::string& picture) {
        std::filesystem::path save = play.SaveFolder();
        PlayHarness::WriteSave(save.string(), {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        Write(save / "character" / "big.png", SolidPicture(8192, 8192, 90));
        Write(save / "character" / "edge.png", SolidPicture(4096, 4096, 90));
        Write(save / "character" / "big.ovk", CharacterNaming(picture));
        Write(save / "custom" / "scene.png", SolidPicture(1024, 1024, 90));
        PlayHarness::WriteCustomContent(save.string(), "", "pictured",
                                        {{"event", {{"name", "Scene"}, {"image", "scene.png"}}}});
        PlayHarness::WriteCustomContent(save.string(), "", "plain", {{"event", {{"name", "Scene"}}}});
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        menu = play.Find(game_objects::omenu_front);
        ready = ready && menu != nullptr;
    }
};
Game& TheGame(const std::string& picture) {
    // The last one made ends with the benchmarks (its rooms and data freed before the leak check).
    static std::unique_ptr<Game> game;
    [[maybe_unused]] static const bool ended = (BenchAtEnd([] { game.reset(); }), true);
    static std::string made;
    if (game == nullptr || made != picture) {
        game.reset();
        game = std::make_unique<Game>(picture);
        made = picture;
    }
    return *game;
}

void Preview(Game& game, const char* file) {
    ZVRValue name = ZVString(file);
    ZVRValue* args[] = {&name};
    ZVRValue result;
    vql_Script_customevent_init(game.menu, game.menu, result, 1, args);
}

void BM_MenuEntryWithTheSixteenPictureCharacter(benchmark::State& state) {
    Game& game = TheGame("big.png");
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
    state.counters["picture_bytes"] = static_cast<double>(game_custom::CustomPictureBytes());
}
// The largest picture a custom picture may be (4096 x 4096), named for all sixteen: decoded once
// for each way of loading that the budget holds, at each entry.
void BM_MenuEntryWithTheLargestAllowedPictureSixteenTimes(benchmark::State& state) {
    Game& game = TheGame("edge.png");
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
    state.counters["picture_bytes"] = static_cast<double>(game_custom::CustomPictureBytes());
}
// The same as the first entry meets it: no picture of the character held yet.
void BM_FirstMenuEntryWithTheLargestAllowedPictureSixteenTimes(benchmark::State& state) {
    Game& game = TheGame("edge.png");
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) {
        state.PauseTiming();
        game_custom::FreeCustomPictures(game_custom::PictureOwner::kCharacters);
        state.ResumeTiming();
        vql_Object_omenu_front_Create_0(game.menu, game.menu);
    }
    state.counters["picture_bytes"] = static_cast<double>(game_custom::CustomPictureBytes());
}
void BM_MenuEntryWithTheCharacterWithoutPictures(benchmark::State& state) {
    Game& game = TheGame("");
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
void BM_PreviewOfAnEventPictureAgain(benchmark::State& state) {
    Game& game = TheGame("");
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    Preview(game, "pictured.ovk");
    for (auto _ : state) Preview(game, "pictured.ovk");
    state.counters["picture_bytes"] = static_cast<double>(game_custom::CustomPictureBytes());
}
void BM_PreviewOfTheEventWithoutAPicture(benchmark::State& state) {
    Game& game = TheGame("");
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) Preview(game, "plain.ovk");
}
BENCHMARK(BM_MenuEntryWithTheSixteenPictureCharacter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuEntryWithTheLargestAllowedPictureSixteenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstMenuEntryWithTheLargestAllowedPictureSixteenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuEntryWithTheCharacterWithoutPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewOfAnEventPictureAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewOfTheEventWithoutAPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per entry or preview",
        {"reference"},
        {{"the menu entry with the 16-picture character / without its pictures",
          "BM_MenuEntryWithTheSixteenPictureCharacter",
          {"BM_MenuEntryWithTheCharacterWithoutPictures"}},
         {"the menu entry with the largest allowed picture 16 times / without its pictures",
          "BM_MenuEntryWithTheLargestAllowedPictureSixteenTimes",
          {"BM_MenuEntryWithTheCharacterWithoutPictures"}},
         {"the first menu entry with the largest allowed picture 16 times / without its pictures",
          "BM_FirstMenuEntryWithTheLargestAllowedPictureSixteenTimes",
          {"BM_MenuEntryWithTheCharacterWithoutPictures"}},
         {"a preview whose picture was made before / a preview without a picture",
          "BM_PreviewOfAnEventPictureAgain",
          {"BM_PreviewOfTheEventWithoutAPicture"}}}};
    return table;
}
