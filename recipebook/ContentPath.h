#pragma once
// The rule for picture paths in authored definitions.

#include <string_view>

// Pictures are fetched by the browser relative to the site, so anything that could climb out
// of content/, start at the root, or read as a scheme, query or escape ("https:", "?", "%2e")
// is kept out by allowing only plain names between slashes.
bool IsContentPath(std::string_view path);

// The rule as an author reads it in a content fault.
inline constexpr const char* CONTENT_PATH_RULE =
    "must be a relative path under content/ made of letters, digits, '_', '-', '.' "
    "and '/', with no empty, \".\" or \"..\" part";
