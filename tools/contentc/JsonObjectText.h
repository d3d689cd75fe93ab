#pragma once
// The text of one content file as a JSON object.

#include "tools/contentc/TaskFieldTable.h"

#include <string>
#include <string_view>

class JsonObjectText {
public:
    // Parses text into object. Returns the fault as one line, or an empty text: malformed JSON
    // or a number beyond float range ("invalid JSON: ..."), a key given twice (a copy-and-paste
    // slip the parser would pass over), anything but an object at the top ("expected one JSON
    // object of <kind> fields").
    static std::string Parse(std::string_view text, std::string_view kind, TaskJson& object);
};
