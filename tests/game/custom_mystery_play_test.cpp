// A custom mystery played as a player plays one: its file in the mystery folder is scanned at the
// title, offered on the apartment's page of custom mysteries, started by its row, set up by its
// controller (steps, length, music, cards), and ended on its ending card and solved screen.
#include <filesystem>
#include <fstream>

#include "game/custommysteries/custommysteries.h"
#include "game/tables/card_objects.gen.h"
#include "runner/audio/audio_engine.h"
#include "runner/object/instance_commands.h"
#include "tests/game/custom_mystery_files.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
bool Playing(const ZVRValue& sound) {
    std::vector<RValue> args = {sound};
    return Number(CallBuiltin("audio_is_playing", args)) == 1;
}

// Three steps, endings A (with a picture) and B (without), a closing card, pictures, two music
// words and a card dealt at the start.
const char kMysteryFile[] =
    "[mystery]\nname=The Well\nauthor=Ann Ree\ndescription=Deep.\nart=art.png\n"
    "mystery_sound=forest\ncombat_sound=forest\n"
    "[intro]\nart=art.png\ntext_one=Page one\ntext_two=Page two\n"
    "[progress]\none_loc=school\none_txt=Go to school\ntwo_loc=forest\ntwo_txt=The woods\n"
    "thr_loc=manor\nthr_txt=The manor\nlocation=seaside\n"
    "[ending_a]\nend_title=Saved\nend_img=art.png\nend_txta=A1\n"
    "[ending_b]\nend_title=Lost\nend_txta=B1\nend_txtb=B2\nend_txtd=B4\n"
    "[big_ending]\nend_txt=Old\nend_txta=Closed\nend_txtb=Closed B\n"
    "[card_a]\nname=Cold\ntrigger=start\n[card_b]\nname=Warm\ntrigger=later\n";
// An object of the data set without events of its own: what the steps' decks deal.
constexpr int32_t kEventlessCard = 190;  // omenu_back
}  // namespace

class CustomMysteryPlayTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "art.png",
                                                custom_mystery_files::GreyPng(90));
        custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "well.ovk", kMysteryFile);
    }
    ZVRValue Cell(int column) { return ZVRValue(play.GlobalAt("custom_mystery", 0, column)); }
    // The press on slot 0's button of the panel on `card`: the controller made for the slot, the
    // card gone. False (the test failed) when no controller came.
    bool PressSlotZero(int32_t card) {
        if (!PressButton("mystery01") ||
            !WaitFor([&] { return play.Find(card_objects::o_quest_xxx_custom) != nullptr; },
                     "the controller"))
            return false;
        EXPECT_EQ(play.Global("cusMys_active"), ZVRValue(true));
        EXPECT_EQ(Number(play.Global("cusMys_id")), 0);
        EXPECT_EQ(play.Find(card), nullptr);
        return true;
    }
    // The controller made as a panel makes it, for slot 0, in an event of the next step.
    CInstance* CreateController() {
        play.SetGlobal("cusMys_active", true);
        play.SetGlobal("cusMys_id", 0);
        {
            DrawInEvent event(
                play, [&](CInstance*) { CreateInstance(play, 0, 0, card_objects::o_quest_xxx_custom); });
            play.Step();
        }
        return play.Find(card_objects::o_quest_xxx_custom);
    }
};

