#pragma once

// The grade of a finished bake. Stored and compared as integers (a special quality's options sit
// at index quality - 2), so this stays a plain enumeration.
enum Quality : int { BAD = 0, COMMON = 1, UNCOMMON = 2, RARE = 3, EPIC = 4, LEGENDARY = 5, NUM_QUALITIES = 6 };

// What to do with a special bake, kept per recipe for each special quality.
enum TASK_SETTINGS : int { ASK = 0, BATCH = 1, TRAY = 2, NUM_TASK_SETTINGS = 3 };

inline constexpr int NUM_SPECIAL_QUALITIES = 4;
