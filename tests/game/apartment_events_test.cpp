// The apartment deck's event cards as a player meets them, dealt in a run in the place of the
// mystery's investigation: each option pressed and continued, with what it changed.
#include "tests/game/event_run.h"

namespace {

using ApartmentEventsTest = EventRunTest;
using card_objects::evt_007_unfinishedpainting;

// The unfinished painting tests charisma on its one button; once `status_meme` is counting it
// shows its repeat form, a single continue that changes nothing; the deal raises the counter.
TEST_F(ApartmentEventsTest, TheUnfinishedPaintingTestsCharismaOrRepeats) {
    // clang-format off
    const Outcome rows[] = {
        {"007 charisma", evt_007_unfinishedpainting, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"007 charisma failed", evt_007_unfinishedpainting, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"007 repeat", evt_007_unfinishedpainting, {{"status_meme", 1}}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
    };
    // clang-format on
    PlayOutcomes(rows);

    for (const double meme : {0.0, 4.0}) {
        play.SetGlobal("status_meme", ZVRValue(meme));
        CInstance* card = Deal(evt_007_unfinishedpainting);
        ASSERT_NE(card, nullptr);
        const bool repeat = meme != 0;
        EXPECT_EQ(Text(play.Var(card, "event_name")), Row("evt007", 0));
        EXPECT_EQ(Text(play.Var(card, "event_flavor")), Row("evt007", repeat ? 5 : 1)) << meme;
        EXPECT_EQ(Label(card, 1), repeat ? Row("evt_resolve", 0) : Row("evt007", 2)) << meme;
        EXPECT_EQ(Text(ZVRValue(play.Var(card, "flavor_success")[1])), Row("evt007", 3));
        EXPECT_EQ(Text(ZVRValue(play.Var(card, "flavor_failure")[1])), Row("evt007", 4));
        EXPECT_EQ(Global("status_meme"), repeat ? meme + 1 : 0);
        Remove(card);
        play.Step();
    }
}

}  // namespace
