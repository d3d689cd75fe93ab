#pragma once
// One event definition read from the JSON text of one content file, and written back as C++.

#include "gifts/EventSO.h"
#include "tools/contentc/ContentField.h"

#include <span>
#include <string>
#include <string_view>

using EventField = ContentField<EventSO>;

// The text must be one JSON object whose keys are EventSO field names; a missing key keeps the
// EventSO default. Int fields take whole numbers, texts and pictures texts, MainColor and
// SecondaryColor a text "#rrggbb", Tasks a list of recipe Names. Faults read as TaskRecordJson's
// ("<file>: field "<field>": <fault>"); the rules between fields and records are
// EventDefinitionCheck's.
class EventRecordJson {
public:
    EventRecordJson(const std::string& file, std::string_view text);

    bool Ok() const { return error_.empty(); }
    const EventSO& Record() const { return record_; }
    const std::string& Error() const { return error_; }

    // All fields of EventSO in declaration order.
    static std::span<const EventField> Fields();

private:
    std::string Read(std::string_view text);

    EventSO record_;
    std::string error_;
};
