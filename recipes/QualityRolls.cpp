/*
 * Turns the grading rule into boundaries between runs of generator numbers, then draws the counts
 * of many rolls from them. The constructor finds the boundaries once per quality fraction, and
 * Draw only reads them, halving the number range until each piece lies in one run.
 */
#include "recipes/QualityRolls.h"

#include "recipes/Task.h"

#include <algorithm>
#include <bit>

QualityRolls::QualityRolls(float qualityValue) {
    const auto grade = [qualityValue](std::uint64_t number) {
        return Task::QualityFor(RandomSource::RangeFromBits(static_cast<std::uint32_t>(number), 0.0f, 1000.0f),
                                qualityValue);
    };
    starts_[NUM_QUALITIES] = NUMBERS;
    for (int quality = 1; quality < NUM_QUALITIES; ++quality) {
        // The first number graded this or better, by bisection: the grades never fall.
        std::uint64_t low = starts_[quality - 1];
        std::uint64_t high = NUMBERS;
        while (low < high) {
            const std::uint64_t middle = low + (high - low) / 2;
            if (grade(middle) >= quality) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        // An empty quality gets the same start as the next one; upper_bound in Split then steps
        // past it.
        starts_[quality] = low;
    }
}

QualityRolls::Counts QualityRolls::Draw(RandomSource& random, std::int64_t rolls) const {
    Counts counts{};
    Split(random, 0, NUMBERS, std::max<std::int64_t>(rolls, 0), counts);
    return counts;
}

std::int64_t QualityRolls::Heads(RandomSource& random, std::int64_t rolls) {
    std::int64_t heads = 0;
    for (; rolls >= 32; rolls -= 32) {
        heads += std::popcount(random.NextBits());
    }
    if (rolls > 0) {
        // The mask keeps one bit per remaining coin: 5 rolls use the mask 31. The shift stays
        // below 32 because the loop took the full words.
        heads += std::popcount(random.NextBits() & ((std::uint32_t{1} << rolls) - 1));
    }
    return heads;
}

void QualityRolls::Split(RandomSource& random, std::uint64_t first, std::uint64_t size, std::int64_t rolls,
                         Counts& counts) const {
    if (rolls == 0) {
        return;
    }
    // The quality whose run holds `first`: the last run starting at or before it.
    const auto run = std::upper_bound(starts_.begin(), starts_.end(), first) - starts_.begin() - 1;
    if (first + size <= starts_[static_cast<std::size_t>(run) + 1]) {
        counts[static_cast<std::size_t>(run)] += rolls;
        return;
    }
    // The halves must be equal for the coin to be fair, so size stays a power of two. A piece of
    // size 1 always lies in one run, which ends the recursion.
    const std::int64_t lower = Heads(random, rolls);
    Split(random, first, size / 2, lower, counts);
    Split(random, first + size / 2, size / 2, rolls - lower, counts);
}
