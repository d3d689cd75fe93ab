#pragma once

#include "frame/view/Color.h"

#include <cstdint>
#include <string>

// The JSON text of one batch of view operations, written operation by operation:
// Open("t", id), then its arguments, then Close(). Finish() gives the whole array.
class ViewBatch {
public:
    void Open(const char* op, std::uint32_t id);
    void Close() { out_ += ']'; }
    // Fixed point, at most four decimals (or `decimals`, up to eight); a non-finite value is
    // written as 0.
    void Number(double value, int decimals = 4);
    void Flag(bool value) { out_ += value ? ",1" : ",0"; }
    void String(const std::string& text);
    // [r, g, b, a], at most three decimals each.
    void Colour(const Color& color);
    void Null() { out_ += ",null"; }
    std::string Finish();

private:
    std::string out_;
    bool first_ = true;
};
