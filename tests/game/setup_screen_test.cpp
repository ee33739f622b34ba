// The new-run setup screen as a player meets it: the way out on Q, the seed-word page's dials
// and the seed number they give, the display page's settings.
#include "tests/game/drawn_calls.h"

#include <cmath>

#include "tests/game/title_menu.h"

class SetupScreenTest : public TitleMenuTest {
protected:
    void SetUp() override {
        BootWindowed();
        OpenMenu();
        setup = NewRun();
        ASSERT_NE(setup, nullptr) << play.Console();
    }
    // The screen on page `state` from the next frame on.
    void OnPage(int state) { play.SetVar(setup, "state", ZVRValue(state)); }
    void Dials(std::initializer_list<int> letters) {
        const char* dials[] = {"num1", "num2", "num3", "num4", "num5"};
        int k = 0;
        for (int letter : letters) play.SetVar(setup, dials[k++], ZVRValue(letter));
    }
    CInstance* setup = nullptr;
};

// Q leaves every page for the first room and stops the sounds; the boot then leads back to the
// menu.
TEST_F(SetupScreenTest, QOnAnyPageGoesBackToTheFirstRoom) {
    for (int page : {3, 4, 0, 1}) {
        SCOPED_TRACE(page);
        OnPage(page);
        play.Step();
        play.TapKey(81);
        play.Step();
        EXPECT_EQ(play.RoomIndex(), 0);
        EXPECT_FALSE(Playing(51)) << "the title music stopped";
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
        menu = play.Find(game_objects::omenu_front);
        OpenMenu();
        setup = NewRun();
        ASSERT_NE(setup, nullptr);
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The dials start between 1 and 26, whatever the generator gives.
TEST_F(SetupScreenTest, TheDialsStartOnALetter) {
    for (int i = 0; i < 300; ++i) {
        CInstance* screen = CreateInstance(play, 0, 0, game_objects::o_loading);
        ASSERT_NE(screen, nullptr);
        for (const char* dial : {"num1", "num2", "num3", "num4", "num5"}) {
            double value = Number(play.Var(screen, dial));
            ASSERT_TRUE(value >= 1 && value <= 26 && value == std::floor(value)) << dial << " " << value;
        }
        ZVVQL_instance_destroy(screen, screen, 0, nullptr);
    }
}

// The seed number weighs the dials by powers of ten: words whose places overlap seed alike.
TEST_F(SetupScreenTest, TheWordGivesTheSeedNumber) {
    struct Case {
        std::initializer_list<int> letters;
        const char* word;
        double seed;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, "AAAAA", 11111},
        {{26, 26, 26, 26, 26}, "ZZZZZ", 288886},
        {{1, 1, 1, 2, 1}, "AAABA", 11121},
        {{1, 1, 1, 1, 11}, "AAAAK", 11121},
    };
    OnPage(1);
    play.Step();
    for (const Case& c : cases) {
        Dials(c.letters);
        play.Step();
        EXPECT_EQ(Number(play.Var(setup, "final")), c.seed) << c.word;
    }
    // "next" takes the word as the dials spell it.
    Dials({1, 1, 1, 2, 1});
    PressRoom(430, 58);
    EXPECT_EQ(Text(play.Var(setup, "word")), "AAABA");
    EXPECT_EQ(Number(play.Var(setup, "walizka")), 1);
}

// A dial turns round: up from Z shows A, down from A shows Z; the pressed dial's letter drops.
TEST_F(SetupScreenTest, ADialTurnsRound) {
    OnPage(1);
    play.Step();
    double y = Number(play.Var(setup, "y"));
    struct Case {
        int dial;
        bool up;
        int from, to;
    };
    const Case cases[] = {{1, true, 26, 1}, {1, false, 1, 26}, {3, true, 5, 6}, {5, false, 9, 8}};
    const char* dials[] = {"num1", "num2", "num3", "num4", "num5"};
    const char* lifts[] = {"a1", "a2", "a3", "a4", "a5"};
    for (const Case& c : cases) {
        play.SetVar(setup, dials[c.dial - 1], ZVRValue(c.from));
        double column = 35 + 19 * (c.dial - 1) + 7;
        PressRoom(column, y + (c.up ? 199 : 243));
        EXPECT_EQ(Number(play.Var(setup, dials[c.dial - 1])), c.to) << c.dial << (c.up ? " up" : " down");
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Number(play.Var(setup, lifts[k])), k == c.dial - 1 ? 4 : 2);
        play.Step();
        EXPECT_EQ(Number(play.Var(setup, lifts[c.dial - 1])), 2) << "the letter is back a frame later";
    }
}

