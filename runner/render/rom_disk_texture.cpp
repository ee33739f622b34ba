// The resource disk's images as textures: the one part of the disk that needs the renderer.
#include "runner/platform/rom_disk.h"
#include "runner/render/textures.h"

Texture* RomDisk::LoadTexture(int32_t i) {
    return Graphics::CreateTextureFromFile(Load(i), static_cast<uint32_t>(Size(i)), nullptr,
                                           eTextureFormat_A8R8G8B8, true);
}
