#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// A fresh directory under the system temp directory, removed with everything in it when the
// object goes. The serve tests build their web roots (and what lies outside them) in one.
class ServeTempDir {
  public:
    ServeTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbserve-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            // canonical: the temp directory may itself sit behind a symlink.
            path = std::filesystem::canonical(pattern);
        }
    }
    ~ServeTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ServeTempDir(const ServeTempDir&) = delete;
    ServeTempDir& operator=(const ServeTempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Writes a file at a path relative to the directory, creating its parent folders.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    std::filesystem::path path;
};
