// The text tables on the text holder, played on the development data set.
#include "game/game.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

namespace {

using TextTablesTest = BootedGameTest;

TEST_F(TextTablesTest, SpotCells) {
    BootToMenu();
    CInstance* holder = play.Find(game_objects::_transl);
    ASSERT_NE(holder, nullptr);
    ZVRValue evt034 = play.Var(holder, "evt034");
    ASSERT_EQ(Length(evt034), 8);
    EXPECT_EQ(Text(evt034[7]), "en event 265");
    EXPECT_EQ(Text(play.Var(holder, "evt035")[0]), "en event 265");
}

}  // namespace
