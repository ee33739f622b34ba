// The platform builtins: every name registered in its order, live or as a stub; URLs opened
// through xdg-open with an argument vector; encodings and digests; and the speed, debug-message
// and debug-event builtins.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "runner/audio/video_playback.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/platform_stub_names.h"
#include "runner/builtins/store_stub_names.h"
#include "runner/builtins/zorvo_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/object_slots.h"
#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/input_state.h"
#include "runner/render/gui_view.h"
#include "runner/render/window_views.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

using namespace builtin_test;

class PlatformBuiltinsTest : public BuiltinTest {
protected:
    // The base set-up comes first, and the_numb is read on both sides of InitZorvoFunctions, so
    // its rows run from m_first up to but not including m_last, whatever was registered before.
    // The InitMetroFunctions rows start at m_last.
    void SetUp() override {
        BuiltinTest::SetUp();
        m_first = g_BuiltinRegistry.the_numb;
        InitZorvoFunctions();
        m_last = g_BuiltinRegistry.the_numb;
        InitMetroFunctions();
    }
    int32_t m_first = 0;
    int32_t m_last = 0;
    ConsoleCapture consoles;
};

TEST_F(PlatformBuiltinsTest, EveryNameIsRegisteredInItsOrder) {
    // The live names and the stubs, then the object layer's 27 internal names.
    ASSERT_EQ(m_last - m_first, 102 + 413 + 27);
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first].f_name, "Zorvo_AddVirtualKey");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 101].f_name, "video_get_volume");
    // After the 102 live rows, this index walks the stubs; when the loop ends it stands on the
    // first internal name, m_first + 515. ASSERT stops at the first mismatch, because one extra or
    // lost row shifts the ones after it.
    int32_t at = m_first + 102;
    // A name longer than the record holds is kept as its first 63 characters.
    for (const PlatformStubName& stub : kPlatformStubNames) {
        ASSERT_EQ(g_BuiltinRegistry.the_functions[at].f_name, std::string(stub.name).substr(0, 63));
        ++at;
    }
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[at].f_name, "@@NewVQLObject@@");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_last - 1].f_name, "@@CopyStatic@@");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_last].f_name, kWin8StubNames[0].name);
    int psn = 0;
    // Adding the bool counts the matches; this one name stands in the table twice.
    for (int32_t i = m_first; i < m_last; ++i)
        psn += std::string(g_BuiltinRegistry.the_functions[i].f_name) == "psn_account_id_for_pad";
    EXPECT_EQ(psn, 2);
    int32_t id = -1;
    // Look-ups match the registered spelling exactly, and here that has a space before joycon, so
    // the underscore form finds nothing.
    EXPECT_TRUE(Code_Function_Find("switch_controller_get_default joycon_assignment", &id));
    EXPECT_FALSE(Code_Function_Find("switch_controller_get_default_joycon_assignment", &id));
    for (const char* name : {"window_has_focus", "url_open", "video_get_volume"}) {
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
    }
}

TEST_F(PlatformBuiltinsTest, StubsAnswerTheirFixedValues) {
    const struct {
        const char* name;
        double result;
    } cases[] = {
        {"xboxlive_user_is_signed_in", -1},
        {"xboxlive_gamertag_for_user", -1},
        {"switch_save_data_commit", -1},
        {"achievement_login", 0},
        {"push_local_notification", 0},
        {"extension_stubfunc_real", 0},
        {"win8_livetile_tile_clear", 0},
        {"uwp_appbar_enable", 0},
        {"window_has_focus", 1},
        {"code_is_compiled", 1},
        {"Zorvo_GetPlatform", 1},
        {"Zorvo_GetDevice", -1},
        {"os_check_permission", 0},
    };
    // Each name gets the same two arguments, whether or not they suit it, so the answers must be
    // fixed values and not worked out from the arguments.
    for (const auto& c : cases) EXPECT_EQ(NumberOf(Call(c.name, {0, Str("x")})), c.result) << c.name;
    EXPECT_EQ(TextOf(Call("extension_stubfunc_string")), "");
    EXPECT_EQ(TextOf(Call("url_get_domain", {Str("x")})), "localhost");
    // Earlier calls may have written to the console, and the comparison below is on its whole
    // text.
    consoles.console.text.clear();
    Call("win8_search_enable", {1});
    EXPECT_EQ(consoles.console.text, "Windows8 functionality not supported\n");
}

