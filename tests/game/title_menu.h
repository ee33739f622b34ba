// Test support for the title menu and the new-run setup screen: the game booted on the
// development data set with a window layout at scale 1, presses at room positions through the
// view, and the steps from the logo to a live menu.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/boot/boot.h"
#include "game/frontmenu/frontmenu.h"
#include "game/runsetup/runsetup.h"
#include "game/startup/startup.h"
#include "tests/game/booted_game.h"
#include "tests/support/builtin_call.h"

class TitleMenuTest : public BootedGameTest {
protected:
    // Boots to the menu with a window at scale 1 (the settings' default is full screen at scale 2)
    // and the given further settings of section [options] and further sections.
    void BootWindowed(std::map<std::string, std::string> options = {}, PlayHarness::Ini sections = {}) {
        options.emplace("ful", "0.000000");
        options.emplace("scale", "1.000000");
        sections["options"] = options;
        PlayHarness::WriteSave(play.SaveFolder(), sections);
        play.Seed(1234);
        BootToMenu();
        menu = play.Find(game_objects::omenu_front);
        ASSERT_NE(menu, nullptr);
    }

    // View 0's value of a kind (0 x, 1 y, 2 width, 13 port width).
    double View(int kind) {
        return Number(
            RunScript(vql_Script___view_get, g_GlobalObjects.global, {ZVRValue(kind), ZVRValue(0)}));
    }

    // A left press at room position (x, y), through the view under the window, for one step.
    void PressRoom(double x, double y) {
        play.PressMouseInRoom(1, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
        play.Step();
        play.ReleaseMouse(1);
    }
    // The pointer at room position (x, y) from the next step on.
    void PointRoom(double x, double y) {
        play.MoveMouseInRoom(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    }

    // Whether a sound asset plays.
    static bool Playing(int sound) {
        std::vector<RValue> args = {ZVRValue(sound)};
        return Number(CallBuiltin("audio_is_playing", args)) == 1;
    }

    // From the logo to a live menu: the press that passes the logo, the press on the title, the
    // steps until the buttons are live and the column has slid in.
    void OpenMenu() {
        PressRoom(300, 100);
        PressRoom(300, 100);
        ASSERT_GE(play.StepUntil([&] { return Number(play.Var(menu, "clicked")) == 1; }, 20), 0);
        ASSERT_GE(play.StepUntil([&] { return Number(play.Var(menu, "xx")) >= 0; }, 200), 0);
    }

    // From the live menu through "new" to the setup screen; answers the screen.
    CInstance* NewRun() {
        PressRoom(Number(play.Var(menu, "xx")) + 79, 233);
        if (play.StepUntil([&] { return play.RoomIndex() == 3; }, 5) < 0) return nullptr;
        play.Step();
        return play.Find(game_objects::o_loading);
    }

    CInstance* menu = nullptr;
};
