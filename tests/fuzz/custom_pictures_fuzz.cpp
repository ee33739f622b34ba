// Feeds arbitrary bytes to custom content's pictures as a picture file a custom file names: the
// store measures it from its header, refuses it beyond its bounds or the budget, or decodes it once
// and makes sprites of it in the ways the readers load pictures (the first byte picks them and the
// owners). The held pictures never take more than the budget, each sprite has the picture's size,
// a picture asked for again gives the same sprite, and freeing the owners gives everything back.
// Nothing may read or write outside its bounds or decode more than the bounds allow.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/modloader/custom_pictures.h"
#include "runner/render/image_decode.h"
#include "runner/sprite/sprite_table.h"
#include "tests/fuzz/game_boot.h"

namespace {

// Small bounds keep each input quick; the store's own bound of pixels still applies below them.
constexpr int32_t kFuzzSide = 2048;
constexpr int64_t kFuzzPixels = int64_t{2} * 1024 * 1024;
// Room for a few pictures of the usual sizes, so that later ones meet the budget.
constexpr int64_t kFuzzBudget = int64_t{3} * 256 * 256 * 4;

// The booted game's save area, where the pictures are written.
const std::string& Scratch() {
    static const std::string* folder = [] {
        BootedGame();
        g_ImageDecodeLimits.maxSide = kFuzzSide;
        g_ImageDecodeLimits.maxPixels = kFuzzPixels;
        return new std::string(BootedSaveArea() + "custom_pictures");
    }();
    BootedGame();
    game_custom::SetCustomPictureBudget(kFuzzBudget);
    return *folder;
}

int32_t LiveSprites() {
    int32_t live = 0;
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) live += g_SpriteTable.items[i] != nullptr ? 1 : 0;
    return live;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string& folder = Scratch();
    std::filesystem::create_directories(folder);
    uint8_t choice = data[0];
    std::string path = folder + "/picture.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    // A second file, cut short, so that two files alternate.
    std::string cut = folder + "/cut.png";
    std::ofstream(cut, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>((size - 1) / 2));

    int32_t sprites = LiveSprites();
    using game_custom::PictureOwner;
    const PictureOwner owners[] = {PictureOwner::kCharacters, PictureOwner::kEventsAndEnemies};
    for (int round = 0; round < 2; ++round) {
        game_custom::CustomPictureReading reading;
        for (int k = 0; k < 6; ++k) {
            bool removeBackground = ((choice >> k) & 1) != 0;
            PictureOwner owner = owners[(choice >> (k % 3)) & 1];
            int32_t x = (choice & 0x40) != 0 ? k * 7 : 0, y = (choice & 0x80) != 0 ? -k : 0;
            const std::string& file = k % 3 == 2 ? cut : path;
            int32_t first = game_custom::CustomPicture(file, "picture", owner, removeBackground, x, y);
            int32_t again = game_custom::CustomPicture(file, "picture", owner, removeBackground, x, y);
            if (first != again) abort();
            if (game_custom::CustomPictureBytes() > kFuzzBudget) abort();
            if (first >= 0) {
                CSprite* sprite = Sprite_Data(first);
                if (sprite == nullptr ||
                    int64_t{sprite->m_width} * sprite->m_height > game_custom::kMostCustomPicturePixels)
                    abort();
            }
        }
    }
    game_custom::FreeCustomPictures(PictureOwner::kCharacters);
    game_custom::FreeCustomPictures(PictureOwner::kEventsAndEnemies);
    if (game_custom::CustomPictureBytes() != 0 || LiveSprites() != sprites) abort();
    std::remove(path.c_str());
    std::remove(cut.c_str());
    return 0;
}
