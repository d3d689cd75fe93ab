/*
 * Checks whether an Accept-Encoding value allows Brotli, by running AcceptsBrotli over a table of
 * header values.
 */
#include "app/serve/AcceptEncoding.h"

#include <gtest/gtest.h>

namespace {

struct AcceptCase {
    const char* value;
    bool brotli;
};

// An entry for br decides before "*", in either order, and a refusal outweighs an earlier br. A
// weight must lie between 0 and 1 with at most three decimals; one that breaks this form counts as
// a refusal, so br;q=2 gives false. Names match without regard to case.
const AcceptCase kAcceptCases[] = {
    {"", false},
    {"gzip, deflate, br", true}, // what Chromium sends
    {"gzip, deflate", false},
    {"BR", true},
    {" \tbr\t ", true},
    {"gzip,br", true},
    {"brotli, xbr, br2", false},
    {"br;q=0", false},
    {"br;q=0.", false},
    {"br; q=0.0", false},
    {"br ; Q = 0.000", false},
    {"br;q=0.001", true},
    {"br;q=1", true},
    {"br;q=1.000", true},
    {"br;level=5;q=0.5", true},
    {"br;level=5", true},
    {"br;q=1.001", false}, // malformed: above 1
    {"br;q=2", false},
    {"br;q=.5", false},
    {"br;q=0.0001", false}, // malformed: four decimals
    {"br;q=", false},
    {"br;q", false},
    {"br;q=0.5x", false},
    {"*", true},
    {"gzip, *;q=0.1", true},
    {"*;q=0", false},
    {"br;q=0, *", false}, // a refused br stays refused whatever "*" says
    {"*;q=0, br", true},
    {"br, br;q=0", false},
    {",, ;,br", true},
};

TEST(AcceptEncoding, BrotliFollowsTheListedWeights) {
    for (const AcceptCase& c : kAcceptCases) {
        EXPECT_EQ(AcceptsBrotli(c.value), c.brotli) << '"' << c.value << '"';
    }
}

} // namespace
