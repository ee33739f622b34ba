// The hexadecimal text form of the data structures: the written texts, every version read, and
// texts that are cut or whose counts lie.
#include <gtest/gtest.h>

#include <string>

#include "runner/core/script_array.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_sequences.h"
#include "runner/data/ds_text.h"
#include "runner/data/stream.h"
#include "tests/support/data_structures.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class DsText : public DataStructureTest {};

// The text of a stream's bytes, built with the stream writer.
std::string Hex(CStream& stream) {
    const char* text = nullptr;
    stream.ConvertToString(text);
    std::string s = text != nullptr ? text : "";
    ZVFree(const_cast<char*>(text));
    return s;
}

TEST_F(DsText, WrittenTexts) {
    CDS_List list;
    ZVRValue one(1.0);
    list.Add(&one);
    EXPECT_EQ(Written(list), "2F0100000100000000000000000000000000F03F");

    CDS_Map map;
    ZVRValue a = Str("a");
    ZVRValue two(2.0);
    map.Add(&a, &two);
    EXPECT_EQ(Written(map), "9301000001000000010000000100000061000000000000000000000040");

    CDS_Stack stack;
    ZVRValue i32 = Int32(-2);
    ZVRValue undefined;
    stack.Push(&i32);
    stack.Push(&undefined);
    EXPECT_EQ(Written(stack),
              "67000000"
              "02000000"
              "07000000FEFFFFFF"
              "05000000");
}

TEST_F(DsText, EveryStructureReadsBackWhatItWrote) {
    CDS_Queue queue;
    for (int i = 0; i < 3; ++i) {
        ZVRValue v = i == 1 ? Str("mid") : ZVRValue(i);
        queue.Enqueue(&v);
    }
    queue.Dequeue();
    CDS_Queue queueCopy;
    ASSERT_TRUE(queueCopy.ReadFromString(Written(queue).c_str(), false));
    EXPECT_EQ(queueCopy.Size(), 2);
    EXPECT_EQ(TextOf(*queueCopy.Head()), "mid");

    CDS_Priority priority;
    ZVRValue value = Str("v");
    ZVRValue rank(4);
    priority.Add(&value, &rank);
    CDS_Priority priorityCopy;
    ASSERT_TRUE(priorityCopy.ReadFromString(Written(priority).c_str(), false));
    EXPECT_EQ(TextOf(*priorityCopy.FindMin()), "v");
    EXPECT_EQ(priorityCopy.Find(&value)->val, 4);

    CDS_Grid grid(2, 3);
    ZVRValue cell = Str("c");
    grid.Set(1, 2, &cell);
    CDS_Grid gridCopy(1, 1);
    ASSERT_TRUE(gridCopy.ReadFromString(Written(grid).c_str(), false));
    EXPECT_EQ(gridCopy.GetWidth(), 2);
    EXPECT_EQ(gridCopy.GetHeight(), 3);
    EXPECT_EQ(TextOf(*gridCopy.Cell(1, 2)), "c");

    CDS_List list;
    ZVRValue array = Array({Num(1), Str("x")});
    list.Add(&array);
    CDS_List listCopy;
    ASSERT_TRUE(listCopy.ReadFromString(Written(list).c_str(), false));
    const RValue* read = listCopy.GetValue(0);
    ASSERT_EQ(read->Kind(), VALUE_ARRAY);
    EXPECT_EQ(read->pRefArray->length, 2);
    EXPECT_EQ(TextOf(read->pRefArray->m_Array[1]), "x");
}

