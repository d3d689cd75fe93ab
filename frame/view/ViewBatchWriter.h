#pragma once
// Turns what changed in a scene's views since the renderer last looked into one batch: a JSON
// array of operations, each an array whose first element names it.
//
//   ["d", id]                          destroy the object and its subtree
//   ["c", id, parentId, name]          create (parent 0: on the stage), then its state follows
//   ["n", id, name]                    renamed
//   ["a", id, active]                  active flag (0 or 1)
//   ["t", id, x, y, scaleX, scaleY, rotationZ(, scaleXPerSecond)]   the rate only when not 0
//   ["r", id, width, height]           box size
//   ["s", id, styleClasses]
//   ["x", id, text, [r, g, b, a]]      text with markup, and its colour
//   ["i", id, picture, [r, g, b, a], outline or null]
//   ["b", id, interactable, label, shortfall]    a button; label names an icon-only one,
//                                      shortfall says what its price lacks ("" when paid)
//   ["l", id, value]                   slider value 0 to 1
//   ["L", id, enabled]                 display layer
//   ["g", id, interactable, blocksRaycasts]
//   ["p", id, label]                   the object is a popup, named by its label
//   ["m", id]                          the top popup (frame/view/PopupLayer.h), 0 for none; last
//
// Destroys come first, then creations (a parent before its children, siblings in their order),
// then changes. Objects created and destroyed within the same batch are left out.
//
// A creation carries only the state a new element would not show by itself: an element starts
// active, unmoved, unstyled, of no size, without text or picture, with its layer on and taking
// input. "b" and "l" always come, since they decide what the element is made of.
//
// The subtree under a display layer that is off is not sent until the layer is turned on: then
// each of its objects comes as a creation with its state of that moment. Most of a bakery's
// stations sit under such layers, so the first batch carries a fraction of the scene. The writer
// remembers which objects the renderer has; one writer serves one renderer. An object whose
// creation a batch carries gets no changes in that batch: the creation holds its state already.

#include <cstdint>
#include <string>
#include <unordered_map>

class GameObject;
class Scene;
class ViewBatch;

class ViewBatchWriter {
public:
    std::string Write(const Scene& scene);

private:
    bool DrawsChildren(const GameObject* parent) const;
    void WriteCreation(ViewBatch& batch, const GameObject& object);
    void WriteUndrawnChildren(ViewBatch& batch, const GameObject& object);

    // Every object the renderer has, with the number of the batch that created it there.
    std::unordered_map<std::uint32_t, std::uint64_t> drawnIn_;
    std::uint64_t batchNumber_ = 0;
    std::uint32_t topPopup_ = 0;
};
