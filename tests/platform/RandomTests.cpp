#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/core/Random.h"

namespace orbitraid {
namespace {

struct SeedCase {
    int seed;
    std::uint32_t state;
};

// The state is the seed with its top bit cleared; the seeds that would clear
// to 0 or to 2^31 - 1 (where the generator would stick) become 4660.
TEST(RandomTest, SeedBecomesStateWithTopBitCleared) {
    const SeedCase cases[] = {
        {0, 4660},         {-1, 4660},          {INT_MAX, 4660}, {INT_MIN, 4660},
        {1, 1},            {12345, 12345},      {INT_MAX - 1, 2147483646u},
        {-12345, 2147471303u}, {INT_MIN + 5, 5},
    };
    for (const SeedCase& c : cases) {
        EXPECT_EQ(Random(c.seed).State(), c.state) << "seed " << c.seed;
    }
}

TEST(RandomTest, SameSeedSameSequenceAndReseedingRestarts) {
    Random a(777);
    Random b(777);
    Random other(778);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const int drawn = a.Int(0, 1000000);
        ASSERT_EQ(drawn, b.Int(0, 1000000));
        differences += drawn != other.Int(0, 1000000);
    }
    EXPECT_GT(differences, 90);

    const int first = Random(777).Int(0, 1000000);
    a.Seed(777);
    EXPECT_EQ(a.Int(0, 1000000), first);
}

TEST(RandomTest, BoundsMayComeInEitherOrder) {
    Random forward(4242);
    Random backward(4242);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(backward.Int(10, 1), forward.Int(1, 10)) << "draw " << i;
    }
}

// Draws `draws` values and counts each.
std::map<int, int> Histogram(Random& random, int a, int b, int draws) {
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[random.Int(a, b)];
    return counts;
}

// Within five standard deviations of the expected count.
void ExpectShare(const std::map<int, int>& counts, int value, double share, int draws) {
    const auto found = counts.find(value);
    const int count = found == counts.end() ? 0 : found->second;
    const double expected = share * draws;
    const double spread = 5.0 * std::sqrt(draws * share * (1.0 - share));
    EXPECT_NEAR(count, expected, spread) << "value " << value;
}

TEST(RandomTest, PositiveRangeIsUniform) {
    constexpr int DRAWS = 200000;
    Random random(31337);
    const std::map<int, int> counts = Histogram(random, 10, 1, DRAWS);
    ASSERT_EQ(counts.size(), 10u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 10);
    for (int value = 1; value <= 10; ++value) ExpectShare(counts, value, 0.1, DRAWS);
}

// Truncation toward zero folds the lowest value into its neighbour.
TEST(RandomTest, NegativeLowBoundSkewsTheSpread) {
    constexpr int DRAWS = 200000;
    Random random(2024);
    const std::map<int, int> counts = Histogram(random, -2, 1, DRAWS);
    ExpectShare(counts, -1, 0.25, DRAWS);
    ExpectShare(counts, 0, 0.5, DRAWS);
    ExpectShare(counts, 1, 0.25, DRAWS);
    EXPECT_EQ(counts.count(-2), 0u);
}

// The seed whose next state is `target`, for the engine x' = 48271 x mod m.
int SeedBefore(std::uint64_t target) {
    constexpr std::uint64_t MODULUS = 2147483647;
    std::uint64_t inverse = 1;  // 48271^(m-2) mod m
    std::uint64_t base = 48271;
    for (std::uint64_t power = MODULUS - 2; power > 0; power >>= 1) {
        if (power & 1) inverse = inverse * base % MODULUS;
        base = base * base % MODULUS;
    }
    return static_cast<int>(target * inverse % MODULUS);
}

// The ends of u: the engine's smallest output gives u = 0 exactly, the only
// way to draw the low bound of a negative range; its largest gives the u
// closest to 1 and the high bound of every range.
TEST(RandomTest, EndsOfTheUnitInterval) {
    const struct {
        const char* end;
        std::uint64_t nextState;
        int a, b, drawn;
    } cases[] = {
        {"lowest", 1, -2, 1, -2},
        {"lowest", 1, 1, 10, 1},
        {"highest", 2147483646, 1, 10, 10},
        {"highest", 2147483646, -2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.end << ", Int(" << c.a << ", " << c.b << ")");
        Random random(SeedBefore(c.nextState));
        EXPECT_EQ(random.Int(c.a, c.b), c.drawn);
    }
    EXPECT_EQ(Random(SeedBefore(1)).Uniform(), 0.0);
    const double highest = Random(SeedBefore(2147483646)).Uniform();
    EXPECT_LT(highest, 1.0);
    EXPECT_GT(highest, 0.999999);
}

}  // namespace
}  // namespace orbitraid
