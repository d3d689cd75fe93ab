/*
 * Collects the list values of generated rows into two shared pools and gives each row a pointer
 * and length into them. Pools must be called after the last list is added, or rows would point
 * past the arrays it defines.
 */
#include "tools/contentc/RowLists.h"

#include "tools/contentc/CppLiteral.h"

namespace {

template <class T, class Literal>
std::string Add(const std::vector<T>& values, std::vector<std::string>& pool, const char* name, Literal literal) {
    if (values.empty()) {
        return "{}";
    }
    // The pool only grows at its end, so offsets handed out earlier stay valid. Three values added
    // to a pool of five texts give "{kTexts.data() + 5, 3}". Equal lists are stored again.
    const size_t first = pool.size();
    for (const T& value : values) {
        pool.push_back(literal(value));
    }
    return "{" + std::string(name) + ".data() + " + std::to_string(first) + ", " + std::to_string(values.size()) + "}";
}

std::string Pool(const char* type, const char* name, const std::vector<std::string>& literals) {
    std::string source =
        "constexpr std::array<" + std::string(type) + ", " + std::to_string(literals.size()) + "> " + name + " = {";
    for (const std::string& literal : literals) {
        source += "\n    " + literal + ",";
    }
    return source + "\n};\n";
}

} // namespace

std::string RowLists::Floats(const std::vector<float>& values) {
    return Add(values, floats_, "kFloats", [](float value) { return CppLiteral::Float(value); });
}

std::string RowLists::Texts(const std::vector<std::string>& values) {
    return Add(values, texts_, "kTexts", [](const std::string& value) { return CppLiteral::Text(value); });
}

std::string RowLists::Pools() const {
    return Pool("float", "kFloats", floats_) + Pool("std::string_view", "kTexts", texts_);
}
