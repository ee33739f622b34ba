// Cameras: a camera keeps a view rectangle (position, size, angle), the view and projection
// matrices built from it with their product and inverses, an instance to follow with a border
// and a speed limit, and three scripts (begin and end of a view's drawing, update). The camera
// manager owns every camera by id, keeps the active camera (the one applied for the view being
// drawn), the room camera list and the dummy instance camera scripts run as, and writes and reads
// the camera block of the game-state save. The default camera and a small cache of 2D set-ups
// serve rooms without views, full-window passes and surfaces.
//
// What cameras need of the rooms and the runner (the instance a target names, the room size, the
// dummy instance, running a script by index) comes through g_CameraHooks, which the runner
// installs (run/runner_hooks.cpp).
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/platform/matrix.h"

class CCamera;
class IBuffer;

struct CameraHooks {
    // The position (floor of x and y, box refreshed) of the instance a target names: an instance
    // id above 99999, else the first usable instance of an object; false when none qualifies.
    bool (*targetPosition)(int32_t target, float& x, float& y) = nullptr;
    // The current room's size; false without a room.
    bool (*roomSize)(int32_t& width, int32_t& height) = nullptr;
    // The camera id of a view (0 to 7) of the current room; false without a room.
    bool (*roomViewCamera)(int32_t view, int32_t& camera) = nullptr;
    // The dummy instance camera scripts run as, made and deleted with the room.
    ZVObjectBase* (*createDummy)() = nullptr;
    void (*deleteDummy)(ZVObjectBase* instance) = nullptr;
    // Runs the script with that index with self and other and no arguments.
    bool (*performScript)(int32_t index, ZVObjectBase* self, ZVObjectBase* other, RValue* result) = nullptr;
};
extern CameraHooks g_CameraHooks;

// Keeps the methods stored in a camera's scripts alive for the collector.
class Camera_GCProxy : public ZVObjectBase {
public:
    explicit Camera_GCProxy(CCamera* camera);
    ~Camera_GCProxy() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    void Detach();

    CCamera* m_pCamera;
};

class CCamera {
public:
    CCamera();
    ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    void BuildView();
    void Build2DView(float cx, float cy);
    void Build3DView(float cx, float cy);
    void SetViewMat(const zvMatrix& m);
    void SetProjMat(const zvMatrix& m);
    zvMatrix GetViewMat() const { return m_view; }
    zvMatrix GetProjMat() const { return m_projection; }
    zvMatrix GetViewProjMat() const { return m_viewProjection; }
    zvMatrix GetInvProjMat() const { return m_invProjection; }
    zvMatrix GetInvViewMat() const { return m_invView; }
    zvMatrix GetInvViewProjMat() const { return m_invViewProjection; }
    void ApplyMatrices();
    bool IsViewDirty() const { return m_viewDirty; }
    void SetViewDirty(bool dirty) { m_viewDirty = dirty; }
    bool Is2D() const { return m_is2D; }

    void SetViewX(float v) { m_viewX = v; }
    float GetViewX() const { return m_viewX; }
    void SetViewY(float v) { m_viewY = v; }
    float GetViewY() const { return m_viewY; }
    void SetViewWidth(float v) { m_viewWidth = v; }
    float GetViewWidth() const { return m_viewWidth; }
    void SetViewHeight(float v) { m_viewHeight = v; }
    float GetViewHeight() const { return m_viewHeight; }
    void SetViewSpeedX(float v) { m_speedX = v; }
    float GetViewSpeedX() const { return m_speedX; }
    void SetViewSpeedY(float v) { m_speedY = v; }
    float GetViewSpeedY() const { return m_speedY; }
    void SetViewBorderX(float v) { m_borderX = v; }
    float GetViewBorderX() const { return m_borderX; }
    void SetViewBorderY(float v) { m_borderY = v; }
    float GetViewBorderY() const { return m_borderY; }
    void SetViewAngle(float v) { m_angle = v; }
    float GetViewAngle() const { return m_angle; }
    void SetTargetInstance(int32_t v) { m_target = v; }
    int32_t GetTargetInstance() const { return m_target; }
    void SetID(int32_t v) { m_id = v; }
    int32_t GetID() const { return m_id; }

