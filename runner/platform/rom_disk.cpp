/*
 * Looks up entries of a resource block by index, through the table at its start. Init keeps the
 * pointer without copying, so the block must outlive its use; before Init the count is 0 and
 * lookups give null or 0.
 */
#include "runner/platform/rom_disk.h"

#include <cstring>

const unsigned char* RomDisk::ms_pRomDiskBase = nullptr;
int64_t RomDisk::ms_nRomDiskSize = 0;

namespace {
int32_t ReadWord(const unsigned char* at) {
    // Joining single bytes works at any alignment and on either byte order.
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

int32_t EntryCount() {
    return RomDisk::ms_pRomDiskBase == nullptr ? 0 : ReadWord(RomDisk::ms_pRomDiskBase);
}
}  // namespace

void RomDisk::Init(const unsigned char* block) {
    // Set before the loop, since EntryCount reads through it; a null block counts 0 entries.
    ms_pRomDiskBase = block;
    ms_nRomDiskSize = 0;
    for (int32_t i = 0; i < EntryCount(); ++i) ms_nRomDiskSize += ReadWord(block + 4 + 8 * i);
}

const unsigned char* RomDisk::Load(int32_t i) {
    if (i < 0 || i >= EntryCount()) return nullptr;
    // Entry 2 has its offset word at 8 + 16 = 24.
    return ms_pRomDiskBase + ReadWord(ms_pRomDiskBase + 8 + 8 * i);
}

int32_t RomDisk::Size(int32_t i) {
    if (i < 0 || i >= EntryCount()) return 0;
    return ReadWord(ms_pRomDiskBase + 4 + 8 * i);
}

bool RomDisk::MemoryInRomDisk(const void* p) {
    uintptr_t address = reinterpret_cast<uintptr_t>(p);
    uintptr_t start = reinterpret_cast<uintptr_t>(ms_pRomDiskBase);
    return ms_pRomDiskBase != nullptr && address >= start &&
           address < start + static_cast<uintptr_t>(ms_nRomDiskSize);
}
