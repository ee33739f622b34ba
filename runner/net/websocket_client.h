// The client side of WebSocket connections (RFC 6455) over a byte stream: the opening handshake,
// masked outgoing frames and incoming frames taken apart into messages. The stream is the socket
// itself, or a TLS session (OpenSSL) over a memory BIO pair whose encrypted bytes the stream moves
// between the pair and the socket. Everything is polled; nothing blocks.
#pragma once

#include <openssl/ssl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runner/net/websocket_url.h"

class zvSocket;

// What a client receives: the upgrade response, then frames taken apart into messages (RFC 6455).
// Pings and closes are answered through `answer` (opcode and payload); a close, or a frame or
// message larger than anything held, closes the connection.
class WebSocketReceiver {
public:
    using Answer = void (*)(void* context, int opcode, const uint8_t* payload, size_t length);
    WebSocketReceiver(Answer answer, void* context) : m_answer(answer), m_context(context) {}

    // Room for `size` more bytes behind those received; Commit counts what was put there.
    uint8_t* Room(size_t size);
    void Commit(size_t bytes) { m_received += bytes; }
    const uint8_t* Bytes() const { return m_receive.data(); }
    size_t Received() const { return m_received; }
    // Drops bytes from the front (the upgrade response once read).
    void Consume(size_t bytes);
    // Takes frames until a message is complete: true with it in Message() until the next call.
    bool Next();
    const std::vector<uint8_t>& Message() const { return m_message; }
    bool IsText() const { return m_messageIsText; }
    bool Closed() const { return m_closed; }
    void Close() { m_closed = true; }

private:
    Answer m_answer;
    void* m_context;
    std::vector<uint8_t> m_receive;
    size_t m_received = 0;
    std::vector<uint8_t> m_message;
    bool m_messageIsText = false;
    bool m_messageDelivered = false;
    bool m_closed = false;
};

class RawWebSocketClient : public WebSocketClient {
public:
    class Stream {
    public:
        virtual ~Stream() = default;
        // 0 in progress, 1 ready, 2 failed.
        virtual int ProcessConnection() = 0;
        virtual int Read(void* buffer, int size) = 0;
        virtual bool ReadWaiting() = 0;
        virtual int Write(const void* data, int size) = 0;
    };

    RawWebSocketClient(const WebSocketURL& url, std::unique_ptr<Stream> stream, const char* subProtocol);

    int ProcessConnection() override;
    int BlockUntilConnectionCompletes(int timeoutMs) override;
    bool SendWSPacket(const void* data, size_t length, bool text) override;
    bool ReceiveMessage(const uint8_t*& data, size_t& length, bool& isText) override;
    bool ConnectionClosed() const override { return m_receiver.Closed(); }
    // Sends a close frame with the status code (an open connection that is let go of).
    void SendClose(uint16_t code);
    bool Open() const { return m_handshakeComplete && !m_receiver.Closed(); }

private:
    static void Answer(void* client, int opcode, const uint8_t* payload, size_t length);
    void Queue(int opcode, const void* payload, size_t length);
    void WriteQueue();
    // Reads up to 64 KiB behind the bytes received; false when the stream failed or closed.
    bool ReadMore();

    std::string m_host;
    uint16_t m_port;
    std::string m_path;
    std::unique_ptr<Stream> m_stream;
    bool m_streamReady = false;
    bool m_requestSent = false;
    bool m_handshakeComplete = false;
    std::string m_subProtocol;  // empty: none
    std::string m_expectedAccept;
    WebSocketReceiver m_receiver{Answer, this};
    std::vector<uint8_t> m_sendQueue;
};

class RawWebSocketClientPlaintextStream : public RawWebSocketClient::Stream {
public:
    explicit RawWebSocketClientPlaintextStream(zvSocket* socket) : m_socket(socket) {}
    int ProcessConnection() override { return 1; }
    int Read(void* buffer, int size) override;
    bool ReadWaiting() override;
    int Write(const void* data, int size) override;

private:
    zvSocket* m_socket;
};

class RawWebSocketClientSSLStream : public RawWebSocketClient::Stream {
public:
    RawWebSocketClientSSLStream(zvSocket* socket, const std::string& host);
    ~RawWebSocketClientSSLStream() override;
    int ProcessConnection() override;
    int Read(void* buffer, int size) override;
    bool ReadWaiting() override;
    int Write(const void* data, int size) override;

    static bool initSSLContext();
    static void releaseSSLContext();
    static SSL_CTX* createSSLContext();
    static void LogSSLErrors();
    static int LogSSLErrorsCallback(const char* text, size_t length, void* context);

    static SSL_CTX* m_ssl_ctx;
    static int m_ssl_count;

private:
    int InitiateConnection();
    void FlushSSLReads();
    void FlushSSLWrites();

    // A 64 KiB buffer with its used count.
    struct Pipe {
        std::vector<uint8_t> bytes = std::vector<uint8_t>(65536);
        size_t used = 0;
    };

    zvSocket* m_socket;
    std::string m_host;
    SSL* m_ssl = nullptr;
    BIO* m_internalBio = nullptr;
    BIO* m_networkBio = nullptr;
    Pipe m_incoming;
    Pipe m_outgoing;
    uint64_t m_handshakeStart = 0;
    bool m_contextHeld = false;
};
