// The end of the old-god selection as a new run meets it: the god's card, the magician of the
// village, the investigator's start bonuses (a random investigator drawn first), the challenges'
// extras, the backstories, a custom investigator's bonuses and linked events, a continued run
// that gets none of the fresh grants, and a quick run that comes out the same from the same seed.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/new_run.h"

namespace {

using namespace card_objects;

class SummonEndTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        ClearStart();
        run = play.Find(game_objects::overload);
        ASSERT_NE(run, nullptr);
        play.SetGlobal("back_name", ZVString("Background"));
        play.SetGlobal("contentperks", ZVRValue(true));
        play.SetGlobal("stat_vary", ZVRValue(0));
        play.SetGlobal("volume_ini", ZVRValue(0.5));
        play.SetGlobal("difficulty", ZVRValue(1));
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("justmods", ZVRValue(false));
        play.SetGlobal("map_threat", ZVArray({}));
        play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        play.SetGlobal("isCharacter_custom", ZVRValue(99));
        play.SetGlobal("heiress", ZVArray({5, 5}));
        for (const char* name :
             {"debug", "ammo", "doom", "experience", "body_mod", "sanity_mod", "witch_tree", "zhectast_gaze",
              "ally_queue", "duvo_project_done", "status_ontherun"})
            play.SetGlobal(name, ZVRValue(0));
    }

    // The old-god screen opened (its first step builds the run), its god settled, and the
    // summoning ended from it. Under challenges 2 to 7 the screen draws its god and ends the
    // summoning itself in that first step.
    void Summon(int god) {
        screen = CreateInstance(play, 85, 24, game_objects::cardgod_godselect);
        ASSERT_NE(screen, nullptr);
        play.SetGlobal("funds", ZVRValue(0));
        play.Step();
        ASSERT_EQ(Number(play.Global("game_start")), 0) << "the run is built";
        funds = Number(play.Global("funds"));
        if (play.Instances(game_objects::cardgod_godselect).empty()) return;
        play.SetVar(screen, "god", ZVRValue(god));
        villageBefore = Size("village_deck_enemies");
        village_maxcard = Number(play.Var(run, "maxcard_village_enemies"));
        RunScript(vql_Script_summon_end, screen);
    }
    // The money the summoning gave beyond the difficulty's.
    double FundsGiven() { return Number(play.Global("funds")) - funds; }

    int Size(const char* deck) {
        CDS_List* list = g_DataStructures.lists.Get(int32_t(Number(play.Var(run, deck))));
        return list == nullptr ? -1 : int(list->Size());
    }
    std::vector<std::string> Entries(const char* deck) {
        std::vector<std::string> texts;
        CDS_List* list = g_DataStructures.lists.Get(int32_t(Number(play.Var(run, deck))));
        for (int32_t i = 0; list != nullptr && i < list->Size(); ++i) {
            ZVRValue entry(*list->GetValue(i));
            texts.push_back(entry.Kind() == VALUE_STRING ? Text(entry) : std::to_string(int(Number(entry))));
        }
        return texts;
    }
    // The names of the rows of a run-screen list (items, spells, statuses, perks), oldest first.
    std::vector<std::string> Rows(int32_t panel) const {
        std::vector<std::string> names;
        for (CInstance* row : play.Instances(panel)) names.push_back(Text(play.Var(row, "spell_name")));
        return names;
    }
    // The name a card gives itself when it opens (`item_name` of items, `spell_name` of the rest).
    std::string CardName(int32_t card) {
        CInstance* opened = CreateInstance(play, 500, 500, card);
        std::string name = Text(play.Var(opened, "item_name"));
        if (name == "<not a string>") name = Text(play.Var(opened, "spell_name"));
        ZVRValue id(opened->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        return name;
    }
    std::vector<std::string> CardNames(const std::vector<int32_t>& cards) {
        std::vector<std::string> names;
        for (int32_t card : cards) names.push_back(CardName(card));
        return names;
    }
    std::string Holder(const char* array, int index) {
        return Text(play.Var(play.Find(game_objects::_transl), array)[index]);
    }
    std::string CharacterRow(int row) {
        return Text(
            RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(row), play.Global("LOC_cha")}));
    }
    void ClearRows() {
        for (int32_t panel :
             {game_objects::o_item_small, game_objects::o_spell_small, game_objects::o_status_small,
              game_objects::o_perk_small, game_objects::o_popup})
            for (CInstance* row : play.Instances(panel)) ZVVQL_instance_destroy(row, row, 0, nullptr);
        for (int32_t card :
             {game_objects::cardgod_zhectast, game_objects::cardgod_ithotu, game_objects::cardgod_athyola,
              game_objects::cardgod_gozu, game_objects::cardgod_ygothaeg, game_objects::cardgod_atorasu,
              game_objects::cardgod_kturufu, game_objects::cardgod_herald, game_objects::cardgod_3al,
              game_objects::cardgod_random})
            for (CInstance* instance : play.Instances(card))
                ZVVQL_instance_destroy(instance, instance, 0, nullptr);
        ClearStart();
    }
    // A custom investigator's record: fields 30 to 43 as the custom character file gives them.
    void CustomInvestigator(std::initializer_list<std::pair<int, const char*>> fields) {
        ZVGlobal(g_VAR_custom_character)[0] = ZVArray({});
        for (int f = 0; f <= 43; ++f) ZVGlobal(g_VAR_custom_character)[0][f] = ZVString("");
        for (const auto& [field, text] : fields) ZVGlobal(g_VAR_custom_character)[0][field] = ZVString(text);
        play.SetGlobal("isCharacter_custom", ZVRValue(0));
        play.SetGlobal("chosen_modcharacter", ZVRValue(0));
        play.SetGlobal("start_bonus", ZVRValue(33));
    }

    CInstance* run = nullptr;
    CInstance* screen = nullptr;
    int villageBefore = 0;
    double village_maxcard = 0;
    double funds = 0;
};

