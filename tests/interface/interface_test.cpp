// Each construct of the game-code interface on its own: literals, variables of one object and
// their elements, holders named to the write barrier, variables through targets with their
// messages, built-in variables by record and their fast paths, calls, conversions, moves, and
// the tables made from the game's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runner/core/gc_generations.h"
#include "runner/interface/zorvo.h"
#include "runner/object/event_key.h"
#include "runner/object/instance_queue.h"
#include "runner/object/perform_event.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_values.h"

// clang-format off
#define PROBE_GLOBALS(V) V(score_total)
#define PROBE_VARIABLES(V) V(hp) V(grid) V(label) V(list) V(callback) V(x) V(alarm) V(id) V(depth) \
    V(visible) V(room_speed) V(fps) V(never_set)
#define PROBE_BUILTINS(F) F(double_it) F(variable_instance_exists)
#define PROBE_CODE(S, E) S(twice) S(answer) E(oProbe_Create_0)
// clang-format on

// The probe game lives in a namespace of its own: the test program also holds the combat game.
namespace probe {
ZV_GAME_DECLARE(PROBE_GLOBALS, PROBE_VARIABLES, PROBE_BUILTINS, PROBE_CODE)
ZV_GAME_DEFINE(PROBE_GLOBALS, PROBE_VARIABLES, PROBE_BUILTINS, PROBE_CODE, ProbeGameEntry)

ZVRValue& vql_Script_twice(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = arg[0] * 2;
    return result;
}

// The argument count the frame set, plus 10 when the second declared argument is undefined.
ZVRValue& vql_Script_answer(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue(g_ScriptArguments.count + (arg[1].kind == VALUE_UNDEFINED ? 10 : 0));
    return result;
}

// What a frame of `Declared` parameters showed its script: the argument built-ins' count and
// cells, the cells' values, and the frame's own stack-trace record and array owner. The script
// then writes the test's text into every other cell, from the first (so that the frame releases
// both copies of the caller's texts and texts of its own) and, when asked, raises a script
// exception out of its frame.
struct FrameSight {
    int32_t argumentCount = -1;
    bool argumentIsFirstCell = false;
    std::vector<std::string> cells;  // each cell's text, "undefined" for an undefined cell
    bool ownRecord = false;
    bool selfOwnsArrays = false;
};
FrameSight g_frameSight;
bool g_frameThrows = false;
RValue g_frameText;  // what the script writes

template <int Declared>
ZVRValue& FrameProbe(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(Declared);
    FrameSight sight;
    sight.argumentCount = g_ScriptArguments.count;
    sight.argumentIsFirstCell = Declared == 0 && argc <= 0 ? g_ScriptArguments.values == nullptr
                                                           : g_ScriptArguments.values == &arg[0];
    for (int i = 0; i < arg.m_argCount; ++i)
        sight.cells.push_back(arg[i].kind == VALUE_UNDEFINED ? "undefined" : test_values::TextOf(arg[i]));
    sight.ownRecord = SZVStackTrace::s_pStart != nullptr &&
                      std::string(SZVStackTrace::s_pStart->pName).starts_with("FrameProbe");
    sight.selfOwnsArrays = g_ScriptArray.currentArrayOwner == reinterpret_cast<int64_t>(self);
    g_frameSight = sight;
    for (int i = 0; i < arg.m_argCount; i += 2) arg[i] = static_cast<const ZVRValue&>(g_frameText);
    if (g_frameThrows) throw ZVVQLException(test_values::Str("raised in the frame"));
    result = ZVRValue(arg.m_argCount);
    return result;
}

void vql_Object_oProbe_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVar(self, g_VAR_hp) = 10;
}

namespace {

using test_values::Str;
using test_values::TextOf;

void F_DoubleIt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    result.val = ZVGetReal(args, 0) * 2;
    result.kind = VALUE_NUMBER;
}

ZVLiteral L_hello("hello");
// Literals declared const, alone and in a table's rows, as the game's tables of words hold them.
const ZVLiteral kConstWord("word");
struct WordRow {
    ZVLiteral word;
    int number;
};
const WordRow kWordRows[] = {{ZVLiteral("first"), 1}, {ZVLiteral("second"), 2}};

class InterfaceTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        InstallGame(
            ProbeGameEntry,
            {{"oProbe", nullptr, {{EVENT_CREATE, 0, "vql_Object_oProbe_Create_0"}}}, {"oEmpty", nullptr, {}}},
            {{"double_it", F_DoubleIt, 1}});
        m_probe = Create("oProbe");
        m_struct = test_values::NewStruct();
    }

    CInstance* m_probe = nullptr;
    ZVObjectBase* m_struct = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Literals and the values of literals

