// Writes the archive fuzzer's seed corpus into the folder given: small archives written with
// libzip (stored and deflated files, folders, modes, an empty entry, names leading outside).
#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A name ending in '/' makes a folder and leaves the other fields unused. A mode of 0 sets no Unix
// attributes.
struct Entry {
    const char* name;
    std::string bytes;
    uint32_t mode;
    zip_int32_t method;
};

// Replaces an archive already at the path. False means that the archive could not be opened or
// that closing it failed; an entry that cannot be added is skipped.
bool Write(const std::string& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    for (const Entry& entry : entries) {
        std::string name = entry.name;
        if (!name.empty() && name.back() == '/') {
            zip_dir_add(archive, entry.name, 0);
            continue;
        }
        // The source borrows the bytes without copying or freeing them, so the entries must
        // outlive zip_close, which reads them when it writes the archive.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0) continue;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.method, 0);
        if (entry.mode != 0) {
            // Unix modes occupy the upper 16 bits of the external attributes: 0100644 is 0x81A4,
            // stored as 0x81A40000.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             entry.mode << 16);
        }
    }
    return zip_close(archive) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_zip_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    std::string text(300, 'z');
    // The first failure stops the chain, leaving later archives unwritten. Mode 0120777 marks a
    // symbolic link, whose bytes are the path it points to.
    bool ok = Write(folder + "/plain.zip", {{"a.txt", "alpha", 0100644, ZIP_CM_STORE}}) &&
              Write(folder + "/deflated.zip", {{"dir/", "", 0, ZIP_CM_DEFAULT},
                                               {"dir/b.txt", text, 0100777, ZIP_CM_DEFLATE},
                                               {"empty", "", 0, ZIP_CM_STORE}}) &&
              Write(folder + "/outside.zip", {{"../x", "evil", 0, ZIP_CM_STORE},
                                              {"/abs", "evil", 0, ZIP_CM_STORE},
                                              {"link", "target", 0120777, ZIP_CM_STORE}});
    return ok ? 0 : 1;
}
