// Every built-in mystery played to its end as a player plays it: started from the board's first
// slot, its intro passed, its steps taken where its map card (or its own screen) sends the
// investigator, its climax cards pressed through (a fight on the way won), its solved screen read
// to its close; the codex then holds the ending the solved screen booked, and the board the slot
// as solved; the train's path (mystery 17), which has no solved screen, to its end at the lake.
// The otherworld's ending has its path too, and the ends of a run it leads to: the
// summary in each end screen's layout, the trade-show edition's ending and its sound. And the
// forest mystery's side quest prize, which clears its search grid, and the endless controller's
// intro pages.
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/apartment/apartment.h"
#include "game/tables/card_objects.gen.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

constexpr uint32_t kEndingsSeed = 17;
// An object of the data set without events of its own: what the decks deal on the way.
constexpr int32_t kEndingsDealt = 633;
// The solved screens' parent, and the fights' parent.
constexpr int32_t kSolvedScreens = game_objects::q010_END;
constexpr int kClimaxFadeIn = 50;
// The most pages, visits and searches a mystery's map card asks for.
constexpr int kMostTurns = 60;
// The summary's top row, and where an ending's summary starts its texts there.
constexpr double kSummaryTop = 30;
const std::set<double> kEndingColumns = {42, 43, 248, 249, 456};
// The cell of `ending` the otherworld's ending marks.
constexpr int kOtherworldEnding = 8;

struct Path {
    int mystery;         // 1 to 22
    const char* climax;  // the presses after the map card's last step, or on the mystery's own
                         // screen: button ids; "wait" the fade-in; "@x,y" a press at a room
                         // position, "any" one in the middle; "fight" the fight won;
                         // "visit:<id>" a button that leaves for an investigation, whose dealt
                         // card is left; "deal:<id>" a button that deals a card of a deck
                         // straight away (after the screen's own transition), the card left; a
                         // "+" in an id stands for its space
    const char* codex;   // the ending the solved screen books
};

bool IsOrDescends(int32_t object, int32_t ancestor) {
    for (CObjectKF* definition = Object_Data(object); definition != nullptr;
         definition = definition->m_pParent)
        if (definition->m_nObjectIndex == ancestor) return true;
    return false;
}

// The house's stages on its map, each one's investigation, then the bedroom's last one and the
// roommate's fight.
const char kHousePath[] =
    "visit:butInvestigate visit:butInvestigate visit:butInvestigate visit:butInvestigate "
    "visit:butInvestigate visit:butInvestigate butBedroom butInvestigate butTop fight";

