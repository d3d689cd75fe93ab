/*
 * Reads one event from JSON text into an EventSO and supplies the functions that write its fields
 * back as C++. Both directions run off kFields, where each entry pairs a key with a reader and a
 * writer for one member. The constructor parses the text, then lets ReadFields walk that table;
 * the first fault ends the reading and is stored with the file name in front.
 */
#include "tools/contentc/EventRecordJson.h"

#include "tools/contentc/ContentJson.h"
#include "tools/contentc/CppLiteral.h"

#include <charconv>

namespace {

using content_json::Expected;
using content_json::ReadValue;

// Takes exactly seven characters and leaves out alone on a fault. "#ff8000" gives 255, 128 and 0,
// stored as 1, about 0.502 and 0, with alpha fixed at 1.
std::string ReadValue(const ContentJson& value, Color& out) {
    std::string text;
    if (!ReadValue(value, text).empty() || text.size() != 7 || text[0] != '#') {
        return Expected("a colour \"#rrggbb\"", value);
    }
    float channels[3];
    for (size_t i = 0; i < 3; ++i) {
        const char* digits = text.data() + 1 + 2 * i;
        unsigned channel = 0;
        const auto [end, error] = std::from_chars(digits, digits + 2, channel, 16);
        // from_chars stops at the first character that is not a hex digit, so "1g" parses as 1 but
        // ends early; the end check refuses it.
        if (error != std::errc() || end != digits + 2) {
            return Expected("a colour \"#rrggbb\"", value);
        }
        channels[i] = static_cast<float>(channel) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], 1};
    return {};
}

using content_row::WriteValue;
std::string WriteValue(const Color& value, RowLists&) {
    return "Color{" + CppLiteral::Float(value.r) + ", " + CppLiteral::Float(value.g) + ", " +
           CppLiteral::Float(value.b) + ", " + CppLiteral::Float(value.a) + "}";
}

using ::RowSpellingOf;
// The pointer serves only to select the overload by type and is never read.
constexpr RowSpelling RowSpellingOf(const Color*) { return {"Color", ""}; }

// Member is a template argument, so the lambdas capture nothing and the entry can be built at
// compile time. Its type selects the overloads; a member type without them does not compile.
template <auto Member> constexpr EventField Entry(std::string_view name) {
    return {name, [](const ContentJson& value, EventSO& record) { return ReadValue(value, record.*Member); },
            [](const EventSO& record, RowLists& lists) { return WriteValue(record.*Member, lists); },
            RowSpellingOf(PointeeOf(Member))};
}

// In declaration order, which designated initializers need.
constexpr EventField kFields[] = {
    Entry<&EventSO::id>("id"),
    Entry<&EventSO::Name>("Name"),
    Entry<&EventSO::GroupType>("GroupType"),
    Entry<&EventSO::StartDay>("StartDay"),
    Entry<&EventSO::StartMonth>("StartMonth"),
    Entry<&EventSO::EndDay>("EndDay"),
    Entry<&EventSO::EndMonth>("EndMonth"),
    Entry<&EventSO::Description>("Description"),
    Entry<&EventSO::MainIcon>("MainIcon"),
    Entry<&EventSO::GiftImage>("GiftImage"),
    Entry<&EventSO::MainColor>("MainColor"),
    Entry<&EventSO::SecondaryColor>("SecondaryColor"),
    Entry<&EventSO::GiftFrontImage>("GiftFrontImage"),
    Entry<&EventSO::GiftBackImage>("GiftBackImage"),
    Entry<&EventSO::TopBannerImg>("TopBannerImg"),
    Entry<&EventSO::BottomBannerImg>("BottomBannerImg"),
    Entry<&EventSO::Tasks>("Tasks"),
};

} // namespace

EventRecordJson::EventRecordJson(const std::string& file, std::string_view text) {
    if (std::string fault = Read(text); !fault.empty()) {
        error_ = file + ": " + fault;
    }
}

std::string EventRecordJson::Read(std::string_view text) {
    ContentJson object;
    if (std::string fault = content_json::ParseObject(text, "event fields", object); !fault.empty()) {
        return fault;
    }
    // Unknown keys are refused before any field is read. After a later fault, record_ keeps the
    // fields read so far.
    return content_json::ReadFields(object, kFields, std::size(kFields), "an event", record_);
}

std::span<const EventField> EventRecordJson::Fields() { return kFields; }
