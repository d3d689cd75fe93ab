#pragma once
// The quality rolls of many bakes at once, drawn as counts per quality.
//
// One roll of Task::CalculateQuality grades one 32-bit number of the generator, and its grade never
// falls as the number rises, so each quality owns one run of the 2^32 numbers and its share is the
// run's length over 2^32, exactly. The counts of n rolls are drawn by halving: of the n numbers
// inside a run of 2^k, how many fall into its lower half is a fair coin per number (a popcount of
// generator bits), and a half lying within one quality's run needs no further split. The counts so
// drawn have exactly the distribution of n single rolls; only fewer of the generator's numbers are
// used, about one per 32 rolls and a few per boundary.

#include "frame/core/RandomSource.h"
#include "recipes/Quality.h"

#include <array>
#include <cstdint>

class QualityRolls {
public:
    using Counts = std::array<std::int64_t, NUM_QUALITIES>;

    // The runs of the qualities at this quality fraction.
    explicit QualityRolls(float qualityValue);

    // How many of the 2^32 numbers grade as this quality.
    std::uint64_t Share(int quality) const { return starts_[quality + 1] - starts_[quality]; }
    // The counts of `rolls` rolls (0 or more).
    Counts Draw(RandomSource& random, std::int64_t rolls) const;

private:
    static constexpr std::uint64_t NUMBERS = std::uint64_t{1} << 32;

    // Of `rolls` fair coins, how many came up heads.
    static std::int64_t Heads(RandomSource& random, std::int64_t rolls);
    // Files the rolls that fell into the numbers first .. first + size - 1.
    void Split(RandomSource& random, std::uint64_t first, std::uint64_t size, std::int64_t rolls,
               Counts& counts) const;

    // starts_[q] is the first number graded q or better; starts_[NUM_QUALITIES] is 2^32.
    std::array<std::uint64_t, NUM_QUALITIES + 1> starts_{};
};
