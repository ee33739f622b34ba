// Asynchronous delivery and HTTP against a real server on 127.0.0.1 (Python's http.server, with
// a test certificate authority for HTTPS): ids from one counter, progress once per frame, maps
// that live only for their event, and failures reported as failures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/misc_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/function_calls.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer_async.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/save_area_files.h"
#include "runner/interface/zorvo.h"
#include "runner/object/event_key.h"
#include "runner/object/object_definition.h"
#include "runner/platform/dialogs.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/http_client.h"
#include "runner/platform/input_query.h"
#include "runner/run/async_events.h"
#include "tests/support/file_areas.h"
#include "tests/support/game_fixture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

// One delivered event: its subtype, and the map's pairs as texts.
struct Delivered {
    // Subtype of the Other event whose handler ran; the handler passes it in as a constant.
    int32_t subtype;
    // The handle async_load had during the event. It is kept so that a test can look it up
    // afterwards and find that the map is gone.
    int32_t map;
    // A copy of the entries, taken inside the event because the map itself is freed once the event
    // is over.
    std::map<std::string, std::string> pairs;
};
// Filled by the event handlers and read by the tests. The fixture places two listeners, so one
// delivered event appends two entries, one per listener, and several tests index or count by twos.
std::vector<Delivered> g_delivered;

// Must run inside an event, while HTTP_AsyncLoad still names the event's map. If there is no map
// under that handle, an entry without pairs is still added, so the delivery itself is counted.
void Record(int32_t subtype) {
    Delivered event{subtype, g_DsHelpers.HTTP_AsyncLoad, {}};
    if (CDS_Map* map = GetDsMap(g_DsHelpers.HTTP_AsyncLoad)) {
        map->ForEach([&](const MapStore* store) {
            // Values that are not strings are read as numbers and cut to whole ones, so 1.0 is
            // stored as "1" and -1.0 as "-1"; the expectations below compare against such texts.
            // Keys are read as strings without a check, so the maps recorded here need string
            // keys.
            std::string value = store->m_Value.Kind() == VALUE_STRING
                                    ? RefString_Text(store->m_Value.pRefString)
                                    : std::to_string(static_cast<int64_t>(store->m_Value.val));
            event.pairs[RefString_Text(store->m_Key.pRefString)] = value;
        });
    }
    g_delivered.push_back(event);
}

}  // namespace

// clang-format off
#define ASYNC_GLOBALS(V)
#define ASYNC_VARIABLES(V) V(unused)
#define ASYNC_BUILTINS(F)
// A handler has to appear in step in three places: this list, a function of the same name with the
// vql_Object_ prefix, and the event table that SetUp passes to InstallGame.
#define ASYNC_CODE(S, E) \
    E(oListener_Other_62) E(oListener_Other_72) E(oListener_Other_69) E(oListener_Other_63) E(oListener_Other_75)
// clang-format on
namespace async_game {
ZV_GAME_DECLARE(ASYNC_GLOBALS, ASYNC_VARIABLES, ASYNC_BUILTINS, ASYNC_CODE)
ZV_GAME_DEFINE(ASYNC_GLOBALS, ASYNC_VARIABLES, ASYNC_BUILTINS, ASYNC_CODE, AsyncGameEntry)
void vql_Object_oListener_Other_62(ZVObjectBase*, ZVObjectBase*) {
    Record(62);
}
void vql_Object_oListener_Other_72(ZVObjectBase*, ZVObjectBase*) {
    Record(72);
}
void vql_Object_oListener_Other_63(ZVObjectBase*, ZVObjectBase*) {
    Record(63);
}
void vql_Object_oListener_Other_75(ZVObjectBase*, ZVObjectBase*) {
    Record(75);
}
// Destroys async_load and makes another map, which takes the same handle.
int32_t g_madeInEvent = -1;
void vql_Object_oListener_Other_69(ZVObjectBase*, ZVObjectBase*) {
    // Recording comes first, since the pairs can no longer be read once the map is destroyed.
    Record(69);
    DestroyDsMap(g_DsHelpers.HTTP_AsyncLoad);
    // The arguments are the pair count, then key, number and text; a null text stores the number.
    // Both listeners run this handler, so g_madeInEvent ends up with the handle made by the
    // second.
    g_madeInEvent = CreateDsMap(1, "mine", 1.0, nullptr);
}
}  // namespace async_game

