// The sweep of the places the hub and the map offer: every place card, opened by index as the
// screen offering it opens it (in a running mystery's town, where a way out deals what comes
// next), reaches its way out with no script error. A place card that lands joins with its row:
// its object index and the buttons that lead out of it.
#include <string>
#include <vector>

#include "tests/game/draw_in_event.h"
#include "tests/game/run_fixture.h"

namespace {
// Long enough for any screen of the way to offer its next button.
constexpr int kMostFramesToAButton = 240;
// A press of the way out: on a button by its id, or, where a screen takes presses without a
// button, at a room position after `frames` steps.
struct SweepPress {
    SweepPress(const char* button) : id(button) {}
    SweepPress(double atX, double atY, int after) : x(atX), y(atY), frames(after) {}
    const char* id = nullptr;
    double x = 0, y = 0;
    int frames = 0;
};
struct PlaceCardRow {
    int32_t card;
    std::vector<SweepPress> way;  // in order; the last one leaves
};
const std::vector<PlaceCardRow> kPlaceCards = {
    {233, {"exit"}},                                              // card_action_rest
    {74, {"exit"}},                                               // card_action_prepare
    {239, {"study", "back", "study", "exit"}},                    // card_action_library
    {239, {"spell", "exit"}},                                     // card_action_library, research
    {234, {"clues", "patrol_downtown", "exit"}},                  // card_actionpolicestation
    {231, {"button", "exit"}},                                    // card_action_neighbor
    {235, {"leave"}},                                             // card_actionmonument
    {236, {"money"}},                                             // card_actiontree, a boon
    {236, {"leave"}},                                             // card_actiontree
    {241, {"optiona", "optionb", "optionc"}},                     // card_action_rooftop
    {157, {SweepPress(310, 156, 5), SweepPress(256, 144, 900)}},  // card_eyescene: the eye, the worms, "end"
    {237, {"storage", "back", "rest", "climb"}},                  // card_lighthouseinterior
    {game_objects::o_lighthouse, {"enter", "keya", "enter", "back", "leave"}},  // the lighthouse
    {222, {"exit"}},                                                            // card_shop
    {223, {"exit"}},                                                            // card_vendingshop
    {224, {"exit"}},                                                            // card_actionillegalden
    {225, {"exit"}},                                                            // card_occultshop
    {226, {"exit"}},                                                            // card_shop_pharmacy
    {227, {"exit"}},                                                            // card_action_villageshop
    {229, {"exit"}},                                                            // card_actionhardwarestore
    {230, {"doctor", "exit"}},                                                  // card_action_treatment
    {843, {"exit"}},                                                            // card_action_schoolnurse
    {70, {"exit"}},                                                             // card_action_historyclub
    {26, {"study", "exit"}},                                                    // card_action_sukeban
    {208, {"warm"}},                                                            // card_housebath
    {209, {"back"}},                                                            // card_clothes
    {207, {"back"}},                                                            // card_rumors
    {205, {SweepPress(256, 144, 5)}},                                           // card_peephole
    {240, {"gossip0", "wait", "back"}},  // card_actiongossip: a line, the next group, "back"
};
}  // namespace

class PlaceCardSweep : public RunFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartRun(3, 0, 2));
        // The places deal what comes next in a mystery's town: one is running, on its map card.
        ASSERT_NE(OpenMap(), nullptr);
        place = Text(play.Global("mystery_location"));
        location = play.Global("location");
    }
    // What a visit leaves behind goes, and the visit ends on the mystery's map card, so that the
    // next place opens as the first did: the cards and overlays the way out dealt, the place and the deck
    // the climb marked.
    bool BackToTheMap() {
        for (int32_t left : {game_objects::o_card, game_objects::o_investigating, game_objects::o_lighthouse,
                             game_objects::o_eyecard_worm, game_objects::o_eyecard_blood}) {
            ZVRValue selector(left);
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &selector);
        }
        play.SetGlobal("mystery_location", ZVString(place.c_str()));
        play.SetGlobal("location", location);
        play.SetGlobal("doom", ZVRValue(10));
        play.Step();
        return ReturnToMysteryPlace() != nullptr;
    }
    std::string place;
    ZVRValue location;
};

TEST_F(PlaceCardSweep, EveryPlaceCardReachesItsExit) {
    play.SetGlobal("doom", ZVRValue(10));
    for (const PlaceCardRow& row : kPlaceCards) {
        SCOPED_TRACE(testing::Message() << "object " << row.card);
        {
            DrawInEvent event(play, [&](CInstance*) { CreateInstance(play, 0, 0, row.card); });
            play.Step();
        }
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        ASSERT_EQ(play.Instances(row.card).size(), 1u);
        for (const SweepPress& press : row.way) {
            if (press.id != nullptr) {
                ASSERT_TRUE(PressButton(press.id, kMostFramesToAButton)) << press.id;
                continue;
            }
            play.Step(press.frames);
            PressAt(press.x, press.y);
        }
        ASSERT_TRUE(WaitFor([&] { return play.Instances(row.card).empty(); }, "the way out"));
        play.Step(10);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        ASSERT_TRUE(BackToTheMap());
    }
}
