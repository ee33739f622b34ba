// The WAV reader: the chunk walk, the formats it takes and the images it refuses, and the byte-image
// stream and fwrap beside it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/audio/audio_fixture.h"

namespace {

using audiotest::MixerTest;

// The low byte goes first whatever the byte order of the host, as RIFF stores its numbers:
// 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
// The length written is that of the body alone, without the pad byte that follows an odd one. A
// body of 7 bytes stores 7 but takes 16 bytes of the image: 8 of header, 7 of body, 1 of padding.
// The tag must have at least four characters, since exactly four are copied.
void Chunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
    out.insert(out.end(), tag, tag + 4);
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) out.push_back(0);
}
// The byte rate and the frame size are worked out from the other fields, so they agree with them:
// 2 channels of 16 bits at 8000 give 32000 bytes a second and frames of 4. Without extra bytes the
// body is 16 long.
std::vector<uint8_t> Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t extra = 0) {
    std::vector<uint8_t> body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, static_cast<uint16_t>(channels * bits / 8));
    Put16(body, bits);
    body.insert(body.end(), extra, 0xEE);
    return body;
}
// "RIFF", its size, "WAVE", then the chunks.
std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> image = {'R', 'I', 'F', 'F'};
    // The size counts what follows it, so the 4 is for the "WAVE" tag; the 8 bytes of "RIFF" and
    // the size itself are left out.
    Put32(image, static_cast<uint32_t>(chunks.size() + 4));
    image.insert(image.end(), {'W', 'A', 'V', 'E'});
    image.insert(image.end(), chunks.begin(), chunks.end());
    return image;
}

// Each case owns its image, which must stay alive as long as the buffer made from it, because the
// buffer points into these bytes. For a refused image the frequency and the size are not looked
// at.
struct WavCase {
    const char* name;
    std::vector<uint8_t> image;
    int32_t format;  // 0: refused
    int32_t frequency;
    int32_t size;
};

