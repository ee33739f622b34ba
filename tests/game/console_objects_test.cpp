// The console target's sign-in and save objects, driven by the platform's notices and the save
// results as asynchronous events: the sign-in wait and its notices, and a finished save's result
// with each handler's follow-up.
#include "game/frontmenu/frontmenu.h"
#include "runner/data/async_requests.h"
#include "runner/data/ds_helpers.h"
#include "tests/game/title_menu.h"

namespace {
constexpr int32_t kSignInObject = 882, kClearObject = 888;
constexpr int32_t kSystemEvent = 75, kSaveLoadEvent = 72;
}  // namespace

class ConsoleObjectsTest : public TitleMenuTest {
protected:
    // The platform's notice of the given type, delivered in the next step.
    void Notice(const char* type) {
        CreateAsynEventWithDSMap(CreateDsMap(1, "event_type", 0.0, type), kSystemEvent);
        play.Step();
    }
    // A finished save or load of the request `id`, delivered in the next step.
    void SaveResult(double id) {
        CreateAsynEventWithDSMap(
            CreateDsMap(3, "id", id, nullptr, "status", 1.0, nullptr, "error", 0.0, nullptr), kSaveLoadEvent);
        play.Step();
    }
    static int32_t Alarm(CInstance* instance, int i) { return instance->GetTimer(i); }
};

// The sign-in wait polls every 10 steps until a user signs in; the notices set and clear the
// sign-in, and move the console boot screen from 0 to 1 only.
TEST_F(ConsoleObjectsTest, TheSignInWaitFollowsTheNotices) {
    BootWindowed();
    play.SetGlobal("target_platform", ZVRValue(1));
    CInstance* boot = CreateInstance(play, 0, 0, game_objects::oGod_console);
    CInstance* signIn = CreateInstance(play, 0, 0, kSignInObject);
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(Alarm(signIn, 0), 5);
    play.Step(5);
    EXPECT_EQ(Alarm(signIn, 0), 10) << "asked again in 10 steps";

    Notice("user signed in");
    EXPECT_TRUE(ZVBool(play.Var(signIn, "xbox_login")));
    EXPECT_EQ(Number(play.Var(boot, "status")), 1);
    play.SetVar(boot, "status", ZVRValue(2));
    Notice("user signed in");
    EXPECT_EQ(Number(play.Var(boot, "status")), 2);
    Notice("something else");
    EXPECT_TRUE(ZVBool(play.Var(signIn, "xbox_login")));
    Notice("user_signed_out");
    EXPECT_FALSE(ZVBool(play.Var(signIn, "xbox_login")));
    Notice("user signed in");
    Notice("user sign in failed");
    EXPECT_FALSE(ZVBool(play.Var(signIn, "xbox_login")));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A finished save frees its buffer and reports its outcome; the progress reset's handler then
// stops the sound and opens the menu room 5 steps later.
TEST_F(ConsoleObjectsTest, AFinishedSaveIsReportedAndFollowedUp) {
    BootWindowed();
    ZVRValue buffer = CallBuiltinKept("buffer_create", {ZVRValue(1), ZVRValue(1), ZVRValue(1)});
    play.SetGlobal("savebuff", buffer);
    play.SetGlobal("saveid", ZVRValue(41));
    play.SetGlobal("loadid", ZVRValue(42));
    CInstance* clear = CreateInstance(play, 0, 0, kClearObject);
    ASSERT_NE(clear, nullptr);
    SaveResult(41);
    EXPECT_NE(play.Console().find("saved data status 1 error 0\n"), std::string::npos);
    EXPECT_EQ(Number(CallBuiltinKept("buffer_exists", {buffer})), 0);
    EXPECT_EQ(Alarm(clear, 9), 5);
    play.Step(4);
    EXPECT_NE(play.Find(kClearObject), nullptr);
    play.Step(2);
    EXPECT_EQ(play.RoomIndex(), 2);
    EXPECT_EQ(play.Find(kClearObject), nullptr) << "the menu room started again";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
