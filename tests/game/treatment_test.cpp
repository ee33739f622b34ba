// Treatment as a player meets it in a started run: the hospital's doctor page (2 doom each entry,
// one free painkiller a run), the school nurse (her doom first, then each listed status removed with
// a log line), and the treatment result cards' discards.
#include <algorithm>
#include <string>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "game/treatment/treatment.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr int32_t kStatusPanel = 220;

std::string Transl(const SZVVar& array, int entry) {
    return ZVText(ZVRValue(ZVAt(game_objects::_transl, array)[entry]));
}

class TreatmentTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Investigator 1, old god 4: no start grant, no gaze.
        ASSERT_TRUE(StartRun(7, 1, 4));
        // A mystery under way on its map card, where the town's places open from.
        ASSERT_NE(OpenMap(), nullptr);
        ASSERT_TRUE(
            WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain"));
        play.SetGlobal("doom", ZVRValue(10));
        play.SetGlobal("townstatus_plague", ZVRValue(0));
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // A card opened by its index, as the map's actions make it (the map card closing for it); its
    // curtain closed.
    CInstance* Open(int32_t card) {
        for (CInstance* map : play.Instances(game_objects::o_card_map)) Destroy(map);
        CInstance* opened = CreateInstance(play, 0, 0, card);
        for (CInstance* curtain : play.Instances(game_objects::o_curtain_big)) Destroy(curtain);
        play.Step();
        return opened;
    }
    void Leave(int32_t card) {
        for (CInstance* open : play.Instances(card)) Destroy(open);
        for (int32_t curtain : {game_objects::o_curtain_big, game_objects::o_curtain_event})
            for (CInstance* shown : play.Instances(curtain)) Destroy(shown);
    }
    // A held status, as a grant gives one: its panel named by the status card.
    CInstance* Hold(int32_t statusCard) {
        const std::vector<CInstance*> before = play.Instances(kStatusPanel);
        RunScript(vql_Script_newcard_status, play.Find(game_objects::overload), {ZVRValue(statusCard)});
        for (CInstance* panel : play.Instances(kStatusPanel))
            if (std::find(before.begin(), before.end(), panel) == before.end()) return panel;
        return nullptr;
    }
    double Global(const char* name) const { return Number(play.Global(name)); }
    size_t ItemRows() const { return play.Instances(game_objects::o_item_small).size(); }
};

// Every entry to the doctor page costs 2 doom, in each visit; the doctor's exit closes the card.
TEST_F(TreatmentTest, EachEntryToTheDoctorCostsTwoDoom) {
    for (int visit = 0; visit < 2; ++visit) {
        CInstance* hospital = Open(game_objects::card_action_treatment);
        ASSERT_NE(hospital, nullptr);
        EXPECT_EQ(Global("doom"), 10 + 2 * visit) << "opening the hospital costs nothing";
        ASSERT_TRUE(PressButton("doctor"));
        EXPECT_EQ(Number(play.Var(hospital, "location")), 1);
        EXPECT_EQ(Global("doom"), 12 + 2 * visit);
        EXPECT_EQ(Text(play.Var(play.Find(game_objects::o_newgod), "tab")), "STATUS");
        ASSERT_TRUE(PressButton("exit"));
        ASSERT_TRUE(WaitFor([&] { return !play.Holds(hospital); }, "the hospital closed"));
        Leave(game_objects::card_action_treatment);
    }
}

// The painkiller is given once per run: the first press gives the item with its line, every later
// press, in the same visit or a later one, only logs that it was taken.
TEST_F(TreatmentTest, ThePainkillerIsGivenOncePerRun) {
    const std::string given = Transl(g_VAR_trnsl_add_treatment, 13);
    const std::string taken = Transl(g_VAR_trnsl_add_treatment, 14);
    const size_t rows = ItemRows();
    for (int visit = 0; visit < 2; ++visit) {
        Open(game_objects::card_action_treatment);
        ASSERT_TRUE(PressButton("doctor"));
        for (int press = 0; press < 2; ++press) {
            NewLogMessages log(play);
            ASSERT_TRUE(PressButton("painkiller"));
            const std::vector<std::string> lines = log.Take();
            const bool first = visit == 0 && press == 0;
            EXPECT_NE(std::find(lines.begin(), lines.end(), first ? given : taken), lines.end())
                << "visit " << visit << " press " << press;
            EXPECT_EQ(ItemRows(), rows + 1);
        }
        Leave(game_objects::card_action_treatment);
    }
    EXPECT_EQ(Number(play.GlobalAt("additional_action", 0, 0)), 1);
}

