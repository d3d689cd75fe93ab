/*
 * Runs VersionListJson over a table of config texts and compares the whole output as a string: a
 * numeric AndroidVersion at the top level is listed, while missing, quoted, truncated or empty
 * input gives an empty list.
 */
#include "app/serve/VersionList.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* config;
    const char* expected;
};

const VersionCase kVersionCases[] = {
    {R"({"AndroidVersion": 1.5})", R"({"versions":[1.5]})"},
    {R"({"AndroidVersion": 2, "other": "x"})", R"({"versions":[2]})"},
    {R"({"other": 1.5})", R"({"versions":[]})"},
    {R"({"AndroidVersion": "1.5"})", R"({"versions":[]})"},
    {R"([1.5])", R"({"versions":[]})"},
    {R"({"AndroidVersion": )", R"({"versions":[]})"},
    {"", R"({"versions":[]})"},
};

TEST(VersionList, ListsTheConfiguredAndroidVersion) {
    for (const VersionCase& c : kVersionCases) {
        EXPECT_EQ(VersionListJson(c.config), c.expected) << c.config;
    }
}

} // namespace
