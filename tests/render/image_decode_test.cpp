// The image decoders against reference decoders on real files: PNG files of every colour type
// and depth written at test time (and stb_image), JPEG files made by cjpeg and read by djpeg,
// GIF files written with giflib; the runner's own QOIF ops; and files that are too large, cut
// short or lying, which must be refused.
#include <bzlib.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/thread.h"
#include "runner/render/image_decode.h"
#include "runner/render/png_page_decode.h"
#include "tests/support/file_bytes.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// The stream is a local, so it is flushed and closed by the time the function returns. WritePNM
// depends on that: cjpeg opens the file right afterwards, in another process.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // The process id keeps test processes that run side by side apart, and remove_all clears what
    // an earlier process with the same id may have left. Two folders alive in one process need
    // different names, or the second would wipe the first.
    explicit TempFolder(const char* name) {
        m_path = fs::temp_directory_path() / (std::string("zv_") + name + "_" + std::to_string(getpid()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    // Runs as well when a failed ASSERT returns early from the test body, so the files go away on
    // that path too.
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The string goes through the shell, so a path that may hold spaces has to be quoted by the
// caller. The result is the raw status of std::system; the tests rely only on 0 meaning that the
// command ran and succeeded.
int RunCommand(const std::string& command) {
    return std::system(command.c_str());
}

// Decoded pixels as bytes, freed through the decoder's own release.
Bytes TakePixels(uint8_t* pixels, int32_t width, int32_t height) {
    // A refused image becomes an empty vector, which differs from the pixels of any real image.
    // The check has to come first, because width and height may be -1 here and would give a
    // meaningless size. This only copies: the caller still has to release the decoder's buffer.
    if (pixels == nullptr) return {};
    return Bytes(pixels, pixels + static_cast<size_t>(width) * height * 4);
}

// The pixels belong to the decoder's shared slot, so they are copied out before FreePNGFile
// empties it. Leaving the slot full would make the next ReadPNGFile answer with this image.
Bytes DecodePNG(const Bytes& file, int32_t& width, int32_t& height) {
    uint8_t* pixels = ReadPNGFile(file.data(), static_cast<int32_t>(file.size()), &width, &height, false);
    Bytes out = TakePixels(pixels, width, height);
    FreePNGFile();
    return out;
}

// The image through the band reader, its bands joined in the order they came; false when refused.
struct Banded {
    Bytes pixels;
    // The size stays at -1 and the counts at 0 when no band arrives, so a test can tell "nothing
    // delivered" from an image.
    int32_t width = -1, height = -1, bands = 0, largestBand = 0;
    // Once cleared it stays cleared: each band is combined with the result of those before it.
    bool inOrder = true;
};
Banded DecodePNGInBands(const Bytes& file, int32_t bandRows, bool& read) {
    Banded out;
    // The sink captures nothing and reaches its Banded through the user pointer, which is the
    // address of `out`. That works because the bands are gathered before ReadPNGBands returns.
    auto sink = [](const uint8_t* rows, int32_t firstRow, int32_t rowCount, int32_t width, int32_t height,
                   void* user) {
        auto* o = static_cast<Banded*>(user);
        // Checked before the rows are appended: the bytes gathered so far must be exactly those of
        // the rows above this band. For an image 6 wide, a band starting at row 2 needs 2 * 6 * 4
        // = 48 bytes already there. A gap, a repeat or a swap breaks the equality.
        o->inOrder = o->inOrder && firstRow * width * 4 == static_cast<int32_t>(o->pixels.size());
        o->width = width;
        o->height = height;
        ++o->bands;
        o->largestBand = std::max(o->largestBand, rowCount);
        // Rows come tightly packed at width * 4 bytes, so the bands can be joined without removing
        // any padding.
        o->pixels.insert(o->pixels.end(), rows, rows + static_cast<size_t>(width) * 4 * rowCount);
    };
    read = ReadPNGBands(file.data(), static_cast<int32_t>(file.size()), bandRows, sink, &out);
    return out;
}

// A PNG of 8-bit RGBA rows written with libpng.
Bytes WritePNG(const Bytes& rgba, int32_t width, int32_t height) {
    return gamedata::EncodePng(rgba.data(), width, height);
}

// The i / 13 term shifts the sequence by one every 13 bytes, which does not line up with the
// four-byte pixels. Alpha varies like the colours do: the first pixel is 0, 7, 14, 21. A decoder
// that mixes up channels or forces alpha to 255 is therefore noticed.
Bytes Pattern(int32_t width, int32_t height) {
    Bytes rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7 + i / 13) & 0xFF);
    return rgba;
}

// --- PNG ---

TEST(PNGDecodeTest, EveryColourTypeAndDepthMatchesTheWriterAndStbImage) {
    TempFolder folder("pngsuite");
    // The script has to leave list.txt with a name, width and height per image, and beside it a
    // .png and a .rgba of raw expected pixels for each name.
    ASSERT_EQ(RunCommand(std::string("python3 ") + ZV_PNG_SUITE_SCRIPT + " " + folder.Path().string()), 0);
    std::ifstream list(folder.Path() / "list.txt");
    std::string name;
    int32_t expectedWidth = 0, expectedHeight = 0, files = 0, interlaced = 0;
    while (list >> name >> expectedWidth >> expectedHeight) {
        SCOPED_TRACE(name);
        ++files;
        Bytes png = ReadFileBytes(folder.Path() / (name + ".png"));
        Bytes expected = ReadFileBytes(folder.Path() / (name + ".rgba"));
        int32_t width = 0, height = 0;
        Bytes decoded = DecodePNG(png, width, height);
        ASSERT_EQ(width, expectedWidth);
        ASSERT_EQ(height, expectedHeight);
        EXPECT_EQ(decoded, expected);
        int stbWidth = 0, stbHeight = 0, stbChannels = 0;
        // Asking for four channels makes stb_image expand grey, palette and RGB files to RGBA, the
        // form our decoder gives, so the buffers compare byte for byte.
        stbi_uc* reference = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &stbWidth,
                                                   &stbHeight, &stbChannels, 4);
        ASSERT_NE(reference, nullptr) << stbi_failure_reason();
        EXPECT_EQ(decoded, Bytes(reference, reference + static_cast<size_t>(stbWidth) * stbHeight * 4));
        stbi_image_free(reference);
        // Band by band (three rows at a time; an interlaced file whole), the same pixels.
        bool read = false;
        Banded banded = DecodePNGInBands(png, 3, read);
        ASSERT_TRUE(read);
        EXPECT_EQ(banded.width, expectedWidth);
        EXPECT_EQ(banded.height, expectedHeight);
        EXPECT_TRUE(banded.inOrder);
        // A band may hold at most the three rows asked for, unless the whole image came as one
        // band, which is how interlaced files arrive.
        EXPECT_TRUE(banded.largestBand <= 3 || banded.bands == 1) << banded.largestBand;
        EXPECT_EQ(banded.pixels, expected);
        // Only images taller than three rows count: a shorter one fits into a single band anyway
        // and says nothing about interlacing. The whole condition selects between 1 and 0.
        interlaced += banded.bands == 1 && expectedHeight > 3 ? 1 : 0;
    }
    // Without this count, an empty or broken list would end the loop at once and the test would
    // pass having compared nothing.
    EXPECT_EQ(files, 24);
    EXPECT_GT(interlaced, 0) << "the suite has interlaced files, which come whole";
}

