#pragma once
// The event views on the pantry screen: the gift box shop (inside the static panels that make
// room for an event), the event panel with its gift, the event button in the top bar, the layer
// the snowflakes fall on, and the snowflake and tutorial templates.

struct ShellLayout;
class Scene;

// Wires the event manager (created before the recipe book, so that it starts first) and the
// gift box buttons. Call after the gift views are built.
void BuildEventViews(Scene& scene, const ShellLayout& shell);
