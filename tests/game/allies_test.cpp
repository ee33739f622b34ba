// Allies and followers as the player meets them in a run the run fixture started: an ally given
// by its card object, by the run's queue or as a dog, what holding it does to the run and what its
// end takes back, the curse backstory that refuses most of them, the achievement for four held at
// once, the students' skills, losing an ally, the open card's buttons and ally 22's service, the
// talk and its bubble, and a follower's sacrifice.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/allies/allies.h"
#include "tests/game/run_room.h"
#include "tests/game/tracked_globals.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kPerkRow = 221, kBloodSplat = 859, kBubble = 863, kCurtainEvent = 847, kEventCard = 101;
constexpr int32_t kStudentA = 522;
constexpr int32_t kHiroyuki = 288, kRyuichi = 531, kKana = 532, kJunko = 509, kIwa = 511, kDog = 513;
constexpr int32_t kCampDog = 518, kAttackDog = 521, kHiker = 533, kKazumi = 510, kAsato = 512;

// The named allies: card object, text record, flag ("" none), portrait code.
struct NamedAlly {
    int32_t object;
    const char* record;
    const char* flag;
    int portrait;
};
const NamedAlly kNamedAllies[] = {
    {509, "ally01", "ally_junko", 8},       {510, "ally02", "ally_kazumi", 23},
    {511, "ally03", "ally_iwa", 24},        {512, "ally04", "ally_asato", 25},
    {513, "ally05", "ally_dog", 26},        {514, "ally06", "", 27},
    {515, "ally07", "ally_hermit", 28},     {516, "ally08", "ally_vudor", 29},
    {518, "ally09", "ally_campdog", 32},    {519, "ally10", "", 33},
    {520, "ally11", "ally_maria", 38},      {521, "ally12", "ally_attackdog", 35},
    {528, "ally19", "ally_ikumi", 21},      {529, "ally20", "ally_voruro", 52},
    {530, "ally21", "ally_masako", 46},     {531, "ally22", "ally_ryuichi", 36},
    {532, "ally24", "ally_kana", 30},       {533, "ally25", "ally_hiker", 40},
    {15, "ally26", "ally_aikosfriend", 20}, {429, "ally27", "ally_eimi", 44},
    {288, "ally28", "ally_hiroyuki", 48},   {85, "ally29", "ally_reiko", 53},
};
}  // namespace

class AlliesTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        granter = RunScreen();
        ASSERT_NE(granter, nullptr);
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        play.SetGlobal("doom", ZVRValue(5));
        play.SetGlobal("body", ZVRValue(8));
        play.SetGlobal("sanity", ZVRValue(8));
        play.SetGlobal("backstory", ZVRValue(0));
        play.SetGlobal("language", ZVRValue(0));
        play.SetGlobal("ouioui", ZVString(""));
        for (const NamedAlly& ally : kNamedAllies)
            if (*ally.flag) tracked.insert(ally.flag);
        for (const char* global : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck",
                                   "doom", "body", "sanity", "allies", "student_cheaperpharmacy"})
            tracked.insert(global);
    }
    double Global(const std::string& name) const { return Number(play.Global(name.c_str())); }
    std::map<std::string, double> Globals() const { return GlobalValues(play, tracked); }
    std::map<std::string, double> Changes(const std::map<std::string, double>& before) const {
        return GlobalChanges(play, tracked, before);
    }
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (int k = 1; k <= 5; ++k) slots.push_back(ZVInt(play.Global("ally")[k]));
        return slots;
    }
    std::vector<CInstance*> Panels() const { return play.Instances(kPerkRow); }
    // The panel that came since `before`, or null.
    CInstance* NewPanel(const std::vector<CInstance*>& before) const {
        for (CInstance* panel : Panels())
            if (std::find(before.begin(), before.end(), panel) == before.end()) return panel;
        return nullptr;
    }
    // The ally of card object `object` given as the game gives one, its panel started.
    CInstance* Give(int32_t object) {
        const std::vector<CInstance*> before = Panels();
        RunScript(vql_Script_newcard_ally_ext, granter, {ZVRValue(object)});
        play.Step(4);
        return NewPanel(before);
    }
    // A panel named `name` (a student's label, a perk's name), started.
    CInstance* GivePanel(const std::string& name) {
        CInstance* panel = CreateInstance(play, Number(play.Var(granter, "x")) + 57, 0, kPerkRow);
        play.SetVar(panel, "spell_name", ZVString(name));
        play.Step(4);
        return panel;
    }
    void Remove(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    void Lose(CInstance* instance) {
        Remove(instance);
        play.Step();
    }
    bool Alive(CInstance* instance) const { return play.Holds(instance); }
    std::string StudentLabel(const char* letter) const { return Cha(196) + " " + letter; }
    std::string Cha(int row) const {
        return Text(RunScript(vql_Script_scrScript, granter, {ZVRValue(row), play.Global("LOC_cha")}));
    }
    // Entry `index` of the run's student roster list `list` set to `value`.
    void SetRoster(const char* list, int index, const ZVRValue& value) {
        CallBuiltinKept("ds_list_set",
                        {play.Var(play.Find(game_objects::overload), list), ZVRValue(index), value});
    }
    std::string AnnouncedAs(const std::string& name, const std::string& mark = "!") const {
        return Record("popup_newcard", 2) + " " + name + mark;
    }
    // Every ally and student panel gone, the count and the slots back at 0.
    void ClearParty() {
        for (CInstance* panel : Panels()) Lose(panel);
        play.SetGlobal("allies", ZVRValue(0));
        play.SetGlobal("ally", ZVArray({ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0),
                                        ZVRValue(0), ZVRValue(0), ZVRValue(0)}));
    }

    CInstance* granter = nullptr;
    std::set<std::string> tracked;
};

