// The text holder _transl: created in the menu room, it fills its text arrays from the language
// grids (and again a step later), refills them in the other column on the developer language
// switch, and cycles the buttons' highlight.
#include "tests/game/booted_game.h"

class TextHolderTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        play.Step();
        holder = play.Find(game_objects::_transl);
        ASSERT_NE(holder, nullptr);
    }
    ZVRValue Array(const char* name) { return play.Var(holder, name); }
    std::string At(const char* name, int32_t i) {
        ZVRValue array = Array(name);
        if (Length(array) <= i) return "<no element " + std::to_string(i) + ">";
        return Text(array[i]);
    }
    CInstance* holder = nullptr;
};

// Element k of an array holds the text of its first row plus k, from its table's grid.
TEST_F(TextHolderTest, TheArraysHoldTheirRowsOfTheGrids) {
    struct Case {
        const char* array;
        int32_t element, length;
        const char* text;
    };
    const Case cases[] = {
        {"trnsl_december", 26, 29, "en dec 77"},
        {"transl_packscreen", 1, 2, "en ui 201"},
        {"transl_tutorial", 17, 18, "en comb 272"},
        {"transl_stats", 0, 3, "en comb 251"},
        {"storage", 1, 2, "en addy 2"},
        {"trnsl_add_gossip", 44, 45, "en addy 174"},
        {"trnsl_add_library", 11, 12, "en addy 186"},
        {"trnsl_add_city", 50, 51, "en addy 269"},
        {"gossip_ui", 0, 6, "en addy 137"},
        {"gossip", 9, 15, "en addy 152"},
        {"gossip", 10, 15, "en addy 155"},
        {"info_gossip", 1, 6, "en addy 154"},
        {"info_gossip", 2, 6, "en addy 160"},
        {"mood_gossip", 4, 5, "en addy 168"},
        {"trnsl_statusstir", 0, 1, "en perk 315"},
        {"trnsl_townstatus", 44, 45, "en perk 360"},
        {"trnsl_townstatus_extra", 0, 1, "en perk 361"},
        {"popup_intro", 2, 3, "en ui 170"},
        {"popup_newspell", 0, 1, "en ui 169"},
        {"popup_newcard", 2, 3, "en ui 173"},
        {"combat", 0, 13, "en comb 133"},
        {"combat_new", 0, 32, "en comb 83"},
        {"combat_tutrial", 3, 4, "en comb 206"},
        {"townmenu", 1, 2, "en home 42"},
        {"home", 13, 19, "en home 55"},
        {"trnsl_home", 35, 38, "en home 77"},
        {"transl_pax", 2, 9, "en home 211"},
        {"transl_pax", 8, 9, "en home 210"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Length(Array(c.array)), c.length) << c.array;
        EXPECT_EQ(At(c.array, c.element), c.text) << c.array << "[" << c.element << "]";
    }
    // Elements no table writes keep the number 0.
    EXPECT_EQ(Array("home")[0].Kind(), VALUE_NUMBER);
    EXPECT_EQ(Array("trnsl_home")[13].Kind(), VALUE_NUMBER);
    // The holder's storage is no run's storage.
    EXPECT_NE(Length(play.Global("storage")), 2);
    double mystery = Number(play.GlobalAt("premystery_value", 0));
    EXPECT_GE(mystery, 413);
    EXPECT_LE(mystery, 453);
}

// The demo's two-language records: English in element 0, Japanese in element 4.
TEST_F(TextHolderTest, TheDemoRecordsCarryTwoLanguages) {
    ZVRValue mystery = Array("transl_tgs_mystery");
    ASSERT_EQ(Length(mystery), 5);
    EXPECT_EQ(Text(mystery[0][0]), "SPINE-CHILLING STORY OF SCHOOL SCISSORS");
    EXPECT_EQ(Text(mystery[1][4]), "");
    ASSERT_EQ(Length(mystery[2]), 6);
    EXPECT_EQ(Text(mystery[2][5]), Text(mystery[2][0]));
    EXPECT_EQ(mystery[2][4].Kind(), VALUE_NUMBER) << "never written";
    EXPECT_EQ(Text(mystery[3][0]).rfind("WORRYING WRITE-UP \r\n\tOF A WORDLESS WARD\r\n\r\n\t", 0), 0u);
    ZVRValue blurbs = Array("transl_tgs_mysinfo");
    EXPECT_EQ(Text(blurbs[2][1]), Text(blurbs[0][0]));
    EXPECT_EQ(Text(Array("transl_tgs")[2][4]),
              "\xE3\x83\x87\xE3\x83\xA2\xE3\x82\x92\xE9\x96\x8B\xE5\xA7\x8B");
    EXPECT_EQ(Array("transl_pax")[2].Kind(), VALUE_STRING) << "a grid text, not a record";
}

// The developer switch F2 flips the language between 0 and 1 and refills the texts from the
// other column; literals stay.
TEST_F(TextHolderTest, TheLanguageSwitchRefillsTheTexts) {
    play.SetGlobal("debug", ZVRValue(1));
    play.TapKey(113);
    play.Step();
    EXPECT_EQ(Number(play.Global("language")), 1);
    EXPECT_EQ(At("transl_tutorial", 17), "ja comb 272");
    EXPECT_EQ(At("info_gossip", 2), "ja addy 160");
    EXPECT_EQ(At("transl_pax", 2), "ja home 211");
    EXPECT_EQ(Text(Array("transl_tgs")[1][0]), "PREVIOUS MYSTERY");
    play.TapKey(113);
    play.Step();
    EXPECT_EQ(Number(play.Global("language")), 0);
    EXPECT_EQ(At("transl_tutorial", 17), "en comb 272");
}

// Z shows the highlight for 30 steps; the highlight's frame cycles every 5 steps all the while.
TEST_F(TextHolderTest, TheHighlightShowsForThirtyStepsAndItsFrameCycles) {
    play.TapKey(90);
    play.Step();
    EXPECT_EQ(Number(play.Var(holder, "text_highlight")), 1);
    std::vector<double> frames;
    for (int step = 0; step < 20; ++step) {
        play.Step();
        frames.push_back(Number(play.Var(holder, "highlight_step")));
    }
    int changes = 0;
    for (size_t i = 1; i < frames.size(); ++i) changes += frames[i] != frames[i - 1] ? 1 : 0;
    EXPECT_EQ(changes, 4) << "every 5 steps";
    play.Step(9);
    EXPECT_EQ(Number(play.Var(holder, "text_highlight")), 1);
    play.Step();
    EXPECT_EQ(Number(play.Var(holder, "text_highlight")), 0);
}
