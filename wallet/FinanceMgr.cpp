#include "wallet/FinanceMgr.h"

#include "frame/store/SavedRangeCheck.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SavedReader.h"
#include "frame/core/Log.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "frame/audio/AudioSource.h"
#include "frame/core/FloatBits.h"
#include "frame/core/Scene.h"
#include "wallet/GemConfirm.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

namespace {

// The wallet's saved keys and the ranges they are read in.
constexpr std::array<SavedRange, 2> WALLET_RANGES{{
    {FinanceMgr::COINS_KEY, 0, std::numeric_limits<float>::max()},
    {FinanceMgr::GEMS_KEY, 0, FinanceMgr::MAX_GEMS},
}};

} // namespace

const SavedRange* FinanceMgr::SavedRangeOf(std::string_view key) { return KeyRange(WALLET_RANGES, key); }

// [SECTION] balances

void FinanceMgr::Load() {
    const KeyValueStore& store = services().store;
    // Every comparison with NaN is false: such a balance would let every purchase through.
    const SavedReader saved(store, services().log);
    coins = saved.Float(COINS_KEY, RangeOf(WALLET_RANGES, COINS_KEY), 0);
    gems = saved.Int(GEMS_KEY, RangeOf(WALLET_RANGES, GEMS_KEY));
}

void FinanceMgr::ClearCoins() {
    coins = 0;
    SaveCoins();
}

bool FinanceMgr::Accepts(float amount) const {
    // Once saved, an infinite or NaN balance could never be spent back to a number.
    if (!std::isfinite(amount)) {
        services().log.Warning("FinanceMgr: refused a coin amount that is not a finite number");
        return false;
    }
    return amount > 0;
}

void FinanceMgr::AddCoins(float amount, bool Quiet) {
    if (!Accepts(amount)) {
        return;
    }
    coins += amount;
    StatsManager::Instance().IncreaseTotalCoins(amount);
    SaveCoins();
    if (!Quiet) {
        Play(GainSoundCoins);
    }
}

bool FinanceMgr::SubtractCoins(float amount, bool Quiet) {
    if (!Accepts(amount) || amount > coins) {
        return false;
    }
    coins -= amount;
    SaveCoins();
    if (!Quiet) {
        Play(LoseSoundCoins);
    }
    return true;
}

void FinanceMgr::AddGems(int amount, bool Quiet) {
    if (amount <= 0) {
        return;
    }
    gems = amount > MAX_GEMS - gems ? MAX_GEMS : gems + amount;
    StatsManager::Instance().IncreaseTotalGems(amount);
    SaveGems();
    if (!Quiet) {
        Play(GainSoundGems);
    }
}

void FinanceMgr::SaveCoins() { services().store.SetValue(coinsSlot_, coins); }

void FinanceMgr::SaveGems() { services().store.SetInt(GEMS_KEY, gems); }

// [SECTION] confirmed gem payments

bool FinanceMgr::SubtractGems(int amount, ConfirmGemCallback confirmFunction, [[maybe_unused]] bool Quiet) {
    if (amount <= 0) {
        return false;
    }
    if (gems < amount) {
        ShowNotEnoughGems();
        return false;
    }
    // An older popup left open would confirm this payment while showing the other amount.
    ClosePendingPopup();
    gemsToConfirm = amount;
    GameObject& popup = scene().Instantiate(ConfirmGO);
    pendingPopup_ = &popup;
    GemConfirm* confirm = popup.GetBehaviour<GemConfirm>();
    assert(confirm && "ConfirmGO must build a GemConfirm on its top object");
    confirm->Init(amount);
    confirmCallBack = std::move(confirmFunction);
    return true;
}

void FinanceMgr::ShowNotEnoughGems() { scene().Instantiate(OutOfGemsGO); }

void FinanceMgr::ConfirmPressed() {
    if (gemsToConfirm <= 0) {
        return;
    }
    const int amount = gemsToConfirm;
    ConfirmGemCallback paidFor = std::move(confirmCallBack);
    CloseConfirm();
    gems -= amount;
    SaveGems();
    Play(LoseSoundGems);
    if (paidFor) {
        paidFor();
    }
}

void FinanceMgr::CloseConfirm() {
    confirmCallBack = nullptr;
    gemsToConfirm = 0;
    ClosePendingPopup();
}

void FinanceMgr::ClosePendingPopup() {
    if (GameObject* popup = pendingPopup_.get()) {
        scene().Destroy(*popup);
    }
    pendingPopup_.reset();
}

