// The eye scene's worms in the play room, seeded: how often they drop blood marks and turn, that
// they leave with the room's edge while their marks stay, and what they draw while the scene shows
// its first page (the foreground pieces, off the picture of the window).
#include <cmath>
#include <vector>

#include "game/overlays/overlays.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/play_room.h"

namespace {
// Object indices of the data set are below this.
constexpr int32_t kEyeSceneObjects = 1000;
// Where the eye scene lets its worms out.
constexpr int32_t kWormX = 299, kWormY = 149;

class EyeCardTest : public PlayRoomTest {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        PlayRoomTest::SetUp();
        CloseIntroduction();
        play.SetGlobal("screen_fps", ZVRValue(0));
        scene = CreateInstance(play, 0, 0, game_objects::card_eyescene);
        ASSERT_NE(scene, nullptr);
        play.SetVar(scene, "tab", ZVRValue(0));
        play.Seed(99);
    }
    CInstance* Worm() { return CreateInstance(play, kWormX, kWormY, game_objects::o_eyecard_worm); }
    size_t Marks() const { return play.Instances(game_objects::o_eyecard_blood).size(); }
    double Angle(CInstance* worm) const { return Number(play.Var(worm, "image_angle")); }
    // Whether the worm heads the way it faces (the engine keeps a direction within 0 to 360).
    bool HeadsAsItFaces(CInstance* worm) const {
        const double turn = std::fmod(Number(play.Var(worm, "direction")) - Angle(worm) + 720, 360);
        return turn < 1e-3 || turn > 360 - 1e-3;
    }
    void Clear() {
        for (int32_t object : {game_objects::o_eyecard_worm, game_objects::o_eyecard_blood})
            for (CInstance* instance : play.Instances(object)) Destroy(instance);
    }
    CInstance* scene = nullptr;
};

// A worm drops a mark every 5 to 19 steps (20 to 34 with the fps setting), turns first after 10
// steps and then every 5 to 9, by at most 30 degrees each way; it leaves with the room's edge, and
// its marks stay, lying at the worm's angle.
TEST_F(EyeCardTest, AWormDropsMarksAndTurnsUntilItLeaves) {
    struct Case {
        int fps;
        int shortest, longest;
    };
    for (const Case& c : {Case{0, 5, 19}, Case{1, 20, 34}}) {
        Clear();
        play.SetGlobal("screen_fps", ZVRValue(c.fps));
        for (int worms = 0; worms < 6; ++worms) {
            CInstance* worm = Worm();
            ASSERT_NE(worm, nullptr);
            const double speed = Number(play.Var(worm, "speed"));
            EXPECT_GE(speed, 2);
            EXPECT_LT(speed, 3);
            EXPECT_TRUE(HeadsAsItFaces(worm));
            int sinceMark = 0, sinceTurn = 0, steps = 0;
            bool turned = false;
            size_t marks = Marks();
            while (!play.Instances(game_objects::o_eyecard_worm).empty() && steps < 3000) {
                const double angle = Angle(worm);
                play.Step();
                ++steps, ++sinceMark, ++sinceTurn;
                if (play.Instances(game_objects::o_eyecard_worm).empty()) break;
                if (Marks() > marks) {
                    EXPECT_EQ(Marks(), marks + 1);
                    EXPECT_GE(sinceMark, c.shortest) << c.fps;
                    EXPECT_LE(sinceMark, c.longest) << c.fps;
                    CInstance* mark = play.Instances(game_objects::o_eyecard_blood).back();
                    const double lying = Number(play.Var(mark, "image_angle"));
                    EXPECT_TRUE(lying == angle || lying == Angle(worm))
                        << "the worm's angle as it dropped it";
                    EXPECT_EQ(Number(play.Var(mark, "speed")), 0);
                    marks = Marks();
                    sinceMark = 0;
                }
                if (Angle(worm) != angle) {
                    EXPECT_LE(std::abs(Angle(worm) - angle), 30);
                    EXPECT_EQ(sinceTurn, turned ? sinceTurn : 10) << "the first turn";
                    if (turned) {
                        EXPECT_GE(sinceTurn, 5);
                        EXPECT_LE(sinceTurn, 9);
                    }
                    EXPECT_TRUE(HeadsAsItFaces(worm));
                    turned = true;
                    sinceTurn = 0;
                }
            }
            EXPECT_LT(steps, 3000) << "the worm left the room";
            EXPECT_GE(Marks(), marks) << "its marks stay";
        }
    }
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class EyeCardPixelsTest : public EyeCardTest {
protected:
    EyeCardPixelsTest() { drawFrames = true; }
};

// While the scene shows its first page a worm draws the scene's foreground over itself, the
// pointer piece following the pointer but no further up or left than (185, 140); once the scene
// turns its page the worms draw nothing and the marks hide.
TEST_F(EyeCardPixelsTest, WormsDrawUnderTheScenesForegroundOnTheFirstPage) {
    CInstance* worm = Worm();
    ASSERT_NE(worm, nullptr);
    for (int mark = 0; mark < 3; ++mark)
        CreateInstance(play, 100 + 40 * mark, 60, game_objects::o_eyecard_blood);
    // Everything else out of the picture.
    for (int32_t object = 0; object < kEyeSceneObjects; ++object)
        if (object != game_objects::o_eyecard_worm && object != game_objects::o_eyecard_blood)
            for (CInstance* instance : play.Instances(object))
                play.SetVar(instance, "visible", ZVRValue(false));
    struct Case {
        int32_t mouseX, mouseY;
        int32_t pieceX, pieceY;
    };
    for (const Case& c : {Case{0, 0, 8, 44}, Case{300, 200, 123, 104}}) {
        play.MoveMouseInRoom(c.mouseX, c.mouseY);
        play.Step();
        const PlayHarness::Picture picture = play.Screenshot();
        // (The pointer's own sprite stands over the corner while the pointer is there.)
        if (c.mouseX > 32) {
            EXPECT_EQ(PlaceholderAt(picture, 0, 0), (Placeholder{214, 4}));
        }
        EXPECT_EQ(PlaceholderAt(picture, c.pieceX, c.pieceY), (Placeholder{214, 7})) << c.mouseX;
        EXPECT_EQ(PlaceholderAt(picture, 0, 288), (Placeholder{223, 13}));
    }

    play.SetVar(scene, "tab", ZVRValue(1));
    play.Step();
    ASSERT_FALSE(play.Instances(game_objects::o_eyecard_worm).empty());
    const PlayHarness::Picture picture = play.Screenshot();
    EXPECT_EQ(PlaceholderAt(picture, 0, 0), (Placeholder{})) << "a worm draws nothing past the first page";
    EXPECT_EQ(PlaceholderAt(picture, 0, 288), (Placeholder{}));
    for (CInstance* mark : play.Instances(game_objects::o_eyecard_blood))
        EXPECT_EQ(Number(play.Var(mark, "visible")), 0);
}

}  // namespace
