#pragma once

#include "frame/view/Color.h"
#include "frame/view/ViewComponent.h"

#include <algorithm>
#include <string>
#include <string_view>

// A text with inline markup (<b>, <color=name>), rendered as styled spans, never as HTML.
class Text : public ViewComponent {
public:
    using ViewComponent::ViewComponent;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) {
        if (text_ == text) {
            return;
        }
        // A count or a percent that ticks mostly keeps its length, and a frame writes dozens of
        // them: such a text is written over in place.
        if (text_.size() == text.size()) {
            std::copy(text.begin(), text.end(), text_.begin());
        } else {
            text_.assign(text);
        }
        Changed(VIEW_TEXT);
    }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { Assign(color_, color, VIEW_TEXT); }

private:
    std::string text_;
    Color color_;
};
