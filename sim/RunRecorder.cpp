/*
 * Turns a stream of samples into a CSV, a timeline of first-met milestones and the longest stall.
 * Add does the gathering as each sample comes in, and the two writers only read the result.
 * Samples must arrive in time order, because a milestone keeps the hours of its first sighting and
 * a stall is measured from earlier samples.
 */
#include "sim/RunRecorder.h"

#include <cstdio>

namespace {

// Rounds to whole minutes before splitting them, so the minutes never show as 60: 1.995 hours is
// 119.7 minutes, which becomes 120 and prints as 2h 00m.
std::string Hours(double hours) {
    char text[32];
    const int minutes = static_cast<int>(hours * 60 + 0.5);
    std::snprintf(text, sizeof text, "%4dh %02dm", minutes / 60, minutes % 60);
    return text;
}

} // namespace

void RunRecorder::Note(const std::string& milestone, int order, double hours) {
    // Add may name the same milestone at every sample; emplace refuses known text, which keeps the
    // first time and a single timeline entry.
    if (milestones_.emplace(milestone, hours).second) {
        timeline_.emplace(std::make_pair(hours, order), milestone);
    }
}

void RunRecorder::MeasureStall(const RunSample& sample) {
    if (!samples_.empty()) {
        const RunSample& before = samples_.back();
        // Level totals are compared only between samples with the same number of sales; across a
        // sale, the sale itself counts as growth.
        const bool grew = sample.prestiges > before.prestiges || sample.recipesOwned > before.recipesOwned ||
                          (sample.prestiges == before.prestiges && sample.totalLevels > before.totalLevels);
        if (grew) {
            lastProgress_ = sample.hours;
        }
    }
    // Growth makes this difference 0, so a stretch counts up to the last sample before the next
    // gain: a gain at 1.0 and none through 3.5 gives 2.5 from 1.0. Of equal stretches the earliest
    // stays.
    if (sample.hours - lastProgress_ > longestStall_) {
        longestStall_ = sample.hours - lastProgress_;
        longestStallFrom_ = lastProgress_;
    }
}

void RunRecorder::Add(const RunSample& sample) {
    // Must come before the push_back below, while samples_.back() is still the previous sample.
    MeasureStall(sample);
    // The order numbers settle ties within one sample: recipes start at 1000, sales at 2000, level
    // caps at 3000 and filled caps at 4000.
    for (std::size_t id = 0; id < sample.owned.size(); ++id) {
        if (sample.owned[id]) {
            Note("recipe " + std::to_string(id) + " bought", 1000 + static_cast<int>(id), sample.hours);
        }
    }
    Note("level cap " + std::to_string(sample.levelCap), 3000 + sample.levelCap, sample.hours);
    if (sample.storeMaxed) {
        Note("every recipe at level cap " + std::to_string(sample.levelCap), 4000 + sample.levelCap, sample.hours);
    }
    if (sample.prestiges > 0) {
        Note("store sold " + std::to_string(sample.prestiges) + "x", 2000 + sample.prestiges, sample.hours);
    }
    samples_.push_back(sample);
}

void RunRecorder::WriteCsv(std::ostream& out) const {
    out << "hours,coins,gems,recipes_owned,total_levels,level_cap,prestiges,awards_claimed,coins_per_minute\n";
    char line[256];
    for (const RunSample& s : samples_) {
        std::snprintf(line, sizeof line, "%.4f,%.2f,%lld,%d,%d,%d,%d,%d,%.2f\n", s.hours, s.coins,
                      static_cast<long long>(s.gems), s.recipesOwned, s.totalLevels, s.levelCap, s.prestiges,
                      s.awardsClaimed, s.coinsPerMinute);
        out << line;
    }
}

void RunRecorder::WriteSummary(std::ostream& out, const std::string& title) const {
    out << title << '\n';
    for (const auto& [when, milestone] : timeline_) {
        out << "  " << Hours(when.first) << "  " << milestone << '\n';
    }
    if (samples_.empty()) {
        return;
    }
    const RunSample& last = samples_.back();
    out << "  at the end (" << Hours(last.hours) << "): " << last.recipesOwned << " recipes, " << last.totalLevels
        << " levels, cap " << last.levelCap << ", " << last.prestiges << " sales, " << last.gems << " gems, "
        << static_cast<long long>(last.coins) << " coins\n";
    out << "  longest stretch without a new level, recipe or sale: " << Hours(longestStall_) << " from "
        << Hours(longestStallFrom_) << '\n';
}