// From the title's scan to the solved screen: the apartment's row starts the mystery, the
// controller sets up three steps, the map card walks them (two places investigated, the last
// step's solution page), ending B without a picture shows sprite 98 over three pages cut at its
// first empty page, and the solved screen books the end and takes the cards away.
TEST_F(CustomMysteryPlayTest, AMysteryFromItsFileToItsSolvedScreen) {
    ASSERT_TRUE(QuickRun(11));
    EXPECT_EQ(Number(play.Global("ile_mysteries")), 1);
    EXPECT_EQ(Text(play.GlobalAt("custom_mysteries", 0)), "well.ovk");
    EXPECT_GE(Number(Cell(4)), 0) << "the art is a sprite";

    ASSERT_NE(OpenApartment(), nullptr);
    ASSERT_TRUE(PressButton("custommystery"));
    CInstance* home = play.Find(game_objects::card_home);
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(home, "tab")) == 2; }, "the custom mysteries' page"));
    ASSERT_TRUE(WaitFor([&] { return Button("mystery01").has_value(); }, "the row's button"));
    EXPECT_EQ(Button("mystery01")->left, 36);
    EXPECT_EQ(Button("mystery01")->top, 31);
    {
        DrawnCalls drawn({"draw_text", "draw_text_ext"});
        play.Step();
        std::string texts;
        for (const DrawnCall& call : drawn.Calls()) texts += call.Str(2) + "|";
        EXPECT_NE(texts.find("The Well"), std::string::npos) << texts;
        EXPECT_NE(texts.find("Ann Ree"), std::string::npos) << texts;
    }
    ASSERT_TRUE(PressSlotZero(game_objects::card_home));
    CInstance* run = play.Find(game_objects::overload);
    EXPECT_EQ(Number(play.Var(run, "event_max")), 3);
    EXPECT_EQ(Text(play.Var(run, "quest_solution_place")), "seaside");
    EXPECT_EQ(Number(play.Var(run, "quest_solution_card")), card_objects::o_quest_xxx_ending);
    const double places[] = {2, 5, 6};
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Number(play.Var(run, "mystery_array")[k]), places[k - 1]) << k;
    EXPECT_EQ(Text(play.Var(run, "quest_flavora")[1]), "The woods");
    EXPECT_EQ(Number(play.Global("music_mystery")), 13);
    EXPECT_EQ(Number(play.Global("music_combat")), 14);
    EXPECT_EQ(Text(play.Global("mystery_name")), "The Well");
    EXPECT_EQ(Text(play.Global("gossip_mystery")), "");
    size_t cards = 0;
    for (CInstance* card : play.Instances(game_objects::o_status_small))
        cards += Text(play.Var(card, "spell_name")) == "CARD_AAA" ? 1 : 0;
    EXPECT_EQ(cards, 1u) << "card A is dealt at the start, card B is not";
    CInstance* controller = play.Find(card_objects::o_quest_xxx_custom);
    EXPECT_EQ(Number(play.Var(controller, "maxpart")), 1) << "two intro pages";
    EXPECT_EQ(Number(play.Var(controller, "quest_image")[0]), Number(Cell(6)));

    // The intro's two pages and "start" open the map card; the steps before the last, investigated
    // in order at the places they name, advance the mystery; the last step's page is the solution
    // page, with the step's text and the ending's place, whose "end" opens the ending card.
    play.SetGlobal("paxdemo", ZVRValue(1));  // no extra card in place of a location's own
    CInstance* map = PassMysteryIntro();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->i_objectindex, game_objects::o_card_map);
    auto curtainGone = [&] {
        return WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain");
    };
    for (int step = 0; step < 2; ++step) {
        EXPECT_EQ(Number(play.Var(map, "target_location")), places[step]) << "step " << step;
        ASSERT_TRUE(curtainGone());
        CInstance* dealt = Investigate(static_cast<int>(places[step]), kEventlessCard);
        ASSERT_NE(dealt, nullptr) << "step " << step;
        Command_Destroy(dealt);
        map = ReturnToMysteryPlace();
        ASSERT_NE(map, nullptr) << "step " << step;
        EXPECT_EQ(Number(play.Var(run, "event_teraz")), step + 1);
    }
    ASSERT_TRUE(curtainGone());
    {
        DrawnCalls drawn({"draw_text", "draw_text_ext", "draw_text_transformed"});
        play.Step();
        std::string texts;
        for (const DrawnCall& call : drawn.Calls()) texts += call.Str(2) + "|";
        EXPECT_NE(texts.find("The manor|"), std::string::npos) << texts;
        EXPECT_NE(texts.find("seaside"), std::string::npos) << texts;
        EXPECT_FALSE(Button("6").has_value()) << "the last step is no travel";
    }
    play.SetGlobal("mystery_end_choice", 1);
    ASSERT_TRUE(PressButton("end"));
    CInstance* ending = play.Find(card_objects::o_quest_xxx_ending);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(Number(play.Var(ending, "quest_image")[0]), 98);
    EXPECT_EQ(Number(play.Var(ending, "max_quest")), 1) << "page three is empty";
    EXPECT_EQ(Text(play.Var(ending, "quest_name")[1]), "Lost");
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(ending, "teraz")) == 1; }, "the second page"));
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(card_objects::o_quest_xxx_END) != nullptr; }, "the solved screen"));
    CInstance* solved = play.Find(card_objects::o_quest_xxx_END);
    EXPECT_EQ(play.Global("cusMys_active"), ZVRValue(false));
    EXPECT_EQ(Text(play.Var(solved, "flavor")[1][0]), "Closed B");
    EXPECT_EQ(Text(play.Var(solved, "flavor")[0][0]), "Closed");
    EXPECT_EQ(Number(play.Var(solved, "my_artt")), Number(Cell(6)));
    for (CInstance* card : play.Instances(game_objects::o_status_small))
        EXPECT_NE(Text(play.Var(card, "spell_name")), "CARD_AAA");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Pictures the file names that do not load (missing, damaged): the map page, its background and