TEST_F(InterfaceTest, LiteralsAreMadeOnceAndNeverFreed) {
    const ZVRValue& value = L_hello;
    EXPECT_EQ(value.kind, VALUE_STRING);
    EXPECT_TRUE(value.pRefString->IsConstant());
    int32_t count = value.pRefString->m_refCount;
    {
        ZVRValue copy = L_hello;
        ZVVar(m_struct, g_VAR_label) = L_hello;
        EXPECT_EQ(copy.pRefString, value.pRefString) << "copies share the literal's holder";
        EXPECT_EQ(value.pRefString->m_refCount, count + 2);
    }
    ZVVar(m_struct, g_VAR_label) = 0;
    EXPECT_EQ(value.pRefString->m_refCount, count);
    EXPECT_STREQ(L_hello.Text(), "hello");
}

// A copy counts a reference in the holder, also of a literal declared const: the holder is written
// to, so the literal never sits in read-only memory (a copy of one there would end the program).
TEST_F(InterfaceTest, LiteralsDeclaredConstAreCopied) {
    for (const ZVLiteral* literal : {&kConstWord, &kWordRows[0].word, &kWordRows[1].word}) {
        SCOPED_TRACE(literal->Text());
        const int32_t count = literal->Value().pRefString->m_refCount;
        {
            ZVRValue copy = *literal;
            ZVVar(m_struct, g_VAR_label) = *literal;
            EXPECT_EQ(literal->Value().pRefString->m_refCount, count + 2);
            EXPECT_EQ(TextOf(copy), literal->Text());
        }
        ZVVar(m_struct, g_VAR_label) = 0;
        EXPECT_EQ(literal->Value().pRefString->m_refCount, count);
    }
}

TEST_F(InterfaceTest, ArrayAndStructLiterals) {
    ZVRValue array = ZVArray({1, L_hello, ZVArray({2, 3})});
    ASSERT_EQ(array.kind, VALUE_ARRAY);
    EXPECT_EQ(array.pRefArray->length, 3);
    EXPECT_EQ(TextOf(array[1]), "hello");
    EXPECT_EQ(ZVReal(array[2][1]), 3);
    EXPECT_EQ(ZVArray({}).pRefArray->length, 0);

    ZVRValue record = ZVStruct({{g_VAR_hp, 5}, {g_VAR_label, L_hello}});
    ASSERT_EQ(record.kind, VALUE_STRUCT);
    EXPECT_EQ(ZVReal(ZVVar(record.pObj, g_VAR_hp)), 5);
    EXPECT_EQ(TextOf(ZVVar(record.pObj, g_VAR_label)), "hello");
}

TEST_F(InterfaceTest, ConversionsTakeValuesByReference) {
    EXPECT_EQ(ZVReal(ZVRValue(2.5)), 2.5);
    EXPECT_EQ(ZVReal(Str("7")), 7);
    EXPECT_EQ(ZVInt(ZVRValue(9.9)), 9);
    EXPECT_TRUE(ZVBool(ZVRValue(0.6)));
    EXPECT_FALSE(ZVBool(ZVRValue(0.5)));
    EXPECT_TRUE(ZVBool(Str("true")));
    EXPECT_STREQ(ZVText(L_hello), "hello");
    EXPECT_EQ(CaptureScriptError([] { ZVReal(ZVArray({})); }), "REAL argument incorrect type array");
    ZVVar(m_struct, g_VAR_hp) = 3;
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_hp)), 3) << "a variable converts where a value does";
}

// The integer conversion takes numbers in range on its own and answers as the conversion rule for
// every number, the edges of the range, NaN and the infinities included.
TEST_F(InterfaceTest, IntegerConversionAgreesWithTheRuleAtTheEdges) {
    const double numbers[] = {0.0,
                              -0.0,
                              9.9,
                              -9.9,
                              2147483647.9,
                              2147483648.0,
                              -2147483648.9,
                              -2147483649.0,
                              1e300,
                              -1e300,
                              std::nan(""),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double number : numbers) {
        ZVRValue value(number);
        EXPECT_EQ(ZVInt(value), INT32_RValue(&value)) << number;
    }
    EXPECT_EQ(ZVInt(ZVRValue(2147483647.9)), 2147483647);
    EXPECT_EQ(ZVInt(ZVRValue(-2147483648.9)), INT32_MIN);
    EXPECT_EQ(ZVInt(ZVRValue(2147483648.0)), INT32_MIN) << "out of range";
    EXPECT_EQ(ZVInt(Str("12")), 12);
    EXPECT_EQ(ZVInt(ZVRValue(true)), 1);
}

// A string made from bytes holds exactly those bytes, its own copy of them.
TEST_F(InterfaceTest, AStringFromBytesCopiesThem) {
    std::string bytes = "table cell|next";
    ZVRValue cell = ZVString(std::string_view(bytes).substr(0, 10));
    bytes.assign(bytes.size(), 'x');
    ASSERT_EQ(cell.kind, VALUE_STRING);
    EXPECT_EQ(TextOf(cell), "table cell");
    EXPECT_EQ(cell.pRefString->Length(), 10);
    EXPECT_FALSE(cell.pRefString->IsConstant());
    ZVRValue empty = ZVString(std::string_view());
    EXPECT_EQ(TextOf(empty), "");
    EXPECT_EQ(empty.pRefString->Length(), 0);
}