    // Validate and store a script (a number or a callable method); the builtin's name goes into
    // the error "%s :: invalid script reference".
    void SetBeginScript(const RValue& value, const char* builtin = "camera_set_begin_script");
    void SetEndScript(const RValue& value, const char* builtin = "camera_set_end_script");
    void SetUpdateScript(const RValue& value, const char* builtin = "camera_set_update_script");
    const RValue& GetBeginScript() const { return m_beginScript; }
    const RValue& GetEndScript() const { return m_endScript; }
    const RValue& GetUpdateScript() const { return m_updateScript; }
    void Begin();
    void End();
    void CameraUpdate();
    void CopyFrom(const CCamera& other);
    static void ValidateValidScriptValue(const RValue& value, const char* name);

    // Detaches the proxy and releases the scripts (the manager's destroy).
    void ReleaseScripts();

    Camera_GCProxy* m_pProxy = nullptr;
    zvMatrix m_projection, m_view, m_viewProjection, m_invProjection, m_invView, m_invViewProjection;
    float m_viewX = 0, m_viewY = 0, m_viewWidth = 0, m_viewHeight = 0;
    float m_speedX = 0, m_speedY = 0;
    float m_borderX = 0, m_borderY = 0;
    float m_angle = 0;
    int32_t m_target = -1;
    int32_t m_id = -1;
    RValue m_beginScript, m_endScript, m_updateScript;
    bool m_is2D = true;
    bool m_viewDirty = false;
    bool m_roomClone = false;
    bool m_keepAtRoomEnd = false;

private:
    void StoreScript(RValue& slot, const RValue& value, const char* builtin);
    bool ExecuteScript(const RValue& value);
    void UpdateDerived();
};

constexpr int32_t kRoomCameraSlots = 9;

class CCameraManager {
public:
    CCameraManager();
    ~CCameraManager();
    CCameraManager(const CCameraManager&) = delete;
    CCameraManager& operator=(const CCameraManager&) = delete;

    CCamera* CreateCamera();
    CCamera* GetCamera(int32_t id);
    CCamera* GetActiveCamera() const { return m_pActiveCamera; }
    void SetActiveCamera(int32_t id) { m_pActiveCamera = GetCamera(id); }
    int32_t FindCameraInList(int32_t id);
    void DestroyCamera(int32_t id);
    void AddCameraToList(CCamera* camera, int32_t id);
    // From the room view record of the game data: view x, y, w, h, border x, y, speed x, y and
    // the follow object (all int32); null without a record.
    CCamera* CreateCameraFromView(const int32_t* viewRecord);
    CCamera* CloneCamera(int32_t id);
    void BuildRoomCameraList();
    void StartRoom();
    void EndRoom();
    void Clean();
    void Serialize(IBuffer* buffer);
    // Reads the camera block; false (a console line, the cameras as they were) when the block
    // does not hold what a save writes. With apply false the block is only read and checked.
    bool DeSerialize(IBuffer* buffer, bool apply = true);
    // Registers the camera and view builtins (builtins/camera_builtins.cpp).
    static void SetupVQLFunctions();

    int32_t SlotCapacity() const { return m_capacity; }
    ZVObjectBase* DummyInstance() const { return m_pDummyInstance; }

private:
    void Grow(int32_t capacity);
    // Drops every pointer the manager keeps to a camera about to be deleted.
    void Forget(const CCamera* camera);
    int32_t FreeSlot();

    CCamera* m_pActiveCamera = nullptr;
    ZVObjectBase* m_pDummyInstance = nullptr;
    CCamera** m_pSlots = nullptr;
    CCamera* m_roomCameras[kRoomCameraSlots] = {};
    int32_t m_capacity = 0;
    int32_t m_searchStart = 0;
    int32_t m_cachedIndex = -1;
};

extern CCameraManager g_CM;
struct CameraManagerState {
    int32_t defaultCameraID = -1;
};
extern CameraManagerState g_CameraManager;

// The default camera and the cache of 2D camera set-ups.
void CreateDefaultCamera();
void UpdateCamera(float x, float y, float w, float h, float angle, CCamera* camera);
void UpdateDefaultCamera(float x, float y, float w, float h, float angle);
CCamera* FindCachedCamera(float x, float y, float w, float h, float angle);
void CacheCamera(CCamera* camera);
