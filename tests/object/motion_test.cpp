// Motion, paths, planners and motion grids: the velocity forms and their snapping, friction,
// paths computed straight and smooth and their table, following a path with its end actions
// (and the End of Path events of the movement phase),
// contact, bounce, snap and wrap, the step planners and their path forms, and routes on small
// motion grids; then the geometry tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "runner/object/active_lists.h"
#include "runner/object/geometry.h"
#include "runner/object/instance_variables.h"
#include "runner/object/motion_commands.h"
#include "runner/object/motion_grid.h"
#include "runner/object/path.h"
#include "runner/run/main_loop.h"
#include "tests/object/collision_query_fixture.h"
#include "tests/support/scoped_value.h"

namespace instance_test {
namespace {

class MotionTest : public CollisionRoomTest {
protected:
    void SetUp() override {
        CollisionRoomTest::SetUp();
        m_sprite = BoxSprite(0, 0, 9, 9);
        m_wall = AddSolidObject("oWall", m_sprite, true);
        m_mover = AddSolidObject("oMover", m_sprite, false);
        Motion_Potential_Settings(30, 10, 3, true);
    }
    void TearDown() override {
        FINALIZE_Motion_Grid();
        CollisionRoomTest::TearDown();
    }
    int32_t StraightPath(std::initializer_list<std::pair<float, float>> points, bool closed = false) {
        int32_t index = Path_Add();
        CPath* path = Path_Data(index);
        path->SetClosed(closed);
        for (const auto& [x, y] : points) path->AddPoint(x, y, 100);
        return index;
    }
    int32_t m_sprite = -1, m_wall = -1, m_mover = -1;
};

TEST_F(MotionTest, DirectionWrapsAndTheComponentsSnapToWholeNumbers) {
    CInstance* i = Place(m_mover);
    i->SetDirection(-90);
    EXPECT_EQ(i->i_direction, 270.0f);
    i->SetDirection(725);
    EXPECT_EQ(i->i_direction, 5.0f);
    i->SetSpeed(2);
    i->SetDirection(90);
    EXPECT_EQ(i->i_hspeed, 0.0f) << "snapped from about -8.7e-8";
    EXPECT_EQ(i->i_vspeed, -2.0f);
    CInstance* j = Place(m_mover);
    j->SetHspeed(0);
    EXPECT_EQ(j->i_direction, 0.0f);
    j->SetVspeed(3);
    EXPECT_EQ(j->i_direction, 270.0f);
    EXPECT_EQ(j->i_speed, 3.0f);
}

TEST_F(MotionTest, FrictionStopsASmallSpeedInsteadOfReversingItAndGravityAddsItsVector) {
    CInstance* i = Place(m_mover);
    i->SetDirection(0);
    i->SetSpeed(0.3f);
    i->i_friction = 0.5f;
    i->Adapt_Speed();
    EXPECT_EQ(i->i_speed, 0.0f);
    EXPECT_EQ(i->i_hspeed, 0.0f);
    EXPECT_EQ(i->i_vspeed, 0.0f);
    i->Adapt_Speed();  // a speed of exactly 0 is left alone
    EXPECT_EQ(i->i_speed, 0.0f);
    i->i_friction = 0;
    i->i_gravity = 1;
    i->i_gravitydir = 270;
    i->Adapt_Speed();
    EXPECT_EQ(i->i_vspeed, 1.0f);
    EXPECT_EQ(i->i_direction, 270.0f);
}

TEST_F(MotionTest, PathsComputeTheirPolylineLengthAndPositions) {
    CPath* open = Path_Data(StraightPath({{0, 0}, {100, 0}, {100, 100}}));
    float x, y, speed;
    open->GetPosition(0.5f, x, y, speed);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 0.0f);
    open->GetPosition(0.25f, x, y, speed);
    EXPECT_EQ(x, 50.0f);
    EXPECT_EQ(y, 0.0f);
    // A straight closed triangle repeats its first point; its length is the perimeter.
    CPath* triangle = Path_Data(StraightPath({{0, 0}, {30, 0}, {30, 40}}, true));
    EXPECT_EQ(triangle->GetInternalCount(), 4);
    EXPECT_FLOAT_EQ(triangle->GetPathLength(), 120.0f);
    // Smooth: two points stay two; three with precision 1 add the curve's middle.
    CPath* smooth = Path_Data(Path_Add());
    smooth->SetClosed(false);
    smooth->SetKind(1);
    smooth->SetPrecision(1);
    smooth->AddPoint(0, 0, 100);
    smooth->AddPoint(80, 0, 100);
    EXPECT_EQ(smooth->GetInternalCount(), 2);
    smooth->AddPoint(80, 80, 100);
    ASSERT_EQ(smooth->GetInternalCount(), 3);
    EXPECT_FLOAT_EQ(smooth->InternalPoints()[1].x, (0 + 6 * 80 + 80) / 8.0f);
    EXPECT_FLOAT_EQ(smooth->InternalPoints()[1].y, (0 + 0 + 80) / 8.0f);
    // Short pieces stop subdividing below a squared distance of 16.
    smooth->SetPrecision(8);
    int32_t longCount = smooth->GetInternalCount();
    smooth->ChangePoint(1, 2, 0, 100);
    smooth->ChangePoint(2, 2, 2, 100);
    EXPECT_LT(smooth->GetInternalCount(), longCount);
    // Speed factors interpolate.
    CPath* speeds = Path_Data(Path_Add());
    speeds->SetClosed(false);
    speeds->AddPoint(0, 0, 100);
    speeds->AddPoint(10, 0, 50);
    EXPECT_FLOAT_EQ(speeds->Speed(0.5f), 75.0f);
    // Settings are held to their ranges; points outside the path read the fixed point.
    speeds->SetPrecision(20);
    EXPECT_EQ(speeds->GetPrecision(), 8);
    speeds->SetKind(5);
    EXPECT_EQ(speeds->GetKind(), 0);
    EXPECT_EQ(speeds->GetPoint(-1).speed, 1.0f);
    // Rotating by 90 takes a point right of the centre to above it (y grows downwards).
    CPath* turn = Path_Data(StraightPath({{-10, 0}, {10, 0}}));
    turn->Rotate(90);
    EXPECT_NEAR(turn->GetPoint(1).x, 0.0f, 1e-5f);
    EXPECT_NEAR(turn->GetPoint(1).y, -10.0f, 1e-5f);
}

TEST_F(MotionTest, ThePathTableNamesAddsDeletesAndFinds) {
    EXPECT_EQ(Path_Add(), 0);
    EXPECT_STREQ(Path_Name(0), "__newpath0");
    EXPECT_EQ(g_PathTable.capacity, 11);
    EXPECT_EQ(Path_Add(), 1);
    EXPECT_EQ(Path_Find("__newpath1"), 1);
    EXPECT_TRUE(Path_Delete(1));
    EXPECT_FALSE(Path_Delete(1));
    EXPECT_EQ(Path_Find("__newpath1"), -1);
    EXPECT_STREQ(Path_Name(1), "<undefined>");
    // A duplicate takes the next slot; the slots that Path_Add counts on stay.
    int32_t copy = Path_Duplicate(0);
    EXPECT_EQ(copy, 2);
    for (int i = 0; i < 20; ++i) Path_Add();
    EXPECT_EQ(Path_Number(), 23);
    EXPECT_TRUE(Path_Assign(1, 0));  // refills the deleted slot, without a name
    EXPECT_TRUE(Path_Exists(1));
    EXPECT_STREQ(Path_Name(1), "<undefined>");
    EXPECT_THROW(Path_Assign(0, 0), ZVVQLException);
    EXPECT_FALSE(Path_Assign(0, 99));
}

TEST_F(MotionTest, FollowingAPathEndsRestartsAndReads) {
    int32_t line = StraightPath({{0, 0}, {100, 0}});
    CInstance* i = Place(m_mover);
    // Restart: at 0.99 the next step clamps to 1, reports the end and starts again at 0.
    i->Assign_Path(line, 4, 1, 0, false, 1);
    i->m_pPathAndTimeline->i_pathposition = 0.99f;
    EXPECT_TRUE(i->Adapt_Path());
    EXPECT_EQ(i->m_pPathAndTimeline->i_pathposition, 0.0f);
    // While following a path the speed reads 0 and the direction follows the last step.
    EXPECT_FALSE(i->Adapt_Path());
    EXPECT_EQ(i->i_speed, 0.0f);
    EXPECT_EQ(i->i_direction, 0.0f);
    EXPECT_FLOAT_EQ(i->i_x, 4.0f);
    // A path started with speed 0 starts at its end, and a stop path with speed 0 never ends.
    CInstance* j = Place(m_mover);
    j->Assign_Path(line, 0, 1, 0, false, 0);
    EXPECT_EQ(j->m_pPathAndTimeline->i_pathposition, 1.0f);
    EXPECT_EQ(j->i_x, 0.0f) << "placed at the path's start all the same";
    EXPECT_FALSE(j->Adapt_Path());
    EXPECT_EQ(j->m_pPathAndTimeline->i_pathindex, line);
    // Stop at the end: the path is ended.
    CInstance* k = Place(m_mover);
    k->Assign_Path(line, 50, 1, 0, true, 0);
    k->Adapt_Path();
    EXPECT_TRUE(k->Adapt_Path());
    EXPECT_EQ(k->m_pPathAndTimeline->i_pathindex, -1);
    // Reverse turns the speed; continue moves the path on by its own extent.
    CInstance* r = Place(m_mover);
    r->Assign_Path(line, 100, 1, 0, false, 3);
    EXPECT_TRUE(r->Adapt_Path());
    EXPECT_EQ(r->m_pPathAndTimeline->i_pathspeed, -100.0f);
    CInstance* c = Place(m_mover);
    c->Assign_Path(line, 100, 1, 0, false, 2);
    EXPECT_TRUE(c->Adapt_Path());
    EXPECT_EQ(c->m_pPathAndTimeline->i_pathxstart, 100.0f);
    EXPECT_EQ(c->i_x, 100.0f);
    // A bad path or a negative scale ends the path at once.
    CInstance* bad = Place(m_mover);
    bad->Assign_Path(77, 1, 1, 0, false, 0);
    EXPECT_EQ(bad->m_pPathAndTimeline->i_pathindex, -1);
    bad->Assign_Path(line, 1, -1, 0, false, 0);
    EXPECT_EQ(bad->m_pPathAndTimeline->i_pathindex, -1);
}

void vql_Object_oMover_Other_8(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oMover_Other_8", 1);
    Record("EndOfPath", self);
}

TEST_F(MotionTest, TheMovementPhaseRaisesEndOfPathOncePerLapOfARestartingPathAndOnceForAStoppingOne) {
    FunctionTable()[CODE_USER] = {"vql_Object_oMover_Other_8", vql_Object_oMover_Other_8};
    AddEvent(m_mover, EVENT_OTHER, 8, CODE_USER);
    Link();
    int32_t line = StraightPath({{0, 0}, {100, 0}});
    CInstance* lapping = Place(m_mover);
    CInstance* stopping = Place(m_mover, 0, 50);
    lapping->Assign_Path(line, 30, 1, 0, false, 1);  // restart: 0.3, 0.6, 0.9, end and 0 again
    stopping->Assign_Path(line, 30, 1, 0, true, 0);  // stop at the end
    std::string lap = "EndOfPath:" + std::to_string(lapping->i_id);
    std::string stop = "EndOfPath:" + std::to_string(stopping->i_id);
    struct Case {
        int frames;
        long laps, stops;
    } cases[] = {{3, 0, 0}, {1, 1, 1}, {3, 1, 1}, {1, 2, 1}, {8, 4, 1}};
    for (const Case& c : cases) {
        for (int frame = 0; frame < c.frames; ++frame) HandleInstanceMovement(false);
        EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), lap), c.laps);
        EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), stop), c.stops);
    }
    EXPECT_EQ(lapping->m_pPathAndTimeline->i_pathindex, line) << "a restarting path goes on";
    EXPECT_EQ(stopping->m_pPathAndTimeline->i_pathindex, -1);
    EXPECT_FLOAT_EQ(stopping->i_x, 100.0f) << "stopped at the end";
}

