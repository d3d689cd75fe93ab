#pragma once

class Scene;

// Receives, once per frame, what changed in the scene's views (Scene::changes()) and draws it.
// The game clears the changes right after.
class ViewSink {
public:
    virtual ~ViewSink() = default;
    virtual void Present(const Scene& scene) = 0;
};
