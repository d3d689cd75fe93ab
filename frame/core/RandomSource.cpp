/*
 * Spreads a 32-bit seed over four state words, draws 32 raw bits at a time and maps them onto
 * integer or float ranges. The mappings depend on the bits alone, so Range and value take one draw
 * each, while Below takes two per attempt. All draws advance the same state, so their order
 * decides what each caller gets.
 */
#include "frame/core/RandomSource.h"

namespace {

// k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32 spreads one seed over the four state words (xoshiro must not start all zero).
std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9e3779b9u);
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

} // namespace

void RandomSource::InitState(std::uint32_t seed) {
    for (auto& word : state_) {
        word = SplitMix(seed);
    }
}

std::uint32_t RandomSource::NextBits() {
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomSource::UnitFromBits(std::uint32_t bits) {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

int RandomSource::IntFromBits(std::uint32_t bits, int min, int max) {
    if (max <= min) {
        return min;
    }
    // The span can exceed an int, hence 64 bits. For 0 to 10, bits 0x80000000 give offset 5 and
    // the highest bits give 9, so max is not reached.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(bits) * span) >> 32);
    return static_cast<int>(min + offset);
}

int RandomSource::Range(int min, int max) { return IntFromBits(NextBits(), min, max); }

float RandomSource::RangeFromBits(std::uint32_t bits, float min, float max) {
    const float unit = UnitFromBits(bits);
    // Returned directly, since rounding in the sum below could miss max.
    if (unit >= 1.0f) {
        return max;
    }
    return min + (max - min) * unit;
}

float RandomSource::Range(float min, float max) { return RangeFromBits(NextBits(), min, max); }

float RandomSource::value() { return UnitFromBits(NextBits()); }

std::uint64_t RandomSource::Below(std::uint64_t bound) {
    if (bound <= 1) {
        return 0;
    }
    // The lowest 2^64 mod bound numbers are refused: the rest hold every result equally often.
    const std::uint64_t refused = (0 - bound) % bound;
    while (true) {
        const std::uint64_t high = NextBits();
        // A separate statement from the first draw, which fixes their order on every build.
        const std::uint64_t number = (high << 32) | NextBits();
        // With bound 3, 2^64 mod 3 is 1, so only the number 0 is drawn again.
        if (number >= refused) {
            return number % bound;
        }
    }
}
