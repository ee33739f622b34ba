// The instance entries compiled game code calls directly, with native arguments, in place of
// the builtins of the same names.
#pragma once

#include <cstdint>

struct RValue;
class ZVObjectBase;

// A new instance of the object at the object's depth (PreCreate, then Create); its id, or -1
// when none was made.
int32_t ZVVQL_instance_create(float x, float y, int32_t objectIndex);
// Whether the selector denotes a live instance.
bool ZVVQL_instance_exists(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// The number of live instances the selector denotes (self and other: 0 or 1).
int32_t ZVVQL_instance_number(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// instance_destroy([selector [, perform destroy event]]) with argc contiguous arguments.
void ZVVQL_instance_destroy(ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
// instance_change(object, perform events) on self.
void ZVVQL_instance_change(ZVObjectBase* self, int32_t objectIndex, bool runEvents);
void ZVVQL_instance_activate_object(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// Whether a live instance of the object (or a descendant) waits to be moved to the active list.
bool ZVVQL_instance_waiting_for_activation(int32_t objectIndex);
