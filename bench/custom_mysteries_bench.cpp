// Custom mysteries on the development data set: entering the title menu (its Create event runs
// the custom-content loader, which scans the mystery folder) with ten custom mysteries, each with
// its own seven 512 x 512 pictures (the entry after the first, its files as they were, and the
// first, no picture of theirs held), against the same entry with an empty mystery folder.
// The table after the usual output gives microseconds per entry and the ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/bench_main.h"
#include "game/frontmenu/frontmenu.h"
#include "game/modloader/custom_pictures.h"
#include "runner/object/instance.h"
#include "tests/game/custom_picture_files.h"
#include "tests/support/play_harness.h"

namespace {

constexpr int kMysteries = 10;

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A mystery file naming its own pictures (prefix `p`), with ten steps.
std::string MysteryFile(const std::string& p) {
    std::string text = "[mystery]\nname=Mystery " + p + "\nauthor=A\ndescription=D\nart=" + p +
                       "_art.png\ncustom_ui=" + p + "_ui.png\nmystery_sound=forest\ncombat_sound=forest\n" +
                       "[intro]\nart=" + p + "_intro.png\ntext_one=One\n[progress]\nbackground=" + p +
                       "_map.png\n";
    for (const char* step : {"one", "two", "thr", "fou", "fiv", "six", "sev", "eig", "nin", "ten"})
        text += std::string(step) + "_loc=school\n" + step + "_txt=Text\n";
    for (const char* ending : {"ending_a", "ending_b", "ending_c"})
        text +=
            std::string("[") + ending + "]\nend_title=T\nend_img=" + p + "_" + ending + ".png\nend_txta=E\n";
    return text;
}

// The game booted to the menu with `count` custom mysteries in the mystery folder.
struct Game {
    PlayHarness play;
    bool ready = false;
    CInstance* menu = nullptr;
    explicit Game(int count) {
        std::filesystem::path save = play.SaveFolder();
        PlayHarness::WriteSave(save.string(), {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        std::filesystem::create_directories(save / "mystery");
        for (int i = 0; i < count; ++i) {
            std::string p = "m" + std::to_string(i);
            for (const char* picture : {"art", "ui", "intro", "map", "ending_a", "ending_b", "ending_c"})
                Write(save / "mystery" / (p + "_" + picture + ".png"),
                      custom_picture_files::SolidPicture(512, 512, static_cast<uint8_t>(40 + i)));
            Write(save / "mystery" / (p + ".ovk"), MysteryFile(p));
        }
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        menu = play.Find(game_objects::omenu_front);
        ready = ready && menu != nullptr;
    }
};
Game& TheGame(int count) {
    // The last one made ends with the benchmarks (its rooms and data freed before the leak check).
    static std::unique_ptr<Game> game;
    [[maybe_unused]] static const bool ended = (BenchAtEnd([] { game.reset(); }), true);
    static int made = -1;
    if (game == nullptr || made != count) {
        game.reset();
        game = std::make_unique<Game>(count);
        made = count;
    }
    return *game;
}

void BM_MenuEntryWithTenCustomMysteries(benchmark::State& state) {
    Game& game = TheGame(kMysteries);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
void BM_FirstMenuEntryWithTenCustomMysteries(benchmark::State& state) {
    Game& game = TheGame(kMysteries);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) {
        state.PauseTiming();
        game_custom::FreeCustomPictures(game_custom::PictureOwner::kMysteries);
        state.ResumeTiming();
        vql_Object_omenu_front_Create_0(game.menu, game.menu);
    }
}
void BM_MenuEntryWithoutCustomMysteries(benchmark::State& state) {
    Game& game = TheGame(0);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
BENCHMARK(BM_MenuEntryWithTenCustomMysteries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstMenuEntryWithTenCustomMysteries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuEntryWithoutCustomMysteries)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per entry",
        {"reference"},
        {{"the menu entry with ten custom mysteries and their pictures / with none",
          "BM_MenuEntryWithTenCustomMysteries",
          {"BM_MenuEntryWithoutCustomMysteries"}},
         {"the first menu entry with ten custom mysteries and their pictures / with none",
          "BM_FirstMenuEntryWithTenCustomMysteries",
          {"BM_MenuEntryWithoutCustomMysteries"}}}};
    return table;
}
