#pragma once
// Checks authored award definitions before they are compiled into the game.

#include "progress/AwardSO.h"

#include <map>
#include <string>
#include <vector>

// One definition and the content file it came from; the file is only used to name it in errors.
struct AwardDefinitionFile {
    std::string file;
    AwardSO record;
};

// Runs over the folder "Awards" in its delivered (file-name) order and stops at the first
// fault, one line:
//   <file>: field "<field>": <what is wrong>
// Refused, in the order the fields are declared:
// - id: not the next number of a gapless count from 0, since the claimed key is "Award" + id
//   (an id, once shipped, is never given to another award);
// - Name: empty or repeated; MainPic: not a plain relative path under content/;
// - MaxValues or RewardAmount below 1;
// - ItemId: neither -1 nor a regular recipe id 0..regularCount-1; -1 for a kind that measures
//   one recipe only; anything but -1 for a kind that ignores it (the row would hide for no
//   reason until that recipe bakes).
class AwardDefinitionCheck {
  public:
    AwardDefinitionCheck(const std::vector<AwardDefinitionFile>& awards, int regularCount);

    bool Ok() const { return error_.empty(); }
    // The first fault; empty when Ok.
    const std::string& Error() const { return error_; }

  private:
    std::string RecordFault(const AwardDefinitionFile& entry, int expectedId);
    std::string ItemFault(const AwardSO& record) const;

    std::string error_;
    int regularCount_;
    std::map<std::string, const std::string*> nameFiles_;
};
