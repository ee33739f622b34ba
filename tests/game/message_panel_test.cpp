// The message panels over the play room: open with their sound, stay through presses elsewhere,
// close at a press on their small close button, and what they draw (the texts as the text calls
// each frame made, the panel's frame off the picture of the window).
#include <vector>

#include "game/overlays/overlays.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/play_room.h"

class MessagePanelTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
    }
    static bool Playing(int sound) {
        std::vector<RValue> args = {ZVRValue(sound)};
        return Number(CallBuiltin("audio_is_playing", args)) == 1;
    }
};

TEST_F(MessagePanelTest, APanelClosesAtItsButtonOnly) {
    struct Case {
        const char* what;
        int32_t object;
        const char* text;
        int32_t buttonY;  // the close button's centre, x 500
    };
    const Case cases[] = {
        {"a message", game_objects::o_combat_message, "en cmb 1", 179},
        {"an empty message", game_objects::o_combat_message, "", 179},
        {"an announcement", game_objects::o_combatmessage_big, "line#line", 177},
    };
    for (const Case& c : cases) {
        CInstance* panel = CreateInstance(play, 0, 0, c.object);
        ASSERT_NE(panel, nullptr) << c.what;
        play.SetVar(panel, "my_text", ZVString(c.text));
        play.SetVar(panel, "my_textbig", ZVString("title"));
        EXPECT_TRUE(Playing(26)) << c.what << ": the opening sound";
        EXPECT_EQ(Text(play.Var(panel, "thing_pressed")), "") << c.what;
        for (int step = 0; step < 5; ++step) play.Step();
        ASSERT_EQ(play.Instances(c.object).size(), 1u) << c.what << ": no time limit";
        ClickAt(300, 60);
        play.Step();
        ASSERT_EQ(play.Instances(c.object).size(), 1u) << c.what << ": a press elsewhere";
        ClickAt(500, c.buttonY + 10);
        play.Step();
        ASSERT_EQ(play.Instances(c.object).size(), 1u) << c.what << ": below the button";
        EXPECT_FALSE(Playing(27)) << c.what;
        ClickAt(500, c.buttonY);
        EXPECT_TRUE(play.Instances(c.object).empty()) << c.what << ": the close button";
        EXPECT_TRUE(Playing(27)) << c.what << ": the closing sound";
        std::vector<RValue> stop = {ZVRValue(27)};
        CallBuiltin("audio_stop_sound", stop);
    }
}

// What the panels draw: their frame of the panels' picture, the text, and the announcement's title
// twice, a pixel apart, for its bold look.
class DrawnMessagePanelTest : public MessagePanelTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        MessagePanelTest::SetUp();
    }
};

TEST_F(DrawnMessagePanelTest, APanelShowsItsFrameTextAndTitle) {
    struct Case {
        int32_t object;
        Placeholder frame;
        bool title;
    };
    for (const Case& c : {Case{game_objects::o_combat_message, {340, 0}, false},
                          Case{game_objects::o_combatmessage_big, {341, 1}, true}}) {
        CInstance* panel = CreateInstance(play, 0, 0, c.object);
        ASSERT_NE(panel, nullptr);
        play.SetVar(panel, "my_text", ZVString("first#second"));
        play.SetVar(panel, "my_textbig", ZVString("title"));
        for (int32_t object = 0; object < 1000; ++object)
            if (object != c.object)
                for (CInstance* instance : play.Instances(object))
                    play.SetVar(instance, "visible", ZVRValue(false));
        play.MoveMouseInRoom(600, 340);
        DrawnCalls drawn;
        drawn.From(panel);
        play.Step();
        EXPECT_EQ(PlaceholderAt(play.Screenshot(), 0, 0), c.frame) << c.object;
        EXPECT_EQ(drawn.TextAt(256, 160), "first\r\nsecond") << c.object;
        EXPECT_EQ(drawn.TextAt(256, 107), c.title ? "title" : "<none>") << c.object;
        EXPECT_EQ(drawn.TextAt(255, 107), c.title ? "title" : "<none>") << c.object;
        Destroy(panel);
    }
}
