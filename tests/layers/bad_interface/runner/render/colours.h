#pragma once
#include "runner/render/vertex_batch.h"
