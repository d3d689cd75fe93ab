#include "platform/web/BrowserLinks.h"

#include "frame/core/Log.h"

#include <emscripten.h>

// 1 when opened (or handed to a popup blocker), 0 when the address is not http or https.
EM_JS(int, crumb_open_link, (const char* url), {
    let target;
    try {
        target = new URL(UTF8ToString(url), location.href);
    } catch (e) {
        return 0;
    }
    if (target.protocol !== "https:" && target.protocol !== "http:") {
        return 0;
    }
    window.open(target.href, "_blank", "noopener,noreferrer");
    return 1;
});

void BrowserLinks::Open(const std::string& url) {
    if (!crumb_open_link(url.c_str())) {
        log_.Warning("Refused to open a link that is not http or https: " + url);
    }
}