// `result = 0;` stores the number, as the script's `return 0;` does.
TEST_F(InterfaceTest, AssigningTheNumberZeroStoresIt) {
    ZVRValue value = ZVString("before");
    value = 0;
    EXPECT_EQ(value.kind, VALUE_NUMBER);
    EXPECT_EQ(value.val, 0);
}

TEST_F(InterfaceTest, MovesTakeThePayloadWithoutCounting) {
    ZVRValue text = ZVString("moved");
    RefString* holder = text.pRefString;
    ZVVar(m_struct, g_VAR_label) = std::move(text);
    EXPECT_EQ(text.kind, VALUE_UNDEFINED);
    EXPECT_EQ(ZVVar(m_struct, g_VAR_label).Get().pRefString, holder);
    EXPECT_EQ(holder->m_refCount, 1);
    ZVRValue taken = std::move(const_cast<ZVRValue&>(ZVVar(m_struct, g_VAR_label).Get()));
    EXPECT_EQ(taken.pRefString, holder);
    EXPECT_EQ(holder->m_refCount, 1);
}

// ---------------------------------------------------------------------------------------------
// Variables of one object

TEST_F(InterfaceTest, VariablesReadAndWriteLikeTheScript) {
    ZVVar(m_struct, g_VAR_hp) = 10;
    ZVVar(m_struct, g_VAR_hp) -= 3;
    ZVVar(m_struct, g_VAR_hp) *= 2;
    ++ZVVar(m_struct, g_VAR_hp);
    ZVRValue before = ZVVar(m_struct, g_VAR_hp)++;
    EXPECT_EQ(ZVReal(before), 15);
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_hp)), 16);
    EXPECT_TRUE(ZVVar(m_struct, g_VAR_hp) > 15);
    EXPECT_TRUE(static_cast<bool>(ZVVar(m_struct, g_VAR_hp)));
    ZVVar(m_struct, g_VAR_label) = L_hello;
    ZVVar(m_struct, g_VAR_label) += Str(" world");
    EXPECT_EQ(TextOf(ZVVar(m_struct, g_VAR_label)), "hello world");
    ZVVar(m_struct, g_VAR_list) = ZVVar(m_struct, g_VAR_label);
    EXPECT_EQ(TextOf(ZVVar(m_struct, g_VAR_list)), "hello world") << "a variable assigned from another";
    ZVGlobal(g_VAR_score_total) = 4;
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_score_total)), 4);
}

// The look-up of an object's own variable finds the object's cell, or none, whatever the maps of
// this and other objects did since the variable was last found: maps holding the same ids at
// other places, removals that shift entries back, growth that moves every entry. Checked after
// every step against the map's own search; id 0 is among the ids, as an empty entry's key is 0.
TEST_F(InterfaceTest, OwnVariablesAreFoundWhateverTheMapsDidSince) {
    ZVObjectBase* objects[] = {m_struct, test_values::NewStruct(), test_values::NewStruct()};
    std::vector<int32_t> ids = {0};
    for (int32_t n = 0; n < 40; ++n) ids.push_back(100000 + n);
    std::mt19937 random(31);
    for (int step = 0; step < 3000; ++step) {
        ZVObjectBase* object = objects[random() % 3];
        int32_t id = ids[random() % ids.size()];
        switch (random() % 3) {
            case 0:
                object->InternalGetZVVar(id)->val = id;  // added, or found
                break;
            case 1:
                if (object->m_pNamedVars != nullptr) object->m_pNamedVars->Delete(id);
                break;
            default:
                break;  // a look-up only
        }
        for (ZVObjectBase* probe : {object, objects[random() % 3]}) {
            for (int32_t each : {id, ids[random() % ids.size()]}) {
                ASSERT_EQ(zv_detail::FindOwnCell(probe, each), probe->InternalReadZVVar(each))
                    << "step " << step << ", id " << each;
            }
        }
    }
}

// A variable that was never set is named when the script reads it, whatever reads it: a plain
// read, an operation that reads it first, an element of it.
TEST_F(InterfaceTest, AVariableNeverSetIsNamedWhenRead) {
    const std::string id = std::to_string(g_VAR_never_set.id);
    const std::string noIndex = ", -2147483648) not set before reading it.";
    ZVRValue literal = ZVStruct({});
    struct Case {
        const char* label;
        std::function<void()> read;
        std::string message;
    };
    const Case cases[] = {
        {"instance, +=", [&] { ZVVar(m_probe, g_VAR_never_set) += 1; },
         "Variable oProbe.never_set(" + id + noIndex},
        {"instance, ++", [&] { ++ZVVar(m_probe, g_VAR_never_set); },
         "Variable oProbe.never_set(" + id + noIndex},
        {"instance, read", [&] { ZVRValue value = ZVVar(m_probe, g_VAR_never_set); },
         "Variable oProbe.never_set(" + id + noIndex},
        {"struct, compared", [&] { (void)(ZVVar(literal.pObj, g_VAR_never_set) == 1); },
         "Variable struct.never_set(" + id + noIndex},
        {"global, passed on", [&] { ZVCall(m_probe, m_probe, vql_Script_twice, ZVGlobal(g_VAR_never_set)); },
         "Variable global.never_set(" + id + noIndex},
        {"element", [&] { ZVRValue value = ZVVar(m_probe, g_VAR_never_set)[2]; },
         "Variable oProbe.never_set(" + id + ", 2) not set before reading it."},
        {"element, compared", [&] { (void)(ZVVar(m_probe, g_VAR_never_set)[2] < 1.5); },
         "Variable oProbe.never_set(" + id + ", 2) not set before reading it."},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptureScriptError(c.read), c.message) << c.label;
    // A store needs no value before it.
    ZVVar(m_struct, g_VAR_never_set) = 1;
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_never_set)), 1);
}

