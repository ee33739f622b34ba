// The built-in variables as start-up registers them: ids by registration position, read-only
// marks, the getters and setters of every family, the name file and the direct entries' answers
// for ids that name no variable or no setter.
#include "runner/run/builtin_variable_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "runner/builtins/date_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/run_globals.h"
#include "runner/core/variable_registry.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room_chunks.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/render/device_state.h"
#include "runner/run/game_timer.h"
#include "runner/run/script_run.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/sprite_table.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using instance_test::InstanceTest;
using test_values::TextOf;

// The names the registry lists without a setter.
const std::set<std::string> kReadOnly = {
    "in_collision_tree", "object_index", "id", "managed", "bbox_left", "bbox_right", "bbox_top",
    "bbox_bottom", "image_number", "sprite_width", "sprite_height", "sprite_xoffset", "sprite_yoffset",
    "path_index", "async_load", "event_data", "iap_data", "phy_mass", "phy_inertia", "phy_com_x", "phy_com_y",
    "phy_speed", "phy_dynamic", "phy_kinematic", "phy_sleeping", "phy_position_xprevious",
    "phy_position_yprevious", "phy_collision_points", "phy_collision_x", "phy_collision_y",
    "phy_col_normal_x", "phy_col_normal_y", "display_aa", "delta_time", "webgl_enabled", "in_sequence",
    "sequence_instance",
    // global group
    "argument_relative", "argument_count", "debug_mode", "pointer_invalid", "pointer_null", "undefined",
    "NaN", "infinity", "room_first", "room_last", "game_id", "game_display_name", "game_project_name",
    "game_save_id", "working_directory", "temp_directory", "program_directory", "instance_count",
    "instance_id", "background_width", "background_height", "view_current", "mouse_x", "mouse_y", "fps",
    "fps_real", "current_time", "current_year", "current_month", "current_day", "current_weekday",
    "current_hour", "current_minute", "current_second", "event_type", "event_number", "event_object",
    "event_action", "application_surface",
    // the platform's and the rollback layer's
    "os_type", "os_device", "os_version", "os_browser", "browser_width", "browser_height",
    "rollback_current_frame", "rollback_confirmed_frame", "rollback_event_id", "rollback_event_param",
    "rollback_game_running", "rollback_api_server"};

// Places one instance of oThing at (10, 20) and reaches the variables as running code does by id:
// the name is looked up, then the direct entry is called with the id. Get, Number and Set wrap
// that path, while tests that need other objects or expect an error call the direct entries
// themselves.
class BuiltinVariableTableTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        m_object = AddObject("oThing");
        m_instance = Place(m_object, 10, 20);
    }
    void TearDown() override {
        // The base class takes the room and its instances down, so the pointer is dropped first.
        m_instance = nullptr;
        InstanceTest::TearDown();
    }

    // Answers -1 for an unknown name. The direct entries refuse that id, so a misspelt name fails
    // the expectation in Get and makes Set answer false.
    static int32_t Id(const char* name) { return Variable_BuiltIn_Find(name); }

    // Reads the variable on the instance through the direct entry: the value, or a note of what
    // went wrong.
    ZVRValue Get(const char* name, int32_t index = ARRAY_INDEX_NO_INDEX, CInstance* self = nullptr) {
        ZVRValue value;
        // Without self the fixture's own instance is read. The expectation covers only the direct
        // entry's answer; a script error raised by a getter has to be caught by the caller with
        // CaptureScriptError.
        EXPECT_TRUE(Variable_GetBuiltIn_Direct(self != nullptr ? self : m_instance, Id(name), index, &value))
            << name;
        return value;
    }
    // Checks the kind as well as the value, so a getter that answers with an int64, a reference or
    // undefined fails here; variables of those kinds are read through Get.
    double Number(const char* name, int32_t index = ARRAY_INDEX_NO_INDEX) {
        ZVRValue value = Get(name, index);
        EXPECT_EQ(value.kind, VALUE_NUMBER) << name;
        return value.val;
    }
    // The direct entry takes a pointer to a value it may change, hence the copy. The result is the
    // entry's own answer: false means that no setter was run, not that the value was odd.
    bool Set(const char* name, const ZVRValue& value, int32_t index = ARRAY_INDEX_NO_INDEX) {
        ZVRValue copy(value);
        return Variable_SetBuiltIn_Direct(m_instance, Id(name), index, &copy);
    }

    // These members are built before SetUp and destroyed after TearDown, so the table is in place
    // for as long as the instance exists. The two scoped values keep what a test writes to the
    // shared run globals and services from reaching the next test.
    RunnerBuiltinVariables m_table;
    ScopedValue<RunGlobals> m_runGlobals{g_RunGlobals};
    ScopedValue<BuiltinVariableServices> m_services{g_BuiltinVariableServices};
    int32_t m_object = -1;
    CInstance* m_instance = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Ids, groups and marks

