#pragma once
// `crumbclock simulate`: runs one simulation from its flags, writes its CSV and summary into the
// output folder, prints the summary, and draws a progress bar on a terminal. Returns the exit code.

#include <string>
#include <vector>

int SimulateCommand(const std::vector<std::string>& args);
