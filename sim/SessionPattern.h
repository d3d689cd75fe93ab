#pragma once
// The pattern of play and absence of a simulated player: a list of (play, away) pairs written
// "PLAY/AWAY,PLAY/AWAY", each a number with a unit s, m, h or d ("2h/30m,20m/8h"), repeated from
// the start once used up. An empty pattern is play without a break.

#include <optional>
#include <string>
#include <vector>

class SessionPattern {
public:
    struct Session {
        double playSeconds = 0;
        double awaySeconds = 0;
    };

    // The pattern of that text; none when any part does not read (the message says which).
    static std::optional<SessionPattern> Parse(const std::string& text, std::string& error);
    // "90m" is 5400 seconds; none for a missing or unknown unit, or a value not above 0.
    static std::optional<double> ParseDuration(const std::string& text);

    bool continuous() const { return sessions_.empty(); }
    // The n-th session, counting on around the pattern.
    const Session& At(std::size_t n) const { return sessions_[n % sessions_.size()]; }

private:
    std::vector<Session> sessions_;
};
