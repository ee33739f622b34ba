// The engine's side of runner/interface/zv_objects.h.
#include "runner/interface/zv_objects.h"

#include <cstddef>
#include <new>
#include <type_traits>

#include "runner/core/conversions.h"
#include "runner/core/float_basics.h"
#include "runner/core/stack_trace.h"
#include "runner/object/instance.h"
#include "runner/object/instance_variables.h"
#include "runner/object/room_commands.h"
#include "runner/object/variable_get_value.h"
#include "runner/object/with_iterator.h"

// The interface declares the room requests once more for game code; with the engine's own
// declarations in view, a different return type fails to compile here, and different parameters
// (a second overload) make these addresses ambiguous.
static_assert(std::is_same_v<decltype(&ZVVQL_room_goto_previous), void (*)()>);
static_assert(std::is_same_v<decltype(&ZVVQL_room_goto_next), void (*)()>);
static_assert(std::is_same_v<decltype(&ZVVQL_room_restart), void (*)()>);
static_assert(std::is_same_v<decltype(&ZVVQL_game_end), void (*)(int, RValue*)>);
static_assert(std::is_same_v<decltype(&ZVVQL_game_restart), void (*)()>);

// The with statement's state is the engine's with-iterator record.
static_assert(sizeof(ZVWithState) >= sizeof(SWithIterator) && alignof(ZVWithState) >= alignof(SWithIterator));

// The built-in ids and the instance's layout as the interface's inline reads take them.
static_assert(zv_instance::kIdX == BV_x && zv_instance::kIdY == BV_y && zv_instance::kIdHspeed == BV_hspeed &&
              zv_instance::kIdVspeed == BV_vspeed && zv_instance::kIdAlarm == BV_alarm &&
              zv_instance::kIdVisible == BV_visible && zv_instance::kIdDepth == BV_depth &&
              zv_instance::kIdSpriteIndex == BV_sprite_index &&
              zv_instance::kIdImageIndex == BV_image_index && zv_instance::kIdImageAlpha == BV_image_alpha &&
              zv_instance::kIdImageSpeed == BV_image_speed);
// Inline reads test this bit in the flags word while SetVisible below writes INSTANCE_VISIBLE, so
// the two must be the same bit.
static_assert(zv_instance::kVisibleFlag == INSTANCE_VISIBLE);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// FieldAt copies raw bytes from these offsets, so a member that moved without its constant would
// be read as some other field with no error. CInstance is not a standard-layout class, which is
// what the silenced offsetof warning is about.
static_assert(offsetof(CInstance, i_x) == zv_instance::kAtX && offsetof(CInstance, i_y) == zv_instance::kAtY);
static_assert(offsetof(CInstance, i_hspeed) == zv_instance::kAtHspeed &&
              offsetof(CInstance, i_vspeed) == zv_instance::kAtVspeed);
static_assert(offsetof(CInstance, i_depth) == zv_instance::kAtDepth &&
              offsetof(CInstance, i_spriteindex) == zv_instance::kAtSpriteIndex);
static_assert(offsetof(CInstance, i_imageindex) == zv_instance::kAtImageIndex &&
              offsetof(CInstance, i_imagespeed) == zv_instance::kAtImageSpeed &&
              offsetof(CInstance, i_imagealpha) == zv_instance::kAtImageAlpha);
static_assert(offsetof(CInstance, m_Instflags) == zv_instance::kAtFlags &&
              offsetof(CInstance, m_pSkeletonAnimation) == zv_instance::kAtSkeleton);
#pragma GCC diagnostic pop
// The offsets alone are not enough: FieldAt<T> copies sizeof(T) bytes and takes them as a T. A
// field changed from float to double could keep its offset and still read as nonsense, so the
// types are pinned as well.
static_assert(std::is_same_v<decltype(CInstance::i_x), float> &&
              std::is_same_v<decltype(CInstance::i_y), float> &&
              std::is_same_v<decltype(CInstance::i_hspeed), float> &&
              std::is_same_v<decltype(CInstance::i_vspeed), float> &&
              std::is_same_v<decltype(CInstance::i_depth), float> &&
              std::is_same_v<decltype(CInstance::i_spriteindex), int32_t> &&
              std::is_same_v<decltype(CInstance::i_imageindex), float> &&
              std::is_same_v<decltype(CInstance::i_imagespeed), float> &&
              std::is_same_v<decltype(CInstance::i_imagealpha), float> &&
              std::is_same_v<decltype(CInstance::m_Instflags), uint32_t>);

// The line has to be stored before the lookup, because an error raised inside it reports the line
// held by the newest trace record. With no record on the stack the note is skipped and the lookup
// still runs.
ZVObjectBase* ZVFindInstance(int32_t target, int line) {
    if (SZVStackTrace::s_pStart != nullptr) SZVStackTrace::s_pStart->line = line;
    return ZVVQL_FindInstance(target);
}

