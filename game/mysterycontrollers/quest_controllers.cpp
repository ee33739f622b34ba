// The creation sequence of the story mysteries' controllers: the Create that sets a mystery up
// from its row of quest_controllers.tsv (start, length, music, intro pages, gossip, step table,
// side quest and prize, solution, progress picture, short name, the mystery's own place), with
// the steps some controllers add; and the helpers the hand-written controllers share.
#include <array>
#include <utility>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_solution("solution");
ZVLiteral L_my_timeline_colon_sp("my timeline: ");

constexpr int kPages = 4;
// The run option that draws each mystery's timeline at random.
constexpr int kRandomTimeline = 99;

// The step-table scripts the rows name.
const std::array<std::pair<const SZVVar*, PFUNC_ZVC_SCRIPT>, 13> kStepTables = {{
    {&g_VAR_scenario_01_janitor, vql_Script_scenario_01_janitor},
    {&g_VAR_scenario_02_forest, vql_Script_scenario_02_forest},
    {&g_VAR_scenario_03_abnormal, vql_Script_scenario_03_abnormal},
    {&g_VAR_scenario_04_coma, vql_Script_scenario_04_coma},
    {&g_VAR_scenario_05_household, vql_Script_scenario_05_household},
    {&g_VAR_scenario_06_sailor, vql_Script_scenario_06_sailor},
    {&g_VAR_scenario_08_hospital, vql_Script_scenario_08_hospital},
    {&g_VAR_scenario_09_crimson, vql_Script_scenario_09_crimson},
    {&g_VAR_scenario_12_eels, vql_Script_scenario_12_eels},
    {&g_VAR_scenario_13_seaside, vql_Script_scenario_13_seaside},
    {&g_VAR_scenario_15_ramen, vql_Script_scenario_15_ramen},
    {&g_VAR_scenario_19_botany, vql_Script_scenario_19_botany},
    {&g_VAR_scenario_20_bulletin, vql_Script_scenario_20_bulletin},
}};

PFUNC_ZVC_SCRIPT StepTable(const SZVVar& record) {
    for (const auto& [name, script] : kStepTables)
        if (name == &record) return script;
    return nullptr;
}

// The points of the sequence where a controller's own steps run.
enum class Stage { kAfterMusic, kAfterStepTable, kReward, kLast };

using OwnSteps = void (*)(ZVObjectBase* self, ZVObjectBase* other, const QuestRow& row);

// The travel grid of mysteries 2, 5 and 19: rows 1 to 3, columns 1 to `columns`, all open.
void OpenGrid(int columns) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= columns; ++c) GVAR(mystery_map)[r][c] = true;
}

//> for (var r = 1; r <= 3; r++) for (var c = 1; c <= 4; c++) global.mystery_map[r][c] = true;
void ForestGrid(ZVObjectBase*, ZVObjectBase*, const QuestRow&) {
    OpenGrid(4);
}

//> for (var r = 1; r <= 3; r++) for (var c = 1; c <= 3; c++) global.mystery_map[r][c] = true;
void HouseholdGrid(ZVObjectBase*, ZVObjectBase*, const QuestRow&) {
    OpenGrid(3);
}

// Mystery 6's prize follows the timeline the start drew.
void SailorPrize(ZVObjectBase* self, ZVObjectBase* other, const QuestRow& row) {
    if (GVAR(my_timeline) == 0) CALL(sidequest_reward, row.sidequest[2], row.prizetype, row.prize);
    if (GVAR(my_timeline) == 1) CALL(sidequest_reward, row.sidequest[3], L_item, card_objects::itm_089_torch);
}

void HospitalTriggers(ZVObjectBase*, ZVObjectBase*, const QuestRow&) {
    GVAR(mystery_trigger)[0] = 0;
    GVAR(mystery_trigger)[1] = L_mystery08;
    GVAR(mystery_trigger)[2] = 0;
    GVAR(mystery_trigger)[3] = false;
}

// Mystery 8 starts on its first step's count.
void HospitalStart(ZVObjectBase*, ZVObjectBase*, const QuestRow&) {
    GVAR(mystery_trigger)[0] += 1;
}

// Kana joins at every start of mystery 12.
void EelAlly(ZVObjectBase* self, ZVObjectBase* other, const QuestRow&) {
    constexpr int32_t fol_024_kana = 532;
    CALL(newcard_ally_ext, fol_024_kana);
}

void BotanyGrid(ZVObjectBase*, ZVObjectBase*, const QuestRow&) {
    GVAR(mystery_trigger)[0] = 8;
    GVAR(mystery_trigger)[1] = 0;
    OpenGrid(3);
}

struct OwnStep {
    int number;
    Stage stage;
    OwnSteps steps;
};
constexpr OwnStep kOwnSteps[] = {
    {2, Stage::kAfterStepTable, ForestGrid},  {5, Stage::kAfterStepTable, HouseholdGrid},
    {6, Stage::kReward, SailorPrize},         {8, Stage::kAfterMusic, HospitalTriggers},
    {8, Stage::kLast, HospitalStart},         {12, Stage::kLast, EelAlly},
    {19, Stage::kAfterStepTable, BotanyGrid},
};

// Runs the controller's own steps of `stage`; false when it has none there.
bool Own(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, Stage stage, const QuestRow& row) {
    bool ran = false;
    for (const auto& own : kOwnSteps)
        if (own.stage == stage && number == own.number) {
            own.steps(self, other, row);
            ran = true;
        }
    return ran;
}
}  // namespace

