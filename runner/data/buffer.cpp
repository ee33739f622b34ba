#include "runner/data/buffer.h"

#include <climits>
#include <cstring>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/ref_string.h"
#include "runner/platform/memory_manager.h"

static constexpr int32_t kSizeOfType[] = {0, 1, 1, 2, 2, 4, 4, 2, 4, 8, 1, 0, 8};

// A requested alignment keeps its low nine bits and is rounded up to a power of two, so
// 512 and 1024 give 1 while 300 gives 512.
static int32_t BufferAlignment(int32_t requested) {
    uint32_t a = static_cast<uint32_t>(requested) & 511u;
    uint32_t alignment = 1;
    while (alignment < a) alignment <<= 1;
    return static_cast<int32_t>(alignment);
}

static uint8_t* AlignUp(uint8_t* block, int32_t alignment) {
    uintptr_t address = reinterpret_cast<uintptr_t>(block);
    uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
    return reinterpret_cast<uint8_t*>((address + mask) & ~mask);
}

// IEEE 754 half precision from the bits of a float; ties round away from zero.
static uint16_t HalfFromFloat(float value) {
    uint32_t f;
    memcpy(&f, &value, sizeof f);
    uint32_t sign = (f >> 16) & 0x8000u;
    uint32_t e = (f >> 23) & 0xFFu;
    uint32_t m = f & 0x7FFFFFu;
    if (e == 255 && m != 0) return static_cast<uint16_t>(sign | 0x7E00u);
    if (e >= 143) return static_cast<uint16_t>(sign | 0x7C00u);
    uint32_t r = m + ((m & 0x1000u) * 2);
    if (e >= 113) {
        if (r & 0x800000u) return static_cast<uint16_t>(sign | ((e - 111) << 10));
        return static_cast<uint16_t>(sign | ((e - 112) << 10) | (r >> 13));
    }
    uint32_t shift = 126 - e;
    if (shift >= 24) return static_cast<uint16_t>(sign);
    return static_cast<uint16_t>(sign | ((r | 0x800000u) >> shift));
}

// Exact widening of a half to a float.
static float HalfToFloat(uint16_t half) {
    uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    int32_t e = (half >> 10) & 0x1F;
    uint32_t m = half & 0x3FFu;
    uint32_t f;
    if (e == 0) {
        if (m == 0) {
            f = sign;
        } else {
            e = 1;
            while ((m & 0x400u) == 0) {
                m <<= 1;
                --e;
            }
            m &= 0x3FFu;
            f = sign | (static_cast<uint32_t>(e + 112) << 23) | (m << 13);
        }
    } else if (e == 31) {
        f = sign | 0x7F800000u | (m << 13);
    } else {
        f = sign | (static_cast<uint32_t>(e + 112) << 23) | (m << 13);
    }
    float value;
    memcpy(&value, &f, sizeof value);
    return value;
}

static void SetNumber(RValue* value, double number) {
    value->val = number;
    value->kind = VALUE_NUMBER;
}

IBuffer::IBuffer(int32_t size, eBuffer_Format format, int32_t alignment) {
    RValue_SetUndefined(&m_Scratch);
    m_Type = format;
    m_Alignment = BufferAlignment(alignment);
    m_Size = size > 0 ? size : 0;
    m_AllocSize = static_cast<uint32_t>(m_Size) + static_cast<uint32_t>(m_Alignment);
    m_pAllocation = static_cast<uint8_t*>(MemoryManager::Alloc(m_AllocSize, __FILE__, __LINE__, true));
    m_pData = AlignUp(m_pAllocation, m_Alignment);
}

IBuffer::~IBuffer() {
    FREE_RValue(&m_Scratch);
    if (m_OwnsMemory) MemoryManager::Free(m_pAllocation);
}

int32_t IBuffer::SizeOf(eBuffer_Type type) {
    return (type >= eBuffer_U8 && type <= eBuffer_U64) ? kSizeOfType[type] : 0;
}

void IBuffer::AlignCursor() {
    int64_t mask = m_Alignment - 1;
    int64_t aligned = ((static_cast<int64_t>(m_Tell) + m_WrapOffset + mask) & ~mask) - m_WrapOffset;
    m_Tell = aligned > INT32_MAX ? INT32_MAX : static_cast<int32_t>(aligned);
}

