// The motion, path-following, planner and motion-grid builtins: argument conversion around the
// motion commands of the calling instance and the motion grids.
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/object/collision_queries.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/motion_commands.h"
#include "runner/object/motion_grid.h"
#include "runner/object/path.h"
#include "runner/object/with_obj_iterator.h"

namespace {

// Raised through PathArgument by the four path planners and by mp_grid_path, which all write into
// a path that must exist beforehand.
constexpr const char kMissingPath[] = "Trying to assign to a non-existing path.";

// Yes and no reach the script as the numbers 1 and 0, not as a boolean kind.
void SetYesNo(RValue& result, bool value) {
    SetNumber(result, value ? 1.0 : 0.0);
}

// The path argument of the planners and of mp_grid_path: an error when it names no path.
CPath* PathArgument(RValue* args, int index) {
    // The number is tested before the path is fetched. On failure the caller gets null after the
    // error and returns at once, leaving its result untouched.
    int32_t path = ZVGetInt32(args, index);
    if (!Path_Exists(path)) {
        ZVError(kMissingPath);
        return nullptr;
    }
    return Path_Data(path);
}

}  // namespace

void F_MoveRandom(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The arguments are converted before self is looked at, so that happens even when there is no
    // instance to move.
    int32_t hsnap = ZVGetInt32(args, 0), vsnap = ZVGetInt32(args, 1);
    if (CInstance* instance = AsInstance(self); instance != nullptr)
        Motion_MoveRandom(instance, hsnap, vsnap);
}

void F_PlaceFree(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // Self is passed on as it is, because the Command functions take any object. The Motion
    // functions take an instance, and their callers here do the test themselves.
    SetYesNo(result, Command_IsFree(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1)));
}

void F_PlaceEmpty(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    // The third argument is optional; without it the test is against all instances.
    int32_t selector = argc == 3 ? ZVGetInt32(args, 2) : SELECTOR_ALL;
    SetYesNo(result, Command_IsEmpty(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), selector));
}

// Turns the special selectors into something Command_IsMeeting can use before asking it. That
// function is given self but not other, so a selector that means other can only be settled here.
void F_PlaceMeeting(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    int32_t selector = ZVGetInt32(args, 2);
    // The keyword is replaced by the instance's own id. When self is not an instance the selector
    // stays as it was.
    if (selector == SELECTOR_SELF && AsInstance(self) != nullptr) selector = AsInstance(self)->i_id;
    if (selector == SELECTOR_OTHER && AsInstance(other) != nullptr) selector = AsInstance(other)->i_id;
    // Nothing can be met by definition, so the answer is 0 without a query.
    if (selector == SELECTOR_NOONE) {
        SetNumber(result, 0);
        return;
    }
    // The selector is the script's last argument but comes before the position in this call.
    SetYesNo(result, Command_IsMeeting(self, selector, x, y));
}

void F_PlaceSnapped(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float hsnap = ZVGetFloat(args, 0), vsnap = ZVGetFloat(args, 1);
    CInstance* instance = AsInstance(self);
    // The null test must stay on the left: it stops the evaluation, so Motion_PlaceSnapped is not
    // reached without an instance, and the answer is then 0.
    SetYesNo(result, instance != nullptr && Motion_PlaceSnapped(instance, hsnap, vsnap));
}

void F_MoveSnap(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_Snap(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1));
}

void F_MoveTowardsPoint(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_MoveTowards(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}

// The contact, outside and bounce builtins come in pairs that share one command. The last flag is
// the only difference between the two: false for the solid form, true for the form that counts all
// instances.
void F_MoveContactSolid(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_MoveContact(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), false);
}

void F_MoveContactAll(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_MoveContact(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), true);
}

void F_MoveOutsideSolid(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // Takes the same two numbers as the contact pair, and again only the flag separates it from
    // F_MoveOutsideAll.
    Command_MoveOutside(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), false);
}

void F_MoveOutsideAll(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_MoveOutside(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), true);
}

void F_MoveBounceSolid(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The script's own flag comes first and the solid-or-all flag second; both are booleans, so
    // the compiler would not notice a swap.
    Command_Bounce(self, ZVGetBool(args, 0), false);
}

void F_MoveBounceAll(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_Bounce(self, ZVGetBool(args, 0), true);
}

