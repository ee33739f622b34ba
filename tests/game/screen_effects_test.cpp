// The small screen effects in the play room, as the game's code makes them: how long each lives,
// the stamp that follows the cursor, the splat's frames and nudge, the glitch fragments' regions,
// the scare's sounds and achievement, and the thrown item breaking on the enemy (its flight, the
// splatter, the shake, and what it draws, off the picture of the window).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/drawing/drawing.h"
#include "game/overlays/overlays.h"
#include "tests/game/combat_game.h"
#include "tests/game/drawn_calls.h"
#include "tests/support/builtin_call.h"

namespace {

bool SoundPlaying(int sound) {
    std::vector<RValue> args = {ZVRValue(sound)};
    return ZVBool(ZVRValue(CallBuiltin("audio_is_playing", args)));
}

class ScreenEffectsTest : public CombatGameTest {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        CombatGameTest::SetUp();
        // The introduction and its curtain are behind the player.
        play.Step();
        for (int32_t object : {game_objects::cardgod_gameintro, game_objects::cardgod_character,
                               game_objects::cardgod_godselect, game_objects::o_curtain_big})
            DestroyAll(object);
    }
    double X(CInstance* instance) const { return Number(play.Var(instance, "x")); }
    double Y(CInstance* instance) const { return Number(play.Var(instance, "y")); }
    double Num(CInstance* instance, const char* name) const { return Number(play.Var(instance, name)); }
    void DestroyAll(int32_t object) {
        for (CInstance* instance : play.Instances(object))
            ZVVQL_instance_destroy(instance, instance, 0, nullptr);
    }
    // The thrown item as the card throw makes it: at (39, 67), showing the card's art.
    CInstance* Throw(int art) {
        CInstance* thrown = CreateInstance(play, 39, 67, game_objects::o_degradableimage);
        if (thrown == nullptr) return nullptr;
        play.SetVar(thrown, "sprite_index", ZVRValue(94));
        play.SetVar(thrown, "image_index", ZVRValue(art));
        play.SetVar(thrown, "image_speed", ZVRValue(0));
        return thrown;
    }
};

// Each effect stays its steps and then ends itself (the splat's second alarm, set by its first,
// runs down from the step that set it).
TEST_F(ScreenEffectsTest, EachEffectEndsItselfAfterItsSteps) {
    struct Case {
        int32_t object;
        int alive, gone;
    };
    for (const Case& c : {Case{game_objects::o_mark, 29, 30}, Case{game_objects::o_effect_bloodsplat, 10, 15},
                          Case{game_objects::o_splatter, 9, 10}, Case{game_objects::o_creep, 4, 5}}) {
        DestroyAll(c.object);
        ASSERT_NE(CreateInstance(play, 0, 0, c.object), nullptr) << c.object;
        play.Step(c.alive);
        EXPECT_EQ(play.Instances(c.object).size(), 1u) << c.object;
        play.Step(c.gone - c.alive);
        EXPECT_TRUE(play.Instances(c.object).empty()) << c.object;
    }
    // The summoning marker turns, unseen, until something removes it.
    CInstance* marker = CreateInstance(play, 0, 0, game_objects::o_spiral_black);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(X(marker), 341);
    EXPECT_EQ(Y(marker), 168);
    play.Step(100);
    EXPECT_EQ(Num(marker, "angle"), 50);
    ZVVQL_instance_destroy(marker, marker, 0, nullptr);
}

// A stamp jumps to the gamepad cursor while there is one, and keeps the frame its creator set.
TEST_F(ScreenEffectsTest, TheStampStandsAtTheCursor) {
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    play.SetVar(cursor, "x", ZVRValue(200));
    play.SetVar(cursor, "y", ZVRValue(150));
    CInstance* stamp = CreateInstance(play, 40, 50, game_objects::o_mark);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(X(stamp), 200);
    EXPECT_EQ(Y(stamp), 150);
    EXPECT_TRUE(SoundPlaying(26));
    play.SetVar(stamp, "image_index", ZVRValue(1));
    play.Step(10);
    EXPECT_EQ(Num(stamp, "image_index"), 1) << "the failure stamp stands still";

    DestroyAll(game_objects::o_cursor);
    stamp = CreateInstance(play, 40, 50, game_objects::o_mark);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(X(stamp), 40);
    EXPECT_EQ(Y(stamp), 50);
}