class MysteryPlay : public RunFixture {
protected:
    CInstance* Run() { return play.Find(game_objects::overload); }
    // The first live instance of `ancestor` or a descendant.
    CInstance* Live(int32_t ancestor) {
        for (CInstance* i = g_RunnerState.runRoom->m_Active.m_pFirst; i != nullptr; i = i->m_pNext)
            if (i->IsLive() && IsOrDescends(i->i_objectindex, ancestor)) return i;
        return nullptr;
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    bool CurtainsGone() {
        return WaitFor(
            [&] {
                for (int32_t curtain : {game_objects::o_curtain, game_objects::o_curtain_big,
                                        game_objects::o_curtain_square, game_objects::o_curtain_white})
                    if (!play.Instances(curtain).empty()) return false;
                return true;
            },
            "the curtains");
    }
    // The mystery started from the board's first slot (its key dealt there), the status cards it
    // puts up hidden, its intro passed: answers the screen its place opens.
    CInstance* StartFromBoard(int mystery) {
        if (OpenBoard() == nullptr) return nullptr;
        std::vector<int> keys = {mystery - 1};
        for (int other = 0; keys.size() < 5; ++other)
            if (other != mystery - 1) keys.push_back(other);
        DealBoard({keys[0], keys[1], keys[2], keys[3], keys[4]});
        if (!PressButton("back") || BoardFromApartment() == nullptr || !PressBoardSlot(1)) return nullptr;
        if (play.Find(kControllers[mystery]) == nullptr) {
            ADD_FAILURE() << "slot 1 started no controller " << kControllers[mystery];
            return nullptr;
        }
        // The status cards the start puts up (the toll god's parasite) stand over the intro: each
        // hidden by its "hide".
        for (int card = 0; card < 3; ++card) {
            CInstance* shown = Live(game_objects::o_status_card);
            if (shown == nullptr) break;
            if (!PressButton("hide")) return nullptr;
            play.Step(2);
            if (play.Holds(shown)) {
                ADD_FAILURE() << "the status card " << shown->i_objectindex << " stays";
                return nullptr;
            }
        }
        return PassMysteryIntro();
    }
    // A visit of `location` on the open map card: the card its deck deals left at once.
    CInstance* Visit(int location) {
        if (!CurtainsGone()) return nullptr;
        // The mystery's own place deals its own cards: the first of its deck.
        int32_t card = kEndingsDealt;
        if (location == kSpecialLocation) {
            const char* deck = SpecialDeck(Run());
            if (deck == nullptr) {
                ADD_FAILURE() << "the mystery's place has no deck";
                return nullptr;
            }
            card = ZVInt(CallBuiltinKept("ds_list_find_value", {play.Var(Run(), deck), ZVRValue(0)}));
        }
        play.SetGlobal("paxdemo", ZVRValue(1));  // no extra card in place of the location's own
        CInstance* dealt = Investigate(location, card);
        play.SetGlobal("paxdemo", ZVRValue(0));
        if (dealt == nullptr) return nullptr;
        Destroy(dealt);
        return ReturnToMysteryPlace();
    }
    // The card a search or a visit dealt (an event, or an enemy's fight) left at once, and the
    // visit ended as a left card ends it; a deal that brought no card (at a mystery's own screen)
    // has opened the place itself. A fight the mystery's stage brings next is the path's own.
    bool LeaveDealt(const std::set<int32_t>& before) {
        if (!WaitFor([&] { return play.Find(game_objects::o_investigating) == nullptr; }, "the deal"))
            return false;
        int left = 0;
        for (CInstance* i = g_RunnerState.runRoom->m_Active.m_pFirst; i != nullptr; i = i->m_pNext)
            if (i->IsLive() && !before.count(i->i_id) &&
                (IsOrDescends(i->i_objectindex, game_objects::o_event) ||
                 IsOrDescends(i->i_objectindex, game_objects::parent_newcombat) ||
                 i->i_objectindex == kEndingsDealt)) {
                Destroy(i);
                ++left;
            }
        return left == 0 || EndVisit();
    }
    // The map card's steps, each as its page asks (the step's intro read; on the town map the
    // place the card names visited; on a search grid its nodes searched until the solution card
    // comes), up to its solution page, whose "end" opens the climax (pressed unless `pressEnd` is
    // false).
    bool Steps(CInstance* map, bool pressEnd = true) {
        for (int turn = 0; turn < kMostTurns; ++turn) {
            if (!CurtainsGone()) return false;
            map = play.Find(game_objects::o_card_map);
            if (map == nullptr) return true;  // a search found the solution card
            const ZVRValue progress = play.Var(map, "quest_progress");
            if (Number(progress) == Number(play.Var(map, "quest_progress_max")) - 1)
                return !pressEnd || PressButton("end");
            if (ZVBool(ZVRValue(ZVVar(Run(), g_VAR_intro_visible)[progress][0])) &&
                Number(play.Var(map, "intro")) == 0) {
                PressAt(256, 144);
                continue;
            }
            const double mode = Number(play.GlobalAt("map_travel", ZVInt(progress)));
            if (mode == 0) {
                const int location = ZVInt(play.Var(map, "target_location"));
                if (Visit(location) == nullptr) {
                    ADD_FAILURE() << "the visit at " << location << " of step " << Number(progress);
                    return false;
                }
                continue;
            }
            // The search grid: the first node it offers.
            std::optional<Rect> node;
            for (int r = 1; r <= 3 && !node; ++r)
                for (int c = 1; c <= 4 && !node; ++c)
                    node = Button(std::to_string(r) + "," + std::to_string(c));
            if (!node) {
                ADD_FAILURE() << "the search grid of step " << Number(progress) << " offers no node";
                return false;
            }
            const std::set<int32_t> before = play.LiveIds();
            PressAt(node->CentreX(), node->CentreY());
            if (!WaitFor(
                    [&] {
                        return play.Find(game_objects::o_investigating) != nullptr ||
                               play.Find(game_objects::o_investigating_ext) != nullptr;
                    },
                    "the search"))
                return false;
            if (play.Find(game_objects::o_investigating_ext) != nullptr) {
                return WaitFor([&] { return play.Find(game_objects::o_investigating_ext) == nullptr; },
                               "the solution card");
            }
            if (!LeaveDealt(before) || WaitForMysteryPlace() == nullptr) return false;
        }
        ADD_FAILURE() << "the map card's steps did not end";
        return false;
    }
    // The fight that stands, won: its card pressed open, the enemy (and a second one beside it)
    // beaten, "win".
    bool WinFight() {
        CInstance* enemy = nullptr;
        if (!WaitFor([&] { return (enemy = Live(game_objects::parent_newcombat)) != nullptr; }, "the fight"))
            return false;
        play.Step(2);
        PressAt(256, 144);
        play.SetVar(enemy, "enemy_health", ZVRValue(0));
        if (ZVBool(play.Var(enemy, "second_enemy"))) play.SetVar(enemy, "s_enemy_health", ZVRValue(0));
        return WaitFor([&] { return Number(play.Var(enemy, "won")) == 3; }, "the fight's result") &&
               PressButton("win");
    }
    // The press of a button that may leave for an investigation: the investigation's deal and
    // the card it dealt left, back to the mystery's place.
    bool PressAndVisit(const std::string& id) {
        const std::set<int32_t> before = play.LiveIds();
        if (!PressButton(id)) return false;
        play.StepUntil(
            [&] {
                return play.Find(game_objects::o_investigating) != nullptr ||
                       play.Find(game_objects::o_investigating_ext) != nullptr;
            },
            kClimaxFadeIn);
        if (play.Find(game_objects::o_investigating) == nullptr &&
            play.Find(game_objects::o_investigating_ext) == nullptr)
            return !play.GameEnded();
        return WaitFor([&] { return play.Find(game_objects::o_investigating_ext) == nullptr; }, "the deal") &&
               LeaveDealt(before);
    }
    // The press of a button that deals a card on the spot (the screen's own transition first):
    // the card left as soon as it stands.
    bool PressAndLeaveDealt(const std::string& id) {
        const std::set<int32_t> before = play.LiveIds();
        if (!PressButton(id)) return false;
        auto dealt = [&] {
            for (CInstance* i = g_RunnerState.runRoom->m_Active.m_pFirst; i != nullptr; i = i->m_pNext)
                if (i->IsLive() && !before.count(i->i_id) &&
                    (IsOrDescends(i->i_objectindex, game_objects::o_event) ||
                     IsOrDescends(i->i_objectindex, game_objects::parent_newcombat)))
                    return true;
            return false;
        };
        return WaitFor(dealt, "the dealt card") && LeaveDealt(before);
    }
    // The painting's chapters: each one's pages turned with "forward", then its story place (the
    // one its map pictures as the story's) picked, until the solved screen stands.
    bool PaintingChapters() {
        static const char* const kPlaces[] = {"mansion", "forest", "peek", "shed", "dark", "painter"};
        for (int turn = 0; turn < kMostTurns; ++turn) {
            play.StepUntil([&] { return Live(kSolvedScreens) != nullptr; }, 20);
            if (Live(kSolvedScreens) != nullptr || play.GameEnded()) return !play.GameEnded();
            if (Live(game_objects::parent_newcombat) != nullptr) {
                if (!WinFight()) return false;
                continue;
            }
            CInstance* screen = play.Find(game_objects::q011_map);
            if (screen == nullptr) {
                ADD_FAILURE() << "no painting screen";
                return false;
            }
            if (Button("forward")) {
                if (!PressButton("forward")) return false;
                continue;
            }
            if (Button("bback")) {
                if (!PressButton("bback")) return false;
                continue;
            }
            const int story = ZVInt(play.Var(screen, "my_progress"));
            if (story < 0 || story > 5 || !PressAndVisit(kPlaces[story])) return false;
        }
        ADD_FAILURE() << "the painting did not end";
        return false;
    }
    bool Presses(const char* presses) {
        std::istringstream in(presses);
        for (std::string press; in >> press;) {
            std::replace(press.begin(), press.end(), '+', ' ');
            if (press == "wait") {
                play.Step(kClimaxFadeIn);
            } else if (press == "fight") {
                if (!WinFight()) return false;
            } else if (press == "any") {
                play.Step(2);
                PressAt(256, 144);
            } else if (press == "painting") {
                if (!PaintingChapters()) return false;
            } else if (press.rfind("rest:", 0) == 0) {
                // The pointer rests on the button for a frame (its hover text comes up), then the
                // press.
                std::optional<Rect> at;
                if (!WaitFor([&] { return (at = Button(press.substr(5))).has_value(); }, press.c_str()))
                    return false;
                play.MoveMouseInRoom(static_cast<int32_t>(at->CentreX()),
                                     static_cast<int32_t>(at->CentreY()));
                play.Step();
                PressAt(at->CentreX(), at->CentreY());
            } else if (press.rfind("visit:", 0) == 0) {
                if (!PressAndVisit(press.substr(6))) return false;
            } else if (press.rfind("deal:", 0) == 0) {
                if (!PressAndLeaveDealt(press.substr(5))) return false;
            } else if (press[0] == '@') {
                double x = 0, y = 0;
                char comma = 0;
                std::istringstream at(press.substr(1));
                at >> x >> comma >> y;
                play.Step(2);
                PressAt(x, y);
            } else if (!PressButton(press)) {
                return false;
            }
        }
        return !play.GameEnded();
    }
    // The summary's columns: where the texts it draws at its top row start.
    std::set<double> SummaryColumns() {
        return TextColumnsAt(play, play.Find(game_objects::o_newgod), kSummaryTop);
    }
    // The solved screen read page by page and closed.
    bool CloseSolvedScreen() {
        CInstance* solved = nullptr;
        if (!WaitFor([&] { return (solved = Live(kSolvedScreens)) != nullptr; }, "the solved screen", 600))
            return false;
        for (int page = 0; page < 20; ++page) {
            play.Step(2);
            if (!Button("next")) break;
            if (!PressButton("next")) return false;
        }
        return PressButton("end");
    }
};

class MysteryEndingsTest : public MysteryPlay, public testing::WithParamInterface<Path> {};

TEST_P(MysteryEndingsTest, PlayedFromTheBoardToItsSolvedScreen) {
    const Path& path = GetParam();
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    CInstance* place = StartFromBoard(path.mystery);
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(Text(play.Global(path.codex)), "") << "not booked before";
    if (place->i_objectindex == game_objects::o_card_map) {
        ASSERT_TRUE(Steps(place));
    }
    ASSERT_TRUE(Presses(path.climax));
    ASSERT_TRUE(CloseSolvedScreen());
    EXPECT_EQ(Text(play.Global(path.codex)), "yes");
    EXPECT_EQ(Number(play.GlobalAt("mystery_solved", 1)), 1) << "slot 1 solved";
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::mac_town), "visible")), 1) << "the town again";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

