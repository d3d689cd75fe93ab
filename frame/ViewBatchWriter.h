#pragma once
// Turns what changed in a scene's views since the renderer last looked into one batch: a JSON
// array of operations, each an array whose first element names it.
//
//   ["d", id]                          destroy the object and its subtree
//   ["c", id, parentId, name]          create (parent 0: on the stage), then its full state follows
//   ["n", id, name]                    renamed
//   ["a", id, active]                  active flag (0 or 1)
//   ["t", id, x, y, scaleX, scaleY, rotationZ]
//   ["r", id, width, height]           box size
//   ["s", id, styleClasses]
//   ["x", id, text, [r, g, b, a]]      text with markup, and its colour
//   ["i", id, picture, [r, g, b, a], outline or null]
//   ["b", id, interactable]            the object is a button
//   ["l", id, value]                   slider value 0 to 1
//   ["L", id, enabled]                 display layer
//   ["g", id, interactable, blocksRaycasts]
//
// Destroys come first, then creations in creation order (a parent before its children), then
// changes. Objects created and destroyed within the same batch are left out.

#include <string>

class Scene;

class ViewBatchWriter {
public:
    static std::string Write(const Scene& scene);
};