// Every named ally given by its card object and then lost: the log announces it, no record
// instance is left, its panel counts it, puts its portrait in the next slot and raises its flag
// (allies 06 and 10 have none); ally 03 adds 2 strength; the end takes all of it back.
TEST_F(AlliesTest, EveryNamedAllyGainedAndLostReturnsTheRunToItsBaseline) {
    ClearParty();
    for (const NamedAlly& ally : kNamedAllies) {
        const std::map<std::string, double> baseline = Globals();
        NewLogMessages log(play);
        CInstance* panel = Give(ally.object);
        ASSERT_NE(panel, nullptr) << ally.record;
        const std::string name = Record(ally.record, 0);
        EXPECT_EQ(Text(play.Var(panel, "spell_name")), name);
        EXPECT_EQ(log.Take(), std::vector<std::string>{AnnouncedAs(name)}) << ally.record;
        EXPECT_TRUE(play.Instances(ally.object).empty()) << ally.record << " leaves its record";
        std::map<std::string, double> held = {{"allies", 1}};
        if (*ally.flag) held[ally.flag] = 1;
        if (ally.object == kIwa) held["strength"] = 2;
        if (ally.object == kHiker) held["doom"] = 5;
        EXPECT_EQ(Changes(baseline), held) << ally.record;
        EXPECT_EQ(Slots(), (std::vector<int>{ally.portrait, 0, 0, 0, 0})) << ally.record;
        Lose(panel);
        EXPECT_TRUE(Changes(baseline).empty()) << ally.record << " is not taken back";
        EXPECT_EQ(Slots(), (std::vector<int>{0, 0, 0, 0, 0})) << ally.record;
    }
}

// The flags' ends: allies 24 to 29 set theirs to 0 whatever they stood at, the others take 1 off;
// the hiker's doom goes to the run's count on the run only on the add, never on the end.
TEST_F(AlliesTest, TheEndsOfTheFlagsAndTheHikersDoom) {
    play.SetGlobal("ally_hiroyuki", ZVRValue(2));
    play.SetGlobal("ally_junko", ZVRValue(2));
    CInstance* hiroyuki = Give(kHiroyuki);
    CInstance* junko = Give(kJunko);
    EXPECT_EQ(Global("ally_hiroyuki"), 3);
    Lose(hiroyuki);
    Lose(junko);
    EXPECT_EQ(Global("ally_hiroyuki"), 0);
    EXPECT_EQ(Global("ally_junko"), 2);

    play.SetGlobal("status_ontherun", ZVRValue(1));
    const double heiress = Number(play.Global("heiress")[0]);
    CInstance* hiker = Give(kHiker);
    EXPECT_EQ(Global("doom"), 10);
    EXPECT_EQ(Number(play.Global("heiress")[0]), heiress + 5);
    Lose(hiker);
    EXPECT_EQ(Global("doom"), 5);
    EXPECT_EQ(Number(play.Global("heiress")[0]), heiress + 5) << "the end never touches the run's count";
}

