/*
 * Keeps a block of bytes in which m_Size is both the capacity and the limit for reads, while
 * m_Position is where the next read or write happens. Typed writes funnel through Write, which has
 * Reserve grow the block; typed reads check what remains and then go through Read. After writing,
 * m_Position is the count of bytes written, so SaveToFile and ConvertToString stop there, and
 * reading the bytes back needs a rewind first. m_Borrowed tells whether the block belongs to the
 * stream: a borrowed view neither frees nor grows it. Compressed blocks pass from such a view
 * through ZDecompressStream into a new stream.
 */
#include "runner/data/stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

namespace {
// Typed int64_t so that std::min can compare it directly with stream sizes.
constexpr int64_t kZlibChunk = 16384;
constexpr const char kHexDigits[] = "0123456789ABCDEF";
}  // namespace

// The mask keeps the index inside the table for any value: 31 gives 'F', as 15 does.
char IntToHex(int value) {
    return kHexDigits[value & 15];
}

// Letters have bit 0x40 set and their low four bits count from 1, so 'A' (0x41) and 'a' (0x61)
// both give 1 + 9 = 10, while '7' (0x37) gives 7. The character is not checked; callers test it
// with isHexdigit first.
int Hex2Int(char c) {
    return (c & 15) + ((c & 0x40) ? 9 : 0);
}

bool isHexdigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

CStream::CStream(int64_t capacity) {
    if (capacity > 0) {
        m_pBytes = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(capacity), __FILE__, __LINE__, true));
        // The size is set only once the block exists, so a failed allocation leaves an empty
        // stream.
        if (m_pBytes != nullptr) m_Size = capacity;
    }
}

CStream::~CStream() {
    ReleaseBlock();
}

// Leaves m_Size, m_Position and m_Borrowed alone, so a caller that goes on using the stream has to
// set them to match its new block.
void CStream::ReleaseBlock() {
    if (!m_Borrowed) MemoryManager::Free(m_pBytes);
    m_pBytes = nullptr;
}

void CStream::Clear() {
    if (!m_Borrowed) {
        MemoryManager::Free(m_pBytes);
        m_pBytes = nullptr;
        m_Size = 0;
    }
}

void CStream::SetPosition(int64_t position) {
    // Relies on m_Size never being negative, since std::clamp needs its lower bound not to exceed
    // the upper.
    m_Position = std::clamp<int64_t>(position, 0, m_Size);
}

int64_t CStream::Seek(int64_t offset, int16_t origin) {
    switch (origin) {
        case 0:
            SetPosition(offset);
            break;
        case 1:
            SetPosition(m_Position + offset);
            break;
        case 2:
            SetPosition(m_Size + offset);
            break;
        default:
            break;
    }
    return m_Position;
}

// Makes room for `needed` bytes at the position, at least doubling the block so that many small
// writes cause few reallocations. With size 16 and position 10, needing 10 gives max(32, 20) = 32,
// and needing 40 gives max(32, 50) = 50. An empty stream grows to exactly what is asked. On
// failure the old block and size stay in place.
bool CStream::Reserve(int64_t needed) {
    if (needed <= m_Size - m_Position) return true;
    // The block belongs to another stream, so it must not be reallocated from here.
    if (m_Borrowed) return false;
    int64_t size = std::max(2 * m_Size, m_Position + needed);
    void* grown = MemoryManager::ReAlloc(m_pBytes, static_cast<size_t>(size), __FILE__, __LINE__, true);
    if (grown == nullptr) return false;
    m_pBytes = static_cast<uint8_t*>(grown);
    m_Size = size;
    return true;
}

int64_t CStream::_AllocExtraSpace(int64_t n) {
    if (n < 1) return 0;
    return Reserve(n) ? n : 0;
}

// Writes the whole length or nothing, unlike Read, which may return less. The data must not lie in
// this stream's own block, because Reserve can move it before the copy.
int64_t CStream::Write(const void* data, int64_t length) {
    if (data == nullptr || length <= 0 || !Reserve(length)) return 0;
    memcpy(m_pBytes + m_Position, data, static_cast<size_t>(length));
    m_Position += length;
    return length;
}

void CStream::WriteInteger(int32_t value) {
    Write(&value, 4);
}

void CStream::WriteInteger64(int64_t value) {
    Write(&value, 8);
}

