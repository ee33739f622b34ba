// The binary buffer: a block of bytes with a cursor, a used size, a kind that says what happens
// at the end of the block, and an alignment that typed reads and writes honour. Scripts reach
// buffers by index through the buffer builtins; engine code uses IBuffer objects directly as
// the sink and source of its binary serialisations.
#pragma once

#include <cstddef>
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

// Results of the typed operations.
enum : int {
    BUFFER_OK = 0,
    BUFFER_BAD_TYPE = -1,  // unknown type, missing string, or (reads) nothing to read
    BUFFER_NO_ROOM = -2,   // a write that does not fit; a fast buffer's read past the end
    BUFFER_PAST_END = -3,  // the number a read past the end leaves in its value
    BUFFER_NOT_U8 = -4,    // a fast buffer given a type other than u8
};

// The header some buffer files begin with: "BUFF", version 1, three fields nothing reads. Saved
// buffers never carry it and loads never look for it.
struct BufferFileHeader {
    uint32_t magic;  // 0x46465542, "BUFF" read little-endian
    uint32_t version;
    uint32_t fields[3];
};

// What buffers need of the surfaces (installed by the runner): whether one exists, its pixels
// read back as RGBA rows, and a write of RGBA pixels. Without hooks no surface exists.
struct BufferSurfaceHooks {
    bool (*exists)(int32_t surface) = nullptr;
    bool (*size)(int32_t surface, int32_t* width, int32_t* height) = nullptr;
    // Width * height * 4 bytes, top row first.
    bool (*grab)(int32_t surface, uint8_t* pixels) = nullptr;
    bool (*set)(int32_t surface, const uint8_t* pixels) = nullptr;
};
extern BufferSurfaceHooks g_BufferSurfaceHooks;

// IEEE 754 half precision: from the bits of a float (ties away from zero), and exactly back.
uint16_t half_from_float(uint32_t floatBits);
uint32_t half_to_float(uint16_t half);

class IBuffer {
public:
    // Empty grow buffer: no block, size 0, alignment 1.
    IBuffer();
    // A zero-filled block of `size` bytes at the first address aligned to the alignment.
    IBuffer(int32_t size, eBuffer_Format format, int32_t alignment);
    // A buffer over given memory (freed with the buffer when `owns`).
    IBuffer(void* memory, int32_t size, eBuffer_Format format, int32_t alignment, bool owns);
    virtual ~IBuffer();
    // Every buffer is a block of the global allocator and goes back whole: one made by
    // NewWithInlineBytes is larger than its class.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // Typed access at the cursor, aligned, with the end rule of the kind. Writes give 0, -1, -2
    // (or -4 for fast buffers); reads 0 or -1, with the number -3 in the value past the end.
    // The value read into must hold nothing counted.
    virtual int Write(eBuffer_Type type, RValue* value);
    virtual int Read(eBuffer_Type type, RValue* value);
    // Appends count raw bytes at the cursor; only type u8 is accepted (-4 otherwise).
    virtual int WriteArray(eBuffer_Type type, const unsigned char* bytes, int32_t count);
    // Moves the cursor; returns it.
    virtual int Seek(eBuffer_Seek base, int32_t offset);
    // Typed access at an absolute offset: no alignment, the cursor unchanged.
    virtual void Peek(int32_t offset, eBuffer_Type type, RValue* value);
    virtual void Poke(int32_t offset, eBuffer_Type type, RValue* value);
    // New size (contents kept up to the smaller size, new bytes zero); returns the size. A
    // negative size is refused, and a buffer in use (m_RefCount above 0: sounds read it in place)
    // keeps its size and memory.
    virtual int Resize(int32_t size);
    // Copies a range of this buffer (a negative size: up to the end) into another buffer.
    virtual int Copy(int32_t sourceOffset, int32_t size, IBuffer* destination, int32_t destinationOffset);
    // Repeats one encoded value over a range; the builtin passes stride -1 and zeroGaps true.
    virtual void Fill(int32_t offset, int32_t size, eBuffer_Type type, RValue* value, int32_t stride,
                      bool zeroGaps);

    // Raw transfer at the cursor, no alignment; returns the bytes moved.
    int64_t Write(const void* data, size_t elementSize, size_t count);
    int64_t Read(void* data, size_t elementSize, size_t count);
    // Writes the text as a string item (with its terminator); null is written as "\x04".
    int Write(const char* text);
    // A ZVStrDup copy of a string item's text, or null when none could be read.
    char* ReadString();

