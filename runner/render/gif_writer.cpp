#include "runner/render/gif_writer.h"

#include <emmintrin.h>
#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runner/core/errors.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/surface_table.h"

GifTable g_Gifs;

namespace {

// The quantiser's constants.
constexpr int32_t kReserved = 3;  // black, white, the background
constexpr int32_t kBackgroundEntry = 2;
constexpr int32_t kHighestEntry = NeuQuant::kNetSize - 1;
constexpr int32_t kSamplingFactor = 30;
constexpr int32_t kRadiusBiasShift = 6;
constexpr int32_t kInitialBiasedRadius = 32 << kRadiusBiasShift;
constexpr int32_t kRadiusDecrement = 30;
constexpr int32_t kInitialAlpha = 1 << 10;
constexpr int32_t kAlphaDecrement = kSamplingFactor + (kSamplingFactor - 1) / 3;  // 39
constexpr int32_t kLearningCycles = 100;
constexpr double kBeta = 1.0 / 1024.0;
constexpr double kBetaGamma = 1.0;  // beta x gamma (1024)
constexpr int32_t kPrimes[] = {499, 491, 487, 503};
// A quantised frame needs more pixels than this.
constexpr int64_t kSmallestQuantisedFrame = 502;
constexpr int32_t kFirstBufferBytes = 16384;
// The frame's table of colours already looked up: 2^12 slots; an empty slot holds a value no
// 24-bit colour has.
constexpr int32_t kLookupCacheBits = 12;
constexpr size_t kLookupCacheSize = size_t{1} << kLookupCacheBits;
constexpr uint32_t kNoCachedColour = 0xFFFFFFFFu;

double Smaller(double a, double b) {
    return b < a ? b : a;
}

// The first index in [from, to) of the smallest value (values are finite). Eight running minima
// keep the comparisons independent of each other; the index is then found eight values at a
// time.
int32_t FirstSmallest(const double* values, int32_t from, int32_t to) {
    __m128d m[4];
    for (__m128d& each : m) each = _mm_set1_pd(values[from]);
    int32_t i = from;
    for (; i + 8 <= to; i += 8) {
        for (int32_t k = 0; k < 4; ++k) m[k] = _mm_min_pd(m[k], _mm_loadu_pd(values + i + 2 * k));
    }
    __m128d pairs = _mm_min_pd(_mm_min_pd(m[0], m[1]), _mm_min_pd(m[2], m[3]));
    double smallest = Smaller(_mm_cvtsd_f64(pairs), _mm_cvtsd_f64(_mm_unpackhi_pd(pairs, pairs)));
    for (; i < to; ++i) smallest = Smaller(smallest, values[i]);
    const __m128d wanted = _mm_set1_pd(smallest);
    int32_t at = from;
    for (; at + 8 <= to; at += 8) {
        int found = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + at), wanted)) |
                    _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + at + 2), wanted)) << 2 |
                    _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + at + 4), wanted)) << 4 |
                    _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + at + 6), wanted)) << 6;
        if (found != 0) return at + __builtin_ctz(static_cast<unsigned>(found));
    }
    while (values[at] != smallest) ++at;
    return at;
}

int32_t AllocGif() {
    for (int32_t i = 0; i < g_Gifs.count; ++i) {
        if (g_Gifs.gifs[i] == nullptr) return i;
    }
    int32_t grown = g_Gifs.count == 0 ? 1 : g_Gifs.count * 2;
    g_Gifs.gifs = static_cast<GifFileType**>(MemoryManager::ReAlloc(
        g_Gifs.gifs, static_cast<size_t>(grown) * sizeof(GifFileType*), __FILE__, __LINE__, false));
    for (int32_t i = g_Gifs.count; i < grown; ++i) g_Gifs.gifs[i] = nullptr;
    int32_t slot = g_Gifs.count;
    g_Gifs.count = grown;
    return slot;
}

GifFileType* GifOf(int32_t id) {
    return id >= 0 && id < g_Gifs.count ? g_Gifs.gifs[id] : nullptr;
}

int32_t BufferOf(const GifFileType* gif) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(gif->UserData));
}

// giflib's output: the bytes go to the end of the GIF's buffer.
int WriteGif(GifFileType* gif, const GifByteType* bytes, int length) {
    Buffer_Write_Array(BufferOf(gif), const_cast<GifByteType*>(bytes), length);
    return length;
}

