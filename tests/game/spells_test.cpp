// Spells as the player meets them: a spell card's Create from its record, a cast from the open
// card, its price through the free casts and the arcane town, the broken jaw refusing every cast,
// multiply wound's damage by stamina, an unknown spell number, the brain worms' forget, and what
// the human skull and the cursed signs add to a cast.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/spells/spells.h"
#include "game/tables/card_objects.gen.h"
#include "runner/object/instance_commands.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/run_room.h"

namespace spells_tests {
using namespace card_objects;

const char* const kRunValues[] = {"sanity", "body", "doom", "experience", "funds", "strength", "knowledge"};

class SpellsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        for (const char* value : kRunValues) play.SetGlobal(value, ZVRValue(20));
        for (const char* zero : {"free_spell", "townstatus_arcane", "status_brokenjaw", "upgrade_occultsigns",
                                 "upgrade_morbidinspiration", "status_cursedsigns", "status_ontherun"})
            play.SetGlobal(zero, ZVRValue(0));
        play.SetGlobal("chosen_god", ZVRValue(4));
        play.SetGlobal("item_acc_name", ZVString("Nothing"));
        play.Step();  // the run screen holds stamina and reason to their maxima
    }
    double G(const char* name) const { return Number(play.Global(name)); }
    std::map<std::string, double> RunValues() const {
        std::map<std::string, double> now;
        for (const char* value : kRunValues) now[value] = G(value);
        return now;
    }
    // The spell's card opened as its row opens it, at (16, 16), and cast from its button.
    CInstance* OpenCard(int32_t object) { return CreateInstance(play, 16, 16, object); }
    void Cast(int32_t object) {
        CInstance* card = OpenCard(object);
        ASSERT_NE(card, nullptr);
        RunScript(vql_Script_cast_spell, card, {ZVVar(card, g_VAR_numer)});
    }
    size_t OpenSpellCards() const {
        size_t open = 0;
        for (int32_t object : {spl_002_regeneration, spl_004_multiplywound, spl_029_brainworms})
            open += play.Instances(object).size();
        return open;
    }

    CInstance* screen = nullptr;
};

// Every numbered card takes its name, text and tags from its record, its kind and number from its
// row; the rituals are of their own kind; the time warp carries 101.
TEST_F(SpellsTest, ACardTakesItsRecord) {
    struct Case {
        int32_t object;
        const char* record;
        const char* kind;
        double number;
    };
    const Case cases[] = {{spl_001_minddrain, "trnsl_minddrain", "spell", 1},
                          {spl_005_ritualofknopha, "trnsl_ritualofknopha", "ritual", 5},
                          {spl_010_flameofithotu, "trnsl_ithotuflame", "spell", 10},
                          {spl_025_midasutoch, "trnsl_midasutouch", "spell", 25},
                          {spl_035_holyglyphs, "trnsl_holyglyphs", "spell", 35},
                          {spl_h02_timewarp, "trnsl_holiday_timewarp", "spell", 101}};
    for (const Case& c : cases) {
        CInstance* card = CreateInstance(play, 500, 500, c.object);
        ASSERT_NE(card, nullptr) << c.record;
        EXPECT_EQ(play.Var(card, "spell_name"), play.Var(play.Find(game_objects::_transl), c.record)[0])
            << c.record;
        EXPECT_EQ(play.Var(card, "spell_tags"), play.Var(play.Find(game_objects::_transl), c.record)[2])
            << c.record;
        EXPECT_EQ(Text(play.Var(card, "asset")), c.kind) << c.record;
        EXPECT_EQ(Number(play.Var(card, "numer")), c.number) << c.record;
        EXPECT_EQ(Number(play.Var(card, "spell_background")), 180) << c.record;
        EXPECT_FALSE(ZVBool(play.Var(card, "prickable"))) << c.record;
        Command_Destroy(card);
    }
    CInstance* beast = CreateInstance(play, 500, 500, spl_h05_turnbeast);
    ASSERT_NE(beast, nullptr);
    EXPECT_EQ(Text(play.Var(beast, "spell_flavor")),
              "--combat only--#deal 2 damage to a\r\nMONSTER type enemy\r\n[COST: 2 REASON]");
    EXPECT_EQ(Number(play.Var(beast, "numer")), 24);
}

// Multiply wound deals 5, 4, 3, 2 by the caster's stamina: below 6, below 11, below 16, above.
TEST_F(SpellsTest, MultiplyWoundFallsWithStamina) {
    CInstance* encounter = Fight(nenm_001_ribcagewoman);
    ASSERT_NE(encounter, nullptr);
    const std::pair<double, double> cases[] = {{5, 5}, {6, 4}, {10, 4}, {11, 3}, {15, 3}, {16, 2}, {30, 2}};
    for (const auto& [stamina, damage] : cases) {
        play.SetGlobal("body", ZVRValue(stamina));
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        Cast(spl_004_multiplywound);
        EXPECT_EQ(Number(play.Var(encounter, "enemy_health")), 50 - damage) << stamina;
        EXPECT_EQ(G("body"), stamina - 2) << stamina;
        play.Step();
        EXPECT_EQ(OpenSpellCards(), 0u) << "the card closes";
    }
}

