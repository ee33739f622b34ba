/*
 * Tells image formats apart by their leading signature bytes, without checking the rest of the
 * file.
 */
#include "runner/render/image_formats.h"

#include <cstring>

eImageKind ImageKindOf(const uint8_t* data, uint32_t length) {
    // Three bytes suffice for JPEG; the four-byte signatures test the length again before reading.
    if (data == nullptr || length < 3) return eImage_Unknown;
    if (length >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
        return eImage_PNG;
    if (length >= 4 && (memcmp(data, "fioq", 4) == 0 || memcmp(data, "2zoq", 4) == 0)) return eImage_QOIF;
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return eImage_JPEG;
    if (length >= 4 && memcmp(data, "GIF8", 4) == 0) return eImage_GIF;
    return eImage_Unknown;
}