// The display page's settings: bit depth, palette steps without wrap-around, "remember".
TEST_F(SetupScreenTest, TheDisplayPageSetsTheLook) {
    ASSERT_EQ(Number(play.Var(setup, "state")), 3);
    struct Case {
        const char* what;
        double x, y;
        const char* global;
        double before, after;
    };
    const Case cases[] = {
        {"2bit", 324, 187, "bit_ini", 1, 2},
        {"1bit", 348, 187, "bit_ini", 2, 1},
        {"prev at palette 1", 242, 209, "my_palette", 1, 1},
        {"prev", 242, 209, "my_palette", 5, 4},
        {"next", 431, 209, "my_palette", 5, 6},
        {"next at the last palette", 431, 209, "my_palette", 73, 73},
        {"remember", 336, 251, "askagain_ini", 0, 1},
        {"remember again", 336, 251, "askagain_ini", 1, 0},
    };
    for (const Case& c : cases) {
        play.SetGlobal(c.global, ZVRValue(c.before));
        PressRoom(c.x, c.y);
        EXPECT_EQ(Number(play.Global(c.global)), c.after) << c.what;
        EXPECT_EQ(Number(play.Var(setup, "state")), 3) << c.what;
    }
}

// The suitcase's word: six words carry a message, four of them a code that changes the run, and
// every other word clears an earlier code; the word becomes the run's seed word. The dial letters
// stand beside both locks, 522 pixels apart.
TEST_F(SetupScreenTest, TheSeedWordsMeaningAndTheDialLetters) {
    struct Case {
        std::initializer_list<int> letters;
        const char* word;
        double code;
        std::string message;  // its beginning
    };
    const Case cases[] = {
        {{18, 1, 9, 14, 25}, "RAINY", 1, "black clouds are approaching..."},
        {{6, 5, 14, 4, 15}, "FENDO", 4, "This is a work of fiction.\r\n\t"},
        {{7, 12, 9, 13, 2}, "GLIMB", 2, "t h i c c"},
        {{2, 18, 15, 19, 11}, "BROSK", 0, "KOCHAM CIE"},
        {{20, 15, 16, 9, 12}, "TOPIL", 5, "baka mitai..."},
        {{7, 1, 13, 5, 19}, "GAMES", 0, "post progress"},
        {{18, 1, 9, 14, 24}, "RAINX", 0, ""},
    };
    OnPage(1);
    play.Step();
    for (const Case& c : cases) {
        play.SetGlobal("seedcode", ZVRValue(3));
        play.SetVar(setup, "walizka", ZVRValue(0));
        play.SetVar(setup, "scale", ZVRValue(0));
        ZVAlarm(setup, 1) = -1;
        Dials(c.letters);
        play.Step();
        double y = Number(play.Var(setup, "y"));
        {
            DrawnCalls drawn({"draw_text"});
            drawn.From(setup);
            play.Step();
            std::string first(1, c.word[0]), last(1, c.word[4]);
            EXPECT_EQ(drawn.TextAt(42, y + 214), first) << c.word;
            EXPECT_EQ(drawn.TextAt(564, y + 214), first) << c.word;
            EXPECT_EQ(drawn.TextAt(118, y + 214), last) << c.word;
            EXPECT_EQ(drawn.TextAt(640, y + 214), last) << c.word;
        }
        PressRoom(430, 58);
        EXPECT_EQ(Text(play.Var(setup, "word")), c.word);
        ASSERT_GE(play.StepUntil([&] { return Number(play.Var(setup, "scale")) > 12; }, 40), 0) << c.word;
        EXPECT_EQ(Text(play.Global("seedword")), c.word);
        EXPECT_EQ(Number(play.Global("seedcode")), c.code) << c.word;
        std::string message = Text(play.Var(setup, "message"));
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.word;
        if (c.message.empty()) {
            EXPECT_EQ(message, "") << c.word;
        }
    }
    ZVAlarm(setup, 1) = -1;
}
