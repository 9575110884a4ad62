#include "platform/runtime/RandomInteger.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "support/ManualClock.h"

namespace griv::runtime {
namespace {

TEST(RandomInteger, SeedsOnceFromTheClockMixedWithTheProcessValue) {
    ManualClock clock(0x1'0000'3039);  // lower 32 bits: 12345
    RandomInteger random(0x0F);
    EXPECT_EQ(random.state(), 0);
    random.between(clock, 1, 10);
    std::minstd_rand reference(12345 ^ 0x0F);
    EXPECT_EQ(random.state(), static_cast<std::int64_t>(reference()));
    clock.advance(1000);  // no second seeding: the sequence goes on
    random.between(clock, 1, 10);
    EXPECT_EQ(random.state(), static_cast<std::int64_t>(reference()));
}

TEST(RandomInteger, RegressionSeedReducingToZeroWouldStickTheGenerator) {
    const RandomInteger random(0);
    EXPECT_EQ(random.seedFrom(0), 1);
    EXPECT_EQ(random.seedFrom(RandomInteger::kModulus), 1);
    EXPECT_EQ(random.seedFrom(2 * RandomInteger::kModulus), 1);
    EXPECT_EQ(random.seedFrom(RandomInteger::kModulus + 5), 5);
    ManualClock clock(0);
    RandomInteger drawn(0);
    const std::int64_t value = drawn.between(clock, 1, 5600);
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 5600);
    EXPECT_NE(drawn.state(), 0);
}

TEST(RandomInteger, DrawFollowsTheFormula) {
    ManualClock clock;
    RandomInteger random(0);
    random.setState(1);
    std::minstd_rand reference(1);
    for (int n = 0; n < 1000; ++n) {
        const double state = static_cast<double>(reference());
        const auto expected = 1 + static_cast<std::int64_t>((state - 1) / (RandomInteger::kModulus - 1) * 5600);
        ASSERT_EQ(random.between(clock, 1, 5600), expected);
    }
}

TEST(RandomInteger, BoundsAreIncludedAndMayComeSwapped) {
    ManualClock clock;
    RandomInteger random(7);
    std::set<std::int64_t> seen;
    for (int n = 0; n < 2000; ++n) {
        const std::int64_t value = random.between(clock, 6, -2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(random.between(clock, 4, 4), 4);
    // The extreme states give the ends of the range.
    random.setState(1);  // next state 48271: r near 0
    EXPECT_EQ(random.between(clock, 1, 5600), 1);
}

TEST(RandomInteger, DefaultProcessValuesDiffer) {
    // Two generators seeded in the same millisecond by one process draw alike; the
    // process value is what tells two processes apart, so it must enter the seed.
    ManualClock clock(1000);
    RandomInteger a(1), b(2);
    EXPECT_NE(a.between(clock, 1, 1'000'000'000), b.between(clock, 1, 1'000'000'000));
}

}  // namespace
}  // namespace griv::runtime
