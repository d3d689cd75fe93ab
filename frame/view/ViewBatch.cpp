#include "frame/view/ViewBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

constexpr std::int64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
constexpr int MAX_DECIMALS = 8;
// Beyond this a value times 10^decimals no longer fits a double's exact integers.
constexpr double MAX_FIXED = 9e15;

// A number in fixed point with at most `decimals` digits after the point, trailing zeros dropped
// (a non-finite value as 0). The first frame writes thousands of numbers, and printf's general
// float formatting was most of its cost in the browser; a tenth of a thousandth of a unit is
// finer than anything the page can show.
void AppendNumber(std::string& out, double value, int decimals) {
    const std::int64_t scale = POWERS_OF_TEN[decimals];
    if (!std::isfinite(value)) {
        value = 0;
    }
    if (std::fabs(value) * static_cast<double>(scale) >= MAX_FIXED) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.6g", value);
        out += buffer;
        return;
    }
    std::int64_t fixed = std::llround(value * static_cast<double>(scale));
    if (fixed < 0) {
        out += '-';
        fixed = -fixed;
    }
    out += std::to_string(fixed / scale);
    std::int64_t fraction = fixed % scale;
    if (fraction == 0) {
        return;
    }
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out += '.';
    char buffer[MAX_DECIMALS];
    for (int at = digits - 1; at >= 0; --at) {
        buffer[at] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(digits));
}

constexpr int COLOUR_DECIMALS = 3;

} // namespace

void ViewBatch::Open(const char* op, std::uint32_t id) {
    out_ += first_ ? "[[\"" : ",[\"";
    first_ = false;
    out_ += op;
    out_ += "\",";
    out_ += std::to_string(id);
}

void ViewBatch::Number(double value, int decimals) {
    out_ += ',';
    AppendNumber(out_, value, std::clamp(decimals, 0, MAX_DECIMALS));
}

void ViewBatch::String(const std::string& text) {
    out_ += ",\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out_ += escaped;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

void ViewBatch::Colour(const Color& color) {
    out_ += ",[";
    AppendNumber(out_, color.r, COLOUR_DECIMALS);
    for (const float channel : {color.g, color.b, color.a}) {
        out_ += ',';
        AppendNumber(out_, channel, COLOUR_DECIMALS);
    }
    out_ += ']';
}

std::string ViewBatch::Finish() {
    if (first_) {
        return "[]";
    }
    out_ += ']';
    return std::move(out_);
}
