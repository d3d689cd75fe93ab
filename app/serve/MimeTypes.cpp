/*
 * Looks up a file's lowered extension in a small fixed table and returns a view of a string
 * literal, so the caller never owns or frees the result.
 */
#include "app/serve/MimeTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

// Keys keep the leading dot and are lower case, because MimeTypeFor compares them exactly with an
// already lowered extension.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kMimeTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".wasm", "application/wasm"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".webmanifest", "application/manifest+json"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".map", "application/json"},
}};

} // namespace

std::string_view MimeTypeFor(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The unsigned char parameter matters: passing tolower a negative char is undefined.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [known, mime] : kMimeTypes) {
        if (extension == known) {
            return mime;
        }
    }
    // Names without an extension end here too, a bare ".html" included.
    return "application/octet-stream";
}