TEST_F(BuiltinVariableTableTest, IdsAreRegistrationPositionsInTwoGroups) {
    // An id is the position at which a variable was registered, so adding one in the middle moves
    // the ids after it. The instance group takes 0 to 90, the global group starts at 91, and the
    // last twelve are the six os and browser variables and the six rollback ones.
    EXPECT_EQ(g_InstanceGroupCount, 91);
    EXPECT_EQ(g_BuiltinVariables.startGlobalVariables, 91);
    EXPECT_EQ(g_BuiltinVariables.builtin_numb, 91 + g_GlobalGroupCount + 12);
    struct Case {
        const char* name;
        int32_t id;
    };
    // The cases pin the first and last id of each group and some in between, so that an insertion
    // or a swap shows up close to where it happened. The final case is a name that was not
    // registered, which must give -1 and not an id near the end.
    const Case cases[] = {
        {"x", 0},
        {"in_collision_tree", 13},
        {"alarm", 16},
        {"depth", 21},
        {"async_load", 53},
        {"phy_rotation", 56},
        {"layer", 87},
        {"drawn_by_sequence", 90},
        {"argument_relative", 91},
        {"argument", 92},
        {"argument15", 108},
        {"room", 116},
        {"font_texture_page_size", 91 + g_GlobalGroupCount - 1},
        {"os_type", 91 + g_GlobalGroupCount},
        {"rollback_api_server", 91 + g_GlobalGroupCount + 11},
        {"not_a_builtin", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Id(c.name), c.id) << c.name;
    // Two names share each background colour routine, with ids of their own.
    EXPECT_NE(Id("background_color"), Id("background_colour"));
    EXPECT_EQ(builtin_variables[Id("background_color")].getter,
              builtin_variables[Id("background_colour")].getter);
}

TEST_F(BuiltinVariableTableTest, EveryRecordHasAGetterAndTheReadOnlyOnesNoSetter) {
    // The comparison works both ways: a listed name with a setter fails, and so does an unlisted
    // one without. A new read-only variable therefore needs its name in kReadOnly too. The canSet
    // mark and the setter pointer are checked apart because they are separate fields that must
    // agree.
    for (int32_t id = 0; id < g_BuiltinVariables.builtin_numb; ++id) {
        const SBuiltinVariable& record = builtin_variables[id];
        SCOPED_TRACE(record.name);
        EXPECT_NE(record.getter, nullptr);
        bool readOnly = kReadOnly.count(record.name) != 0;
        EXPECT_EQ(record.canSet, !readOnly);
        EXPECT_EQ(record.setter != nullptr, !readOnly);
    }
}

// Every getter answers on an instance, and on a struct reached through the direct entry; none
// reads a struct as an instance.
TEST_F(BuiltinVariableTableTest, EveryGetterRunsOnAnInstanceAndOnAStruct) {
    RValue structValue;
    structValue.flags = 0;
    ZVSetInstance(&structValue);
    ZVObjectBase* plainStruct = structValue.pObj;
    // With no arguments in progress, index 0 of "argument" is already out of range, which fixes
    // the one error expected below. The numbered names such as argument2 answer undefined in that
    // case instead of raising an error.
    ScopedValue<int32_t> argumentCount(g_ScriptArguments.count, 0);
    for (int32_t id = 0; id < g_BuiltinVariables.builtin_numb; ++id) {
        SCOPED_TRACE(builtin_variables[id].name);
        for (ZVObjectBase* self : {static_cast<ZVObjectBase*>(m_instance), plainStruct}) {
            ZVRValue value;
            // Only the error text is compared here, not the value or the entry's answer.
            // CaptureScriptError gives "<no error>" when the call raised nothing.
            std::string error = CaptureScriptError([&] { Variable_GetBuiltIn_Direct(self, id, 0, &value); });
            if (std::string(builtin_variables[id].name) == "argument") {
                EXPECT_EQ(error, "illegal access of argument, argument is not provided to script");
            } else {
                EXPECT_EQ(error, "<no error>");
            }
        }
    }
}

// An id that names no record, and a read-only record on the write path, answer false and leave
// the value unset: no getter or setter that is not there is called.
TEST_F(BuiltinVariableTableTest, DirectEntriesRefuseIdsWithoutTheRoutineTheyNeed) {
    // The ids lie just below and just above the registered range, in the last slot of the table,
    // and at and past the id limit. The value -1 matters most, as it is what a failed name lookup
    // passes on.
    const int32_t ids[] = {-1, g_BuiltinVariables.builtin_numb, BUILTIN_VARIABLE_MAX - 1,
                           BUILTIN_VARIABLE_ID_LIMIT, BUILTIN_VARIABLE_ID_LIMIT + 1};
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        // Starts as a number so that the unset kind checked below must come from the refusing
        // read, not from the value's own initial state.
        ZVRValue value(1.0);
        EXPECT_FALSE(Variable_GetBuiltIn_Direct(m_instance, id, ARRAY_INDEX_NO_INDEX, &value));
        EXPECT_EQ(value.kind, VALUE_UNSET);
        // The refused read left the value unset, so it is filled again; the write is then refused
        // for its id and not for what it carries.
        value = ZVRValue(1.0);
        EXPECT_FALSE(Variable_SetBuiltIn_Direct(m_instance, id, ARRAY_INDEX_NO_INDEX, &value));
    }
    ZVRValue value(7.0);
    // This id is valid and has a getter but no setter. The object index is compared afterwards to
    // show that the refusal came before any change.
    EXPECT_FALSE(Variable_SetBuiltIn_Direct(m_instance, Id("object_index"), ARRAY_INDEX_NO_INDEX, &value));
    EXPECT_EQ(m_instance->i_objectindex, m_object);
}

// A name with the hash of a built-in is an ordinary variable: names are compared as text.
TEST_F(BuiltinVariableTableTest, ANameSharingABuiltinsHashIsAnOrdinaryVariable) {
    using NameMap = CHashMap<const char*, int, 7>;
    // Guards the premise of the test: if the hash function changes, the two names no longer
    // collide and a new colliding name must be found, or the checks below would prove nothing.
    ASSERT_EQ(NameMap::HashOf("x_91b69968"), NameMap::HashOf("x"));
    EXPECT_EQ(Variable_BuiltIn_Find("x_91b69968"), -1);
    // Ordinary variables get ids from VARIABLE_ID_BASE upwards, while a built-in keeps its
    // registration id, here 0 for x. The id alone thus tells the two kinds apart.
    EXPECT_GE(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "x_91b69968"), VARIABLE_ID_BASE);
    EXPECT_EQ(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "x"), 0);
}

