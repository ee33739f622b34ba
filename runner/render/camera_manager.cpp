/*
 * Keeps the cameras that decide which part of a room is drawn, and turns each one's view rectangle
 * and angle into view and projection matrices. In a typical frame CameraUpdate runs the update
 * script or follows the target, then ApplyMatrices hands the matrices and the visible area to the
 * graphics state. Matrix changes go through UpdateDerived, which keeps the product, the inverses
 * and the 2D flag in step. The manager's slot table owns its cameras; the active pointer and the
 * room list only borrow them, so removing a camera has to clear those too. The table can be saved
 * and loaded, and a small separate cache reuses matrices already built for 2D views.
 */
#include "runner/render/camera_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/method_call.h"
#include "runner/core/runner_state.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/perf_statistics.h"
#include "runner/render/render_targets.h"

// Every hook may be null. Code here tests a hook before calling it and carries on without the
// answer, so the cameras also work with no room or script system attached.
CameraHooks g_CameraHooks;
CCameraManager g_CM;
CameraManagerState g_CameraManager;

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoPi = 6.2831855f;

RValue Number(double value) {
    RValue v;
    v.val = value;
    v.flags = 0;
    v.kind = VALUE_NUMBER;
    return v;
}

bool IsNumberKind(uint32_t kind) {
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

bool IsMethod(const RValue& value) {
    return value.Kind() == VALUE_STRUCT && value.pObj != nullptr &&
           value.pObj->m_kind == OBJECT_KIND_SCRIPTREF;
}

// The script index held by a numeric value, or -1 for none. Fractions are cut off (3.9 gives 3); a
// NaN or a number outside the int32 range fails the comparison and gives -1, which keeps the cast
// defined.
int32_t ScriptIndexOf(const RValue& value) {
    if (!IsNumberKind(value.Kind())) return -1;
    double v = value.Kind() == VALUE_INT32   ? value.val32
               : value.Kind() == VALUE_INT64 ? static_cast<double>(value.val64)
                                             : value.val;
    return v > -2147483648.0 && v < 2147483648.0 ? static_cast<int32_t>(v) : -1;
}

zvMatrix Identity() {
    zvMatrix m;
    zvMatrix::SetIdentity(m);
    return m;
}

}  // namespace

// --- Collector proxy ---

Camera_GCProxy::Camera_GCProxy(CCamera* camera) : ZVObjectBase(0, VALUE_UNSET), m_pCamera(camera) {
    TakeSlot();
    m_kind = OBJECT_KIND_CONTAINER;
    AddGlobalObject(this);
}

Camera_GCProxy::~Camera_GCProxy() = default;

// The script values live in the camera, which is no collector object itself, so the proxy reports
// them on its behalf. After Detach the camera pointer is null and there is nothing more to report.
bool Camera_GCProxy::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    if (m_pCamera != nullptr) {
        AddGCRefRValue(&m_pCamera->m_beginScript, this);
        AddGCRefRValue(&m_pCamera->m_endScript, this);
        AddGCRefRValue(&m_pCamera->m_updateScript, this);
    }
    return true;
}

// The proxy deletes itself here, so it must come from new and must not be touched by the caller
// afterwards. ThreadFree does the same with a collector context.
void Camera_GCProxy::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void Camera_GCProxy::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

// Cuts the link to a camera that is going away. The proxy is not deleted here: it only stops being
// a global object, and its memory goes later through Free or ThreadFree.
void Camera_GCProxy::Detach() {
    m_pCamera = nullptr;
    RemoveGlobalObject(this);
}

// --- The camera ---

CCamera::CCamera()
    : m_projection(Identity()),
      m_view(Identity()),
      m_viewProjection(Identity()),
      m_invProjection(Identity()),
      m_invView(Identity()),
      m_invViewProjection(Identity()),
      m_beginScript(Number(-1)),
      m_endScript(Number(-1)),
      m_updateScript(Number(-1)) {}

CCamera::~CCamera() {
    ReleaseScripts();
}

// The proxy is detached first so that it can no longer reach values about to be freed. Resetting
// the slots to -1 afterwards makes a second call harmless and reads as "no script" in
// ExecuteScript.
void CCamera::ReleaseScripts() {
    if (m_pProxy != nullptr) {
        m_pProxy->Detach();
        m_pProxy = nullptr;
    }
    FREE_RValue(&m_beginScript);
    FREE_RValue(&m_endScript);
    FREE_RValue(&m_updateScript);
    m_beginScript = m_endScript = m_updateScript = Number(-1);
}

