// Sprites added at run time from real image files (PNG, JPEG, GIF): strips split into frames,
// the bottom-left colour removed or the alpha kept, failed adds that leave no name behind, frames
// and strips saved as PNG files; images delivered later (as a transfer delivers them);
// collision masks of each kind with their alpha tolerance; the per-pixel tests of sprite masks in
// both collision modes; and asset look-up by name across the kinds.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runner/audio/audio_engine.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/core/ref_string.h"
#include "runner/core/scripts.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/save_area_files.h"
#include "runner/draw/font.h"
#include "runner/draw/font_chunks.h"
#include "runner/object/resource_index.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/shader_resources.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/sprite_runtime.h"
#include "tests/object/collision_query_fixture.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace instance_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes WritePNG(const Bytes& rgba, int32_t width, int32_t height) {
    return gamedata::EncodePng(rgba.data(), width, height);
}

int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// A GIF of index 0 (black) with a white square of side 4 at (2, 2).
Bytes WriteGIF(int width, int height) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = x >= 2 && x < 6 && y >= 2 && y < 6 ? 1 : 0;
        EGifPutLine(gif, row.data(), width);
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return out;
}

// An opaque image: magenta background, a green square of side 4 at (2, 2) in each frame cell.
Bytes Picture(int32_t width, int32_t height, int32_t cell, uint8_t alpha = 255) {
    Bytes rgba(static_cast<size_t>(width) * height * 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            int32_t cx = x % cell;
            bool square = cx >= 2 && cx < 6 && y >= 2 && y < 6;
            p[0] = square ? 0 : 255;
            p[1] = square ? 255 : 0;
            p[2] = square ? 0 : 255;
            p[3] = square ? 255 : alpha;
        }
    }
    return rgba;
}

class RuntimeSpriteTest : public CollisionRoomTest {
protected:
    void SetUp() override {
        CollisionRoomTest::SetUp();
        InitResourceFunctions();
        // Files are written into a save area of the test's own.
        m_areas = std::make_unique<FileAreas>();
        m_folder = m_areas->save;
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        m_areas.reset();
        CollisionRoomTest::TearDown();
    }
    std::string Save(const std::string& name, const Bytes& bytes) {
        std::ofstream(m_folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return name;
    }
    static uint32_t Alpha(CSprite* sprite, int frame, int x, int y) {
        return sprite->m_bitmaps[frame]->Pixel(x, y) >> 24;
    }
    std::unique_ptr<FileAreas> m_areas;
    fs::path m_folder;
};

TEST_F(RuntimeSpriteTest, StripsSplitIntoFramesOfTheImageWidthOverTheCount) {
    std::string strip = Save("strip.png", WritePNG(Picture(300, 100, 100), 300, 100));
    std::string square = Save("square.png", WritePNG(Picture(100, 100, 100), 100, 100));
    struct Case {
        const std::string& file;
        int32_t frames;
        int32_t expectedFrames, width, height;
    } cases[] = {{strip, 3, 3, 100, 100}, {strip, 0, 1, 300, 100}, {square, 3, 3, 33, 100}};
    for (const Case& c : cases) {
        int32_t index = Sprite_Add(c.file.c_str(), c.frames, false, false, false, false, 4, 5, false);
        ASSERT_GE(index, 0) << c.file;
        CSprite* sprite = Sprite_Data(index);
        EXPECT_EQ(sprite->m_numFrames, c.expectedFrames);
        EXPECT_EQ(sprite->m_width, c.width);
        EXPECT_EQ(sprite->m_height, c.height);
        EXPECT_EQ(sprite->m_xOrigin, 4);
        EXPECT_EQ(sprite->m_yOrigin, 5);
        EXPECT_EQ(sprite->m_bitmaps[c.expectedFrames - 1]->GetWidth(), c.width);
        EXPECT_STREQ(Sprite_Name(index), ("__newsprite" + std::to_string(index)).c_str());
        EXPECT_EQ(Sprite_Find(Sprite_Name(index)), index);
        EXPECT_TRUE(sprite->m_framesLocal);
        EXPECT_EQ(sprite->m_numLocalFrames, c.expectedFrames);
    }
}

// A frame's visible box holds every pixel whose alpha is above 0 and no more; a frame with none
// has the empty box (left and top at the far sides, right and bottom 0).
tagZVRECT VisibleBox(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    CBitmap32 bitmap(pixels.data(), width, height, false, false, true);
    tagZVRECT* box = bitmap.BoundingBox();
    tagZVRECT copy = *box;
    MemoryManager::Free(box);
    return copy;
}

// Pixels from rows of text: '#' opaque, 'h' faint (alpha 1), '.' clear with a colour.
std::vector<uint32_t> Drawn(const std::vector<std::string>& rows) {
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row) pixels.push_back(c == '#' ? 0xFF3366CCu : c == 'h' ? 0x01FFFFFFu : 0x00FFFFFFu);
    return pixels;
}

