// The camera manager as the renderer sees it: the active camera, and whether it is 2D.
//
// Minimal form until cameras are built: there is never an active camera.
#pragma once

class CCamera {
public:
    bool Is2D() const { return true; }
};

class CCameraManager {
public:
    static CCamera* GetActiveCamera() { return nullptr; }
};
