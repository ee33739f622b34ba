// The run start: the run's rules and the school's students, and the summoning set-up scripts of the old-god
// screen and the old-god cards.
#pragma once

#include "game/game.h"
#include "game/runstart/runstart_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runstart)

// The four quadrant curtains over the screen, at (0, 0), (512, 0), (0, 288) and (512, 288), each
// at `depth`; the caller's `aa` ends holding the last.
//> aa = instance_create(0, 0, o_curtain_big); aa.depth = depth;
//> aa = instance_create(512, 0, o_curtain_big); aa.depth = depth;
//> aa = instance_create(0, 288, o_curtain_big); aa.depth = depth;
//> aa = instance_create(512, 288, o_curtain_big); aa.depth = depth;
void QuadrantCurtains(ZVObjectBase* self, ZVObjectBase* other, int depth);
