#pragma once
// The game's diagnostics: single lines, never exceptions. Where lines go is the platform's choice.

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit Log(Sink sink) : sink_(std::move(sink)) {}

    void Info(std::string_view line) const { sink_(LogLevel::Info, line); }
    void Warning(std::string_view line) const { sink_(LogLevel::Warning, line); }
    void Error(std::string_view line) const { sink_(LogLevel::Error, line); }

private:
    Sink sink_;
};
