// PNG decoding over libpng. The functions that call into libpng keep no objects with destructors
// on their frames: libpng reports errors by a long jump back to the frame that set it.
#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "runner/platform/console.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/png_page_decode.h"

PngDecodeState g_PngDecode;

namespace {

constexpr int32_t kSignatureBytes = 8;

// libpng's read callback, serving bytes from the record and moving its position on. The position
// never passes the length, so the subtraction below can't go negative; asking for more than is
// left ends in png_error, which jumps away and does not return.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* record = static_cast<zvPNGFile*>(png_get_io_ptr(png));
    if (count > static_cast<png_size_t>(record->length - record->position)) {
        png_error(png, "read past the end of the data");
        return;
    }
    memcpy(out, record->data + record->position, count);
    record->position += static_cast<int32_t>(count);
}

// May be called again on the same record: the pointers are cleared, so a second call does nothing.
// Failed, FreePNG and the slot code rely on this.
void DestroyStructures(zvPNGFile* record) {
    if (record->png != nullptr) png_destroy_read_struct(&record->png, &record->info, &record->endInfo);
    record->png = nullptr;
    record->info = nullptr;
    record->endInfo = nullptr;
}

// Ends a libpng read, often straight after a long jump. Pixels and row pointers stay in the
// record, for the caller to free according to who owns them.
void Failed(zvPNGFile* record) {
    DestroyStructures(record);
    record->error = 1;
    dbg_csol->Output("ReadPNG :: a PNG error occured\n");
}

uint8_t* AllocPixels(size_t bytes) {
    return static_cast<uint8_t*>(MemoryManager::Alloc(bytes, __FILE__, __LINE__, false));
}

// Halves the decoded image while the global texture scale asks for it.
void ApplyScale(uint8_t* pixels, int32_t& width, int32_t& height) {
    // Works in place, so the buffer keeps its full size while the image in it shrinks. With a
    // scale of 4, 100 x 50 becomes 50 x 25 and then 25 x 12, odd sides rounding down; a side of 1
    // stops it early.
    int32_t scale = g_ImageKinds.textureScale;
    while (scale > 1 && width >= 2 && height >= 2) {
        HalfTextureRGBA(width / 2, height / 2, pixels, width, height, pixels);
        width /= 2;
        height /= 2;
        scale /= 2;
    }
}

// The transforms that give 8-bit RGBA from any colour type and depth.
void SetTransforms(png_structp png, png_infop info) {
    int colourType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (transparency) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Transparency counts as alpha because the tRNS transform above already adds the fourth byte.
    // Only images without either get the opaque filler: a plain palette image turns into RGB and
    // then RGBA with alpha 255.
    bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

}  // namespace

