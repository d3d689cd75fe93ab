#pragma once
// The log sink of every test: warnings and errors fail the test unless the test said it expects
// a line containing that text.

#include "frame/core/Log.h"

#include <string>
#include <vector>

class TestLog {
public:
    Log::Sink Sink();

    // The test expects a warning or error containing `fragment`; unseen, it fails at teardown.
    void Expect(std::string fragment);
    // Fails the running test for every expected line that never came; called at teardown.
    void Verify();

    bool Saw(const std::string& fragment) const;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct Expectation {
        std::string fragment;
        bool seen = false;
    };
    void Receive(LogLevel level, std::string_view line);

    std::vector<Expectation> expected_;
    std::vector<std::string> lines_;
};
