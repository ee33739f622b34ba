// The fingerprint of a function table: FNV-1a over the names, each ended by a zero byte, so
// that the tool writing a file and the runner checking it agree on fixed values.
#include "runner/gamedata/function_table_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(FunctionTableHashTest, FixedValuesNameBoundariesAndNoZero) {
    const char* const a[] = {"a"};
    const char* const ab[] = {"ab"};
    const char* const aThenB[] = {"a", "b"};
    EXPECT_EQ(FunctionTableNameHash(nullptr, 0), 0xCBF29CE484222325ull) << "an empty table";
    EXPECT_EQ(FunctionTableNameHash(a, 1), 0x089BE207B544F1E4ull);
    EXPECT_EQ(FunctionTableNameHash(ab, 1), 0xE72003190541FC1Eull);
    EXPECT_EQ(FunctionTableNameHash(aThenB, 2), 0xAB40D7820D408076ull) << "the zero byte parts the names";
    const char* const missing[] = {nullptr};
    const char* const empty[] = {""};
    EXPECT_EQ(FunctionTableNameHash(missing, 1), FunctionTableNameHash(empty, 1));
    EXPECT_NE(FunctionTableNameHash(empty, 1), FunctionTableNameHash(nullptr, 0)) << "an entry counts";
}

}  // namespace
