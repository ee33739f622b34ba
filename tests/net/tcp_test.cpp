// Stream sockets and servers on 127.0.0.1: the packet header on the wire, packets taken out of
// reads however TCP splits or joins them, the connection handshake, client limits, and sends too
// large for one write.
#include <gtest/gtest.h>
#include <netinet/tcp.h>

#include <memory>

#include "runner/net/server.h"
#include "tests/net/net_fixture.h"

namespace {

using net_test::NetEvent;
using net_test::NetworkTest;
using net_test::Num;
using net_test::Str;

using TcpTest = NetworkTest;

// Builds a string from byte values. A string literal would end at the first zero byte when
// converted, and values above 0x7F would not fit a signed char in braces without the cast.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// The raw connect waits for no greeting: the listener sends nothing, and the call still returns 0.
// The first bytes the peer reads are therefore the packet header itself.
TEST_F(TcpTest, APacketGoesOutBehindItsTwelveByteHeader) {
    net_test::PlainListener listener;
    int32_t socket = CallInt("network_create_socket", {Num(0)});
    ASSERT_EQ(CallInt("network_connect_raw", {Num(socket), Str("localhost"), Num(listener.port)}), 0);
    EXPECT_STREQ(g_SocketPool[socket].m_pSocket->m_IP, "127.0.0.1");
    // Accepting after the connect works because the system completes a TCP connection in the
    // listener's backlog, before anyone accepts it.
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    // The result counts the header too: 12 bytes plus the 5 of "hello" make 17.
    EXPECT_EQ(CallInt("network_send_packet", {Num(socket), Num(BufferOf("hello")), Num(5)}), 17);
    // Three little-endian 32-bit fields: a fixed marker, the header's own length (0x0C, or 12) and
    // the payload's length (5). The length leaves out the header.
    EXPECT_EQ(net_test::ReadBytes(peer, 17),
              Bytes({0xDE, 0xC0, 0xAD, 0xDE, 0x0C, 0, 0, 0, 0x05, 0, 0, 0}) + "hello");
    close(peer);
}

// A raw server reads whatever a plain client writes, in pieces with frames between them.
class RawServerTest : public NetworkTest {
protected:
    // Leaves each test with the server as id 0, its one client as id 1 and no events pending. The
    // connect event is checked and then cleared, so that tests count only what they cause.
    void SetUp() override {
        NetworkTest::SetUp();
        port = net_test::FreePort();
        server = CallInt("network_create_server_raw", {Num(0), Num(port), Num(8)});
        ASSERT_EQ(server, 0);
        client = net_test::ConnectPlain(port);
        ASSERT_GE(client, 0);
        FramesUntilCount(1);
        ASSERT_EQ(OfType(NETWORK_EVENT_CONNECT).size(), 1u);
        m_events.clear();
    }
    // The client may already be -1, either because a test closed it or because SetUp stopped
    // before connecting.
    void TearDown() override {
        if (client >= 0) close(client);
        NetworkTest::TearDown();
    }
    // Writes each piece, running frames after each until the step has read it.
    void Write(const std::vector<std::string>& pieces) {
        for (const std::string& piece : pieces) {
            net_test::SendAll(client, piece);
            // Gives the piece time to arrive before the frames run. Without the wait, the frames
            // could pass before it is there and two pieces could merge into one read, so the
            // intended split would go untested.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (int i = 0; i < 5; ++i) {
                ProcessNetworking();
                // Events are gathered after each frame, so those raised by an early piece are kept
                // while later pieces are written.
                for (NetEvent& event : net_test::TakeNetworkEvents()) m_events.push_back(event);
            }
        }
    }
    // The payloads of the data events in order of arrival, leaving out connects and disconnects.
    std::vector<std::string> Payloads() const {
        std::vector<std::string> payloads;
        for (const NetEvent& event : OfType(NETWORK_EVENT_DATA)) payloads.push_back(event.bytes);
        return payloads;
    }
    int port = 0;
    int32_t server = -1;
    // A plain descriptor, or -1 when none is open. A test that closes it must set it back to -1,
    // or TearDown would close the same number twice.
    int client = -1;
};

