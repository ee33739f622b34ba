// Reliable datagrams: what goes on the wire, what the receiver drops, which acknowledgements count,
// and every payload delivered exactly once through a relay on 127.0.0.1 that drops and reorders.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>

#include "runner/platform/crc32.h"
#include "tests/net/net_fixture.h"

namespace {

using net_test::NetEvent;
using net_test::NetworkTest;
using net_test::Num;
using net_test::Str;

// A plain UDP socket on 127.0.0.1 at a free port.
class PlainUdp {
public:
    // Binding to port 0 lets the kernel pick a free port; getsockname then reads back the one it
    // chose, so `port` is valid once the constructor returns.
    PlainUdp() {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = Address(0);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~PlainUdp() { close(fd); }
    static sockaddr_in Address(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }
    void SendTo(int to, const std::string& bytes) const {
        sockaddr_in address = Address(to);
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    // The next datagram, or "" after a second.
    std::string Receive() const {
        // Polling first keeps a test from blocking forever on a datagram that was dropped. An
        // empty datagram also yields "", so callers can't tell it from a timeout.
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 1000) <= 0) return "";
        char bytes[2048];
        ssize_t r = recv(fd, bytes, sizeof(bytes), 0);
        return r > 0 ? std::string(bytes, static_cast<size_t>(r)) : "";
    }
    int fd = -1;
    int port = 0;
};

// A reliable datagram of the type, id and payload, with its checksum.
std::string ReliableDatagram(uint8_t type, uint32_t id, const std::string& payload) {
    std::string bytes(12, '\0');
    bytes[4] = static_cast<char>(type);
    memcpy(bytes.data() + 8, &id, 4);
    bytes += payload;
    // The checksum covers everything from byte 4 on, so it is computed after the type, id and
    // payload are in place and written last.
    uint32_t crc = CalcCRC(bytes.data() + 4, static_cast<int32_t>(bytes.size() - 4));
    memcpy(bytes.data(), &crc, 4);
    return bytes;
}

// An unreliable datagram: the 8-byte header (checksum, type 0) and the payload.
std::string UnreliableDatagram(const std::string& payload) {
    std::string bytes(8, '\0');
    bytes += payload;
    uint32_t crc = CalcCRC(bytes.data() + 4, static_cast<int32_t>(bytes.size() - 4));
    memcpy(bytes.data(), &crc, 4);
    return bytes;
}

// The payload of an acknowledgement (type 2): the acknowledged packet ids, four bytes each in host
// order, with no count in front.
std::string Ids(std::initializer_list<uint32_t> ids) {
    std::string bytes;
    for (uint32_t id : ids) bytes.append(reinterpret_cast<const char*>(&id), 4);
    return bytes;
}

class ReliableUdpTest : public NetworkTest {
protected:
    // The list of unacknowledged packets lives outside the fixture. It is emptied here so that a
    // packet left waiting by one test doesn't show up in the pending count of the next.
    void TearDown() override {
        RelyClearList();
        NetworkTest::TearDown();
    }
    // A reliable socket bound at a free port; its id and port.
    int32_t ReliableSocket(int& port) {
        port = net_test::FreePort(SOCK_DGRAM);
        int32_t socket = CallInt("network_create_socket_ext", {Num(1), Num(port)});
        // Config 2 makes the socket reliable; the test of dropped datagrams uses config 3 to turn
        // that off again.
        Call("network_set_config", {Num(2), Num(socket)});
        return socket;
    }
    std::vector<std::string> Payloads() const {
        std::vector<std::string> payloads;
        for (const NetEvent& event : OfType(NETWORK_EVENT_DATA)) payloads.push_back(event.bytes);
        return payloads;
    }
    // Runs exactly `count` steps with no early exit, unlike FramesUntil, so it also suits checks
    // that something does not arrive. Events are added to m_events, where Payloads() finds them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ProcessNetworking();
            for (NetEvent& event : net_test::TakeNetworkEvents()) m_events.push_back(event);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(ReliableUdpTest, FiveBytesGoOutAsSeventeenWithChecksumTypeAndId) {
    PlainUdp peer;
    int port;
    int32_t socket = ReliableSocket(port);
    // The send takes its id from this counter, so the value has to be read before sending.
    int32_t id = g_ReliableSettings.nextPacketId;
    EXPECT_EQ(CallInt("network_send_udp",
                      {Num(socket), Str("localhost"), Num(peer.port), Num(BufferOf("hello")), Num(5)}),
              5);
    std::string datagram = peer.Receive();
    EXPECT_EQ(datagram, ReliableDatagram(1, static_cast<uint32_t>(id), "hello"));
    // The peer has read the datagram but not acknowledged it, so the packet still waits for a
    // possible resend.
    EXPECT_EQ(RelyPendingCount(), 1);
    EXPECT_EQ(CallInt("network_send_udp_raw",
                      {Num(socket), Str("127.0.0.1"), Num(peer.port), Num(BufferOf("raw")), Num(3)}),
              3)
        << "raw sends stay raw";
    EXPECT_EQ(peer.Receive(), "raw");
}

TEST_F(ReliableUdpTest, TheReceiverDropsCorruptUnknownAndDuplicateDatagrams) {
    PlainUdp sender;
    int port;
    int32_t socket = ReliableSocket(port);
    std::string packet = ReliableDatagram(1, 7, "once");
    std::string corrupt = ReliableDatagram(1, 8, "bent");
    // Offset 13 is the second payload byte, the "e" of "bent". Flipping a bit after the checksum
    // was computed makes the two disagree.
    corrupt[13] ^= 1;
    // The second copy of `packet` tests duplicates. The type 5 datagram has a correct checksum, so
    // its type alone gets it refused, and "short" is smaller than even the 8-byte unreliable
    // header.
    for (const std::string& datagram : {packet, packet, corrupt, ReliableDatagram(5, 9, "odd"),
                                        std::string("short"), UnreliableDatagram("plain")}) {
        sender.SendTo(port, datagram);
    }
    Frames(20);
    EXPECT_EQ(Payloads(), (std::vector<std::string>{"once", "plain"}));
    std::string from = "127.0.0.1:" + std::to_string(sender.port);
    const std::string& log = m_consoles.console.text;
    EXPECT_NE(log.find("Already received packet 7 from " + from + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("RELY: crc on incoming packet from " + from + " does not match, discarding!\n"),
              std::string::npos);
    EXPECT_NE(log.find("RELY: malformed packet from " + from + " (unknown type).  discarding!\n"),
              std::string::npos);
    // A socket that is not reliable sees the whole datagram.
    Call("network_set_config", {Num(3), Num(socket)});
    // Clearing the earlier events leaves just the new one to compare. The packet is the one
    // already taken as id 7, yet it now arrives again with all 16 bytes, header included.
    m_events.clear();
    sender.SendTo(port, packet);
    Frames(10);
    EXPECT_EQ(Payloads(), (std::vector<std::string>{packet}));
}

TEST_F(ReliableUdpTest, OnlyThePeerThePacketWentToAcknowledgesItOnTheSocketItLeft) {
    PlainUdp peer, stranger;
    int port, otherPort;
    int32_t socket = ReliableSocket(port);
    int32_t other = ReliableSocket(otherPort);
    ASSERT_GE(other, 0);
    uint32_t id = static_cast<uint32_t>(g_ReliableSettings.nextPacketId);
    CallInt("network_send_udp",
            {Num(socket), Str("127.0.0.1"), Num(peer.port), Num(BufferOf("data")), Num(4)});
    ASSERT_EQ(peer.Receive().size(), 16u);
    struct Case {
        const char* name;
        const PlainUdp* from;
        int to;
        int pendingAfter;
    };
    // The matching acknowledgement comes last because it removes the packet; placed earlier, it
    // would leave nothing for the other cases to wrongly acknowledge.
    const Case cases[] = {
        {"another peer", &stranger, port, 1},
        {"the peer, on another socket", &peer, otherPort, 1},
        {"the peer, on the socket the packet left", &peer, port, 0},
    };
    uint32_t ackId = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each acknowledgement carries an id of its own (1000, 1001, 1002), so none can be dropped
        // as a duplicate of the one before.
        c.from->SendTo(c.to, ReliableDatagram(2, ackId++, Ids({id})));
        Frames(10);
        EXPECT_EQ(RelyPendingCount(), c.pendingAfter);
    }
}

TEST_F(ReliableUdpTest, OverduePacketsAreResentOldestFirstOneAFrame) {
    PlainUdp peer;
    int port;
    int32_t socket = ReliableSocket(port);
    // The payload of the next datagram the peer receives.
    auto next = [&peer] {
        // Cuts off the 12-byte header. A timeout gives "", which becomes "(nothing)" and shows up
        // plainly in a failed comparison.
        std::string datagram = peer.Receive();
        return datagram.size() >= 12 ? datagram.substr(12) : "(nothing)";
    };
    std::vector<int32_t> ids;
    for (const char* payload : {"first", "second", "third"}) {
        ids.push_back(g_ReliableSettings.nextPacketId);
        CallInt("network_send_udp", {Num(socket), Str("127.0.0.1"), Num(peer.port), Num(BufferOf(payload)),
                                     Num(static_cast<double>(strlen(payload)))});
        // Reading each first transmission here empties the peer's socket, so what `resent` reads
        // later can only be resends.
        ASSERT_EQ(next(), payload);
    }
    // With a resend time of zero, each waiting packet is overdue as soon as the clock moves, so
    // the order of resends depends on the queue alone.
    RelyConfig("resend_time", "0");
    RelyConfig("ack_send_time", "10");  // the peer's acknowledgement is not answered meanwhile
    // The payload each frame resends (the clock moves on between frames).
    auto resent = [&next](int frames) {
        std::vector<std::string> payloads;
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RelyTick();
            payloads.push_back(next());
        }
        return payloads;
    };
    using Payloads = std::vector<std::string>;
    EXPECT_EQ(resent(4), (Payloads{"first", "second", "third", "first"}))
        << "a resent packet waits behind the rest";
    std::string ack = ReliableDatagram(2, 5000, Ids({static_cast<uint32_t>(ids[2])}));
    // The acknowledgement goes straight into the filter, without a network trip. Socket, address
    // and port must match those the packet was sent with, or it would not count.
    EXPECT_EQ(RelyFilterIncomingPacket(socket, reinterpret_cast<const uint8_t*>(ack.data()),
                                       static_cast<int32_t>(ack.size()), "127.0.0.1", peer.port),
              -1)
        << "an acknowledgement delivers nothing";
    EXPECT_EQ(RelyPendingCount(), 2);
    EXPECT_FALSE(RelyIsPending(ids[2]));
    // After four resends the queue stood at second, third, first. Taking out third leaves second,
    // first, so three more frames give second, first, second.
    EXPECT_EQ(resent(3), (Payloads{"second", "first", "second"})) << "the others keep their order";
    // A packet whose socket is gone is dropped when it is due.
    Call("network_destroy", {Num(socket)});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Two packets were still waiting, and after this single tick none may be left.
    RelyTick();
    EXPECT_EQ(RelyPendingCount(), 0);
    EXPECT_FALSE(RelyIsPending(ids[0]));
}

// Forwards datagrams between a sender and a receiver on 127.0.0.1, losing a fifth of them and
// delivering the rest out of order. The sender talks to `port`; the relay answers it from there.
class LossyRelay {
public:
    // Both sockets are bound before the body runs, and the thread starts last, when the members it
    // uses exist.
    explicit LossyRelay(int receiverPort) : m_receiverPort(receiverPort) {
        port = m_front.port;
        m_thread = std::thread([this] { Run(); });
    }
    // The thread uses the sockets and the flag, so it must end before they are destroyed. Its poll
    // waits at most 1 ms, so it notices the flag quickly.
    ~LossyRelay() {
        m_stop = true;
        m_thread.join();
    }
    int port = 0;
    std::atomic<int> dropped{0};

private:
    struct Held {
        std::chrono::steady_clock::time_point due;
        const PlainUdp* via;
        int to;
        std::string bytes;
    };
    void Run() {
        // The fixed seed repeats the same series of draws on each run, but which datagram meets
        // which draw still depends on timing.
        std::mt19937 random(20240611);
        std::vector<Held> held;
        // Learned from the datagrams that reach the front socket. The receiver hears of the back
        // socket only through forwarded datagrams, so its answers come after this is set.
        int senderPort = 0;
        while (!m_stop) {
            // Entry 0 is the sender's side and entry 1 the receiver's. The 1 ms timeout lets held
            // datagrams go out even when nothing new comes in.
            pollfd entries[2] = {{m_front.fd, POLLIN, 0}, {m_back.fd, POLLIN, 0}};
            poll(entries, 2, 1);
            for (int i = 0; i < 2; ++i) {
                if ((entries[i].revents & POLLIN) == 0) continue;
                char bytes[2048];
                sockaddr_in from{};
                socklen_t length = sizeof(from);
                ssize_t r = recvfrom(entries[i].fd, bytes, sizeof(bytes), 0,
                                     reinterpret_cast<sockaddr*>(&from), &length);
                if (r <= 0) continue;
                if (i == 0) senderPort = ntohs(from.sin_port);
                // The loss applies in both directions, so acknowledgements vanish too and the
                // sender must resend data that has already arrived.
                if (random() % 5 == 0) {
                    ++dropped;
                    continue;
                }
                // Delays run from 0 to 3999 microseconds, which causes the reordering: a datagram
                // held for 3000 is overtaken by one that comes 500 later and is held for 1000.
                auto delay = std::chrono::microseconds(random() % 4000);
                // A datagram leaves through the opposite socket, so each end sees the relay as its
                // peer and sends its answers back through it.
                held.push_back({std::chrono::steady_clock::now() + delay, i == 0 ? &m_back : &m_front,
                                i == 0 ? m_receiverPort : senderPort,
                                std::string(bytes, static_cast<size_t>(r))});
            }
            auto now = std::chrono::steady_clock::now();
            for (auto it = held.begin(); it != held.end();) {
                if (it->due <= now) {
                    it->via->SendTo(it->to, it->bytes);
                    it = held.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    PlainUdp m_front;  // faces the sender
    PlainUdp m_back;   // faces the receiver
    int m_receiverPort;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(ReliableUdpTest, EveryPayloadArrivesExactlyOnceThroughALossyReorderingRelay) {
    // The mixed case here and the lower case below reach the same settings, so names are matched
    // without regard to case.
    RelyConfig("RESEND_TIME", "0.05");
    RelyConfig("Ack_Send_Time", "0.02");
    ASSERT_FLOAT_EQ(g_ReliableSettings.resendTime, 0.05f);
    ASSERT_FLOAT_EQ(g_ReliableSettings.ackSendTime, 0.02f);
    RelyConfig("resend_time", "31");
    RelyConfig("ack_send_time", "11");
    EXPECT_FLOAT_EQ(g_ReliableSettings.resendTime, 0.05f) << "beyond the limits nothing changes";
    EXPECT_FLOAT_EQ(g_ReliableSettings.ackSendTime, 0.02f);
    int senderPort, receiverPort;
    int32_t sender = ReliableSocket(senderPort);
    int32_t receiver = ReliableSocket(receiverPort);
    LossyRelay relay(receiverPort);
    // A receiver knows a duplicate among the last 255 packets it took from a sender: with more in
    // flight, a resend that arrives late (a loaded machine) after its id has left that window is
    // taken again. Every payload is in flight at once here, so they stay within it.
    constexpr int kPayloads = 200;
    std::set<std::string> sent;
    std::vector<int32_t> ids;
    for (int i = 0; i < kPayloads; ++i) {
        std::string payload = "payload " + std::to_string(i);
        sent.insert(payload);
        ids.push_back(g_ReliableSettings.nextPacketId);
        CallInt("network_send_udp", {Num(sender), Str("127.0.0.1"), Num(relay.port), Num(BufferOf(payload)),
                                     Num(static_cast<double>(payload.size()))});
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Acknowledgements are sent reliably too, so some packet always waits: the data ones must not.
    auto acknowledged = [&] {
        return std::none_of(ids.begin(), ids.end(), [](int32_t id) { return RelyIsPending(id); });
    };
    // Sender and receiver both live in this process, so one frame drives the two. Waiting for the
    // payloads alone would not do, as their acknowledgements may still be lost and need another
    // round.
    while ((OfType(NETWORK_EVENT_DATA).size() < kPayloads || !acknowledged()) &&
           std::chrono::steady_clock::now() < until) {
        Frames(1);
    }
    EXPECT_TRUE(acknowledged()) << "the sender stops resending what arrived";
    // A multiset keeps repeats: its size exposes a payload delivered twice, while the comparison
    // as plain sets exposes a missing one.
    std::multiset<std::string> received;
    for (const NetEvent& event : OfType(NETWORK_EVENT_DATA)) {
        EXPECT_EQ(event["id"], receiver);
        received.insert(event.bytes);
    }
    EXPECT_EQ(received.size(), static_cast<size_t>(kPayloads)) << "no payload twice";
    EXPECT_EQ(std::set<std::string>(received.begin(), received.end()), sent) << "no payload lost";
    // Guards against an empty success: had the relay lost nothing, the test would not have
    // exercised resending after a loss.
    EXPECT_GT(relay.dropped.load(), 0);
}

}  // namespace
