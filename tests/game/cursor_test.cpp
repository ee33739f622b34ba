// The cursor object in scripted play: parked out of sight while the mouse is in use; in gamepad
// mode it keeps the four direction cones on itself, clears each frame's gamepad targets, pulls the
// pointer onto the nearest target in the stick's direction while the left stick is pressed, turns
// the press button into a left press at the pointer, and yields to the anchor follower.
#include <cmath>
#include <set>

#include "game/pointer/pointer.h"
#include "tests/game/booted_game.h"

namespace {
constexpr int32_t kPad = 0;
constexpr int32_t kPressButton = 32770, kLeftStickPress = 32779;
// The pointer moves by lerp, which computes in single precision.
constexpr double kFloat = 1e-4;
const int32_t kCones[] = {game_objects::o_coner, game_objects::o_coneu, game_objects::o_conel,
                          game_objects::o_coned};
}  // namespace

class CursorTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        play.SetGlobal("oldgodactive", ZVRValue(0));  // the title menu's setting the targets read
        cursor = play.Find(game_objects::o_cursor);
        ASSERT_NE(cursor, nullptr);
        // Pad 0 connected, and seen by the game, before any test presses on it.
        play.ReleaseGamepadButton(kPad, kPressButton);
        play.Step();
    }
    // Gamepad mode with the pointer at (x, y).
    void GamepadAt(double x, double y) {
        play.SetGlobal("device", ZVRValue(kPad));
        play.SetVar(cursor, "offset_x", ZVRValue(x));
        play.SetVar(cursor, "offset_y", ZVRValue(y));
    }
    double CursorVar(const char* name) const { return Number(play.Var(cursor, name)); }

    CInstance* cursor = nullptr;
};

// The menu room places the cursor at (0, 0); without a pad it moves 500 right and down, and no
// cones are made however long the mouse stays in use.
TEST_F(CursorTest, WithTheMouseTheCursorIsParkedOutOfSight) {
    EXPECT_EQ(Number(play.Global("device")), 99);
    play.Step(3);
    EXPECT_EQ(CursorVar("x"), 800);
    EXPECT_EQ(CursorVar("y"), 650);
    for (int32_t cone : kCones) EXPECT_EQ(play.Instances(cone).size(), 0U) << cone;
}

// Gamepad mode: one of each cone, standing where the cursor stands; going back to the mouse leaves
// them.
TEST_F(CursorTest, GamepadModeKeepsOneOfEachConeOnTheCursor) {
    GamepadAt(200, 120);
    play.Step(2);
    for (int32_t cone : kCones) {
        std::vector<CInstance*> cones = play.Instances(cone);
        ASSERT_EQ(cones.size(), 1U) << cone;
        EXPECT_EQ(Number(play.Var(cones[0], "x")), 200) << cone;
        EXPECT_EQ(Number(play.Var(cones[0], "y")), 120) << cone;
    }
    play.SetGlobal("device", ZVRValue(99));
    play.Step(2);
    for (int32_t cone : kCones) EXPECT_EQ(play.Instances(cone).size(), 1U) << cone;
}

// The targets that this frame's buttons left are gone after the cursor's End Step, unless an
// anchor follower holds the cursor still.
TEST_F(CursorTest, EachFrameClearsTheGamepadTargets) {
    struct Case {
        int canmove;
        size_t left;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
        GamepadAt(200, 120);
        play.SetVar(cursor, "canmove", ZVRValue(c.canmove));
        ASSERT_NE(CreateInstance(play, 300, 200, game_objects::obj_clickable), nullptr);
        play.Step();
        EXPECT_EQ(play.Instances(game_objects::obj_clickable).size(), c.left) << "canmove " << c.canmove;
        for (CInstance* target : play.Instances(game_objects::obj_clickable))
            play.SetVar(target, "y", ZVRValue(0));  // a target at y 0 removes itself
        play.Step();
    }
}