int IBuffer::Resize(int32_t size) {
    // While sounds read the bytes in place (the use count), the memory must not move or go: the
    // size stays as it is.
    if (m_RefCount > 0) return m_Size;
    if (size < 0) size = 0;  // a negative size is refused as an empty buffer
    uint32_t allocSize = static_cast<uint32_t>(size) + static_cast<uint32_t>(m_Alignment);
    uint8_t* allocation = static_cast<uint8_t*>(MemoryManager::Alloc(allocSize, __FILE__, __LINE__, false));
    uint8_t* data = AlignUp(allocation, m_Alignment);
    int32_t kept = size < m_Size ? size : m_Size;
    if (kept > 0) memcpy(data, m_pData, static_cast<size_t>(kept));
    memset(data + kept, 0, static_cast<size_t>(size - kept));
    if (m_OwnsMemory) MemoryManager::Free(m_pAllocation);
    m_OwnsMemory = true;
    m_pAllocation = allocation;
    m_AllocSize = allocSize;
    m_pData = data;
    m_Size = size;
    if (m_Tell >= m_Size) {
        m_Tell = 0;
        m_WrapOffset = 0;
    }
    int32_t used = m_UsedSize > m_Tell ? m_UsedSize : m_Tell;
    m_UsedSize = used < m_Size ? used : m_Size;
    return m_Size;
}

int IBuffer::Write(eBuffer_Type type, RValue* value) {
    AlignCursor();
    if (m_Tell >= m_Size && m_Type != eBuffer_Format_Grow) return -2;
    if (type < eBuffer_U8 || type > eBuffer_Text) return -1;

    uint8_t bytes[8];
    const uint8_t* source = bytes;
    int64_t n = SizeOf(type);
    switch (type) {
        case eBuffer_U8:
        case eBuffer_S8:
            bytes[0] = static_cast<uint8_t>(ZVGetInt32(value, 0));
            break;
        case eBuffer_U16: {
            uint16_t v = static_cast<uint16_t>(ZVGetUint32(value, 0));
            memcpy(bytes, &v, 2);
            break;
        }
        case eBuffer_S16: {
            uint16_t v = static_cast<uint16_t>(ZVGetInt32(value, 0));
            memcpy(bytes, &v, 2);
            break;
        }
        case eBuffer_U32: {
            uint32_t v = ZVGetUint32(value, 0);
            memcpy(bytes, &v, 4);
            break;
        }
        case eBuffer_S32: {
            int32_t v = ZVGetInt32(value, 0);
            memcpy(bytes, &v, 4);
            break;
        }
        case eBuffer_F16: {
            uint16_t v = HalfFromFloat(static_cast<float>(ZVGetReal(value, 0)));
            memcpy(bytes, &v, 2);
            break;
        }
        case eBuffer_F32: {
            float v = ZVGetFloat(value, 0);
            memcpy(bytes, &v, 4);
            break;
        }
        case eBuffer_F64: {
            double v = ZVGetReal(value, 0);
            memcpy(bytes, &v, 8);
            break;
        }
        case eBuffer_Bool:
            bytes[0] = ZVGetBool(value, 0) ? 1 : 0;
            break;
        case eBuffer_U64: {
            int64_t v = INT64_RValue(value);
            memcpy(bytes, &v, 8);
            break;
        }
        case eBuffer_String:
        case eBuffer_Text: {
            const char* text = ZVGetString(value, 0);
            if (text == nullptr) return -1;
            source = reinterpret_cast<const uint8_t*>(text);
            n = static_cast<int64_t>(strlen(text)) + (type == eBuffer_String ? 1 : 0);
            break;
        }
    }

    int64_t end = static_cast<int64_t>(m_Tell) + n;
    if (end > m_Size) {
        if (m_Type != eBuffer_Format_Grow) return -2;
        int64_t grown = m_Size == 0 ? 4 : m_Size;
        while (grown < end) grown *= 2;
        if (grown > INT32_MAX) return -2;
        if (Resize(static_cast<int32_t>(grown)) < end) return -2;  // in use: it cannot grow
    }
    memcpy(m_pData + m_Tell, source, static_cast<size_t>(n));
    m_Tell = static_cast<int32_t>(end);
    int32_t used = m_UsedSize > m_Tell ? m_UsedSize : m_Tell;
    m_UsedSize = used < m_Size ? used : m_Size;
    return 0;
}

