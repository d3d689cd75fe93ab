#include "app/serve/PathResolver.h"

#include "tests/serve/ServeTempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// tmp/secret.txt and tmp/root2/secret.txt lie outside the root tmp/root; the symlinks inside
// the root point at them, at a directory outside, and (allowed) at a file inside.
class PathResolverTest : public testing::Test {
protected:
    void SetUp() override {
        tmp.Write("secret.txt", "outside");
        tmp.Write("root2/secret.txt", "sibling outside, same name prefix");
        tmp.Write("root/index.html", "<!doctype html>");
        tmp.Write("root/sub/nested.js", "nested");
        tmp.Write("root/%2e%2e", "a file whose name is literally %2e%2e");
        tmp.Write("root/...", "three dots is a name, not a parent");
        fs::create_symlink("../secret.txt", Root() / "escape");
        fs::create_symlink(tmp.Path(), Root() / "escdir");
        fs::create_symlink("../root2/secret.txt", Root() / "sibling");
        fs::create_symlink("index.html", Root() / "inner");
        fs::create_symlink(".", Root() / "self");
    }

    fs::path Root() const { return tmp.Path() / "root"; }

    ServeTempDir tmp;
};

struct ResolveCase {
    const char* target;
    PathVerdict verdict;
    const char* file = ""; // relative to the root, for Serve
};

const ResolveCase kResolveCases[] = {
    // Served.
    {"/", PathVerdict::Serve, "index.html"},
    {"/?v=3", PathVerdict::Serve, "index.html"},
    {"/index.html", PathVerdict::Serve, "index.html"},
    {"/sub/nested.js", PathVerdict::Serve, "sub/nested.js"},
    {"/sub/nested.js?v=1&x=..", PathVerdict::Serve, "sub/nested.js"},
    {"/sub//nested.js", PathVerdict::Serve, "sub/nested.js"},
    {"/./index.html", PathVerdict::Serve, "index.html"},
    {"/%69ndex.html", PathVerdict::Serve, "index.html"},
    {"/inner", PathVerdict::Serve, "index.html"}, // a symlink that stays inside
    {"/...", PathVerdict::Serve, "..."},
    // Out through a symlink and back in: where the file really is decides.
    {"/escdir/root/index.html", PathVerdict::Serve, "index.html"},
    // Decoded once only: %252e%252e is the name "%2e%2e", here an existing file.
    {"/%252e%252e", PathVerdict::Serve, "%2e%2e"},

    // Parent segments, plain or encoded.
    {"..", PathVerdict::Refused},
    {"/..", PathVerdict::Refused},
    {"/../etc/passwd", PathVerdict::Refused},
    {"/../secret.txt", PathVerdict::Refused},
    {"/sub/../index.html", PathVerdict::Refused}, // any "..", even one that stays inside
    {"/sub/..", PathVerdict::Refused},
    {"/%2e%2e/secret.txt", PathVerdict::Refused},
    {"/%2E%2E/secret.txt", PathVerdict::Refused},
    {"/.%2e/secret.txt", PathVerdict::Refused},
    {"/%2e./secret.txt", PathVerdict::Refused},
    // Encoded separators.
    {"/%2E%2E%2Fsecret.txt", PathVerdict::Refused},
    {"/%2e%2e%2fsecret.txt", PathVerdict::Refused},
    {"/..%2fsecret.txt", PathVerdict::Refused},
    {"/sub%2Fnested.js", PathVerdict::Refused},
    {"/sub%2fnested.js", PathVerdict::Refused},
    {"/%2fetc/passwd", PathVerdict::Refused},
    {"/sub%5Cnested.js", PathVerdict::Refused},
    {"/sub%5cnested.js", PathVerdict::Refused},
    {"/%2e%2e%5csecret.txt", PathVerdict::Refused},
    // Backslashes.
    {"/\\..\\secret.txt", PathVerdict::Refused},
    {"\\..\\secret.txt", PathVerdict::Refused},
    {"/sub\\nested.js", PathVerdict::Refused},
    // NUL.
    {"/%00", PathVerdict::Refused},
    {"/index.html%00.png", PathVerdict::Refused},
    // Malformed escapes and targets that are not a path.
    {"/%zz", PathVerdict::Refused},
    {"/index.html%2", PathVerdict::Refused},
    {"/index.html%", PathVerdict::Refused},
    {"", PathVerdict::Refused},
    {"index.html", PathVerdict::Refused},
    {"http://example.com/index.html", PathVerdict::Refused},
    {"*", PathVerdict::Refused},
    // Symlinks out of the root.
    {"/escape", PathVerdict::Refused},
    {"/escdir/secret.txt", PathVerdict::Refused},
    {"/sibling", PathVerdict::Refused}, // root2 starts with "root"

    // Well formed, nothing to serve.
    {"/missing.js", PathVerdict::NotFound},
    {"/sub", PathVerdict::NotFound},
    {"/sub/", PathVerdict::NotFound},
    {"/self", PathVerdict::NotFound},
    {"//etc/passwd", PathVerdict::NotFound}, // stays under the root: no such file there
    {"/sub/%252e%252e", PathVerdict::NotFound},
    {"/%252e%252e%252fsecret.txt", PathVerdict::NotFound},
    {"/%c0%ae%c0%ae/secret.txt", PathVerdict::NotFound}, // overlong UTF-8 is only bytes
};

const char* VerdictName(PathVerdict verdict) {
    switch (verdict) {
    case PathVerdict::Serve:
        return "Serve";
    case PathVerdict::Refused:
        return "Refused";
    case PathVerdict::NotFound:
        return "NotFound";
    }
    return "?";
}

TEST_F(PathResolverTest, ResolvesTheTableOfTargets) {
    const PathResolver resolver(Root());
    for (const ResolveCase& c : kResolveCases) {
        const PathResolution resolution = resolver.Resolve(c.target);
        EXPECT_STREQ(VerdictName(resolution.verdict), VerdictName(c.verdict)) << "target: " << c.target;
        if (c.verdict == PathVerdict::Serve) {
            EXPECT_EQ(resolution.file, Root() / c.file) << "target: " << c.target;
        } else {
            EXPECT_TRUE(resolution.file.empty()) << "target: " << c.target;
        }
    }
}

TEST_F(PathResolverTest, ARootReachedThroughASymlinkStillServes) {
    fs::create_symlink(Root(), tmp.Path() / "rootlink");
    const PathResolver resolver(tmp.Path() / "rootlink");
    EXPECT_EQ(resolver.Root(), Root());
    const PathResolution resolution = resolver.Resolve("/sub/nested.js");
    EXPECT_EQ(resolution.verdict, PathVerdict::Serve);
    EXPECT_EQ(resolution.file, Root() / "sub/nested.js");
}

TEST_F(PathResolverTest, AMissingRootRefusesEverything) {
    const PathResolver resolver(tmp.Path() / "no-such-root");
    EXPECT_TRUE(resolver.Root().empty());
    EXPECT_EQ(resolver.Resolve("/").verdict, PathVerdict::Refused);
    EXPECT_EQ(resolver.Resolve("/secret.txt").verdict, PathVerdict::Refused);
}

} // namespace
