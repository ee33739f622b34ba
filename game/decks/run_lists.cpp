// The run's own lists, noted with their holders as they are made and destroyed once their holders
// have gone (see decks.h): a run ended by the summary, by a return to the menu or by a restart of
// the game leaves nothing of its decks behind for the next run.
#include "game/decks/decks.h"

namespace {
ZVLiteral L_run_lists("run_lists");

// The two lists of the notes, made at the first note of a game's start (globals live on over a
// restart, and the notes with them).
void EnsureNotes(ZVObjectBase* self, ZVObjectBase* other) {
    if (ZVBool(FUNC(variable_global_exists, L_run_lists))) return;
    GVAR(run_lists) = FUNC(ds_list_create);
    GVAR(run_list_holders) = FUNC(ds_list_create);
}
}  // namespace

ZVRValue RunList(ZVObjectBase* self, ZVObjectBase* other) {
    EnsureNotes(self, other);
    ZVRValue list = FUNC(ds_list_create);
    FUNC(ds_list_add, GVAR(run_lists), list);
    FUNC(ds_list_add, GVAR(run_list_holders), VAR(id));
    return list;
}

void FreeRunLists(ZVObjectBase* self, ZVObjectBase* other) {
    EnsureNotes(self, other);
    for (int32_t i = ZVInt(FUNC(ds_list_size, GVAR(run_lists))) - 1; i >= 0; --i) {
        ZVRValue holder = FUNC(ds_list_find_value, GVAR(run_list_holders), i);
        if (ZVVQL_instance_exists(self, other, ZVInt(holder))) continue;
        FUNC(ds_list_destroy, FUNC(ds_list_find_value, GVAR(run_lists), i));
        FUNC(ds_list_delete, GVAR(run_lists), i);
        FUNC(ds_list_delete, GVAR(run_list_holders), i);
    }
}
