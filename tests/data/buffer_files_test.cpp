// Whole-buffer services: Base64, zlib, digests and CRC-32 against reference tools (Python's
// zlib, base64 and hashlib, sha1sum), the ranges they take, and files saved and loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/data/base64.h"
#include "runner/data/buffer.h"
#include "runner/platform/memory_manager.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::TextOf;

// Runs a shell command and returns what it prints, without the trailing newlines, so the result
// compares directly with a string. The exit status is dropped: a command that fails shows up only
// as output that does not match.
std::string RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "<no pipe>";
    std::string output;
    char line[512];
    while (fgets(line, sizeof(line), pipe) != nullptr) output += line;
    // pclose waits for the command to end, so a file the command writes is complete when this
    // returns.
    pclose(pipe);
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

class BufferFilesTest : public ScriptRuntimeTest {
protected:
    FileAreas areas;

    // A grow buffer holding the bytes.
    static IBuffer* Holding(const std::string& bytes) {
        auto* buffer = new IBuffer();
        buffer->WriteArray(eBuffer_U8, reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int32_t>(bytes.size()));
        // The cursor goes back to the start after the write, so a test does not begin behind its
        // own bytes. The caller owns the buffer and deletes it.
        buffer->m_Tell = 0;
        return buffer;
    }
};

TEST(Base64Test, EncodingDecodingAndTheDecodedLength) {
    // One, two and three bytes cover each form of padding. The last case has a zero byte in the
    // middle, so it passes only if lengths are followed and not terminators.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\x00\x10", 3), "/wAQ"}};
    for (const auto& c : cases) {
        char out[32];
        ASSERT_TRUE(base64_encode(c.bytes.data(), static_cast<int64_t>(c.bytes.size()), out, sizeof(out)));
        EXPECT_STREQ(out, c.text);
        uint8_t back[32] = {};
        EXPECT_EQ(base64_decode(c.text, sizeof(back), back, false), static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back), c.bytes.size()), c.bytes);
    }
    // Four characters stand for 3 bytes and one "=" takes one off, which leaves 2.
    EXPECT_EQ(base64_decoded_length("Zm8="), 2);
    EXPECT_EQ(base64_decoded_length("Zm9vYmFy"), 6);
    // Empty text gives -3 and not 0, so a caller that sizes a block by this result has to handle
    // empty text first.
    EXPECT_EQ(base64_decoded_length(""), -3);
    uint8_t out[16] = {};
    EXPECT_EQ(base64_decode("Zm9v\nYmFy", sizeof(out), out, false), 3) << "a line break ends the input";
}

// The size is checked before anything is written, and the message names the size needed.
class Base64ErrorTest : public ScriptRuntimeTest {};
TEST_F(Base64ErrorTest, AnOutputTooSmallIsRefusedBeforeWriting) {
    // Six bytes encode to 8 characters and the terminator needs a ninth, so 8 is one short. The
    // '#' filler shows whether anything was written.
    char out[8];
    memset(out, '#', sizeof(out));
    std::string error = CaptureScriptError([&] { base64_encode("foobar", 6, out, 8); });
    EXPECT_EQ(error,
              "base64_encode:: error too small a buffer passed in to base64_encode, encoded size 8, buffer "
              "size 8\n");
    EXPECT_EQ(std::string(out, sizeof(out)), "########");
}

TEST_F(BufferFilesTest, DigestsAndTheChecksumAgreeWithTheReferenceTools) {
    const std::string texts[] = {"", "abc", "The quick brown fox", std::string(5000, 'z')};
    for (const std::string& text : texts) {
        IBuffer* buffer = Holding(text);
        std::string file = areas.root + "/bytes";
        FileAreas::Write(file, text);
        ZVRValue md5, sha1, crc;
        buffer->MD5(&md5, 0, -1);
        buffer->SHA1(&sha1, 0, -1);
        buffer->CRC32(&crc, 0, -1);
        // Python's crc32 inverts its result at the end and the buffer's does not, so the XOR
        // undoes that inversion before the two are compared.
        std::string python = "python3 -c \"import hashlib,zlib,sys;d=open('" + file +
                             "','rb').read();print(hashlib.md5(d).hexdigest(), zlib.crc32(d) ^ 0xFFFFFFFF)\"";
        std::string expected = RunCommand(python);
        if (!text.empty()) {
            EXPECT_EQ(TextOf(md5) + " " + std::to_string(static_cast<uint32_t>(crc.val)), expected);
            EXPECT_EQ(TextOf(sha1) + "  " + file, RunCommand("sha1sum " + file));
        }
        delete buffer;
    }
    // The expected number is 0xFFFFFFFF minus 891568578, the usual CRC-32 of "abc".
    IBuffer abc(3, eBuffer_Format_Fixed, 1);
    memcpy(abc.m_pData, "abc", 3);
    ZVRValue crc;
    abc.CRC32(&crc, 0, -1);
    EXPECT_EQ(crc.val, 3403398717.0);
}

