// The built-in resource disk: a block of images inside the program. Layout (32-bit
// little-endian): the entry count N at 0; entry i's size at 4 + 8i and its offset from the
// block's start at 8 + 8i; entry data from byte 256 on.
#pragma once

#include <cstdint>

struct Texture;

class RomDisk {
public:
    static void Init(const unsigned char* block);
    // Entry i's data, or null outside 0 to N - 1.
    static const unsigned char* Load(int32_t i);
    // Entry i's size, or 0 outside 0 to N - 1.
    static int32_t Size(int32_t i);
    // A texture from entry i (from no data outside 0 to N - 1). Made by the renderer, so it is
    // defined there (render/rom_disk_texture.cpp).
    static Texture* LoadTexture(int32_t i);
    // Whether p lies between the block's start and start + the sum of the entry sizes.
    static bool MemoryInRomDisk(const void* p);

    static const unsigned char* ms_pRomDiskBase;
    static int64_t ms_nRomDiskSize;
};
