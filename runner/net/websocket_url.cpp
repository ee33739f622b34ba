/*
 * Splits a WebSocket URL into its parts and throws on text that does not fit, encodes single
 * frames, and computes the accept value that a client compares with the server's reply.
 * EncodeWSPacket picks the opcode and leaves the work to EncodeFrame, which takes its size from
 * FrameSize, so the two must agree on the header layout.
 */
#include "runner/net/websocket_url.h"

#include "runner/data/base64.h"
#include "runner/platform/sha1.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr uint8_t kFinal = 0x80;
constexpr uint8_t kOpText = 1;
constexpr uint8_t kOpBinary = 2;
constexpr uint8_t kMaskBit = 0x80;
// Payloads of 0 to 125 bytes fit the 7-bit length; from 126 a 2-byte length follows, and from
// 65536 an 8-byte one.
constexpr size_t kShortLength = 126;
constexpr size_t kMediumLength = 65536;
constexpr uint32_t kLargestPort = 65535;

[[noreturn]] void Invalid(const std::string& text) {
    throw std::runtime_error("Invalid WebSocket URL '" + text + "'");
}

}  // namespace

WebSocketURL::WebSocketURL(const std::string& text, Protocol defaultProtocol) {
    size_t hostStart = 0;
    size_t scheme = text.find("://");
    if (scheme == std::string::npos) {
        protocol = defaultProtocol;
    } else {
        std::string name = text.substr(0, scheme);
        if (name == "ws") {
            protocol = WS;
        } else if (name == "wss") {
            protocol = WSS;
        } else {
            Invalid(text);
        }
        hostStart = text.find_first_not_of('/', scheme + 3);
        if (hostStart == std::string::npos) Invalid(text);
    }
    size_t hostEnd = text.find_first_of(":/", hostStart);
    if (hostEnd == std::string::npos) hostEnd = text.size();
    if (hostEnd == hostStart) Invalid(text);
    host = text.substr(hostStart, hostEnd - hostStart);
    size_t rest = hostEnd;
    port = DefaultPort(protocol);
    if (rest < text.size() && text[rest] == ':') {
        size_t digits = rest + 1;
        uint32_t value = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
            value = value * 10 + static_cast<uint32_t>(text[digits] - '0');
            // A longer run can only grow: refuse it before it could overflow.
            if (value > kLargestPort) Invalid(text);
            ++digits;
        }
        if (digits == rest + 1) Invalid(text);
        port = static_cast<uint16_t>(value);
        rest = digits;
    }
    if (rest == text.size()) {
        path = "/";
    } else if (text[rest] == '/') {
        path = text.substr(rest);
    } else {
        Invalid(text);
    }
}

std::string WebSocketURL::to_string() const {
    std::string text = protocol == WSS ? "wss://" : "ws://";
    text += host;
    if (port != DefaultPort(protocol)) text += ":" + std::to_string(port);
    return text + path;
}

namespace WebSocketUtil {

size_t FrameSize(size_t length, bool mask) {
    // A masked payload of 200 bytes takes 4 + 4 + 200 = 208.
    size_t header = length < kShortLength ? 2 : length < kMediumLength ? 4 : 10;
    return header + (mask ? 4 : 0) + length;
}

bool EncodeWSPacket(uint8_t* out, size_t& capacity, const void* payload, size_t length, bool mask,
                    bool text) {
    return EncodeFrame(out, capacity, text ? kOpText : kOpBinary, payload, length, mask);
}

bool EncodeFrame(uint8_t* out, size_t& capacity, int opcode, const void* payload, size_t length, bool mask) {
    size_t size = FrameSize(length, mask);
    bool fits = out != nullptr && capacity >= size;
    // Set before the size test returns, so a failed call still tells the caller how much room to
    // provide.
    capacity = size;
    if (!fits) return false;
    uint8_t* p = out;
    *p++ = static_cast<uint8_t>(kFinal | (opcode & 0x0F));
    uint8_t maskBit = mask ? kMaskBit : 0;
    if (length < kShortLength) {
        *p++ = maskBit | static_cast<uint8_t>(length);
    } else if (length < kMediumLength) {
        *p++ = maskBit | 126;
        *p++ = static_cast<uint8_t>(length >> 8);
        *p++ = static_cast<uint8_t>(length);
    } else {
        *p++ = maskBit | 127;
        // Writes the length high byte first; widening to 64 bits keeps the shift by 56 defined
        // where size_t is narrower.
        for (int shift = 56; shift >= 0; shift -= 8)
            *p++ = static_cast<uint8_t>(static_cast<uint64_t>(length) >> shift);
    }
    // The payload is copied behind the gap left for the key and masked there, so the caller's data
    // stays unchanged. With length 0 the payload may be null.
    if (length > 0) memcpy(p + (mask ? 4 : 0), payload, length);
    if (mask) {
        uint8_t key[4] = {};
        // Keys must not be predictable (a clock is): the TLS library's generator, else the kernel's.
        if (RAND_bytes(key, sizeof(key)) != 1) (void)getrandom(key, sizeof(key), 0);
        memcpy(p, key, sizeof(key));
        p += sizeof(key);
        // The key repeats every 4 bytes: byte 5 is XORed with key[1]. The receiver undoes it with
        // the same operation.
        for (size_t i = 0; i < length; ++i) p[i] ^= key[i & 3];
    }
    return true;
}

std::string AcceptValue(const std::string& key) {
    static constexpr char kGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::string text = key + kGuid;
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, reinterpret_cast<const unsigned char*>(text.data()),
              static_cast<unsigned>(text.size()));
    SHA1Result(&context);
    uint8_t digest[20];
    // The digest comes as five 32-bit words; shifts of 24, 16, 8 and 0 store each one high byte
    // first, whatever the machine's byte order.
    for (int i = 0; i < 5; ++i) {
        for (int b = 0; b < 4; ++b)
            digest[4 * i + b] = static_cast<uint8_t>(context.Intermediate_Hash[i] >> (24 - 8 * b));
    }
    // 20 bytes make 28 Base64 characters, which with the terminator fit in 32.
    char encoded[32];
    base64_encode(digest, sizeof(digest), encoded, sizeof(encoded));
    return encoded;
}

}  // namespace WebSocketUtil
