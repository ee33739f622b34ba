// The development download, in the build that has it (ZV_DEV_DOWNLOAD): the game archive served by
// Python's http.server on 127.0.0.1 is fetched and expanded into the save area, an entry that would
// land outside is skipped, nothing is fetched without an explicit host and port, and a failed try
// waits before the next.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "runner/platform/paths.h"
#include "runner/run/download/dev_download.h"
#include "tests/support/recording_console.h"

namespace {

namespace fs = std::filesystem;

class DevDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv_download_XXXXXX";
        m_root = mkdtemp(pattern);
        fs::create_directories(m_root + "/www");
        setenv("XDG_DATA_HOME", (m_root + "/xdg").c_str(), 1);
        unsetenv("ZV_DEV_HOST");
        unsetenv("ZV_DEV_PORT");
        g_Paths.initFilePathBuffer = false;
    }
    void TearDown() override {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
        unsetenv("ZV_DEV_HOST");
        unsetenv("ZV_DEV_PORT");
        g_Paths.initFilePathBuffer = false;
        fs::remove_all(m_root);
    }
    // Serves the www folder on a free port; the port.
    int Serve() {
        std::string portFile = m_root + "/port";
        std::ofstream(m_root + "/serve.py")
            << "import http.server, functools, os, sys\n"
               "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
               "server = http.server.HTTPServer(('127.0.0.1', 0), handler)\n"
               "open(sys.argv[2] + '.tmp', 'w').write(str(server.server_port))\n"
               "os.rename(sys.argv[2] + '.tmp', sys.argv[2])\n"
               "server.serve_forever()\n";
        m_server = fork();
        if (m_server == 0) {
            execl("/usr/bin/python3", "python3", (m_root + "/serve.py").c_str(), (m_root + "/www").c_str(),
                  portFile.c_str(), nullptr);
            _exit(127);
        }
        for (int i = 0; i < 2000 && !fs::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(portFile);
        int port = 0;
        in >> port;
        return port;
    }

    std::string m_root;
    pid_t m_server = -1;
    ConsoleCapture m_capture;  // the engine consoles recorded
};

TEST_F(DevDownloadTest, TheServedArchiveIsExpandedAndAnEntryThatClimbsOutIsSkipped) {
    std::string make = "/usr/bin/python3 -c \"import zipfile; z = zipfile.ZipFile('" + m_root +
                       "/www/GameAssetsMac.zip', 'w'); z.writestr('assets/game.ios', 'FORM-bytes'); "
                       "z.writestr('assets/splash.png', 'png'); z.writestr('../x', 'outside'); z.close()\"";
    ASSERT_EQ(system(make.c_str()), 0);
    int port = Serve();
    ASSERT_GT(port, 0);
    setenv("ZV_DEV_HOST", "127.0.0.1", 1);
    setenv("ZV_DEV_PORT", std::to_string(port).c_str(), 1);
    DevHost host;
    ASSERT_TRUE(DevDownload_Host(host));
    std::string game;
    ASSERT_TRUE(DevDownload_Run(host, game, nullptr)) << m_capture.console.text;
    std::string save = std::string(GetSavePrePend());
    EXPECT_EQ(game, save + "game/assets/game.ios");
    std::ifstream file(game);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()),
              "FORM-bytes");
    EXPECT_FALSE(fs::exists(save + "x")) << "the entry ../x is not written";
    EXPECT_NE(m_capture.console.text.find("Downloaded: Expanding..."), std::string::npos);
}

TEST_F(DevDownloadTest, NothingIsFetchedWithoutAnExplicitHostAndAFailedTryWaits) {
    DevHost host;
    EXPECT_FALSE(DevDownload_Host(host)) << "no host and port: no download";
    setenv("ZV_DEV_HOST", "127.0.0.1", 1);
    EXPECT_FALSE(DevDownload_Host(host)) << "a host without a port is not enough";
    // A host written by the developer in the save area.
    fs::create_directories(std::string(GetSavePrePend()));
    std::ofstream(std::string(GetSavePrePend()) + "dev_host.txt") << "127.0.0.1 9\n";
    unsetenv("ZV_DEV_HOST");
    ASSERT_TRUE(DevDownload_Host(host));
    EXPECT_EQ(host.port, 9);
    // Nothing listens on port 9 here: the try fails and the next waits a second first.
    static int tries;
    tries = 0;
    std::string game;
    EXPECT_FALSE(DevDownload_Run(host, game, [] { return ++tries < 2; }));
    EXPECT_NE(m_capture.console.text.find("Download Error : "), std::string::npos) << m_capture.console.text;
    EXPECT_NE(m_capture.console.text.find("(again in 1000 ms)"), std::string::npos) << m_capture.console.text;
}

}  // namespace
