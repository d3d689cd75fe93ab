#pragma once

#include <optional>
#include <string_view>

// A number as the invariant culture reads it in any number style: white space around it, a
// sign before or after it or parentheses for a negative, the currency sign U+00A4, "," grouping
// the whole part ("1,000" is 1000), "." before the fraction, an exponent. Nothing if the text is
// not such a number.
std::optional<double> ParseInvariantNumber(std::string_view text);
