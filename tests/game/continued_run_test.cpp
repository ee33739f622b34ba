// A run saved at home and continued after the restart, as a player does it (the home's
// "saveprogress", the prompt's "confirmsave", the summary's "continue", the title's "continue",
// the old god's card), draws as it did before its save: the hub, each tab of the run screen, the
// mystery board and the map card of the mystery its first slot starts show the same texts,
// buttons and pictures. The restore brings some values back as the texts the file holds ("14"
// for mystery 14), which every screen must read as the numbers they stand for.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/apartment/apartment.h"
#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"

namespace {

constexpr uint32_t kSeed = 11;
// The seed both runs take just before the board's slot 1 starts its mystery, so that its set-up
// draws alike.
constexpr uint32_t kMysterySeed = 23;
// The slot whose mystery the run has solved before its save.
constexpr int kSolvedSlot = 3;
// Frames between the pictures that tell a screen's own motion (weather, waves, the logo) from
// what it shows.
constexpr int kMotionFrames[] = {7, 23};
constexpr int32_t kMotionReach = 2;
// The GAME tab's lines of the run's clock and seed word (room positions), which run on.
constexpr RunPlayer::Rect kGameTabFields{522, 50, 722, 100};

// What a screen shows: the texts drawn in one frame (builtin, place and text), its buttons, its
// picture, and the pixels it changes by itself over a few frames.
struct Look {
    std::vector<std::string> texts;
    std::map<std::string, RunPlayer::Rect> buttons;
    PlayHarness::Picture picture;
    std::vector<bool> moving;
    // Where the screen draws running fields, left out of the picture's comparison (window pixels).
    std::optional<RunPlayer::Rect> running;
};

std::string Place(double x, double y) {
    return "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
}

// The text drawn, with its bracketed fields left out: the clocks (the GAME tab's run time, the log's
// time of day) run on over the restart, and the format keeps no seed word (the GAME tab's).
std::string WithoutRunningFields(std::string text) {
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        size_t close = text.find(']', open);
        if (close == std::string::npos) break;
        text.erase(open + 1, close - open - 1);
    }
    return text;
}

class ContinuedRunPlayer : public RunPlayer {
public:
    explicit ContinuedRunPlayer(PlayHarness& game) : RunPlayer(game), game(game) {}

    // The run both plays start from: a new run whose first mystery is behind it (the slot
    // kSolvedSlot solved), at the hub.
    bool Begin() {
        if (!StartRun(kSeed, 1, 2)) return false;
        game.SetGlobal("mystery_completed", ZVRValue(true));
        ZVGlobal(g_VAR_mystery_solved)[kSolvedSlot] = 1;
        return Settle();
    }
    bool Settle() {
        return WaitFor(
            [&] {
                for (int32_t curtain : {game_objects::o_curtain, game_objects::o_curtain_big,
                                        game_objects::o_curtain_event, game_objects::o_curtain_square,
                                        game_objects::o_curtain_white, game_objects::o_curtain_menu})
                    if (!game.Instances(curtain).empty()) return false;
                return true;
            },
            "the curtains");
    }
    Look Snap() {
        Look look;
        game.Step(2);
        {
            DrawnCalls drawn({"draw_text", "draw_text_ext", "draw_text_transformed", "draw_text_colour",
                              "draw_text_ext_colour", "draw_text_ext_transformed"});
            game.Step();
            for (const DrawnCall& call : drawn.Calls()) {
                look.texts.push_back(call.builtin + Place(call.Num(0), call.Num(1)) + " " +
                                     WithoutRunningFields(call.Str(2)));
            }
        }
        for (CInstance* target : game.Instances(game_objects::obj_clickable)) {
            const std::string id = Text(game.Var(target, "strin"));
            if (std::optional<Rect> rect = Button(id)) look.buttons[id] = *rect;
        }
        look.picture = game.Screenshot();
        const int32_t width = look.picture.width, height = look.picture.height;
        look.moving.assign(static_cast<size_t>(width * height), false);
        for (int frames : kMotionFrames) {
            game.Step(frames);
            const PlayHarness::Picture later = game.Screenshot();
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    if (later.Pixel(x, y) == look.picture.Pixel(x, y)) continue;
                    // What moves by itself moves further than the pictures caught it.
                    for (int32_t dy = -kMotionReach; dy <= kMotionReach; ++dy)
                        for (int32_t dx = -kMotionReach; dx <= kMotionReach; ++dx)
                            if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                                look.moving[static_cast<size_t>((y + dy) * width + x + dx)] = true;
                }
        }
        return look;
    }
    // The hub, each tab of the run screen, and the board.
    std::map<std::string, Look> Screens() {
        std::map<std::string, Look> looks;
        looks["the hub"] = Snap();
        for (const char* tab : {"ITEMS", "SPELLS", "STATUS", "ALLIES AND PERKS", "TOWN", "GAME", "OLD GOD"}) {
            if (!PressButton(tab)) return looks;
            Look look = Snap();
            if (std::string(tab) == "GAME") {
                auto [left, top] = PlayHarness::WindowPositionInRoom(kGameTabFields.left, kGameTabFields.top);
                auto [right, bottom] =
                    PlayHarness::WindowPositionInRoom(kGameTabFields.right, kGameTabFields.bottom);
                look.running = Rect{double(left), double(top), double(right), double(bottom)};
            }
            looks[std::string("the tab ") + tab] = std::move(look);
        }
        if (!PressButton("ITEMS") || OpenBoard() == nullptr || !Settle()) return looks;
        looks["the board"] = Snap();
        return looks;
    }
    // From the board: slot 1's mystery, its intro passed, on its map card.
    std::optional<Look> MapCard() {
        game.Seed(kMysterySeed);
        if (!PressBoardSlot(1) || PassMysteryIntro() == nullptr || !Settle()) return std::nullopt;
        return Snap();
    }