void F_MoveWrap(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    bool horizontal = ZVGetBool(args, 0), vertical = ZVGetBool(args, 1);
    // The margin is the third script argument, after the two switches for the horizontal and
    // vertical directions.
    float margin = ZVGetFloat(args, 2);
    if (CInstance* instance = AsInstance(self); instance != nullptr)
        Motion_MoveWrap(instance, horizontal, vertical, margin);
}

void F_MotionSet(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The direction comes before the speed. Self goes on untested, as ZVVQL_motion_set takes any
    // object.
    ZVVQL_motion_set(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1));
}

void F_MotionAdd(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float direction = ZVGetFloat(args, 0), speed = ZVGetFloat(args, 1);
    // AddTo_Speed is a method of the instance, so unlike F_MotionSet this builtin has to make the
    // null test itself.
    if (CInstance* instance = AsInstance(self); instance != nullptr) instance->AddTo_Speed(direction, speed);
}

void F_DistanceToPoint(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    CInstance* instance = AsInstance(self);
    // Without an instance the answer is 0, which a script cannot tell from a point that is
    // touched.
    SetNumber(result, instance != nullptr ? Motion_DistanceToPoint(instance, x, y) : 0.0);
}

void F_DistanceToObject(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    // Other is handed over as well as self, so the selector can be read relative to either of
    // them.
    SetNumber(result, Motion_DistanceToObject(self, other, ZVGetInt32(args, 0)));
}

// Hands the path to the calling instance through Assign_Path, whose order differs from the
// script's: the end action moves from third place to last.
void F_PathStart(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t path = ZVGetInt32(args, 0);
    float speed = ZVGetFloat(args, 1);
    int32_t endAction = ZVGetInt32(args, 2);
    bool absolute = ZVGetBool(args, 3);
    // The last script argument is turned round: the script says whether the path is absolute,
    // Assign_Path wants the opposite. With true given, false is passed. The two fixed values, 1
    // and 0, are the same as in F_PathEnd.
    if (CInstance* instance = AsInstance(self); instance != nullptr)
        instance->Assign_Path(path, speed, 1.0f, 0.0f, !absolute, endAction);
}

// There is no separate way to stop: ending a path means assigning path -1 with speed 0.
void F_PathEnd(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    if (CInstance* instance = AsInstance(self); instance != nullptr)
        instance->Assign_Path(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

// The plain planners test against all instances and let the script choose checkAll. The object
// forms below them put the script's selector in that place and fix the flag to true. Both forms
// share one motion function, so a change there reaches both.
void F_MpLinearStep(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1), step = ZVGetFloat(args, 2);
    bool checkAll = ZVGetBool(args, 3);
    CInstance* instance = AsInstance(self);
    SetYesNo(result, instance != nullptr && Motion_Linear_Step(instance, x, y, step, SELECTOR_ALL, checkAll));
}

void F_MpLinearStepObject(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1), step = ZVGetFloat(args, 2);
    // The fourth argument is a selector here, where F_MpLinearStep has a boolean in the same
    // position.
    int32_t object = ZVGetInt32(args, 3);
    CInstance* instance = AsInstance(self);
    SetYesNo(result, instance != nullptr && Motion_Linear_Step(instance, x, y, step, object, true));
}

void F_MpLinearPath(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The path is settled first, so with a missing path the other arguments are not converted and
    // the planner is not reached.
    CPath* path = PathArgument(args, 0);
    if (path == nullptr) return;
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2), step = ZVGetFloat(args, 3);
    bool checkAll = ZVGetBool(args, 4);
    CInstance* instance = AsInstance(self);
    // Without an instance the planner is not called, so the path keeps its points and the answer
    // is 0.
    SetYesNo(result,
             instance != nullptr && Motion_Linear_Path(instance, path, x, y, step, SELECTOR_ALL, checkAll));
}

void F_MpLinearPathObject(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The same early return as in F_MpLinearPath: the error has been raised already and the result
    // stays as it was.
    CPath* path = PathArgument(args, 0);
    if (path == nullptr) return;
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2), step = ZVGetFloat(args, 3);
    int32_t object = ZVGetInt32(args, 4);
    CInstance* instance = AsInstance(self);
    SetYesNo(result, instance != nullptr && Motion_Linear_Path(instance, path, x, y, step, object, true));
}

void F_MpPotentialSettings(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Self is not passed on, so these settings belong to no single instance.
    Motion_Potential_Settings(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                              ZVGetBool(args, 3));
}