// All cases run over one connection, so bytes wrongly left behind by one case would also spoil the
// next.
TEST_F(RawServerTest, PacketsComeOutOfReadsHoweverTheStreamCutsThem) {
    std::string one = net_test::Framed("first");
    std::string two = net_test::Framed("second!");
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::string> payloads;
    };
    // The cuts fall at telling places. "first" with its header is 17 bytes: the first piece ends
    // inside the header, the second one byte into the payload, and the last brings the remaining
    // four. The debugger packet is 12 + 32 = 44 (0x2C) bytes and arrives with its header kept. Its
    // first two bytes match the ordinary header and only the third differs, so three bytes must be
    // enough to tell the two apart and still wait for the rest.
    const Case cases[] = {
        {"two packets in one read", {one + two}, {"first", "second!"}},
        {"one packet over three reads", {one.substr(0, 3), one.substr(3, 10), one.substr(13)}, {"first"}},
        {"a header split after five bytes", {two.substr(0, 5), two.substr(5)}, {"second!"}},
        {"a packet and the start of the next", {one + two.substr(0, 7), two.substr(7)}, {"first", "second!"}},
        {"bytes that start no header", {"raw"}, {"raw"}},
        {"a debugger header split",
         {Bytes({0xDE, 0xC0, 0x11}), Bytes({0xBE, 0x2C, 0, 0, 0, 0x2C, 0, 0, 0}) + std::string(32, 'd')},
         {Bytes({0xDE, 0xC0, 0x11, 0xBE, 0x2C, 0, 0, 0, 0x2C, 0, 0, 0}) + std::string(32, 'd')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_events.clear();
        Write(c.pieces);
        EXPECT_EQ(Payloads(), c.payloads);
        for (const NetEvent& event : OfType(NETWORK_EVENT_DATA)) {
            // The event names the client's table entry, 1, not the server's, 0.
            EXPECT_EQ(event["id"], 1) << "the client's id";
            EXPECT_EQ(event.texts.at("ip"), "127.0.0.1");
            EXPECT_FALSE(event.Has("message_type"));
            // Every event's map lists the same keys in one order, made anew or kept from an event before.
            EXPECT_EQ(event.keys, (std::vector<std::string>{"ip", "port", "buffer", "size", "type", "id"}));
        }
    }
}

// The second argument of Framed replaces the length written in the header. A negative length
// leaves no way to find the next packet in the stream, so the connection ends without delivering
// anything.
TEST_F(RawServerTest, ANegativeLengthClosesTheConnection) {
    Write({net_test::Framed("x", -5)});
    // Stops at the first event of any kind, so a wrongly delivered data event would end the wait
    // too and fail the checks below.
    FramesUntil([](const std::vector<NetEvent>& events) { return !events.empty(); });
    ASSERT_EQ(OfType(NETWORK_EVENT_DISCONNECT).size(), 1u);
    EXPECT_TRUE(OfType(NETWORK_EVENT_DATA).empty());
    EXPECT_EQ(net_test::ReadBytes(client, 1, 2000), "") << "the server closed the connection";
}

// The announced length is 16,777,217, one byte past the limit. No payload follows the header, so
// the server has to decide on the announcement alone and cannot wait for the bytes.
TEST_F(RawServerTest, MoreThanSixteenMebibytesAnnouncedClosesTheConnection) {
    Write({net_test::Framed("", (16 << 20) + 1)});
    FramesUntil([](const std::vector<NetEvent>& events) { return !events.empty(); });
    ASSERT_EQ(OfType(NETWORK_EVENT_DISCONNECT).size(), 1u);
    EXPECT_TRUE(OfType(NETWORK_EVENT_DATA).empty());
}

TEST_F(RawServerTest, ASendTooLargeForOneWriteCompletesOverLaterFrames) {
    // The fixture's client leaves first and its disconnect is consumed, so that all data counted
    // below comes from the new socket.
    close(client);
    client = -1;
    FramesUntilCount(1);
    m_events.clear();
    int32_t socket = CallInt("network_create_socket", {Num(0)});
    ASSERT_EQ(CallInt("network_connect_raw", {Num(socket), Str("127.0.0.1"), Num(port)}), 0);
    std::string big(4 << 20, '\0');
    // Neighbouring blocks of 4096 bytes differ by one (byte 0 is 0, byte 4096 is 1), so a lost or
    // swapped block shows. Each byte is also 131 or 132 above the one before, so 0xDE is followed
    // by 0x61 or 0x62 and never by 0xC0: wherever a read begins, it cannot look like a packet
    // header.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + (i >> 12));
    int32_t buffer = BufferOf(big);
    // The whole size is reported at once, although part of it is still waiting inside the socket.
    EXPECT_EQ(CallInt("network_send_raw", {Num(socket), Num(buffer), Num(static_cast<double>(big.size()))}),
              static_cast<int32_t>(big.size()));
    EXPECT_GT(g_SocketPool[socket].m_pSocket->OutputKept(), 0u) << "more than one write takes";
    std::string received;
    // Raw data has no header to join it, so it arrives as however many events the reads make. The
    // predicate sees all events so far on each call, hence the clear before adding them up again.
    FramesUntil([&](const std::vector<NetEvent>& events) {
        received.clear();
        for (const NetEvent& event : events) {
            if (event.Type() == NETWORK_EVENT_DATA) received += event.bytes;
        }
        return received.size() >= big.size();
    });
    // Compared inside EXPECT_TRUE so that a failure prints a byte count and not four mebibytes of
    // data.
    EXPECT_TRUE(received == big) << received.size() << " bytes arrived";
}

// Follows one client through its life by ids. The connect event carries the server under "id" and
// the new client under "socket"; the data event then carries that client under "id", and the
// disconnect names it under "socket" again.
TEST_F(TcpTest, AServerAndAClientOfOneProcessRaiseConnectDataAndDisconnectInOrder) {
    int port = net_test::FreePort();
    int32_t server = CallInt("network_create_server", {Num(0), Num(port), Num(4)});
    int32_t socket = CallInt("network_create_socket", {Num(0)});
    ASSERT_EQ(CallInt("network_connect", {Num(socket), Str("127.0.0.1"), Num(port)}), 0)
        << m_consoles.console.text;
    // Four bytes of payload plus the 12-byte header.
    EXPECT_EQ(CallInt("network_send_packet", {Num(socket), Num(BufferOf("ping")), Num(4)}), 16);
    FramesUntilCount(2);
    // Destroyed only after the data event has been seen, so the disconnect is the third event.
    Call("network_destroy", {Num(socket)});
    FramesUntilCount(3);
    ASSERT_EQ(m_events.size(), 3u);
    EXPECT_EQ(m_events[0].Type(), NETWORK_EVENT_CONNECT);
    EXPECT_EQ(m_events[0]["id"], server);
    int32_t client = static_cast<int32_t>(m_events[0]["socket"]);
    EXPECT_EQ(m_events[0]["port"], port);
    EXPECT_EQ(m_events[0].texts.at("ip"), "127.0.0.1");
    EXPECT_EQ(m_events[1].Type(), NETWORK_EVENT_DATA);
    EXPECT_EQ(m_events[1]["id"], client);
    EXPECT_EQ(m_events[1].bytes, "ping") << "the header is gone";
    EXPECT_EQ(m_events[2].Type(), NETWORK_EVENT_DISCONNECT);
    EXPECT_EQ(m_events[2]["socket"], client);
    EXPECT_FALSE(g_SocketPool[client].m_bInUse) << "the id a departed client had is free again";
    // Scripts walk the maps too: each kind lists its keys in one order.
    using Keys = std::vector<std::string>;
    const Keys connecting{"other_port", "ip", "port", "socket", "type", "id"};
    EXPECT_EQ(m_events[0].keys, connecting);
    EXPECT_EQ(m_events[1].keys, (Keys{"ip", "port", "buffer", "size", "type", "id"}));
    EXPECT_EQ(m_events[2].keys, connecting);
}

// A server's client that has written (the greeting, the login's answer) would otherwise have its
// acknowledgements delayed, and a client with Nagle's rule on would hold its next messages until
// the delayed-ack timer: after reading, the server acknowledges at once.
TEST_F(TcpTest, AServerAcknowledgesWhatItReadsAtOnce) {
    int port = net_test::FreePort();
    ASSERT_EQ(CallInt("network_create_server", {Num(0), Num(port), Num(4)}), 0);
    int32_t socket = CallInt("network_create_socket", {Num(0)});
    ASSERT_EQ(CallInt("network_connect", {Num(socket), Str("127.0.0.1"), Num(port)}), 0);
    EXPECT_EQ(CallInt("network_send_packet", {Num(socket), Num(BufferOf("ping")), Num(4)}), 16);
    // Waits for the connect and the data event, so the server has read from this client before the
    // option is examined.
    FramesUntilCount(2);
    ASSERT_EQ(m_events[1].Type(), NETWORK_EVENT_DATA);
    // This is the server's end of the connection, found through the id in the data event, and not
    // the socket the script made.
    zvSocket* client = g_SocketPool[static_cast<int32_t>(m_events[1]["id"])].m_pSocket;
    ASSERT_NE(client, nullptr);
    int quick = 0;
    socklen_t length = sizeof(quick);
    // Linux does not keep TCP_QUICKACK on for good: the kernel may return to delayed
    // acknowledgements by itself. The option is therefore read straight after the server's read,
    // with no more frames between.
    ASSERT_EQ(getsockopt(client->m_Socket, IPPROTO_TCP, TCP_QUICKACK, &quick, &length), 0);
    EXPECT_EQ(quick, 1) << "acknowledgements are not held for a reply";
}

// A server polls the slots of its socket set up to the last one taken.
TEST(SocketSetTest, TheEndFollowsTheLastTakenSlot) {
    std::vector<std::unique_ptr<zvSocket>> sockets;
    for (int i = 0; i < 4; ++i) sockets.push_back(std::make_unique<zvSocket>(eSocketType_tcp));
    SocketSet set;
    EXPECT_EQ(set.End(), 0);
    for (auto& socket : sockets) EXPECT_TRUE(set.Add(socket.get()));
    EXPECT_EQ(set.End(), 4);
    EXPECT_TRUE(set.Remove(sockets[1].get()));
    EXPECT_EQ(set.End(), 4) << "a hole before the last";
    EXPECT_TRUE(set.Remove(sockets[3].get()));
    EXPECT_EQ(set.End(), 3);
    // Slot 1 is already empty, so emptying slot 2 must move End from 3 back to 1, just after slot
    // 0.
    EXPECT_TRUE(set.Remove(sockets[2].get()));
    EXPECT_EQ(set.End(), 1) << "past the hole too";
    EXPECT_FALSE(set.Contains(sockets[2].get()));
    // Removing a socket that is no longer in the set reports false and changes nothing.
    EXPECT_FALSE(set.Remove(sockets[2].get()));
    EXPECT_TRUE(set.Add(sockets[3].get()));
    EXPECT_EQ(set.At(1), sockets[3].get()) << "the first empty slot";
    EXPECT_EQ(set.End(), 2);
    EXPECT_TRUE(set.Contains(sockets[3].get()));
    // Null is not a member, even while slots stand empty.
    EXPECT_FALSE(set.Remove(nullptr));
}

TEST_F(TcpTest, AClientOverTheLimitIsRefusedWithBye) {
    int port = net_test::FreePort();
    ASSERT_EQ(CallInt("network_create_server", {Num(0), Num(port), Num(2)}), 0);
    std::vector<int> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(net_test::ConnectPlain(port));
        // Frames after each connect make the server take the clients in the order they were made,
        // so the third is the one over the limit of two.
        for (int frame = 0; frame < 10; ++frame) ProcessNetworking();
    }
    // Passed to ReadBytes so that the server keeps running while the test waits for its bytes.
    auto frame = [] { ProcessNetworking(); };
    // Asks for seven bytes where six are expected, so that a stray byte after the message would be
    // noticed.
    EXPECT_EQ(net_test::ReadBytes(clients[2], 7, 5000, frame), "KF:BYE") << "then the connection closes";
    for (int i = 0; i < 2; ++i) {
        // The length is given outright so that the comparison covers all 18 bytes, even if a zero
        // is among them.
        EXPECT_EQ(net_test::ReadBytes(clients[i], 18, 5000, frame), std::string(kHandshakeGreeting, 18)) << i;
    }
    // The refused client was never counted.
    EXPECT_EQ(g_SocketPool[0].m_pServer->m_NumClients, 2);
    EXPECT_NE(m_consoles.console.text.find("Client Refused: 127.0.0.1"), std::string::npos);
    // A wrong login record drops the client without an event.
    net_test::SendAll(clients[0], std::string(16, 'x'));
    // The result does not matter: the read runs frames until the server closes the connection or
    // the time is up.
    net_test::ReadBytes(clients[0], 1, 2000, frame);
    EXPECT_NE(m_consoles.console.text.find("ERROR: login failed\n"), std::string::npos);
    EXPECT_EQ(g_SocketPool[0].m_pServer->m_NumClients, 1);
    // The queue has not been emptied since the start, so this also shows that the two admitted
    // clients raised no connect event: neither had completed its login.
    EXPECT_TRUE(net_test::TakeNetworkEvents().empty());
    for (int client : clients) close(client);
}