namespace {

using test_values::Str;

// Lets the tests reach event_perform_async through the same by-name call as the built-in
// functions: argument 0 is the subtype, argument 1 the map's handle. The result is left as the
// caller set it up.
void F_EventPerformAsyncForTest(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    ZVVQL_event_perform_async(self, other, ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

// Reads the number without looking at the value's kind, so it suits calls that return a number.
double Num(const RValue& value) {
    return value.val;
}
// The pair's text, or "" when the map had no such key.
std::string At(const Delivered& event, const char* key) {
    // A missing key and an empty text look alike to the caller. A test such as status != "1"
    // therefore also holds for an event that has no status at all.
    auto found = event.pairs.find(key);
    return found != event.pairs.end() ? found->second : "";
}

// Runs a small game with two listening instances and one that has no events, and lets tests call
// script functions by name. Requests are queued by those calls and their events run inside
// HandleAsyncEvents, so a test has to call it, directly or through Frames, before it looks at
// g_delivered.
class AsyncEventsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        InstallGame(async_game::AsyncGameEntry,
                    {{"oListener",
                      nullptr,
                      {{EVENT_OTHER, 62, "vql_Object_oListener_Other_62"},
                       {EVENT_OTHER, 72, "vql_Object_oListener_Other_72"},
                       {EVENT_OTHER, 69, "vql_Object_oListener_Other_69"},
                       {EVENT_OTHER, 63, "vql_Object_oListener_Other_63"},
                       {EVENT_OTHER, 75, "vql_Object_oListener_Other_75"}}},
                     {"oDeaf", nullptr, {}}},
                    {{"event_perform_async", F_EventPerformAsyncForTest, 2}});
        InitFileFunctions();
        InitBufferFunctions();
        Create_Object_Lists();
        // Two instances of the same object show that an event reaches more than one; the third
        // instance has no handler and must add nothing to g_delivered.
        Place("oListener");
        Place("oListener");
        Place("oDeaf");
        g_delivered.clear();
        FreeAllAsyncRequests();
        // The first request of a test gets id 0, the next 1 and so on. The HTTP tests look up
        // answers under these literal ids, so the counter has to be reset after old records are
        // gone and before the test body runs.
        g_AsyncRequests.nextId = 0;
    }
    void TearDown() override {
        // The client is stopped before the records are freed, because a transfer still under way
        // updates fields of its record. Tests may therefore end with requests pending.
        HttpClient_Shutdown();
        FreeAllAsyncRequests();
        g_delivered.clear();
        GameFixture::TearDown();
    }

    // Finds the function's id by name and calls it the way compiled scripts call legacy functions,
    // with an array of pointers to the arguments. Self and other are null, so it fits functions
    // that work without a calling instance.
    static ZVRValue Call(const char* name, std::initializer_list<ZVRValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<ZVRValue> values(args);
        // The pointers refer into values, which must not grow from here on; a reallocation would
        // leave them dangling.
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : values) pointers.push_back(&value);
        ZVRValue result;
        ZVVQL_CallLegacyFunction(nullptr, nullptr, result, static_cast<int>(values.size()), id,
                                 pointers.data(), name);
        return result;
    }

