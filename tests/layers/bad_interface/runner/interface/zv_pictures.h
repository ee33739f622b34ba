#pragma once
#include "runner/core/rvalue.h"
#include "runner/render/colours.h"