// The nurse charges her 3 doom, then removes every held status of her list (all sixteen, two of a
// kind both), one log line each; statuses outside the list stay. A visit that removes nothing costs
// the same.
TEST_F(TreatmentTest, TheNurseChargesHerDoomThenRemovesHerStatuses) {
    // Every status of her list, the hangover twice.
    using namespace card_objects;
    const std::vector<int32_t> listed = {
        stat_021_bloated,      stat_001_hangover,      stat_002_concussion, stat_008_badlybleeding,
        stat_010_leeches,      stat_011_frostbite,     stat_012_bite,       stat_015_slitmouth,
        stat_032_brokenjaw,    stat_024_brokennose,    stat_019_tinycuts,   stat_052_dislocatedshoulder,
        stat_040_swollenjoint, stat_014_coughingblood, stat_022_burn,       stat_023_fracturedribs,
        stat_001_hangover};
    std::vector<CInstance*> removed;
    for (int32_t status : listed) removed.push_back(Hold(status));
    CInstance* kept = Hold(card_objects::treat_003_badlybruised);
    for (CInstance* panel : removed) ASSERT_NE(panel, nullptr);
    ASSERT_NE(kept, nullptr);
    std::vector<std::string> names;
    for (CInstance* panel : removed) names.push_back(Text(play.Var(panel, "spell_name")));
    const std::string prefix = Transl(g_VAR_trnsl_add_nurse, 0) + " ";
    NewLogMessages log(play);
    CInstance* nurse = Open(treatment::kSchoolNurse);
    ASSERT_NE(nurse, nullptr);
    EXPECT_EQ(Global("doom"), 13);
    for (CInstance* panel : removed) EXPECT_FALSE(play.Holds(panel));
    EXPECT_TRUE(play.Holds(kept)) << "a status outside the list stays";
    std::vector<std::string> lines;
    for (const std::string& line : log.Take())
        if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    std::sort(lines.begin(), lines.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(lines, names) << "one line per removed status";
    ASSERT_TRUE(PressButton("exit"));
    ASSERT_TRUE(WaitFor([&] { return !play.Holds(nurse); }, "the nurse's card closed"));
    Leave(treatment::kSchoolNurse);
    Open(treatment::kSchoolNurse);
    EXPECT_EQ(Global("doom"), 16) << "nothing to remove, the same doom";
    EXPECT_TRUE(play.Holds(kept));
}

// The treatment discard of the discharge summary and the stable condition removes the held status;
// the summary gives 20 experience, the stable condition nothing.
TEST_F(TreatmentTest, DiscardingADischargeSummaryGivesTwentyExperience) {
    for (auto [card, experience] : {std::pair{card_objects::treat_005_dischargesummary, 20.0},
                                    std::pair{card_objects::treat_001_stablecondition, 0.0}}) {
        CInstance* panel = Hold(card);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text(play.Var(panel, "spell_name")),
                  Transl(g_VAR_trnsl_treatment, card == card_objects::treat_005_dischargesummary ? 5 : 1));
        play.SetGlobal("experience", ZVRValue(7));
        play.SetGlobal("item_taken", ZVRValue(panel->InstanceId()));
        CInstance* shown = CreateInstance(play, 16, 16, card);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(PressButton("discard")) << card;
        EXPECT_FALSE(play.Holds(shown));
        EXPECT_FALSE(play.Holds(panel)) << "the held status ends";
        EXPECT_EQ(Global("experience"), 7 + experience) << card;
    }
}

// The hospital's pages and the nurse's card reach their exits with no script error: the reception
// through the corridor, the morgue, the elevator and back, then the doctor's exit.
TEST_F(TreatmentTest, TheHospitalsPagesLeadToItsExit) {
    CInstance* hospital = Open(game_objects::card_action_treatment);
    const struct {
        const char* button;
        double page;
    } walk[] = {{"corridor", 2}, {"morgue", 2},    {"elevator", 3}, {"patient", 3},
                {"elevator", 2}, {"reception", 0}, {"doctor", 1}};
    for (const auto& step : walk) {
        ASSERT_TRUE(PressButton(step.button)) << step.button;
        EXPECT_EQ(Number(play.Var(hospital, "location")), step.page) << step.button;
        for (CInstance* curtain : play.Instances(game_objects::o_curtain_event)) Destroy(curtain);
    }
    EXPECT_EQ(Text(play.Var(hospital, "text")), Transl(g_VAR_trnsl_add_treatment, 7))
        << "the body text carries over from the corridor";
    ASSERT_TRUE(PressButton("exit"));
    ASSERT_TRUE(WaitFor([&] { return !play.Holds(hospital); }, "the hospital closed"));
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}
}  // namespace
