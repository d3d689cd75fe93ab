#pragma once
// The boost wheel popup, on the top object of its template: eight slots of the player's recipes,
// one spin, one respin, and a free boost for the recipe in the winning slot.
//
// States: ready (isSpinnable), spinning, stopped with the buttons slid into view (hasSpun),
// respinning (its result is applied by itself 3 s after it stops), closed. Apply boosts the winner,
// starts the wheel's 30-minute wait and closes the popup; closing the game before it grants nothing.
//
// The spin runs in steps of 0.1 s of frame time as an animation routine: a speed-up of 12 steps, a
// cruise until the drawn rotation is used up, a slow-down of 15 steps. Its course is a fixed series
// of steps, so where it stops does not depend on the frame rate.

#include "frame/audio/SoundClip.h"
#include "frame/core/Behaviour.h"
#include "frame/core/Vec3.h"

#include <array>
#include <vector>

class GameObject;
class Image;
class RandomSource;
class Task;

class BoostSpinWheel : public Behaviour {
public:
    static constexpr int SLOTS = 8;

    GameObject* spinwheel = nullptr;
    GameObject* BottomButtons = nullptr;
    SoundClip Opening;
    SoundClip Show;
    Vec3 spinVec{0, 0, 1};
    // Slot i's picture sits at 45 x i degrees on the wheel.
    std::array<Image*, SLOTS> icons{};
    // The recipe of each slot; none where nothing could be drawn.
    std::array<Task*, SLOTS> tasksOptions{};
    Vec3 originButtonPos;
    Vec3 origin;
    Vec3 wheelScale{1.5f, 1.5f, 1};
    bool isRespin = false;
    bool isSpinnable = true;
    bool hasSpun = false;
    float rotationLeft = 0;
    int unsetCoffeeID = -1;

    // Fills the slots from the player's recipes.
    void Start() override;
    // The spin button: the first spin, once, after the slots are filled.
    void Spin();
    // Boosts the winner once a spin has ended, then closes the popup.
    void Apply();
    // The respin button: once, after the first spin has ended; applies itself 3 s after it stops.
    void ReSpin();

    // Fills eight slots from the regular, gift and event lists with the shared random source: each
    // pass one regular recipe and, with chance 1/4 each, a gift and an event recipe, never more gift
    // and event slots than passes so far nor as many as the list drawn from holds. Nothing is drawn
    // from an empty list; a slot left without a recipe holds none.
    static std::array<Task*, SLOTS> FillSlots(RandomSource& random, const std::vector<Task*>& regular,
                                              const std::vector<Task*>& gifts, const std::vector<Task*>& events);
    // The wheel's turn about its axis as whole degrees 0 to 359, whichever way and however often it
    // has turned.
    static int WholeDegrees(float rotation);
    // The winning slot for a turn of b whole degrees (0 to 359).
    static int SlotAt(int b);

private:
    Routine Animate();
    void ShowSlotPictures();
    void Turn(float degrees);
    void ReadResult();
};
