/*
 * Picks a note by the current filter while the recipe list has no rows, and otherwise hides it.
 */
#include "recipebook/TaskListNote.h"

#include "frame/core/GameObject.h"
#include "recipebook/TaskMgr.h"

namespace {

const char* NoteFor(TaskMgr::SORTING_STATES filter) {
    switch (filter) {
    case TaskMgr::GIFTS:
        return "No gift recipes yet. Open a gift box to find your first one.";
    case TaskMgr::EVENTS:
        return "No event recipes now. They arrive with seasonal events.";
    default:
        // Empty text is the signal to hide the note, so an empty list under another filter shows
        // none.
        return "";
    }
}

} // namespace

void TaskListNote::Update() {
    const char* text = book->shownRows() == 0 ? NoteFor(book->SortState) : "";
    note->SetActive(*text != '\0');
    if (*text != '\0') {
        note->text()->SetText(text);
    }
}
