#pragma once

#include <filesystem>
#include <string_view>

// The Content-Type to send for a file, chosen by its extension (case-insensitive):
// html, js, mjs, css, json, wasm (application/wasm, which the browser's streaming compile
// requires), svg, png, webmanifest, ico, txt, map. Anything else is application/octet-stream.
std::string_view MimeTypeFor(const std::filesystem::path& file);
