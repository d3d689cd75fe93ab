#pragma once
// Every AwardSO field with its spelling in content files and in generated code, shared by the
// award reader and the source writer.

#include "progress/AwardSO.h"
#include "tools/contentc/ContentField.h"

#include <span>

using AwardField = ContentField<AwardSO>;

class AwardFieldTable {
  public:
    // All fields of AwardSO in declaration order. type is written as a member name
    // ("BAKED_ITEMS_CREATED"), one of the 34 kinds; isGems as true or false.
    static std::span<const AwardField> Fields();
};