// Each god number: its card, the run's god and name, its own effect, and the magician of the
// village, who stays away from athyola's run. A number without a card changes nothing of the god.
TEST_F(SummonEndTest, TheGodsCardAndTheVillagesMagician) {
    struct Case {
        int god;
        int32_t card;  // -1: none
        bool magician;
    };
    const Case cases[] = {
        {1, game_objects::cardgod_zhectast, true},
        {3, game_objects::cardgod_athyola, false},
        {5, game_objects::cardgod_ygothaeg, true},
        {7, game_objects::cardgod_kturufu, true},
        {10, game_objects::cardgod_3al, true},
        {99, game_objects::cardgod_random, true},
        {8, -1, true},
    };
    for (const Case& c : cases) {
        play.SetGlobal("chosen_god", ZVRValue(2));
        play.SetGlobal("god_name", ZVString("before"));
        play.SetGlobal("zhectast_gaze", ZVRValue(3));
        for (const char* name : {"free_ygothaeg_kana", "free_ygothaeg_police", "free_ygothaeg_tree"})
            play.SetGlobal(name, ZVRValue(1));
        Summon(c.god);
        bool named = c.card != -1 && c.god != 99;
        if (c.card != -1) {
            EXPECT_EQ(play.Instances(c.card).size(), 1u) << c.god;
        }
        EXPECT_EQ(Number(play.Global("chosen_god")), c.card == -1 ? 2 : c.god) << c.god;
        EXPECT_EQ(Text(play.Global("god_name")), named ? Holder("oldgod_extra", c.god) : "before") << c.god;
        EXPECT_EQ(Number(play.Global("zhectast_gaze")), c.god == 1 ? 0 : 3) << c.god;
        EXPECT_EQ(Number(play.Global("free_ygothaeg_tree")), c.god == 5 ? 0 : 1) << c.god;
        EXPECT_EQ(Rows(game_objects::o_status_small),
                  c.god == 7 ? CardNames({stat_061_wasitalladream}) : std::vector<std::string>{})
            << c.god;
        std::vector<std::string> village = Entries("village_deck_enemies");
        int magicians = int(std::count(village.begin(), village.end(), std::to_string(nenm_017_magician)));
        EXPECT_EQ(int(village.size()), villageBefore + (c.magician ? 1 : 0)) << c.god;
        EXPECT_EQ(magicians, c.magician ? 1 : 0) << c.god;
        EXPECT_EQ(Number(play.Var(run, "maxcard_village_enemies")), village_maxcard + (c.magician ? 1 : 0))
            << "the deal reaches the magician";
        // The run screen and the town take over.
        EXPECT_TRUE(play.Instances(game_objects::cardgod_godselect).empty()) << c.god;
        EXPECT_EQ(Number(play.Var(play.Find(game_objects::o_newgod), "god")), c.god);
        EXPECT_TRUE(Number(play.Var(play.Find(game_objects::mac_town), "visible")) != 0);
        EXPECT_EQ(Number(play.Global("oldgodactive")), 1);
        ClearRows();
    }
}

