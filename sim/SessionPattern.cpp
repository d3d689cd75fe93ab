/*
 * Turns text such as 2h/30m,20m/8h into pairs of seconds, here 7200/1800 and 1200/28800. Parse
 * splits at commas and then at the first slash, and ParseDuration reads each half. One bad half
 * refuses the whole pattern, while empty text yields no pairs, which means continuous play.
 */
#include "sim/SessionPattern.h"

#include <cmath>
#include <sstream>

std::optional<double> SessionPattern::ParseDuration(const std::string& text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    double unit = 0;
    switch (text.back()) {
    case 's':
        unit = 1;
        break;
    case 'm':
        unit = 60;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'd':
        unit = 86400;
        break;
    default:
        return std::nullopt;
    }
    const std::string number = text.substr(0, text.size() - 1);
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(number, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // stod stops at the first character it cannot use and accepts inf and nan. For 1x5m it uses 1
    // of the 3 characters before the unit, so the text is refused.
    if (used != number.size() || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value * unit;
}

std::optional<SessionPattern> SessionPattern::Parse(const std::string& text, std::string& error) {
    SessionPattern pattern;
    std::stringstream parts(text);
    std::string part;
    // A trailing comma adds no part, but a doubled one gives an empty part, which has no slash and
    // is refused.
    while (std::getline(parts, part, ',')) {
        const std::size_t slash = part.find('/');
        const auto play = slash == std::string::npos ? std::nullopt : ParseDuration(part.substr(0, slash));
        const auto away = slash == std::string::npos ? std::nullopt : ParseDuration(part.substr(slash + 1));
        if (!play || !away) {
            error = "--sessions: \"" + part + "\" is not PLAY/AWAY with durations such as 2h/30m";
            return std::nullopt;
        }
        pattern.sessions_.push_back({*play, *away});
    }
    return pattern;
}