const Path kPaths[] = {
    {1, "option1 fight option1", "janitor_a"},
    {2, "option2 option1", "forest_b"},
    {3, "continue @256,144 next", "abnormal_a"},
    {4, "option1 option1", "coma_b"},
    {5, "continue option1", "household_c"},
    {6, "wait option1 option1 option1", "sailor_b"},
    {7,
     "visit:explore visit:explore visit:explore visit:explore visit:explore ritual continue scissorwoman "
     "fight any any",
     "school_b"},
    // The hospital without the den's pass: the corridor's detour (a card of the hospital's deck)
    // leads to the upper floor each time; the patient room's "continue" takes the mystery on, at
    // step 4 twice (the scene first); at step 6 the dark hall leads straight to the room, and the
    // last "continue" to the player's double.
    {8,
     "enter deal:corridor patient visit:continue enter deal:corridor patient visit:continue "
     "enter deal:corridor patient visit:continue enter deal:corridor patient continue visit:continue "
     "enter deal:corridor patient visit:continue enter ward_reception continue fight",
     "hospital_a"},
    {9, "option1 wait @87,248 wait @255,248 fight", "crimson_b"},
    // The festival's nights passed with a rest each (the intro cards of stages 1, 4, 7 and 10 closed
    // with "B"), the last evening's grounds closed, the four forest visits before sunrise, and the
    // factory in the morning.
    {10,
     "B skip+time skip+time skip+time B skip+time skip+time skip+time B skip+time skip+time festival "
     "continue B visit:forest visit:forest visit:forest visit:forest factory wait @400,250 option1",
     "festival_b"},
    {11, "painting", "painting_c"},
    {12, "run", "eels_c"},
    {13, "option1 option1 fight", "seaside_a"},
    {14, "option1 option1 fight", "nails_b"},
    {15, "option1 option1", "ramen_b"},
    // The bus and its assailant, the inn's first two talks, the school (a card of its deck), the
    // inn's rests up to the last visit, its exit and the rock's goddess and her second form: with
    // the clues left unfound, the second ending.
    {16,
     "bus continue fight inn continue continue school deal:start inn rest inn rest inn rest inn rest inn "
     "rest inn rest inn exit rock fight",
     "pax_b"},
    {18,
     "visit:explore visit:explore corridor visit:explore visit:explore uncle corridor visit:explore fight "
     "visit:explore fight any corridor rest:action1 any rest:action2 any rest:action4 option1 option1",
     "pax03_c"},
    {19, "option1 option1 fight", "botany_d"},
    {20, "no wait wait wait b_end option1 option1", "bulletin_c"},
    {21, kHousePath, "velda_a"},
    {22, "option1 option1 fight fight", "teacher_b"},
};

