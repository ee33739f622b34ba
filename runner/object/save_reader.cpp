#include "runner/object/save_reader.h"

#include <cstring>
#include <type_traits>

#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"

namespace {

// The aligned cursor of a typed access, as the buffer places it.
int64_t AlignedCursor(const IBuffer* buffer) {
    int64_t mask = buffer->m_Alignment - 1;
    return ((static_cast<int64_t>(buffer->m_Tell) + buffer->m_WrapOffset + mask) & ~mask) -
           buffer->m_WrapOffset;
}

// Writes the bytes of a fixed-size value at the aligned cursor when they fit the block of a
// buffer that does not wrap; otherwise through the buffer's typed write, which grows it.
template <typename T>
void Put(IBuffer* buffer, eBuffer_Type type, T value) {
    if (buffer->m_Type != eBuffer_Format_Wrap && buffer->m_Tell >= 0) {
        int64_t at = AlignedCursor(buffer);
        if (at + static_cast<int64_t>(sizeof(T)) <= buffer->m_Size) {
            memcpy(buffer->m_pData + at, &value, sizeof(T));
            buffer->m_Tell = static_cast<int32_t>(at + static_cast<int64_t>(sizeof(T)));
            if (buffer->m_Tell > buffer->m_UsedSize) buffer->m_UsedSize = buffer->m_Tell;
            return;
        }
    }
    RValue cell{};
    cell.val = static_cast<double>(value);
    cell.kind = VALUE_NUMBER;
    buffer->Write(type, &cell);
}

}  // namespace

void SaveWriter::S32(int32_t value) {
    Put(m_buffer, eBuffer_S32, value);
}

void SaveWriter::U32(uint32_t value) {
    Put(m_buffer, eBuffer_U32, value);
}

void SaveWriter::F32(float value) {
    Put(m_buffer, eBuffer_F32, value);
}

void SaveWriter::F64(double value) {
    Put(m_buffer, eBuffer_F64, value);
}

void SaveWriter::Truncated(float value) {
    S32(TruncatedInt(value));
}

void SaveWriter::Text(const char* text) {
    m_buffer->Write(text != nullptr ? text : "");
}

int64_t SaveReader::BytesLeft() const {
    return static_cast<int64_t>(m_buffer->m_Size) - m_buffer->m_Tell;
}

void SaveReader::Fail(const char* what, int64_t value) {
    if (m_ok) dbg_csol->Output("Saved game refused: %s (%lld)\n", what, static_cast<long long>(value));
    m_ok = false;
}

namespace {

// The number a typed read leaves, or a failure.
bool ReadNumber(IBuffer* buffer, eBuffer_Type type, RValue& cell) {
    cell.val64 = 0;
    cell.flags = 0;
    cell.kind = VALUE_UNDEFINED;
    return buffer->Read(type, &cell) == BUFFER_OK;
}

double NumberOf(const RValue& cell) {
    switch (cell.Kind()) {
        case VALUE_INT32:
            return cell.val32;
        case VALUE_INT64:
            return static_cast<double>(cell.val64);
        case VALUE_NUMBER:
            return cell.val;
        default:
            return 0.0;
    }
}

}  // namespace

template <typename T>
T SaveReader::Take(int32_t type) {
    if (!m_ok) return T{};
    IBuffer* buffer = m_buffer;
    // The bytes at the aligned cursor of a buffer that does not wrap; otherwise the buffer's typed
    // read. Either way a value past the end fails the reader.
    if (buffer->m_Type != eBuffer_Format_Wrap && buffer->m_Tell >= 0) {
        int64_t at = AlignedCursor(buffer);
        if (at + static_cast<int64_t>(sizeof(T)) > buffer->m_Size) {
            Fail("the save ends early", buffer->m_Tell);
            return T{};
        }
        T value;
        memcpy(&value, buffer->m_pData + at, sizeof(T));
        buffer->m_Tell = static_cast<int32_t>(at + static_cast<int64_t>(sizeof(T)));
        return value;
    }
    RValue cell;
    if (!ReadNumber(buffer, static_cast<eBuffer_Type>(type), cell)) {
        Fail("the save ends early", buffer->m_Tell);
        return T{};
    }
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(NumberOf(cell));
    } else {
        return static_cast<T>(static_cast<int64_t>(NumberOf(cell)));
    }
}

int32_t SaveReader::S32() {
    return Take<int32_t>(eBuffer_S32);
}

uint32_t SaveReader::U32() {
    return Take<uint32_t>(eBuffer_U32);
}

float SaveReader::F32() {
    return Take<float>(eBuffer_F32);
}

double SaveReader::F64() {
    return Take<double>(eBuffer_F64);
}

std::string SaveReader::Text() {
    if (!m_ok) return std::string();
    char* text = m_buffer->ReadString();
    if (text == nullptr) {
        Fail("a text is missing its end", m_buffer->m_Tell);
        return std::string();
    }
    std::string copy(text);
    ZVFree(text);
    return copy;
}

int32_t SaveReader::Count(const char* what, int32_t bytesEach, int32_t limit) {
    int32_t count = S32();
    if (!m_ok) return -1;
    if (count < 0 || count > limit || static_cast<int64_t>(count) * bytesEach > BytesLeft()) {
        Fail(what, count);
        return -1;
    }
    return count;
}
