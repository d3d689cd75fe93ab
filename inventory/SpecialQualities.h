#pragma once
// What each special quality is worth and how it looks wherever a special dessert is shown: on a
// tray, in a display case and in the special-bake popup. The colours are the stations' own.

#include "content/Palette.h"
#include "frame/view/Color.h"
#include "recipes/Quality.h"

struct SpecialQuality {
    // The word the special-bake popup's title opens with.
    const char* titleWord;
    // A unit's price is the recipe's Cost times this.
    float priceFactor;
    Color color;
};

// The row of a quality from UNCOMMON to LEGENDARY; none for any other quality.
inline const SpecialQuality* SpecialQualityOf(int quality) {
    static constexpr SpecialQuality rows[NUM_SPECIAL_QUALITIES] = {
        {"Tasty", 2, palette::Uncommon},
        {"Yummy", 6, palette::Rare},
        {"Decadent", 12, palette::Epic},
        {"Exquisite", 25, palette::Legendary},
    };
    if (quality < UNCOMMON || quality > LEGENDARY) {
        return nullptr;
    }
    return &rows[quality - UNCOMMON];
}
