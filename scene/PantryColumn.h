#pragma once
// The pantry's column, top to bottom: an event's panel (when one runs), then the hourly gift (the
// panel a player opens most), the gift box shop, the coffee machine and the boost wheel. Each
// builder places its panel by its row here, so that the rows stack with even gaps inside the
// column. Without an event the hourly gift takes the event's place at the top; an event moves the
// other rows down by its own row and a gap (EventMgr::EVENT_GIFT_HEIGHT).

#include "frame/core/Vec3.h"
#include "gifts/EventMgr.h"

namespace pantry {

// The scroll view the column scrolls in, and the column.
inline constexpr Vec2 SCROLL_SIZE{375, 517};
inline constexpr Vec2 COLUMN_SIZE{375, 860};
inline constexpr float PANEL_WIDTH = 340;
// Above the first row, and between two rows.
inline constexpr float TOP_MARGIN = 8;
inline constexpr float GAP = 10;

enum Row { EVENT, HOURLY_GIFT, GIFT_SHOP, COFFEE_MACHINE, BOOST_WHEEL, ROW_COUNT };
inline constexpr float ROW_HEIGHTS[ROW_COUNT] = {235, 140, 110, 150, 170};

consteval Vec2 Size(Row row) { return {PANEL_WIDTH, ROW_HEIGHTS[row]}; }

// The distance of a row's top edge below the column's top, without an event.
consteval float TopOf(Row row) {
    float top = TOP_MARGIN;
    for (int above = HOURLY_GIFT; above < row; ++above) {
        top += ROW_HEIGHTS[above] + GAP;
    }
    return top;
}

// Where a row's panel goes: its centre relative to the column's centre, y up.
consteval Vec2 Centre(Row row) { return {0, COLUMN_SIZE.y / 2 - TopOf(row) - ROW_HEIGHTS[row] / 2}; }

static_assert(EventMgr::EVENT_GIFT_HEIGHT == ROW_HEIGHTS[EVENT] + GAP, "an event moves the rows by its own row");
static_assert(TopOf(BOOST_WHEEL) + ROW_HEIGHTS[BOOST_WHEEL] + EventMgr::EVENT_GIFT_HEIGHT <= COLUMN_SIZE.y,
              "with an event every row still fits in the column");

} // namespace pantry
