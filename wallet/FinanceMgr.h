#pragma once
// The wallet: the player's coins and gems, saved under "coins" and "gems" at every change, the
// sounds of gaining and spending them, the two top-bar balances, confirmed gem payments and the
// amount text that every number on screen is shown with.
//
// Call Load() before anything reads the balances (the recipe book does it first thing); until
// then both are 0. The four balance operations refuse amounts of 0 or below without changing,
// saving or playing anything.
//
// A gem payment is never taken on the spot: SubtractGems opens the confirmation popup and only
// ConfirmPressed takes the gems and runs what was paid for. At most one payment is pending, and
// its popup is the only confirmation popup open.

#include "frame/core/ObjectRef.h"
#include "frame/core/SingleInstance.h"
#include "frame/audio/SoundClip.h"
#include "frame/core/Template.h"
#include "frame/store/StoreSlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct SavedRange;

class Text;

class FinanceMgr : public SingleInstance<FinanceMgr, "FinanceManager"> {
public:
    // What a confirmed gem payment pays for; runs after the gems are taken.
    using ConfirmGemCallback = std::function<void()>;
    // The most gems a wallet holds; a gain past it is kept at it, so the balance never wraps.
    static constexpr int MAX_GEMS = 1'000'000'000;
    // The balances' saved keys.
    static constexpr const char* COINS_KEY = "coins";
    static constexpr const char* GEMS_KEY = "gems";

    SoundClip GainSoundCoins;
    SoundClip LoseSoundCoins;
    SoundClip GainSoundGems;
    SoundClip LoseSoundGems;
    // (_Instance, the class-wide slot, is kept by SingleInstance.)
    ConfirmGemCallback confirmCallBack;
    int gemsToConfirm = 0;
    Template ConfirmGO;
    Template OutOfGemsGO;
    // Top-bar balances, refreshed every frame; either may be left unwired.
    Text* HUDMoneyTxt = nullptr;
    Text* HUDGemTxt = nullptr;

    // Reads both balances from the store. A coin balance that is not a finite number is logged
    // and read as 0.
    void Load();
    float GetCoins() const { return coins; }
    std::int32_t GetGems() const { return gems; }
    // Empties the coin balance; selling the store does this.
    void ClearCoins();

    // Adds and saves, counts the gain in the statistics and, unless Quiet, plays GainSoundCoins.
    // An amount that is not a finite number is logged and refused.
    void AddCoins(float amount, bool Quiet);
    // Takes the amount and saves, unless Quiet playing LoseSoundCoins. False, with nothing
    // changed, when the amount is above the balance (the whole balance may be spent) or refused.
    bool SubtractCoins(float amount, bool Quiet);
    // Adds and saves, counts the gain in the statistics and, unless Quiet, plays GainSoundGems.
    void AddGems(int amount, bool Quiet);

    // Starts a gem payment: true when the confirmation popup opened for it. When the balance is
    // short the out-of-gems popup opens instead and the result is false; a refused amount opens
    // nothing. A payment still pending is replaced, and its popup closed. Quiet has no effect:
    // a confirmed payment always sounds.
    bool SubtractGems(int amount, ConfirmGemCallback confirmFunction, bool Quiet);
    void ShowNotEnoughGems();
    // Takes the pending payment's gems without testing the balance again (it was tested when the
    // payment started), saves, plays LoseSoundGems and then runs the callback, the payment
    // already cleared so that the callback may start another one. Nothing when none is pending.
    void ConfirmPressed();
    // Drops the pending payment, taking nothing, and closes its popup if still open.
    void CloseConfirm();
    void PlayGemSounds();

    // The compact amount text: "250", "0.25", "2.50", "1k", "1.5k", "1.25k", "2.5M", "3B".
    static std::string GetCurrencyString(float amount);
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);

    void Update() override;

private:
    bool Accepts(float amount) const;
    void Play(const SoundClip& clip);
    void SaveCoins();
    void SaveGems();
    void ClosePendingPopup();

    // A balance on the HUD: formatted again only when its amount changed or its text was changed
    // by someone else; every frame asks.
    struct ShownAmount {
        const Text* text = nullptr;
        std::uint32_t bits = 0;
        std::string written;
    };
    static void ShowAmount(Text* text, float amount, ShownAmount& shown);

    float coins = 0;
    std::int32_t gems = 0;
    // Every sale saves the coins: the key is found once.
    StoreSlot coinsSlot_{COINS_KEY};
    // The open confirmation popup; once closed it finds nothing.
    ObjectRef pendingPopup_;
    ShownAmount shownCoins_;
    ShownAmount shownGems_;
};