TEST_F(TcpTest, ABackgroundConnectReportsItsOutcomeOnce) {
    net_test::PlainListener listener;
    // Nothing listens on this port, so the connection attempt is refused.
    int closedPort = net_test::FreePort();
    struct Case {
        const char* name;
        int port;
        double succeeded;
    };
    for (const Case& c :
         {Case{"a listening port", listener.port, 1}, Case{"nobody listening", closedPort, 0}}) {
        SCOPED_TRACE(c.name);
        m_events.clear();
        int32_t socket = CallInt("network_create_socket", {Num(0)});
        // A background connect returns the socket's id, where the blocking one returns 0. Success
        // or failure comes later, in the event.
        EXPECT_EQ(CallInt("network_connect_raw_async", {Num(socket), Str("127.0.0.1"), Num(c.port)}), socket);
        EXPECT_FALSE(g_NetworkSettings.asyncConnect) << "forced on for the call only";
        FramesUntilCount(1);
        // Further frames give a second report the chance to appear, which the count of one below
        // would catch.
        for (int i = 0; i < 5; ++i) ProcessNetworking();
        for (NetEvent& event : net_test::TakeNetworkEvents()) m_events.push_back(event);
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events[0].Type(), NETWORK_EVENT_NONBLOCKING_CONNECT);
        EXPECT_EQ(m_events[0]["socket"], socket);
        EXPECT_EQ(m_events[0]["succeeded"], c.succeeded);
        EXPECT_EQ(m_events[0]["port"], c.port);
        EXPECT_EQ(m_events[0].keys,
                  (std::vector<std::string>{"succeeded", "ip", "port", "socket", "type", "id"}));
        Call("network_destroy", {Num(socket)});
    }
}