void CStream::WriteReal(double value) {
    Write(&value, 8);
}

// Takes four bytes, not one; ReadBoolean reads the same width back.
void CStream::WriteBoolean(bool value) {
    WriteInteger(value ? 1 : 0);
}

// Null and empty texts become the same length 0, which ReadString turns into null, so the
// difference does not survive a round trip.
void CStream::WriteString(const char* text) {
    int32_t length = text != nullptr ? static_cast<int32_t>(strlen(text)) : 0;
    WriteInteger(length);
    if (length > 0) Write(text, length);
}

// Copies what is left when less than `length` remains, and returns that count.
int64_t CStream::Read(void* data, int64_t length) {
    if (data == nullptr || length <= 0 || m_Position >= m_Size) return 0;
    int64_t n = std::min(length, m_Size - m_Position);
    memcpy(data, m_pBytes + m_Position, static_cast<size_t>(n));
    m_Position += n;
    return n;
}

int32_t CStream::ReadInteger() {
    int32_t value = 0;
    // Checked beforehand because Read would otherwise copy a partial value and move the position.
    if (m_Size - m_Position < 4) return 0;
    Read(&value, 4);
    return value;
}

int64_t CStream::ReadInteger64() {
    int64_t value = 0;
    if (m_Size - m_Position < 8) return 0;
    Read(&value, 8);
    return value;
}

double CStream::ReadReal() {
    double value = 0;
    if (m_Size - m_Position < 8) return 0;
    Read(&value, 8);
    return value;
}

bool CStream::ReadBoolean() {
    return ReadInteger() != 0;
}

char* CStream::ReadString() {
    if (m_Size - m_Position < 4) return ZVStrDup("");
    int32_t length = ReadInteger();
    if (length == 0) return nullptr;
    // A length beyond the bytes that remain reads what remains (no larger allocation); a
    // negative one reads nothing.
    int64_t n = std::clamp<int64_t>(length, 0, m_Size - m_Position);
    // One byte more than the text, for the terminator that the stream does not store.
    auto* text = static_cast<char*>(ZVAlloc(static_cast<size_t>(n) + 1));
    Read(text, n);
    text[n] = '\0';
    return text;
}

// The old pointer is overwritten without being freed, hence the check that it is null.
void CStream::ReadString(const char*& result) {
    if (result != nullptr) AssertFailed("Result == NULL", __FILE__, __LINE__);
    result = ReadString();
}

// A copy goes in at this stream's position, whereas a view replaces its block. Both leave the
// position after the bytes taken, so a caller that wants to read them must rewind.
int64_t CStream::CopyFrom(CStream* source, int64_t n, bool borrow) {
    if (source == nullptr) return 0;
    int64_t taken = 0;
    if (n != 0 && borrow) {
        ReleaseBlock();
        int64_t available = std::max<int64_t>(0, source->m_Size - source->m_Position);
        taken = std::clamp<int64_t>(n, 0, available);
        // The view points straight into the source's block, so the source must outlive it and must
        // not grow or release that block meanwhile.
        m_pBytes = source->m_pBytes + source->m_Position;
        m_Size = taken;
        m_Position = taken;
        source->m_Position += taken;
    } else if (n != 0) {
        int64_t available = std::max<int64_t>(0, source->m_Size - source->m_Position);
        taken = Write(source->m_pBytes + source->m_Position, std::clamp<int64_t>(n, 0, available));
        source->m_Position += taken;
    } else {
        // The whole source is copied from its first byte, whatever its position, which then moves
        // to the end.
        taken = Write(source->m_pBytes, source->m_Size);
        source->m_Position = source->m_Size;
    }
    m_Borrowed = borrow;
    return taken;
}

CStream* CStream::ReadStream() {
    int32_t length = ReadInteger();
    // Starting from capacity 0, the single write inside CopyFrom sizes the block exactly, so the
    // new stream's size equals the bytes copied.
    auto* stream = new CStream(0);
    if (length == 0) {
        stream->CopyFrom(this, 0);
    } else {
        stream->CopyFrom(this, std::max(length, 0));
    }
    stream->m_Position = 0;
    return stream;
}

