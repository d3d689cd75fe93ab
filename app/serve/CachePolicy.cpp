/*
 * Picks a caching rule by looking up a file's lowercased extension in a fixed list.
 */
#include "app/serve/CachePolicy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

constexpr std::array<std::string_view, 8> kRevalidatedExtensions{
    ".html", ".js", ".mjs", ".wasm", ".css", ".map", ".json", ".webmanifest",
};

} // namespace

std::string_view CacheControlFor(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // ".HTML" matches because it was lowered first; a name without an extension matches nothing
    // and may be cached for an hour.
    const bool revalidate = std::find(kRevalidatedExtensions.begin(), kRevalidatedExtensions.end(), extension) !=
                            kRevalidatedExtensions.end();
    return revalidate ? "no-cache" : "public, max-age=3600";
}