// Has to run after each change to m_view or m_projection, since ApplyMatrices works from the
// inverses. The view comes first in the product because points are row vectors: world to view to
// clip space.
void CCamera::UpdateDerived() {
    zvMatrix::Multiply(m_viewProjection, m_view, m_projection);
    m_invProjection = m_projection;
    m_invProjection.Invert();
    m_invView = m_view;
    m_invView.Invert();
    m_invViewProjection = m_viewProjection;
    m_invViewProjection.Invert();
    const float* p = m_projection.m;
    const float* v = m_view.m;
    // Flat means that the projection neither mixes axes nor divides by depth (element 11), and
    // that world x and y do not affect view depth (view elements 2 and 6). Rotation about z keeps
    // a camera 2D.
    m_is2D = p[1] == 0 && p[2] == 0 && p[4] == 0 && p[6] == 0 && p[8] == 0 && p[9] == 0 && p[11] == 0 &&
             v[2] == 0 && v[6] == 0;
}

// The view rectangle and angle are not worked back from the matrix, and m_viewDirty stays as it
// was: a rebuild still pending replaces this matrix at the next ApplyMatrices or CameraUpdate.
void CCamera::SetViewMat(const zvMatrix& m) {
    m_view = m;
    UpdateDerived();
}

void CCamera::SetProjMat(const zvMatrix& m) {
    m_projection = m;
    UpdateDerived();
}

// The current projection chooses the kind of rebuild: element 11 is nonzero for a perspective
// projection, so a camera given one stays 3D, while a new camera, starting from identity, gets an
// orthographic view.
void CCamera::BuildView() {
    float cx = m_viewX + m_viewWidth / 2.0f, cy = m_viewY + m_viewHeight / 2.0f;
    if (m_projection.m[11] != 0.0f) {
        Build3DView(cx, cy);
    } else {
        Build2DView(cx, cy);
    }
}

void CCamera::Build2DView(float cx, float cy) {
    float t = m_angle * -kDegToRad;
    // The eye sits 16000 in front of the plane z = 0 and the projection covers 0 to 32000 from it,
    // so world depths from -16000 to 16000 are visible. The angle is applied by tilting the up
    // vector.
    zvVector3 eye{cx, cy, -16000.0f}, at{cx, cy, 0.0f}, up{std::sin(t), std::cos(t), 0.0f};
    zvMatrix view, projection;
    zvMatrix::LookAtLH(view, eye, at, up);
    zvMatrix::OrthoLH(projection, m_viewWidth, m_viewHeight, 0.0f, 32000.0f);
    m_view = view;
    m_projection = projection;
    UpdateDerived();
    m_viewDirty = false;
}

void CCamera::Build3DView(float cx, float cy) {
    float t = m_angle * -kDegToRad;
    // The eye stands one view width away from the plane z = 0. With a projection 1 wide at near
    // distance 1, the width seen on that plane is then exactly the view width.
    zvVector3 eye{cx, cy, -m_viewWidth}, at{cx, cy, 0.0f}, up{std::sin(t), std::cos(t), 0.0f};
    zvMatrix view, projection;
    zvMatrix::LookAtLH(view, eye, at, up);
    // This is a height for a width of 1, negative to flip y. A 640 by 360 view gives -0.5625,
    // which at distance 640 spans 360 on the plane z = 0. A zero width gives 0 instead of a
    // division by zero.
    float aspect = m_viewWidth != 0.0f ? -(m_viewHeight / m_viewWidth) : 0.0f;
    zvMatrix::PerspectiveLH(projection, 1.0f, aspect, 1.0f, 32000.0f);
    m_view = view;
    m_projection = projection;
    UpdateDerived();
    m_viewDirty = false;
}

// Rebuilds a dirty view, publishes the visible area in g_DeviceState and through SetViewExtents,
// then sets the matrices. The area of a 2D camera is read back from the matrices rather than from
// the view fields, so it also holds for matrices set directly.
void CCamera::ApplyMatrices() {
    if (m_viewDirty) BuildView();
    if (m_projection.m[11] == 0.0f) {
        const float* M = m_invViewProjection.m;
        // Clip space runs from -1 to 1, so a row of the inverse is the world vector of half the
        // view. For an orthographic width of 640 the first row has length 320, and doubling it
        // gives 640 back at any rotation.
        float row0 = std::sqrt(M[0] * M[0] + M[1] * M[1] + M[2] * M[2]);
        float row1 = std::sqrt(M[4] * M[4] + M[5] * M[5] + M[6] * M[6]);
        float width = 2.0f * row0, height = 2.0f * row1;
        // The translation of the inverse view is the eye position, which is the centre of the
        // view. Half the size is taken off to reach the corner: centre 320, 180 with size 640 by
        // 360 gives 0, 0.
        float x = m_invView.m[12] - width / 2.0f, y = m_invView.m[13] - height / 2.0f;
        // Rounding can push the quotient just past 1, where acos would return NaN, hence the
        // clamp. A degenerate matrix with a zero row counts as unrotated.
        float cosine = row1 != 0.0f ? std::clamp(M[5] / row1, -1.0f, 1.0f) : 1.0f;
        float angle = std::acos(cosine);
        // acos covers only half a turn; the sign of M[4] tells which half the view is in, and the
        // result lies between 0 and 360 degrees.
        if (M[4] < 0.0f) angle = kTwoPi - angle;
        angle = angle / kTwoPi * 360.0f;
        g_DeviceState.viewAreaX = x;
        g_DeviceState.viewAreaY = y;
        g_DeviceState.viewAreaW = width;
        g_DeviceState.viewAreaH = height;
        g_DeviceState.viewAreaA = angle;
        SetViewExtents(x, y, width, height, angle);
    } else {
        // A perspective view has no single visible rectangle, so the whole room is published as
        // the area, or 1 by 1 when no room size is available.
        int32_t w = 1, h = 1;
        if (g_CameraHooks.roomSize == nullptr || !g_CameraHooks.roomSize(w, h)) w = h = 1;
        g_DeviceState.viewAreaX = g_DeviceState.viewAreaY = 0.0f;
        g_DeviceState.viewAreaW = static_cast<float>(w);
        g_DeviceState.viewAreaH = static_cast<float>(h);
        g_DeviceState.viewAreaA = 0.0f;
        SetViewExtents(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f);
    }
    // The flip is made on a copy, so m_projection and the inverses derived from it keep their own
    // orientation and repeated calls do not flip back and forth. Negating elements 1, 5, 9 and 13
    // negates clip-space y.
    zvMatrix projection = m_projection;
    if (g_RenderTargets.renderTargetActive != -1) {
        // Drawing to the window flips y.
        for (int row = 0; row < 4; ++row) projection.m[row * 4 + 1] = -projection.m[row * 4 + 1];
    }
    Graphics::SetMatrices(nullptr, m_view.m, projection.m);
}

