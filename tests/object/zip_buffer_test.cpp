// Zip archives held in a buffer, made by tools no one here wrote (Info-ZIP's zip, Python's zipfile),
// read back entry by entry as the files they were made from.
#include "runner/object/zip_buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runner/data/buffer.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a new folder with three small source files, has an outside tool pack them, and
// compares what Entries() reads back with Expected().
class ZipBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zv_zipbuf_XXXXXX";
        m_folder = mkdtemp(pattern);
        // Makes src and src/sub in one call. It has to come before the writes, because an ofstream
        // does not create missing directories.
        fs::create_directories(m_folder + "/src/sub");
        Write("src/readme.txt", "A readme, repeated to be worth deflating. " + std::string(2000, 'r'));
        // The length 4 is given because the literal starts with a zero byte, at which a plain
        // string conversion would stop. The file is 4 + 300 = 304 bytes.
        Write("src/sub/data.bin", std::string("\x00\x01\x02\xff", 4) + std::string(300, '\x7f'));
        Write("src/empty.txt", "");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(m_folder + "/" + name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(const std::string& name) {
        std::vector<uint8_t> bytes = ReadFileBytes(m_folder + "/" + name);
        return std::string(bytes.begin(), bytes.end());
    }
    // The entries of an archive read from a buffer holding the file's bytes, by name.
    std::map<std::string, std::string> Entries(const std::string& archive, int flags = 0) {
        std::vector<uint8_t> bytes = ReadFileBytes(m_folder + "/" + archive);
        IBuffer buffer(static_cast<int32_t>(bytes.size()), eBuffer_Format_Grow, 1);
        if (!bytes.empty()) buffer.Write(bytes.data(), 1, bytes.size());
        int error = -1;
        zip_t* zip = zip_open_buff(&buffer, flags, &error);
        std::map<std::string, std::string> entries;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves with an empty map.
        EXPECT_NE(zip, nullptr) << "error " << error;
        if (zip == nullptr) return entries;
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            std::string name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
            // Recursive archives may hold entries for the folders themselves, such as "sub/".
            // Expected() lists files only, so these are left out.
            if (name.back() == '/') continue;
            zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            std::string content;
            char chunk[1024];
            zip_int64_t n;
            // zip_fread answers 0 at the end of an entry and a negative number on failure, and
            // both end the loop.
            while (file != nullptr && (n = zip_fread(file, chunk, sizeof(chunk))) > 0)
                content.append(chunk, static_cast<size_t>(n));
            if (file != nullptr) zip_fclose(file);
            entries[name] = content;
        }
        // Discarding closes the archive without writing anything back, and happens while the
        // buffer it was opened on still exists.
        zip_discard(zip);
        return entries;
    }
    // Keys are relative to src, as both tools store them. Comparing whole maps also catches
    // missing and extra entries.
    std::map<std::string, std::string> Expected() {
        return {{"readme.txt", Read("src/readme.txt")},
                {"sub/data.bin", Read("src/sub/data.bin")},
                {"empty.txt", ""}};
    }

    std::string m_folder;
};

TEST_F(ZipBufferTest, InfoZipArchivesReadLikeTheirFiles) {
    // The cd keeps the folder's path out of the entry names. The -z option reads an archive
    // comment from standard input, so /dev/null keeps it from waiting for a terminal.
    std::string command =
        "cd " + m_folder + "/src && zip -q -r -z ../info.zip readme.txt sub empty.txt < /dev/null";
    ASSERT_EQ(system(command.c_str()), 0) << "Info-ZIP's zip is installed by tools/install-deps";
    EXPECT_EQ(Entries("info.zip"), Expected());
    EXPECT_EQ(Entries("info.zip", ZIP_CHECKCONS), Expected());
}

TEST_F(ZipBufferTest, PythonZipfileArchivesReadLikeTheirFiles) {
    // Deflated and stored entries, an archive comment, and a second archive whose comment holds an
    // end-of-directory record of its own (the real one is the one the local headers agree with).
    std::string script =
        "import zipfile, sys\n"
        "src = sys.argv[1] + '/src/'\n"
        "for name, comment in (('py.zip', b'ten bytes!'), ('fake.zip', b'PK\\x05\\x06' + bytes(18))):\n"
        "    with zipfile.ZipFile(sys.argv[1] + '/' + name, 'w') as z:\n"
        "        z.write(src + 'readme.txt', 'readme.txt', zipfile.ZIP_DEFLATED)\n"
        "        z.write(src + 'sub/data.bin', 'sub/data.bin', zipfile.ZIP_STORED)\n"
        "        z.write(src + 'empty.txt', 'empty.txt')\n"
        "        z.comment = comment\n";
    // The false record is a 4-byte signature plus 18 zero bytes, 22 in all, the size of an end
    // record without a comment. It announces no entries, so taking it for the real one would give
    // an empty map.
    Write("make.py", script);
    ASSERT_EQ(system(("/usr/bin/python3 " + m_folder + "/make.py " + m_folder).c_str()), 0);
    EXPECT_EQ(Entries("py.zip"), Expected());
    EXPECT_EQ(Entries("fake.zip", ZIP_CHECKCONS), Expected());
}

TEST_F(ZipBufferTest, EmptyBuffersAreEmptyArchivesAndOtherBytesNone) {
    // Room for 16 bytes is set aside but nothing is written, so it is the written content that
    // counts as empty, not the capacity.
    IBuffer empty(16, eBuffer_Format_Grow, 1);
    int error = -1;
    zip_t* zip = zip_open_buff(&empty, 0, &error);
    ASSERT_NE(zip, nullptr) << error;
    EXPECT_EQ(zip_get_num_entries(zip, 0), 0);
    zip_discard(zip);
    IBuffer text(64, eBuffer_Format_Grow, 1);
    // The 38 is the length of the text without its terminating zero.
    text.Write("not an archive at all, just some words", 1, 38);
    EXPECT_EQ(zip_open_buff(&text, 0, &error), nullptr);
    EXPECT_EQ(error, ZIP_ER_NOZIP);
}

}  // namespace