TEST(PNGDecodeTest, TheSharedSlotAnswersTheFirstImageUntilItIsFreed) {
    Bytes first = WritePNG(Pattern(3, 2), 3, 2);
    Bytes second = WritePNG(Pattern(5, 5), 5, 5);
    int32_t width = 0, height = 0;
    uint8_t* a = ReadPNGFile(first.data(), static_cast<int32_t>(first.size()), &width, &height, false);
    // The slot is still full, so this call ignores the second file: it returns the first image's
    // pointer and also writes the first image's size, 3 x 2, over the outputs.
    uint8_t* b = ReadPNGFile(second.data(), static_cast<int32_t>(second.size()), &width, &height, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    FreePNGFile();
    EXPECT_EQ(g_PngDecode.PNGFile, nullptr);
    // With the slot empty the same call now decodes the second file and reports its width of 5.
    b = ReadPNGFile(second.data(), static_cast<int32_t>(second.size()), &width, &height, false);
    EXPECT_EQ(width, 5);
    FreePNGFile();
}

TEST(PNGDecodeTest, TheTextureScaleHalvesScalableImagesWhileTheyHaveRoom) {
    struct Case {
        int32_t scale, width, height;
        int32_t outWidth, outHeight;
    };
    // The scale is used up by halvings: 4 allows two (256 to 128 to 64), while 3 allows only one.
    // An image with a side of 1 cannot be halved, so 1 x 64 stays as it is even at scale 8. Odd
    // sides round down, so 3 x 3 at scale 2 becomes 1 x 1.
    const Case cases[] = {{4, 256, 128, 64, 32}, {3, 256, 128, 128, 64}, {8, 1, 64, 1, 64}, {2, 3, 3, 1, 1}};
    for (const Case& c : cases) {
        ScopedValue<int32_t> scale(g_ImageKinds.textureScale, c.scale);
        Bytes png = WritePNG(Pattern(c.width, c.height), c.width, c.height);
        int32_t width = 0, height = 0;
        // The last argument marks the image as scalable. The other decoding tests pass false and
        // get the full size.
        uint8_t* pixels = ReadPNGFile(png.data(), static_cast<int32_t>(png.size()), &width, &height, true);
        EXPECT_NE(pixels, nullptr);
        EXPECT_EQ(width, c.outWidth) << c.scale << " " << c.width;
        EXPECT_EQ(height, c.outHeight) << c.scale << " " << c.width;
        // Needed before the next case, which would otherwise be answered with this case's pixels
        // and size from the shared slot.
        FreePNGFile();
        int32_t headerWidth = 0, headerHeight = 0;
        EXPECT_TRUE(ReadPNGFileHeader(png.data(), static_cast<int32_t>(png.size()), &headerWidth,
                                      &headerHeight, true));
        EXPECT_EQ(headerWidth, c.width) << "the header is read at full size";
    }
}

TEST(PNGDecodeTest, HalvingAveragesTwoByTwoBlocks) {
    // The sums are chosen to show that the average is cut, not rounded. Red gives 101 / 4 = 25,
    // and alpha gives 163 / 4 = 40.75, which must come out as 40.
    const uint8_t source[2 * 2 * 4] = {10, 20, 30, 40, 20, 20, 30, 40, 30, 20, 30, 40, 41, 20, 30, 43};
    uint8_t out[4] = {};
    HalfTextureRGBA(1, 1, out, 2, 2, source);
    EXPECT_EQ(out[0], (10 + 20 + 30 + 41) / 4);
    EXPECT_EQ(out[3], (40 + 40 + 40 + 43) / 4);
    ConsoleCapture capture;
    // The same for three channels: red is 40 / 4 = 10 exactly, and blue is 49 / 4 = 12.25, which
    // gives 12.
    const uint8_t rgb[2 * 2 * 3] = {4, 8, 12, 8, 8, 12, 12, 8, 12, 16, 8, 13};
    uint8_t small[3] = {};
    HalfTextureRGB(1, 1, small, 2, 2, rgb);
    EXPECT_EQ(small[0], 10);
    EXPECT_EQ(small[2], 12);
    // HalfTextureRGB prints its arguments. Only the start of the line is compared, since the
    // pointer after 0x differs from run to run; rfind with position 0 asks whether the text begins
    // with it.
    EXPECT_EQ(capture.console.text.rfind("HalfTextureRGB( 1, 1, 0x", 0), 0u);
}

// This counter is the signal between the threads: the callback may run on a job worker while the
// test polls it.
std::atomic<int> g_asyncCalls{0};
std::atomic<int32_t> g_asyncWidth{0};
// A plain pointer is enough because it is written before the counter is raised and read only after
// the test has seen the raised counter.
uint8_t* g_asyncPixels = nullptr;

void AsyncDone(uint8_t* pixels, int32_t width, int32_t height, intptr_t user) {
    g_asyncPixels = pixels;
    // The terms multiplied by zero use the remaining parameters without changing the value, so
    // what is stored is the width alone.
    g_asyncWidth = width + height * 0 + static_cast<int32_t>(user) * 0;
    // Must stay last. The test goes on as soon as it sees a count above 0, and by then the pixels
    // and the width have to be in place.
    ++g_asyncCalls;
}

TEST(PNGDecodeTest, TheJobWorkersDecodeAndAnswerFailuresToo) {
    JobManager manager;
    manager.Init(3);
    manager.Start();
    ScopedValue<JobManager*> jobs(g_pJobMan, &manager);
    Bytes png = WritePNG(Pattern(6, 4), 6, 4);
    // Reset before the request and not after it: a worker may answer before ReadPNGFileAsync has
    // even returned, and a later reset would lose that answer and leave the wait below spinning
    // for good.
    g_asyncCalls = 0;
    // True means only that the request was taken; the outcome comes through the callback. `png`
    // stays alive and unchanged until then, because the test waits before going on.
    ASSERT_TRUE(ReadPNGFileAsync(png.data(), static_cast<int32_t>(png.size()), AsyncDone, 7, false));
    while (g_asyncCalls == 0) CThread::Sleep(1);
    ASSERT_NE(g_asyncPixels, nullptr);
    EXPECT_EQ(g_asyncWidth, 6);
    EXPECT_EQ(Bytes(g_asyncPixels, g_asyncPixels + 6 * 4 * 4), Pattern(6, 4));
    // Pixels handed to the callback belong to the receiver and do not sit in the shared slot, so
    // they are freed directly and FreePNGFile plays no part.
    MemoryManager::Free(g_asyncPixels);

    Bytes cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    g_asyncCalls = 0;
    // A file that cannot be decoded is still accepted. The failure arrives through the callback,
    // as null pixels and a width of -1, so whoever waits for the answer is not left hanging.
    ASSERT_TRUE(ReadPNGFileAsync(cut.data(), static_cast<int32_t>(cut.size()), AsyncDone, 7, false));
    while (g_asyncCalls == 0) CThread::Sleep(1);
    EXPECT_EQ(g_asyncPixels, nullptr);
    EXPECT_EQ(g_asyncWidth, -1);

    Bytes qoif = gamedata::EncodeQoif(Pattern(6, 4).data(), 6, 4);
    g_asyncCalls = 0;
    ASSERT_TRUE(ReadQOIFFileAsync(qoif.data(), static_cast<int32_t>(qoif.size()), AsyncDone, 7, false));
    while (g_asyncCalls == 0) CThread::Sleep(1);
    ASSERT_NE(g_asyncPixels, nullptr);
    EXPECT_EQ(Bytes(g_asyncPixels, g_asyncPixels + 6 * 4 * 4), Pattern(6, 4));
    FreeQOIFFile(g_asyncPixels);
    manager.Terminate();
    // By now the manager has been terminated and no callback is given, so the call has to return
    // false at once; nothing could wait for an answer.
    EXPECT_FALSE(ReadPNGFileAsync(png.data(), static_cast<int32_t>(png.size()), nullptr, 0, false));
}

// --- JPEG ---

// A PPM (or PGM) file of the pixels.
void WritePNM(const fs::path& path, const Bytes& samples, int32_t width, int32_t height, bool grey) {
    std::ostringstream header;
    // P5 has one sample per pixel and P6 has three. The maximum of 255 means one byte per sample,
    // so the samples can follow the header exactly as they lie in memory.
    header << (grey ? "P5\n" : "P6\n") << width << " " << height << "\n255\n";
    std::string text = header.str();
    Bytes file(text.begin(), text.end());
    file.insert(file.end(), samples.begin(), samples.end());
    WriteFile(path, file);
}

// The samples of a binary PNM file.
Bytes ReadPNM(const fs::path& path, int32_t& width, int32_t& height) {
    Bytes file = ReadFileBytes(path);
    // Only the start of the file is turned into text for parsing, since the rest is binary. The
    // header that djpeg writes is far shorter than 64 bytes.
    std::string head(file.begin(),
                     file.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(file.size(), 64)));
    std::istringstream in(head);
    std::string magic;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // After the maximum has been read, the position is on the single whitespace character that
    // ends the header, and the samples begin one further. For "P6", "37 21" and "255" on three
    // lines the position is 12 and the samples start at 13.
    auto offset = static_cast<size_t>(in.tellg()) + 1;
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end());
}