    // Frames until `count` events of the subtype arrived (or a time-out); the frames run.
    int Frames(size_t count, int32_t subtype = 62) {
        // Counts final events, with both listeners included: three requests need a count of 6.
        // Reaching the time limit is not reported here, so the caller's own checks have to notice
        // missing events.
        int frames = 0;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto arrived = [&] {
            size_t n = 0;
            // Status "1" marks a progress report of an HTTP request and is left out. For the
            // buffer and dialog events the same value means success, so this wait does not suit
            // them.
            for (const Delivered& d : g_delivered) n += d.subtype == subtype && At(d, "status") != "1";
            return n;
        };
        while (arrived() < count && std::chrono::steady_clock::now() < until) {
            HandleAsyncEvents();
            ++frames;
            // The pause gives the transfers time to move on between two phases.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return frames;
    }

    ConsoleCapture m_consoles;
    // Initialised when the fixture is constructed, before SetUp sets the counter to 0, so it takes
    // the value from before the test.
    ScopedValue<int32_t> m_httpId{g_AsyncRequests.nextId};
};

// event_perform_async: delivered once in the next phase to every instance that has the event,
// with the map as async_load; the map is gone afterwards.
TEST_F(AsyncEventsTest, APerformedEventIsDeliveredOnceAndFreesItsMap) {
    int32_t map = CreateDsMap(1, "what", 0.0, "saved");
    Call("event_perform_async", {72, map});
    // Two maps with the same key but different numbers, so that a delivery can be traced back to
    // its record.
    int32_t first = CreateDsMap(1, "n", 1.0, nullptr);
    int32_t second = CreateDsMap(1, "n", 2.0, nullptr);
    Call("event_perform_async", {72, first});
    Call("event_perform_async", {65, second});  // not an asynchronous subtype: nothing raised
    EXPECT_TRUE(g_delivered.empty()) << "nothing runs before the phase";
    HandleAsyncEvents();
    // Two records of subtype 72 times two listeners give four entries. This is an ASSERT because
    // the lines below index into the vector.
    ASSERT_EQ(g_delivered.size(), 4u) << "two listeners, two records; the deaf object gets nothing";
    // Entries 0 and 1 belong to the first record and 2 and 3 to the second, since a record goes to
    // both listeners before the next one starts.
    EXPECT_EQ(g_delivered[0].map, map);
    EXPECT_EQ(g_delivered[0].pairs["what"], "saved");
    EXPECT_EQ(g_delivered[2].pairs["n"], "1") << "records are delivered in queue order";
    EXPECT_EQ(GetDsMap(map), nullptr);
    EXPECT_EQ(GetDsMap(first), nullptr);
    EXPECT_EQ(GetDsMap(second), nullptr) << "a subtype that raises nothing still frees its map";
    // Outside an event async_load is -1, so a script cannot reach a map left over from the last
    // delivery.
    EXPECT_EQ(g_DsHelpers.HTTP_AsyncLoad, -1);
    HandleAsyncEvents();
    EXPECT_EQ(g_delivered.size(), 4u) << "each record is delivered once";
}

// A handler that destroys async_load and makes a map in its place keeps that new map.
TEST_F(AsyncEventsTest, AMapMadeInTheEventUnderTheSameHandleSurvives) {
    int32_t map = CreateDsMap(1, "k", 1.0, nullptr);
    // Subtype 69 is the one whose handler swaps the map. As the new map can sit under the old
    // handle, the handle alone does not tell whether the map found after the event is still the
    // delivery's own.
    Call("event_perform_async", {69, map});
    HandleAsyncEvents();
    // The variable starts at -1, so this fails if the handler never ran.
    ASSERT_GE(async_game::g_madeInEvent, 0);
    CDS_Map* made = GetDsMap(async_game::g_madeInEvent);
    ASSERT_NE(made, nullptr) << "the script's map is not destroyed by the delivery";
    EXPECT_EQ(made->Size(), 1);
}

// What the platform posts (a pad connecting, a dialog's answer, the input playback's end) reaches
// the instances' Async events in the next phase, with its entries as async_load.
TEST_F(AsyncEventsTest, PlatformEventsReachTheAsyncEventsOfInstances) {
    auto scripted = std::make_unique<ScriptedDialogProvider>();
    // The scripted provider answers the dialog without a user; "Ada" has to come back as the
    // event's result.
    scripted->answers.push_back({true, "Ada", ""});
    std::unique_ptr<DialogProvider> saved = Dialogs_SetProvider(std::move(scripted));
    KFGamePad pad(2, 0);
    // Connecting the pad queues a record and takes id 0 from the counter that SetUp reset, which
    // is why the dialog below gets 1.
    pad.SetConnected(true);
    int32_t dialog = InputQuery::InputAsync("Name?", "", "");
    EXPECT_EQ(dialog, 1) << "numbered by the request records' counter, after the pad's record";
    // Picks up the provider's answer and queues it. The event itself still waits for
    // HandleAsyncEvents.
    Dialogs_Process();
    EXPECT_TRUE(g_delivered.empty()) << "nothing runs before the phase";
    HandleAsyncEvents();
    // The provider and the dialog state are put back before the first ASSERT, which would leave
    // the function on failure and let the scripted provider leak into later tests.
    Dialogs_SetProvider(std::move(saved));
    InputQuery::Reset();
    ASSERT_EQ(g_delivered.size(), 4u) << "two records, two listeners";
    // The pad's record was queued first, so it fills entries 0 and 1 and the dialog's answer fills
    // 2 and 3.
    EXPECT_EQ(g_delivered[0].subtype, 75);
    EXPECT_EQ(At(g_delivered[0], "event_type"), "gamepad discovered");
    EXPECT_EQ(At(g_delivered[0], "pad_index"), "-1");
    EXPECT_EQ(g_delivered[2].subtype, 63);
    EXPECT_EQ(At(g_delivered[2], "id"), std::to_string(dialog));
    EXPECT_EQ(At(g_delivered[2], "result"), "Ada");
    EXPECT_EQ(At(g_delivered[2], "status"), "1");
    EXPECT_EQ(GetDsMap(g_delivered[0].map), nullptr) << "the maps live only for their event";
    EXPECT_EQ(GetDsMap(g_delivered[2].map), nullptr);
}

// Asynchronous buffer saves and loads: the files are written or read when the next phase reaches
// the request, then event 72 carries the request's id and whether every file went well.
class AsyncBufferTest : public AsyncEventsTest {
protected:
    void TearDown() override {
        // Clears group state and options that a test leaves behind, such as the group still open
        // at the end of AGroupIsOneRequestInItsOwnFolder, before the base fixture takes the game
        // down.
        AsyncBuffer_Reset();
        AsyncEventsTest::TearDown();
    }
    // A buffer of the kind (0 fixed, 1 grow) holding the bytes.
    static int32_t Buffer(const std::string& bytes, int32_t kind = 1) {
        int32_t index =
            CreateBuffer(static_cast<int32_t>(bytes.size()), static_cast<eBuffer_Format>(kind), 1);
        IBuffer* buffer = GetIBuffer(index);
        memcpy(buffer->m_pData, bytes.data(), bytes.size());
        // The bytes were copied in directly, past the buffer's own write functions, so the used
        // size has to be set by hand.
        buffer->m_UsedSize = static_cast<int32_t>(bytes.size());
        return index;
    }
    // Returns the whole allocated size and not just the used part, so a test also sees whether the
    // buffer grew. A deleted buffer gives "".
    static std::string Bytes(int32_t index) {
        IBuffer* buffer = GetIBuffer(index);
        return buffer != nullptr ? std::string(reinterpret_cast<char*>(buffer->m_pData), buffer->m_Size) : "";
    }
    // The events of subtype 72 delivered to the first listener, as "id:status:error".
    static std::vector<std::string> Results() {
        std::vector<std::string> results;
        // Entries come in pairs, one per listener, so the even positions are the first listener's.
        // The step of two depends on both listeners having handled every event recorded so far.
        for (size_t i = 0; i < g_delivered.size(); i += 2) {
            if (g_delivered[i].subtype != 72) continue;
            results.push_back(At(g_delivered[i], "id") + ":" + At(g_delivered[i], "status") + ":" +
                              At(g_delivered[i], "error"));
        }
        return results;
    }

