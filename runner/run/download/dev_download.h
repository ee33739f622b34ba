// The development download, built only with the CMake option ZV_DEV_DOWNLOAD: a run without a
// game file fetches the game archive from a development host the developer names explicitly, and
// starts the game it holds. Nothing is fetched unless a host and a port are set; nothing writes
// them.
#pragma once

#include <string>

struct DevHost {
    std::string host;
    int port = 0;
};

// The host and port from ZV_DEV_HOST and ZV_DEV_PORT, else from the first line ("host port") of
// "dev_host.txt" in the save area; false when neither names both.
bool DevDownload_Host(DevHost& out);

// The retry waits: 1 second, doubling to 30.
constexpr int kDevDownloadFirstWaitMs = 1000;
constexpr int kDevDownloadLongestWaitMs = 30000;

// Fetches http://host:port/GameAssetsMac.zip into the game folder and expands it, again (after
// the back-off wait) until it holds a game file; its path then. False once `keepGoing` answers
// false before a try.
bool DevDownload_Run(const DevHost& host, std::string& gameFile, bool (*keepGoing)());
