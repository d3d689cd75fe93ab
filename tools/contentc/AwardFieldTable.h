#pragma once
// Every AwardSO field with its spelling in content files and in generated code, shared by the
// award reader and the source writer.

#include "progress/AwardSO.h"
#include "tools/contentc/ContentJson.h"

#include <span>
#include <string>
#include <string_view>

struct AwardField {
    // The key in a content file, which is also the field's name in AwardSO.
    std::string_view name;
    // Sets the field from a JSON value; returns what is wrong with it, or an empty text.
    std::string (*read)(const ContentJson& value, AwardSO& record);
    // The field's value as a C++ initializer.
    std::string (*write)(const AwardSO& record);
};

class AwardFieldTable {
  public:
    // All fields of AwardSO in declaration order. type is written as a member name
    // ("BAKED_ITEMS_CREATED"), one of the 34 kinds; isGems as true or false.
    static std::span<const AwardField> Fields();
};