TEST_F(BuiltinVariableTableTest, NameFileListsEveryRecordWithItsReadOnlyMark) {
    // mkdtemp writes the generated letters over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char folder[] = "/tmp/zv_vnames_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // The folder is copied into a string and the returned memory freed at once, so that none of
    // the assertions below can leave it allocated.
    char* current = GetCurrentDir();
    std::string previous = current;
    MemoryManager::Free(current);
    // CreateNameFile is given no path, and the file is looked for in the current folder; moving to
    // a temporary one keeps it out of the place the tests were started from.
    ASSERT_EQ(chdir(folder), 0);
    CreateNameFile();
    std::ifstream file("vnames.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    // The old folder is restored and the file removed before the contents are checked, because a
    // failing ASSERT leaves the function and would skip any clean-up placed after it. The file
    // goes first, as rmdir removes only empty folders.
    ASSERT_EQ(chdir(previous.c_str()), 0);
    std::remove((std::string(folder) + "/vnames.txt").c_str());
    rmdir(folder);
    // Has to be an ASSERT, since the lines are indexed below. Line i belongs to id i, and a
    // trailing asterisk marks a read-only variable, as for in_collision_tree with id 13.
    ASSERT_EQ(static_cast<int32_t>(lines.size()), g_BuiltinVariables.builtin_numb);
    EXPECT_EQ(lines[0], "x");
    EXPECT_EQ(lines[13], "in_collision_tree*");
    EXPECT_EQ(lines[static_cast<size_t>(Id("room"))], "room");
}

// ---------------------------------------------------------------------------------------------
// Instance variables: identity, flags, position, motion, alarms, depth and layer

TEST_F(BuiltinVariableTableTest, MotionVariablesKeepPolarAndCartesianInStep) {
    // The y axis points down, so a vertical speed of -4 is upward motion: with 3 across the length
    // is 5 and the angle atan2(4, 3), about 53.13 degrees. Each write to one pair has to recompute
    // the other.
    EXPECT_TRUE(Set("hspeed", ZVRValue(3)));
    EXPECT_TRUE(Set("vspeed", ZVRValue(-4)));
    EXPECT_EQ(Number("speed"), 5);
    EXPECT_NEAR(Number("direction"), 53.13, 0.01);
    // The angle is brought into one turn: -90 becomes 270, and 725 below becomes 725 - 720 = 5. At
    // 270 degrees the instance moves straight down, so all of the speed of 5 lands in vspeed.
    EXPECT_TRUE(Set("direction", ZVRValue(-90)));
    EXPECT_EQ(Number("direction"), 270);
    EXPECT_EQ(Number("hspeed"), 0) << "snapped to a whole number";
    EXPECT_EQ(Number("vspeed"), 5);
    EXPECT_TRUE(Set("speed", ZVRValue(2)));
    EXPECT_EQ(Number("vspeed"), 2);
    EXPECT_TRUE(Set("direction", ZVRValue(725)));
    EXPECT_EQ(Number("direction"), 5);

    // Cleared first, because the flag may still be set from placing the instance and the check
    // below would then pass without the write.
    m_instance->m_Instflags &= ~INSTANCE_BBOX_DIRTY;
    EXPECT_TRUE(Set("x", ZVRValue(12.5)));
    EXPECT_EQ(m_instance->i_x, 12.5f);
    EXPECT_EQ(m_instance->i_y, 20.0f);
    EXPECT_NE(m_instance->m_Instflags & INSTANCE_BBOX_DIRTY, 0u) << "a move marks the box";
    EXPECT_TRUE(Set("y", test_values::Str("7")));
    EXPECT_EQ(Number("y"), 7) << "text converted to a number";
    // Text is converted, but an array cannot be, and the write raises a script error instead of
    // storing something.
    EXPECT_EQ(CaptureScriptError([&] { Set("x", test_values::NewArray()); }),
              "REAL argument incorrect type array");
}

// Tells the index a script passes from the alarm that takes the value; the two differ when the
// index is out of range.
struct AlarmCase {
    const char* what;
    int32_t writeIndex;
    double written;
    int32_t alarm;  // the alarm that changes
    int32_t stored;
};

TEST_F(BuiltinVariableTableTest, AlarmIndicesOutsideZeroToElevenMeanAlarmZero) {
    // The negative value shows the kind of rounding: -3.7 gives -3, where rounding down or to the
    // nearest would both give -4.
    const AlarmCase cases[] = {
        {"alarm[1] = 2.9 truncates", 1, 2.9, 1, 2},
        {"alarm[11] = -3.7 truncates toward zero", 11, -3.7, 11, -3},
        {"alarm[12] writes alarm 0", 12, 5, 0, 5},
        {"alarm without index writes alarm 0", ARRAY_INDEX_NO_INDEX, 6, 0, 6},
        {"alarm[-1] writes alarm 0", -1, 8, 0, 8},
    };
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All alarms start at -1, so the loop below also notices a write that touched another
        // alarm besides the expected one.
        for (int32_t& timer : m_instance->i_timer) timer = -1;
        EXPECT_TRUE(Set("alarm", ZVRValue(c.written), c.writeIndex));
        for (int32_t i = 0; i < kInstanceAlarmCount; ++i)
            EXPECT_EQ(m_instance->i_timer[i], i == c.alarm ? c.stored : -1) << i;
    }
    m_instance->i_timer[0] = 42;
    EXPECT_EQ(Number("alarm", 20), 42) << "reading alarm[20] reads alarm 0";
}

struct FlagCase {
    const char* name;
    double written;
    uint32_t flag;
    bool set;
};

// The cases run in order on one instance, so most flags are seen both cleared and set. The
// negative ones show that the rules differ: visible takes -0.6 as true, while timeline_loop takes
// -1 as false. One shared conversion for all of these setters would break one or the other.
TEST_F(BuiltinVariableTableTest, FlagVariablesFollowTheirRoundingRule) {
    const FlagCase cases[] = {
        {"visible", 0.4, INSTANCE_VISIBLE, false},
        {"visible", 0.6, INSTANCE_VISIBLE, true},
        {"visible", -0.6, INSTANCE_VISIBLE, true},
        {"persistent", 1, INSTANCE_PERSISTENT, true},
        {"persistent", 0.2, INSTANCE_PERSISTENT, false},
        {"solid", 1, INSTANCE_SOLID, true},
        {"solid", 0, INSTANCE_SOLID, false},
        {"timeline_running", 0.4, INSTANCE_TIMELINE_RUNNING, false},
        {"timeline_running", 0.6, INSTANCE_TIMELINE_RUNNING, true},
        {"timeline_loop", -1, INSTANCE_TIMELINE_LOOP, false},
        {"drawn_by_sequence", 0, INSTANCE_DRAWN_BY_SEQUENCE, false},
        {"drawn_by_sequence", 0.6, INSTANCE_DRAWN_BY_SEQUENCE, true},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.written));
        EXPECT_TRUE(Set(c.name, ZVRValue(c.written)));
        // The flag is read from the instance as well as through the getter, which must answer
        // exactly 0 or 1 and not the bit's value.
        EXPECT_EQ((m_instance->m_Instflags & c.flag) != 0, c.set);
        EXPECT_EQ(Number(c.name), c.set ? 1 : 0);
    }
}

