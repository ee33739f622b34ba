/*
 * Turns pixel buffers into complete image files held in byte vectors. EncodeQoif makes one pass
 * over the pixels, carrying the previous pixel, a 64-slot table of earlier colours and a pending
 * run length, and picks the first op that fits each pixel. EncodeQoifWrapped compresses that whole
 * result, header included, behind a second header. EncodeRawTexture copies its pixels unchanged,
 * and EncodePng has libpng append to the output vector through a callback.
 */
#include "tools/gamedata_writer/image_encoders.h"

#include <bzlib.h>
#include <png.h>

#include <cstring>
#include <stdexcept>

namespace gamedata {

namespace {

// A short run stores its length less one in 5 bits, so it covers 1 to 32 pixels.
constexpr int32_t kMaxShortRun = 32;
// A long run stores its length less 33 in 13 bits, so it ends at 33 + 8191 = 8224.
constexpr int32_t kMaxLongRun = 8224;

struct Pixel {
    // EncodeQoif starts with these defaults as its previous pixel, so an image that opens with
    // opaque black opens with a run.
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

int Hash(const Pixel& p) {
    return (p.r ^ p.g ^ p.b ^ p.a) & 63;
}

// The difference a - b as a signed byte.
int Delta(uint8_t a, uint8_t b) {
    // The subtraction wraps modulo 256: going from 255 to 0 gives 1, not -255, and so still fits
    // the small ops.
    return static_cast<int8_t>(static_cast<uint8_t>(a - b));
}

// Tells whether the value fits a two's complement field of that many bits: 2 bits hold -2 to 1, 5
// bits hold -16 to 15.
bool Within(int value, int bits) {
    return value >= -(1 << (bits - 1)) && value < (1 << (bits - 1));
}

void Header(std::vector<uint8_t>& out, const char* magic, uint16_t width, uint16_t height, uint32_t word) {
    out.insert(out.end(), magic, magic + 4);
    out.push_back(static_cast<uint8_t>(width));
    out.push_back(static_cast<uint8_t>(width >> 8));
    out.push_back(static_cast<uint8_t>(height));
    out.push_back(static_cast<uint8_t>(height >> 8));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

// Writes the pending run as one or more ops and leaves `run` at 0; with no run pending it writes
// nothing. A run of 33 becomes 0x60 0x00, and one of 8225 becomes 0x7F 0xFF for 8224 pixels, then
// 0x40 for the last.
void FlushRun(std::vector<uint8_t>& out, int32_t& run) {
    while (run > 0) {
        int32_t n = run > kMaxLongRun ? kMaxLongRun : run;
        if (n <= kMaxShortRun) {
            out.push_back(static_cast<uint8_t>(0x40 | (n - 1)));
        } else {
            int32_t v = n - 33;
            out.push_back(static_cast<uint8_t>(0x60 | (v >> 8)));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
        }
        run -= n;
    }
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given to libpng because its default flush would treat the io pointer, here a vector, as a C
// FILE.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodeQoif(const uint8_t* rgba, uint16_t width, uint16_t height) {
    std::vector<uint8_t> out;
    Header(out, "fioq", width, height, 0);
    Pixel p;
    Pixel index[64] = {};
    // The slots start as transparent black, not the opaque default of Pixel, so a first pixel of
    // all zeros hits slot 0 at once.
    for (Pixel& slot : index) slot = Pixel{0, 0, 0, 0};
    int32_t run = 0;
    // Widened before multiplying, since two 16-bit sizes can give a product too large for int.
    size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        Pixel px{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        if (px == p) {
            ++run;
            continue;
        }
        // The run repeats the previous pixel, so it must be written before the op that changes
        // that pixel.
        FlushRun(out, run);
        int h = Hash(px);
        if (index[h] == px) {
            out.push_back(static_cast<uint8_t>(h));
            p = px;
            continue;
        }
        int dr = Delta(px.r, p.r), dg = Delta(px.g, p.g), db = Delta(px.b, p.b), da = Delta(px.a, p.a);
        // The ops are tried from shortest to longest. Red +1, green -1 and blue 0 give 0x80 | 1 <<
        // 4 | 3 << 2 = 0x9C, a single byte.
        if (da == 0 && Within(dr, 2) && Within(dg, 2) && Within(db, 2)) {
            out.push_back(static_cast<uint8_t>(0x80 | ((dr & 3) << 4) | ((dg & 3) << 2) | (db & 3)));
        } else if (da == 0 && Within(dr, 5) && Within(dg, 4) && Within(db, 4)) {
            out.push_back(static_cast<uint8_t>(0xC0 | (dr & 31)));
            out.push_back(static_cast<uint8_t>(((dg & 15) << 4) | (db & 15)));
        } else if (Within(dr, 5) && Within(dg, 5) && Within(db, 5) && Within(da, 5)) {
            int r = dr & 31, g = dg & 31, b = db & 31, a = da & 31;
            out.push_back(static_cast<uint8_t>(0xE0 | (r >> 1)));
            out.push_back(static_cast<uint8_t>(((r & 1) << 7) | (g << 2) | (b >> 3)));
            out.push_back(static_cast<uint8_t>(((b & 7) << 5) | a));
        } else {
            uint8_t flags = 0xF0;
            std::vector<uint8_t> bytes;
            // The comma keeps both actions under the `if`. The channel bytes are gathered apart
            // because the flag byte, complete only after all four tests, goes first; at least one
            // flag is set, as equal pixels never get here.
            if (px.r != p.r) flags |= 8, bytes.push_back(px.r);
            if (px.g != p.g) flags |= 4, bytes.push_back(px.g);
            if (px.b != p.b) flags |= 2, bytes.push_back(px.b);
            if (px.a != p.a) flags |= 1, bytes.push_back(px.a);
            out.push_back(flags);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        // Index hits skip this because their slot already holds the colour, and pixels in a run
        // never touch the table.
        index[h] = px;
        p = px;
    }
    // An image that ends in a run has no later pixel to flush it.
    FlushRun(out, run);
    return out;
}

std::vector<uint8_t> EncodeQoifWrapped(const uint8_t* rgba, uint16_t width, uint16_t height) {
    std::vector<uint8_t> inner = EncodeQoif(rgba, width, height);
    // Room for bzip2's worst case, in which the output is slightly larger than the input.
    std::vector<char> packed(inner.size() + inner.size() / 100 + 600);
    // Passed in as the buffer's capacity and set by bzip2 to the length it used, which bounds the
    // copy below.
    auto packedLength = static_cast<unsigned int>(packed.size());
    int result = BZ2_bzBuffToBuffCompress(packed.data(), &packedLength, reinterpret_cast<char*>(inner.data()),
                                          static_cast<unsigned int>(inner.size()), 9, 0, 0);
    if (result != BZ_OK) throw std::runtime_error("bzip2 compression failed");
    std::vector<uint8_t> out;
    Header(out, "2zoq", width, height, static_cast<uint32_t>(inner.size()));
    out.insert(out.end(), packed.begin(), packed.begin() + packedLength);
    return out;
}

std::vector<uint8_t> EncodeRawTexture(const uint8_t* pixels, int32_t width, int32_t height, int32_t type) {
    std::vector<uint8_t> out = {'R', 'A', 'W', ' '};
    AppendU32(out, static_cast<uint32_t>(width));
    AppendU32(out, static_cast<uint32_t>(height));
    AppendU32(out, static_cast<uint32_t>(type));
    // The caller's buffer must hold this many bytes: a 4 by 2 texture needs 16 for type 1 and 32
    // for other types.
    size_t bytes = static_cast<size_t>(width) * height * (type == 1 ? 2 : 4);
    out.insert(out.end(), pixels, pixels + bytes);
    return out;
}

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int32_t width, int32_t height) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) throw std::runtime_error("libpng: no write structure");
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a nonzero result, so this branch also
    // cleans up after failures in the calls below.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: the image could not be encoded");
    }
    png_set_write_fn(png, &out, AppendPngBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace gamedata
