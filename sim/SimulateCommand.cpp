/*
 * Parses the flags, makes the output folder, runs the simulation to its end, and only then builds
 * both reports in memory and writes them out. Exit code 2 means bad arguments, and 1 a folder or
 * file that could not be written. The bar and the errors go to stderr, so stdout carries just the
 * summary or the usage text.
 */
#include "sim/SimulateCommand.h"

#include "sim/Simulation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int BAR_WIDTH = 40;

void DrawBar(double share) {
    // The share must lie between 0 and 1, as it sizes the string: 0.25 gives 10 marks, and resize
    // fills the other 30 places with dots.
    const int filled = static_cast<int>(share * BAR_WIDTH);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(BAR_WIDTH, '.');
    std::fprintf(stderr, "\r[%s] %3d%%%s", bar.c_str(), static_cast<int>(share * 100), share >= 1 ? "\n" : "");
    std::fflush(stderr);
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    // A file that does not open leaves the stream failed, so the write does nothing and the result
    // is false.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int SimulateCommand(const std::vector<std::string>& args) {
    std::string error;
    const auto options = SimOptions::Parse(args, error);
    if (!options) {
        std::cerr << error << '\n' << SimOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << SimOptions::Usage();
        return 0;
    }
    std::error_code made;
    std::filesystem::create_directories(options->outDir, made);
    if (made) {
        std::cerr << "simulate: cannot create " << options->outDir << ": " << made.message() << '\n';
        return 1;
    }
    Simulation simulation(*options);
    // Run tests the callback before using it, so an empty Progress means no bar when stderr is not
    // a terminal.
    simulation.Run(isatty(STDERR_FILENO) ? Simulation::Progress(DrawBar) : Simulation::Progress());

    std::ostringstream csv;
    simulation.record().WriteCsv(csv);
    std::ostringstream summary;
    simulation.record().WriteSummary(summary, options->strategy + " player, seed " + std::to_string(options->seed) +
                                                  ", " + std::to_string(static_cast<int>(options->hours)) + " h");
    if (simulation.bakery().problems() > 0) {
        summary << "  the game logged " << simulation.bakery().problems()
                << " warnings or errors; the last: " << simulation.bakery().lastProblem() << '\n';
    }
    const std::filesystem::path out(options->outDir);
    if (!WriteFile(out / (options->strategy + ".csv"), csv.str()) ||
        !WriteFile(out / (options->strategy + "-summary.txt"), summary.str())) {
        std::cerr << "simulate: cannot write into " << options->outDir << '\n';
        return 1;
    }
    std::cout << summary.str();
    return 0;
}
