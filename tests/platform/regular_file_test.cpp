// Opening a file that is read whole: regular files open, everything else is refused at once
// (a named pipe with no writer must not block) with a text that says why.
#include "runner/platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp puts the generated name into it.
        char pattern[] = "/tmp/zv_regular_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // Closing a local socket does not remove its name from the disk; the folder's removal
        // takes care of that.
        if (m_socket >= 0) close(m_socket);
        std::filesystem::remove_all(folder);
    }
    // A listening-free local socket bound at the path.
    void MakeSocket(const std::string& path) {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must be strictly shorter than the field, because the copy below includes the
        // terminator.
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }

    std::string folder;

private:
    // -1 means that no socket was made. There is room for one descriptor, so a test calls
    // MakeSocket at most once.
    int m_socket = -1;
};

TEST_F(RegularFileTest, EachKindOfNameGetsItsStatusAndReason) {
    std::ofstream(folder + "/small.bin") << "0123456789";
    std::ofstream(folder + "/empty.bin");
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
    MakeSocket(folder + "/socket");
    // A file used as though it were a folder ("small.bin/x") counts as missing, like an absent
    // name, and so does the empty name. An empty file opens normally.
    const struct {
        std::string path;
        RegularFileStatus status;
        const char* problem;
    } cases[] = {
        {folder + "/small.bin", RegularFileStatus::kOpened, "can be read"},
        {folder + "/empty.bin", RegularFileStatus::kOpened, "can be read"},
        {folder + "/none.bin", RegularFileStatus::kMissing, "does not exist"},
        {folder + "/none/small.bin", RegularFileStatus::kMissing, "does not exist"},
        {folder + "/small.bin/x", RegularFileStatus::kMissing, "does not exist"},
        {folder + "/sub", RegularFileStatus::kFolder, "is a folder, not a file"},
        {folder + "/pipe", RegularFileStatus::kNotRegular, "is a named pipe, not a regular file"},
        {folder + "/socket", RegularFileStatus::kNotRegular, "is a socket, not a regular file"},
        {"/dev/null", RegularFileStatus::kNotRegular, "is a character device, not a regular file"},
        {"", RegularFileStatus::kMissing, "does not exist"},
    };
    for (const auto& c : cases) {
        // The limit of 100 is well above the ten bytes of small.bin, so size plays no part in
        // these results.
        RegularFile file(c.path.c_str(), 100);
        EXPECT_EQ(file.Status(), c.status) << c.path;
        EXPECT_EQ(file.Problem(), c.problem) << c.path;
    }
}

TEST_F(RegularFileTest, TheSizeIsCheckedBeforeAnythingIsRead) {
    std::string path = folder + "/large.bin";
    // A sparse file: three gigabytes that take no room on the disk.
    std::ofstream{path};
    // 3 << 30 is 3221225472, more than a signed 32-bit number can hold, so a size squeezed into
    // one would go wrong here.
    std::filesystem::resize_file(path, 3ull << 30);
    RegularFile file(path.c_str(), 16u << 20);
    EXPECT_EQ(file.Status(), RegularFileStatus::kTooLarge);
    EXPECT_EQ(file.Size(), 3ull << 30);
    EXPECT_EQ(file.Problem(), "is too large (3221225472 bytes; at most 16777216)");
    char byte;
    // The buffer has a single byte: the refused file must fail without storing anything in it.
    EXPECT_FALSE(file.ReadAll(&byte));
}

TEST_F(RegularFileTest, ReadsTheWholeFile) {
    std::string path = folder + "/data.bin";
    std::string bytes(70000, '\0');
    // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so a block read to
    // the wrong offset or left out shows up in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(path, std::ios::binary) << bytes;
    // The limit equals the file's size, which shows that the limit itself is still allowed.
    RegularFile file(path.c_str(), bytes.size());
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(file.Size(), bytes.size());
    std::string read(bytes.size(), 'x');
    EXPECT_TRUE(file.ReadAll(read.data()));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(file.ReadAll(read.data())) << "closed after the read";

    RegularFile again(path.c_str(), bytes.size());
    // The file opened normally; this call replaces its status, and the text then reports the size
    // that was found on opening.
    again.SetOutOfMemory();
    EXPECT_EQ(again.Status(), RegularFileStatus::kOutOfMemory);
    EXPECT_EQ(again.Problem(), "needs more memory than is free (70000 bytes)");
}

TEST_F(RegularFileTest, AFileThatCannotBeOpenedSaysWhy) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    std::string path = folder + "/locked.bin";
    std::ofstream(path) << "x";
    // With no permission bits left, opening fails for an ordinary user. TearDown can still delete
    // the file, because that depends on the permissions of the folder.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    RegularFile file(path.c_str(), 100);
    EXPECT_EQ(file.Status(), RegularFileStatus::kUnreadable);
    EXPECT_EQ(file.Problem(), "cannot be opened (Permission denied)");
}

}  // namespace