void CCamera::ValidateValidScriptValue(const RValue& value, const char* name) {
    if (IsNumberKind(value.Kind()) || IsMethod(value)) return;
    ZVError("%s :: invalid script reference", name);
}

// The proxy is created when the first method is stored; cameras with numeric scripts do without
// one. It has to exist before the copy, which is made with the proxy as the current context.
void CCamera::StoreScript(RValue& slot, const RValue& value, const char* builtin) {
    ValidateValidScriptValue(value, builtin);
    if (IsMethod(value) && m_pProxy == nullptr) m_pProxy = new Camera_GCProxy(this);
    ZVContextScope scope(m_pProxy);
    FREE_RValue(&slot);
    COPY_RValue(&slot, &value);
}

void CCamera::SetBeginScript(const RValue& value, const char* builtin) {
    StoreScript(m_beginScript, value, builtin);
}
void CCamera::SetEndScript(const RValue& value, const char* builtin) {
    StoreScript(m_endScript, value, builtin);
}
void CCamera::SetUpdateScript(const RValue& value, const char* builtin) {
    StoreScript(m_updateScript, value, builtin);
}

// Runs a script with the room's dummy instance as self and other, and with the camera's id as the
// running event's object, restored afterwards. The result tells whether the value names a script,
// not whether it ran: an index other than -1 counts as taken even without an instance or a hook.
bool CCamera::ExecuteScript(const RValue& value) {
    int32_t savedObject = g_RunningEvent.objectIndex;
    g_RunningEvent.objectIndex = m_id;
    bool taken = false;
    RValue result = Number(0);
    ZVObjectBase* dummy = g_CM.DummyInstance();
    if (IsMethod(value)) {
        Call_RValue(dummy, &result, &value, 0, nullptr);
        taken = true;
    } else {
        int32_t index = ScriptIndexOf(value);
        if (index != -1) {
            if (dummy != nullptr && g_CameraHooks.performScript != nullptr)
                g_CameraHooks.performScript(index, dummy, dummy, &result);
            taken = true;
        }
    }
    FREE_RValue(&result);
    g_RunningEvent.objectIndex = savedObject;
    return taken;
}

void CCamera::Begin() {
    ExecuteScript(m_beginScript);
}

void CCamera::End() {
    ExecuteScript(m_endScript);
}

