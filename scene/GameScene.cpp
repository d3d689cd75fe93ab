#include "scene/GameScene.h"

#include "frame/core/Scene.h"
#include "recipebook/TaskListNote.h"
#include "gifts/EventMgr.h"
#include "recipebook/TaskMgr.h"
#include "scene/BoostViews.h"
#include "scene/EventViews.h"
#include "scene/GiftViews.h"
#include "scene/InventoryViews.h"
#include "scene/PrestigeViews.h"
#include "scene/ProgressViews.h"
#include "scene/SceneKit.h"
#include "scene/ShellViews.h"
#include "scene/TaskStationView.h"
#include "scene/TimeViews.h"
#include "scene/WalletViews.h"
#include "shell/GameMgr.h"

namespace {

using namespace kit;

void BuildFilterButtons(Scene& scene, GameObject& counts, TaskMgr& book) {
    const char* labels[] = {"All", "Menu", "Gifts", "Events"};
    void (TaskMgr::*filters[])() = {&TaskMgr::SortByAll, &TaskMgr::SortByRegular, &TaskMgr::SortByGifts,
                                    &TaskMgr::SortByEvent};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& button = kit::TextButton(scene, &counts, std::string("Filter") + labels[i],
                                             {-38.0f + 57.0f * static_cast<float>(i), 0}, {54, 28}, labels[i],
                                             "button button-filter");
        button.button()->SetAction([&book, filter = filters[i]] { (book.*filter)(); });
        book.FilterButtons[i] = &button.AddImage();
    }
}

void BuildRecipeBook(Scene& scene, GameObject& screen) {
    GameObject& counts = Box(scene, &screen, "Counts", {0, 258.5f}, {375, 40}, "counts anchor-top");
    GameObject& list = Box(scene, &screen, "TaskList", {0, -20}, {375, 517}, "scroll stretch-y");
    // Stations are placed at x 130 from the content's left edge, the first row 120 below its top;
    // this centres the 350-wide panel and starts the first row just under the list's top edge.
    GameObject& content = Box(scene, &list, "TasksContent", {-130, 298}, {0, 0},
                               "list-content origin-top-left pivot-top anchor-top");

    TaskMgr& book = scene.CreateObject("TaskMgr").AddBehaviour<TaskMgr>();
    book.TaskGO = TaskStationTemplate();
    book.TasksContent = &content;
    // Each count beside a picture of what it counts: recipes owned, gift recipes found.
    kit::Picture(scene, &counts, "DessertsIcon", {-176, 0}, {16, 16}, "art/ui/recipes.svg", "icon");
    book.DessertsText = Label(scene, &counts, "DessertsText", {-146, 0}, {44, 30}, "", "count").text();
    kit::Picture(scene, &counts, "GiftsIcon", {-115, 0}, {16, 16}, "art/ui/gift_box.svg", "icon");
    book.GiftsText = Label(scene, &counts, "GiftsText", {-88, 0}, {36, 30}, "", "count").text();
    BuildFilterButtons(scene, counts, book);
    TaskListNote& note = screen.AddBehaviour<TaskListNote>();
    note.book = &book;
    note.note = &Label(scene, &screen, "EmptyNote", {0, 150}, {300, 80}, "", "list-note anchor-top");
    note.note->SetActive(false);
}

} // namespace

void BuildGameScene(Scene& scene) {
    // Start-up order matters: the shell first (it reads the level cap), then the wallet and the
    // recipe book, which loads the wallet before it builds the stations.
    // The time keeper and the network manager come up before everything else and are kept.
    BuildTimeKeeping(scene);
    const ShellLayout shell = BuildShell(scene);
    BuildPrestigeViews(scene, shell, *scene.FindObjectOfType<GameMgr>());
    WireWallet(scene, shell.coinsText, shell.gemsText);
    BuildProgressViews(scene, shell);
    // The event manager starts before the recipe book, whose texts and list read the event.
    scene.CreateObject(EventMgr::objectName()).AddBehaviour<EventMgr>();
    BuildRecipeBook(scene, *shell.screens[0]);
    BuildInventoryViews(scene, shell);
    BuildGiftViews(scene, shell);
    BuildBoostViews(scene, shell);
    BuildEventViews(scene, shell);
}
