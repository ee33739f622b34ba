// Fights against custom enemies as a run meets them: a location's enemy deck deals a custom enemy
// file by name, the enemy's object reads the file one step later and the fight starts with the
// run's bonuses to its damage, its name among the enemies met, the held custom mystery cards'
// combat effects and, for an enemy a custom event sends, the story fight's ending; and the mods
// tab's preview of an enemy file. Files that a player may have written badly are read safely.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "tests/game/combat_game.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/drawn_calls.h"
#include "tests/support/builtin_call.h"

namespace custom_enemies {

class CustomEnemyFightTest : public CombatGameTest {
protected:
    void SetUp() override {
        CombatGameTest::SetUp();
        for (const char* global : {"mysteries", "custMys_damagereceive", "chosen_god", "status_burn",
                                   "ally_kana", "backstory", "debug"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("mod_folder", ZVString("custom"));
        play.SetGlobal("lighthouse_enemy", ZVArray({ZVString(""), ZVString(""), ZVString(""), ZVString(""),
                                                    ZVString(""), ZVString("")}));
    }
    void Enemy(const std::string& name, const std::map<std::string, std::string>& keys) {
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", name, {{"enemy", keys}});
    }
    // The run's custom mystery: a record of 100 cells of 0, then `cells`.
    void CustomMystery(const std::vector<std::pair<int, ZVRValue>>& cells) {
        play.SetGlobal("custom_mystery",
                       ZVArray({CallBuiltinKept("array_create", {ZVRValue(100), ZVRValue(0)})}));
        play.SetGlobal("cusMys_id", ZVRValue(0));
        for (const auto& [field, value] : cells) ZVGlobal(g_VAR_custom_mystery)[0][field] = value;
    }
    // Downtown's enemy deck deals `file` next, from a short-lived caller's draw_card(1) (the demo
    // build's rule keeps the deal's extra card away); the step after it, the enemy's set-up.
    CInstance* Deal(const std::string& file) {
        CInstance* run = play.Find(game_objects::overload);
        play.SetGlobal("mystery_location", ZVString(""));
        play.SetGlobal("paxdemo", ZVRValue(1));
        play.SetVar(run, "event_teraz", ZVRValue(1));
        play.SetVar(run, "event_max", ZVRValue(5));
        ZVRValue deck = play.Var(run, "downtown_deck_enemies");
        CallBuiltinKept("ds_list_insert", {deck, ZVRValue(0), ZVString(file.c_str())});
        play.SetVar(run, "currentcard_downtown_enemies", ZVRValue(0));
        play.SetVar(run, "maxcard_downtown_enemies",
                    ZVRValue(Number(CallBuiltinKept("ds_list_size", {deck})) - 1));
        play.SetVar(run, "howoften_downtown_enemies", ZVRValue(1));
        const size_t before = play.Instances(game_objects::nenm_xxx_custom).size();
        {
            DrawInEvent event(play, [&](CInstance*) {
                CInstance* card = CreateInstance(play, 0, 0, game_objects::o_card);
                RunScript(vql_Script_draw_card, card, {ZVRValue(1)});
                Command_Destroy(card);
            });
            play.Step();
        }
        std::vector<CInstance*> fights = play.Instances(game_objects::nenm_xxx_custom);
        if (fights.size() != before + 1) {
            ADD_FAILURE() << "the deal brought no custom enemy: " << play.EndReport();
            return nullptr;
        }
        CInstance* fight = fights.back();
        EXPECT_EQ(Var(fight, "active"), 0) << "set up only a step after its creation";
        play.Step();
        return fight;
    }
    // A fight a custom event sends: the object made at (0, 0), `my_card` the path below the
    // working directory; the step after, its set-up.
    CInstance* Sent(const std::string& path) {
        CInstance* fight = nullptr;
        {
            DrawInEvent event(play, [&](CInstance*) {
                fight = CreateInstance(play, 0, 0, card_objects::nenm_xxx_custom_ext);
                play.SetVar(fight, "my_card",
                            ZVString((Text(play.Global("working_directory")) + "\\" + path).c_str()));
            });
            play.Step();
        }
        play.Step();
        return fight;
    }
};

// The damage of one blow: the file's value, one more from the third finished mystery on, one more
// for the old god 2; Kana and backstory 8 each take one off while it stays above 1. The health is
// the file's whatever the run.
TEST_F(CustomEnemyFightTest, TheBlowsDamageFollowsTheRun) {
    struct Case {
        const char* what;
        const char* damage;
        double mysteries, god, kana, backstory, expected;
    };
    const Case cases[] = {
        {"two mysteries add nothing", "1", 2, 0, 0, 0, 1},
        {"the third adds one", "1", 3, 0, 0, 0, 2},
        {"more than five still add one", "1", 7, 0, 0, 0, 2},
        {"the old god's 1 and Kana's -1, then the backstory finds 1", "1", 0, 2, 1, 8, 1},
        {"0 stays 0", "0", 0, 0, 1, 8, 0},
        {"3 with Kana and the backstory", "3", 0, 0, 1, 8, 1},
    };
    for (const Case& c : cases) {
        Enemy("ghoul",
              {{"name", "Ghoul"}, {"health", "25"}, {"damagevalue", c.damage}, {"damagetype", "REA"}});
        play.SetGlobal("mysteries", ZVRValue(c.mysteries));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("ally_kana", ZVRValue(c.kana));
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        CInstance* fight = Deal("ghoul.ovk");
        ASSERT_NE(fight, nullptr) << c.what;
        EXPECT_EQ(Var(fight, "temp_damage"), c.expected) << c.what;
        EXPECT_EQ(Number(play.Var(fight, "enemy_penalty")[0][0]), c.expected) << c.what;
        EXPECT_EQ(Text(play.Var(fight, "enemy_penalty")[0][1]), "REA") << c.what;
        EXPECT_EQ(Var(fight, "enemy_health"), 25) << c.what;
        EXPECT_EQ(Var(fight, "active"), 1) << c.what;
        EXPECT_EQ(Var(fight, "story_combat"), 0) << "a dealt enemy is never a story fight";
        Command_Destroy(fight);
        play.Step();
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The first five fights fill the enemies met, one each; a sixth records nothing. A name holding a
// quote or a line break's mark is kept as it stands.
TEST_F(CustomEnemyFightTest, TheFirstFiveFightsAreRecordedAsMet) {
    // Written by hand: a quote inside a bare value, and the two characters that the game's texts
    // turn into a line break.
    std::filesystem::create_directories(play.SaveFolder() + "/custom");
    std::ofstream(play.SaveFolder() + "/custom/odd.ovk", std::ios::binary)
        << "[enemy]\r\nname=Cr\"ow\\nKing\r\n";
    CInstance* fight = Deal("odd.ovk");
    ASSERT_NE(fight, nullptr);
    const std::string read = Text(play.Var(fight, "enemy_name"));
    EXPECT_EQ(read, "Cr\"ow\\nKing");
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_enemy", 1)), read) << "stored unchanged";
    Command_Destroy(fight);
    for (int n = 2; n <= 6; ++n) {
        const std::string name = "Enemy" + std::to_string(n);
        Enemy(name, {{"name", name}});
        fight = Deal(name + ".ovk");
        ASSERT_NE(fight, nullptr) << n;
        Command_Destroy(fight);
    }
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(Text(play.GlobalAt("lighthouse_enemy", i)), "Enemy" + std::to_string(i)) << i;
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_enemy", 1)), read) << "a full list changes nothing";
}

// A fight a custom event sends with "ending" 1 is a story fight, whose end opens the custom
// mystery's ending card once; with "ending" 2 it is an ordinary fight and its end opens nothing.
TEST_F(CustomEnemyFightTest, AnEndingMakesAStoryFightThatOpensTheEnding) {
    CustomMystery({});
    play.SetGlobal("cusMys_active", ZVRValue(true));
    play.SetGlobal("debug", ZVRValue(1));
    Enemy("boss", {{"name", "Boss"}, {"ending", "1"}});
    Enemy("plain", {{"name", "Plain"}, {"ending", "2"}});
    CInstance* boss = Sent("custom\\boss.ovk");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Text(play.Var(boss, "enemy_name")), "Boss");
    EXPECT_EQ(Var(boss, "story_combat"), 1);
    const std::vector<std::string> logged = NewMessages();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "story combat woo!"), logged.end()) << "in debug mode";
    ASSERT_TRUE(play.Instances(card_objects::o_quest_xxx_ending).empty());
    Command_Destroy(boss);
    EXPECT_EQ(play.Instances(card_objects::o_quest_xxx_ending).size(), 1u);
    for (CInstance* ending : play.Instances(card_objects::o_quest_xxx_ending)) Command_Destroy(ending);
    play.Step();

    CInstance* plain = Sent("custom\\plain.ovk");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Text(play.Var(plain, "enemy_name")), "Plain");
    EXPECT_EQ(Var(plain, "story_combat"), 0);
    Command_Destroy(plain);
    EXPECT_TRUE(play.Instances(card_objects::o_quest_xxx_ending).empty());

