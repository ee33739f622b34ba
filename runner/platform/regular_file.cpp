/*
 * Opens a path, checks what the descriptor refers to, then reads the bytes in one pass, keeping
 * the outcome as a status that can be put into words. The constructor does the opening and the
 * checks, and keeps the descriptor only for a regular file within the limit. ReadAll or
 * SetOutOfMemory then closes it, and Problem describes whichever status was set last.
 */
#include "runner/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// Null for every other type, including the 0 that m_type holds when stat failed; Problem then uses
// its general wording.
const char* TypeName(uint32_t type) {
    switch (type & S_IFMT) {
        case S_IFIFO:
            return "a named pipe";
        case S_IFSOCK:
            return "a socket";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        default:
            return nullptr;
    }
}
}  // namespace

RegularFile::RegularFile(const char* path, uint64_t maxSize) : m_maxSize(maxSize) {
    // A null or empty path keeps the initial kMissing status.
    if (path == nullptr || path[0] == 0) return;
    // Without O_NONBLOCK, opening a named pipe waits until something writes to it.
    do {
        m_descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (m_descriptor < 0 && errno == EINTR);
    if (m_descriptor < 0) {
        m_error = errno;
        if (m_error == ENOENT || m_error == ENOTDIR) {
            m_status = RegularFileStatus::kMissing;
        } else if (m_error == ENXIO) {  // a socket, or a device with nothing behind it
            struct stat info;
            m_status = RegularFileStatus::kNotRegular;
            if (stat(path, &info) == 0) m_type = info.st_mode;
        } else {
            m_status = RegularFileStatus::kUnreadable;
        }
        return;
    }
    struct stat info;
    // Asks about the open descriptor, not the path, so a file put under that name after the open
    // cannot change the answer.
    if (fstat(m_descriptor, &info) != 0) {
        m_error = errno;
        m_status = RegularFileStatus::kUnreadable;
    } else if (S_ISDIR(info.st_mode)) {
        m_status = RegularFileStatus::kFolder;
    } else if (!S_ISREG(info.st_mode)) {
        m_type = info.st_mode;
        m_status = RegularFileStatus::kNotRegular;
    } else {
        // Stored before the limit is tested, because Problem reports the size of a file that is
        // too large; one of exactly maxSize bytes still passes.
        m_size = static_cast<uint64_t>(info.st_size);
        m_status = m_size > maxSize ? RegularFileStatus::kTooLarge : RegularFileStatus::kOpened;
    }
    if (m_status != RegularFileStatus::kOpened) Close();
}

RegularFile::~RegularFile() {
    Close();
}

void RegularFile::Close() {
    if (m_descriptor >= 0) close(m_descriptor);
    // The -1 lets Close run again, as it does in the destructor after ReadAll, without closing a
    // number the system may have reused.
    m_descriptor = -1;
}

bool RegularFile::ReadAll(void* buffer) {
    if (!IsOpen()) return false;
    auto* bytes = static_cast<char*>(buffer);
    uint64_t done = 0;
    while (done < m_size) {
        uint64_t left = m_size - done;
        // One read asks for at most 1 GiB (1 << 30 bytes) and may return less, so each pass
        // continues at `done`; a 2.5 GiB file takes at least three.
        ssize_t got = read(m_descriptor, bytes + done, left < (1u << 30) ? left : (1u << 30));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            // A result of 0 is the end of the file before m_size bytes, so it shrank after it was
            // sized; error 0 selects that wording in Problem.
            m_error = got < 0 ? errno : 0;
            m_status = RegularFileStatus::kReadFailed;
            break;
        }
        done += static_cast<uint64_t>(got);
    }
    Close();
    // An empty file skips the loop and counts as read whole, 0 == 0.
    return done == m_size;
}

void RegularFile::SetOutOfMemory() {
    Close();
    m_status = RegularFileStatus::kOutOfMemory;
}

std::string RegularFile::Problem() const {
    char text[160];
    switch (m_status) {
        case RegularFileStatus::kOpened:
            return "can be read";
        case RegularFileStatus::kMissing:
            return "does not exist";
        case RegularFileStatus::kFolder:
            return "is a folder, not a file";
        case RegularFileStatus::kNotRegular:
            if (const char* type = TypeName(m_type))
                return std::string("is ") + type + ", not a regular file";
            return "is not a regular file";
        case RegularFileStatus::kTooLarge:
            snprintf(text, sizeof(text), "is too large (%llu bytes; at most %llu)",
                     static_cast<unsigned long long>(m_size), static_cast<unsigned long long>(m_maxSize));
            return text;
        case RegularFileStatus::kUnreadable:
            return std::string("cannot be opened (") + strerror(m_error) + ")";
        case RegularFileStatus::kReadFailed:
            return m_error != 0 ? std::string("could not be read whole (") + strerror(m_error) + ")"
                                : std::string("could not be read whole (it became shorter)");
        case RegularFileStatus::kOutOfMemory:
            snprintf(text, sizeof(text), "needs more memory than is free (%llu bytes)",
                     static_cast<unsigned long long>(m_size));
            return text;
    }
    return "cannot be read";
}