TEST(BitmapTest, TheBoxIsTheSmallestRectangleOfTheVisiblePixels) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        tagZVRECT box;
    } cases[] = {
        {"opaque", {"###", "###"}, {0, 0, 2, 1}},
        {"clear border", {".....", ".##..", "..#..", "....."}, {1, 1, 2, 2}},
        {"single pixel", {"....", "....", "...#"}, {3, 2, 3, 2}},
        {"single pixel at the origin", {"#..", "..."}, {0, 0, 0, 0}},
        {"faint pixels count", {"h...", "....", "...h"}, {0, 0, 3, 2}},
        {"sides on other rows", {"..#..", "#....", "....#", "..#.."}, {0, 0, 4, 3}},
        {"one column", {".", "#", "."}, {0, 1, 0, 1}},
        {"fully clear", {"...", "...", "..."}, {2, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        tagZVRECT box = VisibleBox(Drawn(c.rows), static_cast<int32_t>(c.rows[0].size()),
                                   static_cast<int32_t>(c.rows.size()));
        EXPECT_EQ(box.left, c.box.left) << c.name;
        EXPECT_EQ(box.top, c.box.top) << c.name;
        EXPECT_EQ(box.right, c.box.right) << c.name;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
    }
    // Scattered pixels on pictures of many shapes, against every pixel visited.
    std::mt19937 random(67);
    for (int round = 0; round < 300; ++round) {
        // Rows shorter and longer than the blocks a row is read in.
        int32_t width = 1 + static_cast<int32_t>(random() % 150),
                height = 1 + static_cast<int32_t>(random() % 12);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x00FFFFFFu);
        for (int n = static_cast<int>(random() % 4); n > 0; --n)
            pixels[random() % pixels.size()] = 0x80000000u;
        tagZVRECT want = {static_cast<float>(width - 1), static_cast<float>(height - 1), 0, 0};
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if ((pixels[static_cast<size_t>(y) * width + x] >> 24) == 0) continue;
                want = {std::fmin(want.left, static_cast<float>(x)),
                        std::fmin(want.top, static_cast<float>(y)),
                        std::fmax(want.right, static_cast<float>(x)),
                        std::fmax(want.bottom, static_cast<float>(y))};
            }
        }
        tagZVRECT box = VisibleBox(pixels, width, height);
        ASSERT_TRUE(box.left == want.left && box.top == want.top && box.right == want.right &&
                    box.bottom == want.bottom)
            << "round " << round << ": " << width << " x " << height;
    }
}

bool SameBox(const tagZVRECT& a, const tagZVRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

tagZVRECT BoxOf(const CBitmap32& bitmap) {
    tagZVRECT* box = bitmap.BoundingBox();
    tagZVRECT copy = *box;
    MemoryManager::Free(box);
    return copy;
}

// A bitmap prepared from pixels (copied, or taking their block) knows its box from the pass that
// prepared them: the same box a scan of its finished pixels finds, and the same pixels either way;
// a change of the pixels after forgets it.
TEST(BitmapTest, TheBoxFoundWhilePreparingIsTheBoxOfTheFinishedPixels) {
    std::mt19937 random(71);
    const uint32_t key = 0x00405060u;
    for (int round = 0; round < 400; ++round) {
        int32_t width = 1 + static_cast<int32_t>(random() % 90),
                height = 1 + static_cast<int32_t>(random() % 10);
        // The background's colour (with any alpha) and a few other pixels, some clear in the file.
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, key | 0x33000000u);
        for (int n = static_cast<int>(random() % 5); n > 0; --n)
            pixels[random() % pixels.size()] = (round % 3 == 0 ? 0x00u : 0xC0u) << 24 | 0x00102030u;
        // A bottom-left colour of its own: the background is that one pixel.
        if (round % 7 == 0) pixels[static_cast<size_t>(height - 1) * width] = 0xFF000000u;
        const bool removeBackground = round % 2 == 0, smooth = round % 4 == 0, keepAlpha = round % 5 == 0;
        CBitmap32 copied(pixels.data(), width, height, removeBackground && !keepAlpha, smooth && !keepAlpha,
                         keepAlpha);
        auto* block = static_cast<uint32_t*>(
            MemoryManager::Alloc(pixels.size() * sizeof(uint32_t), __FILE__, __LINE__, false));
        std::copy(pixels.begin(), pixels.end(), block);
        std::unique_ptr<CBitmap32> taken(CBitmap32::Taking(
            block, width, height, removeBackground && !keepAlpha, smooth && !keepAlpha, keepAlpha));
        ASSERT_TRUE(taken->IsValid());
        ASSERT_TRUE(std::equal(copied.GetData(), copied.GetData() + pixels.size(), taken->GetData()))
            << "round " << round;
        // The finished pixels scanned afresh.
        CBitmap32 scanned(copied.GetData(), width, height, false, false, true);
        tagZVRECT want = BoxOf(scanned);
        ASSERT_TRUE(SameBox(BoxOf(copied), want)) << "round " << round << ": " << width << " x " << height;
        ASSERT_TRUE(SameBox(BoxOf(*taken), want)) << "round " << round;
        CBitmap32 duplicate(&copied);
        ASSERT_TRUE(SameBox(BoxOf(duplicate), want)) << "round " << round;
    }
    // Cleared after its box was found: the box is that of the pixels now.
    std::vector<uint32_t> opaque(12, 0xFF112233u);
    CBitmap32 bitmap(opaque.data(), 4, 3, false, false, false);
    EXPECT_TRUE(SameBox(BoxOf(bitmap), {0, 0, 3, 2}));
    bitmap.SetAlpha(0);
    EXPECT_TRUE(SameBox(BoxOf(bitmap), {3, 2, 0, 0}));
    // No block, or no size: an invalid bitmap (the block freed).
    std::unique_ptr<CBitmap32> none(CBitmap32::Taking(nullptr, 4, 4, true, false, false));
    EXPECT_FALSE(none->IsValid());
    std::unique_ptr<CBitmap32> empty(
        CBitmap32::Taking(static_cast<uint32_t*>(MemoryManager::Alloc(16, __FILE__, __LINE__, false)), 0, 4,
                          true, false, false));
    EXPECT_FALSE(empty->IsValid());
}

