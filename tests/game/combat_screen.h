// Test support for the combat screen as drawn and pressed in the play room: an encounter past its
// introduction card with the screen's sheet, one frame with the encounter alone in the picture,
// its texts noted, presses at room positions, and the placeholder frames shown.
#pragma once

#include <cmath>
#include <optional>

#include "tests/game/combat_game.h"
#include "tests/game/drawn_calls.h"
#include "tests/support/builtin_call.h"

// Object indices of the data set are below this.
constexpr int32_t kObjects = 1000;

// The enemies carry the combat screen's sheet as their sprite; the data set's enemies have none,
// so the tests give them one with frames enough (and a number as long as the background's, so
// that its placeholder's numbers hide the background's).
constexpr int32_t kSheet = 179;
// The sheet of the enemies' kind icons, and how far the tests move it aside.
constexpr int32_t kIcons = 0, kIconAside = 600;

class CombatScreenTest : public CombatGameTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        CombatGameTest::SetUp();
        // A knife in hand, so the offensive wheel offers its attacks.
        play.SetGlobal("item_eq_name", ZVString("knife"));
        play.SetGlobal("item_eq_time", ZVRValue(40));
        play.SetGlobal("item_eq_basechance", ZVRValue(0));
        play.SetGlobal("item_eq_damage", ZVRValue(3));
        play.SetGlobal("item_eq_type", ZVString("sharp"));
        play.SetGlobal("item_eq_boost", ZVString("str"));
        play.SetGlobal("item_eq_attack", ZVArray({ZVString(""), ZVString("STAB"), ZVString("STAB")}));
        play.SetGlobal("item_eq_firearm", ZVArray({0, 0}));
        play.SetGlobal("item_acc_name", ZVString(""));
        for (const char* global : {"level", "allies", "spelleffect_teeth", "status_ghastlypresence",
                                   "status_swollenjoint", "status_weirdlump", "status_collapsedlung"})
            play.SetGlobal(global, ZVRValue(0));
        drawn.emplace();  // once the game has registered its builtins
        // The enemy's kind icon goes over the sheet's corner, where its placeholder shows its
        // numbers: its sheet's origin moves it off the screen unless a test looks at it.
        IconAt(kIconAside);
    }
    void TearDown() override {
        IconAt(0);
        CombatGameTest::TearDown();
    }
    // The kind icon drawn `offset` pixels right of and below its place.
    static void IconAt(int32_t offset) { CallBuiltinKept("sprite_set_offset", {kIcons, -offset, -offset}); }
    // The pointer resting at a room position for one frame.
    void Hover(int32_t x, int32_t y) {
        play.MoveMouseInRoom(x, y);
        drawn->Clear();
        play.Step();
    }
    // One frame, the encounter's texts noted, and its screen alone in the picture: the pointer
    // (drawn over everything) rests off the screen, and every other instance (the run screen and
    // overlay, the transition curtains) is hidden.
    void Frame() {
        play.MoveMouseInRoom(600, 340);
        for (int32_t object = 0; object < kObjects; ++object)
            if (object != game_objects::parent_newcombat)
                for (CInstance* instance : play.Instances(object))
                    play.SetVar(instance, "visible", ZVRValue(false));
        drawn->Clear();
        play.Step();
    }
    // An encounter past its introduction card, with the screen's sheet.
    CInstance* Fighting(int number) {
        CInstance* encounter = Encounter(number);
        if (encounter == nullptr) return nullptr;
        drawn->From(encounter);
        play.SetVar(encounter, "intro", ZVRValue(1));
        ZVVar(encounter, g_VAR_sprite_index) = kSheet;
        play.SetVar(encounter, "enemy_health", ZVRValue(50));
        return encounter;
    }
    // A press and release at a room position, a step each.
    void Click(int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
        drawn->Clear();
        play.Step();
    }
    // The placeholder frame shown with its corner at room position (x, y) after the last step.
    Placeholder Shown(int32_t x, int32_t y) const { return PlaceholderAt(play.Screenshot(), x, y); }
    // The run mid-visit, with steps left, so the deck deals on (back to a visit that has no
    // screen of its own to return to).
    void ReadyTheDeck() {
        play.SetGlobal("mystery_location", ZVString(""));
        CInstance* run = play.Find(game_objects::overload);
        play.SetVar(run, "event_teraz", ZVRValue(1));
        play.SetVar(run, "event_max", ZVRValue(5));
    }
    std::string Entry(const char* record, int i) { return Text(Record(record)[i]); }
    std::string Code(CInstance* encounter, int k) { return Text(ZVVar(encounter, g_VAR_slot)[k][1]); }
    bool Exists(CInstance* encounter) const {
        for (CInstance* instance : play.Instances(game_objects::parent_newcombat))
            if (instance == encounter) return true;
        return false;
    }

    std::optional<DrawnCalls> drawn;
};
