// The losses of stamina and reason and the rise of doom that events cause, with the rules that ride
// on them (the backstory line on a heal, the perk that turns reason into experience, the threat
// penalty, the old god who feeds on reason), and granting an achievement.
#include "game/achievements/achievements.h"
#include "game/eventengine/eventengine.h"
#include "runner/draw/text_layout.h"
#include "tests/game/booted_game.h"

class LossesTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        GR_Text_Set_Font(2);
        // The text holder stands for the event card that causes the losses.
        card = play.Find(game_objects::_transl);
        ASSERT_NE(card, nullptr);
        for (const char* global : {"body", "sanity", "experience", "doom", "kturufu_reason"})
            play.SetGlobal(global, ZVRValue(10));
        for (const char* global : {"backstory", "upgrade_morbidinspiration", "chosen_god", "status_ontherun"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetVar(card, "threat_penalty_mod", ZVRValue(1));
    }
    // The messages logged since the last call.
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = LogMessages(play);
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    void Loss(PFUNC_ZVC_SCRIPT script, double amount) { RunScript(script, card, {ZVRValue(amount)}); }
    double Global(const char* name) { return Number(play.Global(name)); }

    CInstance* card = nullptr;
    size_t seen = 0;
};

// A heal under backstory 6 tells the backstory's line and still heals; no other backstory tells it.
TEST_F(LossesTest, AHealUnderTheBackstoryTellsItsLineAndHeals) {
    NewMessages();
    play.SetGlobal("backstory", ZVRValue(6));
    Loss(vql_Script_event_stamina_loss, -1);
    EXPECT_EQ(Global("body"), 11);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en chara 90"});
    Loss(vql_Script_event_reason_loss, 2);
    EXPECT_EQ(Global("sanity"), 8);
    EXPECT_TRUE(NewMessages().empty()) << "a loss is no heal";
    play.SetGlobal("backstory", ZVRValue(3));
    Loss(vql_Script_event_stamina_loss, -1);
    EXPECT_EQ(Global("body"), 12);
    EXPECT_TRUE(NewMessages().empty());
}

// A reason loss on a card with a threat penalty: the penalty is added and told, the perk turns the
// loss into experience, and old god 7 takes doom for the amount without the penalty.
TEST_F(LossesTest, AReasonLossWithThePenaltyThePerkAndTheOldGod) {
    NewMessages();
    play.SetGlobal("upgrade_morbidinspiration", ZVRValue(1));
    play.SetGlobal("chosen_god", ZVRValue(7));
    // The perk's text, as the card tables put it on the holder.
    std::vector<ZVRValue> texts(56, ZVString(""));
    texts[55] = ZVString("en perk line");
    ZVRValue array = ZVArray({});
    for (size_t i = 0; i < texts.size(); ++i) ZVVQL_array_set(&array, static_cast<int32_t>(i), &texts[i]);
    play.SetVar(card, "trnsl_upgrade_extra", array);

    Loss(vql_Script_event_reason_loss_ext, 1);
    EXPECT_EQ(Global("sanity"), 8);
    EXPECT_EQ(Global("experience"), 11);
    EXPECT_EQ(Global("doom"), 11) << "floor((1 + 1) / 2)";
    EXPECT_EQ(Global("kturufu_reason"), 11);
    std::vector<std::string> told = NewMessages();
    EXPECT_EQ(told, (std::vector<std::string>{"en perk line", "en halo 81 (-1)"}));
    EXPECT_NE(play.Console().find("Did-ivez took: 11 REASON so far"), std::string::npos);

    // A heal as large as the penalty: nothing changes, nothing is told.
    Loss(vql_Script_event_reason_loss_ext, -1);
    EXPECT_EQ(Global("sanity"), 8);
    EXPECT_EQ(Global("experience"), 11);
    EXPECT_EQ(Global("doom"), 11);
    EXPECT_TRUE(NewMessages().empty());

    // A stamina loss of nothing still costs the penalty.
    Loss(vql_Script_event_stamina_loss_ext, 0);
    EXPECT_EQ(Global("body"), 9);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en halo 80 (-1)"});

    // The old god's doom by amount: 1 and 2 give 1, 3 gives 2.
    for (auto [amount, doom] : {std::pair{2, 12}, std::pair{3, 14}}) {
        Loss(vql_Script_event_reason_loss, amount);
        EXPECT_EQ(Global("doom"), doom) << amount;
    }
    Loss(vql_Script_event_doom, -4);
    EXPECT_EQ(Global("doom"), 10);
}

// Granting an achievement: the notice in the log, the cell marked "yes" until the run ends.
TEST_F(LossesTest, AnAchievementIsGrantedWithItsNotice) {
    NewMessages();
    RunScript(vql_Script_achievement_unlock, card, {ZVRValue(3), ZVRValue(4)});
    EXPECT_EQ(Text(play.GlobalAt("achiev", 3, 4)), "yes");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"en addy 186"});
    RunScript(vql_Script_achievement_unlock, card, {ZVRValue(3), ZVRValue(4)});
    EXPECT_EQ(NewMessages().size(), 1u) << "granted again, told again";
}
