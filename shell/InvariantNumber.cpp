/*
 * Turns text into a double in two passes. A Reader first walks the text once from the front,
 * checking its shape and copying digits, point and exponent into a plain string without sign,
 * grouping or currency. A stream then converts that string, and the sign is applied last. Text
 * left over at the end makes the whole input no number.
 */
#include "shell/InvariantNumber.h"

#include <cctype>
#include <locale>
#include <sstream>
#include <string>

namespace {

constexpr std::string_view kCurrency = "\xC2\xA4";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The cast matters: std::isdigit is undefined for a negative char, which a UTF-8 byte can be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Reads the text front to back; each step takes what it may and leaves the rest.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    void SkipWhite() {
        while (!rest.empty() && IsWhite(rest.front())) {
            rest.remove_prefix(1);
        }
    }
    // All or nothing: on a mismatch the rest stays untouched, so callers can try one token after
    // another.
    bool Take(std::string_view token) {
        if (!rest.starts_with(token)) {
            return false;
        }
        rest.remove_prefix(token.size());
        return true;
    }
    // '+' or '-': the sign it gives, 0 when there is none.
    int TakeSign() {
        if (Take("-")) {
            return -1;
        }
        return Take("+") ? 1 : 0;
    }
    // Digits, with ',' between them when grouping is allowed; appended to the plain form.
    std::size_t TakeDigits(std::string& plain, bool grouped) {
        std::size_t count = 0;
        // A comma counts only after a first digit, and the group lengths are not checked: "1,00,0"
        // gives 1000, while ",5" stops at once.
        while (!rest.empty() && (IsDigit(rest.front()) || (grouped && count > 0 && rest.front() == ','))) {
            if (rest.front() != ',') {
                plain += rest.front();
                ++count;
            }
            rest.remove_prefix(1);
        }
        return count;
    }
    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
};

} // namespace

std::optional<double> ParseInvariantNumber(std::string_view text) {
    Reader reader(text);
    reader.SkipWhite();
    const bool parenthesised = reader.Take("(");
    reader.SkipWhite();
    bool currency = reader.Take(kCurrency);
    reader.SkipWhite();
    int sign = reader.TakeSign();
    if (!currency) {
        currency = reader.Take(kCurrency);
    }

    std::string plain;
    std::size_t digits = reader.TakeDigits(plain, true);
    if (reader.Take(".")) {
        plain += '.';
        digits += reader.TakeDigits(plain, false);
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "." does not.
    if (digits == 0) {
        return std::nullopt;
    }
    std::string exponent;
    if (reader.Take("e") || reader.Take("E")) {
        const int exponentSign = reader.TakeSign();
        if (reader.TakeDigits(exponent, false) == 0) {
            return std::nullopt;
        }
        plain += (exponentSign < 0 ? "e-" : "e") + exponent;
    }

    reader.SkipWhite();
    if (!currency) {
        currency = reader.Take(kCurrency);
    }
    // A trailing sign is taken only if none came first; in "-5-" the last character is left over
    // and the text is refused.
    if (sign == 0) {
        sign = reader.TakeSign();
    }
    if (!currency) {
        reader.Take(kCurrency);
    }
    reader.SkipWhite();
    // Parentheses are the sign themselves: "(1,234.5)" gives -1234.5, but "(-5)" is refused.
    if (parenthesised && (sign != 0 || !reader.Take(")"))) {
        return std::nullopt;
    }
    reader.SkipWhite();
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    // The classic locale reads the same whatever the process's locale; out of range reads as
    // no number.
    std::istringstream in(plain);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return (parenthesised || sign < 0) ? -value : value;
}