int IBuffer::Write(const char* text) {
    ZVConstString(&m_Scratch, text != nullptr ? text : "\x04");
    int result = Write(eBuffer_String, &m_Scratch);
    FREE_RValue(&m_Scratch);
    RValue_SetUndefined(&m_Scratch);
    return result;
}

int IBuffer::Read(eBuffer_Type type, RValue* value) {
    SetNumber(value, 0);
    AlignCursor();
    if (m_Tell < 0 || m_Tell >= m_Size) {
        SetNumber(value, -3);
        return -1;
    }
    if (type < eBuffer_U8 || type > eBuffer_Text) return -1;
    const uint8_t* at = m_pData + m_Tell;

    if (type == eBuffer_String || type == eBuffer_Text) {
        // Up to the first zero byte or the end of the block; the cursor passes the terminator.
        size_t room = static_cast<size_t>(m_Size - m_Tell);
        size_t n = ZVstrnlen(reinterpret_cast<const char*>(at), room);
        char* text = static_cast<char*>(ZVAlloc(n + 1));
        memcpy(text, at, n);
        text[n] = '\0';
        ZVSetString(value, text);
        ZVFree(text);
        m_Tell += static_cast<int32_t>(n) + 1;
        return 0;
    }

    int32_t n = SizeOf(type);
    if (static_cast<int64_t>(m_Tell) + n > m_Size) {
        SetNumber(value, -3);
        return -1;
    }
    m_Tell += n;
    switch (type) {
        case eBuffer_U8:
        case eBuffer_Bool:
            value->val32 = at[0];
            value->kind = VALUE_INT32;
            break;
        case eBuffer_S8:
            value->val32 = static_cast<int8_t>(at[0]);
            value->kind = VALUE_INT32;
            break;
        case eBuffer_U16:
        case eBuffer_S16: {
            uint16_t v;
            memcpy(&v, at, 2);
            value->val32 = type == eBuffer_U16 ? static_cast<int32_t>(v) : static_cast<int16_t>(v);
            value->kind = VALUE_INT32;
            break;
        }
        case eBuffer_U32: {
            uint32_t v;
            memcpy(&v, at, 4);
            value->val64 = v;
            value->kind = VALUE_INT64;
            break;
        }
        case eBuffer_S32: {
            int32_t v;
            memcpy(&v, at, 4);
            value->val32 = v;
            value->kind = VALUE_INT32;
            break;
        }
        case eBuffer_F16: {
            uint16_t v;
            memcpy(&v, at, 2);
            SetNumber(value, HalfToFloat(v));
            break;
        }
        case eBuffer_F32: {
            float v;
            memcpy(&v, at, 4);
            SetNumber(value, v);
            break;
        }
        case eBuffer_F64: {
            double v;
            memcpy(&v, at, 8);
            SetNumber(value, v);
            break;
        }
        case eBuffer_U64: {
            int64_t v;
            memcpy(&v, at, 8);
            value->val64 = v;
            value->kind = VALUE_INT64;
            break;
        }
        default:
            break;
    }
    return 0;
}

char* IBuffer::ReadString() {
    char* text = nullptr;
    if (Read(eBuffer_String, &m_Scratch) == 0 && m_Scratch.Kind() == VALUE_STRING) {
        text = ZVStrDup(RefString_Text(m_Scratch.pRefString));
    }
    FREE_RValue(&m_Scratch);
    RValue_SetUndefined(&m_Scratch);
    return text;
}

int IBuffer::Seek(eBuffer_Seek base, int32_t offset) {
    switch (base) {
        case eBuffer_Start:
            m_Tell = offset > 0 ? offset : 0;
            m_WrapOffset = 0;
            break;
        case eBuffer_End: {
            int64_t position = static_cast<int64_t>(m_Size) - (offset > 0 ? offset : 0);
            m_Tell = position > 0 ? static_cast<int32_t>(position) : 0;
            m_WrapOffset = 0;
            break;
        }
        case eBuffer_Relative: {
            int64_t position = static_cast<int64_t>(m_Tell) + offset;
            if (position < 0) position = 0;
            m_Tell = position > INT32_MAX ? INT32_MAX : static_cast<int32_t>(position);
            break;
        }
        default:
            break;
    }
    return m_Tell;
}