TEST(JPEGDecodeTest, DecodesLikeDjpegInColourGreyAndProgressive) {
    TempFolder folder("jpeg");
    // Neither side is a multiple of 8 or 16, so the last blocks of the rows and columns are only
    // partly used and the decoder has to cut them off correctly.
    const int32_t width = 37, height = 21;
    Bytes rgb(static_cast<size_t>(width) * height * 3), grey(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            size_t i = static_cast<size_t>(y) * width + x;
            rgb[i * 3] = static_cast<uint8_t>(x * 6);
            rgb[i * 3 + 1] = static_cast<uint8_t>(y * 11);
            // Red and green are smooth ramps, up to 216 and 220. Blue wraps past 255 and jumps
            // with the bits of x and y, which gives the compressed blocks strong detail.
            rgb[i * 3 + 2] = static_cast<uint8_t>((x ^ y) * 9);
            grey[i] = static_cast<uint8_t>(x * 3 + y * 5);
        }
    }
    WritePNM(folder.Path() / "colour.ppm", rgb, width, height, false);
    WritePNM(folder.Path() / "grey.pgm", grey, width, height, true);
    struct Case {
        const char* name;
        const char* options;
        const char* source;
        bool grey;
    };
    // Each case drives a different path through the decoder: baseline colour, a single component,
    // several progressive scans, and restart markers inside the scan.
    const Case cases[] = {{"colour", "-quality 90", "colour.ppm", false},
                          {"grey", "-quality 80", "grey.pgm", true},
                          {"progressive", "-progressive -quality 75", "colour.ppm", false},
                          {"restarts", "-restart 1 -quality 60", "colour.ppm", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path jpeg = folder.Path() / (std::string(c.name) + ".jpg");
        fs::path reference = folder.Path() / (std::string(c.name) + ".pnm");
        // Starts with a space and wraps the path in single quotes, so that it can be appended to
        // the command and reaches cjpeg as one argument.
        std::string quoted = " '" + (folder.Path() / c.source).string() + "'";
        ASSERT_EQ(
            RunCommand(std::string("cjpeg ") + c.options + " -outfile '" + jpeg.string() + "'" + quoted), 0)
            << "cjpeg (libjpeg-turbo-progs) is needed";
        // With -pnm djpeg writes a one-sample file for a grey JPEG and a three-sample file for a
        // colour one. That is why the expected pixels are built differently for the two below.
        ASSERT_EQ(RunCommand("djpeg -pnm -outfile '" + reference.string() + "' '" + jpeg.string() + "'"), 0);
        int32_t refWidth = 0, refHeight = 0;
        Bytes samples = ReadPNM(reference, refWidth, refHeight);
        Bytes file = ReadFileBytes(jpeg);
        int32_t decodedWidth = 0, decodedHeight = 0;
        uint8_t* pixels = ReadJPEGFile(file.data(), static_cast<int32_t>(file.size()), &decodedWidth,
                                       &decodedHeight, false);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(decodedWidth, refWidth);
        ASSERT_EQ(decodedHeight, refHeight);
        Bytes expected;
        for (size_t i = 0; i < static_cast<size_t>(refWidth) * refHeight; ++i) {
            if (c.grey) {
                expected.insert(expected.end(), {samples[i], samples[i], samples[i], 255});
            } else {
                expected.insert(expected.end(),
                                {samples[i * 3], samples[i * 3 + 1], samples[i * 3 + 2], 255});
            }
        }
        // Exact equality: the decoder has to reproduce djpeg's inverse transform, chroma
        // upsampling and colour conversion to the last bit, with alpha filled in as 255.
        EXPECT_EQ(TakePixels(pixels, decodedWidth, decodedHeight), expected);
        // JPEG pixels belong to the caller. There is no shared slot as there is for PNG, so
        // nothing else would free them.
        MemoryManager::Free(pixels);

        // The same file cut short is refused, not padded.
        int32_t w = 0, h = 0;
        // Two thirds of the file keeps the headers and the size readable, so the refusal must come
        // from the missing image data and not from a missing header.
        uint8_t* cut = ReadJPEGFile(file.data(), static_cast<int32_t>(file.size() * 2 / 3), &w, &h, false);
        EXPECT_EQ(cut, nullptr);
        EXPECT_EQ(w, -1);
    }
}

// --- GIF ---

int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

struct GifFrame {
    int left, top, width, height;
    bool interlace;
    // One colour index per byte, in rows from top to bottom even when `interlace` is set; WriteGIF
    // does the reordering.
    std::vector<uint8_t> raster;
};

