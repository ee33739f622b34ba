/*
 * Runs HTTP requests on libcurl's multi interface without a thread of its own. Each public request
 * configures an easy handle through Start, adds its method, headers and body, and hands it to Run;
 * nothing moves until HttpClient_Poll is called, and it must be called again until the transfers
 * are done. The callbacks gather the answer in a Transfer tied to the handle, in memory or in a
 * temporary file. When libcurl reports the end, Report gives the outcome to the sink, then Finish
 * frees everything the transfer held.
 */
#include "runner/platform/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/temporary_files.h"

HttpClientSink g_HttpClientSink;
HttpLimits g_HttpLimits;

namespace {

// Belongs to one easy handle: Start makes it and stores it as the handle's private pointer, and
// Finish deletes it.
struct Transfer {
    int32_t id = -1;
    bool reportProgress = false;
    std::string body;     // the answer
    std::string headers;  // "Name: value\r\n" lines of the last response
    std::string sent;     // the request body, kept for the transfer's life
    curl_slist* requestHeaders = nullptr;
    int64_t contentLength = -1;
    // Running total that OnProgress subtracts from libcurl's count to get the newly arrived bytes.
    int64_t reported = 0;  // bytes reported as progress
    bool tooLarge = false;
    // The last response's header block ended (its blank line came). A connection closed inside
    // the headers ends the transfer without an error from libcurl, as if the answer were empty.
    bool headersEnded = false;
    // A download to a file: the answer goes to the temporary file as it arrives.
    int file = -1;
    std::string path;       // the file it replaces when whole
    std::string temporary;  // the temporary file beside it
    int64_t fileBytes = 0;
    bool fileFailed = false;
};

// Harmless after PlaceDownload has succeeded: the descriptor is then -1 and the name empty, so the
// file just put in place is not touched.
void DropTemporary(Transfer* transfer) {
    if (transfer->file >= 0) close(transfer->file);
    transfer->file = -1;
    if (!transfer->temporary.empty()) unlink(transfer->temporary.c_str());
    transfer->temporary.clear();
}

// Puts a whole download in place: flushed, closed and renamed over the file (a link standing
// there is replaced, not followed). False, the file untouched, on any failure.
bool PlaceDownload(Transfer* transfer) {
    bool ok = fsync(transfer->file) == 0;
    // The close comes first in the expression so that it runs even after a failed flush; otherwise
    // the descriptor would leak.
    ok = close(transfer->file) == 0 && ok;
    transfer->file = -1;
    ok = ok && rename(transfer->temporary.c_str(), transfer->path.c_str()) == 0;
    // Clearing the name tells DropTemporary that nothing is left to remove. After a failure the
    // name stays, so the temporary file is unlinked later.
    if (ok) transfer->temporary.clear();
    return ok;
}

struct HttpClientState {
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    bool globalDone = false;
    // Handles from Run until Finish; HttpClient_Active counts them and HttpClient_Shutdown ends
    // whatever is still here.
    std::vector<CURL*> running;
};
HttpClientState g_http;

// libcurl calls this for each piece of the body. Returning any count other than the one offered
// makes it stop the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (!transfer->path.empty() && transfer->file < 0) return 0;  // no temporary file to take it
    int64_t held = transfer->file >= 0 ? transfer->fileBytes : static_cast<int64_t>(transfer->body.size());
    // Checked before storing, so a piece that would pass the limit is refused whole: with a limit
    // of 100 bytes and 90 held, a piece of 20 makes 110 and none of it is kept.
    if (held + static_cast<int64_t>(n) > g_HttpLimits.mostResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    if (transfer->file >= 0) {
        // One write may take only part of the piece, so the loop goes on from where it stopped; an
        // interrupted write is simply tried again.
        for (size_t at = 0; at < n;) {
            ssize_t written = write(transfer->file, data + at, n - at);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                transfer->fileFailed = true;
                return 0;
            }
            at += static_cast<size_t>(written);
        }
        transfer->fileBytes += static_cast<int64_t>(n);
        return n;
    }
    transfer->body.append(data, n);
    return n;
}

