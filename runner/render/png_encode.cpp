#include "runner/render/png_encode.h"

#include <png.h>

#include <cstdio>

bool WritePNG32(const char* file, const void* pixels, int32_t width, int32_t height) {
    if (file == nullptr || file[0] == '\0' || pixels == nullptr || width <= 0 || height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, file, 0, pixels, 0, nullptr) != 0) return true;
    png_image_free(&image);
    std::remove(file);
    return false;
}
