// Base64 with the standard alphabet and "=" padding (RFC 4648), for buffers, the encoding
// builtins, device-bound map files and native extensions.
#pragma once

#include <cstdint>

// The output size an encoding of `length` bytes needs, terminator included: 4 * ceil(n / 3) + 1.
int64_t base64_encoded_size(int64_t length);
// Encodes `length` bytes into `out` with a terminating zero byte. An output smaller than the
// encoding needs is refused before anything is written: the script error names both sizes and
// false is answered (true when the text was written).
bool base64_encode(const void* source, int64_t length, char* out, int64_t outSize);
// Decodes the text (letters, digits, "+" and "/" up to the first other character) into at most
// `outSize` bytes; with `terminate`, a zero byte follows the last byte when it fits before the
// last place. Returns the bytes written.
int64_t base64_decode(const char* text, int64_t outSize, uint8_t* out, bool terminate);
// The bytes base64_decode makes of the text; -3 for an empty text (nothing to decode).
int32_t base64_decoded_length(const char* text);
