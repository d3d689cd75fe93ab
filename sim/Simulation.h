#pragma once
// One simulated run: a bakery, a player and their pattern of play and absence, recorded every
// minute of game time.

#include "sim/RunRecorder.h"
#include "sim/SimBakery.h"
#include "sim/SimOptions.h"
#include "sim/Strategy.h"

#include <functional>
#include <memory>

class Simulation {
public:
    using Progress = std::function<void(double share)>;
    using MinuteCheck = std::function<void(SimBakery&)>;

    explicit Simulation(const SimOptions& options, SimBakery::Stepping stepping = SimBakery::Stepping::Jumps);

    // Plays the whole span; `progress` hears the share done now and then.
    void Run(const Progress& progress = {});
    // Called at every minute of played game time, inside the scene.
    void OnMinute(MinuteCheck check) { minuteCheck_ = std::move(check); }

    SimBakery& bakery() { return bakery_; }
    const RunRecorder& record() const { return record_; }

private:
    void Think();
    void Sample();
    void CountEarnings(double before);

    SimOptions options_;
    SimBakery bakery_;
    std::unique_ptr<Strategy> strategy_;
    RunRecorder record_;
    MinuteCheck minuteCheck_;
    double nextSample_ = 0;
    double earned_ = 0;
};