// A datagram is complete in itself, so there is no later read to wait for as on a stream. A header
// is removed only when its length fits what came; otherwise the bytes are passed on untouched.
TEST_F(TcpTest, ADatagramWhoseHeaderLiesIsDeliveredAsItCame) {
    int port = net_test::FreePort(SOCK_DGRAM);
    int32_t socket = CallInt("network_create_socket_ext", {Num(1), Num(port)});
    ASSERT_GE(socket, 0);
    int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // The first header announces 10 bytes with only 3 behind it, the second is right, and the last
    // datagram is too short to hold a header at all.
    for (const std::string& datagram :
         {net_test::Framed("abc", 10), net_test::Framed("abc"), std::string("hi")}) {
        // All three are sent before any frame runs and wait in the socket's queue, yet each must
        // come out as an event of its own.
        sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address),
               sizeof(address));
    }
    FramesUntilCount(3);
    ASSERT_EQ(m_events.size(), 3u);
    EXPECT_EQ(m_events[0].bytes, net_test::Framed("abc", 10)) << "nothing read past the datagram";
    EXPECT_EQ(m_events[1].bytes, "abc");
    EXPECT_EQ(m_events[2].bytes, "hi");
    EXPECT_EQ(m_events[2]["id"], socket);
    close(sender);
}

}  // namespace
