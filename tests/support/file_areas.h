// Test support: a game folder and a save area of the test's own, under a fresh temporary folder:
// the game file is <root>/game/game.ios (the working directory <root>/game/), and XDG_DATA_HOME
// is <root>/xdg, so the save area is <root>/xdg/zorvo/. Everything is put back and removed after.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/paths.h"

class FileAreas {
public:
    FileAreas() {
        char pattern[] = "/tmp/zv_areas_XXXXXX";
        root = mkdtemp(pattern);
        game = root + "/game";
        std::filesystem::create_directories(game);
        const char* xdg = getenv("XDG_DATA_HOME");
        m_hadXdg = xdg != nullptr;
        if (m_hadXdg) m_xdg = xdg;
        setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
        m_gameName = g_GamePaths.gameName;
        m_working = g_GamePaths.workingDirectory;
        g_GamePaths.gameName = ZVStrDup((game + "/game.ios").c_str());
        g_GamePaths.workingDirectory = ZVStrDup((game + "/").c_str());
        g_Paths.initFilePathBuffer = false;
        save = std::string(GetSavePrePend());
        save.pop_back();  // no trailing '/'
    }
    ~FileAreas() {
        ZVStrFree(g_GamePaths.gameName);
        ZVStrFree(g_GamePaths.workingDirectory);
        g_GamePaths.gameName = m_gameName;
        g_GamePaths.workingDirectory = m_working;
        if (m_hadXdg) {
            setenv("XDG_DATA_HOME", m_xdg.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        g_Paths.initFilePathBuffer = false;
        g_SaveAreaFiles.option_disablesandbox = false;
        ClearWhiteLists();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    FileAreas(const FileAreas&) = delete;
    FileAreas& operator=(const FileAreas&) = delete;

    static void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    std::string root;
    std::string game;  // the game folder, no trailing '/'
    std::string save;  // the save area, no trailing '/'

private:
    char* m_gameName;
    char* m_working;
    bool m_hadXdg = false;
    std::string m_xdg;
};
