// The bounding box of an instance. Minimal form: the box of the point at the instance's
// position; the bounding-box and collision-test code replaces it with the sprite's or mask's
// box under the instance's transform.
#include "runner/object/instance.h"

void CInstance::Compute_BoundingBox() {
    i_bbox = {i_x, i_y, i_x, i_y};
    m_Instflags &= ~INSTANCE_BBOX_DIRTY;
}
