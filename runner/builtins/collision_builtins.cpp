// The collision and position builtins: argument conversion around the collision and placement
// queries, and the delivery of list results (as instance references, optionally ordered by
// distance from an origin).
#include <algorithm>
#include <cstdlib>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/object/collision_queries.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"

namespace {

// Converts script arguments for the collision, placement and position queries and turns the hits
// into script values. The single-result builtins pass a null hit list and answer one instance
// reference or the "no one" selector. The list builtins first resolve the script's list, then let
// the query fill a local hit list, and hand both to Deliver, which appends references and answers
// the number of hits. When ordering is asked for, a record of id and squared distance per hit is
// sorted before the references are appended.
struct SortRecord {
    int32_t id;
    float distance;
};

// Comparison function for qsort, nearest first. It compares instead of returning the difference,
// because a difference such as 0.25 would become 0 as an int and make two unequal distances look
// equal.
int SortFunc(const void* a, const void* b) {
    float da = static_cast<const SortRecord*>(a)->distance, db = static_cast<const SortRecord*>(b)->distance;
    return da < db ? -1 : (da > db ? 1 : 0);
}

// Adds the id to the list as an instance reference and not as a plain number, so list entries have
// the same form as the single results from SetFound.
void AppendReference(CDS_List* list, int32_t id) {
    RValue value;
    SetInstanceRef(value, id);
    list->Add(&value);
}

// Copies the hits into the script's list, sorted by distance from the origin when ordered.
void AppendCollisionResults(const InstanceHits& hits, CDS_List* list, float x, float y, bool ordered) {
    // With no hits the list is left exactly as it was. It is not cleared in any case: new
    // references go behind the entries the script already has.
    if (hits.empty()) return;
    if (!ordered) {
        for (CInstance* instance : hits) AppendReference(list, instance != nullptr ? instance->i_id : -1);
        return;
    }
    std::vector<SortRecord> records;
    records.reserve(hits.size());
    for (CInstance* instance : hits) {
        // Measures from the instance's own position, not from the point where its shape was hit.
        // The square root is left out because it would not change the order: with origin (10, 10),
        // an instance at (13, 14) gets 9 + 16 = 25.
        float dx = instance->i_x - x, dy = instance->i_y - y;
        records.push_back({instance->i_id, dx * dx + dy * dy});
    }
    // qsort promises no order for equal elements, so instances at the same distance can come out
    // in either order.
    qsort(records.data(), records.size(), sizeof(SortRecord), SortFunc);
    for (const SortRecord& record : records) AppendReference(list, record.id);
}

// Answers a single query: a reference to the instance, or the number SELECTOR_NOONE when the query
// found nothing.
void SetFound(RValue& result, CInstance* instance) {
    if (instance != nullptr) {
        SetInstanceRef(result, instance->i_id);
    } else {
        SetNumber(result, SELECTOR_NOONE);
    }
}

// The list argument first (an unknown list raises its error and collects nothing).
CDS_List* ListArgument(RValue* args, int index) {
    return F_DsListGetCDS(ZVGetInt32(args, index));
}

// Last step of the list builtins. The answer counts the hits of this query, not the length of the
// list: a list that held 2 entries and receives 3 hits ends with 5, and the result is 3.
void Deliver(RValue& result, const InstanceHits& hits, CDS_List* list, float x, float y, bool ordered) {
    AppendCollisionResults(hits, list, x, y, ordered);
    SetNumber(result, static_cast<double>(hits.size()));
}

}  // namespace

// The null last argument means no hits are collected; the query's returned instance is the whole
// answer. Arguments 3 and 4 are flags passed on unchanged.
void F_CollisionPoint(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    SetFound(result, Command_CollisionPoint(self, x, y, ZVGetInt32(args, 2), ZVGetBool(args, 3),
                                            ZVGetBool(args, 4), nullptr));
}

void F_CollisionPointList(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 5);
    // The list is resolved before the query runs. On an unknown list the builtin stops here and
    // the result stays as the caller preset it, undefined and not 0.
    if (list == nullptr) return;
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    InstanceHits hits;
    Command_CollisionPoint(self, x, y, ZVGetInt32(args, 2), ZVGetBool(args, 3), ZVGetBool(args, 4), &hits);
    Deliver(result, hits, list, x, y, ZVGetBool(args, 6));
}