TEST_F(BufferFilesTest, AWrapBufferDigestsAcrossItsEnd) {
    // Six bytes from offset 2 in a block of four are read at 2, 3, 0, 1, 2, 3, which gives
    // "CDABCD".
    IBuffer wrap(4, eBuffer_Format_Wrap, 1);
    memcpy(wrap.m_pData, "ABCD", 4);
    IBuffer plain(6, eBuffer_Format_Fixed, 1);
    memcpy(plain.m_pData, "CDABCD", 6);
    ZVRValue a, b;
    wrap.MD5(&a, 2, 6);
    plain.MD5(&b, 0, 6);
    EXPECT_EQ(TextOf(a), TextOf(b));
}

TEST_F(BufferFilesTest, CompressionMatchesZlibAndComesBackExactly) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i % 37) + "\n";
    IBuffer* buffer = Holding(text);
    uint32_t length = 0;
    // The packed block is the caller's to release through MemoryManager, and length receives its
    // size.
    uint8_t* packed = buffer->Compress(0, -1, length);
    ASSERT_NE(packed, nullptr);
    std::string packedFile = areas.root + "/packed";
    FileAreas::Write(packedFile, std::string(reinterpret_cast<char*>(packed), length));
    std::string inflated =
        RunCommand("python3 -c \"import zlib,sys;sys.stdout.write(str(len(zlib.decompress(open('" +
                   packedFile + "','rb').read()))))\"");
    EXPECT_EQ(inflated, std::to_string(text.size())) << "Python's zlib reads the stream";
    // Holding copies the packed bytes, so the block can be freed before they are unpacked.
    IBuffer* again = Holding(std::string(reinterpret_cast<char*>(packed), length));
    MemoryManager::Free(packed);
    // From here on length is the unpacked size, no longer the packed one.
    uint8_t* unpacked = again->Decompress(length);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(unpacked), length), text);
    MemoryManager::Free(unpacked);
    delete again;
    delete buffer;

    ConsoleCapture consoles;
    IBuffer* junk = Holding("this is not a zlib stream");
    EXPECT_EQ(junk->Decompress(length), nullptr);
    EXPECT_NE(consoles.console.text.find("inflate failed with error:"), std::string::npos);
    delete junk;
    IBuffer empty;
    EXPECT_EQ(empty.Compress(0, -1, length), nullptr);
    EXPECT_EQ(empty.Decompress(length), nullptr);
}

// A stream that inflates past the limit fails instead of taking the memory.
TEST_F(BufferFilesTest, AnInflationBombFails) {
    std::string packedFile = areas.root + "/bomb";
    // (512 << 20) + 1 is 536,870,913 zero bytes, one more than 512 MiB. Python builds them in its
    // own process; only the packed file is read here.
    RunCommand("python3 -c \"import zlib;open('" + packedFile +
               "','wb').write(zlib.compress(b'\\0' * ((512 << 20) + 1), 9))\"");
    IBuffer* bomb = Holding(FileAreas::Read(packedFile));
    ConsoleCapture consoles;
    uint32_t length = 0;
    EXPECT_EQ(bomb->Decompress(length), nullptr);
    delete bomb;
}

TEST_F(BufferFilesTest, SaveAndLoadTakeTheirRanges) {
    IBuffer buffer(100, eBuffer_Format_Fixed, 1);
    for (int i = 0; i < 10; ++i) buffer.m_pData[i] = static_cast<uint8_t>('0' + i);
    // Storing straight into the block does not raise m_UsedSize, so it is set by hand. Save with
    // length -1 stops there and writes 10 bytes, not 100.
    buffer.m_UsedSize = 10;
    ASSERT_TRUE(buffer.Save("all.bin", 0, -1));
    EXPECT_EQ(FileAreas::Read(areas.save + "/all.bin"), "0123456789");
    // Offset 50 is pulled back to 9, the last used byte, so one byte is saved.
    ASSERT_TRUE(buffer.Save("tail.bin", 50, -1));
    EXPECT_EQ(FileAreas::Read(areas.save + "/tail.bin"), "9") << "the offset is kept within the used bytes";

    IBuffer grow;
    ASSERT_TRUE(grow.Load("all.bin", 0, -1, 0));
    EXPECT_EQ(grow.m_Size, 10);
    EXPECT_EQ(grow.m_UsedSize, 10);
    EXPECT_EQ(grow.m_Tell, 0);
    // Eight bytes less the offset of 4 leave room for four, so the load is cut to "0123" and still
    // succeeds.
    IBuffer fixed(8, eBuffer_Format_Fixed, 1);
    ASSERT_TRUE(fixed.Load("all.bin", 0, -1, 4));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed.m_pData) + 4, 4), "0123");
    EXPECT_FALSE(grow.Load("missing.bin", 0, -1, 0));
    EXPECT_FALSE(grow.Load("http://example.com/a.bin", 0, -1, 0));

    IBuffer decoded;
    EXPECT_TRUE(decoded.Base64decode("Zm9vYmFy", 0, -1));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.m_pData), decoded.m_Size), "foobar");
    ZVRValue encoded;
    decoded.Base64encode(&encoded, 0, -1);
    EXPECT_EQ(TextOf(encoded), "Zm9vYmFy");
    EXPECT_FALSE(decoded.Base64decode("", 0, -1));
}

}  // namespace
