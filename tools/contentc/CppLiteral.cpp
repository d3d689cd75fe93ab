/*
 * Spells text and floats as C++ literals, so that generated source compiles back to the same
 * values.
 */
#include "tools/contentc/CppLiteral.h"

#include <cassert>
#include <charconv>
#include <cmath>

std::string CppLiteral::Text(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            literal += c;
            continue;
        }
        // Writes the byte as three octal digits of 2, 3 and 3 bits: a quote, 0x22, becomes \042. A
        // digit that follows stays separate, because an octal escape ends after three.
        literal += '\\';
        literal += static_cast<char>('0' + (byte >> 6));
        literal += static_cast<char>('0' + ((byte >> 3) & 7));
        literal += static_cast<char>('0' + (byte & 7));
    }
    return literal + "\"sv";
}

std::string CppLiteral::Float(float value) {
    assert(std::isfinite(value) && "Only finite floats have a literal; the reader refuses the others");
    // Ample for the shortest form of a float, which stays under 20 characters.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    std::string literal(digits, written.ptr);
    // "100f" is not a literal; "100.0f" and "1e+30f" are.
    if (literal.find_first_of(".e") == std::string::npos) {
        literal += ".0";
    }
    return literal + "f";
}
