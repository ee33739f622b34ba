// Expanding archives: files written below the folder with their permission bits held to 0755,
// folders and empty entries passed over, and entries that would land outside the folder refused
// with the failure reported, and the work an archive can cause held to its limits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runner/object/unzip.h"

namespace {

namespace fs = std::filesystem;

// Tests describe archive members as Entry values, and Archive writes them with libzip to one zip
// file beside the output folder. Command_Unzip then expands that file, and the checks compare its
// answer with what really lies on disk. The name must not be empty, because Archive looks at its
// last character; a trailing '/' makes a folder entry, whose bytes and mode are ignored. The
// limits tests also swap g_UnzipLimits, a global, around the call and put it back.
struct Entry {
    std::string name;
    std::string bytes;
    uint32_t mode;  // 0: none stored
};

class UnzipTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv_unzip_XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        m_root = mkdtemp(pattern);
        // The output folder sits one level below the root, so a name that climbs out by one level
        // lands in m_root, where a test can look for it.
        m_out = m_root / "out";
        fs::create_directories(m_out);
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string Archive(const std::vector<Entry>& entries) {
        std::string path = (m_root / "archive.zip").string();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const Entry& entry : entries) {
            if (entry.name.back() == '/') {
                zip_dir_add(archive, entry.name.c_str(), 0);
                continue;
            }
            // The source refers to the entry's bytes without copying them, and libzip reads them
            // at zip_close, so the entries must stay alive and unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(index, 0) << entry.name;
            if (entry.mode != 0) {
                // The Unix mode belongs in the upper 16 bits of the external attributes, hence the
                // shift; the file type is joined to the permission bits first.
                zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 (0100000u | entry.mode) << 16);
            }
        }
        // Nothing is written to the path before this call, so a failure here means there is no
        // archive to test.
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }
    // A file that cannot be opened reads as an empty string, so a missing file fails a comparison
    // with non-empty text.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path m_root, m_out;
};

