#include "tools/romdisk/rom_disk_builder.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "runner/platform/crc32.h"
#include "runner/platform/rom_disk_images.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int32_t kTableSize = 256;
constexpr int32_t kRawHeaderSize = 16;
// Samples per pixel side where a shape has hard edges, so the edges come out smooth.
constexpr int kSupersample = 4;

void PutWord(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void PutBigEndian(Bytes& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

unsigned char ToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<unsigned char>(value * 255.0f + 0.5f);
}

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// A RAW image (type 0, 8 bits per channel) of white pixels with the given alphas.
Bytes RawImage(int32_t width, int32_t height, const std::vector<float>& alpha) {
    Bytes image(kRawHeaderSize + static_cast<size_t>(width) * height * 4, 0);
    memcpy(image.data(), "RAW ", 4);
    PutWord(image.data() + 4, static_cast<uint32_t>(width));
    PutWord(image.data() + 8, static_cast<uint32_t>(height));
    for (size_t i = 0; i < alpha.size(); ++i) {
        unsigned char* pixel = image.data() + kRawHeaderSize + 4 * i;
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = ToByte(alpha[i]);
    }
    return image;
}

// --- Particle shapes: alpha as a function of u, v in -1 to 1 across the image. ---

struct Point {
    float x, y;
};

bool InsidePolygon(const Point* points, int count, float x, float y) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        if ((points[i].y > y) != (points[j].y > y) &&
            x < (points[j].x - points[i].x) * (y - points[i].y) / (points[j].y - points[i].y) + points[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

float SegmentDistance(float x, float y, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = Clamp01(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy));
    float ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Smooth value noise from a hashed lattice, a few octaves, 0 to 1.
float Lattice(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * tx;
    float bottom =
        Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

float Fractal(float u, float v, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, scale = 3.0f;
    for (int octave = 0; octave < 4; ++octave) {
        sum +=
            weight * ValueNoise((u + 1.0f) * scale, (v + 1.0f) * scale, seed + static_cast<uint32_t>(octave));
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / 0.9375f;
}

// The star's ten corners, worked out once for every sample.
struct StarPoints {
    Point points[10];
    StarPoints() {
        for (int i = 0; i < 10; ++i) {
            float angle = std::numbers::pi_v<float> * (-0.5f + 0.2f * static_cast<float>(i));
            float radius = i % 2 == 0 ? 0.95f : 0.38f;
            points[i] = {radius * std::cos(angle), radius * std::sin(angle)};
        }
    }
};

float StarAlpha(float u, float v) {
    static const StarPoints star;
    return InsidePolygon(star.points, 10, u, v) ? 1.0f : 0.0f;
}

// The snowflake's segments in the order they are tried: each arm, then its four branches (two
// along it, each turned both ways), worked out once for every sample.
struct SnowSegments {
    Point from[30], to[30];
    SnowSegments() {
        int n = 0;
        for (int arm = 0; arm < 6; ++arm) {
            float angle = std::numbers::pi_v<float> / 3.0f * static_cast<float>(arm);
            float dx = std::cos(angle), dy = std::sin(angle);
            from[n] = {0, 0};
            to[n++] = {0.9f * dx, 0.9f * dy};
            for (float along : {0.45f, 0.68f}) {
                Point base{along * dx, along * dy};
                for (float turn : {-0.8f, 0.8f}) {
                    float bx = std::cos(angle + turn), by = std::sin(angle + turn);
                    from[n] = base;
                    to[n++] = {base.x + 0.22f * bx, base.y + 0.22f * by};
                }
            }
        }
    }
};

float SnowAlpha(float u, float v) {
    constexpr float kHalfWidth = 0.05f;
    static const SnowSegments snow;
    for (int i = 0; i < 30; ++i) {
        if (SegmentDistance(u, v, snow.from[i], snow.to[i]) < kHalfWidth) return 1.0f;
    }
    return 0.0f;
}

// Shape n (0 pt_shape_pixel ... 13 pt_shape_snow) at one point.
float ShapeAlpha(int shape, float u, float v) {
    float r = std::sqrt(u * u + v * v);
    switch (shape) {
        case 0:  // pixel: a small square dot
            return std::fabs(u) < 0.125f && std::fabs(v) < 0.125f ? 1.0f : 0.0f;
        case 1:  // disk
            return r < 0.95f ? 1.0f : 0.0f;
        case 2:  // square
            return 1.0f;
        case 3:  // line: a thin bar across, fading at its ends
            return std::fabs(v) < 0.07f ? Clamp01((1.0f - std::fabs(u)) * 8.0f) : 0.0f;
        case 4:
            return StarAlpha(u, v);
        case 5:  // circle: an outline
            return std::fabs(r - 0.88f) < 0.07f ? 1.0f : 0.0f;
        case 6:  // ring: a soft band
            return Clamp01(std::exp(-((r - 0.68f) * (r - 0.68f)) / 0.018f) * Clamp01((1.0f - r) * 6.0f));
        case 7:  // sphere: a soft ball
            return Clamp01(1.0f - r * r);
        case 8:  // flare: a bright core with a cross of rays
            return Clamp01(std::exp(-r * r * 14.0f) +
                           0.6f * std::exp(-v * v * 300.0f) * Clamp01(1.0f - std::fabs(u)) +
                           0.6f * std::exp(-u * u * 300.0f) * Clamp01(1.0f - std::fabs(v)));
        case 9: {  // spark: four thin rays
            float horizontal = std::exp(-v * v * 500.0f) * Clamp01(1.0f - std::fabs(u));
            float vertical = std::exp(-u * u * 500.0f) * Clamp01(1.0f - std::fabs(v));
            return Clamp01(horizontal * horizontal + vertical * vertical + std::exp(-r * r * 60.0f));
        }
        case 10:  // explosion: a ragged bright blob
            return Clamp01((1.0f - r) * 2.2f * (0.35f + Fractal(u, v, 10)) - 0.15f);
        case 11:  // cloud: a soft lumpy puff
            return Clamp01((1.0f - r * r) * (0.2f + 0.8f * Fractal(u, v, 11))) * 0.9f;
        case 12:  // smoke: a thin, wispy puff
            return Clamp01((1.0f - r) * 1.4f * Fractal(u, v, 12) - 0.05f) * 0.7f;
        case 13:
            return SnowAlpha(u, v);
        default:
            return 0.0f;
    }
}

bool HasHardEdges(int shape) {
    return shape <= 5 || shape == 13;
}

Bytes ParticleShape(int shape) {
    std::vector<float> alpha(static_cast<size_t>(kRomShapeSize) * kRomShapeSize);
    int samples = HasHardEdges(shape) ? kSupersample : 1;
    float half = static_cast<float>(kRomShapeSize) / 2.0f;
    for (int y = 0; y < kRomShapeSize; ++y) {
        for (int x = 0; x < kRomShapeSize; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    float px =
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples);
                    float py =
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples);
                    sum += ShapeAlpha(shape, px / half - 1.0f, py / half - 1.0f);
                }
            }
            alpha[static_cast<size_t>(y) * kRomShapeSize + x] = sum / static_cast<float>(samples * samples);
        }
    }
    return RawImage(kRomShapeSize, kRomShapeSize, alpha);
}

// --- Debug font: the glyphs of RomDiskGlyphColumns, drawn twice their size. ---
constexpr int kGlyphScale = 2;

Bytes DebugFont() {
    std::vector<float> alpha(static_cast<size_t>(kRomFontWidth) * kRomFontHeight, 0.0f);
    for (int32_t code = kRomFontFirstCode; code <= kRomFontLastCode; ++code) {
        const unsigned char* columns = RomDiskGlyphColumns(code);
        RomFontGlyph cell = RomDiskFontGlyph(code);
        for (int column = 0; column < 5; ++column) {
            for (int row = 0; row < 7; ++row) {
                if ((columns[column] >> row & 1) == 0) continue;
                for (int dy = 0; dy < kGlyphScale; ++dy) {
                    for (int dx = 0; dx < kGlyphScale; ++dx) {
                        int x = cell.x + 1 + column * kGlyphScale + dx;
                        int y = cell.y + 1 + row * kGlyphScale + dy;
                        alpha[static_cast<size_t>(y) * kRomFontWidth + x] = 1.0f;
                    }
                }
            }
        }
    }
    return RawImage(kRomFontWidth, kRomFontHeight, alpha);
}

// --- Mouse cursor: a white arrow with a black edge, stored as a PNG. ---

uint32_t Adler32(const unsigned char* data, size_t length) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < length; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // The engine's CRC register complemented is the CRC-32 that PNG stores.
    uint32_t crc = ~CalcCRC(png.data() + start, static_cast<int32_t>(png.size() - start));
    PutBigEndian(png, crc);
}

