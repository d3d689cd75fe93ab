/*
 * Collects log lines and matches warnings and errors against the fragments a test announced; Info
 * lines are only stored. The sink holds a pointer to its log, which must outlive it.
 */
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

Log::Sink TestLog::Sink() {
    return [this](LogLevel level, std::string_view line) { Receive(level, line); };
}

void TestLog::Expect(std::string fragment) { expected_.push_back({std::move(fragment), false}); }

void TestLog::Receive(LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level == LogLevel::Info) {
        return;
    }
    // The first matching fragment takes the line, so a later one that also matches stays unseen.
    for (auto& expectation : expected_) {
        if (line.find(expectation.fragment) != std::string_view::npos) {
            expectation.seen = true;
            return;
        }
    }
    ADD_FAILURE() << "unexpected log line: " << line;
}

bool TestLog::Saw(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void TestLog::Verify() {
    for (const auto& expectation : expected_) {
        EXPECT_TRUE(expectation.seen) << "expected a log line containing: " << expectation.fragment;
    }
    expected_.clear();
}
