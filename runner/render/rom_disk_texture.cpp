// The resource disk's images as textures: the one part of the disk that needs the renderer.
#include "runner/platform/rom_disk.h"
#include "runner/render/texture_from_file.h"

Texture* RomDisk::LoadTexture(int32_t i) {
    return Graphics_CreateTextureFromFile(Load(i), static_cast<uint32_t>(Size(i)), nullptr, 0, true);
}