// A variable or element compared with a number answers as a copy of its value compares, for
// every operator, an int or a double on the right, and values at the epsilon's edges, of other
// kinds, undefined and NaN.
TEST_F(InterfaceTest, ComparingAVariableWithANumberAnswersAsItsValueDoes) {
    const double epsilon = g_MathEpsilon.VQLMathEpsilon;
    const ZVRValue values[] = {ZVRValue(1),
                               ZVRValue(1 + epsilon / 2),
                               ZVRValue(1 - epsilon * 2),
                               ZVRValue(-0.0),
                               ZVRValue(2.5),
                               ZVRValue(-3),
                               ZVRValue(std::numeric_limits<double>::quiet_NaN()),
                               ZVRValue(std::numeric_limits<double>::infinity()),
                               ZVRValue(true),
                               test_values::Int64(1),
                               Str("1"),
                               ZVRValue()};
    for (size_t i = 0; i < std::size(values); ++i) {
        const ZVRValue& value = values[i];
        ZVVar(m_probe, g_VAR_hp) = value;
        ZVVar(m_probe, g_VAR_list)[1] = value;
        const ZVRValue copy = value;
        auto check = [&](auto number) {
            SCOPED_TRACE("value " + std::to_string(i) + " against " + std::to_string(number));
            EXPECT_EQ(ZVVar(m_probe, g_VAR_hp) == number, copy == number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_hp) != number, copy != number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_hp) < number, copy < number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_hp) <= number, copy <= number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_hp) > number, copy > number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_hp) >= number, copy >= number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_list)[1] == number, copy == number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_list)[1] != number, copy != number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_list)[1] < number, copy < number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_list)[1] <= number, copy <= number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_list)[1] > number, copy > number);
            EXPECT_EQ(ZVVar(m_probe, g_VAR_list)[1] >= number, copy >= number);
        };
        for (int number : {1, 0, 3, -3}) check(number);
        for (double number : {1.0, 1 + epsilon, 2.5, -0.0}) check(number);
    }
}

// A reference bound to a variable or element holds a copy of its value: stores that grow the
// array or replace the value leave it whole (AddressSanitizer reports a reference into the cell).
TEST_F(InterfaceTest, AReferenceBoundToAVariableHoldsItsValue) {
    ZVVar(m_struct, g_VAR_list)[0] = L_hello;
    ZVVar(m_struct, g_VAR_label) = Str("first");
    const ZVRValue& element = ZVVar(m_struct, g_VAR_list)[0];
    const ZVRValue& label = ZVVar(m_struct, g_VAR_label);
    ZVVar(m_struct, g_VAR_list)[4000] = 1;  // the array's elements move
    ZVVar(m_struct, g_VAR_list)[0] = 2;
    ZVVar(m_struct, g_VAR_label) = Str("second");  // "first" is released by the variable
    EXPECT_EQ(TextOf(element), "hello");
    EXPECT_EQ(TextOf(label), "first");
}

// A built-in variable's record reaches the built-in, whichever form names it: an instance moves.
TEST_F(InterfaceTest, BuiltinRecordsReachTheirSetters) {
    m_probe->m_Instflags &= ~INSTANCE_BBOX_DIRTY;
    ZVVar(m_probe, g_VAR_x) = 50;
    EXPECT_EQ(m_probe->i_x, 50.0f);
    EXPECT_NE(m_probe->m_Instflags & INSTANCE_BBOX_DIRTY, 0u) << "the move marks the box";
    ZVVar(m_probe, g_VAR_x) += 5;
    EXPECT_EQ(ZVReal(ZVVar(m_probe, g_VAR_x)), 55);
    ZVVar(m_probe, g_VAR_alarm)[1] = 3;
    EXPECT_EQ(m_probe->i_timer[1], 3);
    EXPECT_EQ(CaptureScriptError([&] { ZVVar(m_probe, g_VAR_id) = 3; }),
              "unable to set built in variable id\n");
    // On a struct the built-in's name is an ordinary variable.
    ZVVar(m_struct, g_VAR_x) = 7;
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_x)), 7);
}

