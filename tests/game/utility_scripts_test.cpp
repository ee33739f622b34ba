// The small scripts of the game's toolkit as their callers meet them in the menu room: the
// attribute modifiers, the console account's sign-in, the developer's event start, the curse
// check, the nth nearest instance, the glitch effect's start and the rain's drops.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/drawing/drawing.h"
#include "game/events_school/events_school.h"
#include "game/standins/standins.h"
#include "game/utilities/utilities.h"
#include "tests/game/booted_game.h"
#include "tests/support/builtin_call.h"

namespace utility_scripts {

class UtilityScriptsTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        caller = play.Find(game_objects::_transl);
        ASSERT_NE(caller, nullptr);
    }
    void Destroy(int32_t object) {
        for (CInstance* instance : play.Instances(object)) {
            ZVRValue id(instance->InstanceId());
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        }
    }
    CInstance* caller = nullptr;
};

// The modifier is both item results plus a third of the strength rounded; the other form adds 1.
TEST_F(UtilityScriptsTest, AttributeModifiers) {
    struct Case {
        double strength, equipment, accessory;
        double mod;
    };
    const Case cases[] = {{4, 0, 0, 1}, {5, 0, 0, 2}, {6, 1, 2, 5}, {0, 0, 0, 0}, {7, -1, 0, 1}};
    for (const Case& c : cases) {
        play.SetGlobal("strength", ZVRValue(c.strength));
        play.SetGlobal("item_eq_result", ZVRValue(c.equipment));
        play.SetGlobal("item_acc_result", ZVRValue(c.accessory));
        RunScript(vql_Script_my_attmod, caller);
        EXPECT_EQ(Number(play.Var(caller, "my_mod")), c.mod) << c.strength;
        RunScript(vql_Script_my_attmod_ext, caller);
        EXPECT_EQ(Number(play.Var(caller, "my_mod")), c.mod + 1) << c.strength;
    }
}

// On the desktop the menu is signed in from its creation; only the console asks for a sign-in.
TEST_F(UtilityScriptsTest, TheConsoleAccountSignIn) {
    CInstance* menu = play.Find(game_objects::omenu_front);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(play.Var(menu, "logged_in"), ZVRValue(true));
    ZVRValue platform = play.Global("target_platform");
    play.SetGlobal("target_platform", ZVRValue(1));
    RunScript(vql_Script__uwp_login, menu);
    EXPECT_EQ(play.Var(menu, "logged_in"), ZVRValue(false));
    play.SetGlobal("target_platform", ZVRValue(0));
    RunScript(vql_Script__uwp_login, menu);
    EXPECT_EQ(play.Var(menu, "logged_in"), ZVRValue(true));
    play.SetGlobal("target_platform", platform);
}

// Under backstory 3 a curse card splashes blood, goes away and tells one of six lines after its
// name; under any other backstory nothing happens.
TEST_F(UtilityScriptsTest, TheCurseCheck) {
    std::set<std::string> lines;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        play.Seed(seed);
        play.SetGlobal("backstory", ZVRValue(3));
        CInstance* card = CreateInstance(play, 0, 0, game_objects::underload);
        ASSERT_NE(card, nullptr);
        play.SetVar(card, "spell_name", ZVString("Curse"));
        size_t logged = LogMessages(play).size();
        RunScript(vql_Script_scr_checkcurse, card);
        EXPECT_TRUE(play.Instances(game_objects::underload).empty()) << "the card is gone";
        EXPECT_EQ(play.Instances(game_objects::o_effect_bloodsplat).size(), 1u);
        std::vector<std::string> messages = LogMessages(play);
        ASSERT_EQ(messages.size(), logged + 1);
        lines.insert(messages.back());
        Destroy(game_objects::o_effect_bloodsplat);
    }
    std::set<std::string> expected;
    for (int row = 29; row <= 34; ++row) expected.insert("Curse en san " + std::to_string(row));
    EXPECT_EQ(lines, expected);

    play.SetGlobal("backstory", ZVRValue(2));
    CInstance* card = CreateInstance(play, 0, 0, game_objects::underload);
    size_t logged = LogMessages(play).size();
    RunScript(vql_Script_scr_checkcurse, card);
    EXPECT_EQ(play.Instances(game_objects::underload).size(), 1u);
    EXPECT_TRUE(play.Instances(game_objects::o_effect_bloodsplat).empty());
    EXPECT_EQ(LogMessages(play).size(), logged);
    Destroy(game_objects::underload);
    play.SetGlobal("backstory", ZVRValue(0));
}

