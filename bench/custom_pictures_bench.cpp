// Custom content's pictures on the development data set: entering the title menu (its Create
// event runs the custom-content loader) with a character file that names one 8192 x 8192 picture
// (a 260 KB file) for all its sixteen pictures, against the same character naming no picture; and
// a custom event's picture previewed again, against the preview of the same event without one.
// The table after the usual output gives microseconds per entry and per preview and the ratios;
// after the table, the decoded bytes the custom pictures hold.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/frontmenu/frontmenu.h"
#include "game/modloader/custom_pictures.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "tests/support/play_harness.h"

namespace {

std::string BigEndian(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& body) {
    std::string typed = type + body;
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian(static_cast<uint32_t>(body.size())) + typed + BigEndian(crc);
}

// A PNG of one grey, its rows compressed as they are made.
std::string SolidPicture(uint32_t width, uint32_t height) {
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string row(1 + static_cast<size_t>(width) * 4, static_cast<char>(90));
    row[0] = 0;
    std::string compressed;
    std::vector<unsigned char> out(1 << 16);
    for (uint32_t y = 0; y <= height; ++y) {
        bool last = y == height;
        stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::string header = BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", compressed) +
           Chunk("IEND", "");
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Character(const std::string& picture) {
    std::string text = "[character]\nname=Big\n";
    for (const char* key :
         {"sprite_back", "sprite_house", "sprite_chibi", "portrait_a", "portrait_b", "sprite_icon"})
        text += std::string(key) + "=" + picture + "\n";
    text += "[status]\n";
    for (const char* key : {"low_stamina", "low_reason", "ritual_mask", "cursed_signs", "karukosa_mask",
                            "crestfallen_mask", "broken_nose", "insmasu_look", "slit_mouth", "hunger"})
        text += std::string(key) + "=" + picture + "\n";
    return text;
}

// The game booted to the menu with the character file (its pictures named or not) and two custom
// events, one with a 1024 x 1024 picture.
struct Game {
    PlayHarness play;
    bool ready = false;
    CInstance* menu = nullptr;
    explicit Game(bool pictures) {
        std::filesystem::path save = play.SaveFolder();
        PlayHarness::WriteSave(save.string(), {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        Write(save / "character" / "big.png", SolidPicture(8192, 8192));
        Write(save / "character" / "big.ovk", Character(pictures ? "big.png" : ""));
        Write(save / "custom" / "scene.png", SolidPicture(1024, 1024));
        PlayHarness::WriteCustomContent(save.string(), "", "pictured",
                                        {{"event", {{"name", "Scene"}, {"image", "scene.png"}}}});
        PlayHarness::WriteCustomContent(save.string(), "", "plain", {{"event", {{"name", "Scene"}}}});
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        menu = play.Find(game_objects::omenu_front);
        ready = ready && menu != nullptr;
    }
};
Game& TheGame(bool pictures) {
    static Game* game = nullptr;
    static bool made = false;
    if (game == nullptr || made != pictures) {
        delete game;
        game = new Game(pictures);
        made = pictures;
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
    Game& game = TheGame(true);
    if (!game.ready) return state.SkipWithError("the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
    state.counters["picture_bytes"] = static_cast<double>(game_custom::CustomPictureBytes());
}
void BM_MenuEntryWithTheCharacterWithoutPictures(benchmark::State& state) {
    Game& game = TheGame(false);
    if (!game.ready) return state.SkipWithError("the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
void BM_PreviewOfAnEventPictureAgain(benchmark::State& state) {
    Game& game = TheGame(false);
    if (!game.ready) return state.SkipWithError("the game did not boot");
    Preview(game, "pictured.ovk");
    for (auto _ : state) Preview(game, "pictured.ovk");
    state.counters["picture_bytes"] = static_cast<double>(game_custom::CustomPictureBytes());
}
void BM_PreviewOfTheEventWithoutAPicture(benchmark::State& state) {
    Game& game = TheGame(false);
    if (!game.ready) return state.SkipWithError("the game did not boot");
    for (auto _ : state) Preview(game, "plain.ovk");
}
BENCHMARK(BM_MenuEntryWithTheSixteenPictureCharacter)->Unit(benchmark::kMicrosecond);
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
         {"a preview whose picture was made before / a preview without a picture",
          "BM_PreviewOfAnEventPictureAgain",
          {"BM_PreviewOfTheEventWithoutAPicture"}}}};
    return table;
}