// Every name of the game's list reaches the by-name look-up, the globals' list and the others'.
TEST_F(InterfaceTest, EveryNameOfTheListIsFoundByName) {
    ZVVar(m_probe, g_VAR_label) = L_hello;  // a name of the second list
    for (const char* name : {"label", "hp"}) {
        EXPECT_TRUE(
            ZVBool(ZVCall(m_probe, m_probe, g_FUNC_variable_instance_exists, m_probe->i_id, ZVString(name))))
            << name;
    }
    EXPECT_FALSE(ZVBool(
        ZVCall(m_probe, m_probe, g_FUNC_variable_instance_exists, m_probe->i_id, ZVString("never_set"))));
}

TEST_F(InterfaceTest, ElementStoresWithAnyNumberOfIndices) {
    ZVVar(m_struct, g_VAR_grid)[2][1][0] = 5;
    ZVRValue grid = ZVVar(m_struct, g_VAR_grid);
    ASSERT_EQ(grid.kind, VALUE_ARRAY);
    EXPECT_EQ(grid.pRefArray->length, 3);
    EXPECT_EQ(ZVReal(grid[2][1][0]), 5);
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_grid)[2][1][0]), 5);
    ZVVar(m_struct, g_VAR_grid)[2][1][0] += 2;
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_grid)[2][1][0]), 7);
    ZVRValue k = 2;
    ZVVar(m_struct, g_VAR_grid)[k][0] = L_hello;
    EXPECT_EQ(TextOf(ZVVar(m_struct, g_VAR_grid)[k][0]), "hello");
    EXPECT_EQ(CaptureScriptError([&] { ZVReal(ZVVar(m_struct, g_VAR_grid)[7]); }),
              "index out of bounds request 7 maximum size is 3");
}

// Arrays are values: a write through one owner copies an array another owner shares.
TEST_F(InterfaceTest, ElementStoresCopyAnArrayAnotherOwnerShares) {
    ZVObjectBase* other = test_values::NewStruct();
    {
        ZVArrayOwnerScope owner(m_struct);
        ZVVar(m_struct, g_VAR_list) = ZVArray({1, 2, 3});
    }
    ZVVar(other, g_VAR_list) = ZVVar(m_struct, g_VAR_list);  // shared, owned by m_struct
    {
        ZVArrayOwnerScope owner(other);
        ZVVar(other, g_VAR_list)[0] = 100;
    }
    EXPECT_EQ(ZVReal(ZVVar(other, g_VAR_list)[0]), 100);
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_list)[0]), 1) << "the first owner's array is untouched";
}

// A frame that writes arrays on no instance's behalf names an owner mark of its own: a store under
// the mark the array was made under changes it in place while another holder shares it, a store
// under another mark copies it first, and the caller's owner comes back when the frame ends.
constexpr int64_t kTableMark = 0x5eed01;  // odd: never an instance's identity
// list = [0] (arg 0 undefined) or list[0] = arg 0, under the mark arg 1 names (0 or 1).
ZVRValue& MarkedStores(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    ZVSetArrayOwner(kTableMark + 2 * ZVInt(arg[1]));
    if (arg[0].kind == VALUE_UNDEFINED) {
        ZVVar(self, g_VAR_list) = ZVArray({0});
    } else {
        ZVVar(self, g_VAR_list)[0] = arg[0];
    }
    return result;
}

TEST_F(InterfaceTest, AnOwnerMarkWritesItsArraysInPlaceUntilTheFrameEnds) {
    g_ScriptArray.currentArrayOwner = 77;  // the caller's
    ZVCall(m_struct, m_struct, MarkedStores, ZVRValue(), 0);
    EXPECT_EQ(g_ScriptArray.currentArrayOwner, 77);
    ZVRValue reader = ZVVar(m_struct, g_VAR_list);  // a second holder of the array
    ZVCall(m_struct, m_struct, MarkedStores, 1, 0);
    EXPECT_EQ(reader.pRefArray, ZVVar(m_struct, g_VAR_list).Get().pRefArray) << "written in place";
    EXPECT_EQ(ZVReal(reader[0]), 1);
    ZVCall(m_struct, m_struct, MarkedStores, 3, 1);
    EXPECT_NE(reader.pRefArray, ZVVar(m_struct, g_VAR_list).Get().pRefArray) << "another mark copies";
    EXPECT_EQ(ZVReal(reader[0]), 1);
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_list)[0]), 3);
    EXPECT_EQ(g_ScriptArray.currentArrayOwner, 77);
    g_ScriptArray.currentArrayOwner = 0;
}

// Values held while they are made are released once, together, when the holder ends; one moved
// out leaves nothing for the holder to release.
TEST_F(InterfaceTest, HeldValuesAreReleasedWithTheirHolder) {
    ZVRValue first = ZVString("first made"), second = ZVString("second made");
    RefString* firstText = first.pRefString;
    RefString* secondText = second.pRefString;
    ZVRValue taken;
    {
        ZVHeldValues<2> held;
        EXPECT_EQ(held.Count(), 0u);
        ZVRValue* place = held.Hold(ZVRValue(first));
        EXPECT_EQ(place, &held[0]);
        held.Hold(ZVRValue(second));
        EXPECT_TRUE(held.Full());
        EXPECT_EQ(firstText->m_refCount, 2);
        EXPECT_EQ(TextOf(held[1]), "second made");
        taken = std::move(held[0]);
    }
    EXPECT_EQ(firstText->m_refCount, 2) << "the value moved out is still held once, by `taken`";
    EXPECT_EQ(secondText->m_refCount, 1) << "the holder released its copy";
}

