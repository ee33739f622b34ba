// The socket table behind script ids and the networking builtins' checks and errors.
#include <gtest/gtest.h>

#include "runner/core/builtin_args.h"
#include "runner/net/server.h"
#include "tests/net/net_fixture.h"

namespace {

using net_test::NetworkTest;
using net_test::Num;
using net_test::Str;

using SocketTableTest = NetworkTest;

// The builtin hands out the lowest free id, so in an empty table the loop index and the returned
// id agree. Once every entry is taken the next create raises an error instead of returning -1.
TEST_F(SocketTableTest, SixtyFourSocketsFillTheTableAndFreedIdsAreReusedLowestFirst) {
    for (int i = 0; i < kSocketPoolSize; ++i) ASSERT_EQ(CallInt("network_create_socket", {Num(0)}), i);
    EXPECT_EQ(ErrorOf("network_create_socket", {Num(0)}), "Cannot allocate any more sockets");
    // Freeing 5 before 9 tells the lowest-first rule from a last-freed-first one, which would
    // return 9 to the next create.
    Call("network_destroy", {Num(5)});
    Call("network_destroy", {Num(9)});
    EXPECT_EQ(CallInt("network_create_socket", {Num(1)}), 5);
    EXPECT_EQ(CallInt("network_create_socket", {Num(1)}), 9);
    // Entry 5 held a stream socket until it was destroyed, so the datagram type proves that the
    // entry carries a new socket and not the old one.
    EXPECT_EQ(g_SocketPool[5].m_pSocket->m_Type, eSocketType_udp);
    EXPECT_GE(g_SocketPool[5].m_pSocket->m_Socket, 0) << "a datagram socket gets its descriptor at once";
    EXPECT_EQ(g_SocketPool[4].m_pSocket->m_Socket, -1) << "a stream socket gets one when it connects";
}

// Two kinds of refusal are kept apart here: the table of cases raises script errors, while the
// calls after it report failure through their return value. The socket is a datagram one, which
// the WebSocket option case relies on.
TEST_F(SocketTableTest, BuiltinsRefuseWrongUse) {
    // Servers and sockets share one id space, so this id is in use and yet must be refused
    // wherever a socket is required, as by network_connect below.
    int32_t server = CallInt("network_create_server", {Num(0), Num(net_test::FreePort()), Num(2)});
    ASSERT_GE(server, 0);
    int32_t socket = CallInt("network_create_socket", {Num(1)});
    // The only buffer the test makes. Adding 50 to its id gives the cases below an id with no
    // buffer behind it.
    int32_t buffer = BufferOf("abc");
    struct Case {
        const char* name;
        std::vector<ZVRValue> args;
        const char* error;
    };
    // Each row breaks one rule. The options of network_send_raw show the pattern: 3 combines
    // binary and text, 4 lies outside the known values, and 1 is a valid option that a socket
    // without WebSocket cannot use.
    const Case cases[] = {
        {"network_create_socket", {Num(2)}, "Error: Bluetooth not yet implemented"},
        {"network_create_server",
         {Num(0), Num(1), Num(0)},
         "Maximum number of clients for server cannot be less than 1"},
        {"network_create_server",
         {Num(0), Num(1), Num(1015)},
         "Maximum number of clients for server must be less than 1014 on this platform"},
        {"network_create_server", {Num(7), Num(1), Num(4)}, "Error: WSS not yet implemented"},
        {"network_connect", {Num(socket), Str("localhost")}, "Illegal argument count"},
        {"network_connect", {Num(-1), Str("localhost"), Num(1)}, "Illegal socket index"},
        {"network_connect", {Num(server), Str("localhost"), Num(1)}, "Illegal socket index"},
        {"network_send_raw",
         {Num(socket), Num(buffer), Num(3), Num(3)},
         "network_send_raw() - Invalid combined use of network_send_binary and network_send_text"},
        {"network_send_raw",
         {Num(socket), Num(buffer), Num(3), Num(4)},
         "network_send_raw() - Invalid 'options' parameter"},
        {"network_send_raw",
         {Num(socket), Num(buffer), Num(3), Num(1)},
         "network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket"},
        {"network_send_broadcast", {Num(socket), Num(4000), Num(buffer + 50), Num(3)}, "Illegal Buffer ID"},
        {"network_set_config", {Num(7), Num(0)}, "network_set_config : unknown parameter"},
        {"network_set_config",
         {Num(2), Num(server)},
         "unable to enable reliable UDP on a server it must be a socket"},
        {"network_set_config",
         {Num(5), Num(server), Str("chat")},
         "unable to set WS Protocol on a server it must be a socket"},
    };
    for (const Case& c : cases) {
        // The trace carries the error text because several rows share a builtin name.
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ErrorOf(c.name, c.args), c.error);
    }
    // Without an error: -1 for a free id or a missing buffer.
    EXPECT_EQ(CallInt("network_send_packet", {Num(40), Num(buffer), Num(3)}), -1);
    // The socket is valid here, so the -1 can only come from the missing buffer. The call before
    // it does the reverse, with a free id and a real buffer.
    EXPECT_EQ(CallInt("network_send_packet", {Num(socket), Num(buffer + 50), Num(3)}), -1);
    EXPECT_EQ(CallInt("network_send_udp", {Num(socket), Str("127.0.0.1"), Num(9), Num(buffer + 50), Num(3)}),
              -1);
    // A free id gives 0 here, not the -1 of the send builtins.
    EXPECT_EQ(CallInt("network_set_timeout", {Num(40), Num(10), Num(10)}), 0);
    // Getting the id right after the socket's also shows that none of the refused creates above
    // kept a table entry.
    EXPECT_EQ(CallInt("network_create_socket", {Num(9)}), socket + 1)
        << "kind 9 is accepted, though never read";
    // The reliable mode is the socket's.
    Call("network_set_config", {Num(2), Num(socket)});
    EXPECT_TRUE(g_SocketPool[socket].m_pSocket->m_bReliableUDP);
    Call("network_set_config", {Num(3), Num(socket)});
    EXPECT_FALSE(g_SocketPool[socket].m_pSocket->m_bReliableUDP);
    // Parameter 0 takes its value where parameters 2 and 3 take a socket id, and changes the
    // settings shared by all sockets.
    Call("network_set_config", {Num(0), Num(1234)});
    EXPECT_EQ(g_NetworkSettings.connectTimeout, 1234);
}

