// Every gamepad target a screen leaves stands inside the room and over the rectangle its press test
// reads, so that a gamepad player reaches every button a mouse player does. The screens are swept
// as a player meets them, journey by journey: the title menu's tabs, the run's start, the run
// screen's tabs and its
// level-up prompt and card, the way home, the board, a mystery's map with an event card and a
// fight, the lighthouse, the vigil of mystery 18, old god 10's parasite card and the end of a run.
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/tables/card_objects.gen.h"
#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "tests/game/button_targets.h"
#include "tests/game/run_fixture.h"

namespace {

constexpr uint32_t kSeed = 13;
constexpr int kVigilBoardKey = 17;  // the board's key of mystery 18
constexpr int32_t kKeyQ = 81;
constexpr int32_t kPad = 0, kPressButton = 32770;
// A card of the hospital's deck, and an enemy of the downtown deck.
constexpr int32_t kHospitalCard = card_objects::evt_015_paranoidpatient;
constexpr int32_t kEnemy = card_objects::nenm_001_ribcagewoman;
// Frames a screen is watched for once it stands (its slides and curtains come to rest).
constexpr int kWatchFrames = 90;

struct Journey {
    const char* name;
    std::function<bool(RunPlayer&, PlayHarness&)> play;
};

bool Watch(PlayHarness& game) {
    game.Step(kWatchFrames);
    return !game.GameEnded();
}

// The run screen's tabs, each pressed; the level-up prompt that experience enough brings up on the
// sheet, and the level-up card its "experience" opens.
bool Tabs(RunPlayer& player, PlayHarness& game) {
    for (const char* tab :
         {"SPELLS", "STATUS", "ALLIES AND PERKS", "TOWN", "GAME", "OLD GOD", "OPTIONS", "ITEMS"})
        if (!player.PressButton(tab) || !Watch(game)) return false;
    game.SetGlobal("experience", ZVRValue(120));
    if (!player.WaitFor([&] { return player.Button("upstop").has_value(); }, "the level-up prompt"))
        return false;
    if (!player.PressButton("experience")) return false;
    if (!player.WaitFor([&] { return game.Find(game_objects::o_cardupgrade) != nullptr; },
                        "the level-up card"))
        return false;
    return Watch(game);
}

// The title menu in `language`: its extras and mods tabs, each left by "back", and its options.
bool TitleTabs(RunPlayer& player, PlayHarness& game, const char* language) {
    PlayHarness::WriteSave(
        game.SaveFolder(),
        {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}, {"language", language}}}});
    if (!BootGameToMenu(game)) return false;
    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    player.PressAt(middleX, middleY);
    player.PressAt(middleX, middleY);
    for (const char* tab : {"extra", "mods"})
        if (!player.PressButton(tab) || !Watch(game) || !player.PressButton("back") || !Watch(game))
            return false;
    return player.PressButton("options") && Watch(game);
}

