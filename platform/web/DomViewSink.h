#pragma once

#include "frame/view/ViewBatchWriter.h"
#include "frame/view/ViewSink.h"

// Hands each frame's view changes to the page's renderer (web/renderer.js) as one batch in the
// format of ViewBatchWriter. A frame that changed nothing costs no string and no call into the page.
class DomViewSink : public ViewSink {
public:
    void Present(const Scene& scene) override;

private:
    ViewBatchWriter writer_;
};
