// The unlock code of the achievement entry (row 8, cell 6 of `achiev`) that opens the first slot of
// town action row 5; the town planner and the town hub test the entry with the same code.
#pragma once

constexpr const char kTownActionFiveUnlockCode[] = "4127";
