#pragma once

#include "frame/services/SaveCarrier.h"

#include <utility>
#include <vector>

// Keeps what the game offered and answers each question with the text a test gave it.
class RecordingSaveCarrier : public SaveCarrier {
public:
    void Offer(const std::string& text, bool asFile, std::function<void(bool)> done) override {
        offered.push_back({text, asFile});
        done(true);
    }
    void Ask(bool, std::function<void(std::optional<std::string>)> answer) override {
        answer(std::exchange(nextAnswer, std::nullopt));
    }
    SaveKeeping Keeping() const override { return keeping; }
    void AskToKeep() override { keeping = SaveKeeping::Kept; }

    struct Offered {
        std::string text;
        bool asFile;
    };
    std::vector<Offered> offered;
    std::optional<std::string> nextAnswer;
    SaveKeeping keeping = SaveKeeping::MayBeCleared;
};
