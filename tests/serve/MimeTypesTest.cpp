/*
 * Runs MimeTypeFor over a table of file names and compares the whole Content-Type text, charset
 * included.
 */
#include "app/serve/MimeTypes.h"

#include <gtest/gtest.h>

namespace {

struct MimeCase {
    const char* file;
    const char* expected;
};

// Only the last extension counts, whatever its case: crumbclock.wasm.map is JSON, not wasm, and
// archive.tar.gz is looked up by its ending alone. A name with an unlisted extension or none gets
// application/octet-stream.
const MimeCase kMimeCases[] = {
    {"index.html", "text/html; charset=utf-8"},
    {"crumbclock.js", "text/javascript; charset=utf-8"},
    {"sw.js", "text/javascript; charset=utf-8"},
    {"renderer.mjs", "text/javascript; charset=utf-8"},
    {"style.css", "text/css; charset=utf-8"},
    {"config.json", "application/json"},
    {"crumbclock.wasm", "application/wasm"},
    {"CRUMBCLOCK.WASM", "application/wasm"},
    {"art/croissant.svg", "image/svg+xml"},
    {"icon-192.png", "image/png"},
    {"manifest.webmanifest", "application/manifest+json"},
    {"favicon.ico", "image/x-icon"},
    {"robots.txt", "text/plain; charset=utf-8"},
    {"crumbclock.wasm.map", "application/json"},
    {"archive.tar.gz", "application/octet-stream"},
    {"LICENSE", "application/octet-stream"},
    {".wasm", "application/octet-stream"}, // a dot file has no extension
};

TEST(MimeTypes, TypeFollowsTheExtension) {
    for (const MimeCase& c : kMimeCases) {
        EXPECT_EQ(MimeTypeFor(c.file), c.expected) << c.file;
    }
}

} // namespace
