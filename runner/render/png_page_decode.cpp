#include "runner/render/png_page_decode.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "runner/render/image_decode.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int64_t kChunkHeader = 8;  // length and type
constexpr int64_t kChunkCRC = 4;
constexpr uint32_t kLargestChunk = 0x7FFFFFFFu;
// A chunk before the image data larger than libpng's default limit on chunk memory is left to
// libpng to judge.
constexpr uint32_t kLargestSkippedChunk = 8000000;
constexpr int32_t kHeaderLength = 13;
constexpr uint8_t kDepth8 = 8;
constexpr uint8_t kColourRGBA = 6;
// About this many bytes of filtered rows are inflated at a time: long runs keep zlib on its fast
// path, and the run stays in the cache for the unfilter.
constexpr int64_t kRunBytes = 64 * 1024;

enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool Named(const uint8_t* type, const char* name) {
    return memcmp(type, name, 4) == 0;
}

bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// --- Unfiltering, a pixel (four bytes) at a time; rows are whole pixels ---

__m128i Load4(const uint8_t* p) {
    int32_t v;
    memcpy(&v, p, sizeof(v));
    return _mm_cvtsi32_si128(v);
}

void Store4(uint8_t* p, __m128i v) {
    int32_t x = _mm_cvtsi128_si32(v);
    memcpy(p, &x, sizeof(x));
}

// A pixel's four bytes widened to 16-bit lanes.
__m128i Widen(const uint8_t* p) {
    return _mm_unpacklo_epi8(Load4(p), _mm_setzero_si128());
}

__m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

void UnfilterSub(const uint8_t* in, uint8_t* out, size_t bytes) {
    __m128i left = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        // Four pixels: each adds the ones before it, then the pixel left of them.
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
        x = _mm_add_epi8(x, left);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
        left = _mm_shuffle_epi32(x, 0xFF);
    }
    for (; i < bytes; i += 4) {
        left = _mm_add_epi8(Load4(in + i), left);
        Store4(out + i, left);
    }
}

void UnfilterUp(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(x, b));
    }
    for (; i < bytes; i += 4) Store4(out + i, _mm_add_epi8(Load4(in + i), Load4(prior + i)));
}

// In 16-bit lanes a byte sum wraps as the format asks (both high bytes are zero), and the result
// stays widened for the next pixel.
void UnfilterAverage(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += 4) {
        __m128i mean = _mm_srli_epi16(_mm_add_epi16(left, Widen(prior + i)), 1);
        left = _mm_add_epi8(Widen(in + i), mean);
        Store4(out + i, _mm_packus_epi16(left, left));
    }
}

// The predictor nearest to left + above - upper left, ties to left, then above, in a form without
// branches: with thresh = 3 * upper left - (left + above), lo and hi the smaller and the larger of
// left and above, the answer is hi when thresh <= lo, else lo when hi <= thresh, else upper left.
void UnfilterPaeth(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
    __m128i left = _mm_setzero_si128(), upperLeft = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += 4) {
        __m128i above = Widen(prior + i);
        __m128i tripled = _mm_add_epi16(upperLeft, _mm_add_epi16(upperLeft, upperLeft));
        __m128i thresh = _mm_sub_epi16(tripled, _mm_add_epi16(left, above));
        __m128i lo = _mm_min_epi16(left, above), hi = _mm_max_epi16(left, above);
        __m128i notLo = _mm_cmpgt_epi16(hi, thresh);  // lo unless hi > thresh
        __m128i notHi = _mm_cmpgt_epi16(thresh, lo);  // hi unless thresh > lo
        __m128i predictor = Select(notHi, Select(notLo, upperLeft, lo), hi);
        left = _mm_add_epi8(Widen(in + i), predictor);
        Store4(out + i, _mm_packus_epi16(left, left));
        upperLeft = above;
    }
}

bool Unfilter(uint8_t filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
    switch (filter) {
        case kNone:
            memcpy(out, in, bytes);
            return true;
        case kSub:
            UnfilterSub(in, out, bytes);
            return true;
        case kUp:
            UnfilterUp(in, prior, out, bytes);
            return true;
        case kAverage:
            UnfilterAverage(in, prior, out, bytes);
            return true;
        case kPaeth:
            UnfilterPaeth(in, prior, out, bytes);
            return true;
        default:
            return false;  // no such filter
    }
}

}  // namespace

PagePNGReader::~PagePNGReader() {
    if (m_streamOpen) inflateEnd(&m_stream);
}

