// Feeds arbitrary bytes to the zip reader over a buffer, with and without the consistency check,
// and reads every entry back in pieces, up to a limit: nothing may be read outside the buffer.
#include <zip.h>

#include <cstdint>
#include <initializer_list>

#include "runner/data/buffer.h"
#include "runner/object/zip_buffer.h"

namespace {

// Bytes read per run: an entry that claims more is read only this far.
constexpr zip_int64_t kMostBytes = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IBuffer buffer(static_cast<int32_t>(size) + 1, eBuffer_Format_Grow, 1);
    if (size > 0) buffer.Write(data, 1, size);
    for (int flags : {0, ZIP_CHECKCONS}) {
        int error = 0;
        zip_t* archive = zip_open_buff(&buffer, flags, &error);
        if (archive == nullptr) continue;
        zip_int64_t total = 0;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0) && total < kMostBytes; ++i) {
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            if (file == nullptr) continue;
            char chunk[4096];
            zip_int64_t n;
            while (total < kMostBytes && (n = zip_fread(file, chunk, sizeof(chunk))) > 0) total += n;
            zip_fclose(file);
        }
        zip_discard(archive);
    }
    return 0;
}