// Removing the background: the file's alpha is dropped, every pixel of the bottom-left pixel's
// colour is cleared, and a cleared pixel takes the colour of its first visible neighbour, looked
// for left, right, above and below, while it stays clear.
TEST(BitmapTest, AClearedPixelTakesItsFirstVisibleNeighboursColour) {
    const std::map<char, uint32_t> colours = {
        {'K', 0x00102030u}, {'R', 0x000000FFu}, {'V', 0x0000FF00u}, {'U', 0x00FF0000u}, {'D', 0x00808080u}};
    const std::string wideClear(70, 'K'), wideCleared(70, 'k');
    const struct {
        const char* name;
        std::vector<std::string> picture;
        // The colour each pixel ends with; lower case: cleared.
        std::vector<std::string> expected;
    } cases[] = {
        {"neighbours in their order", {"KRKV", "UKKK", "KKKK", "KKDK"}, {"rRrV", "Uukv", "ukdk", "kdDd"}},
        {"rows far from any visible pixel",
         {"KKK", "KKK", "KRK", "KKK", "KKK", "KKK"},
         {"kkk", "krk", "rRr", "krk", "kkk", "kkk"}},
        {"a visible pixel far along a wide row",
         {wideClear, wideClear.substr(0, 67) + "V" + wideClear.substr(68), wideClear, wideClear},
         {wideCleared.substr(0, 67) + "v" + wideCleared.substr(68),
          wideCleared.substr(0, 66) + "vVv" + wideCleared.substr(69),
          wideCleared.substr(0, 67) + "v" + wideCleared.substr(68), wideCleared}},
    };
    for (const auto& c : cases) {
        auto width = static_cast<int32_t>(c.picture[0].size()),
             height = static_cast<int32_t>(c.picture.size());
        std::vector<uint32_t> pixels;
        for (const std::string& row : c.picture)
            for (char p : row) pixels.push_back(colours.at(p) | 0x12000000u);
        CBitmap32 bitmap(pixels.data(), width, height, true, false, false);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                char want = c.expected[static_cast<size_t>(y)][static_cast<size_t>(x)];
                bool cleared = want >= 'a';
                uint32_t colour = colours.at(static_cast<char>(cleared ? want - 'a' + 'A' : want));
                EXPECT_EQ(bitmap.Pixel(x, y), colour | (cleared ? 0u : 0xFF000000u))
                    << c.name << ": " << x << ", " << y;
            }
        }
    }
}

TEST_F(RuntimeSpriteTest, RemoveBackgroundClearsTheBottomLeftColourAndOtherwiseTheAlphaIsKept) {
    // Half-transparent background: kept as it is without removal.
    std::string file = Save("bg.png", WritePNG(Picture(8, 8, 8, 128), 8, 8));
    int32_t kept = Sprite_Add(file.c_str(), 1, false, false, true, false, 0, 0, false);
    ASSERT_GE(kept, 0);
    EXPECT_EQ(Alpha(Sprite_Data(kept), 0, 0, 0), 128u) << "smoothing needs background removal";
    EXPECT_EQ(Alpha(Sprite_Data(kept), 0, 3, 3), 255u);
    int32_t removed = Sprite_Add(file.c_str(), 1, false, true, false, false, 0, 0, false);
    ASSERT_GE(removed, 0);
    CSprite* sprite = Sprite_Data(removed);
    EXPECT_EQ(Alpha(sprite, 0, 0, 7), 0u) << "the bottom-left colour is cleared";
    EXPECT_EQ(Alpha(sprite, 0, 7, 0), 0u);
    EXPECT_EQ(Alpha(sprite, 0, 3, 3), 255u);
    // The cleared pixel next to the square takes its colour (alpha 0).
    EXPECT_EQ(sprite->m_bitmaps[0]->Pixel(1, 3) & 0xFFFFFFu, sprite->m_bitmaps[0]->Pixel(2, 3) & 0xFFFFFFu);
    // The automatic box covers the visible square only.
    EXPECT_EQ(sprite->m_bbox.left, 2.0f);
    EXPECT_EQ(sprite->m_bbox.right, 5.0f);
}