Bytes MouseCursor() {
    // Pixel-centre outline of the arrow; the tip is the hot spot at (0, 0).
    static constexpr Point kArrow[] = {{0, 0}, {0, 21}, {5, 16}, {9, 25}, {12, 24}, {8, 15}, {15, 15}};
    constexpr int kSize = kRomCursorSize;
    bool inside[kSize][kSize];
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Nudged into the shape so pixels on its left and diagonal edges count as inside.
            inside[y][x] =
                InsidePolygon(kArrow, 7, static_cast<float>(x) + 0.499f, static_cast<float>(y) + 0.501f);
        }
    }
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && inside[y][x]; };

    Bytes rows;  // filter byte 0, then RGBA per pixel
    for (int y = 0; y < kSize; ++y) {
        rows.push_back(0);
        for (int x = 0; x < kSize; ++x) {
            bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            unsigned char shade = in(x, y) && !edge ? 255 : 0;
            unsigned char pixel[4] = {shade, shade, shade, static_cast<unsigned char>(in(x, y) ? 255 : 0)};
            rows.insert(rows.end(), pixel, pixel + 4);
        }
    }

    // A zlib stream of one stored block: the image is small, and the reader inflates it anyway.
    Bytes stream = {0x78, 0x01, 0x01};
    uint16_t length = static_cast<uint16_t>(rows.size());
    stream.push_back(static_cast<unsigned char>(length & 0xFF));
    stream.push_back(static_cast<unsigned char>(length >> 8));
    stream.push_back(static_cast<unsigned char>(~length & 0xFF));
    stream.push_back(static_cast<unsigned char>((~length >> 8) & 0xFF));
    stream.insert(stream.end(), rows.begin(), rows.end());
    PutBigEndian(stream, Adler32(rows.data(), rows.size()));

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, kSize);
    PutBigEndian(header, kSize);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", stream);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace

std::vector<unsigned char> BuildRomDiskBlock() {
    std::vector<Bytes> entries;
    entries.push_back(RawImage(1, 1, {1.0f}));
    for (int shape = 0; shape < kRomParticleShapeCount; ++shape) entries.push_back(ParticleShape(shape));
    entries.push_back(DebugFont());
    entries.push_back(MouseCursor());

    Bytes block(kTableSize, 0);
    PutWord(block.data(), static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        PutWord(block.data() + 4 + 8 * i, static_cast<uint32_t>(entries[i].size()));
        PutWord(block.data() + 8 + 8 * i, static_cast<uint32_t>(block.size()));
        block.insert(block.end(), entries[i].begin(), entries[i].end());
    }
    return block;
}
