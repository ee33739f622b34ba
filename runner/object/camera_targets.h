// What cameras need of the rooms and instances (installed into g_CameraHooks by the runner): the
// position of the instance a camera follows, the room size, the camera ids of the room's views,
// and the dummy instance camera scripts run as.
#pragma once

#include <cstdint>

class ZVObjectBase;

bool CameraTargetPosition(int32_t target, float& x, float& y);
bool CameraRoomSize(int32_t& width, int32_t& height);
bool CameraRoomViewCamera(int32_t view, int32_t& camera);
ZVObjectBase* CameraCreateDummy();
void CameraDeleteDummy(ZVObjectBase* instance);
