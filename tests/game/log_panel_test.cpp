// The run's log as the player meets it in the play room: each logged message's banner, the time
// stamped lines of the panel, the full log opened and closed, the paranoia messages, and what the
// banner and the panel draw.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/overlays/overlays.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/play_room.h"

class LogPanelTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        panel = play.Find(game_objects::o_popup_up);
        ASSERT_NE(panel, nullptr);
        transl = play.Find(game_objects::_transl);
    }
    std::string Line(int n) const {
        char name[8];
        std::snprintf(name, sizeof name, "line%02d", n);
        return Text(play.Var(panel, name));
    }
    // A banner made as scripts make one: at (0, 30), its message set in the same step.
    CInstance* Banner(const std::string& message) {
        CInstance* banner = CreateInstance(play, 0, 30, game_objects::o_popup);
        play.SetVar(banner, "my_text", ZVString(message.c_str()));
        return banner;
    }
    std::string Intro(int n) const { return Text(ZVRValue(play.Var(transl, "popup_intro")[n])); }
    CInstance* panel = nullptr;
    CInstance* transl = nullptr;
};

// A fresh panel holds the two introduction lines; each message pushes its line, time-stamped, on
// top one step after it is logged; the 19th and 20th messages push the introduction out.
TEST_F(LogPanelTest, MessagesPushTimeStampedLines) {
    EXPECT_EQ(Line(1), Intro(1));
    EXPECT_EQ(Line(2), Intro(0));
    EXPECT_EQ(Line(3), "");
    EXPECT_EQ(Number(play.Var(panel, "timer")), 0);

    const std::regex stamped(R"(\[([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\]: message 1)");
    RunScript(vql_Script_log, screen, {ZVString("message 1")});
    EXPECT_EQ(Line(1), Intro(1)) << "the push waits a step";
    play.Step();
    EXPECT_TRUE(std::regex_match(Line(1), stamped)) << Line(1);
    EXPECT_EQ(Line(2), Intro(1));
    EXPECT_EQ(Line(3), Intro(0));
    EXPECT_EQ(Number(play.Var(panel, "timer")), 29) << "30 at the push, one step counted";

    for (int n = 2; n <= 18; ++n) Banner("message " + std::to_string(n));
    play.Step();
    EXPECT_EQ(Line(20), Intro(0));
    Banner("message 19");
    play.Step();
    EXPECT_EQ(Line(20), Intro(1)) << "row 166 leaves with the 19th";
    Banner("message 20");
    play.Step();
    EXPECT_NE(Line(20).find("message 1"), std::string::npos) << Line(20);
    EXPECT_NE(Line(1).find("message 20"), std::string::npos) << Line(1);
}

// What a push stores besides the plain case: no ":" in language 1, no stamp on a wide message,
// no line for an empty one (whose push still marks the newest line as new).
TEST_F(LogPanelTest, TheLineTakesItsFormFromTheMessageAndTheLanguage) {
    struct Case {
        const char* what;
        int language;
        std::string message;
        const char* pattern;  // the new line01, or null when no line is pushed
    };
    const std::string wide(200, 'W');
    const Case cases[] = {
        {"language 0", 0, "abc", R"(\[[0-9]{1,2}:[0-9]{2}:[0-9]{2}\]: abc)"},
        {"language 1 has no colon", 1, "abc", R"(\[[0-9]{1,2}:[0-9]{2}:[0-9]{2}\] abc)"},
        {"language 5", 5, "abc", R"(\[[0-9]{1,2}:[0-9]{2}:[0-9]{2}\]: abc)"},
        {"a wide message is stored bare", 0, wide, "W{200}"},
        {"an empty message pushes nothing", 0, "", nullptr},
    };
    for (const Case& c : cases) {
        play.SetGlobal("language", ZVRValue(c.language));
        play.SetVar(panel, "timer", ZVRValue(0));
        const std::string newest = Line(1);
        Banner(c.message);
        play.Step();
        if (c.pattern != nullptr) {
            EXPECT_TRUE(std::regex_match(Line(1), std::regex(c.pattern))) << c.what << ": " << Line(1);
            EXPECT_EQ(Line(2), newest) << c.what;
        } else {
            EXPECT_EQ(Line(1), newest) << c.what;
        }
        EXPECT_EQ(Number(play.Var(panel, "timer")), 29) << c.what;
    }
    play.SetGlobal("language", ZVRValue(0));
}

// A banner shows for 96 steps; the full log's backdrop closes at a press on it.
TEST_F(LogPanelTest, BannersEndAndTheFullLogCloses) {
    CInstance* banner = Banner("short-lived");
    const int steps = play.StepUntil([&] { return play.Instances(game_objects::o_popup).empty(); }, 200);
    EXPECT_EQ(steps, 96);
    (void)banner;

    CreateInstance(play, 0, 0, game_objects::o_log);
    play.Step();
    ASSERT_EQ(play.Instances(game_objects::o_log).size(), 1u) << "the full log stays until pressed";
    ClickAt(0, 150);  // on its shape: the development picture is a frame
    EXPECT_TRUE(play.Instances(game_objects::o_log).empty());
}

