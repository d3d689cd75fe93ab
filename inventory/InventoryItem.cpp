/*
 * Fills a dessert entry, copies it into another, and turns its clicks into inventory changes. Name
 * and quality, set by ShowDessert or Copy, are what Sell uses to find the stack in InventoryMgr,
 * which holds the real count; amount is only the entry's own figure for its badge.
 */
#include "inventory/InventoryItem.h"

#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "inventory/InventoryMgr.h"
#include "inventory/Shown.h"
#include "inventory/SpecialQualities.h"
#include "recipes/Task.h"
#include "shell/GameMgr.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>

void InventoryItem::Start() {
    if (!isDisplay) {
        return;
    }
    SetShown(AmountCircle, false);
    SetShown(SellBtn, false);
    // The shift is added to the authored position, so a second run would move the price again.
    if (CostGO) {
        const Vec3 at = CostGO->localPosition();
        CostGO->SetLocalPosition({at.x + offset.x, at.y + offset.y, at.z + offset.z});
    }
}

void InventoryItem::SetAmount(int count) {
    amount = count;
    if (AmountTxt) {
        AmountTxt->SetText(FinanceMgr::GetCurrencyString(static_cast<float>(count)));
    }
}

void InventoryItem::ShowDessert(const Task& station, int qltyID) {
    mainPic->SetPicture(station.taskData->MainPic);
    Name = station.taskData->Name;
    quality = qltyID;
    ItemIndex = station.taskData->id;
    Color color{0, 0, 0, 0};
    if (const SpecialQuality* row = SpecialQualityOf(qltyID)) {
        Cost = station.Cost * row->priceFactor;
        if (CostTxt) {
            CostTxt->SetText(FinanceMgr::GetCurrencyString(Cost));
        }
        color = row->color;
    }
    SpecialBG->SetColor(color);
    mainPic->SetOutline(color);
}

void InventoryItem::Sell() {
    InventoryMgr& inventory = InventoryMgr::Instance();
    // Worked out before RemoveItem lowers the count, and limited the same way as the removal, so
    // the coins match the units taken. With 3 units held and a multiplier of 5, 3 are paid for.
    // The inner max keeps the clamp's upper bound from falling below its lower one.
    const int sold = std::clamp(inventory.sellMultiplier, 0, std::max(inventory.GetCount(Name, quality), 0));
    FinanceMgr::Instance().AddCoins(Cost * static_cast<float>(sold), false);
    inventory.RemoveItem(Name, quality);
    SetAmount(amount - sold);
    if (amount <= 0) {
        GameMgr::Instance().DisplayClicked(true);
    }
}

void InventoryItem::Display() {
    if (starPic) {
        starPic->SetPicture(starPicFilled);
    }
    InventoryMgr::Instance().DisplayItem(*this);
}

void InventoryItem::Copy(const InventoryItem& otherItem) {
    Name = otherItem.Name;
    quality = otherItem.quality;
    Cost = otherItem.Cost;
    SpecialBG->SetColor(otherItem.SpecialBG->color());
    mainPic->SetOutline(otherItem.mainPic->outline());
    mainPic->SetPicture(otherItem.mainPic->picture());
    // Either entry may lack a price text, so it is copied only when both have one.
    if (CostTxt && otherItem.CostTxt) {
        CostTxt->SetText(otherItem.CostTxt->text());
    }
    ItemIndex = otherItem.ItemIndex;
}

void InventoryItem::HideInfo() {
    if (CostTxt) {
        CostTxt->SetText("");
    }
    SetShown(AmountCircle, false);
    SetShown(SellBtn, false);
    SetShown(CostGO, false);
    // The object is reached only through a wired starPic; otherwise SetShown receives null.
    SetShown(starPic ? &starPic->gameObject() : nullptr, false);
}
