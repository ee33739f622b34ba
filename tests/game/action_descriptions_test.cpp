// The combat tooltips of the actions and the enemy's statistics, as the combat screen asks for them
// in a fight of the run: the texts each writes from the current combat numbers, the cost it
// previews on the turn timeline, read off the picture (the timeline over a grey field, so that
// every pixel of the patterned bar shows against it), and the timeline preview's own bars and counter.
#include <fstream>
#include <string>
#include <vector>

#include "tools/gamedata_writer/image_encoders.h"

#include "tests/game/combat_screen.h"
#include "tests/game/draw_in_event.h"

namespace {

constexpr int32_t kGrey = 0x808080;
// The rows of the bar with the combat's timeline offset of 4.
constexpr int32_t kBarTop = 182, kBarBottom = 187;

class ActionDescriptionsTest : public CombatScreenTest {
protected:
    void SetUp() override {
        CombatScreenTest::SetUp();
        encounter = Fighting(1);
        ASSERT_NE(encounter, nullptr);
        Frame();
        // The encounter's own screen stays out of the picture: the tests draw its timeline.
        play.SetVar(encounter, "visible", ZVRValue(false));
        label = Entry("e00_text", 11);
        Plain();
        // The bar's pattern made solid for the probes (the placeholder's field is see-through):
        // a white 32 by 32 picture assigned to its sprite, the placeholder kept aside.
        std::vector<uint8_t> rgba(32 * 32 * 4, 255);
        std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), 32, 32);
        const std::string path = play.SaveFolder() + "/solid_pattern.png";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        solid = CallBuiltinKept("sprite_add", {ZVString(path.c_str()), 1, false, false, 0, 0});
        ASSERT_GE(Number(solid), 0) << play.Console();
        kept = CallBuiltinKept("sprite_duplicate", {kPattern});
        CallBuiltinKept("sprite_assign", {kPattern, solid});
    }
    void TearDown() override {
        if (Number(kept) >= 0) {
            CallBuiltinKept("sprite_assign", {kPattern, kept});
            CallBuiltinKept("sprite_delete", {kept});
        }
        if (Number(solid) >= 0) CallBuiltinKept("sprite_delete", {solid});
        CombatScreenTest::TearDown();
    }

    // The combat numbers every case starts from: no perk, status, ally or bonus, a boost stat of 5.
    void Plain() {
        for (const char* global :
             {"level", "status_panic", "status_cutarmsinew", "status_tornmuscle", "ally_vudor", "ally_junko",
              "upgrade_cqctraining", "upgrade_defthandling", "upgrade_runningshoes", "shadows", "language",
              "allies", "perception", "knowledge", "charisma", "status_weirdlump"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("ouioui", ZVString(""));
        play.SetGlobal("strength", ZVRValue(5));
        play.SetGlobal("dexterity", ZVRValue(5));
        play.SetGlobal("duvo_effect", ZVArray({0, 0, 0, 0, 0, 0}));
        play.SetGlobal("item_eq_name", ZVString("knife"));
        play.SetGlobal("item_eq_time", ZVRValue(100));
        play.SetGlobal("item_eq_damage", ZVRValue(3));
        play.SetGlobal("item_eq_basechance", ZVRValue(70));
        play.SetGlobal("item_eq_boost", ZVString("str"));
        play.SetGlobal("item_eq_firearm", ZVArray({0, 0}));
        for (const char* var :
             {"action_offensive", "action_defensive", "action_support", "action_spiritual", "desp_mod"})
            play.SetVar(encounter, var, ZVRValue(1));
        play.SetVar(encounter, "enemy_power", ZVRValue(20));
        play.SetVar(encounter, "my_exp_bonus", ZVRValue(0));
        play.SetVar(encounter, "attack_timer", ZVRValue(100));
        play.SetVar(encounter, "extra_damage", ZVArray({0, 0, 0, 0}));
        play.SetVar(encounter, "combat_specialmoves", ZVArray({0, 0}));
        EmptyQueue();
    }
    void EmptyQueue() {
        auto row = [] { return ZVArray({0, ZVString("")}); };
        play.SetVar(encounter, "slot",
                    ZVArray({row(), row(), row(), row(), row(), row(), row(), row(), row(), row()}));
        play.SetVar(encounter, "slot_taken", ZVRValue(0));
        play.SetVar(encounter, "slot_max", ZVRValue(200));
        play.SetVar(encounter, "height", ZVRValue(4));
    }
    // One frame in which `draw` runs (with the encounter as self) over a grey field behind the
    // timeline; its picture.
    PlayHarness::Picture Drawn(const std::function<void(CInstance*)>& draw) {
        DrawInEvent event(play, [&](CInstance*) {
            CallBuiltinKept("draw_set_colour", {kGrey});
            CallBuiltinKept("draw_rectangle", {300, 170, 530, 195, false});
            draw(encounter);
        });
        drawn->Clear();
        play.Step();
        PlayHarness::Picture picture = play.Screenshot();
        auto [wx, wy] = PlayHarness::WindowPositionInRoom(kFieldX, kBarTop);
        field = picture.Pixel(wx, wy);
        return picture;
    }
    // The tooltip for `code` in one frame; the cost previewed, as the length of the bar after the
    // empty queue (0 when none was drawn).
    double Describe(const std::string& code) {
        shot = Drawn(
            [&](CInstance* self) { Run(vql_Script_newcombat_movedesc, self, {ZVString(code.c_str())}); });
        return BarEnd(kTimelineStart + 1, kBarTop) - kTimelineStart;
    }
    bool Lit(int32_t x, int32_t y) const {
        auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
        return shot.Pixel(wx, wy) != field;
    }
    // The last column of the bar that starts at x (x - 1 when none starts there).
    int32_t BarEnd(int32_t x, int32_t y) const {
        int32_t end = x - 1;
        while (end + 1 < 530 && Lit(end + 1, y)) ++end;
        return end;
    }

    std::string Tooltip(const char* variable) const { return Text(play.Var(encounter, variable)); }
    std::string Cbt(int row) {
        return Text(Run(vql_Script_scrScript, encounter, {ZVRValue(row), play.Global("LOC_cbt")}));
    }
    std::string CbtJp(int row) {
        return Text(
            Run(vql_Script_scrScript_ext, encounter, {ZVRValue(row), play.Global("LOC_cbt"), ZVRValue(1)}));
    }
    std::string New(int k) { return Entry("combat_new", k); }
    // A weapon attack's text: title, bracket, boost label, weapon, damage line, chance line.
    std::string Attack(int title, const std::string& time, const std::string& damage,
                       const std::string& chance) {
        return New(title) + "\r\n\t[" + label + ": " + time + "]" + Cbt(78) + "\r\n\r\n\t-knife-\r\n\t" +
               damage + "dmg / " + time + "t\r\n\t" + Cbt(8) + ": " + chance;
    }

    static constexpr int32_t kTimelineStart = 312, kPattern = 84;
    ZVRValue solid = -1, kept = -1;
    // A point of the grey field that no bar reaches; the field's colour as the screen shows it
    // (the game's palette tints it).
    static constexpr int32_t kFieldX = 302;
    int32_t field = -1;
    CInstance* encounter = nullptr;
    std::string label;
    PlayHarness::Picture shot;
};

// Action by combat numbers: the text shown and the cost previewed (the weapon attacks also leave
// their cost in `attack_timer`, which queuing them uses).
TEST_F(ActionDescriptionsTest, EachActionShowsItsTextAndPreviewsItsCost) {
    struct Case {
        const char* what;
        std::function<void()> numbers;
        const char* code;
        std::function<std::string()> text;
        double cost;
    };
    auto global = [&](const char* name, ZVRValue value) {
        return [=, this] { play.SetGlobal(name, value); };
    };
    // Running at half the defensive time, so that its bar stays clear of the counter.
    auto defensive = [&] { play.SetVar(encounter, "action_defensive", ZVRValue(0.5)); };
    auto run = [&](const std::string& doom, const std::string& opening) {
        return [=, this] {
            return New(23) + opening + "\r\n\t[" + label + ": 80]\r\n\r\n\t" + Cbt(127) + "\r\n\t[+" + doom +
                   " " + Cbt(126) + "]";
        };
    };
    const Case cases[] = {
        {"a weapon attack: floor(100 - 3 x 5)", [] {}, "WEAPON ATTACK",
         [&] { return Attack(12, "85", "3", "50%"); }, 85},
        {"a strong attack: floor(150 - 4 x 5)", [] {}, "STRONG ATTACK",
         [&] { return Attack(16, "130", "4", "50%"); }, 130},
        {"deft handling of a firearm: floor(80 - 15)",
         [&] {
             play.SetGlobal("item_eq_firearm", ZVArray({1, 4}));
             play.SetGlobal("upgrade_defthandling", ZVRValue(1));
         },
         "WEAPON ATTACK", [&] { return Attack(12, "65", "3", "50%"); }, 65},
        {"9.6 floors to 9 and is raised to 10", global("item_eq_time", ZVRValue(24.6)), "WEAPON ATTACK",
         [&] { return Attack(12, "10", "3", "50%"); }, 10},
        {"a weapon attack's damage is not floored",
         [&] { play.SetVar(encounter, "desp_mod", ZVRValue(1.5)); }, "WEAPON ATTACK",
         [&] { return Attack(12, "85", "4.50", "50%"); }, 85},
        {"a strong attack's is", [&] { play.SetVar(encounter, "desp_mod", ZVRValue(1.5)); }, "STRONG ATTACK",
         [&] { return Attack(16, "130", "6", "50%"); }, 130},
        {"language 5 puts a space before the percent sign",
         [&] {
             play.SetGlobal("language", ZVRValue(5));
             play.SetGlobal("ouioui", ZVString(" "));  // as the run's reset sets it for language 5
         },
         "WEAPON ATTACK", [&] { return Attack(12, "85", "3", "50 %"); }, 85},
        {"running costs 5 doom", defensive, "RUN", run("5", ""), 80},
        {"3 with the running shoes",
         [&] {
             defensive();
             play.SetGlobal("upgrade_runningshoes", ZVRValue(1));
         },
         "RUN", [&] { return run("3", " " + Cbt(125))(); }, 80},
        {"1 with the small candle as well",
         [&] {
             defensive();
             play.SetGlobal("upgrade_runningshoes", ZVRValue(1));
             play.SetGlobal("item_eq_name", Record("trnsl_smallcandle")[0]);
         },
         "RUN", [&] { return run("1", " " + Cbt(125))(); }, 80},
        {"a dodge of 155 - 8 x 20 is shown as 10", global("dexterity", ZVRValue(20)), "DODGE",
         [&] { return Cbt(74) + "\r\n\t[" + label + ": 10]" + Cbt(72) + "##" + Cbt(75); }, 10},
        {"the ally attack states the weapon's cost in its damage line",
         [&] {
             play.SetGlobal("allies", ZVRValue(3));
             play.SetGlobal("charisma", ZVRValue(4));
         },
         "ALLY_ATTACK",
         [&] {
             return Entry("dec_misc", 26) + "\r\n\t\t[" + label + ": 120]\r\n\t\t~6dmg / 100t\r\n\t\t" +
                    Cbt(8) + ": 50%";
         },
         120},
        {"the sacrifice shows a flat 160", [&] { play.SetVar(encounter, "action_offensive", ZVRValue(2)); },
         "SACRIFICE ALLY", [&] { return Cbt(40) + "#[" + label + ": 160]##" + Cbt(41); }, 160},
        {"the unplugging previews a time it does not show", [] {}, "UNPLUG",
         [&] { return Cbt(38) + "#" + Cbt(39); }, 190},
        {"the reason's first action takes row 14 under row 12", [] {}, "EVIL_REASON1",
         [&] { return Cbt(12) + "\r\n\t[" + label + ": 120]##" + Cbt(14); }, 120},
        {"the kick is at least 1",
         [&] {
             play.SetGlobal("status_cutarmsinew", ZVRValue(2));
             play.SetGlobal("status_tornmuscle", ZVRValue(1));
         },
         "KICK",
         [&] {
             return Cbt(6) + "\r\n\t[" + label + ": 55]\r\n\t" + Cbt(7) + "\r\n\r\n\t1dmg/55t\r\n\t" +
                    Cbt(8) + ": 80%";
         },
         55},
        {"the enemy's power against the level", global("level", ZVRValue(3)), "enemy's power",
         [&] { return New(11) + "\r\n\t" + Cbt(13) + " -10%"; }, 0},
    };
    for (const Case& c : cases) {
        Plain();
        c.numbers();
        play.SetVar(encounter, "shown", ZVString("before"));
        EXPECT_EQ(Describe(c.code), c.cost) << c.what;
        EXPECT_EQ(Tooltip("shown"), c.text()) << c.what;
    }
    // The weapon attack's cost is the one queuing it takes.
    Plain();
    Describe("STRONG ATTACK");
    EXPECT_EQ(Var(encounter, "attack_timer"), 130);
    EXPECT_EQ(Tooltip("shown_double"), New(16));
    EXPECT_EQ(Tooltip("shown_jp"), CbtJp(99));
}

// A code matches only as it is written: lower case, the empty code and a code of no block leave
// the last tooltip and preview nothing; a notice or a statistic keeps the last action's title.
TEST_F(ActionDescriptionsTest, UnknownCodesChangeNothingAndNoticesKeepTheLastTitle) {
    Describe("PRAY");
    const std::string pray = Tooltip("shown");
    for (const char* code : {"pray", "weapon attack", "", "Run", "NO SUCH ACTION"}) {
        EXPECT_EQ(Describe(code), 0) << code;
        EXPECT_EQ(Tooltip("shown"), pray) << code;
    }
    for (const char* code : {"NEEDS ALLY", "DESPERATE FAIL", "CAN'T RUN", "RUN ATORASU", "ENEMY MASSIVE",
                             "enemy's health", "NEEDS WEAPON", "NEEDS FIREARM"}) {
        Describe("PRAY");
        EXPECT_EQ(Describe(code), 0) << code;
        EXPECT_NE(Tooltip("shown"), pray) << code;
        EXPECT_EQ(Tooltip("shown_double"), Cbt(46)) << code;
        EXPECT_EQ(Tooltip("shown_jp"), CbtJp(46)) << code;
    }
    // "NOTHING" empties both titles; its text is the escort's own in the escort's fight.
    Describe("NOTHING");
    EXPECT_EQ(Tooltip("shown"), New(21));
    EXPECT_EQ(Tooltip("shown_double"), "");
    ZVVar(encounter, g_VAR_combat_specialmoves)[0] = 5;
    Describe("NOTHING");
    EXPECT_EQ(Tooltip("shown"), Cbt(71));
}

// The preview's bars: one after the empty queue, one after each filled row among the first
// seven, only while the cost fits the turn; the counter is drawn in every case.
TEST_F(ActionDescriptionsTest, ThePreviewDrawsABarAfterTheQueuedRowsWhileTheCostFits) {
    auto preview = [&](double cost) {
        shot = Drawn([&](CInstance* self) { Run(vql_Script_newcombat_showme, self, {ZVRValue(cost)}); });
    };
    // An empty queue: one bar of 40 from (313, 182) to (352, 187), corners included.
    preview(40);
    EXPECT_FALSE(Lit(312, 184)) << "the bar starts right after the queue";
    EXPECT_TRUE(Lit(313, kBarTop));
    EXPECT_TRUE(Lit(352, kBarBottom));
    EXPECT_FALSE(Lit(313, kBarTop - 1));
    EXPECT_FALSE(Lit(313, kBarBottom + 1));
    EXPECT_EQ(BarEnd(313, 184), 352);
    EXPECT_EQ(drawn->TextAt(510, 182), "0 /200");

    // Rows of widths 30, 10 and 50 (real costs 30, 5 and 50): bars from 343, 353 and 403, the last
    // on top; `temp_value` ends after the last row.
    const int widths[] = {30, 10, 50};
    for (int k = 0; k < 3; ++k) ZVVar(encounter, g_VAR_slot)[k + 1][0] = widths[k];
    play.SetVar(encounter, "slot_taken", ZVRValue(85));
    preview(40);
    EXPECT_FALSE(Lit(342, 184));
    EXPECT_EQ(BarEnd(343, 184), 392) << "the first two bars overlap";
    EXPECT_FALSE(Lit(398, 184));
    EXPECT_EQ(BarEnd(403, 184), 442);
    EXPECT_EQ(drawn->TextAt(510, 182), "90 /200");
    EXPECT_EQ(Var(encounter, "temp_value"), 90);

    // slot_taken + cost exactly at slot_max still draws; one unit over draws no bar.
    play.SetVar(encounter, "slot_taken", ZVRValue(160));
    preview(40);
    EXPECT_TRUE(Lit(403, 184));
    preview(41);
    EXPECT_FALSE(Lit(403, 184));
    EXPECT_FALSE(Lit(343, 184));
    EXPECT_EQ(drawn->TextAt(510, 182), "90 /200") << "the counter still";

    // The counter sums rows 1 to 8, and its limit counts the weird lump alone.
    play.SetGlobal("status_weirdlump", ZVRValue(1));
    play.SetGlobal("status_collapsedlung", ZVRValue(1));
    for (int k = 4; k <= 9; ++k) ZVVar(encounter, g_VAR_slot)[k][0] = 10;
    preview(10);
    EXPECT_EQ(drawn->TextAt(510, 182), "140 /180");
}

}  // namespace
