#pragma once

#include "frame/core/Behaviour.h"

// Marks an object as a panel of the layout; it has no behaviour of its own.
class Panel : public Behaviour {};