ColorMapObject* FixedPalette() {
    GifColorType colours[256];
    for (int r = 0; r < 8; ++r) {
        for (int g = 0; g < 8; ++g) {
            for (int b = 0; b < 4; ++b) {
                GifColorType& c = colours[r * 32 + g * 4 + b];
                c.Red = static_cast<GifByteType>((r * 2 + 1) * 255 / 16);
                c.Green = static_cast<GifByteType>((g * 2 + 1) * 255 / 16);
                c.Blue = static_cast<GifByteType>((b * 2 + 1) * 255 / 8);
            }
        }
    }
    return GifMakeMapObject(256, colours);
}

// The extension blocks every frame carries: loop forever, then the frame's delay.
bool AddFrameExtensions(SavedImage* frame, int32_t delay) {
    static const GifByteType kLoopForever[3] = {1, 0, 0};
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    EGifGCBToExtension(&control, controlBytes);
    return GifAddExtensionBlock(
               &frame->ExtensionBlockCount, &frame->ExtensionBlocks, APPLICATION_EXT_FUNC_CODE, 11,
               reinterpret_cast<unsigned char*>(const_cast<char*>("NETSCAPE2.0"))) == GIF_OK &&
           GifAddExtensionBlock(&frame->ExtensionBlockCount, &frame->ExtensionBlocks, CONTINUE_EXT_FUNC_CODE,
                                3, const_cast<GifByteType*>(kLoopForever)) == GIF_OK &&
           GifAddExtensionBlock(&frame->ExtensionBlockCount, &frame->ExtensionBlocks, GRAPHICS_EXT_FUNC_CODE,
                                4, controlBytes) == GIF_OK;
}

// Whether a frame of the GIF may be made: a quantised one needs more than 502 pixels ("Gif too
// small", raised before anything is allocated).
bool FrameFits(const GifFileType* gif, bool quantise) {
    if (!quantise || int64_t{gif->SWidth} * gif->SHeight > kSmallestQuantisedFrame) return true;
    ZVError("Gif too small");
    return false;
}

uint32_t PixelWord(const uint8_t* rgba) {
    return uint32_t{rgba[0]} | uint32_t{rgba[1]} << 8 | uint32_t{rgba[2]} << 16;
}

// Releases the slot and answers the GIF's buffer, encoded into it.
int32_t Encode(int32_t id) {
    GifFileType* gif = GifOf(id);
    if (gif == nullptr) return -1;
    int32_t buffer = BufferOf(gif);
    g_Gifs.gifs[id] = nullptr;
    // EGifSpew closes the handle but leaves its frames and the global colour map it was given
    // (it writes a copy): they are freed here, afterwards.
    GifFileType frames{};
    frames.SavedImages = gif->SavedImages;
    frames.ImageCount = gif->ImageCount;
    ColorMapObject* global = gif->SColorMap;
    bool written = EGifSpew(gif) == GIF_OK;
    GifFreeSavedImages(&frames);
    GifFreeMapObject(global);
    if (!written) {
        FreeIBuffer(buffer);
        return -1;
    }
    return buffer;
}

}  // namespace

// --- The quantiser ---

void NeuQuant::Setup() {
    for (int32_t i = 0; i < kNetSize; ++i) {
        m_frequency[i] = 1.0 / kNetSize;
        m_bias[i] = 0.0;
    }
    for (double* channel : m_network) {
        channel[0] = 0.0;
        channel[1] = 255.0;
        channel[kBackgroundEntry] = 0.0;
        for (int32_t i = 0; i < kNetSize - kReserved; ++i)
            channel[kReserved + i] = i * 255.0 / (kNetSize - kReserved);
    }
}

