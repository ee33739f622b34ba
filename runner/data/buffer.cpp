/*
 * Keeps typed values and raw bytes in one block of memory behind a moving cursor. A typed write
 * aligns the cursor, encodes the value and stores its bytes; a typed read does the reverse, while
 * Peek, Poke, Fill and the copies take offsets instead. The format decides what happens at the end
 * of the block: a growing one is enlarged through Resize, a wrapping one carries on at its start,
 * others refuse or cut. PutBytes and GetBytes check no bounds in a block that does not wrap, so
 * callers settle the range first. Resize replaces the memory, so pointers into it must be fetched
 * again afterwards.
 */
#include "runner/data/buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/ref_string.h"
#include "runner/platform/memory_manager.h"

namespace {

// Indexed by eBuffer_Type. The string entry is 0 because its length comes from the value, and
// SizeOf checks the range before it looks here.
constexpr int32_t kSizeOfType[] = {0, 1, 1, 2, 2, 4, 4, 2, 4, 8, 1, 0, 8};

bool KnownType(eBuffer_Type type) {
    return type >= eBuffer_U8 && type <= eBuffer_Text;
}

bool IsText(eBuffer_Type type) {
    return type == eBuffer_String || type == eBuffer_Text;
}

// A requested alignment keeps its low nine bits and is rounded up to a power of two, so
// 512 and 1024 give 1 while 300 gives 512.
int32_t BufferAlignment(int32_t requested) {
    // The result must be a power of two, since AlignUp and AlignCursor build bit masks from it.
    // Zero gives 1, which means no alignment.
    uint32_t a = static_cast<uint32_t>(requested) & 511u;
    uint32_t alignment = 1;
    while (alignment < a) alignment <<= 1;
    return static_cast<int32_t>(alignment);
}

// Adding the mask and clearing the low bits gives the next multiple: 0x1003 aligned to 16 becomes
// 0x1010. The block moves by at most alignment - 1 bytes, which the allocations leave room for.
uint8_t* AlignUp(uint8_t* block, int32_t alignment) {
    uintptr_t address = reinterpret_cast<uintptr_t>(block);
    uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
    return reinterpret_cast<uint8_t*>((address + mask) & ~mask);
}

// The remainder brought into 0 to m - 1 for a positive m, so positions before the start count back
// from the end: Mod(-3, 10) is 7, where % alone gives -3.
int64_t Mod(int64_t a, int64_t m) {
    int64_t r = a % m;
    return r < 0 ? r + m : r;
}

int32_t ClampToInt32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

// Like the two setters below, this overwrites the cell without releasing what it held, so a string
// in it has to be freed beforehand.
void SetNumber(RValue* value, double number) {
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
}

void SetInt32(RValue* value, int32_t number) {
    // The 64-bit field is cleared first so that no old bits remain beside the 32-bit number.
    value->val64 = 0;
    value->val32 = number;
    value->flags = 0;
    value->kind = VALUE_INT32;
}

void SetInt64(RValue* value, int64_t number) {
    value->val64 = number;
    value->flags = 0;
    value->kind = VALUE_INT64;
}

// One value encoded for a type: fixed-size types in `bytes`, texts pointing at the value's text.
struct Encoded {
    uint8_t bytes[8];
    // This points into the object itself, so a copied Encoded would still refer to the bytes of
    // the first one; it is passed by reference. For a text it holds only as long as the value's
    // text does.
    const uint8_t* data = bytes;
    int64_t size = 0;
};

// Encodes the value by the type table; false for an unknown type or a string with no text.
// The fill encodes every integer type through ZVGetInt32.
bool Encode(eBuffer_Type type, RValue* value, Encoded& out, bool integersAsInt32 = false) {
    // The flag changes only U16 and U32: the other integer types up to 32 bits use ZVGetInt32
    // either way, and U64 goes through INT64_RValue. Numbers are stored in the machine's own byte
    // order, which Load reads back.
    if (!KnownType(type)) return false;
    out.size = IBuffer::SizeOf(type);
    uint8_t* b = out.bytes;
    auto put = [b](const void* v, size_t n) { memcpy(b, v, n); };
    switch (type) {
        case eBuffer_U8:
        case eBuffer_S8:
            b[0] = static_cast<uint8_t>(ZVGetInt32(value, 0));
            break;
        case eBuffer_U16: {
            auto v = static_cast<uint16_t>(integersAsInt32 ? static_cast<uint32_t>(ZVGetInt32(value, 0))
                                                           : ZVGetUint32(value, 0));
            put(&v, 2);
            break;
        }
        case eBuffer_S16: {
            auto v = static_cast<uint16_t>(ZVGetInt32(value, 0));
            put(&v, 2);
            break;
        }
        case eBuffer_U32: {
            uint32_t v =
                integersAsInt32 ? static_cast<uint32_t>(ZVGetInt32(value, 0)) : ZVGetUint32(value, 0);
            put(&v, 4);
            break;
        }
        case eBuffer_S32: {
            int32_t v = ZVGetInt32(value, 0);
            put(&v, 4);
            break;
        }
        case eBuffer_F16: {
            // The value is narrowed to a float first, because the half conversion works on the bit
            // pattern of a float.
            float f = static_cast<float>(ZVGetReal(value, 0));
            uint32_t bits;
            memcpy(&bits, &f, 4);
            uint16_t v = half_from_float(bits);
            put(&v, 2);
            break;
        }
        case eBuffer_F32: {
            float v = ZVGetFloat(value, 0);
            put(&v, 4);
            break;
        }
        case eBuffer_F64: {
            double v = ZVGetReal(value, 0);
            put(&v, 8);
            break;
        }
        case eBuffer_Bool:
            b[0] = ZVGetBool(value, 0) ? 1 : 0;
            break;
        case eBuffer_U64: {
            int64_t v = INT64_RValue(value);
            put(&v, 8);
            break;
        }
        case eBuffer_String:
        case eBuffer_Text: {
            const char* text = ZVGetString(value, 0);
            if (text == nullptr) return false;
            out.data = reinterpret_cast<const uint8_t*>(text);
            // A string counts its terminator and a text does not: "abc" takes 4 bytes as
            // eBuffer_String and 3 as eBuffer_Text.
            out.size = static_cast<int64_t>(strlen(text)) + (type == eBuffer_String ? 1 : 0);
            break;
        }
    }
    return true;
}

// The bytes at `at` as a value of a fixed-size type.
template <typename T>
T Load(const uint8_t* at) {
    // Copied rather than read through a T pointer, because the position in the block need not be
    // aligned for T.
    T v;
    memcpy(&v, at, sizeof(v));
    return v;
}

// Converts the bytes of a fixed-size type into the value (the type table's read column).
void Decode(eBuffer_Type type, const uint8_t* at, RValue* value) {
    switch (type) {
        case eBuffer_U8:
        case eBuffer_Bool:
            SetInt32(value, at[0]);
            break;
        case eBuffer_S8:
            SetInt32(value, static_cast<int8_t>(at[0]));
            break;
        case eBuffer_U16:
            SetInt32(value, Load<uint16_t>(at));
            break;
        case eBuffer_S16:
            SetInt32(value, Load<int16_t>(at));
            break;
        case eBuffer_U32:
            // An unsigned 32-bit number may not fit an int32 cell, so it is widened: four 0xFF
            // bytes read as 4294967295 here and as -1 for S32.
            SetInt64(value, Load<uint32_t>(at));
            break;
        case eBuffer_S32:
            SetInt32(value, Load<int32_t>(at));
            break;
        case eBuffer_F16: {
            uint32_t bits = half_to_float(Load<uint16_t>(at));
            float f;
            memcpy(&f, &bits, 4);
            SetNumber(value, f);
            break;
        }
        case eBuffer_F32:
            SetNumber(value, Load<float>(at));
            break;
        case eBuffer_F64:
            SetNumber(value, Load<double>(at));
            break;
        case eBuffer_U64:
            SetInt64(value, Load<int64_t>(at));
            break;
        default:
            SetNumber(value, 0);
            break;
    }
}

// A new string of the n bytes at `at`.
void SetText(RValue* value, const uint8_t* at, size_t n) {
    // The bytes in the block may have no zero after them, so a terminated copy is made before the
    // string is set.
    char* text = static_cast<char*>(ZVAlloc(n + 1));
    memcpy(text, at, n);
    text[n] = '\0';
    ZVSetString(value, text);
    ZVFree(text);
}

}  // namespace

