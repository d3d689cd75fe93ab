#pragma once
// The lost-connection popup, on the top object of its template: trusted time, or the remote
// configuration that opens the version gate, could not be fetched. The player asks again, or goes
// on without the time away being processed.

#include "frame/core/Behaviour.h"

class ConnectionErrorPopup : public Behaviour {
public:
    // Asks again (SaveMgr::RetryConnection), then the popup closes; a new failure opens a new one.
    void Retry();
    // The loading overlay goes, the random generator is seeded as after a time check, and the
    // game runs on without the time away.
    void Continue();
};