int32_t NeuQuant::Contest(double b, double g, double r) {
    // Every learning entry's distance and biased distance (the bias as it stood), and the decay of
    // its frequency and bias, two entries at a time after the first (the same operations in the
    // same order as one at a time). The winners are then the first entries at the smallest
    // values, as a pass that kept the earlier of equal entries finds them.
    static_assert((kNetSize - kReserved - 1) % 2 == 0, "the entries after the first come in pairs");
    double distance[kNetSize], biased[kNetSize];
    auto one = [&](int32_t i) {
        distance[i] =
            std::fabs(m_network[0][i] - b) + std::fabs(m_network[1][i] - g) + std::fabs(m_network[2][i] - r);
        biased[i] = distance[i] - m_bias[i];
        m_frequency[i] -= kBeta * m_frequency[i];
        m_bias[i] += kBetaGamma * m_frequency[i];
    };
    one(kReserved);
    const __m128d blue = _mm_set1_pd(b), green = _mm_set1_pd(g), red = _mm_set1_pd(r);
    const __m128d beta = _mm_set1_pd(kBeta), betaGamma = _mm_set1_pd(kBetaGamma);
    const __m128d sign = _mm_set1_pd(-0.0);
    for (int32_t i = kReserved + 1; i < kNetSize; i += 2) {
        __m128d d =
            _mm_add_pd(_mm_add_pd(_mm_andnot_pd(sign, _mm_sub_pd(_mm_loadu_pd(&m_network[0][i]), blue)),
                                  _mm_andnot_pd(sign, _mm_sub_pd(_mm_loadu_pd(&m_network[1][i]), green))),
                       _mm_andnot_pd(sign, _mm_sub_pd(_mm_loadu_pd(&m_network[2][i]), red)));
        __m128d bias = _mm_loadu_pd(&m_bias[i]);
        __m128d frequency = _mm_loadu_pd(&m_frequency[i]);
        _mm_storeu_pd(&distance[i], d);
        _mm_storeu_pd(&biased[i], _mm_sub_pd(d, bias));
        frequency = _mm_sub_pd(frequency, _mm_mul_pd(beta, frequency));
        _mm_storeu_pd(&m_frequency[i], frequency);
        _mm_storeu_pd(&m_bias[i], _mm_add_pd(bias, _mm_mul_pd(betaGamma, frequency)));
    }
    int32_t best = FirstSmallest(distance, kReserved, kNetSize);
    int32_t bestBiased = FirstSmallest(biased, kReserved, kNetSize);
    m_frequency[best] += kBeta;
    m_bias[best] -= kBetaGamma;
    return bestBiased;
}

void NeuQuant::AlterSingle(double alpha, int32_t i, double b, double g, double r) {
    m_network[0][i] -= alpha * (m_network[0][i] - b);
    m_network[1][i] -= alpha * (m_network[1][i] - g);
    m_network[2][i] -= alpha * (m_network[2][i] - r);
}

void NeuQuant::AlterNeighbours(double alpha, int32_t radius, int32_t i, double b, double g, double r) {
    int32_t low = std::max(i - radius, kReserved - 1);
    int32_t high = std::min(i + radius, kNetSize);
    double square = static_cast<double>(radius) * radius;
    int32_t up = i + 1, down = i - 1;
    for (int32_t m = 0; up < high || down > low; ++m) {
        double a = alpha * (square - static_cast<double>(m) * m) / square;
        if (up < high) AlterSingle(a, up++, b, g, r);
        if (down > low) AlterSingle(a, down--, b, g, r);
    }
}

void NeuQuant::Learn() {
    int32_t samples = m_length / kSamplingFactor;
    // With fewer than 3,000 pixels the schedule's step would be 0: every sample steps it then.
    int32_t delta = std::max(samples / kLearningCycles, 1);
    int32_t alpha = kInitialAlpha;
    int32_t biasedRadius = kInitialBiasedRadius;
    int32_t radius = biasedRadius >> kRadiusBiasShift;
    if (radius <= 1) radius = 0;
    int32_t step = kPrimes[3];
    for (int32_t prime : {kPrimes[0], kPrimes[1], kPrimes[2]}) {
        if (m_length % prime != 0) {
            step = prime;
            break;
        }
    }
    int64_t position = 0;
    for (int32_t i = 0; i < samples; ++i) {
        uint32_t pixel = m_picture[position];
        double r = pixel & 0xFF, g = (pixel >> 8) & 0xFF, b = (pixel >> 16) & 0xFF;
        if (i == 0) {
            m_network[0][kBackgroundEntry] = b;
            m_network[1][kBackgroundEntry] = g;
            m_network[2][kBackgroundEntry] = r;
        }
        int32_t winner = -1;
        for (int32_t k = 0; k < kReserved; ++k) {
            if (m_network[0][k] == b && m_network[1][k] == g && m_network[2][k] == r) {
                winner = k;
                break;
            }
        }
        if (winner < 0) winner = Contest(b, g, r);
        if (winner >= kReserved) {
            double a = static_cast<double>(alpha) / kInitialAlpha;
            AlterSingle(a, winner, b, g, r);
            if (radius > 0) AlterNeighbours(a, radius, winner, b, g, r);
        }
        position = (position + step) % m_length;
        if ((i + 1) % delta == 0) {
            alpha -= alpha / kAlphaDecrement;
            biasedRadius -= biasedRadius / kRadiusDecrement;
            radius = biasedRadius >> kRadiusBiasShift;
            if (radius <= 1) radius = 0;
        }
    }
}

