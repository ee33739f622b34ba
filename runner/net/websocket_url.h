// WebSocket URLs (scheme, host, port, path) as scripts pass them to a connect, one message framed
// as a WebSocket frame (RFC 6455), and the interface of a WebSocket client connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class WebSocketURL {
public:
    enum Protocol : int32_t { WS = 0, WSS = 1 };

    // Parses the text; a text without "://" takes the default protocol. Throws
    // std::runtime_error("Invalid WebSocket URL '<text>'") on a malformed URL.
    WebSocketURL(const std::string& text, Protocol defaultProtocol);

    // "ws://" or "wss://", the host, ":port" when it is not the protocol's default, the path.
    std::string to_string() const;

    static uint16_t DefaultPort(Protocol protocol) { return protocol == WSS ? 443 : 80; }

    Protocol protocol = WS;
    std::string host;
    uint16_t port = 80;
    std::string path = "/";
};

namespace WebSocketUtil {

// The size of the frame of `length` payload bytes: a 2, 4 or 10-byte header, 4 more for a mask.
size_t FrameSize(size_t length, bool mask);
// Encodes one unfragmented frame (text or binary) into `out` when `capacity` holds it; the
// capacity is set to the frame's size either way, so a call with capacity 0 asks for it. A masked
// frame takes a fresh key from the system's random source.
bool EncodeWSPacket(uint8_t* out, size_t& capacity, const void* payload, size_t length, bool mask, bool text);
// The same for a final frame of any opcode (a pong, a close).
bool EncodeFrame(uint8_t* out, size_t& capacity, int opcode, const void* payload, size_t length, bool mask);

// The Sec-WebSocket-Accept value of a key: Base64 of the SHA-1 digest of the key and the
// protocol's GUID (RFC 6455 4.2.2).
std::string AcceptValue(const std::string& key);

}  // namespace WebSocketUtil

// A client connection: connection steps answer 0 while in progress, 1 done, 2 failed.
class WebSocketClient {
public:
    virtual ~WebSocketClient() = default;
    virtual int ProcessConnection() = 0;
    virtual int BlockUntilConnectionCompletes(int timeoutMs) = 0;
    virtual bool SendWSPacket(const void* data, size_t length, bool text) = 0;
    // A complete message, valid until the next call.
    virtual bool ReceiveMessage(const uint8_t*& data, size_t& length, bool& isText) = 0;
    virtual bool ConnectionClosed() const = 0;
};