// The investigators' start bonuses, with the challenges that change them and the challenges' own
// extras; every fresh run also sets the combat speed bonus.
TEST_F(SummonEndTest, StartBonusesAndChallengeExtras) {
    struct Case {
        int bonus, challenge;
        std::vector<int32_t> items, statuses;
        double ammo, doom, speed;
    };
    const Case cases[] = {
        {5, 7, {itm_161_mimislittleproject, itm_054_scalpel}, {stat_039_mimisobsession}, 0, 0, 1},
        {5, 0, {itm_054_scalpel}, {stat_039_mimisobsession}, 0, 0, 1},
        {6, 0, {}, {stat_037_mayhem}, 0, 0, 1},
        {6, 4, {}, {}, 0, -10, 1},
        {7, 0, {itm_109_fathersshotgun}, {}, 2, 0, 1},
        {9, 6, {itm_144_cookbook}, {}, 0, 0, 1},
        {9, 0, {itm_117_necronomicon}, {}, 0, 0, 1},
        {1, 0, {}, {}, 0, 0, 0.9},
        {4, 3, {itm_002_camera, itm_115_inspiringnovel}, {}, 0, 0, 1},
        {4, 2, {itm_002_camera, itm_107_bottlewater}, {}, 0, 0, 1},
        {13, 0, {}, {stat_060_ontherun}, 0, 0, 1},
        {11, 0, {itm_132_luckybat}, {stat_002_concussion}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        play.SetGlobal("start_bonus", ZVRValue(c.bonus));
        play.SetGlobal("challenge", ZVRValue(c.challenge));
        play.SetGlobal("ammo", ZVRValue(0));
        play.SetGlobal("doom", ZVRValue(0));
        play.SetGlobal("startbonus_combatspeed", ZVRValue(5));
        // Challenges 2 to 7 make the screen draw its own god on the god page; this one stays on
        // the game-mode page, so the test settles the god.
        Summon(2);
        EXPECT_EQ(Rows(game_objects::o_item_small), CardNames(c.items))
            << "bonus " << c.bonus << ", challenge " << c.challenge;
        EXPECT_EQ(Rows(game_objects::o_status_small), CardNames(c.statuses)) << "bonus " << c.bonus;
        EXPECT_EQ(Number(play.Global("ammo")), c.ammo) << "bonus " << c.bonus;
        EXPECT_EQ(Number(play.Global("doom")), c.doom) << "bonus " << c.bonus;
        EXPECT_DOUBLE_EQ(Number(play.Global("startbonus_combatspeed")), c.speed) << "bonus " << c.bonus;
        if (c.bonus == 13) {
            EXPECT_EQ(Number(play.Global("heiress")[0]), 0);
            EXPECT_EQ(Number(play.Global("heiress")[1]), 0);
        }
        EXPECT_EQ(Number(ZVAlarm(play.Find(game_objects::o_newgod), 10)), 31)
            << "the run screen fills the meters";
        ClearRows();
    }
    // Bonus 2: the cigarettes, their withdrawal, and a perk row named after perk 51.
    play.SetGlobal("start_bonus", ZVRValue(2));
    play.SetGlobal("challenge", ZVRValue(0));
    Summon(2);
    EXPECT_EQ(Rows(game_objects::o_item_small), CardNames({itm_009_cigarettes}));
    EXPECT_EQ(Rows(game_objects::o_status_small), CardNames({stat_035_nicotinewithdrawal}));
    EXPECT_EQ(Rows(game_objects::o_perk_small), std::vector<std::string>{Holder("trnsl_upgrade", 51)});
    ClearRows();
}

// The backstories' grants: the cult hunters (and the hunted, with pack 3) join the global deck,
// money, experience by portrait, the limits; each with its line in the log.
TEST_F(SummonEndTest, Backstories) {
    struct Case {
        int backstory;
        bool pack3;
        double portrait;
        int globalRise, logRow;
        double funds, experience, bodyMod;
        std::vector<int32_t> items;
    };
    const Case cases[] = {
        {2, true, 307, 3, 85, 0, 0, 0, {}},
        {2, false, 307, 2, 85, 0, 0, 0, {}},
        {3, false, 307, 0, 86, 4, 0, 0, {}},
        {4, false, 316, 0, 88, 0, 66, 0, {}},
        {4, false, 307, 0, 88, 0, 133, 0, {}},
        {6, false, 307, 0, 87, 0, 0, 20, {}},
        {7, false, 307, 0, 89, 0, 0, 0, {itm_115_inspiringnovel}},
        {5, false, 307, 0, 0, 0, 0, 0, {itm_118_oldcoin}},
        {12, false, 307, 0, 78, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        play.SetGlobal("start_bonus", ZVRValue(6));
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        play.SetGlobal("additional_pack", ZVArray({true, true, false, c.pack3, false, false, false}));
        for (const char* name : {"funds", "experience", "body_mod", "sanity_mod"})
            play.SetGlobal(name, ZVRValue(0));
        screen = CreateInstance(play, 85, 24, game_objects::cardgod_godselect);
        play.Step();
        funds = Number(play.Global("funds"));
        double maxcard = Number(play.Var(run, "maxcard_global"));
        int size = Size("global_deck");
        play.SetVar(screen, "god", ZVRValue(2));
        RunScript(vql_Script_summon_end, screen);
        EXPECT_EQ(Size("global_deck"), size + c.globalRise) << c.backstory;
        EXPECT_EQ(Number(play.Var(run, "maxcard_global")), maxcard + c.globalRise) << c.backstory;
        if (c.backstory == 2) {
            std::vector<std::string> deck = Entries("global_deck");
            EXPECT_EQ(std::count(deck.begin(), deck.end(), std::to_string(evt_137_hunted)), c.pack3 ? 1 : 0);
        }
        std::vector<std::string> log = LogMessages(play);
        if (c.logRow != 0) {
            EXPECT_NE(std::find(log.begin(), log.end(), CharacterRow(c.logRow)), log.end()) << c.backstory;
        }
        EXPECT_EQ(FundsGiven(), c.funds) << c.backstory;
        EXPECT_EQ(Number(play.Global("experience")), c.experience) << c.backstory;
        EXPECT_EQ(Number(play.Global("body_mod")), c.bodyMod) << c.backstory;
        EXPECT_EQ(Number(play.Global("sanity_mod")), c.bodyMod) << c.backstory;
        EXPECT_EQ(Rows(game_objects::o_item_small), CardNames(c.items)) << c.backstory;
        ClearRows();
    }
}

// With nothing unlocked the random investigator is one of 0 to 4 and gets that investigator's
// bonus; the developer switch adds 5, 6, 7, 9 and 10, never 8 or 12.
TEST_F(SummonEndTest, TheRandomInvestigatorAndTheirBonus) {
    for (int debug : {0, 1}) {
        play.SetGlobal("debug", ZVRValue(debug));
        std::set<int> drawn;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            play.SetGlobal("start_bonus", ZVRValue(99));
            play.SetGlobal("ammo", ZVRValue(0));
            play.Seed(seed);
            Summon(2);
            int investigator = int(Number(play.Global("start_bonus")));
            drawn.insert(investigator);
            if (investigator == 7) {
                EXPECT_EQ(Number(play.Global("ammo")), 2) << "the drawn investigator's bonus";
            }
            if (investigator == 4) {
                EXPECT_EQ(Rows(game_objects::o_item_small), CardNames({itm_002_camera}));
            }
            ClearRows();
        }
        std::set<int> pool = {0, 1, 2, 3, 4};
        if (debug == 1) pool.insert({5, 6, 7, 9, 10});
        EXPECT_EQ(drawn, pool) << "debug " << debug;
    }
    play.SetGlobal("debug", ZVRValue(0));
}

// A continued run gets its god card and the magician, but no start bonus, challenge extra,
// backstory or custom bonus again; the restored faith stays. Linked events are filed in every
// mode, the trade-show demo's too.
TEST_F(SummonEndTest, AContinuedRunAndACustomInvestigator) {
    CustomInvestigator({{30, "funds"},
                        {31, "5"},
                        {32, "Item"},
                        {33, "x"},
                        {34, "my_event.ini"},
                        {35, "global"},
                        {36, "second.ini"},
                        {37, "mansion"},
                        {38, "third.ini"},
                        {39, "global"},
                        {40, "lost.ini"},
                        {41, "nowhere"}});
    play.SetGlobal("funds", ZVRValue(0));
    play.SetGlobal("loading", ZVRValue(true));
    play.SetGlobal("gary_faith", ZVRValue(3));
    play.SetGlobal("backstory", ZVRValue(3));
    play.SetGlobal("challenge", ZVRValue(0));
    int global = 0, manor = 0;
    double globalMax = 0, manorMax = 0;
    auto Before = [&] {
        global = Size("global_deck");
        manor = Size("manor_deck");
        globalMax = Number(play.Var(run, "maxcard_global"));
        manorMax = Number(play.Var(run, "maxcard_manor"));
    };
    auto LinkedEventsFiled = [&](const char* mode) {
        std::vector<std::string> deck = Entries("global_deck");
        EXPECT_EQ(int(deck.size()), global + 2) << mode;
        EXPECT_EQ(Number(play.Var(run, "maxcard_global")), globalMax + 2) << mode;
        for (const char* entry : {"my_event.ini", "third.ini"})
            EXPECT_NE(std::find(deck.begin(), deck.end(), entry), deck.end()) << mode << " " << entry;
        std::vector<std::string> manorDeck = Entries("manor_deck");
        EXPECT_EQ(int(manorDeck.size()), manor + 1) << mode;
        EXPECT_EQ(std::count(manorDeck.begin(), manorDeck.end(), "second.ini"), 1) << mode;
        EXPECT_EQ(Number(play.Var(run, "maxcard_manor")), manorMax + 1) << mode;
    };
    // The continued run's screen restores the saved god (1) and ends the summoning in its first
    // step, right after the run's build; a build from the same settings makes decks of the same
    // sizes, which the linked events then join.
    BuildRun();
    Before();
    funds = Number(play.Global("funds"));
    LoadSavedRun(play, "1.000000", 3);
    play.SetGlobal("loading", ZVRValue(true));
    play.SetGlobal("trt", ZVRValue(0));
    screen = CreateInstance(play, 85, 24, game_objects::cardgod_godselect);
    play.Step();
    ASSERT_TRUE(play.Instances(game_objects::cardgod_godselect).empty());
    EXPECT_EQ(play.Instances(game_objects::cardgod_zhectast).size(), 1u);
    EXPECT_EQ(FundsGiven(), 0) << "no custom bonus again, no backstory";
    EXPECT_EQ(Number(play.Global("gary_faith")), 3);
    EXPECT_TRUE(play.Instances(game_objects::o_item_small).empty());
    EXPECT_NE(Number(ZVAlarm(play.Find(game_objects::o_newgod), 10)), 31) << "no fresh meters";
    LinkedEventsFiled("continued");
    ClearRows();

    // A fresh run: the funds bonus; "Item" with a capital is no kind, and a word is no number.
    play.SetGlobal("loading", ZVRValue(false));
    CustomInvestigator({{30, "funds"}, {31, "5"}, {32, "Item"}, {33, "x"}});
    Summon(2);
    EXPECT_EQ(FundsGiven(), 5 + 4) << "the bonus and backstory 3";
    EXPECT_EQ(Number(play.Global("gary_faith")), 0);
    EXPECT_TRUE(play.Instances(game_objects::o_item_small).empty());
    ClearRows();
    CustomInvestigator({{30, "bullets"}, {31, "abc"}, {32, "cigarettes"}, {33, "2"}});
    play.SetGlobal("cigarettes", ZVRValue(0));
    play.SetGlobal("ammo", ZVRValue(0));
    Summon(2);
    EXPECT_EQ(Number(play.Global("ammo")), 0);
    EXPECT_EQ(Number(play.Global("cigarettes")), 2);
    ClearRows();
    // Numbers that are no finite numbers are refused as words are: the run starts with money and
    // doom that are numbers.
    CustomInvestigator({{30, "funds"}, {31, "nan"}, {32, "doom"}, {33, "1e999"}});
    play.SetGlobal("doom", ZVRValue(0));
    Summon(2);
    EXPECT_EQ(FundsGiven(), 4) << "backstory 3 alone";
    EXPECT_TRUE(std::isfinite(Number(play.Global("doom"))));
    EXPECT_NE(play.Console().find("custom character bonus is not a number: nan"), std::string::npos);
    EXPECT_NE(play.Console().find("custom character bonus is not a number: 1e999"), std::string::npos);
    ClearRows();

    // The trade-show demo: no god card or grant of the summoning, the linked events still.
    CustomInvestigator({{34, "my_event.ini"},
                        {35, "global"},
                        {36, "second.ini"},
                        {37, "mansion"},
                        {38, "third.ini"},
                        {39, "global"}});
    screen = CreateInstance(play, 85, 24, game_objects::cardgod_godselect);
    play.Step();
    play.SetGlobal("paxdemo", ZVRValue(1));
    Before();
    play.SetGlobal("funds", ZVRValue(0));
    RunScript(vql_Script_summon_end, screen);
    EXPECT_TRUE(play.Instances(game_objects::cardgod_gozu).empty());
    EXPECT_EQ(Number(play.Global("chosen_god")), 4) << "the demo's god";
    EXPECT_EQ(Number(play.Global("funds")), 0);
    LinkedEventsFiled("demo");
    play.SetGlobal("paxdemo", ZVRValue(0));
    ClearRows();
}

// A whole quick run from the character screen, twice from one seed and once from another: the
// same investigator, god, start grants and decks from the same seed.
TEST_F(SummonEndTest, AQuickRunComesOutTheSameFromItsSeed) {
    struct Run {
        double investigator = 0, god = 0, funds = 0, ammo = 0;
        std::vector<std::string> items, spells, statuses, village, downtown, upgrades;
        bool operator==(const Run&) const = default;
    };
    auto QuickRun = [&](uint32_t seed) {
        ClearRows();
        play.SetGlobal("skip_options", ZVRValue(true));
        play.SetGlobal("skip_option", ZVString("quick"));
        play.SetGlobal("debug", ZVRValue(1));
        for (const char* name : {"random_game", "trt", "chosen_god", "endless_mode", "trailer", "game_start",
                                 "funds", "ammo", "challenge", "backstory"})
            play.SetGlobal(name, ZVRValue(0));
        play.Seed(seed);
        CreateInstance(play, 85, 24, game_objects::cardgod_character);
        EXPECT_GE(play.StepUntil(
                      [&] {
                          return play.Instances(game_objects::cardgod_character).empty() &&
                                 play.Instances(game_objects::cardgod_godselect).empty();
                      },
                      10),
                  0);
        Run r;
        r.investigator = Number(play.Global("start_bonus"));
        r.god = Number(play.Global("chosen_god"));
        r.funds = Number(play.Global("funds"));
        r.ammo = Number(play.Global("ammo"));
        r.items = Rows(game_objects::o_item_small);
        r.spells = Rows(game_objects::o_spell_small);
        r.statuses = Rows(game_objects::o_status_small);
        r.village = Entries("village_deck_enemies");
        r.downtown = Entries("downtown_deck");
        r.upgrades = Entries("available_upgrades");
        return r;
    };
    Run first = QuickRun(31);
    EXPECT_FALSE(first.village.empty());
    EXPECT_EQ(QuickRun(31), first);
    std::set<double> investigators;
    bool differs = false;
    for (uint32_t seed = 32; seed < 40; ++seed) {
        Run other = QuickRun(seed);
        investigators.insert(other.investigator);
        differs = differs || !(other == first);
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(investigators.size(), 2u);
    play.SetGlobal("debug", ZVRValue(0));
    play.SetGlobal("skip_options", ZVRValue(false));
    ClearRows();
}

}  // namespace
