#pragma once

#include "frame/view/Color.h"
#include "frame/view/ViewComponent.h"

#include <string>
#include <string_view>

// A text with inline markup (<b>, <color=name>), rendered as styled spans, never as HTML.
class Text : public ViewComponent {
public:
    using ViewComponent::ViewComponent;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) {
        if (text_ != text) {
            text_.assign(text);
            Changed(VIEW_TEXT);
        }
    }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { Assign(color_, color, VIEW_TEXT); }

private:
    std::string text_;
    Color color_;
};
