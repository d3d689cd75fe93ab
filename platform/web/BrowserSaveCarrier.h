#pragma once

#include "frame/services/SaveCarrier.h"

#include <map>

// The save carried through the page (web/carrier.js): the clipboard, a downloaded file or a picked
// one, and the browser's persistent storage. Each question has an id; the page answers it through
// crumb_carrier_answered, and Answered hands the answer to whoever asked.
class BrowserSaveCarrier : public SaveCarrier {
public:
    void Offer(const std::string& text, bool asFile, std::function<void(bool)> done) override;
    void Ask(bool fromFile, std::function<void(std::optional<std::string>)> answer) override;
    SaveKeeping Keeping() const override;
    void AskToKeep() override;

    // The page has answered question `id`; an id not asked (or answered already) is ignored.
    void Answered(int id);

private:
    int nextId_ = 1;
    std::map<int, std::function<void(bool)>> offers_;
    std::map<int, std::function<void(std::optional<std::string>)>> questions_;
};
