/*
 * Takes three kinds of reward at each think through PlayerHands, leaving the bakery argument
 * unused.
 */
#include "sim/IdleStrategy.h"

#include "sim/PlayerHands.h"

void IdleStrategy::Act(SimBakery&) {
    PlayerHands::ClaimOfflineReturn();
    PlayerHands::ClaimHourlyGift();
    PlayerHands::UnwrapGiftBoxes();
}
