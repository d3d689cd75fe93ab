#pragma once
// The level figures behind selling the store, all whole numbers with truncating division:
//
//   total     the levels of the owned regular recipes on the list
//   capacity  every regular recipe available at this cap and prestige count, each at the cap
//   required  60 % of the capacity: the total needed before the store can be sold
//   reward    the gems of a sale now: the levels above the requirement, at least 1
//   best      the reward of a full bar (total = capacity), 40 % of the capacity
//
// Products are taken in 64 bits and held to the 32-bit range, so that a hostile save cannot
// overflow them.

#include <algorithm>
#include <cstdint>
#include <limits>

struct PrestigeFigures {
    std::int32_t total = 0;
    std::int32_t capacity = 0;
    std::int32_t required = 0;
    std::int32_t reward = 1;
    std::int32_t best = 0;

    static constexpr PrestigeFigures From(std::int32_t totalLevels, std::int32_t unlockables, std::int32_t maxLevel) {
        const std::int64_t capacity = Held(std::int64_t{unlockables} * maxLevel);
        const std::int64_t required = capacity * 60 / 100;
        const std::int64_t reward = std::max<std::int64_t>(1, totalLevels - required);
        return {totalLevels, Held(capacity), Held(required), Held(reward), Held(capacity * 40 / 100)};
    }

    // The sell button is usable from the required total on.
    constexpr bool CanSell() const { return total >= required; }
    // Every available recipe is at the cap: a maxed store.
    constexpr bool Maxed() const { return total == capacity; }

private:
    static constexpr std::int32_t Held(std::int64_t value) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
};