void NeuQuant::BuildIndex() {
    int32_t previous = 0, start = 0;
    for (int32_t i = 0; i < kNetSize; ++i) {
        int32_t smallest = i;
        for (int32_t j = i + 1; j < kNetSize; ++j) {
            if (m_colourMap[j][1] < m_colourMap[smallest][1]) smallest = j;
        }
        if (smallest != i) std::swap(m_colourMap[i], m_colourMap[smallest]);
        int32_t green = m_colourMap[i][1];
        if (green != previous) {
            m_greenIndex[previous] = (start + i) >> 1;
            for (int32_t j = previous + 1; j < green; ++j) m_greenIndex[j] = i;
            previous = green;
            start = i;
        }
    }
    m_greenIndex[previous] = (start + kHighestEntry) >> 1;
    for (int32_t j = previous + 1; j < kNetSize; ++j) m_greenIndex[j] = kHighestEntry;
}

void NeuQuant::Quantise(const uint32_t* pixels, int32_t length) {
    m_picture = pixels;
    m_length = length;
    Setup();
    if (length > 0) Learn();
    for (int32_t i = 0; i < kNetSize; ++i) {
        for (int32_t c = 0; c < 3; ++c)
            m_colourMap[i][c] = static_cast<int32_t>(std::clamp(m_network[c][i] + 0.5, 0.0, 255.0));
        m_colourMap[i][3] = i;
    }
    BuildIndex();
}