// Converts the bits of a 32-bit float to a 16-bit one with 5 exponent and 10 mantissa bits. A NaN
// becomes the one pattern 0x7E00 plus sign, and magnitudes from 65536 up (exponent field 143)
// become infinity.
uint16_t half_from_float(uint32_t f) {
    uint32_t sign = (f >> 16) & 0x8000u;
    uint32_t e = (f >> 23) & 0xFFu;
    uint32_t m = f & 0x7FFFFFu;
    if (e == 255 && m != 0) return static_cast<uint16_t>(sign | 0x7E00u);
    if (e >= 143) return static_cast<uint16_t>(sign | 0x7C00u);
    // Bit 12 is the highest mantissa bit that will be dropped; when set, it adds one to the last
    // kept bit, so halves round away from zero.
    uint32_t r = m + ((m & 0x1000u) * 2);
    if (e >= 113) {
        // The rounding carried out of the mantissa, so the exponent goes up by one and the
        // mantissa is zero. 65535 has exponent field 142 and ends as (142 - 111) << 10 = 0x7C00,
        // infinity.
        if (r & 0x800000u) return static_cast<uint16_t>(sign | ((e - 111) << 10));
        return static_cast<uint16_t>(sign | ((e - 112) << 10) | (r >> 13));
    }
    // Too small for a normal half: the implicit leading one is made explicit and shifted down into
    // the mantissa. Field 103 shifts by 23 and leaves 1, the smallest half. Anything lower is a
    // signed zero, and returning early also keeps the shift below the 32 bits of the word.
    uint32_t shift = 126 - e;
    if (shift >= 24) return static_cast<uint16_t>(sign);
    return static_cast<uint16_t>(sign | ((r | 0x800000u) >> shift));
}

uint32_t half_to_float(uint16_t half) {
    uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    int32_t e = (half >> 10) & 0x1F;
    uint32_t m = half & 0x3FFu;
    if (e == 0) {
        if (m == 0) return sign;
        // A subnormal half is a normal float, so the mantissa is shifted until its leading one
        // reaches bit 10 and the exponent drops along with it. 0x0001 takes ten shifts, giving e =
        // -9 and the field -9 + 112 = 103, which is 2 to the power -24.
        e = 1;
        while ((m & 0x400u) == 0) {
            m <<= 1;
            --e;
        }
        m &= 0x3FFu;
        return sign | (static_cast<uint32_t>(e + 112) << 23) | (m << 13);
    }
    // Infinity and NaN keep the highest exponent, and a NaN keeps its mantissa bits. Below, 112 is
    // the difference of the two exponent biases, 127 - 15.
    if (e == 31) return sign | 0x7F800000u | (m << 13);
    return sign | (static_cast<uint32_t>(e + 112) << 23) | (m << 13);
}

