// Zip archives held in a buffer: the archive is read through libzip from the buffer's bytes (which
// must outlive it), and everything else (entry look-up, reading and inflating) is the library's.
#pragma once

#include <zip.h>

class IBuffer;

// The archive of the buffer's used bytes; an empty buffer is an empty archive. Null on failure,
// with the library's error code in `error` (19 for bytes that hold no archive). The flags are the
// library's open flags; the archive is always read-only.
zip_t* zip_open_buff(IBuffer* buffer, int flags, int* error);