// The developer's event start: the card opens at (0, 0), the caller keeps it in `aa`, and the log
// shows "new event: " and the name that the card's Create gave it, cut like any message too wide
// for the log.
TEST_F(UtilityScriptsTest, TheDebugEventStart) {
    constexpr int32_t kDeadMansFloat = 349;
    const std::string kCut = "(\xE2\x80\xA6)";
    CInstance* holder = play.Find(game_objects::_transl);
    ASSERT_NE(holder, nullptr);
    const ZVRValue title = ZVAt(holder->InstanceId(), g_VAR_evt102)[0];
    ASSERT_EQ(Text(title), "en event 695") << "the card's name is row 0 of its text record";
    struct Case {
        std::string name;  // the card's name, or "" for the one its record holds
        bool cut;
    };
    const Case cases[] = {{"", false}, {std::string(120, 'W'), true}};
    for (const Case& c : cases) {
        if (!c.name.empty()) ZVAt(holder->InstanceId(), g_VAR_evt102)[0] = ZVString(c.name);
        const std::string name = c.name.empty() ? Text(title) : c.name;
        size_t logged = LogMessages(play).size();
        RunScript(vql_Script_debug_evt, caller, {ZVRValue(kDeadMansFloat)});
        std::vector<CInstance*> cards = play.Instances(kDeadMansFloat);
        ASSERT_EQ(cards.size(), 1u) << name;
        EXPECT_EQ(Number(play.Var(cards[0], "x")), 0);
        EXPECT_EQ(Number(play.Var(cards[0], "y")), 0);
        EXPECT_EQ(ZVInt(play.Var(caller, "aa")), cards[0]->InstanceId());
        EXPECT_EQ(Text(play.Var(cards[0], "event_name")), name);
        std::vector<std::string> messages = LogMessages(play);
        ASSERT_EQ(messages.size(), logged + 1) << name;
        const std::string line = "new event: " + name;
        if (c.cut) {
            const std::string& shown = messages.back();
            ASSERT_GT(shown.size(), kCut.size());
            EXPECT_EQ(shown.substr(shown.size() - kCut.size()), kCut);
            std::string kept = shown.substr(0, shown.size() - kCut.size());
            EXPECT_EQ(line.substr(0, kept.size()), kept) << "the start of the line is kept";
            // Each cut drops the last twenty characters, the mark of an earlier cut among them.
            ASSERT_GE(line.size(), kept.size() + 20);
            EXPECT_EQ((line.size() - kept.size() - 20) % 17, 0u) << "twenty characters at a time";
        } else {
            EXPECT_EQ(messages.back(), line);
        }
        Destroy(kDeadMansFloat);
    }
    ZVAt(holder->InstanceId(), g_VAR_evt102)[0] = title;
}

// The nth nearest instance of an object to a point: n is held between 1 and the number of
// instances; with none there is no instance.
TEST_F(UtilityScriptsTest, TheNthNearestInstance) {
    auto Nearest = [&](double n) {
        return ZVInt(
            RunScript(vql_Script_instance_nth_nearest, caller,
                      {ZVRValue(100), ZVRValue(100), ZVRValue(game_objects::underload), ZVRValue(n)}));
    };
    EXPECT_EQ(Nearest(1), -4) << "no instance";
    CInstance* far = CreateInstance(play, 400, 100, game_objects::underload);
    CInstance* near = CreateInstance(play, 110, 100, game_objects::underload);
    CInstance* middle = CreateInstance(play, 100, 250, game_objects::underload);
    struct Case {
        double n;
        CInstance* nearest;
    };
    const Case cases[] = {{1, near}, {2, middle}, {3, far}, {0, near}, {-2, near}, {9, far}, {2.5, middle}};
    for (const Case& c : cases) EXPECT_EQ(Nearest(c.n), c.nearest->InstanceId()) << c.n;
    Destroy(game_objects::underload);
}

