#pragma once

#include "app/serve/PathResolver.h"

#include <filesystem>
#include <optional>

// The brotli form of a static file that the web build writes beside it ("<file>.br", see
// tools/precompress.mjs), when it may be sent in the file's place: it resolves to a regular file
// inside the root, symlinks followed, exactly as a requested path must; and it was written no
// earlier than the file, since an older one is left from a previous build and holds stale bytes.
// file: a canonical path the resolver chose to serve. Nothing when there is no such sibling.
std::optional<std::filesystem::path> FreshBrotliSibling(const PathResolver& resolver,
                                                        const std::filesystem::path& file);
