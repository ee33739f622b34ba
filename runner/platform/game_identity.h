// The game's identity, fixed when the program is built (what an application bundle's
// information file would carry elsewhere).
#pragma once

// Names the save area and salts the device identifier: never change it once released.
constexpr const char* kGameId = "zorvo";
constexpr const char* kGameName = "Zorvo";
constexpr const char* kGameDisplayName = "Zorvo";
constexpr const char* kGameVersion = "1.0.0";
