/*
 * Makes placeholder pictures, masks, palette images, tones and texts from the indices, sizes,
 * labels and table rows it is given. Text reaches a picture by one path: a character picks a
 * glyph, the glyph's set bits become pixels, and Image::Set drops those that fall outside the
 * picture. Drawing code therefore need not clip its own coordinates. Pixels are replaced and not
 * blended, so the order of drawing decides what shows: fields come before the text on them.
 * Besides constant tables, nothing is kept between calls.
 */
#include "tools/devdata/placeholders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace devdata {

// DrawFace leaves out a label whose field is lower than kDigitHeight + 2, so a smaller line height
// would lose every label placed above or below its rectangle. The two extra rows are the black
// margins over and under the letters.
static_assert(kLabelLineHeight == kDigitHeight + 2, "a label's own line holds one line of letters");

namespace {
// The digits 0 to 9, five rows of three bits each (bit 2 the left pixel).
constexpr uint8_t kDigits[10][kDigitHeight] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// The letters a to z and '_', as the digits are drawn.
constexpr uint8_t kLetters[26][kDigitHeight] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
    {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7},
};
constexpr uint8_t kUnderscore[kDigitHeight] = {0, 0, 0, 0, 7};
constexpr uint8_t kSpace[kDigitHeight] = {0, 0, 0, 0, 0};

// Capitals, signs and other characters without a picture come out as a blank, which still takes up
// a full cell, so the letters after it keep their places.
const uint8_t* Glyph(char c) {
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c == '_') return kUnderscore;
    return kSpace;
}

// Only set bits are drawn and the background stays as it was, so callers that need contrast paint
// a field first. The mask 4 >> column starts at the left pixel: a row value of 6 sets columns 0
// and 1.
void DrawGlyph(Image& image, int32_t x, int32_t y, const uint8_t* glyph, uint32_t rgb) {
    for (int32_t row = 0; row < kDigitHeight; ++row)
        for (int32_t column = 0; column < kDigitWidth; ++column)
            if (glyph[row] & (4 >> column)) image.Set(x + column, y + row, rgb);
}

// The gap after the last digit is not counted: with digits 3 wide, 120 takes 3 * 4 - 1 = 11
// pixels.
int32_t NumberWidth(int32_t number) {
    int32_t digits = 1;
    for (int32_t n = number; n >= 10; n /= 10) ++digits;
    return digits * (kDigitWidth + 1) - 1;
}

uint32_t Channel(uint32_t rgb, int shift) {
    return (rgb >> shift) & 0xFF;
}
}  // namespace

// Takes the colour as 0xRRGGBB and stores it as four bytes in the order red, green, blue, alpha.
void Image::Set(int32_t x, int32_t y, uint32_t rgb, uint8_t alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    pixel[0] = static_cast<uint8_t>(Channel(rgb, 16));
    pixel[1] = static_cast<uint8_t>(Channel(rgb, 8));
    pixel[2] = static_cast<uint8_t>(Channel(rgb, 0));
    pixel[3] = alpha;
}

