/*
 * Decides on brotli by splitting the header at commas, then each coding's parameters at
 * semicolons, with one splitter serving both levels. Verdicts for br and for the wildcard are
 * gathered separately over the whole list, so the order of entries does not matter.
 */
#include "app/serve/AcceptEncoding.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Only text is lowered, so the second argument must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowercase) {
    return std::equal(text.begin(), text.end(), lowercase.begin(), lowercase.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Calls visit with every trimmed piece of text between separators.
template <typename Visit> void ForEachPart(std::string_view text, char separator, Visit visit) {
    std::size_t start = 0;
    // The bound includes the end of the text, so an empty text or a trailing separator still
    // yields one empty part; after the last part start is size + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        visit(Trim(text.substr(start, end - start)));
        start = end + 1;
    }
}

// A qvalue is "0" or "1", optionally followed by '.' and at most three digits, and never above 1.
bool IsPositiveWeight(std::string_view q) {
    if (q.empty() || (q[0] != '0' && q[0] != '1')) {
        return false;
    }
    if (q.size() == 1) {
        return q[0] == '1';
    }
    // At least two characters remain here, so substr(2) is in range; for "1." it is empty, which
    // passes as no fraction.
    const std::string_view decimals = q.substr(2);
    if (q[1] != '.' || decimals.size() > 3 ||
        !std::all_of(decimals.begin(), decimals.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const bool anyFraction = decimals.find_first_not_of('0') != std::string_view::npos;
    // "0.5" is positive and "0.000" is not; "1.000" is positive, while "1.5" exceeds the maximum
    // and is refused.
    return q[0] == '1' ? !anyFraction : anyFraction;
}

// parameters: what follows a coding's first ';'. Parameters other than q do not matter to us.
bool HasPositiveWeight(std::string_view parameters) {
    std::optional<bool> positive;
    ForEachPart(parameters, ';', [&](std::string_view parameter) {
        const std::size_t equals = parameter.find('=');
        // The first q decides and later ones are skipped. A bare "q" has no equals sign, so the
        // whole parameter is its name and it counts as a refusal.
        if (positive || !EqualsIgnoringCase(Trim(parameter.substr(0, equals)), "q")) {
            return;
        }
        positive = equals != std::string_view::npos && IsPositiveWeight(Trim(parameter.substr(equals + 1)));
    });
    return positive.value_or(true);
}

} // namespace

bool AcceptsBrotli(std::string_view acceptEncoding) {
    std::optional<bool> brotli;
    std::optional<bool> any;
    ForEachPart(acceptEncoding, ',', [&](std::string_view item) {
        const std::size_t semicolon = item.find(';');
        const std::string_view coding = Trim(item.substr(0, semicolon));
        const bool positive = semicolon == std::string_view::npos || HasPositiveWeight(item.substr(semicolon + 1));
        if (EqualsIgnoringCase(coding, "br")) {
            brotli = brotli.value_or(true) && positive;
        } else if (coding == "*") {
            any = any.value_or(true) && positive;
        }
    });
    // An explicit br entry outranks the wildcard: "*;q=0, br" accepts, "br;q=0, *" refuses.
    return brotli.value_or(any.value_or(false));
}