// An update script takes the place of the built-in following, which runs only when no script is
// set and the target is not negative. Without a position for the target the camera stays where it
// is.
void CCamera::CameraUpdate() {
    if (!ExecuteScript(m_updateScript) && m_target >= 0) {
        float px = 0, py = 0;
        if (g_CameraHooks.targetPosition != nullptr && g_CameraHooks.targetPosition(m_target, px, py)) {
            float W = m_viewWidth, H = m_viewHeight, X = m_viewX, Y = m_viewY;
            // Moves one axis just far enough to keep the target a border away from both edges.
            // With size 640, border 100 and the view at 0, a target at 600 gives 600 + 100 - 640 =
            // 60, and one at 300 leaves the view alone. Borders that meet or overlap centre the
            // target.
            auto follow = [](float p, float border, float size, float at) {
                if (2.0f * border >= size) return p - size / 2.0f;
                if (at > p - border) return p - border;
                if (p + border > at + size) return p + border - size;
                return at;
            };
            float nx = follow(px, m_borderX, W, X), ny = follow(py, m_borderY, H, Y);
            nx = std::max(nx, 0.0f);
            ny = std::max(ny, 0.0f);
            int32_t rw = 0, rh = 0;
            // The far edge is checked after the near one and so wins: a 640 wide view in a 320
            // wide room ends up at 320 - 640 = -320.
            if (g_CameraHooks.roomSize != nullptr && g_CameraHooks.roomSize(rw, rh)) {
                if (nx + W > static_cast<float>(rw)) nx = static_cast<float>(rw) - W;
                if (ny + H > static_cast<float>(rh)) ny = static_cast<float>(rh) - H;
            }
            // Limits the step of one update; a negative speed means no limit. With speed 5, a view
            // at 0 that wants 60 goes to 5. It comes after the room limits, so the view approaches
            // the limited position gradually.
            auto limit = [](float wanted, float at, float speed) {
                if (speed < 0.0f) return wanted;
                if (wanted < at && at - wanted > speed) return at - speed;
                if (wanted > at && wanted - at > speed) return at + speed;
                return wanted;
            };
            nx = limit(nx, X, m_speedX);
            ny = limit(ny, Y, m_speedY);
            m_viewX = nx;
            m_viewY = ny;
            if (m_projection.m[11] != 0.0f) {
                Build3DView(nx + W / 2.0f, ny + H / 2.0f);
            } else {
                Build2DView(nx + W / 2.0f, ny + H / 2.0f);
            }
        }
    }
    // Catches changes made by the update script, or pending on a camera that follows nothing.
    if (m_viewDirty) BuildView();
}

// Takes over only the matrices, the 2D flag, the view rectangle and the angle. Id, scripts,
// target, borders and speeds stay the receiver's own, which lets the 2D cache be copied into a
// live camera.
void CCamera::CopyFrom(const CCamera& other) {
    m_projection = other.m_projection;
    m_view = other.m_view;
    m_viewProjection = other.m_viewProjection;
    m_invProjection = other.m_invProjection;
    m_invView = other.m_invView;
    m_invViewProjection = other.m_invViewProjection;
    m_is2D = other.m_is2D;
    m_viewX = other.m_viewX;
    m_viewY = other.m_viewY;
    m_viewWidth = other.m_viewWidth;
    m_viewHeight = other.m_viewHeight;
    m_angle = other.m_angle;
}

// --- The manager ---

CCameraManager::CCameraManager() {
    // One slot at the start, because FreeSlot grows by doubling and would never get past zero.
    Grow(1);
}

CCameraManager::~CCameraManager() {
    for (int32_t i = 0; i < m_capacity; ++i) delete m_pSlots[i];
    delete[] m_pSlots;
    m_pSlots = nullptr;
}

// Moves the pointers, not the cameras, so camera pointers held elsewhere remain valid. The
// trailing parentheses set the new slots to null, which marks them free.
void CCameraManager::Grow(int32_t capacity) {
    auto** slots = new CCamera*[static_cast<size_t>(capacity)]();
    for (int32_t i = 0; i < m_capacity && i < capacity; ++i) slots[i] = m_pSlots[i];
    delete[] m_pSlots;
    m_pSlots = slots;
    m_capacity = capacity;
}

int32_t CCameraManager::FreeSlot() {
    for (int32_t i = std::max(m_searchStart, 0); i < m_capacity; ++i)
        if (m_pSlots[i] == nullptr) return i;
    // When no slot is free, the old capacity is the index of the first new one: a full table of 4
    // grows to 8 and slot 4 is returned.
    int32_t slot = m_capacity;
    Grow(m_capacity * 2);
    return slot;
}

// The manager owns the new camera, and its id is its slot index. It is also remembered as the last
// one found, since callers tend to look it up next.
CCamera* CCameraManager::CreateCamera() {
    auto* camera = new CCamera();
    int32_t slot = FreeSlot();
    m_pSlots[slot] = camera;
    camera->SetID(slot);
    m_cachedIndex = slot;
    return camera;
}

// Tries the last slot found, then the short room list, and only then scans the table. The room
// list is trusted for this lookup, so it must not hold deleted cameras; Forget takes care of that.
CCamera* CCameraManager::GetCamera(int32_t id) {
    if (m_cachedIndex >= 0 && m_cachedIndex < m_capacity && m_pSlots[m_cachedIndex] != nullptr &&
        m_pSlots[m_cachedIndex]->GetID() == id)
        return m_pSlots[m_cachedIndex];
    for (CCamera* camera : m_roomCameras)
        if (camera != nullptr && camera->GetID() == id) return camera;
    if (id == -1) return nullptr;
    int32_t slot = FindCameraInList(id);
    return slot >= 0 ? m_pSlots[slot] : nullptr;
}