    FileAreas areas;
};

TEST_F(AsyncBufferTest, ASaveTakesTheBytesAtTheCallAndWritesIntoDefaultAtTheNextPhase) {
    // "hello world" has 11 bytes. Offset 6 with length 5 gives "world"; offset 6 with length 100
    // is cut at byte 11 and gives "world" as well.
    int32_t buffer = Buffer("hello world");
    double first = Num(Call("buffer_save_async", {buffer, Str("slot.txt"), 6, 5}));
    double second = Num(Call("buffer_save_async", {buffer, Str("tail.txt"), 6, 100}));
    EXPECT_GE(first, 0);
    EXPECT_EQ(second, first + 1);
    // Overwriting the buffer after the calls shows that the saves took their own copy: the files
    // must hold the lower-case text.
    memcpy(GetIBuffer(buffer)->m_pData, "HELLO WORLD", 11);
    EXPECT_FALSE(std::filesystem::exists(areas.save + "/default/slot.txt")) << "written in the phase";
    HandleAsyncEvents();
    EXPECT_EQ(FileAreas::Read(areas.save + "/default/slot.txt"), "world");
    EXPECT_EQ(FileAreas::Read(areas.save + "/default/tail.txt"), "world") << "the range ends with the buffer";
    auto id = [](double value) { return std::to_string(static_cast<int>(value)); };
    // Two separate requests finish in one phase with the later one first, unlike events from
    // event_perform_async, which keep their call order.
    EXPECT_EQ(Results(), std::vector<std::string>({id(second) + ":1:0", id(first) + ":1:0"}))
        << "new requests go to the head of the queue";
}

TEST_F(AsyncBufferTest, LoadsCopyIntoTheBufferHeldUntilTheirEvent) {
    // The file lies directly in the save area and is found there by a load outside a group,
    // whereas a save outside a group writes into the folder default.
    FileAreas::Write(areas.save + "/data.bin", "0123456789");
    // The buffer starts as "abcdef", 6 bytes, and the file has 10. At offset 2 the grow buffer
    // becomes 2 + 10 = 12 bytes long; the fixed one has room for 4 more, giving "ab0123", and that
    // shortened copy still counts as success. A missing file gives status 0 and changes nothing.
    const struct {
        const char* what;
        const char* file;
        int32_t kind;
        int32_t offset;
        std::string after;
        const char* status;
    } cases[] = {
        {"a grow buffer grows to hold the file", "data.bin", 1, 2, "ab0123456789", "1"},
        {"a fixed buffer cuts the copy at its end", "data.bin", 0, 2, "ab0123", "1"},
        {"a missing file leaves the buffer as it was", "none.bin", 1, 0, "abcdef", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Results reads the whole vector, so the previous case's events have to go first.
        g_delivered.clear();
        int32_t buffer = Buffer("abcdef", c.kind);
        double id = Num(Call("buffer_load_async", {buffer, Str(c.file), c.offset, -1}));
        // The pending request holds the buffer, because the bytes are copied into it in a later
        // phase. Deleting it now must fail, and deleting it after the event must work.
        EXPECT_EQ(CaptureScriptError([&] { Call("buffer_delete", {buffer}); }),
                  "Cannot delete buffer, it's in use by 1 others");
        HandleAsyncEvents();
        EXPECT_EQ(Bytes(buffer), c.after);
        EXPECT_EQ(Results(),
                  std::vector<std::string>({std::to_string(static_cast<int>(id)) + ":" + c.status + ":0"}));
        EXPECT_EQ(CaptureScriptError([&] { Call("buffer_delete", {buffer}); }), "<no error>");
        EXPECT_EQ(GetIBuffer(buffer), nullptr);
    }
}

TEST_F(AsyncBufferTest, AGroupIsOneRequestInItsOwnFolder) {
    int32_t buffer = Buffer("abc");
    // The group's name becomes a folder under the save area, here saves, and a name with a space
    // is refused before a group is opened: the next call still finds no group to end.
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_async_group_begin", {Str("my saves")}); }),
              "Group name should not contain whitespace or slash characters.");
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_async_group_end", {}); }),
              "no matching buffer_group_begin");
    Call("buffer_async_group_begin", {Str("saves")});
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_async_group_begin", {Str("more")}); }),
              "only one buffer group at a time");
    // Ending an empty group raises an error but does not close the group, as the saves below still
    // join it and return -1.
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_async_group_end", {}); }), "no content in group to save");
    EXPECT_EQ(Num(Call("buffer_save_async", {buffer, Str("a.txt"), 0, 1})), -1) << "the group answers";
    EXPECT_EQ(Num(Call("buffer_save_async", {buffer, Str("b.txt"), 1, 2})), -1);
    // The refused load leaves the group and its two saves intact; the group can still be ended and
    // gets one id for both files.
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("buffer_load_async", {buffer, Str("a.txt"), 0, -1});
              }),
              "mixing async save and loads in the same group");
    double id = Num(Call("buffer_async_group_end", {}));
    EXPECT_GE(id, 0);
    HandleAsyncEvents();
    EXPECT_EQ(FileAreas::Read(areas.save + "/saves/a.txt"), "a");
    EXPECT_EQ(FileAreas::Read(areas.save + "/saves/b.txt"), "bc");
    // Two files, one request, one result: the group raises a single event to each listener.
    EXPECT_EQ(Results(), std::vector<std::string>({std::to_string(static_cast<int>(id)) + ":1:0"}));

    // Loads of several files may not mix the game folder and the save area.
    FileAreas::Write(areas.game + "/shipped.bin", "x");
    Call("buffer_async_group_begin", {Str("saves")});
    // a.txt was written into the save area by the first half of the test and shipped.bin exists in
    // the game folder, so the two loads come from different places. The mix is found when the
    // group ends, not when the loads are added.
    Call("buffer_load_async", {buffer, Str("a.txt"), 0, -1});
    Call("buffer_load_async", {buffer, Str("shipped.bin"), 0, -1});
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_async_group_end", {}); }),
              "Do not mix buffer loads from bundle and savedata in one group.");
    // Unlike the empty group above, this refusal closes the group and releases its buffers.
    // Opening another one proves the first; deleting the buffer proves the second.
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_async_group_begin", {Str("again")}); }), "<no error>")
        << "the refused group is closed";
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_delete", {buffer}); }), "<no error>")
        << "the refused loads hold the buffer no more";
}

