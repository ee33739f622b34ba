// The game in its run room (room 4) after the run reset that the room's creation code runs, with
// the item table built on its holder: where the card grants, the inventory rows and the item
// cards are played.
#pragma once

#include "game/boot/boot.h"
#include "game/game.h"
#include "tests/game/booted_game.h"

extern SZVFunc g_FUNC_ds_list_create;
extern SZVFunc g_FUNC_ds_list_add;

class RunRoomTest : public BootedGameTest {
protected:
    void SetUp() override { EnterRunRoom(); }

    void EnterRunRoom() {
        if (drawFrames) play.DrawFrames();
        BootToMenu();
        play.SetGlobal("seedcode", ZVRValue(0));
        play.SetGlobal("char_portrait", ZVRValue(307));
        SetNewRunGlobals(play);
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, ZVRValue(4));
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 4; }, 10), 0) << play.Console();
        // As the title menu, the new-run screen and the run screen leave them: no demo, no
        // variation, no challenge, no old god's screen.
        for (const char* global :
             {"paxdemo", "stat_vary", "challenge", "oldgodactive", "cigarettes", "status_nicotinerush",
              "status_nicotinewithdrawal", "content_heiress", "free_spell", "item_medicalkit", "free_heal",
              "item_bandage", "free_curse", "status_paranoia", "status_meme"})
            play.SetGlobal(global, ZVRValue(0));
        // The run start's school roster: the students' portraits.
        ZVRValue students = ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_create);
        for (int k = 0; k < 6; ++k)
            ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_ds_list_add, students,
                   ZVRValue(60 + k));
        play.SetVar(play.Find(game_objects::overload), "student_look", students);
        // The run screen, not at its end-of-run summary.
        play.SetVar(play.Find(game_objects::o_newgod), "endscreen", ZVRValue(false));
        play.SetVar(play.Find(game_objects::o_newgod), "priest_check_faith", ZVRValue(0));
        BuildItemTable();
        // The run screen's introduction, which the selections have closed by now.
        for (int32_t object : {game_objects::cardgod_gameintro, game_objects::cardgod_character,
                               game_objects::cardgod_godselect, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object)) {
                ZVRValue id(instance->InstanceId());
                ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
            }
        // The run screen's first frame without them, on the tab it opens with.
        play.Step();
    }

    // A new holder of the tables (any earlier one destroyed), built one step after it is made.
    CInstance* BuildItemTable() {
        CInstance* holder = ReplaceTableHolder(play);
        play.Step();
        return holder;
    }

    // Cell `column` of the item table's entry `item`.
    ZVRValue Cell(int32_t item, int32_t column) const {
        ZVRValue row = play.Var(play.Find(game_objects::dtb), "idb")[item];
        return row.Kind() == VALUE_ARRAY ? ZVRValue(row[column]) : ZVRValue();
    }

    // Set before SetUp by fixtures whose tests read the pixels of the frames drawn.
    bool drawFrames = false;

    // The element of a text record on the text holder.
    std::string Record(const char* record, int32_t element) const {
        return Text(play.Var(play.Find(game_objects::_transl), record)[element]);
    }
};
