// The fast paths of zv_fast_paths.h the engine has no entry of its own for.
#include "runner/interface/zv_fast_paths.h"

#include "runner/sprite/sprite_runtime.h"

bool ZVVQL_sprite_delete(double index) {
    return Sprite_Delete(static_cast<int32_t>(index));
}
