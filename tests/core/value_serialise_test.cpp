/*
 * Checks the byte form that Serialise writes and DeSerialise reads: a 4-byte kind word followed by
 * a payload that depends on the kind. Tests either compare the written bytes with a literal list,
 * or rewind the buffer and read the value back, comparing both sides as text through
 * KindAndPayload. Damaged input is built by hand with Append32 and Fill. A buffer must be rewound
 * between writing and reading because both move the same cursor.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/buffer.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// Kind and payload of a value, arrays element by element.
std::string KindAndPayload(const RValue& value) {
    // The prefix is the raw kind field, while the switch goes through Kind(). Kinds without a case
    // give the prefix alone, so undefined reads "5:" and an int32 of 7 reads "7:7".
    std::string kind = std::to_string(value.kind) + ":";
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            // std::to_string prints a double with six decimals, so values that differ only beyond
            // the sixth look equal here. Test numbers such as 2.5 and -0.125 fit exactly.
            return kind + std::to_string(value.val);
        case VALUE_INT32:
            return kind + std::to_string(value.val32);
        case VALUE_INT64:
        case VALUE_REF:
        case VALUE_PTR:
            return kind + std::to_string(value.val64);
        case VALUE_STRING: {
            const char* text = RefString_Text(value.pRefString);
            return kind + (text ? "\"" + std::string(text) + "\"" : "<no text>");
        }
        case VALUE_STRUCT:
            // Objects are told apart only as null or not null, since the serialised form carries
            // no object contents.
            return kind + (value.pObj ? "object" : "null");
        case VALUE_ARRAY: {
            if (value.pRefArray == nullptr) return kind + "<no record>";
            std::string text = kind + "[";
            for (int32_t i = 0; i < value.pRefArray->length; ++i) {
                // Recurses into each element, so an array that contains itself would never finish.
                // The comma goes before every element but the first.
                text += (i ? "," : "") + KindAndPayload(value.pRefArray->m_Array[i]);
            }
            return text + "]";
        }
        default:
            return kind;
    }
}

std::vector<uint8_t> Bytes(const IBuffer& buffer) {
    // Copies up to the used size, not the allocated size, so spare room from growth doesn't show
    // up in comparisons.
    return std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_UsedSize);
}

// A buffer holding exactly the given bytes, cursor at the start.
void Fill(IBuffer* buffer, const std::vector<uint8_t>& bytes) {
    buffer->Resize(static_cast<int32_t>(bytes.size()));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) memcpy(buffer->m_pData, bytes.data(), bytes.size());
    // memcpy goes around the buffer's own write calls, so the used size has to be set by hand.
    buffer->m_UsedSize = buffer->m_Size;
    buffer->Seek(eBuffer_Start, 0);
}

void Append32(std::vector<uint8_t>* bytes, uint32_t word) {
    // Emits the low byte first, matching the serialised words: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<uint8_t>(word >> (8 * i)));
}

class ValueSerialise : public ScriptRuntimeTest {};

TEST_F(ValueSerialise, Int64WritesKindWordAndEightBytes) {
    // Alignment 1 leaves no padding between items, so the payload follows the kind word directly.
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    Cell(VALUE_INT64, 0x0102030405060708).Serialise(&buffer);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{10, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(ValueSerialise, StructWritesItsKindOnlyAndReadsBackNull) {
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    RValue object = Cell(VALUE_STRUCT);
    object.pObj = NewObjectStruct();
    object.Serialise(&buffer);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{6, 0, 0, 0}));

    buffer.Seek(eBuffer_Start, 0);
    // The cell starts with a stale payload and nonzero flags. A null object afterwards shows that
    // reading sets the pointer even though the form has no payload for it.
    RValue back = Cell(VALUE_UNDEFINED, 0x1234);
    back.flags = 7;
    ASSERT_TRUE(back.DeSerialise(&buffer));
    EXPECT_EQ(back.Kind(), VALUE_STRUCT);
    EXPECT_EQ(back.pObj, nullptr);
    EXPECT_EQ(back.flags, 7u);  // flags are not part of the form
}

TEST_F(ValueSerialise, ItemEncodings) {
    struct Case {
        const char* name;
        RValue value;
        std::vector<uint8_t> bytes;
    };
    // Named holders stay in scope until the loop over the table is done, which temporaries inside
    // the initialiser would not.
    ZVRValue text = Str("hi");
    ZVRValue noText = Str(nullptr);
    // Payloads are low byte first: 1.0 is 0x3FF0000000000000 and so ends in F0 3F, and -2 is
    // 0xFFFFFFFE. Undefined and an array without a record write the kind word alone.
    const Case cases[] = {
        {"number", Num(1.0), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"bool", Bool(1.0), {13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"int32", Int32(-2), {7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"string", text, {1, 0, 0, 0, 'h', 'i', 0}},
        {"string without text", noText, {1, 0, 0, 0, 4, 0}},
        {"undefined", Cell(VALUE_UNDEFINED), {5, 0, 0, 0}},
        {"null array", Cell(VALUE_ARRAY), {2, 0, 0, 0}},
        {"ref", Cell(VALUE_REF, 3), {15, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
        c.value.Serialise(&buffer);
        EXPECT_EQ(Bytes(buffer), c.bytes) << c.name;
    }
}

TEST_F(ValueSerialise, RoundTrips) {
    ZVRValue inner = Array({Int32(7), Cell(VALUE_INT64, -8), Cell(VALUE_UNDEFINED)});
    ZVRValue outer = Array({Num(2.5), Str("ab"), inner, Bool(1), Array({})});
    ZVRValue text = Str("text");
    const RValue values[] = {Num(-0.125),       text, Cell(VALUE_INT64, INT64_MIN), Cell(VALUE_NULL),
                             Cell(VALUE_UNSET), outer};
    for (const RValue& value : values) {
        Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
        value.Serialise(&buffer);
        buffer.Seek(eBuffer_Start, 0);
        ZVRValue back;
        ASSERT_TRUE(back.DeSerialise(&buffer)) << KindAndPayload(value);
        EXPECT_EQ(KindAndPayload(back), KindAndPayload(value));
        // The reader must consume exactly what the writer produced; stopping early or late would
        // misplace the next value in a longer stream.
        EXPECT_EQ(buffer.m_Tell, buffer.m_UsedSize);
    }

    // A read array is a new record with one reference and no owner.
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    outer.Serialise(&buffer);
    buffer.Seek(eBuffer_Start, 0);
    ZVRValue back;
    ASSERT_TRUE(back.DeSerialise(&buffer));
    EXPECT_NE(back.pRefArray, outer.pRefArray);
    EXPECT_EQ(back.pRefArray->m_refCount, 1);
    EXPECT_EQ(back.pRefArray->m_Owner, 0);
}

TEST_F(ValueSerialise, AlignedBuffer) {
    // With alignment 8 the gaps come from padding: the first kind ends at 4 and the text starts at
    // 8, the text ends at 10 and the next kind starts at 16, that kind ends at 20 and the double
    // fills 24 to 31.
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 8);
    ZVRValue text = Str("a");
    text.Serialise(&buffer);
    Num(3).Serialise(&buffer);
    // Every item is aligned: kind 0-3, "a\0" at 8-9, kind 16-19, the double at 24-31.
    EXPECT_EQ(buffer.m_UsedSize, 32);
    EXPECT_EQ(buffer.m_pData[8], 'a');
    EXPECT_EQ(buffer.m_pData[16], VALUE_NUMBER);
    buffer.Seek(eBuffer_Start, 0);
    ZVRValue first;
    ZVRValue second;
    ASSERT_TRUE(first.DeSerialise(&buffer));
    // The second read succeeds only if the first skipped the same padding that the writer put in.
    ASSERT_TRUE(second.DeSerialise(&buffer));
    EXPECT_EQ(KindAndPayload(first), "1:\"a\"");
    EXPECT_EQ(KindAndPayload(second), KindAndPayload(Num(3)));
}

// Saved states come from files users can edit.
TEST_F(ValueSerialise, DamagedFormsAreRefused) {
    // 5000 nested arrays of one element each, closed by an undefined value. Every length is right
    // and no byte is missing, so only the depth can be the reason for refusal;
    // ModerateNestingIsRead shows that 200 levels must still pass.
    std::vector<uint8_t> deep;
    for (int i = 0; i < 5000; ++i) {
        Append32(&deep, VALUE_ARRAY);
        Append32(&deep, 1);
    }
    Append32(&deep, VALUE_UNDEFINED);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The high-bits row holds the word 0x01000000 followed by a complete 1.0, so it would pass as
    // a number if only the low bytes of the kind were checked. The longest array row claims
    // 0x7FFFFFFF elements but has bytes for one.
    const Case cases[] = {
        {"empty", {}},
        {"short kind word", {1, 0}},
        {"unknown kind", {99, 0, 0, 0}},
        {"kind with high bits", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"short number", {0, 0, 0, 0, 0, 0, 0xF0}},
        {"short int64", {10, 0, 0, 0, 1, 2, 3}},
        {"short int32", {7, 0, 0, 0, 1}},
        {"string at the end", {1, 0, 0, 0}},
        {"negative array length", {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"array longer than the buffer", {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 5, 0, 0, 0}},
        {"array missing elements", {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"nesting without end", deep},
    };
    for (const Case& c : cases) {
        Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
        Fill(&buffer, c.bytes);
        ZVRValue back;
        EXPECT_FALSE(back.DeSerialise(&buffer)) << c.name;
        // A refused form leaves the cell undefined, even when earlier elements of an array were
        // read without trouble.
        EXPECT_EQ(back.Kind(), VALUE_UNDEFINED) << c.name;
    }
}

TEST_F(ValueSerialise, PointersComeBackUndefined) {
    int target = 0;
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    RValue pointer = Cell(VALUE_PTR);
    pointer.ptr = &target;
    pointer.Serialise(&buffer);
    Int32(5).Serialise(&buffer);
    // 4 + 8 bytes for the pointer and 4 + 4 for the int32 make 20.
    EXPECT_EQ(buffer.m_UsedSize, 20);  // the 8 payload bytes are written as they are
    buffer.Seek(eBuffer_Start, 0);
    ZVRValue back;
    ZVRValue next;
    ASSERT_TRUE(back.DeSerialise(&buffer));
    EXPECT_EQ(back.Kind(), VALUE_UNDEFINED);
    // The pointer's payload is dropped but must still be stepped over; otherwise this read would
    // take those 8 bytes for a kind word.
    ASSERT_TRUE(next.DeSerialise(&buffer));
    EXPECT_EQ(KindAndPayload(next), "7:5");
}

TEST_F(ValueSerialise, ModerateNestingIsRead) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 200; ++i) {
        Append32(&bytes, VALUE_ARRAY);
        Append32(&bytes, 1);
    }
    Append32(&bytes, VALUE_INT32);
    Append32(&bytes, 9);
    Buffer_Standard buffer(0, eBuffer_Format_Grow, 1);
    Fill(&buffer, bytes);
    ZVRValue back;
    ASSERT_TRUE(back.DeSerialise(&buffer));
    const RValue* cell = &back;
    for (int i = 0; i < 200; ++i) {
        // An assertion that stops the test is needed here, because the next line follows the array
        // record.
        ASSERT_EQ(cell->Kind(), VALUE_ARRAY);
        cell = &cell->pRefArray->m_Array[0];
    }
    EXPECT_EQ(KindAndPayload(*cell), "7:9");
}

}  // namespace