const Journey kJourneys[] = {
    {"the title menu's extras, mods and options",
     [](RunPlayer& player, PlayHarness& game) { return TitleTabs(player, game, "0"); }},
    {"the title menu's extras, mods and options in Japanese",
     [](RunPlayer& player, PlayHarness& game) { return TitleTabs(player, game, "2"); }},
    {"the run's start, the tabs and the level-up card",
     [](RunPlayer& player, PlayHarness& game) {
         return player.StartRun(kSeed, 1, 2) && Watch(game) && Tabs(player, game);
     }},
    {"the way home, the board and the lighthouse",
     [](RunPlayer& player, PlayHarness& game) {
         if (!player.StartRun(kSeed, 2, 4) || player.OpenBoard() == nullptr || !Watch(game)) return false;
         if (!player.PressButton("back") || !Watch(game) || !player.PressButton("city") || !Watch(game))
             return false;
         if (!player.PressButton("lighthouse") || !Watch(game) || !player.PressButton("enter")) return false;
         return Watch(game);
     }},
    {"a mystery's map, an event card and a fight",
     [](RunPlayer& player, PlayHarness& game) {
         if (!player.StartRun(kSeed, 1, 2) || player.OpenMap() == nullptr || !Watch(game)) return false;
         if (player.Investigate(3, kHospitalCard) == nullptr || !Watch(game)) return false;
         return player.Fight(kEnemy) != nullptr && Watch(game);
     }},
    {"the vigil of mystery 18",
     [](RunPlayer& player, PlayHarness& game) {
         if (!player.StartRun(kSeed, 1, 4) || player.OpenBoard() == nullptr) return false;
         player.DealBoard({kVigilBoardKey, 0, 1, 3, 4});
         if (!player.PressButton("back") || player.BoardFromApartment() == nullptr) return false;
         game.SetGlobal("paxdemo", ZVRValue(1));
         if (!player.PressBoardSlot(1) || player.PassMysteryIntro() == nullptr) return false;
         return Watch(game);
     }},
    {"a mystery's start under old god 10, his parasite's card",
     [](RunPlayer& player, PlayHarness& game) {
         if (!player.EnterRunRoom(kSeed) || !player.PickInvestigator(1)) return false;
         // His pack on and his achievement earned, as a save that offers him holds them.
         ZVGlobal(g_VAR_tebrakol)[2] = true;
         ZVGlobal(g_VAR_achiev)[11][7] = ZVString(unlock_codes::Achievement(11, 7).c_str());
         if (!player.PickOldGod(10) || player.OpenBoard() == nullptr) return false;
         player.DealBoard({14, 0, 1, 3, 4});
         if (!player.PressButton("back") || player.BoardFromApartment() == nullptr ||
             !player.PressBoardSlot(1))
             return false;
         return player.WaitFor([&] { return game.Find(card_objects::stat_059_miseryparasite) != nullptr; },
                               "the parasite's card") &&
                Watch(game);
     }},
    {"the end of a run",
     [](RunPlayer& player, PlayHarness& game) {
         if (!player.StartRun(kSeed, 3, 6)) return false;
         // Holding Q gives the run up; the summary stands.
         game.HoldKey(kKeyQ);
         game.Step(60);
         game.ReleaseKey(kKeyQ);
         return player.WaitFor([&] { return player.Button("continue").has_value(); }, "the summary") &&
                Watch(game);
     }},
};

class GamepadTargetsTest : public RunFixture, public testing::WithParamInterface<Journey> {};
using GamepadTargetsPressTest = RunFixture;

TEST_P(GamepadTargetsTest, EveryTargetStandsWhereItsPressIsRead) {
    // The builtin library the recorder hooks is registered by the first game the program starts.
    {
        PlayHarness first;
        ASSERT_TRUE(BootGameToMenu(first));
    }
    ButtonTargets targets(play);
    ASSERT_TRUE(GetParam().play(*this, play)) << GetParam().name;
    EXPECT_GT(targets.Checked(), 100) << "the journey met few buttons";
    for (const std::string& fault : targets.Faults()) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Journeys, GamepadTargetsTest, testing::ValuesIn(kJourneys),
                         [](const testing::TestParamInfo<Journey>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// A gamepad player closes the level-up prompt: the pointer on its close button's target (where
// the stick's pull leaves it), the press button pressed.
TEST_F(GamepadTargetsPressTest, AGamepadPlayerClosesTheLevelUpPrompt) {
    ASSERT_TRUE(StartRun(kSeed, 1, 2));
    play.SetGlobal("experience", ZVRValue(120));
    ASSERT_TRUE(WaitFor([&] { return Button("upstop").has_value(); }, "the level-up prompt"));
    play.Step();
    const std::optional<Rect> target = Button("upstop");
    ASSERT_TRUE(target.has_value());
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    play.ReleaseGamepadButton(kPad, kPressButton);
    play.SetGlobal("device", ZVRValue(kPad));
    play.SetVar(cursor, "offset_x", ZVRValue(target->CentreX()));
    play.SetVar(cursor, "offset_y", ZVRValue(target->CentreY()));
    play.Step(2);
    play.TapGamepadButton(kPad, kPressButton);
    play.Step(3);
    EXPECT_EQ(Number(play.Var(RunScreen(), "upgraded")), 0) << "the prompt closed";
    EXPECT_FALSE(Button("upstop").has_value());
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
