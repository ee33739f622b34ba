// The item and enemy tables on their holder `dtb` (object 878): the item table `idb`, indexed by
// item number and then column (label, kind, price, damage, time cost, hit chance, damage type,
// hands, sound, firearm damage, boost stat, weight, illicit, book tag), and the enemy table `db`,
// indexed by enemy number and then column (name, health, power, damage, attack target,
// experience, type, attack sound, weakness).
#pragma once

#include "game/databases/databases_list.h"
#include "game/databases/enemy_table.gen.h"
#include "game/databases/item_table.gen.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_databases)
