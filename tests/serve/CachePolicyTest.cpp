/*
 * Checks the Cache-Control value that CacheControlFor picks from a file name, one table row at a
 * time.
 */
#include "app/serve/CachePolicy.h"

#include <gtest/gtest.h>

namespace {

struct CacheCase {
    const char* file;
    const char* expected;
};

// Pages, scripts, styles and configuration must be revalidated before reuse, while the other files
// may be kept for 3600 seconds. Letter case does not matter for INDEX.HTML, and a source map is
// treated like the file it belongs to.
const CacheCase kCacheCases[] = {
    {"index.html", "no-cache"},
    {"sw.js", "no-cache"},
    {"manifest.webmanifest", "no-cache"},
    {"config.json", "no-cache"},
    {"crumbclock.js", "no-cache"},
    {"crumbclock.wasm", "no-cache"},
    {"renderer.mjs", "no-cache"},
    {"style.css", "no-cache"},
    {"crumbclock.wasm.map", "no-cache"},
    {"INDEX.HTML", "no-cache"},
    {"art/croissant.svg", "public, max-age=3600"},
    {"icon-192.png", "public, max-age=3600"},
    {"favicon.ico", "public, max-age=3600"},
    {"robots.txt", "public, max-age=3600"},
    {"LICENSE", "public, max-age=3600"},
};

TEST(CachePolicy, BuildOutputsRevalidateOtherAssetsKeepAnHour) {
    for (const CacheCase& c : kCacheCases) {
        EXPECT_EQ(CacheControlFor(c.file), c.expected) << c.file;
    }
}

} // namespace
