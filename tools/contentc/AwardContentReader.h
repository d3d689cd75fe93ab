#pragma once
// The award definitions of a content directory, read from disk.

#include "progress/AwardDefinitionCheck.h"

#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

// Reads <contentDir>/Awards: every regular "*.json" file in byte-wise file-name order (the order
// the game receives them), each one JSON object whose keys are AwardSO field names; a missing key
// keeps the AwardSO default. Stops at the first fault, one line naming the file and, where there
// is one, the field: a missing folder, an unreadable file, malformed JSON, a key given twice or
// not an award field, a value of the wrong kind. Rules between fields and records are
// AwardDefinitionCheck's.
class AwardContentReader {
  public:
    explicit AwardContentReader(const std::filesystem::path& contentDir);

    bool Ok() const { return error_.empty(); }
    // The records read; complete only when Ok.
    const std::vector<AwardDefinitionFile>& Awards() const { return awards_; }
    const std::string& Error() const { return error_; }

    // One record from the text of one file; the fault without the file, or empty.
    static std::string Read(std::string_view text, AwardSO& record);

  private:
    std::vector<AwardDefinitionFile> awards_;
    std::string error_;
};
