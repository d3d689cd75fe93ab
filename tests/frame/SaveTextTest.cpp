/*
 * Checks the text form of a save: what is written reads back exactly, and any other text is
 * refused with a reason and no values. A header line holds the version, the number of values and a
 * checksum of the body. Each body line holds the count of characters shared with the key before, a
 * letter for the type, the rest of the key, a tab and the value. Signed gives faulty bodies a true
 * checksum, so that the checks after it are reached.
 */
#include "frame/store/SaveText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The checksum written independently of the code under test: FNV-1a, 64 bits.
std::string Fnv(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte such as 0xC3 from the accented letter in
        // Sample would otherwise extend its sign into the upper bits and change the hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    // Sixteen hex digits and the closing nul.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A save text around `body` with a true checksum, so a test reaches the checks behind it.
std::string Signed(const std::string& body, int count, int version = 1) {
    // The checksum covers the body alone, so a test can give a false version or count and still
    // have it match.
    return "crumbclock-save " + std::to_string(version) + " " + std::to_string(count) + " " + Fnv(body) + "\n" + body;
}

// Values at the edges of their types, which a decimal or careless conversion would lose: negative
// zero, the smallest and largest floats, the lowest integer, an empty text and characters that
// need escaping.
SaveText::Values Sample() {
    return {
        {"coins", 1234.5f},
        {"gems", -7},
        {"task0cost", -0.0f},
        {"task0cost_percentage", std::numeric_limits<float>::denorm_min()},
        {"task10speed", std::numeric_limits<float>::max()},
        {"Inventory_Choco Cake_2", std::numeric_limits<std::int32_t>::min()},
        {"timeTick", std::string("638400000000000000")},
        {"note", std::string("tab\there\nline\\slash\r é")},
        {"empty", std::string()},
    };
}

} // namespace

TEST(SaveText, WhatIsWrittenReadsBackBitForBit) {
    const SaveText::Values values = Sample();
    const std::string text = SaveText::Write(values);
    const SaveText::Reading reading = SaveText::Read(text);
    ASSERT_EQ(reading.refusal, "");
    ASSERT_EQ(reading.values.size(), values.size());
    for (const auto& [key, value] : values) {
        const StoreValue& read = reading.values.at(key);
        ASSERT_EQ(read.index(), value.index()) << key;
        // Equality takes 0 and -0 for the same value, so the sign is checked apart from it.
        if (const auto* real = std::get_if<float>(&value)) {
            EXPECT_EQ(std::signbit(*real), std::signbit(std::get<float>(read))) << key;
        }
        EXPECT_EQ(read, value) << key;
    }
    // Keys that share their start cost only what differs: one line per key, no key written whole twice.
    EXPECT_EQ(text.find("task0cost_percentage"), std::string::npos);
    EXPECT_EQ(SaveText::Read(SaveText::Write({})).refusal, "") << "an empty save is a save";
}

TEST(SaveText, ATextCarriedThroughAnotherSystemStillReads) {
    std::string text = SaveText::Write(Sample());
    std::string carried = "\n  ";
    for (const char c : text) {
        // Mimics line ends changed to CR LF and blanks added around the text. The checksum was
        // made over plain line feeds, so Read has to undo this before checking it.
        carried += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(SaveText::Read(carried + "  \n").refusal, "");
}

TEST(SaveText, AnythingElseIsRefusedWithAReason) {
    const std::string good = SaveText::Write(Sample());
    std::string edited = good;
    edited.replace(edited.find("0fcoins"), 7, "0fcoinz"); // a key changed by hand
    std::string value = good;
    // The length is unchanged and -8 is a readable integer, so the checksum alone can tell that
    // the value was edited.
    value.replace(value.find("\t-7"), 3, "\t-8");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // From the missing line on, most texts are signed and fail for one fault. After gems, "4i"
    // shares all four characters and adds none, which repeats the key; "9ix" claims more than gems
    // has; "0igemz" claims 0 where three are shared. 2147483648 is one above the largest 32-bit
    // integer. Floats are written as their bits in eight hex digits, so 3f80 is too short and
    // 7f800000 is infinity.
    const Case cases[] = {
        {"empty", "  \n", "empty"},
        {"another file", "{\"coins\": 5}", "not a Crumb Clock save"},
        {"a newer format", Signed("", 0, 2), "newer version"},
        {"an older format", Signed("", 0, 0), "format is not one"},
        {"a value changed", value, "checksum does not match"},
        {"a line edited by hand", edited, "checksum does not match"},
        {"a missing line", Signed("0icoins\t1\n", 2), "holds 1 values"},
        {"keys out of order", Signed("0igems\t1\n0icoins\t1\n", 2), "not in order"},
        {"a key twice", Signed("0igems\t1\n4i\t1\n", 2), "not in order"},
        {"a shared count too long", Signed("0igems\t1\n9ix\t1\n", 2), "not in order"},
        {"a false shared count", Signed("0igems\t1\n0igemz\t1\n", 2), "not in order"},
        {"an int past 32 bits", Signed("0igems\t2147483648\n", 1), "\"gems\" is not readable"},
        {"a float not a number", Signed("0fcoins\t7fc00000\n", 1), "\"coins\" is not readable"},
        {"an infinite float", Signed("0fcoins\t7f800000\n", 1), "\"coins\" is not readable"},
        {"a short float", Signed("0fcoins\t3f80\n", 1), "\"coins\" is not readable"},
        {"an unknown kind", Signed("0xcoins\t1\n", 1), "\"coins\" is not readable"},
        {"a bad escape", Signed("0snote\tone\\q\n", 1), "\"note\" is not readable"},
        {"a control character in a key", Signed("0ico\x01ins\t1\n", 1), "a key is not readable"},
        {"a nul in a text", Signed(std::string("0snote\tn\0l\n", 11), 1), "\"note\" is not readable"},
        {"a line without a value", Signed("0icoins\n", 1), "a line is not readable"},
        {"far too long", std::string((16 << 20) + 1, 'x'), "far too long"},
    };
    for (const Case& c : cases) {
        const SaveText::Reading reading = SaveText::Read(c.text);
        EXPECT_NE(reading.refusal.find(c.reason), std::string::npos) << c.what << ": " << reading.refusal;
        // Holds even where a good line comes before the bad one, as gems does in the key order
        // cases: a refused text yields no part of a save.
        EXPECT_TRUE(reading.values.empty()) << c.what;
    }
}
