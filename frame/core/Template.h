#pragma once
// A named factory that builds an object subtree under a parent: what a popup or panel is made from.

#include <functional>
#include <string>

class GameObject;
class Scene;

class Template {
public:
    using Build = std::function<GameObject&(Scene&, GameObject* parent)>;

    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // Builds a new copy under `parent` (at the root when none) and returns its top object.
    GameObject& Instantiate(Scene& scene, GameObject* parent) const { return build_(scene, parent); }

private:
    std::string name_;
    Build build_;
};
