/*
 * Turns the saved values into one text and back. The text is a header line with the format
 * version, the number of entries and a checksum of the rest, then one line per key in key order,
 * each holding only the part of its key that differs from the key before. A line can therefore be
 * read only after all those above it. AppendLine and Framed are the two halves of Write, so a
 * caller that keeps formatted lines can build the same text from them. Read gives either the whole
 * set of values or none and a reason.
 */
#include "frame/store/SaveText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace SaveText {
namespace {

constexpr std::string_view MAGIC = "crumbclock-save";
// Far beyond any save of ours, and small enough that a huge paste is refused before any work.
constexpr std::size_t MOST_BYTES = 16 << 20;
// Counted on the whole key, after the part shared with the key before is put back, not on what the
// line holds.
constexpr std::size_t MOST_KEY_BYTES = 256;
// Counted after unescaping: 65536 tabs still fit, though they take twice as many bytes in the
// line.
constexpr std::size_t MOST_TEXT_BYTES = 1 << 16;

const std::string DAMAGED = "This save is damaged or was changed by hand";

// 64-bit FNV-1a: each byte is xored in before the multiplication, which wraps around by design of
// the unsigned type. The cast keeps bytes above 0x7f from being sign-extended where char is
// signed, so every platform gets the same sum.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// Fills from the right, one digit for each four bits, and keeps leading zeros: 255 in 4 digits
// gives "00ff". Bits beyond `digits` are dropped, so callers pass 8 for 32 bits and 16 for 64.
std::string Hex(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 15];
    }
    return text;
}

float FloatOfBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Floats are saved by their bits, so a finite one comes back exactly, without rounding through
// decimal text: 1.0 is written as 3f800000.
std::uint32_t BitsOfFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A raw tab would end the key early, a raw line feed would end the entry, and Read drops raw
// carriage returns. The backslash is escaped as well, so that a text holding a backslash and an
// "n" is not read back as a line feed.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none and
        // makes the text unreadable.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Accepts a number only when it takes up the whole text and fits T: "12" passes, while "12x", "
// 12", "+12" and the empty text give nothing.
template <class T> std::optional<T> Number(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || at != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Counts the bytes both keys start with: "gold.a" and "gold.b" share 5.
std::size_t Shared(const std::string& a, const std::string& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) {
        ++n;
    }
    return n;
}

std::optional<StoreValue> ValueOf(char kind, std::string_view text) {
    switch (kind) {
    case 'i':
        if (auto number = Number<std::int32_t>(text)) {
            return StoreValue(*number);
        }
        return std::nullopt;
    case 'f': {
        // Exactly eight digits, as AppendLine writes them; a shorter number would parse too, but
        // is not the form this format uses.
        const auto bits = text.size() == 8 ? Number<std::uint32_t>(text, 16) : std::nullopt;
        // Not a number and the infinities are no amount a save of ours holds.
        if (!bits || !std::isfinite(FloatOfBits(*bits))) {
            return std::nullopt;
        }
        return StoreValue(FloatOfBits(*bits));
    }
    case 's': {
        auto unescaped = Unescaped(text);
        if (!unescaped || unescaped->size() > MOST_TEXT_BYTES || unescaped->find('\0') != std::string::npos) {
            return std::nullopt;
        }
        return StoreValue(std::move(*unescaped));
    }
    default:
        return std::nullopt;
    }
}

bool PlainKey(std::string_view key) {
    if (key.empty() || key.size() > MOST_KEY_BYTES) {
        return false;
    }
    for (const char c : key) {
        // Without the cast, the bytes of non-ASCII characters would be negative where char is
        // signed and would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// A refusal carries no values, so the caller can't end up with part of a save.
Reading Refused(std::string why) { return {{}, std::move(why)}; }

// One entry line after the key before it; the refusal names the line for whoever looks closer.
std::string ReadEntry(std::string_view line, std::string& key, Values& values) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        ++digits;
    }
    const std::optional<std::size_t> shared = Number<std::size_t>(line.substr(0, digits));
    const std::size_t tab = line.find('\t');
    // The kind letter has to stand between the digits and the tab. Tabs inside keys are escaped,
    // so the first raw tab is the one that ends the key.
    if (!shared || digits >= line.size() || tab == std::string_view::npos || tab <= digits) {
        return "a line is not readable";
    }
    // Checked before the substr below, which would otherwise quietly take fewer bytes than the
    // line claims. For the first line the key before is empty, so only a count of 0 passes.
    if (*shared > key.size()) {
        return "its keys are not in order";
    }
    const char kind = line[digits];
    const std::optional<std::string> rest = Unescaped(line.substr(digits + 1, tab - digits - 1));
    if (!rest) {
        return "a key is not readable";
    }
    // After the key "gold", the line "4i.max", a tab and "90" gives "gold" + ".max", so "gold.max"
    // holds the integer 90.
    std::string next = key.substr(0, *shared) + *rest;
    if (!PlainKey(next)) {
        return "a key is not readable";
    }
    // Keys strictly in order: no key twice, and the shared count is the true one.
    if (!values.empty() && (next <= key || Shared(key, next) != *shared)) {
        return "its keys are not in order";
    }
    std::optional<StoreValue> value = ValueOf(kind, line.substr(tab + 1));
    if (!value) {
        return "the value of \"" + next + "\" is not readable";
    }
    // The key moves on only once the whole line is accepted; the next line builds on it.
    key = std::move(next);
    values.emplace(key, std::move(*value));
    return "";
}

} // namespace

