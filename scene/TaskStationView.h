#pragma once

#include "frame/core/Template.h"

// The recipe station template: the panel of one recipe in the list, wired to its Task.
Template TaskStationTemplate();
