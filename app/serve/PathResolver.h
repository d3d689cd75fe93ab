#pragma once

#include <filesystem>
#include <string_view>

// What a request target maps to under the web root.
enum class PathVerdict {
    Serve,    // file names a regular file inside the root
    Refused,  // a hostile or malformed target: never touches the file system outside the root
    NotFound, // a well-formed target naming nothing servable (missing, a directory, a device)
};

struct PathResolution {
    PathVerdict verdict = PathVerdict::Refused;
    std::filesystem::path file; // canonical, set only when verdict is Serve
};

// Maps the raw request target of a GET ("/sub/app.js?v=2", exactly as sent on the request line)
// to a file inside one root directory. cpp-httplib 0.11 has no symlink or prefix checks of its
// own, so every static request goes through here.
//
// Resolve, in order:
// 1. drops the query; the rest must start with '/' (origin form);
// 2. refuses an encoded slash or backslash (%2f, %5c in any case) in the raw text;
// 3. percent-decodes once (a malformed escape is refused; "%252e" becomes the literal "%2e");
// 4. refuses a NUL byte, a backslash, or any ".." segment; empty and "." segments are skipped;
// 5. "/" (no segment left) means index.html;
// 6. canonicalizes, resolving every symlink, and refuses a result outside the canonical root
//    (compared component by component, so "/srv/web2" is not inside "/srv/web");
// 7. serves regular files only: directories are not listed.
//
// A file swapped for a symlink between Resolve and the read is not caught; this is a local
// development host, not a hardened one.
class PathResolver {
public:
    // root must name an existing directory (StaticServer::Open checks); it is canonicalized
    // once here. If that fails, every target is refused.
    explicit PathResolver(const std::filesystem::path& root);

    PathResolution Resolve(std::string_view rawTarget) const;

    // Steps 6 and 7 alone, for a path the server makes up itself (a file's precompressed
    // sibling) rather than one a client sent: absolute, or relative to the root.
    PathResolution ResolvePath(const std::filesystem::path& candidate) const;

    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root; // canonical; empty when the root could not be canonicalized
};
