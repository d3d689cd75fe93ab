#include "tools/contentc/EventRecordJson.h"

#include "tools/contentc/CppLiteral.h"
#include "tools/contentc/JsonObjectText.h"
#include "tools/contentc/JsonValue.h"

#include <charconv>

namespace {

std::string FieldFault(std::string_view field, std::string_view fault) {
    return "field \"" + std::string(field) + "\": " + std::string(fault);
}

std::string ReadValue(const TaskJson& value, Color& out) {
    std::string text;
    if (!JsonValue::Read(value, text).empty() || text.size() != 7 || text[0] != '#') {
        return JsonValue::Expected("a colour \"#rrggbb\"", value);
    }
    float channels[3];
    for (size_t i = 0; i < 3; ++i) {
        const char* digits = text.data() + 1 + 2 * i;
        unsigned channel = 0;
        const auto [end, error] = std::from_chars(digits, digits + 2, channel, 16);
        if (error != std::errc() || end != digits + 2) {
            return JsonValue::Expected("a colour \"#rrggbb\"", value);
        }
        channels[i] = static_cast<float>(channel) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], 1};
    return {};
}

template <class T> std::string ReadValue(const TaskJson& value, T& out) { return JsonValue::Read(value, out); }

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
    std::string (*read)(const TaskJson& value, EventSO& record);
    std::string (*write)(const EventSO& record);
};

template <auto Member> constexpr EventField Entry(std::string_view name) {
    return {name, [](const TaskJson& value, EventSO& record) { return ReadValue(value, record.*Member); },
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

const EventField* Find(std::string_view name) {
    for (const EventField& field : kFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace

EventRecordJson::EventRecordJson(const std::string& file, std::string_view text) {
    if (std::string fault = Read(text); !fault.empty()) {
        error_ = file + ": " + fault;
    }
}

std::string EventRecordJson::Read(std::string_view text) {
    TaskJson object;
    if (std::string fault = JsonObjectText::Parse(text, "event", object); !fault.empty()) {
        return fault;
    }
    for (const auto& [key, value] : object.items()) {
        if (Find(key) == nullptr) {
            return FieldFault(key, "not an event field");
        }
    }
    for (const EventField& field : kFields) {
        const auto value = object.find(std::string(field.name));
        if (value == object.end()) {
            continue;
        }
        if (std::string fault = field.read(*value, record_); !fault.empty()) {
            return FieldFault(field.name, fault);
        }
    }
    return {};
}

std::string EventRecordJson::Initializer(const EventSO& record, const std::string& indent) {
    std::string source = indent + "EventSO{\n";
    for (const EventField& field : kFields) {
        source += indent + "    ." + std::string(field.name) + " = " + field.write(record) + ",\n";
    }
    return source + indent + "}";
}
