#include "wallet/FinanceMgr.h"

#include <gtest/gtest.h>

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
};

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
