// The buffer table: scripts and engine code name binary buffers by their index in it. Slots are
// taken lowest first (the table grows to 32, then doubles, and never shrinks); a slot being
// filled holds a reserved mark that no look-up returns. "Buffer_Alloc" guards the reservation;
// the buffer mutex (g_pBufferMutex) is held by the main loop for each frame, so native extension
// threads reach script buffers only between frames.
#pragma once

#include <cstdint>

#include "runner/data/buffer.h"
#include "runner/platform/mutex.h"

struct BufferTable {
    IBuffer** slots = nullptr;
    int32_t capacity = 0;
    int32_t firstFree = 0;  // no free slot lies below it: the search for the lowest starts there
    // Made by InitBufferMutexes at start-up.
    Mutex* bufferMutex = nullptr;
    Mutex* bufferAllocMutex = nullptr;
};
extern BufferTable g_BufferTable;

void InitBufferMutexes();

// Holds the buffer mutex for a scope.
class Buffer_AutoMutex {
public:
    Buffer_AutoMutex();
    ~Buffer_AutoMutex();
    Buffer_AutoMutex(const Buffer_AutoMutex&) = delete;
    Buffer_AutoMutex& operator=(const Buffer_AutoMutex&) = delete;
};

// A new buffer of the kind in the lowest free slot; its index. Another kind raises the unknown-type
// error and gives -1.
int32_t CreateBuffer(int32_t size, eBuffer_Format kind, int32_t alignment);
// A new fixed buffer (alignment 1) holding a copy of the bytes, in the lowest free slot; its index.
// The buffer and its bytes are one allocation (Buffer_Standard::NewWithInlineBytes): the buffers of
// networking events come by the thousand.
int32_t CreateFixedBufferOf(const uint8_t* bytes, int32_t size);
// A buffer over given bytes (a fast buffer copies them); the used size is the size.
int32_t AllocateIBuffer(void* memory, int32_t size, bool owns, eBuffer_Format kind, int32_t alignment);
// Puts a made buffer into the lowest free slot; its index.
int32_t AddIBuffer(IBuffer* buffer);
// Reserves and returns a slot without a buffer.
int32_t AllocBuffer();
IBuffer* GetIBuffer(int32_t index);
IBuffer* GetIBuffer(const void* data);
void FreeIBuffer(int32_t index);
void FreeAllBuffers();
// Occupied slots, the highest occupied index (-1 when none) and the capacity.
int32_t CountBuffers(int32_t& highest, int32_t& capacity);
int32_t BufferManager_GetBufferCount();
void TestBuffers();
// Appends u8 bytes; -1 (with "Illegal Buffer Index %d") for an invalid index.
int32_t Buffer_Write_Array(int32_t index, unsigned char* bytes, int32_t count);