// Under the cursed backstory the curse check sends most allies away at once, taking back what
// their start gave; the dogs and the allies without the check stay.
TEST_F(AlliesTest, TheCursedBackstoryRefusesMostAllies) {
    ClearParty();
    play.SetGlobal("backstory", ZVRValue(3));
    const std::map<std::string, double> baseline = Globals();
    NewLogMessages log(play);
    Give(kJunko);
    EXPECT_TRUE(Changes(baseline).empty());
    EXPECT_EQ(Slots(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(Panels().empty());
    EXPECT_FALSE(play.Instances(kBloodSplat).empty());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 2u) << "the announcement, then the curse's line";
    EXPECT_EQ(lines[1].rfind(Record("ally01", 0) + " ", 0), 0u) << lines[1];

    CInstance* dog = Give(kDog);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(Global("ally_dog"), 1);
    EXPECT_EQ(Global("allies"), 1);
    EXPECT_TRUE(Alive(dog));
}

// Four allies held at once unlock the achievement (3, 1) once: later starts do not log it again;
// an end that leaves four held unlocks it too while the cell is empty.
TEST_F(AlliesTest, TheFourthAllyUnlocksTheAchievementOnce) {
    ClearParty();
    const std::string unlocked = Record("trnsl_add_library", 11);
    auto unlocks = [&](const std::vector<std::string>& lines) {
        return std::count(lines.begin(), lines.end(), unlocked);
    };
    auto cell = [&] { return Text(play.Global("achiev")[3][1]); };
    ZVGlobal(g_VAR_achiev)[3][1] = ZVString("");
    NewLogMessages log(play);
    for (int32_t ally : {kJunko, kKazumi, kIwa}) Give(ally);
    EXPECT_EQ(cell(), "");
    EXPECT_EQ(unlocks(log.Take()), 0);
    CInstance* fourth = Give(kAsato);
    EXPECT_EQ(cell(), "yes");
    EXPECT_EQ(unlocks(log.Take()), 1);
    Give(kDog);
    EXPECT_EQ(unlocks(log.Take()), 0) << "unlocked once";

    ZVGlobal(g_VAR_achiev)[3][1] = ZVString("");
    Lose(fourth);  // five held, four left
    EXPECT_EQ(cell(), "yes");
}

// The run's queue: script_newally gives the ally its next entry names and moves on by one; past the
// end, or at an entry that names no queued ally (a dog), it gives nothing and logs nothing;
// script_newally_ext gives the ally at a place and still moves the queue by one.
TEST_F(AlliesTest, TheQueueGivesItsNextAlly) {
    ZVRValue queue = play.Var(play.Find(game_objects::overload), "random_allies");
    CallBuiltinKept("ds_list_clear", {queue});
    for (const char* record : {"ally25", "ally05", "ally19"})
        CallBuiltinKept("ds_list_add", {queue, ZVString(Record(record, 0))});
    play.SetGlobal("ally_queue", ZVRValue(0));
    auto next = [&] {
        const std::vector<CInstance*> before = Panels();
        RunScript(vql_Script_script_newally, granter, {});
        play.Step(4);
        CInstance* panel = NewPanel(before);
        return panel ? Text(play.Var(panel, "spell_name")) : std::string();
    };
    EXPECT_EQ(next(), Record("ally25", 0));
    EXPECT_EQ(Global("ally_hiker"), 1);
    EXPECT_EQ(Global("ally_queue"), 1);
    NewLogMessages log(play);
    EXPECT_EQ(next(), "") << "a dog never comes from the queue";
    EXPECT_EQ(Global("ally_queue"), 1);
    play.SetGlobal("ally_queue", ZVRValue(3));
    EXPECT_EQ(next(), "") << "past the end";
    EXPECT_EQ(Global("ally_queue"), 3);
    EXPECT_TRUE(log.Take().empty());

    play.SetGlobal("ally_queue", ZVRValue(1));
    const std::vector<CInstance*> before = Panels();
    RunScript(vql_Script_script_newally_ext, granter, {ZVRValue(2)});
    play.Step(4);
    ASSERT_NE(NewPanel(before), nullptr);
    EXPECT_EQ(Text(play.Var(NewPanel(before), "spell_name")), Record("ally19", 0));
    EXPECT_EQ(Global("ally_queue"), 2) << "one step on, not to the place after";
}

// The announcement's mark by language, by card object and by name; a dog comes at random, each
// of the three over many draws, with no record left over.
TEST_F(AlliesTest, AnnouncementsAndDogs) {
    struct Case {
        int language;
        const char* ouioui;
        const char* byObject;
        const char* byName;
    };
    const Case cases[] = {
        {0, "", "!", "!"}, {1, "", "", ""}, {2, "", "！", "!"}, {3, "", "！", "!"}, {5, " ", "!", " !"}};
    const std::string reiko = Record("ally29", 0);
    for (const Case& c : cases) {
        play.SetGlobal("language", ZVRValue(c.language));
        play.SetGlobal("ouioui", ZVString(c.ouioui));
        NewLogMessages log(play);
        RunScript(vql_Script_newcard_ally_ext, granter, {ZVRValue(85)});
        RunScript(vql_Script_newcard_ally_fromname, granter, {ZVString(reiko)});
        EXPECT_EQ(log.Take(),
                  (std::vector<std::string>{AnnouncedAs(reiko, c.byObject), AnnouncedAs(reiko, c.byName)}))
            << "language " << c.language;
    }
    play.SetGlobal("language", ZVRValue(0));
    std::map<std::string, int> dogs;
    for (int draw = 0; draw < 60; ++draw) {
        const std::vector<CInstance*> before = Panels();
        RunScript(vql_Script_newcard_ally_dog, granter, {});
        CInstance* panel = NewPanel(before);
        ASSERT_NE(panel, nullptr);
        ++dogs[Text(play.Var(panel, "spell_name"))];
        Lose(panel);
    }
    EXPECT_EQ(dogs.size(), 3u);
    for (const char* record : {"ally05", "ally09", "ally12"}) EXPECT_GT(dogs[Record(record, 0)], 5) << record;
    for (int32_t dog : {kDog, kCampDog, kAttackDog}) EXPECT_TRUE(play.Instances(dog).empty());
}

// A student's skill while held, by its roster entry: a stat up or down by 1, the cheaper pharmacy,
// or 1 REASON and 1 STAMINA (gained and logged under the healed backstory as everywhere); a skill
// outside the fourteen only counts. The portrait is its look less 20; the end takes all back.
TEST_F(AlliesTest, AStudentsSkillLastsWhileHeld) {
    ClearParty();
    struct Case {
        std::string skill;
        int backstory;
        std::map<std::string, double> held;
    };
    const std::vector<Case> cases = {
        {"+1 " + Cha(194), 0, {{"strength", 1}}},
        {"-1 " + Cha(195), 0, {{"luck", -1}}},
        {"+1 " + Cha(190), 0, {{"charisma", 1}}},
        {Cha(174), 0, {{"student_cheaperpharmacy", 1}}},
        {Cha(175), 0, {{"sanity", 1}, {"body", 1}}},
        {Cha(175), 6, {{"sanity", 1}, {"body", 1}}},
        {"+2 " + Cha(194), 0, {}},
    };
    const std::string healed = Cha(90);
    for (const Case& c : cases) {
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        SetRoster("student_skill", 3, ZVString(c.skill));
        SetRoster("student_look", 3, ZVRValue(33));
        const std::map<std::string, double> baseline = Globals();
        NewLogMessages log(play);
        CInstance* panel = GivePanel(StudentLabel("D"));
        std::map<std::string, double> held = c.held;
        held["allies"] = 1;
        EXPECT_EQ(Changes(baseline), held) << c.skill;
        EXPECT_EQ(Number(play.Var(panel, "nnn")), 3);
        EXPECT_EQ(Slots(), (std::vector<int>{13, 0, 0, 0, 0})) << c.skill;
        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), healed), c.backstory == 6 ? 2 : 0) << c.skill;
        Lose(panel);
        EXPECT_TRUE(Changes(baseline).empty()) << c.skill;
        EXPECT_EQ(Slots(), (std::vector<int>{0, 0, 0, 0, 0})) << c.skill;
    }
    // A perk's panel, or one whose name is no ally's (far too long, or holding "#", a quote, CR or
    // LF), only meets the achievement check.
    const std::map<std::string, double> baseline = Globals();
    for (const std::string& name :
         {Record("trnsl_upgrade", 5), std::string(10000, 'x'), std::string("two#lines"),
          std::string("a \"quoted\" name"), std::string("cr\rlf\n"), StudentLabel("G")}) {
        CInstance* panel = GivePanel(name);
        EXPECT_TRUE(Changes(baseline).empty()) << name.substr(0, 20);
        Lose(panel);
    }
}

