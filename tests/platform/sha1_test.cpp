/*
 * Checks the SHA-1 routines against known digests, and checks that a context whose result has been
 * read accepts no more input. Digest makes the calls in the order they need: reset, the inputs,
 * the result, and then the text form of it.
 */
#include "runner/platform/sha1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Digest(const std::string& text, int repeat = 1) {
    SHA1Context context;
    SHA1Reset(&context);
    for (int i = 0; i < repeat; ++i) {
        // Repeated calls continue one message, so a million one-byte inputs hash as a single text
        // of a million letters.
        SHA1Input(&context, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<unsigned>(text.size()));
    }
    EXPECT_EQ(SHA1Result(&context), 1);
    // Forty hex digits and the terminator, which the conversion to std::string relies on.
    char digest[41];
    SHA1Text(&context, digest);
    return digest;
}

TEST(Sha1Test, PublishedTestVectors) {
    EXPECT_EQ(Digest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Digest("a", 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1Test, InputAfterTheResultCorruptsTheContext) {
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, reinterpret_cast<const unsigned char*>("x"), 1);
    EXPECT_EQ(SHA1Result(&context), 1);
    SHA1Input(&context, reinterpret_cast<const unsigned char*>("y"), 1);
    EXPECT_EQ(SHA1Result(&context), 0);
}

}  // namespace