// ---------------------------------------------------------------------------------------------
// Construction

IBuffer::IBuffer() {
    // The destructor and ReadString release this cell, so each constructor gives it a valid kind
    // before anything else.
    RValue_SetUndefined(&m_Scratch);
}

IBuffer::IBuffer(int32_t size, eBuffer_Format format, int32_t alignment) {
    RValue_SetUndefined(&m_Scratch);
    m_Type = format;
    m_Alignment = BufferAlignment(alignment);
    m_Size = size > 0 ? size : 0;
    // The extra bytes cover the shift to an aligned start: 10 bytes aligned to 16 allocate 26, and
    // at most 15 of them lie before the data.
    m_AllocSize = static_cast<uint32_t>(m_Size) + static_cast<uint32_t>(m_Alignment);
    m_pAllocation = static_cast<uint8_t*>(MemoryManager::Alloc(m_AllocSize, __FILE__, __LINE__, true));
    if (m_pAllocation == nullptr) {
        // With a size of 0, Read, Peek and Poke stop at their size checks and do not touch the
        // absent block.
        m_Size = 0;
        m_AllocSize = 0;
        return;
    }
    m_pData = AlignUp(m_pAllocation, m_Alignment);
}

// Uses memory made elsewhere, starting at its first byte without any shift, so here the alignment
// governs only cursor offsets. With owns set, the destructor hands the memory to
// MemoryManager::Free, so it has to come from that allocator. Null memory gives size 0.
IBuffer::IBuffer(void* memory, int32_t size, eBuffer_Format format, int32_t alignment, bool owns) {
    RValue_SetUndefined(&m_Scratch);
    m_Type = format;
    m_Alignment = BufferAlignment(alignment);
    m_pAllocation = static_cast<uint8_t*>(memory);
    m_pData = m_pAllocation;
    m_Size = memory != nullptr && size > 0 ? size : 0;
    m_AllocSize = static_cast<uint32_t>(m_Size);
    m_OwnsMemory = owns;
}

// The bytes sit behind the object in the same allocation, so the base is told that it does not own
// them. They must number at least size plus rounded alignment, as NewWithInlineBytes provides; the
// start set by the base is replaced by the aligned one.
Buffer_Standard::Buffer_Standard(uint8_t* bytes, int32_t size, eBuffer_Format format, int32_t alignment)
    : IBuffer(bytes, size, format, alignment, false) {
    // As the allocating constructor lays the block out: the alignment's bytes before the data.
    m_AllocSize = static_cast<uint32_t>(m_Size) + static_cast<uint32_t>(m_Alignment);
    memset(m_pAllocation, 0, m_AllocSize);
    m_pData = AlignUp(m_pAllocation, m_Alignment);
}

Buffer_Standard* Buffer_Standard::NewWithInlineBytes(int32_t size, eBuffer_Format format, int32_t alignment) {
    // Size and alignment are settled exactly as in the constructor, otherwise its memset would run
    // past the block. A later Resize moves the data to memory of its own, and the inline bytes
    // stay idle until the object goes.
    size_t bytes = static_cast<size_t>(size > 0 ? size : 0) + static_cast<size_t>(BufferAlignment(alignment));
    auto* block = static_cast<uint8_t*>(::operator new(sizeof(Buffer_Standard) + bytes));
    return ::new (block) Buffer_Standard(block + sizeof(Buffer_Standard), size, format, alignment);
}

IBuffer::~IBuffer() {
    FREE_RValue(&m_Scratch);
    if (m_OwnsMemory) MemoryManager::Free(m_pAllocation);
}

int32_t IBuffer::SizeOf(eBuffer_Type type) {
    return (type >= eBuffer_U8 && type <= eBuffer_U64) ? kSizeOfType[type] : 0;
}

