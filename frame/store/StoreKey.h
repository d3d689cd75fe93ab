#pragma once
// Saved keys are a prefix, a decimal index and a field name written together: task3cost.

#include <string>
#include <string_view>
#include <type_traits>

namespace store_key_detail {
inline void Append(std::string& key, std::string_view part) { key += part; }
template <class T>
    requires std::is_integral_v<T>
void Append(std::string& key, T index) {
    key += std::to_string(index);
}
} // namespace store_key_detail

template <class... Parts> std::string StoreKey(const Parts&... parts) {
    std::string key;
    (store_key_detail::Append(key, parts), ...);
    return key;
}
