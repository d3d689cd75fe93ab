/*
 * Finds where a request head ends in the bytes received so far, and tells whether a head asks for
 * its connection to be closed. Both functions walk the text line by line through views, copying
 * nothing and keeping no state between calls, so each scan starts again at the first byte.
 */
#include "app/serve/RequestHead.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// '\r' counts as blank because lines are split at '\n' alone, which leaves a CRLF's '\r' at the
// end of the value.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Tokens are compared whole: "keep-alive, Close" matches at its second token, "closed" does not.
bool ListsClose(std::string_view value) {
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        if (EqualsIgnoringCase(Trimmed(value.substr(0, comma)), "close")) {
            return true;
        }
        value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    }
    return false;
}

} // namespace

RequestHeadScan ScanRequestHead(std::string_view received, const HeadLimits& limits) {
    std::size_t lineStart = 0;
    std::size_t lines = 0;
    while (true) {
        const std::size_t end = received.find('\n', lineStart);
        if (end == std::string_view::npos) {
            break;
        }
        const std::string_view line = received.substr(lineStart, end - lineStart);
        // Tested before the blank line, so a finished head that is too long is still TooLarge; one
        // of exactly maxBytes passes.
        if (end + 1 > limits.maxBytes) {
            return {HeadState::TooLarge, 0};
        }
        if ((line.empty() || line == "\r") && lines > 0) {
            return {HeadState::Complete, end + 1};
        }
        // The request line is not a header line.
        if (++lines > limits.maxHeaderLines + 1) {
            return {HeadState::TooLarge, 0};
        }
        lineStart = end + 1;
    }
    // With maxBytes received and no end found, the end would need at least one more byte, so
    // waiting cannot help.
    return {received.size() >= limits.maxBytes ? HeadState::TooLarge : HeadState::Incomplete, 0};
}

bool HeadAsksToClose(std::string_view head) {
    constexpr std::string_view kField = "connection:";
    // Starting from the first newline skips the request line.
    std::size_t lineStart = head.find('\n');
    while (lineStart != std::string_view::npos) {
        ++lineStart;
        const std::size_t end = head.find('\n', lineStart);
        const std::string_view line = head.substr(lineStart, end == std::string_view::npos ? end : end - lineStart);
        // The compared prefix includes the colon, so a longer field name that merely starts with
        // "connection" does not match.
        if (line.size() > kField.size() && EqualsIgnoringCase(line.substr(0, kField.size()), kField) &&
            ListsClose(line.substr(kField.size()))) {
            return true;
        }
        lineStart = end;
    }
    return false;
}
