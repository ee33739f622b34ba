#include "runner/render/texture_from_file.h"

// Minimal form until the renderer exists: there is no texture to make.
Texture* Graphics_CreateTextureFromFile(const unsigned char*, uint32_t, ImageInfo*, int, bool) {
    return nullptr;
}
