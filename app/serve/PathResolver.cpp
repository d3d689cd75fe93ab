/*
 * Turns a raw request target into a canonical file path in two stages. Resolve works on text
 * alone: it checks the raw path, decodes it once and rebuilds it as a relative path, which it
 * hands to ResolvePath. ResolvePath asks the file system and compares the result with the
 * canonical root that the constructor stored. File system errors arrive as error codes and become
 * verdicts.
 */
#include "app/serve/PathResolver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One pass of %XX decoding; nothing else ('+' stays '+': this is a path, not a form).
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must exist: in "/a%4" the '%' is at 2, and 2 + 2 reaches the size 4, so the
        // escape is malformed.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "%2e" gives 2 * 16 + 14 = 46, a dot, so an encoded ".." is plain text by the time
        // Resolve compares segments.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// Needs the raw text: once decoded, "%2f" looks the same as a real slash.
bool ContainsEncodedSeparator(std::string_view raw) {
    for (std::size_t i = 0; i + 2 < raw.size(); ++i) {
        if (raw[i] != '%') {
            continue;
        }
        const char high = raw[i + 1];
        // Setting bit 0x20 lowers an ASCII letter, so 'F' (0x46) becomes 'f' (0x66).
        const char low = static_cast<char>(raw[i + 2] | 0x20);
        if ((high == '2' && low == 'f') || (high == '5' && low == 'c')) {
            return true;
        }
    }
    return false;
}

// Inside means the root's components run out before any difference: "/srv/web" against
// "/srv/web/js/a.js". The root itself passes as well and is left to the regular-file test.
bool IsInside(const std::filesystem::path& candidate, const std::filesystem::path& root) {
    const auto [rootEnd, candidateEnd] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return rootEnd == root.end();
}

} // namespace

PathResolver::PathResolver(const std::filesystem::path& rootDirectory) {
    std::error_code error;
    root = std::filesystem::canonical(rootDirectory, error);
    if (error) {
        // ResolvePath tests for this empty value first. IsInside would accept any path under an
        // empty root, which has no component to differ.
        root.clear();
    }
}

PathResolution PathResolver::Resolve(std::string_view rawTarget) const {
    const PathResolution refused{PathVerdict::Refused, {}};
    const std::string_view rawPath = rawTarget.substr(0, rawTarget.find('?'));
    if (rawPath.empty() || rawPath.front() != '/' || ContainsEncodedSeparator(rawPath)) {
        return refused;
    }
    const std::optional<std::string> decoded = PercentDecode(rawPath);
    if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos) {
        return refused;
    }

    // Built from segments so that no segment can make the path absolute ("//etc" stays inside).
    std::filesystem::path relative;
    std::size_t start = 0;
    // The <= lets a trailing slash yield a last empty segment. For "/a" the segments are "" and
    // "a", then start becomes 3, past the size 2, and the loop ends.
    while (start <= decoded->size()) {
        const std::size_t end = std::min(decoded->find('/', start), decoded->size());
        const std::string_view segment = std::string_view(*decoded).substr(start, end - start);
        if (segment == "..") {
            return refused;
        }
        if (!segment.empty() && segment != ".") {
            relative /= std::filesystem::path(segment);
        }
        start = end + 1;
    }
    if (relative.empty()) {
        relative = "index.html";
    }
    return ResolvePath(relative);
}

PathResolution PathResolver::ResolvePath(const std::filesystem::path& candidate) const {
    const PathResolution refused{PathVerdict::Refused, {}};
    const PathResolution notFound{PathVerdict::NotFound, {}};
    if (root.empty()) {
        return refused;
    }
    std::error_code error;
    // An absolute candidate replaces root in this join, so the IsInside check below is what
    // confines it.
    const std::filesystem::path file = std::filesystem::canonical(root / candidate, error);
    if (error) {
        return notFound;
    }
    if (!IsInside(file, root)) {
        return refused;
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        return notFound;
    }
    return {PathVerdict::Serve, file};
}