// Every store through the helpers names its holder; a cell taken for a store without its holder
// named is reported (debug builds) and its object kept as a root.
TEST_F(InterfaceTest, StoresNameTheirHolder) {
    AssertRecorder recorder;
    ZVVar(m_struct, g_VAR_list) = ZVArray({ZVStruct({})});
    ZVVar(m_struct, g_VAR_grid)[1][1] = ZVStruct({});
    ZVGlobal(g_VAR_score_total) = ZVArray({});
    ZVVar(m_struct, g_VAR_hp) = 2;
    EXPECT_TRUE(recorder.Expressions().empty());

    ZVObjectBase* old = test_values::NewStruct();
    old->m_gcGeneration = 2;
    ZVVarRefL(old, g_VAR_label.id);  // a raw cell taken with nothing pushed
#ifndef NDEBUG
    ASSERT_EQ(recorder.Expressions().size(), 1u);
    EXPECT_EQ(recorder.Expressions()[0], "GetContextStackTop() == holder");
#endif
    EXPECT_TRUE(g_GCGens[0].IsRoot(old)) << "kept for the younger generations";
}

// ---------------------------------------------------------------------------------------------
// Variables through a target

TEST_F(InterfaceTest, ReadsThroughATargetAreChecked) {
    const int32_t oProbe = ObjectIndex("oProbe");
    const int32_t oEmpty = ObjectIndex("oEmpty");
    EXPECT_EQ(ZVReal(ZVAt(oProbe, g_VAR_hp)), 10);
    EXPECT_EQ(ZVReal(ZVAt(m_probe->i_id, g_VAR_hp)), 10);
    EXPECT_EQ(ZVReal(ZVAt(test_values::Ref(m_probe->i_id), g_VAR_hp)), 10);
    EXPECT_EQ(ZVAt(SELECTOR_NOONE, g_VAR_hp).Get().kind, VALUE_UNDEFINED);
    EXPECT_EQ(CaptureScriptError([&] { ZVAt(oEmpty, g_VAR_hp).Get(); }),
              "Unable to find any instance for object index '" + std::to_string(oEmpty) + "' name 'oEmpty'");
    EXPECT_EQ(CaptureScriptError([&] { ZVAt(oProbe, g_VAR_never_set).Get(); }),
              "Variable oProbe.never_set(" + std::to_string(g_VAR_never_set.id) +
                  ", -2147483648) not set before "
                  "reading it.");
    ZVVar(m_probe, g_VAR_list) = ZVArray({4, 5});
    EXPECT_EQ(ZVReal(ZVAt(oProbe, g_VAR_list)[1]), 5);
    EXPECT_EQ(CaptureScriptError([&] { ZVAt(oProbe, g_VAR_list)[2].Get(); }),
              "Variable Index [2] out of range [2] - " + std::to_string(oProbe) + "." +
                  std::to_string(g_VAR_list.id) + "(" + std::to_string(g_VAR_list.id) + ",2)");
    ZVRValue structTarget = ZVStruct({});
    EXPECT_EQ(
        CaptureScriptError([&] { ZVAt(structTarget, g_VAR_hp).Get(); }),
        "Variable struct.hp(" + std::to_string(g_VAR_hp.id) + ", -2147483648) not set before reading it.");
}

TEST_F(InterfaceTest, WritesThroughATargetReachEverySelectedInstance) {
    const int32_t oProbe = ObjectIndex("oProbe");
    CInstance* second = Create("oProbe");
    ZVAt(oProbe, g_VAR_hp) = 3;
    EXPECT_EQ(ZVReal(ZVVar(m_probe, g_VAR_hp)), 3);
    EXPECT_EQ(ZVReal(ZVVar(second, g_VAR_hp)), 3);
    ZVAt(second->i_id, g_VAR_hp) += 4;
    EXPECT_EQ(ZVReal(ZVVar(second, g_VAR_hp)), 7);
    ZVAt(ObjectIndex("oEmpty"), g_VAR_hp) = 1;  // no instance: nothing, no error
    ZVAt(SELECTOR_GLOBAL, g_VAR_score_total) = 12;
    EXPECT_EQ(ZVReal(ZVGlobal(g_VAR_score_total)), 12);
    // Built-in variables go through their setters; below the first element the store lands in
    // the instance that holds the variable.
    ZVAt(oProbe, g_VAR_x) = 25;
    EXPECT_EQ(m_probe->i_x, 25.0f);
    EXPECT_EQ(second->i_x, 25.0f);
    ZVAt(oProbe, g_VAR_grid)[1][0] = 9;
    EXPECT_EQ(ZVReal(ZVVar(m_probe, g_VAR_grid)[1][0]), 9);
    EXPECT_EQ(ZVReal(ZVAt(oProbe, g_VAR_grid)[1][0]), 9) << "two indices read element [1][0]";
    EXPECT_EQ(ZVReal(ZVAt(oProbe, g_VAR_grid)[0]), 0) << "not element [0]";
    ZVAt(second->i_id, g_VAR_grid)[2][1] = 1;
    ZVAt(second->i_id, g_VAR_grid)[2][1] += 4;
    EXPECT_EQ(ZVReal(ZVVar(second, g_VAR_grid)[2][1]), 5);
    EXPECT_EQ(ZVFind(second->i_id), second);
}