// The paranoia messages: logged only with the status and allies, one of the three lines; the
// generator re-arms itself whatever it logs.
TEST_F(LogPanelTest, ParanoiaSpeaksOnlyWithAllies) {
    CInstance* generator = play.Find(game_objects::o_popup_gen);
    ASSERT_NE(generator, nullptr);
    ZVRValue lines = play.Var(transl, "dec_misc");
    std::vector<std::string> choices;
    for (int n : {23, 24, 25}) {
        choices.push_back(Text(ZVRValue(lines[n])));
        EXPECT_FALSE(choices.back().empty());
    }
    struct Case {
        double paranoia, allies;
        bool speaks;
    };
    play.Seed(11);
    for (const Case& c : {Case{0, 2, false}, Case{1, 0, false}, Case{1, 1, true}, Case{2, 3, true}}) {
        play.SetGlobal("status_paranoia", ZVRValue(c.paranoia));
        play.SetGlobal("allies", ZVRValue(c.allies));
        const size_t before = play.Instances(game_objects::o_popup).size();
        vql_Object_o_popup_gen_Alarm_0(generator, generator);
        const std::vector<std::string> messages = LogMessages(play);
        ASSERT_EQ(messages.size(), before + (c.speaks ? 1 : 0)) << c.paranoia << " " << c.allies;
        if (c.speaks) {
            EXPECT_NE(std::find(choices.begin(), choices.end(), messages.back()), choices.end());
        }
    }
}

// What the log draws, as the text calls each frame made and the banner's picture off the picture
// of the window.
class DrawnLogTest : public LogPanelTest {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        LogPanelTest::SetUp();
        drawn.emplace();
        drawn->From(panel);
    }
    void TearDown() override {
        drawn.reset();
        play.SetGlobal("language", ZVRValue(0));
        LogPanelTest::TearDown();
    }
    void Frame() {
        drawn->Clear();
        play.Step();
    }
    // The panel's lines stand at y 337, lowered by the language's text offset.
    double Bottom() const { return 337 + Number(play.GlobalAt("newvalign", 3)); }
    std::optional<DrawnCalls> drawn;
};

// Under the screen the panel shows its last four lines (three outside English), the newest again
// in bold over its place; Japanese and Chinese have no bold line. While a thrown item flies the
// panel draws nothing; once it has hit, the bold line shows only while a message is new.
TEST_F(DrawnLogTest, TheCompactViewShowsTheNewestLines) {
    for (int n = 1; n <= 5; ++n)
        RunScript(vql_Script_log, screen, {ZVString(("message " + std::to_string(n)).c_str())});
    play.Step();
    struct Case {
        int language;
        int lines;
        const char* bold;  // the breaks before the bold line, or null for none
    };
    for (const Case& c : {Case{0, 4, "\r\n\r\n\r\n"}, Case{5, 3, "\r\n\r\n"}, Case{1, 3, nullptr}}) {
        play.SetGlobal("language", ZVRValue(c.language));
        Frame();
        std::string block;
        for (int n = c.lines; n >= 1; --n) block += Line(n) + (n > 1 ? "\r\n" : "");
        EXPECT_EQ(drawn->TextAt(256, Bottom()), block) << c.language;
        EXPECT_EQ(drawn->TextAt(255, Bottom()), c.bold ? c.bold + Line(1) : "<none>") << c.language;
    }
    play.SetGlobal("language", ZVRValue(0));
    CInstance* thrown = CreateInstance(play, 39, 67, game_objects::o_degradableimage);
    ASSERT_NE(thrown, nullptr);
    play.SetVar(thrown, "sprite_index", ZVRValue(94));
    Frame();
    EXPECT_TRUE(drawn->Texts().empty()) << "a thrown item flies";
    play.Step(23);
    ASSERT_EQ(Number(play.Var(thrown, "trafil")), 2) << "it hit";
    RunScript(vql_Script_log, screen, {ZVString("message 6")});
    play.Step();
    Frame();
    EXPECT_EQ(drawn->TextAt(255, Bottom()), "\r\n\r\n\r\n\r\n\r\n\r\n" + Line(1))
        << "a new message, after the hit";
    play.SetVar(panel, "timer", ZVRValue(0));
    Frame();
    EXPECT_EQ(drawn->TextAt(255, Bottom()), "<none>");
    EXPECT_NE(drawn->TextAt(256, Bottom()), "<none>");
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class DrawnLogPixelsTest : public DrawnLogTest {
protected:
    DrawnLogPixelsTest() { drawFrames = true; }
};

// A message's banner: its picture at its place and the message centred on it.
TEST_F(DrawnLogPixelsTest, ABannerShowsItsMessage) {
    CInstance* banner = Banner("message 1");
    ASSERT_NE(banner, nullptr);
    for (int32_t object = 0; object < 1000; ++object)
        if (object != game_objects::o_popup)
            for (CInstance* instance : play.Instances(object))
                play.SetVar(instance, "visible", ZVRValue(false));
    drawn->From(banner);
    Frame();
    EXPECT_EQ(drawn->TextAt(256, 46), "message 1");
    EXPECT_EQ(PlaceholderAt(play.Screenshot(), 0, 30), (Placeholder{342, 0}));
}
