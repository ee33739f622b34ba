/*
 * Exercises the table of built-in variables: registering names, looking them up by text or id, and
 * reading and writing values by id. The fixture registers three entries before each test, all read
 * through one getter over g_score, so a value passed to the setter can be checked in that double.
 * Teardown finalizes the table, which lets each test count on ids that start again at 0.
 */
#include "runner/core/builtin_variables.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/platform/hash_map.h"

namespace {

// Not reset by the fixture, so a test has to assign it before it relies on the value.
double g_score = 0;

bool GetScore(ZVObjectBase*, int32_t, RValue* value) {
    value->val = g_score;
    value->kind = VALUE_NUMBER;
    return true;
}

bool SetScore(ZVObjectBase*, int32_t, RValue* value) {
    g_score = value->val;
    return true;
}

class BuiltinVariablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Variable_BuiltIn_Add("x", GetScore, SetScore, false);
        Variable_BuiltIn_Add("score", GetScore, SetScore, false);
        // The null setter makes id 2 read-only: canSet is false for it and a direct write returns
        // false.
        Variable_BuiltIn_Add("fps", GetScore, nullptr, false);
    }
    void TearDown() override { FINALIZE_Variable_Main(); }
};

TEST_F(BuiltinVariablesTest, IdsFollowRegistrationOrder) {
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {{"x", 0}, {"score", 1}, {"fps", 2}, {"X", -1}, {"", -1}, {"scor", -1}};
    for (const Case& c : cases) EXPECT_EQ(Variable_BuiltIn_Find(c.name), c.id) << c.name;
    EXPECT_STREQ(Variable_BuiltIn_Find_Name(1), "score");
    EXPECT_STREQ(Variable_BuiltIn_Find_Name(3), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_BuiltIn_Find_Name(-1), "<unknown built-in variable>");
    EXPECT_TRUE(builtin_variables[1].canSet);
    EXPECT_FALSE(builtin_variables[2].canSet);
}

// "x_91b69968" has the 31-bit hash of "x": only the text decides.
TEST_F(BuiltinVariablesTest, SharedHashIsNotAMatch) {
    using NameMap = CHashMap<const char*, int, 7>;
    // Asserted first, because without a real hash collision the -1 below would not show that the
    // text is compared.
    ASSERT_EQ(NameMap::HashOf("x_91b69968"), NameMap::HashOf("x"));
    EXPECT_EQ(Variable_BuiltIn_Find("x_91b69968"), -1);
    Variable_BuiltIn_Add("x_91b69968", GetScore, nullptr, false);
    EXPECT_EQ(Variable_BuiltIn_Find("x_91b69968"), 3);
    EXPECT_EQ(Variable_BuiltIn_Find("x"), 0);
}

TEST_F(BuiltinVariablesTest, DirectAccess) {
    g_score = 12;
    RValue value = {{0}, 0, VALUE_UNDEFINED};
    EXPECT_TRUE(Variable_GetBuiltIn_Direct(nullptr, 1, INT32_MIN, &value));
    EXPECT_EQ(value.kind, VALUE_NUMBER);
    EXPECT_EQ(value.val, 12);
    value.val = 30;
    EXPECT_TRUE(Variable_SetBuiltIn_Direct(nullptr, 1, INT32_MIN, &value));
    EXPECT_EQ(g_score, 30);

    struct Case {
        int id;
        bool readable;
        bool writable;
    };
    const Case cases[] = {{2, true, false}, {3, false, false}, {10000, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RValue out = {{0}, 0, VALUE_UNDEFINED};
        EXPECT_EQ(Variable_GetBuiltIn_Direct(nullptr, c.id, INT32_MIN, &out), c.readable);
        if (!c.readable) {
            // A refused read overwrites the kind: out starts as VALUE_UNDEFINED and comes back as
            // VALUE_UNSET.
            EXPECT_EQ(out.kind, static_cast<uint32_t>(VALUE_UNSET));
        }
        EXPECT_EQ(Variable_SetBuiltIn_Direct(nullptr, c.id, INT32_MIN, &value), c.writable);
    }
    EXPECT_EQ(g_score, 30);
}

TEST_F(BuiltinVariablesTest, TableHoldsFiveHundred) {
    // Starts at the current count, 3, so the names run from var3 to var499 and the number in each
    // name equals its id.
    for (int i = g_BuiltinVariables.builtin_numb; i < BUILTIN_VARIABLE_MAX; ++i)
        Variable_BuiltIn_Add(("var" + std::to_string(i)).c_str(), GetScore, nullptr, false);
    ASSERT_EQ(g_BuiltinVariables.builtin_numb, 500);
    EXPECT_EQ(Variable_BuiltIn_Find("var499"), 499);
    // Capturing keeps the message for the refused entry out of the test log; its text is dropped
    // unread.
    testing::internal::CaptureStderr();
    Variable_BuiltIn_Add("one_too_many", GetScore, nullptr, false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_BuiltinVariables.builtin_numb, 500);
    EXPECT_EQ(Variable_BuiltIn_Find("one_too_many"), -1);
}

}  // namespace
