// The platform's HTTP client: libcurl's multi interface, driven from the main loop. Each request
// carries the engine's record id as its tag; progress and completion are reported to the sink
// the engine installs, on the main thread, from HttpClient_Poll. Peer and host names are
// verified against the system's certificates (SSL_CERT_FILE names another bundle); proxies come
// from the usual environment variables; cookies are kept in memory for the run; a redirect is
// followed only to http and https. A failed transfer is answered like a completed one, marked
// failed: the status the server sent (0 when none), and the reply's text, or "unknown error".
//
// No transfer lasts for ever: each fails when it cannot connect within the connect limit, when
// fewer bytes than the low-speed limit arrive each second for the low-speed time, when it passes
// the overall limit, or when the answer passes the most bytes an answer may bring.
#pragma once

#include <cstdint>

// The limits of every transfer (named in the console line of a failure).
constexpr int64_t kHttpConnectSeconds = 30;
constexpr int64_t kHttpLowSpeedBytesPerSecond = 64;
constexpr int64_t kHttpLowSpeedSeconds = 30;
constexpr int64_t kHttpTotalSeconds = 900;
// The most bytes one answer may bring: a larger one fails.
constexpr int64_t kHttpMostResponseBytes = int64_t{256} << 20;
// The limits in force (tests lower them).
struct HttpLimits {
    int64_t connectSeconds = kHttpConnectSeconds;
    int64_t lowSpeedBytesPerSecond = kHttpLowSpeedBytesPerSecond;
    int64_t lowSpeedSeconds = kHttpLowSpeedSeconds;
    int64_t totalSeconds = kHttpTotalSeconds;
    int64_t mostResponseBytes = kHttpMostResponseBytes;
};
extern HttpLimits g_HttpLimits;

struct HttpClientSink {
    // The answer of request `id`: the body (`length` bytes; none for a download to a file), the
    // status, the headers as "Name: value\r\n" lines, the final URL, and whether the transfer
    // failed (no answer, an answer cut short or damaged, too large or too slow).
    void (*result)(const char* data, int32_t status, const char* headers, int32_t id, int32_t length,
                   const char* url, bool failed) = nullptr;
    // Bytes received by a GET since the last report, and the announced length (-1 when unknown).
    void (*progress)(int32_t id, int64_t bytes, int64_t contentLength) = nullptr;
};
extern HttpClientSink g_HttpClientSink;

// The library's global start; runs before any thread starts (and on first use otherwise).
void HttpClient_GlobalInit();
void httpGet(const char* url, int32_t id);
// A GET whose answer goes to the file at `path` (a path the caller has checked): streamed as it
// arrives into a temporary file in the same folder, which replaces the file only when the
// transfer completed with an answer from a server. Otherwise the file is left as it was and the
// temporary file removed; the answer is then reported failed.
void httpGetFile(const char* url, int32_t id, const char* path);
// Posts the text as "application/x-www-form-urlencoded".
void httpPost(const char* url, const char* body, int32_t id);
// Header lines "Name: value" separated by CR LF (each split at its first ": "; other lines are
// dropped); the body is `bodyLength` bytes, or the text up to its zero byte when negative.
void httpRequest(const char* url, const char* method, const char* headers, const char* body, int32_t id,
                 int32_t bodyLength);
// Moves every transfer on and reports what finished; called on every turn of the main loop.
void HttpClient_Poll();
// Transfers still running.
int32_t HttpClient_Active();
// Abandons every transfer (their temporary files are removed).
void HttpClient_Shutdown();
