// The placeholders that stand in for the game's art, sound and text, which this project does not
// have: one-bit sprite frames that show their sprite and frame numbers, the palette images,
// tones whose pitch tells the sounds apart, and texts that name their language, table and row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/devdata/devdata_tables.h"

namespace devdata {

// RGBA pixels, rows from the top.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int32_t w, int32_t h)
        : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
    void Set(int32_t x, int32_t y, uint32_t rgb, uint8_t alpha = 255);
    uint8_t Alpha(int32_t x, int32_t y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    // Copies `image` with its top-left corner at (x, y).
    void Blit(const Image& image, int32_t x, int32_t y);
};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// The digits' cell: 3 pixels wide and 5 high, one pixel apart.
constexpr int32_t kDigitWidth = 3;
constexpr int32_t kDigitHeight = 5;
// Draws the decimal digits of `number` in `rgb` from (x, y); answers the width drawn.
int32_t DrawNumber(Image& image, int32_t x, int32_t y, int32_t number, uint32_t rgb);

// Draws `text` (the characters LabelCharacter accepts) in the digits' cell size in `rgb` from
// (x, y), wrapped at `width` pixels and cut at `height`; answers the lines drawn.
int32_t DrawLabel(Image& image, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                  uint32_t rgb);

// A button's face on its frame: a white line just outside the rectangle that takes its presses
// and a black one just inside, and its label in white on black in the rectangle's top-left corner
// or on the line just above or below the rectangle, from its left edge (face.labelAt).
void DrawFace(Image& image, const FaceRow& face);

// A frame: transparent, a white border, and on a black field the sprite index above the frame
// number in white. A frame too small for the numbers shows as much as fits; a 1 x 1 frame is
// one white pixel.
Image SpriteFrame(int32_t sprite, int32_t frame, int32_t width, int32_t height);

// The collision mask of a frame: one bit per pixel that is not transparent, rows padded to
// whole bytes, the leftmost pixel in the high bit.
std::vector<uint8_t> MaskFromAlpha(const Image& frame);

// The palette image of a look with `colours` colours (2 for one bit, 4 for two bits): one row
// per palette number, row 0 the plain black-to-white ramp, row n the colours of palette n. The
// ramp's greys are evenly spaced: the palette shader finds a grey's column from its level.
Image PaletteImage(const std::vector<PaletteRow>& palettes, int32_t colours);

// A tone for a sound, as 16-bit mono samples at `sampleRate`: an effect is a quarter second of
// sine whose pitch rises with the sound's index; music is a second of near-silence at that
// pitch (so a test can still tell it plays).
std::vector<int16_t> ToneSamples(const SoundRow& sound, int32_t sampleRate);
// The pitch of the sound's tone, in hertz.
double TonePitch(int32_t soundIndex);

// The placeholder text of a row: "<language code> <table> <row>", e.g. "en ui 12".
std::string PlaceholderText(const char* languageCode, const std::string& table, int32_t row);

}  // namespace devdata
