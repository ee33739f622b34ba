// The whole-buffer services of IBuffer: files, zlib, Base64, digests and surfaces.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/data/base64.h"
#include "runner/data/buffer.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/crc32.h"
#include "runner/platform/md5.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/sha1.h"

// Links buffers to the surface code through function pointers. While a hook that GetSurface or
// SetSurface needs is null, that method returns without doing anything.
BufferSurfaceHooks g_BufferSurfaceHooks;

namespace {

// The range of the used bytes: offset within them, a negative size all that follows.
void UsedRange(const IBuffer& buffer, int32_t& offset, int32_t& size) {
    int32_t used = buffer.m_UsedSize;
    // An offset past the end lands on the last used byte. With 10 bytes used, offset 50 and size
    // -1, the offset becomes 9 and the size 1; with none used both come out 0.
    offset = std::clamp(offset, 0, std::max(used - 1, 0));
    if (size < 0) size = used;
    size = std::max(0, std::min(size, used - offset));
}

// Calls fn(bytes, n) over the digest range: a wrap buffer's runs on across its end.
template <typename Fn>
void DigestRange(const IBuffer& buffer, int32_t offset, int32_t length, Fn&& fn) {
    // Digests run over m_Size, the whole buffer, where UsedRange stops at the used bytes. The sums
    // are done in 64 bits so that offset and length cannot overflow.
    int64_t size = buffer.m_Size;
    if (size <= 0 || buffer.m_pData == nullptr) return;
    int64_t n = length < 0 ? size : length;
    if (buffer.m_Type == eBuffer_Format_Wrap) {
        // The second modulo brings negative offsets into range: for size 10, offset -3 gives -3,
        // then 7, so counting starts 3 bytes before the end.
        int64_t at = ((offset % size) + size) % size;
        // A length beyond the buffer goes round again. With size 10, offset 7 and length 15, fn
        // gets pieces of 3, 10 and 2 bytes.
        while (n > 0) {
            int64_t piece = std::min(n, size - at);
            fn(buffer.m_pData + at, piece);
            n -= piece;
            at = 0;
        }
        return;
    }
    // Other kinds do not wrap: the offset is held to the last byte at most and the length is cut
    // at the end.
    int64_t at = std::clamp<int64_t>(offset, 0, size - 1);
    n = std::min(n, size - at);
    if (n > 0) fn(buffer.m_pData + at, n);
}

bool IsUrl(const char* name) {
    // The comparison is case-sensitive and looks at the start of the name only.
    return strncmp(name, "http://", 7) == 0 || strncmp(name, "https://", 8) == 0;
}

void SetText(RValue* value, const char* text) {
    // What the value held is released first, since setting the string overwrites it.
    FREE_RValue(value);
    ZVSetString(value, text);
}

// The file's bytes: the save area first, then the game folder.
uint8_t* ReadEither(const char* name, int64_t* size) {
    // As with asynchronous loads, a file present in the save area is the one used, even if reading
    // it fails.
    if (LoadSave::SaveFileExists(name)) return LoadSave::ReadSaveFile(name, size);
    return LoadSave::ReadBundleFile(name, size);
}

}  // namespace

// Writes used bytes only, so space allocated past m_UsedSize does not reach the file. An empty
// range still goes to WriteFile, with size 0.
bool IBuffer::Save(const char* name, int32_t offset, int32_t size) {
    if (name == nullptr) return false;
    UsedRange(*this, offset, size);
    const uint8_t* data = m_pData != nullptr ? m_pData + offset : nullptr;
    return LoadSave::WriteFile(name, data, size);
}

// Reads the whole file into a temporary block and lets LoadFromFileInMemory pick the part wanted.
// Web addresses are refused here before any file is looked for.
bool IBuffer::Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset) {
    if (name == nullptr || IsUrl(name)) return false;
    int64_t length = 0;
    uint8_t* bytes = ReadEither(name, &length);
    if (bytes == nullptr) return false;
    bool done =
        LoadFromFileInMemory(bytes, static_cast<int32_t>(length), sourceOffset, size, destinationOffset);
    MemoryManager::Free(bytes);
    return done;
}

