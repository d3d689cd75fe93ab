#pragma once
// The one rule for picture paths in authored content.

#include <string_view>

class ContentPath {
public:
    // Pictures are fetched by the browser relative to the site, so anything that could climb out
    // of content/, start at the root, or read as a scheme, query or escape ("https:", "?", "%2e")
    // is kept out by allowing only plain names between slashes.
    static bool IsPlain(std::string_view path);
    // The rule as an author reads it in a fault.
    static constexpr const char* RULE = "must be a relative path under content/ made of letters, digits, '_', '-', '.' "
                                        "and '/', with no empty, \".\" or \"..\" part";
};
