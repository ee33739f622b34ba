// The image writers: BMP images built in memory, bitmaps saved as PNG files of the save area, and
// animated GIFs recorded from surfaces (fixed palette or quantised). The files are read back by
// tools nobody here wrote: ImageMagick's identify, gifsicle and giflib's own decoder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/bmp_encode.h"
#include "runner/render/gif_writer.h"
#include "runner/render/graphics_display.h"
#include "runner/render/image_decode.h"
#include "runner/render/surface_table.h"
#include "runner/sprite/bitmaps.h"
#include "tests/support/file_areas.h"
#include "tests/support/render_fixture.h"
#include "tests/support/script_runtime.h"
#include "tests/support/written_images.h"

namespace {

// Copies CreateBMP's block into a vector and then hands the block back through
// MemoryManager::Free, so the tests have nothing to release. The encoder reports the size through
// length.
std::vector<uint8_t> BMP(const void* pixels, int32_t width, int32_t height, int32_t step) {
    int32_t length = 0;
    uint8_t* block = CreateBMP(pixels, width, height, &length, step);
    std::vector<uint8_t> bytes(block, block + length);
    MemoryManager::Free(block);
    return bytes;
}

// The smallest image pins down the layout: a 14-byte file header, a 40-byte info header and one
// padded row of 4 bytes make 58.
TEST(CreateBMPTest, AnImageOfOnePixelIsFiftyEightBytes) {
    const uint32_t pixel = Rgba(10, 20, 30, 40);
    std::vector<uint8_t> file = BMP(&pixel, 1, 1, 4);
    ASSERT_EQ(file.size(), 58u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 2), "BM");
    uint32_t size, offset, width, height, imageBytes;
    uint16_t bits;
    // Copied with memcpy because offsets such as 2, 10 and 18 are not multiples of 4, where a
    // direct uint32_t read would be misaligned. BMP fields are little-endian, so the comparisons
    // below assume a host of that byte order.
    memcpy(&size, &file[2], 4);
    memcpy(&offset, &file[10], 4);
    memcpy(&width, &file[18], 4);
    memcpy(&height, &file[22], 4);
    memcpy(&bits, &file[28], 2);
    memcpy(&imageBytes, &file[34], 4);
    EXPECT_EQ(size, 58u);
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(imageBytes, 4u) << "a row of 3 bytes padded to 4";
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()), (std::vector<uint8_t>{10, 20, 30, 0}));
}

TEST(CreateBMPTest, RowsAreStoredBottomUpAndThePixelStepIsHonoured) {
    // Pixels of 5 bytes each: only the three lowest are written.
    const uint8_t pixels[] = {1, 1, 1, 9, 9, 2, 2, 2, 9, 9, 3, 3, 3, 9, 9, 4, 4, 4, 9, 9};
    // With a step of 5 the writer must skip the two 9s after each pixel. A row is 2 * 3 = 6 bytes
    // padded to 8, so two rows add 16 to the 54 header bytes, and the lower row (3s and 4s) comes
    // first.
    std::vector<uint8_t> file = BMP(pixels, 2, 2, 5);
    ASSERT_EQ(file.size(), 54u + 2 * 8);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()),
              (std::vector<uint8_t>{3, 3, 3, 4, 4, 4, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0}));
}

TEST(CreateBMPTest, WrittenImageIsReadBackByIdentify) {
    // The writer copies each pixel's bytes in their order, and a BMP stores blue first.
    std::vector<uint32_t> pixels(7 * 5, Rgba(50, 100, 200));
    std::vector<uint8_t> file = BMP(pixels.data(), 7, 5, 4);
    WrittenImages images;
    std::string path = images.Keep("written.bmp", file);
    // Pixel (3,2) is the middle of the 7x5 image. Its bytes 50, 100, 200 are taken as blue, green
    // and red, hence srgb(200,100,50).
    std::string info = WrittenImages::Tool("identify -format '%m %wx%h %[pixel:p{3,2}]\\n'", path);
    EXPECT_EQ(info, "BMP3 7x5 srgb(200,100,50)\n");
}