// the intro show the pictures they stand for, whether pictures are drawn wavy or flat, and the
// game runs on with the mystery's map open.
TEST_F(CustomMysteryPlayTest, PicturesThatDoNotLoadShowTheirDefaults) {
    custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "broken.png", "\x89PNG not a picture");
    std::string file = kMysteryFile;
    file.replace(file.find("[mystery]\n"), 10, "[mystery]\ncustom_ui=frame_missing.png\n");
    file.replace(file.find("[intro]\nart=art.png"), 19, "[intro]\nart=gone.png");
    file.replace(file.find("[progress]\n"), 11, "[progress]\nbackground=broken.png\n");
    custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "well.ovk", file);
    ASSERT_TRUE(QuickRun(13));
    for (int column : {70, 6, 42}) EXPECT_EQ(Number(Cell(column)), -1) << column;
    EXPECT_EQ(Text(Cell(69)), "frame_missing.png");

    ASSERT_NE(OpenApartment(), nullptr);
    ASSERT_TRUE(PressButton("custommystery"));
    ASSERT_TRUE(WaitFor([&] { return Button("mystery01").has_value(); }, "the row's button"));
    ASSERT_TRUE(PressSlotZero(game_objects::card_home));
    CInstance* controller = play.Find(card_objects::o_quest_xxx_custom);
    EXPECT_EQ(Number(play.Var(controller, "quest_image")[0]), 95) << "the intro shows the sheet";
    play.SetGlobal("paxdemo", ZVRValue(1));
    for (int wavy : {0, 1}) {
        SCOPED_TRACE(wavy);
        play.SetGlobal("wavy_ini", ZVRValue(wavy));
        if (wavy == 0) {
            play.Step(5);  // the intro drawn flat
            CInstance* map = PassMysteryIntro();
            ASSERT_NE(map, nullptr);
            ASSERT_EQ(map->i_objectindex, game_objects::o_card_map);
        }
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
    EXPECT_NE(play.Find(game_objects::o_card_map), nullptr);
}

// Files without intro texts (the [intro] section gone, or nothing in the file at all): the intro
// card shows one empty page, whose "start" opens the map card, and the game runs on.
TEST_F(CustomMysteryPlayTest, AMysteryWithoutIntroTextsStartsOnAnEmptyPage) {
    std::string noIntro = kMysteryFile;
    noIntro.erase(noIntro.find("[intro]"), noIntro.find("[progress]") - noIntro.find("[intro]"));
    for (const std::string& file : {noIntro, std::string()}) {
        SCOPED_TRACE(file.empty() ? "an empty file" : "no intro");
        custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "well.ovk", file);
        ASSERT_TRUE(file.empty() ? QuickRunFromMenu(13) : QuickRun(13));
        ASSERT_NE(OpenApartment(), nullptr);
        ASSERT_TRUE(PressButton("custommystery"));
        ASSERT_TRUE(WaitFor([&] { return Button("mystery01").has_value(); }, "the row's button"));
        ASSERT_TRUE(PressSlotZero(game_objects::card_home));
        CInstance* controller = play.Find(card_objects::o_quest_xxx_custom);
        EXPECT_EQ(Number(play.Var(controller, "maxpart")), 0) << "one page";
        EXPECT_EQ(Text(play.Var(controller, "quest_flavor")[0]), "");
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        play.SetGlobal("paxdemo", ZVRValue(1));
        ASSERT_NE(PassMysteryIntro(), nullptr);
        play.Step(500);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        ZVVQL_game_restart();  // the next file is scanned by the title the restart opens
        play.Step();
    }
}