TEST_F(DsText, ReadingRules) {
    // Lower-case digits read like upper-case ones.
    CDS_List list;
    ASSERT_TRUE(list.ReadFromString("2f0100000100000000000000000000000000f03f", false));
    EXPECT_EQ(list.GetValue(0)->val, 1.0);

    // A nested map marked in the list comes back as the plain number.
    ZVRValue handle(3.0);
    handle.kind |= DS_MARK_MAP;
    CDS_List source;
    source.Add(&handle);
    CDS_List copy;
    ASSERT_TRUE(copy.ReadFromString(Written(source).c_str(), false));
    EXPECT_EQ(copy.GetValue(0)->kind, VALUE_NUMBER);

    // A struct writes only its kind: it reads as undefined and the next value stays in step.
    CDS_List structs;
    ZVRValue object = StructOf(NewStruct());
    ZVRValue after(8);
    structs.Add(&object);
    structs.Add(&after);
    CDS_List structsCopy;
    ASSERT_TRUE(structsCopy.ReadFromString(Written(structs).c_str(), false));
    EXPECT_EQ(structsCopy.GetValue(0)->Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(structsCopy.GetValue(1)->val, 8);

    // Legacy records: kind, double and text, read as the text.
    CStream legacy(0);
    legacy.WriteInteger(103);
    legacy.WriteInteger(1);
    legacy.WriteInteger(0);
    legacy.WriteReal(1.5);
    legacy.WriteString("hi");
    CDS_Stack stack;
    ASSERT_TRUE(stack.ReadFromString(Hex(legacy).c_str(), true));
    EXPECT_EQ(TextOf(*stack.Top()), "hi");

    // Version 2 arrays are rows of (length, elements).
    CStream v2(0);
    v2.WriteInteger(301);
    v2.WriteInteger(1);
    v2.WriteInteger(VALUE_ARRAY);
    v2.WriteInteger(2);  // rows
    v2.WriteInteger(1);
    v2.WriteInteger(VALUE_NUMBER);
    v2.WriteReal(4);
    v2.WriteInteger(0);
    CDS_List rows;
    ASSERT_TRUE(rows.ReadFromString(Hex(v2).c_str(), false));
    const RValue* outer = rows.GetValue(0);
    ASSERT_EQ(outer->Kind(), VALUE_ARRAY);
    ASSERT_EQ(outer->pRefArray->length, 2);
    EXPECT_EQ(outer->pRefArray->m_Array[0].pRefArray->m_Array[0].val, 4);
    EXPECT_EQ(outer->pRefArray->m_Array[1].pRefArray->length, 0);

    // Version 3 with a leading count of 1 is a flat array.
    CStream v3(0);
    v3.WriteInteger(302);
    v3.WriteInteger(1);
    v3.WriteInteger(VALUE_ARRAY);
    v3.WriteInteger(1);
    v3.WriteInteger(2);
    v3.WriteInteger(VALUE_NUMBER);
    v3.WriteReal(5);
    v3.WriteInteger(VALUE_UNDEFINED);
    CDS_List flat;
    ASSERT_TRUE(flat.ReadFromString(Hex(v3).c_str(), false));
    ASSERT_EQ(flat.GetValue(0)->pRefArray->length, 2);
    EXPECT_EQ(flat.GetValue(0)->pRefArray->m_Array[0].val, 5);

    // The oldest map texts: "flags:key:value" entries.
    CDS_Map map;
    ASSERT_TRUE(map.ReadFromString("1:61:4000000000000000,0:3FF0000000000000:4008000000000000", false));
    ZVRValue a = Str("a");
    ZVRValue one(1.0);
    EXPECT_EQ(map.Find(&a)->m_Value.val, 2);
    EXPECT_EQ(map.Find(&one)->m_Value.val, 3);
}

TEST_F(DsText, RefusedTexts) {
    struct Case {
        const char* name;
        std::string text;
    };
    auto text = [](std::initializer_list<int32_t> words) {
        CStream stream(0);
        for (int32_t w : words) stream.WriteInteger(w);
        return Hex(stream);
    };
    const Case lists[] = {
        {"no hexadecimal pair", "zz01"},
        {"another structure's header", text({403, 0})},
        {"a negative count", text({303, -1})},
        {"a count beyond the bytes", text({303, 0x7FFFFFFF, 5})},
        {"an array count beyond the bytes", text({303, 1, VALUE_ARRAY, 1000000})},
    };
    for (const Case& c : lists) {
        CDS_List list;
        ZVRValue keep(1);
        list.Add(&keep);
        EXPECT_FALSE(list.ReadFromString(c.text.c_str(), false)) << c.name;
    }
    CDS_List untouched;
    ZVRValue keep(1);
    untouched.Add(&keep);
    untouched.ReadFromString("zz", false);
    EXPECT_EQ(untouched.Size(), 1);  // an unknown header leaves the list as it was
    CDS_List emptied;
    emptied.Add(&keep);
    emptied.ReadFromString(text({303, 0x7FFFFFFF}).c_str(), false);
    EXPECT_EQ(emptied.Size(), 0);  // a lying count leaves it empty

    // Arrays nested past any sensible depth.
    CStream deep(0);
    deep.WriteInteger(303);
    deep.WriteInteger(1);
    for (int i = 0; i < 1000; ++i) {
        deep.WriteInteger(VALUE_ARRAY);
        deep.WriteInteger(1);
    }
    deep.WriteInteger(VALUE_UNDEFINED);
    CDS_List nested;
    EXPECT_FALSE(nested.ReadFromString(Hex(deep).c_str(), false));

    CDS_Queue queue;
    EXPECT_FALSE(queue.ReadFromString(text({203, 1, 2, 2, 5, 5}).c_str(), false));  // head past end
    EXPECT_FALSE(queue.ReadFromString(text({203, 3, 0, 2, 5, 5}).c_str(), false));  // end past slots
    EXPECT_EQ(queue.Size(), 0);

    CDS_Grid grid(2, 2);
    EXPECT_FALSE(grid.ReadFromString(text({603, 100000, 100000}).c_str(), false));
    EXPECT_EQ(grid.HasCells(), false);
    CDS_Grid empty(1, 1);
    EXPECT_TRUE(empty.ReadFromString(text({603, -3, 2}).c_str(), false));  // sizes kept, no cells
    EXPECT_EQ(empty.GetWidth(), -3);

    CDS_Map map;
    ZVRValue k = Str("k");
    map.Add(&k, &keep);
    EXPECT_FALSE(map.ReadFromString("9", false));  // too short: emptied all the same
    EXPECT_EQ(map.Size(), 0);
    EXPECT_FALSE(map.ReadFromString(text({403, 0x10000000}).c_str(), false));

    CDS_Priority priority;
    EXPECT_FALSE(priority.ReadFromString(text({503, 0x40000000}).c_str(), false));

    // A text cut inside its last value reads the missing bytes as zero.
    CDS_List cut;
    ASSERT_TRUE(cut.ReadFromString("2F01000001000000000000000000", false));
    EXPECT_EQ(cut.GetValue(0)->val, 0);
}

}  // namespace