TEST_F(RuntimeSpriteTest, JpegAndGifFilesAreReadAndOnlyAGifsFirstFrameIsTaken) {
    std::string gif = Save("a.gif", WriteGIF(8, 8));
    int32_t fromGif = Sprite_Add(gif.c_str(), 1, false, false, false, false, 0, 0, false);
    ASSERT_GE(fromGif, 0);
    EXPECT_EQ(Sprite_Data(fromGif)->m_width, 8);
    EXPECT_EQ(Sprite_Data(fromGif)->m_bitmaps[0]->Pixel(3, 3) & 0xFFFFFFu, 0xFFFFFFu);
    // JPEG through cjpeg from a PPM.
    {
        std::ofstream ppm(m_folder / "a.ppm", std::ios::binary);
        ppm << "P6\n16 8\n255\n";
        for (int i = 0; i < 16 * 8; ++i) ppm.put(static_cast<char>(200)).put(static_cast<char>(20)).put(0);
    }
    std::string command =
        "cjpeg -quality 95 " + (m_folder / "a.ppm").string() + " > " + (m_folder / "a.jpg").string();
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "cjpeg is not installed";
    int32_t fromJpeg = Sprite_Add("a.jpg", 2, false, false, false, false, 0, 0, false);
    ASSERT_GE(fromJpeg, 0);
    EXPECT_EQ(Sprite_Data(fromJpeg)->m_numFrames, 2);
    EXPECT_EQ(Sprite_Data(fromJpeg)->m_width, 8);
    EXPECT_NEAR(static_cast<int>(Sprite_Data(fromJpeg)->m_bitmaps[1]->Pixel(2, 2) & 0xFF), 200, 6);
}

