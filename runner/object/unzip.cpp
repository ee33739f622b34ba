#include "runner/object/unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/file_names.h"
#include "runner/platform/console.h"

UnzipLimits g_UnzipLimits;

namespace {

constexpr size_t kMostPathBytes = 1023;
constexpr size_t kReadPiece = 64 * 1024;
constexpr uint32_t kModeMask = 0755;
constexpr uint32_t kFileTypeMask = 0170000;
constexpr uint32_t kLinkType = 0120000;

// Whether a stored name stays inside the folder: not empty, not absolute, no ".." part (either
// separator; the backslash is taken as a separator).
bool SafeEntryName(std::string& name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Creates the folders of a path below the destination (the destination itself must exist).
bool MakeParents(const std::string& destination, const std::string& name) {
    size_t at = 0;
    while ((at = name.find('/', at)) != std::string::npos) {
        std::string folder = destination + "/" + name.substr(0, at);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
        struct stat info {};
        if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
        ++at;
    }
    return true;
}

// The archive's bytes written so far, against the limit for the whole archive.
struct Budget {
    int64_t written = 0;
    bool exhausted = false;
};

enum class EntryResult { kWritten, kFailed, kTooLarge };

// Streams one entry into a temporary file beside its path, piece by piece as the bytes come
// (never by the size the entry claims), and puts it in place only when it is whole: a link
// standing at the path is replaced, never followed, and a failed entry leaves nothing behind.
EntryResult WriteEntry(zip_file_t* entry, const std::string& path, zip_uint64_t size, uint32_t mode,
                       Budget& budget) {
    int64_t most = std::min(g_UnzipLimits.mostEntryBytes, g_UnzipLimits.mostArchiveBytes - budget.written);
    if (size > static_cast<zip_uint64_t>(std::max<int64_t>(most, 0))) return EntryResult::kTooLarge;
    std::string temporary = path + ".unzip-XXXXXX";
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return EntryResult::kFailed;
    std::vector<uint8_t> piece(kReadPiece);
    zip_uint64_t done = 0;
    bool ok = true;
    while (ok && done < size) {
        auto want = static_cast<zip_uint64_t>(std::min<zip_uint64_t>(kReadPiece, size - done));
        zip_int64_t got = zip_fread(entry, piece.data(), want);
        if (got <= 0) {
            printf("read underflow detected\n");
            ok = false;
            break;
        }
        size_t at = 0;
        while (ok && at < static_cast<size_t>(got)) {
            ssize_t n = write(descriptor, piece.data() + at, static_cast<size_t>(got) - at);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) at += static_cast<size_t>(n);
        }
        done += static_cast<zip_uint64_t>(got);
        budget.written += got;
    }
    // The stored permission bits held to 0755; without any, the mode a new file usually gets.
    fchmod(descriptor, static_cast<mode_t>((mode & 0777) != 0 ? (mode & kModeMask) : 0644));
    ok = close(descriptor) == 0 && ok;
    if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok ? EntryResult::kWritten : EntryResult::kFailed;
}

}  // namespace

int32_t Command_Unzip(const char* archivePath, const char* destination, int32_t nameSlots, int32_t nameStride,
                      char* names) {
    int error = 0;
    zip_t* archive = archivePath != nullptr ? zip_open(archivePath, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        dbg_csol->Output("Unable to open %s for decompression\n", archivePath != nullptr ? archivePath : "");
        return 0;
    }
    std::string folder = destination != nullptr ? destination : "";
    zip_int64_t count = zip_get_num_entries(archive, 0);
    bool failed = false;
    zip_int64_t walked = count;
    if (walked > g_UnzipLimits.mostEntries) {
        dbg_csol->Output("UNZIP: %s holds more entries than the %lld allowed\n", archivePath,
                         static_cast<long long>(g_UnzipLimits.mostEntries));
        walked = g_UnzipLimits.mostEntries;
        failed = true;
    }
    // The folder is made when missing, as a save-area write makes the folders of its file.
    if (!folder.empty()) {
        std::vector<char> copy(folder.begin(), folder.end());
        copy.push_back('\0');
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0) ForceDirectories(copy.data());
    }
    Budget budget;
    // Entries are taken by index: a look-up by name would walk every earlier entry.
    for (zip_int64_t i = 0; i < walked && !budget.exhausted; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* stored = zip_get_name(archive, index, ZIP_FL_UNCHANGED);
        if (stored == nullptr) {
            failed = true;
            continue;
        }
        if (i < nameSlots && names != nullptr && nameStride > 0) {
            snprintf(names + i * nameStride, static_cast<size_t>(nameStride), "%s/%s", folder.c_str(),
                     stored);
        }
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat_index(archive, index, 0, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0) {
            failed = true;
            continue;
        }
        if (info.size == 0) continue;  // folders and empty files
        std::string name = stored;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
        uint32_t mode = attributes >> 16;
        if (!SafeEntryName(name) || (mode & kFileTypeMask) == kLinkType) {
            dbg_csol->Output("UNZIP: refused the entry %s: it would be written outside %s\n", stored,
                             folder.c_str());
            failed = true;
            continue;
        }
        std::string path = folder + "/" + name;
        if (path.size() > kMostPathBytes) {
            dbg_csol->Output("UNZIP: the path of the entry %s is too long\n", stored);
            failed = true;
            continue;
        }
        if (!MakeParents(folder, name)) {
            dbg_csol->Output("UNZIP: Failed to write compressed file entry :o");
            failed = true;
            continue;
        }
        zip_file_t* entry = zip_fopen_index(archive, index, 0);
        if (entry == nullptr) {
            failed = true;
            continue;
        }
        EntryResult written = WriteEntry(entry, path, info.size, mode, budget);
        zip_fclose(entry);
        if (written == EntryResult::kTooLarge) {
            dbg_csol->Output("UNZIP: the entry %s is larger than allowed\n", stored);
            failed = true;
        } else if (written == EntryResult::kFailed) {
            dbg_csol->Output("UNZIP: Failed to write compressed file entry :o");
            failed = true;
        }
        // Entries may share one compressed stream, so the archive's own size says nothing of what
        // it expands to: once the archive's bytes are used up, the rest is not looked at.
        if (budget.written >= g_UnzipLimits.mostArchiveBytes && i + 1 < walked) {
            dbg_csol->Output("UNZIP: %s expands to more than the %lld bytes allowed\n", archivePath,
                             static_cast<long long>(g_UnzipLimits.mostArchiveBytes));
            budget.exhausted = true;
            failed = true;
        }
    }
    zip_close(archive);
    return failed ? 0 : static_cast<int32_t>(count);
}
