#pragma once
// The one shared random generator. A xoshiro128** generator written out here so that the same seed
// gives the same sequence on every build.

#include <array>
#include <cstdint>

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) { InitState(seed); }

    // Restarts the sequence from a 32-bit seed.
    void InitState(std::uint32_t seed);

    // Uniform integer with min <= result < max; min itself when the range is empty.
    int Range(int min, int max);
    // Uniform float with min <= result <= max: both bounds can be drawn.
    float Range(float min, float max);
    // A float in the closed interval 0 to 1.
    float value();
    // Uniform integer with 0 <= result < bound, every result exactly as likely (unlike Range, which
    // leans by up to one part in 2^32); 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound);

    std::uint32_t NextBits();

    // The mappings from raw bits, exposed so that their bounds can be checked exactly.
    static float UnitFromBits(std::uint32_t bits);
    static int IntFromBits(std::uint32_t bits, int min, int max);
    // The float range's draw for these bits: it never falls as the bits rise.
    static float RangeFromBits(std::uint32_t bits, float min, float max);

private:
    std::array<std::uint32_t, 4> state_{};
};
