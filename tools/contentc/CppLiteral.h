#pragma once
// Values written as C++ source text, for generated code.

#include <string>
#include <string_view>

class CppLiteral {
  public:
    // A std::string_view literal ("..."sv, which keeps embedded NULs) for any bytes: the quote, the
    // backslash and every byte outside printable ASCII become three-digit octal escapes, so
    // content text can neither end the literal nor run into the next character.
    static std::string Text(std::string_view text);

    // A float literal that the compiler reads back as exactly value: the shortest digits that
    // round-trip, then "f". value must be finite.
    static std::string Float(float value);
};