// ---------------------------------------------------------------------------------------------
// Built-in variables by record and their fast paths

TEST_F(InterfaceTest, BuiltinsByRecord) {
    ZVBuiltin(m_probe, g_VAR_alarm)[1] = 2.9;
    EXPECT_EQ(m_probe->i_timer[1], 2);
    EXPECT_EQ(ZVReal(ZVBuiltin(m_probe, g_VAR_alarm)[1]), 2);
    ZVBuiltin(m_probe, g_VAR_x) += 5;
    EXPECT_EQ(m_probe->i_x, 5.0f);
    EXPECT_EQ(CaptureScriptError([&] { ZVBuiltin(m_probe, g_VAR_id) = 3; }),
              "unable to set built in variable id\n");
    EXPECT_EQ(CaptureScriptError([&] { ZVBuiltin(m_probe, g_VAR_fps) = 3; }),
              "unable to set built in variable fps\n");
    EXPECT_EQ(CaptureScriptError([&] { ZVBuiltin(m_probe, g_VAR_room_speed) = 0; }),
              "Trying to set the room speed to a value <= 0.");
    ZVBuiltin(m_probe, g_VAR_room_speed) = 45;
    EXPECT_EQ(ZVReal(ZVBuiltin(m_probe, g_VAR_room_speed)), 45);
    // On a struct an instance built-in is an ordinary variable.
    ZVBuiltin(m_struct, g_VAR_x) = 8;
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_x)), 8);
}

TEST_F(InterfaceTest, FastPathsHaveTheSettersEffects) {
    m_probe->m_Instflags &= ~INSTANCE_BBOX_DIRTY;
    ZVX(m_probe) += 3;
    ZVY(m_probe) = ZVX(m_probe) + 1;
    EXPECT_EQ(m_probe->i_x, 3.0f);
    EXPECT_EQ(m_probe->i_y, 4.0f);
    EXPECT_NE(m_probe->m_Instflags & INSTANCE_BBOX_DIRTY, 0u) << "a move marks the box";
    g_InstanceChangeDepth.Clear();
    ZVDepth(m_probe) = -10;
    ZVDepth(m_probe) = -20;
    EXPECT_EQ(g_InstanceChangeDepth.Count(), 1);
    g_InstanceChangeDepth.Clear();
    ZVVisible(m_probe) = 0.4;
    EXPECT_FALSE(ZVVisible(m_probe));
    ZVAlarm(m_probe, 12) = 7;
    EXPECT_EQ(m_probe->i_timer[0], 7) << "alarm[12] is alarm 0";
    ZVHspeed(m_probe) = 3;
    ZVVspeed(m_probe) = -4;
    EXPECT_EQ(m_probe->i_speed, 5.0f);
    ZVImageAlpha(m_probe) = 0.5;
    EXPECT_EQ(m_probe->m_Instflags & INSTANCE_SIMPLE_TRANSFORM, 0u);
    // On a struct the fast paths are the ordinary variables under the built-ins' ids.
    ZVX(m_struct) = 6;
    EXPECT_EQ(ZVReal(ZVVar(m_struct, g_VAR_x)), 6);
    EXPECT_EQ(ZVX(m_struct).Number(), 6);
}

// ---------------------------------------------------------------------------------------------
// Calls

TEST_F(InterfaceTest, CallsTakePlainValuesAndReturnTheResult) {
    EXPECT_EQ(ZVReal(ZVCall(m_probe, m_probe, g_FUNC_double_it, 4)), 8);
    EXPECT_EQ(ZVReal(ZVCall(m_probe, m_probe, g_Script_vql_Script_twice, ZVVar(m_probe, g_VAR_hp))), 20);
    EXPECT_EQ(ZVReal(ZVCall(m_probe, m_probe, vql_Script_twice, 1.5)), 3);
    ZVVar(m_probe, g_VAR_callback) = ZVMethod(nullptr, vql_Script_twice);
    EXPECT_EQ(ZVReal(ZVCall(m_probe, m_probe, ZVVar(m_probe, g_VAR_callback), 6)), 12);
    ZVRValue n = 5;
    n = ZVCall(m_probe, m_probe, g_Script_vql_Script_twice, n);
    n = ZVCall(m_probe, m_probe, ZVVar(m_probe, g_VAR_callback), n);
    n = ZVCall(m_probe, m_probe, g_FUNC_double_it, n);
    EXPECT_EQ(ZVReal(n), 40);
    // The frame copies the arguments past the passed count as undefined and sets the argument
    // built-ins for its call.
    EXPECT_EQ(ZVReal(ZVCall(m_probe, m_probe, vql_Script_answer, 1)), 11);
}

