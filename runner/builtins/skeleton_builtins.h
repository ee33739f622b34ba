// The skeleton builtins (skeletal animation of the calling instance, skeletal sprite lists and
// drawing, the per-slot blend switch).
#pragma once

// Registers their script names in their fixed order (run by InitGraphicFunctions).
void RegisterSkeletonFunctions();