// A GIF of one frame on a logical screen, with a global map of `colours` entries and, when
// `transparent` is not -1, a graphics-control block naming that index.
Bytes WriteGIF(int screenWidth, int screenHeight, int colours, int transparent, const GifFrame& frame) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
    EGifSetGifVersion(gif, true);
    // The colours follow from the index, so tests can compute the expected pixel: index i is (30i,
    // 200 - 20i, 7i + 1), and index 5 is (150, 100, 36). With the 8 entries used here no channel
    // leaves the range of a byte.
    std::vector<GifColorType> entries(static_cast<size_t>(colours));
    for (int i = 0; i < colours; ++i)
        entries[i] = {static_cast<GifByteType>(i * 30), static_cast<GifByteType>(200 - i * 20),
                      static_cast<GifByteType>(i * 7 + 1)};
    // giflib makes a map only for a power of two entries; the callers pass 8 and 4.
    ColorMapObject* map = GifMakeMapObject(colours, entries.data());
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    if (transparent >= 0) {
        // The first byte's lowest bit says that a transparent index is present, the middle two are
        // the delay, and the last is the index. The block applies to the image that follows, so it
        // must be written before the image descriptor.
        GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlace, nullptr);
    // A copy, because the frame is const and may be written again by the caller, while the rows
    // may be reordered here.
    std::vector<uint8_t> raster = frame.raster;
    if (frame.interlace) {
        // Rows in the four interlace passes' order.
        std::vector<uint8_t> ordered;
        // giflib writes lines in the order it is given them and leaves the interlacing to the
        // caller. For a height of 10 the passes send rows 0 and 8, then 4, then 2 and 6, then 1,
        // 3, 5, 7 and 9.
        const int offsets[4] = {0, 4, 2, 1}, jumps[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = offsets[pass]; y < frame.height; y += jumps[pass])
                ordered.insert(ordered.end(), raster.begin() + y * frame.width,
                               raster.begin() + (y + 1) * frame.width);
        raster = ordered;
    }
    for (int y = 0; y < frame.height; ++y) EGifPutLine(gif, raster.data() + y * frame.width, frame.width);
    // The screen descriptor took its own copy of the map, so this one can be freed while the file
    // is still open.
    GifFreeMapObject(map);
    // Closing writes the end of the file through WriteToBytes, so `out` is complete only after
    // this call.
    EGifCloseFile(gif, &error);
    return out;
}

TEST(GIFDecodeTest, TheTransparentIndexIsClearExactlyWhereTheFrameUsesIt) {
    const int width = 9, height = 10;
    GifFrame frame{0, 0, width, height, false, {}};
    // The sequence runs 0, 7, 6, 5, 4, 3, 2, 1 and repeats. Every index occurs, and since rows are
    // 9 wide the transparent 5 moves by one column from row to row, so a wrong row order shows up.
    for (int i = 0; i < width * height; ++i) frame.raster.push_back(static_cast<uint8_t>((i * 7) % 8));
    for (bool interlace : {false, true}) {
        SCOPED_TRACE(interlace);
        frame.interlace = interlace;
        Bytes gif = WriteGIF(width, height, 8, 5, frame);
        int32_t w = 0, h = 0;
        uint8_t* pixels = ReadGIFFile(gif.data(), static_cast<int32_t>(gif.size()), &w, &h, false);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        for (int i = 0; i < width * height; ++i) {
            int index = frame.raster[i];
            EXPECT_EQ(pixels[i * 4 + 3], index == 5 ? 0 : 255) << i;
            // Colour is checked at transparent pixels too: only alpha is cleared there, and index
            // 5 must still carry its map colour of 150 and 100.
            EXPECT_EQ(pixels[i * 4], index * 30) << i;
            EXPECT_EQ(pixels[i * 4 + 1], 200 - index * 20) << i;
        }
        MemoryManager::Free(pixels);
    }
    // Without a graphics-control block nothing is transparent.
    frame.interlace = false;
    // The same frame still uses index 5, but it is now an ordinary colour and has to be opaque.
    Bytes opaque = WriteGIF(width, height, 8, -1, frame);
    int32_t w = 0, h = 0;
    uint8_t* pixels = ReadGIFFile(opaque.data(), static_cast<int32_t>(opaque.size()), &w, &h, false);
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < width * height; ++i) EXPECT_EQ(pixels[i * 4 + 3], 255);
    MemoryManager::Free(pixels);
}

