/*
 * Keeps the global table that maps small integer indices to buffers. Creation goes in two steps:
 * Reserve marks a slot under the allocation mutex, then the finished buffer's address replaces the
 * mark. Look-ups go through GetIBuffer, which hides marked slots, and freeing lowers firstFree so
 * that low indices are used again. The table owns the buffers put into it and deletes them in
 * FreeIBuffer, so an index may later name a different buffer.
 */
#include "runner/data/buffer_table.h"

#include <cstring>

#include "runner/core/errors.h"
#include "runner/platform/memory_manager.h"

BufferTable g_BufferTable;

namespace {

// The mark of a slot being filled: never a buffer's address.
IBuffer* const kReserved = reinterpret_cast<IBuffer*>(uintptr_t{1});

int32_t Reserve() {
    if (g_BufferTable.bufferAllocMutex == nullptr) InitBufferMutexes();
    MutexLock lock(g_BufferTable.bufferAllocMutex);
    BufferTable& table = g_BufferTable;
    // When firstFree has reached the capacity the loop does not run and the table grows at once.
    for (int32_t i = table.firstFree < table.capacity ? table.firstFree : table.capacity; i < table.capacity;
         ++i) {
        if (table.slots[i] == nullptr) {
            // The mark is set under the lock, so another caller of Reserve cannot take this slot
            // while the buffer is being built outside it.
            table.slots[i] = kReserved;
            table.firstFree = i + 1;
            return i;
        }
    }
    int32_t old = table.capacity;
    // The table goes 0, 32, 64, 128. The first new slot has the old capacity as its index: a full
    // table of 32 hands out index 32.
    int32_t grown = old == 0 ? 32 : old * 2;
    void* slots = MemoryManager::ReAlloc(table.slots, sizeof(IBuffer*) * static_cast<size_t>(grown), __FILE__,
                                         __LINE__);
    // On failure the table has not been changed, and the callers pass the -1 on.
    if (slots == nullptr) return -1;
    table.slots = static_cast<IBuffer**>(slots);
    // Null is what marks a slot as free, so the added part has to be cleared.
    memset(table.slots + old, 0, sizeof(IBuffer*) * static_cast<size_t>(grown - old));
    table.capacity = grown;
    table.slots[old] = kReserved;
    table.firstFree = old + 1;
    return old;
}

// Empties a slot; the search for a free one starts no higher.
void ReleaseSlot(int32_t index) {
    g_BufferTable.slots[index] = nullptr;
    // With slots 0 to 9 taken firstFree is 10; freeing slot 3 lowers it to 3, and the next buffer
    // gets index 3.
    if (index < g_BufferTable.firstFree) g_BufferTable.firstFree = index;
}

}  // namespace

void InitBufferMutexes() {
    // Each mutex is made only if it is still null, so further calls change nothing.
    if (g_BufferTable.bufferMutex == nullptr) g_BufferTable.bufferMutex = new Mutex("g_pBufferMutex");
    if (g_BufferTable.bufferAllocMutex == nullptr) g_BufferTable.bufferAllocMutex = new Mutex("Buffer_Alloc");
}

Buffer_AutoMutex::Buffer_AutoMutex() {
    if (g_BufferTable.bufferMutex == nullptr) InitBufferMutexes();
    g_BufferTable.bufferMutex->Lock();
}

Buffer_AutoMutex::~Buffer_AutoMutex() {
    g_BufferTable.bufferMutex->Unlock();
}

