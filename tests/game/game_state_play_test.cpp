// The game-state save and load as a game meets them: the development game, played to its title
// menu, saved to a file in its save area, changed, and loaded again at the next step: the whole
// saved state is taken (nothing of the game's own rooms and instances is refused) and the step
// after the load sees the saved room. (Global variables round trip in
// tests/object/game_state_test.cpp: a harness game loaded after other tests may run without its
// global count.)
#include <set>

#include "runner/core/run_globals.h"
#include "runner/object/game_state.h"
#include "runner/object/room.h"
#include "runner/object/room_commands.h"
#include "tests/game/booted_game.h"

namespace {

std::set<int32_t> LiveIds() {
    std::set<int32_t> ids;
    for (CInstance* i = g_RunnerState.runRoom->m_Active.m_pFirst; i != nullptr; i = i->m_pNext)
        ids.insert(i->i_id);
    return ids;
}

TEST(GameStatePlay, ASavedGameLoadsBackAtTheNextStep) {
    PlayHarness play;
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    play.Step(60);
    ASSERT_NE(g_RunnerState.runRoom, nullptr);
    const int32_t room = play.RoomIndex();
    g_RunGlobals.score = 4321;
    Command_SaveGame("state.sav");
    play.Step();
    const std::set<int32_t> afterSaveStep = LiveIds();

    g_RunGlobals.score = 0;
    Command_LoadGame("state.sav");
    play.Step();
    EXPECT_EQ(play.Console().find("refused"), std::string::npos) << play.Console();
    EXPECT_EQ(g_RunGlobals.score, 4321);
    EXPECT_EQ(play.RoomIndex(), room);
    EXPECT_EQ(LiveIds(), afterSaveStep) << "the step after the load saw the saved room";
    EXPECT_EQ(Get_SaveGameVersion(), 852);
    play.Step(5);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
