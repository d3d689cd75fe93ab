/*
 * Gives each offer or question a number, stores its callback under that number and passes the
 * number to the page. The page's reply arrives through Answered, which reads the result out of the
 * page, has the page forget it and then runs the callback. Offers and questions share one counter,
 * so an id is found in one of the two maps at most.
 */
#include "platform/web/BrowserSaveCarrier.h"

#include <emscripten.h>

#include <string>

EM_JS(void, crumb_carrier_offer, (int id, const char* text, int asFile), {
    Module["crumb"]["carrier"]["offer"](id, UTF8ToString(text), asFile !== 0);
});
EM_JS(void, crumb_carrier_ask, (int id, int fromFile), { Module["crumb"]["carrier"]["ask"](id, fromFile !== 0); });
// 1 when the question was answered with a text (or the offer went through), else 0.
EM_JS(int, crumb_carrier_answer_ok, (int id), { return Module["crumb"]["carrier"]["answerOk"](id) ? 1 : 0; });
EM_JS(int, crumb_carrier_answer_text, (int id, char* buffer, int capacity), {
    const text = Module["crumb"]["carrier"]["answerText"](id);
    if (capacity > 0) {
        stringToUTF8(text, buffer, capacity);
    }
    return lengthBytesUTF8(text);
});
EM_JS(void, crumb_carrier_forget, (int id), { Module["crumb"]["carrier"]["forget"](id); });
EM_JS(int, crumb_carrier_keeping, (), { return Module["crumb"]["carrier"]["keeping"](); });
EM_JS(void, crumb_carrier_ask_to_keep, (), { Module["crumb"]["carrier"]["askToKeep"](); });

void BrowserSaveCarrier::Offer(const std::string& text, bool asFile, std::function<void(bool)> done) {
    const int id = nextId_++;
    // Stored before the page is called, so an answer arriving during that call would still find
    // its callback.
    offers_.emplace(id, std::move(done));
    crumb_carrier_offer(id, text.c_str(), asFile ? 1 : 0);
}

void BrowserSaveCarrier::Ask(bool fromFile, std::function<void(std::optional<std::string>)> answer) {
    const int id = nextId_++;
    questions_.emplace(id, std::move(answer));
    crumb_carrier_ask(id, fromFile ? 1 : 0);
}

void BrowserSaveCarrier::Answered(int id) {
    const bool ok = crumb_carrier_answer_ok(id) != 0;
    // extract removes the callback before it runs, so the callback may itself start another offer
    // or question.
    if (auto offer = offers_.extract(id)) {
        crumb_carrier_forget(id);
        offer.mapped()(ok);
        return;
    }
    auto question = questions_.extract(id);
    if (!question) {
        crumb_carrier_forget(id);
        return;
    }
    // Stays empty when the page reports failure, which keeps that case apart from an answer that
    // is an empty text.
    std::optional<std::string> text;
    if (ok) {
        // The first call only measures. For 3 bytes the second call gets a capacity of 4, and the
        // terminator lands on the string's own.
        text.emplace(static_cast<std::size_t>(crumb_carrier_answer_text(id, nullptr, 0)), '\0');
        crumb_carrier_answer_text(id, text->data(), static_cast<int>(text->size()) + 1);
    }
    crumb_carrier_forget(id);
    question.mapped()(std::move(text));
}

SaveKeeping BrowserSaveCarrier::Keeping() const {
    switch (crumb_carrier_keeping()) {
    case 1: return SaveKeeping::Kept;
    case 2: return SaveKeeping::MayBeCleared;
    default: return SaveKeeping::Unknown;
    }
}

void BrowserSaveCarrier::AskToKeep() { crumb_carrier_ask_to_keep(); }