// A splat starts on frame 0 or 2, is nudged by less than 2 pixels once at its fourth step, and
// turns to the next frame at its tenth.
TEST_F(ScreenEffectsTest, TheSplatIsNudgedOnceAndTurnsItsFrame) {
    std::vector<int> starts;
    for (int splat = 0; splat < 40; ++splat) {
        CInstance* blood = CreateInstance(play, 100, 0, game_objects::o_effect_bloodsplat);
        ASSERT_NE(blood, nullptr);
        const double first = Num(blood, "image_index");
        starts.push_back(static_cast<int>(first));
        play.Step(3);
        EXPECT_EQ(X(blood), 100);
        play.Step();
        const double x = X(blood), y = Y(blood);
        EXPECT_LT(std::abs(x - 100), 2);
        EXPECT_LT(std::abs(y), 2);
        play.Step(5);
        EXPECT_EQ(Num(blood, "image_index"), first);
        play.Step();
        EXPECT_EQ(Num(blood, "image_index"), first + 1);
        EXPECT_EQ(X(blood), x) << "one nudge only";
        EXPECT_EQ(Y(blood), y);
        DestroyAll(game_objects::o_effect_bloodsplat);
    }
    EXPECT_NE(std::count(starts.begin(), starts.end(), 0), 0);
    EXPECT_NE(std::count(starts.begin(), starts.end(), 2), 0);
    EXPECT_EQ(std::count(starts.begin(), starts.end(), 0) + std::count(starts.begin(), starts.end(), 2), 40);
}

// The fragments of one create_glitch share a region: anywhere, the lower band or the right band;
// one in ten is the fixed strip at (651, 0). Fragments made outside it may stand anywhere. Each
// lives 1 to 15 steps.
TEST_F(ScreenEffectsTest, GlitchFragmentsKeepToTheirCreatorsRegion) {
    CInstance* screen = play.Find(game_objects::o_newgod);
    ASSERT_NE(screen, nullptr);
    size_t strips = 0, fragments = 0;
    bool regions[3] = {false, false, false};
    auto check = [&](int region) {
        for (CInstance* glitch : play.Instances(game_objects::o_glitch)) {
            ++fragments;
            if (Num(glitch, "type") == 1) {
                ++strips;
                EXPECT_EQ(Num(glitch, "sprite_index"), 182);
                EXPECT_EQ(X(glitch), 651);
                EXPECT_EQ(Y(glitch), 0);
                continue;
            }
            const double x = X(glitch), y = Y(glitch);
            EXPECT_GE(x, region == 2 ? 512 : 0);
            EXPECT_LT(x, 683);
            EXPECT_GE(y, region == 1 ? 220 : 0);
            EXPECT_LT(y, 336);
            EXPECT_GE(ZVAlarm(glitch, 0).Number(), 1);
            EXPECT_LT(ZVAlarm(glitch, 0).Number(), 16);
        }
    };
    for (int call = 0; call < 60; ++call) {
        DestroyAll(game_objects::o_glitch);
        RunScript(vql_Script_create_glitch, screen, {ZVRValue(10)});
        ASSERT_EQ(play.Instances(game_objects::o_glitch).size(), 10u);
        const int region = static_cast<int>(Num(screen, "targ"));
        regions[region] = true;
        for (CInstance* glitch : play.Instances(game_objects::o_glitch))
            EXPECT_EQ(Num(glitch, "target"), region);
        check(region);
    }
    EXPECT_TRUE(regions[0] && regions[1] && regions[2]);
    EXPECT_GT(strips, fragments / 10 / 2);
    EXPECT_LT(strips, fragments / 10 * 2);
    play.Step(15);
    EXPECT_TRUE(play.Instances(game_objects::o_glitch).empty());
    // The eye scene makes its fragments itself: no region given, the whole area.
    for (int made = 0; made < 30; ++made) CreateInstance(play, 0, 0, game_objects::o_glitch);
    check(0);
}