int32_t NeuQuant::Lookup(uint32_t pixel) const {
    int32_t r = static_cast<int32_t>(pixel & 0xFF), g = static_cast<int32_t>((pixel >> 8) & 0xFF),
            b = static_cast<int32_t>((pixel >> 16) & 0xFF);
    int32_t bestDistance = 1000, best = -1;
    // Entry i, whose green lies `greenDistance` away in the direction walked: false once the
    // green alone is as far as the best (the walk in that direction ends).
    auto consider = [&](int32_t i, int32_t greenDistance) {
        if (greenDistance >= bestDistance) return false;
        const int32_t* p = m_colourMap[i];
        int32_t distance = std::abs(greenDistance) + std::abs(p[0] - b);
        if (distance < bestDistance) {
            distance += std::abs(p[2] - r);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return true;
    };
    int32_t up = m_greenIndex[g], down = up - 1;
    while (up < kNetSize || down >= 0) {
        if (up < kNetSize) up = consider(up, m_colourMap[up][1] - g) ? up + 1 : kNetSize;
        if (down >= 0) down = consider(down, g - m_colourMap[down][1]) ? down - 1 : -1;
    }
    return best;
}

void NeuQuant::Colour(int32_t i, uint8_t* red, uint8_t* green, uint8_t* blue) const {
    *blue = static_cast<uint8_t>(m_colourMap[i][0]);
    *green = static_cast<uint8_t>(m_colourMap[i][1]);
    *red = static_cast<uint8_t>(m_colourMap[i][2]);
}

// --- The GIF table ---

uint8_t Gif_FixedPaletteIndex(uint32_t colour) {
    uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return static_cast<uint8_t>((r * 8 / 256) * 32 + (g * 8 / 256) * 4 + b * 4 / 256);
}

int32_t Gif_Open(int32_t width, int32_t height, int32_t background) {
    // A GIF's sides are 16-bit, and each frame is a raster of width x height bytes.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF || !ImageSizeAllowed(width, height))
        return -1;
    int32_t buffer = CreateBuffer(kFirstBufferBytes, eBuffer_Format_Grow, 1);
    int error = 0;
    GifFileType* gif = EGifOpen(reinterpret_cast<void*>(static_cast<intptr_t>(buffer)), WriteGif, &error);
    if (gif == nullptr) {
        FreeIBuffer(buffer);
        return -1;
    }
    int32_t slot = AllocGif();
    gif->SWidth = width;
    gif->SHeight = height;
    gif->SColorResolution = 8;
    gif->SBackGroundColor = background;
    gif->SColorMap = FixedPalette();
    g_Gifs.gifs[slot] = gif;
    return slot;
}

int32_t Gif_AddPixels(int32_t id, const uint8_t* pixels, int32_t width, int32_t height, int32_t delay,
                      int32_t x, int32_t y, bool quantise) {
    GifFileType* gif = GifOf(id);
    if (gif == nullptr || !FrameFits(gif, quantise)) return -1;
    int32_t w = gif->SWidth, h = gif->SHeight;
    int64_t count = int64_t{w} * h;
    if (pixels == nullptr) return 0;  // the surface could not be read: no frame, and no failure
    SavedImage frame{};
    frame.ImageDesc.Left = 0;
    frame.ImageDesc.Top = 0;
    frame.ImageDesc.Width = w;
    frame.ImageDesc.Height = h;
    frame.ImageDesc.Interlace = false;
    std::vector<GifByteType> raster(static_cast<size_t>(count),
                                    static_cast<GifByteType>(gif->SBackGroundColor));
    std::vector<uint32_t> picture(quantise ? static_cast<size_t>(count) : 0, 0);
    // The columns of the frame that the pixels reach (the same on every row).
    int64_t first = std::clamp<int64_t>(-int64_t{x}, 0, w);
    int64_t last = std::clamp<int64_t>(int64_t{width} - x, first, w);
    for (int32_t t = 0; t < h; ++t) {
        int64_t sy = int64_t{t} + y;
        if (sy < 0 || sy >= height) continue;
        const uint8_t* source = pixels + sy * width * 4;
        size_t row = static_cast<size_t>(t) * w;
        for (int64_t i = first; i < last; ++i) {
            uint32_t word = PixelWord(source + (x + i) * 4);
            if (quantise) {
                picture[row + static_cast<size_t>(i)] = word;
            } else {
                raster[row + static_cast<size_t>(i)] = Gif_FixedPaletteIndex(word);
            }
        }
    }
    ColorMapObject* colours = nullptr;
    if (quantise) {
        auto* quantiser = new NeuQuant();
        quantiser->Quantise(picture.data(), static_cast<int32_t>(count));
        GifColorType table[NeuQuant::kNetSize];
        for (int32_t k = 0; k < NeuQuant::kNetSize; ++k)
            quantiser->Colour(k, &table[k].Red, &table[k].Green, &table[k].Blue);
        // The pixels of one colour map to one entry: a small table of the colours already looked
        // up spares the search for the many pixels of a frame that repeat a colour.
        std::vector<uint32_t> cachedColour(kLookupCacheSize, kNoCachedColour);
        std::vector<GifByteType> cachedEntry(kLookupCacheSize);
        for (size_t p = 0; p < picture.size(); ++p) {
            uint32_t colour = picture[p] & 0xFFFFFFu;  // what the look-up reads of a pixel
            size_t slot = (colour * 2654435761u) >> (32 - kLookupCacheBits);
            if (cachedColour[slot] != colour) {
                cachedColour[slot] = colour;
                cachedEntry[slot] = static_cast<GifByteType>(quantiser->Lookup(colour));
            }
            raster[p] = cachedEntry[slot];
        }
        colours = GifMakeMapObject(NeuQuant::kNetSize, table);
        delete quantiser;
    } else {
        colours = GifMakeMapObject(gif->SColorMap->ColorCount, gif->SColorMap->Colors);
    }
    frame.ImageDesc.ColorMap = colours;
    frame.RasterBits = raster.data();
    // giflib copies the raster and the colour map; the extension blocks go straight onto its copy.
    SavedImage* added = GifMakeSavedImage(gif, &frame);
    GifFreeMapObject(colours);
    return added != nullptr && AddFrameExtensions(added, delay) ? 0 : -1;
}

int32_t Gif_AddSurface(int32_t gif, int32_t surface, int32_t delay, int32_t x, int32_t y, bool quantise) {
    if (GifOf(gif) == nullptr || !GR_Surface_Exists(surface) || !FrameFits(GifOf(gif), quantise)) return -1;
    int32_t width = GR_Surface_Get_Width(surface), height = GR_Surface_Get_Height(surface);
    uint8_t* pixels = GR_Surface_Screenshot_Part(surface, 0, 0, width, height);
    int32_t result = Gif_AddPixels(gif, pixels, width, height, delay, x, y, quantise);
    MemoryManager::Free(pixels);
    return result;
}

int32_t Gif_SaveBuffer(int32_t gif) {
    return Encode(gif);
}

int32_t Gif_Save(int32_t gif, const char* name) {
    int32_t buffer = Encode(gif);
    if (buffer < 0) return -1;
    IBuffer* bytes = GetIBuffer(buffer);
    bool saved = bytes != nullptr && bytes->Save(name, 0, -1);
    FreeIBuffer(buffer);
    return saved ? 0 : -1;
}

void Gif_FreeAll() {
    for (int32_t i = 0; i < g_Gifs.count; ++i) {
        GifFileType* gif = g_Gifs.gifs[i];
        if (gif == nullptr) continue;
        int32_t buffer = BufferOf(gif);
        int error = 0;
        GifFreeSavedImages(gif);
        EGifCloseFile(gif, &error);
        FreeIBuffer(buffer);
    }
    MemoryManager::Free(g_Gifs.gifs);
    g_Gifs = GifTable();
}
