#include "runner/object/save_reader.h"

#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"

namespace {

void WriteNumber(IBuffer* buffer, eBuffer_Type type, double number) {
    RValue cell{};
    cell.val = number;
    cell.kind = VALUE_NUMBER;
    buffer->Write(type, &cell);
}

}  // namespace

void SaveWriter::S32(int32_t value) {
    WriteNumber(m_buffer, eBuffer_S32, value);
}

void SaveWriter::U32(uint32_t value) {
    WriteNumber(m_buffer, eBuffer_U32, value);
}

void SaveWriter::F32(float value) {
    WriteNumber(m_buffer, eBuffer_F32, value);
}

void SaveWriter::F64(double value) {
    WriteNumber(m_buffer, eBuffer_F64, value);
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

int32_t SaveReader::S32() {
    RValue cell;
    if (!m_ok) return 0;
    if (!ReadNumber(m_buffer, eBuffer_S32, cell)) {
        Fail("the save ends early", m_buffer->m_Tell);
        return 0;
    }
    return static_cast<int32_t>(NumberOf(cell));
}

uint32_t SaveReader::U32() {
    RValue cell;
    if (!m_ok) return 0;
    if (!ReadNumber(m_buffer, eBuffer_U32, cell)) {
        Fail("the save ends early", m_buffer->m_Tell);
        return 0;
    }
    return static_cast<uint32_t>(static_cast<int64_t>(NumberOf(cell)));
}

float SaveReader::F32() {
    RValue cell;
    if (!m_ok) return 0.0f;
    if (!ReadNumber(m_buffer, eBuffer_F32, cell)) {
        Fail("the save ends early", m_buffer->m_Tell);
        return 0.0f;
    }
    return static_cast<float>(NumberOf(cell));
}

double SaveReader::F64() {
    RValue cell;
    if (!m_ok) return 0.0;
    if (!ReadNumber(m_buffer, eBuffer_F64, cell)) {
        Fail("the save ends early", m_buffer->m_Tell);
        return 0.0;
    }
    return NumberOf(cell);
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