ZVRValue QuestText::operator[](int k) const {
    if (m_record == nullptr) return ZVRValue(L_empty);
    return ZVRValue(ZVAt(game_objects::_transl, *m_record)[k]);
}

namespace quest {
void OnyxMedallion(ZVObjectBase* self, ZVObjectBase* other) {
    if (!(GVAR(item_onyxmedallion) > 0)) return;
    CALL(newcard_random, L_curse);
    CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_onyxmedallion)[3]);
    GVAR(free_curse) += 1;
    CALL(newcard_random, L_curse);
}

void DrawTimeline(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(timeline) == kRandomTimeline)
        GVAR(my_timeline) = ZVChoose(0, 1);
    else
        GVAR(my_timeline) = GVAR(timeline);
    ZVVQL_show_debug_message(L_my_timeline_colon_sp + FUNC(string, GVAR(my_timeline)));
}

void SpecialPlace(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, const ZVRValue& deck,
                  const ZVRValue& marker, const ZVRValue& picture) {
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_special_location)[0] = name;
    ZVAt(run, g_VAR_special_location)[1] = deck;
    ZVAt(run, g_VAR_special_location)[2] = marker;
    ZVAt(run, g_VAR_special_location)[3] = L_hash + FUNC(string, ZVAt(run, g_VAR_special_location)[0]);
    ZVAt(run, g_VAR_special_location)[4] = picture;
}

void Solution(ZVObjectBase* self, ZVObjectBase*, const ZVRValue& place, const ZVRValue& card,
              const ZVRValue& progress) {
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_quest_solution_place) = place;
    ZVAt(run, g_VAR_quest_solution_card) = card;
    ZVAt(run, g_VAR_quest_progress_image) = progress;
    ZVAt(run, g_VAR_quest_short_name) = VAR(quest_name);
}
}  // namespace quest

void QuestCreate(ZVObjectBase* self, ZVObjectBase* other, const QuestRow& row) {
    const int32_t run = game_objects::overload;
    //> mystery_init_ext(number, name[0], image, "grevo");
    //> mystery_length(steps, key);
    //> mystery_soundtrack(music, combat);
    CALL(mystery_init_ext, row.number, row.name[0], row.image, L_grevo);
    CALL(mystery_length, row.steps, row.key);
    CALL(mystery_soundtrack, row.music, row.combat);
    Own(self, other, row.number, Stage::kAfterMusic, row);
    //> mystery_text(p, page<p>, intro[p]);  (each page p of the row)
    const std::array<const ZVRValue*, kPages> pages = {&row.page0, &row.page1, &row.page2, &row.page3};
    for (int p = 0; p < kPages; ++p)
        if (*pages[static_cast<size_t>(p)] >= 0)
            CALL(mystery_text, p, *pages[static_cast<size_t>(p)], row.intro[p]);
    //> global.gossip_mystery = gossip[0];  (when the row has one)
    //> global.mystery_name = name[0];  (when the row is named)
    if (row.gossip) GVAR(gossip_mystery) = row.gossip[0];
    if (ZVBool(row.named)) GVAR(mystery_name) = row.name[0];
    //> <steptable>();
    ZVCall(self, other, StepTable(row.steptable));
    Own(self, other, row.number, Stage::kAfterStepTable, row);
    //> sidequest_init(sidequest[0], type, target, goal, sidequest[1]);
    //> sidequest_reward(sidequest[2], prizetype, prize);
    CALL(sidequest_init, row.sidequest[0], row.type, row.target, row.goal, row.sidequest[1]);
    if (!Own(self, other, row.number, Stage::kReward, row))
        CALL(sidequest_reward, row.sidequest[2], row.prizetype, row.prize);
    //> overload.quest_solution_place = location[at];
    //> overload.quest_solution_card = solution;  or, with a card for each timeline:
    //> if (global.my_timeline == 0) overload.quest_solution_card = solution;
    //> if (global.my_timeline == 1) overload.quest_solution_card = halloween;
    //> overload.quest_progress_image = progress;
    //> overload.quest_short_name = quest_name;
    const ZVRValue where = row.location[ZVInt(row.at)];
    ZVAt(run, g_VAR_quest_solution_place) = where;
    if (row.halloween == 0) {
        ZVAt(run, g_VAR_quest_solution_card) = row.solution;
    } else {
        if (GVAR(my_timeline) == 0) ZVAt(run, g_VAR_quest_solution_card) = row.solution;
        if (GVAR(my_timeline) == 1) ZVAt(run, g_VAR_quest_solution_card) = row.halloween;
    }
    ZVAt(run, g_VAR_quest_progress_image) = row.progress;
    ZVAt(run, g_VAR_quest_short_name) = VAR(quest_name);
    //> overload.special_location[0..4] = <the place>;  ("kept": entries 1 and 2 only)
    if (row.place == L_solution)
        quest::SpecialPlace(self, other, where, row.special, row.marker, row.picture);
    else if (row.place == L_none)
        quest::SpecialPlace(self, other, ZVRValue(L_empty), row.special, row.marker, row.picture);
    else {
        ZVAt(run, g_VAR_special_location)[1] = row.special;
        ZVAt(run, g_VAR_special_location)[2] = row.marker;
    }
    Own(self, other, row.number, Stage::kLast, row);
}
