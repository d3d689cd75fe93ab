/*
 * Gives a snowflake its random look in Start, moves it in FixedUpdate and lets a tap shift the
 * last hourly claim back in time, which shortens the wait.
 */
#include "gifts/ItemDropped.h"

#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "inventory/InventoryMgr.h"

#include <cmath>
#include <limits>

void ItemDropped::Start() {
    RandomSource& random = services().random;
    gameObject().SetLocalPosition({random.Range(-150.0f, 150.0f), TOP_Y, 1});
    // At 0.5 a flake needs 2001 fixed steps to pass from 500 to below -500.
    speed = random.Range(0.35f, 0.75f);
    Scaler = random.Range(1.0f, 3.0f);
    gameObject().SetLocalScale({Scaler, Scaler, 0});
    const float angle = random.Range(0.0f, 180.0f);
    gameObject().SetLocalEulerAngles({RotVec.x * angle, RotVec.y * angle, RotVec.z * angle});
}

void ItemDropped::FixedUpdate() {
    const Vec3 position = gameObject().localPosition();
    // newPos is shared by all flakes, but is worked out anew from this flake's own position before
    // each use.
    newPos = {position.x, position.y - speed, position.z};
    if (newPos.y < BOTTOM_Y) {
        scene().Destroy(gameObject());
        return;
    }
    gameObject().SetLocalPosition(newPos);
}

Tick ItemDropped::WaitShortening(float scaler) {
    return static_cast<Tick>(std::trunc(static_cast<double>(scaler) * 0.25 * static_cast<double>(MINUTE_TICKS)));
}

void ItemDropped::Clicked() {
    Tick& lastClaim = InventoryMgr::Instance().TimeOfLastHourlyTicks;
    // A claim moment pushed below the smallest tick only means "long ago": the gift is ready.
    if (__builtin_sub_overflow(lastClaim, WaitShortening(Scaler), &lastClaim)) {
        lastClaim = std::numeric_limits<Tick>::min();
    }
    scene().Destroy(gameObject());
}