// The movement pass leaves out its walk once a pass found every instance still; each way of
// giving an instance motion afterwards must bring the walk back, and the instance moves.
TEST_F(MotionTest, MotionGivenAfterAPassFoundEveryInstanceStillMovesTheInstance) {
    ScopedValue<bool> mayMove{CInstance::ms_mayMove};
    auto setter = [](const char* name) {
        for (int32_t i = 0; i < g_InstanceVariableRoutineCount; ++i) {
            if (std::string(g_InstanceVariableRoutines[i].name) == name)
                return g_InstanceVariableRoutines[i].setter;
        }
        return static_cast<BuiltinVarRoutine>(nullptr);
    };
    int32_t line = StraightPath({{0, 0}, {100, 0}});
    struct Case {
        const char* what;
        std::function<void(CInstance*)> give;
        float dx, dy;
    };
    const Case cases[] = {
        {"hspeed through its built-in variable",
         [&](CInstance* i) {
             ZVRValue three(3);
             setter("hspeed")(i, ARRAY_INDEX_NO_INDEX, &three);
         },
         3, 0},
        {"gravity through its built-in variable",
         [&](CInstance* i) {
             ZVRValue two(2);
             setter("gravity")(i, ARRAY_INDEX_NO_INDEX, &two);
         },
         0, 2},
        {"direction and speed", [](CInstance* i) { i->SetDirection(0), i->SetSpeed(4); }, 4, 0},
        {"a vector added", [](CInstance* i) { i->AddTo_Speed(270, 5); }, 0, 5},
        {"a path started where it stands", [&](CInstance* i) { i->Assign_Path(line, 10, 1, 0, true, 0); }, 10,
         0},
        {"a deactivated instance given speed, then activated",
         [](CInstance* i) {
             i->Deactivate();
             UpdateActiveLists();
             i->SetVspeed(-6);
             HandleInstanceMovement(false);  // the only moving instance is not on the active list
             EXPECT_FALSE(CInstance::ms_mayMove);
             i->Activate();
             UpdateActiveLists();
         },
         0, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* i = Place(m_mover, 100, 100);
        HandleInstanceMovement(false);
        EXPECT_FALSE(CInstance::ms_mayMove) << "every instance stands still";
        c.give(i);
        HandleInstanceMovement(false);
        EXPECT_FLOAT_EQ(i->i_x, 100 + c.dx);
        EXPECT_FLOAT_EQ(i->i_y, 100 + c.dy);
        // Still again for the next case.
        i->i_gravity = 0;
        i->SetSpeed(0);
        i->Assign_Path(-1, 0, 1, 0, true, 0);
    }
}

TEST_F(MotionTest, ContactOutsideBounceSnapAndWrap) {
    Place(m_wall, 50, 0);
    CInstance* i = Place(m_mover, 0, 0);
    Command_MoveContact(i, 0, 0, false);  // up to 1000 steps: stops before the wall
    EXPECT_EQ(i->i_x, 40.0f);
    Command_MoveContact(i, 0, 0.4f, false);  // rounds to no step
    EXPECT_EQ(i->i_x, 40.0f);
    CInstance* inside = Place(m_mover, 52, 0);
    Command_MoveContact(inside, 180, 10, false);  // starts inside: does not move
    EXPECT_EQ(inside->i_x, 52.0f);
    Command_MoveOutside(inside, 0, 0, false);
    EXPECT_EQ(inside->i_x, 60.0f);
    // A simple bounce against a wall to the right reverses only the horizontal speed.
    CInstance* b = Place(m_mover, 38, 0);
    b->i_xprevious = 38;
    b->SetHspeed(4);
    b->SetVspeed(1);
    Command_Bounce(b, false, false);
    EXPECT_EQ(b->i_hspeed, -4.0f);
    EXPECT_EQ(b->i_vspeed, 1.0f);
    // Snapping rounds halves to even; a grid of 0 keeps the coordinate.
    CInstance* s = Place(m_mover, 15, 25);
    Command_Snap(s, 10, 0);
    EXPECT_EQ(s->i_x, 20.0f);
    EXPECT_EQ(s->i_y, 25.0f);
    Command_Snap(s, 10, 10);
    EXPECT_EQ(s->i_y, 20.0f);
    // Wrapping with a margin; place_snapped's tolerance.
    CInstance* w = Place(m_mover, -1, 10);
    Motion_MoveWrap(w, true, false, 0);
    EXPECT_EQ(w->i_x, static_cast<float>(m_room->m_width - 1));
    w->SetPosition(32.0005f, 0);
    EXPECT_TRUE(Motion_PlaceSnapped(w, 16, 0));
    w->SetPosition(32.01f, 0);
    EXPECT_FALSE(Motion_PlaceSnapped(w, 16, 0));
    EXPECT_THROW(Command_Snap(nullptr, 1, 1), ZVVQLException);
}

TEST_F(MotionTest, DistancesToAPointAndToTheNearestOtherInstance) {
    CInstance* a = Place(m_mover, 0, 0);
    EXPECT_EQ(Motion_DistanceToObject(a, a, m_mover), 1000000.0);
    Place(m_mover, 5, 5);
    EXPECT_EQ(Motion_DistanceToObject(a, a, m_mover), 0.0);
    Place(m_wall, 40, 0);
    EXPECT_EQ(Motion_DistanceToObject(a, a, m_wall), 30.0);
    EXPECT_DOUBLE_EQ(Motion_DistanceToPoint(a, 13, 14), 5.0);
}

TEST_F(MotionTest, TheLinearPlannerStepsAndRecordsItsRoute) {
    CInstance* i = Place(m_mover, 0, 0);
    EXPECT_TRUE(Motion_Linear_Step(i, 0, 0, 5, SELECTOR_ALL, false)) << "already there";
    Place(m_wall, 8, 0);
    // A goal within one step but blocked answers 1 and does not move.
    EXPECT_TRUE(Motion_Linear_Step(i, 3, 0, 5, SELECTOR_ALL, false));
    EXPECT_EQ(i->i_x, 0.0f);
    // The path form: start, one point per step, goal; straight and open; the instance stays.
    CInstance* j = Place(m_mover, 0, 100);
    int32_t path = Path_Add();
    ZVRValue result = CallArgs("mp_linear_path", {path, 0, 130, 10, false}, j);
    EXPECT_EQ(Number(result), 1.0);
    CPath* route = Path_Data(path);
    ASSERT_EQ(route->GetCount(), 4);  // 100, 110, 120 and the goal
    EXPECT_EQ(route->GetPoint(0).y, 100.0f);
    EXPECT_EQ(route->GetPoint(2).y, 120.0f);
    EXPECT_EQ(route->GetPoint(3).y, 130.0f);
    EXPECT_EQ(route->GetPoint(3).speed, 100.0f);
    EXPECT_FALSE(route->GetClosed());
    EXPECT_EQ(j->i_y, 100.0f);
    EXPECT_THROW(CallArgs("mp_linear_path", {99, 0, 130, 10, false}, j), ZVVQLException);
}

TEST_F(MotionTest, ThePotentialPlannerTurnsOnTheSpotWhenBlockedAndItsPathFormGivesUp) {
    ZVRValue zero(0);
    CallArgs("mp_potential_settings", {0, 0, 0, false});
    EXPECT_EQ(Motion_Potential::g_Settings.maxrot, 1.0f);
    EXPECT_EQ(Motion_Potential::g_Settings.step, 1.0f);
    EXPECT_EQ(Motion_Potential::g_Settings.ahead, 1.0f);
    EXPECT_FALSE(Motion_Potential::g_Settings.onSpot);
    Motion_Potential_Settings(30, 10, 3, true);
    // Walled in on every side.
    CInstance* i = Place(m_mover, 100, 100);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) Place(m_wall, 100 + dx * 12.0f, 100 + dy * 12.0f);
        }
    }
    i->SetDirection(0);
    EXPECT_FALSE(Motion_Potential_Step(i, 300, 100, 4, SELECTOR_ALL, false));
    EXPECT_EQ(i->i_direction, 30.0f);
    EXPECT_EQ(i->i_x, 100.0f);
    Motion_Potential::g_Settings.onSpot = false;
    EXPECT_FALSE(Motion_Potential_Step(i, 300, 100, 4, SELECTOR_ALL, false));
    EXPECT_EQ(i->i_direction, 30.0f);
    // The path form: a factor below 1 fails at once; a stuck instance fails after 101 steps
    // without progress and is put back with its old direction.
    int32_t path = Path_Add();
    EXPECT_EQ(Number(CallArgs("mp_potential_path", {path, 300, 100, 4, 0.5f, false}, i)), 0.0);
    EXPECT_EQ(Number(CallArgs("mp_potential_path", {path, 300, 100, 4, 4, false}, i)), 0.0);
    EXPECT_EQ(Path_Data(path)->GetCount(), 102);
    EXPECT_EQ(i->i_x, 100.0f);
    EXPECT_EQ(i->i_direction, 30.0f);
    // In the open it reaches the goal.
    CInstance* free = Place(m_mover, 500, 500);
    EXPECT_EQ(Number(CallArgs("mp_potential_path", {path, 560, 500, 4, 2, false}, free)), 1.0);
    EXPECT_EQ(Path_Data(path)->GetPoint(Path_Data(path)->GetCount() - 1).x, 560.0f);
    EXPECT_EQ(free->i_x, 500.0f);
}

