#pragma once

#include <chrono>
#include <string>

// The HTTP Date header text of an instant, in the one form the game accepts as trusted time:
// "ddd, dd MMM yyyy HH:mm:ss 'GMT'" (RFC 1123 / RFC 7231 IMF-fixdate), e.g.
// "Tue, 22 Dec 2026 09:05:03 GMT". English names and UTC always, whatever the locale;
// sub-second parts are dropped.
std::string FormatHttpDate(std::chrono::system_clock::time_point instant);