class SaveToFileTest : public ::testing::Test {
protected:
    FileAreas areas;
};

TEST_F(SaveToFileTest, WrittenImageOfABitmapIsAPNGOfTheSaveArea) {
    CBitmap32 bitmap(4, 3, 0x0000FF);  // opaque red
    uint32_t* data = bitmap.GetData();
    // Pixel words keep red in the lowest byte and alpha in the highest, so this is alpha 0x80 over
    // full green. One translucent pixel is enough to show whether alpha survives: the memcmp and
    // identify's opaque answer below both depend on it.
    data[1] = 0x8000FF00u;  // green, half transparent
    ASSERT_TRUE(bitmap.SaveToFile("shots/bitmap.png")) << "a folder that does not exist yet is made";
    std::string path = areas.save + "/shots/bitmap.png";
    std::string bytes = FileAreas::Read(path);
    int32_t width = 0, height = 0;
    // The decoded pixels are released by FreePNGFile, which takes no pointer, so they have to be
    // compared before that call and not touched after it.
    uint8_t* pixels = ReadPNGFile(reinterpret_cast<const uint8_t*>(bytes.data()),
                                  static_cast<int32_t>(bytes.size()), &width, &height, false);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(memcmp(pixels, data, 4 * 3 * 4), 0) << "the pixel words as stored";
    FreePNGFile();
    WrittenImages images;
    std::string kept = images.Keep("bitmap.png", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(WrittenImages::Tool("identify -format '%m %wx%h %[opaque]\\n'", kept), "PNG 4x3 false\n");
    EXPECT_FALSE(bitmap.SaveToFile("../outside.png")) << "a name leaving the save area is refused";
}

// --- Animated GIFs ---

// A decoded GIF: giflib's reading of the bytes.
struct DecodedGif {
    // DGifOpen already calls Read to fetch the header, so m_bytes and m_at must be ready by then;
    // they are, since members are initialised before this body runs. DGifSlurp then decodes every
    // frame into SavedImages. If it fails, the handle is closed and gif set to null, so tests
    // check one pointer and the destructor does not close twice.
    explicit DecodedGif(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {
        int error = 0;
        gif = DGifOpen(this, Read, &error);
        if (gif != nullptr && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~DecodedGif() {
        int error = 0;
        if (gif != nullptr) DGifCloseFile(gif, &error);
    }
    // A copy would close the same giflib handle a second time, and the handle's UserData would
    // still point at the first object.
    DecodedGif(const DecodedGif&) = delete;
    DecodedGif& operator=(const DecodedGif&) = delete;

    // Colour of frame pixel (x, y) as 0xRRGGBB.
    uint32_t Colour(int frame, int x, int y) const {
        // Looks in the frame's local colour map, not the file's global one, so the frame must
        // carry its own palette. Both x and y count from the frame's corner and must lie inside
        // it.
        const SavedImage& image = gif->SavedImages[frame];
        GifByteType index = image.RasterBits[y * image.ImageDesc.Width + x];
        const GifColorType& c = image.ImageDesc.ColorMap->Colors[index];
        return uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
    }
    GifByteType Index(int frame, int x, int y) const {
        return gif->SavedImages[frame].RasterBits[y * gif->SavedImages[frame].ImageDesc.Width + x];
    }

    GifFileType* gif = nullptr;

private:
    // The input callback of giflib. It hands over at most what is left, so m_at never passes the
    // end of m_bytes and the subtraction cannot wrap. At the end it returns 0, which giflib takes
    // as a read error if it wanted more.
    static int Read(GifFileType* gif, GifByteType* bytes, int length) {
        auto* self = static_cast<DecodedGif*>(gif->UserData);
        int n = std::min<int>(length, static_cast<int>(self->m_bytes.size() - self->m_at));
        memcpy(bytes, self->m_bytes.data() + self->m_at, static_cast<size_t>(n));
        self->m_at += static_cast<size_t>(n);
        return n;
    }
    std::vector<uint8_t> m_bytes;
    size_t m_at = 0;
};

class GifWriterTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // script errors are raised
    }
    void TearDown() override {
        for (int32_t surface : m_surfaces) GR_Surface_Free(surface, true);
        Gif_FreeAll();
        Code_Variable_Free();
        RenderTest::TearDown();
    }
    // A surface of w x h pixels, each the given function of its position.
    int32_t Surface(int32_t w, int32_t h, uint32_t (*colour)(int32_t x, int32_t y)) {
        int32_t surface = GR_Surface_Create(w, h, -1);
        m_surfaces.push_back(surface);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colour(x, y);
        int32_t width = 0, height = 0;
        Texture* texture = nullptr;
        EXPECT_TRUE(GR_Surface_Describe(surface, width, height, texture));
        Graphics::Surface_SetRect(pixels.data(), texture, 0, 0, w, h);
        return surface;
    }
    // Encodes the GIF into a script buffer, copies out the m_UsedSize bytes and frees the buffer.
    // Saving empties the GIF's slot, so this works once per GIF.
    std::vector<uint8_t> Encoded(int32_t gif) {
        int32_t buffer = Gif_SaveBuffer(gif);
        IBuffer* bytes = GetIBuffer(buffer);
        EXPECT_NE(bytes, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing buffer is
        // recorded by EXPECT_NE and answered with an empty vector.
        if (bytes == nullptr) return {};
        std::vector<uint8_t> file(bytes->m_pData, bytes->m_pData + bytes->m_UsedSize);
        FreeIBuffer(buffer);
        return file;
    }

    std::vector<int32_t> m_surfaces;
};

uint32_t Stripes(int32_t x, int32_t) {
    return x < 16 ? Rgba(255, 0, 0) : Rgba(0, 0, 255);
}

TEST_F(GifWriterTest, AQuantisedFrameOfAGifTooSmallIsRefused) {
    int32_t gif = Gif_Open(16, 16, 0);
    int32_t surface = Surface(16, 16, Stripes);
    // A 16x16 frame has 256 pixels and is refused for quantising. The raised error leaves the GIF
    // usable: the next call adds a frame to the same one.
    EXPECT_EQ(CaptureScriptError([&] { Gif_AddSurface(gif, surface, 10, 0, 0, true); }), "Gif too small");
    EXPECT_EQ(Gif_AddSurface(gif, surface, 10, 0, 0, false), 0) << "the fixed palette takes any size";
    EXPECT_EQ(Gif_AddSurface(gif + 5, surface, 10, 0, 0, false), -1);
    EXPECT_EQ(Gif_AddSurface(gif, surface + 99, 10, 0, 0, false), -1);
    std::vector<uint8_t> file = Encoded(gif);
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    EXPECT_EQ(Gif_SaveBuffer(gif), -1) << "the slot is empty once encoded";
}

TEST_F(GifWriterTest, TheFixedPaletteKeepsTheBackgroundWhereTheSurfaceDoesNotReach) {
    int32_t gif = Gif_Open(40, 20, Gif_FixedPaletteIndex(0x00FF00));
    // A 32x16 surface in a 40x20 GIF leaves columns 32 to 39 and rows 16 to 19 uncovered; (35, 0)
    // and (0, 18) below sample one strip each.
    int32_t surface = Surface(32, 16, Stripes);
    Gif_AddSurface(gif, surface, 5, 0, 0, false);
    DecodedGif decoded(Encoded(gif));
    ASSERT_NE(decoded.gif, nullptr);
    EXPECT_EQ(decoded.Colour(0, 0, 0), 0xEF0F1Fu) << "red: the palette's nearest level";
    EXPECT_EQ(decoded.Colour(0, 20, 0), 0x0F0FDFu);
    EXPECT_EQ(decoded.Index(0, 35, 0), Gif_FixedPaletteIndex(0x00FF00)) << "beyond the surface";
    EXPECT_EQ(decoded.Index(0, 0, 18), Gif_FixedPaletteIndex(0x00FF00));
}

// A frame takes the pixels at its offset: columns the pixels do not reach keep the background,
// whichever side they lie on.
TEST_F(GifWriterTest, FramesTakeThePixelsAtTheirOffsetOnEitherSide) {
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    std::vector<uint8_t> pixels;  // four columns: red, red, blue, blue
    for (const uint8_t* colour : {red, red, blue, blue}) pixels.insert(pixels.end(), colour, colour + 4);
    const uint8_t background = Gif_FixedPaletteIndex(0x00FF00);
    // Gif_FixedPaletteIndex takes colours with red in the low byte, so 0x0000FF is red and
    // 0xFF0000 blue, the reverse of the 0xRRGGBB that DecodedGif::Colour returns.
    const uint8_t r = Gif_FixedPaletteIndex(0x0000FF), b = Gif_FixedPaletteIndex(0xFF0000);
    struct Case {
        int32_t x;
        std::vector<uint8_t> row;
    };
    // Frame column c shows pixel column c + x when that lies in 0 to 3. With x = -2, column 2
    // takes pixel 0 (red) and column 4 takes pixel 2 (blue), while columns 0 and 1 have no source.
    // With x = 2, columns 0 and 1 take the two blues. Offsets -5 and 9 miss the pixels entirely
    // and still add a frame.
    const Case cases[] = {{0, {r, r, b, b, background}},
                          {-2, {background, background, r, r, b}},
                          {2, {b, b, background, background, background}},
                          {-5, {background, background, background, background, background}},
                          {9, {background, background, background, background, background}}};
    int32_t gif = Gif_Open(5, 1, background);
    for (const Case& c : cases) EXPECT_EQ(Gif_AddPixels(gif, pixels.data(), 4, 1, 0, c.x, 0, false), 0);
    DecodedGif decoded(Encoded(gif));
    ASSERT_NE(decoded.gif, nullptr);
    for (size_t frame = 0; frame < std::size(cases); ++frame) {
        for (int32_t column = 0; column < 5; ++column) {
            EXPECT_EQ(decoded.Index(static_cast<int32_t>(frame), column, 0),
                      cases[frame].row[static_cast<size_t>(column)])
                << "offset " << cases[frame].x << ", column " << column;
        }
    }
}

TEST(NeuQuantTest, BlackAndWhiteMapOntoTheReservedEntries) {
    std::vector<uint32_t> picture(4000);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = i % 3 == 0 ? 0x000000u : 0xFFFFFFu;
    NeuQuant quantiser;
    quantiser.Quantise(picture.data(), static_cast<int32_t>(picture.size()));
    for (uint32_t pixel : {0x000000u, 0xFFFFFFu}) {
        uint8_t r, g, b;
        quantiser.Colour(quantiser.Lookup(pixel), &r, &g, &b);
        EXPECT_EQ(uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16, pixel);
    }
}

// The quantiser's whole answer, its palette and every pixel's entry, for pictures of several
// kinds and sizes (fewer pixels than the learning's schedule steps by, a partial last cycle), as
// first recorded: a change to the learning or the look-up that moves any colour shows here.
TEST(NeuQuantTest, PalettesAndLookUpsStayAsRecorded) {
    struct Case {
        const char* name;
        int32_t pixels;
        uint32_t (*colour)(uint32_t i, uint32_t noise);
        uint64_t expected;
    };
    const Case cases[] = {
        {"noise", 65536, [](uint32_t, uint32_t noise) { return noise & 0xFFFFFFu; }, 7422939314573862899ull},
        {"a gradient with noise", 40000,
         [](uint32_t i, uint32_t noise) {
             return (i % 200) | ((i / 200) & 0xFF) << 8 | (noise & 0x1F) << 16;
         },
         9106463047089113582ull},
        {"eight colours", 3001, [](uint32_t, uint32_t noise) { return (noise % 8) * 0x1F2F3Fu; },
         13264180707895802188ull},
        {"a small dark picture", 600, [](uint32_t i, uint32_t noise) { return (noise & 0x0F0F0F) + i % 7; },
         4338976796262753484ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reseeded for each case so that no result depends on the cases before it. The C++
        // standard fixes the output of mt19937 for a given seed, so the recorded hashes do not
        // hinge on the library used.
        std::mt19937 random(12345);
        std::vector<uint32_t> picture(static_cast<size_t>(c.pixels));
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = c.colour(static_cast<uint32_t>(i), random());
        NeuQuant quantiser;
        quantiser.Quantise(picture.data(), c.pixels);
        uint64_t hash = 14695981039346656037ull;  // FNV-1a over the palette, then every entry looked up
        // Xor first, then multiply, wrapping modulo 2^64. The result depends on the order of the
        // bytes, so two swapped palette entries would change it too.
        auto add = [&](uint32_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
        for (int32_t k = 0; k < NeuQuant::kNetSize; ++k) {
            uint8_t r, g, b;
            quantiser.Colour(k, &r, &g, &b);
            add(r), add(g), add(b);
        }
        for (uint32_t pixel : picture) add(static_cast<uint32_t>(quantiser.Lookup(pixel)));
        EXPECT_EQ(hash, c.expected);
    }
}

TEST_F(GifWriterTest, WrittenImageOfAnAnimationLoopsForeverWithItsDelays) {
    FileAreas areas;
    int32_t gif = Gif_Open(48, 32, 0);
    int32_t stripes = Surface(48, 32, Stripes);
    // Neither cast cuts anything off: x * 5 reaches 235 and y * 8 reaches 248. The 48 * 32 = 1536
    // pixels all differ in colour, far more than the 256 entries a GIF palette can hold, so the
    // quantiser has to merge some.
    int32_t gradient = Surface(48, 32, [](int32_t x, int32_t y) {
        return Rgba(static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 8), 128);
    });
    EXPECT_EQ(Gif_AddSurface(gif, stripes, 10, 0, 0, true), 0);
    EXPECT_EQ(Gif_AddSurface(gif, gradient, 25, 0, 0, true), 0);
    // The third frame also returns 0, so the result means success and is not a frame number.
    EXPECT_EQ(Gif_AddSurface(gif, stripes, 50, 16, 0, false), 0);
    ASSERT_EQ(Gif_Save(gif, "anim/recorded.gif"), 0);
    std::string bytes = FileAreas::Read(areas.save + "/anim/recorded.gif");
    ASSERT_FALSE(bytes.empty());
    DecodedGif decoded(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_NE(decoded.gif, nullptr);
    EXPECT_EQ(decoded.Colour(0, 2, 2), 0xFF0000u) << "a two-colour frame keeps its colours";
    EXPECT_EQ(decoded.Colour(0, 40, 2), 0x0000FFu);
    EXPECT_EQ(decoded.Index(2, 0, 0), Gif_FixedPaletteIndex(0xFF0000)) << "shifted by 16: the blue half";

    WrittenImages images;
    std::string path = images.Keep("recorded.gif", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    std::string info = WrittenImages::Tool("gifsicle --info", path);
    EXPECT_NE(info.find("3 images"), std::string::npos) << info;
    EXPECT_NE(info.find("loop forever"), std::string::npos) << info;
    for (const char* delay : {"delay 0.10s", "delay 0.25s", "delay 0.50s"})
        EXPECT_NE(info.find(delay), std::string::npos) << delay << "\n" << info;
    // The %T field gives a frame's delay in hundredths of a second, the unit Gif_AddSurface was
    // given, so 25 here is the 0.25s that gifsicle reports.
    EXPECT_EQ(WrittenImages::Tool("identify -format '%m %wx%h %T|'", path),
              "GIF 48x32 10|GIF 48x32 25|GIF 48x32 50|");
}

}  // namespace
