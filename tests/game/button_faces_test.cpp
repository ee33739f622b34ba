// The buttons of the development data set as a player sees them: each screen, reached as a player
// reaches it, shows every button it offers framed where it takes the button's presses (the data's
// button faces): the character screen, the mystery board, the hospital mystery's map and ward
// reception, the police station, the hospital's pages and the title menu's extras tab.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "game/achievements/unlock_codes.h"
#include "game/codex/codex.h"
#include "game/extras/extras.h"
#include "game/tables/card_objects.gen.h"
#include "game/townmap/townmap.h"
#include "tests/game/framed_buttons.h"
#include "tests/game/run_fixture.h"

namespace {

class ButtonFacesTest : public RunFixture {
protected:
    void SetUp() override {
        play.DrawFrames();
        RunFixture::SetUp();
    }
    // Once the curtains and the tentacle wave are gone and the pointer rests at (x, y), off every
    // button: each face as the next frame shows it, where the screen reads the button's presses
    // (its target moved back by `targetOffset`, how far right and down of its press rectangle the
    // screen puts a button's gamepad target). The screen draws the names of `labelled` across
    // their faces' bottom lines: those lines are left out.
    void ExpectFramed(double x, double y, std::initializer_list<const char*> ids,
                      std::initializer_list<const char*> labelled = {},
                      std::pair<double, double> targetOffset = {0, 0}) {
        ASSERT_TRUE(WaitFor(
            [&] {
                for (int32_t curtain :
                     {game_objects::o_curtain_big, game_objects::o_curtain_event,
                      game_objects::o_curtain_white, game_objects::o_curtain, game_objects::tentacle_up})
                    if (!play.Instances(curtain).empty()) return false;
                return true;
            },
            "the curtains gone"));
        play.MoveMouseInRoom(static_cast<int32_t>(x), static_cast<int32_t>(y));
        play.Step(2);
        const PlayHarness::Picture picture = play.Screenshot();
        auto expect = [&](const char* id, bool withBottom) {
            const std::optional<Rect> button = PressRectangle(id, targetOffset);
            ASSERT_TRUE(button) << id;
            EXPECT_EQ(framed_buttons::Unframed(picture, *button, withBottom), 0) << id << " at " << *button;
        };
        for (const char* id : ids) expect(id, true);
        for (const char* id : labelled) expect(id, false);
        EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    }
    // Where the screen reads button `id`'s presses: its target moved back by `targetOffset`.
    std::optional<Rect> PressRectangle(const char* id, std::pair<double, double> targetOffset) const {
        std::optional<Rect> button = Button(id);
        if (!button) return button;
        const auto [dx, dy] = targetOffset;
        return Rect{button->left - dx, button->top - dy, button->right - dx, button->bottom - dy};
    }
    void Earn(int row, int column) {
        ZVGlobal(g_VAR_achiev)[row][column] = ZVString(unlock_codes::Achievement(row, column).c_str());
    }
    // The town map's place `location` pressed, then its action `id`.
    bool OpenPlace(int location, const char* id) {
        const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
        PressAt((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
        return PressButton(id);
    }
};

// The character screen with the lockable investigators and backgrounds unlocked: their pickers and
// the run options.
TEST_F(ButtonFacesTest, TheCharacterScreen) {
    ASSERT_TRUE(EnterRunRoom(7));
    ASSERT_TRUE(PassIntroduction());
    for (auto [row, column] : {std::pair{6, 2}, {8, 1}, {10, 3}, {7, 2}, {7, 3}, {7, 4}, {7, 5}})
        Earn(row, column);
    ExpectFramed(600, 200, {"char00",       "char01",       "char02",       "char03",       "char04",
                            "char05",       "char06",       "char07",       "char08",       "background00",
                            "background01", "background02", "background03", "background04", "background05",
                            "random",       "continue",     "difficulty",   "timeline",     "charactereq",
                            "itemvary"});
}

// The mystery board: its introduction panel on the run's first visit, then the board behind it
// with "back" and, while no mystery is solved, "reroll", whose name the board draws low across
// it.
TEST_F(ButtonFacesTest, TheMysteryBoard) {
    ASSERT_TRUE(StartRun(7, 1, 2));
    ASSERT_NE(OpenApartment(), nullptr);
    ASSERT_TRUE(PressButton("mystery"));
    ASSERT_TRUE(WaitFor([&] { return Button("butt").has_value(); }, "the introduction"));
    ExpectFramed(300, 150, {"butt"});
    ASSERT_TRUE(PressButton("butt"));
    CInstance* board = play.Find(game_objects::card_mysteryboard);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(board, "intro_trigger")) == 1; }, "the board's slots"));
    // "reroll" puts its target as low as its name; its presses are read above that.
    ExpectFramed(100, 150, {"back"});
    ExpectFramed(100, 150, {}, {"reroll"}, {0, Number(play.GlobalAt("newvalign", 2))});
}

// The hospital mystery's own map, and the hospital's ward reception behind its "enter".
TEST_F(ButtonFacesTest, TheHospitalMysterysMapAndWardReception) {
    ASSERT_TRUE(StartRun(7, 1, 4));
    CInstance* map = OpenBoardMystery(8);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->i_objectindex, game_objects::q008_map);
    ExpectFramed(100, 100, {"enter", "bag", "dog", "rest"});
    ASSERT_TRUE(PressButton("enter"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::card_action_treatment) != nullptr; }, "the hospital"));
    ExpectFramed(250, 250, {"doctor", "corridor", "ward_reception"});
}