void F_MpPotentialStep(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1), step = ZVGetFloat(args, 2);
    bool checkAll = ZVGetBool(args, 3);
    CInstance* instance = AsInstance(self);
    // Has the same shape as F_MpLinearStep; only the motion function differs, so the two can be
    // swapped in a script without touching the arguments.
    SetYesNo(result,
             instance != nullptr && Motion_Potential_Step(instance, x, y, step, SELECTOR_ALL, checkAll));
}

void F_MpPotentialStepObject(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1), step = ZVGetFloat(args, 2);
    int32_t object = ZVGetInt32(args, 3);
    CInstance* instance = AsInstance(self);
    // The true takes the place of the script's checkAll, since the selector already says what to
    // avoid.
    SetYesNo(result, instance != nullptr && Motion_Potential_Step(instance, x, y, step, object, true));
}

void F_MpPotentialPath(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CPath* path = PathArgument(args, 0);
    if (path == nullptr) return;
    // The factor sits between the step and the last argument, so checkAll is argument 5 here and
    // argument 4 in F_MpLinearPath.
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2), step = ZVGetFloat(args, 3),
          factor = ZVGetFloat(args, 4);
    bool checkAll = ZVGetBool(args, 5);
    CInstance* instance = AsInstance(self);
    SetYesNo(result, instance != nullptr &&
                         Motion_Potential_Path(instance, path, x, y, step, factor, SELECTOR_ALL, checkAll));
}

void F_MpPotentialPathObject(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CPath* path = PathArgument(args, 0);
    if (path == nullptr) return;
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2), step = ZVGetFloat(args, 3),
          factor = ZVGetFloat(args, 4);
    // With the factor in front of it, the selector is argument 5, not 4 as in
    // F_MpLinearPathObject.
    int32_t object = ZVGetInt32(args, 5);
    CInstance* instance = AsInstance(self);
    SetYesNo(result,
             instance != nullptr && Motion_Potential_Path(instance, path, x, y, step, factor, object, true));
}

void F_MpGridCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The number returned is what the script passes back as the first argument of the other grid
    // builtins, except that mp_grid_path also takes a path after it.
    SetNumber(result, Motion_Grid_Create(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                                         ZVGetInt32(args, 3), ZVGetInt32(args, 4), ZVGetInt32(args, 5)));
}

void F_MpGridDestroy(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The grid number goes on as it came, as in the other grid builtins; unlike for paths, there
    // is no existence test at this level.
    Motion_Grid_Destroy(ZVGetInt32(args, 0));
}

void F_MpGridClearAll(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Motion_Grid_ClearAll(ZVGetInt32(args, 0));
}