CStream* CStream::ReadCompressedStream() {
    int32_t length = ReadInteger();
    CStream input(0);
    if (length != 0) {
        // Borrowing avoids a second copy of the compressed bytes, which are needed only until the
        // inflate below is done. This stream moves past the block even if inflating fails.
        input.CopyFrom(this, std::max(length, 0), true);
    } else {
        input.CopyFrom(this, 0);
    }
    dbg_csol->Output("ZDecompressStream %d\n", length);
    input.m_Position = 0;
    auto* output = new CStream(0);
    if (ZDecompressStream(input, *output) != Z_OK) {
        delete output;
        return nullptr;
    }
    dbg_csol->Output("Done ZDecompressStream\n");
    output->m_Position = 0;
    return output;
}

int64_t CStream::SkipCompressedStream() {
    int32_t length = ReadInteger();
    // A negative length moves nothing, and SetPosition stops at the end when the length runs past
    // it.
    SetPosition(m_Position + std::max(length, 0));
    return m_Position;
}

int64_t CStream::WriteCompressedStream(CStream* source) {
    if (source == nullptr) return 0;
    int64_t position = source->m_Position;
    source->m_Position = 0;
    CStream compressed(0);
    ZCompressStream(*source, compressed, Z_DEFAULT_COMPRESSION);
    // The count is the position, not the size, because growth by doubling can leave unused room
    // after the compressed bytes.
    WriteInteger(static_cast<int32_t>(compressed.m_Position));
    Write(compressed.m_pBytes, compressed.m_Position);
    source->m_Position = position;
    return position;
}

void CStream::LoadFromMemory(void* block, int64_t length) {
    // Must come before m_Borrowed is cleared, or a block that belongs to another stream would be
    // freed.
    ReleaseBlock();
    m_Borrowed = false;
    m_pBytes = static_cast<uint8_t*>(block);
    m_Size = block != nullptr && length > 0 ? length : 0;
    m_Position = 0;
}

bool CStream::LoadFromFile(const char* name, int skip) {
    int64_t length = 0;
    uint8_t* bytes = nullptr;
    if (LoadSave::SaveFileExists(name)) {
        bytes = LoadSave::ReadSaveFile(name, &length);
    } else if (LoadSave::BundleFileExists(name)) {
        bytes = LoadSave::ReadBundleFile(name, &length);
    }
    // Returning before the release means that a missing file leaves the stream's old bytes
    // untouched.
    if (bytes == nullptr) return false;
    ReleaseBlock();
    m_Borrowed = false;
    // A skip count beyond the file leaves an empty stream.
    int64_t kept = skip >= 0 && skip <= length ? length - skip : 0;
    if (kept > 0) {
        m_pBytes =
            static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(kept), __FILE__, __LINE__, false));
        if (m_pBytes != nullptr) memcpy(m_pBytes, bytes + skip, static_cast<size_t>(kept));
    }
    MemoryManager::Free(bytes);
    m_Size = m_pBytes != nullptr ? kept : 0;
    // The position is kept, not rewound, and only pulled back when the new content is shorter.
    m_Position = std::min(m_Position, m_Size);
    return true;
}

bool CStream::SaveToFile(const char* path) const {
    if (m_pBytes == nullptr || path == nullptr) return false;
    FILE* file = fopen(path, "wb");
    if (file == nullptr) return false;
    bool ok = fwrite(m_pBytes, 1, static_cast<size_t>(m_Position), file) == static_cast<size_t>(m_Position);
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also reports errors from flushing buffered bytes.
    return fclose(file) == 0 && ok;
}

void CStream::ConvertToString(const char*& text) const {
    text = nullptr;
    if (m_Position <= 0 || m_pBytes == nullptr) return;
    // Two digits for each byte plus the terminator: 3 bytes need 7 characters.
    auto* out = static_cast<char*>(ZVAlloc(static_cast<size_t>(m_Position) * 2 + 1));
    for (int64_t i = 0; i < m_Position; ++i) {
        out[2 * i] = kHexDigits[m_pBytes[i] >> 4];
        out[2 * i + 1] = kHexDigits[m_pBytes[i] & 15];
    }
    out[m_Position * 2] = '\0';
    text = out;
}

