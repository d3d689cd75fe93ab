/*
 * Splits a path at its slashes and accepts it only when each part is a non-empty plain name.
 */
#include "recipebook/ContentPath.h"

namespace {

bool IsPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

bool IsPlainSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") {
        return false;
    }
    for (char c : segment) {
        if (!IsPathCharacter(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ContentPath::IsPlain(std::string_view path) {
    while (true) {
        const size_t slash = path.find('/');
        // Without a slash, substr takes the whole rest. A leading, trailing or doubled slash
        // leaves an empty segment, so "a//b" is refused.
        if (!IsPlainSegment(path.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}