// One variant per call, drawn even when nothing is made; the count is truncated; the caller keeps
// the last glitch made.
TEST_F(UtilityScriptsTest, TheGlitchEffectStart) {
    struct Case {
        double count;
        size_t made;
    };
    const Case cases[] = {{3, 3}, {2.9, 2}, {1, 1}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        play.SetVar(caller, "targ", ZVRValue(-1));
        RunScript(vql_Script_create_glitch, caller, {ZVRValue(c.count)});
        std::vector<CInstance*> glitches = play.Instances(game_objects::o_glitch);
        ASSERT_EQ(glitches.size(), c.made) << c.count;
        double variant = Number(play.Var(caller, "targ"));
        EXPECT_TRUE(variant == 0 || variant == 1 || variant == 2) << variant;
        // Each fragment takes the call's region (where in it a fragment lands is its own Create's).
        for (CInstance* glitch : glitches) EXPECT_EQ(Number(play.Var(glitch, "target")), variant);
        if (c.made > 0) {
            int32_t last = 0;
            for (CInstance* glitch : glitches) last = std::max(last, glitch->InstanceId());
            EXPECT_EQ(ZVInt(play.Var(caller, "a")), last);
        }
        Destroy(game_objects::o_glitch);
    }
    std::set<double> variants;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        play.Seed(seed);
        RunScript(vql_Script_create_glitch, caller, {ZVRValue(0)});
        variants.insert(Number(play.Var(caller, "targ")));
    }
    EXPECT_EQ(variants, (std::set<double>{0, 1, 2}));
}

// The rain keeps its list at the wanted number of drops (x, y, life each): a call tops it up,
// ages and drifts every drop by one frame and lets the landed ones go (the drop that moves into a
// landed one's place waits a frame).
TEST_F(UtilityScriptsTest, TheRainsDrops) {
    ZVRValue drops = CallBuiltinKept("ds_list_create", {});
    play.SetVar(caller, "rainlist", drops);
    play.SetVar(caller, "max_raindrops", ZVRValue(3));
    play.SetVar(caller, "edge", ZVRValue(0));
    play.SetVar(caller, "length", ZVRValue(2));
    play.SetVar(caller, "winddirection", ZVRValue(0));
    play.SetVar(caller, "windspeed", ZVRValue(10));  // one pixel to the right a frame
    auto Size = [&] { return Number(CallBuiltinKept("ds_list_size", {drops})); };
    auto Cell = [&](double i) { return Number(CallBuiltinKept("ds_list_find_value", {drops, ZVRValue(i)})); };
    RunScript(vql_Script_scrRain, caller);
    ASSERT_EQ(Size(), 9);
    std::vector<double> before;
    for (int i = 0; i < 9; ++i) before.push_back(Cell(i));
    for (int d = 0; d < 3; ++d) {
        EXPECT_GE(before[3 * d], 1);
        EXPECT_LT(before[3 * d], 513);
        EXPECT_GE(before[3 * d + 1], 0);
        EXPECT_LT(before[3 * d + 1], 288);
        EXPECT_GE(before[3 * d + 2], 39) << "born with 40 to 50 frames, one gone";
        EXPECT_LT(before[3 * d + 2], 49);
    }
    // The second drop is about to land.
    CallBuiltinKept("ds_list_replace", {drops, ZVRValue(5), ZVRValue(0)});
    RunScript(vql_Script_scrRain, caller);
    ASSERT_EQ(Size(), 6) << "the landed drop is gone";
    EXPECT_EQ(Cell(0), before[0] + 1);
    EXPECT_EQ(Cell(1), before[1]);
    EXPECT_EQ(Cell(2), before[2] - 1);
    EXPECT_EQ(Cell(3), before[6]) << "the third drop moved up and skips this frame";
    EXPECT_EQ(Cell(5), before[8]);
    RunScript(vql_Script_scrRain, caller);
    EXPECT_EQ(Size(), 9) << "topped up again";
    CallBuiltinKept("ds_list_destroy", {drops});
}

}  // namespace utility_scripts