// Holding the left stick claims the nearest target whose corner lies in the 250-long, 50-degree
// cone along the last stick direction and pulls the pointer 70% of the way to its centre each
// frame; the claim lasts while the stick stays pressed, after the targets are gone.
TEST_F(CursorTest, TheLeftStickPressPullsThePointerToTheNearestTargetInItsDirection) {
    struct Case {
        double direction;
        double centreX, centreY;
    };
    // Targets 40 by 20 at (200, 100) and (300, 100) to the right of the pointer, (20, 100) to its
    // left, and (100, 300) below it out of reach.
    const Case cases[] = {{0, 220, 110}, {180, 40, 110}};
    for (const Case& c : cases) {
        GamepadAt(100, 100);
        play.Step();  // the cone's apex is where the cursor stood at the end of the last frame
        play.SetVar(cursor, "truedir", ZVRValue(c.direction));
        for (auto [x, y] :
             {std::pair{200, 100}, std::pair{300, 100}, std::pair{20, 100}, std::pair{100, 300}}) {
            CInstance* target = CreateInstance(play, x, y, game_objects::obj_clickable);
            ASSERT_NE(target, nullptr);
            play.SetVar(target, "image_xscale", ZVRValue(40));
            play.SetVar(target, "image_yscale", ZVRValue(20));
        }
        play.HoldGamepadButton(kPad, kLeftStickPress);
        play.Step();
        EXPECT_EQ(CursorVar("claimed"), 1) << c.direction;
        double x = 100 + 0.7 * (c.centreX - 100), y = 100 + 0.7 * (c.centreY - 100);
        EXPECT_NEAR(CursorVar("x"), x, kFloat) << c.direction;
        EXPECT_NEAR(CursorVar("y"), y, kFloat) << c.direction;
        play.Step();
        EXPECT_NEAR(CursorVar("x"), x + 0.7 * (c.centreX - x), kFloat) << c.direction;
        EXPECT_NEAR(CursorVar("y"), y + 0.7 * (c.centreY - y), kFloat) << c.direction;

        play.ReleaseGamepadButton(kPad, kLeftStickPress);
        play.Step();
        EXPECT_EQ(CursorVar("claimed"), 0) << c.direction;
        EXPECT_EQ(CursorVar("targx"), CursorVar("x")) << c.direction;
    }
}

// The press button is a left press where the pointer is: every instance's global left press runs
// (the input overseer's arms its click latch), the ripple starts there, and two frames on the cursor
// shows its pressed sprite.
TEST_F(CursorTest, ThePressButtonActsAsALeftPressAtThePointer) {
    CInstance* overseer = play.Find(game_objects::overload);
    ASSERT_NE(overseer, nullptr);
    GamepadAt(150, 90);
    play.SetVar(cursor, "sprite_index", ZVRValue(137));
    play.Step();
    EXPECT_EQ(Number(play.Var(overseer, "click")), 0);
    play.TapGamepadButton(kPad, kPressButton);
    play.Step();
    EXPECT_EQ(Number(play.Var(overseer, "click")), 1);
    EXPECT_EQ(CursorVar("tapx"), 150);
    EXPECT_EQ(CursorVar("tapy"), 90);
    EXPECT_GE(CursorVar("tapimg"), 1);
    EXPECT_EQ(CursorVar("sprite_index"), 137);
    play.Step(2);
    EXPECT_EQ(CursorVar("sprite_index"), 135);
}

// The anchor follower holds the cursor still and pulls the pointer 30% of the way to its target
// each frame for 16 frames, then ends and lets the cursor move.
TEST_F(CursorTest, TheAnchorFollowerGlidesThePointerForSixteenFrames) {
    GamepadAt(100, 100);
    CInstance* follower = CreateInstance(play, 100, 100, game_objects::obj_gamepadachorlerper);
    ASSERT_NE(follower, nullptr);
    play.SetVar(follower, "targx", ZVRValue(300));
    play.SetVar(follower, "targy", ZVRValue(200));
    for (int frame = 1; frame <= 15; ++frame) {
        play.Step();
        ASSERT_EQ(play.Instances(game_objects::obj_gamepadachorlerper).size(), 1U) << frame;
        EXPECT_EQ(CursorVar("canmove"), 0) << frame;
        EXPECT_NEAR(CursorVar("x"), 300 - 200 * std::pow(0.7, frame), kFloat) << frame;
        EXPECT_NEAR(CursorVar("y"), 200 - 100 * std::pow(0.7, frame), kFloat) << frame;
    }
    play.Step();
    EXPECT_EQ(play.Instances(game_objects::obj_gamepadachorlerper).size(), 0U);
    EXPECT_EQ(CursorVar("canmove"), 1);
}