// A failed lookup gives an empty string and no script error. The .invalid top-level domain is
// reserved, so that name cannot come to exist.
TEST_F(SocketTableTest, ResolvesNamesAndRefusesKindsThatCannotServe) {
    ZVRValue resolved = Call("network_resolve", {Str("localhost")});
    EXPECT_STREQ(ZVGetString(&resolved, 0), "127.0.0.1");
    ZVRValue unknown = Call("network_resolve", {Str("no-such-host.invalid")});
    EXPECT_STREQ(ZVGetString(&unknown, 0), "");
    for (int kind : {3, 4, 5}) {
        // A new server for each kind, so that one refused Init cannot affect the next.
        zvServer server(false);
        EXPECT_EQ(server.Init(kind, 0, 4, false), -1) << kind;
    }
}

// A server's clients live in table entries of their own; destroying the server frees them.
TEST_F(SocketTableTest, DestroyingAServerFreesItsClients) {
    // With the table empty, the server takes id 0 and its clients take 1 and 2 in turn, which is
    // why the checks below can name the ids outright.
    int port = net_test::FreePort();
    int32_t server = CallInt("network_create_server_raw", {Num(0), Num(port), Num(8)});
    ASSERT_EQ(server, 0);
    // These are plain descriptors of the test, outside the table. Entries 1 and 2 are the server's
    // ends of the connections, and the test must close its own ends itself.
    int first = net_test::ConnectPlain(port);
    int second = net_test::ConnectPlain(port);
    // The server takes in clients only while frames run, so both connect events must arrive before
    // the entries are looked at.
    FramesUntilCount(2);
    ASSERT_EQ(OfType(NETWORK_EVENT_CONNECT).size(), 2u);
    EXPECT_TRUE(g_SocketPool[1].m_bInUse && g_SocketPool[1].m_bOwnedByServer);
    EXPECT_TRUE(g_SocketPool[2].m_bInUse && g_SocketPool[2].m_bOwnedByServer);
    Call("network_destroy", {Num(server)});
    for (int id : {0, 1, 2}) EXPECT_FALSE(g_SocketPool[id].m_bInUse) << id;
    // Id 0 comes back first, so the server's own entry is free for use again along with those of
    // its clients.
    EXPECT_EQ(CallInt("network_create_socket", {Num(0)}), 0);
    EXPECT_EQ(net_test::ReadBytes(first, 1, 2000), "") << "the client's connection is closed";
    close(first);
    close(second);
    EXPECT_TRUE(net_test::TakeNetworkEvents().empty()) << "no events for clients a destroyed server drops";
}

}  // namespace