bool PagePNGReader::Open(const uint8_t* data, int32_t length) {
    if (data == nullptr || length < static_cast<int32_t>(sizeof(kSignature)) + kChunkHeader + kHeaderLength ||
        memcmp(data, kSignature, sizeof(kSignature)) != 0)
        return false;
    m_data = data;
    m_length = length;
    // The header: the first chunk, whole with its CRC.
    const uint8_t* header = data + sizeof(kSignature);
    int64_t at = sizeof(kSignature) + kChunkHeader + kHeaderLength + kChunkCRC;
    if (BigEndian32(header) != kHeaderLength || !Named(header + 4, "IHDR") || at > m_length) return false;
    const uint8_t* fields = header + kChunkHeader;
    uint32_t width = BigEndian32(fields), height = BigEndian32(fields + 4);
    if (fields[8] != kDepth8 || fields[9] != kColourRGBA || fields[10] != 0 || fields[11] != 0 ||
        fields[12] != 0)
        return false;  // another form (or a broken header): libpng's to read or refuse
    if (!ImageSizeAllowed(width, height) || !PNGFitsItsFile(width, height, m_length)) return false;
    // The chunks up to the image data: a palette (allowed, unused for RGBA) and ancillary chunks
    // are passed over; anything else is libpng's to judge.
    for (;;) {
        if (at + kChunkHeader > m_length) return false;
        uint32_t chunkLength = BigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        if (chunkLength > kLargestChunk || !IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) ||
            !IsLetter(type[3]))
            return false;
        int64_t payload = at + kChunkHeader;
        if (payload + chunkLength > m_length) return false;
        if (Named(type, "IDAT")) {
            m_stream.next_in = const_cast<uint8_t*>(data + payload);
            m_stream.avail_in = chunkLength;
            m_chunkEnd = payload + chunkLength;
            break;
        }
        bool ancillary = (type[0] & 0x20) != 0;
        if ((!ancillary && !Named(type, "PLTE")) || chunkLength > kLargestSkippedChunk) return false;
        at = payload + chunkLength + kChunkCRC;
        if (at > m_length) return false;
    }
    // The zlib stream's own window size and no Adler-32 check, as libpng reads page data.
    if (inflateInit2(&m_stream, 0) != Z_OK) return false;
    m_streamOpen = true;
    if (inflateValidate(&m_stream, 0) != Z_OK) return false;
    m_width = static_cast<int32_t>(width);
    m_height = static_cast<int32_t>(height);
    m_rowsLeft = m_height;
    int64_t filteredRow = int64_t{m_width} * 4 + 1;
    m_runRows = static_cast<int32_t>(std::clamp<int64_t>(kRunBytes / filteredRow, 1, m_height));
    m_filtered.reset(new uint8_t[static_cast<size_t>(filteredRow * m_runRows)]);
    m_prior.reset(new uint8_t[static_cast<size_t>(m_width) * 4]());
    return true;
}

// The next IDAT chunk's data as zlib's input; false when the image data ends here.
bool PagePNGReader::NextChunk() {
    do {
        int64_t at = m_chunkEnd + kChunkCRC;
        if (at + kChunkHeader > m_length) return false;
        uint32_t chunkLength = BigEndian32(m_data + at);
        int64_t payload = at + kChunkHeader;
        if (!Named(m_data + at + 4, "IDAT") || chunkLength > kLargestChunk ||
            payload + chunkLength > m_length)
            return false;
        m_stream.next_in = const_cast<uint8_t*>(m_data + payload);
        m_stream.avail_in = chunkLength;
        m_chunkEnd = payload + chunkLength;
    } while (m_stream.avail_in == 0);
    return true;
}

bool PagePNGReader::ReadRows(uint8_t* out, int32_t count) {
    if (m_failed || !m_streamOpen || count < 0 || count > m_rowsLeft) return false;
    size_t rowBytes = static_cast<size_t>(m_width) * 4;
    size_t filteredRow = rowBytes + 1;
    const uint8_t* prior = m_prior.get();
    bool any = count > 0;
    while (count > 0) {
        int32_t run = std::min(count, m_runRows);
        m_stream.next_out = m_filtered.get();
        m_stream.avail_out = static_cast<uInt>(filteredRow * static_cast<size_t>(run));
        while (m_stream.avail_out > 0) {
            if (m_stream.avail_in == 0 && !NextChunk()) {
                m_failed = true;
                return false;
            }
            int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END && m_stream.avail_out > 0) result = Z_DATA_ERROR;  // too little data
            if (result != Z_OK && result != Z_STREAM_END) {
                m_failed = true;
                return false;
            }
            if (result == Z_STREAM_END) {
                m_streamEnded = true;
                break;
            }
        }
        for (int32_t r = 0; r < run; ++r) {
            const uint8_t* filtered = m_filtered.get() + filteredRow * static_cast<size_t>(r);
            if (!Unfilter(filtered[0], filtered + 1, prior, out, rowBytes)) {
                m_failed = true;
                return false;
            }
            prior = out;
            out += rowBytes;
        }
        count -= run;
        m_rowsLeft -= run;
    }
    if (any) memcpy(m_prior.get(), prior, rowBytes);
    return true;
}

bool PagePNGReader::Finish() {
    if (m_failed || m_rowsLeft != 0) return false;
    uint8_t rest[1024];
    // More image data than the rows need is passed over, up to a run's worth: a stream that goes
    // on beyond that is not followed to its end.
    for (int64_t extra = 0; !m_streamEnded && extra < kRunBytes; extra += sizeof(rest)) {
        if (m_stream.avail_in == 0 && !NextChunk()) return false;
        m_stream.next_out = rest;
        m_stream.avail_out = sizeof(rest);
        int result = inflate(&m_stream, Z_NO_FLUSH);
        // The end, damage, or nothing more to come out: no more is read.
        if (result != Z_OK || m_stream.avail_out == sizeof(rest)) break;
    }
    m_streamEnded = true;
    return m_chunkEnd + kChunkCRC <= m_length;
}