// A student's card reads its roster entry whatever order the students came in: names, pictures,
// texts, temper and damage of entry k for student k.
TEST_F(AlliesTest, AStudentsCardReadsItsRosterEntry) {
    for (int k = 0; k < 6; ++k) {
        CInstance* card = CreateInstance(play, 500, 500, kStudentA + k);
        auto entry = [&](const char* list) {
            return CallBuiltinKept("ds_list_find_value",
                                   {play.Var(play.Find(game_objects::overload), list), k});
        };
        EXPECT_EQ(Text(play.Var(card, "spell_name")), Text(entry("student_realname"))) << k;
        EXPECT_EQ(Text(play.Var(card, "name")), Text(entry("student_realname"))) << k;
        EXPECT_EQ(Number(play.Var(card, "spell_image")), Number(entry("student_look"))) << k;
        EXPECT_EQ(Number(play.Var(card, "numer_ext")), Number(entry("student_look"))) << k;
        EXPECT_EQ(Number(play.Var(card, "back")), Number(entry("student_background"))) << k;
        EXPECT_EQ(Number(play.Var(card, "damage")), Number(entry("student_damage"))) << k;
        EXPECT_EQ(Text(play.Var(card, "atr2")), Text(entry("student_brave"))) << k;
        EXPECT_EQ(Text(play.Var(card, "spell_flavora")),
                  "[" + Text(entry("student_realname")) + "]\r\n\r\n\r\n" + Text(entry("student_skill")))
            << k;
        EXPECT_EQ(Text(play.Var(card, "spell_flavorb")), "[" + Text(entry("student_name")) + "]") << k;
        EXPECT_EQ(Number(play.Var(card, "numer")), 13);
        EXPECT_EQ(Number(play.Var(card, "chibi")), 8);
        EXPECT_EQ(Text(play.Var(card, "deck")), "QUELLMOOR - BASE GAME");
        EXPECT_EQ(Text(play.Var(card, "asset")), "follower");
        Lose(card);
    }
}

