#include "tools/contentc/EventRecordJson.h"

#include "tools/contentc/ContentJson.h"
#include "tools/contentc/CppLiteral.h"

#include <charconv>

namespace {

using content_json::Expected;
using content_json::ReadValue;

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
        if (error != std::errc() || end != digits + 2) {
            return Expected("a colour \"#rrggbb\"", value);
        }
        channels[i] = static_cast<float>(channel) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], 1};
    return {};
}

std::string WriteValue(int value) { return std::to_string(value); }
std::string WriteValue(const std::string& value) { return CppLiteral::Text(value); }
std::string WriteValue(const Color& value) {
    return "Color{" + CppLiteral::Float(value.r) + ", " + CppLiteral::Float(value.g) + ", " +
           CppLiteral::Float(value.b) + ", " + CppLiteral::Float(value.a) + "}";
}
std::string WriteValue(const std::vector<std::string>& values) {
    std::string list;
    for (const std::string& value : values) {
        list += (list.empty() ? "" : ", ") + WriteValue(value);
    }
    return "{" + list + "}";
}

struct EventField {
    std::string_view name;
    std::string (*read)(const ContentJson& value, EventSO& record);
    std::string (*write)(const EventSO& record);
};

template <auto Member> constexpr EventField Entry(std::string_view name) {
    return {name, [](const ContentJson& value, EventSO& record) { return ReadValue(value, record.*Member); },
            [](const EventSO& record) { return WriteValue(record.*Member); }};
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
    return content_json::ReadFields(object, kFields, std::size(kFields), "an event", record_);
}

std::string EventRecordJson::Initializer(const EventSO& record, const std::string& indent) {
    std::string source = indent + "EventSO{\n";
    for (const EventField& field : kFields) {
        source += indent + "    ." + std::string(field.name) + " = " + field.write(record) + ",\n";
    }
    return source + indent + "}";
}
