#include "runner/render/textures.h"

#include "runner/render/colours.h"
#include "runner/render/vertex_batch.h"
