/*
 * Supplies a sink without state that prefixes errors and warnings and leaves other lines bare.
 */
#include "platform/native/ConsoleLog.h"

#include <iostream>

Log::Sink ConsoleLogSink() {
    return [](LogLevel level, std::string_view line) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::cerr << prefix << line << '\n';
    };
}
