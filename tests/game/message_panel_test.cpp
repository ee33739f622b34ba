// The message panels over the play room: open with their sound, stay through presses elsewhere,
// and close at a press on their small close button.
#include <vector>

#include "game/overlays/overlays.h"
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