TEST_F(MotionTest, GridRoutesGoRoundBlockedCellsAndNeverCutCorners) {
    int32_t path = Path_Add();
    int32_t grid = Motion_Grid_Create(0, 0, 3, 3, 10, 10);
    Motion_Grid_AddCell(grid, 1, 1);
    ASSERT_TRUE(Motion_Grid_Path(grid, Path_Data(path), 2, 3, 27, 28, false));
    CPath* route = Path_Data(path);
    const float expected[][2] = {{2, 3}, {5, 15}, {5, 25}, {15, 25}, {27, 28}};
    ASSERT_EQ(route->GetCount(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(route->GetPoint(k).x, expected[k][0]) << k;
        EXPECT_EQ(route->GetPoint(k).y, expected[k][1]) << k;
    }
    // Diagonals may not cut past the blocked centre: the route still goes round.
    ASSERT_TRUE(Motion_Grid_Path(grid, route, 2, 3, 27, 28, true));
    EXPECT_GE(route->GetCount(), 4);
    for (int k = 1; k < route->GetCount() - 1; ++k) {
        EXPECT_FALSE(route->GetPoint(k).x == 15 && route->GetPoint(k).y == 15);
    }
    // Open grid with diagonals: through the centre.
    Motion_Grid_ClearAll(grid);
    ASSERT_TRUE(Motion_Grid_Path(grid, route, 2, 3, 27, 28, true));
    ASSERT_EQ(route->GetCount(), 3);
    EXPECT_EQ(route->GetPoint(1).x, 15.0f);
    // Blocked start, outside goal, unreachable goal: 0 and the path as it was.
    Motion_Grid_AddCell(grid, 0, 0);
    EXPECT_FALSE(Motion_Grid_Path(grid, route, 2, 3, 27, 28, true));
    EXPECT_FALSE(Motion_Grid_Path(grid, route, 12, 3, 270, 28, true));
    Motion_Grid_ClearAll(grid);
    Motion_Grid_AddRectangle(grid, 29, 0, 10, 29);  // corners in either order: columns 1 and 2
    EXPECT_FALSE(Motion_Grid_Path(grid, route, 2, 3, 27, 28, true));
    EXPECT_EQ(route->GetCount(), 3);
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            int32_t cell = Motion_Grid_GetCell(grid, h, v);
            EXPECT_TRUE(cell == 0 || cell == -1);
        }
    }
    EXPECT_EQ(Motion_Grid_GetCell(grid, 1, 0), -1);
    // Cell centres with an odd width; a destroyed index is reused.
    int32_t odd = Motion_Grid_Create(0, 0, 4, 1, 5, 5);
    ASSERT_TRUE(Motion_Grid_Path(odd, route, 0, 0, 19, 0, false));
    EXPECT_EQ(route->GetPoint(1).x, 7.0f);
    Motion_Grid_Destroy(grid);
    EXPECT_EQ(Motion_Grid_GetCell(grid, 0, 0), -1);
    EXPECT_EQ(Motion_Grid_Create(0, 0, 1, 1, 1, 1), grid);
    // The builtin checks the path first.
    EXPECT_THROW(CallArgs("mp_grid_path", {grid, 55, 0, 0, 0, 0, false}), ZVVQLException);
}

