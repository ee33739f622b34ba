/*
 * Defines an empty value type and brings in its neighbour.
 */
#pragma once
#include "runner/core/gc_state.h"
struct RValue {};