TEST_F(RuntimeSpriteTest, AFailedAddLeavesNoNamePointingAtTheNextSprite) {
    std::string good = Save("good.png", WritePNG(Picture(8, 8, 8), 8, 8));
    std::string broken = Save("broken.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    int32_t count = Sprite_Number();
    EXPECT_EQ(Sprite_Add("missing.png", 1, false, false, false, false, 0, 0, false), -1);
    EXPECT_EQ(Sprite_Add(broken.c_str(), 1, false, false, false, false, 0, 0, false), -1);
    EXPECT_EQ(Sprite_Add_Alpha(broken.c_str(), 1, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_Number(), count) << "each failed slot is given back";
    std::string abandoned = "__newsprite" + std::to_string(count);
    EXPECT_EQ(Sprite_Find(abandoned.c_str()), -1);
    // The next sprite takes the slot under its own name entry, and only once.
    int32_t next = Sprite_Add(good.c_str(), 1, false, false, false, false, 0, 0, false);
    EXPECT_EQ(next, count);
    EXPECT_EQ(Sprite_Find(abandoned.c_str()), next);
    EXPECT_TRUE(Sprite_Delete(next));
    EXPECT_FALSE(Sprite_Delete(next));
    EXPECT_EQ(Sprite_Find(abandoned.c_str()), -1);
    EXPECT_EQ(Sprite_Add_BIN(nullptr, 4, 4, 1, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_Find(("__newsprite" + std::to_string(Sprite_Number())).c_str()), -1);
}

// A value of the result map as text ("text" or the number), "<none>" when the key is absent.
std::string MapText(int32_t handle, const char* key) {
    CDS_Map* map = GetDsMap(handle);
    if (map == nullptr) return "<no map>";
    ZVRValue name;
    ZVCreateString(&name, key);
    MapStore* store = map->Find(&name);
    FREE_RValue(&name);
    if (store == nullptr) return "<none>";
    if (store->m_Value.kind == VALUE_STRING) return RefString_Text(store->m_Value.pRefString);
    char number[32];
    snprintf(number, sizeof(number), "%g", store->m_Value.val);
    return number;
}

TEST_F(RuntimeSpriteTest, ImagesDeliveredLaterBuildTheFramesAndEveryOutcomeGetsItsMap) {
    Bytes png = WritePNG(Picture(16, 8, 8), 16, 8);
    const char* url = "https://example.invalid/pic.png";
    // A URL add answers a frameless slot at once (no transfer starts without the HTTP client).
    int32_t fromUrl = Sprite_Add(url, 2, false, false, false, false, 0, 0, false);
    ASSERT_GE(fromUrl, 0);
    EXPECT_EQ(Sprite_Data(fromUrl)->m_numFrames, 0);
    EXPECT_EQ(Sprite_Find(Sprite_Name(fromUrl)), fromUrl);

    struct Case {
        const char* what;
        int32_t httpStatus;
        Bytes data;
        int32_t frames;  // of the sprite afterwards
        const char* status;
        bool decodeMessage;
    } cases[] = {
        {"an image", 200, png, 2, "0", false},
        {"not found", 404, Bytes{'n', 'o'}, 0, "0", false},
        {"no data", 200, Bytes{}, 0, "-1", false},
        {"not an image", 200, Bytes{'<', 'h', 't', 'm', 'l', '>'}, 0, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleCapture capture;
        int32_t index = -1;
        SpriteLoadRequest* request = ZVCreateSpriteAsync(&index, 3, 4, 2, SPRITE_LOAD_PRECISE);
        ASSERT_GE(index, 0);
        EXPECT_EQ(request->index, index);
        int32_t map = -1;
        EXPECT_EQ(Sprite_DeliverImage(*request, url, c.httpStatus, c.data.data(),
                                      static_cast<int32_t>(c.data.size()), &map),
                  kImageLoadedEvent);
        delete request;
        EXPECT_EQ(MapText(map, "filename"), url);
        EXPECT_EQ(MapText(map, "id"), std::to_string(index));
        EXPECT_EQ(MapText(map, "http_status"), std::to_string(c.httpStatus));
        EXPECT_EQ(MapText(map, "status"), c.status);
        DestroyDsMap(map);
        CSprite* sprite = Sprite_Data(index);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->m_numFrames, c.frames);
        EXPECT_EQ(capture.console.text,
                  c.decodeMessage ? std::string("Failed to decode data in Sprite_Add ") + url + "\n" : "");
        if (c.frames > 0) {
            EXPECT_EQ(sprite->m_width, 8);
            EXPECT_EQ(sprite->m_xOrigin, 3);
            EXPECT_EQ(sprite->m_yOrigin, 4);
            EXPECT_TRUE(sprite->m_precise);
            EXPECT_EQ(Alpha(sprite, 1, 0, 0), 255u) << "the alpha is kept without background removal";
            EXPECT_STREQ(sprite->m_name, Sprite_Name(index));
        }
    }
    // A slot deleted before its image arrives takes nothing, and the map still comes.
    int32_t gone = -1;
    SpriteLoadRequest* late = ZVCreateSpriteAsync(&gone, 0, 0, 1, 0);
    EXPECT_TRUE(Sprite_Delete(gone));
    int32_t map = -1;
    EXPECT_EQ(Sprite_DeliverImage(*late, url, 200, png.data(), static_cast<int32_t>(png.size()), &map),
              kImageLoadedEvent);
    delete late;
    EXPECT_EQ(MapText(map, "status"), "0");
    EXPECT_EQ(Sprite_Data(gone), nullptr);
    DestroyDsMap(map);
}

TEST_F(RuntimeSpriteTest, CopiesMergesAndAlphaFromAnotherSprite) {
    Bytes pixels = Picture(16, 8, 8);
    int32_t a = Sprite_Add_BIN(reinterpret_cast<const uint32_t*>(pixels.data()), 16, 8, 2, true, false, 0, 0);
    ASSERT_GE(a, 0);
    int32_t copy = Sprite_Duplicate(a);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(Sprite_Data(copy)->m_numFrames, 2);
    EXPECT_NE(Sprite_Data(copy)->m_bitmaps[0], Sprite_Data(a)->m_bitmaps[0]);
    Sprite_Data(copy)->AddFromSprite(Sprite_Data(a));
    EXPECT_EQ(Sprite_Data(copy)->m_numFrames, 4);
    Bytes black(8 * 8 * 4, 0);
    for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    int32_t dark =
        Sprite_Add_BIN(reinterpret_cast<const uint32_t*>(black.data()), 8, 8, 1, false, false, 0, 0);
    Sprite_Data(copy)->SetAlphaFromSprite(Sprite_Data(dark));
    EXPECT_EQ(Alpha(Sprite_Data(copy), 3, 3, 3), 0u) << "black sets the alpha to 0";
    EXPECT_TRUE(Sprite_Assign(dark, a));
    EXPECT_EQ(Sprite_Data(dark)->m_numFrames, 2);
    EXPECT_FALSE(Sprite_Assign(dark, 999));
}

// The pixels of a PNG file read back as RGBA (empty when it cannot be read).
Bytes ReadPNG(const fs::path& file, int32_t* width, int32_t* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
    *width = static_cast<int32_t>(image.width);
    *height = static_cast<int32_t>(image.height);
    return rgba;
}

TEST_F(RuntimeSpriteTest, SavedFramesAndStripsReadBackAsTheSpritesPixels) {
    // Three 8 x 8 frames: each cell's square in its own colour, the background half transparent.
    Bytes pixels = Picture(24, 8, 8, 128);
    for (int32_t y = 2; y < 6; ++y) {
        for (int32_t x = 2; x < 6; ++x) pixels[(static_cast<size_t>(y) * 24 + 8 + x) * 4] = 200;
    }
    int32_t index =
        Sprite_Add_BIN(reinterpret_cast<const uint32_t*>(pixels.data()), 24, 8, 3, false, false, 0, 0);
    ASSERT_GE(index, 0);
    auto text = [](const std::string& value) {
        ZVRValue out;
        ZVCreateString(&out, value.c_str());
        return out;
    };
    auto number = [](double value) { return test_values::Num(value); };
    std::string frameFile = (m_folder / "frame.png").string();
    std::string stripFile = (m_folder / "strip.png").string();
    CallArgs("sprite_save", {number(index), number(1), text(frameFile)});
    CallArgs("sprite_save_strip", {number(index), text(stripFile)});

    int32_t width = 0, height = 0;
    Bytes frame = ReadPNG(frameFile, &width, &height);
    ASSERT_EQ(frame.size(), 8u * 8 * 4);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{255, 0, 255, 128})) << "alpha is kept";
    size_t square = (3 * 8 + 3) * 4;
    EXPECT_EQ(Bytes(frame.begin() + square, frame.begin() + square + 4), (Bytes{200, 255, 0, 255}))
        << "frame 1, not frame 0";

    Bytes strip = ReadPNG(stripFile, &width, &height);
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(strip, pixels) << "the frames side by side give back the added image";

    // Nothing is written for a missing frame, a sprite without pixels of its own or a missing
    // sprite; the first two say why on the debug console.
    ConsoleCapture capture;
    int32_t fromData = BoxSprite(0, 0, 7, 7);
    std::string none = (m_folder / "none.png").string();
    CallArgs("sprite_save", {number(index), number(3), text(none)});
    CallArgs("sprite_save", {number(fromData), number(0), text(none)});
    CallArgs("sprite_save_strip", {number(fromData), text(none)});
    CallArgs("sprite_save", {number(999), number(0), text(none)});
    CallArgs("sprite_save_strip", {number(999), text(none)});
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(capture.console.text,
              "sprite_save() failed - no bitmap data available\n"
              "sprite_save() failed - no bitmap data available\n"
              "sprite_save_strip() failed - Missing bitmap data\n");

    // A file that cannot be made is no crash, and a vector sprite is refused.
    CallArgs("sprite_save", {number(index), number(0), text((m_folder / "no/such/folder.png").string())});
    Sprite_Data(fromData)->m_type = SPRITE_TYPE_VECTOR;
    EXPECT_EQ(CaptureScriptError([&] {
                  CallArgs("sprite_save", {number(fromData), number(0), text(none)});
              }),
              "sprite_save: not supported for vector sprites");
    EXPECT_EQ(CaptureScriptError([&] {
                  CallArgs("sprite_save_strip", {number(fromData), text(none)});
              }),
              "sprite_save_strip: not supported for vector sprites");
    Sprite_Data(fromData)->m_type = SPRITE_TYPE_BITMAP;
}

// ---------------------------------------------------------------------------------------------
// Masks

TEST_F(RuntimeSpriteTest, MaskKindsAndTheAlphaTolerance) {
    Bytes pixels(10 * 10 * 4, 0);
    auto set = [&](int x, int y, uint8_t alpha) {
        pixels[(static_cast<size_t>(y) * 10 + x) * 4 + 3] = alpha;
    };
    set(1, 1, 128);
    set(8, 8, 129);
    int32_t index =
        Sprite_Add_BIN(reinterpret_cast<const uint32_t*>(pixels.data()), 10, 10, 1, true, false, 0, 0);
    CSprite* sprite = Sprite_Data(index);
    // Tolerance 128: alpha 128 does not extend the box, 129 does; both set mask bits.
    sprite->ComputeMask(true, SPRITE_BBOX_AUTOMATIC, {0, 0, 0, 0}, 0, 128u << 24);
    EXPECT_EQ(sprite->m_bbox.left, 8.0f);
    EXPECT_EQ(sprite->m_bbox.right, 8.0f);
    const uint8_t* mask = sprite->GetMaskData(0);
    EXPECT_TRUE(sprite->ColMaskSet(1, 1, mask));
    EXPECT_TRUE(sprite->ColMaskSet(8, 8, mask));
    EXPECT_FALSE(sprite->ColMaskSet(2, 2, mask));
    // Ellipse on the box (0, 0, 9, 9): the corners are out, (4, 0) in.
    sprite->ComputeMask(true, SPRITE_BBOX_FULL, {0, 0, 0, 0}, 2, 0);
    mask = sprite->GetMaskData(0);
    EXPECT_FALSE(sprite->ColMaskSet(0, 0, mask));
    EXPECT_FALSE(sprite->ColMaskSet(9, 9, mask));
    EXPECT_TRUE(sprite->ColMaskSet(4, 0, mask));
    // Diamond: the middle of an edge is in, a corner out; rectangle: no mask at all.
    sprite->ComputeMask(true, SPRITE_BBOX_FULL, {0, 0, 0, 0}, 3, 0);
    mask = sprite->GetMaskData(0);
    EXPECT_TRUE(sprite->ColMaskSet(4, 4, mask));
    EXPECT_FALSE(sprite->ColMaskSet(0, 9, mask));
    sprite->ComputeMask(true, SPRITE_BBOX_FULL, {0, 0, 0, 0}, 1, 0);
    EXPECT_EQ(sprite->GetMaskData(0), nullptr);
    // A manual box is held to the frame.
    sprite->ComputeMask(true, SPRITE_BBOX_MANUAL, {-5, -5, 500, 500}, 1, 0);
    EXPECT_EQ(sprite->m_bbox.left, 0.0f);
    EXPECT_EQ(sprite->m_bbox.right, 9.0f);
    EXPECT_EQ(sprite->m_bbox.bottom, 9.0f);
    // GetMaskData(-1) wraps to the last mask.
    Bytes two(20 * 10 * 4, 255);
    int32_t strip =
        Sprite_Add_BIN(reinterpret_cast<const uint32_t*>(two.data()), 20, 10, 2, true, false, 0, 0);
    Sprite_Data(strip)->ComputeMask(true, SPRITE_BBOX_FULL, {0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(Sprite_Data(strip)->m_numMasks, 2);
    EXPECT_EQ(Sprite_Data(strip)->GetMaskData(-1), Sprite_Data(strip)->m_masks[1].m_pMask);
}

// ---------------------------------------------------------------------------------------------
// Per-pixel tests through instances

class PreciseTest : public RuntimeSpriteTest {
protected:
    // A precise sprite of the given size whose pixels are solid where `solid` says.
    int32_t MaskSprite(int32_t width, int32_t height, bool (*solid)(int, int), int32_t xo = 0,
                       int32_t yo = 0) {
        Bytes pixels(static_cast<size_t>(width) * height * 4, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (solid(x, y)) pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = 255;
            }
        }
        int32_t index = Sprite_Add_BIN(reinterpret_cast<const uint32_t*>(pixels.data()), width, height, 1,
                                       true, false, xo, yo);
        // Pixels given directly keep their alpha and build no masks of their own: the mask
        // builtin's engine side makes them.
        Sprite_Data(index)->ComputeMask(true, SPRITE_BBOX_FULL, {0, 0, 0, 0}, 0, 0);
        return index;
    }
    int32_t ObjectWith(int32_t sprite) {
        return AddSolidObject(("o" + std::to_string(sprite)).c_str(), sprite, false);
    }
};

TEST_F(PreciseTest, TwoSolidPixelsAtTheSamePlaceCollideInBothModesAndAZeroScaleNever) {
    for (bool compatibility : {false, true}) {
        SCOPED_TRACE(compatibility);
        g_SpriteSettings.collision_Compatibility_Mode = compatibility;
        int32_t object = ObjectWith(MaskSprite(1, 1, [](int, int) { return true; }));
        CInstance* a = Place(object, 10, 10);
        CInstance* b = Place(object, 10, 10);
        EXPECT_TRUE(a->Collision_Instance(b, true));
        CInstance* c = Place(object, 11, 10);
        EXPECT_FALSE(a->Collision_Instance(c, true));
        if (!compatibility) {
            b->SetImageScaleX(0.0f);
            EXPECT_FALSE(a->Collision_Instance(b, true));
        }
    }
}

TEST_F(PreciseTest, OnlyTheSolidPixelsOfAMaskCollide) {
    // A hollow 8 x 8 frame: the border solid, the inside empty.
    int32_t ring =
        ObjectWith(MaskSprite(8, 8, [](int x, int y) { return x == 0 || y == 0 || x == 7 || y == 7; }));
    int32_t dot = ObjectWith(MaskSprite(1, 1, [](int, int) { return true; }));
    CInstance* frame = Place(ring, 0, 0);
    EXPECT_TRUE(frame->Collision_Point(0, 3, true));
    EXPECT_FALSE(frame->Collision_Point(3, 3, true));
    EXPECT_TRUE(frame->Collision_Point(3, 3, false)) << "without precise the box decides";
    EXPECT_FALSE(frame->Collision_Point(8, 3, true)) << "the right edge is outside";
    CInstance* inside = Place(dot, 3, 3);
    EXPECT_FALSE(frame->Collision_Instance(inside, true));
    inside->SetPosition(7, 3);
    EXPECT_TRUE(frame->Collision_Instance(inside, true));
    EXPECT_FALSE(frame->Collision_Rectangle(2, 2, 5, 5, true));
    EXPECT_TRUE(frame->Collision_Rectangle(2, 2, 7, 5, true));
    EXPECT_FALSE(frame->Collision_Ellipse(2, 2, 5, 5, true));
    // A horizontal line through the empty middle meets the two sides, drawn either way.
    EXPECT_TRUE(frame->Collision_Line(-5, 4, 20, 4, true));
    EXPECT_TRUE(frame->Collision_Line(20, 4, -5, 4, true));
    EXPECT_FALSE(frame->Collision_Line(2, 4, 5, 4, true));
    EXPECT_FALSE(frame->Collision_Line(2, 2, 5, 5, true));
}

TEST_F(PreciseTest, AMirroredScaleMirrorsTheMaskAndCompatibilityModeShiftsTheColumn) {
    // Only the left column of a 4 x 1 sprite is solid.
    int32_t object = ObjectWith(MaskSprite(4, 1, [](int x, int) { return x == 0; }));
    int32_t probe = ObjectWith(MaskSprite(1, 1, [](int, int) { return true; }));
    CInstance* sprite = Place(object, 10, 0);
    CInstance* dot = Place(probe, 10, 0);
    EXPECT_TRUE(sprite->Collision_Instance(dot, true));
    sprite->SetImageScaleX(-1.0f);  // now covers 6..9, solid at 9
    dot->SetPosition(9, 0);
    EXPECT_TRUE(sprite->Collision_Instance(dot, true));
    dot->SetPosition(7, 0);
    EXPECT_FALSE(sprite->Collision_Instance(dot, true));
    g_SpriteSettings.collision_Compatibility_Mode = true;
    sprite->m_Instflags |= INSTANCE_BBOX_DIRTY;
    dot->m_Instflags |= INSTANCE_BBOX_DIRTY;
    dot->SetPosition(9, 0);
    EXPECT_TRUE(sprite->Collision_Instance(dot, true)) << "x - 1 is the reference of a mirrored sprite";
}

TEST_F(PreciseTest, ASpriteWithoutMasksCollidesAsASolidBox) {
    int32_t box = BoxSprite(0, 0, 7, 7);
    Sprite_Data(box)->m_precise = true;  // precise, but no mask data
    CInstance* instance = Place(AddSolidObject("oBox", box, false), 0, 0);
    EXPECT_TRUE(instance->Collision_Point(3, 3, true));
    EXPECT_TRUE(instance->Collision_Rectangle(1, 1, 2, 2, true));
    EXPECT_TRUE(instance->Collision_Line(1, 1, 5, 3, true));
    EXPECT_TRUE(instance->Collision_Ellipse(1, 1, 5, 5, true));
}

// ---------------------------------------------------------------------------------------------
// Asset look-up

TEST_F(RuntimeSpriteTest, AssetLookUpPrefersObjectsThenSpritesThenSoundsAndNamesScriptsByTheirId) {
    int32_t object = AddObject("thing");
    int32_t sprite = Sprite_Add(new CSprite(), "thing");
    int32_t onlySprite = Sprite_Add(new CSprite(), "spr_only");
    int32_t path = Path_Add();
    static SZVCodeFunc functions[] = {{"vql_Script_scr_go", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)}};
    int32_t script = Script_Add(&functions[0]);
    int kind = -1;
    EXPECT_EQ(ResourceGetTypeIndex("thing", &kind), object);
    EXPECT_EQ(kind, ASSET_OBJECT);
    EXPECT_EQ(ResourceGetTypeIndex("spr_only", &kind), onlySprite);
    EXPECT_EQ(kind, ASSET_SPRITE);
    EXPECT_EQ(ResourceGetTypeIndex("__newpath0", &kind), path);
    EXPECT_EQ(kind, ASSET_PATH);
    EXPECT_EQ(ResourceGetTypeIndex("scr_go", &kind), 100000 + script);
    EXPECT_EQ(kind, ASSET_SCRIPT);
    // Sounds come after sprites and before paths; of two sounds of one name the last wins.
    auto sound = [](const char* name) {
        auto* copy = static_cast<char*>(MemoryManager::Alloc(strlen(name) + 1, __FILE__, __LINE__, true));
        strcpy(copy, name);
        g_AudioEngine.soundNames.push_back(copy);
        return static_cast<int32_t>(g_AudioEngine.soundNames.size()) - 1;
    };
    sound("spr_only");
    sound("__newpath0");
    sound("snd_bell");
    int32_t lastBell = sound("snd_bell");
    EXPECT_EQ(ResourceGetTypeIndex("spr_only", &kind), onlySprite);
    EXPECT_EQ(kind, ASSET_SPRITE);
    EXPECT_EQ(ResourceGetTypeIndex("__newpath0", &kind), 1);
    EXPECT_EQ(kind, ASSET_SOUND);
    EXPECT_EQ(ResourceGetTypeIndex("snd_bell", &kind), lastBell);
    EXPECT_STREQ(ResourceGetName(lastBell, ASSET_SOUND), "snd_bell");
    EXPECT_EQ(ResourceGetName(lastBell + 1, ASSET_SOUND), nullptr);
    for (char* name : g_AudioEngine.soundNames) MemoryManager::Free(name);
    g_AudioEngine.soundNames.clear();
    kind = 77;
    EXPECT_EQ(ResourceGetTypeIndex("Thing", &kind), -1) << "names are case-sensitive";
    EXPECT_EQ(kind, 77);
    auto text = [](const char* value) {
        ZVRValue out;
        ZVCreateString(&out, value);
        return out;
    };
    EXPECT_EQ(Number(CallArgs("asset_get_index", {text("thing")})), object);
    EXPECT_EQ(Number(CallArgs("asset_get_type", {text("thing")})), ASSET_OBJECT);
    EXPECT_EQ(Number(CallArgs("asset_get_type", {text("scr_go")})), ASSET_SCRIPT);
    EXPECT_EQ(Number(CallArgs("asset_get_index", {text("nothing")})), -1.0);
    EXPECT_EQ(Number(CallArgs("asset_get_type", {text("")})), -1.0);
    EXPECT_STREQ(ResourceGetName(sprite, ASSET_SPRITE), "thing");
    EXPECT_EQ(ResourceGetName(sprite, 13), nullptr);
    Script_Init();
}

// Fonts and shaders are found in their own tables (fonts before shaders); a kind's namer answers
// null for an index it does not hold.
TEST_F(RuntimeSpriteTest, AssetLookUpFindsBackgroundsFontsAndShadersInTheirTables) {
    g_Backgrounds.items = {new CBackground(), nullptr};
    g_Backgrounds.names = {"bg_hall", "bg_gone"};
    const int backgroundKind = g_RunnerState.newRuntime ? ASSET_TILESET : ASSET_BACKGROUND;
    g_FontTable.items = new CFontKF* [2] { new CFontKF(), new CFontKF() };
    g_FontTable.names = new char* [2] { ZVStrDup("fnt_title"), ZVStrDup("shared") };
    g_FontTable.number = g_FontTable.capacity = 2;
    const char* const sources[8] = {};
    const uint8_t* const blobs[4] = {};
    const int32_t sizes[4] = {};
    const uint8_t* const extra[2] = {};
    int32_t glow = AddShader("shd_glow", 0, sources, blobs, sizes, extra, 0, nullptr)->index;
    AddShader("shared", 0, sources, blobs, sizes, extra, 0, nullptr);
    const struct {
        const char* name;
        int32_t index;
        int kind;
    } cases[] = {
        {"bg_hall", 0, backgroundKind}, {"bg_gone", -1, -1},  // an empty slot keeps its name but is no asset
        {"fnt_title", 0, ASSET_FONT},   {"shd_glow", glow, ASSET_SHADER},
        {"shared", 1, ASSET_FONT},  // fonts are tried before shaders
    };
    for (const auto& c : cases) {
        int kind = -1;
        EXPECT_EQ(ResourceGetTypeIndex(c.name, &kind), c.index) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    EXPECT_STREQ(ResourceGetName(0, backgroundKind), "bg_hall");
    EXPECT_EQ(ResourceGetName(1, backgroundKind), nullptr);
    EXPECT_STREQ(ResourceGetName(0, ASSET_FONT), "fnt_title");
    EXPECT_EQ(ResourceGetName(2, ASSET_FONT), nullptr);
    EXPECT_STREQ(ResourceGetName(glow, ASSET_SHADER), "shd_glow");
    EXPECT_EQ(ResourceGetName(glow + 2, ASSET_SHADER), nullptr);
    Shader_ClearAll();
    Font_Init();
    Background_FreeAll();
}

}  // namespace
}  // namespace instance_test
