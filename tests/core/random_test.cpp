// The engine's random generator: the sequence for fixed seeds, the state as saved and
// restored, and the ranged forms.
#include "runner/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// The generator's state is global, so it is saved before each test and put back after it; the
// seeds used here do not reach other tests.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { GetRndState(m_saved); }
    void TearDown() override { SetRndState(m_saved); }

private:
    RndState m_saved;
};

TEST_F(RandomTest, FirstValuesForFixedSeeds) {
    struct Case {
        uint32_t seed;
        std::array<uint32_t, 5> values;
    };
    const Case cases[] = {
        {0, {0xCF0C5FECu, 0xE6E40FCEu, 0x4D8D590Eu, 0xEE447205u, 0x8CA676E8u}},
        {1, {0xAE0B7C02u, 0x97CDD7C5u, 0x851854DDu, 0xD219384Bu, 0xD9BDBD54u}},
        {12345, {0x9F2E1BC8u, 0xEA6D9B00u, 0x3610B680u, 0x57740F7Fu, 0x855F164Bu}},
        {0xFFFFFFFFu, {0x012963B2u, 0xD56008E0u, 0xA3ED13C4u, 0xC68D1B96u, 0x0DF8CFA6u}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InitRandom(c.seed), c.seed);
        // Order matters: one draw too many or too few after seeding would shift each later value.
        for (uint32_t expected : c.values) EXPECT_EQ(ZVRandom(), expected) << "seed " << c.seed;
    }
}

TEST_F(RandomTest, SeedingWithZeroGivesTheInitialState) {
    InitRandom(0);
    RndState state;
    GetRndState(state);
    const uint32_t words[16] = {0x26,   0xA2,   0x237,  0x762,  0x1842, 0x4F5D, 0x351, 0xAFB,
                                0x2402, 0x75BC, 0x809F, 0xA42C, 0x1844, 0x4F64, 0x368, 0xB46};
    EXPECT_EQ(memcmp(state.state, words, sizeof(words)), 0);
    EXPECT_EQ(state.index, 0u);
    EXPECT_EQ(state.seed, 0u);
}

TEST_F(RandomTest, RestoringTheStateRepeatsTheSequence) {
    InitRandom(99);
    // One draw moves the generator off its freshly seeded state, so the saved copy must hold its
    // position as well as its words.
    ZVRandom();
    RndState state;
    GetRndState(state);
    uint32_t first[10];
    for (uint32_t& value : first) value = ZVRandom();
    SetRndState(state);
    for (uint32_t value : first) EXPECT_EQ(ZVRandom(), value);
}

TEST_F(RandomTest, RangedFormsDrawFromTheSameSequence) {
    InitRandom(7);
    uint32_t raw[4];
    for (uint32_t& value : raw) value = ZVRandom();
    InitRandom(7);
    // Each ranged call uses up one raw value, so the n-th call is checked against raw[n]. A
    // negative count acts as its magnitude.
    EXPECT_EQ(ZVRandom(6), raw[0] % 6);
    EXPECT_EQ(ZVRandom(-6), raw[1] % 6);
    // Dividing by 2 to the 32nd puts the result at 0 or above and below 1.
    EXPECT_DOUBLE_EQ(fZVRandom(1), raw[2] / 4294967296.0);
    EXPECT_DOUBLE_EQ(fZVRandom(10), raw[3] / 4294967296.0 * 10);
    EXPECT_EQ(ZVRandom(0), 0u);  // draws nothing
    RndState state;
    GetRndState(state);
    InitRandom(7);
    // Four draws bring the generator to where the four ranged calls left it. Equal states
    // therefore show that the call with 0 moved nothing.
    for (int i = 0; i < 4; ++i) ZVRandom();
    RndState expected;
    GetRndState(expected);
    EXPECT_EQ(memcmp(&state, &expected, sizeof(state)), 0);
}

TEST_F(RandomTest, SmallestCountIsTakenAsItsMagnitude) {
    InitRandom(3);
    uint32_t raw = ZVRandom();
    InitRandom(3);
    // The magnitude, 2147483648, does not fit an int32_t, so the remainder is taken in unsigned
    // arithmetic and keeps the low 31 bits of the raw value.
    EXPECT_EQ(ZVRandom(INT32_MIN), raw % 2147483648u);
}

}  // namespace
