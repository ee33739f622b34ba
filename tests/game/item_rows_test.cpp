// The item rows of the run screen as the player meets them, step by step: their slots and the list
// closing up, the "ITEMS" tab, the counters an item keeps while carried, the carrying limit with
// home storage, and a full storage that keeps the item.
#include "game/cards/cards.h"
#include "game/texts/texts.h"
#include "tests/game/run_room.h"

class ItemRowsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        granter = play.Find(game_objects::o_newgod);
        ASSERT_NE(granter, nullptr);
        play.SetGlobal("maxitems", ZVRValue(6));
        play.SetGlobal("challenge", ZVRValue(0));
        play.SetGlobal("storage", EmptyStorage());
        seen = LogMessages(play).size();
    }
    // Eleven storage cells named by `name(i)`.
    template <typename F>
    static ZVRValue Storage(F name) {
        ZVRValue cells = ZVArray({});
        for (int i = 0; i < 11; ++i) {
            ZVRValue text = ZVString(name(i));
            ZVVQL_array_set(&cells, i, &text);
        }
        return cells;
    }
    static ZVRValue EmptyStorage() {
        return Storage([](int) { return std::string(); });
    }
    void Gain(const std::string& name) {
        RunScript(vql_Script_newcard_item_fronname, granter, {ZVString(name)});
    }
    CInstance* Row(const std::string& name) const {
        for (CInstance* row : play.Instances(game_objects::o_item_small))
            if (Text(play.Var(row, "spell_name")) == name) return row;
        return nullptr;
    }
    double Y(const std::string& name) const { return Row(name) ? Number(play.Var(Row(name), "y")) : -1; }
    void Lose(const std::string& name) {
        ZVRValue id(Row(name)->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = LogMessages(play);
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    double Global(const char* name) const { return Number(play.Global(name)); }

    CInstance* granter = nullptr;
    size_t seen = 0;
};

// Removing the top row of three: the list is closed up within two steps.
TEST_F(ItemRowsTest, TheListClosesUpWhenARowGoes) {
    Gain("A");
    Gain("B");
    play.Step();
    Gain("C");
    play.Step();
    EXPECT_EQ(Y("A"), 0);
    EXPECT_EQ(Y("B"), 18);
    EXPECT_EQ(Y("C"), 36);
    Lose("A");
    play.Step(2);
    EXPECT_EQ(Y("B"), 0);
    EXPECT_EQ(Y("C"), 18);
}

// Rows show only on the "ITEMS" tab; gaining an item switches back to it and replays the curtain.
TEST_F(ItemRowsTest, RowsShowOnlyOnTheItemsTab) {
    CInstance* screen = play.Find(game_objects::o_newgod);
    Gain("A");
    play.Step();
    EXPECT_EQ(Number(play.Var(Row("A"), "visible")), 1);
    play.SetVar(screen, "tab", ZVString("SPELLS"));
    play.SetVar(screen, "curtain_image", ZVRValue(9));
    play.Step();
    EXPECT_EQ(Number(play.Var(Row("A"), "visible")), 0);
    Gain("B");
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ITEMS");
    EXPECT_EQ(Number(play.Var(screen, "curtain_image")), 0);
    play.Step();
    EXPECT_EQ(Number(play.Var(Row("A"), "visible")), 1);
}

// The counters of carried items: raised a step after the gain, lowered on the loss; the blue gem's
// first copy sets the UFO ending for good.
TEST_F(ItemRowsTest, CarriedItemsKeepTheirCounters) {
    play.SetGlobal("luck", ZVRValue(5));
    for (const char* counter :
         {"item_holycandle", "item_flashlight", "item_bluegem", "ending_ufo", "item_books"})
        play.SetGlobal(counter, ZVRValue(0));
    Gain(Record("trnsl_holycandle", 0));
    EXPECT_EQ(Global("luck"), 5) << "not before the next step";
    play.Step();
    EXPECT_EQ(Global("luck"), 6);
    EXPECT_EQ(Global("item_holycandle"), 1);
    Gain(Record("trnsl_flashlight", 0));
    Gain(Record("trnsl_heavydutyflashlight", 0));
    Gain(Record("trnsl_necronomicon", 0));
    Gain(Record("trnsl_bluegem", 0));
    play.Step();
    EXPECT_EQ(Global("item_flashlight"), 2);
    EXPECT_EQ(Global("item_books"), 1);
    EXPECT_EQ(Global("ending_ufo"), 1);
    Lose(Record("trnsl_flashlight", 0));
    Lose(Record("trnsl_holycandle", 0));
    Lose(Record("trnsl_bluegem", 0));
    EXPECT_EQ(Global("item_flashlight"), 1);
    EXPECT_EQ(Global("luck"), 5);
    EXPECT_EQ(Global("item_bluegem"), 0);
    EXPECT_EQ(Global("ending_ufo"), 1) << "losing the gem keeps the ending";
}

// Under challenge 3 a firearm never stays: gone a step after it comes, with the notice.
TEST_F(ItemRowsTest, UnderChallengeThreeAFirearmDoesNotStay) {
    play.SetGlobal("challenge", ZVRValue(3));
    double items = Global("items");
    Gain(Record("trnsl_policerevolver", 0));
    NewMessages();
    play.Step();
    EXPECT_EQ(Row(Record("trnsl_policerevolver", 0)), nullptr);
    EXPECT_EQ(Global("items"), items);
    std::string notice = Text(ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, vql_Script_scrScript,
                                     ZVRValue(142), play.Global("LOC_ui")));
    EXPECT_EQ(NewMessages(), std::vector<std::string>{notice});
}