// Every declared count against fewer, as many and more passed arguments (past the cells the
// frame keeps on the stack too): the cells are copies of the passed texts, then undefined; the
// argument built-ins read them; the caller's values, references, argument built-ins, array owner
// and stack-trace record come back whether the script returns or raises an exception.
TEST_F(InterfaceTest, AFrameCopiesReleasesAndRestoresForEveryArgumentCount) {
    using Probe = ZVRValue& (*)(ZV_SCRIPT_PARAMS);
    struct Declared {
        int count;
        Probe probe;
    } declared[] = {
        {0, FrameProbe<0>}, {1, FrameProbe<1>}, {2, FrameProbe<2>}, {8, FrameProbe<8>}, {9, FrameProbe<9>}};
    RValue outerArguments[2] = {};
    ZVRValue written = Str("written by the script");
    g_frameText = written;
    for (bool raises : {false, true}) {
        for (const Declared& d : declared) {
            for (int passed : {0, 1, d.count, d.count + 1, 12}) {
                SCOPED_TRACE("declared " + std::to_string(d.count) + ", passed " + std::to_string(passed) +
                             (raises ? ", raising" : ""));
                std::vector<ZVRValue> values;
                for (int i = 0; i < passed; ++i) values.push_back(Str(("text " + std::to_string(i)).c_str()));
                std::vector<ZVRValue*> pointers;
                for (ZVRValue& value : values) pointers.push_back(&value);
                SZVStackTrace caller("the caller", 1);
                g_ScriptArguments.values = outerArguments;
                g_ScriptArguments.count = 2;
                g_ScriptArray.currentArrayOwner = 77;
                g_frameThrows = raises;
                ZVRValue result;
                bool raised = false;
                try {
                    d.probe(m_probe, m_probe, result, passed, pointers.data());
                } catch (const ZVVQLException&) {
                    raised = true;
                }
                g_frameThrows = false;
                EXPECT_EQ(raised, raises);
                int cells = std::max(passed, d.count);
                if (!raises) {
                    EXPECT_EQ(ZVReal(result), cells);
                }
                EXPECT_EQ(g_frameSight.argumentCount, passed);
                EXPECT_TRUE(g_frameSight.argumentIsFirstCell);
                ASSERT_EQ(g_frameSight.cells.size(), static_cast<size_t>(cells));
                for (int i = 0; i < cells; ++i)
                    EXPECT_EQ(g_frameSight.cells[i], i < passed ? "text " + std::to_string(i) : "undefined");
                EXPECT_TRUE(g_frameSight.ownRecord);
                EXPECT_TRUE(g_frameSight.selfOwnsArrays);
                for (int i = 0; i < passed; ++i) {
                    EXPECT_EQ(TextOf(values[i]), "text " + std::to_string(i)) << "the caller's value is kept";
                    EXPECT_EQ(values[i].pRefString->m_refCount, 1) << "the frame's copy was released";
                }
                EXPECT_EQ(written.pRefString->m_refCount, 1) << "the script's texts were released";
                EXPECT_EQ(g_ScriptArguments.values, outerArguments);
                EXPECT_EQ(g_ScriptArguments.count, 2);
                EXPECT_EQ(g_ScriptArray.currentArrayOwner, 77);
                EXPECT_EQ(SZVStackTrace::s_pStart, &caller);
            }
        }
    }
    g_ScriptArguments.values = nullptr;
    g_ScriptArguments.count = 0;
    g_ScriptArray.currentArrayOwner = 0;
    RValue_SetUndefined(&g_frameText);
}

TEST_F(InterfaceTest, TheGameListMakesTheTables) {
    EXPECT_EQ(m_vars.nGlobalVariables, 14) << "both counts are every name of the list";
    EXPECT_EQ(m_vars.nInstanceVariables, 14);
    EXPECT_EQ(m_vars.nZVCode, 3);
    EXPECT_STREQ(m_vars.pVQLFuncs[0].pName, "vql_Script_twice");
    EXPECT_STREQ(m_vars.pVQLFuncs[2].pName, "vql_Object_oProbe_Create_0");
    EXPECT_EQ(m_vars.pVQLFuncs[1].pScript, &g_Script_vql_Script_answer);
    EXPECT_EQ(m_vars.ppVars[0], &g_VAR_score_total) << "the globals come first";
    EXPECT_EQ(g_VAR_room_speed.id, Variable_BuiltIn_Find("room_speed"));
    EXPECT_EQ(ZVReal(ZVVar(m_probe, g_VAR_hp)), 10) << "the Create event ran through its code entry";
}

}  // namespace
}  // namespace probe