// The old-god screen's god buttons with the gods an investigator's progress unlocks: each framed,
// its name whole on the line above it (the god's icon covers the button's corner).
TEST_F(ButtonFacesTest, TheOldGodScreensGodButtons) {
    ASSERT_TRUE(EnterRunRoom(7));
    ASSERT_TRUE(PickInvestigator(1));
    for (auto [row, column] : {std::pair{2, 8}, {1, 0}, {9, 8}}) Earn(row, column);
    ASSERT_TRUE(OpenGodPage());
    const auto gods = {"herald", "ygothaeg", "atorasu", "ithotu", "athyolazsth", "gozoo", "kturufu"};
    // The screen puts its buttons' targets a pixel right of and below their press rectangles.
    CInstance* screen = play.Find(game_objects::cardgod_godselect);
    ASSERT_NE(screen, nullptr);
    const std::pair<double, double> offset = {Number(play.Var(screen, "buttonoffx")) - screen->i_x,
                                              Number(play.Var(screen, "buttonoffy")) - screen->i_y};
    ExpectFramed(450, 150, gods, {}, offset);
    const PlayHarness::Picture picture = play.Screenshot();
    for (const char* id : gods) {
        const std::optional<Rect> button = PressRectangle(id, offset);
        ASSERT_TRUE(button) << id;
        // A line as wide as the button holds four letters.
        const int letters = std::min(static_cast<int>(std::strlen(id)), 4);
        EXPECT_EQ(framed_buttons::LabelUnshown(picture, static_cast<int32_t>(button->left),
                                               static_cast<int32_t>(button->top) - 7, letters),
                  0)
            << id << "'s name above " << *button;
    }
}

// The police station with a threat in every district, so that each patrol is a button, as a run
// comes to it: started on the third difficulty, which the character screen's "difficulty" dial
// sets and under which five of the seven districts start threatened; then a Bad Feeling, which
// raises the threat of the place it is drawn at, investigated at each calm district (the
// apartments among them) in turn.
TEST_F(ButtonFacesTest, ThePoliceStation) {
    ASSERT_TRUE(EnterRunRoom(5));
    ASSERT_TRUE(PassIntroduction());
    for (int press = 0; press < 5 && Number(play.Global("difficulty")) != 3; ++press)
        ASSERT_TRUE(PressButton("difficulty"));
    ASSERT_EQ(Number(play.Global("difficulty")), 3);
    ASSERT_TRUE(ChooseInvestigator(1));
    ASSERT_TRUE(PickOldGod(2));
    ASSERT_NE(OpenMap(), nullptr);
    int calm = 0;
    for (int district : {9, 1, 2, 3, 4, 5, 6, 7}) {
        if (Number(play.GlobalAt("map_threat", district)) != 0) continue;
        ++calm;
        CInstance* card = Investigate(district, card_objects::evt_113_badfeeling);
        ASSERT_NE(card, nullptr) << district;
        play.Step(3);
        PressOption(card, 1);
        ASSERT_NE(WaitForMysteryPlace(), nullptr) << district;
        EXPECT_EQ(Number(play.GlobalAt("map_threat", district)), 1) << district;
    }
    EXPECT_EQ(calm, 3) << "the apartments and two of the seven start calm";
    ASSERT_TRUE(OpenPlace(1, "police"));
    ExpectFramed(250, 250,
                 {"drawer", "patrol_apartment", "patrol_downtown", "patrol_school", "patrol_hospital",
                  "patrol_seaside", "patrol_forest", "patrol_mansion", "patrol_village", "clues", "exit"});
}

// The hospital's pages as its buttons lead through them: the reception, the corridor, the upper
// floor, back down and the doctor.
TEST_F(ButtonFacesTest, TheHospitalsPages) {
    ASSERT_TRUE(StartRun(7, 1, 4));
    ASSERT_NE(OpenMap(), nullptr);
    ASSERT_TRUE(OpenPlace(3, "treat"));
    ExpectFramed(250, 250, {"doctor", "corridor"});
    ASSERT_TRUE(PressButton("corridor"));
    ExpectFramed(250, 250, {"reception", "elevator", "morgue"});
    ASSERT_TRUE(PressButton("elevator"));
    ExpectFramed(250, 250, {"elevator", "patient"});
    ASSERT_TRUE(PressButton("elevator"));
    ASSERT_TRUE(PressButton("reception"));
    ASSERT_TRUE(PressButton("doctor"));
    ExpectFramed(250, 250, {"exit", "painkiller", "skull"});
}

// The title menu's extras tab on its overview (the page buttons, the reset and "back", whose name
// the tab draws to the left of it) and on its endings page.
TEST_F(ButtonFacesTest, TheExtrasTab) {
    BootToMenu();
    // The logo and the title each give way to a press anywhere.
    PressAt(300, 100);
    PressAt(300, 100);
    ASSERT_TRUE(PressButton("extra"));
    ASSERT_TRUE(WaitFor([&] { return Button("credits").has_value(); }, "the extras tab"));
    ExpectFramed(600, 200, {"back"},
                 {"credits", "cheevo", "events", "enemy", "endings", "mysteries", "reset"});
    // The endings page with every ending recorded: its "back", and the ending's picture in its
    // window as one frame rather than a tile of frames.
    for (int k = 1; k <= 21; ++k) ZVGlobal(g_VAR_ending)[k] = ZVString(unlock_codes::Ending(k).c_str());
    ASSERT_TRUE(PressButton("endings"));
    ASSERT_TRUE(WaitFor([&] { return Button("bback").has_value(); }, "the endings page"));
    ExpectFramed(600, 200, {"bback"});
    const PlayHarness::Picture picture = play.Screenshot();
    int edges = 0;
    for (int32_t x = 181; x < 660; ++x) edges += framed_buttons::Light(picture, x, 250) > 3 * 160 ? 1 : 0;
    EXPECT_EQ(edges, 0) << "no frame's edge crosses the picture's window";
}

}  // namespace
