// The program's own resource block for RomDisk (runner/platform/rom_disk_images.h), drawn by
// code: the particle shapes, the debug font sheet and the default mouse cursor. The build runs it
// once (romdisk) and compiles the bytes into the platform library, so no start of the program
// draws them.
#pragma once

#include <vector>

// The whole block in RomDisk's layout.
std::vector<unsigned char> BuildRomDiskBlock();