// The corners go to the query in the order the script gave them; they are not sorted here.
void F_CollisionRectangle(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x1 = ZVGetFloat(args, 0), y1 = ZVGetFloat(args, 1), x2 = ZVGetFloat(args, 2),
          y2 = ZVGetFloat(args, 3);
    SetFound(result, Command_CollisionRectangle(self, x1, y1, x2, y2, ZVGetInt32(args, 4), ZVGetBool(args, 5),
                                                ZVGetBool(args, 6), nullptr));
}

void F_CollisionRectangleList(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 7);
    if (list == nullptr) return;
    float x1 = ZVGetFloat(args, 0), y1 = ZVGetFloat(args, 1), x2 = ZVGetFloat(args, 2),
          y2 = ZVGetFloat(args, 3);
    InstanceHits hits;
    Command_CollisionRectangle(self, x1, y1, x2, y2, ZVGetInt32(args, 4), ZVGetBool(args, 5),
                               ZVGetBool(args, 6), &hits);
    // Distances for the ordering are taken from the centre of the rectangle: corners (0, 0) and
    // (100, 40) give the origin (50, 20). The centre is the same whichever opposite corners are
    // given.
    Deliver(result, hits, list, (x1 + x2) * 0.5f, (y1 + y2) * 0.5f, ZVGetBool(args, 8));
}

void F_CollisionCircle(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1), r = ZVGetFloat(args, 2);
    // A circle is tested as an ellipse in its bounding square: centre (100, 50) with radius 10
    // becomes the corners (90, 40) and (110, 60).
    SetFound(result, Command_CollisionEllipse(self, x - r, y - r, x + r, y + r, ZVGetInt32(args, 3),
                                              ZVGetBool(args, 4), ZVGetBool(args, 5), nullptr));
}

void F_CollisionCircleList(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 6);
    if (list == nullptr) return;
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1), r = ZVGetFloat(args, 2);
    InstanceHits hits;
    Command_CollisionEllipse(self, x - r, y - r, x + r, y + r, ZVGetInt32(args, 3), ZVGetBool(args, 4),
                             ZVGetBool(args, 5), &hits);
    // The origin is the centre the script passed, so it need not be worked out again from the
    // square.
    Deliver(result, hits, list, x, y, ZVGetBool(args, 7));
}

void F_CollisionEllipse(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x1 = ZVGetFloat(args, 0), y1 = ZVGetFloat(args, 1), x2 = ZVGetFloat(args, 2),
          y2 = ZVGetFloat(args, 3);
    SetFound(result, Command_CollisionEllipse(self, x1, y1, x2, y2, ZVGetInt32(args, 4), ZVGetBool(args, 5),
                                              ZVGetBool(args, 6), nullptr));
}

void F_CollisionEllipseList(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 7);
    if (list == nullptr) return;
    float x1 = ZVGetFloat(args, 0), y1 = ZVGetFloat(args, 1), x2 = ZVGetFloat(args, 2),
          y2 = ZVGetFloat(args, 3);
    InstanceHits hits;
    Command_CollisionEllipse(self, x1, y1, x2, y2, ZVGetInt32(args, 4), ZVGetBool(args, 5),
                             ZVGetBool(args, 6), &hits);
    // The ellipse is given by its bounding box, so the middle of the box is its centre and serves
    // as the origin for ordering.
    Deliver(result, hits, list, (x1 + x2) * 0.5f, (y1 + y2) * 0.5f, ZVGetBool(args, 8));
}

void F_CollisionLine(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    float x1 = ZVGetFloat(args, 0), y1 = ZVGetFloat(args, 1), x2 = ZVGetFloat(args, 2),
          y2 = ZVGetFloat(args, 3);
    SetFound(result, Command_CollisionLine(self, x1, y1, x2, y2, ZVGetInt32(args, 4), ZVGetBool(args, 5),
                                           ZVGetBool(args, 6), nullptr));
}

void F_CollisionLineList(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 7);
    if (list == nullptr) return;
    float x1 = ZVGetFloat(args, 0), y1 = ZVGetFloat(args, 1), x2 = ZVGetFloat(args, 2),
          y2 = ZVGetFloat(args, 3);
    InstanceHits hits;
    Command_CollisionLine(self, x1, y1, x2, y2, ZVGetInt32(args, 4), ZVGetBool(args, 5), ZVGetBool(args, 6),
                          &hits);
    // Ordered hits start from the first end of the line and not from its middle. Swapping the two
    // ends therefore measures from the other end and can change the order.
    Deliver(result, hits, list, x1, y1, ZVGetBool(args, 8));
}