// libcurl passes one whole header line a call, without a terminating zero, so the text is built
// from the length.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        // A new response (after a redirect or an interim answer): its headers replace the last.
        transfer->headers.clear();
        transfer->contentLength = -1;
        transfer->headersEnded = false;
        return n;
    }
    if (line.empty()) {
        transfer->headersEnded = true;
        return n;
    }
    size_t colon = line.find(':');
    if (line.empty() || colon == std::string::npos) return n;
    std::string name = line.substr(0, colon);
    // Blanks after the colon are dropped and one space is put back, so "Name:   x" is stored as
    // "Name: x". A header with nothing after the colon keeps an empty value.
    size_t start = line.find_first_not_of(" \t", colon + 1);
    std::string value = start == std::string::npos ? "" : line.substr(start);
    transfer->headers += name + ": " + value + "\r\n";
    if (strcasecmp(name.c_str(), "Content-Length") == 0) {
        char* end = nullptr;
        long long length = strtoll(value.c_str(), &end, 10);
        // A length the peer gets wrong is ignored; a right one sizes the answer's text once.
        transfer->contentLength =
            end != value.c_str() && length >= 0 && length <= g_HttpLimits.mostResponseBytes ? length : -1;
        // Only an answer held in memory needs the room; a length of -1 or 0 leaves the text to
        // grow as pieces arrive.
        if (transfer->contentLength > 0 && transfer->file < 0)
            transfer->body.reserve(static_cast<size_t>(transfer->contentLength));
    }
    return n;
}

// libcurl passes the total received so far, while the sink gets the difference: totals of 1000 and
// then 1500 are reported as 1000 and 500. A repeated total reports nothing. Returning 0 lets the
// transfer go on; another value could abort it.
int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (!transfer->reportProgress || received <= transfer->reported) return 0;
    int64_t bytes = received - transfer->reported;
    transfer->reported = received;
    if (g_HttpClientSink.progress != nullptr)
        g_HttpClientSink.progress(transfer->id, bytes, transfer->contentLength);
    return 0;
}

// Returns a configured handle that is not yet running, so the caller can still add its method,
// headers and body before Run. The first call also makes the multi and share handles, as does the
// first one after HttpClient_Shutdown.
CURL* Start(const char* url, int32_t id, bool reportProgress) {
    HttpClient_GlobalInit();
    if (g_http.multi == nullptr) {
        g_http.multi = curl_multi_init();
        // Cookies live in memory for the run, shared by every transfer.
        g_http.share = curl_share_init();
        curl_share_setopt(g_http.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    CURL* easy = curl_easy_init();
    auto* transfer = new Transfer;
    transfer->id = id;
    transfer->reportProgress = reportProgress;
    curl_easy_setopt(easy, CURLOPT_URL, url);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    // Keeps libcurl from using signals for its timeouts, which would disturb the rest of the
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A non-empty SSL_CERT_FILE names the certificate bundle to verify servers against, in place
    // of libcurl's default.
    if (const char* bundle = getenv("SSL_CERT_FILE"); bundle != nullptr && bundle[0] != '\0')
        curl_easy_setopt(easy, CURLOPT_CAINFO, bundle);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_SHARE, g_http.share);
    // The time limits are copied into the handle here, so later changes affect only new transfers.
    // The size limit is read as data arrives and so applies to running ones too.
    const HttpLimits& limits = g_HttpLimits;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectSeconds));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.lowSpeedBytesPerSecond));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(limits.totalSeconds));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
    // libcurl leaves progress calls off by default; without this OnProgress would not run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    return easy;
}

void Run(CURL* easy) {
    curl_multi_add_handle(g_http.multi, easy);
    g_http.running.push_back(easy);
}

Transfer* TransferOf(CURL* easy) {
    char* pointer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &pointer);
    return reinterpret_cast<Transfer*>(pointer);
}