std::vector<WavCase> Cases() {
    const std::vector<uint8_t> data8(8, 0x80), data6(6, 0);
    std::vector<WavCase> cases;
    // The chunks are taken by value, so the one vector c can be cleared and filled again for the
    // next case.
    auto add = [&](const char* name, std::vector<uint8_t> chunks, int32_t format, int32_t frequency,
                   int32_t size) {
        cases.push_back({name, Riff(chunks), format, frequency, size});
    };
    std::vector<uint8_t> c;
    Chunk(c, "fmt ", Format(1, 1, 22050, 16));
    Chunk(c, "data", data8);
    add("mono 16", c, AL_FORMAT_MONO16, 22050, 8);
    c.clear();
    Chunk(c, "LIST", {'I', 'N', 'F', 'O'});
    Chunk(c, "fmt ", Format(1, 2, 44100, 8));
    Chunk(c, "data", data8);
    add("a LIST chunk before the format", c, AL_FORMAT_STEREO8, 44100, 8);
    c.clear();
    Chunk(c, "fmt ", Format(1, 2, 8000, 16, 2));
    Chunk(c, "data", data8);
    add("a format chunk of 18 bytes", c, AL_FORMAT_STEREO16, 8000, 8);
    c.clear();
    Chunk(c, "fmt ", Format(1, 1, 8000, 8));
    Chunk(c, "odd ", std::vector<uint8_t>(7, 1));  // padded to 8
    Chunk(c, "data", data8);
    add("an odd chunk and its pad byte", c, AL_FORMAT_MONO8, 8000, 8);
    c.clear();
    // Six bytes are two whole frames of 3, so it is the sample width that gets this image refused
    // and not a broken last frame.
    Chunk(c, "fmt ", Format(1, 1, 8000, 24));
    Chunk(c, "data", data6);
    add("24 bits", c, 0, 0, 0);
    c.clear();
    // A frame here is 8 bytes and the data holds exactly one, which leaves the channel count as
    // the reason for refusal.
    Chunk(c, "fmt ", Format(1, 4, 8000, 16));
    Chunk(c, "data", data8);
    add("4 channels", c, 0, 0, 0);
    c.clear();
    Chunk(c, "fmt ", Format(3, 1, 8000, 32));
    Chunk(c, "data", data8);
    add("float samples", c, 0, 0, 0);
    c.clear();
    Chunk(c, "data", data8);
    Chunk(c, "fmt ", Format(1, 1, 8000, 16));
    add("data before the format", c, 0, 0, 0);
    c.clear();
    Chunk(c, "fmt ", Format(1, 2, 8000, 16));
    // A 16-bit stereo frame takes 4 bytes, so 6 bytes end in the middle of the second one.
    Chunk(c, "data", data6);
    add("a 16-bit stereo data chunk of 6 bytes", c, 0, 0, 0);
    c.clear();
    // Two bytes short of the 16 that Format writes, so the last field, the bits per sample, is not
    // there to be read.
    Chunk(c, "fmt ", std::vector<uint8_t>(14, 0));
    Chunk(c, "data", data8);
    add("a short format chunk", c, 0, 0, 0);
    c.clear();
    Chunk(c, "fmt ", Format(1, 1, 8000, 16));
    add("no data chunk", c, 0, 0, 0);
    c.clear();
    Chunk(c, "fmt ", Format(1, 1, 8000, 16));
    // Written by hand because Chunk would store the true length. The four length bytes read
    // 0x1000, or 4096, while two bytes of data follow.
    c.insert(c.end(), {'d', 'a', 't', 'a', 0x00, 0x10, 0x00, 0x00, 1, 2});
    add("a data chunk longer than the image", c, 0, 0, 0);
    c.clear();
    // The length is 0xFFFFFFF0. The body would start at offset 20, and 20 plus that length wraps
    // to 4 in 32 bits, so an end computed that way would seem to lie inside the image.
    c.insert(c.end(), {'J', 'U', 'N', 'K', 0xF0, 0xFF, 0xFF, 0xFF});
    add("a chunk length near 4 GB", c, 0, 0, 0);
    // These two go past add, since Riff would give them a correct header.
    cases.push_back({"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0, 0, 0});
    cases.push_back({"shorter than a header", {'R', 'I', 'F', 'F'}, 0, 0, 0});
    return cases;
}

TEST_F(MixerTest, WavImagesAreReadOrRefusedCleanly) {
    for (const WavCase& c : Cases()) {
        // Reading the error also clears it, so one left by an earlier case does not carry over
        // into this one.
        alGetError();
        uint32_t buffer = alutCreateBufferFromFileImage(c.image.data(), static_cast<int>(c.image.size()));
        if (c.format == 0) {
            EXPECT_EQ(buffer, 0u) << c.name;
            continue;
        }
        // An assertion and not an expectation, because the record found from this id is
        // dereferenced below.
        ASSERT_NE(buffer, 0u) << c.name;
        ALbuffer* record = LookupBuffer(m_context, static_cast<int32_t>(buffer));
        EXPECT_EQ(record->format, c.format) << c.name;
        EXPECT_EQ(record->frequency, c.frequency) << c.name;
        EXPECT_EQ(record->size, c.size) << c.name;
        // The buffer points into the image, not at a copy.
        auto* image = c.image.data();
        EXPECT_TRUE(record->data >= image && record->data < image + c.image.size()) << c.name;
        // Each accepted buffer is deleted here, so the list can be expected empty after the loop
        // and a buffer left by a refused image would stand out.
        alDeleteBuffers(1, &buffer);
    }
    // A refused format leaves no buffer behind.
    EXPECT_EQ(m_context->bufferHead, nullptr);
}

// The six bytes are used up by one read of 2 and one of 4. At the end a skip of 0 still succeeds,
// while a read or a skip of 1 fails.
TEST(MemoryStream, ReadsOnlyWhatRemains) {
    const uint8_t bytes[6] = {1, 0, 2, 0, 0, 0};
    MemoryStream stream;
    MemoryStreamInit(&stream, bytes, sizeof(bytes));
    uint16_t small = 0;
    uint32_t large = 0;
    EXPECT_TRUE(MemoryStreamReadU16(&stream, &small));
    EXPECT_EQ(small, 1);
    // This value starts at offset 2, so the read has to work at an address that is not a multiple
    // of 4 from the start of the bytes.
    EXPECT_TRUE(MemoryStreamReadU32(&stream, &large));
    EXPECT_EQ(large, 2u);
    EXPECT_TRUE(MemoryStreamAtEOF(&stream));
    EXPECT_FALSE(MemoryStreamReadU16(&stream, &small));
    EXPECT_TRUE(MemoryStreamSkip(&stream, 0));
    EXPECT_FALSE(MemoryStreamSkip(&stream, 1));
}

// One period is added to -1 to give 359, and two are taken from 725 to give 5. A period of zero or
// less returns the value as it came.
TEST(Fwrap, WrapsIntoThePeriod) {
    EXPECT_FLOAT_EQ(fwrap(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(fwrap(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(fwrap(5.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(fwrap(5.0f, -3.0f), 5.0f);
}

TEST(Alut, ASecondInitFailsAndKeepsTheFirstContext) {
    ScopedValue<PlatformAudioHooks> hooks(g_PlatformAudio,
                                          PlatformAudioHooks{audiotest::ManualOutput::Create, nullptr});
    ScopedValue<MixerState> mixer(g_MixerState);
    int argc = 0;
    char* argv[1] = {nullptr};
    ASSERT_EQ(alutInit(&argc, argv), 1);
    ALCcontext_struct* first = alcGetCurrentContext();
    // The failed second call adds nothing to be undone: one alutExit closes the context and the
    // next one answers 0.
    EXPECT_EQ(alutInit(&argc, argv), 0);
    EXPECT_EQ(alcGetCurrentContext(), first);
    EXPECT_EQ(alutExit(), 1);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(alutExit(), 0);
    // No context is current by now, so the refusal comes from the null argv and not from a context
    // that is already open.
    EXPECT_EQ(alutInit(&argc, nullptr), 0);  // one of the two pointers missing
}

}  // namespace
