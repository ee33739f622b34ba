/*
 * Turns an array of pixels into PNG bytes in memory, then hands them to the save-area writer.
 * libpng passes its output piece by piece to AppendBytes, which grows the caller's vector, so no
 * file is written unless the whole encoding succeeds. The step message moves on before each stage,
 * so that an error jumping back can report where it happened.
 */
#include "runner/render/png_encode.h"

#include <png.h>

#include <csetjmp>

#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"

namespace {

void AppendBytes(png_structp png, png_bytep bytes, png_size_t length) {
    auto* file = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    file->insert(file->end(), bytes, bytes + length);
}

void NoFlush(png_structp) {}

}  // namespace

bool EncodePNG32(std::vector<uint8_t>& file, const void* pixels, int32_t width, int32_t height) {
    file.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        dbg_csol->Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        dbg_csol->Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    // Built before setjmp, so a jump back into this frame skips no destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // The offset is computed in size_t, so large images do not overflow 32 bits. libpng takes
    // non-const rows, hence the cast.
    for (int32_t y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(bytes + static_cast<size_t>(y) * width * 4);
    // Volatile: read after a long jump out of libpng.
    const char* volatile step = "[write_png_file] Error during init_io\n";
    bool encoded = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &file, AppendBytes, NoFlush);
        step = "[write_png_file] Error during writing header\n";
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        step = "[write_png_file] Error during writing bytes\n";
        png_write_image(png, rows.data());
        step = "[write_png_file] Error during end of write\n";
        png_write_end(png, nullptr);
        // Changed only after the last libpng call under this setjmp, so no jump can follow it and
        // it needs no volatile.
        encoded = true;
    } else {
        dbg_csol->Output("%s", step);
    }
    png_destroy_write_struct(&png, &info);
    return encoded;
}

bool WritePNG32(const char* name, const void* pixels, int32_t width, int32_t height) {
    if (name == nullptr || name[0] == '\0' || pixels == nullptr || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> file;
    return EncodePNG32(file, pixels, width, height) &&
           LoadSave::WriteFile(name, file.data(), static_cast<int64_t>(file.size()));
}
