// The fights stand above the utilities and include them.
#pragma once

#include "game/texts/texts.h"
#include "game/utilities/utilities.h"
