/*
 * Creates the statistics manager and gives it what it needs to show awards and totals: a template
 * for one award row, the badge on the awards button and eight total texts. The scrolling list for
 * the rows is built empty, without being stored in a field here. The totals go on the screen that
 * also holds the store's sell panel, so the two layouts have to be changed together.
 */
#include "scene/ProgressViews.h"

#include "frame/core/Scene.h"
#include "frame/view/Filler.h"
#include "progress/Award.h"
#include "progress/StatsManager.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"

#include <cassert>
#include <string>

namespace {

using namespace kit;

constexpr Vec2 ROW_SIZE{330, 140};
constexpr Color METER_FILL{0.93f, 0.71f, 0.18f, 1};

GameObject& BuildAwardRow(Scene& scene, GameObject* parent) {
    GameObject& root = Box(scene, parent, "AwardGO", {0, 0}, ROW_SIZE, "award-row");
    root.AddDisplayLayer();
    Award& award = root.AddBehaviour<Award>();
    award.MainPic = &Picture(scene, &root, "MainPic", {-125, 15}, {70, 70}, "", "award-icon").AddImage();
    award.nameText = Label(scene, &root, "nameText", {38, 48}, {240, 24}, "", "award-name").text();
    award.descriptionText = Label(scene, &root, "descriptionText", {38, 18}, {240, 32}, "", "award-text").text();
    award.meter = &Bar(scene, &root, "meter", {38, -14}, {240, 18}, METER_FILL);
    // Sits on the meter as its child and has the same size, so the two stay aligned.
    award.progressText =
        Label(scene, &award.meter->gameObject(), "progressText", {0, 0}, {240, 18}, "", "bar-text").text();
    // The coin and the gem occupy the same spot left of the amount, so a row should show just one
    // of them.
    award.coinsIcon = &Picture(scene, &root, "coinsIcon", {-145, -46}, {20, 20}, "art/ui/coin.svg", "icon");
    award.gemsIcon = &Picture(scene, &root, "gemsIcon", {-145, -46}, {20, 20}, "art/ui/gem.svg", "icon");
    award.rewardText = Label(scene, &root, "rewardText", {-105, -46}, {56, 20}, "", "award-reward").text();
    award.claimBtn = &TextButton(scene, &root, "claimBtn", {108, -46}, {104, 30}, "Claim", "button button-claim");
    // Captures the row's own Award, so a press claims the award of that row.
    award.claimBtn->button()->SetAction([&award] { award.Claim(); });
    return root;
}

// With the pivot at its top centre, the content's left edge is at 38.6 - 168.6 = -130, so a row at
// x 130 is centred on 0. A first row centred 100 below the top at 275 has its upper edge at 175 +
// 70 = 245, which is 5 under the list's edge at 250.
void BuildAwardList(Scene& scene, GameObject& screen) {
    GameObject& list = Box(scene, &screen, "AwardList", {0, -20}, {375, 500}, "scroll");
    // Rows sit at x 130 from the content's left edge and 100 below its top: this centres them
    // and starts the first one just under the list's top edge.
    Box(scene, &list, "AwardsContent", {38.6f, 275}, {337.2f, 0}, "list-content origin-top-left pivot-top");
}

GameObject& BuildBadge(Scene& scene, GameObject& canvas) {
    // Relies on the button's name, so the shell has to be built first.
    GameObject* button = canvas.FindDescendant("AwardsButton");
    assert(button && "BuildProgressViews: the shell's AwardsButton carries the awards badge");
    GameObject& badge = Label(scene, button, "AwardNotifRedDot", {26, 22}, {16, 16}, "!", "notif-dot");
    badge.SetActive(false);
    return badge;
}

// Two columns of four totals under the panel's title, at the foot of the screen under the sale.
void BuildStatisticsPanel(Scene& scene, GameObject& screen, StatsManager& stats) {
    // The top edge is at -221 + 54 = -167, which leaves 7 below the sell panel, whose bottom edge
    // is at -45 - 115 = -160.
    GameObject& panel = Box(scene, &screen, "StatsPanel", {0, -221}, {340, 108}, "panel");
    Label(scene, &panel, "StatsTitle", {0, 38}, {300, 22}, "Bakery Records", "panel-title");
    struct Entry {
        const char* name;
        const char* label;
        // A pointer to member names the field without needing a manager, so the table can pair
        // each label with the text that the loop will store.
        Text* StatsManager::*text;
    };
    const Entry entries[] = {
        {"totalBaked", "Baked", &StatsManager::totalBaked},
        {"totalburned", "Burnt", &StatsManager::totalburned},
        {"totalGold", "Coins earned", &StatsManager::totalGold},
        {"TimesPrestiged", "Stores sold", &StatsManager::TimesPrestiged},
        {"totalUncommons", "Uncommon", &StatsManager::totalUncommons},
        {"totalRares", "Rare", &StatsManager::totalRares},
        {"totalEpics", "Epic", &StatsManager::totalEpics},
        {"totalLegendaries", "Legendary", &StatsManager::totalLegendaries},
    };
    // The first four entries fill the left column and the rest the right one. Entry 5, for
    // example, gets x 85 and y 15 - 20 * 1 = -5. The bound must match the table.
    for (int i = 0; i < 8; ++i) {
        const float x = i < 4 ? -85.0f : 85.0f;
        const float y = 15.0f - 20.0f * static_cast<float>(i % 4);
        Label(scene, &panel, std::string(entries[i].name) + "Label", {x - 25, y}, {110, 20}, entries[i].label,
              "panel-label");
        stats.*entries[i].text =
            Label(scene, &panel, entries[i].name, {x + 50, y}, {60, 20}, "0", "panel-value").text();
    }
}

} // namespace

void BuildProgressViews(Scene& scene, const ShellLayout& shell) {
    StatsManager& stats = scene.CreateObject(StatsManager::objectName()).AddBehaviour<StatsManager>();
    stats.AwardGO = Template("AwardGO", BuildAwardRow);
    BuildAwardList(scene, *shell.screens[3]);
    stats.AwardNotifRedDot = &BuildBadge(scene, *shell.canvas);
    BuildStatisticsPanel(scene, *shell.screens[4], stats);
}