// The URL reaches xdg-open as one argument: no shell ever reads it.
TEST_F(PlatformBuiltinsTest, UrlOpenRunsXdgOpenWithTheUrlAsItsOneArgument) {
    FileAreas areas;
    std::string bin = areas.root + "/bin";
    std::string log = areas.root + "/opened.txt";
    // This script takes the place of xdg-open and writes its argument count and then each
    // argument, each ended by |. It writes to a .tmp file and renames it, so the loop below, which
    // waits for the log to exist, cannot find it half written.
    FileAreas::Write(bin + "/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " + log + ".tmp && mv " +
                                            log + ".tmp " + log + "\n");
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    // The old PATH is copied into a string before setenv, because the text getenv points to may
    // not outlive the change. The bin directory goes in front so that this xdg-open is found
    // first.
    std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    // A shell would split this at the space, the semicolon and the ampersand and would run the
    // $(id); passed whole, it must come back as one argument.
    const char* url = "https://example.com/a b;touch pwned&x=$(id)";
    EXPECT_EQ(NumberOf(Call("url_open_ext", {Str(url), Str("_blank")})), 0);
    // The program may finish after url_open_ext returns, so the log is awaited for up to 200 * 10
    // ms, about 2 seconds.
    for (int i = 0; i < 200 && !FileAreas::Exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(FileAreas::Read(log), std::string("1|") + url + "|");
    EXPECT_FALSE(FileAreas::Exists(areas.root + "/pwned"));

    EXPECT_EQ(ErrorOf("url_open", {Str("no-protocol-here")}),
              "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or "
              "included "
              "file.");
    // The scheme is matched without regard to case, as the capitals show.
    EXPECT_EQ(ErrorOf("url_open", {Str("FILE:/etc/passwd")}), "file URI protocol not support.");
    EXPECT_EQ(ErrorOf("url_open", {1}), "Illegal argument type");
}

TEST_F(PlatformBuiltinsTest, EncodingsAndDigests) {
    // Two input bytes fill three base64 characters, so one = pads the group of four.
    EXPECT_EQ(TextOf(Call("base64_encode", {Str("fo")})), "Zm8=");
    EXPECT_EQ(TextOf(Call("base64_decode", {Str("Zm9vYmFy")})), "foobar");
    EXPECT_EQ(TextOf(Call("md5_string_utf8", {Str("abc")})), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(TextOf(Call("sha1_string_utf8", {Str("abc")})), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // One code point above 0xFFFF is two 16-bit units: four bytes, low half first.
    EXPECT_EQ(TextOf(Call("md5_string_unicode", {Str("\xF0\x9F\x98\x80")})),
              "3a027bf5e5541e10f98dc576cc42b991");
    FileAreas areas;
    EXPECT_EQ(TextOf(Call("md5_file", {Str("nowhere.txt")})), "");
    // The file holds the same three bytes as the string above, without a line end, so the digest
    // is the same.
    FileAreas::Write(areas.save + "/abc.txt", "abc");
    EXPECT_EQ(TextOf(Call("sha1_file", {Str("abc.txt")})), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(PlatformBuiltinsTest, QueriesAndTheirErrors) {
    EXPECT_EQ(ErrorOf("os_is_network_connected", {3}),
              "os_is_network_connected called with unsupported attempt_connection parameter (3)\n");
    EXPECT_EQ(ErrorOf("analytics_event_ext", {Str("e"), Str("k"), Str("not a number")}),
              "malformed analytics parameter must be string, number pair");
    // A key with no value after it is accepted without an error, while a value of the wrong type
    // is refused.
    EXPECT_EQ(ErrorOf("analytics_event_ext", {Str("e"), Str("lone key")}), "<no error>");
    // pauseRaised is a request: the first update turns it into the paused state and the next one
    // ends it. The state struct is put back by hand at the end, since no ScopedValue holds it.
    g_PlatformBuiltins.pauseRaised = true;
    UpdateZorvoFunctions();
    EXPECT_EQ(NumberOf(Call("os_is_paused")), 1);
    UpdateZorvoFunctions();
    EXPECT_EQ(NumberOf(Call("os_is_paused")), 0) << "paused for exactly one frame";
    g_PlatformBuiltins = PlatformBuiltinState{};
}

// The GUI settings are the GUI view's: the mouse maps through the matrix it last made.
TEST_F(PlatformBuiltinsTest, GuiSettingsAreTheGuiViews) {
    ScopedValue<GuiState> gui(g_Gui, GuiState{});
    ScopedValue<GuiSpace> space(g_GuiSpace, GuiSpace{});
    ScopedValue<int32_t> width(g_GameHeader.applicationWidth, 800), mouseX(g_InputState.mouseX[0], 100),
        mouseY(g_InputState.mouseY[0], 40);
    // A scale of -1 asks for the default, so xscale reads 1; the positive scales below are kept as
    // given.
    Call("display_set_gui_maximise", {-1, -1});
    EXPECT_TRUE(g_Gui.maximise);
    EXPECT_EQ(g_Gui.xscale, 1);
    Call("display_set_gui_maximise", {2, 3});
    EXPECT_EQ(g_Gui.xscale, 2);
    EXPECT_EQ(g_Gui.yscale, 3);
    EXPECT_EQ(NumberOf(Call("display_get_gui_width")), 800) << "no size: the application surface's";
    Call("display_set_gui_size", {320, 200});
    EXPECT_FALSE(g_Gui.maximise);
    EXPECT_EQ(g_GuiSpace.height, 200);
    EXPECT_EQ(NumberOf(Call("display_get_gui_width")), 320);
    // Half size, moved 5 to the left.
    g_GuiSpace.screenToGUI.m[0] = 0.5f;
    g_GuiSpace.screenToGUI.m[5] = 0.5f;
    g_GuiSpace.screenToGUI.m[12] = -5.0f;
    // m[0] and m[5] scale x and y, and m[12] shifts x. The mouse at (100, 40) maps to 100 * 0.5 -
    // 5 = 45 and 40 * 0.5 = 20.
    EXPECT_EQ(NumberOf(Call("device_mouse_x_to_gui", {0})), 45);
    EXPECT_EQ(NumberOf(Call("device_mouse_y_to_gui", {0})), 20);
    EXPECT_EQ(Call("device_mouse_x_to_gui", {10}).kind, VALUE_UNDEFINED) << "device 10 sets no result";
}

// The application surface switch is the room drawing's, the video the player's.
TEST_F(PlatformBuiltinsTest, ApplicationSurfaceSwitchAndTheVideoPlayer) {
    ScopedValue<bool> enabled(g_WindowViews.appSurfaceEnabled, true);
    ScopedValue<VideoState> video(g_VideoState, VideoState{});
    Call("application_surface_enable", {0});
    EXPECT_FALSE(g_WindowViews.appSurfaceEnabled);
    EXPECT_EQ(NumberOf(Call("application_surface_is_enabled")), 0);
    Call("application_surface_enable", {1});
    EXPECT_TRUE(g_WindowViews.appSurfaceEnabled);

    EXPECT_EQ(NumbersOf(Call("video_draw")), std::vector<double>({-2, -1, -1})) << "nothing open";
    // video_open answers 0 although playback fails; the failure reaches the console, and the
    // status read below is 1.
    EXPECT_EQ(NumberOf(Call("video_open", {Str("intro.mp4")})), 0);
    EXPECT_NE(consoles.console.text.find("Error attempting to play media\n"), std::string::npos);
    // The rows run in order on one player, so each status builds on the calls before it: 1 after
    // opening, 3 paused, 2 resumed, 0 closed. The loop switch takes its number as a boolean, with
    // 0.5 true and 0.4 false.
    const struct {
        const char* call;
        double argument;
        const char* read;
        double value;
    } cases[] = {
        {nullptr, 0, "video_get_status", 1},  // preparing, and it never becomes ready
        {"video_set_volume", 0.25, "video_get_volume", 0.25},
        {"video_enable_loop", 0.5, "video_is_looping", 1},
        {"video_enable_loop", 0.4, "video_is_looping", 0},
        {"video_pause", 0, "video_get_status", 3},
        {"video_resume", 0, "video_get_status", 2},
        {"video_close", 0, "video_get_status", 0},
    };
    for (const auto& c : cases) {
        if (c.call != nullptr) {
            EXPECT_EQ(NumberOf(Call(c.call, {c.argument})), 0) << c.call;
        }
        EXPECT_EQ(NumberOf(Call(c.read)), c.value) << (c.call != nullptr ? c.call : c.read);
    }
}

TEST_F(PlatformBuiltinsTest, GameSpeedDebugMessagesAndDebugEvents) {
    ScopedValue<CTimingSource> timer(g_GameTimer);
    // The second argument picks the unit: 0 is frames per second and 1 is microseconds per frame.
    // 60 frames per second is 1000000 / 60 = 16666.67 microseconds. A frame time of 0 must read as
    // 0 frames per second, not as a division by zero.
    Call("game_set_speed", {60, 0});
    EXPECT_NEAR(NumberOf(Call("game_get_speed", {1})), 16666.67, 0.01);
    Call("game_set_speed", {0, 1});
    EXPECT_EQ(NumberOf(Call("game_get_speed", {0})), 0);
    EXPECT_EQ(ErrorOf("game_set_speed", {-1, 0}), "game_set_speed() - game time can't run backwards");

    // Each line written on its own: 1023, 1023 and 454 characters, the line end after the last.
    struct Pieces : tagIConsole {
        bool Create(const char*, bool) override { return true; }
        // The implicit this counts as argument 1, so the format string is 2 and the variadic
        // values start at 3.
        void Output(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
            va_list args;
            va_start(args, format);
            char buffer[2048];
            vsnprintf(buffer, sizeof(buffer), format, args);
            va_end(args);
            pieces.push_back(buffer);
        }
        std::vector<std::string> pieces;
    } pieces;
    {
        // The block ends the redirection before the later check, which reads the fixture's console
        // capture again. The text is 1023 + 1023 + 454 = 2500 characters.
        ScopedValue<tagIConsole*> release(rel_csol, &pieces);
        std::string text(2500, 'a');
        Call("show_debug_message", {Str(text.c_str())});
    }
    ASSERT_EQ(pieces.pieces.size(), 3u);
    EXPECT_EQ(pieces.pieces[0], std::string(1023, 'a'));
    EXPECT_EQ(pieces.pieces[2], std::string(454, 'a') + "\n");
    consoles.console.text.clear();
    Call("show_debug_message", {12});
    EXPECT_EQ(consoles.console.text, "12\n");

    ZVRValue dump = Call("debug_event", {Str("DumpMe"), true});
    ASSERT_EQ(dump.kind, VALUE_STRUCT);
    ZVRValue resource = Call("debug_event", {Str("Resource")});
    ASSERT_EQ(resource.kind, VALUE_STRUCT);
}

// The collector builtins steer and read the collector itself.
TEST_F(PlatformBuiltinsTest, CollectorBuiltinsSteerAndReadTheCollector) {
    ScopedValue<bool> runtime(g_RunnerState.newRuntime, true);
    InitMiscFunctions();  // the collector rows exist in the new runtime only
    // The builtins below change these globals, so ScopedValue holds them for the length of the
    // test; later collector work must not run with the test's settings.
    ScopedValue<int64_t> target(g_GCTunables.targetFrameExecTime);
    ScopedValue<bool> enabled(g_GC.enabled);
    ScopedValue<bool> force(g_GCScheduler.forceSingleGC);
    ScopedValue<int32_t> next(g_GCScheduler.genToCollect);

    Call("gc_target_frame_time", {250});
    EXPECT_EQ(g_GCTunables.targetFrameExecTime, 250);
    ZVRValue time = Call("gc_get_target_frame_time", {0});
    EXPECT_EQ(time.Kind(), VALUE_INT64);
    EXPECT_EQ(time.val64, 250);
    Call("gc_target_frame_time", {-5});
    EXPECT_EQ(g_GCTunables.targetFrameExecTime, 0) << "no negative budget";

    Call("gc_enable", {0});
    EXPECT_EQ(NumberOf(Call("gc_is_enabled")), 0);
    Call("gc_enable", {1});
    EXPECT_EQ(NumberOf(Call("gc_is_enabled")), 1);

    g_GCScheduler.forceSingleGC = false;
    // gc_collect is judged by the request it leaves in the scheduler, a forced single run with
    // genToCollect 3, so the flag is cleared first to show that the call sets it.
    Call("gc_collect");
    EXPECT_TRUE(g_GCScheduler.forceSingleGC);
    EXPECT_EQ(g_GCScheduler.genToCollect, 3);

    // Every live collected object is counted in its generation.
    int32_t live = 0;
    // Capacity counts free slots too, which hold null; adding the comparison counts the occupied
    // ones.
    for (int32_t i = 0; i < g_slotObjects.Capacity(); ++i) live += g_slotObjects.Get(i) != nullptr;
    ZVRValue stats = Call("gc_get_stats");
    ASSERT_EQ(stats.Kind(), VALUE_STRUCT);
    EXPECT_EQ(NumberOf(Call("variable_struct_get", {stats, Str("num_generations")})), 5);
    ZVRValue counts = Call("variable_struct_get", {stats, Str("num_objects_in_generation")});
    ASSERT_EQ(counts.Kind(), VALUE_ARRAY);
    ASSERT_EQ(counts.pRefArray->length, 5);
    double sum = 0;
    for (int32_t g = 0; g < 5; ++g) sum += counts.pRefArray->m_Array[g].val;
    // The stats struct and its array were made after the walk: they may be counted too.
    EXPECT_GE(sum, live - 2);
    EXPECT_LE(sum, live + 2);
}

}  // namespace
