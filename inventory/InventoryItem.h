#pragma once
// One tray entry: a stack of one special dessert, with its unit price, a sell button and the star
// that puts a unit on display. A copy with isDisplay set shows the dessert inside a display case,
// and the special-bake popup shows its dessert in one too.
//
// Every view field but CostTxt is wired by the authored entry; a copy inside a display case or a
// popup may leave SellBtn, AmountCircle, CostGO and starPic unwired.

#include "frame/core/Behaviour.h"
#include "frame/core/Vec3.h"

#include <string>

class GameObject;
class Image;
class Task;
class Text;

class InventoryItem : public Behaviour {
public:
    float Cost = 0;
    Image* mainPic = nullptr;
    Image* SpecialBG = nullptr;
    GameObject* AmountCircle = nullptr;
    GameObject* SellBtn = nullptr;
    GameObject* CostGO = nullptr;
    int quality = 0;
    Text* AmountTxt = nullptr;
    int amount = 0;
    Text* CostTxt = nullptr;
    std::string Name;
    Image* starPic = nullptr;
    std::string starPicEmpty;
    std::string starPicFilled;
    int ItemIndex = 0;
    bool isDisplay = false;
    static constexpr Vec3 offset{-11, 0, 0};

    // A display copy keeps only the picture and the price, moved to fit the case.
    void Start() override;

    // Shows one recipe's dessert at a quality: picture, name, recipe id and, for a special
    // quality, the unit price (the station's Cost times the quality's factor) and its colour.
    // Any other quality keeps the price and tints both colours transparent.
    void ShowDessert(const Task& station, int qltyID);
    // Sets the units shown on the badge.
    void SetAmount(int count);

    // Sells up to the sell multiplier's units of this stack for Cost each. Selling the last unit
    // brings the display-case screen back, quietly.
    void Sell();
    // Puts one unit of this stack into the first free display case.
    void Display();
    // Shows the same dessert as another entry; the unit count is not copied.
    void Copy(const InventoryItem& otherItem);
    void HideInfo();
};
