// The builtins of the instance, room and game groups (the builtin table's signature), and the
// registrar that adds them under their script names.
#pragma once

#include <cstdint>

#include "runner/builtins/builtin_results.h"
#include "runner/core/rvalue.h"

// A forward declaration is enough here because the prototypes below take self and other as
// pointers. A source file that looks inside an instance has to include the full class itself.
class ZVObjectBase;

// Registers the 99 builtins of the game group in the table's order.
void InitGameFunctions();

// Stamps out one prototype with the signature the builtin table expects, so the function can be
// handed to Function_Add. ZV_BUILTIN(F_Sleep); becomes void F_Sleep(RValue& result, ZVObjectBase*
// self, ZVObjectBase* other, int argc, RValue* args);. The macro leaves out the closing semicolon,
// so each use supplies its own, and it is undefined after the list to keep the name out of the
// files that include this header. A definition must match these parameter types exactly, or it
// becomes a separate overload and the declared one fails to link.
#define ZV_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)
// The order of these declarations has no effect on the builtin table. The list starts with the
// instance builtins, while InitGameFunctions registers the motion group first. A new builtin
// therefore needs both a prototype here and a Function_Add call in the registrar of its family,
// placed where the table expects it.
ZV_BUILTIN(F_InstanceFind);
ZV_BUILTIN(F_InstanceExists);
ZV_BUILTIN(F_InstanceNumber);
ZV_BUILTIN(F_InstanceCreateDepth);
ZV_BUILTIN(F_InstanceCreateLayer);
ZV_BUILTIN(F_InstanceCopy);
ZV_BUILTIN(F_InstanceChange);
ZV_BUILTIN(F_InstanceDestroy);
ZV_BUILTIN(F_InstanceIdGet);
ZV_BUILTIN(F_InstanceDeactivateAll);
ZV_BUILTIN(F_InstanceDeactivateObject);
ZV_BUILTIN(F_InstanceDeactivateRegion);
ZV_BUILTIN(F_InstanceActivateAll);
ZV_BUILTIN(F_InstanceActivateObject);
ZV_BUILTIN(F_InstanceActivateRegion);
ZV_BUILTIN(F_RoomGoto);
ZV_BUILTIN(F_RoomGotoPrevious);
ZV_BUILTIN(F_RoomGotoNext);
ZV_BUILTIN(F_RoomPrevious);
ZV_BUILTIN(F_RoomNext);
ZV_BUILTIN(F_RoomRestart);
ZV_BUILTIN(F_GameEnd);
ZV_BUILTIN(F_GameRestart);
ZV_BUILTIN(F_MoveRandom);
ZV_BUILTIN(F_PlaceFree);
ZV_BUILTIN(F_PlaceEmpty);
ZV_BUILTIN(F_PlaceMeeting);
ZV_BUILTIN(F_PlaceSnapped);
ZV_BUILTIN(F_MoveSnap);
ZV_BUILTIN(F_MoveTowardsPoint);
ZV_BUILTIN(F_MoveContactSolid);
ZV_BUILTIN(F_MoveContactAll);
ZV_BUILTIN(F_MoveOutsideSolid);
ZV_BUILTIN(F_MoveOutsideAll);
ZV_BUILTIN(F_MoveBounceSolid);
ZV_BUILTIN(F_MoveBounceAll);
ZV_BUILTIN(F_MoveWrap);
ZV_BUILTIN(F_MotionSet);
ZV_BUILTIN(F_MotionAdd);
ZV_BUILTIN(F_DistanceToPoint);
ZV_BUILTIN(F_DistanceToObject);
ZV_BUILTIN(F_PathStart);
ZV_BUILTIN(F_PathEnd);
ZV_BUILTIN(F_MpLinearStep);
ZV_BUILTIN(F_MpLinearPath);
ZV_BUILTIN(F_MpLinearStepObject);
ZV_BUILTIN(F_MpLinearPathObject);
ZV_BUILTIN(F_MpPotentialSettings);
ZV_BUILTIN(F_MpPotentialStep);
ZV_BUILTIN(F_MpPotentialPath);
ZV_BUILTIN(F_MpPotentialStepObject);
ZV_BUILTIN(F_MpPotentialPathObject);
ZV_BUILTIN(F_MpGridCreate);
ZV_BUILTIN(F_MpGridDestroy);
ZV_BUILTIN(F_MpGridClearAll);
ZV_BUILTIN(F_MpGridClearCell);
ZV_BUILTIN(F_MpGridClearRectangle);
ZV_BUILTIN(F_MpGridAddCell);
ZV_BUILTIN(F_MpGridGetCell);
ZV_BUILTIN(F_MpGridAddRectangle);
ZV_BUILTIN(F_MpGridAddInstances);
ZV_BUILTIN(F_MpGridPath);
ZV_BUILTIN(F_MpGridDraw);
ZV_BUILTIN(F_MpGridToDsGrid);
ZV_BUILTIN(F_CollisionPoint);
ZV_BUILTIN(F_CollisionPointList);
ZV_BUILTIN(F_CollisionRectangle);
ZV_BUILTIN(F_CollisionRectangleList);
ZV_BUILTIN(F_CollisionCircle);
ZV_BUILTIN(F_CollisionCircleList);
ZV_BUILTIN(F_CollisionEllipse);
ZV_BUILTIN(F_CollisionEllipseList);
ZV_BUILTIN(F_CollisionLine);
ZV_BUILTIN(F_CollisionLineList);
ZV_BUILTIN(F_InstancePosition);
ZV_BUILTIN(F_InstancePositionList);
ZV_BUILTIN(F_InstanceNearest);
ZV_BUILTIN(F_InstanceFurthest);
ZV_BUILTIN(F_InstancePlace);
ZV_BUILTIN(F_InstancePlaceList);
ZV_BUILTIN(F_PositionEmpty);
ZV_BUILTIN(F_PositionMeeting);
ZV_BUILTIN(F_PositionDestroy);
ZV_BUILTIN(F_PositionChange);
ZV_BUILTIN(F_GameLoad);
ZV_BUILTIN(F_GameSave);
ZV_BUILTIN(F_GameSaveBuffer);
ZV_BUILTIN(F_GameLoadBuffer);
ZV_BUILTIN(F_TransitionDefine);
ZV_BUILTIN(F_TransitionExists);
ZV_BUILTIN(F_Sleep);
ZV_BUILTIN(F_SchedulerResolutionSet);
ZV_BUILTIN(F_SchedulerResolutionGet);
// The geometry tests have no registrar of their own: they go in with the rooms and the game, in
// the last call InitGameFunctions makes.
ZV_BUILTIN(F_PointInRectangle);
ZV_BUILTIN(F_PointInTriangle);
ZV_BUILTIN(F_PointInCircle);
ZV_BUILTIN(F_RectangleInRectangle);
ZV_BUILTIN(F_RectangleInTriangle);
ZV_BUILTIN(F_RectangleInCircle);
#undef ZV_BUILTIN