TEST_F(UnzipTest, FilesAreWrittenWithTheirModesAndFoldersAndEmptyEntriesAreSkipped) {
    std::string archive = Archive(
        {{"data/", "", 0}, {"data/a.txt", "alpha", 0777}, {"b.bin", "beta", 0600}, {"empty.txt", "", 0}});
    // The answer counts all four entries, the folder and the empty file included, though just two
    // files are written.
    EXPECT_EQ(Command_Unzip(archive.c_str(), m_out.c_str(), 0, 0, nullptr), 4);
    EXPECT_EQ(Read(m_out / "data/a.txt"), "alpha");
    EXPECT_EQ(Read(m_out / "b.bin"), "beta");
    EXPECT_FALSE(fs::exists(m_out / "empty.txt"));
    struct stat info {};
    ASSERT_EQ(stat((m_out / "data/a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "world-writable modes are held to 0755";
    ASSERT_EQ(stat((m_out / "b.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UnzipTest, NamesLeadingOutsideTheFolderAreRefusedAndTheFailureIsReported) {
    // "a/../../x" goes down one folder and up two, so it would end at m_root/x; the backslash
    // names ask for the same treatment of '\\' as of '/'.
    for (const char* name : {"../x", "/x", "a/../../x", "a\\..\\..\\x", "..\\x"}) {
        SCOPED_TRACE(name);
        // The folder is emptied for each name, or the ok.txt of the round before could satisfy the
        // check.
        fs::remove_all(m_out);
        fs::create_directories(m_out);
        std::string archive = Archive({{"ok.txt", "fine", 0}, {name, "evil", 0}});
        EXPECT_EQ(Command_Unzip(archive.c_str(), m_out.c_str(), 0, 0, nullptr), 0);
        EXPECT_EQ(Read(m_out / "ok.txt"), "fine") << "the other entries are still written";
        EXPECT_FALSE(fs::exists(m_root / "x"));
        EXPECT_FALSE(fs::exists("/x"));
    }
}

TEST_F(UnzipTest, AMissingArchiveAndTooLongNamesAreFailuresAndTheNamesBufferIsFilled) {
    EXPECT_EQ(Command_Unzip((m_root / "none.zip").c_str(), m_out.c_str(), 0, 0, nullptr), 0);
    std::string archive = Archive({{"a.txt", "a", 0}, {std::string(1100, 'n'), "long", 0}});
    char names[2][64] = {};
    // The buffer is two rows of 64 bytes. The first path fits; the second is cut to 63 characters
    // and a terminator, and is listed although its entry fails.
    EXPECT_EQ(Command_Unzip(archive.c_str(), m_out.c_str(), 2, 64, &names[0][0]), 0);
    EXPECT_EQ(std::string(names[0]), m_out.string() + "/a.txt");
    EXPECT_EQ(std::string(names[1]).size(), 63u);
    EXPECT_EQ(Read(m_out / "a.txt"), "a");
}

TEST_F(UnzipTest, EntriesAndBytesPastTheLimitsAreNotWrittenAndTheFailureIsReported) {
    std::string archive = Archive({{"a.txt", std::string(100, 'a'), 0},
                                   {"b.txt", std::string(300, 'b'), 0},
                                   {"c.txt", std::string(100, 'c'), 0}});
    // The limits are, in order, the entry count, the bytes of one entry and the bytes of the whole
    // archive. They are inclusive: 300 admits b.txt and 500 admits 100 + 300 + 100. With 450, a
    // and b use 400 and c would reach 500, so c is left out. With 299 only b is refused, and c is
    // still written after it.
    struct Case {
        const char* what;
        UnzipLimits limits;
        bool a, b, c;
    } cases[] = {
        {"within every limit", {3, 300, 500}, true, true, true},
        {"one entry too large", {3, 299, 500}, true, false, true},
        {"the archive's bytes run out", {3, 300, 450}, true, true, false},
        {"too many entries", {2, 300, 500}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_out);
        fs::create_directories(m_out);
        UnzipLimits saved = g_UnzipLimits;
        g_UnzipLimits = c.limits;
        int32_t result = Command_Unzip(archive.c_str(), m_out.c_str(), 0, 0, nullptr);
        g_UnzipLimits = saved;
        EXPECT_EQ(result, c.a && c.b && c.c ? 3 : 0);
        EXPECT_EQ(fs::exists(m_out / "a.txt"), c.a);
        EXPECT_EQ(fs::exists(m_out / "b.txt"), c.b);
        EXPECT_EQ(fs::exists(m_out / "c.txt"), c.c);
    }
}

// Entries that name one compressed stream over and over (a bomb made of a small archive) expand
// only up to the archive's limit, and nothing is expanded once the limit is reached.
TEST_F(UnzipTest, EntriesSharingOneStreamStopAtTheArchivesLimit) {
    constexpr size_t kEntry = 1 << 20;
    std::string archive = Archive({{"a.bin", std::string(kEntry, '\0'), 0}});
    std::string bytes = Read(archive);
    // The central directory of the one entry, repeated under other names of the same length; every
    // copy points at the same local header and its compressed bytes.
    auto u32 = [&](size_t at) {
        // Each byte passes through uint8_t because char may be signed, and a byte of 0x80 or more
        // would otherwise spread its sign over the higher bits.
        return uint32_t{uint8_t(bytes[at])} | uint32_t{uint8_t(bytes[at + 1])} << 8 |
               uint32_t{uint8_t(bytes[at + 2])} << 16 | uint32_t{uint8_t(bytes[at + 3])} << 24;
    };
    auto put16 = [](std::string& out, size_t at, uint32_t value) {
        out[at] = char(value & 0xFF);
        out[at + 1] = char(value >> 8);
    };
    auto put32 = [&](std::string& out, size_t at, uint32_t value) {
        put16(out, at, value & 0xFFFF);
        put16(out, at + 2, value >> 16);
    };
    // The end record closes the file, so the search runs from the back; the directory's offset is
    // stored 16 bytes into it.
    size_t end = bytes.rfind(std::string("PK\5\6", 4));
    ASSERT_NE(end, std::string::npos);
    size_t directory = u32(end + 16);
    std::string central = bytes.substr(directory, end - directory);
    ASSERT_GT(bytes.size(), 1000u);
    ASSERT_LT(bytes.size(), 10000u) << "a small archive";
    constexpr int kCopies = 8;
    std::string copies;
    for (int i = 0; i < kCopies; ++i) {
        std::string copy = central;
        // The name follows the 46 fixed bytes of a directory header, so the copies are called
        // a.bin to h.bin.
        copy[46] = char('a' + i);  // the first letter of the name
        copies += copy;
    }
    std::string eocd = bytes.substr(end);
    // The record holds the entry count twice, then the directory's size. Its offset stays valid
    // because the copies start where the single entry did.
    put16(eocd, 8, kCopies);
    put16(eocd, 10, kCopies);
    put32(eocd, 12, static_cast<uint32_t>(copies.size()));
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes.substr(0, directory) + copies + eocd;

    UnzipLimits saved = g_UnzipLimits;
    // Eight entries stay below 64 and each one just fits the per-entry limit, so the total of 2.5
    // MiB decides: two entries take 2 MiB and a third would need 3.
    g_UnzipLimits = {64, int64_t{kEntry}, int64_t{kEntry} * 5 / 2};
    int32_t result = Command_Unzip(archive.c_str(), m_out.c_str(), 0, 0, nullptr);
    g_UnzipLimits = saved;
    EXPECT_EQ(result, 0) << "the failure is reported";
    int64_t written = 0;
    // Summing sizes, not counting files, also catches a third entry that was written in part.
    for (const auto& entry : fs::recursive_directory_iterator(m_out)) {
        if (entry.is_regular_file()) written += static_cast<int64_t>(entry.file_size());
    }
    EXPECT_EQ(written, int64_t{kEntry} * 2) << "two whole entries fit the limit; nothing else is written";
    EXPECT_TRUE(fs::exists(m_out / "a.bin"));
    EXPECT_TRUE(fs::exists(m_out / "b.bin"));
}

}  // namespace