void CStream::ConvertFromString(const char* text) {
    if (text == nullptr || text[0] == '\0') return;
    // The scan below stops at the terminator without reading past it, because the second digit is
    // tested only if the first is valid. "4A6" counts one pair and the odd digit is dropped.
    size_t pairs = 0;
    while (isHexdigit(text[2 * pairs]) && isHexdigit(text[2 * pairs + 1])) ++pairs;
    ReleaseBlock();
    m_Borrowed = false;
    m_Size = 0;
    m_Position = 0;
    if (pairs == 0) return;
    m_pBytes = static_cast<uint8_t*>(MemoryManager::Alloc(pairs, __FILE__, __LINE__, false));
    if (m_pBytes == nullptr) return;
    for (size_t i = 0; i < pairs; ++i) {
        // "4a" gives (4 << 4) | 10 = 74.
        m_pBytes[i] = static_cast<uint8_t>((Hex2Int(text[2 * i]) << 4) | Hex2Int(text[2 * i + 1]));
    }
    m_Size = static_cast<int64_t>(pairs);
}

// ---------------------------------------------------------------------------------------------
// zlib

namespace {
voidpf MyZAlloc(voidpf, uInt count, uInt size) {
    // Widening the count first makes the product a size_t multiplication, not a 32-bit one that
    // could wrap.
    return MemoryManager::Alloc(static_cast<size_t>(count) * size, __FILE__, __LINE__, true);
}
void MyZFree(voidpf, voidpf block) {
    MemoryManager::Free(block);
}
}  // namespace

int ZDecompressStream(CStream& source, CStream& destination) {
    z_stream stream{};
    stream.zalloc = MyZAlloc;
    stream.zfree = MyZFree;
    int result = inflateInit(&stream);
    if (result != Z_OK) return result;
    uint8_t out[kZlibChunk];
    do {
        int64_t available = source.GetSize() - source.GetPosition();
        if (available <= 0) {
            result = Z_DATA_ERROR;  // the input ended before the zlib stream did
            break;
        }
        auto chunk = static_cast<uInt>(std::min(available, kZlibChunk));
        stream.next_in = source.GetMemory() + source.GetPosition();
        stream.avail_in = chunk;
        // Counts the whole chunk as used in advance; the unused part is given back after the inner
        // loop. With 100 bytes left and a zlib stream of 60, the position goes to 100 and then
        // back by 40.
        source.SetPosition(source.GetPosition() + chunk);
        do {
            stream.next_out = out;
            stream.avail_out = kZlibChunk;
            result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) AssertFailed("ret != Z_STREAM_ERROR", __FILE__, __LINE__);
            // No dictionary is ever supplied, so a stream that asks for one cannot be continued.
            if (result == Z_NEED_DICT) result = Z_DATA_ERROR;
            if (result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR) {
                inflateEnd(&stream);
                return result;
            }
            int64_t produced = kZlibChunk - stream.avail_out;
            if (produced > 0 && destination.Write(out, produced) != produced) {
                inflateEnd(&stream);
                return Z_ERRNO;
            }
        } while (stream.avail_out == 0);
        // Input the stream did not use belongs to what follows it.
        source.SetPosition(source.GetPosition() - stream.avail_in);
    } while (result != Z_STREAM_END);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? Z_OK : result;
}

int ZCompressStream(CStream& source, CStream& destination, int level) {
    z_stream stream{};
    stream.zalloc = MyZAlloc;
    stream.zfree = MyZFree;
    if (deflateInit(&stream, level) != Z_OK) return Z_STREAM_ERROR;
    uint8_t out[kZlibChunk];
    int flush;
    do {
        int64_t available = std::max<int64_t>(0, source.GetSize() - source.GetPosition());
        auto chunk = static_cast<uInt>(std::min(available, kZlibChunk));
        // The chunk that empties the source finishes the stream: 40000 bytes go as 16384, 16384
        // and 7232, the last with Z_FINISH. An empty source finishes at once and still yields a
        // valid zlib stream.
        flush = chunk == available ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = source.GetMemory() != nullptr ? source.GetMemory() + source.GetPosition() : nullptr;
        stream.avail_in = chunk;
        source.SetPosition(source.GetPosition() + chunk);
        do {
            stream.next_out = out;
            stream.avail_out = kZlibChunk;
            deflate(&stream, flush);
            int64_t produced = kZlibChunk - stream.avail_out;
            if (produced > 0 && destination.Write(out, produced) != produced) {
                deflateEnd(&stream);
                return Z_ERRNO;
            }
        } while (stream.avail_out == 0);
        if (stream.avail_in != 0) AssertFailed("strm.avail_in == 0", __FILE__, __LINE__);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return Z_OK;
}
