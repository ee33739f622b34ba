/*
 * Runs DoOperation on pairs of script values and checks what is left in the target cell, which it
 * changes in place. Set shares the operand's text under a reference of its own. Add sums numbers
 * and joins texts, and when the kinds do not mix the operand takes over the cell. Multiply and
 * unknown operations leave a cell as it was when they cannot combine the two. The precision test
 * writes to the shared g_DsValueOps, so it wraps the field in a ScopedValue first.
 */
#include "runner/data/ds_value_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class DSValueOps : public ScriptRuntimeTest {};

TEST_F(DSValueOps, PrecisionIsStoredAsAMagnitude) {
    ScopedValue<double> precision(g_DsValueOps.DSPrecision);
    EXPECT_EQ(g_DsValueOps.DSPrecision, 1e-8);
    // The sign is dropped from both the returned and the stored value: -0.5 gives 0.5, while 0.001
    // passes unchanged.
    EXPECT_EQ(DS_SetPrecision(-0.5), 0.5);
    EXPECT_EQ(g_DsValueOps.DSPrecision, 0.5);
    EXPECT_EQ(DS_SetPrecision(0.001), 0.001);
    EXPECT_EQ(g_DsValueOps.DSPrecision, 0.001);
}

TEST_F(DSValueOps, SetCopiesTheOperand) {
    ZVRValue text = Str("abc");
    ZVRValue cell(5.0);
    DoOperation(DS_OPERATION_SET, &cell, &text);
    EXPECT_EQ(TextOf(cell), "abc");
    EXPECT_EQ(cell.pRefString, text.pRefString);  // shared, with a reference of its own
    EXPECT_EQ(text.pRefString->m_refCount, 2);

    ZVRValue number(7.0);
    DoOperation(DS_OPERATION_SET, &cell, &number);
    EXPECT_EQ(cell.Kind(), VALUE_NUMBER);
    EXPECT_EQ(cell.val, 7.0);
    // Overwriting the cell gives up its reference, so the count falls from 2 to 1 and text still
    // owns the string.
    EXPECT_EQ(text.pRefString->m_refCount, 1);
}

TEST_F(DSValueOps, AddAndMultiply) {
    ZVObjectBase* object = NewStruct();
    enum Expect { NUMBER, TEXT, STRUCT };
    // Only the field that matches expect is compared: number for NUMBER, text for TEXT, and the
    // shared object for STRUCT. The other fields are fillers.
    struct Case {
        const char* name;
        int operation;
        ZVRValue target;
        ZVRValue operand;
        Expect expect;
        double number;
        const char* text;
    } cases[] = {
        {"2 + 3", DS_OPERATION_ADD, ZVRValue(2.0), ZVRValue(3.0), NUMBER, 5, nullptr},
        {"true + int32 2", DS_OPERATION_ADD, Bool(1), Int32(2), NUMBER, 3, nullptr},
        {"int64 + 0.5", DS_OPERATION_ADD, Int64(1LL << 40), ZVRValue(0.5), NUMBER, 1099511627776.5, nullptr},
        {"'ab' + 'cd'", DS_OPERATION_ADD, Str("ab"), Str("cd"), TEXT, 0, "abcd"},
        {"'' + 'cd'", DS_OPERATION_ADD, Str(""), Str("cd"), TEXT, 0, "cd"},
        {"text-less + 'a'", DS_OPERATION_ADD, TextlessString(), Str("a"), TEXT, 0, "a"},
        {"number cell + 'x' becomes 'x'", DS_OPERATION_ADD, ZVRValue(1.0), Str("x"), TEXT, 0, "x"},
        {"text cell + 4 becomes 4", DS_OPERATION_ADD, Str("x"), ZVRValue(4.0), NUMBER, 4, nullptr},
        {"number cell + struct becomes the struct", DS_OPERATION_ADD, ZVRValue(1.0), StructOf(object), STRUCT,
         0, nullptr},
        {"struct cell + 2 becomes 2", DS_OPERATION_ADD, StructOf(object), ZVRValue(2.0), NUMBER, 2, nullptr},
        {"3 * 4", DS_OPERATION_MULTIPLY, ZVRValue(3.0), ZVRValue(4.0), NUMBER, 12, nullptr},
        {"int32 3 * true", DS_OPERATION_MULTIPLY, Int32(3), Bool(1), NUMBER, 3, nullptr},
        {"text cell * 2 unchanged", DS_OPERATION_MULTIPLY, Str("ab"), ZVRValue(2.0), TEXT, 0, "ab"},
        {"3 * 'ab' unchanged", DS_OPERATION_MULTIPLY, ZVRValue(3.0), Str("ab"), NUMBER, 3, nullptr},
        {"unknown operation", 7, ZVRValue(3.0), ZVRValue(4.0), NUMBER, 3, nullptr},
        {"operation 0", 0, Str("q"), ZVRValue(4.0), TEXT, 0, "q"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoOperation(c.operation, &c.target, &c.operand);
        switch (c.expect) {
            case NUMBER:
                ASSERT_EQ(c.target.Kind(), VALUE_NUMBER);
                // Exact comparison holds even for the int64 case, because 2^40 + 0.5 fits a double
                // without rounding.
                EXPECT_EQ(c.target.val, c.number);
                break;
            case TEXT:
                EXPECT_EQ(TextOf(c.target), c.text);
                break;
            case STRUCT:
                ASSERT_EQ(c.target.Kind(), VALUE_STRUCT);
                EXPECT_EQ(c.target.pObj, object);
                break;
        }
    }
}

TEST_F(DSValueOps, JoinedTextsAreKeptWhole) {
    // Joins longer than 1,023 bytes used to be cut; now every byte of both texts is kept.
    for (size_t length : {511u, 512u, 700u, 5000u}) {
        std::string first(length, 'a');
        // Three bytes longer than the first, so even the shortest round joins 511 + 514 = 1,025
        // bytes, past the old limit of 1,023.
        std::string second(length + 3, 'b');
        ZVRValue target = Str(first.c_str());
        ZVRValue operand = Str(second.c_str());
        DoOperation(DS_OPERATION_ADD, &target, &operand);
        EXPECT_EQ(TextOf(target), first + second) << length;
        EXPECT_EQ(TextOf(operand), second);
    }
}

TEST_F(DSValueOps, AddingACellToItself) {
    ZVRValue cell = Str("ab");
    // Target and operand are one cell, so both texts must be read before the old one is released.
    DoOperation(DS_OPERATION_ADD, &cell, &cell);
    EXPECT_EQ(TextOf(cell), "abab");
    ZVRValue number(2.5);
    DoOperation(DS_OPERATION_MULTIPLY, &number, &number);
    EXPECT_EQ(number.val, 6.25);
    DoOperation(DS_OPERATION_SET, &cell, &cell);
    EXPECT_EQ(TextOf(cell), "abab");
}

}  // namespace