// The board's marker of the slot starts the same mystery: the controller sees the slot, the
// mystery number of the slot's tag and the name in the lighthouse's first free entry are written,
// and the intro leads to the map card of its first step.
TEST_F(CustomMysteryPlayTest, TheBoardsMarkerStartsTheMystery) {
    ASSERT_TRUE(QuickRun(11));
    ASSERT_NE(OpenBoard(), nullptr);
    const std::string tag =
        Text(CallBuiltinKept("ds_list_find_value", {play.Global("custommystery_order"), 0}));
    const double number = std::stod(tag) > 10 ? std::stod(tag) - 10 : std::stod(tag);
    ASSERT_TRUE(PressSlotZero(game_objects::card_mysteryboard));
    EXPECT_EQ(Number(play.Global("chosen_mystery")), number) << "tag " << tag;
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_mystery", 1)), "The Well");
    CInstance* map = PassMysteryIntro();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->i_objectindex, game_objects::o_card_map);
    EXPECT_EQ(Number(play.Var(map, "target_location")), 2) << "the school, step one's place";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The music words: one soundtrack twice is its pair, one word alone the default pair, two
// different words two streams of the mystery folder; words naming files that are no audio, or
// that would leave the folder, play nothing.
TEST_F(CustomMysteryPlayTest, MusicWordsPickTheTracks) {
    custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "forest", "not an ogg file");
    custom_mystery_files::WriteMysteryBytes(play.SaveFolder(), "demon", "not an ogg file either");
    ASSERT_TRUE(QuickRun(12));
    struct Case {
        const char* music;
        const char* combat;
        double mystery_track, combat_track;  // -2: a stream
    };
    const Case cases[] = {
        {"forest", "forest", 13, 14}, {"demon", "demon", 6, 5},    {"forest", "", 9, 10},
        {"", "school", 9, 10},        {"forest", "demon", -2, -2}, {"../forest", "demon", -1, -2},
    };
    for (const Case& c : cases) {
        play.SetGlobal("music_mystery", -1);
        play.SetGlobal("music_combat", -1);
        play.SetGlobal("cusMys_id", 0);
        // The row's two music cells, as a file with these words leaves them.
        ZVGlobal(g_VAR_custom_mystery)[0][67] = ZVString(c.music);
        ZVGlobal(g_VAR_custom_mystery)[0][68] = ZVString(c.combat);
        CInstance* controller = CreateController();
        ASSERT_NE(controller, nullptr) << c.music << "/" << c.combat;
        for (auto [global, want] :
             {std::pair{"music_mystery", c.mystery_track}, {"music_combat", c.combat_track}}) {
            double track = Number(play.Global(global));
            if (want == -2)
                EXPECT_GE(track, 300000) << c.music << "/" << c.combat << " " << global;
            else
                EXPECT_EQ(track, want) << c.music << "/" << c.combat << " " << global;
        }
        if (c.mystery_track < 0) {
            play.Step(3);
            EXPECT_FALSE(Playing(play.Global("music_mystery"))) << "a file that is no audio is silent";
        }
        Command_Destroy(controller);
        play.Step();
    }
    EXPECT_NE(play.Console().find("\"..\" in it): ../forest"), std::string::npos);

    // Mystery after mystery with music files: the streams of the one before are let go.
    auto liveStreams = [] {
        int live = 0;
        for (const auto& stream : g_AudioEngine.streamSounds)
            live += stream != nullptr && !stream->m_bStreamDestroyed ? 1 : 0;
        return live;
    };
    ZVGlobal(g_VAR_custom_mystery)[0][67] = ZVString("forest");
    ZVGlobal(g_VAR_custom_mystery)[0][68] = ZVString("demon");
    int before = -1;
    for (int i = 0; i < 5; ++i) {
        CInstance* controller = CreateController();
        ASSERT_NE(controller, nullptr);
        if (i == 0) before = liveStreams();
        Command_Destroy(controller);
        play.Step();
    }
    EXPECT_EQ(liveStreams(), before);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
