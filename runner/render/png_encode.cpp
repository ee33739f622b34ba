#include "runner/render/png_encode.h"

#include <png.h>

#include <cstdlib>

#include "runner/data/save_area_files.h"

bool WritePNG32(const char* name, const void* pixels, int32_t width, int32_t height) {
    if (name == nullptr || name[0] == '\0' || pixels == nullptr || width <= 0 || height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // First the size of the encoded image, then the image itself.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr) == 0 || size == 0) {
        png_image_free(&image);
        return false;
    }
    void* bytes = malloc(size);
    if (bytes == nullptr) return false;
    bool encoded = png_image_write_to_memory(&image, bytes, &size, 0, pixels, 0, nullptr) != 0;
    png_image_free(&image);
    bool written = encoded && LoadSave::WriteFile(name, bytes, static_cast<int64_t>(size));
    free(bytes);
    return written;
}
