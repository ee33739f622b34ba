// MD5 with the interface of the RFC 1321 reference implementation, computed by OpenSSL's
// libcrypto: MD5Init, any number of MD5Update calls, then MD5Final, which leaves the 16 digest
// bytes in the context. Its text form is 32 lower-case hexadecimal digits, one "%02x" per byte.
#pragma once

#include <cstdint>

struct MD5_CTX {
    alignas(8) unsigned char state[128];  // the library's running state
    unsigned char digest[16];
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const unsigned char* data, unsigned int length);
void MD5Final(MD5_CTX* context);
// The digest of a finished context as text (33 bytes with the terminator).
void MD5Text(const MD5_CTX* context, char text[33]);
