// The show demos as a player meets them: the title menu's demo panel (start buttons, and in the
// first demo the language buttons), the character screen's panel of two fixed investigators, and
// the further trade-show title screen a room may place, with its preset run and strict buttons.
#include <optional>
#include <string>

#include "game/tables/card_objects.gen.h"
#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "tests/game/play_room.h"
#include "tests/game/run_fixture.h"

namespace {

using Rect = RunPlayer::Rect;

class DemoMenusTest : public RunFixture {
protected:
    // The title menu's column with the demo flag set, past the logo and the title, once the
    // button `id` stands still.
    CInstance* MenuInDemo(int demo, const char* id) {
        BootToMenu();
        CInstance* menu = play.Find(game_objects::omenu_front);
        play.SetGlobal("paxdemo", ZVRValue(demo));
        const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                     middleY = g_RunnerState.runRoom->m_height / 2.0;
        PressAt(middleX, middleY);
        PressAt(middleX, middleY);
        std::optional<Rect> last;
        for (int frame = 0; frame < kWaitFrames; ++frame) {
            std::optional<Rect> now = Button(id);
            if (now && last && *now == *last) return menu;
            last = now;
            play.Step();
        }
        ADD_FAILURE() << "no button " << id;
        return menu;
    }
};

// The second demo has one start button and no language buttons; the first has both starts under
// the demo mysteries' names and two language buttons; a start leaves for the next room with its
// demo mystery.
TEST_F(DemoMenusTest, TheMenuPanelOffersTheDemoStarts) {
    CInstance* menu = MenuInDemo(2, "pax2start");
    ASSERT_NE(menu, nullptr);
    const double xx = Number(play.Var(menu, "xx"));
    EXPECT_EQ(Button("pax2start"), (Rect{xx, 205, xx + 158, 222}));
    for (const char* absent : {"pax1start", "langen", "langjp"}) EXPECT_FALSE(Button(absent)) << absent;

    play.SetGlobal("paxdemo", ZVRValue(1));
    play.Step();
    EXPECT_EQ(Button("langen"), (Rect{xx + 186, 162, xx + 199, 176}));
    EXPECT_EQ(Button("langjp"), (Rect{xx + 186, 178, xx + 199, 192}));
    EXPECT_EQ(Button("pax1start"), (Rect{xx, 205, xx + 222, 226}));
    int pax2 = 0;
    for (CInstance* target : play.Instances(game_objects::obj_clickable))
        if (Text(play.Var(target, "strin")) == "pax2start") {
            ++pax2;
            EXPECT_EQ(target->i_y, 229) << "the first demo's second start sits below the first";
        }
    EXPECT_EQ(pax2, 1);

    const int32_t room = play.RoomIndex();
    ASSERT_TRUE(PressButton("pax2start"));
    EXPECT_TRUE(WaitFor([&] { return play.RoomIndex() == room + 1; }, "the next room"));
    EXPECT_EQ(Number(play.Global("what_demo")), 1);
    EXPECT_EQ(Number(play.Global("challenge")), 0);
}

// A language button sets the language, writes the settings and restarts the game, which comes
// back to a title menu out of the demo.
TEST_F(DemoMenusTest, ALanguageButtonRestartsTheGameInThatLanguage) {
    CInstance* menu = MenuInDemo(1, "langjp");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PressButton("langjp"));
    EXPECT_EQ(Number(play.Global("language")), 1);
    EXPECT_EQ(play.ReadSave()["translation"].empty() && play.ReadSave()["options"].empty(), false)
        << "the settings are written";
    EXPECT_TRUE(WaitFor(
        [&] {
            CInstance* now = play.Find(game_objects::omenu_front);
            return now != nullptr && now != menu && Number(play.Global("paxdemo")) == 0;
        },
        "the restarted title menu", 400));
    EXPECT_EQ(Number(play.Global("language")), 1) << "read back from the settings";
}