// The named allies' cards: the record's texts, the temper (only 19 and 20 are cowards), the race
// (the dogs), the damage; Kana's picture follows her eyes and her card is important.
TEST_F(AlliesTest, ANamedAllysCard) {
    struct Case {
        int32_t object;
        const char* record;
        const char* temper;
        const char* race;
        double damage;
    };
    const Case cases[] = {{kJunko, "ally01", "BRAVE", "human", 2},
                          {kAttackDog, "ally12", "BRAVE", "dog", 1},
                          {528, "ally19", "COWARD", "human", 1},
                          {529, "ally20", "COWARD", "human", 3},
                          {kHiker, "ally25", "BRAVE", "human", 3}};
    for (const Case& c : cases) {
        CInstance* card = CreateInstance(play, 500, 500, c.object);
        EXPECT_EQ(Text(play.Var(card, "spell_name")), Record(c.record, 0));
        EXPECT_EQ(Text(play.Var(card, "spell_flavor2")), Record(c.record, 2));
        EXPECT_EQ(Text(play.Var(card, "atr2")), c.temper) << c.record;
        EXPECT_EQ(Text(play.Var(card, "race")), c.race) << c.record;
        EXPECT_EQ(Number(play.Var(card, "damage")), c.damage) << c.record;
        EXPECT_EQ(Number(play.Var(card, "numer_ext")), Number(play.Var(card, "spell_image")));
        EXPECT_FALSE(ZVBool(play.Var(card, "important")));
        Lose(card);
    }
    for (const auto& [eyes, picture] : std::vector<std::pair<int, int>>{{0, 55}, {1, 56}, {2, 55}}) {
        play.SetGlobal("kana_eyes", ZVRValue(eyes));
        CInstance* kana = CreateInstance(play, 500, 500, kKana);
        EXPECT_EQ(Number(play.Var(kana, "spell_image")), picture) << eyes;
        EXPECT_EQ(Number(play.Var(kana, "numer_ext")), picture) << eyes;
        EXPECT_TRUE(ZVBool(play.Var(kana, "important")));
        Lose(kana);
    }
}

// Losing an ally: the splatter and 3 REASON; of two losable allies only the first panel met goes
// (its end run), perks and allies off the list stay; a student can go; with none losable nothing
// else happens.
TEST_F(AlliesTest, LosingAnAlly) {
    ClearParty();
    CInstance* perk = GivePanel(Record("trnsl_upgrade", 5));
    CInstance* hiroyuki = Give(kHiroyuki);
    CInstance* kazumi = Give(kKazumi);
    CInstance* junko = Give(kJunko);
    ASSERT_EQ(Global("allies"), 3);
    RunScript(vql_Script_ally_kill, granter, {});
    EXPECT_EQ(Global("sanity"), 5);
    EXPECT_FALSE(play.Instances(kBloodSplat).empty());
    EXPECT_EQ(Number(play.Var(granter, "target")), 0);
    play.Step();
    EXPECT_EQ(Global("allies"), 2);
    EXPECT_TRUE(Alive(perk));
    EXPECT_TRUE(Alive(hiroyuki));
    EXPECT_NE(Alive(kazumi), Alive(junko)) << "exactly one of the two goes";
    RunScript(vql_Script_ally_kill, granter, {});
    play.Step();
    EXPECT_EQ(Global("allies"), 1);
    EXPECT_EQ(Global("ally_kazumi") + Global("ally_junko"), 0);

    RunScript(vql_Script_ally_kill, granter, {});
    play.Step();
    EXPECT_EQ(Global("sanity"), -1);
    EXPECT_EQ(Number(play.Var(granter, "target")), 1) << "Hiroyuki is never lost";
    EXPECT_TRUE(Alive(hiroyuki));

    CInstance* student = GivePanel(StudentLabel("F"));
    RunScript(vql_Script_ally_kill, granter, {});
    play.Step();
    EXPECT_FALSE(Alive(student));
}

