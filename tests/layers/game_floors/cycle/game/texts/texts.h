#pragma once

#include "game/pointer/pointer.h"
