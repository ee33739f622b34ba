// The game's own texture pages decoded without libpng's row machinery: zlib inflates the image
// data in long runs and the rows are unfiltered here a whole pixel at a time (libpng's unfilter on
// this system works a byte at a time and is most of its decode). Only the form the game's pages
// take is read here, 8-bit RGBA without interlacing; any other PNG is left to libpng.
//
// The bounds of libpng's path hold: the header's sizes within the decode bounds, an image no
// larger than the file could expand to, every chunk before the image data whole within the data,
// the image data in consecutive IDAT chunks each whole within the data, a bad filter byte or a
// stream that breaks off or ends before the last row fails. As for every page, the chunk CRCs and
// the stream's Adler-32 are not verified.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <memory>

// Whether 8-bit RGBA rows of this size, each with its filter byte, could come out of a PNG of
// `length` bytes: a deflate stream expands at most about 1032 to 1 (1100 with room for headers).
inline bool PNGFitsItsFile(int64_t width, int64_t height, int64_t length) {
    constexpr int64_t kDeflateExpansion = 1100;
    constexpr int64_t kExpansionSlack = 65536;
    return height * (width * 4 + 1) <= length * kDeflateExpansion + kExpansionSlack;
}

class PagePNGReader {
public:
    PagePNGReader() = default;
    ~PagePNGReader();
    PagePNGReader(const PagePNGReader&) = delete;
    PagePNGReader& operator=(const PagePNGReader&) = delete;

    // Reads the file up to its image data. False when the file is not of the form read here or
    // breaks off before its image data: libpng then decodes it, or refuses it.
    bool Open(const uint8_t* data, int32_t length);
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    // The next `count` rows (Width() * 4 bytes each, top row first) into `out`. False when the
    // image data is broken or ends before them; the reader is then spent.
    bool ReadRows(uint8_t* out, int32_t count);
    // After the last row, what libpng also reads before it answers the last row: the stream up to
    // its end when that is still to come (only in IDAT chunks; damage after the last row, and
    // extra data beyond 64 KB of output, are passed over), and the rest of the last chunk with
    // its CRC. False when these are not in the file.
    bool Finish();

private:
    bool NextChunk();

    const uint8_t* m_data = nullptr;
    int64_t m_length = 0;
    int64_t m_chunkEnd = 0;  // where the current IDAT chunk's CRC starts
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_rowsLeft = 0;
    int32_t m_runRows = 1;  // rows inflated at a time
    bool m_streamOpen = false;
    bool m_streamEnded = false;
    bool m_failed = false;
    z_stream m_stream{};
    std::unique_ptr<uint8_t[]> m_filtered;  // m_runRows rows, each a filter byte and the row
    std::unique_ptr<uint8_t[]> m_prior;     // the last row unfiltered (zeros above the first)
};
