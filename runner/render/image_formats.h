// The image file formats the decoders know, told apart by a file's first bytes.
#pragma once

#include <cstdint>

enum eImageKind : int32_t {
    eImage_Unknown = 0,
    eImage_PNG,
    eImage_QOIF,
    eImage_JPEG,
    eImage_GIF,
};
// The kind by the first bytes: 0x89 "PNG", "fioq"/"2zoq", FF D8 FF, "GIF8".
eImageKind ImageKindOf(const uint8_t* data, uint32_t length);