// Unlike collision_point, this passes no calling instance to the query and takes no flags, only
// the point and the object selector.
void F_InstancePosition(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFound(result, Command_InstancePosition(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetInt32(args, 2),
                                              nullptr));
}

void F_InstancePositionList(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 3);
    if (list == nullptr) return;
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    InstanceHits hits;
    Command_InstancePosition(x, y, ZVGetInt32(args, 2), &hits);
    Deliver(result, hits, list, x, y, ZVGetBool(args, 4));
}

// Shares SetFound with the other single-result builtins, so a search without a match answers
// SELECTOR_NOONE here too. The calling instance is not passed on.
void F_InstanceNearest(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFound(result, Command_InstanceNearest(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetInt32(args, 2)));
}

void F_InstanceFurthest(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetFound(result, Command_InstanceFurthest(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetInt32(args, 2)));
}

// The calling instance goes to the query along with the position, since the test concerns that
// instance placed at x and y and not a bare point.
void F_InstancePlace(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    SetFound(result, Command_InstancePlace(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1),
                                           ZVGetInt32(args, 2), nullptr));
}

void F_InstancePlaceList(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CDS_List* list = ListArgument(args, 3);
    if (list == nullptr) return;
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    InstanceHits hits;
    Command_InstancePlace(self, x, y, ZVGetInt32(args, 2), &hits);
    // The origin is the tested position from the arguments, not the place where the calling
    // instance currently stands.
    Deliver(result, hits, list, x, y, ZVGetBool(args, 4));
}

// Turns the test round: 1 when no instance at all is found at the point, 0 otherwise. The answer
// is a plain number, while position_meeting answers a bool.
void F_PositionEmpty(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Command_ObjectAt(ZVGetFloat(args, 0), ZVGetFloat(args, 1), SELECTOR_ALL) ? 0 : 1);
}

void F_PositionMeeting(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    SetBool(result, ZVVQL_position_meeting(self, other, ZVGetFloat(args, 0), ZVGetFloat(args, 1),
                                           ZVGetInt32(args, 2)));
}

// Acts on whatever is at the point and stores no answer, so the script sees the preset undefined.
void F_PositionDestroy(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_DestroyAt(ZVGetFloat(args, 0), ZVGetFloat(args, 1));
}

void F_PositionChange(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_ChangeAt(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetInt32(args, 2), ZVGetBool(args, 3));
}

// The table of the collision tests, in its place in game_functions.cpp's group.
void RegisterCollisionFunctions() {
    // The counts include the calling shape, selector and flags; each list variant has two more
    // than its single form, for the list id and the ordering flag, such as 5 and 7 for the point.
    // The builtins do not check argc themselves.
    Function_Add("collision_point", F_CollisionPoint, 5, false);
    Function_Add("collision_point_list", F_CollisionPointList, 7, false);
    Function_Add("collision_rectangle", F_CollisionRectangle, 7, false);
    Function_Add("collision_rectangle_list", F_CollisionRectangleList, 9, false);
    Function_Add("collision_circle", F_CollisionCircle, 6, false);
    Function_Add("collision_circle_list", F_CollisionCircleList, 8, false);
    Function_Add("collision_ellipse", F_CollisionEllipse, 7, false);
    Function_Add("collision_ellipse_list", F_CollisionEllipseList, 9, false);
    Function_Add("collision_line", F_CollisionLine, 7, false);
    Function_Add("collision_line_list", F_CollisionLineList, 9, false);
}

// The table of the instances at a place or nearest it, in its place in game_functions.cpp's group.
void RegisterInstancePlaceFunctions() {
    Function_Add("instance_position", F_InstancePosition, 3, false);
    Function_Add("instance_position_list", F_InstancePositionList, 5, false);
    Function_Add("instance_nearest", F_InstanceNearest, 3, false);
    Function_Add("instance_furthest", F_InstanceFurthest, 3, false);
    Function_Add("instance_place", F_InstancePlace, 3, false);
    Function_Add("instance_place_list", F_InstancePlaceList, 5, false);
}

// The table of the position tests and changes, in its place in game_functions.cpp's group.
void RegisterPositionFunctions() {
    Function_Add("position_empty", F_PositionEmpty, 2, false);
    Function_Add("position_meeting", F_PositionMeeting, 3, false);
    Function_Add("position_destroy", F_PositionDestroy, 2, false);
    Function_Add("position_change", F_PositionChange, 4, false);
}