    // With no custom mystery running, the story fight ends as any other, with a console line.
    play.SetGlobal("cusMys_active", ZVRValue(false));
    CInstance* stray = Sent("custom\\boss.ovk");
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(Var(stray, "story_combat"), 1);
    Command_Destroy(stray);
    EXPECT_TRUE(play.Instances(card_objects::o_quest_xxx_ending).empty());
    EXPECT_NE(
        play.Console().find("the fight ends a custom mystery and none is running, it ends as any other: "),
        std::string::npos);
    play.Step(500);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Card A of the run's custom mystery held with "combat_doom" 2: the enemy's creation adds 2 doom
// with its console line, and its set-up a step later adds 2 more without one.
TEST_F(CustomEnemyFightTest, AHeldCardsCombatDoomComesAtCreationAndAgainAtTheSetUp) {
    CustomMystery({{84, ZVString("combat_doom")},
                   {85, ZVRValue(2)},
                   {86, ZVString("Combat_exp")},  // written otherwise: no effect
                   {87, ZVRValue(5)},
                   {88, ZVString("")},
                   {90, ZVString("")}});
    CInstance* card = CreateInstance(play, 600, 600, game_objects::o_status_small);
    play.SetVar(card, "spell_name", ZVString("CARD_AAA"));
    Enemy("ghoul", {{"name", "Ghoul"}});
    const double doom = Global("doom"), experience = Global("experience");
    const size_t consoleBefore = play.Console().size();

    CInstance* run = play.Find(game_objects::overload);
    play.SetVar(run, "event_teraz", ZVRValue(1));
    play.SetVar(run, "event_max", ZVRValue(5));
    CInstance* fight = nullptr;
    {
        DrawInEvent event(play, [&](CInstance*) {
            fight = CreateInstance(play, 0, 0, game_objects::nenm_xxx_custom);
            EXPECT_EQ(Global("doom"), doom + 2) << "at the creation";
            play.SetVar(fight, "my_card", ZVString("ghoul.ovk"));
        });
        play.Step();
    }
    const std::string console = play.Console().substr(consoleBefore);
    EXPECT_NE(console.find("[modding]: AAA doom trigger"), std::string::npos);
    EXPECT_EQ(console.find("exp trigger"), std::string::npos);
    play.Step();
    EXPECT_EQ(Var(fight, "active"), 1);
    EXPECT_EQ(Global("doom"), doom + 4) << "again at the set-up";
    EXPECT_EQ(Global("experience"), experience);
    Command_Destroy(fight);
    Command_Destroy(card);
}

// Files a player may have written badly: a word where a number goes gives the default with a
// console line, a picture that is not there the stand-in 105, and a name of a megabyte or a file of
// 100,000 keys loads without ending the game.
TEST_F(CustomEnemyFightTest, BadFilesGiveTheDefaults) {
    Enemy("words", {{"name", "Words"}, {"health", "lots"}, {"damagevalue", ""}, {"art01", "gone.png"}});
    CInstance* fight = Deal("words.ovk");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(Var(fight, "enemy_health"), 10);
    EXPECT_EQ(Var(fight, "temp_damage"), 1);
    EXPECT_NE(play.Console().find("lots"), std::string::npos) << "the console names the word";
    Command_Destroy(fight);

    // Numbers that are no finite number are refused as words are.
    Enemy("huge", {{"name", "Huge"}, {"health", "inf"}, {"damagevalue", "1e999"}, {"exp", "nan"}});
    fight = Deal("huge.ovk");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(Var(fight, "enemy_health"), 10);
    EXPECT_EQ(Var(fight, "temp_damage"), 1);
    EXPECT_EQ(Var(fight, "enemy_exp"), 10);
    for (const char* value : {"inf", "1e999", "nan"})
        EXPECT_NE(play.Console().find(std::string("[file_ini]: not a number, the default is used: ") + value),
                  std::string::npos)
            << value;
    EXPECT_EQ(Var(fight, "custom_art"), 105);
    EXPECT_EQ(Var(fight, "my_art02"), 105);
    Command_Destroy(fight);

    std::map<std::string, std::string> keys = {{"name", std::string(1 << 20, 'n')}};
    Enemy("long", keys);
    fight = Deal("long.ovk");
    ASSERT_NE(fight, nullptr);
    Command_Destroy(fight);
    keys.clear();
    for (int i = 0; i < 100000; ++i) keys["key" + std::to_string(i)] = "1";
    keys["name"] = "Many";
    Enemy("many", keys);
    fight = Deal("many.ovk");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(Var(fight, "enemy_health"), 10);
    Command_Destroy(fight);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The custom mystery's cards, opened: the description is the flavour text and a line per effect of
// the vocabulary (a plus before a positive number, a doom key's "% " and label, a combat key's
// suffix); a key outside it, in other letter case, leaves its line out. Both draw their name
// twice, a pixel apart, and their tags after two line breaks and a tab.
TEST_F(CustomEnemyFightTest, TheCustomCardsDescribeTheirEffects) {
    CustomMystery({{79, ZVString("Omen")},
                   {82, ZVString("A chill.")},
                   {83, ZVString("curse")},
                   {84, ZVString("combat_exp")},
                   {85, ZVRValue(2)},
                   {86, ZVString("onetime_doom")},
                   {87, ZVRValue(-3)},
                   {93, ZVString("Ward")},
                   {96, ZVString("Calm.")},
                   {97, ZVRValue(7)},
                   {88, ZVString("Luck")},
                   {89, ZVRValue(1)},
                   {90, ZVString("luck")},
                   {91, ZVRValue(0)},
                   {81, ZVRValue(-1)},
                   {95, ZVRValue(-1)}});
    auto ui = [&](int r) {
        return Text(RunScript(vql_Script_scrScript, transl, {ZVRValue(r), play.Global("LOC_ui")}));
    };
    auto misc = [&](int i) { return Text(Record("dec_misc")[i]); };

    std::optional<DrawnCalls> drawn;
    drawn.emplace();
    CInstance* cardA = CreateInstance(play, 16, 16, card_objects::stat_xxx_carda);
    ASSERT_NE(cardA, nullptr);
    EXPECT_EQ(Text(play.Var(cardA, "spell_name")), "Omen");
    EXPECT_EQ(Text(play.Var(cardA, "spell_flavor")),
              "A chill.##+2 " + ui(37) + " " + misc(18) + "#-3% " + ui(33));
    EXPECT_EQ(Text(play.Var(cardA, "spell_tags")), "curse");
    EXPECT_EQ(Text(play.Var(cardA, "asset")), "just_hide");
    drawn->From(cardA);
    play.Step();
    int names = 0;
    for (const DrawnCall& call : drawn->Calls())
        if (call.builtin == "draw_text" && call.Str(2) == "Omen" && call.Num(1) == 32) ++names;
    EXPECT_EQ(names, 2) << "the name twice, a pixel apart";
    EXPECT_FALSE(play.GameEnded()) << "a picture that is not loaded is left out: " << play.EndReport();
    Command_Destroy(cardA);

    CInstance* cardB = CreateInstance(play, 16, 16, card_objects::stat_xxx_cardb);
    ASSERT_NE(cardB, nullptr);
    EXPECT_EQ(Text(play.Var(cardB, "spell_name")), "Ward");
    EXPECT_EQ(Text(play.Var(cardB, "spell_flavor")), "Calm.#0 " + Text(Record("ui_luck")))
        << "the first key is outside the vocabulary; a 0 has no plus";
    drawn->From(cardB);
    drawn->Clear();
    play.Step();
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    Command_Destroy(cardB);
}

}  // namespace custom_enemies
