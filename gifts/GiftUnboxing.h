#pragma once
// The gift box: every gift the player receives is shown by this popup. A box drops onto the
// screen, the player taps to open it, the screen flashes white and the prize is revealed with its
// name; a recipe already owned gets a level-up badge. With gift animations off the box and the
// prize appear at once.
//
// The popup only presents: its caller has paid or unlocked the prize before creating it, and fills
// the prize fields (Init, or the fields directly) before the popup starts. Closing it changes no
// game state. The music stays lowered from start until Continue().

#include "frame/audio/AudioSource.h"
#include "frame/audio/SoundClip.h"
#include "frame/core/Behaviour.h"
#include "frame/core/Vec3.h"
#include "gifts/GiftType.h"

#include <memory>
#include <string>

class GameObject;
class Image;
class Task;
class Text;

class GiftUnboxing : public Behaviour {
public:
    Text* Title = nullptr;
    GameObject* TitleBox = nullptr;
    Image* Item = nullptr;
    GameObject* FullBox = nullptr;
    GameObject* ContinueBtn = nullptr;
    GameObject* OpenBtn = nullptr;
    GameObject* BoxFront = nullptr;
    GameObject* BoxBack = nullptr;
    std::string HourlyFront;
    std::string HourlyBack;
    std::string HourlyFull;
    std::string GiftFront;
    std::string GiftBack;
    std::string GiftFull;
    Image* GiftFrontImage = nullptr;
    Image* GiftBackImage = nullptr;
    Image* GiftFullImage = nullptr;
    Image* WhiteFade = nullptr;
    GameObject* LvlUp = nullptr;
    Task* giftItem = nullptr;
    std::string Coin;
    std::string Gem;
    Vec3 OpenIn;
    Vec3 TitleIn;
    Vec3 BoxIn;
    SoundClip fall;
    SoundClip Opening;
    SoundClip Show;
    std::unique_ptr<AudioSource> SFX;
    GIFT_TYPE type = HOURLY;
    int coinsGained = 0;
    int gemsGained = 0;
    bool duplicate = false;

    // The prize of a recipe box: (recipe, owned before, GIFT or EVENT, 0, 0). The third argument
    // is the kind of gift, whatever its name says.
    void Init(Task* giftTask, bool isDuplicate, GIFT_TYPE isHourly, int coinAmount, int gemAmount);

    // Lifts the banner, the open button and the box off screen, takes the box looks for the kind
    // of gift and lets the box fall.
    void Start() override;
    // The open button: the flash, then the prize.
    void Open();
    // The continue button: the music comes back and the popup goes.
    void Continue();

    // The two routines; each runs as an animation.
    Routine AnimationBoxIn();
    Routine AnimationOpen();

    // What the banner reads for the prize: a recipe's name, or the amount of an hourly gift.
    std::string PrizeTitle() const;

private:
    // Where the open routine is between two of its waits.
    enum class Stage { Flash, Fading, TitleDelay, TitleIn, BadgeGrow, BadgeShrink };

    void TakeBoxLooks();
    void SetFade(float alpha);
    void Reveal();
    Wait BeginTitle(Stage& stage);
    Wait MoveTitle(Stage& stage);
    Wait BeginBadge(Stage& stage);
    Wait GrowBadge(Stage& stage);
    Wait ShrinkBadge();
    Wait Finish();
    void SetBadgeScale(float scale);
    float BadgeScale() const;
    bool Animated() const;
    static float Y(const GameObject* object);
    static void LowerBy(GameObject* object, float step);
    static void PlaceAt(GameObject* object, const Vec3& position);

    float fade_ = 0;
    float titleStep_ = 0;
};
