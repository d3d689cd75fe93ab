#pragma once
// The lists of generated rows (worker costs and names, an event's recipes) gathered into two
// constant pools that the rows point into, so that a row holds plain values only.

#include <string>
#include <vector>

class RowLists {
  public:
    // A span initializer over the values, which join the pool: "{kFloats.data() + 3, 2}", or
    // "{}" for an empty list.
    std::string Floats(const std::vector<float>& values);
    std::string Texts(const std::vector<std::string>& values);

    // The definitions of kFloats and kTexts with every value given so far, in order.
    std::string Pools() const;

  private:
    std::vector<std::string> floats_;
    std::vector<std::string> texts_;
};