// Rounds up to a power of two from 1 to 1024: 300 gives 512 and 2000 gives 1024. Unlike
// BufferAlignment it masks nothing, so 512 stays 512.
int32_t IBuffer::GetPOW2Alignment(int32_t alignment) {
    int32_t result = 1;
    while (result < alignment && result < 1024) result <<= 1;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Cursor rules

void IBuffer::RaiseUsed(int64_t end) {
    // The used size only rises here and stops at the block's size; Resize is what can lower it.
    int64_t used = std::max<int64_t>(m_UsedSize, end);
    m_UsedSize = static_cast<int32_t>(std::min<int64_t>(used, m_Size));
}

void IBuffer::AdvanceWrapOffset(int64_t laps) {
    // Alignment in a wrapping block is reckoned as if the block were repeated end to end, and the
    // offset tells how far the current lap starts from an aligned place. With size 10 and
    // alignment 4 each lap adds 2. Laps may be negative, which Mod brings back into range.
    if (m_Alignment <= 1) return;
    m_WrapOffset = static_cast<int32_t>(Mod(m_WrapOffset + laps * (m_Size % m_Alignment), m_Alignment));
}

void IBuffer::AlignCursor() {
    // Aligns the position within the repeated layout, then takes the offset off again. With
    // alignment 4 and offset 2, cursor 0 moves to 2, since 2 + 2 is a multiple of 4.
    int64_t mask = m_Alignment - 1;
    int64_t aligned = ((static_cast<int64_t>(m_Tell) + m_WrapOffset + mask) & ~mask) - m_WrapOffset;
    m_Tell = ClampToInt32(aligned);
}

void IBuffer::WrapCursor() {
    // Run after AlignCursor, which may push the cursor over the end: size 10, alignment 4 and
    // cursor 9 align to 12, then wrap to 2 with a wrap offset of 2. The laps are taken before the
    // cursor is reduced.
    if (!Wraps() || m_Size <= 0 || m_Tell < m_Size) return;
    int64_t laps = m_Tell / m_Size;
    m_Tell = static_cast<int32_t>(m_Tell % m_Size);
    AdvanceWrapOffset(laps);
}

void IBuffer::PutBytes(int64_t position, const uint8_t* bytes, int64_t n) {
    if (n <= 0) return;
    // No bounds are checked or size enlarged here; the caller has made sure that the range lies
    // inside the block.
    if (!Wraps()) {
        memmove(m_pData + position, bytes, static_cast<size_t>(n));
        RaiseUsed(position + n);
        return;
    }
    // The write is split at the end of the block and goes on at 0, so bytes beyond one full lap
    // overwrite the first ones. The size must not be 0, as Mod divides by it.
    int64_t at = Mod(position, m_Size);
    while (n > 0) {
        int64_t piece = std::min<int64_t>(n, m_Size - at);
        memmove(m_pData + at, bytes, static_cast<size_t>(piece));
        RaiseUsed(at + piece);
        bytes += piece;
        n -= piece;
        at = 0;
    }
}

void IBuffer::GetBytes(int64_t position, uint8_t* bytes, int64_t n) const {
    // The counterpart of PutBytes with the same demands on the caller: a range inside a plain
    // block, or a size above 0 in a wrapping one.
    if (!Wraps()) {
        memcpy(bytes, m_pData + position, static_cast<size_t>(n));
        return;
    }
    int64_t at = Mod(position, m_Size);
    while (n > 0) {
        int64_t piece = std::min<int64_t>(n, m_Size - at);
        memcpy(bytes, m_pData + at, static_cast<size_t>(piece));
        bytes += piece;
        n -= piece;
        at = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Typed access

namespace {
// The bytes of a plain number as a fixed-size numeric type, converted as Encode converts it; 0
// for the types the fast path leaves to Encode.
inline int32_t EncodeNumber(eBuffer_Type type, double number, uint8_t* out) {
    switch (type) {
        case eBuffer_F32: {
            auto v = static_cast<float>(number);
            memcpy(out, &v, 4);
            return 4;
        }
        case eBuffer_F64:
            memcpy(out, &number, 8);
            return 8;
        case eBuffer_S32: {
            int32_t v = ZVLow32OfTrunc(number);
            memcpy(out, &v, 4);
            return 4;
        }
        case eBuffer_U32: {
            uint32_t v = ZVTruncToUint32(number);
            memcpy(out, &v, 4);
            return 4;
        }
        case eBuffer_U8:
        case eBuffer_S8:
            out[0] = static_cast<uint8_t>(ZVLow32OfTrunc(number));
            return 1;
        // Other types, texts among them, make Write take its general path.
        default:
            return 0;
    }
}
}  // namespace

int IBuffer::Write(eBuffer_Type type, RValue* value) {
    // The common case first: a plain number of a fixed-size type with room at the aligned cursor
    // of a block that does not wrap.
    if (value->Kind() == VALUE_NUMBER && m_Type != eBuffer_Format_Wrap && m_Tell >= 0) {
        // The aligned position stays in a local until the value is known to fit. Otherwise the
        // general path starts from the untouched cursor, and that is where a growing block is
        // enlarged.
        int64_t mask = m_Alignment - 1;
        int64_t at = ((static_cast<int64_t>(m_Tell) + m_WrapOffset + mask) & ~mask) - m_WrapOffset;
        uint8_t bytes[8];
        int32_t n = EncodeNumber(type, value->val, bytes);
        if (n > 0 && at + n <= m_Size) {
            memcpy(m_pData + at, bytes, static_cast<size_t>(n));
            m_Tell = static_cast<int32_t>(at + n);
            if (m_Tell > m_UsedSize) m_UsedSize = m_Tell;
            return BUFFER_OK;
        }
    }
    // Alignment comes before wrapping because it can cross the end, and both come before the room
    // check. The cursor keeps its aligned place even when the write is then refused.
    AlignCursor();
    WrapCursor();
    if (m_Tell < 0) m_Tell = 0;
    if (m_Tell >= m_Size && m_Type != eBuffer_Format_Grow) return BUFFER_NO_ROOM;
    Encoded encoded;
    if (!Encode(type, value, encoded)) return BUFFER_BAD_TYPE;
    int64_t n = encoded.size;

    int64_t end = static_cast<int64_t>(m_Tell) + n;
    if (end > m_Size) {
        if (m_Type == eBuffer_Format_Grow) {
            // Doubling keeps repeated small writes from reallocating each time: size 4 with an end
            // of 13 goes to 8, then 16. The sum is 64-bit, so a size over INT32_MAX is seen and
            // refused. Resize answers the old size when it cannot comply, which the comparison
            // catches.
            int64_t grown = m_Size == 0 ? 4 : m_Size;
            while (grown < end) grown *= 2;
            if (grown > INT32_MAX || Resize(static_cast<int32_t>(grown)) != grown) return BUFFER_NO_ROOM;
        } else if (!Wraps()) {
            return BUFFER_NO_ROOM;
        }
    }
    PutBytes(m_Tell, encoded.data, n);
    if (Wraps()) {
        // A text longer than the block can pass the end more than once, so the laps come from a
        // division: cursor 8 plus 15 bytes in a block of 10 is 23, which gives cursor 3 and two
        // laps.
        int64_t cursor = m_Tell + n;
        m_Tell = static_cast<int32_t>(cursor % m_Size);
        AdvanceWrapOffset(cursor / m_Size);
    } else {
        m_Tell = static_cast<int32_t>(end);
    }
    RaiseUsed(m_Tell);
    return BUFFER_OK;
}

int IBuffer::Read(eBuffer_Type type, RValue* value) {
    // The value has a defined content on every return: 0 for an unknown type, BUFFER_PAST_END when
    // the cursor or a fixed-size value lies past the end.
    SetNumber(value, 0);
    AlignCursor();
    WrapCursor();
    if (m_Tell < 0 || m_Tell >= m_Size) {
        SetNumber(value, BUFFER_PAST_END);
        return BUFFER_BAD_TYPE;
    }
    if (!KnownType(type)) return BUFFER_BAD_TYPE;
    const uint8_t* at = m_pData + m_Tell;

    if (IsText(type)) {
        // Up to the first zero byte or the end of the block; the cursor passes the terminator.
        size_t room = static_cast<size_t>(m_Size - m_Tell);
        size_t n = ZVstrnlen(reinterpret_cast<const char*>(at), room);
        SetText(value, at, n);
        // The step is taken even if the block ended without a zero byte, so the cursor may land
        // one past the size. The next typed read wraps it or reports the end. A text is not
        // continued at the start of a wrapping block.
        m_Tell += static_cast<int32_t>(n) + 1;
        return BUFFER_OK;
    }

    int32_t n = SizeOf(type);
    uint8_t bytes[8];
    if (static_cast<int64_t>(m_Tell) + n > m_Size) {
        if (!Wraps()) {
            SetNumber(value, BUFFER_PAST_END);
            return BUFFER_BAD_TYPE;
        }
        // A value across the end is gathered from both sides: in a block of 10 without alignment,
        // four bytes at cursor 8 come from 8, 9, 0 and 1, and the cursor becomes 2.
        GetBytes(m_Tell, bytes, n);
        at = bytes;
    }
    int64_t cursor = static_cast<int64_t>(m_Tell) + n;
    if (Wraps()) {
        m_Tell = static_cast<int32_t>(cursor % m_Size);
        AdvanceWrapOffset(cursor / m_Size);
    } else {
        m_Tell = static_cast<int32_t>(cursor);
    }
    Decode(type, at, value);
    return BUFFER_OK;
}

void IBuffer::Peek(int32_t offset, eBuffer_Type type, RValue* value) {
    // Reads at the offset as given, without alignment or any use of the cursor. A negative offset
    // or a fixed-size value that does not fit leaves the caller's value as it was, while an
    // unknown type sets 0.
    if (offset < 0 || m_Size <= 0) return;
    int64_t at = offset;
    if (Wraps()) {
        at %= m_Size;
    } else if (at > static_cast<int64_t>(m_Size) - SizeOf(type)) {
        return;
    }
    if (!KnownType(type)) {
        SetNumber(value, 0);
        return;
    }
    if (IsText(type)) {
        size_t room = static_cast<size_t>(m_Size - at);
        const uint8_t* start = m_pData + at;
        SetText(value, start, ZVstrnlen(reinterpret_cast<const char*>(start), room));
        return;
    }
    uint8_t bytes[8];
    GetBytes(at, bytes, SizeOf(type));
    Decode(type, bytes, value);
}

// Overwrites at a fixed offset without moving the cursor. In a block that does not wrap, the whole
// value must fit, terminator of a string included, or nothing is written; even a growing block is
// not enlarged.
void IBuffer::Poke(int32_t offset, eBuffer_Type type, RValue* value) {
    if (offset < 0 || m_Size <= 0) return;
    Encoded encoded;
    if (!Encode(type, value, encoded)) return;
    int64_t at = offset;
    if (Wraps()) {
        at %= m_Size;
    } else if (at > static_cast<int64_t>(m_Size) - encoded.size) {
        return;
    }
    // Cutting the text to one lap keeps its first bytes, which the rest would otherwise overwrite.
    if (Wraps() && encoded.size > m_Size) encoded.size = m_Size;  // a text longer than the block
    PutBytes(at, encoded.data, encoded.size);
}

int IBuffer::WriteArray(eBuffer_Type type, const unsigned char* bytes, int32_t count) {
    if (type != eBuffer_U8) return BUFFER_NOT_U8;
    if (count <= 0 || bytes == nullptr) return BUFFER_OK;
    if (m_Tell < 0) m_Tell = 0;
    int64_t end = static_cast<int64_t>(m_Tell) + count;
    if (m_Type == eBuffer_Format_Grow && end > m_Size) {
        // Grows to at least double, while the raw write below enlarges only to the exact end;
        // asking first spares a run of array writes a reallocation each. Size 100 with an end of
        // 120 becomes 200.
        int64_t grown = std::max<int64_t>(2LL * m_Size, end);
        if (grown > INT32_MAX || Resize(static_cast<int32_t>(grown)) != grown) return BUFFER_NO_ROOM;
    }
    Write(static_cast<const void*>(bytes), 1, static_cast<size_t>(count));
    return BUFFER_OK;
}

// ---------------------------------------------------------------------------------------------
// Cursor, size and raw transfer

int IBuffer::Seek(eBuffer_Seek base, int32_t offset) {
    switch (base) {
        case eBuffer_Start:
            // The position may lie beyond the size: a growing block is enlarged by the next write
            // there, and other blocks settle it when they are next used.
            m_Tell = offset > 0 ? offset : 0;
            m_WrapOffset = 0;
            break;
        case eBuffer_End: {
            // The offset counts back from the end, so 4 in a block of 100 gives 96. A negative one
            // stays at the end, and one larger than the block gives 0.
            int64_t position = static_cast<int64_t>(m_Size) - (offset > 0 ? offset : 0);
            m_Tell = position > 0 ? static_cast<int32_t>(position) : 0;
            m_WrapOffset = 0;
            break;
        }
        case eBuffer_Relative: {
            int64_t position = static_cast<int64_t>(m_Tell) + offset;
            if (Wraps() && m_Size > 0) {
                // Each lap across either end moves the wrap offset, so alignment stays
                // continuous as if the block were repeated end to end.
                int64_t laps = position >= 0 ? position / m_Size : -((-position + m_Size - 1) / m_Size);
                position -= laps * m_Size;
                AdvanceWrapOffset(laps);
            } else if (position < 0) {
                position = 0;
            }
            m_Tell = ClampToInt32(position);
            break;
        }
        default:
            break;
    }
    return m_Tell;
}

int IBuffer::Resize(int32_t size) {
    // While sounds read the bytes in place (the use count), the memory must not move or go: the
    // size stays as it is.
    if (m_RefCount > 0) return m_Size;
    // Each refusal answers the unchanged size, so callers compare the result with the size they
    // asked for.
    if (size < 0) return m_Size;
    uint32_t allocSize = static_cast<uint32_t>(size) + static_cast<uint32_t>(m_Alignment);
    // The new block is made before the old one is given up, so a failed allocation leaves the
    // buffer as it was. Its address differs, so the aligned start is computed anew.
    auto* allocation = static_cast<uint8_t*>(MemoryManager::Alloc(allocSize, __FILE__, __LINE__, false));
    if (allocation == nullptr) return m_Size;
    uint8_t* data = AlignUp(allocation, m_Alignment);
    int32_t kept = size < m_Size ? size : m_Size;
    if (kept > 0) memcpy(data, m_pData, static_cast<size_t>(kept));
    // Only the part beyond the kept bytes is cleared; when shrinking, its length is 0.
    memset(data + kept, 0, static_cast<size_t>(size - kept));
    // Borrowed or inline memory is left alone. The new block comes from the memory manager, so
    // from here on the buffer owns its memory.
    if (m_OwnsMemory) MemoryManager::Free(m_pAllocation);
    m_OwnsMemory = true;
    m_pAllocation = allocation;
    m_AllocSize = allocSize;
    m_pData = data;
    m_Size = size;
    // A cursor outside the new size restarts at 0, along with its wrap offset. The used size then
    // covers at least the cursor and at most the new size, so shrinking lowers it.
    if (m_Tell >= m_Size) {
        m_Tell = 0;
        m_WrapOffset = 0;
    }
    int32_t used = m_UsedSize > m_Tell ? m_UsedSize : m_Tell;
    m_UsedSize = used < m_Size ? used : m_Size;
    return m_Size;
}

int64_t IBuffer::Write(const void* data, size_t elementSize, size_t count) {
    if (data == nullptr || elementSize == 0 || count == 0) return 0;
    // Tested by division because the product itself could overflow; beyond this line the byte
    // count fits an int32.
    if (count > static_cast<size_t>(INT32_MAX) / elementSize) return 0;
    auto n = static_cast<int64_t>(elementSize * count);
    if (m_Tell < 0) m_Tell = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (Wraps()) {
        if (m_Size <= 0) return 0;
        // Raw transfers do not align the cursor, unlike the typed ones; it is only brought inside
        // the block, as a seek may have left it beyond the end.
        WrapCursor();
        PutBytes(m_Tell, bytes, n);
        int64_t cursor = m_Tell + n;
        m_Tell = static_cast<int32_t>(cursor % m_Size);
        AdvanceWrapOffset(cursor / m_Size);
        return n;
    }
    int64_t end = static_cast<int64_t>(m_Tell) + n;
    if (m_Type == eBuffer_Format_Grow && end > m_Size) {
        if (end > INT32_MAX || Resize(static_cast<int32_t>(end)) != end) return 0;
    }
    if (m_Tell >= m_Size) return 0;
    // A fixed block takes what fits, and the result counts bytes, not elements, so the last
    // element may be cut: three 4-byte elements with 10 bytes of room return 10.
    n = std::min<int64_t>(n, m_Size - m_Tell);
    PutBytes(m_Tell, bytes, n);
    m_Tell += static_cast<int32_t>(n);
    return n;
}

int64_t IBuffer::Read(void* data, size_t elementSize, size_t count) {
    if (data == nullptr || elementSize == 0 || count == 0) return 0;
    if (count > static_cast<size_t>(INT32_MAX) / elementSize) return 0;
    auto n = static_cast<int64_t>(elementSize * count);
    if (m_Tell < 0) m_Tell = 0;
    auto* bytes = static_cast<uint8_t*>(data);
    if (Wraps()) {
        if (m_Size <= 0) return 0;
        WrapCursor();
        // A request longer than the block reads round it again, so the full count is always
        // delivered in a wrapping block.
        GetBytes(m_Tell, bytes, n);
        int64_t cursor = m_Tell + n;
        m_Tell = static_cast<int32_t>(cursor % m_Size);
        AdvanceWrapOffset(cursor / m_Size);
        return n;
    }
    if (m_Tell >= m_Size) return 0;
    // A plain block gives what is left, so a short result tells the caller that the end was
    // reached.
    n = std::min<int64_t>(n, m_Size - m_Tell);
    memcpy(bytes, m_pData + m_Tell, static_cast<size_t>(n));
    m_Tell += static_cast<int32_t>(n);
    return n;
}

int IBuffer::Write(const char* text) {
    // The text lives only for this call: a holder on the stack lends it to the typed write,
    // which copies the bytes.
    if (text == nullptr) text = "\x04";
    RefString holder{text, 1, ZVStringLengthWord(strlen(text)) | kConstantStringBit};
    RValue value;
    value.pRefString = &holder;
    value.flags = 0;
    value.kind = VALUE_STRING;
    return Write(eBuffer_String, &value);
}

char* IBuffer::ReadString() {
    char* text = nullptr;
    if (Read(eBuffer_String, &m_Scratch) == 0 && m_Scratch.Kind() == VALUE_STRING) {
        // The result is a copy of its own, which the caller has to free; it stays null when the
        // read fails.
        text = ZVStrDup(RefString_Text(m_Scratch.pRefString));
    }
    // The cell is released and made undefined again because the typed read overwrites it without
    // freeing a string left there.
    FREE_RValue(&m_Scratch);
    RValue_SetUndefined(&m_Scratch);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Fill and range copies

void IBuffer::Fill(int32_t offset, int32_t size, eBuffer_Type type, RValue* value, int32_t stride,
                   bool zeroGaps) {
    // Repeats one encoded value over a range without using the cursor or growing the block. A
    // negative size means the length of the whole block. A plain block cuts the range at its end,
    // while a wrapping one lets it run on, as PutBytes folds the positions back.
    if (m_Size <= 0) return;
    Encoded encoded;
    if (!Encode(type, value, encoded, true)) return;
    int64_t start = offset;
    int64_t length = size < 0 ? m_Size : size;
    if (Wraps()) {
        start = Mod(start, m_Size);
    } else {
        if (start < 0 || start >= m_Size) return;
        length = std::min<int64_t>(length, m_Size - start);
    }
    // A stride shorter than the value keeps only its first bytes: an S32 with stride 2 writes two
    // bytes each time.
    int64_t element = stride > 0 ? std::min<int64_t>(encoded.size, stride) : encoded.size;
    int64_t end = start + length;
    auto zero = [&](int64_t from, int64_t to) {
        if (!zeroGaps) return;
        static const uint8_t kZeros[256] = {};
        while (from < to) {
            // Zeros go out in pieces of at most 256 bytes, the size of the constant block they are
            // copied from.
            int64_t piece = std::min<int64_t>(to - from, sizeof kZeros);
            PutBytes(from, kZeros, piece);
            from += piece;
        }
    };
    auto alignUp = [this](int64_t p) { return (p + m_Alignment - 1) / m_Alignment * m_Alignment; };

    int64_t position = start;
    // Without a stride the elements sit at aligned offsets, the first included: start 5 with
    // alignment 4 begins at 8, and bytes 5 to 7 are zeroed if gaps are wanted.
    if (stride <= 0 && position % m_Alignment != 0) {
        int64_t next = std::min(alignUp(position), end);
        zero(position, next);
        position = next;
    }
    // Each element occupies at least one byte, so the walk ends.
    while (element > 0 && position + element <= end) {
        PutBytes(position, encoded.data, element);
        int64_t after = position + element;
        // With a stride the element is never longer than it, so the next position is past this
        // element; without one it is the aligned position after it.
        int64_t next = std::min(stride > 0 ? position + stride : alignUp(after), end);
        if (next > after) zero(after, next);
        position = next;
    }
    if (position < end) zero(position, end);  // too short for another element
}

int64_t IBuffer::CopyMemoryToBuffer(IBuffer* destination, const uint8_t* source, int32_t sourceSize,
                                    int32_t sourceOffset, int32_t size, int32_t destinationOffset,
                                    bool allowGrow, bool destinationWraps, bool sourceWraps) {
    // Copies a range into a buffer and returns the destination position after the last byte, or -1
    // when refused. A negative size means the source's full length. A plain source offset is
    // clamped, so 50 in a source of 10 copies its last byte, whereas a plain destination offset
    // past the end is refused.
    if (destination == nullptr || source == nullptr || sourceSize <= 0) return -1;
    int64_t length = size < 0 ? sourceSize : size;
    int64_t s = sourceOffset;
    if (sourceWraps) {
        s = Mod(s, sourceSize);
    } else {
        s = std::clamp<int64_t>(s, 0, sourceSize - 1);
        length = std::min<int64_t>(length, sourceSize - s);
    }
    int64_t d = destinationOffset;
    bool grows = allowGrow && destination->m_Type == eBuffer_Format_Grow;
    if (grows) {
        d = std::max<int64_t>(d, 0);
        if (d + length > INT32_MAX) return -1;
        // Growth goes to exactly the end of the copy. The destination no longer wraps after this,
        // since the whole range now fits.
        if (destination->m_Size < d + length &&
            destination->Resize(static_cast<int32_t>(d + length)) != d + length) {
            return -1;
        }
        destinationWraps = false;
    } else {
        if (destination->m_Size <= 0) return -1;
        if (destinationWraps) {
            d = Mod(d, destination->m_Size);
        } else {
            d = std::max<int64_t>(d, 0);
            if (d >= destination->m_Size) return -1;
            length = std::min<int64_t>(length, destination->m_Size - d);
        }
    }
    // Size and data pointer are read only now, because the Resize above may have replaced both.
    int64_t destinationSize = destination->m_Size;
    uint8_t* out = destination->m_pData;
    if (!sourceWraps && !destinationWraps) {
        // memmove, because both ranges may lie in the same block.
        if (length > 0) memmove(out + d, source + s, static_cast<size_t>(length));
        destination->RaiseUsed(d + length);
        return d + length;
    }
    while (length > 0) {
        // Each piece stops at whichever comes first: the end of the request, the source or the
        // destination. Five bytes to offset 8 of a wrapping block of 10 go as 2 and 3, and the
        // result is 3.
        int64_t piece = std::min({length, sourceSize - s, destinationSize - d});
        memmove(out + d, source + s, static_cast<size_t>(piece));
        destination->RaiseUsed(d + piece);
        length -= piece;
        s += piece;
        d += piece;
        if (s >= sourceSize) s = sourceWraps ? 0 : s;
        if (d >= destinationSize) d = 0;
        if (s >= sourceSize) break;  // a plain source ends here
    }
    return d;
}

int64_t IBuffer::CopyMemoryToMemory(uint8_t* destination, int32_t destinationSize, const uint8_t* source,
                                    int32_t sourceSize, int32_t sourceOffset, int32_t size,
                                    int32_t destinationOffset, bool destinationWraps, bool sourceWraps) {
    if (destination == nullptr || source == nullptr || sourceSize <= 0 || destinationSize <= 0) return -1;
    // The same clamping and splitting as CopyMemoryToBuffer, for bare memory: nothing grows and no
    // used size is kept. A copy ending at the end of a plain destination returns that size, while
    // a wrapping one returns 0.
    int64_t length = size < 0 ? sourceSize : size;
    int64_t s = sourceOffset;
    if (sourceWraps) {
        s = Mod(s, sourceSize);
    } else {
        s = std::clamp<int64_t>(s, 0, sourceSize - 1);
        length = std::min<int64_t>(length, sourceSize - s);
    }
    int64_t d = destinationOffset;
    if (destinationWraps) {
        d = Mod(d, destinationSize);
    } else {
        d = std::max<int64_t>(d, 0);
        if (d >= destinationSize) return -1;
        length = std::min<int64_t>(length, destinationSize - d);
    }
    while (length > 0) {
        int64_t piece = std::min({length, sourceSize - s, destinationSize - d});
        memmove(destination + d, source + s, static_cast<size_t>(piece));
        length -= piece;
        s += piece;
        d += piece;
        if (s >= sourceSize) {
            if (!sourceWraps) break;
            s = 0;
        }
        if (d >= destinationSize && destinationWraps) d = 0;
    }
    return d;
}

int IBuffer::Copy(int32_t sourceOffset, int32_t size, IBuffer* destination, int32_t destinationOffset) {
    if (destination == nullptr) return -1;
    bool allowGrow = destination->m_Type == eBuffer_Format_Grow || destination->m_Size == 0;
    // Whether each side wraps follows from its own format. Neither the source's nor the
    // destination's cursor selects the range; both offsets come from the caller.
    return static_cast<int>(CopyMemoryToBuffer(destination, m_pData, m_Size, sourceOffset, size,
                                               destinationOffset, allowGrow,
                                               destination->m_Type == eBuffer_Format_Wrap, Wraps()));
}

// ---------------------------------------------------------------------------------------------
// Fast buffers

int Buffer_Fast::Write(eBuffer_Type type, RValue* value) {
    // Fast buffers move single bytes without alignment, wrapping or growth. A refused write leaves
    // cursor and data unchanged.
    if (type != eBuffer_U8) return BUFFER_NOT_U8;
    if (m_Tell < 0) m_Tell = 0;
    if (m_Tell >= m_Size) return BUFFER_NO_ROOM;
    if (m_Tell >= m_UsedSize) m_UsedSize = m_Tell + 1;
    m_pData[m_Tell++] = static_cast<uint8_t>(ZVGetInt32(value, 0));
    return BUFFER_OK;
}

int Buffer_Fast::Read(eBuffer_Type type, RValue* value) {
    // The value is 0 whenever the read is refused. A byte comes back as a plain number here, where
    // the general read gives an int32.
    SetNumber(value, 0);
    if (type != eBuffer_U8) return BUFFER_NOT_U8;
    if (m_Tell < 0 || m_Tell >= m_Size) return BUFFER_NO_ROOM;
    SetNumber(value, m_pData[m_Tell++]);
    return BUFFER_OK;
}

void Buffer_Fast::Peek(int32_t offset, eBuffer_Type type, RValue* value) {
    // The value is always set, to 0 outside the block or for another type, while the general Peek
    // may leave it untouched.
    bool inside = type == eBuffer_U8 && offset >= 0 && offset < m_Size;
    SetNumber(value, inside ? m_pData[offset] : 0);
}

void Buffer_Fast::Poke(int32_t offset, eBuffer_Type type, RValue* value) {
    if (type != eBuffer_U8 || offset < 0 || offset >= m_Size) return;
    m_pData[offset] = static_cast<uint8_t>(ZVGetInt32(value, 0));
    RaiseUsed(static_cast<int64_t>(offset) + 1);
}

void Buffer_WriteInteger(IBuffer* buffer, eBuffer_Type type, int32_t value) {
    RValue cell{};
    // A double holds each int32 exactly, and a plain number lets Write take its short path.
    cell.val = value;
    cell.kind = VALUE_NUMBER;
    buffer->Write(type, &cell);
}

bool Buffer_ReadInteger(IBuffer* buffer, eBuffer_Type type, int32_t* value) {
    RValue cell{};
    cell.kind = VALUE_UNDEFINED;
    // On failure the caller's integer is left as it was.
    if (buffer->Read(type, &cell) != BUFFER_OK) return false;
    // Reads give int32 or int64 cells.
    int64_t integer = cell.Kind() == VALUE_INT32   ? cell.val32
                      : cell.Kind() == VALUE_INT64 ? cell.val64
                                                   : static_cast<int64_t>(cell.val);
    *value = static_cast<int32_t>(integer);
    return true;
}