TEST_F(BuiltinVariableTableTest, DepthJoinsTheChangeListOnceAndOnlyWhenItChanges) {
    // The list is shared by all instances and may hold entries from the set-up, so it is emptied
    // to make the counts below start at 0.
    g_InstanceChangeDepth.Clear();
    // Stored directly, past the setter, so that this line itself does not put the instance on the
    // list.
    m_instance->i_depth = 5;
    EXPECT_TRUE(Set("depth", ZVRValue(5)));
    EXPECT_EQ(g_InstanceChangeDepth.Count(), 0) << "the same depth is no change";
    EXPECT_TRUE(Set("depth", ZVRValue(-10)));
    // The second change finds the instance already waiting and must not add it again, yet the new
    // depth is readable at once, before the list has been worked through.
    EXPECT_TRUE(Set("depth", ZVRValue(-20)));
    EXPECT_EQ(g_InstanceChangeDepth.Count(), 1);
    EXPECT_EQ(Number("depth"), -20);
    // The instance is about to be destroyed, so its entry is taken out of the shared list first.
    g_InstanceChangeDepth.Clear();
}

TEST_F(BuiltinVariableTableTest, IdentityReadsAndTheIdReference) {
    ZVRValue id = Get("id");
    EXPECT_EQ(id.kind, VALUE_REF);
    // A reference holds the instance id in its lower 32 bits, and its upper 32 must be exactly
    // this pattern; both halves are compared because code may test the whole 64-bit value.
    EXPECT_EQ(static_cast<uint32_t>(static_cast<uint64_t>(id.val64) >> 32), 0x7FF80000u);
    EXPECT_EQ(id.val32, m_instance->i_id);
    EXPECT_EQ(Number("object_index"), m_object);

    // A plain struct reached through the direct entry has no id.
    RValue structValue;
    structValue.flags = 0;
    ZVSetInstance(&structValue);
    ZVRValue structId;
    EXPECT_TRUE(Variable_GetBuiltIn_Direct(structValue.pObj, Id("id"), ARRAY_INDEX_NO_INDEX, &structId));
    // The answer for a struct is the plain number -1 and not a reference, so the kind differs from
    // that of an instance's id.
    EXPECT_EQ(structId.kind, VALUE_NUMBER);
    EXPECT_EQ(structId.val, -1);
}

TEST_F(BuiltinVariableTableTest, LayerIsTheLayersIdOrMinusOne) {
    CLayer* layer = CLayerManager::AddLayer(m_room, 100, "Instances");
    EXPECT_TRUE(Set("layer", ZVRValue(layer->m_id)));
    EXPECT_EQ(Number("layer"), layer->m_id);
    // The instance has not moved: only the layer's mark changed, and the getter looks at it on
    // each read. Clearing the mark again puts the layer back as it was for the next step.
    layer->m_dynamic = true;
    EXPECT_EQ(Number("layer"), -1) << "a layer the runner made for depth placement";
    layer->m_dynamic = false;
    // An id that names no layer is still an accepted write. It answers true and raises nothing,
    // but the instance ends up on no layer at all.
    EXPECT_TRUE(Set("layer", ZVRValue(layer->m_id + 1000)));
    EXPECT_EQ(m_instance->m_Instflags & INSTANCE_ON_LAYER, 0u) << "taken off its layer, on none";
    EXPECT_EQ(Number("layer"), -1);
}

// ---------------------------------------------------------------------------------------------
// Sprite, image, mask, bounding box, path and timeline

TEST_F(BuiltinVariableTableTest, PathAndTimelineRecordIsMadeByTheFirstWrite) {
    // Until something is written the getters answer from fixed values, and the null pointer check
    // below shows that reading does not create the record.
    EXPECT_EQ(Number("path_index"), -1);
    EXPECT_EQ(Number("timeline_position"), -1);
    EXPECT_EQ(Number("timeline_speed"), -1);
    EXPECT_EQ(Number("path_speed"), 0);
    EXPECT_EQ(m_instance->m_pPathAndTimeline, nullptr);
    // Any first write makes the whole record with its own starting values. Writing only path_speed
    // therefore changes what the timeline variables answer: the position goes from -1 to 0 and the
    // speed from -1 to 1.
    EXPECT_TRUE(Set("path_speed", ZVRValue(2)));
    EXPECT_EQ(Number("timeline_position"), 0);
    EXPECT_EQ(Number("timeline_speed"), 1);
    EXPECT_EQ(Number("path_speed"), 2);
    // The position is kept between 0 and 1, so 1.7 is stored as 1 and -0.3 as 0; neither wraps
    // round to the other end of the path.
    EXPECT_TRUE(Set("path_position", ZVRValue(1.7)));
    EXPECT_EQ(Number("path_position"), 1);
    EXPECT_TRUE(Set("path_position", ZVRValue(-0.3)));
    EXPECT_EQ(Number("path_position"), 0);
    // Rounded to the nearest whole number, not cut off: 2.6 gives 3.
    EXPECT_TRUE(Set("path_endaction", ZVRValue(2.6)));
    EXPECT_EQ(Number("path_endaction"), 3);
    EXPECT_TRUE(Set("timeline_index", ZVRValue(4)));
    EXPECT_EQ(Number("timeline_index"), 4);
    EXPECT_EQ(m_instance->m_Instflags & INSTANCE_TIMELINE_RUNNING, 0u) << "writing the index starts nothing";
}