// The open card as the player opens it (a press on its panel): outside combat a follower offers
// "talk" and "letgo" ("kill" under the paranoia), Kana never the last two; "talk" shows a bubble
// with the ally's portrait and a line that starts with the ally's name.
class AllyCardTest : public AlliesTest {};

TEST_F(AllyCardTest, TheOpenCardsButtonsAndTalk) {
    ClearParty();
    auto open = [&](CInstance* panel, int32_t object) -> CInstance* {
        play.SetVar(RunScreen(), "tab", ZVString("ALLIES AND PERKS"));
        play.Step(2);
        PressAt(Number(play.Var(panel, "x")) + 8, Number(play.Var(panel, "y")) + 6);
        if (!WaitFor([&] { return !play.Instances(object).empty(); }, "the card opens")) return nullptr;
        play.Step(2);
        return play.Instances(object).front();
    };
    CInstance* junko = open(Give(kJunko), kJunko);
    ASSERT_NE(junko, nullptr);
    EXPECT_EQ(Number(play.Var(junko, "x")), 16);
    EXPECT_TRUE(Button("talk").has_value());
    EXPECT_TRUE(Button("letgo").has_value());
    EXPECT_FALSE(Button("kill").has_value());
    ASSERT_TRUE(PressButton("talk"));
    ASSERT_TRUE(WaitFor([&] { return !play.Instances(kBubble).empty(); }, "the bubble"));
    CInstance* bubble = play.Instances(kBubble).front();
    EXPECT_EQ(Number(play.Var(bubble, "image")), Number(play.Var(junko, "numer_ext")));
    EXPECT_EQ(Text(play.Var(bubble, "text")).rfind(Record("ally01", 0) + " ", 0), 0u);
    PressAt(256, 150);
    play.Step(2);
    EXPECT_TRUE(play.Instances(kBubble).empty()) << "a press anywhere closes the bubble";

    play.SetGlobal("status_paranoia", ZVRValue(1));
    play.Step(2);
    EXPECT_TRUE(Button("kill").has_value());
    EXPECT_FALSE(Button("letgo").has_value());
    play.SetGlobal("status_paranoia", ZVRValue(0));

    play.SetGlobal("kana_eyes", ZVRValue(0));
    CInstance* kana = open(Give(kKana), kKana);
    ASSERT_NE(kana, nullptr);
    EXPECT_TRUE(play.Instances(kJunko).empty()) << "another panel closes the open card";
    EXPECT_TRUE(Button("talk").has_value());
    EXPECT_FALSE(Button("letgo").has_value());
    EXPECT_FALSE(Button("kill").has_value());
}

// Ally 22's paid service from its open card: at 2 funds it costs both, closes the card, lowers doom
// by 0 to 3 and logs the amount; at 1 it shows the curtain and costs nothing.
TEST_F(AllyCardTest, Ally22sService) {
    ClearParty();
    CInstance* panel = Give(kRyuichi);
    ASSERT_NE(panel, nullptr);
    const std::string line =
        Text(RunScript(vql_Script_scrScript, granter, {ZVRValue(706), play.Global("LOC_small")}));
    for (double funds : {1.0, 2.0}) {
        play.SetGlobal("funds", ZVRValue(funds));
        play.SetGlobal("doom", ZVRValue(5));
        RunScript(vql_Script_statperk_show, panel, {});
        play.Step(2);
        ASSERT_FALSE(play.Instances(kRyuichi).empty());
        NewLogMessages log(play);
        ASSERT_TRUE(PressButton("use")) << funds;
        play.Step(2);
        EXPECT_FALSE(play.Instances(kCurtainEvent).empty());
        const std::vector<std::string> lines = log.Take();
        if (funds == 1) {
            EXPECT_EQ(Global("funds"), 1);
            EXPECT_EQ(Global("doom"), 5);
            EXPECT_TRUE(lines.empty());
            EXPECT_FALSE(play.Instances(kRyuichi).empty()) << "the card stays open";
            for (CInstance* card : play.Instances(kRyuichi)) Lose(card);
        } else {
            EXPECT_EQ(Global("funds"), 0);
            const double n = 5 - Global("doom");
            EXPECT_TRUE(n >= 0 && n <= 3) << n;
            EXPECT_EQ(lines,
                      std::vector<std::string>{line + " (-" + std::to_string(static_cast<int>(n)) + ")"});
            EXPECT_TRUE(play.Instances(kRyuichi).empty());
        }
    }
}