TEST(GIFDecodeTest, AFrameSmallerThanTheScreenIsPlacedAtItsOffset) {
    // Left 3, top 2, size 2 x 2: the frame covers columns 3 and 4 of rows 2 and 3. Its raster is
    // row {1, 2} above row {3, 1}.
    GifFrame frame{3, 2, 2, 2, false, {1, 2, 3, 1}};
    Bytes gif = WriteGIF(8, 6, 4, -1, frame);
    int32_t w = 0, h = 0;
    uint8_t* pixels = ReadGIFFile(gif.data(), static_cast<int32_t>(gif.size()), &w, &h, false);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 6);
    // Counts rows by the screen's width of 8, not the frame's, since the result is the whole
    // screen.
    auto alpha = [&](int x, int y) { return pixels[(y * 8 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(3, 2), 255);
    // Pixel (4, 2) is the second of the frame's first row, so it has index 2 and red 60. Checking
    // the colour as well as alpha shows that the frame was not merely placed but also read in the
    // right order.
    EXPECT_EQ(pixels[(2 * 8 + 4) * 4], 2 * 30);
    EXPECT_EQ(alpha(4, 3), 255);
    EXPECT_EQ(alpha(0, 0), 0) << "outside the frame stays clear";
    // Column 5 is the first one to the right of the frame, which catches a frame drawn one column
    // too wide.
    EXPECT_EQ(alpha(5, 2), 0);
    MemoryManager::Free(pixels);
}

// --- QOIF ---

Bytes Repeated(const Bytes& pixel, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

Bytes QoifFile(uint16_t width, uint16_t height, const Bytes& ops) {
    // A 12-byte header with little-endian sizes, so a width of 40 is stored as 0x28, 0; the ops
    // follow directly. The size is not checked against the ops, which lets tests claim more pixels
    // than the stream describes.
    Bytes file = {'f',
                  'i',
                  'o',
                  'q',
                  static_cast<uint8_t>(width),
                  static_cast<uint8_t>(width >> 8),
                  static_cast<uint8_t>(height),
                  static_cast<uint8_t>(height >> 8),
                  0,
                  0,
                  0,
                  0};
    file.insert(file.end(), ops.begin(), ops.end());
    return file;
}

Bytes DecodeQoif(const Bytes& file, int32_t& width, int32_t& height) {
    uint8_t* pixels = ReadQOIFFile(file.data(), static_cast<int32_t>(file.size()), &width, &height, false);
    // Copied before the release on the next line. Unlike PNG, each decode has its own buffer,
    // which is why the release takes the pointer.
    Bytes out = TakePixels(pixels, width, height);
    FreeQOIFFile(pixels);
    return out;
}

TEST(QOIFDecodeTest, TheOpsOfTheFormat) {
    struct Case {
        const char* name;
        uint16_t width;
        Bytes ops;
        // Four bytes for each of `width` pixels, in a single row.
        Bytes pixels;  // RGBA
    };
    // Two starting values can be told apart here. The pixel before the first counts as opaque
    // black, so a run at the very start gives 0, 0, 0, 255. Pixels that the stream never reaches
    // stay 0 in all four bytes, alpha included: with three pixels and one op, the last two are
    // clear. A short stream still yields an image and is not refused.
    const Case cases[] = {
        {"full colour, red only", 1, {0xF8, 0x40}, {0x40, 0, 0, 255}},
        {"a run of three",
         4,
         {0xF8, 0x40, 0x42},
         {0x40, 0, 0, 255, 0x40, 0, 0, 255, 0x40, 0, 0, 255, 0x40, 0, 0, 255}},
        {"small differences of +1", 2, {0xF8, 0x40, 0x95}, {0x40, 0, 0, 255, 0x41, 1, 1, 255}},
        {"small differences of -1 wrap", 1, {0xBF}, {255, 255, 255, 255}},
        {"medium differences", 1, {0xC3, 0x9F}, {3, 0xF9, 0xFF, 255}},
        {"large differences", 1, {0xE1, 0x80, 0x1F}, {3, 0, 0, 254}},
        {"an index hit",
         3,
         {0xF4, 0x10, 0xF4, 0x20, 0x2F},
         {0, 0x10, 0, 255, 0, 0x20, 0, 255, 0, 0x10, 0, 255}},
        {"a long run", 40, {0x60, 0x07}, Repeated({0, 0, 0, 255}, 40)},
        {"a run cut at the end of the image", 2, {0x5F}, {0, 0, 0, 255, 0, 0, 0, 255}},
        {"the stream ends first", 3, {0xF8, 0x40}, {0x40, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an op cut short stops the decode", 2, {0xF8, 0x40, 0xFC, 0x11}, {0x40, 0, 0, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t width = 0, height = 0;
        Bytes decoded = DecodeQoif(QoifFile(c.width, 1, c.ops), width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 1);
        EXPECT_EQ(decoded, c.pixels);
    }
}

TEST(QOIFDecodeTest, EncodedImagesComeBackAndTheWrappedFormIsUnwrapped) {
    const uint16_t width = 61, height = 47;
    Bytes rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        // Changes only every 97 pixels, while rows are 61 wide, so the steps fall at different
        // columns. The product passes 255 for later bands and wraps.
        uint8_t band = static_cast<uint8_t>((i / 97) * 13);
        rgba[i * 4] = band;
        rgba[i * 4 + 1] = static_cast<uint8_t>(band + (i % 3));
        rgba[i * 4 + 2] = static_cast<uint8_t>(i % 5 == 0 ? i : band);
        // Every eleventh pixel has an alpha between 128 and 167 and the rest are opaque. Together
        // with the small steps in green and the jumps in blue, the encoder meets small, large and
        // alpha changes in one image.
        rgba[i * 4 + 3] = static_cast<uint8_t>(i % 11 == 0 ? 128 + (i % 40) : 255);
    }
    for (bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped);
        // Both forms go through the same ReadQOIFFile and ReadQOIFFileHeader, which have to tell
        // them apart by themselves; nothing in the call says which one it is.
        Bytes file = wrapped ? gamedata::EncodeQoifWrapped(rgba.data(), width, height)
                             : gamedata::EncodeQoif(rgba.data(), width, height);
        int32_t w = 0, h = 0;
        EXPECT_EQ(DecodeQoif(file, w, h), rgba);
        EXPECT_TRUE(ReadQOIFFileHeader(file.data(), static_cast<int32_t>(file.size()), &w, &h, false));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
    int32_t w = 0, h = 0;
    // With no data and no destination the call must return null.
    EXPECT_EQ(ReadQOIFFilePreallocated(nullptr, 0, &w, &h, nullptr, false), nullptr);
}

// --- Files that must be refused ---

struct RefusedCase {
    const char* name;
    Bytes file;
};

Bytes PNGWithSize(uint32_t width, uint32_t height) {
    // The image data stays that of a 2 x 2 picture; only the header claims otherwise. The decoder
    // has to notice this by itself, before or while it reads rows.
    Bytes png = WritePNG(Pattern(2, 2), 2, 2);
    // IHDR data starts at byte 16: width and height big-endian, then its CRC at 29.
    for (int i = 0; i < 4; ++i) {
        // The shifts are 24, 16, 8 and 0, so 16000 is stored as 0, 0, 0x3E, 0x80.
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The CRC covers the four bytes of the chunk type at 12 and the 13 data bytes, hence 17. It is
    // made right so that the file is refused for its size and not for a bad checksum.
    auto crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

Bytes Wrapped(uint16_t width, uint16_t height, uint32_t declared, Bytes inner) {
    // Small inputs grow under bzip2, so the buffer gets 600 bytes more than the input.
    std::vector<char> packed(inner.size() + 600);
    // Goes in as the buffer's capacity and comes back as the compressed length, which is what gets
    // copied into the file below.
    auto packedLength = static_cast<unsigned int>(packed.size());
    BZ2_bzBuffToBuffCompress(packed.data(), &packedLength, reinterpret_cast<char*>(inner.data()),
                             static_cast<unsigned int>(inner.size()), 9, 0, 0);
    Bytes file = {'2',
                  'z',
                  'o',
                  'q',
                  static_cast<uint8_t>(width),
                  static_cast<uint8_t>(width >> 8),
                  static_cast<uint8_t>(height),
                  static_cast<uint8_t>(height >> 8)};
    // The declared length is little-endian and independent of `inner`, so a test can state a
    // length that the stream does not have.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(declared >> (8 * i)));
    file.insert(file.end(), packed.begin(), packed.begin() + packedLength);
    return file;
}

TEST(RefusedImageTest, OversizedTruncatedAndLyingFilesAreRefusedCleanly) {
    Bytes png = WritePNG(Pattern(16, 16), 16, 16);
    // The segment announces 16 bytes but the data ends after the JFIF name, so the decoder runs
    // out inside the first header segment.
    Bytes jpegLike = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    // 90 indices of 1 fill the 9 x 10 frame. The first 13 bytes are the signature and screen,
    // followed by 24 bytes of colour map, so the cut at 20 below falls inside the map.
    Bytes gif = WriteGIF(9, 10, 8, 5, GifFrame{0, 0, 9, 10, false, Bytes(90, 1)});
    Bytes qoif = gamedata::EncodeQoif(Pattern(16, 16).data(), 16, 16);
    Bytes inner = QoifFile(4, 4, {0x4F});
    Bytes gifHuge = gif;
    gifHuge[6] = 0xFF, gifHuge[7] = 0xFF, gifHuge[8] = 0xFF, gifHuge[9] = 0xFF;  // a 65535 x 65535 screen
    // The QOIF entries lie about one thing each. The inner file is 13 bytes long, and declaring 14
    // must fail although its pixels could be decoded. Likewise an inner image of 4 x 5 does not
    // match the outer 4 x 4, even with its length declared correctly.
    std::vector<RefusedCase> cases = {
        {"PNG of 100000 x 100000", PNGWithSize(100000, 100000)},
        {"PNG claiming 16000 x 16000 in a few bytes", PNGWithSize(16000, 16000)},
        {"PNG cut in half", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
        {"PNG signature only", Bytes(png.begin(), png.begin() + 8)},
        {"JPEG header only", jpegLike},
        {"GIF cut after its screen", Bytes(gif.begin(), gif.begin() + 20)},
        {"GIF of a 65535 x 65535 screen", gifHuge},
        {"QOIF of 65535 x 65535", QoifFile(65535, 65535, {0x5F})},
        {"QOIF of no width", QoifFile(0, 4, {0x5F})},
        {"QOIF shorter than its header", Bytes(qoif.begin(), qoif.begin() + 11)},
        {"wrapped QOIF declaring more than it holds",
         Wrapped(4, 4, static_cast<uint32_t>(inner.size() + 1), inner)},
        {"wrapped QOIF declaring a huge length", Wrapped(4, 4, 0xFFFFFFF0u, inner)},
        {"wrapped QOIF whose inner size differs",
         Wrapped(4, 4, static_cast<uint32_t>(QoifFile(4, 5, {}).size()), QoifFile(4, 5, {}))},
        {"wrapped QOIF with a damaged stream",
         Bytes{'2', 'z', 'o', 'q', 4, 0, 4, 0, 13, 0, 0, 0, 'B', 'Z', 'h', '9', 1}},
    };
    ConsoleCapture quiet;
    // Each file goes through every decoder and not just its own, so the decoders must also refuse
    // files of the other kinds.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* data = c.file.data();
        auto length = static_cast<int32_t>(c.file.size());
        int32_t w = 0, h = 0;
        EXPECT_EQ(ReadPNGFile(data, length, &w, &h, false), nullptr);
        EXPECT_EQ(w, -1);
        FreePNGFile();
        bool read = true;
        Banded banded = DecodePNGInBands(c.file, 4, read);
        EXPECT_FALSE(read);
        // Bands are delivered while the file is being read, so those before the break may already
        // have reached the sink when the read fails. A full 16 x 16 image would be 1024 bytes;
        // fewer means that the missing rows were not made up.
        EXPECT_LT(banded.pixels.size(), 16u * 16 * 4) << "no band past where the file breaks off";
        uint8_t* pixels = ReadJPEGFile(data, length, &w, &h, false);
        EXPECT_EQ(pixels, nullptr);
        pixels = ReadGIFFile(data, length, &w, &h, false);
        EXPECT_EQ(pixels, nullptr);
        pixels = ReadQOIFFile(data, length, &w, &h, false);
        EXPECT_EQ(pixels, nullptr);
        EXPECT_EQ(w, -1);
    }
}

// The file's IDAT chunk (one for a small image) changed by `damage`, given the offset of its
// data; its CRC made right again unless `fixCrc` is false.
Bytes WithDamagedIdat(Bytes png, bool fixCrc, void (*damage)(Bytes&, size_t data, size_t length)) {
    // Walks the chunks after the 8-byte signature. Each has 4 bytes of length, 4 of type and 4 of
    // CRC around its data, so 12 bytes is the least that must remain.
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length =
            (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3];
        if (memcmp(png.data() + at + 4, "IDAT", 4) == 0) {
            // `damage` is a plain function pointer, so the lambdas passed in capture nothing. It
            // gets the whole file, so it can also reach the CRC, which starts at data + length.
            damage(png, at + 8, length);
            if (fixCrc) {
                auto crc =
                    static_cast<uint32_t>(crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4)));
                for (int i = 0; i < 4; ++i)
                    png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
            }
            return png;
        }
        at += length + 12;
    }
    // Without an IDAT chunk the file comes back unchanged.
    return png;
}

// The game's own pages skip the checksums (as stb_image does) while every other image verifies
// them; a stream that cannot be inflated fails either way.
TEST(PNGDecodeTest, PagesSkipChecksumsThatOtherImagesVerify) {
    const Bytes rgba = Pattern(16, 16);
    const Bytes png = WritePNG(rgba, 16, 16);
    struct Case {
        const char* name;
        Bytes file;
        bool pageDecodes;
    };
    // The first damage flips a bit in the CRC behind the data, so it must not be repaired. The
    // second hits the last byte of the zlib stream, which belongs to the Adler-32, and the chunk
    // CRC is repaired so that only the Adler-32 is wrong. The third spoils the stream's first
    // byte, which no skipped checksum can excuse.
    const std::vector<Case> cases = {
        {"a chunk CRC that does not match",
         WithDamagedIdat(png, false, [](Bytes& f, size_t data, size_t length) { f[data + length] ^= 0x10; }),
         true},
        {"an Adler-32 that does not match",
         WithDamagedIdat(png, true,
                         [](Bytes& f, size_t data, size_t length) { f[data + length - 1] ^= 0x5A; }),
         true},
        {"a zlib header of an unknown method",
         WithDamagedIdat(png, true, [](Bytes& f, size_t data, size_t) { f[data] = 0x77; }), false},
    };
    ConsoleCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* data = c.file.data();
        auto length = static_cast<int32_t>(c.file.size());
        int32_t w = 0, h = 0;
        EXPECT_EQ(ReadPNGFile(data, length, &w, &h, false), nullptr) << "verified everywhere else";
        FreePNGFile();
        // Differs from the call above only in the checks argument; leaving it out means that the
        // checksums are verified.
        uint8_t* page = ReadPNGFile(data, length, &w, &h, false, PNGChecks::kSkip);
        EXPECT_EQ(page != nullptr, c.pageDecodes);
        if (page != nullptr) {
            EXPECT_EQ(Bytes(page, page + rgba.size()), rgba);
        }
        // The next case starts with a read that must fail, and a page left in the shared slot
        // would be returned there instead.
        FreePNGFile();
        bool read = false;
        Banded banded = DecodePNGInBands(c.file, 4, read);
        // The band reader takes no checks argument, yet it must give the same answer as a page
        // does: wrong checksums pass and a broken stream fails.
        EXPECT_EQ(read, c.pageDecodes);
        if (read) {
            EXPECT_EQ(banded.pixels, rgba);
        }
    }
}

// --- The page reader (the game's own pages of 8-bit RGBA) ---

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    // libpng's write callback; the I/O pointer is the one handed to png_set_write_fn, here the
    // output vector.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A PNG written by libpng with the given row filters, its image data cut into IDAT chunks of
// `chunkBytes`.
Bytes WritePNGWith(const Bytes& samples, int32_t width, int32_t height, int colourType, int depth,
                   int interlace, int filters, size_t chunkBytes) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, after which the structures are freed and an
    // empty file is returned. That is why callers check for an empty result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
                 colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    // libpng writes one IDAT chunk each time this buffer fills, so its size sets the chunk length:
    // 64 gives many small chunks, while 8192 puts a small image into one.
    png_set_compression_buffer_size(png, chunkBytes);
    png_write_info(png, info);
    // PNG stores 16-bit samples with the high byte first, so little-endian samples have to be
    // swapped on the way out.
    if (depth == 16) png_set_swap(png);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // The row length comes from the data and not from the colour type, so one function serves all
    // formats: RGB of 6 x 5 is 90 bytes, 18 a row. The samples must be whole rows without padding.
    size_t rowBytes = samples.size() / static_cast<size_t>(height);
    for (int32_t y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<uint8_t*>(samples.data()) + rowBytes * static_cast<size_t>(y);
    // Handles the passes of an interlaced image itself, so rows are given in plain order in either
    // case.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Pixels that make every predictor win somewhere: noise, flat runs and smooth ramps.
Bytes MixedPixels(int32_t width, int32_t height, uint32_t seed) {
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    Bytes rgba(static_cast<size_t>(width) * height * 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t c = 0; c < 4; ++c) {
                size_t at = (static_cast<size_t>(y) * width + x) * 4 + c;
                // The kind of content moves with the row and the channel: in row 0 red and alpha
                // are noise, green is a ramp and blue is flat; one row down each channel takes the
                // next kind. Neighbouring rows therefore differ in kind, which the filters that
                // look upwards have to cope with.
                switch ((y + c) % 3) {
                    case 0:
                        rgba[at] = static_cast<uint8_t>(random());
                        break;
                    case 1:
                        rgba[at] = static_cast<uint8_t>(x * 37 + y * 11 + c * 60);
                        break;
                    default:
                        // Flat on both halves with a jump between them. From 250 to 3 the
                        // difference is 9 modulo 256, so unfiltering has to wrap around as bytes
                        // do.
                        rgba[at] = static_cast<uint8_t>(x < width / 2 ? 250 : 3 + y);
                        break;
                }
            }
        }
    }
    return rgba;
}

