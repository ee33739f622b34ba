// The cards' path as a player walks it in a run: an event grants the steak knife, its row comes up
// on the "ITEMS" tab, a press on the row opens the knife's card with its action strip, and a press
// on the strip's sell button sells the knife for half its price, the row and the card gone.
#include "game/cards/cards.h"
#include "tests/game/run_room.h"

using CardsEndToEndTest = RunRoomTest;

TEST_F(CardsEndToEndTest, GrantOpenAndSellAnItem) {
    const int kSteakKnife = 536;
    for (const char* global :
         {"item_eq_damage", "item_eq_time", "item_eq_basechance", "upgrade_yakuzacard", "funds"})
        play.SetGlobal(global, ZVRValue(0));
    CInstance* screen = play.Find(game_objects::o_newgod);
    play.SetVar(screen, "tab", ZVString("SPELLS"));
    std::string knife = Record("trnsl_steakknife", 0);
    double items = Number(play.Global("items"));

    RunScript(vql_Script_newcard_item, screen, {ZVRValue(kSteakKnife)});
    play.Step(2);
    ASSERT_EQ(play.Instances(game_objects::o_item_small).size(), 1u);
    CInstance* row = play.Find(game_objects::o_item_small);
    EXPECT_EQ(Text(play.Var(row, "spell_name")), knife);
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ITEMS");
    EXPECT_EQ(Number(play.Var(row, "visible")), 1);
    EXPECT_EQ(Number(play.Global("items")), items + 1);
    EXPECT_EQ(LogMessages(play).back(), Record("popup_newcard", 0) + " " + knife + "!");

    auto press = [&](int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
        play.Step();
    };
    press(513 + 40, 6);
    CInstance* card = play.Find(kSteakKnife);
    ASSERT_NE(card, nullptr) << "the row's card is open";
    EXPECT_EQ(Number(play.Var(card, "x")), 16);
    EXPECT_EQ(Number(play.Var(card, "price")), 2);
    play.Step(12);  // the card fades in

    press(16 + 60, 16 + 194);  // the strip's sell button
    EXPECT_EQ(Number(play.Global("funds")), 1) << "half of the price 2";
    EXPECT_TRUE(play.Instances(kSteakKnife).empty());
    EXPECT_TRUE(play.Instances(game_objects::o_item_small).empty());
    EXPECT_EQ(Number(play.Global("items")), items);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
