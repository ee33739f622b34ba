// The game in its run room (room 4) on a run started as a player starts one, with the item table
// built on its holder: where the card grants, the inventory rows and the item cards are played.
#pragma once

#include "game/boot/boot.h"
#include "game/game.h"
#include "tests/game/run_fixture.h"

class RunRoomTest : public RunFixture {
protected:
    // A run started as a player starts one (investigator 1, whose start gives no card; old god 4),
    // with a fresh table holder, on the tab the run screen opens with.
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        ASSERT_TRUE(StartRun(kSeed, 1, 4));
        BuildItemTable();
    }
    static constexpr uint32_t kSeed = 7;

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
