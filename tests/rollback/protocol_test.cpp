// The peer protocol between two endpoints over an in-memory wire, hostile datagrams, the relay
// protocol against a relay stub on 127.0.0.1, and a spectator watching a host over loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "runner/rollback/backend_spectator.h"
#include "runner/rollback/rollback_platform.h"
#include "runner/rollback/udp_proto.h"
#include "runner/rollback/udp_relay_proto.h"
#include "tests/rollback/fake_wire.h"
#include "tests/rollback/rollback_test_game.h"

namespace {

using namespace Rollback;
using rollback_test::FakeSocket;
using rollback_test::FakeWire;

// The ports also serve as identities: LastSent and MagicOfB tell the two sides apart by the source
// port recorded with each datagram.
constexpr uint16_t kPortA = 7001;
constexpr uint16_t kPortB = 7002;

// One side of a connection: its poll list, its socket on the wire and the endpoint towards the
// other side; incoming peer messages go to the endpoint.
struct Side : Udp::Callbacks {
    // The socket is opened on this side's own port and the endpoint aimed at the other side's, so
    // a and b must be built with the same two ports swapped.
    Side(FakeWire& wire, uint16_t port, uint16_t peer_port) {
        udp.InitWith(std::make_unique<FakeSocket>(wire, port), &poll, this);
        endpoint.Init(&udp, poll, 1, htonl(INADDR_LOOPBACK), peer_port, status, 0);
    }
    // A datagram under 12 bytes is dropped before the endpoint reads its header. Tests that call
    // endpoint.OnMsg directly skip this check and rely on the endpoint's own length checks.
    void OnMsg(sockaddr_in& from, UdpMsg* msg, int len) override {
        if (len >= 12 && endpoint.HandlesMsg(from, msg)) endpoint.OnMsg(msg, len);
    }
    // Draining empties the endpoint's queue, so a second call returns just what was raised since
    // the first. The tests use this to throw away the handshake's events before counting others.
    std::vector<UdpProtocol::Event> Events() {
        std::vector<UdpProtocol::Event> events;
        UdpProtocol::Event event;
        while (endpoint.GetEvent(event)) events.push_back(event);
        return events;
    }

    // Declared before udp and endpoint, which are both handed it in the constructor. Members are
    // destroyed in reverse order, so the poll list outlives them.
    Poll poll;
    Udp udp;
    ConnectStatus status[4];
    UdpProtocol endpoint;
};

class PeerProtocolTest : public ::testing::Test {
protected:
    // Both sides must start before the pumping, which then alternates between them until both run.
    // The cap of 20 rounds turns a stuck handshake into a failed check in the test instead of an
    // endless loop.
    void Synchronize() {
        a.endpoint.Synchronize();
        b.endpoint.Synchronize();
        for (int pump = 0; pump < 20 && !(a.endpoint.IsRunning() && b.endpoint.IsRunning()); ++pump) {
            a.poll.Pump();
            b.poll.Pump();
        }
    }
    // The last datagram one side sent, as a message.
    const UdpMsg* LastSent(uint16_t from_port, uint8_t type) {
        // Searches from the newest datagram back; byte 9 of a message holds its type. The result
        // points into the recorded bytes, so it must be read while that record still exists.
        for (auto it = wire.sent.rbegin(); it != wire.sent.rend(); ++it) {
            if (ntohs(it->from.sin_port) == from_port && it->bytes[9] == type)
                return reinterpret_cast<const UdpMsg*>(it->bytes.data());
        }
        return nullptr;
    }
    // The magic b stamps on its messages, which a learnt while they synchronised.
    uint16_t MagicOfB() const {
        // The first datagram from b is enough, since its messages carry the same magic. Call this
        // after Synchronize; before b has sent anything it returns 0.
        for (const auto& datagram : wire.sent) {
            if (ntohs(datagram.from.sin_port) == kPortB)
                return reinterpret_cast<const UdpMsg*>(datagram.bytes.data())->hdr.magic;
        }
        return 0;
    }
    // Builds a message that a takes for b's, with a sequence number the test picks. b_magic must
    // be filled from MagicOfB first, or the message carries magic 0.
    UdpMsg FromB(UdpMsg::MsgType type, uint16_t seq) {
        UdpMsg msg(type);
        msg.hdr.magic = b_magic;
        msg.hdr.sequence_number = seq;
        return msg;
    }

