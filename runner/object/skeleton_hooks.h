// The instances and the room as the skeletal sprites see them (their hooks, installed by the
// runner at start-up).
#pragma once

void Skeleton_InstallHooks();