int32_t CCameraManager::FindCameraInList(int32_t id) {
    if (id == -1) return -1;
    if (m_cachedIndex >= 0 && m_cachedIndex < m_capacity && m_pSlots[m_cachedIndex] != nullptr &&
        m_pSlots[m_cachedIndex]->GetID() == id)
        return m_cachedIndex;
    for (int32_t i = 0; i < m_capacity; ++i) {
        if (m_pSlots[i] != nullptr && m_pSlots[i]->GetID() == id) {
            m_cachedIndex = i;
            return i;
        }
    }
    return -1;
}

// The order matters: borrowed pointers are cleared while the camera still exists, and the slot is
// emptied before the room list is rebuilt, because the rebuild reads the id of each camera in the
// table.
void CCameraManager::DestroyCamera(int32_t id) {
    int32_t slot = FindCameraInList(id);
    if (slot < 0) return;
    CCamera* camera = m_pSlots[slot];
    Forget(camera);
    delete camera;
    m_pSlots[slot] = nullptr;
    if (m_cachedIndex == slot) m_cachedIndex = -1;
    BuildRoomCameraList();
}

// Clears the borrowed pointers only. The slot and the cached index remain the caller's job.
void CCameraManager::Forget(const CCamera* camera) {
    if (m_pActiveCamera == camera) m_pActiveCamera = nullptr;
    // Without a room the list is not rebuilt: no entry may keep the camera.
    for (CCamera*& entry : m_roomCameras)
        if (entry == camera) entry = nullptr;
}

// Files a camera under a given id, or in a free slot for -1. The table takes ownership, and a
// different camera already in that slot is deleted; filing the same camera again leaves it alive.
void CCameraManager::AddCameraToList(CCamera* camera, int32_t id) {
    if (camera == nullptr) return;
    if (id == -1) {
        int32_t slot = FreeSlot();
        m_pSlots[slot] = camera;
        camera->SetID(slot);
        m_cachedIndex = slot;
        return;
    }
    if (id >= m_capacity && id >= 0) {
        // Doubles when that is enough, otherwise leaves 16 slots from the id on: with capacity 4,
        // id 5 gives 8 and id 100 gives 116. The 64-bit sums cannot overflow before the limit
        // check.
        int64_t capacity = id < 2 * int64_t{m_capacity} ? 2 * int64_t{m_capacity} : int64_t{id} + 16;
        if (capacity > INT32_MAX) return;
        Grow(static_cast<int32_t>(capacity));
    }
    if (id < 0 || id >= m_capacity) return;
    if (m_pSlots[id] != nullptr && m_pSlots[id] != camera) {
        Forget(m_pSlots[id]);
        delete m_pSlots[id];
    }
    m_pSlots[id] = camera;
    camera->SetID(id);
    m_cachedIndex = id;
}

// Expects at least nine integers: x, y, width, height, the two borders, the two speeds and the
// target instance. The matrices are built at once, so the camera is usable on return.
CCamera* CCameraManager::CreateCameraFromView(const int32_t* view) {
    if (view == nullptr) return nullptr;
    CCamera* camera = CreateCamera();
    camera->SetViewX(static_cast<float>(view[0]));
    camera->SetViewY(static_cast<float>(view[1]));
    camera->SetViewWidth(static_cast<float>(view[2]));
    camera->SetViewHeight(static_cast<float>(view[3]));
    camera->SetViewBorderX(static_cast<float>(view[4]));
    camera->SetViewBorderY(static_cast<float>(view[5]));
    camera->SetViewSpeedX(static_cast<float>(view[6]));
    camera->SetViewSpeedY(static_cast<float>(view[7]));
    camera->SetViewAngle(0.0f);
    camera->SetTargetInstance(view[8]);
    camera->Build2DView(camera->GetViewX() + camera->GetViewWidth() / 2.0f,
                        camera->GetViewY() + camera->GetViewHeight() / 2.0f);
    return camera;
}

// Scripts go through the setters so that a method gets a proxy belonging to the clone. The source
// pointer survives CreateCamera, even when the table grows. The clone is marked for removal in
// EndRoom unless the source's keep flag is set.
CCamera* CCameraManager::CloneCamera(int32_t id) {
    CCamera* source = GetCamera(id);
    if (source == nullptr) return nullptr;
    CCamera* camera = CreateCamera();
    camera->m_viewX = source->m_viewX;
    camera->m_viewY = source->m_viewY;
    camera->m_viewWidth = source->m_viewWidth;
    camera->m_viewHeight = source->m_viewHeight;
    camera->m_speedX = source->m_speedX;
    camera->m_speedY = source->m_speedY;
    camera->m_borderX = source->m_borderX;
    camera->m_borderY = source->m_borderY;
    camera->m_angle = source->m_angle;
    camera->m_target = source->m_target;
    camera->SetBeginScript(source->m_beginScript);
    camera->SetEndScript(source->m_endScript);
    camera->SetUpdateScript(source->m_updateScript);
    camera->SetViewMat(source->m_view);
    camera->SetProjMat(source->m_projection);
    camera->m_roomClone = true;
    camera->m_keepAtRoomEnd = source->m_keepAtRoomEnd;
    return camera;
}

