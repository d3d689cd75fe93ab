/*
 * Looks for a file's compressed copy by adding a suffix to the whole name ("app.js" gives
 * "app.js.br"), then resolving it and comparing write times.
 */
#include "app/serve/BrotliSibling.h"

#include <system_error>

std::optional<std::filesystem::path> FreshBrotliSibling(const PathResolver& resolver,
                                                        const std::filesystem::path& file) {
    std::filesystem::path sibling = file;
    sibling += ".br";
    const PathResolution resolution = resolver.ResolvePath(sibling);
    if (resolution.verdict != PathVerdict::Serve) {
        return std::nullopt;
    }
    std::error_code siblingError;
    std::error_code fileError;
    const auto siblingTime = std::filesystem::last_write_time(resolution.file, siblingError);
    const auto fileTime = std::filesystem::last_write_time(file, fileError);
    // Equal times count as fresh; a time that cannot be read counts as stale.
    if (siblingError || fileError || siblingTime < fileTime) {
        return std::nullopt;
    }
    return resolution.file;
}
