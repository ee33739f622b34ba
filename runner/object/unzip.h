// Expanding a zip archive into a folder (libzip), made when missing: every stored file is written
// below the folder, with its stored permission bits (held to 0755). Entries that would land
// outside the folder (an absolute name, a ".." part, a link), that cannot be read whole or whose
// path does not fit are not written, and the call then reports failure.
//
// An archive is outside input, so the work it can cause is bounded: entries past the entry limit
// are not looked at, and an entry is streamed to its file in pieces as its bytes arrive (never
// held whole, never by the size it claims) up to the limit for one entry and for the whole
// archive (entries may share one compressed stream, so a small archive can claim much); what
// goes past a limit is not written, nothing more is expanded once the archive's limit is reached,
// and the call reports failure. An entry is put in place only once it is whole. Entries are taken
// by index, so the work grows with the number of entries, not with its square.
#pragma once

#include <cstdint>

struct UnzipLimits {
    int64_t mostEntries = 65536;
    int64_t mostEntryBytes = int64_t{256} * 1024 * 1024;
    int64_t mostArchiveBytes = int64_t{1024} * 1024 * 1024;
};
extern UnzipLimits g_UnzipLimits;

// The number of entries of the archive, or 0 when it cannot be opened or any entry could not be
// written. When names is given, the first nameSlots entries' destination paths ("folder/name",
// cut to nameStride - 1 bytes) are stored at names + i * nameStride.
int32_t Command_Unzip(const char* archivePath, const char* destination, int32_t nameSlots, int32_t nameStride,
                      char* names);
