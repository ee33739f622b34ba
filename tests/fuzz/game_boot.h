// The game booted once in a fuzzing process, on the development data set, at its title menu: the
// fuzz targets of the game's readers play the readers' scripts against it. The boot ends the
// process when the game cannot start; the consoles print nothing once it stands.
#pragma once

#include <initializer_list>
#include <string>

#include "game/game.h"
#include "tests/support/play_harness.h"

PlayHarness& BootedGame();
// The save area of the booted game (where save.ovk and the custom folders live), with '/' at its end.
const std::string& BootedSaveArea();
// A game script run with the global object as self and other; its result.
ZVRValue RunGameScript(PFUNC_ZVC_SCRIPT script, std::initializer_list<ZVRValue> args);
// A value's text, or "<not a string>".
std::string ValueText(const ZVRValue& value);
