// The placeholders: texts unique per table, row and column in the table format the game reads;
// sprite frames that show their numbers; palette images; tones told apart by pitch; texture
// pages that decode to what was packed.
#include "tools/devdata/placeholders.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <set>
#include <string>

#include "tools/devdata/build_game.h"
#include "tools/devdata/texture_pages.h"

namespace {

using devdata::Image;

// A table file as the game's loader reads it: the byte-order mark, rows ended by CR LF, cells
// parted by "|".
std::vector<std::vector<std::string>> ParseTable(const std::string& file, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    // A missing mark is only noted: parsing still starts at byte 3, so one bad file can report
    // several problems in the same string.
    if (file.compare(0, 3, "\xEF\xBB\xBF") != 0) error += "no byte-order mark; ";
    size_t at = 3;
    while (at < file.size()) {
        size_t end = file.find("\r\n", at);
        // The last row needs its CR LF too. Text after the final pair is reported and left out, so
        // the row count comes out one short as well.
        if (end == std::string::npos) {
            error += "a row without CR LF; ";
            break;
        }
        std::string line = file.substr(at, end - at);
        // The line was cut at the first CR LF pair, so a CR or LF still in it stands without its
        // partner.
        if (line.find_first_of("\r\n") != std::string::npos) error += "a lone CR or LF; ";
        std::vector<std::string> cells;
        size_t start = 0;
        // A row with n bars gives n + 1 cells: "a|b" gives two, "a|" gives "a" and an empty cell,
        // and an empty row gives one empty cell.
        while (true) {
            size_t bar = line.find('|', start);
            cells.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        rows.push_back(std::move(cells));
        at = end + 2;
    }
    return rows;
}

TEST(PlaceholdersTest, LanguageTablesHoldUniqueTextsInEveryFolder) {
    devdata::Problems problems;
    devdata::DevData data = devdata::LoadDevData(ZV_DEVDATA_TABLES, problems);
    // Stops here because the counts below are taken from the loaded tables and would mean little
    // after a failed load.
    ASSERT_FALSE(problems.Any()) << problems.Text();
    std::map<std::string, std::string> files = devdata::LanguageFiles(data);
    EXPECT_EQ(files.size(), 7u * data.languageTables.size());
    for (const devdata::LanguageFolder& folder : devdata::kLanguageFolders) {
        // Both start again for each folder, so texts must differ within a folder, while two
        // folders may share one.
        std::set<std::string> texts;
        size_t count = 0;
        for (const devdata::LanguageTableRow& table : data.languageTables) {
            std::string path = std::string("language/") + folder.folder + "/zur_" + table.table + ".jn";
            // Asserted before files[path] below, since the map's operator[] would insert an empty
            // file for a path that is not there.
            ASSERT_EQ(files.count(path), 1u) << path;
            std::string error;
            std::vector<std::vector<std::string>> rows = ParseTable(files[path], error);
            EXPECT_EQ(error, "") << path;
            ASSERT_EQ(rows.size(), static_cast<size_t>(table.rows)) << path;
            for (size_t r = 0; r < rows.size(); ++r) {
                // Only a folder with a second code has a second column. A stray bar inside a text
                // would also show up here, as an extra cell.
                ASSERT_EQ(rows[r].size(), folder.secondCode != nullptr ? 2u : 1u) << path << " row " << r + 1;
                for (const std::string& text : rows[r]) {
                    EXPECT_EQ(text.find_first_of("|#\\"), std::string::npos) << path << ": " << text;
                    EXPECT_EQ(text.find("\xF0\x9D\x91\x93"), std::string::npos) << path << ": " << text;
                    texts.insert(text);
                    ++count;
                }
            }
            // Text number N is line N: the English and Japanese texts of row 12.
            if (table.table == "ui" && rows.size() >= 12) {
                EXPECT_EQ(rows[11][0], std::string(folder.code) + " ui 12");
                if (folder.secondCode != nullptr) {
                    EXPECT_EQ(rows[11][1], "ja ui 12");
                }
            }
        }
        // The set drops repeats and the counter does not, so the two are equal only when no text
        // occurs twice.
        EXPECT_EQ(texts.size(), count) << folder.folder << ": every table, row and column has its own text";
    }
}

TEST(PlaceholdersTest, SpriteFramesShowTheirNumbersInsideABorder) {
    Image frame = devdata::SpriteFrame(135, 7, 32, 32);
    ASSERT_EQ(frame.width, 32);
    // Walks all four edges at once, which works because the frame is square.
    for (int32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(frame.Alpha(i, 0), 255);
        EXPECT_EQ(frame.Alpha(i, 31), 255);
        EXPECT_EQ(frame.Alpha(0, i), 255);
        EXPECT_EQ(frame.Alpha(31, i), 255);
    }
    EXPECT_EQ(frame.Alpha(20, 20), 0) << "transparent inside, away from the numbers";
    // One-bit: every pixel black or white, opaque or clear.
    for (size_t p = 0; p < frame.rgba.size(); p += 4) {
        // Four bytes a pixel: p is red and p + 3 is alpha. Green and blue are not looked at.
        EXPECT_TRUE(frame.rgba[p] == 0 || frame.rgba[p] == 255);
        EXPECT_TRUE(frame.rgba[p + 3] == 0 || frame.rgba[p + 3] == 255);
    }
    EXPECT_NE(frame.rgba, devdata::SpriteFrame(135, 8, 32, 32).rgba) << "frames differ";
    EXPECT_NE(frame.rgba, devdata::SpriteFrame(136, 7, 32, 32).rgba) << "sprites differ";
    Image pixel = devdata::SpriteFrame(75, 0, 1, 1);
    EXPECT_EQ(pixel.rgba, (std::vector<uint8_t>{255, 255, 255, 255})) << "a 1 x 1 frame is one white pixel";
    // Nothing is checked on the result; the call has to come back without writing outside the 3 x
    // 2 image.
    devdata::SpriteFrame(329, 332, 3, 2);  // smaller than the numbers: drawn clipped

    std::vector<uint8_t> mask = devdata::MaskFromAlpha(frame);
    // One bit a pixel: 32 pixels take 4 bytes a row, so row 20 starts at byte 80.
    ASSERT_EQ(mask.size(), 4u * 32u);
    EXPECT_EQ(mask[0], 0xFF) << "the top border";
    EXPECT_EQ(mask[4 * 20 + 2], 0x00) << "row 20, pixels 16 to 23: clear";
    // The leftmost pixel is the highest bit of its byte, so 0x01 in the row's last byte is pixel
    // 31 alone, the right border.
    EXPECT_EQ(mask[4 * 20 + 3], 0x01) << "row 20 ends in the border";
}

// A button's face: a white line on the rectangle, a black one inside it, and the label in white
// on black from the top-left corner inside, wrapped at the rectangle's width; a rectangle too small
// for a letter shows the lines alone.
TEST(PlaceholdersTest, AFaceFramesItsRectangleAndShowsItsLabel) {
    auto white = [](const Image& image, int32_t x, int32_t y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[0] == 255 && p[3] == 255;
    };
    auto black = [](const Image& image, int32_t x, int32_t y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[0] == 0 && p[3] == 255;
    };
    Image frame = devdata::SpriteFrame(7, 0, 64, 40);
    // The four numbers are the left, top, right and bottom edges, and the right and bottom ones
    // belong to the rectangle: the white line lies on x = 10 and x = 50, y = 5 and y = 25.
    devdata::DrawFace(frame, {7, 0, 10, 5, 50, 25, "ab_1", "guess", devdata::LabelPlace::Inside});
    for (int32_t x = 10; x <= 50; ++x) {
        EXPECT_TRUE(white(frame, x, 5) && white(frame, x, 25)) << x;
        // The inner line stops one pixel short at both ends, because x = 10 and x = 50 belong to
        // the white line.
        if (x > 10 && x < 50) {
            EXPECT_TRUE(black(frame, x, 6) && black(frame, x, 24)) << x;
        }
    }
    for (int32_t y = 5; y <= 25; ++y) {
        EXPECT_TRUE(white(frame, 10, y) && white(frame, 50, y)) << y;
        if (y > 5 && y < 25) {
            EXPECT_TRUE(black(frame, 11, y) && black(frame, 49, y)) << y;
        }
    }
    // The label from (13, 8): "a" is 010 over 101, "b" 110 over 101, "_" a bottom row, "1" 010.
    const char* const rows[] = {" x  xx       x ", "x x x x     xx ", "xxx xx       x ", "x x x x      x ",
                                "x x xx  xxx xxx"};
    // Letters are 3 pixels wide and 5 high with a gap of one, so four letters take 4 * 3 + 3 = 15
    // columns.
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 15; ++x)
            EXPECT_EQ(white(frame, 13 + x, 8 + y), rows[y][x] == 'x') << x << ", " << y;
    EXPECT_TRUE(black(frame, 12, 7)) << "the label's field";
    EXPECT_EQ(frame.Alpha(30, 18), 0) << "clear inside, away from the label";

    // 17 x 17: three letters a line, two lines.
    Image small = devdata::SpriteFrame(7, 0, 64, 40);
    // Letters start at x = 23 and take 4 pixels each, so a fourth would span 35 to 37 and run into
    // the lines. Text lines are 6 pixels apart: the second starts at y = 19, and a third at 25
    // would need rows up to 29, past the bottom edge at 27.
    devdata::DrawFace(small, {7, 0, 20, 10, 37, 27, "athyolazsth", "guess", devdata::LabelPlace::Inside});
    EXPECT_TRUE(white(small, 23, 19) && black(small, 24, 19) && white(small, 25, 19))
        << "\"y\" opens line two";
    EXPECT_FALSE(white(small, 23, 25)) << "no third line";
    Image tiny = devdata::SpriteFrame(7, 0, 64, 40);
    devdata::DrawFace(tiny, {7, 0, 40, 20, 48, 28, "charge", "guess", devdata::LabelPlace::Inside});
    EXPECT_TRUE(white(tiny, 40, 20) && black(tiny, 41, 21));
    // A letter from (43, 23) would reach row 27, which is already the black line.
    EXPECT_EQ(tiny.Alpha(43, 23), 0) << "no label in an 8 x 8 rectangle";
}

// A label on a line of its own, just above or just below a 17 x 17 rectangle: one line of as many
// letters as the rectangle is wide (four), from its left edge; nothing of it inside.
TEST(PlaceholdersTest, AFaceShowsItsLabelAboveOrBelowWhereTheRowSaysSo) {
    // Gives 'x' for opaque white, '.' for any other opaque pixel and a space for one that is not
    // opaque, so a row of the image can be compared as a string.
    auto light = [](const Image& image, int32_t x, int32_t y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[3] == 255 ? p[0] == 255 ? 'x' : '.' : ' ';
    };
    struct Case {
        devdata::LabelPlace at;
        // Top row of the label's seven-row field. Above the rectangle it covers rows 5 to 11,
        // ending just over the edge at 12; below it covers 30 to 36, starting just under the edge
        // at 29.
        int32_t fieldTop;
    };
    for (const Case& c :
         {Case{devdata::LabelPlace::Above, 12 - 7}, Case{devdata::LabelPlace::Below, 29 + 1}}) {
        Image frame = devdata::SpriteFrame(7, 0, 64, 48);
        devdata::DrawFace(frame, {7, 0, 20, 12, 37, 29, "zhectast", "guess", c.at});
        // "z", "h", "e", "c" on black, a row of field above and below; the fifth letter left out.
        const char* const rows[] = {".................", ".xxx.x.x.xxx..xx.", "...x.x.x.x...x...",
                                    "..x..xxx.xx..x...", ".x...x.x.x...x...", ".xxx.x.x.xxx..xx.",
                                    "................."};
        for (int32_t y = 0; y < 7; ++y) {
            std::string shown;
            // One column of field and then four letters of 3 + 1 pixels make exactly 17 columns,
            // 20 to 36.
            for (int32_t x = 20; x < 20 + 17; ++x) shown += light(frame, x, c.fieldTop + y);
            EXPECT_EQ(shown, rows[y]) << "row " << y << " of the label's line at " << c.fieldTop;
        }
        EXPECT_EQ(light(frame, 37, c.fieldTop + 2), ' ') << "the field ends with the fourth letter";
        // (23, 15) is where a label placed inside would start, three pixels in from both edges.
        EXPECT_EQ(frame.Alpha(23, 15), 0) << "no label in the rectangle's corner";
    }
}

TEST(PlaceholdersTest, PaletteImagesHoldAPlainRampThenEachPalette) {
    std::vector<devdata::PaletteRow> palettes = {{1, {0x112233, 0x445566, 0x778899, 0xAABBCC}, "guess"},
                                                 {2, {0x010101, 0x020202, 0x030303, 0xFEFEFE}, "guess"}};
    // The second argument is the number of colours and becomes the width. The height is one ramp
    // row plus one row for each palette, here 3.
    Image two = devdata::PaletteImage(palettes, 2);
    Image four = devdata::PaletteImage(palettes, 4);
    ASSERT_EQ(two.width, 2);
    ASSERT_EQ(two.height, 3);
    ASSERT_EQ(four.width, 4);
    auto rgb = [](const Image& image, int32_t x, int32_t y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(rgb(two, 0, 0), 0x000000u);
    EXPECT_EQ(rgb(two, 1, 0), 0xFFFFFFu);
    // The ramp spreads the columns evenly from black to white: with four colours a step is 255 / 3
    // = 85, or 0x55.
    EXPECT_EQ(rgb(four, 1, 0), 0x555555u);
    EXPECT_EQ(rgb(two, 0, 1), 0x112233u) << "one bit: the darkest";
    EXPECT_EQ(rgb(two, 1, 1), 0xAABBCCu) << "and the lightest";
    // Row 2 is the second palette, since row 0 is the ramp, and column 2 is its third colour.
    EXPECT_EQ(rgb(four, 2, 2), 0x030303u);
}

// The frequency of a tone, from its rising zero crossings.
double Frequency(const std::vector<int16_t>& samples, int32_t rate) {
    int crossings = 0;
    // Zero counts as risen, so a wave passing through an exact 0 is counted once, and a tone that
    // starts at 0 has no crossing at its first sample.
    for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    return crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

TEST(PlaceholdersTest, TonesRiseWithTheSoundIndexAndMusicIsNearlySilent) {
    const int32_t rate = devdata::kToneSampleRate;
    double previous = 0;
    for (int32_t index : {0, 1, 27, 57, 100}) {
        devdata::SoundRow effect{index, "snd", false, 0, "guess"};
        std::vector<int16_t> samples = devdata::ToneSamples(effect, rate);
        EXPECT_EQ(samples.size(), static_cast<size_t>(rate / 4));
        double frequency = Frequency(samples, rate);
        // A quarter of a second is measured, so each crossing is worth 4 Hz and the tolerance of 8
        // allows for two of them.
        EXPECT_NEAR(frequency, devdata::TonePitch(index), 8.0) << index;
        // The indices above must stay in rising order, as each tone is compared with the one
        // before it.
        EXPECT_GT(frequency, previous) << index;
        previous = frequency;
        int16_t loudest = 0;
        for (int16_t s : samples) loudest = std::max<int16_t>(loudest, s);
        EXPECT_GT(loudest, 4000);
    }
    devdata::SoundRow music{57, "snd_57", true, 1, "guess"};
    std::vector<int16_t> quiet = devdata::ToneSamples(music, rate);
    EXPECT_EQ(quiet.size(), static_cast<size_t>(rate));
    int16_t loudest = 0;
    for (int16_t s : quiet) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    // Quiet but not all zeros: some sample must differ from 0.
    EXPECT_GT(loudest, 0);
    EXPECT_LT(loudest, 64);
}

TEST(PlaceholdersTest, PagesDecodeToThePackedImagesAndOverfullPagesOpenNewOnes) {
    devdata::TexturePacker packer(64);
    devdata::PagePlace first = packer.Add(devdata::SpriteFrame(1, 0, 40, 20));
    devdata::PagePlace second = packer.Add(devdata::SpriteFrame(2, 0, 40, 20));
    // Images are kept one pixel apart on a 64 x 64 page. The second cannot stand beside the first
    // (41 + 40 = 81), so it goes below at y = 21. This one would start at y = 42 and end at 82, so
    // it opens a page.
    devdata::PagePlace third = packer.Add(devdata::SpriteFrame(3, 0, 40, 40));
    EXPECT_EQ(packer.Add(Image(64, 64)).page, -1) << "no room for the spacing: refused";
    EXPECT_EQ((std::vector<int32_t>{first.page, first.x, first.y}), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ((std::vector<int32_t>{second.page, second.x, second.y}), (std::vector<int32_t>{0, 0, 21}));
    EXPECT_EQ(third.page, 1) << "the next row would run off the page";
    // The refused image opened no page of its own.
    ASSERT_EQ(packer.Pages().size(), 2u);

    std::vector<uint8_t> file = devdata::EncodePng(packer.Pages()[0]);
    png_image decoded{};
    // libpng's simplified reader wants the struct zeroed and its version set before reading
    // begins.
    decoded.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, file.data(), file.size()));
    // Set between the two read calls: libpng converts to this format, and PNG_IMAGE_SIZE below
    // works out the buffer from it.
    decoded.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(decoded));
    ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(decoded.width, 64u);
    // PNG loses nothing, so the bytes must match exactly, clear pixels included.
    EXPECT_EQ(pixels, packer.Pages()[0].rgba);
}

}  // namespace
