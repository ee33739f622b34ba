/*
 * Checks the MD5 functions against published digests, feeding each text whole and in pieces
 * through the sequence MD5Init, MD5Update, MD5Final, MD5Text.
 */
#include "runner/platform/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Digest(const std::string& text, size_t chunk = 0) {
    MD5_CTX context;
    MD5Init(&context);
    // A chunk of 0 means one update with the whole text. An empty text skips the loop and goes
    // straight to MD5Final.
    if (chunk == 0) chunk = text.size() + 1;
    for (size_t at = 0; at < text.size(); at += chunk) {
        std::string part = text.substr(at, chunk);
        MD5Update(&context, reinterpret_cast<const unsigned char*>(part.data()),
                  static_cast<unsigned>(part.size()));
    }
    MD5Final(&context);
    // 32 hex digits and the terminating null.
    char digest[33];
    MD5Text(&context, digest);
    return digest;
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5Test, RfcTestSuite) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Digest(c.text), c.digest) << '"' << c.text << '"';
        // Fed in pieces (and with empty updates between), the digest is the same.
        EXPECT_EQ(Digest(c.text, 3), c.digest) << '"' << c.text << '"';
    }
}

}  // namespace