bool ReadPNGHeader(zvPNGFile* record) {
    // The signature is checked by hand first, so foreign data is refused before libpng allocates
    // anything.
    if (record == nullptr || record->data == nullptr || record->length < kSignatureBytes ||
        png_sig_cmp(record->data, 0, kSignatureBytes) != 0) {
        dbg_csol->Output("Not a PNG\n");
        if (record != nullptr) record->error = 1;
        return false;
    }
    record->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (record->png == nullptr) {
        record->error = 1;
        return false;
    }
    // Chunks with a wrong CRC, critical or ancillary, are then used without a warning, and the
    // zlib checksum is ignored.
    if (record->checks == PNGChecks::kSkip) {
        png_set_crc_action(record->png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(record->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    record->info = png_create_info_struct(record->png);
    record->endInfo = png_create_info_struct(record->png);
    if (record->info == nullptr || record->endInfo == nullptr) {
        Failed(record);
        return false;
    }
    // libpng errors raised from here until this function returns land in this branch. The jump
    // target dies with this frame, so later readers must set their own.
    if (setjmp(png_jmpbuf(record->png))) {
        Failed(record);
        return false;
    }
    // With this limit libpng refuses an oversized header itself, inside png_read_info.
    int32_t side = g_ImageDecodeLimits.maxSide.load(std::memory_order_relaxed);
    png_set_user_limits(record->png, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side));
    // The signature was compared above without being read through the callback, so the position
    // skips it and libpng is told that those 8 bytes are already gone.
    record->position = kSignatureBytes;
    png_set_read_fn(record->png, record, ReadFromMemory);
    png_set_sig_bytes(record->png, kSignatureBytes);
    png_read_info(record->png, record->info);
    SetTransforms(record->png, record->info);
    // Makes the info describe the transformed rows, so it must follow SetTransforms and precede
    // the size queries: an 8-bit RGB row of 100 pixels has 300 bytes before it and 400 after.
    png_read_update_info(record->png, record->info);
    png_uint_32 width = png_get_image_width(record->png, record->info);
    png_uint_32 height = png_get_image_height(record->png, record->info);
    png_size_t rowBytes = png_get_rowbytes(record->png, record->info);
    // Every user expects four bytes per pixel; the image must fit the bounds and what the file
    // could expand to.
    if (!ImageSizeAllowed(width, height) || rowBytes != static_cast<png_size_t>(width) * 4 ||
        !PNGFitsItsFile(width, height, record->length)) {
        Failed(record);
        return false;
    }
    record->width = static_cast<int32_t>(width);
    record->height = static_cast<int32_t>(height);
    return true;
}

namespace {

// A page of the usual form read by the page reader into the record's pixels (allocated here when
// the record has none); false leaves the record as it was, for libpng.
bool ReadPage(zvPNGFile* record) {
    // An object with a destructor is fine in this frame, since nothing here calls into libpng and
    // no long jump can cross it.
    PagePNGReader reader;
    if (!reader.Open(record->data, record->length)) return false;
    bool allocate = record->pixels == nullptr;
    size_t rowBytes = static_cast<size_t>(reader.Width()) * 4;
    uint8_t* pixels =
        allocate ? AllocPixels(rowBytes * static_cast<size_t>(reader.Height())) : record->pixels;
    if (!reader.ReadRows(pixels, reader.Height()) || !reader.Finish()) {
        // Only a buffer allocated here is freed. One that came with the record may hold some rows
        // by now, which libpng then overwrites.
        if (allocate) MemoryManager::Free(pixels);
        return false;
    }
    record->pixels = pixels;
    // Keeps an ownership set earlier: RunPNGJob passes in a buffer it allocated itself and has
    // already marked as owned.
    record->ownsPixels = record->ownsPixels || allocate;
    record->width = reader.Width();
    record->height = reader.Height();
    return true;
}

}  // namespace

bool ReadPNG(zvPNGFile* record) {
    // A page that the page reader cannot finish goes to libpng, whose answer stands.
    if (record != nullptr && record->checks == PNGChecks::kSkip && record->pageReader && ReadPage(record))
        return true;
    if (!ReadPNGHeader(record)) return false;
    // Set again because the frame that ReadPNGHeader jumped to has returned.
    if (setjmp(png_jmpbuf(record->png))) {
        Failed(record);
        return false;
    }
    size_t rowBytes = static_cast<size_t>(record->width) * 4;
    // A buffer already in the record must hold width * height * 4 bytes; nothing here can check
    // its size.
    if (record->pixels == nullptr) {
        record->pixels = AllocPixels(rowBytes * static_cast<size_t>(record->height));
        record->ownsPixels = true;
    }
    MemoryManager::Free(record->rows);
    // The row table lives in the record, not in a local, so that it can still be freed after a
    // long jump.
    record->rows = static_cast<png_bytep*>(MemoryManager::Alloc(
        sizeof(png_bytep) * static_cast<size_t>(record->height), __FILE__, __LINE__, false));
    for (int32_t y = 0; y < record->height; ++y)
        record->rows[y] = record->pixels + rowBytes * static_cast<size_t>(y);
    png_read_image(record->png, record->rows);
    return true;
}

// Releases what the record holds but not the record itself. Pass false when the pixels belong to
// someone else or are being handed on; the pointer then stays in the record.
void FreePNG(zvPNGFile* record, bool freePixels) {
    if (record == nullptr) return;
    DestroyStructures(record);
    if (freePixels) {
        MemoryManager::Free(record->pixels);
        record->pixels = nullptr;
    }
    MemoryManager::Free(record->rows);
    record->rows = nullptr;
}

namespace {

// The rows after the header, band by band into the record's pixels (a band's worth); called
// inside the frame that set the long jump, so it keeps no objects with destructors either.
void DecodeRowsInBands(zvPNGFile* record, int32_t bandRows, PNGBandSink sink, void* user) {
    // Expects a record without pixels, as the allocations below overwrite the pointer.
    size_t rowBytes = static_cast<size_t>(record->width) * 4;
    if (png_get_interlace_type(record->png, record->info) != PNG_INTERLACE_NONE) {
        // Every pass revisits every row: the image is whole before any row is final.
        record->pixels = AllocPixels(rowBytes * static_cast<size_t>(record->height));
        record->rows = static_cast<png_bytep*>(MemoryManager::Alloc(
            sizeof(png_bytep) * static_cast<size_t>(record->height), __FILE__, __LINE__, false));
        for (int32_t y = 0; y < record->height; ++y)
            record->rows[y] = record->pixels + rowBytes * static_cast<size_t>(y);
        png_read_image(record->png, record->rows);
        // An interlaced image arrives as one band of full height, whatever band size was asked
        // for, so the sink must not count on bandRows as an upper limit.
        sink(record->pixels, 0, record->height, record->width, record->height, user);
        return;
    }
    // A height of 1000 with bands of 300 gives bands at rows 0, 300, 600 and 900, the last with
    // 100 rows. Each band overwrites the one before, so the sink must use the rows before it
    // returns.
    int32_t band = bandRows < 1 ? 1 : (bandRows < record->height ? bandRows : record->height);
    record->pixels = AllocPixels(rowBytes * static_cast<size_t>(band));
    for (int32_t y = 0; y < record->height; y += band) {
        int32_t count = record->height - y < band ? record->height - y : band;
        for (int32_t r = 0; r < count; ++r)
            png_read_row(record->png, record->pixels + rowBytes * static_cast<size_t>(r), nullptr);
        sink(record->pixels, y, count, record->width, record->height, user);
    }
}

bool DecodeBands(zvPNGFile* record, int32_t bandRows, PNGBandSink sink, void* user) {
    // The loops run in the function called below, so no local of this frame changes between setjmp
    // and a jump. An error part way returns false although the sink may already have received
    // bands.
    if (setjmp(png_jmpbuf(record->png))) {
        Failed(record);
        return false;
    }
    DecodeRowsInBands(record, bandRows, sink, user);
    return true;
}

}  // namespace

namespace {

// kNotTaken promises that the sink has seen nothing, so libpng can start from the first row;
// kFailed means that some bands are already out and a restart would deliver them twice.
enum class PageBands { kRead, kFailed, kNotTaken };

// The bands of a page of the usual form through the page reader. A page it cannot finish before
// its first band goes to libpng; after that the page has failed.
PageBands ReadPageBands(const uint8_t* data, int32_t length, int32_t bandRows, PNGBandSink sink, void* user) {
    PagePNGReader reader;
    if (!reader.Open(data, length)) return PageBands::kNotTaken;
    int32_t width = reader.Width(), height = reader.Height();
    int32_t band = std::clamp(bandRows, 1, height);
    size_t rowBytes = static_cast<size_t>(width) * 4;
    uint8_t* rows = AllocPixels(rowBytes * static_cast<size_t>(band));
    PageBands answer = PageBands::kRead;
    for (int32_t y = 0; y < height; y += band) {
        int32_t count = std::min(height - y, band);
        // The last band is held back until Finish agrees. A 200-row page in one band can therefore
        // still go to libpng if its end is bad, while a 1000-row page in bands of 256 that breaks
        // at row 256 has failed.
        if (!reader.ReadRows(rows, count) || (y + count == height && !reader.Finish())) {
            answer = y == 0 ? PageBands::kNotTaken : PageBands::kFailed;
            break;
        }
        sink(rows, y, count, width, height, user);
    }
    MemoryManager::Free(rows);
    return answer;
}

}  // namespace

bool ReadPNGBands(const uint8_t* data, int32_t length, int32_t bandRows, PNGBandSink sink, void* user) {
    if (sink == nullptr) return false;
    PageBands page = ReadPageBands(data, length, bandRows, sink, user);
    if (page != PageBands::kNotTaken) return page == PageBands::kRead;
    zvPNGFile record;
    record.data = data;
    record.length = length;
    record.checks = PNGChecks::kSkip;
    bool read = ReadPNGHeader(&record) && DecodeBands(&record, bandRows, sink, user);
    // Runs on success and failure alike; the pixels were only a work buffer for the sink.
    FreePNG(&record, true);
    return read;
}

// Decodes with a record the caller supplies, whose preset pixels, if there are any, receive the
// image. The data is borrowed, not copied. On success the libpng structures and row table stay in
// the record for the caller to release; on failure the sizes become -1 and only owned pixels are
// freed.
uint8_t* ReadPNGFileCustomContext(zvPNGFile* record, const uint8_t* data, int32_t length, int32_t* width,
                                  int32_t* height, bool scalable) {
    if (record == nullptr) return nullptr;
    record->data = data;
    record->length = length;
    record->error = 0;
    if (!ReadPNG(record)) {
        if (record->ownsPixels) {
            MemoryManager::Free(record->pixels);
            record->pixels = nullptr;
        }
        MemoryManager::Free(record->rows);
        record->rows = nullptr;
        if (width != nullptr) *width = -1;
        if (height != nullptr) *height = -1;
        return nullptr;
    }
    if (scalable) ApplyScale(record->pixels, record->width, record->height);
    if (width != nullptr) *width = record->width;
    if (height != nullptr) *height = record->height;
    return record->pixels;
}

namespace {

uint8_t* ReadIntoSlot(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, uint8_t* pixels,
                      bool scalable, PNGChecks checks) {
    // The slot holds one image at a time. Until FreePNGFile empties it, a call returns the held
    // image and its sizes without looking at the new data.
    if (g_PngDecode.PNGFile != nullptr) {
        if (width != nullptr) *width = g_PngDecode.PNGFile->width;
        if (height != nullptr) *height = g_PngDecode.PNGFile->height;
        return g_PngDecode.PNGFile->pixels;
    }
    g_PngDecode.PNGFile = new zvPNGFile;
    g_PngDecode.PNGFile->pixels = pixels;
    g_PngDecode.PNGFile->checks = checks;
    uint8_t* result = ReadPNGFileCustomContext(g_PngDecode.PNGFile, data, length, width, height, scalable);
    if (result == nullptr) {
        // Empties the slot, so that the next call decodes instead of returning this failure.
        FreePNGFile();
        return nullptr;
    }
    // The structures are no longer needed, but the record stays to keep track of the pixels and
    // sizes.
    DestroyStructures(g_PngDecode.PNGFile);
    return result;
}

}  // namespace

uint8_t* ReadPNGFile(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool scalable,
                     PNGChecks checks) {
    return ReadIntoSlot(data, length, width, height, nullptr, scalable, checks);
}

// A given buffer must hold the unscaled image, four bytes a pixel, because scaling happens after
// decoding; with a null one the pixels are allocated. Verified checks mean that libpng does the
// decoding, not the page reader.
uint8_t* ReadPNGFilePreallocated(const uint8_t* data, int32_t length, int32_t* width, int32_t* height,
                                 uint8_t* pixels, bool scalable) {
    return ReadIntoSlot(data, length, width, height, pixels, scalable, PNGChecks::kVerify);
}

// Pixels owned by the slot go with it, so a pointer obtained from ReadPNGFile must not be used
// afterwards.
void FreePNGFile() {
    if (g_PngDecode.PNGFile == nullptr) return;
    FreePNG(g_PngDecode.PNGFile, g_PngDecode.PNGFile->ownsPixels);
    delete g_PngDecode.PNGFile;
    g_PngDecode.PNGFile = nullptr;
}

// The sizes are those in the file, before any texture scale; the unnamed flag has no effect.
bool ReadPNGFileHeader(const uint8_t* data, int32_t length, int32_t* width, int32_t* height, bool,
                       PNGChecks checks) {
    zvPNGFile record;
    record.data = data;
    record.length = length;
    record.checks = checks;
    bool read = ReadPNGHeader(&record);
    DestroyStructures(&record);
    if (width != nullptr) *width = read ? record.width : -1;
    if (height != nullptr) *height = read ? record.height : -1;
    return read;
}

namespace {

// Holds only a pointer to the file data, which must stay valid until the callback has been called.
struct DecodeJob {
    const uint8_t* data;
    int32_t length;
    bool scalable;
    ImageDecodeCallback callback;
    intptr_t user;
};

void RunPNGJob(intptr_t arg) {
    auto* job = reinterpret_cast<DecodeJob*>(arg);
    int32_t width = -1, height = -1;
    uint8_t* result = nullptr;
    if (ReadPNGFileHeader(job->data, job->length, &width, &height, false, PNGChecks::kSkip)) {
        // A record of its own keeps the job clear of the shared slot that ReadPNGFile uses.
        auto* record = new zvPNGFile;
        record->data = job->data;
        record->length = job->length;
        record->checks = PNGChecks::kSkip;
        record->pixels = AllocPixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        record->ownsPixels = true;
        if (ReadPNG(record) && record->width == width && record->height == height) {
            if (job->scalable) ApplyScale(record->pixels, record->width, record->height);
            width = record->width;
            height = record->height;
            result = record->pixels;
            // Frees all but the pixels, which pass to the callback along with the duty to free
            // them.
            FreePNG(record, false);
        } else {
            FreePNG(record, true);
        }
        delete record;
    }
    // The header may have set real sizes before the decode failed, so they are reset to the
    // failure values.
    if (result == nullptr) width = height = -1;
    job->callback(result, width, height, job->user);
    delete job;
}

// A job that is dropped unrun still answers its caller, with a failure.
void DropPNGJob(intptr_t arg) {
    auto* job = reinterpret_cast<DecodeJob*>(arg);
    job->callback(nullptr, -1, -1, job->user);
    delete job;
}

}  // namespace

bool ReadPNGFileAsync(const uint8_t* data, int32_t length, ImageDecodeCallback callback, intptr_t user,
                      bool scalable) {
    if (data == nullptr || length == 0 || callback == nullptr || g_pJobMan == nullptr) return false;
    auto* job = new DecodeJob{data, length, scalable, callback, user};
    // A negative answer means the job was not queued: it is deleted here and the callback is not
    // called. Once queued, the job is deleted by RunPNGJob or DropPNGJob, whichever gets it.
    if (g_pJobMan->AddNewJob(RunPNGJob, DropPNGJob, reinterpret_cast<intptr_t>(job)) < 0) {
        delete job;
        return false;
    }
    return true;
}
