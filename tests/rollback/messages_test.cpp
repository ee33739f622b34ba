// Message formats of the rollback transport, the inputs and bit vectors they carry, addresses and
// player tokens, the platform settings and the invariant check.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runner/rollback/address.h"
#include "runner/rollback/game_input.h"
#include "runner/rollback/rollback_platform.h"
#include "runner/rollback/udp_msg.h"
#include "runner/rollback/udp_relay_msg.h"

namespace {

using namespace Rollback;

TEST(RollbackMessagesTest, PeerMessagesAreTheirHeaderAndTheirTypesPayload) {
    struct Case {
        UdpMsg::MsgType type;
        int size;
    };
    // The sizes are exact byte counts without padding, as the odd totals 19 and 63 show. The 63
    // for Input is the size before any input bits are added.
    const Case cases[] = {{UdpMsg::KeepAlive, 12},     {UdpMsg::SyncRequest, 19},  {UdpMsg::SyncReply, 16},
                          {UdpMsg::QualityReport, 18}, {UdpMsg::QualityReply, 16}, {UdpMsg::InputAck, 20},
                          {UdpMsg::Input, 63}};
    for (const Case& c : cases) EXPECT_EQ(UdpMsg(c.type).Size(), c.size) << static_cast<int>(c.type);
    UdpMsg input(UdpMsg::Input);
    input.u.input.num_bits = 1;
    EXPECT_EQ(input.Size(), 64) << "one bit takes a byte";
    // The acknowledged frame -1, beside the disconnect flag or alone.
    input.set_input_ack(false, -1);
    // The flag takes bit 0 and the frame the 31 bits above it: -1 shifted left by one is
    // 0xFFFFFFFE, and a set flag makes it 0xFFFFFFFF.
    EXPECT_EQ(input.u.input.ack_word, 0xFFFFFFFEu);
    input.set_input_ack(true, -1);
    EXPECT_EQ(input.u.input.ack_word, 0xFFFFFFFFu);
    EXPECT_EQ(input.input_acked_frame(), -1);
    UdpMsg ack(UdpMsg::InputAck);
    ack.set_ack_acked_frame(-1);
    // Here the frame sits in the low 31 bits and the top bit stays clear. Reading it back has to
    // extend the sign from bit 30, or -1 would come out as 2147483647.
    EXPECT_EQ(ack.u.input_ack.ack_word, 0x7FFFFFFFu);
    EXPECT_EQ(ack.ack_acked_frame(), -1);
}

TEST(RollbackMessagesTest, AReceivedDatagramMustHoldTheWholeMessage) {
    UdpMsg input(UdpMsg::Input);
    // 20 bits round up to 3 bytes, so the whole message is 63 + 3 = 66 bytes and a length of 65 is
    // one short.
    input.u.input.num_bits = 20;
    struct Case {
        const UdpMsg* msg;
        int length;
        bool whole;
    };
    UdpMsg request(UdpMsg::SyncRequest);
    UdpMsg unknown(UdpMsg::Invalid);
    unknown.hdr.type = 9;
    UdpMsg huge(UdpMsg::Input);
    // 4096 bits are 512 bytes, which would fit well within the 1200 passed below, so the refusal
    // comes from the bit count and not from the length.
    huge.u.input.num_bits = 4096;
    const Case cases[] = {{&request, 11, false}, {&request, 18, false}, {&request, 19, true},
                          {&input, 65, false},   {&input, 66, true},    {&unknown, 200, false},
                          {&huge, 1200, false}};
    for (const Case& c : cases) EXPECT_EQ(UdpMsg::IsWholeMessage(c.msg, c.length), c.whole) << c.length;
}

// Serializes a message into a scratch buffer of 1200 bytes. Write() advances the buffer's
// position, and trimming the vector to it leaves exactly the bytes written.
std::vector<uint8_t> Written(const UdpRelayMsg& msg) {
    std::vector<uint8_t> bytes(1200);
    Buffer buffer{bytes.data(), static_cast<uint32_t>(bytes.size()), 0};
    msg.Write(buffer);
    bytes.resize(buffer.m_Position);
    return bytes;
}

TEST(RollbackMessagesTest, RelayMessagesAreWrittenFieldByField) {
    struct Case {
        UdpRelayMsg::MsgType type;
        size_t length;
    };
    const Case cases[] = {{UdpRelayMsg::Ping, 24},
                          {UdpRelayMsg::MsgAck, 20},
                          {UdpRelayMsg::RequestInfo, 49},
                          {UdpRelayMsg::ResponseInfo, 18},
                          {UdpRelayMsg::ChatMsg, 156}};
    for (const Case& c : cases)
        EXPECT_EQ(Written(UdpRelayMsg(c.type)).size(), c.length) << static_cast<int>(c.type);
    UdpRelayMsg prefs(UdpRelayMsg::PlayerPrefs);
    prefs.u.player_prefs.length = 800;
    EXPECT_EQ(Written(prefs).size(), 828u);
    // The data is cut to 800 bytes, so the total stays 28 + 800 = 828, but the length field still
    // says 1000. A reader can't take that field as the number of bytes that follow.
    prefs.u.player_prefs.length = 1000;
    std::vector<uint8_t> capped = Written(prefs);
    EXPECT_EQ(capped.size(), 828u) << "at most 800 bytes of data";
    Buffer in{capped.data(), static_cast<uint32_t>(capped.size()), 0};
    UdpRelayMsg read;
    read.Read(in);
    EXPECT_EQ(read.u.player_prefs.length, 1000u) << "the length field keeps its value";
    // A short datagram leaves the fields it lacks as they were prepared.
    UdpRelayMsg info(UdpRelayMsg::ResponseInfo);
    info.u.response_info.room_size = 3;
    info.u.response_info.you = 2;
    std::vector<uint8_t> bytes = Written(info);
    // The full message is 18 bytes, so 17 cuts off the last one. The room size comes earlier and
    // is read, while `you` stays 0 instead of becoming 2.
    Buffer cut{bytes.data(), 17, 0};
    UdpRelayMsg partial;
    partial.Read(cut);
    EXPECT_EQ(partial.u.response_info.room_size, 3);
    EXPECT_EQ(partial.u.response_info.you, 0);
}

TEST(RollbackMessagesTest, InputsAndBitVectors) {
    GameInput input;
    input.init(nullptr, 30);
    EXPECT_EQ(input.frame, -1);
    EXPECT_EQ(input.generation, -1);
    uint8_t vector[4] = {};
    int offset = 4;
    // Each call moves eight bits, not four: 0xA5 fills bits 4 to 11, across the first two bytes,
    // and the offset goes from 4 to 12.
    BitVector_WriteNibblet(vector, 0xA5, &offset);
    EXPECT_EQ(offset, 12);
    EXPECT_EQ(vector[0] & 0x0F, 0) << "bits 0 to 3 untouched";
    // The write moved the offset through its pointer, so it is set back before reading the same
    // bits.
    offset = 4;
    EXPECT_EQ(BitVector_ReadNibblet(vector, &offset), 0xA5);
    uint8_t byte = 0x05;
    input.init(reinterpret_cast<const char*>(&byte), 1);
    char text[64];
    input.desc(text, sizeof(text), false);
    // Bits are printed lowest first, so 0x05, with bits 0 and 2 set, reads 10100000.
    EXPECT_STREQ(text, "(size:1, bits: 10100000)");
    GameInput other = input;
    other.frame = 7;
    EXPECT_TRUE(input.equal(other, true)) << "bits only";
    EXPECT_FALSE(input.equal(other, false));
    other.size = 2;
    EXPECT_FALSE(input.equal(other, true)) << "sizes differ";
}

TEST(RollbackMessagesTest, AddressesAndTokens) {
    uint32_t ip = 0;
    uint16_t port = 0;
    ASSERT_TRUE(ParseAddress("10.0.0.7:7000", ip, port));
    // inet_addr returns network byte order, so the parsed address is in that order too, while the
    // port is a plain host number.
    EXPECT_EQ(ip, inet_addr("10.0.0.7"));
    EXPECT_EQ(port, 7000);
    ASSERT_TRUE(ParseAddress("127.0.0.1:70000", ip, port));
    // The port keeps only its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(port, 4464);
    EXPECT_FALSE(ParseAddress("10.0.0.7", ip, port)) << "no port";
    EXPECT_TRUE(ParseAddress("10.0.0.7", ip));
    EXPECT_FALSE(ParseAddress("a:b:7000", ip, port)) << "two colons";
    // This check depends on the machine resolving localhost to 127.0.0.1.
    EXPECT_TRUE(ParseAddress("localhost:9", ip, port)) << "a name is resolved";
    EXPECT_EQ(ip, inet_addr("127.0.0.1"));
    EXPECT_FALSE(ParseAddress("127.0.0.1:99999999999999999999999", ip, port)) << "a port beyond any number";

    // Each pair of hex digits makes one byte, so the 32 digits fill 16 bytes and the dashes add
    // nothing.
    UuidBytes dashed = string_to_uuid_bytes("0123abcd-4567-89ef-0123-456789abcdef");
    ASSERT_TRUE(dashed.valid);
    EXPECT_EQ(dashed.bytes[0], 0x01);
    EXPECT_EQ(dashed.bytes[3], 0xCD);
    EXPECT_EQ(dashed.bytes[15], 0xEF);
    UuidBytes trailing = string_to_uuid_bytes("0123abcd456789ef0123456789abcdef----");
    EXPECT_TRUE(trailing.valid);
    EXPECT_EQ(trailing.bytes, dashed.bytes) << "the dashes' places are not checked";
    // The reasons for a refusal are printed to standard output, so it is captured around both bad
    // strings.
    testing::internal::CaptureStdout();
    // At 36 characters this is as long as a dashed token, but all of them are hex digits, four
    // more than fit.
    EXPECT_FALSE(string_to_uuid_bytes("0123abcd456789ef0123456789abcdef0123").valid);
    EXPECT_FALSE(string_to_uuid_bytes("0123abcd-4567-89ef-0123-456789abcdeg").valid);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Wrong format: 0123abcd456789ef0123456789abcdef0123"), std::string::npos) << out;
    EXPECT_NE(out.find("Uuid contains wrong symbols or has invalid length"), std::string::npos) << out;
    // A hex digit gives 0 to 15, so 255 can't be mistaken for one.
    EXPECT_EQ(ascii_to_nibble('g'), 255);
}

TEST(RollbackPlatformTest, SettingsAndTheClock) {
    struct Case {
        const char* value;
        bool truth;
        int number;
    };
    // The two readers are independent: "1" is the number 1 but not true, and "TRUE" is true but
    // the number 0. Leading digits count, so "250ms" gives 250, and text without them gives 0.
    const Case cases[] = {
        {"TRUE", true, 0}, {"True", true, 0}, {"1", false, 1}, {"yes", false, 0}, {"250ms", false, 250}};
    for (const Case& c : cases) {
        setenv("ZV_ROLLBACK_SETTING", c.value, 1);
        EXPECT_EQ(RollbackPlatform::GetConfigBool("ZV_ROLLBACK_SETTING"), c.truth) << c.value;
        EXPECT_EQ(RollbackPlatform::GetConfigInt("ZV_ROLLBACK_SETTING"), c.number) << c.value;
    }
    // The variable still holds the last case's value and has to be removed before the checks for
    // an unset one.
    unsetenv("ZV_ROLLBACK_SETTING");
    EXPECT_FALSE(RollbackPlatform::GetConfigBool("ZV_ROLLBACK_SETTING"));
    EXPECT_EQ(RollbackPlatform::GetConfigInt("ZV_ROLLBACK_SETTING"), 0);
    const uint32_t first = RollbackPlatform::GetCurrentTimeMS();
    // Both readings may fall within the same millisecond, so equal values must pass.
    EXPECT_GE(RollbackPlatform::GetCurrentTimeMS(), first);
}

// A broken invariant ends the process with a failure status, never with success; a debugger break
// without a debugger attached does not end it.
TEST(RollbackPlatformDeathTest, ABrokenInvariantEndsTheProcessAsAFailure) {
    // The statement runs in a child process, so its exit doesn't end the test run. The pattern is
    // matched against the child's standard error; the plus sign is escaped to be taken literally,
    // and the line number and process id may be any digits.
    EXPECT_EXIT(ROLLBACK_ASSERT(1 + 1 == 3, "1 + 1 == 3", "multiplayer/lib/sync"), testing::ExitedWithCode(1),
                "Assertion: 1 \\+ 1 == 3 @ multiplayer/lib/sync:[0-9]+ \\(pid:[0-9]+\\)");
    // This call runs in the test process itself, so reaching the next line is the actual check.
    RollbackPlatform::DebugBreak();
    SUCCEED() << "no tracer: the break is skipped";
}

}  // namespace