// Entry 0 is the default camera and entry n + 1 that of view n. The first call only probes for a
// room; without one the list stays as it is.
void CCameraManager::BuildRoomCameraList() {
    int32_t probe = -1;
    if (g_CameraHooks.roomViewCamera == nullptr || !g_CameraHooks.roomViewCamera(0, probe)) return;
    // Scans the table directly, since GetCamera would consult the very list being rebuilt.
    auto find = [this](int32_t id) -> CCamera* {
        if (id == -1) return nullptr;
        for (int32_t i = 0; i < m_capacity; ++i)
            if (m_pSlots[i] != nullptr && m_pSlots[i]->GetID() == id) return m_pSlots[i];
        return nullptr;
    };
    m_roomCameras[0] = find(g_CameraManager.defaultCameraID);
    for (int32_t view = 0; view < kRoomCameraSlots - 1; ++view) {
        int32_t id = -1;
        g_CameraHooks.roomViewCamera(view, id);
        m_roomCameras[view + 1] = find(id);
    }
}

void CCameraManager::StartRoom() {
    if (m_pDummyInstance == nullptr && g_CameraHooks.createDummy != nullptr)
        m_pDummyInstance = g_CameraHooks.createDummy();
    BuildRoomCameraList();
}

// Deletes the script instance and those room clones not marked to be kept; cameras made in other
// ways stay in the table for the next room.
void CCameraManager::EndRoom() {
    if (m_pDummyInstance != nullptr && g_CameraHooks.deleteDummy != nullptr)
        g_CameraHooks.deleteDummy(m_pDummyInstance);
    m_pDummyInstance = nullptr;
    for (int32_t i = std::max(m_searchStart, 0); i < m_capacity; ++i) {
        CCamera* camera = m_pSlots[i];
        if (camera == nullptr || !camera->m_roomClone || camera->m_keepAtRoomEnd) continue;
        Forget(camera);
        delete camera;
        m_pSlots[i] = nullptr;
        if (m_cachedIndex == i) m_cachedIndex = -1;
    }
    std::fill(std::begin(m_roomCameras), std::end(m_roomCameras), nullptr);
}

// Removes every camera, the default one included, but keeps the table's capacity. defaultCameraID
// is not changed.
void CCameraManager::Clean() {
    for (int32_t i = 0; i < m_capacity; ++i) {
        delete m_pSlots[i];
        m_pSlots[i] = nullptr;
    }
    m_pActiveCamera = nullptr;
    // A room's script instance goes with the cameras (a load while a room runs would leak it).
    if (m_pDummyInstance != nullptr && g_CameraHooks.deleteDummy != nullptr)
        g_CameraHooks.deleteDummy(m_pDummyInstance);
    m_pDummyInstance = nullptr;
    m_cachedIndex = -1;
    std::fill(std::begin(m_roomCameras), std::end(m_roomCameras), nullptr);
}

namespace {

void WriteS32(IBuffer* buffer, int32_t value) {
    RValue v = Number(value);
    buffer->Write(eBuffer_S32, &v);
}
void WriteF32(IBuffer* buffer, float value) {
    RValue v = Number(value);
    buffer->Write(eBuffer_F32, &v);
}

// A cursor over the camera block that checks every read against the bytes remaining.
class BlockReader {
public:
    explicit BlockReader(IBuffer* buffer) : m_buffer(buffer) {}
    bool ok() const { return m_ok; }
    // Failure is sticky: after one bad read the following ones return 0 without touching the
    // buffer, so a caller can read a whole record and check ok() once.
    int32_t S32() {
        double v = Read(eBuffer_S32);
        return m_ok ? static_cast<int32_t>(v) : 0;
    }
    float F32() { return static_cast<float>(Read(eBuffer_F32)); }

private:
    double Read(eBuffer_Type type) {
        if (!m_ok) return 0;
        if (m_buffer->m_Size - m_buffer->m_Tell < 4) {
            m_ok = false;
            return 0;
        }
        RValue v = Number(0);
        if (m_buffer->Read(type, &v) != BUFFER_OK) m_ok = false;
        double value = v.Kind() == VALUE_INT32 ? static_cast<double>(v.val32) : v.val;
        FREE_RValue(&v);
        // NaN and infinity count as damage, so they cannot reach a camera's matrices.
        if (!std::isfinite(value)) m_ok = false;
        return m_ok ? value : 0;
    }
    IBuffer* m_buffer;
    bool m_ok = true;
};

// Bytes after the presence flag: id 4, six matrices 6 * 16 * 4 = 384, nine floats 36, target 4,
// three scripts 12 and two flags 8, together 448. It must change along with the fields Serialize
// writes.
constexpr int32_t kCameraRecordBytes = 448;

}  // namespace

