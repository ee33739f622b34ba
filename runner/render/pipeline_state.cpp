/*
 * Defines the renderer's shared state; the five matrices start as identity through a dynamic
 * initialiser.
 */
#include "runner/render/pipeline_state.h"

namespace {

TransformState IdentityTransforms() {
    TransformState state;
    for (zvMatrix& m : state.current) zvMatrix::SetIdentity(m);
    return state;
}

}  // namespace

PipelineState g_Pipeline;
TransformState g_Transforms = IdentityTransforms();
LightTable g_Lights;
