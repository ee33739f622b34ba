// The investigator's portrait on the run screen, read off the picture of the window: the layer on
// top at the portrait's corner by the run's state (the base look, the outfit and what replaces it,
// the low looks and their thresholds, death), a custom investigator's own overlays; and the
// read-outs' shake.
#include "game/characters/characters.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_room.h"

namespace {

constexpr int32_t kObjects = 1000;

class PortraitTest : public RunRoomTest {
protected:
    void SetUp() override {
        drawFrames = true;
        RunRoomTest::SetUp();
        runScreen = play.Find(game_objects::o_newgod);
        ASSERT_NE(runScreen, nullptr);
        play.SetVar(runScreen, "tab", ZVString("ITEMS"));
        // The portrait moved off the sheet's backdrop, so that only its own layers show there.
        play.SetVar(runScreen, "char_x", ZVRValue(20 - Number(play.Var(runScreen, "x"))));
        play.SetGlobal("isCharacter_custom", ZVRValue(99));
        play.SetGlobal("char_portrait", ZVRValue(kSheet));
        play.SetGlobal("character", ZVArray({0}));
        play.SetGlobal("heiress", ZVArray({0, 0}));
        play.SetGlobal("cloth", ZVRValue(13));
        play.SetGlobal("body", ZVRValue(20));
        play.SetGlobal("sanity", ZVRValue(20));
        play.SetGlobal("language", ZVRValue(0));
        play.SetGlobal("item_sml_name", ZVString(""));
        play.SetGlobal("item_acc_name", ZVString(""));
        for (const char* status :
             {"status_ghastlypresence", "status_stiches",       "status_insmasulook", "status_brokennose",
              "status_brokenjaw",       "status_faceless",      "status_cursedsigns", "status_glasseye",
              "status_frostbite",       "status_badlybleeding", "status_slitmouth",   "status_tornmuscle",
              "status_holes",           "status_fungalgrowth",  "status_hunger",      "status_coughingblood",
              "status_drenched",        "status_burn",          "upgrade_irezumi",    "shadows"})
            play.SetGlobal(status, ZVRValue(0));
    }
    // The layer on top at the portrait's corner after one frame with the run screen alone.
    Placeholder Top() {
        play.MoveMouseInRoom(5, 5);
        for (int32_t object = 0; object < kObjects; ++object)
            if (object != game_objects::o_newgod)
                for (CInstance* instance : play.Instances(object))
                    play.SetVar(instance, "visible", ZVRValue(false));
        play.Step();
        double x = Number(play.Var(runScreen, "x")) + Number(play.Var(runScreen, "char_x"));
        return PlaceholderAt(play.Screenshot(), int32_t(x), 300);
    }
    // The name of an item by its text record ("" for none).
    ZVRValue Name(const char* record) {
        return *record ? ZVRValue(play.Var(play.Find(game_objects::_transl), record)[0]) : ZVString("");
    }
    // A portrait sheet of the data set with frames enough for every layer.
    static constexpr int32_t kSheet = 93;
    CInstance* runScreen = nullptr;
};

TEST_F(PortraitTest, TheLayerOnTopFollowsTheRun) {
    struct Case {
        const char* what;
        double look, heiress, outfit, body, sanity, portrait;
        const char* small;  // the small item's text record, or ""
        const char* accessory;
        int32_t sprite, frame;
    };
    const Case cases[] = {
        {"the normal look", 0, 0, false, 20, 20, kSheet, "", "", kSheet, 21},
        {"the look after doom", 0, 1, false, 20, 20, kSheet, "", "", kSheet, 46},
        {"a special look", 9, 1, false, 20, 20, kSheet, "", "", kSheet, 9},
        {"the outfit", 0, 0, true, 20, 20, kSheet, "", "", kSheet, 13},
        {"the happi coat", 0, 0, true, 20, 20, kSheet, "trnsl_happicoat", "", kSheet, 19},
        {"the ritual robe", 0, 0, true, 20, 20, kSheet, "trnsl_ritualrobe", "", kSheet, 18},
        {"low stamina", 0, 0, true, 9, 20, kSheet, "", "", kSheet, 26},
        {"low reason", 0, 0, true, 20, 9, kSheet, "", "", kSheet, 20},
        {"dead", 0, 0, true, 0, 20, kSheet, "", "", 161, 0},
        {"a ritual mask worn", 0, 0, true, 9, 20, kSheet, "", "trnsl_ritualmask", kSheet, 5},
        {"a ritual mask carried as a small item", 0, 0, true, 20, 20, kSheet, "trnsl_ritualmask", "", kSheet,
         13},
        {"a crestfallen mask carried", 0, 0, true, 20, 20, kSheet, "trnsl_crestfallenmask", "", kSheet, 36},
    };
    for (const Case& c : cases) {
        play.SetGlobal("character", ZVArray({c.look}));
        play.SetGlobal("heiress", ZVArray({0, c.heiress}));
        play.SetVar(runScreen, "char_outfit", ZVRValue(c.outfit));
        play.SetGlobal("body", ZVRValue(c.body));
        play.SetGlobal("sanity", ZVRValue(c.sanity));
        play.SetGlobal("item_sml_name", Name(c.small));
        play.SetGlobal("item_acc_name", Name(c.accessory));
        Placeholder top = Top();
        EXPECT_EQ(top.sprite, c.sprite) << c.what << ": " << top;
        EXPECT_EQ(top.frame, c.frame) << c.what << ": " << top;
    }
}

// A custom investigator: its own portrait, and an overlay of its record where it has one (999:
// none).
TEST_F(PortraitTest, ACustomInvestigatorsOverlays) {
    constexpr int32_t kOverlay = 122;  // a sprite of the data set as wide as the sheet's numbers
    play.SetGlobal("custom_character", ZVArray({}));
    for (int cell = 0; cell <= 29; ++cell) ZVGlobal(g_VAR_custom_character)[0][cell] = 999;
    play.SetGlobal("isCharacter_custom", ZVRValue(0));
    EXPECT_EQ(Top(), (Placeholder{kSheet, 0})) << "the portrait alone";
    play.SetGlobal("body", ZVRValue(5));
    EXPECT_EQ(Top(), (Placeholder{kSheet, 0})) << "no low-stamina overlay";
    ZVGlobal(g_VAR_custom_character)[0][20] = kOverlay;
    EXPECT_EQ(Top(), (Placeholder{kOverlay, 0}));
    play.SetGlobal("body", ZVRValue(0));
    EXPECT_EQ(Top(), (Placeholder{161, 0})) << "death over everything";
    play.SetGlobal("isCharacter_custom", ZVRValue(99));
}

// The read-outs' shake: each word starts its own.
TEST_F(PortraitTest, TheShakeOfAReadOut) {
    for (const char* which : {"stamina", "reason", "luck"}) {
        play.SetVar(runScreen, "stamina_shake", ZVRValue(0));
        play.SetVar(runScreen, "reason_shake", ZVRValue(0));
        RunScript(vql_Script_script_shake, g_GlobalObjects.global, {ZVString(which)});
        EXPECT_EQ(Number(play.Var(runScreen, "stamina_shake")), std::string(which) == "stamina" ? 2 : 0)
            << which;
        EXPECT_EQ(Number(play.Var(runScreen, "reason_shake")), std::string(which) == "reason" ? 2 : 0)
            << which;
    }
}

}  // namespace
