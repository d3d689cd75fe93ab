/*
 * Turns the JSON files of the Awards folder into AwardSO records, using the shared field table to
 * set each field. Read reports a fault without a file name, and the constructor puts the name in
 * front.
 */
#include "tools/contentc/AwardContentReader.h"

#include "tools/contentc/AwardFieldTable.h"
#include "tools/contentc/ContentJson.h"

#include <optional>

namespace fs = std::filesystem;

std::string AwardContentReader::Read(std::string_view text, AwardSO& record) {
    ContentJson object;
    if (std::string fault = content_json::ParseObject(text, "award fields", object); !fault.empty()) {
        return fault;
    }
    const auto fields = AwardFieldTable::Fields();
    return content_json::ReadFields(object, fields.data(), fields.size(), "an award", record);
}

AwardContentReader::AwardContentReader(const fs::path& contentDir) {
    const std::vector<fs::path> files = content_json::JsonFiles(contentDir / "Awards", error_);
    // Testing error_ here also covers a failed folder listing, so no file is read after one.
    for (size_t i = 0; i < files.size() && error_.empty(); ++i) {
        const std::string file = files[i].generic_string();
        const std::optional<std::string> text = content_json::ReadText(files[i]);
        if (!text) {
            error_ = file + ": cannot read the file";
            break;
        }
        // A fresh record per file, so keys missing here get defaults and not the previous award's
        // values.
        AwardSO record;
        if (std::string fault = Read(*text, record); !fault.empty()) {
            error_ = file + ": " + fault;
            break;
        }
        awards_.push_back({file, record});
    }
}
