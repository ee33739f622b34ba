/*
 * Mounts a small hand-made block and checks how entries, sizes and the disk's address range follow
 * from its table.
 */
#include "runner/platform/rom_disk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stores the word little-endian; the cast to unsigned keeps sign extension out of the shifts.
void PutWord(std::vector<unsigned char>& block, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        block[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST(RomDiskTest, EntriesAreFoundThroughTheTable) {
    // A 256-byte header, then entries of 10 and 6 bytes filled with 'a' to 'p'. Entry 1 starts at
    // 256 + 10 = 266, so its first byte is 'k'.
    std::vector<unsigned char> block(256 + 10 + 6, 0);
    PutWord(block, 0, 2);
    PutWord(block, 4, 10);
    PutWord(block, 8, 256);
    PutWord(block, 12, 6);
    PutWord(block, 16, 266);
    for (int i = 0; i < 16; ++i) block[256 + i] = static_cast<unsigned char>('a' + i);
    RomDisk::Init(block.data());

    EXPECT_EQ(RomDisk::ms_nRomDiskSize, 16);
    EXPECT_EQ(RomDisk::Load(0), block.data() + 256);
    EXPECT_EQ(RomDisk::Size(0), 10);
    EXPECT_EQ(RomDisk::Load(1)[0], 'k');
    EXPECT_EQ(RomDisk::Size(1), 6);
    for (int outside : {-1, 2, 100}) {
        EXPECT_EQ(RomDisk::Load(outside), nullptr);
        EXPECT_EQ(RomDisk::Size(outside), 0);
    }
    // The range is the block's start plus the sum of the entry sizes: the table counts, the
    // last entry's final bytes do not.
    EXPECT_TRUE(RomDisk::MemoryInRomDisk(block.data()));
    EXPECT_TRUE(RomDisk::MemoryInRomDisk(block.data() + 15));
    EXPECT_FALSE(RomDisk::MemoryInRomDisk(block.data() + 16));
    EXPECT_FALSE(RomDisk::MemoryInRomDisk(nullptr));
    // Unmounts while the vector still exists, so that no later test finds the disk pointing at
    // freed memory.
    RomDisk::Init(nullptr);
}

}  // namespace