INSTANTIATE_TEST_SUITE_P(Mysteries, MysteryEndingsTest, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<Path>& info) {
                             return "Mystery" + std::to_string(info.param.mystery);
                         });

// The climax frame as the solution page's "end" opens it: the climax card's set-up makes the
// curtain pair, the sliding curtain before the big one (the sailor's mid card the other way
// round), and no map card stands behind the card.
struct ClimaxFrame {
    int mystery;
    int32_t card;
    bool slidingFirst;
};
class ClimaxFrameTest : public MysteryPlay, public testing::WithParamInterface<ClimaxFrame> {};

TEST_P(ClimaxFrameTest, TheCurtainPairAndTheMapCard) {
    const ClimaxFrame& c = GetParam();
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    CInstance* place = StartFromBoard(c.mystery);
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(Steps(place, false));
    const std::set<int32_t> before = play.LiveIds();
    ASSERT_TRUE(PressButton("end"));
    CInstance* card = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (card = play.Find(c.card)) != nullptr; }, "the climax card"));
    // The curtains the press brought, by the order they were made in.
    auto made = [&](int32_t object) {
        std::vector<int32_t> ids;
        for (CInstance* i : play.Instances(object))
            if (!before.count(i->i_id)) ids.push_back(i->i_id);
        return ids;
    };
    const std::vector<int32_t> sliding = made(game_objects::o_curtain),
                               big = made(game_objects::o_curtain_big);
    ASSERT_EQ(sliding.size(), 1u);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(sliding[0] < big[0], c.slidingFirst);
    EXPECT_GT(sliding[0], card->i_id) << "made by the card's set-up";
    EXPECT_EQ(play.Find(game_objects::o_card_map), nullptr);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