int32_t CreateBuffer(int32_t size, eBuffer_Format kind, int32_t alignment) {
    int32_t index = Reserve();
    if (index < 0) return -1;
    IBuffer* buffer = nullptr;
    switch (kind) {
        case eBuffer_Format_Fixed:
        case eBuffer_Format_Grow:
        case eBuffer_Format_Wrap:
        case eBuffer_Format_VBuffer:
            buffer = new Buffer_Standard(size, kind, alignment);
            break;
        case eBuffer_Format_Fast:
            buffer = new Buffer_Fast(size, kind, alignment);
            break;
        default:
            // The slot goes back before the error is raised, because ZVError may not return here
            // and the mark would then hold the slot for good.
            ReleaseSlot(index);
            ZVError(
                "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                "buffer_vbuffer");
            return -1;
    }
    g_BufferTable.slots[index] = buffer;
    return index;
}

int32_t CreateFixedBufferOf(const uint8_t* bytes, int32_t size) {
    Buffer_Standard* buffer = Buffer_Standard::NewWithInlineBytes(size, eBuffer_Format_Fixed, 1);
    if (size > 0) memcpy(buffer->m_pData, bytes, static_cast<size_t>(size));
    // AddIBuffer takes the buffer over, and deletes it if no slot can be had.
    return AddIBuffer(buffer);
}

// The owns flag matters to a standard buffer only; a fast one keeps its own copy of the bytes.
int32_t AllocateIBuffer(void* memory, int32_t size, bool owns, eBuffer_Format kind, int32_t alignment) {
    IBuffer* buffer = nullptr;
    if (kind == eBuffer_Format_Fast) {
        buffer = new Buffer_Fast(size, kind, alignment);
        buffer->WriteArray(eBuffer_U8, static_cast<const unsigned char*>(memory), size);
    } else {
        buffer = new Buffer_Standard(memory, size, kind, alignment, owns);
    }
    buffer->m_UsedSize = buffer->m_Size;
    int32_t index = AddIBuffer(buffer);
    return index;
}

int32_t AddIBuffer(IBuffer* buffer) {
    int32_t index = Reserve();
    if (index < 0) {
        delete buffer;
        return -1;
    }
    g_BufferTable.slots[index] = buffer;
    return index;
}

int32_t AllocBuffer() {
    return Reserve();
}

IBuffer* GetIBuffer(int32_t index) {
    if (index < 0 || index >= g_BufferTable.capacity) return nullptr;
    IBuffer* buffer = g_BufferTable.slots[index];
    // A reserved slot looks empty to callers; the mark is not an address that may be followed.
    return buffer == kReserved ? nullptr : buffer;
}

// Searches the table from the bottom and gives the first buffer with this data address, so the
// cost grows with the capacity.
IBuffer* GetIBuffer(const void* data) {
    for (int32_t i = 0; i < g_BufferTable.capacity; ++i) {
        IBuffer* buffer = GetIBuffer(i);
        if (buffer != nullptr && buffer->m_pData == data) return buffer;
    }
    return nullptr;
}

// A slot that is reserved but has no buffer is released too, as deleting null does nothing.
// m_RefCount is not looked at, so holds must be respected before calling.
void FreeIBuffer(int32_t index) {
    IBuffer* buffer = GetIBuffer(index);
    if (index < 0 || index >= g_BufferTable.capacity) return;
    delete buffer;
    ReleaseSlot(index);
}

void FreeAllBuffers() {
    for (int32_t i = 0; i < g_BufferTable.capacity; ++i) FreeIBuffer(i);
}

int32_t CountBuffers(int32_t& highest, int32_t& capacity) {
    int32_t count = 0;
    highest = -1;
    capacity = g_BufferTable.capacity;
    for (int32_t i = 0; i < g_BufferTable.capacity; ++i) {
        // Reserved slots count as empty here.
        if (GetIBuffer(i) != nullptr) {
            ++count;
            highest = i;
        }
    }
    return count;
}

int32_t BufferManager_GetBufferCount() {
    // This is the number of slots, not of live buffers: one buffer in a new table gives 32. It
    // suits as a loop bound with GetIBuffer, which gives null for the gaps.
    return g_BufferTable.capacity;
}

void TestBuffers() {}

int32_t Buffer_Write_Array(int32_t index, unsigned char* bytes, int32_t count) {
    IBuffer* buffer = GetIBuffer(index);
    if (buffer == nullptr) {
        ZVError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->WriteArray(eBuffer_U8, bytes, count);
}