// Writes the capacity, then for each slot a flag of 0 or 1, followed by the record when it is 1.
// Methods cannot be stored as an index and become -1, so a loaded camera has no script there. The
// room-clone and keep flags are not saved.
void CCameraManager::Serialize(IBuffer* buffer) {
    WriteS32(buffer, m_capacity);
    for (int32_t i = 0; i < m_capacity; ++i) {
        CCamera* camera = m_pSlots[i];
        WriteS32(buffer, camera != nullptr ? 1 : 0);
        if (camera == nullptr) continue;
        WriteS32(buffer, camera->m_id);
        for (const zvMatrix* m : {&camera->m_projection, &camera->m_view, &camera->m_viewProjection,
                                  &camera->m_invProjection, &camera->m_invView, &camera->m_invViewProjection})
            for (float f : m->m) WriteF32(buffer, f);
        for (float f :
             {camera->m_viewX, camera->m_viewY, camera->m_viewWidth, camera->m_viewHeight, camera->m_speedX,
              camera->m_speedY, camera->m_borderX, camera->m_borderY, camera->m_angle})
            WriteF32(buffer, f);
        WriteS32(buffer, camera->m_target);
        for (const RValue* script : {&camera->m_beginScript, &camera->m_endScript, &camera->m_updateScript})
            WriteS32(buffer, IsMethod(*script) ? -1 : ScriptIndexOf(*script));
        WriteS32(buffer, camera->m_is2D ? 1 : 0);
        WriteS32(buffer, camera->m_viewDirty ? 1 : 0);
    }
}

// With `apply` false this only checks the block: the buffer still advances, but the loaded cameras
// are discarded. Order and types of the reads must match Serialize.
bool CCameraManager::DeSerialize(IBuffer* buffer, bool apply) {
    // The whole block is read and checked before the cameras are replaced: a save that does not
    // hold what Serialize writes leaves the cameras as they were.
    BlockReader in(buffer);
    int32_t capacity = in.S32();
    int32_t remaining = buffer->m_Size - buffer->m_Tell;
    // Each slot takes at least its 4-byte flag, so 40 remaining bytes allow at most 10 slots. This
    // bounds the loop before a damaged capacity is used.
    if (!in.ok() || capacity < 0 || capacity > remaining / 4) {
        dbg_csol->Output("Camera block of the saved game is damaged (capacity %d)\n", capacity);
        return false;
    }
    std::vector<CCamera*> loaded;
    // Until Clean has run, the loaded cameras belong to this vector, so each way out before that
    // has to call this.
    auto discard = [&loaded]() {
        for (CCamera* camera : loaded) delete camera;
    };
    for (int32_t i = 0; i < capacity; ++i) {
        int32_t present = in.S32();
        if (!in.ok()) break;
        if (present == 0) continue;
        if (present != 1) {
            dbg_csol->Output("Camera block of the saved game marks slot %d with %d\n", i, present);
            discard();
            return false;
        }
        if (buffer->m_Size - buffer->m_Tell < kCameraRecordBytes) {
            in = BlockReader(buffer);
            discard();
            dbg_csol->Output("Camera block of the saved game is cut short\n");
            return false;
        }
        auto* camera = new CCamera();
        loaded.push_back(camera);
        camera->m_id = in.S32();
        for (zvMatrix* m : {&camera->m_projection, &camera->m_view, &camera->m_viewProjection,
                            &camera->m_invProjection, &camera->m_invView, &camera->m_invViewProjection})
            for (float& f : m->m) f = in.F32();
        for (float* f :
             {&camera->m_viewX, &camera->m_viewY, &camera->m_viewWidth, &camera->m_viewHeight,
              &camera->m_speedX, &camera->m_speedY, &camera->m_borderX, &camera->m_borderY, &camera->m_angle})
            *f = in.F32();
        camera->m_target = in.S32();
        camera->m_beginScript = Number(in.S32());
        camera->m_endScript = Number(in.S32());
        camera->m_updateScript = Number(in.S32());
        int32_t is2D = in.S32(), viewDirty = in.S32();
        camera->m_is2D = is2D != 0;
        camera->m_viewDirty = viewDirty != 0;
        // A save files every camera in the slot of its id, so the slot being read is the only
        // id a record may name; and its flags are 0 or 1.
        if (in.ok() &&
            (camera->m_id != i || (is2D != 0 && is2D != 1) || (viewDirty != 0 && viewDirty != 1))) {
            dbg_csol->Output("Camera block of the saved game names camera id %d in slot %d\n", camera->m_id,
                             i);
            discard();
            return false;
        }
    }
    // Reached with a failed reader both when a presence flag could not be read and when a read
    // inside the last record failed.
    if (!in.ok()) {
        discard();
        dbg_csol->Output("Camera block of the saved game is damaged\n");
        return false;
    }
    if (!apply) {
        discard();
        return true;
    }
    // From here on nothing can be refused any more. Ids equal slot numbers and so are distinct,
    // which means that no loaded camera displaces another.
    Clean();
    for (CCamera* camera : loaded) AddCameraToList(camera, camera->m_id);
    return true;
}

