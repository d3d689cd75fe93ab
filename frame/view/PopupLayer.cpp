/*
 * Filters input by object id. The top popup is worked out afresh from the scene on each call, and
 * a target outside its subtree is treated like an id that finds nothing. Press and Slide share
 * that lookup, and Escape goes through Press, so the close button meets the same checks.
 */
#include "frame/view/PopupLayer.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<const GameObject*> Lineage(const GameObject& object) {
    std::vector<const GameObject*> line;
    for (const GameObject* at = &object; at; at = at->parent()) {
        line.push_back(at);
    }
    std::reverse(line.begin(), line.end());
    return line;
}

// The page draws roots in creation order (ids grow with it), siblings in their order, and an
// object under its descendants.
bool DrawnAfter(const GameObject& a, const GameObject& b) {
    const auto lineA = Lineage(a);
    const auto lineB = Lineage(b);
    std::size_t depth = 0;
    // Skips the shared ancestors, leaving depth at the first level where the two paths part.
    while (depth < lineA.size() && depth < lineB.size() && lineA[depth] == lineB[depth]) {
        ++depth;
    }
    // One path is the start of the other, so the longer one belongs to the descendant. An object
    // compared with itself gives false.
    if (depth == lineA.size() || depth == lineB.size()) {
        return lineA.size() > lineB.size();
    }
    if (depth == 0) {
        return lineA[0]->id() > lineB[0]->id();
    }
    const auto& siblings = lineA[depth - 1]->children();
    return std::find(siblings.begin(), siblings.end(), lineA[depth]) >
           std::find(siblings.begin(), siblings.end(), lineB[depth]);
}

} // namespace

GameObject* PopupLayer::TopOf(const Scene& scene) {
    GameObject* top = nullptr;
    for (GameObject* popup : scene.popups()) {
        if (popup->Shown() && (!top || DrawnAfter(*popup, *top))) {
            top = popup;
        }
    }
    return top;
}

bool PopupLayer::Reaches(const GameObject& object) const {
    const GameObject* top = Top();
    return !top || object.IsWithin(*top);
}

GameObject* PopupLayer::Target(std::uint32_t id) const {
    GameObject* object = scene_.ObjectById(id);
    return object && Reaches(*object) ? object : nullptr;
}

bool PopupLayer::Press(std::uint32_t id) {
    GameObject* object = Target(id);
    if (!object || !object->button()) {
        return false;
    }
    SceneScope scope(scene_);
    return object->button()->Press();
}

bool PopupLayer::Slide(std::uint32_t id, float value) {
    GameObject* object = Target(id);
    // The slider's own clamp does not catch a NaN, and a stored NaN would compare unequal to
    // itself and report a change again on each repeat.
    if (!object || !object->slider() || !object->AcceptsInput() || !std::isfinite(value)) {
        return false;
    }
    SceneScope scope(scene_);
    object->slider()->Drag(value);
    return true;
}

bool PopupLayer::Escape() {
    const GameObject* top = Top();
    GameObject* close = top && top->popup() ? top->popup()->closeButton() : nullptr;
    return close && Press(close->id());
}
