// The random source: range, resolution, distribution, reproducibility, and that drawing a row at
// once gives exactly the values that drawing one at a time would.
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

TEST(Random, FillGivesTheValuesOfSingleDraws) {
    Random single(5), filled(5);
    // Lengths on both sides of a block, and an empty one, starting anywhere in a block.
    const std::size_t lengths[] = {0, 1, 3, 15, 16, 17, 0, 31, 32, 33, 7, 100, 401, 2, 1919};
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::vector<float> values(length);
        filled.Fill(values);
        EXPECT_EQ(values, Draw(single, length));
        EXPECT_EQ(filled(), single());
    }
}

TEST(Random, FillUnitsGivesTheSameDrawsAsWholeUnits) {
    Random single(6), mixed(6);
    // Units, floats and single draws taken in turns from one stream, at every offset in a block.
    const std::size_t lengths[] = {0, 1, 5, 16, 17, 31, 33, 2, 400, 1919};
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::vector<std::uint32_t> units(length);
        mixed.FillUnits(units);
        for (std::uint32_t k : units) {
            ASSERT_LT(k, 1u << 24);
            ASSERT_EQ(static_cast<float>(k) * 0x1p-24f, single());
        }
        std::vector<float> values(length);
        mixed.Fill(values);
        EXPECT_EQ(values, Draw(single, length));
        EXPECT_EQ(mixed(), single());
    }
}

}  // namespace
}  // namespace zelvane
