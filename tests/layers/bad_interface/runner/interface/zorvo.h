#pragma once
#include "runner/core/rvalue.h"
#include "runner/interface/zv_pictures.h"