// The character panel of the second demo: nothing is chosen until a pick (its texts start empty);
// each button selects its investigator and restarts the decorations.
TEST_F(DemoMenusTest, TheCharacterPanelPicksOneOfTwoInvestigators) {
    ASSERT_TRUE(EnterRunRoom(3));
    ASSERT_TRUE(PassIntroduction());
    CInstance* screen = play.Find(game_objects::cardgod_character);
    ASSERT_NE(screen, nullptr);
    play.SetGlobal("paxdemo", ZVRValue(2));
    play.Step(2);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(Text(play.Var(screen, "mystery_name")), "");
    EXPECT_EQ(Text(play.Var(screen, "text")), "");
    EXPECT_EQ(Button("vezad"), (Rect{452, 20, 469, 37}));
    EXPECT_EQ(Button("vedid"), (Rect{452, 41, 469, 58}));

    CInstance* transl = play.Find(game_objects::_transl);
    auto pax = [&](int i) { return Text(ZVRValue(play.Var(transl, "transl_pax")[i])); };
    struct Case {
        const char* id;
        double portrait;
        int introduction;
    };
    // Investigator 5's portrait is 153 in the roster, investigator 1's 156.
    const Case cases[] = {{"vezad", 153, 0}, {"vedid", 156, 1}, {"vedid", 156, 1}};
    for (const Case& c : cases) {
        play.SetVar(screen, "yy", ZVRValue(-200));
        ASSERT_TRUE(PressButton(c.id)) << c.id;
        EXPECT_EQ(Text(play.Var(screen, "my_char")), c.id);
        EXPECT_EQ(Number(play.Global("char_portrait")), c.portrait) << c.id;
        EXPECT_EQ(Text(play.Var(screen, "mystery_name")), pax(2));
        play.Step();
        EXPECT_EQ(Text(play.Var(screen, "text")), pax(c.introduction)) << c.id;
        EXPECT_GT(Number(play.Var(screen, "yy")), -200) << "the decoration slides again";
    }
    play.SetGlobal("paxdemo", ZVRValue(0));
}

constexpr int32_t kTradeShowTitle = 866;

// The further trade-show title screen presets the run at creation; only a press strictly inside
// one of its two frames starts, and only on the step of the press.
TEST_F(DemoMenusTest, TheTradeShowTitlePresetsTheRunAndStartsFromItsButtons) {
    BootToMenu();
    CInstance* title = CreateInstance(play, 0, 0, kTradeShowTitle);
    ASSERT_NE(title, nullptr);
    struct Preset {
        const char* global;
        double value;
    };
    const Preset presets[] = {
        {"my_palette", 0},      {"chosen_god", 0}, {"strength", 5},       {"dexterity", 7},
        {"knowledge", 8},       {"charisma", 6},   {"perception", 7},     {"luck", 6},
        {"char_portrait", 307}, {"backstory", 1},  {"difficulty", 2},     {"body", 20},
        {"sanity", 20},         {"funds", 4},      {"music_mystery", 21}, {"music_combat", 20}};
    for (const Preset& p : presets) EXPECT_EQ(Number(play.Global(p.global)), p.value) << p.global;
    EXPECT_EQ(Text(play.Global("god_name")), "CTHAC-ATORASU");

    const int32_t room = play.RoomIndex();
    // The edges of both frames, a press between them and a held button start nothing.
    const int32_t misses[][2] = {{269, 207}, {293, 207}, {281, 200}, {281, 214}, {388, 207},
                                 {412, 207}, {400, 200}, {400, 214}, {340, 207}};
    for (const auto& at : misses) {
        PressAt(at[0], at[1]);
        EXPECT_EQ(play.RoomIndex(), room) << at[0] << ", " << at[1];
    }
    play.PressMouseInRoom(1, 340, 207);
    play.Step();
    for (const int32_t x : {281, 400}) {
        play.MoveMouseInRoom(x, 207);
        play.Step();
        EXPECT_EQ(play.RoomIndex(), room) << "a held button is no press";
    }
    play.ReleaseMouse(1);
    play.Step();
    PressAt(400, 207);
    EXPECT_EQ(play.RoomIndex(), room + 1) << "the right button starts";
}

// Over the trade-show title no event card stays: the next Draw closes any that a run opened.
using TradeShowTitleInRunTest = PlayRoomTest;
TEST_F(TradeShowTitleInRunTest, NoEventCardStaysOverIt) {
    CloseIntroduction();
    ASSERT_NE(CreateInstance(play, 0, 0, kTradeShowTitle), nullptr);
    for (int32_t card : {card_objects::evt_011_illusionshattered, card_objects::evt_007_unfinishedpainting}) {
        ASSERT_NE(CreateInstance(play, 0, 0, card), nullptr);
        play.Step();
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        EXPECT_TRUE(play.Instances(card).empty()) << card;
    }
}

}  // namespace
