// The trade-show demo's first start as a player meets it: from the title menu through the
// newspaper's "scissor" start, the game introduction and the character screen to the old-god
// screen, which starts the run at once with its two start items.
#include "game/charselect/charselect.h"
#include "game/godselect/godselect.h"
#include "tests/game/title_menu.h"

using TradeShowDemoTest = TitleMenuTest;

TEST_F(TradeShowDemoTest, TheFirstStartGrantsItsItemsFromTheRunRoomsTables) {
    BootWindowed();
    play.SetGlobal("what_demo", ZVRValue(1));
    OpenMenu();
    CInstance* setup = NewRun();
    ASSERT_NE(setup, nullptr) << play.Console();
    PressRoom(336, 231);  // the display page's "continue"
    ASSERT_EQ(Number(play.Var(setup, "state")), 4);
    PressRoom(414, 125);  // the newspaper's "scissor"
    EXPECT_EQ(Number(play.Global("paxdemo")), 1);
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 4; }, 10), 0) << play.Console();

    // Through the introduction's pages to the character screen. The press that turns the last page
    // also reaches the trade-show layout beneath it, which may take it as a scenario's choice.
    auto started = [&] { return !play.Instances(game_objects::o_item_small).empty(); };
    for (int press = 0; press < 20 && play.Find(game_objects::cardgod_character) == nullptr && !started();
         ++press) {
        PressRoom(300, 150);
        play.Step();
    }
    ASSERT_TRUE(play.Find(game_objects::cardgod_character) != nullptr || started()) << play.Console();
    EXPECT_EQ(play.Instances(game_objects::dtb).size(), 1u) << "the run room's table holder";
    if (!started()) {
        // The trade-show layout's first scenario, "activity".
        PressRoom(424, 154);
        play.Step();
    }
    play.Step();
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(play.Instances(game_objects::cardgod_godselect).size(), 0u) << "the demo starts at once";
    EXPECT_EQ(play.Instances(game_objects::o_item_small).size(), 2u) << "its two start items";
    EXPECT_EQ(play.Instances(game_objects::o_spell_small).size(), 1u) << "and its spell";
    EXPECT_EQ(play.Instances(game_objects::dtb).size(), 1u);
    EXPECT_EQ(Number(play.Global("chosen_god")), 4) << "the demo's old god";
    EXPECT_EQ(play.Console().find("Unable to find any instance"), std::string::npos) << play.Console();
    play.SetGlobal("paxdemo", ZVRValue(0));
}
