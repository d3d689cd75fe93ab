/*
 * Checks where a dessert of special quality ends up: on a tray, in its station's batch, or waiting
 * in the popup that asks the player. A test sets the station's option and the state of the trays,
 * bakes through book(), and answers the popup, if it opens, by pressing its buttons. The outcome
 * is read from the tray count, the station's currProgress and SpecialsLimbod, which holds the
 * special while the popup waits for an answer. The option has to be set before the bake, since
 * that is when the place is chosen.
 */
#include "frame/view/Button.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "recipebook/TaskMgr.h"
#include "tests/inventory/InventoryFixture.h"

#include <algorithm>

namespace {

class SpecialBakeTest : public InventoryTest {
protected:
    void LaunchBakery() { Launch({Dessert(0, "Cookie"), Dessert(1, "Pie")}); }
    Task& Cookie() { return Station(0); }
    // The options are stored from UNCOMMON upwards, so UNCOMMON uses slot 0 and RARE lies RARE -
    // UNCOMMON further on. A lower quality would turn into a huge index in the cast and must not
    // be passed.
    void SetOption(TASK_SETTINGS setting, int quality = RARE) {
        Cookie().taskSettings[static_cast<std::size_t>(quality - UNCOMMON)] = setting;
    }
    void BakeSpecial(int quality = RARE) { book().AddRare(*Cookie().taskData, quality); }
    void PressPopup(const char* button) {
        Press(game().scene().Find("SpecialPopup")->FindDescendant(button));
    }
};

} // namespace

TEST_F(SpecialBakeTest, TheOptionAndTheTraysDecideWhereASpecialGoes) {
    struct Row {
        const char* name;
        TASK_SETTINGS setting;
        // When true the seeded stack is Cookie itself, which the special can join; when false it
        // is Pie, which only takes up a tray.
        bool stacked;
        bool trayFree;
        int stackAfter;
        int batchAfter;
        bool asks;
    };
    const Row rows[] = {
        {"BATCH, even with a stack and a free tray", BATCH, true, true, 1, 1, false},
        {"ASK onto its own stack", ASK, true, false, 2, 0, false},
        {"ASK with a free tray", ASK, false, true, 0, 0, true},
        {"TRAY with a free tray", TRAY, false, true, 1, 0, false},
        {"TRAY with no tray free", TRAY, false, false, 0, 1, false},
        {"ASK with no tray free", ASK, false, false, 0, 1, false},
    };
    for (const Row& c : rows) {
        ClearSave();
        LaunchBakery();
        EXPECT_FALSE(book().SpecialPopupOpen()) << "hidden at start";
        // The stack added next fills one tray, so two trays leave one free and one tray leaves
        // none.
        inventory().numBakingTrays = c.trayFree ? 2 : 1;
        // The seed has the same quality as the special, because stacks are kept by name and
        // quality together.
        inventory().AddItem(c.stacked ? "Cookie" : "Pie", RARE, 1);
        SetOption(c.setting);
        BakeSpecial();
        EXPECT_EQ(inventory().GetCount("Cookie", RARE), c.stackAfter) << c.name;
        EXPECT_EQ(Cookie().currProgress, c.batchAfter) << c.name;
        EXPECT_EQ(book().SpecialPopupOpen(), c.asks) << c.name;
        EXPECT_EQ(book().SpecialsLimbod.size(), c.asks ? 1u : 0u) << c.name;
    }
}