TEST_F(AsyncBufferTest, GroupOptions) {
    ConsoleCapture capture;
    // A result of 0 does not mean that the option was ignored: savepadindex returns 0 and still
    // sets padSaveIndex to 2. The unknown option also returns 0 but prints a message.
    const struct {
        const char* key;
        ZVRValue value;
        double result;
    } cases[] = {
        {"showdialog", ZVRValue(false), 1},
        {"subtitle", Str("Slot"), 1},
        {"savepadindex", ZVRValue(2), 0},
        {"nosuchoption", ZVRValue(1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Num(Call("buffer_async_group_option", {Str(c.key), c.value})), c.result) << c.key;
    EXPECT_FALSE(g_AsyncBuffers.showDialogs);
    EXPECT_STREQ(g_AsyncBuffers.subTitle, "Slot");
    EXPECT_EQ(g_AsyncBuffers.padSaveIndex, 2);
    EXPECT_NE(
        capture.console.text.find("unknown option nosuchoption passed to F_BUFFER_Async_Group_Option\n"),
        std::string::npos);
    // The temporary location admits every path below it for writing.
    std::string outside = areas.root + "/elsewhere";
    std::string path;
    // Checked before and after the option is set, so that the second answer can be put down to
    // temprloc and not to a path that was writable all along.
    EXPECT_FALSE(LoadSave::SavePath((outside + "/f.txt").c_str(), path));
    EXPECT_EQ(Num(Call("buffer_async_group_option", {Str("temprloc"), Str(outside.c_str())})), 0);
    EXPECT_TRUE(LoadSave::SavePath((outside + "/f.txt").c_str(), path));
}

// The requests go to servers started by the tests on this machine, and their answers arrive as
// events of subtype 62. Ids start at 0 in each test through the base SetUp.
class HttpTest : public AsyncEventsTest {
protected:
    FileAreas areas;
};

TEST_F(HttpTest, GetAndPostGiveConsecutiveIdsAndTheirAnswers) {
    FileAreas::Write(areas.root + "/www/hello.txt", "hello from the server");
    FileServer server(areas.root + "/www");
    ASSERT_GT(server.port, 0);
    std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    EXPECT_EQ(Num(Call("http_get", {Str((base + "/hello.txt").c_str())})), 0);
    EXPECT_EQ(Num(Call("http_post_string", {Str((base + "/echo").c_str()), Str("a=1&b=2")})), 1);
    EXPECT_EQ(Num(Call("http_get_file", {Str((base + "/hello.txt").c_str()), Str("downloads/hello.txt")})),
              2);
    // The scheme has to be http or https in lower case. A refused address gives -1 at once and
    // raises no event, so three ids are expected below although five calls were made.
    EXPECT_EQ(Num(Call("http_get", {Str("ftp://127.0.0.1/x")})), -1);
    EXPECT_EQ(Num(Call("http_get", {Str("HTTP://127.0.0.1/x")})), -1);
    // Three accepted requests times two listeners.
    Frames(6);
    std::map<std::string, Delivered> byId;
    for (const Delivered& d : g_delivered) {
        // Both listeners recorded the same answer, so the second simply replaces the first under
        // its id. Progress reports are left out because they carry no result.
        if (d.pairs.count("id") != 0 && At(d, "status") != "1") byId[At(d, "id")] = d;
    }
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId["0"].pairs["result"], "hello from the server");
    EXPECT_EQ(byId["0"].pairs["http_status"], "200");
    EXPECT_EQ(byId["0"].pairs["status"], "0");
    // The echo path answers with the content type, a bar and the body, which shows that a posted
    // string is sent as form data.
    EXPECT_EQ(byId["1"].pairs["result"], "application/x-www-form-urlencoded|a=1&b=2");
    EXPECT_EQ(byId["1"].pairs["http_status"], "201");
    EXPECT_EQ(byId["2"].pairs["status"], "0");
    EXPECT_EQ(FileAreas::Read(areas.save + "/downloads/hello.txt"), "hello from the server");
    // The entry response_headers holds the handle of a second map, recorded as text like any other
    // number. It has to be freed along with the event's own map.
    EXPECT_EQ(GetDsMap(std::stoi(byId["0"].pairs["response_headers"])), nullptr)
        << "the header map lives only for the event";
}

TEST_F(HttpTest, ADownloadReportsProgressOncePerFrameThenArrivesWhole) {
    FileServer server(areas.root);
    ASSERT_GT(server.port, 0);
    std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/slow";
    ASSERT_EQ(Num(Call("http_get", {Str(url.c_str())})), 0);
    // Each frame raises at most one progress event on each of the two listeners.
    int progress = 0;
    int mostInAFrame = 0;
    std::string final;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop is written out instead of using Frames because the reports have to be counted for
    // each single phase. It ends as soon as a final event has brought a non-empty result.
    while (final.empty() && std::chrono::steady_clock::now() < until) {
        // Entries from this index on were added by the phase about to run.
        size_t before = g_delivered.size();
        HandleAsyncEvents();
        int inThisFrame = 0;
        for (size_t i = before; i < g_delivered.size(); ++i) {
            const Delivered& d = g_delivered[i];
            if (At(d, "status") == "1") {
                ++inThisFrame;
                EXPECT_EQ(At(d, "contentLength"), "300000");
                EXPECT_EQ(At(d, "id"), "0");
            } else {
                final = At(d, "result");
            }
        }
        progress += inThisFrame;
        mostInAFrame = std::max(mostInAFrame, inThisFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(progress, 0);
    // One report per phase reaches two listeners, hence 2. A value of 4 would mean that two
    // reports were raised in the same frame.
    EXPECT_EQ(mostInAFrame, 2);
    EXPECT_EQ(final.size(), 300000u) << "a reply over 128 KiB arrives whole";
}

// No server answered: status -1 and http_get_file writes nothing; a reply with an error status
// is still an answer.
TEST_F(HttpTest, FailuresAreReportedAsFailures) {
    FileAreas::Write(areas.save + "/keep.txt", "old");
    FileServer server(areas.root);
    ASSERT_GT(server.port, 0);
    // Nothing is expected to listen on port 1, so the connection itself fails. The three calls
    // take ids 0, 1 and 2 in this order.
    Call("http_get", {Str("http://127.0.0.1:1/nothing")});
    Call("http_get_file", {Str("http://127.0.0.1:1/nothing"), Str("keep.txt")});
    Call("http_get", {Str(("http://127.0.0.1:" + std::to_string(server.port) + "/missing").c_str())});
    Frames(6);
    std::map<std::string, Delivered> byId;
    // A later event replaces an earlier one with the same id, so what stays is the final answer
    // and not a progress report.
    for (const Delivered& d : g_delivered) byId[At(d, "id")] = d;
    EXPECT_EQ(byId["0"].pairs["status"], "-1");
    EXPECT_EQ(byId["0"].pairs["http_status"], "0");
    EXPECT_EQ(byId["0"].pairs["result"], "unknown error");
    EXPECT_EQ(byId["1"].pairs["status"], "-1");
    EXPECT_EQ(FileAreas::Read(areas.save + "/keep.txt"), "old");
    EXPECT_EQ(byId["2"].pairs["http_status"], "404");
    // Status tells whether an answer came, http_status what the server said: a 404 is a complete
    // answer with status 0, while a failed connection gives -1 and http_status 0.
    EXPECT_EQ(byId["2"].pairs["status"], "0");
}

// HTTPS is verified: a server whose authority is trusted (SSL_CERT_FILE) answers; the same
// server without that trust is a failure.
TEST_F(HttpTest, HttpsVerifiesTheServerAgainstTheTrustedAuthorities) {
    std::string d = areas.root;
    std::string commands =
        "cd " + d +
        " && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 1 -subj /CN=TestCA "
        "2>/dev/null && openssl req -newkey rsa:2048 -nodes -keyout srv.key -out srv.csr -subj /CN=127.0.0.1 "
        "2>/dev/null && printf 'subjectAltName=IP:127.0.0.1\\n' > ext && openssl x509 -req -in srv.csr -CA "
        "ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 1 -extfile ext 2>/dev/null";
    if (system(commands.c_str()) != 0) GTEST_SKIP() << "openssl is not available";
    FileAreas::Write(d + "/tls.txt", "secret");
    FileServer server(d, d + "/srv.pem", d + "/srv.key");
    ASSERT_GT(server.port, 0);
    std::string url = "https://127.0.0.1:" + std::to_string(server.port) + "/tls.txt";
    const char* old = getenv("SSL_CERT_FILE");
    // The text is copied because setenv may invalidate the pointer from getenv; afterwards old
    // serves just to tell whether the variable was set.
    std::string saved = old != nullptr ? old : "";
    setenv("SSL_CERT_FILE", (d + "/ca.pem").c_str(), 1);
    Call("http_get", {Str(url.c_str())});
    // The variable changes while the first request may still be running. The test relies on a
    // request using the bundle that was named when http_get was called, so the first succeeds and
    // the second fails.
    setenv("SSL_CERT_FILE", "/nonexistent-bundle.pem", 1);
    Call("http_get", {Str(url.c_str())});
    Frames(4);
    // The environment belongs to the whole process, so it is restored before the checks, and a
    // variable that was not set before is removed again.
    if (old != nullptr) {
        setenv("SSL_CERT_FILE", saved.c_str(), 1);
    } else {
        unsetenv("SSL_CERT_FILE");
    }
    std::map<std::string, Delivered> byId;
    for (const Delivered& d : g_delivered) byId[At(d, "id")] = d;
    EXPECT_EQ(byId["0"].pairs["result"], "secret");
    EXPECT_EQ(byId["0"].pairs["status"], "0");
    EXPECT_EQ(byId["1"].pairs["status"], "-1") << "an unverified server is no answer";
}

// http_request with an empty buffer as the body fills the buffer with the reply.
TEST_F(HttpTest, ARequestIntoAnEmptyBufferFillsIt) {
    FileAreas::Write(areas.root + "/data.bin", "0123456789");
    FileServer server(areas.root);
    ASSERT_GT(server.port, 0);
    // Size 0, kind 1 (grow) and alignment 1: the buffer has no bytes to send and can grow to take
    // the reply.
    int32_t buffer = static_cast<int32_t>(Num(Call("buffer_create", {0, 1, 1})));
    int32_t headers = CreateDsMap(1, "X-Mine", 0.0, "yes");
    std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/data.bin";
    EXPECT_EQ(Num(Call("http_request", {Str(url.c_str()), Str("GET"), headers, buffer})), 0);
    // As with an asynchronous load, the request holds the buffer until its event has been
    // delivered.
    EXPECT_EQ(CaptureScriptError([&] { Call("buffer_delete", {buffer}); }),
              "Cannot delete buffer, it's in use by 1 others");
    Frames(1);
    ASSERT_FALSE(g_delivered.empty());
    // The result is a position here and not the text: the file's ten bytes were written from 0, so
    // the cursor stands at 10.
    EXPECT_EQ(g_delivered.back().pairs["result"], "10") << "the cursor after the reply";
    // Encoding the buffer from 0 to its end compares its content as text; the expected string is
    // the base64 form of the ten digits.
    EXPECT_EQ(test_values::TextOf(Call("buffer_base64_encode", {buffer, 0, -1})), "MDEyMzQ1Njc4OQ==");
}

// A server that misbehaves on purpose, one way for each path, written for these tests.
constexpr const char kMisbehavingServer[] = R"PY(
import socket, sys, threading, time
def handle(conn):
    try:
        data = b''
        while b'\r\n\r\n' not in data:
            chunk = conn.recv(4096)
            if not chunk:
                return
            data += chunk
        path = data.split(b' ')[1].decode()
        head = b'HTTP/1.1 200 OK\r\nConnection: close\r\n'
        if path == '/ok':
            conn.sendall(head + b'Content-Length: 12\r\n\r\nnew contents')
        elif path == '/cut':
            conn.sendall(head + b'Content-Length: 1000\r\n\r\npartial')
        elif path == '/badchunk':
            conn.sendall(head + b'Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nzz\r\nbroken')
        elif path == '/huge':
            conn.sendall(head + b'\r\n')
            while True:
                conn.sendall(b'h' * 65536)
        elif path == '/silent':
            time.sleep(60)
        elif path == '/trickle':
            conn.sendall(head + b'Content-Length: 100\r\n\r\n')
            for i in range(100):
                conn.sendall(b't')
                time.sleep(2)
        elif path == '/endless':
            conn.sendall(head + b'\r\n')
            while True:
                conn.sendall(b'e' * 256)
                time.sleep(0.5)
        elif path == '/stall':
            conn.sendall(head + b'Content-Length: 100000\r\n\r\n' + b's' * 5000)
            time.sleep(60)
        elif path == '/redirect':
            conn.sendall(b'HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n')
    except OSError:
        pass
    finally:
        conn.close()
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', 0))
server.listen(64)
print(server.getsockname()[1], flush=True)
while True:
    connection, _ = server.accept()
    threading.Thread(target=handle, args=(connection,), daemon=True).start()
)PY";

// The script binds port 0, so the system picks a free port, which it prints for the test to use.
// Each connection gets a thread of its own, so the paths that sleep or send without end do not
// hold up the others.
class MisbehavingServer : public PythonServer {
public:
    explicit MisbehavingServer(const std::string& folder) : PythonServer(folder, kMisbehavingServer, {}) {}
};

// Downloads over files the player has: whatever goes wrong on the way (an answer cut short, a
// damaged chunk, an answer too large, a server that never answers, answers too slowly or never
// stops, a redirect to a file, a server killed mid-way), the old file stays byte for byte, no
// temporary file is left, and "status" is -1 once the limits have passed.
TEST_F(HttpTest, AFailedDownloadKeepsTheOldFile) {
    // Tight limits, set before any request is made, let the slow cases fail within the 20 seconds
    // that Frames waits. The trickle path alone would otherwise take about 200 seconds: 100 bytes
    // with a pause of 2 seconds after each.
    ScopedValue<HttpLimits> limits{g_HttpLimits, HttpLimits{2, 64, 2, 6, 1 << 20}};
    MisbehavingServer server(areas.root);
    // A server of its own for the download that is to be cut off, since killing the shared one
    // would also break the other cases.
    MisbehavingServer killed(areas.root);
    ASSERT_GT(server.port, 0);
    ASSERT_GT(killed.port, 0);
    struct Download {
        // Also the name of the file and part of its old content, so it has to be unique within the
        // table.
        const char* what;
        std::string url;
        bool arrives;
    };
    const Download downloads[] = {
        {"ok", server.Url("/ok"), true},
        {"cut", server.Url("/cut"), false},
        {"badchunk", server.Url("/badchunk"), false},
        {"huge", server.Url("/huge"), false},
        {"silent", server.Url("/silent"), false},
        {"trickle", server.Url("/trickle"), false},
        {"endless", server.Url("/endless"), false},
        {"redirect", server.Url("/redirect"), false},
        {"killed", killed.Url("/stall"), false},
        {"refused", "http://127.0.0.1:1/none", false},
    };
    // The pointers refer to elements of downloads, which stays in place until the test ends.
    std::map<std::string, const Download*> byId;
    int32_t stalled = -1;
    for (const Download& d : downloads) {
        std::string name = std::string("dl/") + d.what + ".txt";
        // The old content has three zero bytes in the middle. A comparison or copy that stopped at
        // the first zero would lose "end", so the later check really covers every byte.
        FileAreas::Write(areas.save + "/" + name,
                         std::string("old ") + d.what + std::string(3, '\0') + "end");
        double id = Num(Call("http_get_file", {Str(d.url.c_str()), Str(name.c_str())}));
        ASSERT_GE(id, 0);
        byId[std::to_string(static_cast<int>(id))] = &d;
        if (std::string(d.what) == "killed") stalled = static_cast<int32_t>(id);
    }
    // Once the stalled answer has begun to arrive, its server is killed.
    auto begun = [&] {
        MutexLock lock(HttpMutex());
        for (HTTP_REQ_CONTEXT* record = g_AsyncRequests.head; record != nullptr; record = record->m_pNext) {
            if (record->m_ID == stalled) return record->m_Received > 0;
        }
        return false;
    };
    // At most 2000 rounds of 5 ms, so at least 10 seconds before giving up. Other downloads may
    // finish during these frames; their events stay in g_delivered and count towards the wait
    // below.
    for (int frame = 0; frame < 2000 && !begun(); ++frame) {
        HandleAsyncEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(begun());
    // The stall path has sent 5000 of the 100000 bytes it announced, so the connection breaks in
    // the middle of the body.
    killed.Kill();
    // Ten downloads times two listeners make 20 final events, the failed ones included.
    Frames(2 * std::size(downloads));
    std::map<std::string, std::string> status;
    for (const Delivered& event : g_delivered) {
        if (At(event, "status") != "1") status[At(event, "id")] = At(event, "status");
    }
    // Every download must have ended with an event of its own; a transfer that hung would be
    // missing here.
    ASSERT_EQ(status.size(), std::size(downloads));
    for (const auto& [id, download] : byId) {
        std::string file = areas.save + "/dl/" + download->what + ".txt";
        EXPECT_EQ(status[id], download->arrives ? "0" : "-1") << download->what;
        EXPECT_EQ(FileAreas::Read(file),
                  download->arrives ? "new contents"
                                    : std::string("old ") + download->what + std::string(3, '\0') + "end")
            << download->what;
    }
    // Each download had its old file in this folder from the start, so a count above ten means
    // that something was left beside them.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(areas.save + "/dl")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, std::size(downloads)) << "no temporary file is left";

    // The same faults fail an answer held in memory too.
    g_delivered.clear();
    double cut = Num(Call("http_get", {Str(server.Url("/cut").c_str())}));
    Frames(2);
    ASSERT_FALSE(g_delivered.empty());
    EXPECT_EQ(At(g_delivered.back(), "id"), std::to_string(static_cast<int>(cut)));
    EXPECT_EQ(At(g_delivered.back(), "status"), "-1");
    // The status line arrived before the answer was cut, 7 bytes into an announced 1000, so
    // http_status is 200 although the request failed. Scripts have to look at status to know
    // whether the result is whole.
    EXPECT_EQ(At(g_delivered.back(), "http_status"), "200");
}

// A header name or value holding a line end would add headers of its own: such a request is not
// made.
TEST_F(HttpTest, HeadersWithLineEndsAreRefused) {
    // A line end counts in the name as well as in the value, as a pair or as a lone \r or \n, and
    // also at the very end of the text.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"X-Mine", "yes\r\nX-Evil: 1"},
        {"X-Mine", "yes\nX-Evil: 1"},
        {"X-Evil: 1\r\nX-Mine", "yes"},
        {"X-Mine", "yes\r"},
    };
    for (const auto& c : cases) {
        int32_t headers = CreateDsMap(1, c.key, 0.0, c.value);
        // No server is needed: a request that is accepted gets an id of 0 or more even if its
        // connection fails later, so -1 shows that it was turned down at the call.
        EXPECT_EQ(Num(Call("http_request", {Str("http://127.0.0.1:1/x"), Str("GET"), headers, Str("")})), -1)
            << c.value;
        DestroyDsMap(headers);
    }
    // A colon and spaces within a value are allowed, so the check must not refuse more than line
    // ends.
    int32_t fine = CreateDsMap(1, "X-Mine", 0.0, "yes: and more");
    // The request is accepted here and fails later for want of a server. The test does not wait
    // for that; TearDown stops the client and frees the record.
    EXPECT_GE(Num(Call("http_request", {Str("http://127.0.0.1:1/x"), Str("GET"), fine, Str("")})), 0);
    DestroyDsMap(fine);
}

}  // namespace
