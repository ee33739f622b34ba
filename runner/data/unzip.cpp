/*
 * Expands a zip archive into a folder, one entry at a time in index order. Each entry passes its
 * name, link and size checks before its data is read whole into memory and written out. An entry
 * that fails marks the run as failed but does not stop it, so later entries are still written even
 * though the result will be 0. Entries refused for their name or for being links are skipped
 * without counting as failures.
 */
#include "runner/data/unzip.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/file_names.h"
#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"

namespace {

// The largest entry expanded: a larger one is skipped as unreadable.
constexpr zip_uint64_t kMostEntryBytes = zip_uint64_t{1} << 30;
// The most bytes one archive expands to: entries past it are skipped, so a small archive of many
// highly compressed entries cannot fill the disk.
constexpr zip_uint64_t kMostArchiveBytes = zip_uint64_t{4} << 30;

// The entry's name as a path below the folder, or false when it would leave it.
bool SafeName(const char* stored, std::string& name) {
    name = stored != nullptr ? stored : "";
    // Done before the checks, so that "..\x" is split into parts like "../x" and a trailing
    // backslash marks a folder too.
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Only a whole part equal to ".." is refused: "a/../b" fails, while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Works on a copy of the path, which is freed whether or not the folders could be made.
bool MakeFolders(const std::string& path) {
    char* copy = ZVStrDup(path.c_str());
    bool made = ForceDirectories(copy);
    ZVStrFree(copy);
    return made;
}

}  // namespace

int32_t Command_Unzip(const char* archive, const char* folder, int32_t maxNames, int32_t nameSize,
                      char** names) {
    if (archive == nullptr || folder == nullptr || folder[0] == '\0') return 0;
    int error = 0;
    zip_t* zip = zip_open(archive, ZIP_RDONLY, &error);
    if (zip == nullptr) return 0;
    // Trailing slashes are dropped before names are joined on, so "out//" becomes "out"; a lone
    // "/" stays as the root.
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    zip_int64_t count = zip_get_num_entries(zip, 0);
    bool failed = false;
    int32_t listed = 0;
    zip_uint64_t expanded = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &info) != 0) {
            failed = true;
            continue;
        }
        std::string name;
        if (!SafeName(info.name, name)) {
            rel_csol->Output("unzip: skipping entry %s: it names a place outside the folder\n",
                             info.name != nullptr ? info.name : "");
            continue;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip, static_cast<zip_uint64_t>(i), 0, &system, &attributes);
        // Unix archives keep the file mode in the upper 16 bits: 0x81ED0000 gives 0100755, a
        // regular file. Other systems leave mode at 0, which skips both the link test and the
        // chmod below.
        mode_t mode = system == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributes >> 16) : 0;
        if (S_ISLNK(mode)) {
            rel_csol->Output("unzip: skipping entry %s: links are not made\n", name.c_str());
            continue;
        }
        std::string path = base + "/" + name;
        if (name.back() == '/') {
            if (!MakeFolders(path)) failed = true;
            continue;
        }
        // The size must be known as well as within the limit, because the buffer is allocated from
        // it.
        if ((info.valid & ZIP_STAT_SIZE) == 0 || info.size > kMostEntryBytes) {
            rel_csol->Output("unzip: skipping entry %s: it is too large\n", name.c_str());
            failed = true;
            continue;
        }
        if (info.size == 0) continue;  // empty entries are not written
        // Compares with the budget that is left. After 3.5 GiB, an entry of 0.75 GiB is skipped,
        // yet a later one of 0.4 GiB still fits.
        if (info.size > kMostArchiveBytes - expanded) {
            rel_csol->Output("unzip: skipping entry %s: the archive expands too far\n", name.c_str());
            failed = true;
            continue;
        }
        // Counted before reading, so an entry that then fails still uses up its share.
        expanded += info.size;
        std::vector<uint8_t> bytes(static_cast<size_t>(info.size));
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        zip_int64_t read = file != nullptr ? zip_fread(file, bytes.data(), info.size) : -1;
        if (file != nullptr) zip_fclose(file);
        if (read != static_cast<zip_int64_t>(info.size)) {
            rel_csol->Output("unzip: entry %s could not be read whole\n", name.c_str());
            failed = true;
            continue;
        }
        // An archive need not list its folders before the files in them.
        EnsureDirectoryIsCreated(path.c_str());
        if (!LoadSave::_WriteFile(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()))) {
            failed = true;
            continue;
        }
        // Drops set-id bits and write access for group and others, and keeps the owner able to
        // read and write: 0777 becomes 0755, and 0444 becomes 0644.
        if (mode != 0) chmod(path.c_str(), (mode & 0755) | 0600);
        if (names != nullptr && listed < maxNames && nameSize > 0) {
            // Each names slot must hold nameSize bytes. A longer name is cut: with size 8,
            // "folder/a.txt" is listed as "folder/".
            strncpy(names[listed], name.c_str(), static_cast<size_t>(nameSize) - 1);
            names[listed][nameSize - 1] = '\0';
            ++listed;
        }
    }
    zip_close(zip);
    // The count is of the archive's entries, including folders, empty files and skipped names, so
    // it can exceed the number of files written.
    return failed ? 0 : static_cast<int32_t>(count);
}
