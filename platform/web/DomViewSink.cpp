#include "platform/web/DomViewSink.h"

#include "frame/core/Scene.h"

#include <emscripten.h>

#include <string>

EM_JS(void, crumb_present, (const char* batch), { Module["crumb"]["present"](UTF8ToString(batch)); });

void DomViewSink::Present(const Scene& scene) {
    const ViewChanges& changes = scene.changes();
    if (changes.created.empty() && changes.changed.empty() && changes.destroyed.empty()) {
        return;
    }
    // Objects created and destroyed within the frame, or changed under a closed layer, leave an
    // empty batch behind.
    const std::string batch = writer_.Write(scene);
    if (batch != "[]") {
        crumb_present(batch.c_str());
    }
}