// Through the page reader alone: whole, or in pieces of `pieceRows`; empty when it would not.
Bytes ReadWithPageReader(const Bytes& file, int32_t pieceRows) {
    PagePNGReader reader;
    if (!reader.Open(file.data(), static_cast<int32_t>(file.size()))) return {};
    Bytes out(static_cast<size_t>(reader.Width()) * reader.Height() * 4);
    size_t rowBytes = static_cast<size_t>(reader.Width()) * 4;
    // `pieceRows` must be above 0 for the loop to end. The last piece takes what is left: 11 rows
    // in fours are read as 4, 4 and 3.
    for (int32_t y = 0; y < reader.Height(); y += pieceRows) {
        int32_t count = std::min(pieceRows, reader.Height() - y);
        if (!reader.ReadRows(out.data() + rowBytes * static_cast<size_t>(y), count)) return {};
    }
    // Having all rows is not enough. The pixels count only when Finish also accepts the end of the
    // page, so a refusal there looks the same as one at Open.
    return reader.Finish() ? out : Bytes();
}

// As a page (checksums skipped) with libpng alone; empty when refused.
Bytes ReadWithLibpngAlone(const Bytes& file) {
    // A record of its own instead of the shared slot, so this read neither meets nor leaves an
    // image there and can be mixed freely with ReadPNGFile.
    zvPNGFile record;
    record.checks = PNGChecks::kSkip;
    record.pageReader = false;
    int32_t width = 0, height = 0;
    uint8_t* pixels = ReadPNGFileCustomContext(&record, file.data(), static_cast<int32_t>(file.size()),
                                               &width, &height, false);
    Bytes out = TakePixels(pixels, width, height);
    // The pixels belong to the record, so this comes after the copy.
    FreePNG(&record, true);
    return out;
}

