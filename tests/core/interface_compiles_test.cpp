/*
 * Pins the size of ZVRValue as the interface header declares it.
 */
#include <gtest/gtest.h>

#include "runner/interface/zorvo.h"

TEST(Interface, ValueIsSixteenBytes) {
    EXPECT_EQ(sizeof(ZVRValue), 16u);
}