TEST_F(SpecialBakeTest, AskingShowsTheDessertAndItsPriceAndTheTrayButtonKeepsIt) {
    LaunchBakery();
    // No option is set here: a new save already asks for a RARE special when a tray is free.
    BakeSpecial();
    ASSERT_TRUE(book().SpecialPopupOpen());
    EXPECT_EQ(book().SpecialPopupTitle->text(), "Yummy Cookie Baked!");
    const InventoryItem& item = *book().SpecialItem->GetBehaviour<InventoryItem>();
    // RARE sells at six times the recipe's cost, so the fixture's default cost of 4 gives the 24
    // shown.
    EXPECT_FLOAT_EQ(item.Cost, 6 * Cookie().Cost);
    EXPECT_EQ(item.CostTxt->text(), "24");
    EXPECT_EQ(item.AmountTxt->text(), "1");
    EXPECT_EQ(item.SpecialBG->color(), (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(item.ItemIndex, 0);
    EXPECT_NE(std::find(platform.audio.effects.begin(), platform.audio.effects.end(), "rare"),
              platform.audio.effects.end());
    PressPopup("TrayButton");
    EXPECT_EQ(inventory().GetCount("Cookie", RARE), 1);
    EXPECT_FALSE(book().SpecialPopupOpen());
    EXPECT_TRUE(book().SpecialsLimbod.empty());
}

TEST_F(SpecialBakeTest, WhileThePopupIsOpenFurtherSpecialsStackOrBatchAndNeverReplaceIt) {
    LaunchBakery();
    // The EPIC stack takes one of the three trays, leaving two free. The LEGENDARY special is
    // therefore batched because the popup is open, not for want of a tray.
    inventory().numBakingTrays = 3;
    inventory().AddItem("Cookie", EPIC, 1);
    BakeSpecial(RARE);
    ASSERT_TRUE(book().SpecialPopupOpen());
    BakeSpecial(EPIC);
    BakeSpecial(LEGENDARY);
    EXPECT_EQ(inventory().GetCount("Cookie", EPIC), 2) << "stacked";
    EXPECT_EQ(inventory().GetCount("Cookie", LEGENDARY), 0);
    EXPECT_EQ(Cookie().currProgress, 1) << "no new tray while asking: batched";
    ASSERT_EQ(book().SpecialsLimbod.size(), 1u);
    EXPECT_EQ(book().SpecialsLimbod[0].rarity, RARE);
    EXPECT_EQ(book().SpecialPopupTitle->text(), "Yummy Cookie Baked!");
    PressPopup("BatchButton");
    // The batched LEGENDARY made it 1, and the RARE special that was waiting makes it 2.
    EXPECT_EQ(Cookie().currProgress, 2);
    EXPECT_EQ(platform.store().GetInt("task0currProgress"), 2) << "saved with the choice";
    EXPECT_FALSE(book().SpecialPopupOpen());
}

TEST_F(SpecialBakeTest, ABatchChoiceForAFullBatchClosesThePopupAndLosesTheSpecial) {
    LaunchBakery();
    BakeSpecial(LEGENDARY);
    EXPECT_EQ(book().SpecialPopupTitle->text(), "Exquisite Cookie Baked!");
    // The batch is filled only once the popup is open, so the lack of room is first met when the
    // button is pressed.
    Cookie().currProgress = Cookie().MaxValues;
    PressPopup("BatchButton");
    EXPECT_EQ(Cookie().currProgress, Cookie().MaxValues);
    EXPECT_EQ(inventory().GetCount("Cookie", LEGENDARY), 0);
    EXPECT_FALSE(book().SpecialPopupOpen());
    EXPECT_TRUE(book().SpecialsLimbod.empty());
}

TEST_F(SpecialBakeTest, ManySpecialsOfOneQualityGoWhereTheyWouldGoOneByOne) {
    struct Row {
        const char* name;
        TASK_SETTINGS setting;
        bool stacked;
        bool trayFree;
    };
    const Row rows[] = {
        {"BATCH, even with a stack and a free tray", BATCH, true, true},
        {"ASK onto its own stack", ASK, true, false},
        {"ASK with a free tray: the popup takes the first", ASK, false, true},
        {"TRAY with a free tray", TRAY, false, true},
        {"TRAY with no tray free", TRAY, false, false},
    };
    struct Outcome {
        int stack;
        int batch;
        bool asks;
        std::size_t pending;
        // Lets EXPECT_EQ compare the four results as one value.
        bool operator==(const Outcome&) const = default;
    };
    // Seven stays below the fixture's batch limit of 10, so neither way of adding is cut short by
    // a full batch.
    constexpr int SPECIALS = 7;
    for (const Row& c : rows) {
        Outcome outcomes[2];
        // The one-by-one run comes first and fills outcomes[0], the reference; the bool doubles as
        // the index. Both runs start from a cleared save, so nothing carries over.
        for (bool together : {false, true}) {
            ClearSave();
            LaunchBakery();
            inventory().numBakingTrays = c.trayFree ? 2 : 1;
            inventory().AddItem(c.stacked ? "Cookie" : "Pie", RARE, 1);
            SetOption(c.setting);
            if (together) {
                // For ASK with a free tray the first special opens the popup and the other six go
                // to the batch, so both runs should give stack 0, batch 6 and one pending.
                book().AddRares(*Cookie().taskData, RARE, SPECIALS);
            } else {
                for (int i = 0; i < SPECIALS; ++i) {
                    BakeSpecial();
                }
            }
            outcomes[together] = {inventory().GetCount("Cookie", RARE), Cookie().currProgress,
                                  book().SpecialPopupOpen(), book().SpecialsLimbod.size()};
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << c.name;
    }
}
