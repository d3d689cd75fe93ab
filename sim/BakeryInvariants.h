#pragma once
// What must hold of a bakery at any moment of play, and the part of its state that a save and a
// reload must bring back as it was. Read inside the running scene.

#include <cstdint>
#include <string>
#include <vector>

class BakeryInvariants {
public:
    // The state a reload must keep: balances, every station's progress and staff, the trays,
    // the cases and the shell's counts, as one comparable text.
    static std::string Digest();

    // The broken rules of the bakery now, one line each (none when all hold). Counts that only
    // ever grow are compared with the last check's, within one store's life (a sale of the store
    // empties the trays and cases).
    std::vector<std::string> Check();

private:
    struct Counts {
        int prestiges = 0;
        int punchClock = 0;
        int trays = 0;
        int cases = 0;
        std::int64_t gameClock = 0;
    };
    static Counts Read();

    bool checked_ = false;
    Counts last_;
};