// [SECTION] sounds and top bar

void FinanceMgr::PlayGemSounds() { Play(GainSoundGems); }

void FinanceMgr::Play(const SoundClip& clip) { scene().effects().PlayWhenFree(clip); }

void FinanceMgr::ShowAmount(Text* text, float amount, ShownAmount& shown) {
    if (!text) {
        return;
    }
    const std::uint32_t bits = FloatBits(amount);
    if (shown.text == text && shown.bits == bits && text->text() == shown.written) {
        return;
    }
    shown.text = text;
    shown.bits = bits;
    shown.written = GetCurrencyString(amount);
    text->SetText(shown.written);
}

void FinanceMgr::Update() {
    ShowAmount(HUDMoneyTxt, coins, shownCoins_);
    ShowAmount(HUDGemTxt, static_cast<float>(gems), shownGems_);
}

// [SECTION] amount text

namespace {

struct AmountRow {
    double bound; // also what the amount is divided by
    const char* suffix;
};

// From the top: the first row whose bound the amount reaches divides it.
constexpr AmountRow AmountRows[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "k"}};

bool IsMultiple(double amount, double step) {
    assert(step >= 1 && step == std::trunc(step) && "amounts are measured in whole steps");
    // A fraction is never a multiple of a whole step, and a whole amount below 2^53 is tested in
    // integers: as exact as fmod, at a fraction of its cost.
    if (amount != std::trunc(amount)) {
        return false;
    }
    const double size = std::fabs(amount);
    if (size < 0x1p53) {
        return static_cast<std::uint64_t>(size) % static_cast<std::uint64_t>(step) == 0;
    }
    return std::fmod(amount, step) == 0;
}

// printf rather than to_chars, which the web build's standard library lacks for floats; the game
// never sets a locale, so the separator is always ".".
std::string Fixed(double value, int decimals) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    assert(length > 0 && length < static_cast<int>(sizeof buffer) && "a float amount always fits 64 characters");
    return std::string(buffer, static_cast<std::size_t>(length));
}

// What a unit of the last decimal is worth, by the number of decimals.
constexpr double UNIT_SCALE[] = {1, 10, 100};
// Below this many units, units / scale in double is within a thousandth of a unit of the true
// quotient, so printf writes the units' own digits.
constexpr double EXACT_UNITS = 0x1p50;

// A whole number of units of the last decimal (hundredths for two decimals), written as printf
// writes units / scale. Every amount the game shows is written from its digits, as printf would;
// printf keeps the rest: a minus sign, a negative zero, amounts past 2^50 units, NaN.
std::string Units(double units, int decimals) {
    assert((units == std::trunc(units) || !std::isfinite(units)) && "Units takes a whole number of units");
    if (std::signbit(units) || !(units < EXACT_UNITS)) {
        return Fixed(units / UNIT_SCALE[decimals], decimals);
    }
    // Room for the zeros a small amount needs in front of its digits (0.05 from 5) and for the point.
    char chars[24];
    char* first = chars + 2;
    char* end = std::to_chars(first, std::end(chars) - 1, static_cast<std::uint64_t>(units)).ptr;
    while (end - first <= decimals) {
        *--first = '0';
    }
    if (decimals > 0) {
        std::copy_backward(end - decimals, end, end + 1);
        end[-decimals] = '.';
        ++end;
    }
    return std::string(first, end);
}

// amount / divisor with exactly `decimals` (1 or 2) digits, a half rounded up as on a price tag.
// Scaling the float amount in double is exact, so 1125 / 1000 is a true half and reads "1.13".
std::string Decimals(double amount, double divisor, int decimals) {
    return Units(std::round(amount * UNIT_SCALE[decimals] / divisor), decimals);
}

// The general form is only ever asked of whole numbers: their plain digits, never an exponent
// (3e9 / 1e9 is "3").
std::string GeneralForm(float whole) { return Units(whole, 0); }

std::string Quotient(double amount, double divisor) {
    if (IsMultiple(amount, divisor)) {
        return GeneralForm(static_cast<float>(amount / divisor));
    }
    return Decimals(amount, divisor, IsMultiple(amount, divisor / 10) ? 1 : 2);
}

} // namespace

std::string FinanceMgr::GetCurrencyString(float amount) {
    const double value = amount;
    for (const AmountRow& row : AmountRows) {
        if (value >= row.bound) {
            return Quotient(value, row.bound) + row.suffix;
        }
    }
    return IsMultiple(value, 1) ? GeneralForm(amount) : Decimals(value, 1, 2);
}
