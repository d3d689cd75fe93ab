#pragma once

// The kind of a presented gift: the hourly gift, a gift box's recipe, an event gift's recipe.
enum GIFT_TYPE : int { HOURLY = 0, GIFT = 1, EVENT = 2, NUM_GIFT_TYPES = 3 };
