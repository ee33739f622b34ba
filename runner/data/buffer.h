// The binary buffer: a block of bytes with a cursor and typed, aligned reads and writes.
//
// Minimal form: typed, aligned reads and writes for the grow kind (fixed and vertex buffers
// refuse what does not fit; wrap buffers behave as fixed until the full buffer exists).
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

enum eBuffer_Format : int32_t {
    eBuffer_Format_Fixed = 0,
    eBuffer_Format_Grow = 1,
    eBuffer_Format_Wrap = 2,
    eBuffer_Format_Fast = 3,
    eBuffer_Format_VBuffer = 4,
};

enum eBuffer_Type : int32_t {
    eBuffer_U8 = 1,
    eBuffer_S8 = 2,
    eBuffer_U16 = 3,
    eBuffer_S16 = 4,
    eBuffer_U32 = 5,
    eBuffer_S32 = 6,
    eBuffer_F16 = 7,
    eBuffer_F32 = 8,
    eBuffer_F64 = 9,
    eBuffer_Bool = 10,
    eBuffer_String = 11,
    eBuffer_U64 = 12,
    eBuffer_Text = 13,
};

enum eBuffer_Seek : int32_t { eBuffer_Start = 0, eBuffer_Relative = 1, eBuffer_End = 2 };

class IBuffer {
public:
    IBuffer(int32_t size, eBuffer_Format format, int32_t alignment);
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // Writes one item converted from the value; 0, -1 for an unknown type, -2 when full.
    virtual int Write(eBuffer_Type type, RValue* value);
    // Writes a zero-terminated string item; a null text is written as the text "\x04".
    int Write(const char* text);
    // Reads one item into the value (which must hold nothing counted); 0, or -1 past the end.
    virtual int Read(eBuffer_Type type, RValue* value);
    // A ZVStrDup copy of a string item's text, or null when none could be read.
    char* ReadString();
    virtual int Seek(eBuffer_Seek base, int32_t offset);
    // New size in bytes, contents kept up to the smaller size, new bytes zero; returns it. A
    // buffer in use (m_RefCount above 0: sounds read it in place) keeps its size and memory.
    virtual int Resize(int32_t size);

    // Bytes of a fixed-size type; 0 for string, text and unknown types.
    static int32_t SizeOf(eBuffer_Type type);

    uint8_t* m_pAllocation = nullptr;
    uint32_t m_AllocSize = 0;
    uint8_t* m_pData = nullptr;
    int32_t m_Size = 0;
    int32_t m_Alignment = 1;
    int32_t m_Type = eBuffer_Format_Grow;
    int32_t m_Tell = 0;
    int32_t m_UsedSize = 0;
    int32_t m_WrapOffset = 0;
    RValue m_Scratch;
    bool m_OwnsMemory = true;
    int32_t m_RefCount = 0;

private:
    void AlignCursor();
};

class Buffer_Standard : public IBuffer {
public:
    using IBuffer::IBuffer;
};