private:
    PlayHarness& game;
};

void ExpectAlike(const std::string& what, const Look& before, const Look& after) {
    std::vector<std::string> onlyBefore, onlyAfter;
    {
        std::vector<std::string> a = before.texts, b = after.texts;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyBefore));
        std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyAfter));
    }
    EXPECT_TRUE(onlyBefore.empty() && onlyAfter.empty())
        << what << ": drawn before only: " << testing::PrintToString(onlyBefore)
        << "\n after only: " << testing::PrintToString(onlyAfter);
    EXPECT_EQ(before.texts, after.texts) << what << ": the order";
    std::vector<std::string> lost, gained;
    for (const auto& [id, rect] : before.buttons)
        if (!after.buttons.count(id) || !(after.buttons.at(id) == rect)) lost.push_back(id);
    for (const auto& [id, rect] : after.buttons)
        if (!before.buttons.count(id)) gained.push_back(id);
    EXPECT_TRUE(lost.empty() && gained.empty())
        << what << ": " << lost.size() << " buttons lost or moved (" << (lost.empty() ? "" : lost[0]) << "), "
        << gained.size() << " gained (" << (gained.empty() ? "" : gained[0]) << ")";
    ASSERT_EQ(before.picture.width, after.picture.width);
    ASSERT_EQ(before.picture.height, after.picture.height);
    int differ = 0;
    int32_t left = before.picture.width, top = before.picture.height, right = -1, bottom = -1;
    for (int32_t y = 0; y < before.picture.height; ++y)
        for (int32_t x = 0; x < before.picture.width; ++x) {
            const size_t at = static_cast<size_t>(y * before.picture.width + x);
            if (before.moving[at] || after.moving[at]) continue;
            if (before.running && x >= before.running->left && x < before.running->right &&
                y >= before.running->top && y < before.running->bottom)
                continue;
            if (before.picture.Pixel(x, y) == after.picture.Pixel(x, y)) continue;
            ++differ;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    EXPECT_EQ(differ, 0) << what << ": the pixels differ within " << Place(left, top) << "-"
                         << Place(right, bottom) << " of the window";
}

using ContinuedRunTest = RunFixture;

TEST_F(ContinuedRunTest, TheContinuedRunDrawsAsItDidBeforeItsSave) {
    // The map card before the save: a play of its own to the same point, which goes on to the
    // board's first slot instead of saving.
    std::optional<Look> mapBefore;
    {
        PlayHarness first;
        first.DrawFrames();
        ContinuedRunPlayer player(first);
        ASSERT_TRUE(player.Begin());
        player.Screens();
        mapBefore = player.MapCard();
        ASSERT_TRUE(mapBefore.has_value());
    }

    play.DrawFrames();
    ContinuedRunPlayer player(play);
    ASSERT_TRUE(player.Begin());
    const ZVRValue weather = play.Var(play.Find(game_objects::mac_town), "weather");
    const std::map<std::string, Look> before = player.Screens();
    ASSERT_EQ(before.size(), 9u);

    // The save at home, the summary's "continue", the restart, the title's "continue" and the old
    // god's card.
    ASSERT_TRUE(PressButton("back"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the apartment"));
    ASSERT_TRUE(PressButton("saveprogress"));
    ASSERT_TRUE(PressButton("confirmsave"));
    play.Step(2);
    PressSummaryContinue();
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 20), 0) << "the game restarts";
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    PressAt(middleX, middleY);
    PressAt(middleX, middleY);
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(WaitFor(
        [&] { return Number(play.Global("game_loaded")) == 1 && Number(play.Global("can_load")) == 0; },
        "the restore", 600));
    ASSERT_TRUE(PressButton("continue")) << "the old god's card";
    ASSERT_TRUE(WaitFor([&] { return !SelectionScreenLeft(); }, "the card's end"));
    ASSERT_TRUE(player.Settle());
    // The town's weather is drawn anew for each hub and kept by no save: the continued hub takes
    // the one the saved run had, so that its picture compares.
    ASSERT_NE(play.Find(game_objects::mac_town), nullptr);
    play.SetVar(play.Find(game_objects::mac_town), "weather", weather);

    const std::map<std::string, Look> after = player.Screens();
    ASSERT_EQ(after.size(), 9u);
    for (const auto& [what, look] : before) ExpectAlike(what, look, after.at(what));
    std::optional<Look> mapAfter = player.MapCard();
    ASSERT_TRUE(mapAfter.has_value());
    ExpectAlike("the map card", *mapBefore, *mapAfter);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