TEST(PNGDecodeTest, ThePageReaderUnfiltersEveryFilterAtEveryRowLength) {
    struct Filter {
        const char* name;
        int flags;
    };
    // The single flags force one filter on every row; with all of them allowed, libpng picks one
    // row by row, so the filter may change between neighbouring rows.
    const Filter filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},
                              {"up", PNG_FILTER_UP},       {"average", PNG_FILTER_AVG},
                              {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS}};
    // Rows shorter than, equal to and past the four pixels unfiltered at once, with a tail.
    const int32_t widths[] = {1, 3, 4, 5, 9, 37};
    const int32_t height = 11;
    for (const Filter& filter : filters) {
        for (int32_t width : widths) {
            SCOPED_TRACE(std::string(filter.name) + ", " + std::to_string(width) + " wide");
            Bytes rgba = MixedPixels(width, height, static_cast<uint32_t>(width * 31 + filter.flags));
            // Small IDAT chunks: the rows run across chunk boundaries.
            Bytes file = WritePNGWith(rgba, width, height, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE,
                                      filter.flags, 64);
            ASSERT_FALSE(file.empty());
            EXPECT_EQ(ReadWithPageReader(file, height), rgba) << "whole";
            // The height of 11 does not divide by 4, so the reader has to carry the previous row
            // over from one call to the next and end with a shorter piece.
            EXPECT_EQ(ReadWithPageReader(file, 4), rgba) << "four rows at a time";
            int32_t w = 0, h = 0;
            uint8_t* page =
                ReadPNGFile(file.data(), static_cast<int32_t>(file.size()), &w, &h, false, PNGChecks::kSkip);
            EXPECT_EQ(TakePixels(page, w, h), rgba) << "as a page";
            FreePNGFile();
            bool read = false;
            Banded banded = DecodePNGInBands(file, 2, read);
            EXPECT_TRUE(read);
            EXPECT_EQ(banded.pixels, rgba) << "in bands";
        }
    }
}

Bytes Chunk(const char* type, const Bytes& payload) {
    Bytes chunk;
    auto length = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<uint8_t>(length >> (24 - 8 * i)));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    // The CRC starts behind the length, at the type. The length counts the payload alone, so an
    // empty payload such as IEND's gives a chunk of 12 bytes.
    auto crc = static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(payload.size() + 4)));
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
    return chunk;
}

// An 8-bit RGBA page of `height` rows of `width` pixels whose filtered rows are `filtered`
// (each a filter byte and the row), compressed less its last `trim` bytes, then cut into IDAT
// chunks at `cuts` (offsets into the stream), with `between` placed after the first.
Bytes HandMadePage(int32_t width, int32_t height, const Bytes& filtered, size_t trim,
                   const std::vector<size_t>& cuts, const Bytes& between = {}) {
    // Enough room for one deflate call with Z_FINISH to write the entire stream.
    Bytes stream(compressBound(static_cast<uLong>(filtered.size())) + 64);
    z_stream z{};
    deflateInit(&z, 6);
    z.next_in = const_cast<uint8_t*>(filtered.data());
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = stream.data();
    z.avail_out = static_cast<uInt>(stream.size());
    deflate(&z, Z_FINISH);
    // The bytes written are the buffer less what is still free. A trim of 4 takes away exactly the
    // Adler-32 at the end of the stream and leaves the compressed data whole.
    stream.resize(stream.size() - z.avail_out - trim);
    deflateEnd(&z);
    Bytes header(13);
    for (int i = 0; i < 4; ++i) {
        header[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[static_cast<size_t>(4 + i)] =
            static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    // Depth and colour type are set here. The last three header bytes stay 0: the standard
    // compression and filter methods, and no interlacing.
    header[8] = 8;
    header[9] = PNG_COLOR_TYPE_RGBA;
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr = Chunk("IHDR", header);
    file.insert(file.end(), ihdr.begin(), ihdr.end());
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    // The end of the stream is the last cut, so cuts of {5, 40} give chunks 0 to 5, 5 to 40 and 40
    // to the end, and no cuts give a single chunk. The offsets must ascend.
    ends.push_back(stream.size());
    for (size_t i = 0; i < ends.size(); ++i) {
        // A cut past the end of a short stream is pulled back to its end, so the copy stays within
        // the data.
        size_t to = std::min(ends[i], stream.size());
        Bytes idat = Chunk("IDAT", Bytes(stream.begin() + static_cast<std::ptrdiff_t>(from),
                                         stream.begin() + static_cast<std::ptrdiff_t>(to)));
        file.insert(file.end(), idat.begin(), idat.end());
        if (i == 0) file.insert(file.end(), between.begin(), between.end());
        from = to;
    }
    Bytes end = Chunk("IEND", {});
    file.insert(file.end(), end.begin(), end.end());
    return file;
}

// Filtered rows of the pixels with filter `filter` named in each row's byte but the bytes left
// as they are (filter 0's rows: the pixels themselves).
Bytes RowsNamed(const Bytes& rgba, int32_t width, int32_t height, uint8_t filter) {
    Bytes rows;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < height; ++y) {
        // Each row becomes one filter byte and width * 4 bytes, 25 for a width of 6; the offsets
        // in the tests below count in these rows.
        rows.push_back(filter);
        rows.insert(rows.end(), rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)),
                    rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y + 1)));
    }
    return rows;
}

