/*
 * Sends each log line to the browser console, choosing the console method by the level's number.
 */
#include "platform/web/BrowserLog.h"

#include <emscripten.h>

#include <string>

EM_JS(void, crumb_console, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level === 2) {
        console.error(text);
    } else if (level === 1) {
        console.warn(text);
    } else {
        console.log(text);
    }
});

Log::Sink BrowserLogSink() {
    return [](LogLevel level, std::string_view line) {
        // The view may lack the terminating null that UTF8ToString reads up to.
        const std::string text(line);
        crumb_console(static_cast<int>(level), text.c_str());
    };
}
