#pragma once

#include <cstddef>
#include <string_view>

// How far the bytes received so far carry one request's head (request line and header lines).
enum class HeadState {
    Incomplete, // no blank line yet, and still within the limits
    Complete,   // the head ends at RequestHeadScan::length (its blank line included)
    TooLarge,   // past the byte or line limit: answered 431 without waiting for the rest
};

struct HeadLimits {
    std::size_t maxBytes = 64 * 1024; // request line and headers together
    std::size_t maxHeaderLines = 100; // not counting the request line
};

struct RequestHeadScan {
    HeadState state = HeadState::Incomplete;
    std::size_t length = 0;
};

// Scans received bytes for the end of the first request head. A head ends at its first empty
// line (CRLF or a bare LF, as httplib accepts either).
RequestHeadScan ScanRequestHead(std::string_view received, const HeadLimits& limits);

// True when a head's Connection field lists "close" in any case, among other tokens or in one of
// several fields.
bool HeadAsksToClose(std::string_view head);
