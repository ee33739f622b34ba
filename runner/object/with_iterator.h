// The script's with statement: its body runs once for every instance or struct the target
// selects, with self set to the target and other to the code's previous self. Compiled code
// makes the three calls below (game code written by hand uses ZVWith in the interface header):
//
//     SWithIterator it;
//     if (ZVVQL_NewWithIterator(&it, &self, &other, target) > 0) {
//         do { body } while (ZVVQL_WithIteratorNext(&it, &self, &other));
//     }
//     ZVVQL_DeleteWithIterator(&it, &self, &other);  // also on break, exit and exceptions
//
// Targets are fixed when the statement starts: instances created in the body are not visited,
// instances destroyed in the body are still visited (they are only marked).
#pragma once

#include <cstdint>

struct RValue;
struct VMExec;
class ZVObjectBase;
class CInstance;

// One per with statement, on the caller's stack.
struct SWithIterator {
    ZVObjectBase* pOriginalSelf = nullptr;
    ZVObjectBase* pOriginalOther = nullptr;
    // For n targets visited t1, t2, ..., tn: a null entry followed by tn, ..., t2; t1 is made
    // current at once. Null when nothing was allocated.
    ZVObjectBase** pBuffer = nullptr;
    ZVObjectBase** pCurrent = nullptr;  // one past the next target to visit
};

// Selects the targets and makes the first current (self the target, other the saved self; for
// the other selector self becomes the saved other). Answers the number of targets: 0 for none,
// -1 for noone, global, -7 and undefined. Values that cannot select raise "invalid with
// reference".
int32_t ZVVQL_NewWithIterator(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other,
                              const RValue& target);
// The object selection alone: the live instances of the object and its descendants, then of
// the change and activation queues, visited in reverse collection order.
int32_t ZVVQL_NewWithIteratorEx(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other,
                                int32_t objectIndex);
// Moves to the next target (it becomes self); false at the end.
bool ZVVQL_WithIteratorNext(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other);
// Frees the targets and restores self and other.
void ZVVQL_DeleteWithIterator(SWithIterator* it, ZVObjectBase** self, ZVObjectBase** other);

// The collection list the object selection fills (one program-wide list, linked through the
// instances' handled links); stand-alone operations on it.
void InitialiseHandledContainer();
void ClearHandledContainer();
// Appends the instance (moving it to the tail when listed); InstanceHandled answers whether
// it was listed before.
void HandleInstance(CInstance* instance);
bool InstanceHandled(CInstance* instance);
int32_t CountInstances();
// Writes "CheckInstances %d is okay\n" when n instances are listed; otherwise writes
// "CheckInstances %d is bad!!\n" and stops the program.
void CheckInstances(int32_t n);
// Empties the list into `out` as the object selection fills its targets (a null entry, then at
// each further step the instance visited before), making each listed instance in turn the self
// of the execution record, so the last one stays current. Answers the place of the last entry
// written (out itself when the list is empty). `out` must hold CountInstances() entries.
ZVObjectBase** IterateInstances(ZVObjectBase** out, VMExec* exec);

// The collection steps of the object selection, each appending live instances.
void AddActiveInstances(int32_t objectIndex);
void AddChangingInstances(int32_t objectIndex);
void AddDeactivatingInstances(int32_t objectIndex);