    // The range copy beneath load, copy, decode and asynchronous loads; returns the end position
    // in the destination, or -1.
    static int64_t CopyMemoryToBuffer(IBuffer* destination, const uint8_t* source, int32_t sourceSize,
                                      int32_t sourceOffset, int32_t size, int32_t destinationOffset,
                                      bool allowGrow, bool destinationWraps, bool sourceWraps);
    // The same between two plain memory blocks.
    static int64_t CopyMemoryToMemory(uint8_t* destination, int32_t destinationSize, const uint8_t* source,
                                      int32_t sourceSize, int32_t sourceOffset, int32_t size,
                                      int32_t destinationOffset, bool destinationWraps, bool sourceWraps);

    // Whole-buffer services (buffer_files.cpp). Save, Base64 encoding and compression take their
    // range from the used size, the digests from the size (a wrap buffer's range runs on across
    // its end).
    // Writes the range as the whole file (through the save-area layer); false when it failed.
    virtual bool Save(const char* name, int32_t offset, int32_t size);
    // Copies a range of the file (save area, else game folder) into the buffer at the offset, by
    // the range-copy rules; refuses URLs and missing files.
    virtual bool Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset);
    virtual void Base64encode(RValue* value, int32_t offset, int32_t size);
    virtual bool Base64decode(const char* text, int32_t destinationOffset, int32_t size);
    virtual void MD5(RValue* value, int32_t offset, int32_t size);
    virtual void SHA1(RValue* value, int32_t offset, int32_t size);
    virtual void CRC32(RValue* value, int32_t offset, int32_t size);
    virtual void GetSurface(int32_t surface);
    virtual void SetSurface(int32_t surface, int32_t offset);
    // A new MemoryManager block with the zlib stream of the range, or null (empty range, error).
    virtual uint8_t* Compress(int32_t offset, int32_t size, uint32_t& outLength);
    // A new block with the inflated used bytes, or null (with the inflate message).
    virtual uint8_t* Decompress(uint32_t& outLength);
    static bool GetBufferFileHeader(const char* name, BufferFileHeader* header);
    static bool GetBufferFileHeaderFromBase64(const char* text, BufferFileHeader* header);
    // In-memory twins of Save and Load.
    bool SaveToFileInMemory(uint8_t** outData, int32_t* outSize, int32_t offset, int32_t size, bool wraps);
    bool LoadFromFileInMemory(const uint8_t* data, int32_t size, int32_t sourceOffset, int32_t length,
                              int32_t destinationOffset);
    // The most bytes Decompress makes: a larger stream fails rather than taking the memory.
    static constexpr int64_t kMostInflated = int64_t{512} << 20;

    // Bytes of a fixed-size type; 0 for string, text and unknown types.
    static int32_t SizeOf(eBuffer_Type type);
    // The next power of two from 1 up to 1024 not below the alignment.
    static int32_t GetPOW2Alignment(int32_t alignment);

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
    // Users: pending asynchronous loads and sounds that read the bytes in place. A buffer in use is
    // kept and keeps its size and memory.
    int32_t m_RefCount = 0;

protected:
    bool Wraps() const { return m_Type == eBuffer_Format_Wrap; }
    void RaiseUsed(int64_t end);

private:
    void AlignCursor();
    // In a wrap buffer, brings a cursor at or past the end back into the block.
    void WrapCursor();
    void AdvanceWrapOffset(int64_t laps);
    // Copies n bytes at a position, continuing at the start in a wrap buffer.
    void PutBytes(int64_t position, const uint8_t* bytes, int64_t n);
    void GetBytes(int64_t position, uint8_t* bytes, int64_t n) const;
};

// Fixed, grow, wrap and vertex buffers.
class Buffer_Standard : public IBuffer {
public:
    using IBuffer::IBuffer;
    // The same buffer as `new Buffer_Standard(size, format, alignment)`, its zero-filled bytes in
    // one allocation with it, after the object: for buffers made and freed by the thousand (those
    // of networking events). The bytes are not owned apart from the buffer; a resize moves them to
    // an allocation of their own.
    static Buffer_Standard* NewWithInlineBytes(int32_t size, eBuffer_Format format, int32_t alignment);

private:
    Buffer_Standard(uint8_t* bytes, int32_t size, eBuffer_Format format, int32_t alignment);
};

// The fast kind: u8 only, no alignment and no wrap; behaves as fixed.
class Buffer_Fast : public IBuffer {
public:
    using IBuffer::IBuffer;
    int Write(eBuffer_Type type, RValue* value) override;
    int Read(eBuffer_Type type, RValue* value) override;
    void Peek(int32_t offset, eBuffer_Type type, RValue* value) override;
    void Poke(int32_t offset, eBuffer_Type type, RValue* value) override;
};

// Writes an integer of the type at the cursor, as a number cell goes through Write.
void Buffer_WriteInteger(IBuffer* buffer, eBuffer_Type type, int32_t value);
// Reads an integer of the type at the cursor into *value (the cell's integer, cut to 32 bits);
// false, leaving *value, when the read fails.
bool Buffer_ReadInteger(IBuffer* buffer, eBuffer_Type type, int32_t* value);