INSTANTIATE_TEST_SUITE_P(Cards, ClimaxFrameTest,
                         testing::Values(ClimaxFrame{1, card_objects::q001_janitor_end_normal, true},
                                         ClimaxFrame{6, card_objects::q006_mid_end, false}),
                         [](const testing::TestParamInfo<ClimaxFrame>& info) {
                             return "Mystery" + std::to_string(info.param.mystery);
                         });

// Under old god 10 each mystery's start draws one term of his toll (the next cell of his list),
// and the solved screen charges it: the term read as the screen opens, added to doom and told in
// the log. The god is offered once his achievement is earned with his content pack on.
TEST_F(MysteryPlay, OldGod10sTollAtAMysterysEnd) {
    constexpr int kTollGod = 10, kUndrawn = 99;
    ASSERT_TRUE(EnterRunRoom(kEndingsSeed));
    ASSERT_TRUE(PickInvestigator(1));
    // His pack on and his achievement earned, as a save that offers him holds them.
    ZVGlobal(g_VAR_tebrakol)[2] = true;
    ZVGlobal(g_VAR_achiev)[11][7] = ZVString(unlock_codes::Achievement(11, 7).c_str());
    ASSERT_TRUE(PickOldGod(kTollGod));
    CInstance* place = StartFromBoard(15);
    ASSERT_NE(place, nullptr);
    const double term = Number(play.GlobalAt("zal_active", 0));
    EXPECT_NE(term, kUndrawn) << "the first cell drawn";
    EXPECT_EQ(
        term,
        Number(ZVRValue(CallBuiltinKept("ds_list_find_value", {play.Global("zal_list"), ZVRValue(0)}))));
    for (int cell = 1; cell < 5; ++cell)
        EXPECT_EQ(Number(play.GlobalAt("zal_active", cell)), kUndrawn) << cell;
    // The seed's first draw is the spells' term (twice the spells known); two spells learnt on
    // the way, as the spell deck grants them.
    ASSERT_EQ(term, 3);
    ASSERT_TRUE(Steps(place));
    for (int spell = 0; spell < 2; ++spell) RunScript(vql_Script_newcard_spell, RunScreen(), {});
    play.Step(2);
    ASSERT_GE(Number(play.Global("number_of_spells")), 2);
    NewLogMessages log(play);
    ASSERT_TRUE(Presses("option1"));
    play.Step(2);
    const double doom = Number(play.Global("doom"));
    ASSERT_TRUE(Presses("option1"));
    ASSERT_TRUE(WaitFor([&] { return Live(kSolvedScreens) != nullptr; }, "the solved screen"));
    // The term read as the screen opened: the spells known then, twice.
    const double toll = 2 * Number(play.Global("number_of_spells"));
    const std::string told =
        "(+" + std::to_string(static_cast<int>(toll)) + Text(play.Global("ouioui")) + "% ";
    const std::vector<std::string> lines = log.Take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(told) != std::string::npos; }),
              1)
        << "the toll told once: " << told;
    // Besides the toll the solved screen gives back the run's difficulty's doom (3 at this one).
    EXPECT_EQ(Number(play.Global("doom")) - doom, toll - 3);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Mystery 17, the train's path, has no solved screen: played from the board, the train's card, the
