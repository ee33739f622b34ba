/*
 * Creates lock-guarded temporary files for writers and sweeps away those whose writer is gone.
 * Both sides meet on flock: a writer keeps the exclusive lock while its descriptor is open, and
 * the sweep unlinks a file only after taking that lock itself. The sweep walks folders through
 * open descriptors, checks each name against the two marks, and counts what it removes.
 */
#include "runner/platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kRandomPart = 6;

bool IsRandomCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether `name` ends in `mark` and six random characters, with something before the mark.
bool EndsInMark(std::string_view name, std::string_view mark) {
    // The extra 1 demands a character before the mark: "a.download-Ab12Cd" has 1 + 10 + 6 = 17
    // characters and just passes.
    if (name.size() < mark.size() + kRandomPart + 1) return false;
    std::string_view tail = name.substr(name.size() - kRandomPart);
    for (char c : tail) {
        if (!IsRandomCharacter(c)) return false;
    }
    return name.substr(name.size() - kRandomPart - mark.size(), mark.size()) == mark;
}

// Removes the entry of the open folder when it is a regular file nobody holds locked.
bool RemoveIfUnheld(int folder, const char* name) {
    // O_NONBLOCK keeps a FIFO from stalling the open, and O_NOFOLLOW makes a symbolic link fail.
    int file = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0) return false;
    struct stat info;
    bool removed = false;
    // The type is checked on the open descriptor, and the lock attempt fails at once if a writer
    // holds the file.
    if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && flock(file, LOCK_EX | LOCK_NB) == 0)
        removed = unlinkat(folder, name, 0) == 0;
    close(file);
    return removed;
}

}  // namespace

int OpenLockedTemporary(std::string& pattern) {
    int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return -1;
    int result;
    do {
        result = flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // unlink and close may change errno, so the lock's error is kept for the caller.
        int saved = errno;
        unlink(pattern.c_str());
        close(descriptor);
        errno = saved;
        return -1;
    }
    return descriptor;
}

bool IsTemporaryFileName(std::string_view name) {
    if (EndsInMark(name, kDownloadTemporaryMark)) return true;
    // The leading dot is cut first, so ".a.saving-Ab12Cd" matches and "a.saving-Ab12Cd" does not.
    return name.size() > 1 && name[0] == '.' && EndsInMark(name.substr(1), kSavingTemporaryMark);
}

TemporarySweep RemoveStaleTemporaries(const std::string& folder) {
    TemporarySweep sweep;
    struct Open {
        DIR* listing;
        int depth;
    };
    int top = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) return sweep;
    DIR* first = fdopendir(top);
    // fdopendir owns the descriptor only on success; after a failure it must be closed here.
    if (first == nullptr) {
        close(top);
        return sweep;
    }
    // The walk keeps its own stack of open folders, so a deep tree costs no recursion.
    std::vector<Open> stack{{first, 0}};
    while (!stack.empty()) {
        Open& current = stack.back();
        errno = 0;
        dirent* entry = readdir(current.listing);
        if (entry == nullptr) {
            closedir(current.listing);
            stack.pop_back();
            continue;
        }
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        if (++sweep.entriesSeen > kMostSweptEntries) {
            sweep.stopped = true;
            break;
        }
        int here = dirfd(current.listing);
        struct stat info;
        if (fstatat(here, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            // The top folder has depth 0; a folder beyond the limit is skipped, but the walk goes
            // on with its siblings.
            if (current.depth + 1 > kMostSweptDepth) {
                sweep.stopped = true;
                continue;
            }
            int inner = openat(here, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) continue;
            DIR* listing = fdopendir(inner);
            if (listing == nullptr) {
                close(inner);
                continue;
            }
            // Read before push_back, which may move the stack's storage and leave `current`
            // dangling.
            int depth = current.depth + 1;
            stack.push_back({listing, depth});
            continue;
        }
        if (S_ISREG(info.st_mode) && IsTemporaryFileName(name) && RemoveIfUnheld(here, name)) ++sweep.removed;
    }
    // Only a walk stopped by the entry limit still has listings open here.
    for (Open& open : stack) closedir(open.listing);
    return sweep;
}
