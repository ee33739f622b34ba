// Expanding a zip archive into a folder (libzip): every stored file is written below the folder,
// with its stored permission bits (held to 0755). Entries that would land outside the folder (an
// absolute name, a ".." part, a link), that cannot be read whole or whose path does not fit are
// not written, and the call then reports failure.
#pragma once

#include <cstdint>

// The number of entries of the archive, or 0 when it cannot be opened or any entry could not be
// written. When names is given, the first nameSlots entries' destination paths ("folder/name",
// cut to nameStride - 1 bytes) are stored at names + i * nameStride.
int32_t Command_Unzip(const char* archivePath, const char* destination, int32_t nameSlots, int32_t nameStride,
                      char* names);
