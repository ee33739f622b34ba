// The drawing helpers as a Draw event runs them, read off pictures of the window in the menu room
// (the title menu and the run-state object's strip hidden, the room shown one to one) on the
// development data's placeholder frames: a sprite tiled over a rectangle, the doom gauge and the
// wavy sprite.
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "game/drawing/drawing.h"
#include "game/utilities/utilities.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/sprite/sprite_table.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/screen_probes.h"
#include "tests/support/builtin_call.h"

namespace drawing_helpers {

constexpr int32_t kWhite = 0xFFFFFF, kBackdrop = screen_probes::kBackdrop;
constexpr int32_t kTile = 222;  // 32 by 32, origin at its top left

class DrawingHelpersTest : public BootedGameTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        BootToMenu();
        screen_probes::HideMenuAndStrip(play);
        play.Step(2);
        RunScript(vql_Script___view_set, g_GlobalObjects.global, {ZVRValue(0), ZVRValue(0), ZVRValue(0)});
        RunScript(vql_Script___view_set, g_GlobalObjects.global, {ZVRValue(1), ZVRValue(0), ZVRValue(0)});
        play.MoveMouse(660, 350);
        play.Step();
    }
    // One step drawn with `draw` run in a Draw event; its picture.
    PlayHarness::Picture DrawnBy(const std::function<void(CInstance*)>& draw) {
        DrawInEvent event(play, draw);
        play.Step();
        return play.Screenshot();
    }
    std::string text;  // a text the drawing code noted
    static int32_t At(const PlayHarness::Picture& shot, int32_t x, int32_t y) {
        auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
        return shot.Pixel(wx, wy);
    }
};

// Tiles lie on the grid through the anchor (10, 5); those crossing the rectangle (100, 50) to
// (163, 113), both corners included, are cut at its edges.
TEST_F(DrawingHelpersTest, ASpriteTiledOverARectangle) {
    PlayHarness::Picture shot = DrawnBy([](CInstance* self) {
        RunScript(vql_Script_draw_sprite_tiled_area, self,
                  {ZVRValue(kTile), ZVRValue(0), ZVRValue(10), ZVRValue(5), ZVRValue(100), ZVRValue(50),
                   ZVRValue(163), ZVRValue(113)});
    });
    EXPECT_EQ(PlaceholderAt(shot, 106, 69), (Placeholder{kTile, 0})) << "a whole tile on the grid";
    struct Probe {
        int32_t x, y, colour;
        const char* what;
    };
    const Probe probes[] = {
        {105, 80, kWhite, "the right edge of the tile cut on the left"},
        {99, 80, kBackdrop, "left of the rectangle"},
        {138, 80, kWhite, "the left edge of the tile cut on the right"},
        {164, 80, kBackdrop, "right of the rectangle"},
        {110, 68, kWhite, "the bottom edge of the tile cut at the top"},
        {110, 49, kBackdrop, "above the rectangle"},
        {110, 101, kWhite, "the top edge of the tile cut at the bottom"},
        {110, 114, kBackdrop, "below the rectangle"},
    };
    for (const Probe& p : probes) EXPECT_EQ(At(shot, p.x, p.y), p.colour) << p.what;
}

// The gauge's bar is 163 pixels at a doom of 100 and shrinks with the doom; the hover form shows
// the caller's frame and a 157-pixel bar only while the pointer is over it.
TEST_F(DrawingHelpersTest, TheDoomGauge) {
    struct Case {
        double mode, doom;
        bool hover;
        int32_t lastWhite;  // the bar's last column at y 290, or -1 for no bar
    };
    const Case cases[] = {{0, 100, false, 162}, {0, 50, false, 80}, {1, 100, true, 156}, {1, 100, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", doom " << c.doom);
        play.SetGlobal("doom", ZVRValue(c.doom));
        if (c.hover) {
            play.MoveMouseInRoom(100, 200);
        } else {
            play.MoveMouse(660, 350);
        }
        PlayHarness::Picture shot = DrawnBy([&](CInstance* self) {
            play.SetVar(self, "sprite_index", ZVRValue(kTile));
            RunScript(vql_Script_draw_ui_doom, self, {ZVRValue(c.mode)});
        });
        if (c.lastWhite < 0) {
            EXPECT_EQ(At(shot, 20, 290), kBackdrop);
            EXPECT_EQ(PlaceholderAt(shot, 0, 0), (Placeholder{})) << "no frame";
            continue;
        }
        EXPECT_EQ(At(shot, 20, 290), kWhite);
        EXPECT_EQ(At(shot, c.lastWhite, 290), kWhite);
        EXPECT_EQ(At(shot, c.lastWhite + 2, 290), kBackdrop);
        EXPECT_EQ(At(shot, 20, 296), kBackdrop) << "seven rows tall";
        if (c.mode == 1) {
            EXPECT_EQ(PlaceholderAt(shot, 0, 0), (Placeholder{kTile, 0}));
        }
    }
    play.MoveMouse(660, 350);
}

