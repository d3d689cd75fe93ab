#include "wallet/FinanceMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

struct AmountCase {
    float amount;
    const char* text;
};

constexpr AmountCase AmountCases[] = {
    // below 1000: two decimals only with a fractional part
    {0, "0"},
    {15, "15"},
    {250, "250"},
    {0.25f, "0.25"},
    {2.5f, "2.50"},
    {999.99f, "999.99"},
    {0.125f, "0.13"},
    // thousands: whole, then one decimal on a multiple of 100, else two
    {1000, "1k"},
    {1001, "1.00k"},
    {1100, "1.1k"},
    {1234, "1.23k"},
    {1250, "1.25k"},
    {1500, "1.5k"},
    {1125, "1.13k"},
    {15000, "15k"},
    {999999, "1000.00k"},
    // millions and billions
    {1000000, "1M"},
    {1234567, "1.23M"},
    {2500000, "2.5M"},
    {1e9f, "1B"},
    {1.25e9f, "1.25B"},
    {1.5e9f, "1.5B"},
    {3e9f, "3B"},
    {64e9f, "64B"},
    // rounding edges: a half goes up, into the next whole or the next thousand; the float nearest
    // 0.005 lies below the half
    {0.005f, "0.00"},
    {999.9949f, "999.99"},
    {999.9951f, "1000.00"},
    {1004.99f, "1.00k"},
    {1005, "1.01k"},
    {1999.99f, "2.00k"},
    {999999.94f, "1000.00k"},
    {999950, "999.95k"},
    {1e6f + 0.5f, "1.00M"},
    {16777215, "16.78M"},
    {999999936, "1000.00M"},
};

// The amount text as printf writes every figure of it: what the table above was taken from.
std::string PrintfCurrencyString(float amount) {
    const double value = amount;
    const auto fixed = [](double figure, int decimals) {
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, figure);
        return std::string(buffer, static_cast<std::size_t>(length));
    };
    const auto quotient = [&](double divisor) {
        if (std::fmod(value, divisor) == 0) {
            return fixed(static_cast<float>(value / divisor), 0);
        }
        const double scale = std::fmod(value, divisor / 10) == 0 ? 10 : 100;
        return fixed(std::round(value * scale / divisor) / scale, scale == 10 ? 1 : 2);
    };
    if (value >= 1e9) {
        return quotient(1e9) + "B";
    }
    if (value >= 1e6) {
        return quotient(1e6) + "M";
    }
    if (value >= 1e3) {
        return quotient(1e3) + "k";
    }
    return quotient(1);
}

// Amounts on both sides of every edge: hundredths and their halves up to past a thousand, the
// neighbours of each suffix's bound, and a sweep of every magnitude a float holds, both signs.
std::vector<float> EdgeAmounts() {
    std::vector<float> amounts = {-0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
    for (int thousandths = 0; thousandths < 1'100'000; thousandths += 5) {
        const float amount = static_cast<float>(thousandths) / 1000.0f;
        amounts.insert(amounts.end(), {amount, std::nextafter(amount, 0.0f), std::nextafter(amount, 1e4f)});
    }
    for (float bound : {1e3f, 1e6f, 1e9f}) {
        float below = bound;
        float above = bound;
        for (int i = 0; i < 1000; ++i) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, 1e30f);
            amounts.insert(amounts.end(), {below, above, bound * static_cast<float>(i), bound + static_cast<float>(i)});
        }
    }
    for (double amount = 1e-4; amount < 3e38; amount *= 1.001) {
        amounts.insert(amounts.end(), {static_cast<float>(amount), -static_cast<float>(amount)});
    }
    return amounts;
}


} // namespace

TEST(CurrencyStringTest, RendersEveryRowOfTheAmountTable) {
    for (const AmountCase& entry : AmountCases) {
        EXPECT_EQ(FinanceMgr::GetCurrencyString(entry.amount), entry.text) << "amount " << entry.amount;
    }
}

TEST(CurrencyStringTest, AHugeWholeAmountIsWrittenOutWithoutAnExponent) {
    // 2^30 billions: a whole multiple of a billion that a float holds exactly.
    const float amount = 1073741824.0f * 1e9f;
    const std::string text = FinanceMgr::GetCurrencyString(amount);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    EXPECT_EQ(text.back(), 'B');
    EXPECT_EQ(std::stof(text.substr(0, text.size() - 1)), 1073741824.0f) << text;
}

TEST(CurrencyStringTest, EveryAmountReadsAsPrintfWritesIt) {
    int wrong = 0;
    for (float amount : EdgeAmounts()) {
        const std::string expected = PrintfCurrencyString(amount);
        const std::string text = FinanceMgr::GetCurrencyString(amount);
        if (text != expected && ++wrong <= 10) {
            ADD_FAILURE() << "amount " << std::hexfloat << amount << ": " << text << ", printf writes " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}