TEST_F(BuiltinVariableTableTest, ImageSingleAndThePlainDrawingFlag) {
    // The variable has no state of its own to test: writing 3 sets the image index and stops the
    // animation, writing -1 sets the speed to 1 again. Reading gives the index while the animation
    // is stopped and -1 when it runs.
    EXPECT_TRUE(Set("image_single", ZVRValue(3)));
    EXPECT_EQ(Number("image_index"), 3);
    EXPECT_EQ(Number("image_speed"), 0);
    EXPECT_EQ(Number("image_single"), 3);
    EXPECT_TRUE(Set("image_single", ZVRValue(-1)));
    EXPECT_EQ(Number("image_speed"), 1);
    EXPECT_EQ(Number("image_single"), -1);

    // Set by hand so that the next write has something to clear. The flag stands for an instance
    // drawn without changes: alpha 0.5 removes it, alpha 1 brings it back as nothing else is
    // altered, and the blend colour removes it again. A setter that forgot to update it would
    // leave the flag out of step with the values.
    m_instance->m_Instflags |= INSTANCE_SIMPLE_TRANSFORM;
    EXPECT_TRUE(Set("image_alpha", ZVRValue(0.5)));
    EXPECT_EQ(m_instance->m_Instflags & INSTANCE_SIMPLE_TRANSFORM, 0u);
    EXPECT_TRUE(Set("image_alpha", ZVRValue(1)));
    EXPECT_NE(m_instance->m_Instflags & INSTANCE_SIMPLE_TRANSFORM, 0u);
    EXPECT_TRUE(Set("image_blend", ZVRValue(0xFF)));
    EXPECT_EQ(Number("image_blend"), 0xFF);
    EXPECT_EQ(m_instance->m_Instflags & INSTANCE_SIMPLE_TRANSFORM, 0u);
}

TEST_F(BuiltinVariableTableTest, SpriteMeasuresScaleWithTheInstance) {
    EXPECT_EQ(Number("sprite_width"), 0) << "no sprite";
    // Each measure is the sprite's own size or origin times the scale on its axis: width 16 x 2 =
    // 32, height 8 x 0.5 = 4, and offsets 4 x 2 = 8 and 2 x 0.5 = 1. The two scales differ, so
    // mixing up the axes would show.
    auto* sprite = new CSprite();
    sprite->m_width = 16;
    sprite->m_height = 8;
    sprite->m_xOrigin = 4;
    sprite->m_yOrigin = 2;
    sprite->m_numFrames = 3;
    int32_t index = Sprite_Add(sprite, "spr_measured");
    EXPECT_TRUE(Set("sprite_index", ZVRValue(index)));
    EXPECT_TRUE(Set("image_xscale", ZVRValue(2)));
    EXPECT_TRUE(Set("image_yscale", ZVRValue(0.5)));
    EXPECT_EQ(Number("sprite_width"), 32);
    EXPECT_EQ(Number("sprite_height"), 4);
    EXPECT_EQ(Number("sprite_xoffset"), 8);
    EXPECT_EQ(Number("sprite_yoffset"), 1);
    EXPECT_EQ(Number("image_number"), 3);
    // The sprite table is shared by the whole test program, so it is set up afresh instead of
    // keeping this sprite for later tests.
    Sprite_Init();
}

TEST_F(BuiltinVariableTableTest, BoundingBoxIsBroughtUpToDateBeforeItIsRead) {
    // A wrong box marked as out of date: the first read has to recompute it and clear the mark.
    // With no sprite the box shrinks to the instance's position, so left is its x of 10 and bottom
    // its y of 20.
    m_instance->i_bbox = {0, 0, 0, 0};
    m_instance->m_Instflags |= INSTANCE_BBOX_DIRTY;
    EXPECT_EQ(Number("bbox_left"), 10);
    EXPECT_EQ(Number("bbox_bottom"), 20);
    EXPECT_EQ(m_instance->m_Instflags & INSTANCE_BBOX_DIRTY, 0u);
}

// ---------------------------------------------------------------------------------------------
// Physics

