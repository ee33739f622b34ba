// Feeds arbitrary bytes to the custom mysteries' scan as a file of the mystery folder, with a small
// picture beside it that the file may name: the scan reads the file into its row of the record.
// The row must hold what the drawing and the controller read of it: a step count from 1 to 10,
// finite numbers in the closed places' and the cards' number cells, and in every picture cell a
// sprite that exists or -1. No script error may escape, and a scan after it frees every sprite the
// one before made.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/modloader/custom_pictures.h"
#include "runner/core/global_objects.h"
#include "runner/sprite/sprite_table.h"
#include "tests/fuzz/game_boot.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

// The record's cells of the pictures' sprites, the step count, and the number cells.
const int kPictureCells[] = {4, 70, 6, 42, 45, 52, 62, 81, 95};
constexpr int kStepCount = 43;
const int kNumberCells[] = {71, 72, 73, 74, 75, 76, 77, 78, 85, 87, 89, 91};

void Check(bool holds, const char* what, const std::string& detail = "") {
    if (holds) return;
    fprintf(stderr, "mystery_scan_fuzz: %s %s\n", what, detail.c_str());
    abort();
}

int32_t LiveSprites() {
    int32_t live = 0;
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) live += g_SpriteTable.items[i] != nullptr ? 1 : 0;
    return live;
}

void Scan() {
    ZVRValue result;
    vql_Script_mod_lookformystery(g_GlobalObjects.global, g_GlobalObjects.global, result, 0, nullptr);
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path* folder = [] {
        auto* path = new std::filesystem::path(BootedSaveArea() + "mystery");
        std::filesystem::create_directories(*path);
        std::vector<uint8_t> rgba(4 * 4 * 4, 200);
        std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), 4, 4);
        std::ofstream(*path / "a.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    PlayHarness& play = BootedGame();
    const std::filesystem::path& folder = Folder();
    std::ofstream(folder / "fuzzed.ovk", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Scan();
    Check(!play.GameEnded(), "the scan ended the game", play.EndReport());
    ZVRValue row = play.GlobalAt("custom_mystery", 0);
    Check(row.Kind() == VALUE_ARRAY, "no row for the file");
    const double steps = ZVReal(ZVRValue(row[kStepCount]));
    Check(steps >= 1 && steps <= 10, "the step count", std::to_string(steps));
    for (int cell : kNumberCells) {
        ZVRValue number = row[cell];
        Check(number.Kind() != VALUE_NUMBER || std::isfinite(ZVReal(number)), "a number cell",
              std::to_string(cell));
    }
    for (int cell : kPictureCells) {
        ZVRValue sprite = row[cell];
        if (sprite.Kind() != VALUE_NUMBER) continue;  // a card without a name keeps its cell
        const int32_t index = static_cast<int32_t>(ZVReal(sprite));
        Check(index == -1 || Sprite_Data(index) != nullptr, "a picture cell", std::to_string(cell));
    }
    // The next scan, of an empty folder, lets every sprite of this one go.
    const int32_t before = LiveSprites();
    std::filesystem::remove(folder / "fuzzed.ovk");
    Scan();
    Check(LiveSprites() <= before && game_custom::CustomPictureBytes() == 0, "sprites kept after the scan");
    return 0;
}