// While the trail is on, the cursor leaves one piece each drawn frame, at the mouse (in gamepad
// mode where the cursor stands), with the cursor's sprite and frame, one depth step behind it. A
// piece is drawn at most three times, each draw one depth step further back and 0.3 fainter (0.8,
// 0.5, 0.2), and ends after the third; it ends sooner when its animation runs past its sprite's last
// frame: at its first step with the one-frame cursor sprite.
TEST_F(CursorTest, TheTrailsPiecesSinkFadeAndEnd) {
    constexpr int32_t kTrail = game_objects::obj_cursortrail;
    constexpr int32_t kCursorSprite = 135, kFourFrames = 377;
    // A piece is made in the cursor's Draw and first drawn the frame after. `stays`: the frames
    // after its own that still find it. From frame 0 of four its animation would last three more
    // frames: its third draw ends it; from frames 1, 2 and 3 its animation ends it first.
    struct Case {
        int32_t sprite;
        double frame;
        int32_t device;
        int stays;
    };
    const Case cases[] = {{kFourFrames, 0, 99, 2}, {kFourFrames, 1, 99, 2},   {kFourFrames, 2, 99, 1},
                          {kFourFrames, 3, 99, 0}, {kCursorSprite, 0, 99, 0}, {kFourFrames, 0, kPad, 2}};
    auto pieceIds = [&] {
        std::set<int32_t> ids;
        for (CInstance* piece : play.Instances(kTrail)) ids.insert(piece->InstanceId());
        return ids;
    };
    auto find = [&](int32_t id) -> CInstance* {
        for (CInstance* piece : play.Instances(kTrail))
            if (piece->InstanceId() == id) return piece;
        return nullptr;
    };
    play.SetGlobal("screen_trail", ZVRValue(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sprite " << c.sprite << " frame " << c.frame << " device " << c.device);
        if (c.device == kPad) {
            GamepadAt(200, 120);
        } else {
            play.SetGlobal("device", ZVRValue(99));
            play.MoveMouseInRoom(150, 90);
        }
        play.SetVar(cursor, "sprite_index", ZVRValue(c.sprite));
        play.SetVar(cursor, "image_index", ZVRValue(c.frame));
        std::set<int32_t> before = pieceIds();
        play.Step();
        std::vector<int32_t> made;
        for (int32_t id : pieceIds())
            if (before.count(id) == 0) made.push_back(id);
        ASSERT_EQ(made.size(), 1u) << "one piece a frame";
        CInstance* piece = find(made[0]);
        double x = c.device == kPad ? CursorVar("x") : 150, y = c.device == kPad ? CursorVar("y") : 90;
        EXPECT_EQ(Number(play.Var(piece, "x")), x);
        EXPECT_EQ(Number(play.Var(piece, "y")), y);
        EXPECT_EQ(Number(play.Var(piece, "sprite_index")), c.sprite);
        EXPECT_EQ(Number(play.Var(piece, "image_index")), c.frame);
        EXPECT_NEAR(Number(play.Var(piece, "image_alpha")), 0.8, kFloat);
        EXPECT_EQ(Number(play.Var(piece, "depth")), CursorVar("depth") + 1);
        int stays = 0;
        for (; stays < 5; ++stays) {
            play.Step();
            piece = find(made[0]);
            if (piece == nullptr) break;
            EXPECT_NEAR(Number(play.Var(piece, "image_alpha")), 0.5 - 0.3 * stays, kFloat) << stays;
            EXPECT_EQ(Number(play.Var(piece, "depth")), CursorVar("depth") + 2 + stays) << stays;
            EXPECT_EQ(Number(play.Var(piece, "image_index")), c.frame + 1 + stays) << stays;
        }
        EXPECT_EQ(stays, c.stays);
    }
    play.SetGlobal("screen_trail", ZVRValue(0));
    play.Step(4);
    EXPECT_TRUE(play.Instances(kTrail).empty()) << "no piece outlives its three draws";
}
