// The drawing layer's small 3D interface over the transform matrices: the depth at which 2D
// drawing places its vertices, view and projection set-ups, the world transform with "set" and
// "add" operations, a stack of saved world transforms, and transforming a point by the world
// matrix. Angles are in degrees. Every change of the world or view matrix marks the transformed
// room extents stale.
#pragma once

#include <cstdint>

#include "runner/platform/matrix.h"

constexpr float kMaxDrawDepth = 16000.0f;
constexpr int32_t kTransformStackSize = 51;

struct Transform3D {
    float depth = 0.0f;  // -16000..16000
    zvMatrix stack[kTransformStackSize];
    int32_t stackTop = -1;
    bool projIsOrtho = true;
    float projNear = 1.0f;
    float projFar = 32000.0f;
    bool ignoreSpriteCull = false;  // sprites drawn without the visible-room test (CSprite::ms_ignoreCull)
};
extern Transform3D g_Transform3D;

float ClampDepth(float z);
void GR_3D_Set_Depth(float z);
void GR_3D_Projection_LookAt(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto,
                             float xup, float yup, float zup);
void GR_3D_Projection_LookAt_Ext(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto,
                                 float xup, float yup, float zup, float angle, float aspect, float znear,
                                 float zfar);
void GR_3D_Projection_Ortho(float x, float y, float w, float h, float angle);
void GR_3D_Projection_Perspective(float x, float y, float w, float h, float angle);
void GR_3D_Transform_Set_Identity();
void GR_3D_Transform_Set_Translation(float x, float y, float z);
void GR_3D_Transform_Set_Scaling(float x, float y, float z);
void GR_3D_Transform_Set_Rotation_X(float angle);
void GR_3D_Transform_Set_Rotation_Y(float angle);
void GR_3D_Transform_Set_Rotation_Z(float angle);
void GR_3D_Transform_Set_Rotation_Axis(float x, float y, float z, float angle);
void GR_3D_Transform_Add_Translation(float x, float y, float z);
void GR_3D_Transform_Add_Scaling(float x, float y, float z);
void GR_3D_Transform_Add_Rotation_X(float angle);
void GR_3D_Transform_Add_Rotation_Y(float angle);
void GR_3D_Transform_Add_Rotation_Z(float angle);
void GR_3D_Transform_Add_Rotation_Axis(float x, float y, float z, float angle);
void GR_3D_Transform_Stack_Clear();
bool GR_3D_Transform_Stack_Empty();
bool GR_3D_Transform_Stack_Push();
bool GR_3D_Transform_Stack_Pop();
bool GR_3D_Transform_Stack_Top();
bool GR_3D_Transform_Stack_Discard();
void GR_3D_TransformVertex(float& x, float& y, float& z);
void KF_GetMatrix(int32_t type);
// The view and projection of a room rectangle seen from above (the orthographic set-up without
// the ignore-cull switch); the device layer's view area uses it too.
void SetOrthoViewProjection(float x, float y, float w, float h, float angle);