    // Declared before both sides because their initialisers take a reference to it, and so
    // destroyed after them.
    FakeWire wire;
    Side a{wire, kPortA, kPortB};
    Side b{wire, kPortB, kPortA};
    uint16_t b_magic = 0;
};

TEST_F(PeerProtocolTest, TwoEndpointsSynchroniseAfterFiveRepliesEach) {
    Synchronize();
    ASSERT_TRUE(a.endpoint.IsRunning());
    ASSERT_TRUE(b.endpoint.IsRunning());
    for (Side* side : {&a, &b}) {
        std::vector<UdpProtocol::Event> events = side->Events();
        // Connected, four Synchronizing and Synchronized make six: the fifth reply raises
        // Synchronized rather than a Synchronizing event with count 5.
        ASSERT_EQ(events.size(), 6u);
        EXPECT_EQ(events[0].type, UdpProtocol::Event::Connected);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(events[static_cast<size_t>(i)].type, UdpProtocol::Event::Synchronizing);
            EXPECT_EQ(events[static_cast<size_t>(i)].count, i);
            EXPECT_EQ(events[static_cast<size_t>(i)].total, 5);
        }
        EXPECT_EQ(events[5].type, UdpProtocol::Event::Synchronized);
    }
}

TEST_F(PeerProtocolTest, InputsTravelAsChangedBitsAndArriveInOrder) {
    Synchronize();
    // The handshake's events are discarded here, so the count of four below covers inputs alone.
    a.Events();
    b.Events();
    GameInput input;
    uint8_t byte = 1 << 5;
    input.init(reinterpret_cast<const char*>(&byte), 1);
    input.generation = 0;
    input.frame = 0;
    a.endpoint.SendInput(input);
    const UdpMsg* sent = LastSent(kPortA, UdpMsg::Input);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->u.input.num_bits, 11)
        << "a change (1), its value (1), its index 5 (8 bits), the frame's end (0)";
    // b is not pumped until all four frames are sent, so a has no acknowledgement yet and its
    // later datagrams repeat the earlier frames. Frames 1 to 3 hold the same byte as frame 0, so
    // they add no changed bits and b must carry the value forward.
    for (int frame = 1; frame <= 3; ++frame) {
        input.frame = frame;
        a.endpoint.SendInput(input);
    }
    b.poll.Pump();
    std::vector<UdpProtocol::Event> events = b.Events();
    ASSERT_EQ(events.size(), 4u) << "repeated frames are raised once";
    for (int frame = 0; frame <= 3; ++frame) {
        EXPECT_EQ(events[static_cast<size_t>(frame)].type, UdpProtocol::Event::Input);
        EXPECT_EQ(events[static_cast<size_t>(frame)].input.frame, frame);
        EXPECT_EQ(events[static_cast<size_t>(frame)].input.bits[0], 1 << 5);
    }
}

// After a message numbered n, one numbered n - 1 is stale; numbers wrap past 65535. Each accepted
// quality report is answered.
TEST_F(PeerProtocolTest, TheSequenceFilterWorksAcrossTheWrap) {
    Synchronize();
    b_magic = MagicOfB();
    wire.deliver = false;
    // The first call stores the current count as the baseline and returns 0; later calls return
    // the total of new replies since then. The captured value changes between calls, hence
    // mutable.
    auto replies = [&, before = -1]() mutable {
        int count = 0;
        for (const auto& datagram : wire.sent)
            count += ntohs(datagram.from.sin_port) == kPortA && datagram.bytes[9] == UdpMsg::QualityReply;
        if (before < 0) before = count;  // the replies of the synchronisation's own reports
        return count - before;
    };
    // Sets the baseline. Without this call the first check in the loop would do so itself and see
    // 0 instead of 1.
    replies();
    // From 65535 to 2 is a step of 3 across the wrap, so 2 is accepted as the fourth report. Then
    // 1 is one behind and leaves the count at 4, and 3 is one ahead of 2 and raises it to 5.
    const uint16_t sequence[] = {30000, 60000, 65535, 2, 1, 3};
    const int answered[] = {1, 2, 3, 4, 4, 5};
    for (size_t i = 0; i < std::size(sequence); ++i) {
        UdpMsg report = FromB(UdpMsg::QualityReport, sequence[i]);
        a.endpoint.OnMsg(&report, report.Size());
        EXPECT_EQ(replies(), answered[i]) << "sequence " << sequence[i];
    }
}