// The wavy sprite shifts each pixel row by the sine of its phase; the setting switches it to the
// plain frame, or off.
TEST_F(DrawingHelpersTest, TheWavySprite) {
    struct Case {
        double wavy;
        int32_t left;  // where the frame shows, or -1 for nowhere
    };
    const Case cases[] = {{1, 204}, {0, 200}, {2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wavy);
        play.SetGlobal("wavy_ini", ZVRValue(c.wavy));
        // Amplitude 4, no step: every row at the phase's crest, 4 pixels right.
        PlayHarness::Picture shot = DrawnBy([](CInstance* self) {
            RunScript(vql_Script_draw_wavy, self,
                      {ZVRValue(200), ZVRValue(100), ZVRValue(kTile), ZVRValue(0), ZVRValue(4), ZVRValue(0),
                       ZVRValue(std::numbers::pi / 2)});
        });
        if (c.left < 0) {
            EXPECT_EQ(PlaceholderAt(shot, 200, 100), (Placeholder{}));
            EXPECT_EQ(PlaceholderAt(shot, 204, 100), (Placeholder{}));
        } else {
            EXPECT_EQ(PlaceholderAt(shot, c.left, 100), (Placeholder{kTile, 0}));
            EXPECT_EQ(At(shot, c.left + 31, 120), kWhite) << "its right edge";
            EXPECT_EQ(At(shot, c.left + 32, 120), kBackdrop);
        }
    }
    play.SetGlobal("wavy_ini", ZVRValue(1));
}

