/*
 * Holds a picture name, a tint and an optional outline, and reports every real change under the
 * one flag VIEW_IMAGE, so the writer resends the image as a whole.
 */
#pragma once

#include "frame/view/Color.h"
#include "frame/view/ViewComponent.h"

#include <string>

// A tinted picture (or a plain coloured box without one), with an optional outline.
class Image : public ViewComponent {
public:
    using ViewComponent::ViewComponent;

    const Color& color() const { return color_; }
    void SetColor(const Color& color) { Assign(color_, color, VIEW_IMAGE); }
    const std::string& picture() const { return picture_; }
    void SetPicture(const std::string& picture) { Assign(picture_, picture, VIEW_IMAGE); }
    bool hasOutline() const { return hasOutline_; }
    const Color& outline() const { return outline_; }
    void SetOutline(const Color& outline) {
        // The flag is assigned separately so that a first outline equal to the initial colour
        // still counts as a change.
        Assign(hasOutline_, true, VIEW_IMAGE);
        Assign(outline_, outline, VIEW_IMAGE);
    }

private:
    Color color_;
    std::string picture_;
    bool hasOutline_ = false;
    Color outline_{0, 0, 0, 1};
};
