// Instances and rooms as game code reaches them: the with statement's loop state, the instance an
// object index or id names, the room and game requests, and the hot built-in fields of an
// instance, read in place and written through the engine so that each write has its setter's
// effects. The engine's side is zv_objects.cpp, which holds every number here to the engine's own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/core/selectors.h"

// ---------------------------------------------------------------------------------------------
// Rooms and the game: requests that act at the end of the frame, as their builtins do.

void ZVVQL_room_goto_previous();
void ZVVQL_room_goto_next();
void ZVVQL_room_restart();
void ZVVQL_game_end(int argc, RValue* args);
void ZVVQL_game_restart();

// ---------------------------------------------------------------------------------------------
// Instances

// The instance an object index or instance id names, with the statement's line noted first;
// raises "Unable to find any instance for object index '%d' name '%s'" and answers null when
// there is none.
ZVObjectBase* ZVFindInstance(int32_t target, int line);

// The state of one with statement, on the caller's stack (the engine's with-iterator record).
struct ZVWithState {
    alignas(void*) unsigned char bytes[4 * sizeof(void*)];
};
// Selects the targets and makes the first current (self the target, other the previous self);
// answers the number of targets (0 or less: none). A value that cannot select raises "invalid
// with reference". Next moves on (false at the end); End frees the targets and restores self and
// other, and runs however the loop is left.
int32_t ZVWithStart(ZVWithState* state, ZVObjectBase** self, ZVObjectBase** other, const RValue& target);
bool ZVWithNext(ZVWithState* state, ZVObjectBase** self, ZVObjectBase** other);
void ZVWithEnd(ZVWithState* state, ZVObjectBase** self, ZVObjectBase** other);

// ---------------------------------------------------------------------------------------------
// The hot built-in fields of an instance. Reads take the field where it sits; writes go through
// the engine (a move marks the box, a depth joins the change list, ...). Only on an object of
// kind OBJECT_KIND_INSTANCE.
namespace zv_instance {

// The built-in variable ids of those fields (their registration order).
inline constexpr int32_t kIdX = 0;
inline constexpr int32_t kIdY = 1;
inline constexpr int32_t kIdHspeed = 6;
inline constexpr int32_t kIdVspeed = 7;
inline constexpr int32_t kIdAlarm = 16;
inline constexpr int32_t kIdVisible = 18;
inline constexpr int32_t kIdDepth = 21;
inline constexpr int32_t kIdSpriteIndex = 26;
inline constexpr int32_t kIdImageIndex = 27;
inline constexpr int32_t kIdImageAlpha = 37;
inline constexpr int32_t kIdImageSpeed = 39;

// Byte offsets of the fields inside an instance.
inline constexpr size_t kAtX = 224;
inline constexpr size_t kAtY = 228;
inline constexpr size_t kAtHspeed = 152;
inline constexpr size_t kAtVspeed = 156;
inline constexpr size_t kAtDepth = 488;
inline constexpr size_t kAtSpriteIndex = 240;
inline constexpr size_t kAtImageIndex = 244;
inline constexpr size_t kAtImageSpeed = 248;
inline constexpr size_t kAtImageAlpha = 408;
inline constexpr size_t kAtFlags = 216;
inline constexpr size_t kAtSkeleton = 144;  // the skeleton animation, null for none
inline constexpr uint32_t kVisibleFlag = 0x10;

// The field of type T at the offset of an engine record (a plain load).
template <typename T>
inline T FieldAt(const void* record, size_t offset) {
    T value;
    __builtin_memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof(T));
    return value;
}

// image_index as scripts read it: a skeletal animation rescales it when its frame count changed.
float SkeletalImageIndex(ZVObjectBase* instance);
inline float ImageIndex(ZVObjectBase* instance) {
    if (FieldAt<const void*>(instance, kAtSkeleton) == nullptr) [[likely]]
        return FieldAt<float>(instance, kAtImageIndex);
    return SkeletalImageIndex(instance);
}
// alarm[index] (0 to 11; any other index alarm 0).
double Alarm(ZVObjectBase* instance, int32_t index);

void SetX(ZVObjectBase* instance, double value);
void SetY(ZVObjectBase* instance, double value);
void SetHspeed(ZVObjectBase* instance, double value);
void SetVspeed(ZVObjectBase* instance, double value);
void SetDepth(ZVObjectBase* instance, double value);
void SetAlarm(ZVObjectBase* instance, int32_t index, double value);
void SetImageIndex(ZVObjectBase* instance, double value);
void SetImageSpeed(ZVObjectBase* instance, double value);
void SetImageAlpha(ZVObjectBase* instance, double value);
void SetSpriteIndex(ZVObjectBase* instance, double value);
void SetVisible(ZVObjectBase* instance, double value);

}  // namespace zv_instance
