/*
 * Sets the world, view and projection matrices held by Graphics, and keeps a stack of saved world
 * matrices. The projection calls build a view and, except for the plain look-at, a projection, and
 * record near, far and the kind of projection in g_Transform3D. The transform calls either replace
 * the world matrix or read it back, multiply and store it. Matrix writes go through SetWorld,
 * SetView or SetProjection, which also call DirtyRoomExtents, so new code should use them rather
 * than Graphics::SetMatrix.
 */
#include "runner/render/transform_3d.h"

#include <cmath>

#include "runner/render/device_record.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_targets.h"

Transform3D g_Transform3D;

namespace {

constexpr float kPi = 3.1415927f;
// With the eye at z = -16000 looking towards z = 0, near 1 and far 32000 cover world depths -15999
// to 16000, almost evenly around zero.
constexpr float kEyeDistance = -16000.0f;
constexpr float kOrthoFar = 32000.0f;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

zvMatrix World() {
    zvMatrix world;
    Graphics::GetMatrix(eMatrix_World, world.m);
    return world;
}

void SetWorld(const zvMatrix& world) {
    Graphics::SetMatrix(eMatrix_World, world.m);
    DirtyRoomExtents();
}

// The current world is the first factor and the new transform the second. Matrix products do not
// commute, so swapping them would change the result of mixed moves, turns and scalings.
void AddToWorld(const zvMatrix& transform) {
    zvMatrix result;
    zvMatrix::Multiply(result, World(), transform);
    SetWorld(result);
}

void SetView(const zvMatrix& view) {
    Graphics::SetMatrix(eMatrix_View, view.m);
    DirtyRoomExtents();
}

void SetProjection(const zvMatrix& projection) {
    Graphics::SetMatrix(eMatrix_Projection, projection.m);
    DirtyRoomExtents();
}

zvMatrix LookAt(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto, float xup, float yup,
                float zup) {
    zvMatrix view;
    zvMatrix::LookAtLH(view, {xfrom, yfrom, zfrom}, {xto, yto, zto}, {xup, yup, zup});
    return view;
}

// The look-at of a rectangle's centre from the given distance, turned by the angle.
zvMatrix CentredView(float x, float y, float w, float h, float angle, float eyeZ) {
    // For x 0, y 0, w 640, h 480 the view looks at (320, 240). Angle 0 gives the up vector (0, 1,
    // 0); angle 90 gives about (-1, 0, 0).
    float cx = x + w / 2.0f, cy = y + h / 2.0f;
    float a = Radians(-angle);
    return LookAt(cx, cy, eyeZ, cx, cy, 0.0f, std::sin(a), std::cos(a), 0.0f);
}

// The angle is negated here, whereas Rotation passes it on unchanged.
zvMatrix RotationAxis(float x, float y, float z, float angle) {
    zvMatrix m;
    zvVector3 axis{x, y, z};
    zvMatrix::CreateRotationAxis(m, axis, -angle);
    return m;
}

template <void (*Rotate)(zvMatrix&, float)>
zvMatrix Rotation(float angle) {
    zvMatrix m;
    Rotate(m, angle);
    return m;
}

}  // namespace

// Limits z to the range -kMaxDrawDepth to kMaxDrawDepth. A NaN fails both comparisons and is
// returned as it came.
float ClampDepth(float z) {
    if (z > kMaxDrawDepth) return kMaxDrawDepth;
    if (z < -kMaxDrawDepth) return -kMaxDrawDepth;
    return z;
}

void GR_3D_Set_Depth(float z) {
    g_Transform3D.depth = ClampDepth(z);
}

// Changes the view alone: the projection and the recorded near, far and cull flag stay as the last
// projection call left them.
void GR_3D_Projection_LookAt(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto,
                             float xup, float yup, float zup) {
    SetView(LookAt(xfrom, yfrom, zfrom, xto, yto, zto, xup, yup, zup));
}

void GR_3D_Projection_LookAt_Ext(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto,
                                 float xup, float yup, float zup, float angle, float aspect, float znear,
                                 float zfar) {
    SetView(LookAt(xfrom, yfrom, zfrom, xto, yto, zto, xup, yup, zup));
    g_Transform3D.projIsOrtho = false;
    g_Transform3D.projNear = znear;
    g_Transform3D.projFar = zfar;
    // Multiplies both the field of view and the aspect. A value of -1 negates the vertical scale,
    // while the horizontal one, vertical scale over aspect, keeps its sign: the picture flips top
    // to bottom only.
    auto orientation = static_cast<float>(g_RenderTargets.renderTargetActive);
    zvMatrix projection;
    zvMatrix::PerspectiveFovLH(projection, angle * kPi / 180.0f * orientation, aspect * orientation, znear,
                               zfar);
    SetProjection(projection);
    g_Transform3D.ignoreSpriteCull = false;
}

// Leaves ignoreSpriteCull untouched; GR_3D_Projection_Ortho is the variant that also sets it.
void SetOrthoViewProjection(float x, float y, float w, float h, float angle) {
    SetView(CentredView(x, y, w, h, angle, kEyeDistance));
    g_Transform3D.projIsOrtho = true;
    g_Transform3D.projNear = 1.0f;
    g_Transform3D.projFar = kOrthoFar;
    zvMatrix projection;
    // The height is negated: with h 480 and renderTargetActive 1 it is -480, which turns the y
    // axis over; -1 gives 480.
    zvMatrix::OrthoLH(projection, w, static_cast<float>(g_RenderTargets.renderTargetActive) * -h, 1.0f,
                      kOrthoFar);
    SetProjection(projection);
}

