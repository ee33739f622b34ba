// The development set's texts can be read where the game draws them: the game draws most of its
// texts in black on what its own art makes light, so the set's rooms are cleared to a mid grey
// that black and white texts (as the palettes turn them) both stand out from. Each case finds a
// text where the game leaves it (a button's rectangle, the run screen's doom counter) and looks
// for text pixels that stand apart from the colour around them.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tests/game/run_fixture.h"

namespace {
// A text is read when this many of its box's pixels reach the contrast ratio below against the
// box's commonest colour (its backdrop).
constexpr int kTextPixels = 8;
constexpr double kReadableContrast = 2.5;
// The doom counter, right-aligned at x 412 of the run screen's strip, beside the gauge (which
// ends at x 392 at doom 100), in window pixels.
constexpr int kDoomLeft = 393, kDoomTop = 2, kDoomRight = 416, kDoomBottom = 22;

double Luminance(int32_t rgb) {
    auto channel = [](int32_t value) {
        double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

double Contrast(int32_t a, int32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How many pixels of the box stand apart from its backdrop.
int TextPixels(const PlayHarness::Picture& picture, int left, int top, int right, int bottom) {
    std::map<int32_t, int> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) ++counts[picture.Pixel(x, y)];
    if (counts.empty()) return 0;
    int32_t backdrop = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first;
    int text = 0;
    for (const auto& [colour, count] : counts)
        if (colour >= 0 && Contrast(colour, backdrop) >= kReadableContrast) text += count;
    return text;
}

class ReadableTextsTest : public RunFixture {
protected:
    void SetUp() override { play.DrawFrames(); }
    // The text of button `id` as the last frame drew it, where the window shows its rectangle.
    void ExpectReadableButton(const std::string& id) {
        std::optional<Rect> button = Button(id);
        ASSERT_TRUE(button.has_value()) << id;
        auto [left, top] = PlayHarness::WindowPositionInRoom(static_cast<int32_t>(button->left),
                                                             static_cast<int32_t>(button->top));
        auto [right, bottom] = PlayHarness::WindowPositionInRoom(static_cast<int32_t>(button->right),
                                                                 static_cast<int32_t>(button->bottom));
        EXPECT_GE(TextPixels(play.Screenshot(), left, top, right, bottom), kTextPixels)
            << id << " at " << *button;
    }
};

// The title's buttons, the set-up's display page and its newspaper.
TEST_F(ReadableTextsTest, TheTitleAndTheSetUpCanBeRead) {
    BootToMenu();
    PressAt(334, 178);
    PressAt(334, 178);
    ASSERT_TRUE(WaitFor([&] { return Button("new").has_value() && Button("exit").has_value(); },
                        "the title's buttons"));
    play.Step(30);
    ExpectReadableButton("new");
    ExpectReadableButton("exit");
    ASSERT_TRUE(PressButton("new"));
    ASSERT_TRUE(WaitFor([&] { return Button("continue").has_value(); }, "the display page"));
    play.Step(30);
    ExpectReadableButton("continue");
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(WaitFor([&] { return Button("quickplay").has_value(); }, "the newspaper"));
    play.Step(30);
    ExpectReadableButton("customize");
    ExpectReadableButton("quickplay");
}

// On the run screen: the hub's buttons and the doom counter, "99%" and at the end "END".
TEST_F(ReadableTextsTest, TheRunScreenCanBeRead) {
    ASSERT_TRUE(QuickRun(5));
    ASSERT_TRUE(WaitFor([&] { return Button("home").has_value(); }, "the hub's buttons"));
    play.Step(10);
    ExpectReadableButton("home");
    ExpectReadableButton("lighthouse");
    for (double doom : {99.0, 100.0}) {
        play.SetGlobal("doom", ZVRValue(doom));
        play.Step();
        EXPECT_GE(TextPixels(play.Screenshot(), kDoomLeft, kDoomTop, kDoomRight, kDoomBottom), kTextPixels)
            << "doom " << doom;
    }
}
}  // namespace
