// What the room and instance code ask of the physics floor, which stands above them (a world
// reads and moves instances): a room's world from its stored settings, and the body an instance
// of a physics object takes from its object's shape. The runner installs the hooks
// (InstallRunnerHooks); without them rooms get no world and instances no body.
#pragma once

class CInstance;
class CPhysicsWorld;
class CRoom;

struct PhysicsHooks {
    // The world of a room that starts: a fresh copy of the settings of the source's world when it
    // has one, else one built from the room's stored settings when they enable physics, else null.
    CPhysicsWorld* (*createRoomWorld)(const CRoom* room, const CRoom* source) = nullptr;
    // Destroys a room's world, taking every body out of the instances that carry one.
    void (*destroyRoomWorld)(CPhysicsWorld* world) = nullptr;
    // Builds the instance's body in the room's world from its object's physics shape.
    void (*createInstanceBody)(CInstance* instance, CRoom* room) = nullptr;
    // Destroys the instance's body (in the world that made it) and clears its pointer.
    void (*destroyInstanceBody)(CInstance* instance) = nullptr;
};
extern PhysicsHooks g_PhysicsHooks;
