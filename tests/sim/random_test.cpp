// The random source: its first draws for known seeds, range, resolution, distribution,
// reproducibility, and that drawing a row at once gives exactly the values that drawing one at
// a time would.
#include "sim/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelvane {
namespace {

constexpr std::size_t kDraws = 1 << 20;

std::vector<float> Draw(Random& random, std::size_t count) {
    std::vector<float> values(count);
    for (float& v : values) {
        v = random();
    }
    return values;
}

TEST(Random, ValuesAreMultiplesOfTwoToTheMinus24InZeroToOne) {
    Random random(12345);
    std::size_t odd = 0;
    float lowest = 1.0f, highest = 0.0f;
    for (float r : Draw(random, kDraws)) {
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        const float scaled = r * 0x1p24f;
        ASSERT_EQ(scaled, std::floor(scaled)) << r << " has more than 24 bits";
        odd += static_cast<std::uint32_t>(scaled) & 1u;
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // The 24th bit is used as often as the others: a 23-bit generator would leave it 0.
    EXPECT_NEAR(static_cast<double>(odd) / kDraws, 0.5, 0.005);
    EXPECT_LT(lowest, 1e-5f);
    EXPECT_GT(highest, 1.0f - 1e-5f);
}

TEST(Random, MeanAndVarianceAreThoseOfTheUniformDistribution) {
    Random random(7);
    double sum = 0.0, squares = 0.0;
    for (float r : Draw(random, kDraws)) {
        sum += r;
        squares += static_cast<double>(r) * r;
    }
    const double mean = sum / kDraws;
    const double variance = squares / kDraws - mean * mean;
    // The standard errors are about 3e-4 for the mean and 8e-5 for the variance.
    EXPECT_NEAR(mean, 0.5, 2e-3);
    EXPECT_NEAR(variance, 1.0 / 12.0, 1e-3);
}

// Neighbouring draws come from different generators, draws 16 apart from the same one; neither
// may be correlated (as they would be if the generators were seeded alike).
TEST(Random, DrawsAreUncorrelatedAcrossAndAlongGenerators) {
    Random random(99);
    const std::vector<float> values = Draw(random, kDraws);
    for (std::size_t lag : {std::size_t{1}, std::size_t{2}, Random::kLanes}) {
        double product = 0.0;
        for (std::size_t i = 0; i + lag < values.size(); ++i) {
            product += (values[i] - 0.5) * (values[i + lag] - 0.5);
        }
        const double correlation = product / static_cast<double>(values.size() - lag) * 12.0;
        EXPECT_NEAR(correlation, 0.0, 0.01) << "lag " << lag;
    }
}

TEST(Random, EachBucketIsHitEvenly) {
    Random random(2024);
    constexpr std::size_t kBuckets = 64;
    std::vector<std::size_t> counts(kBuckets);
    for (float r : Draw(random, kDraws)) {
        ++counts[static_cast<std::size_t>(r * kBuckets)];
    }
    double chi_square = 0.0;
    const double expected = static_cast<double>(kDraws) / kBuckets;
    for (std::size_t c : counts) {
        chi_square +=
            (static_cast<double>(c) - expected) * (static_cast<double>(c) - expected) / expected;
    }
    EXPECT_LT(chi_square, 120.0);  // 63 degrees of freedom: beyond 120 has odds below 1e-5
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    const std::vector<float> first = Draw(a, 1000);
    EXPECT_EQ(first, Draw(b, 1000));
    EXPECT_NE(first, Draw(c, 1000));

    // Reseeding in the middle of a block starts the sequence over.
    a.Reseed(42);
    EXPECT_EQ(Draw(a, 1000), first);
    Draw(a, 5);
    a.Reseed(42);
    EXPECT_EQ(Draw(a, 1000), first);

    Random zero(0);  // a zero seed is as good as any
    EXPECT_NE(Draw(zero, 1000), std::vector<float>(1000, 0.0f));
}

// Rows of units taken in turns with single draws from one stream, at every offset in a block:
// lengths on both sides of a block, and empty ones.
TEST(Random, FillUnitsGivesTheValuesOfSingleDraws) {
    Random single(5), filled(5);
    const std::size_t lengths[] = {0,  1, 3,   15,  16, 17,   0, 31, 32,
                                   33, 7, 100, 401, 2,  1919, 5, 400};
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        for (int twice = 0; twice < 2; ++twice) {
            std::vector<std::uint32_t> units(length);
            filled.FillUnits(units);
            for (std::uint32_t k : units) {
                ASSERT_LT(k, 1u << 24);
                ASSERT_EQ(static_cast<float>(k) * 0x1p-24f, single());
            }
        }
        EXPECT_EQ(filled(), single());
    }
}

// The generator's first draws, worked out apart from this code from splitmix64 and xoshiro128+
// as published, with the top 24 bits of each output kept: a changed constant, shift, rotation or
// seeding order, or lanes taken out of turn, changes them. Forty draws span three blocks.
TEST(Random, FirstDrawsForAKnownSeedAreTheGeneratorsOwn) {
    const struct {
        std::uint64_t seed;
        std::vector<std::uint32_t> units;
    } cases[] = {
        {0, {15308396, 7902461,  10843155, 14993734, 3506643,  16745571, 7265104,  8750988,
             3744041,  6007772,  12128041, 6427546,  8953589,  13825489, 10661504, 11169915,
             12122264, 16610344, 11144597, 2789346,  7738785,  618212,   14626910, 14335367,
             24301,    5443979,  7954239,  10047282, 13597723, 1100236,  853358,   5775528,
             12800879, 5692683,  10121461, 2228221,  3266843,  14215694, 3973084,  9993235}},
        {20261218, {9020908,  2859199,  12728021, 4479084,  16751592, 9182883,  14424433, 12035798,
                    16026987, 5618518,  9305609,  15428385, 9636268,  8847701,  13828712, 12418774,
                    15416423, 15691471, 8537429,  818815,   12337068, 15377542, 12944639, 1992491,
                    15440916, 10931348, 2772072,  9291163,  2804099,  14585808, 5376879,  2098501,
                    37421,    13843541, 11742538, 11334794, 13117751, 308107,   7975499,  5158858}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Random random(c.seed);
        std::vector<std::uint32_t> units(c.units.size());
        random.FillUnits(units);
        EXPECT_EQ(units, c.units);
    }
}

}  // namespace
}  // namespace zelvane
