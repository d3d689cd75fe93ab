/*
 * Reads the arguments from left to right into a SimOptions that starts out with its defaults.
 * Values with a fixed form are checked as they come, and the first bad one ends the parse with a
 * message and no options. A flag given twice keeps its later value.
 */
#include "sim/SimOptions.h"

#include "sim/Strategy.h"

#include <cmath>
#include <limits>

namespace {

// A month and a half of game time: far past every milestone the content has.
constexpr double MAX_HOURS = 24 * 45;

// The whole text must be the number, so 24h is refused although stod reads 24 from it. The upper
// bound is included: 1080 passes.
std::optional<double> ReadHours(const std::string& text) {
    std::size_t used = 0;
    try {
        const double hours = std::stod(text, &used);
        if (used == text.size() && std::isfinite(hours) && hours > 0 && hours <= MAX_HOURS) {
            return hours;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<unsigned> ReadSeed(const std::string& text) {
    std::size_t used = 0;
    try {
        const unsigned long seed = std::stoul(text, &used);
        // stoul accepts a minus sign and wraps the value around, so the sign is looked for in the
        // text. The limit matters where unsigned long is wider than unsigned, since the cast would
        // drop the high bits.
        if (used == text.size() && text.find('-') == std::string::npos &&
            seed <= std::numeric_limits<unsigned>::max()) {
            return static_cast<unsigned>(seed);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

// The limits and defaults are spelled out by hand here and must be kept in step with MAX_HOURS and
// the field defaults of SimOptions.
const char* SimOptions::Usage() {
    return "usage: crumbclock simulate [--hours H] [--strategy idle|active|monkey] [--seed N]\n"
           "                          [--sessions PLAY/AWAY,...] [--out DIR]\n"
           "  --hours     game time to simulate (default 24, at most 1080)\n"
           "  --strategy  the player: idle collects returns, active plays to grow, monkey taps at random\n"
           "  --seed      the run's random seed (default 1)\n"
           "  --sessions  play and absence in turn, e.g. 2h/30m,20m/8h (default: play without a break)\n"
           "  --out       where STRATEGY.csv and STRATEGY-summary.txt go (default sim-out)\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a wrong flag later in the line still gives an error
            // instead of the help.
            options.help = true;
            continue;
        }
        // Tested before the flag is recognised, so an unknown flag in last place gets this message
        // too.
        if (i + 1 >= args.size()) {
            error = flag + ": unknown flag or missing value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--hours") {
            const auto hours = ReadHours(value);
            if (!hours) {
                error = "--hours: \"" + value + "\" is not a number of hours above 0 and at most 1080";
                return std::nullopt;
            }
            options.hours = *hours;
        } else if (flag == "--strategy") {
            // This strategy is built only to learn whether the name is known and is dropped at
            // once, so its seed of 0 does not reach the run.
            if (!Strategy::Named(value, 0)) {
                error = "--strategy: \"" + value + "\" is not idle, active or monkey";
                return std::nullopt;
            }
            options.strategy = value;
        } else if (flag == "--seed") {
            const auto seed = ReadSeed(value);
            if (!seed) {
                error = "--seed: \"" + value + "\" is not a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (flag == "--sessions") {
            auto pattern = SessionPattern::Parse(value, error);
            if (!pattern) {
                return std::nullopt;
            }
            options.sessions = *pattern;
        } else if (flag == "--out") {
            options.outDir = value;
        } else {
            error = flag + ": unknown flag";
            return std::nullopt;
        }
    }
    return options;
}
