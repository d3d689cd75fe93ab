#pragma once

#include <filesystem>
#include <string_view>

// The Cache-Control value for a static file of the web build, chosen by its extension.
//
// - "no-cache" (always revalidate) for what a build changes together and must stay in step:
//   the page (html), the code (js, mjs, including the service worker sw.js; wasm; css; map),
//   data (json) and the manifest (webmanifest). Our build's file names carry no content hash,
//   so a cached copy of the wasm next to a fresh page (or a service worker update reading
//   the HTTP cache) would mix two builds.
// - "public, max-age=3600" for the rest: pictures, icons, text.
//
// Dynamic answers (/config.json, /time, /qvsversions) are "no-store"; StaticServer sets that.
std::string_view CacheControlFor(const std::filesystem::path& file);