// Over the limit the newest row goes to home storage on its fifth step, with the notice; with all
// eleven cells taken it stays and nothing says it was stored.
TEST_F(ItemRowsTest, OverTheLimitARowGoesToStorageUnlessStorageIsFull) {
    // The run screen keeps the limit (its stat pass, every 10 steps): the count stands one below it.
    play.Step(10);
    play.SetGlobal("items", ZVRValue(Global("maxitems") - 1));
    Gain("Kept");
    play.Step(5);
    EXPECT_NE(Row("Kept"), nullptr) << "at the limit a row stays";
    Gain("Extra");
    NewMessages();
    play.Step(4);
    EXPECT_NE(Row("Extra"), nullptr);
    play.Step();
    EXPECT_EQ(Row("Extra"), nullptr);
    EXPECT_NE(Row("Kept"), nullptr);
    EXPECT_EQ(Text(play.GlobalAt("storage", 0)), "Extra");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{Record("trnsl_storage", 2)});

    play.SetGlobal("storage", Storage([](int i) { return "Stored " + std::to_string(i); }));
    Gain("Another");
    NewMessages();
    play.Step(6);
    EXPECT_NE(Row("Another"), nullptr) << "a full storage keeps the item in the list";
    EXPECT_TRUE(NewMessages().empty());
    EXPECT_EQ(Text(play.GlobalAt("storage", 10)), "Stored 10");
}

// Pressing a row opens its card: the press closes the open card and opens the row's own, and the
// row's new-item mark is gone for good. A row whose name no card has (a damaged save) closes the
// open card and opens nothing.
TEST_F(ItemRowsTest, PressingARowOpensItsCard) {
    std::string knife = Record("trnsl_steakknife", 0);
    Gain(knife);
    play.Step(2);
    CreateInstance(play, 16, 16, 537);  // the camera's card is open
    auto press = [&](int32_t y) {
        play.PressMouseInRoom(1, 513 + 30, y + 6);
        play.Step();
        play.ReleaseMouse(1);
        play.Step();
    };
    EXPECT_EQ(Number(play.Var(Row(knife), "checked")), 0);
    press(0);
    EXPECT_TRUE(play.Instances(537).empty()) << "the open card closed";
    EXPECT_EQ(play.Instances(536).size(), 1u);
    EXPECT_EQ(Number(play.Var(Row(knife), "checked")), 1);
    EXPECT_EQ(ZVInt(play.Global("item_taken")), Row(knife)->InstanceId());

    Gain("Knife from a damaged save");
    play.Step(3);
    press(18);
    EXPECT_EQ(ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global, game_objects::o_item), 0);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

class DrawnItemRowsTest : public ItemRowsTest {
protected:
    void SetUp() override {
        drawFrames = true;
        ItemRowsTest::SetUp();
    }
};

// A name of 21 characters shows its first 17 and "(…)": the row looks exactly like one named so.
TEST_F(DrawnItemRowsTest, ALongNameIsShortened) {
    play.MoveMouseInRoom(100, 300);
    auto rowPixels = [&](const std::string& name) {
        Gain(name);
        play.Step(3);
        PlayHarness::Picture picture = play.Screenshot();
        std::vector<int32_t> pixels;
        for (int32_t y = 0; y < 15; ++y)
            for (int32_t x = 513; x < 634; ++x) {
                auto [wx, wy] = play.WindowPositionInRoom(x, y);
                pixels.push_back(picture.Pixel(wx, wy));
            }
        Lose(name);
        play.Step();
        return pixels;
    };
    std::vector<int32_t> shortened = rowPixels("ABCDEFGHIJKLMNOPQ(\xE2\x80\xA6)");
    EXPECT_EQ(rowPixels("ABCDEFGHIJKLMNOPQRSTU"), shortened);
    EXPECT_NE(rowPixels("ABCDEFGHIJKLMNOPQRST"), shortened) << "20 characters are drawn whole";
}