TEST_F(MotionTest, GridsTakeTheCellsInstancesCover) {
    int32_t grid = Motion_Grid_Create(0, 0, 10, 10, 10, 10);
    CInstance* i = Place(m_wall, 10, 10);  // box 10..20 exclusive: one cell
    Motion_Grid_AddInstance(grid, i, false);
    int blocked = 0;
    for (int h = 0; h < 10; ++h) {
        for (int v = 0; v < 10; ++v) blocked += Motion_Grid_GetCell(grid, h, v) == -1 ? 1 : 0;
    }
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(Motion_Grid_GetCell(grid, 1, 1), -1);
}

TEST(GeometryTest, PointsRectanglesCirclesAndTriangles) {
    EXPECT_FALSE(Point_In_Rectangle(5, 5, 10, 10, 0, 0));  // corners not reordered
    EXPECT_TRUE(Point_In_Triangle(0, 0, 0, 0, 10, 0, 0, 10));
    EXPECT_FALSE(Point_In_Triangle(6, 6, 0, 0, 10, 0, 0, 10));
    EXPECT_EQ(Rectangle_In_Rectangle(0, 0, 10, 10, 10, 0, 20, 10), 2);
    EXPECT_EQ(Rectangle_In_Rectangle(0, 0, 10, 10, 11, 0, 20, 10), 0);
    EXPECT_EQ(Rectangle_In_Rectangle(2, 2, 4, 4, 0, 0, 10, 10), 1);
    EXPECT_EQ(Rectangle_In_Rectangle(-5, 2, 15, 4, 0, 0, 10, 10), 2);  // crossing, no corner inside
    EXPECT_EQ(Rectangle_In_Triangle(10, -5, 20, 5, 0, 0, 10, 0, 5, 10), 0);
    EXPECT_EQ(Rectangle_In_Triangle(1, 1, 2, 2, 0, 0, 10, 0, 0, 10), 1);
    EXPECT_EQ(Rectangle_In_Circle(0, 0, 10, 10, 5, 5, 8), 1);
    EXPECT_EQ(Rectangle_In_Circle(0, 0, 10, 10, 5, 5, 6), 2);
    EXPECT_EQ(Rectangle_In_Circle(0, 0, 10, 10, 30, 5, 8), 0);
    EXPECT_TRUE(Point_In_Circle(3, 4, 0, 0, 5));
}

}  // namespace
}  // namespace instance_test