// Datagrams a stranger or a broken peer could send: dropped, the connection goes on.
TEST_F(PeerProtocolTest, HostileDatagramsAreDroppedAndTheSessionGoesOn) {
    Synchronize();
    a.Events();
    b_magic = MagicOfB();
    // Starts above the numbers b used while synchronising and rises with each message built, so a
    // bad datagram is not dropped merely for an old sequence number, which would hide a missing
    // check.
    uint16_t seq = 100;
    // With num_bits 1 and no bits written, the stream is a lone end-of-frame mark: one frame whose
    // input does not change.
    auto input_from_b = [&](int generation, int start, uint16_t num_bits, uint8_t size) {
        UdpMsg msg = FromB(UdpMsg::Input, seq++);
        msg.u.input.generation = generation;
        msg.u.input.start_frame = start;
        msg.u.input.num_bits = num_bits;
        msg.u.input.input_size = size;
        msg.set_input_ack(false, -1);
        return msg;
    };
    // Short, cut, and lying about their stream.
    UdpMsg good = input_from_b(0, 0, 1, 1);
    // Five bytes do not even reach the type at byte 9.
    a.endpoint.OnMsg(&good, 5);
    a.endpoint.OnMsg(&good, 62);
    // 4000 bits need 500 bytes of stream, but the length passed to OnMsg is 100, so believing
    // num_bits would read past what arrived.
    UdpMsg lying = input_from_b(0, 0, 4000, 1);
    a.endpoint.OnMsg(&lying, 100);
    // A stream naming bit 200 of a one-byte input; frames that skip ahead; a stale generation.
    UdpMsg far_bit = input_from_b(0, 0, 11, 1);
    // The calls advance offset: a change bit, its value and the 8-bit index take 10 bits, and the
    // eleventh, left unwritten, ends the frame. A one-byte input has bits 0 to 7, so index 200
    // lies far outside it.
    int offset = 0;
    BitVector_SetBit(far_bit.u.input.bits, &offset);
    BitVector_SetBit(far_bit.u.input.bits, &offset);
    BitVector_WriteNibblet(far_bit.u.input.bits, 200, &offset);
    a.endpoint.OnMsg(&far_bit, far_bit.Size());
    // The endpoint still waits for frame 0; taking frame 50 would leave 0 to 49 missing for good.
    UdpMsg gap = input_from_b(0, 50, 1, 1);
    a.endpoint.OnMsg(&gap, gap.Size());
    UdpMsg too_wide = input_from_b(0, 0, 1, 31);
    a.endpoint.OnMsg(&too_wide, too_wide.Size());
    std::vector<UdpProtocol::Event> taken = a.Events();
    for (const UdpProtocol::Event& e : taken)
        ADD_FAILURE() << "taken: event " << e.type << " frame " << e.input.frame;
    // The peer's real next frame still arrives.
    UdpMsg next = input_from_b(0, 0, 1, 1);
    // Frame 0 is accepted because none of the messages above moved the endpoint's expected frame
    // or its stored input on.
    a.endpoint.OnMsg(&next, next.Size());
    std::vector<UdpProtocol::Event> events = a.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].input.frame, 0);
}

// ---------------------------------------------------------------------------------------------
// The relay protocol against a stub server on 127.0.0.1