TEST_F(BuiltinVariableTableTest, PhysicsVariablesConvertBetweenMetresAndPixels) {
    // Reading without a physics object gives undefined quietly, while writing raises an error. The
    // order of the steps below matters, as the message depends on whether there is a room, whether
    // it has a world, and last whether the instance has a body.
    ZVRValue mass = Get("phy_mass");
    EXPECT_EQ(mass.kind, VALUE_UNDEFINED) << "no physics object";
    EXPECT_EQ(CaptureScriptError([&] { Set("phy_active", ZVRValue(1)); }),
              "Can not set the physics property for object \"oThing\", as physics have not been enabled "
              "for this object.");
    EXPECT_EQ(CaptureScriptError([&] { Set("phy_position_x", ZVRValue(1)); }),
              "Can not set any physics properties as physics has not been in this room.");
    // With no room running, the same write that raised an error above is accepted and does
    // nothing.
    g_RunnerState.runRoom = nullptr;
    EXPECT_TRUE(Set("phy_position_x", ZVRValue(1))) << "no room: nothing to do";
    g_RunnerState.runRoom = m_room;
    m_room->m_speed = 30;
    // The scale is 0.1 metres per pixel at 30 steps a second; all conversions below follow from
    // these two numbers. The world lives on the stack and the room only points to it, so the
    // pointer must be cleared before the test ends.
    CPhysicsWorld world(0.1f, 30);
    m_room->m_pPhysicsWorld = &world;
    // Now that the room has a world, the same write gets past that check and fails on the missing
    // body, hence the other message.
    EXPECT_EQ(CaptureScriptError([&] { Set("phy_position_x", ZVRValue(1)); }),
              "Can not set the physics property for object \"oThing\", as physics have not been enabled "
              "for this object.");

    // A body at (3, 4) metres moving at (6, 8) metres per second.
    CPhysicsFixture fixture(0);
    // Box2D takes half the width and height, so this is a box of 1 x 1 metre, and with density 1
    // its mass is 1.
    fixture.SetBoxShape(0.5f, 0.5f);
    fixture.m_pFixtureDef->density = 1.0f;
    // Set before the body is made, because the body takes its place from the instance: 30 and 40
    // pixels times 0.1 are 3 and 4 metres.
    m_instance->i_x = 30;
    m_instance->i_y = 40;
    ASSERT_EQ(world.CreateBody(&fixture, m_instance, 0, 0, false), 0);
    b2Body* body = m_instance->m_pPhysicsObject->m_pBody;
    body->SetLinearVelocity(b2Vec2(6, 8));
    EXPECT_NEAR(Number("phy_position_x"), 30, 1e-4);
    EXPECT_NEAR(Number("phy_position_y"), 40, 1e-4);
    EXPECT_NEAR(Number("phy_mass"), 1, 1e-6) << "a 1 x 1 metre box of density 1";
    // Speeds are in pixels per step: 6 metres a second divided by 0.1 is 60 pixels a second, and
    // over 30 steps that is 2. In the same way 8 gives 2.6667, and the length of (6, 8), which is
    // 10, gives 3.3333.
    EXPECT_NEAR(Number("phy_speed_x"), 2, 1e-4);
    EXPECT_NEAR(Number("phy_speed_y"), 2.6667, 1e-3);
    EXPECT_NEAR(Number("phy_speed"), 3.3333, 1e-3);
    // The way back: 2 pixels x 30 steps x 0.1 is 6 metres a second. Writing one component must
    // keep the other, so y is still 8.
    EXPECT_TRUE(Set("phy_speed_x", ZVRValue(2)));
    EXPECT_NEAR(body->GetLinearVelocity().x, 6, 1e-4);
    EXPECT_NEAR(body->GetLinearVelocity().y, 8, 1e-4);
    // Exactly one half counts as false here, and only a value above it as true; error_occurred,
    // tested further down, takes 0.5 as true.
    EXPECT_TRUE(Set("phy_bullet", ZVRValue(0.5)));
    EXPECT_FALSE(body->IsBullet());
    EXPECT_TRUE(Set("phy_bullet", ZVRValue(0.51)));
    EXPECT_TRUE(body->IsBullet());
    // Scripts use degrees and Box2D radians, so the value is converted on the way in and again on
    // the way out.
    EXPECT_TRUE(Set("phy_rotation", ZVRValue(90)));
    EXPECT_NEAR(Number("phy_rotation"), 90, 1e-3);

    // The running collision event's record: one point at (0.3, 0.4) metres.
    SContactRecord record{};
    record.manifoldCount = 1;
    record.fixtureA = body->GetFixtureList();
    record.manifolds[0].pointCount = 1;
    record.worldData[0].points[0].Set(0.3f, 0.4f);
    // The contact getters read whatever record the world points to. The record is a local, so the
    // pointer is cleared again at the end of the test.
    world.m_pCurrentContact = &record;
    EXPECT_EQ(Number("phy_collision_points"), 1);
    // The point at 0.3 metres is divided by 0.1 metres per pixel, which gives 3.
    EXPECT_NEAR(Number("phy_collision_x", 0), 3, 1e-4);
    ZVRValue beyond;
    EXPECT_TRUE(Variable_GetBuiltIn_Direct(m_instance, Id("phy_collision_y"), 1, &beyond));
    EXPECT_EQ(beyond.kind, VALUE_UNSET) << "a point beyond the contacts leaves the value as it was";
    // Leaving the index out is an error of its own, unlike an index past the last point. The
    // number in the message is the value of ARRAY_INDEX_NO_INDEX, the smallest 32-bit integer.
    EXPECT_EQ(CaptureScriptError([&] {
                  ZVRValue ignored;
                  Variable_GetBuiltIn_Direct(m_instance, Id("phy_collision_x"), ARRAY_INDEX_NO_INDEX,
                                             &ignored);
              }),
              "Invalid index passed to phy_collision_x -2147483648");
    world.m_pCurrentContact = nullptr;
    m_room->m_pPhysicsWorld = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Room, backgrounds and views

TEST_F(BuiltinVariableTableTest, RoomVariablesWithAndWithoutARoom) {
    EXPECT_TRUE(Set("room_width", ZVRValue(640.4)));
    EXPECT_EQ(Number("room_width"), 640);
    // As with alarms, an index outside the slots means slot 0, which is also what a read without
    // an index uses; the write through 9 is therefore visible to the plain read below.
    EXPECT_TRUE(Set("background_visible", ZVRValue(1), 9));
    EXPECT_TRUE(m_room->m_pBackgrounds[0]->visible) << "slot 9 is slot 0";
    EXPECT_EQ(Number("background_visible"), 1);
    EXPECT_TRUE(Set("background_colour", ZVRValue(0x123456)));
    EXPECT_EQ(Number("background_color"), 0x123456);
    EXPECT_TRUE(Set("room_caption", test_values::Str("Hall")));
    EXPECT_EQ(TextOf(Get("room_caption")), "Hall");
    // A value that is no string clears the caption instead of being turned into text, so the
    // pointer becomes null and the getter answers an empty string. The score and lives captions
    // behave differently: they store the text of a number.
    EXPECT_TRUE(Set("room_caption", ZVRValue(12)));
    EXPECT_EQ(m_room->m_pCaption, nullptr);
    EXPECT_EQ(TextOf(Get("room_caption")), "");
    // The fraction is cut off, so 59.7 becomes 59. For the same reason 0.4 becomes 0, which is
    // refused below, although the value written was above zero.
    EXPECT_TRUE(Set("room_speed", ZVRValue(59.7)));
    EXPECT_EQ(m_room->m_speed, 59);
    EXPECT_EQ(CaptureScriptError([&] { Set("room_speed", ZVRValue(0.4)); }),
              "Trying to set the room speed to a value <= 0.");
    // Starts as false, so that the check after the write sees what the view setter did.
    ScopedValue<bool> extentsDirty(g_DeviceState.transRoomExtentsDirty, false);
    EXPECT_TRUE(Set("view_xview", ZVRValue(32), 2));
    EXPECT_EQ(m_room->m_pViews[2]->xview, 32);
    EXPECT_TRUE(g_DeviceState.transRoomExtentsDirty) << "the drawing recomputes the room's extents";
    CBackground background;
    background.width = 64;
    background.height = 48;
    // The table is replaced by one that holds just the local background at index 0; the scope puts
    // the old table back before the local goes away, as it is declared later.
    ScopedValue<std::vector<CBackground*>> backgrounds(g_Backgrounds.items,
                                                       std::vector<CBackground*>{&background});
    m_room->m_pBackgrounds[3]->index = 0;
    EXPECT_EQ(Number("background_width", 3), 64);
    EXPECT_EQ(Number("background_height", 3), 48);
    EXPECT_EQ(Number("background_height", 4), 0) << "slot 4 shows no background";

    // Without a room the getters still answer, but not all with the same value: -1 for the width
    // and view_visible, 0 for view_camera and an empty string for the caption.
    g_RunnerState.runRoom = nullptr;
    EXPECT_EQ(Number("room_width"), -1);
    EXPECT_EQ(TextOf(Get("room_caption")), "");
    EXPECT_EQ(Number("view_camera"), 0);
    EXPECT_EQ(Number("view_visible", 1), -1);
    // The fixture expects the room to be current again when it takes the test down.
    g_RunnerState.runRoom = m_room;
}

TEST_F(BuiltinVariableTableTest, TransitionKindAlwaysFallsBackToZeroAndRoomRequestsAChange) {
    // The write is accepted, yet the variable reads 0 afterwards; no transition kind is kept.
    EXPECT_TRUE(Set("transition_kind", ZVRValue(3)));
    EXPECT_EQ(Number("transition_kind"), 0);
    // The unique pointers own the rooms, and the table has only plain pointers to them. Six rooms
    // are needed for index 5 to be a real room.
    std::vector<std::unique_ptr<CRoom>> rooms;
    std::vector<CRoom*> table;
    for (int i = 0; i < 6; ++i) table.push_back(rooms.emplace_back(std::make_unique<CRoom>()).get());
    ScopedValue<std::vector<CRoom*>> roomTable(g_RoomTable.rooms, table);
    ScopedValue<std::vector<int32_t>> order(g_RoomTable.order, std::vector<int32_t>{0, 1, 2, 3, 4, 5});
    // Rounded to the nearest index, so 4.6 asks for room 5. The setter only records the request in
    // newRoom; the change itself is not carried out here.
    EXPECT_TRUE(Set("room", ZVRValue(4.6)));
    EXPECT_EQ(g_RunnerState.newRoom, 5);
    // The request is withdrawn, so that nothing later acts on it once the rooms of this test are
    // gone.
    g_RunnerState.newRoom = ROOM_NONE;
}

// ---------------------------------------------------------------------------------------------
// Arguments, constants, game, input, time, events and errors

TEST_F(BuiltinVariableTableTest, ArgumentsOfTheScriptInProgress) {
    // The running script's arguments are made to point straight at these cells, so writes through
    // the variables can be checked here. The second argument is an array, which lets an index on
    // argument1 mean something.
    ZVRValue cells[2] = {ZVRValue(4), test_values::Array({ZVRValue(7), ZVRValue(8)})};
    ScopedValue<RValue*> arguments(g_ScriptArguments.values, cells);
    ScopedValue<int32_t> count(g_ScriptArguments.count, 2);
    EXPECT_EQ(Number("argument_count"), 2);
    EXPECT_EQ(Number("argument", 0), 4);
    // An index means different things for the two forms: on "argument" it chooses which argument,
    // on "argument1" it chooses an element inside that argument.
    EXPECT_EQ(Number("argument1", 1), 8) << "an element of the array the argument holds";
    // Past the count the two forms part as well: the numbered name answers undefined, while the
    // indexed form raises an error.
    EXPECT_EQ(Get("argument2").kind, VALUE_UNDEFINED);
    EXPECT_EQ(CaptureScriptError([&] {
                  ZVRValue ignored;
                  Variable_GetBuiltIn_Direct(m_instance, Id("argument"), 2, &ignored);
              }),
              "illegal access of argument, argument is not provided to script");
    // On the write side an index out of range falls back to argument 0, where the read of a
    // missing argument above raised an error.
    EXPECT_TRUE(Set("argument", ZVRValue(5), 20));
    EXPECT_EQ(cells[0].val, 5) << "argument[20] writes argument 0";
}

TEST_F(BuiltinVariableTableTest, ConstantsScoreAndErrors) {
    EXPECT_TRUE(std::isnan(Number("NaN")));
    EXPECT_TRUE(std::isinf(Number("infinity")));
    EXPECT_EQ(Get("undefined").kind, VALUE_UNDEFINED);
    EXPECT_EQ(Get("pointer_null").kind, VALUE_PTR);
    EXPECT_EQ(Get("os_type").val, 1);
    ScopedValue<int32_t> deviceWidth(g_GraphicsView.deviceWidth, 800),
        deviceHeight(g_GraphicsView.deviceHeight, 450);
    EXPECT_EQ(Number("browser_width"), 800) << "the device's size";
    EXPECT_EQ(Number("browser_height"), 450);

    // Values from 0.5 upwards count as true, so 0.5 gives 1 and 0.49 gives 0.
    EXPECT_TRUE(Set("error_occurred", ZVRValue(0.5)));
    EXPECT_EQ(Number("error_occurred"), 1);
    EXPECT_TRUE(Set("error_occurred", ZVRValue(0.49)));
    EXPECT_EQ(Number("error_occurred"), 0);
    EXPECT_TRUE(Set("font_texture_page_size", ZVRValue(2048)));
    // Read through Get because the answer is an int64, which Number would reject.
    ZVRValue size = Get("font_texture_page_size");
    EXPECT_EQ(size.kind, VALUE_INT64);
    EXPECT_EQ(size.val64, 2048);

    // A caption takes a string's holder; another value is first turned into its text.
    EXPECT_TRUE(Set("caption_score", test_values::Str("Points: ")));
    EXPECT_EQ(TextOf(Get("caption_score")), "Points: ");
    EXPECT_TRUE(Set("caption_lives", ZVRValue(3)));
    EXPECT_EQ(TextOf(Get("caption_lives")), "3");
    // The captions are emptied through SetRunCaption before the fixture puts the run globals back,
    // so that the texts set here are not simply overwritten.
    SetRunCaption(g_RunGlobals.scoreCaption, nullptr);
    SetRunCaption(g_RunGlobals.livesCaption, nullptr);

    EXPECT_TRUE(Set("score", ZVRValue(9.5)));
    EXPECT_EQ(g_RunGlobals.score, 10) << "halves round to even";
    // Writing the variable has two effects: it stores the value and sets a second flag saying that
    // a value was given. That flag becomes true even though the value written is 0.
    EXPECT_TRUE(Set("show_score", ZVRValue(0)));
    EXPECT_FALSE(g_RunGlobals.scoreShowCaption);
    EXPECT_TRUE(g_RunGlobals.scoreShowCaptionSet);
}

TEST_F(BuiltinVariableTableTest, RunningOutOfLivesRaisesTheEventOnce) {
    // Gives the object a handler for this event, which writes its name and the instance's id to
    // the event log. The log then shows how often the event ran and on which instance.
    AddEvent(m_object, EVENT_OTHER, 6, instance_test::CODE_USER);
    instance_test::FunctionTable()[instance_test::CODE_USER] = {
        "vql_Object_oThing_Other_6",
        [](ZVObjectBase* self, ZVObjectBase*) { instance_test::Record("NoMoreLives", self); }};
    // Stored directly so that the count starts above zero. The write from 1 to 0 raises the event;
    // the write from 0 to -1 does not, as the lives had already run out. A setter that only tested
    // for zero or less would raise it twice.
    g_RunGlobals.lives = 1;
    EXPECT_TRUE(Set("lives", ZVRValue(0)));
    EXPECT_TRUE(Set("lives", ZVRValue(-1)));
    ASSERT_EQ(instance_test::EventLog().size(), 1u);
    EXPECT_EQ(instance_test::EventLog()[0], "NoMoreLives:" + std::to_string(m_instance->i_id));
}

TEST_F(BuiltinVariableTableTest, RoomInstancesAndTheFolderRule) {
    EXPECT_EQ(Number("instance_count"), 1);
    EXPECT_EQ(Number("instance_id", 0), m_instance->i_id);
    // An index past the last instance answers -4 and raises no error.
    EXPECT_EQ(Number("instance_id", 1), -4);
    // Given no new value, the scope only remembers the old pointer and puts it back; the test
    // points the path at its own local arrays in between.
    ScopedValue<char*> folder(g_GamePaths.workingDirectory);
    char games[] = "/Games/demo/";
    g_GamePaths.workingDirectory = games;
    EXPECT_EQ(TextOf(Get("working_directory")), "/Games/demo/");
    char bare[] = "/Games/demo";
    // The getter adds the missing slash, while the path above that ended in one was not given a
    // second.
    g_GamePaths.workingDirectory = bare;
    EXPECT_EQ(TextOf(Get("working_directory")), "/Games/demo/");
    EXPECT_EQ(TextOf(Get("temp_directory")), "/") << "the file helpers name no temporary folder here";
}

// The process's time zone for a scope (a POSIX rule, so no zone files are needed), put back after.
class ScopedTimeZone {
public:
    // Saves the old TZ value as a string of its own, because the text getenv points to may change
    // with the next setenv. tzset makes the C library take the new zone into account.
    explicit ScopedTimeZone(const char* zone) {
        const char* saved = getenv("TZ");
        m_had = saved != nullptr;
        if (m_had) m_saved = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set before is removed again, since an empty TZ is not the same
        // as none.
        if (m_had) {
            setenv("TZ", m_saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would put the zone back a second time, and too early or too late for the other one.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had = false;
    std::string m_saved;
};

// The calendar variables break now down in the date builtins' time zone: local time (here five
// and a half hours east of UTC, so hour, minute and even the day differ) or UTC.
TEST_F(BuiltinVariableTableTest, CalendarVariablesFollowTheDateBuiltinsTimeZone) {
    // POSIX counts offsets westwards, so the minus sign means a zone that is 5 hours 30 minutes
    // ahead of UTC.
    ScopedTimeZone zone("IST-5:30");
    ScopedValue<DateOptions> options(g_DateOptions);
    const struct Case {
        const char* what;
        int32_t timezone;  // the argument of date_set_timezone
        // The C library call that gives the expected result for this setting; both have the same
        // signature, so the loop can use either.
        struct tm* (*breakDown)(const time_t*, struct tm*);
    } cases[] = {
        {"UTC", 1, gmtime_r},
        {"local", 0, localtime_r},
    };
    const char* names[] = {"current_year", "current_month",  "current_day",   "current_weekday",
                           "current_hour", "current_minute", "current_second"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZVRValue argument(c.timezone);
        ZVRValue ignored;
        F_DateSetTimezone(ignored, nullptr, nullptr, 1, &argument);
        // Read again when the clock's second turned over while the variables were read.
        bool compared = false;
        // At most five attempts, so the test cannot run for ever; if the second changed during all
        // of them, the check after the loop fails instead of passing without a comparison.
        for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
            time_t before = time(nullptr);
            double read[7];
            for (size_t i = 0; i < 7; ++i) read[i] = Number(names[i]);
            // The same second before and after means that all seven variables were read within it,
            // so they can be compared with a single broken-down time.
            if (time(nullptr) != before) continue;
            struct tm expected {};
            ASSERT_NE(c.breakDown(&before, &expected), nullptr);
            // The C structure counts years from 1900 and months from 0, and the variables use the
            // full year and 1 to 12. The weekday is taken as it is, with 0 for Sunday.
            const double want[] = {expected.tm_year + 1900.0, expected.tm_mon + 1.0,
                                   double(expected.tm_mday),  double(expected.tm_wday),
                                   double(expected.tm_hour),  double(expected.tm_min),
                                   double(expected.tm_sec)};
            for (size_t i = 0; i < 7; ++i) EXPECT_EQ(read[i], want[i]) << names[i];
            compared = true;
        }
        EXPECT_TRUE(compared);
    }
}

}  // namespace
