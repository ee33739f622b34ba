#pragma once
#include "runner/render/textures.h"
