// Feeds arbitrary bytes to the archive expander as a zip file. Whatever the archive claims
// (sizes, counts, names, modes, links), nothing may be written outside the output folder, and the
// bytes written stay within the limits set here.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "runner/object/unzip.h"
#include "runner/platform/console.h"

namespace {

namespace fs = std::filesystem;

// Small limits keep each run quick; every check still runs.
constexpr int64_t kFuzzEntries = 64;
constexpr int64_t kFuzzEntryBytes = 1024 * 1024;
constexpr int64_t kFuzzArchiveBytes = 4 * 1024 * 1024;

class QuietConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char*, ...) override {}
};

struct Place {
    fs::path root, archive, out;
};

const Place& Folders() {
    static const Place place = [] {
        char pattern[] = "/tmp/zv_unzip_fuzz_XXXXXX";
        Place p;
        p.root = mkdtemp(pattern);
        p.archive = p.root / "in.zip";
        p.out = p.root / "work" / "out";
        return p;
    }();
    return place;
}

int64_t BytesBelow(const fs::path& folder) {
    int64_t total = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (it->is_regular_file(error)) total += static_cast<int64_t>(it->file_size(error));
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietConsole quiet;
    dbg_csol = &quiet;
    g_UnzipLimits = {kFuzzEntries, kFuzzEntryBytes, kFuzzArchiveBytes};
    const Place& place = Folders();
    std::error_code error;
    fs::remove_all(place.root / "work", error);
    fs::create_directories(place.out);
    FILE* file = fopen(place.archive.c_str(), "wb");
    if (file == nullptr) return 0;
    if (size != 0) fwrite(data, 1, size, file);
    fclose(file);

    Command_Unzip(place.archive.c_str(), place.out.c_str(), 0, 0, nullptr);

    // Only the output folder may have changed: the work folder holds nothing else.
    for (const auto& entry : fs::directory_iterator(place.root / "work")) {
        if (entry.path() != place.out) abort();
    }
    for (const auto& entry : fs::directory_iterator(place.root)) {
        if (entry.path() != place.archive && entry.path() != place.root / "work") abort();
    }
    if (BytesBelow(place.out) > kFuzzArchiveBytes) abort();
    fs::remove_all(place.root / "work", error);
    return 0;
}
