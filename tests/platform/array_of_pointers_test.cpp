/*
 * Checks a growable array of pointers: which slot a new pointer gets, how the capacity grows, and
 * what an index outside it does. The fixture puts a recording function into g_pAssertFunc, so
 * failed assertions are collected as text and the run goes on. The last test works without the
 * fixture and clears that hook to see the process end.
 */
#include "runner/platform/array_of_pointers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scoped_value.h"

namespace {

std::vector<std::string> g_assertions;

int RecordAssertion(const char* expression, const char*, int) {
    g_assertions.push_back(expression);
    return 0;  // go on
}

class ArrayOfPointersTest : public ::testing::Test {
protected:
    void SetUp() override { g_assertions.clear(); }
    void TearDown() override { array_.Free(); }
    ScopedValue<AssertFunc> hook_{g_pAssertFunc, RecordAssertion};
    cARRAY_OF_POINTERS<int> array_;
    int values_[20] = {};
};

TEST_F(ArrayOfPointersTest, AddFillsHolesThenAppendsGrowingByTheStep) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(array_.AddPointer(&values_[i]), i);
    EXPECT_EQ(array_.Length(), 8);
    EXPECT_EQ(array_.AddPointer(&values_[8]), 8);
    EXPECT_EQ(array_.Length(), 16);
    EXPECT_EQ(array_.Count(), 9);
    // The holes are made behind the array's back, so its count stays 9: new pointers take slots 3
    // and 5, lowest first, and the next goes to 9.
    array_.m_pArray[3] = nullptr;
    array_.m_pArray[5] = nullptr;
    EXPECT_EQ(array_.AddPointer(&values_[10]), 3);
    EXPECT_EQ(array_.AddPointer(&values_[11]), 5);
    EXPECT_EQ(array_.AddPointer(&values_[12]), 9);
    EXPECT_EQ(array_.Get(5), &values_[11]);
    EXPECT_EQ(array_.Get(10), nullptr);
    EXPECT_TRUE(g_assertions.empty());
}

TEST_F(ArrayOfPointersTest, WithoutGrowthStepAppendingBeyondTheCapacityAsserts) {
    array_.m_Growth = 0;
    array_.SetLength(2);
    EXPECT_EQ(array_.AddPointer(&values_[0]), 0);
    EXPECT_EQ(array_.AddPointer(&values_[1]), 1);
    EXPECT_EQ(array_.AddPointer(&values_[2]), -1);
    EXPECT_EQ(g_assertions, std::vector<std::string>{"i < Length"});
    EXPECT_EQ(array_.Count(), 2);
    EXPECT_EQ(array_.Length(), 2);
}

TEST_F(ArrayOfPointersTest, SetPointerStaysInsideTheCapacity) {
    array_.SetLength(4);
    EXPECT_TRUE(array_.SetPointer(2, &values_[2]));
    // The count is the highest slot set plus one, here 2 + 1, so it takes in the empty slots 0 and
    // 1.
    EXPECT_EQ(array_.Count(), 3);
    EXPECT_EQ(array_.Get(0), nullptr);
    EXPECT_FALSE(array_.SetPointer(4, &values_[4]));
    EXPECT_FALSE(array_.SetPointer(-1, &values_[4]));
    EXPECT_EQ(g_assertions, (std::vector<std::string>{"i < Length", "i < Length"}));
    EXPECT_EQ(array_.Count(), 3);
    array_.SetLength(2);
    EXPECT_EQ(array_.Count(), 2) << "shrinking drops the entries beyond";
}

TEST(ArrayOfPointersDeathTest, AssertionWithoutHookStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so clearing the hook there leaves this process as it was.
    EXPECT_DEATH(
        {
            g_pAssertFunc = nullptr;
            cARRAY_OF_POINTERS<int> array(0);
            int value = 0;
            array.AddPointer(&value);
        },
        "Assertion failed: i < Length");
}

}  // namespace
