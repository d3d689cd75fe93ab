#pragma once
// What a simulated player does with the bakery, one operation per thing a player taps, each
// through the game's own operation for that tap. Every call does nothing when its tap is not
// there to be made.

class Task;

namespace PlayerHands {

// Takes the offline coins of a return that is on offer.
void ClaimOfflineReturn();
// Claims the hourly gift when it is ready.
void ClaimHourlyGift();
// Opens a gift box that has landed, and closes one that has been opened.
void UnwrapGiftBoxes();
// The pending special bake goes to a tray.
void SendSpecialToTray();
// Presses bake on an owned station with nothing baking, and sell on a full batch.
void BakeAndSell(Task& station);
// Spends the station's upgrade points on whichever of speed or price has had fewer.
void SpendUpgradePoints(Task& station);
// Puts tray desserts into free display cases and collects the cases' finished sales.
void TendDisplayCases();
// Claims every award whose claim button is lit.
void ClaimAwards();
// Sells the store when every available recipe is at the level cap.
bool SellStoreWhenMaxed();

} // namespace PlayerHands
