#include "frame/view/Autorotator.h"

#include "frame/core/GameObject.h"

#include <string>

void Autorotator::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // The object's other style classes stay as authored.
    std::string style = gameObject().style();
    const std::string token = std::string(" ") + SPINNING;
    if (enabled) {
        style += style.empty() ? SPINNING : token;
    } else if (style == SPINNING) {
        style.clear();
    } else if (style.ends_with(token)) {
        style.resize(style.size() - token.size());
    }
    gameObject().SetStyle(style);
}