namespace {

// The record was built by placement new inside a byte array, so std::launder is needed to get a
// usable pointer to it from the bytes. Valid only once ZVWithStart has run on this state.
SWithIterator* Iterator(ZVWithState* state) {
    return std::launder(reinterpret_cast<SWithIterator*>(state->bytes));
}

// An unchecked downcast: the caller must already know that the object is of kind
// OBJECT_KIND_INSTANCE.
CInstance* Instance(ZVObjectBase* object) {
    return static_cast<CInstance*>(object);
}

}  // namespace

// The record is constructed in the caller's bytes, so it needs no heap allocation of its own; the
// asserts above guarantee the room and alignment. It must come before ZVWithNext and ZVWithEnd,
// which both reinterpret the same bytes.
int32_t ZVWithStart(ZVWithState* state, ZVObjectBase** self, ZVObjectBase** other, const RValue& target) {
    return ZVVQL_NewWithIterator(new (state->bytes) SWithIterator(), self, other, target);
}

bool ZVWithNext(ZVWithState* state, ZVObjectBase** self, ZVObjectBase** other) {
    return ZVVQL_WithIteratorNext(Iterator(state), self, other);
}

// The state's storage stays the caller's; what ends here is the iteration held in it.
void ZVWithEnd(ZVWithState* state, ZVObjectBase** self, ZVObjectBase** other) {
    ZVVQL_DeleteWithIterator(Iterator(state), self, other);
}

namespace zv_instance {

// The slow path of the inline ImageIndex, which comes here only when the instance's skeleton
// pointer is not null.
float SkeletalImageIndex(ZVObjectBase* instance) {
    return Instance(instance)->GetImageIndex();
}

// Reads and writes map the index through the same BuiltinAlarmIndex, so an index out of range,
// such as 12, reaches the same alarm in both.
double Alarm(ZVObjectBase* instance, int32_t index) {
    return Instance(instance)->GetTimer(BuiltinAlarmIndex(index));
}

// SetPosition takes both coordinates, so the current y is passed back unchanged. Positions are
// floats: whole numbers above 16777216 may be rounded, and 16777217 is stored as 16777216.
void SetX(ZVObjectBase* instance, double value) {
    CInstance* i = Instance(instance);
    i->SetPosition(static_cast<float>(value), i->i_y);
}

void SetY(ZVObjectBase* instance, double value) {
    CInstance* i = Instance(instance);
    i->SetPosition(i->i_x, static_cast<float>(value));
}

void SetHspeed(ZVObjectBase* instance, double value) {
    Instance(instance)->SetHspeed(static_cast<float>(value));
}

void SetVspeed(ZVObjectBase* instance, double value) {
    Instance(instance)->SetVspeed(static_cast<float>(value));
}

void SetDepth(ZVObjectBase* instance, double value) {
    SetInstanceDepth(Instance(instance), static_cast<float>(value));
}

// Unlike the float fields, a timer takes an integer, so the value is converted to int32 rather
// than narrowed to float.
void SetAlarm(ZVObjectBase* instance, int32_t index, double value) {
    Instance(instance)->SetTimer(BuiltinAlarmIndex(index), ZVTruncToInt32(value));
}

// A plain store, with no engine call after it; SetImageSpeed works the same way.
void SetImageIndex(ZVObjectBase* instance, double value) {
    Instance(instance)->i_imageindex = static_cast<float>(value);
}

void SetImageSpeed(ZVObjectBase* instance, double value) {
    Instance(instance)->i_imagespeed = static_cast<float>(value);
}

void SetImageAlpha(ZVObjectBase* instance, double value) {
    CInstance* i = Instance(instance);
    i->i_imagealpha = static_cast<float>(value);
    // Runs after the store so that the flag is worked out from the new alpha, not the old one.
    UpdateSimpleTransformFlag(i);
}

void SetSpriteIndex(ZVObjectBase* instance, double value) {
    Instance(instance)->SetSpriteIndex(ZVTruncToInt32(value));
}

void SetVisible(ZVObjectBase* instance, double value) {
    CInstance* i = Instance(instance);
    // The value is rounded before the test, so 0.3 hides the instance while 0.7 and -1 show it.
    // Only the visible bit changes; the other flags in the word are kept.
    if (zv_float::NearbyInt(static_cast<float>(value)) != 0.0f) {
        i->m_Instflags |= INSTANCE_VISIBLE;
    } else {
        i->m_Instflags &= ~INSTANCE_VISIBLE;
    }
}

}  // namespace zv_instance
