#include "sim/Simulation.h"

#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr double MINUTE = 60;
constexpr double HOUR = 3600;
// How often, in game seconds, the progress is reported.
constexpr double PROGRESS_PERIOD = 600;
} // namespace

Simulation::Simulation(const SimOptions& options, SimBakery::Stepping stepping)
    : options_(options), bakery_(options.seed, nullptr, stepping),
      strategy_(Strategy::Named(options.strategy, options.seed)) {
    assert(strategy_ && "Simulation: options name one of the strategies");
}

void Simulation::CountEarnings(double before) {
    // A balance that went down was spent (or reset by a sale of the store), not earned.
    earned_ += std::max(0.0, static_cast<double>(FinanceMgr::Instance().GetCoins()) - before);
}

void Simulation::Think() {
    const double beforeAct = FinanceMgr::Instance().GetCoins();
    strategy_->Act(bakery_);
    CountEarnings(beforeAct);
    const double beforePlay = FinanceMgr::Instance().GetCoins();
    bakery_.Play(strategy_->ThinkSeconds());
    CountEarnings(beforePlay);
    while (bakery_.elapsedSeconds() >= nextSample_) {
        if (minuteCheck_) {
            minuteCheck_(bakery_);
        }
        Sample();
    }
}

void Simulation::Sample() {
    record_.Add(RunSample::Read(bakery_.elapsedSeconds() / HOUR, earned_));
    earned_ = 0;
    nextSample_ += MINUTE;
}

void Simulation::Run(const Progress& progress) {
    const double end = options_.hours * HOUR;
    double nextReport = 0;
    std::size_t session = 0;
    double sessionEnd = options_.sessions.continuous() ? end : options_.sessions.At(0).playSeconds;
    Sample();
    while (bakery_.elapsedSeconds() < end) {
        Think();
        if (progress && bakery_.elapsedSeconds() >= nextReport) {
            progress(std::min(1.0, bakery_.elapsedSeconds() / end));
            nextReport += PROGRESS_PERIOD;
        }
        if (bakery_.elapsedSeconds() >= sessionEnd && bakery_.elapsedSeconds() < end) {
            const double away = std::min(options_.sessions.At(session).awaySeconds, end - bakery_.elapsedSeconds());
            bakery_.LeaveFor(away);
            // The minutes away are not played: the next sample is the first minute after the return.
            nextSample_ = std::max(nextSample_, bakery_.elapsedSeconds());
            ++session;
            sessionEnd = bakery_.elapsedSeconds() + options_.sessions.At(session).playSeconds;
        }
    }
    // The closing state, also when the run ends on an absence.
    nextSample_ = bakery_.elapsedSeconds();
    Sample();
    if (progress) {
        progress(1.0);
    }
}
