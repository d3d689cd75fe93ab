#pragma once
// The confirmation of a sale of the store, on the top object of its template. Filled when the
// shell opens it: the reward of a sale now, a picture by its size, and either the reward a full
// bar would bring or praise for having waited.
//
// Confirming sells the store, within the press: the reward in gems is credited and remembered
// for the gem shower, the coins emptied, the inventory and the recipe book reset, the prestige
// count raised and the hourly gift's last claim set five minutes back. Every one of these writes
// lands in the same frame, so the saved bakery is either the old one or the new one. Once both
// resets have reported back the scene is rebuilt from the store.

#include "frame/core/Behaviour.h"

class GameObject;
class Text;

class SellStoreConfirm : public Behaviour {
public:
    // The reward pictures: the crate from 400 gems, the bag from 100, the gem below; the chest is
    // never shown.
    GameObject* PrestigePopupCrate = nullptr;
    GameObject* PrestigePopupChest = nullptr;
    GameObject* PrestigePopupGem = nullptr;
    GameObject* PrestigePopupBag = nullptr;
    Text* PrestigePopupRewardText = nullptr;
    Text* PrestigePopupWaitText = nullptr;
    bool InventoryPrestiged = false;
    bool TasksPrestiged = false;
    // A sale has started; further sales are ignored.
    bool PrestigeInProgress = false;

    // Computes the reward (kept as the shell's NextPrestigeRewardSize) and shows it.
    void Fill();
    // Sells, then closes the popup.
    void Confirm();
    void Cancel();
    // The sale; nothing on a second call.
    void Prestige();
    void TasksPrestigeFinished();
    void InventoryPrestigeFinished();

private:
    void ShowRewardPicture(int reward);
    void ReloadWhenBothFinished();
};