// A held perk's or ally's card opened from its panel, as the player opens it: the cards without a
// face of their own wear the face of the family's first card (the first perk's "hide", the ally
// face's "talk", the student face's), fade in by the status card's Step, and a perk's "hide"
// closes it (a press on the button as the card's place moves it; its gamepad target stays put).
TEST_F(AllyCardTest, EveryHeldCardDrawsAndFadesInThroughItsFamily) {
    ClearParty();
    auto perk = [&](int n) { return Text(play.Var(play.Find(game_objects::_transl), "trnsl_upgrade")[n]); };
    struct Case {
        std::string panel;
        int32_t object;
        const char* button;
    };
    const Case cases[] = {
        {perk(1), 774, "hide"},  // the face's own card
        {perk(2), 775, "hide"},
        {perk(69), 32, "hide"},
        {Record("ally01", 0), kJunko, "talk"},  // the ally face's own card
        {Record("ally02", 0), kKazumi, "talk"},
        {Record("ally20", 0), 529, "talk"},
        {Record("ally25", 0), kHiker, "talk"},
        {StudentLabel("A"), kStudentA, "talk"},
        {StudentLabel("E"), kStudentA + 4, "talk"},
    };
    for (const Case& c : cases) {
        CInstance* panel = GivePanel(c.panel);
        play.SetVar(RunScreen(), "tab", ZVString("ALLIES AND PERKS"));
        play.Step(2);
        PressAt(Number(play.Var(panel, "x")) + 8, Number(play.Var(panel, "y")) + 6);
        ASSERT_TRUE(WaitFor([&] { return !play.Instances(c.object).empty(); }, "the card opens")) << c.panel;
        std::vector<CInstance*> cards = play.Instances(c.object);
        ASSERT_EQ(cards.size(), 1u) << c.panel;
        const double fade = Number(play.Var(cards.front(), "fade"));
        play.Step(3);
        EXPECT_EQ(Number(play.Var(cards.front(), "fade")), fade + 3) << c.panel;
        EXPECT_TRUE(Button(c.button).has_value()) << c.panel;
        if (std::string(c.button) == "hide") {
            // The press is tested on the card's own place, the button's target stays at the corner.
            PressAt(Number(play.Var(cards.front(), "x")) + 399, Number(play.Var(cards.front(), "y")) + 170);
            play.Step(2);
            EXPECT_TRUE(play.Instances(c.object).empty()) << c.panel << " stays open";
        }
        for (CInstance* card : play.Instances(c.object)) Lose(card);
        Remove(panel);
        play.Step(2);
    }
}

// The talk's lines by race, place and temper: a dog makes a dog noise even in a forest event; a
// human says a line of the event's deck, or a line for anywhere outside the four decks and outside
// events; in combat the temper chooses (a dog is brave there); an unknown race or temper says
// nothing.
TEST_F(AlliesTest, WhatAnAllySays) {
    const ZVRValue lines = play.Var(play.Find(game_objects::_transl), "trnsl_ally");
    struct Case {
        int32_t object;
        const char* place;  // the open event's deck tag, "" for no event
        bool combat;
        const char* race;  // "" keeps the card's own
        const char* temper;
        int first, last;  // the elements the line may be
    };
    const Case cases[] = {
        {kDog, "forest", false, "", "", 2, 4},     {kJunko, "forest", false, "", "", 5, 7},
        {kJunko, "village", false, "", "", 8, 10}, {kJunko, "hospital", false, "", "", 11, 13},
        {kJunko, "city", false, "", "", 14, 15},   {kJunko, "school", false, "", "", 16, 20},
        {kJunko, "", false, "", "", 16, 20},       {528, "", true, "", "", 0, 0},
        {kJunko, "", true, "", "", 1, 1},          {kDog, "", true, "", "", 1, 1},
        {kJunko, "", false, "cat", "", -1, -1},    {kJunko, "", true, "", "CALM", -1, -1},
    };
    for (const Case& c : cases) {
        CInstance* event = nullptr;
        if (*c.place) {
            event = CreateInstance(play, 0, 0, kEventCard);
            play.SetVar(event, "event_location", ZVString(c.place));
        }
        CInstance* card = CreateInstance(play, 16, 16, c.object);
        if (*c.race) play.SetVar(card, "race", ZVString(c.race));
        if (*c.temper) play.SetVar(card, "atr2", ZVString(c.temper));
        std::set<int> said;
        for (int talk = 0; talk < 40; ++talk) {
            RunScript(c.combat ? vql_Script_generic_talk_combat : vql_Script_generic_talk, card, {});
            CInstance* bubble = play.Instances(kBubble).back();
            const std::string text = Text(play.Var(bubble, "text"));
            const std::string name = Text(play.Var(card, "name")) + " ";
            int element = -1;
            for (int k = 0; k < 21; ++k)
                if (text == name + Text(lines[k])) element = k;
            said.insert(element);
            Remove(bubble);
        }
        EXPECT_EQ(*said.begin(), c.first) << c.object << " " << c.place;
        EXPECT_EQ(*said.rbegin(), c.last) << c.object << " " << c.place;
        EXPECT_EQ(static_cast<int>(said.size()), c.last - c.first + 1) << "every line of the group comes";
        Remove(card);
        if (event) Remove(event);
        play.Step();
    }
}