// --- The default camera and the 2D cache ---

namespace {

constexpr int32_t kCachedCameras = 16;

struct CachedCamera {
    CCamera camera;
    int32_t stamp = -1;
};

// Allocated on first use and kept until the process ends, so no camera destructor runs for these
// slots at exit.
CachedCamera* Cache() {
    static CachedCamera* slots = new CachedCamera[kCachedCameras];
    return slots;
}

bool Near(float a, float b) {
    return std::fabs(static_cast<double>(a - b)) <= g_MathEpsilon.VQLMathEpsilon;
}

}  // namespace

void CreateDefaultCamera() {
    g_CameraManager.defaultCameraID = g_CM.CreateCamera()->GetID();
}

// A hit renews the stamp, so views drawn regularly outlive the others in CacheCamera. A stamp of
// -1 marks an empty slot.
CCamera* FindCachedCamera(float x, float y, float w, float h, float angle) {
    CachedCamera* slots = Cache();
    for (int32_t i = 0; i < kCachedCameras; ++i) {
        CachedCamera& slot = slots[i];
        if (slot.stamp < 0) continue;
        const CCamera& c = slot.camera;
        if (Near(c.m_viewHeight, h) && Near(c.m_viewWidth, w) && Near(c.m_viewX, x) && Near(c.m_viewY, y) &&
            Near(c.m_angle, angle)) {
            slot.stamp = GraphicsPerf::g_Statistics.frameCount;
            return &slot.camera;
        }
    }
    return nullptr;
}

// Uses an empty slot first, otherwise the one unused for longest: stamps 7, 3 and 5 in frame 9
// give up the 3. Stamps later than the current frame are passed over, and if all are, nothing is
// cached.
void CacheCamera(CCamera* camera) {
    CachedCamera* slots = Cache();
    int32_t chosen = -1;
    for (int32_t i = 0; i < kCachedCameras && chosen < 0; ++i)
        if (slots[i].stamp < 0) chosen = i;
    if (chosen < 0) {
        for (int32_t i = 0; i < kCachedCameras; ++i) {
            if (slots[i].stamp > GraphicsPerf::g_Statistics.frameCount) continue;
            if (chosen < 0 || slots[i].stamp < slots[chosen].stamp) chosen = i;
        }
    }
    if (chosen < 0) return;
    slots[chosen].stamp = GraphicsPerf::g_Statistics.frameCount;
    slots[chosen].camera.CopyFrom(*camera);
}

// Points a camera at a rectangle and applies it at once. A 2D camera reuses a cached view when one
// matches within the epsilon, and then takes the cached numbers rather than the ones passed in.
void UpdateCamera(float x, float y, float w, float h, float angle, CCamera* camera) {
    if (camera == nullptr) return;
    if (camera->Is2D()) {
        CCamera* cached = FindCachedCamera(x, y, w, h, angle);
        if (cached != nullptr) {
            camera->CopyFrom(*cached);
            camera->ApplyMatrices();
            return;
        }
        camera->SetViewX(x);
        camera->SetViewY(y);
        camera->SetViewWidth(w);
        camera->SetViewHeight(h);
        camera->SetViewAngle(angle);
        camera->Build2DView(camera->GetViewX() + camera->GetViewWidth() * 0.5f,
                            camera->GetViewY() + camera->GetViewHeight() * 0.5f);
        camera->ApplyMatrices();
        CacheCamera(camera);
        return;
    }
    float a = -angle * 0.017453292f;
    // The same geometry as Build3DView, but the camera's stored view rectangle is not updated.
    zvVector3 eye{x + w / 2, y + h / 2, -w}, at{x + w / 2, y + h / 2, 0}, up{std::sin(a), std::cos(a), 0};
    zvMatrix view, projection;
    zvMatrix::LookAtLH(view, eye, at, up);
    zvMatrix::PerspectiveLH(projection, 1.0f, w != 0.0f ? -h / w : 0.0f, 1.0f, 32000.0f);
    camera->SetViewMat(view);
    camera->SetProjMat(projection);
    camera->ApplyMatrices();
    // Must follow ApplyMatrices, which publishes the whole room as the area of a perspective
    // camera; here the requested rectangle is known and replaces it.
    g_DeviceState.viewAreaX = x;
    g_DeviceState.viewAreaY = y;
    g_DeviceState.viewAreaW = w;
    g_DeviceState.viewAreaH = h;
    g_DeviceState.viewAreaA = angle;
    SetViewExtents(x, y, w, h, angle);
}

void UpdateDefaultCamera(float x, float y, float w, float h, float angle) {
    UpdateCamera(x, y, w, h, angle, g_CM.GetCamera(g_CameraManager.defaultCameraID));
    g_CM.SetActiveCamera(g_CameraManager.defaultCameraID);
}