bool IBuffer::LoadFromFileInMemory(const uint8_t* data, int32_t size, int32_t sourceOffset, int32_t length,
                                   int32_t destinationOffset) {
    // A buffer of size 0 may grow whatever its kind, since it could take no data otherwise; apart
    // from that only the grow kind may.
    bool allowGrow = m_Type == eBuffer_Format_Grow || m_Size == 0;
    return CopyMemoryToBuffer(this, data, size, sourceOffset, length, destinationOffset, allowGrow, Wraps(),
                              false) >= 0;
}

// Hands the caller a new MemoryManager block. With wraps the range is taken as for a digest, over
// the whole buffer; without it the range is clipped to the used bytes. On failure after the null
// checks the outputs stay null and 0.
bool IBuffer::SaveToFileInMemory(uint8_t** outData, int32_t* outSize, int32_t offset, int32_t size,
                                 bool wraps) {
    if (outData == nullptr || outSize == nullptr) return false;
    *outData = nullptr;
    *outSize = 0;
    std::vector<uint8_t> bytes;
    if (wraps) {
        DigestRange(*this, offset, size,
                    [&](const uint8_t* p, int64_t n) { bytes.insert(bytes.end(), p, p + n); });
    } else {
        UsedRange(*this, offset, size);
        if (size > 0) bytes.assign(m_pData + offset, m_pData + offset + size);
    }
    // The extra byte gives an empty range a block as well; outSize does not count it.
    auto* block = static_cast<uint8_t*>(MemoryManager::Alloc(bytes.size() + 1, __FILE__, __LINE__, true));
    if (block == nullptr) return false;
    if (!bytes.empty()) memcpy(block, bytes.data(), bytes.size());
    *outData = block;
    *outSize = static_cast<int32_t>(bytes.size());
    return true;
}

// Encodes into a string first and touches the value only on success, so a failure leaves the old
// value in place.
void IBuffer::Base64encode(RValue* value, int32_t offset, int32_t size) {
    UsedRange(*this, offset, size);
    int64_t outSize = base64_encoded_size(size);
    std::string text(static_cast<size_t>(outSize), '\0');
    if (!base64_encode(m_pData != nullptr ? m_pData + offset : nullptr, size, text.data(), outSize)) return;
    SetText(value, text.c_str());
}