class RelayStub {
public:
    // Binds to port 0, so the system picks a free port, and getsockname reads it back for the
    // client to use.
    RelayStub() {
        m_socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // 200000 microseconds, or 200 ms: a silent client makes Receive return instead of blocking
        // the test.
        timeval timeout{0, 200000};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~RelayStub() { close(m_socket); }

    // The next message from the client, or a message of type Unknown after a wait.
    UdpRelayMsg Receive() {
        uint8_t bytes[1200];
        // recvfrom stores the sender in m_client, which is the address Send uses, so one message
        // must be received before the stub can answer.
        socklen_t length = sizeof(m_client);
        ssize_t received =
            recvfrom(m_socket, bytes, sizeof(bytes), 0, reinterpret_cast<sockaddr*>(&m_client), &length);
        UdpRelayMsg msg;
        if (received <= 0) return msg;
        // The buffer is sized to the bytes received, not to the array, so parsing is bounded by
        // the datagram.
        Buffer buffer{bytes, static_cast<uint32_t>(received), 0};
        msg.Read(buffer);
        return msg;
    }
    // Write leaves m_Position at the end of the encoded message, and that many bytes are sent.
    void Send(const UdpRelayMsg& msg) {
        uint8_t bytes[1200];
        Buffer buffer{bytes, sizeof(bytes), 0};
        msg.Write(buffer);
        sendto(m_socket, bytes, buffer.m_Position, 0, reinterpret_cast<sockaddr*>(&m_client),
               sizeof(m_client));
    }

    uint16_t port = 0;

private:
    int m_socket;
    sockaddr_in m_client{};
};

struct RelayClient : Udp::Callbacks {
    // The relay is given the address of udp before the socket is opened in the body; udp is
    // declared earlier, so it already exists. Registering the relay with the poll list is what
    // lets Pump drive it.
    explicit RelayClient(uint16_t server_port)
        : relay(&udp, 77, htonl(INADDR_LOOPBACK), server_port, 1234, false) {
        udp.InitSocket(0, &poll, this);
        poll.RegisterLoop(&relay);
    }
    void OnMsg(sockaddr_in&, UdpMsg*, int) override {}
    void OnRelayMsg(sockaddr_in& from, UdpRelayMsg* msg, int) override {
        if (relay.HandlesMsg(from)) relay.OnMsg(msg);
    }
    void PumpFor(int milliseconds) {
        for (int i = 0; i < milliseconds; ++i) {
            poll.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Poll poll;
    Udp udp;
    UdpRelayProtocol relay;
};

TEST(RollbackRelayTest, ThreePingRoundsBeforeTheRoomRequestThenOrderedEvents) {
    RelayStub server;
    RelayClient client(server.port);
    int pings = 0;
    UdpRelayMsg request;
    // Each round pumps the client once and waits for one message, so the expected run is three
    // pings and then the request in round four. The spare rounds allow for a wait that times out.
    for (int round = 0; round < 10 && request.hdr.type != UdpRelayMsg::RequestInfo; ++round) {
        client.poll.Pump();
        UdpRelayMsg msg = server.Receive();
        if (msg.hdr.type == UdpRelayMsg::Ping) {
            ++pings;
            UdpRelayMsg pong(UdpRelayMsg::Pong);
            pong.u.pong.time = msg.u.ping.time;
            server.Send(pong);
            // Lets the client take in the pong before the next round looks for its next message.
            client.poll.Pump();
        } else if (msg.hdr.type == UdpRelayMsg::RequestInfo) {
            request = msg;
        }
    }
    ASSERT_EQ(request.hdr.type, UdpRelayMsg::RequestInfo);
    EXPECT_EQ(pings, 3);
    EXPECT_EQ(request.u.request_info.room_id, 77u);
    EXPECT_EQ(request.u.request_info.build_id, 1234u);

    // The room: two players, this one second.
    UdpRelayMsg info(UdpRelayMsg::ResponseInfo);
    // The second copy below repeats message id 5, while the chats use fresh ids.
    info.hdr.message_id = 5;
    info.u.response_info.room_size = 2;
    info.u.response_info.you = 1;
    server.Send(info);
    server.Send(info);  // a second copy changes nothing
    // Chat with sequence 1 before 0, then 0 again; the texts fill their whole field.
    auto chat = [&](uint32_t id, uint32_t seq, char fill) {
        UdpRelayMsg msg(UdpRelayMsg::ChatMsg);
        msg.hdr.message_id = id;
        msg.u.chat.seq = seq;
        memset(msg.u.chat.text, fill, sizeof(msg.u.chat.text));
        server.Send(msg);
    };
    // Sequence 1 comes first and must be held until 0 arrives. The last message repeats sequence 0
    // under the new id 8, so it has to be recognised by its sequence, not by its id.
    chat(6, 1, 'b');
    chat(7, 0, 'a');
    chat(8, 0, 'a');
    client.PumpFor(50);
    std::vector<UdpRelayProtocol::Event> events;
    UdpRelayProtocol::Event event;
    while (client.relay.GetEvent(event)) events.push_back(event);
    // One connection from two copies of the room's information, and two chats from three messages.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, UdpRelayProtocol::Event::kConnected);
    EXPECT_EQ(events[0].room_size, 2);
    EXPECT_EQ(events[0].you, 1);
    EXPECT_EQ(events[1].type, UdpRelayProtocol::Event::kChatMsg);
    EXPECT_EQ(events[1].seq, 0u);
    EXPECT_EQ(events[2].seq, 1u);
    EXPECT_EQ(strlen(events[1].text), 127u) << "a full text is cut and ends within its field";
    EXPECT_TRUE(client.relay.InRoom());
}

// ---------------------------------------------------------------------------------------------
// A spectator and its host over loopback

TEST(RollbackSpectatorTest, FramesGoToTheGameAsTheyArriveAndNotBefore) {
    // Declared before the session, which keeps it as its listener, so the session is destroyed
    // first.
    rollback_test::TestGame game(2, 1);
    Session session;
    game.session = &session;
    // The host: one endpoint on a socket of its own, as the peer back end keeps for a spectator.
    struct Host : Udp::Callbacks {
        void OnMsg(sockaddr_in& from, UdpMsg* msg, int len) override {
            if (endpoint.HandlesMsg(from, msg)) endpoint.OnMsg(msg, len);
        }
        Poll poll;
        Udp udp;
        UdpProtocol endpoint;
    } host;
    host.udp.InitSocket(0, &host.poll, &host);
    // The socket was opened on port 0, so the real port must be read back before the spectator can
    // be pointed at it.
    const uint16_t host_port = static_cast<UdpSocket*>(host.udp.Socket())->BoundPort();
    char address[] = "127.0.0.1";
    session.start_spectating(&game, "game", 2, 1, 0, address, host_port);
    auto* spectator = static_cast<SpectatorBackend*>(session.backend());
    uint8_t inputs[2];
    int flags = 0;
    EXPECT_EQ(session.synchronize_input(inputs, 2, flags), RESULT_NOT_SYNCHRONIZED);
    // The spectator's port: the host learns it from the first sync request.
    for (int i = 0; i < 50 && !game.Saw(EVENT_GAME_RUNNING); ++i) {
        session.idle();
        sockaddr_in from{};
        uint8_t peek[1200];
        socklen_t length = sizeof(from);
        // MSG_PEEK leaves the datagram queued, so the host learns the sender's address here and
        // the Pump below still delivers that same first request to the endpoint. MSG_DONTWAIT
        // keeps the loop turning when nothing has come.
        ssize_t received =
            recvfrom(static_cast<UdpSocket*>(host.udp.Socket())->Descriptor(), peek, sizeof(peek),
                     MSG_PEEK | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        // The endpoint is set up once, from the first datagram seen; later ones go straight to it.
        if (received > 0 && !host.endpoint.IsInitialized()) {
            host.endpoint.Init(&host.udp, host.poll, 1000, from.sin_addr.s_addr, ntohs(from.sin_port),
                               nullptr, 0);
            host.endpoint.Synchronize();
        }
        host.poll.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(game.Saw(EVENT_GAME_RUNNING));
    ASSERT_TRUE(spectator->HostAddressParsed());
    for (int frame = 0; frame <= 2; ++frame) {
        GameInput both;
        // One input carries both players' bytes side by side: frame 2 is sent as 2 and 12, and
        // inputs[1] below is the second player's byte.
        uint8_t bytes[2] = {static_cast<uint8_t>(frame), static_cast<uint8_t>(frame + 10)};
        both.init(reinterpret_cast<const char*>(bytes), 2);
        both.generation = 0;
        both.frame = frame;
        host.endpoint.SendInput(both);
    }
    // The spectator alone is pumped here, so the inputs must have left the host within SendInput.
    for (int i = 0; i < 20; ++i) {
        session.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int frame = 0; frame <= 2; ++frame) {
        ASSERT_EQ(session.synchronize_input(inputs, 2, flags), RESULT_OK) << frame;
        EXPECT_EQ(inputs[1], frame + 10);
        session.advance_frame();
    }
    // A spectator does not predict: with frames 0 to 2 used up it reports the barrier until the
    // host's next input arrives.
    EXPECT_EQ(session.synchronize_input(inputs, 2, flags), RESULT_PREDICTION_BARRIER)
        << "frame 3 has not come";
}

}  // namespace
