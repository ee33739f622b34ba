#include "runner/object/unzip.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A link already standing at the path would lead the write elsewhere.
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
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
    int64_t written = 0;
    for (zip_int64_t i = 0; i < walked; ++i) {
        const char* stored = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_UNCHANGED);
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
        if (zip_stat(archive, stored, ZIP_FL_NOCASE, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0) {
            failed = true;
            continue;
        }
        if (info.size == 0) continue;  // folders and empty files
        std::string name = stored;
        std::string path = folder + "/" + name;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes);
        uint32_t mode = attributes >> 16;
        if (!SafeEntryName(name) || (mode & kFileTypeMask) == kLinkType) {
            dbg_csol->Output("UNZIP: refused the entry %s: it would be written outside %s\n", stored,
                             folder.c_str());
            failed = true;
            continue;
        }
        path = folder + "/" + name;
        if (path.size() > kMostPathBytes) {
            dbg_csol->Output("UNZIP: the path of the entry %s is too long\n", stored);
            failed = true;
            continue;
        }
        zip_file_t* entry = zip_fopen(archive, stored, ZIP_FL_NOCASE);
        if (entry == nullptr) {
            failed = true;
            continue;
        }
        // The stored size is only a claim: the bytes are taken in pieces as they come, and an
        // entry stops at the limits.
        int64_t most = std::min(g_UnzipLimits.mostEntryBytes, g_UnzipLimits.mostArchiveBytes - written);
        bool tooLarge = info.size > static_cast<zip_uint64_t>(std::max<int64_t>(most, 0));
        std::vector<uint8_t> bytes;
        while (!tooLarge && bytes.size() < info.size) {
            size_t at = bytes.size();
            bytes.resize(at + static_cast<size_t>(std::min<zip_uint64_t>(kReadPiece, info.size - at)));
            zip_int64_t got = zip_fread(entry, bytes.data() + at, bytes.size() - at);
            bytes.resize(at + static_cast<size_t>(got > 0 ? got : 0));
            if (got <= 0) break;
        }
        zip_fclose(entry);
        if (tooLarge) {
            dbg_csol->Output("UNZIP: the entry %s is larger than allowed\n", stored);
            failed = true;
            continue;
        }
        if (bytes.size() < info.size) {
            printf("read underflow detected\n");
            failed = true;
            continue;
        }
        written += static_cast<int64_t>(bytes.size());
        if (!MakeParents(folder, name) || !WriteWhole(path, bytes)) {
            dbg_csol->Output("UNZIP: Failed to write compressed file entry :o");
            failed = true;
            continue;
        }
        if ((mode & 0777) != 0) chmod(path.c_str(), static_cast<mode_t>(mode & kModeMask));
    }
    zip_close(archive);
    return failed ? 0 : static_cast<int32_t>(count);
}
