// Files the runner reads whole at start-up (the game file, "options.ini", the debug-information
// file): opened without blocking, so a named pipe or a device given in their place is refused
// instead of waiting for ever, and sized before anything is read, so a file too large for its
// reader costs nothing.
#pragma once

#include <cstdint>
#include <string>

enum class RegularFileStatus {
    kOpened,       // a regular file of at most the size asked for
    kMissing,      // nothing of that name (or a folder in its path is missing)
    kFolder,       // a folder
    kNotRegular,   // a named pipe, socket or device
    kTooLarge,     // larger than the size asked for
    kUnreadable,   // there, but it cannot be opened (permissions and the like)
    kReadFailed,   // opened, but its bytes could not all be read
    kOutOfMemory,  // no memory for its bytes
};

class RegularFile {
public:
    // Opens the file for reading when it is a regular file of at most maxSize bytes.
    RegularFile(const char* path, uint64_t maxSize);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    RegularFileStatus Status() const { return m_status; }
    bool IsOpen() const { return m_status == RegularFileStatus::kOpened; }
    // The file's size (also for kTooLarge).
    uint64_t Size() const { return m_size; }
    // Reads the whole file into `buffer` (Size() bytes); false, with the status kReadFailed, when
    // fewer bytes arrive. The file is closed either way.
    bool ReadAll(void* buffer);
    // Records that the bytes could not be given memory; the file is closed.
    void SetOutOfMemory();
    // Why the file cannot be read, to follow its name in a message: "is a folder, not a file",
    // "is a named pipe, not a regular file", "is too large (N bytes; at most M)", ...
    std::string Problem() const;

private:
    void Close();

    RegularFileStatus m_status = RegularFileStatus::kMissing;
    int m_descriptor = -1;
    uint64_t m_size = 0;
    uint64_t m_maxSize = 0;
    uint32_t m_type = 0;  // the file-type bits of a file that is not regular
    int m_error = 0;      // the system's error number of a failed open or read
};