bool IBuffer::Base64decode(const char* text, int32_t destinationOffset, int32_t size) {
    if (text == nullptr) return false;
    int32_t length = base64_decoded_length(text);
    if (length <= 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    int64_t decoded = base64_decode(text, length, bytes.data(), false);
    if (decoded <= 0) return false;
    // Decoded bytes take the same path as a file's, so the same growing and wrapping rules hold
    // for both.
    return LoadFromFileInMemory(bytes.data(), static_cast<int32_t>(decoded), 0, size, destinationOffset);
}

// A buffer of size 0 leaves the value as it was, unlike SHA1 and CRC32 below, which go on with no
// input.
void IBuffer::MD5(RValue* value, int32_t offset, int32_t size) {
    if (m_Size <= 0) return;
    MD5_CTX context;
    MD5Init(&context);
    // Pieces are fed in order into one context, so a range that wraps gives the digest of its
    // bytes as if they lay in one run.
    DigestRange(*this, offset, size, [&](const uint8_t* p, int64_t n) {
        MD5Update(&context, const_cast<unsigned char*>(p), static_cast<unsigned int>(n));
    });
    MD5Final(&context);
    // Room for 32 hex digits and the terminator; the SHA-1 text below needs 40 and one.
    char text[33];
    MD5Text(&context, text);
    SetText(value, text);
}

void IBuffer::SHA1(RValue* value, int32_t offset, int32_t size) {
    SHA1Context context;
    SHA1Reset(&context);
    DigestRange(*this, offset, size,
                [&](const uint8_t* p, int64_t n) { SHA1Input(&context, p, static_cast<unsigned int>(n)); });
    if (SHA1Result(&context) == 0) return;
    char text[41];
    SHA1Text(&context, text);
    SetText(value, text);
}

void IBuffer::CRC32(RValue* value, int32_t offset, int32_t size) {
    // The running value is passed from piece to piece and stored without a final inversion. An
    // empty buffer makes no calls, so its result is the starting value, 4294967295.
    uint32_t crc = 0xFFFFFFFFu;
    DigestRange(*this, offset, size,
                [&](const uint8_t* p, int64_t n) { crc = CalcCRC(p, static_cast<int32_t>(n), crc); });
    FREE_RValue(value);
    // A double holds every 32-bit unsigned value exactly, so no bits of the checksum are lost.
    value->val = static_cast<double>(crc);
    value->flags = 0;
    value->kind = VALUE_NUMBER;
}

void IBuffer::GetSurface(int32_t surface) {
    const BufferSurfaceHooks& hooks = g_BufferSurfaceHooks;
    if (hooks.exists == nullptr || !hooks.exists(surface) || hooks.size == nullptr || hooks.grab == nullptr)
        return;
    int32_t width = 0, height = 0;
    if (!hooks.size(surface, &width, &height) || width <= 0 || height <= 0) return;
    // Four bytes for each pixel, multiplied as size_t so that large surfaces do not overflow an
    // int32_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!hooks.grab(surface, pixels.data())) return;
    // Rows go through WriteArray one after another, from the buffer's current position on. A 2 by
    // 3 surface makes three writes of 8 bytes.
    for (int32_t row = 0; row < height; ++row) {
        WriteArray(eBuffer_U8, pixels.data() + static_cast<size_t>(row) * width * 4, width * 4);
    }
}

void IBuffer::SetSurface(int32_t surface, int32_t offset) {
    const BufferSurfaceHooks& hooks = g_BufferSurfaceHooks;
    if (hooks.exists == nullptr || !hooks.exists(surface) || hooks.size == nullptr || hooks.set == nullptr)
        return;
    int32_t width = 0, height = 0;
    // A negative offset is refused here, not moved to 0 as in UsedRange.
    if (!hooks.size(surface, &width, &height) || offset < 0) return;
    // The hook gets no length, so the whole picture must fit behind the offset. A 64 by 64 surface
    // at offset 16 needs 16400 bytes; the sum is done in 64 bits.
    if (int64_t{width} * height * 4 + offset > m_Size) return;
    hooks.set(surface, m_pData + offset);
}

// Gives a block the caller has to free through MemoryManager, or null with outLength 0 when there
// is nothing to compress or zlib fails.
uint8_t* IBuffer::Compress(int32_t offset, int32_t size, uint32_t& outLength) {
    outLength = 0;
    UsedRange(*this, offset, size);
    if (size <= 0) return nullptr;
    // The output must fit the worst case, as compress does not grow it. For 1000 bytes this gives
    // 1000 + 10 + 12 = 1022, and the larger of this and zlib's own bound is used.
    uLongf capacity = static_cast<uLongf>(size) + static_cast<uLongf>(size) / 100 + 12;
    capacity = std::max<uLongf>(capacity, compressBound(static_cast<uLong>(size)));
    auto* block = static_cast<uint8_t*>(MemoryManager::Alloc(capacity, __FILE__, __LINE__, false));
    if (block == nullptr) return nullptr;
    if (compress(block, &capacity, m_pData + offset, static_cast<uLong>(size)) != Z_OK) {
        MemoryManager::Free(block);
        return nullptr;
    }
    // compress has replaced the capacity with the length it really wrote.
    outLength = static_cast<uint32_t>(capacity);
    return block;
}

// Inflates the used bytes from the start of the buffer into a block that grows as needed. The
// caller frees the block, which may be larger than outLength.
uint8_t* IBuffer::Decompress(uint32_t& outLength) {
    outLength = 0;
    if (m_UsedSize <= 0 || m_pData == nullptr) return nullptr;
    z_stream stream{};
    int code = inflateInit(&stream);
    if (code != Z_OK) {
        dbg_csol->Output("inflateInit failed with error:%d\n", code);
        return nullptr;
    }
    // The first guess is twice the input but at least 8192 bytes: 1000 bytes in use start with
    // 8192, 100000 with 200000, unless kMostInflated is lower.
    int64_t step = std::max<int64_t>(2 * static_cast<int64_t>(m_UsedSize), 8192);
    step = std::min(step, kMostInflated);
    int64_t capacity = step;
    auto* block =
        static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(capacity), __FILE__, __LINE__, false));
    stream.next_in = m_pData;
    stream.avail_in = static_cast<uInt>(m_UsedSize);
    while (block != nullptr) {
        // The output pointer is worked out anew on each pass, because ReAlloc may have moved the
        // block.
        stream.next_out = block + stream.total_out;
        stream.avail_out = static_cast<uInt>(capacity - static_cast<int64_t>(stream.total_out));
        code = inflate(&stream, Z_NO_FLUSH);
        if (code == Z_STREAM_END) break;
        // Z_BUF_ERROR with the output full only means that more room is needed; any other error
        // ends the loop.
        bool progress = code == Z_OK || (code == Z_BUF_ERROR && stream.avail_out == 0);
        if (!progress || (stream.avail_out != 0 && stream.avail_in == 0)) {
            if (code == Z_OK) code = Z_DATA_ERROR;  // the stream ended before its end
            break;
        }
        if (stream.avail_out == 0) {
            // At the limit with the stream still unfinished the data is given up, which bounds the
            // memory a small input can claim.
            if (capacity >= kMostInflated) {
                code = Z_MEM_ERROR;
                break;
            }
            // Doubling keeps the copies linear; the size reached is the same.
            capacity = std::min(std::max(capacity + step, 2 * capacity), kMostInflated);
            void* grown = MemoryManager::ReAlloc(block, static_cast<size_t>(capacity), __FILE__, __LINE__);
            // The result is kept apart from block until it is known to be good, so the old block
            // can still be freed below.
            if (grown == nullptr) {
                code = Z_MEM_ERROR;
                break;
            }
            block = static_cast<uint8_t*>(grown);
        }
    }
    // Failures after inflateInit meet here, including a first allocation that gave null and so
    // skipped the loop.
    if (block == nullptr || code != Z_STREAM_END) {
        dbg_csol->Output("inflate failed with error:%d %s\n", code, stream.msg != nullptr ? stream.msg : "");
        inflateEnd(&stream);
        MemoryManager::Free(block);
        return nullptr;
    }
    outLength = static_cast<uint32_t>(stream.total_out);
    inflateEnd(&stream);
    return block;
}