void F_MpGridClearCell(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The grid comes first and the cell's two coordinates follow, the same order as in
    // F_MpGridAddCell and F_MpGridGetCell.
    Motion_Grid_ClearCell(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

void F_MpGridClearRectangle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // After the grid come four whole numbers for the rectangle, in the order F_MpGridAddRectangle
    // uses, so one set of arguments can add an area and later clear it.
    Motion_Grid_ClearRectangle(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                               ZVGetInt32(args, 3), ZVGetInt32(args, 4));
}

void F_MpGridAddCell(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Motion_Grid_AddCell(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

void F_MpGridGetCell(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The cell's value is returned as the number it is, not reduced to 1 or 0 by SetYesNo.
    SetNumber(result, Motion_Grid_GetCell(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2)));
}

void F_MpGridAddRectangle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Motion_Grid_AddRectangle(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                             ZVGetInt32(args, 3), ZVGetInt32(args, 4));
}

// Adds the instances one at a time, so a selector that matches none leaves the grid unchanged. The
// arguments are converted once, before the loop.
void F_MpGridAddInstances(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    int32_t grid = ZVGetInt32(args, 0), selector = ZVGetInt32(args, 1);
    bool precise = ZVGetBool(args, 2);
    // The iterator gets self and other so that it can resolve selectors relative to the caller; a
    // null object marks its end.
    for (WithObjIterator it(selector, self, other, false); *it != nullptr; it.Next()) {
        CInstance* instance = AsInstance(*it);
        // The iterator yields plain objects, so each one is narrowed to an instance first, and
        // instances that are not live are skipped so that they do not block cells.
        if (instance != nullptr && instance->IsLive()) Motion_Grid_AddInstance(grid, instance, precise);
    }
}

void F_MpGridPath(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Here the path is the second argument, because the grid number takes the first place. It is
    // checked before the grid number is even read.
    CPath* path = PathArgument(args, 1);
    if (path == nullptr) return;
    // Four whole numbers, the start and goal positions, and then a boolean follow the path. This
    // planner needs no instance, so self is not looked at.
    SetYesNo(result, Motion_Grid_Path(ZVGetInt32(args, 0), path, ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                                      ZVGetInt32(args, 4), ZVGetInt32(args, 5), ZVGetBool(args, 6)));
}

void F_MpGridDraw(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Motion_Grid_Draw(ZVGetInt32(args, 0));
}

void F_MpGridToDsGrid(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The motion grid is the source and comes first; the data-structure grid that receives the
    // cells is second.
    Motion_Grid_to_dsGrid(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

// The table of the motion, path and planner builtins, in its place in game_functions.cpp's group.
void RegisterMotionFunctions() {
    // The third argument is the number of script arguments. It has to cover the highest index that
    // a handler reads without testing argc, so a handler that gains an argument needs its row
    // changed too.
    Function_Add("move_random", F_MoveRandom, 2, false);
    Function_Add("place_free", F_PlaceFree, 2, false);
    Function_Add("place_empty", F_PlaceEmpty, 2, false);
    Function_Add("place_meeting", F_PlaceMeeting, 3, false);
    Function_Add("place_snapped", F_PlaceSnapped, 2, false);
    Function_Add("move_snap", F_MoveSnap, 2, false);
    Function_Add("move_towards_point", F_MoveTowardsPoint, 3, false);
    Function_Add("move_contact_solid", F_MoveContactSolid, 2, false);
    Function_Add("move_contact_all", F_MoveContactAll, 2, false);
    Function_Add("move_outside_solid", F_MoveOutsideSolid, 2, false);
    Function_Add("move_outside_all", F_MoveOutsideAll, 2, false);
    Function_Add("move_bounce_solid", F_MoveBounceSolid, 1, false);
    Function_Add("move_bounce_all", F_MoveBounceAll, 1, false);
    Function_Add("move_wrap", F_MoveWrap, 3, false);
    Function_Add("motion_set", F_MotionSet, 2, false);
    Function_Add("motion_add", F_MotionAdd, 2, false);
    Function_Add("distance_to_point", F_DistanceToPoint, 2, false);
    Function_Add("distance_to_object", F_DistanceToObject, 1, false);
    Function_Add("path_start", F_PathStart, 4, false);
    // The count is 0 because F_PathEnd reads no arguments.
    Function_Add("path_end", F_PathEnd, 0, false);
    Function_Add("mp_linear_step", F_MpLinearStep, 4, false);
    Function_Add("mp_linear_path", F_MpLinearPath, 5, false);
    Function_Add("mp_linear_step_object", F_MpLinearStepObject, 4, false);
    Function_Add("mp_linear_path_object", F_MpLinearPathObject, 5, false);
    Function_Add("mp_potential_settings", F_MpPotentialSettings, 4, false);
    Function_Add("mp_potential_step", F_MpPotentialStep, 4, false);
    // The factor makes the potential path rows one argument longer than the linear ones: six
    // against five.
    Function_Add("mp_potential_path", F_MpPotentialPath, 6, false);
    Function_Add("mp_potential_step_object", F_MpPotentialStepObject, 4, false);
    Function_Add("mp_potential_path_object", F_MpPotentialPathObject, 6, false);
    Function_Add("mp_grid_create", F_MpGridCreate, 6, false);
    Function_Add("mp_grid_destroy", F_MpGridDestroy, 1, false);
    Function_Add("mp_grid_clear_all", F_MpGridClearAll, 1, false);
    Function_Add("mp_grid_clear_cell", F_MpGridClearCell, 3, false);
    Function_Add("mp_grid_clear_rectangle", F_MpGridClearRectangle, 5, false);
    Function_Add("mp_grid_add_cell", F_MpGridAddCell, 3, false);
    Function_Add("mp_grid_get_cell", F_MpGridGetCell, 3, false);
    Function_Add("mp_grid_add_rectangle", F_MpGridAddRectangle, 5, false);
    Function_Add("mp_grid_add_instances", F_MpGridAddInstances, 3, false);
    // F_MpGridPath reads up to args[6], hence seven.
    Function_Add("mp_grid_path", F_MpGridPath, 7, false);
    Function_Add("mp_grid_draw", F_MpGridDraw, 1, false);
    Function_Add("mp_grid_to_ds_grid", F_MpGridToDsGrid, 2, false);
}
