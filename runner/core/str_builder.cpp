#include "runner/core/str_builder.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/value_text.h"

ZVStrBuilder::~ZVStrBuilder() {
    ZVFree(m_buffer);
}

char* ZVStrBuilder::ensureSpace(int32_t n) {
    if (m_capacity - m_length - 1 < n) {
        // Growth by half, or to one and a half times the request when that is not enough.
        int64_t capacity = m_capacity == 0 ? n + n / 2 : m_capacity + m_capacity / 2;
        int64_t needed = static_cast<int64_t>(n) + m_length;
        if (capacity < needed) capacity = needed + n / 2;
        char* grown = static_cast<char*>(ZVAlloc(static_cast<size_t>(capacity)));
        if (m_buffer != nullptr) memcpy(grown, m_buffer, static_cast<size_t>(m_capacity));
        ZVFree(m_buffer);
        m_buffer = grown;
        m_capacity = static_cast<int32_t>(capacity);
    }
    return m_buffer + m_length;
}

void ZVStrBuilder::Append(const char* text, int32_t length) {
    char* end = ensureSpace(length + 1);
    memcpy(end, text, static_cast<size_t>(length));
    end[length] = '\0';
    m_length += length;
}

ZVStrBuilder& ZVStrBuilder::operator<<(const RValue& value) {
    char* text = ZVValueToText(&value);  // freed by it also when the conversion raises a script error
    Append(text, static_cast<int32_t>(strlen(text)));
    ZVFree(text);
    return *this;
}

ZVStrBuilder& ZVStrBuilder::operator<<(const char* text) {
    if (text != nullptr) Append(text, static_cast<int32_t>(strlen(text)));
    return *this;
}