// The wavy sprite's rows, handed to the renderer together, give the pixels of the row-by-row
// drawing (one part a pixel row, as the script draws them) at phases, amplitudes, steps and
// positions the game uses and a few around them; with the setting off, the plain frame's; with
// it at 2, nothing. The town's pictures (512 by 288) and the tile (32 by 32); edges on pixel
// centres and a picture reaching past the window's left side among them. With the setting on, the
// rows are the row program's (its uniforms set), not a quad each, but where a row's edge lies
// exactly on a pixel centre. The same under the palette shader, as the run screen draws its town
// (palette_basic before the draw, the shader reset after it): the rows are then the palette
// shader's shifted-rows form, its palette's colours where white is drawn.
TEST_F(DrawingHelpersTest, TheWavySpriteDrawsTheRowByRowPixels) {
    constexpr int32_t kTown = 353;
    constexpr int32_t kLightest = 0xEBC6A4;  // palette 1's, where the tile's white is drawn
    struct Case {
        double wavy;
        int32_t sprite, frame;
        double x, y, amplitude, step, phase;
        bool onCentre = false;  // a row's edge exactly on a pixel centre: the rows drawn a quad each
        bool palette = false;   // under the palette shader
    };
    const Case cases[] = {
        {1, kTown, 5, 0, 0, 2, 1, 0.37},
        {1, kTown, 14, 0, 0, 2, 1, -12.6},
        {1, kTown, 37, 0, 0, 1, 2, 3.05},
        {1, kTown, 11, 0, 0, 1, 0.5, 100.25},
        {1, kTown, 26, 0, 0, 2, 1, -0.5},
        {1, kTown, 5, 20, 53, 1, 0.05, 0},
        {1, kTown, 5, 20, 53, 4, 0.05, 1.2},
        {1, kTown, 5, 7.5, 3.25, 0.5, 0.1, 2.9},
        {1, kTown, 5, 0, 0, 0, 0.05, 0},
        {1, kTile, 0, 200, 100, 4, 0, std::numbers::pi / 2},
        {1, kTile, 0, 200, 100, 0.5, 0.7, std::numbers::pi / 2, true},
        {1, kTile, 0, 190.3, 101, 3.7, 0.33, 8},
        {1, kTile, 0, 200.5, 100.5, 0, 0, 0, true},
        {1, kTown, 5, 0.5, 10.5, 1, 0.05, 0, true},
        {1, kTown, 5, 0.25, 10.5, 1, 0.05, 0.3, true},
        {1, kTown, 5, 0.5, 10.25, 1, 0.05, 0, true},
        {1, kTown, 5, -3, 0, 4, 0.05, 0.5},
        {0, kTown, 5, 10, 20, 2, 1, 0.37},
        {0, kTile, 0, 200, 100, 4, 0, 0},
        {2, kTown, 5, 0, 0, 2, 1, 0.37},
        {1, kTown, 5, 0, 0, 2, 1, 0.37, false, true},
        {1, kTown, 37, 0, 0, 1, 2, 3.05, false, true},
        {1, kTown, 5, 20, 53, 4, 0.05, 1.2, false, true},
        {1, kTown, 5, -3, 0, 4, 0.05, 0.5, false, true},
        {1, kTile, 0, 200, 100, 4, 0, std::numbers::pi / 2, false, true},
        {1, kTile, 0, 190.3, 101, 3.7, 0.33, 8, false, true},
        {1, kTile, 0, 200, 100, 0.5, 0.7, std::numbers::pi / 2, true, true},
        {1, kTown, 5, 0.5, 10.5, 1, 0.05, 0, true, true},
        {0, kTile, 0, 200, 100, 4, 0, 0, false, true},
    };
    play.SetGlobal("bit_ini", ZVRValue(1));
    play.SetGlobal("my_palette", ZVRValue(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wavy " << c.wavy << ", sprite " << c.sprite << " frame " << c.frame << " at (" << c.x
                     << ", " << c.y << "), amplitude " << c.amplitude << ", step " << c.step << ", phase "
                     << c.phase << (c.palette ? ", under the palette shader" : ""));
        play.SetGlobal("wavy_ini", ZVRValue(c.wavy));
        // The draw under the palette shader, when the case asks for it.
        auto under = [&](CInstance* self, const std::function<void()>& draw) {
            if (c.palette) RunScript(vql_Script_palette_basic, self, {});
            draw();
            if (c.palette) ZVVQL_shader_reset();
        };
        GL_StartCounting();
        PlayHarness::Picture wavy = DrawnBy([&](CInstance* self) {
            under(self, [&] {
                RunScript(vql_Script_draw_wavy, self,
                          {ZVRValue(c.x), ZVRValue(c.y), ZVRValue(c.sprite), ZVRValue(c.frame),
                           ZVRValue(c.amplitude), ZVRValue(c.step), ZVRValue(c.phase)});
            });
        });
        int64_t rowUniforms = GL_CallCount(kGL_Uniform4fv);
        GL_StartCounting();
        // What the script draws: each row its own part at its own phase, or the plain frame.
        PlayHarness::Picture rows = DrawnBy([&](CInstance* self) {
            under(self, [&] {
                const CSprite* sprite = Sprite_Data(c.sprite);
                ASSERT_NE(sprite, nullptr);
                int32_t height = sprite->m_height;
                auto width = static_cast<float>(sprite->m_width);
                double phase = c.phase;
                if (c.wavy == 0) {
                    ZVVQL_draw_sprite(self, c.sprite, static_cast<float>(c.frame), static_cast<float>(c.x),
                                      static_cast<float>(c.y));
                    return;
                }
                for (int32_t i = 0; c.wavy == 1 && i < height; ++i) {
                    ZVVQL_draw_sprite_part(self, c.sprite, c.frame, 0, static_cast<float>(i), width, 1,
                                           static_cast<float>(c.x + std::sin(phase) * c.amplitude),
                                           static_cast<float>(c.y + i));
                    phase += c.step;
                }
            });
        });
        ASSERT_EQ(wavy.rgba.size(), rows.rgba.size());
        size_t differing = 0, first = 0;
        for (size_t p = 0; p < wavy.rgba.size(); p += 4)
            if (std::memcmp(&wavy.rgba[p], &rows.rgba[p], 4) != 0 && differing++ == 0) first = p / 4;
        EXPECT_EQ(differing, 0u) << "the first at window pixel (" << first % static_cast<size_t>(wavy.width)
                                 << ", " << first / static_cast<size_t>(wavy.width) << ")";
        if (c.wavy == 1) {
            EXPECT_EQ(rowUniforms > GL_CallCount(kGL_Uniform4fv), !c.onCentre)
                << "the row program drew the rows";
        }
        if (c.wavy == 2) {
            EXPECT_EQ(PlaceholderAt(wavy, 0, 0), (Placeholder{})) << "nothing drawn";
        }
        if (c.palette && c.sprite == kTile && c.amplitude == 4) {
            EXPECT_EQ(At(wavy, (c.wavy == 1 ? 204 : 200) + 31, 120), kLightest)
                << "its right edge, in the palette";
        }
    }
    play.SetGlobal("wavy_ini", ZVRValue(1));
}

// Through the palette shader as pal_swap_set binds it, each grey of a palette sprite's first row
// comes out as its column's colour in the chosen palette (the two-bit look's four greys, the
// one-bit look's two), and any other colour as it was drawn: a surface cleared to the colour in
// the Draw event and drawn through the shader once it is reset.
TEST_F(DrawingHelpersTest, ThePaletteShaderRecoloursTheFirstRowsGreysAlone) {
    struct Case {
        int32_t bits;
        int32_t drawn, shown;  // 0xRRGGBB
    };
    // Palette 2 of the development palettes: 524921, 7C7F49, A7B571, D2EB98.
    const Case cases[] = {
        {2, 0x000000, 0x524921}, {2, 0x555555, 0x7C7F49}, {2, 0xAAAAAA, 0xA7B571}, {2, 0xFFFFFF, 0xD2EB98},
        {2, 0x808080, 0x808080}, {2, 0x565656, 0x565656}, {2, 0xFF0000, 0xFF0000}, {2, 0x5555AA, 0x5555AA},
        {1, 0x000000, 0x524921}, {1, 0xFFFFFF, 0xD2EB98}, {1, 0x555555, 0x555555}, {1, 0xAAAAAA, 0xAAAAAA},
    };
    ZVRValue surface = CallBuiltinKept("surface_create", {ZVRValue(8), ZVRValue(8)});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "-bit palette, drawn " << std::hex << c.drawn);
        // The runner's colours hold blue, green and red from the high byte down.
        int32_t colour = (c.drawn & 0xFF) << 16 | (c.drawn & 0xFF00) | (c.drawn >> 16 & 0xFF);
        PlayHarness::Picture shot = DrawnBy([&](CInstance* self) {
            CallBuiltinKept("surface_set_target", {surface});
            CallBuiltinKept("draw_clear", {ZVRValue(colour)});
            CallBuiltinKept("surface_reset_target", {});
            RunScript(vql_Script_pal_swap_set, self,
                      {ZVRValue(c.bits == 2 ? 265 : 264), ZVRValue(2), ZVRValue(0)});
            CallBuiltinKept("draw_surface", {surface, ZVRValue(100), ZVRValue(60)});
            ZVVQL_shader_reset();
        });
        EXPECT_EQ(At(shot, 104, 64), c.shown);
    }
    CallBuiltinKept("surface_free", {surface});
}

