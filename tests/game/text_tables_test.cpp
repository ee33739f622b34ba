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
namespace {
TEST_F(TextTablesTest, CardSpot) {
    BootToMenu();
    CInstance* holder = play.Find(game_objects::_transl);
    ZVRValue up = play.Var(holder, "trnsl_upgrade");
    EXPECT_EQ(Number(up[24]), 0);
    EXPECT_EQ(Text(up[35]), "");
    EXPECT_EQ(Length(play.Var(holder, "trnsl_upgrade_extra")), 67);
    EXPECT_EQ(Text(play.Var(holder, "trnsl_camera")[1]), "en small 17###en small 24#en san 27");
    EXPECT_EQ(Text(play.Var(holder, "trnsl_sealofbramel")[3]), "en spell 54");
    EXPECT_EQ(Text(play.Var(holder, "ally12")[3]), "en small 642");
    EXPECT_EQ(Text(play.Var(holder, "trnsl_stat_mayhem")[6]), "en perk 157en perk 252");
    EXPECT_EQ(Text(play.Var(holder, "trnsl_treatment_flavor")[6]), "en perk 140en perk 152");
    EXPECT_EQ(Text(play.Var(holder, "trnsl_handcuffs")[11]), "en dec 77");
    EXPECT_EQ(Text(play.Var(holder, "trnsl_chainsaw")[0]), "en small 582");
    EXPECT_EQ(Text(play.Var(holder, "trnsl_asset")[38]), "en comb 245");
}
}  // namespace
namespace {
TEST_F(TextTablesTest, Probe) {
    BootToMenu();
    CInstance* holder = play.Find(game_objects::_transl);
    for (const char* n : {"trn_mystery11", "trn_mystery12_book", "oldgod_introtext", "oldgod_pantheon", "e03", "e01", "e34_setup", "e62", "trnsl_december", "trnsl_holiday_rot", "evtq17_02", "trn_mystery21", "transl_endingtext", "trnsl_ending", "e75_setup", "trn_mystery07", "trnsl_mystery07"})
        printf("%s %d\n", n, Length(play.Var(holder, n)));
    printf("%s\n", Text(play.Var(holder, "e75_setup")[6]).c_str());
    printf("%s\n", Text(play.Var(holder, "e01_setup")[3]).c_str());
    printf("%s\n", Text(play.Global("kana_gender")).c_str());
    printf("%s\n", Text(play.Var(holder, "trn_mystery12_book")[14]).c_str());
    printf("%s\n", Text(play.Var(holder, "oldgod_introtext")[7]).c_str());
}
}  // namespace