// Files the reader leaves to libpng, and broken pages, which the reader refuses where libpng
// does: a page decodes exactly when libpng alone decodes it, to the same pixels.
TEST(PNGDecodeTest, ThePageReaderLeavesOtherFormsToLibpngAndRefusesWhatLibpngRefuses) {
    const int32_t width = 6, height = 5;
    const Bytes rgba = MixedPixels(width, height, 7);
    const Bytes plain = RowsNamed(rgba, width, height, 0);
    Bytes badFilter = plain;
    // PNG defines filters 0 to 4, so 5 is the first invalid value.
    badFilter[static_cast<size_t>(width) * 4 + 1] = 5;  // the second row's filter byte
    const Bytes text = Chunk("tEXt", {'a', 0, 'b'});
    Bytes rgb(static_cast<size_t>(width) * height * 3, 0x41);
    Bytes wide(static_cast<size_t>(width) * height * 8, 0x42);
    // No cuts and no trim: a valid page with one IDAT chunk, from which the text-chunk case and
    // the two cut files are made.
    Bytes whole = HandMadePage(width, height, plain, 0, {});
    struct Case {
        const char* name;
        Bytes file;
        bool readerOpens;
        bool decodes;
    };
    // `readerOpens` is false both for valid forms left to libpng and for a file cut inside a
    // chunk; `decodes` tells them apart. The first cut is at byte 60, and the image data starts at
    // 41. The second drops 16 bytes: the 12 of the end chunk and the 4 of the data's CRC. The
    // reader opens that one, yet it must still fail.
    const std::vector<Case> cases = {
        {"RGBA in three chunks", HandMadePage(width, height, plain, 0, {5, 40}), true, true},
        {"RGBA with a text chunk before its image data",
         [&] {
             Bytes f = whole;
             // Byte 33 is just behind the header chunk: 8 bytes of signature and 25 of IHDR.
             f.insert(f.begin() + 33, text.begin(), text.end());
             return f;
         }(),
         true, true},
        {"RGB",
         WritePNGWith(rgb, width, height, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192),
         false, true},
        {"16-bit RGBA",
         WritePNGWith(wide, width, height, PNG_COLOR_TYPE_RGBA, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS,
                      8192),
         false, true},
        {"interlaced RGBA",
         WritePNGWith(rgba, width, height, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS,
                      8192),
         false, true},
        {"a stream holding a row more than the image",
         [&] {
             Bytes longer = plain;
             // One more filtered row of 25 bytes, a copy of the first. The surplus must be
             // ignored, not refused.
             longer.insert(longer.end(), plain.begin(), plain.begin() + width * 4 + 1);
             return HandMadePage(width, height, longer, 0, {});
         }(),
         true, true},
        {"a filter byte of 5", HandMadePage(width, height, badFilter, 0, {}), true, false},
        {"a stream that holds four rows of five",
         HandMadePage(width, height, Bytes(plain.begin(), plain.end() - width * 4 - 1), 0, {}), true, false},
        {"the image data broken by another chunk", HandMadePage(width, height, plain, 0, {20}, text), true,
         false},
        {"a stream without its Adler-32, then the end chunk", HandMadePage(width, height, plain, 4, {}), true,
         false},
        {"a file cut inside its image data", Bytes(whole.begin(), whole.begin() + 60), false, false},
        {"a file cut before the image data's CRC", Bytes(whole.begin(), whole.end() - 16), true, false},
    };
    ConsoleCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagePNGReader reader;
        EXPECT_EQ(reader.Open(c.file.data(), static_cast<int32_t>(c.file.size())), c.readerOpens);
        Bytes libpng = ReadWithLibpngAlone(c.file);
        EXPECT_EQ(!libpng.empty(), c.decodes);
        if (c.readerOpens) {
            // The files that the reader opens were all made from `rgba`, so a good one must give
            // those pixels and a broken one an empty result.
            EXPECT_EQ(ReadWithPageReader(c.file, 2), c.decodes ? rgba : Bytes());
        }
        int32_t w = 0, h = 0;
        uint8_t* page =
            ReadPNGFile(c.file.data(), static_cast<int32_t>(c.file.size()), &w, &h, false, PNGChecks::kSkip);
        // For a refused file both sides are empty, so this one line compares the refusals as well
        // as the pixels.
        EXPECT_EQ(TakePixels(page, w, h), libpng) << "as a page, as libpng alone";
        FreePNGFile();
        bool read = false;
        Banded banded = DecodePNGInBands(c.file, 2, read);
        EXPECT_EQ(read, c.decodes);
        if (read) {
            EXPECT_EQ(banded.pixels, libpng);
        }
    }
}

TEST(RefusedImageTest, ImageKindsAreRecognisedByTheirFirstBytes) {
    const uint8_t png[] = {0x89, 'P', 'N', 'G'}, jpeg[] = {0xFF, 0xD8, 0xFF}, gif[] = {'G', 'I', 'F', '8'};
    const uint8_t qoif[] = {'2', 'z', 'o', 'q'}, other[] = {'G', 'I', 'F', '7'};
    // The second argument is the number of bytes available. Three are enough to know a JPEG, while
    // "GIF7" shows that the fourth byte of a GIF counts as well.
    EXPECT_EQ(ImageKindOf(png, 4), eImage_PNG);
    EXPECT_EQ(ImageKindOf(jpeg, 3), eImage_JPEG);
    EXPECT_EQ(ImageKindOf(gif, 4), eImage_GIF);
    EXPECT_EQ(ImageKindOf(qoif, 4), eImage_QOIF);
    EXPECT_EQ(ImageKindOf(other, 4), eImage_Unknown);
    // The array holds a full PNG start, but only two bytes are declared, so the kind must stay
    // unknown.
    EXPECT_EQ(ImageKindOf(png, 2), eImage_Unknown);
}

}  // namespace
