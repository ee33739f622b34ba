/*
 * Fetches a game archive over HTTP from a configured host and expands it, retrying with growing
 * waits until an archive yields a game file or the caller stops it. DevDownload_Host settles the
 * address, from the environment or else a settings file; DevDownload_Run builds the URL and the
 * local path and loops over Fetch and ExpandGameArchive. A failed transfer and a failed expansion
 * are handled alike: print, wait, download again.
 */
#include "runner/run/download/dev_download.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/paths.h"
#include "runner/run/game_archive.h"

namespace {

constexpr char kArchiveName[] = "GameAssetsMac.zip";
constexpr long kConnectTimeoutSeconds = 10;

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    // curl takes any count other than the one it offered as a write error, so a short fwrite, as
    // on a full disk, fails the transfer.
    return fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

// One transfer into the file; the failure's description, or "" when it arrived.
std::string Fetch(const std::string& url, const std::string& path) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot write " + path;
    CURL* curl = curl_easy_init();
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without this an HTTP error such as 404 would count as success and its error page would be
    // saved as the archive.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    fclose(file);
    if (result == CURLE_OK) return "";
    return error[0] != '\0' ? error : curl_easy_strerror(result);
}

}  // namespace

bool DevDownload_Host(DevHost& out) {
    const char* host = getenv("ZV_DEV_HOST");
    const char* port = getenv("ZV_DEV_PORT");
    if (host != nullptr && host[0] != '\0' && port != nullptr && atoi(port) > 0) {
        out.host = host;
        out.port = atoi(port);
        return true;
    }
    std::ifstream settings(std::string(GetSavePrePend()) + "dev_host.txt");
    // Read into a local first, so a half-readable file leaves the caller's `out` as it was.
    DevHost read;
    if (settings >> read.host >> read.port && !read.host.empty() && read.port > 0) {
        out = read;
        return true;
    }
    return false;
}

bool DevDownload_Run(const DevHost& host, std::string& gameFile, bool (*keepGoing)()) {
    std::string url = "http://" + host.host + ":" + std::to_string(host.port) + "/" + kArchiveName;
    std::string path = GameArchiveFolder() + "/" + kArchiveName;
    EnsureDirectoryIsCreated(path.c_str());
    int waitMs = kDevDownloadFirstWaitMs;
    for (;;) {
        // Asked only between tries: a transfer or a wait under way is finished first.
        if (keepGoing != nullptr && !keepGoing()) return false;
        rel_csol->Output("%s port %d: Connecting...\n", host.host.c_str(), host.port);
        std::string failure = Fetch(url, path);
        std::string status;
        if (failure.empty()) {
            rel_csol->Output("Downloaded: Expanding...\n");
            if (ExpandGameArchive(path, gameFile, status)) return true;
        } else {
            rel_csol->Output("Download Error : %s\n", failure.c_str());
            status = failure;
        }
        rel_csol->Output("%s (again in %d ms)\n", status.c_str(), waitMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        // The waits run 1000, 2000, 4000, 8000, 16000, then 30000, as 32000 is capped.
        waitMs = std::min(waitMs * 2, kDevDownloadLongestWaitMs);
    }
}
