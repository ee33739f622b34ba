#pragma once

#include "game/drawing/drawing.h"