// The bubble: nothing typed for 30 steps, then two characters a step up to the whole line (one past
// for an odd length), the portrait sliding in from -32 to 0; a press closes it at any time.
TEST_F(AlliesTest, TheTalkBubble) {
    CInstance* bubble = CreateInstance(play, 0, 100, kBubble);
    play.SetVar(bubble, "text", ZVString("Hello"));
    play.SetVar(bubble, "image", ZVRValue(4));
    EXPECT_EQ(Number(play.Var(bubble, "xx")), -32);
    play.Step(29);
    EXPECT_EQ(Number(play.Var(bubble, "trigger")), 0);
    EXPECT_EQ(Number(play.Var(bubble, "characters")), 0);
    EXPECT_EQ(Number(play.Var(bubble, "xx")), 0) << "the portrait stops at 0";
    std::vector<int> typed;
    for (int step = 0; step < 5; ++step) {
        play.Step();
        typed.push_back(ZVInt(play.Var(bubble, "characters")));
    }
    EXPECT_EQ(Number(play.Var(bubble, "trigger")), 1);
    EXPECT_EQ(typed, (std::vector<int>{2, 4, 6, 6, 6})) << "the alarm's step types the first two";
    EXPECT_EQ(Number(play.Var(bubble, "length")), 5);
    PressAt(10, 10);
    play.Step();
    EXPECT_TRUE(play.Instances(kBubble).empty());

    CInstance* early = CreateInstance(play, 0, 100, kBubble);
    play.SetVar(early, "image", ZVRValue(4));
    play.Step(3);
    PressAt(400, 20);
    play.Step();
    EXPECT_TRUE(play.Instances(kBubble).empty()) << "closed while it opens";

    CInstance* silent = CreateInstance(play, 0, 100, kBubble);
    play.SetVar(silent, "image", ZVRValue(4));
    play.Step(35);
    EXPECT_EQ(Number(play.Var(silent, "length")), 0) << "a talk that set no line shows none";
    EXPECT_EQ(Number(play.Var(silent, "characters")), 0);
}

// A follower's sacrifice: under the ritual one stat up by 1, then stamina 2 up under the hunger or
// reason 2 down; a pop-up for each; the card and its panel go.
TEST_F(AlliesTest, AFollowersSacrifice) {
    struct Case {
        int ritual, hunger;
        double stats, body, sanity;
        size_t popups;
    };
    const Case cases[] = {{1, 1, 1, 2, 0, 2}, {1, 0, 1, 0, -2, 2}, {0, 0, 0, 0, -2, 1}};
    for (const Case& c : cases) {
        play.SetGlobal("ritual_knpha", ZVRValue(c.ritual));
        play.SetGlobal("status_hunger", ZVRValue(c.hunger));
        CInstance* panel = Give(kJunko);
        ASSERT_NE(panel, nullptr);
        CInstance* card = CreateInstance(play, 16, 16, kJunko);
        play.SetGlobal("item_taken", ZVRValue(panel->InstanceId()));
        const std::map<std::string, double> baseline = Globals();
        double stats = 0;
        for (const char* stat : {"strength", "dexterity", "charisma", "knowledge", "perception"})
            stats += Global(stat);
        NewLogMessages log(play);
        RunScript(vql_Script_follower_backstab, card, {});
        double after = 0;
        for (const char* stat : {"strength", "dexterity", "charisma", "knowledge", "perception"})
            after += Global(stat);
        EXPECT_EQ(after - stats, c.stats);
        EXPECT_EQ(Global("body") - baseline.at("body"), c.body);
        EXPECT_EQ(Global("sanity") - baseline.at("sanity"), c.sanity);
        EXPECT_EQ(log.Take().size(), c.popups);
        play.Step();
        EXPECT_FALSE(Alive(card));
        EXPECT_FALSE(Alive(panel));
        EXPECT_EQ(Global("ally_junko"), 0);
    }
}
