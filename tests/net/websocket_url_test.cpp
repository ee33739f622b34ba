// WebSocket URLs as scripts pass them, and the frames the encoder makes (RFC 6455 base framing).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runner/net/websocket_url.h"

namespace {

// Checks the parts of the WebSocket code that need no connection: reading and printing URLs,
// encoding frames and computing the accept value. The URL and frame tests walk tables of inputs
// with their expected results. For frames the encoder is called twice, first without room to learn
// the size and then with a buffer of that size, and Payload takes the mask off again so the result
// can be compared with the input.
TEST(WebSocketUrlTest, ParsesPrintsAndRefusesUrls) {
    struct Case {
        const char* text;
        WebSocketURL::Protocol fallback;
        WebSocketURL::Protocol protocol;
        const char* host;
        int port;
        const char* path;
        const char* printed;
    };
    const Case cases[] = {
        {"ws://h:8080/chat?x=1", WebSocketURL::WS, WebSocketURL::WS, "h", 8080, "/chat?x=1",
         "ws://h:8080/chat?x=1"},
        {"wss://h", WebSocketURL::WS, WebSocketURL::WSS, "h", 443, "/", "wss://h/"},
        {"h:9000", WebSocketURL::WSS, WebSocketURL::WSS, "h", 9000, "/", "wss://h:9000/"},
        {"ws://h:8080", WebSocketURL::WS, WebSocketURL::WS, "h", 8080, "/", "ws://h:8080/"},
        {"ws://h:80/", WebSocketURL::WSS, WebSocketURL::WS, "h", 80, "/", "ws://h/"},
        {"ws:///h/p", WebSocketURL::WS, WebSocketURL::WS, "h", 80, "/p", "ws://h/p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WebSocketURL url(c.text, c.fallback);
        EXPECT_EQ(url.protocol, c.protocol);
        EXPECT_EQ(url.host, c.host);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.path, c.path);
        EXPECT_EQ(url.to_string(), c.printed);
    }
    // The last entry is too large for any built-in integer. It must end in the same runtime_error
    // as the others; a std::out_of_range from a number conversion is a logic_error and would slip
    // past the catch below.
    for (const char* bad :
         {"http://h", "ws://", "ws://h:", "ws://h:70000", "ws://h:80x", "ws://h:99999999999999999999"}) {
        SCOPED_TRACE(bad);
        try {
            WebSocketURL url(bad, WebSocketURL::WS);
            ADD_FAILURE() << "parsed as " << url.to_string();
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid WebSocket URL '") + bad + "'");
        }
    }
}

// The payload of an encoded frame, unmasked with the key it carries.
std::vector<uint8_t> Payload(const std::vector<uint8_t>& frame, size_t header, bool masked) {
    // With a mask the key lies at header and the payload four bytes later: for a header of 4, key
    // bytes 4 to 7 and payload from 8.
    std::vector<uint8_t> payload(frame.begin() + static_cast<long>(header + (masked ? 4 : 0)), frame.end());
    for (size_t i = 0; masked && i < payload.size(); ++i) payload[i] ^= frame[header + (i & 3)];
    return payload;
}

TEST(WebSocketUrlTest, FramesCarryTheirLengthInTheSmallestFormAndMaskWithFreshKeys) {
    struct Case {
        size_t length;
        bool mask;
        size_t header;
        std::vector<uint8_t> lengthBytes;  // byte 1 and the extended length
    };
    // The lengths sit on both sides of each change of form: 125 is the last to fit in byte 1, 126
    // the first with two more bytes, 65535 the last of those and 65536 the first with eight. 0x80
    // is the mask bit.
    const Case cases[] = {
        {125, false, 2, {125}},
        {125, true, 2, {0x80 | 125}},
        {126, false, 4, {126, 0x00, 0x7E}},
        {65535, true, 4, {0x80 | 126, 0xFF, 0xFF}},
        {65536, false, 10, {127, 0, 0, 0, 0, 0, 1, 0, 0}},
        {0, true, 2, {0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<uint8_t> payload(c.length);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
        size_t capacity = 0;
        // With no buffer the call returns false and writes the needed size into capacity, 4 + 4 +
        // 65535 = 65543 for the masked 65535 row.
        EXPECT_FALSE(
            WebSocketUtil::EncodeWSPacket(nullptr, capacity, payload.data(), payload.size(), c.mask, false));
        ASSERT_EQ(capacity, c.header + (c.mask ? 4 : 0) + c.length) << "a call without room reports the size";
        std::vector<uint8_t> frame(capacity);
        ASSERT_TRUE(WebSocketUtil::EncodeWSPacket(frame.data(), capacity, payload.data(), payload.size(),
                                                  c.mask, false));
        // 0x80 marks the final fragment and 2 is the binary opcode; the last argument true gives
        // opcode 1, hence 0x81 further down.
        EXPECT_EQ(frame[0], 0x82);
        EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 1,
                                       frame.begin() + 1 + static_cast<long>(c.lengthBytes.size())),
                  c.lengthBytes);
        EXPECT_EQ(Payload(frame, c.header, c.mask), payload);
    }
    // Keys come from a random source: frames of the same text do not share a key.
    std::vector<uint32_t> keys;
    for (int i = 0; i < 8; ++i) {
        size_t capacity = 16;
        // The frame needs 2 + 4 + 5 = 11 bytes, so 16 are enough; the key is in bytes 2 to 5.
        uint8_t frame[16];
        ASSERT_TRUE(WebSocketUtil::EncodeWSPacket(frame, capacity, "hello", 5, true, true));
        EXPECT_EQ(frame[0], 0x81);
        keys.push_back(uint32_t{frame[2]} | uint32_t{frame[3]} << 8 | uint32_t{frame[4]} << 16 |
                       uint32_t{frame[5]} << 24);
    }
    // std::unique only finds equal neighbours, so the keys are sorted first. Eight random 32-bit
    // keys hold a repeat about once in 150 million runs.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "eight frames, eight keys";
}

TEST(WebSocketUrlTest, AcceptValueOfTheRfcSampleKey) {
    EXPECT_EQ(WebSocketUtil::AcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