// The card headers: the event's location icon (a tag's icon, or the number given), the card pack's
// labels and the time of day, with their hover texts. A card is of the base game ("dedez") and
// fully shown (`alfa` 1) unless its case says otherwise.
TEST_F(DrawingHelpersTest, TheCardHeaders) {
    constexpr int32_t kIcons = 0, kLabels = 100;
    struct Case {
        PFUNC_ZVC_SCRIPT script;
        const char* variable;
        ZVRValue value;
        int32_t x, y;  // where the frame shows
        Placeholder frame;
        int32_t hoverX, hoverY;  // inside the hover rectangle
        const char* hoverText;   // the card's `card_text` then, or null when it sets none
    };
    const Case cases[] = {
        {vql_Script_draw_script_event_location,
         "event_location",
         ZVString("hospital"),
         11,
         36,
         {kIcons, 12},
         0,
         0,
         nullptr},
        {vql_Script_draw_script_event_location,
         "event_location",
         ZVString("school"),
         11,
         36,
         {kIcons, 20},
         0,
         0,
         nullptr},
        {vql_Script_draw_script_event_location,
         "event_location",
         ZVRValue(7),
         11,
         36,
         {kIcons, 7},
         0,
         0,
         nullptr},
        {vql_Script_draw_cardpack,
         "card_pack",
         ZVString("dedez"),
         322,
         4,
         {kLabels, 0},
         344,
         26,
         "QUELLMOOR\r\n\tBASE GAME"},
        {vql_Script_draw_cardpack,
         "card_pack",
         ZVString("rozu de vavevov"),
         322,
         4,
         {kLabels, 1},
         344,
         26,
         ""},
        {vql_Script_draw_cardpack, "card_pack", ZVString("tutorial"), 322, 4, {kLabels, 3}, 344, 26, ""},
        {vql_Script_draw_cardpack, "card_pack", ZVString("mod"), 322, 4, {}, 344, 26, ""},
        {vql_Script_draw_timecard, "time_hour", ZVRValue(8), 11, 59, {kIcons, 24}, 27, 75, "DAY"},
        {vql_Script_draw_timecard, "time_hour", ZVRValue(21), 11, 59, {kIcons, 24}, 27, 75, "DAY"},
        {vql_Script_draw_timecard, "time_hour", ZVRValue(22), 11, 59, {kIcons, 26}, 27, 75, "NIGHT"},
        {vql_Script_draw_timecard, "time_hour", ZVRValue(6), 11, 59, {kIcons, 26}, 27, 75, "NIGHT"},
        // The other label drawers: each knows its own tags and place; the end screen's moves with
        // `hh` and names the base game under the pointer whatever the language, the outland and
        // quest labels take the card's fade, the quest start's knows the event edition and mods.
        {vql_Script_draw_cardpack_end,
         "card_pack",
         ZVString("dedez"),
         478,
         5,
         {kLabels, 0},
         500,
         27,
         "QUELLMOOR\r\n\tBASE GAME"},
        {vql_Script_draw_cardpack_end,
         "card_pack",
         ZVString("rozu de vavevov"),
         478,
         5,
         {kLabels, 1},
         500,
         27,
         ""},
        {vql_Script_draw_cardpack_end, "card_pack", ZVString("tutorial"), 478, 5, {}, 500, 27, ""},
        {vql_Script_draw_cardpack_end, "hh", ZVRValue(10), 478, 15, {kLabels, 0}, 0, 0, nullptr},
        {vql_Script_draw_cardpack_outland,
         "card_pack",
         ZVString("dedez"),
         7,
         36,
         {kLabels, 0},
         0,
         0,
         nullptr},
        {vql_Script_draw_cardpack_outland, "hh", ZVRValue(10), 7, 46, {kLabels, 0}, 0, 0, nullptr},
        {vql_Script_draw_cardpack_outland, "alfa", ZVRValue(0), 7, 36, {}, 0, 0, nullptr},
        {vql_Script_draw_cardpack_quest,
         "card_pack",
         ZVString("rozu de vavevov"),
         254,
         4,
         {kLabels, 1},
         0,
         0,
         nullptr},
        {vql_Script_draw_cardpack_quest, "hh", ZVRValue(10), 254, 4, {kLabels, 0}, 0, 0, nullptr},
        {vql_Script_draw_cardpack_quest, "alfa", ZVRValue(0), 254, 4, {}, 0, 0, nullptr},
        {vql_Script_draw_cardpack_queststart,
         "card_pack",
         ZVString("zud2018"),
         264,
         6,
         {kLabels, 2},
         0,
         0,
         nullptr},
        {vql_Script_draw_cardpack_queststart,
         "card_pack",
         ZVString("mod"),
         264,
         6,
         {kLabels, 5},
         0,
         0,
         nullptr},
        {vql_Script_draw_cardpack_queststart, "card_pack", ZVString("tutorial"), 264, 6, {}, 0, 0, nullptr},
    };
    play.SetGlobal("language", ZVRValue(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variable << " " << Text(c.value));
        auto draw = [&](CInstance* self) {
            for (const char* name : {"hh", "xx", "yy"}) play.SetVar(self, name, ZVRValue(0));
            play.SetVar(self, "card_text", ZVString("<unset>"));
            play.SetVar(self, "card_pack", ZVString("dedez"));
            play.SetVar(self, "alfa", ZVRValue(1));
            if (std::string(c.variable) == "time_hour")
                play.SetGlobal(c.variable, c.value);
            else
                play.SetVar(self, c.variable, c.value);
            RunScript(c.script, self);
            text = Text(play.Var(self, "card_text"));
        };
        play.MoveMouse(660, 350);
        PlayHarness::Picture shot = DrawnBy(draw);
        EXPECT_EQ(PlaceholderAt(shot, c.x, c.y), c.frame);
        EXPECT_EQ(text, "<unset>") << "no hover text away from the pointer";
        if (c.hoverText == nullptr) continue;
        play.MoveMouseInRoom(c.hoverX, c.hoverY);
        DrawnBy(draw);
        EXPECT_EQ(text, c.hoverText);
    }
    play.MoveMouse(660, 350);
}

}  // namespace drawing_helpers
