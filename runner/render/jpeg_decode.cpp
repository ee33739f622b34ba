// JPEG decoding over libjpeg-turbo (interface version 62) from a memory source. libjpeg's own
// error manager ends the process; this one long-jumps back and the decode fails. A file that
// ends early is refused rather than padded, and the number of scans a file may ask for is
// bounded. The functions that call into libjpeg keep no objects with destructors on their frames.
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE first.
#include <jpeglib.h>

#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"

namespace {

constexpr int32_t kMaxScans = 100;
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct ErrorManager {
    jpeg_error_mgr standard;
    jmp_buf jump;
};

struct MemorySource {
    jpeg_source_mgr standard;
    bool truncated;  // the data ended before the image did
};

void ErrorExit(j_common_ptr info) {
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Silent(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Nothing more to give: an end-of-image marker lets libjpeg stop, and the decode is refused.
boolean FillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    source->truncated = true;
    source->standard.next_input_byte = kEndOfImage;
    source->standard.bytes_in_buffer = sizeof(kEndOfImage);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    auto bytes = static_cast<size_t>(count);
    if (bytes > source->standard.bytes_in_buffer) {
        FillInputBuffer(info);
        return;
    }
    source->standard.next_input_byte += bytes;
    source->standard.bytes_in_buffer -= bytes;
}

void BoundScans(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->is_decompressor && info->input_scan_number > kMaxScans) ErrorExit(common);
}

// One decode's libjpeg records.
struct JpegReader {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    MemorySource source;
};

// Points the error manager at the reader's jump; called before the caller's setjmp.
void PrepareErrors(JpegReader& reader) {
    reader.info.err = jpeg_std_error(&reader.errors.standard);
    reader.errors.standard.error_exit = ErrorExit;
    reader.errors.standard.output_message = Silent;
}

// Creates the decompressor over the data and reads the header and the output size; false (the
// decompressor still to be destroyed) for a file this decoder refuses: no image, four components,
// a header that breaks off, or a size beyond the decode bounds. Called under the caller's setjmp.
bool ReadHeader(JpegReader& reader, const uint8_t* data, int32_t length) {
    jpeg_decompress_struct& info = reader.info;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    reader.progress.progress_monitor = BoundScans;
    info.progress = &reader.progress;

    MemorySource& source = reader.source;
    source.standard.init_source = InitSource;
    source.standard.fill_input_buffer = FillInputBuffer;
    source.standard.skip_input_data = SkipInputData;
    source.standard.resync_to_restart = jpeg_resync_to_restart;
    source.standard.term_source = TermSource;
    source.standard.next_input_byte = data;
    source.standard.bytes_in_buffer = static_cast<size_t>(length);
    source.truncated = false;
    info.src = &source.standard;

    int result;
    do {
        result = jpeg_read_header(&info, TRUE);
    } while (result == JPEG_HEADER_TABLES_ONLY);
    if (result != JPEG_HEADER_OK || info.num_components == 4 || source.truncated) return false;
    jpeg_calc_output_dimensions(&info);
    return ImageSizeAllowed(info.output_width, info.output_height);
}

}  // namespace

bool ReadJPEGFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (data == nullptr || length <= 0) return false;
    JpegReader reader;
    PrepareErrors(reader);
    if (setjmp(reader.errors.jump)) {
        jpeg_destroy_decompress(&reader.info);
        return false;
    }
    bool read = ReadHeader(reader, data, length);
    if (read && width != nullptr) *width = static_cast<int32_t>(reader.info.output_width);
    if (read && height != nullptr) *height = static_cast<int32_t>(reader.info.output_height);
    jpeg_destroy_decompress(&reader.info);
    return read;
}

uint8_t* ReadJPEGFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (data == nullptr || length <= 0) return nullptr;

    JpegReader reader;
    jpeg_decompress_struct& info = reader.info;
    MemorySource& source = reader.source;
    // volatile: read after a long jump.
    JSAMPLE* volatile row = nullptr;
    uint8_t* volatile pixels = nullptr;

    PrepareErrors(reader);
    if (setjmp(reader.errors.jump)) {
        jpeg_destroy_decompress(&info);
        MemoryManager::Free(row);
        MemoryManager::Free(pixels);
        return nullptr;
    }
    if (!ReadHeader(reader, data, length)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_start_decompress(&info);
    auto w = static_cast<int32_t>(info.output_width);
    auto h = static_cast<int32_t>(info.output_height);
    int components = info.output_components;
    row = static_cast<JSAMPLE*>(MemoryManager::Alloc(static_cast<size_t>(w) * static_cast<size_t>(components),
                                                     __FILE__, __LINE__, false));
    pixels = static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, __FILE__, __LINE__, true));
    while (info.output_scanline < info.output_height) {
        JSAMPLE* rows[1] = {row};
        JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        uint8_t* out = pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int32_t x = 0; x < w; ++x) {
            if (components == 1) {
                JSAMPLE g = row[x];
                out[x * 4 + 0] = g, out[x * 4 + 1] = g, out[x * 4 + 2] = g;
            } else if (components == 3) {
                memcpy(out + x * 4, row + x * 3, 3);
            } else {
                continue;
            }
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    MemoryManager::Free(row);
    if (source.truncated) {
        MemoryManager::Free(pixels);
        return nullptr;
    }
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return pixels;
}