bool IBuffer::GetBufferFileHeader(const char* name, BufferFileHeader* header) {
    if (name == nullptr || header == nullptr || IsUrl(name)) return false;
    int64_t size = 0;
    uint8_t* bytes = ReadEither(name, &size);
    if (bytes == nullptr) return false;
    // A file shorter than the header is turned down before the copy, which would read past its
    // bytes.
    bool found = size >= static_cast<int64_t>(sizeof(BufferFileHeader));
    if (found) memcpy(header, bytes, sizeof(BufferFileHeader));
    MemoryManager::Free(bytes);
    // The header is filled in even when the magic or version does not match, so callers must go by
    // the result.
    return found && header->magic == 0x46465542u && header->version == 1;
}

bool IBuffer::GetBufferFileHeaderFromBase64(const char* text, BufferFileHeader* header) {
    if (text == nullptr || header == nullptr) return false;
    uint8_t bytes[sizeof(BufferFileHeader) + 3] = {};
    // Text that decodes to less than a full header is refused and leaves the caller's header
    // untouched.
    if (base64_decode(text, sizeof(BufferFileHeader), bytes, false) <
        static_cast<int64_t>(sizeof(BufferFileHeader)))
        return false;
    memcpy(header, bytes, sizeof(BufferFileHeader));
    return header->magic == 0x46465542u && header->version == 1;
}
