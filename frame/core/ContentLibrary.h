#pragma once
// Authored records by folder name ("Tasks", "Awards", ...), in the order they were authored.

#include <any>
#include <map>
#include <string>
#include <vector>

class ContentLibrary {
public:
    template <class T> void Add(const std::string& folder, std::vector<T> records) {
        folders_[folder] = std::move(records);
    }

    // Every record of the folder; empty when the folder holds none of that type.
    template <class T> const std::vector<T>& LoadAll(const std::string& folder) const {
        static const std::vector<T> none;
        auto it = folders_.find(folder);
        if (it == folders_.end()) {
            return none;
        }
        const auto* records = std::any_cast<std::vector<T>>(&it->second);
        return records ? *records : none;
    }

private:
    std::map<std::string, std::any> folders_;
};