// Ends a transfer whether or not it completed, and reports nothing. The handle leaves the multi
// handle before its header list and body are freed, because libcurl holds pointers to both while
// it runs.
void Finish(CURL* easy) {
    Transfer* transfer = TransferOf(easy);
    DropTemporary(transfer);
    curl_multi_remove_handle(g_http.multi, easy);
    curl_slist_free_all(transfer->requestHeaders);
    delete transfer;
    curl_easy_cleanup(easy);
    for (size_t i = 0; i < g_http.running.size(); ++i) {
        if (g_http.running[i] == easy) {
            g_http.running.erase(g_http.running.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// Why a transfer failed, for the console line.
std::string Why(const Transfer* transfer, CURLcode code) {
    const HttpLimits& limits = g_HttpLimits;
    char text[160];
    // The size limit and a failed file write both reach libcurl as a plain write error, so the
    // flags are tested to give the real cause.
    if (transfer->tooLarge) {
        snprintf(text, sizeof(text), "the answer is larger than %lld bytes",
                 static_cast<long long>(limits.mostResponseBytes));
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        snprintf(text, sizeof(text),
                 "%s (no connection within %lld s, fewer than %lld bytes a second for %lld s, or more than "
                 "%lld s in all)",
                 curl_easy_strerror(code), static_cast<long long>(limits.connectSeconds),
                 static_cast<long long>(limits.lowSpeedBytesPerSecond),
                 static_cast<long long>(limits.lowSpeedSeconds), static_cast<long long>(limits.totalSeconds));
    } else if (transfer->fileFailed) {
        snprintf(text, sizeof(text), "the file could not be written");
    } else if (code == CURLE_OK && !transfer->headersEnded) {
        snprintf(text, sizeof(text), "the answer broke off inside its headers");
    } else {
        snprintf(text, sizeof(text), "%s", curl_easy_strerror(code));
    }
    return text;
}

// Must run before Finish, which frees the transfer read here. An HTTP error status is not a
// failure by itself: a 404 answer that arrived whole has failed false, and the sink sees the 404
// in the status.
void Report(CURL* easy, CURLcode code) {
    Transfer* transfer = TransferOf(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    // An answer whose headers never ended is not known whole: it failed, and replaces no file.
    bool failed = code != CURLE_OK || !transfer->headersEnded;
    bool download = !transfer->path.empty();
    // A download is put in place only when a server answered it whole.
    if (download && !(!failed && status != 0 && transfer->file >= 0 && PlaceDownload(transfer))) {
        // The transfer itself went well, so the file is to blame, and Why will say so.
        if (!failed) transfer->fileFailed = true;
        failed = true;
        DropTemporary(transfer);
    }
    if (failed) {
        rel_csol->Output("Download Error : %s\n", Why(transfer, code).c_str());
        // A partial answer is still handed over after a failure; only an empty or oversized one is
        // replaced by this text.
        if (transfer->body.empty() || transfer->tooLarge) transfer->body = "unknown error";
    }
    if (g_HttpClientSink.result != nullptr) {
        // The text pointers belong to the transfer and its handle, which Finish frees right after
        // this call, so the sink must copy whatever it keeps.
        g_HttpClientSink.result(download ? nullptr : transfer->body.data(), static_cast<int32_t>(status),
                                transfer->headers.c_str(), transfer->id,
                                static_cast<int32_t>(transfer->body.size()), effective, failed);
    }
}

}  // namespace

// Start calls this as well; the flag makes every later call do nothing.
void HttpClient_GlobalInit() {
    if (g_http.globalDone) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    g_http.globalDone = true;
}

// A null address starts nothing, and no result will come for that id.
void httpGet(const char* url, int32_t id) {
    if (url == nullptr) return;
    CURL* easy = Start(url, id, true);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    Run(easy);
}

// The answer goes to the file, so the sink gets a null body pointer.
void httpGetFile(const char* url, int32_t id, const char* path) {
    if (url == nullptr) return;
    CURL* easy = Start(url, id, true);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    Transfer* transfer = TransferOf(easy);
    transfer->path = path != nullptr ? path : "";
    // The temporary file is made in the file's folder, so that the rename cannot cross devices.
    transfer->temporary = transfer->path + kDownloadTemporaryMark + "XXXXXX";
    // Held locked while the answer arrives: one that a killed run left is removed at the next start.
    transfer->file = transfer->path.empty() ? -1 : OpenLockedTemporary(transfer->temporary);
    // The transfer still runs without a file, so that the caller gets its failure through the sink
    // like any other: OnBody refuses the first piece, and Report fails an answer with no body.
    if (transfer->file < 0) {
        transfer->temporary.clear();
        transfer->fileFailed = true;
        transfer->file = -1;
    } else {
        // The mode stays with the file through the rename: the owner may write, everyone may read.
        fchmod(transfer->file, 0644);
    }
    Run(easy);
}

void httpPost(const char* url, const char* body, int32_t id) {
    if (url == nullptr) return;
    CURL* easy = Start(url, id, false);
    Transfer* transfer = TransferOf(easy);
    // libcurl does not copy the post data, so the text is kept in the transfer and must not change
    // until Finish. A null body is sent as an empty one.
    transfer->sent = body != nullptr ? body : "";
    transfer->requestHeaders =
        curl_slist_append(transfer->requestHeaders, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->requestHeaders);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->sent.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->sent.data());
    Run(easy);
}

void httpRequest(const char* url, const char* method, const char* headers, const char* body, int32_t id,
                 int32_t bodyLength) {
    if (url == nullptr) return;
    CURL* easy = Start(url, id, false);
    Transfer* transfer = TransferOf(easy);
    if (headers != nullptr) {
        std::string text = headers;
        size_t start = 0;
        // Cuts the text at each line end. For "A: 1\r\nB: 2" the first cut is at 4 and the next
        // line starts at 6; the last line ends at the size, 10, and a start of 12 stops the loop.
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 2;
            // Split at the first ": " only: a value may hold the separator too.
            size_t separator = line.find(": ");
            // Lines without the separator or with no name before it are skipped, blank ones
            // included.
            if (separator == std::string::npos || separator == 0) continue;
            transfer->requestHeaders = curl_slist_append(transfer->requestHeaders, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->requestHeaders);
    }
    if (body != nullptr) {
        // A negative length means zero-terminated text; otherwise exactly that many bytes are
        // sent, so the body may contain zero bytes.
        transfer->sent =
            bodyLength < 0 ? std::string(body) : std::string(body, static_cast<size_t>(bodyLength));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->sent.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->sent.data());
    }
    // Setting post data turns the request into a POST; this replaces the method word alone, so a
    // body without a method goes out as a GET that carries it.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method != nullptr && method[0] != '\0' ? method : "GET");
    // An answer to HEAD has no body even when it states a length; without this libcurl would wait
    // for one.
    if (method != nullptr && strcmp(method, "HEAD") == 0) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    Run(easy);
}

// Does whatever work is ready without waiting for the network. The body, header, progress and
// result calls all happen inside it, on the caller's thread.
void HttpClient_Poll() {
    if (g_http.multi == nullptr || g_http.running.empty()) return;
    int still = 0;
    curl_multi_perform(g_http.multi, &still);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(g_http.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The handle and code are copied out first, because removing the handle in Finish makes
        // the message invalid.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        Report(easy, code);
        Finish(easy);
    }
}

// A transfer still counts while its result is being delivered, since Finish runs after Report.
int32_t HttpClient_Active() {
    return static_cast<int32_t>(g_http.running.size());
}

// Unfinished transfers are dropped without a result, and their temporary files are removed. The
// easy handles go first because they use both the multi and the share handle; clearing the
// pointers lets a later request build new ones.
void HttpClient_Shutdown() {
    while (!g_http.running.empty()) Finish(g_http.running.back());
    if (g_http.multi != nullptr) curl_multi_cleanup(g_http.multi);
    if (g_http.share != nullptr) curl_share_cleanup(g_http.share);
    g_http.multi = nullptr;
    g_http.share = nullptr;
}