// booth's two barrels and the forest path (each visit's card left) lead to the lake, the path's
// end, which is only recorded on the screen that stands; nothing books any of the train's
// endings, the slot stays unsolved and the run goes on.
TEST_F(MysteryPlay, TheTrainsPathEndsAtTheLakeWithNoEnding) {
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    CInstance* place = StartFromBoard(17);
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->i_objectindex, game_objects::q017_pax02_map);
    struct Leg {
        const char* presses;
        double state;  // the path's state after them
    };
    const Leg legs[] = {{"deal:train", 1},    {"booth b1 b2 end", 2}, {"visit:forest1", 3},
                        {"visit:forest2", 4}, {"visit:village2", 5},  {"lake", 13}};
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.presses);
        ASSERT_TRUE(Presses(leg.presses));
        play.Step(2);
        EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 0)), leg.state);
        ASSERT_NE(WaitForMysteryPlace(), nullptr);
    }
    CInstance* screen = play.Find(game_objects::q017_pax02_map);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Number(play.Var(screen, "path")), 5) << "the end is recorded, the screen stays";
    play.Step(kClimaxFadeIn);
    EXPECT_EQ(Live(kSolvedScreens), nullptr);
    for (const char* ending : {"pax02_a", "pax02_b", "pax02_c"})
        EXPECT_EQ(Text(play.Global(ending)), "") << ending;
    EXPECT_EQ(Number(play.GlobalAt("mystery_solved", 1)), 0) << "slot 1 unsolved";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Mystery 9 with its side quest done (as its gossip leaves it) to the toilet's third way: the