// The price: two free casts pay nothing, the third pays; under old god 3 with the arcane town the
// price turns into doom (cost + town + 1), elsewhere a loss of cost + town.
TEST_F(SpellsTest, ThePriceOfACast) {
    play.SetGlobal("sanity", ZVRValue(20));
    play.SetGlobal("free_spell", ZVRValue(2));
    for (double expected : {20.0, 20.0, 18.0}) {
        Cast(spl_002_regeneration);
        EXPECT_EQ(G("sanity"), expected);
        play.SetGlobal("sanity", ZVRValue(20));
    }
    EXPECT_EQ(G("free_spell"), 0);

    play.SetGlobal("townstatus_arcane", ZVRValue(1));
    play.SetGlobal("chosen_god", ZVRValue(3));
    Cast(spl_002_regeneration);
    EXPECT_EQ(G("doom"), 24);
    EXPECT_EQ(G("sanity"), 20);
    play.SetGlobal("chosen_god", ZVRValue(4));
    Cast(spl_002_regeneration);
    EXPECT_EQ(G("sanity"), 17);
}

// With the broken jaw every spell is refused with the jaw's line, and nothing else changes.
TEST_F(SpellsTest, TheBrokenJawRefusesEverySpell) {
    play.SetGlobal("status_brokenjaw", ZVRValue(1));
    const std::map<std::string, double> before = RunValues();
    const std::string refusal = Record("trnsl_stat_brokenjaw", 4);
    for (int32_t object : {spl_001_minddrain, spl_002_regeneration, spl_011_sealofsavvesh, spl_016_awaken,
                           spl_023_memoryextract, spl_027_expelevil, spl_035_holyglyphs, spl_h02_timewarp}) {
        NewLogMessages log(play);
        Cast(object);
        EXPECT_EQ(log.Take(), std::vector<std::string>{refusal}) << object;
        EXPECT_EQ(RunValues(), before) << object;
        play.Step();
        EXPECT_EQ(play.Instances(object).size(), 0u) << object << ": the card closes";
    }
}

// A number without a branch only clicks and closes the card.
TEST_F(SpellsTest, AnUnknownNumberOnlyCloses) {
    play.SetGlobal("upgrade_occultsigns", ZVRValue(1));
    const std::map<std::string, double> before = RunValues();
    for (const ZVRValue& number : {ZVRValue(0), ZVRValue(36), ZVRValue(100), ZVRValue(2.5), ZVString("x")}) {
        CInstance* card = OpenCard(spl_002_regeneration);
        ASSERT_NE(card, nullptr);
        NewLogMessages log(play);
        RunScript(vql_Script_cast_spell, card, {number});
        play.Step();
        EXPECT_TRUE(log.Take().empty());
        EXPECT_EQ(RunValues(), before);
        EXPECT_EQ(OpenSpellCards(), 0u);
    }
}

// Forgetting the brain worms costs 2 reason and logs its line; the spell's row goes.
TEST_F(SpellsTest, ForgettingTheBrainWorms) {
    const size_t entries = play.Instances(game_objects::o_spell_small).size();
    CInstance* entry = CreateInstance(play, 0, 0, game_objects::o_spell_small);
    ASSERT_NE(entry, nullptr);
    play.SetVar(entry, "spell_name", play.Var(play.Find(game_objects::_transl), "trnsl_brainworms")[0]);
    play.SetGlobal("item_taken", ZVRValue(entry->InstanceId()));
    CInstance* card = OpenCard(spl_029_brainworms);
    ASSERT_NE(card, nullptr);
    NewLogMessages log(play);
    const double sanity = G("sanity");
    {
        DrawInEvent draw(play, [&](CInstance*) {
            if (play.Instances(spl_029_brainworms).empty()) return;
            play.SetVar(card, "thing_pressed", ZVString("forget"));
            vql_Object_spl_029_brainworms_Draw_0(card, card);
        });
        play.Step();
    }
    play.Step();
    EXPECT_EQ(G("sanity"), sanity - 2);
    EXPECT_EQ(log.Take(), std::vector<std::string>{Record("trnsl_brainworms", 3)});
    EXPECT_EQ(play.Instances(game_objects::o_spell_small).size(), entries);
    EXPECT_EQ(play.Instances(spl_029_brainworms).size(), 0u);
}
}  // namespace spells_tests

namespace spells_tests {

// What a cast pays besides its price: with the human skull worn, a cast out of a fight gives a
// point of reason more and tells it in two lines, and one in a fight takes a point of the enemy's
// health with its line instead; with the cursed signs each cast raises doom by 1 more.
TEST_F(SpellsTest, TheHumanSkullAndTheCursedSignsWhenCasting) {
    const ZVRValue skull = ZVAt(game_objects::_transl, g_VAR_trnsl_humanskull);
    // What a cast does to reason and doom without either, from 20 each.
    auto cast = [&] {
        play.SetGlobal("sanity", ZVRValue(20));
        play.SetGlobal("doom", ZVRValue(20));
        Cast(spl_002_regeneration);
        return std::pair{G("sanity") - 20, G("doom") - 20};
    };
    const auto [reason, doom] = cast();
    play.SetGlobal("item_acc_name", skull[0]);
    {
        NewLogMessages log(play);
        EXPECT_EQ(cast(), std::pair(reason + 1, doom)) << "the skull out of a fight";
        const std::vector<std::string> lines = log.Take();
        EXPECT_NE(std::find(lines.begin(), lines.end(), Text(skull[5])), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), Text(skull[6])), lines.end());
    }
    play.SetGlobal("status_cursedsigns", ZVRValue(1));
    EXPECT_EQ(cast(), std::pair(reason + 1, doom + 1)) << "the cursed signs";

    CInstance* enemy = Fight(nenm_001_ribcagewoman);
    ASSERT_NE(enemy, nullptr);
    const double health = Number(play.Var(enemy, "enemy_health"));
    NewLogMessages log(play);
    EXPECT_EQ(cast(), std::pair(reason, doom + 1)) << "the skull gives no reason in a fight";
    EXPECT_EQ(Number(play.Var(enemy, "enemy_health")), health - 1) << "it strikes the enemy";
    const std::vector<std::string> lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), Text(skull[4])), lines.end());
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace spells_tests