void GR_3D_Projection_Ortho(float x, float y, float w, float h, float angle) {
    SetOrthoViewProjection(x, y, w, h, angle);
    g_Transform3D.ignoreSpriteCull = true;
}

void GR_3D_Projection_Perspective(float x, float y, float w, float h, float angle) {
    // The eye stands w away from the z = 0 plane, matching the projection's near window of 1 by h
    // / w at distance 1. For 640 by 480 that window is 1 by 0.75, which grows to 640 by 480 at z =
    // 0, so the rectangle fills the view exactly.
    SetView(CentredView(x, y, w, h, angle, -w));
    g_Transform3D.projIsOrtho = false;
    g_Transform3D.projNear = 1.0f;
    g_Transform3D.projFar = kOrthoFar;
    zvMatrix projection;
    zvMatrix::PerspectiveLH(projection, 1.0f, static_cast<float>(g_RenderTargets.renderTargetActive) * h / w,
                            1.0f, kOrthoFar);
    SetProjection(projection);
    g_Transform3D.ignoreSpriteCull = false;
}

void GR_3D_Transform_Set_Identity() {
    zvMatrix m;
    zvMatrix::SetIdentity(m);
    SetWorld(m);
}

void GR_3D_Transform_Set_Translation(float x, float y, float z) {
    SetWorld(zvMatrix::Translation(x, y, z));
}

void GR_3D_Transform_Set_Scaling(float x, float y, float z) {
    SetWorld(zvMatrix::Scaling(x, y, z));
}

void GR_3D_Transform_Set_Rotation_X(float angle) {
    SetWorld(Rotation<zvMatrix::SetXRotation>(angle));
}

void GR_3D_Transform_Set_Rotation_Y(float angle) {
    SetWorld(Rotation<zvMatrix::SetYRotation>(angle));
}

void GR_3D_Transform_Set_Rotation_Z(float angle) {
    SetWorld(Rotation<zvMatrix::SetZRotation>(angle));
}

void GR_3D_Transform_Set_Rotation_Axis(float x, float y, float z, float angle) {
    SetWorld(RotationAxis(x, y, z, angle));
}

void GR_3D_Transform_Add_Translation(float x, float y, float z) {
    AddToWorld(zvMatrix::Translation(x, y, z));
}

void GR_3D_Transform_Add_Scaling(float x, float y, float z) {
    AddToWorld(zvMatrix::Scaling(x, y, z));
}

void GR_3D_Transform_Add_Rotation_X(float angle) {
    AddToWorld(Rotation<zvMatrix::SetXRotation>(angle));
}

void GR_3D_Transform_Add_Rotation_Y(float angle) {
    AddToWorld(Rotation<zvMatrix::SetYRotation>(angle));
}

void GR_3D_Transform_Add_Rotation_Z(float angle) {
    AddToWorld(Rotation<zvMatrix::SetZRotation>(angle));
}

void GR_3D_Transform_Add_Rotation_Axis(float x, float y, float z, float angle) {
    AddToWorld(RotationAxis(x, y, z, angle));
}

// Only the index is reset; the world matrix keeps its current value.
void GR_3D_Transform_Stack_Clear() {
    g_Transform3D.stackTop = -1;
}

bool GR_3D_Transform_Stack_Empty() {
    return g_Transform3D.stackTop < 0;
}

// stackTop is the index of the last saved matrix, -1 when empty. A full stack returns false and
// saves nothing, so the caller must not pair that push with a pop.
bool GR_3D_Transform_Stack_Push() {
    if (g_Transform3D.stackTop >= kTransformStackSize - 1) return false;
    ++g_Transform3D.stackTop;
    g_Transform3D.stack[g_Transform3D.stackTop] = World();
    return true;
}

bool GR_3D_Transform_Stack_Pop() {
    if (g_Transform3D.stackTop < 0) return false;
    SetWorld(g_Transform3D.stack[g_Transform3D.stackTop]);
    --g_Transform3D.stackTop;
    return true;
}

// Restores the saved matrix but keeps it on the stack, so it can be restored again; Pop also
// removes it, and Discard removes it without touching the world.
bool GR_3D_Transform_Stack_Top() {
    if (g_Transform3D.stackTop < 0) return false;
    SetWorld(g_Transform3D.stack[g_Transform3D.stackTop]);
    return true;
}

bool GR_3D_Transform_Stack_Discard() {
    if (g_Transform3D.stackTop < 0) return false;
    --g_Transform3D.stackTop;
    return true;
}

void GR_3D_TransformVertex(float& x, float& y, float& z) {
    zvMatrix w = World();
    const float* m = w.m;
    // Treats the point as a row vector with w = 1, the translation being in m[12] to m[14]; there
    // is no divide by w. A pure translation of (10, 0, 0) takes (1, 2, 3) to (11, 2, 3). The
    // results go to locals first because each sum needs the original x, y and z.
    float nx = x * m[0] + y * m[4] + z * m[8] + m[12];
    float ny = x * m[1] + y * m[5] + z * m[9] + m[13];
    float nz = x * m[2] + y * m[6] + z * m[10] + m[14];
    x = nx;
    y = ny;
    z = nz;
}

void KF_GetMatrix(int32_t) {}