// crimson one's true form, a fight lost, is the otherworld's ending; its card leads to the run's
// summary in an ending's layout, whose "continue" writes the ending into the codex of save.ovk.
TEST_F(MysteryPlay, TheOtherworldEndingFromTheCrimsonMystery) {
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    CInstance* place = StartFromBoard(9);
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(Steps(place));
    play.SetGlobal("sidequest_completed", ZVRValue(1));
    ASSERT_TRUE(Presses("option1 wait @423,248 wait @87,248"));
    CInstance* enemy = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (enemy = play.Find(card_objects::nenm_027_akamantotrueform)) != nullptr; },
                "the true form"));
    play.Step(2);
    PressAt(256, 144);
    play.SetGlobal("body", ZVRValue(0));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::ending_otherworld) != nullptr; }, "the ending"));
    // The end of the run's bookkeeping turns the ending's "yes" into its codex mark. The summary
    // lays out an ending's: its centre (the message over it), the story on the left, the timeline
    // on the right.
    const std::string mark = unlock_codes::Ending(kOtherworldEnding).c_str();
    ASSERT_TRUE(OpenSummary());
    EXPECT_EQ(SummaryColumns(), kEndingColumns);
    PressSummaryContinue();
    EXPECT_EQ(Text(play.GlobalAt("ending", kOtherworldEnding)), mark);
    EXPECT_EQ(play.ReadSave()["achievement"][std::to_string(kOtherworldEnding)], mark);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The endless board's "endless" starts the endless controller, whose intro card has two pages:
// each types its entry of the endless intro beside picture 24, "continue_quest" turns to the
// second and "start" opens the endless map card.
TEST_F(MysteryPlay, TheEndlessControllersIntroPages) {
    constexpr int32_t kEndlessController = 96;
    constexpr double kPicture = 24;
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    play.SetGlobal("endless_mode", ZVRValue(1));
    ASSERT_NE(OpenApartment(), nullptr);
    ASSERT_TRUE(PressButton("mystery"));
    ASSERT_TRUE(PressButton("endless"));
    CInstance* controller = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (controller = play.Find(kEndlessController)) != nullptr; }, "the controller"));
    EXPECT_EQ(Number(play.Var(controller, "maxpart")), 1) << "two pages";
    const ZVRValue intro = play.Var(play.Find(game_objects::_transl), "trn_mysteryendless_intro");
    for (int page = 0; page <= 1; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        EXPECT_EQ(Number(play.Var(controller, "part")), page);
        EXPECT_EQ(Number(play.Var(controller, "quest_image")[page]), kPicture);
        const std::string text = Text(intro[page]);
        ASSERT_TRUE(WaitFor([&] { return Number(play.Var(controller, "characters")) >= double(text.size()); },
                            "the page typed"));
        DrawnCalls drawn({"draw_text_ext"});
        drawn.From(controller);
        play.Step();
        const std::vector<std::string> texts = drawn.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
        if (page == 0) {
            ASSERT_TRUE(PressButton("continue_quest"));
        }
    }
    ASSERT_TRUE(PressButton("start"));
    CInstance* map = WaitForMysteryPlace();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->i_objectindex, game_objects::o_card_map_endless);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A run saved at home ends on the saved run's summary: its message and the run's story in one
// block, the message drawn over it.
TEST_F(MysteryPlay, TheSavedRunsSummary) {
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    play.SetGlobal("mystery_completed", ZVRValue(true));
    ASSERT_NE(OpenApartment(), nullptr);
    ASSERT_TRUE(PressButton("saveprogress"));
    ASSERT_TRUE(PressButton("confirmsave"));
    play.Step(2);
    EXPECT_EQ(Number(play.Global("death_screen")), 7);
    EXPECT_EQ(SummaryColumns(), (std::set<double>{248, 249}));
}

}  // namespace

