// The platform's HTTP client: libcurl's multi interface, driven from the main loop. Each request
// carries the engine's record id as its tag; progress and completion are reported to the sink
// the engine installs, on the main thread, from HttpClient_Poll. Peer and host names are
// verified against the system's certificates (SSL_CERT_FILE names another bundle); proxies come
// from the usual environment variables; cookies are kept in memory for the run. A failed
// transfer is answered like a completed one: the status the server sent (0 when none), and the
// reply's text, or "unknown error".
#pragma once

#include <cstdint>

struct HttpClientSink {
    // The answer of request `id`: the body (`length` bytes), the status, the headers as
    // "Name: value\r\n" lines and the final URL.
    void (*result)(const char* data, int32_t status, const char* headers, int32_t id, int32_t length,
                   const char* url) = nullptr;
    // Bytes received by a GET since the last report, and the announced length (-1 when unknown).
    void (*progress)(int32_t id, int64_t bytes, int64_t contentLength) = nullptr;
};
extern HttpClientSink g_HttpClientSink;

// The library's global start; runs before any thread starts (and on first use otherwise).
void HttpClient_GlobalInit();
void httpGet(const char* url, int32_t id);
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
// Abandons every transfer.
void HttpClient_Shutdown();
// The most bytes one answer may bring: a larger one fails.
constexpr int64_t kHttpMostResponseBytes = int64_t{256} << 20;