// The scare plays its two sounds, which outlive it when a press ends it; it unlocks its
// achievement only while the achievement is still open.
TEST_F(ScreenEffectsTest, TheScareEndsOnAPressAndKeepsItsSounds) {
    play.SetGlobal("sfxvolume_ini", ZVRValue(1));
    ZVGlobal(g_VAR_achiev)[2][6] = ZVString("");
    CInstance* scare = CreateInstance(play, 0, 0, game_objects::o_creep);
    ASSERT_NE(scare, nullptr);
    EXPECT_EQ(Text(ZVGlobal(g_VAR_achiev)[2][6].Get()), "yes");
    play.PressMouseInRoom(1, 300, 100);
    play.Step();
    play.ReleaseMouse(1);
    EXPECT_TRUE(play.Instances(game_objects::o_creep).empty());
    EXPECT_TRUE(SoundPlaying(38));
    EXPECT_TRUE(SoundPlaying(40));

    ZVGlobal(g_VAR_achiev)[2][6] = ZVString("held");
    ASSERT_NE(CreateInstance(play, 0, 0, game_objects::o_creep), nullptr);
    EXPECT_EQ(Text(ZVGlobal(g_VAR_achiev)[2][6].Get()), "held");
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class ScreenEffectsPixelsTest : public ScreenEffectsTest {
protected:
    ScreenEffectsPixelsTest() { drawFrames = true; }
};

// A thrown item flies in and hits in its 24th step: its sound, a splatter unless one plays, the
// combat shaken; the broken card stands at (308, y) under its breaking overlay, sinking half a pixel
// a step, and ends 30 steps after the hit.
TEST_F(ScreenEffectsPixelsTest, AThrownItemBreaksOnTheEnemy) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "intro", ZVRValue(1));
    DestroyAll(game_objects::o_splatter);
    CInstance* thrown = Throw(5);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(Y(thrown), 35);
    play.Step(23);
    EXPECT_EQ(Num(thrown, "trafil"), 0);
    play.Step();
    EXPECT_EQ(Num(thrown, "trafil"), 2);
    // The sideways speed stops at 12 (the engine compares reals within its tolerance, so 18 less
    // fifteen times 0.4 is not above 12).
    EXPECT_NEAR(Num(thrown, "itemx"), 284, 1e-9);
    EXPECT_NEAR(Num(thrown, "itemy"), 56, 1e-9);
    EXPECT_EQ(Y(thrown), 35.5) << "it sinks from the step of the hit";
    EXPECT_EQ(play.Instances(game_objects::o_splatter).size(), 1u);
    EXPECT_TRUE(SoundPlaying(40));
    EXPECT_EQ(ZVAlarm(encounter, 0).Number(), 2) << "the combat shakes";
    EXPECT_LT(std::abs(Num(encounter, "xx")), 2);

    // One step on, the breaking overlay's frame 1 stands over the card with its corner at (308, 36).
    play.MoveMouseInRoom(600, 340);
    play.Step();
    EXPECT_EQ(PlaceholderAt(play.Screenshot(), 308, 36), (Placeholder{78, 1}));
    play.Step(28);
    EXPECT_EQ(play.Instances(game_objects::o_degradableimage).size(), 1u);
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::o_degradableimage).empty());

    // A splatter already playing: no second one, but the hit still sounds and shakes.
    DestroyAll(game_objects::o_splatter);
    CreateInstance(play, 0, 0, game_objects::o_splatter);
    ZVAlarm(play.Instances(game_objects::o_splatter)[0], 0) = 100;
    thrown = Throw(5);
    play.Step(24);
    EXPECT_EQ(Num(thrown, "trafil"), 2);
    EXPECT_EQ(play.Instances(game_objects::o_splatter).size(), 1u);
    EXPECT_EQ(ZVAlarm(encounter, 0).Number(), 2);
}

// Outside a fight the hit shakes nothing.
TEST_F(ScreenEffectsTest, AThrownItemOutsideAFightShakesNothing) {
    for (CInstance* combat : play.Instances(game_objects::parent_newcombat))
        ZVVQL_instance_destroy(combat, combat, 0, nullptr);
    CInstance* thrown = Throw(2);
    ASSERT_NE(thrown, nullptr);
    play.Step(24);
    EXPECT_EQ(Num(thrown, "trafil"), 2);
}

}  // namespace
