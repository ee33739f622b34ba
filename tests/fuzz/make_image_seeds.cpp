// Writes the image fuzzer's seed corpus into the folder given: small valid files of each kind
// the decoders read (PNG of several colour types, JPEG, GIF with transparency, QOIF plain and
// wrapped, a RAW texture).
#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE first.
#include <jpeglib.h>

#include "tools/gamedata_writer/image_encoders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The folder must already exist, since opening the stream creates or replaces the file but makes
// no directory.
void Save(const std::string& folder, const std::string& name, const Bytes& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fills the samples by a fixed formula, so each run gives the same seeds. Only the low byte is
// kept: sample 7 is 7 * 37 + 7 / 7 = 260, stored as 4.
Bytes Pattern(int width, int height, int channels) {
    Bytes samples(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 37 + i / 7);
    return samples;
}

// The channel count must match the colour type (4 for RGBA, 1 for grey or palette), as the row
// pointers are spaced by it at one byte per sample.
Bytes Png(int width, int height, int colourType, int channels, bool interlace) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file piece by piece, and each piece is appended to the vector passed
    // as its io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 8, colourType,
                 interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Covers palette entries 0 (clear) and 1 (half opaque); entries without a tRNS value count as
    // opaque.
    png_byte alpha[2] = {0, 128};
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_write_info(png, info);
    // Palette samples are then masked to 0..3, because the palette has only four entries.
    Bytes samples = Pattern(width, height, channels);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        for (uint8_t& s : samples) s &= 3;
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(samples.data() + static_cast<size_t>(y) * width * channels);
    // Takes all rows at once because Adam7 goes over the image in several passes, which this call
    // runs itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes Jpeg(int width, int height, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null makes libjpeg allocate the buffer and grow it as needed; the caller frees
    // it.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the progressive script
    // then replaces the default scan.
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes samples = Pattern(width, height, 3);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = samples.data() + static_cast<size_t>(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Pointer and length are final only once compression has finished, so the copy waits until
    // here.
    Bytes out(buffer, buffer + length);
    free(buffer);
    return out;
}

// giflib takes a count other than the requested length as a failed write.
int WriteGifBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

Bytes Gif(int width, int height) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteGifBytes, &error);
    EGifSetGifVersion(gif, true);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    // The packed byte 1 turns transparency on, the delay is 0 and index 2 is the clear one. The
    // block applies to the image that follows it.
    GifByteType control[4] = {1, 0, 0, 2};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    // The frame sits one pixel inside the screen on every side, so an 8x6 screen holds a 6x4
    // frame; both sides must exceed 2.
    EGifPutImageDesc(gif, 1, 1, width - 2, height - 2, true, nullptr);
    Bytes raster = Pattern(width - 2, height - 2, 1);
    for (uint8_t& index : raster) index &= 3;
    for (int y = 0; y < height - 2; ++y) EGifPutLine(gif, raster.data() + y * (width - 2), width - 2);
    GifFreeMapObject(map);
    // Closing writes the trailer, so the bytes are complete only after this.
    EGifCloseFile(gif, &error);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string folder = argv[1];
    Save(folder, "rgba.png", Png(7, 5, PNG_COLOR_TYPE_RGB_ALPHA, 4, false));
    Save(folder, "grey.png", Png(9, 3, PNG_COLOR_TYPE_GRAY, 1, false));
    Save(folder, "palette_interlaced.png", Png(11, 9, PNG_COLOR_TYPE_PALETTE, 1, true));
    Save(folder, "colour.jpg", Jpeg(16, 16, false));
    Save(folder, "progressive.jpg", Jpeg(24, 8, true));
    Save(folder, "frame.gif", Gif(8, 6));
    Bytes rgba = Pattern(13, 7, 4);
    Save(folder, "plain.qoif", gamedata::EncodeQoif(rgba.data(), 13, 7));
    Save(folder, "wrapped.qoif", gamedata::EncodeQoifWrapped(rgba.data(), 13, 7));
    Save(folder, "raw.tex", gamedata::EncodeRawTexture(rgba.data(), 13, 7, 0));
    return 0;
}
