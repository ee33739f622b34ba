#pragma once
#include "runner/render/colours.h"