// Copies all four bytes, so a transparent source pixel also overwrites what was there. Parts
// beyond the edges are skipped: at x = -2 the first two source columns are lost.
void Image::Blit(const Image& image, int32_t x, int32_t y) {
    for (int32_t row = 0; row < image.height; ++row) {
        if (y + row < 0 || y + row >= height) continue;
        for (int32_t column = 0; column < image.width; ++column) {
            if (x + column < 0 || x + column >= width) continue;
            const uint8_t* from = &image.rgba[(static_cast<size_t>(row) * image.width + column) * 4];
            uint8_t* to = &rgba[(static_cast<size_t>(y + row) * width + x + column) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

int32_t DrawNumber(Image& image, int32_t x, int32_t y, int32_t number, uint32_t rgb) {
    std::string text = std::to_string(number);
    int32_t left = x;
    for (char c : text) {
        DrawGlyph(image, left, y, Glyph(c), rgb);
        left += kDigitWidth + 1;
    }
    // The loop has stepped past one gap too many, so one is taken off.
    return left - x - 1;
}

int32_t DrawLabel(Image& image, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                  uint32_t rgb) {
    // The added 1 stands for the gap that the last letter does not need: a width of 11 gives 12 /
    // 4 = 3 letters. At least one letter and one line are tried, however small the area.
    const int32_t perLine = std::max(1, (width + 1) / (kDigitWidth + 1));
    const int32_t lines = std::max(1, (height + 1) / (kDigitHeight + 1));
    int32_t drawn = 0;
    // Text is cut every perLine characters without regard to words, and what remains after the
    // last line is dropped. Empty text draws nothing and returns 0.
    for (size_t start = 0; start < text.size() && drawn < lines;
         start += static_cast<size_t>(perLine), ++drawn) {
        for (int32_t i = 0; i < perLine && start + static_cast<size_t>(i) < text.size(); ++i)
            DrawGlyph(image, x + i * (kDigitWidth + 1), y + drawn * (kDigitHeight + 1),
                      Glyph(text[start + static_cast<size_t>(i)]), rgb);
    }
    return drawn;
}

// The rectangle's four edges are inclusive. A white outline with a black one just inside it keeps
// the face visible on light and dark backgrounds alike.
void DrawFace(Image& image, const FaceRow& face) {
    for (int32_t x = face.left; x <= face.right; ++x) {
        image.Set(x, face.top, kWhite);
        image.Set(x, face.bottom, kWhite);
    }
    for (int32_t y = face.top; y <= face.bottom; ++y) {
        image.Set(face.left, y, kWhite);
        image.Set(face.right, y, kWhite);
    }
    for (int32_t x = face.left + 1; x < face.right; ++x) {
        image.Set(x, face.top + 1, kBlack);
        image.Set(x, face.bottom - 1, kBlack);
    }
    for (int32_t y = face.top + 1; y < face.bottom; ++y) {
        image.Set(face.left + 1, y, kBlack);
        image.Set(face.right - 1, y, kBlack);
    }
    // The label's field: in the corner, as many whole lines as the rectangle holds inside both
    // lines; on a line of its own, one line as wide as the rectangle.
    const bool inside = face.labelAt == LabelPlace::Inside;
    const int32_t left = inside ? face.left + 2 : face.left;
    const int32_t top = inside                              ? face.top + 2
                        : face.labelAt == LabelPlace::Above ? face.top - kLabelLineHeight
                                                            : face.bottom + 1;
    const int32_t width = inside ? face.right - 2 - left : face.right + 1 - left;
    const int32_t height = inside ? face.bottom - 2 - top : kLabelLineHeight;
    // A rectangle too small for one letter with its margins keeps its outlines but gets no label.
    if (width < kDigitWidth + 2 || height < kDigitHeight + 2) return;
    const int32_t perLine = std::max(1, (width - 1) / (kDigitWidth + 1));
    // The lines needed are rounded up, then capped by the height: 7 letters at 3 a line need 3
    // lines, but a height of 13 holds (13 - 1) / 6 = 2.
    const int32_t lines =
        std::min(static_cast<int32_t>((face.label.size() + static_cast<size_t>(perLine) - 1) /
                                      static_cast<size_t>(perLine)),
                 std::max(1, (height - 1) / (kDigitHeight + 1)));
    // The field shrinks to the text, so it hides little of the picture. Three letters take 3 * 4 +
    // 1 = 13 pixels, the last letter's gap serving as the right margin.
    const int32_t fieldWidth =
        std::min(width, std::min(static_cast<int32_t>(face.label.size()), perLine) * (kDigitWidth + 1) + 1);
    const int32_t fieldHeight = std::min(height, lines * (kDigitHeight + 1) + 1);
    for (int32_t y = top; y < top + fieldHeight; ++y)
        for (int32_t x = left; x < left + fieldWidth; ++x) image.Set(x, y, kBlack);
    // The reduced sizes make DrawLabel reach the same line length as above: (12 + 1) / 4 = 3 for a
    // field 13 wide.
    DrawLabel(image, left + 1, top + 1, fieldWidth - 1, fieldHeight - 1, face.label, kWhite);
}

Image SpriteFrame(int32_t sprite, int32_t frame, int32_t width, int32_t height) {
    Image image(width, height);
    for (int32_t x = 0; x < width; ++x) {
        image.Set(x, 0, kWhite);
        image.Set(x, height - 1, kWhite);
    }
    for (int32_t y = 0; y < height; ++y) {
        image.Set(0, y, kWhite);
        image.Set(width - 1, y, kWhite);
    }
    // The black field behind the numbers, inside the border.
    int32_t fieldWidth = std::max(NumberWidth(sprite), NumberWidth(frame)) + 2;
    // Two rows of digits, a margin above and below, and one row between them.
    int32_t fieldHeight = 2 * kDigitHeight + 3;
    // The limits keep the field inside the border when the picture is smaller than the field.
    for (int32_t y = 1; y < std::min(height - 1, 1 + fieldHeight); ++y) {
        for (int32_t x = 1; x < std::min(width - 1, 1 + fieldWidth); ++x) image.Set(x, y, kBlack);
    }
    DrawNumber(image, 2, 2, sprite, kWhite);
    DrawNumber(image, 2, 3 + kDigitHeight, frame, kWhite);
    // The border goes over any digit that ran into it.
    for (int32_t x = 0; x < width; ++x) image.Set(x, height - 1, kWhite);
    // Only the right and bottom edges need redrawing, since the digits start at 2, 2 and run right
    // and down.
    for (int32_t y = 0; y < height; ++y) image.Set(width - 1, y, kWhite);
    return image;
}

// One bit a pixel, the leftmost in the high bit, each row padded to whole bytes. With a width of
// 10 a row takes 2 bytes, and x = 9 sets 0x40 in the second. Any alpha but 0 counts as solid.
std::vector<uint8_t> MaskFromAlpha(const Image& frame) {
    size_t rowBytes = (static_cast<size_t>(frame.width) + 7) / 8;
    std::vector<uint8_t> mask(rowBytes * static_cast<size_t>(frame.height), 0);
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            if (frame.Alpha(x, y) != 0)
                mask[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return mask;
}

// Row 0 is a grey ramp and palette p fills row p + 1. The ramp divides by colours - 1 and each
// palette holds four colours, so colours must be from 2 to 4.
Image PaletteImage(const std::vector<PaletteRow>& palettes, int32_t colours) {
    Image image(colours, static_cast<int32_t>(palettes.size()) + 1);
    for (int32_t c = 0; c < colours; ++c) {
        // Four colours give 0, 85, 170 and 255; two give 0 and 255.
        uint32_t grey = static_cast<uint32_t>(c * 255 / (colours - 1));
        image.Set(c, 0, grey << 16 | grey << 8 | grey);
    }
    for (size_t p = 0; p < palettes.size(); ++p) {
        const std::array<uint32_t, 4>& all = palettes[p].colours;
        for (int32_t c = 0; c < colours; ++c) {
            // Two colours take the darkest and the lightest.
            size_t source = colours == 2 ? static_cast<size_t>(c * 3) : static_cast<size_t>(c);
            image.Set(c, static_cast<int32_t>(p) + 1, all[source]);
        }
    }
    return image;
}

// In hertz, 20 apart, so neighbouring sounds can be told from each other: index 10 gives 400.
double TonePitch(int32_t soundIndex) {
    return 200.0 + 20.0 * soundIndex;
}

std::vector<int16_t> ToneSamples(const SoundRow& sound, int32_t sampleRate) {
    double seconds = sound.music ? 1.0 : 0.25;
    // Music is kept barely audible against a 16-bit peak of 32767, and both amplitudes fit the
    // sample type without clipping.
    double amplitude = sound.music ? 16.0 : 8000.0;
    auto count = static_cast<size_t>(seconds * sampleRate);
    std::vector<int16_t> samples(count);
    double step = 2.0 * std::numbers::pi * TonePitch(sound.index) / sampleRate;
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(step * static_cast<double>(i))));
    }
    return samples;
}

// The text names its own source: "en", "items" and 3 give "en items 3".
std::string PlaceholderText(const char* languageCode, const std::string& table, int32_t row) {
    return std::string(languageCode) + " " + table + " " + std::to_string(row);
}

}  // namespace devdata