namespace {
// Mystery 2's side quest, two investigations at the mansion, pays "quest02": its completion clears
// one node of each row of the forest's search grid and lowers the search's counter by 3 (the
// search comes to the solution sooner). A progress past the goal (3 of 2, as the other ways to
// a side quest's progress can leave it) pays the same.
class ForestSideQuestTest : public MysteryPlay, public testing::WithParamInterface<double> {};

TEST_P(ForestSideQuestTest, ItsPrizeClearsTheSearchGrid) {
    constexpr int kMansion = 6;
    const double progress = GetParam();
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    CInstance* map = StartFromBoard(2);
    ASSERT_NE(map, nullptr);
    CInstance* run = Run();
    ASSERT_EQ(Text(play.Var(run, "additional_quest_type")), "investigate");
    ASSERT_EQ(Number(play.Var(run, "additonal_quest_location")), kMansion);
    ASSERT_EQ(Number(play.Var(run, "additional_quest_goal")), 2);
    auto open = [&] {
        int cells = 0;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c) cells += ZVBool(play.GlobalAt("mystery_map", r, c)) ? 1 : 0;
        return cells;
    };
    const int cellsBefore = open();
    const double counter = Number(play.GlobalAt("mystery_trigger", 0));
    if (progress > 0) {
        play.SetVar(run, "additional_quest_progress", ZVRValue(progress));
        ASSERT_NE(Visit(ZVInt(play.Var(map, "target_location"))), nullptr);
    } else {
        for (int visit = 0; visit < 2; ++visit) ASSERT_NE(Visit(kMansion), nullptr) << visit;
    }
    play.Step(3);
    EXPECT_EQ(Number(play.Global("sidequest_completed")), 1);
    EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 0)), counter - 3);
    EXPECT_EQ(open(), cellsBefore - 3) << "one node of each row";
    for (int r = 1; r <= 3; ++r) {
        int closed = 0;
        for (int c = 1; c <= 4; ++c) closed += ZVBool(play.GlobalAt("mystery_map", r, c)) ? 0 : 1;
        EXPECT_EQ(closed, 1) << "row " << r;
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

INSTANTIATE_TEST_SUITE_P(Progress, ForestSideQuestTest, testing::Values(0.0, 3.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param > 0 ? std::string("PastTheGoal") : std::string("TwoVisits");
                         });
}  // namespace

namespace {
// The trade-show edition's board offers its one special mystery, the house (mystery 21), behind
// "endless"; its solved screen's close ends the run: the end screen of the trade show (its short
// summary), every other sound stopped and its own jingle at half gain and nine tenths pitch.
TEST_F(MysteryPlay, TheTradeShowEditionsEndingAndItsSound) {
    constexpr int32_t kJingle = 97;
    constexpr double kTradeShowEndScreen = 8;
    ASSERT_TRUE(StartRun(kEndingsSeed, 1, 4));
    // The edition's marker and its special mystery, as the trade-show build holds them.
    ZVGlobal(g_VAR_tebrakol)[8] = edition_markers::kTradeShow;
    play.SetGlobal("tebrakol_paxmystery", ZVRValue(20));
    ASSERT_NE(OpenBoard(), nullptr);
    ASSERT_TRUE(PressButton("endless"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::o_quest_021_velda) != nullptr; }, "the house"));
    ASSERT_NE(PassMysteryIntro(), nullptr);
    ASSERT_TRUE(Presses(kHousePath));
    ASSERT_TRUE(CloseSolvedScreen());
    play.Step();
    EXPECT_EQ(Number(play.Global("death_screen")), kTradeShowEndScreen);
    EXPECT_TRUE(ZVBool(play.Var(play.Find(game_objects::o_newgod), "endscreen")));
    auto sound = [](const char* builtin) {
        std::vector<RValue> args = {ZVRValue(kJingle)};
        return Number(ZVRValue(CallBuiltin(builtin, args)));
    };
    EXPECT_EQ(sound("audio_is_playing"), 1);
    EXPECT_DOUBLE_EQ(sound("audio_sound_get_gain"), 0.5);
    EXPECT_NEAR(sound("audio_sound_get_pitch"), 0.9, 1e-6);
    // The trade show's short summary: its message and one block beside it.
    EXPECT_EQ(SummaryColumns(), (std::set<double>{232, 233}));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
}  // namespace
