#pragma once
// The flags of `crumbclock simulate`.

#include "sim/SessionPattern.h"

#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    double hours = 24;
    std::string strategy = "active";
    unsigned seed = 1;
    SessionPattern sessions;
    std::string outDir = "sim-out";
    bool help = false;

    // The options of those arguments; none with a one-line message for the first that is wrong.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