// Previous must be the key directly before this one in the map's order, or null for the first,
// because ReadEntry rebuilds the key from it and refuses any other count.
void AppendLine(std::string& body, const std::string* previous, const std::string& key, const StoreValue& value) {
    const std::size_t shared = previous ? Shared(*previous, key) : 0;
    body += std::to_string(shared);
    // The letter also marks where the count ends, so a key part that starts with a digit is not
    // read as part of the count.
    const char kind = std::holds_alternative<std::int32_t>(value) ? 'i' : std::holds_alternative<float>(value) ? 'f' : 's';
    body += kind;
    AppendEscaped(body, std::string_view(key).substr(shared));
    body += '\t';
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        body += std::to_string(*number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        body += Hex(BitsOfFloat(*real), 8);
    } else {
        AppendEscaped(body, std::get<std::string>(value));
    }
    body += '\n';
}

std::string Framed(std::size_t entries, std::string_view body) {
    // The checksum covers the body alone; the entry count in the header is checked separately by
    // Read.
    std::string text = std::string(MAGIC) + " " + std::to_string(VERSION) + " " + std::to_string(entries) + " " +
                       Hex(Checksum(body), 16) + "\n";
    text += body;
    return text;
}

std::string Write(const Values& values) {
    std::string body;
    const std::string* previous = nullptr;
    for (const auto& [key, value] : values) {
        AppendLine(body, previous, key, value);
        previous = &key;
    }
    return Framed(values.size(), body);
}

Reading Read(std::string_view input) {
    if (input.size() > MOST_BYTES) {
        return Refused("This text is far too long to be a Crumb Clock save.");
    }
    // A text pasted through another system may come back with carriage returns and spaces around
    // it; the save itself escapes every carriage return it holds.
    std::string text;
    text.reserve(input.size());
    for (const char c : input) {
        if (c != '\r') {
            text += c;
        }
    }
    const std::size_t first = text.find_first_not_of(" \t\n");
    const std::size_t last = text.find_last_not_of(" \t\n");
    if (first == std::string::npos) {
        return Refused("There is no save to import: the text is empty.");
    }
    std::string_view whole = std::string_view(text).substr(first, last - first + 1);
    const std::size_t headerEnd = whole.find('\n');
    const std::string_view header = whole.substr(0, headerEnd);
    if (!header.starts_with(MAGIC) || header.size() == MAGIC.size() || header[MAGIC.size()] != ' ') {
        return Refused("This is not a Crumb Clock save.");
    }
    std::string_view fields = header.substr(MAGIC.size() + 1);
    const std::size_t space = fields.find(' ');
    // The version is read before the rest of the header is judged, so a save from a newer format
    // is reported as newer even if its other fields look different.
    const std::optional<int> version = Number<int>(fields.substr(0, space));
    if (!version) {
        return Refused("This is not a Crumb Clock save.");
    }
    if (*version > VERSION) {
        return Refused("This save comes from a newer version of Crumb Clock (format " + std::to_string(*version) +
                       "). Update the game to import it.");
    }
    if (*version != VERSION || space == std::string_view::npos) {
        return Refused(DAMAGED + ": its format is not one this game writes.");
    }
    fields = fields.substr(space + 1);
    const std::size_t second = fields.find(' ');
    const std::optional<std::size_t> count = Number<std::size_t>(fields.substr(0, second));
    // Nothing may follow the sixteen digits. The npos test comes first because the length is
    // worked out from `second`.
    const std::optional<std::uint64_t> checksum =
        second == std::string_view::npos || fields.size() - second - 1 != 16 ? std::nullopt
                                                                            : Number<std::uint64_t>(fields.substr(second + 1), 16);
    if (!count || !checksum) {
        return Refused(DAMAGED + ": its first line is not readable.");
    }
    // The body ends with its last line feed, which the trimming above took away.
    std::string body = headerEnd == std::string_view::npos ? std::string() : std::string(whole.substr(headerEnd + 1)) + "\n";
    if (body == "\n") {
        body.clear();
    }
    // Compared before any line is parsed, so a changed body is reported as such and not as some
    // unreadable entry.
    if (Checksum(body) != *checksum) {
        return Refused(DAMAGED + ": its checksum does not match. Nothing was imported.");
    }
    Values values;
    std::string key;
    std::size_t start = 0;
    // The body is empty or ends with a line feed, so the search finds an end for every line.
    while (start < body.size()) {
        const std::size_t end = body.find('\n', start);
        const std::string problem = ReadEntry(std::string_view(body).substr(start, end - start), key, values);
        if (!problem.empty()) {
            return Refused(DAMAGED + ": " + problem + ".");
        }
        start = end + 1;
    }
    // Strictly rising keys mean each line added one value, so the size equals the number of lines.
    // This catches a changed count, which the checksum does not cover.
    if (values.size() != *count) {
        return Refused(DAMAGED + ": it holds " + std::to_string(values.size()) + " values where its first line says " +
                       std::to_string(*count) + ".");
    }
    // An empty reason marks success.
    return {std::move(values), ""};
}

} // namespace SaveText
