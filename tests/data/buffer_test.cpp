/*
 * Pins down how a byte buffer stores script values and gives them back in each of its formats:
 * fixed refuses a typed value that does not fit, grow enlarges its block, wrap carries on at the
 * start, and fast takes single bytes. The tests act on small buffers and then look straight at the
 * block, the cursor m_Tell and the high-water mark m_UsedSize. Typed reads and writes in the
 * standard buffer first round the cursor up to the alignment and then move it past the value,
 * while Peek and Poke use the offset they are given and leave the cursor alone. Result codes are
 * compared as well, since reads and writes report the same trouble with different numbers.
 */
#include "runner/data/buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/script_runtime.h"

namespace {

// Copies the half-open range from..to out of the block without moving the cursor. Nothing is
// checked, so to must not exceed m_Size.
std::vector<uint8_t> Bytes(const IBuffer& buffer, int32_t from, int32_t to) {
    return std::vector<uint8_t>(buffer.m_pData + from, buffer.m_pData + to);
}

// Sets the 64-bit field and the kind by hand, so the number reaches the buffer as an integer and
// not as a double.
ZVRValue Int64(int64_t n) {
    ZVRValue value;
    value.val64 = n;
    value.kind = VALUE_INT64;
    return value;
}

// Sets value, flags and kind together, because an RValue declared without an initializer may not
// hold a usable kind yet.
void SetNumberForTest(RValue* value, double number) {
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
}

class BufferTest : public ScriptRuntimeTest {};

TEST_F(BufferTest, AlignmentRounding) {
    struct Case {
        int32_t requested;
        int32_t alignment;
    };
    // The results fit taking the request modulo 512 and rounding that up to a power of two, with 0
    // giving 1: 300 becomes 512, 512 leaves 0 and gives 1, and 514 leaves 2.
    const Case cases[] = {{0, 1},     {1, 1},     {2, 2},   {3, 4},   {5, 8},   {17, 32},
                          {300, 512}, {511, 512}, {512, 1}, {513, 1}, {514, 2}, {1024, 1}};
    for (const Case& c : cases) {
        Buffer_Standard buffer(16, eBuffer_Format_Fixed, c.requested);
        EXPECT_EQ(buffer.m_Alignment, c.alignment) << c.requested;
        // The address of the block itself must be a multiple of the alignment, not just the
        // offsets inside it.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.m_pData) % c.alignment, 0u) << c.requested;
    }
}

TEST_F(BufferTest, TypedWriteAlignsTheCursor) {
    Buffer_Standard buffer(16, eBuffer_Format_Fixed, 4);
    // The 0xAA background shows that the gap is skipped and not cleared: the cursor goes from 1 to
    // 4, bytes 1 to 3 keep 0xAA, and the value fills 4 to 7, low byte first. The used size counts
    // the gap too.
    memset(buffer.m_pData, 0xAA, 16);
    buffer.Seek(eBuffer_Start, 1);
    ZVRValue value(0x01020304);
    EXPECT_EQ(buffer.Write(eBuffer_S32, &value), 0);
    EXPECT_EQ(Bytes(buffer, 1, 8), (std::vector<uint8_t>{0xAA, 0xAA, 0xAA, 4, 3, 2, 1}));
    EXPECT_EQ(buffer.m_Tell, 8);
    EXPECT_EQ(buffer.m_UsedSize, 8);
}

// Plain numbers take a shorter path into blocks that do not wrap; a wrap buffer that is not
// reached by its end takes the general one. Both must leave the same bytes, cursor and used size
// for every numeric type, alignment and starting cursor, and refuse the same writes.
TEST_F(BufferTest, PlainNumbersWriteTheSameBytesAsTheGeneralPath) {
    const eBuffer_Type types[] = {eBuffer_U8,  eBuffer_S8,  eBuffer_U16, eBuffer_S16, eBuffer_U32,
                                  eBuffer_S32, eBuffer_F16, eBuffer_F32, eBuffer_F64, eBuffer_Bool};
    // Fractions, values outside 32 bits, a huge number and NaN are the inputs where two
    // conversions could easily differ. The test demands only that both paths agree, so it lists no
    // expected bytes.
    const double numbers[] = {0, -1.75, 300.9, 65535.5, 4.0e9, -3.0e9, 1e300, NAN};
    for (eBuffer_Type type : types) {
        for (int32_t alignment : {1, 2, 4, 8}) {
            for (int32_t start : {0, 1, 3, 13}) {
                for (double number : numbers) {
                    Buffer_Standard fixed(16, eBuffer_Format_Fixed, alignment);
                    // The furthest write starts at 16 (cursor 13, alignment 8) and takes 8 bytes,
                    // so it ends at 24 and a block of 64 never wraps.
                    Buffer_Standard wrap(64, eBuffer_Format_Wrap, alignment);
                    fixed.Seek(eBuffer_Start, start);
                    wrap.Seek(eBuffer_Start, start);
                    // Each buffer gets its own value, so a change that one write made to its
                    // argument could not reach the other.
                    RValue a, b;
                    SetNumberForTest(&a, number);
                    SetNumberForTest(&b, number);
                    int fixedCode = fixed.Write(type, &a);
                    std::string label = "type " + std::to_string(type) + ", alignment " +
                                        std::to_string(alignment) + ", start " + std::to_string(start) +
                                        ", " + std::to_string(number);
                    ASSERT_EQ(wrap.Write(type, &b), BUFFER_OK) << label;
                    // A refusal is right only if the aligned start plus the size passes 16. Cursor
                    // 13 with alignment 4 rounds to 16, and even one byte ends at 17. The wrap
                    // buffer did write, so the two cannot be compared further.
                    if (fixedCode != BUFFER_OK) {
                        EXPECT_EQ(fixedCode, BUFFER_NO_ROOM) << label;
                        EXPECT_GT(((start + alignment - 1) / alignment) * alignment + IBuffer::SizeOf(type),
                                  16)
                            << label;
                        continue;
                    }
                    EXPECT_EQ(fixed.m_Tell, wrap.m_Tell) << label;
                    EXPECT_EQ(fixed.m_UsedSize, wrap.m_UsedSize) << label;
                    EXPECT_EQ(Bytes(fixed, 0, 16), Bytes(wrap, 0, 16)) << label;
                }
            }
        }
    }
}

TEST_F(BufferTest, FixedBufferRefusesWhatDoesNotFit) {
    Buffer_Standard buffer(4, eBuffer_Format_Fixed, 1);
    buffer.Seek(eBuffer_Start, 2);
    ZVRValue value(7);
    // Four bytes from cursor 2 would end at 6 in a block of 4. The write is refused whole: no byte
    // is stored and the cursor stays.
    EXPECT_EQ(buffer.Write(eBuffer_S32, &value), -2);
    EXPECT_EQ(Bytes(buffer, 0, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(buffer.m_Tell, 2);

    RValue read;
    // A refused read returns -1 and also overwrites the result with the number -3, unlike Peek,
    // which leaves the result alone.
    EXPECT_EQ(buffer.Read(eBuffer_S32, &read), -1);
    EXPECT_EQ(read.Kind(), VALUE_NUMBER);
    EXPECT_EQ(read.val, -3);

    buffer.Seek(eBuffer_Start, 4);
    EXPECT_EQ(buffer.Write(eBuffer_U8, &value), -2);
    EXPECT_EQ(buffer.Read(eBuffer_U8, &read), -1);
    EXPECT_EQ(read.val, -3);
    EXPECT_EQ(buffer.Write(static_cast<eBuffer_Type>(14), &value), -2);  // full before the type is looked at
    // With room available the type is examined, and an unknown one gives -1 instead of the -2 for
    // a full block.
    buffer.Seek(eBuffer_Start, 0);
    EXPECT_EQ(buffer.Write(static_cast<eBuffer_Type>(14), &value), -1);
    EXPECT_EQ(buffer.Read(static_cast<eBuffer_Type>(0), &read), -1);
}

TEST_F(BufferTest, GrowBufferDoubles) {
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    ZVRValue byte(9);
    EXPECT_EQ(buffer.Write(eBuffer_U8, &byte), 0);
    // Doubling zero would stay at zero, so an empty block jumps to 4 bytes on its first write.
    EXPECT_EQ(buffer.m_Size, 4);

    // Five characters do not fit in 4 bytes, so the block doubles once to 8. Text adds no
    // terminator, which leaves the used size at 5.
    Buffer_Standard text(4, eBuffer_Format_Grow, 1);
    ZVRValue hello;
    ZVCreateString(&hello, "hello");
    EXPECT_EQ(text.Write(eBuffer_Text, &hello), 0);
    EXPECT_EQ(text.m_Size, 8);
    EXPECT_EQ(text.m_UsedSize, 5);
    EXPECT_EQ(Bytes(text, 5, 8), (std::vector<uint8_t>{0, 0, 0}));  // grown bytes are zero
}

TEST_F(BufferTest, StringsAndTexts) {
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    ZVRValue abc;
    ZVCreateString(&abc, "abc");
    // A string takes its terminator along and moves the cursor by 4; a text stores only the
    // letters and moves it by 3.
    EXPECT_EQ(buffer.Write(eBuffer_String, &abc), 0);
    EXPECT_EQ(buffer.m_Tell, 4);
    EXPECT_EQ(buffer.Write(eBuffer_Text, &abc), 0);
    EXPECT_EQ(buffer.m_Tell, 7);
    EXPECT_EQ(Bytes(buffer, 0, 7), (std::vector<uint8_t>{'a', 'b', 'c', 0, 'a', 'b', 'c'}));

    buffer.Seek(eBuffer_Start, 0);
    ZVRValue read;
    // Reading treats both types alike: it stops at the first zero and steps over it, so the cursor
    // ends at 4 either way.
    for (eBuffer_Type type : {eBuffer_String, eBuffer_Text}) {
        buffer.Seek(eBuffer_Start, 0);
        EXPECT_EQ(buffer.Read(type, &read), 0);
        EXPECT_STREQ(RefString_Text(read.pRefString), "abc");
        EXPECT_EQ(buffer.m_Tell, 4);
        // The read value holds a reference to its string and has to be released before the next
        // pass reuses it.
        FREE_RValue(&read);
    }
    // No zero before the end (size 8, "abc" + 0 bytes of growth): the rest of the block.
    buffer.Seek(eBuffer_Start, 4);
    // Byte 7 is still zero from the growth to 8, so the text ends there and the cursor steps past
    // it. The returned block belongs to the caller, who frees it with ZVStrFree.
    char* rest = buffer.ReadString();
    EXPECT_EQ(std::string(rest), "abc");
    ZVStrFree(rest);
    EXPECT_EQ(buffer.m_Tell, 8);

    // Three letters fill the block and leave no terminator. The read stops at the end, but the
    // cursor still moves as if it had passed one.
    Buffer_Standard full(3, eBuffer_Format_Fixed, 1);
    full.Write(eBuffer_Text, &abc);
    full.Seek(eBuffer_Start, 0);
    char* unterminated = full.ReadString();
    EXPECT_STREQ(unterminated, "abc");
    ZVStrFree(unterminated);
    EXPECT_EQ(full.m_Tell, 4);  // one past the end
    // A cursor beyond the block gives null, not an empty string, so callers have to tell the two
    // apart.
    EXPECT_EQ(full.ReadString(), nullptr);
    // The buffer's scratch value must be empty again afterwards, so that it keeps no string alive.
    EXPECT_EQ(full.m_Scratch.Kind(), VALUE_UNDEFINED);
}

TEST_F(BufferTest, NullTextIsWrittenAsCodeFour) {
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    // The cast picks the overload for C strings. Null becomes a byte 4 and a terminator, which
    // keeps it apart from an empty string, a lone zero.
    EXPECT_EQ(buffer.Write(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(buffer.Write("ok"), 0);
    EXPECT_EQ(Bytes(buffer, 0, 5), (std::vector<uint8_t>{4, 0, 'o', 'k', 0}));
    EXPECT_EQ(buffer.m_Scratch.Kind(), VALUE_UNDEFINED);
}

TEST_F(BufferTest, HalfPrecision) {
    struct Case {
        double value;
        uint16_t half;
    };
    // 65504 is the largest finite half. 65520 lies midway to 65536 and already rounds to infinity.
    // 2^-24 is the smallest value above zero, and 1e-10 is far below half of it, so it becomes
    // zero. Negative zero keeps its sign bit.
    const Case cases[] = {{1.0, 0x3C00},      {65504.0, 0x7BFF},  {65520.0, 0x7C00},
                          {100000.0, 0x7C00}, {-0.0, 0x8000},     {1e-10, 0x0000},
                          {-2.0, 0xC000},     {INFINITY, 0x7C00}, {-INFINITY, 0xFC00},
                          {NAN, 0x7E00},      {0.5, 0x3800},      {std::ldexp(1.0, -24), 0x0001}};
    for (const Case& c : cases) {
        Buffer_Standard buffer(2, eBuffer_Format_Fixed, 1);
        ZVRValue value(c.value);
        ASSERT_EQ(buffer.Write(eBuffer_F16, &value), 0);
        uint16_t stored;
        memcpy(&stored, buffer.m_pData, 2);
        EXPECT_EQ(stored, c.half) << c.value;
    }

    struct ReadCase {
        uint16_t half;
        double value;
    };
    // 0x0001 and 0x03FF are the smallest and largest subnormals, which have no implied leading 1:
    // their value is the stored bits times 2^-24.
    const ReadCase reads[] = {{0x0001, std::ldexp(1.0, -24)},    {0x3C00, 1.0},  {0x7BFF, 65504.0},
                              {0x03FF, std::ldexp(1023.0, -24)}, {0xC000, -2.0}, {0x7C00, INFINITY}};
    for (const ReadCase& r : reads) {
        Buffer_Standard buffer(2, eBuffer_Format_Fixed, 1);
        memcpy(buffer.m_pData, &r.half, 2);
        RValue value;
        ASSERT_EQ(buffer.Read(eBuffer_F16, &value), 0);
        EXPECT_EQ(value.Kind(), VALUE_NUMBER);
        EXPECT_EQ(value.val, r.value) << r.half;
    }
    // NaN is unequal even to itself, so it cannot go in the table above, where EXPECT_EQ would
    // fail.
    Buffer_Standard nan(2, eBuffer_Format_Fixed, 1);
    uint16_t quiet = 0x7E00;
    memcpy(nan.m_pData, &quiet, 2);
    RValue value;
    nan.Read(eBuffer_F16, &value);
    EXPECT_TRUE(std::isnan(value.val));
}

TEST_F(BufferTest, TypesReadBackAsTheirKinds) {
    // One type with the bytes it must store and the value it must read back as. The kind decides
    // whether integer or number is compared; the other one is unused and stays 0.
    struct Case {
        eBuffer_Type type;
        ZVRValue written;
        std::vector<uint8_t> bytes;
        uint32_t kind;
        int64_t integer;  // int32 and int64 results
        double number;    // number results
    };
    // An unsigned 32-bit value comes back as int64 because 4294967295 does not fit an int32. The
    // smaller integers and the bool come back as int32, and the floating types as plain numbers.
    // Bytes are stored low end first.
    const Case cases[] = {
        {eBuffer_U8, ZVRValue(255), {0xFF}, VALUE_INT32, 255, 0},
        {eBuffer_S8, ZVRValue(-1), {0xFF}, VALUE_INT32, -1, 0},
        {eBuffer_U16, ZVRValue(65535), {0xFF, 0xFF}, VALUE_INT32, 65535, 0},
        {eBuffer_S16, ZVRValue(-2), {0xFE, 0xFF}, VALUE_INT32, -2, 0},
        {eBuffer_U32, ZVRValue(4294967295.0), {0xFF, 0xFF, 0xFF, 0xFF}, VALUE_INT64, 4294967295, 0},
        {eBuffer_S32, ZVRValue(-1), {0xFF, 0xFF, 0xFF, 0xFF}, VALUE_INT32, -1, 0},
        {eBuffer_F32, ZVRValue(1.5), {0, 0, 0xC0, 0x3F}, VALUE_NUMBER, 0, 1.5},
        {eBuffer_F64, ZVRValue(-1.0), {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}, VALUE_NUMBER, 0, -1.0},
        {eBuffer_Bool, ZVRValue(true), {1}, VALUE_INT32, 1, 0},
        {eBuffer_U64, Int64(-2), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, VALUE_INT64, -2, 0},
    };
    for (const Case& c : cases) {
        Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
        // Write takes a pointer it may write through, so it gets a copy of the constant table
        // entry.
        ZVRValue written = c.written;
        ASSERT_EQ(buffer.Write(c.type, &written), 0) << c.type;
        EXPECT_EQ(IBuffer::SizeOf(c.type), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(Bytes(buffer, 0, static_cast<int32_t>(c.bytes.size())), c.bytes) << c.type;
        buffer.Seek(eBuffer_Start, 0);
        RValue read;
        ASSERT_EQ(buffer.Read(c.type, &read), 0) << c.type;
        EXPECT_EQ(read.Kind(), c.kind) << c.type;
        if (c.kind == VALUE_INT32) {
            EXPECT_EQ(read.val32, c.integer) << c.type;
        } else if (c.kind == VALUE_INT64) {
            EXPECT_EQ(read.val64, c.integer) << c.type;
        } else {
            EXPECT_EQ(read.val, c.number) << c.type;
        }
    }

    // Reading a bool hands back the stored byte as it is: 5 stays 5 and is not turned into 1.
    Buffer_Standard boolean(1, eBuffer_Format_Fixed, 1);
    boolean.m_pData[0] = 5;
    RValue read;
    boolean.Read(eBuffer_Bool, &read);
    EXPECT_EQ(read.Kind(), VALUE_INT32);
    EXPECT_EQ(read.val32, 5);
}

TEST_F(BufferTest, SeekAndResize) {
    Buffer_Standard buffer(10, eBuffer_Format_Fixed, 1);
    EXPECT_EQ(buffer.Seek(eBuffer_Relative, -1), 0);
    EXPECT_EQ(buffer.Seek(eBuffer_Start, -5), 0);
    EXPECT_EQ(buffer.Seek(eBuffer_Relative, 25), 25);  // no upper bound
    // Seeking from the end counts backwards: 10 - 3 = 7. A distance of 20 would land below zero
    // and stops at 0.
    EXPECT_EQ(buffer.Seek(eBuffer_End, 3), 7);
    EXPECT_EQ(buffer.Seek(eBuffer_End, 20), 0);
    // The cursor is already at 0, so this shows the result for an unknown base but not whether
    // such a call moves the cursor.
    EXPECT_EQ(buffer.Seek(static_cast<eBuffer_Seek>(7), 4), 0);

    buffer.Seek(eBuffer_Start, 2);
    ZVRValue value(0x0102);
    // Stores the bytes 2 and 1 at offsets 2 and 3, which gives the resize below something to
    // preserve and brings the used size to 4.
    buffer.Write(eBuffer_U16, &value);
    buffer.Seek(eBuffer_Start, 8);
    EXPECT_EQ(buffer.Resize(6), 6);
    EXPECT_EQ(buffer.m_Tell, 0);  // the cursor was past the new end
    EXPECT_EQ(buffer.m_UsedSize, 4);
    EXPECT_EQ(Bytes(buffer, 2, 4), (std::vector<uint8_t>{2, 1}));
    // Growing again must not bring back old contents: the six new bytes read as zero.
    EXPECT_EQ(buffer.Resize(12), 12);
    EXPECT_EQ(Bytes(buffer, 6, 12), std::vector<uint8_t>(6, 0));
}

TEST_F(BufferTest, WrapBufferKeepsAlignmentAcrossTheEnd) {
    // Six is not a multiple of the alignment 4, so each lap around the block shifts which
    // positions count as aligned. m_WrapOffset carries that shift from lap to lap.
    Buffer_Standard buffer(6, eBuffer_Format_Wrap, 4);
    ZVRValue first(0x11223344);
    ZVRValue second(0x55667788);
    EXPECT_EQ(buffer.Write(eBuffer_S32, &first), 0);
    EXPECT_EQ(buffer.Write(eBuffer_S32, &second), 0);
    // The second value starts at 4, crosses the end and ends at byte 1.
    EXPECT_EQ(Bytes(buffer, 0, 6), (std::vector<uint8_t>{0x66, 0x55, 0x22, 0x11, 0x88, 0x77}));
    EXPECT_EQ(buffer.m_Tell, 2);
    EXPECT_EQ(buffer.m_WrapOffset, 2);  // 6 mod 4
    // Position 2 counts as aligned now (2 + 2 = 4): the next value starts there.
    ZVRValue third(0x01020304);
    // This value fills bytes 2 to 5 and ends exactly at the block's end, so the cursor reads 0 and
    // not 6.
    EXPECT_EQ(buffer.Write(eBuffer_S32, &third), 0);
    EXPECT_EQ(Bytes(buffer, 2, 6), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(buffer.m_Tell, 0);

    // Reads wrap the same way.
    buffer.Seek(eBuffer_Start, 4);
    RValue read;
    EXPECT_EQ(buffer.Read(eBuffer_S32, &read), 0);
    EXPECT_EQ(read.val32, 0x55660102);  // bytes 4, 5, 0, 1
    EXPECT_EQ(buffer.m_Tell, 2);

    // A wrap seek is taken modulo the size: -1 becomes 9, and 9 + 25 = 34 becomes 4. The fixed
    // buffer below stops at 0 instead.
    Buffer_Standard ten(10, eBuffer_Format_Wrap, 1);
    EXPECT_EQ(ten.Seek(eBuffer_Relative, -1), 9);
    EXPECT_EQ(ten.Seek(eBuffer_Relative, 25), 4);
    Buffer_Standard fixed(10, eBuffer_Format_Fixed, 1);
    EXPECT_EQ(fixed.Seek(eBuffer_Relative, -1), 0);

    // A wrap buffer without bytes refuses every access and never loops.
    Buffer_Standard empty(0, eBuffer_Format_Wrap, 4);
    EXPECT_EQ(empty.Write(eBuffer_S32, &first), -2);
    EXPECT_EQ(empty.Read(eBuffer_S32, &read), -1);
    EXPECT_EQ(read.val, -3);
    // There is no size to take a remainder by, so the seek has to answer 0 without dividing.
    EXPECT_EQ(empty.Seek(eBuffer_Relative, -7), 0);
}

TEST_F(BufferTest, PeekAndPokeAtAbsoluteOffsets) {
    Buffer_Standard buffer(8, eBuffer_Format_Fixed, 4);
    ZVRValue value(0x0A0B);
    // The buffer's alignment is 4, yet the value lands at offset 1 as asked. The used size rises
    // to 1 + 2 = 3 while the cursor stays at 0.
    buffer.Poke(1, eBuffer_U16, &value);  // no alignment
    EXPECT_EQ(Bytes(buffer, 0, 4), (std::vector<uint8_t>{0, 0x0B, 0x0A, 0}));
    EXPECT_EQ(buffer.m_UsedSize, 3);
    EXPECT_EQ(buffer.m_Tell, 0);
    // Two bytes at offset 7 would end at 9 in a block of 8. Poke drops such a write whole, and a
    // negative offset likewise.
    buffer.Poke(7, eBuffer_U16, &value);  // does not fit: nothing
    buffer.Poke(-1, eBuffer_U8, &value);
    EXPECT_EQ(Bytes(buffer, 4, 8), (std::vector<uint8_t>{0, 0, 0, 0}));

    RValue read;
    // 42 is a marker: it would be gone if a refused Peek stored anything, as a refused Read does.
    SetNumberForTest(&read, 42);
    buffer.Peek(7, eBuffer_U16, &read);  // refused: the value stays as the caller set it
    EXPECT_EQ(read.val, 42);
    buffer.Peek(1, eBuffer_U16, &read);
    EXPECT_EQ(read.Kind(), VALUE_INT32);
    EXPECT_EQ(read.val32, 0x0A0B);

    ZVRValue text;
    ZVCreateString(&text, "hi");
    buffer.Poke(4, eBuffer_String, &text);
    RValue peeked;
    buffer.Peek(4, eBuffer_String, &peeked);
    EXPECT_STREQ(RefString_Text(peeked.pRefString), "hi");
    FREE_RValue(&peeked);

    Buffer_Standard wrap(4, eBuffer_Format_Wrap, 1);
    ZVRValue word(0x01020304);
    wrap.Poke(6, eBuffer_S32, &word);  // offset 2, then on at the start
    EXPECT_EQ(Bytes(wrap, 0, 4), (std::vector<uint8_t>{2, 1, 4, 3}));
    // Peek follows the same path around the end, so it puts the value back together from bytes 2,
    // 3, 0 and 1.
    wrap.Peek(2, eBuffer_S32, &read);
    EXPECT_EQ(read.val32, 0x01020304);
}

TEST_F(BufferTest, FillRepeatsOneValue) {
    // One fill over a block preset to 0xEE. A length of -1 runs to the end of the buffer, and a
    // stride of -1 steps by the alignment.
    struct Case {
        const char* name;
        int32_t size, alignment, offset, length, stride;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        // Aligned elements with zeroed gaps; the short rest is zeroed too.
        {"aligned", 10, 4, 0, -1, -1, {7, 0, 0, 0, 7, 0, 0, 0, 7, 0}},
        // An unaligned start skips (and zeroes) up to the next aligned position.
        {"unaligned start", 8, 4, 1, -1, -1, {0xEE, 0, 0, 0, 7, 0, 0, 0}},
        // With a stride every position is aligned.
        {"stride", 8, 4, 1, 6, 3, {0xEE, 7, 0, 0, 7, 0, 0, 0xEE}},
        // The range ends at the buffer's end.
        {"cut", 6, 1, 4, 100, -1, {0xEE, 0xEE, 0xEE, 0xEE, 7, 0}},
    };
    for (const Case& c : cases) {
        Buffer_Standard buffer(c.size, eBuffer_Format_Fixed, c.alignment);
        // Bytes that still hold 0xEE afterwards were outside the range. In the stride case offset
        // 1 and length 6 cover bytes 1 to 6: the value goes to 1 and 4, bytes 3 and 6 are zeroed,
        // and bytes 0 and 7 stay.
        memset(buffer.m_pData, 0xEE, static_cast<size_t>(c.size));
        ZVRValue value(7);
        buffer.Fill(c.offset, c.length, eBuffer_U16, &value, c.stride, true);
        EXPECT_EQ(Bytes(buffer, 0, c.size), c.bytes) << c.name;
    }
    // An empty text has no bytes: nothing fits and the fill ends.
    Buffer_Standard buffer(8, eBuffer_Format_Fixed, 1);
    ZVRValue empty;
    ZVCreateString(&empty, "");
    buffer.Fill(0, -1, eBuffer_Text, &empty, -1, true);
    // The whole range counts as used even though no value was stored in it.
    EXPECT_EQ(buffer.m_UsedSize, 8);
}

TEST_F(BufferTest, RangeCopies) {
    Buffer_Standard source(6, eBuffer_Format_Fixed, 1);
    for (int i = 0; i < 6; ++i) source.m_pData[i] = static_cast<uint8_t>(i + 1);

    Buffer_Standard grow(2, eBuffer_Format_Grow, 1);
    // Copy returns where the data ends in the destination, not how much was copied: four bytes
    // placed at 3 end at 7.
    EXPECT_EQ(source.Copy(2, -1, &grow, 3), 7);
    EXPECT_EQ(grow.m_Size, 7);  // grown to exactly the end of the data
    EXPECT_EQ(Bytes(grow, 0, 7), (std::vector<uint8_t>{0, 0, 0, 3, 4, 5, 6}));
    EXPECT_EQ(grow.m_Tell, 0);  // the destination's cursor never moves

    Buffer_Standard fixed(4, eBuffer_Format_Fixed, 1);
    // Only two of the six bytes fit after offset 2. The cut copy still succeeds and returns 4, the
    // end position.
    EXPECT_EQ(source.Copy(0, 6, &fixed, 2), 4);  // cut to the room left
    EXPECT_EQ(Bytes(fixed, 0, 4), (std::vector<uint8_t>{0, 0, 1, 2}));
    EXPECT_EQ(source.Copy(0, 6, &fixed, 4), -1);  // at the end

    Buffer_Standard wrap(4, eBuffer_Format_Wrap, 1);
    // Six bytes into a block of four overwrite their own beginning: 5 replaces 1 at offset 3, and
    // 6 replaces 2 at offset 0. The end position is 1.
    EXPECT_EQ(source.Copy(0, 6, &wrap, 3), 1);  // 3, then 0, 1, 2, 3, 0
    EXPECT_EQ(Bytes(wrap, 0, 4), (std::vector<uint8_t>{6, 3, 4, 5}));

    uint8_t block[5] = {};
    // The source is read around its end, from offsets 4, 5, 0 and 1, which gives 5, 6, 1, 2.
    EXPECT_EQ(IBuffer::CopyMemoryToMemory(block, 5, source.m_pData, 6, 4, 4, 0, false, true), 4);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 4), (std::vector<uint8_t>{5, 6, 1, 2}));
    EXPECT_EQ(IBuffer::CopyMemoryToMemory(block, 5, nullptr, 6, 0, 1, 0, false, false), -1);
}

TEST_F(BufferTest, RawTransfers) {
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    Buffer_Standard grow(2, eBuffer_Format_Grow, 8);
    // Raw writes return the number of bytes moved, not a result code, so 0 here means nothing was
    // written and not success.
    EXPECT_EQ(grow.Write(bytes, 1, 5), 5);
    EXPECT_EQ(grow.m_Size, 5);  // resized to exactly the end
    EXPECT_EQ(grow.m_Tell, 5);

    Buffer_Standard fixed(3, eBuffer_Format_Fixed, 1);
    // Unlike a typed write, a raw one into a fixed buffer stores what fits: three of the five
    // bytes.
    EXPECT_EQ(fixed.Write(bytes, 1, 5), 3);
    EXPECT_EQ(fixed.Write(bytes, 1, 5), 0);  // at the end
    uint8_t out[5] = {};
    fixed.Seek(eBuffer_Start, 1);
    EXPECT_EQ(fixed.Read(out, 1, 5), 2);
    EXPECT_EQ(out[0], 2);

    Buffer_Standard wrap(4, eBuffer_Format_Wrap, 1);
    wrap.Seek(eBuffer_Start, 3);
    // Starting at 3, the bytes go to 3, 0 and 1. Offset 2 is never reached and keeps its zero.
    EXPECT_EQ(wrap.Write(bytes, 1, 3), 3);
    EXPECT_EQ(Bytes(wrap, 0, 4), (std::vector<uint8_t>{2, 3, 0, 1}));
    EXPECT_EQ(wrap.m_Tell, 2);

    // WriteArray refuses 16-bit elements with -4 and takes bytes. When it needs room it doubles
    // the block from 5 to 10, where the raw write above grew to the exact end.
    EXPECT_EQ(grow.WriteArray(eBuffer_U16, bytes, 2), -4);
    EXPECT_EQ(grow.WriteArray(eBuffer_U8, bytes, 2), 0);
    EXPECT_EQ(grow.m_Size, 10);  // twice the size
}

TEST_F(BufferTest, FastBuffersTakeBytesOnly) {
    // The requested alignment of 8 has no effect: the second byte goes right after the first, and
    // the third finds the block of 2 full.
    Buffer_Fast buffer(2, eBuffer_Format_Fast, 8);
    // 0x1FF is wider than a byte. Only the low eight bits are kept, so it reads back as 255.
    ZVRValue value(0x1FF);
    EXPECT_EQ(buffer.Write(eBuffer_U16, &value), -4);
    EXPECT_EQ(buffer.Write(eBuffer_U8, &value), 0);
    EXPECT_EQ(buffer.m_UsedSize, 1);
    EXPECT_EQ(buffer.Write(eBuffer_U8, &value), 0);
    EXPECT_EQ(buffer.Write(eBuffer_U8, &value), -2);
    buffer.Seek(eBuffer_Start, 0);
    RValue read;
    EXPECT_EQ(buffer.Read(eBuffer_U8, &read), 0);
    EXPECT_EQ(read.Kind(), VALUE_NUMBER);  // a number, not an int32
    EXPECT_EQ(read.val, 255);
    buffer.Seek(eBuffer_Start, 2);
    // At the end a fast read returns -2 and the value 0, where the standard buffer gives -1 and
    // -3.
    EXPECT_EQ(buffer.Read(eBuffer_U8, &read), -2);
    EXPECT_EQ(read.val, 0);
    // The value is already 0 from the refused read, so these two calls show only that a refused
    // Peek puts no other number there.
    buffer.Peek(5, eBuffer_U8, &read);
    EXPECT_EQ(read.val, 0);
    buffer.Peek(1, eBuffer_U16, &read);
    EXPECT_EQ(read.val, 0);
}

// A buffer whose bytes follow it in one allocation answers as one made with its own block, through
// writes, reads, fills, resizes and seeks, for each kind, alignment and size (an event's buffer
// is fixed with alignment 1; a script may resize it); its bytes start zeroed all the same.
TEST_F(BufferTest, ABufferWithItsBytesInlineAnswersAsOneWithItsOwnBlock) {
    struct Shape {
        eBuffer_Format format;
        int32_t size, alignment;
    };
    // The shapes include an empty block, a size smaller than its alignment, and a request of 300
    // that is rounded up to 512, which the inline bytes must meet as well.
    const Shape shapes[] = {{eBuffer_Format_Fixed, 100, 1},
                            {eBuffer_Format_Fixed, 0, 1},
                            {eBuffer_Format_Grow, 10, 4},
                            {eBuffer_Format_Wrap, 7, 8},
                            {eBuffer_Format_Fixed, 33, 300}};
    // What a script sees of a buffer, after each step.
    auto seen = [](const IBuffer& buffer) {
        // The two blocks lie at different addresses, so the state records only whether the address
        // is aligned, along with the counters and each byte.
        std::vector<int64_t> state = {buffer.m_Size,
                                      buffer.m_UsedSize,
                                      buffer.m_Tell,
                                      buffer.m_Alignment,
                                      buffer.m_Type,
                                      buffer.m_WrapOffset,
                                      static_cast<int64_t>(buffer.m_AllocSize),
                                      reinterpret_cast<uintptr_t>(buffer.m_pData) % buffer.m_Alignment == 0};
        for (int32_t i = 0; i < buffer.m_Size; ++i) state.push_back(buffer.m_pData[i]);
        return state;
    };
    // The steps run in this order on the same two buffers, each starting from what the last one
    // left, so moving one changes what later ones test. Shrinking to 5 and then growing to 40
    // takes the smaller shapes past the room they were created with.
    const std::vector<std::function<int64_t(IBuffer&)>> steps = {
        [](IBuffer&) { return 0; },
        [](IBuffer& b) {
            ZVRValue value(0x1234);
            return b.Write(eBuffer_U16, &value);
        },
        [](IBuffer& b) {
            ZVRValue value(-7.25);
            return b.Write(eBuffer_F64, &value);
        },
        [](IBuffer& b) { return b.Seek(eBuffer_Start, 1); },
        [](IBuffer& b) {
            ZVRValue value;
            int r = b.Read(eBuffer_U8, &value);
            return r * 1000 + static_cast<int64_t>(value.val);
        },
        [](IBuffer& b) {
            ZVRValue value(9);
            b.Fill(2, 12, eBuffer_U8, &value, -1, true);
            return 0;
        },
        [](IBuffer& b) { return b.Resize(5); },
        [](IBuffer& b) {
            ZVRValue value(3);
            b.Poke(4, eBuffer_U8, &value);
            return 0;
        },
        [](IBuffer& b) { return b.Resize(40); },
        [](IBuffer& b) {
            const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
            return b.WriteArray(eBuffer_U8, bytes, 12);
        },
        [](IBuffer& b) { return b.Seek(eBuffer_End, 3); },
    };
    for (const Shape& shape : shapes) {
        // The traces add the shape and the step number to a failure, which would otherwise show
        // just two lists of numbers.
        SCOPED_TRACE(testing::Message() << "format " << shape.format << ", size " << shape.size);
        auto* own = new Buffer_Standard(shape.size, shape.format, shape.alignment);
        Buffer_Standard* inlined =
            Buffer_Standard::NewWithInlineBytes(shape.size, shape.format, shape.alignment);
        // Compared before any step, so a difference in construction is not blamed on the first
        // operation.
        EXPECT_EQ(seen(*inlined), seen(*own));
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i](*inlined), steps[i](*own));
            EXPECT_EQ(seen(*inlined), seen(*own));
        }
        // Both are released with a plain delete, so the class itself has to cope with an object
        // that shares its allocation with its bytes.
        delete own;
        delete inlined;
    }
}

}  // namespace
