/*
 * Feeds argument lists to ServeOptions::Parse and checks both outcomes: options that are filled
 * in, or no options and an error text. The good cases cover defaults, both ways of writing a
 * value, and help; the bad ones run from a table.
 */
#include "app/serve/ServeOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ServeOptions, DefaultsToLoopbackPort8080AndTheCurrentDirectory) {
    const ServeOptionsParse parsed = ServeOptions::Parse({});
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "127.0.0.1");
    EXPECT_EQ(parsed.options->port, 8080);
    EXPECT_EQ(parsed.options->root, ".");
    EXPECT_FALSE(parsed.options->config);
    EXPECT_FALSE(parsed.options->help);
    EXPECT_TRUE(parsed.error.empty());
}

// --port comes twice, once in each form, so the two forms must set the same option: 0 is read
// first, then 9000 replaces it.
TEST(ServeOptions, ReadsSpacedAndEqualsForms) {
    const ServeOptionsParse parsed = ServeOptions::Parse(
        {"--host", "::1", "--port=0", "--root", "build-web/web", "--config=conf/remote.json", "--port", "9000"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "::1");
    EXPECT_EQ(parsed.options->port, 9000); // the later repeat wins
    EXPECT_EQ(parsed.options->root, "build-web/web");
    ASSERT_TRUE(parsed.options->config);
    EXPECT_EQ(*parsed.options->config, "conf/remote.json");
}

TEST(ServeOptions, HelpIsAnOptionNotAnError) {
    const ServeOptionsParse parsed = ServeOptions::Parse({"--help"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->help);
    EXPECT_NE(ServeOptions::Usage().find("--root DIR"), std::string::npos);
}

struct BadArguments {
    std::vector<std::string> args;
    const char* messagePart;
};

// Each text is only a part of the expected message. 65536 is one past the largest port, while 80x
// and ' 80' show that the whole value must be digits. An empty value counts as a missing one, in
// both forms.
const BadArguments kBadArguments[] = {
    {{"--port"}, "--port needs a value"},
    {{"--root"}, "--root needs a value"},
    {{"--host="}, "--host needs a value"},
    {{"--config", ""}, "--config needs a value"},
    {{"--port", "http"}, "--port must be a number from 0 to 65535, not 'http'"},
    {{"--port=65536"}, "not '65536'"},
    {{"--port=-1"}, "not '-1'"},
    {{"--port=80x"}, "not '80x'"},
    {{"--port", " 80"}, "not ' 80'"},
    {{"--verbose"}, "unknown argument '--verbose'"},
    {{"public"}, "unknown argument 'public'"},
    {{"--rootdir=x"}, "unknown argument '--rootdir=x'"},
};

TEST(ServeOptions, BadArgumentsGiveOneLineNamingThem) {
    for (const BadArguments& c : kBadArguments) {
        const ServeOptionsParse parsed = ServeOptions::Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.messagePart;
        EXPECT_NE(parsed.error.find(c.messagePart), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

} // namespace
