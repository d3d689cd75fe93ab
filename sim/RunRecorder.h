#pragma once
// The record of one simulated run: a sample every minute of game time for the CSV, and the first
// time of each milestone (each recipe bought, each level cap reached and filled, each sale of the
// store) for the summary.

#include "sim/RunSample.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

class RunRecorder {
public:
    void Add(const RunSample& sample);

    // hours,coins,gems,recipes_owned,total_levels,level_cap,prestiges,awards_claimed,coins_per_minute
    void WriteCsv(std::ostream& out) const;
    void WriteSummary(std::ostream& out, const std::string& title) const;

    const std::vector<RunSample>& samples() const { return samples_; }
    // Hours at which each milestone was first met, by its line in the summary.
    const std::map<std::string, double>& milestones() const { return milestones_; }
    // The longest stretch of game hours in which no level, recipe or sale of the store was
    // gained, and when it began.
    double longestStall() const { return longestStall_; }
    double longestStallFrom() const { return longestStallFrom_; }

private:
    void Note(const std::string& milestone, int order, double hours);
    void MeasureStall(const RunSample& sample);

    std::vector<RunSample> samples_;
    std::map<std::string, double> milestones_;
    // The summary lists milestones in the order they happened; ties by kind and number.
    std::map<std::pair<double, int>, std::string> timeline_;
    double lastProgress_ = 0;
    double longestStall_ = 0;
    double longestStallFrom_ = 0;
};
