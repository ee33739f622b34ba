// A game delivered as a zip archive ("-game <archive>", and the development download where it is
// built): the archive is expanded into <save area>/game through the one unzip routine, which
// writes nothing outside that folder, and the game file it holds, assets/game.ios, is started.
#pragma once

#include <string>

// <save area>/game
std::string GameArchiveFolder();
// Whether the file is a regular file that begins as a zip archive does.
bool IsGameArchive(const std::string& path);
// Expands the archive (entries that would leave the folder are skipped) and gives the game file it
// holds; false with the reason when the archive cannot be opened or holds no assets/game.ios.
bool ExpandGameArchive(const std::string& archive, std::string& gameFile, std::string& status);
