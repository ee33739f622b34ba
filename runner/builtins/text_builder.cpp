#include "runner/builtins/text_builder.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/utf8.h"

// The first block is exactly as large as asked for: a builder reserves what it knows it will
// write, and the finished string keeps the block (and the size class it fell in) for as long as
// it lives. Only a builder that writes past its reserve grows, with room to spare.
TextBuilder::TextBuilder(size_t reserve) {
    Resize(reserve + 1);
}

TextBuilder::~TextBuilder() {
    ZVFree(m_block);
}

void TextBuilder::AppendChar(uint32_t codepoint) {
    if (codepoint == 0) m_holdsZero = true;
    Reserve(4);
    char* cursor = m_text + m_length;
    utf8_add_char(&cursor, codepoint);
    m_length = static_cast<size_t>(cursor - m_text);
}

void TextBuilder::Grow(size_t needed) {
    size_t capacity = m_capacity + m_capacity / 2;
    if (capacity < needed + needed / 2) capacity = needed + needed / 2;
    if (capacity < 16) capacity = 16;
    Resize(capacity);
}

void TextBuilder::Resize(size_t capacity) {
    char* grown = static_cast<char*>(ZVRealloc(m_block, kStringHolderRoom + capacity));
    // The memory manager has reported the failure; there is no text to go on with.
    if (grown == nullptr) std::abort();
    m_block = grown;
    m_text = grown + kStringHolderRoom;
    m_capacity = capacity;
}

void TextBuilder::Finish(RValue* value) {
    Reserve(0);
    if (m_holdsZero) m_length = strnlen(m_text, m_length);
    m_text[m_length] = '\0';
    ZVCreateStringInBlock(value, m_block, m_length);
    m_block = nullptr;
    m_text = nullptr;
    m_length = 0;
    m_capacity = 0;
    m_holdsZero = false;
}
