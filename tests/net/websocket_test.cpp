// WebSocket connections against real peers on 127.0.0.1: Python's websockets servers over ws and
// wss (a test certificate authority through SSL_CERT_FILE), our server against its client, and
// hand-written peers where the test must see the bytes themselves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runner/net/websocket_client.h"
#include "runner/net/websocket_url.h"
#include "tests/net/net_fixture.h"

namespace {

using net_test::NetEvent;
using net_test::NetworkTest;
using net_test::Num;
using net_test::PythonPeer;
using net_test::Str;

// Drives WebSocket sockets through the runner's network functions and checks the events that come
// back, the console text and, in places, the raw bytes. The fixture points SSL_CERT_FILE at its
// own authority, starts a Python peer on request and connects with the calls a script would make.
// Replies turn into events only while a test pumps frames, so FramesUntilCount or
// ProcessNetworking has to run between a send and a look at Data(). Two tests use FakeServer
// instead: its Answer runs on a second thread while the main thread connects, and ParseFrame takes
// apart the bytes one of them receives.
constexpr int kSendBinary = 1;
// Both values go in as the last argument of network_send_raw and are expected back as the
// message_type of the data event.
constexpr int kSendText = 2;

// A certificate authority and two server certificates it signed: one for localhost, one for
// another host; made once for the suite.
struct TestCertificates {
    // Holds the keys, requests and certificates; the names given out by Path() point into it.
    net_test::TempFolder folder;
    // Stays false unless the whole command chain succeeds; SetUp then fails the test before its
    // body runs.
    bool made = false;

    TestCertificates() {
        std::string d = folder.path;
        // The steps are joined with &&, so the first one that fails stops the rest and decides the
        // exit status. -nodes leaves the keys without a passphrase, so nothing prompts for one.
        std::string commands =
            "cd " + d +
            " && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2"
            " -subj /CN=ZvTestCA 2>/dev/null";
        // For each host: a key and a request, a small extension file, then the authority's
        // signature. The host name goes in as subjectAltName through -extfile because verifiers
        // match that name in preference to the CN, and signing a request does not by itself carry
        // extensions over.
        for (const char* host : {"localhost", "otherhost.test"}) {
            std::string name = host;
            commands += " && openssl req -newkey rsa:2048 -nodes -keyout " + name + ".key -out " + name +
                        ".csr -subj /CN=" + name + " 2>/dev/null && printf 'subjectAltName=DNS:" + name +
                        "\\n' > " + name + ".ext && openssl x509 -req -in " + name +
                        ".csr -CA ca.pem -CAkey ca.key -CAcreateserial"
                        " -out " +
                        name + ".pem -days 2 -extfile " + name + ".ext 2>/dev/null";
        }
        made = system(commands.c_str()) == 0;
    }
    std::string Path(const char* file) const { return folder.path + "/" + file; }
};

// The certificates are shared by the suite through a static pointer, while the Python peer, the
// folder with its port file and the saved SSL_CERT_FILE belong to a single test.
class WebSocketTest : public NetworkTest {
protected:
    // gtest calls this before the first test of the suite and TearDownTestSuite after the last, so
    // the pointer is valid in SetUp and in the test bodies.
    static void SetUpTestSuite() { s_certificates = new TestCertificates(); }
    static void TearDownTestSuite() {
        delete s_certificates;
        s_certificates = nullptr;
    }
    void SetUp() override {
        NetworkTest::SetUp();
        ASSERT_TRUE(s_certificates->made) << "openssl could not make the test certificates";
        // The text is copied into m_certFile before setenv below, which may invalidate the pointer
        // getenv returned. The flag keeps a variable that was set to nothing apart from one that
        // was not set.
        const char* previous = getenv("SSL_CERT_FILE");
        m_hadCertFile = previous != nullptr;
        if (m_hadCertFile) m_certFile = previous;
        // OpenSSL reads its default trusted authorities from this file, which is how the client
        // comes to accept the certificate made for localhost.
        setenv("SSL_CERT_FILE", s_certificates->Path("ca.pem").c_str(), 1);
    }
    void TearDown() override {
        NetworkTest::TearDown();
        m_peer.reset();
        // Puts back what SetUp found: an earlier value is set again, and a variable that was
        // missing is removed rather than left empty.
        if (m_hadCertFile) {
            setenv("SSL_CERT_FILE", m_certFile.c_str(), 1);
        } else {
            unsetenv("SSL_CERT_FILE");
        }
    }

    // Starts a Python server (wss with the certificate of `host` when given); its port.
    int StartServer(const char* host = nullptr) {
        std::string portFile = m_files.path + "/port";
        // The old peer and its port file go before the new peer starts. Otherwise WaitForFile
        // could return the port of the previous server when a test starts two in a row.
        m_peer.reset();
        std::filesystem::remove(portFile);
        std::vector<std::string> arguments = {"server", portFile};
        if (host != nullptr) {
            // Certificate first, then key: for localhost the arguments are server, the port file,
            // localhost.pem and localhost.key.
            arguments.push_back(s_certificates->Path((std::string(host) + ".pem").c_str()));
            arguments.push_back(s_certificates->Path((std::string(host) + ".key").c_str()));
        }
        m_peer = std::make_unique<PythonPeer>(arguments);
        std::string port = PythonPeer::WaitForFile(portFile);
        // No text from the file becomes -1, which the callers' ASSERT_GT(port, 0) reports;
        // std::stoi would throw on an empty string.
        return port.empty() ? -1 : std::stoi(port);
    }

    // A WebSocket socket of the kind connected (synchronously, no handshake) to the URL; its id or -1.
    int32_t Connect(int kind, const std::string& url) {
        int32_t socket = CallInt("network_create_socket", {Num(kind)});
        // The port is part of the URL, so the separate port argument is 0. Success is the result 0
        // and not the socket id, hence the translation below.
        int r = CallInt("network_connect_raw", {Num(socket), Str(url.c_str()), Num(0)});
        return r == 0 ? socket : -1;
    }

    // Positions in the result count data events alone, so connect or disconnect events in m_events
    // do not shift them.
    std::vector<NetEvent> Data() const { return OfType(NETWORK_EVENT_DATA); }

    static TestCertificates* s_certificates;
    net_test::TempFolder m_files;
    std::unique_ptr<PythonPeer> m_peer;
    bool m_hadCertFile = false;
    std::string m_certFile;
};
TestCertificates* WebSocketTest::s_certificates = nullptr;

TEST_F(WebSocketTest, ClientsOverWsAndWssExchangeTextAndBinaryMessages) {
    struct Case {
        const char* name;
        int kind;
        const char* scheme;
        const char* certificate;
    };
    for (const Case& c :
         {Case{"ws", eSocketType_ws, "ws", nullptr}, Case{"wss", eSocketType_wss, "wss", "localhost"}}) {
        SCOPED_TRACE(c.name);
        // The second pass expects exactly two data events again; those left from the first would
        // make it four.
        m_events.clear();
        int port = StartServer(c.certificate);
        ASSERT_GT(port, 0);
        int32_t socket =
            Connect(c.kind, std::string(c.scheme) + "://localhost:" + std::to_string(port) + "/echo");
        ASSERT_GE(socket, 0) << m_consoles.console.text;
        int32_t text = BufferOf("hello");
        // The explicit length keeps the zero byte and what follows it; without it the string would
        // end after one byte.
        int32_t binary = BufferOf(std::string("\x01\x00\x02", 3));
        // The result counts payload bytes, not frame bytes: 5 for hello, although its masked frame
        // takes 2 + 4 + 5 = 11 bytes.
        EXPECT_EQ(CallInt("network_send_raw", {Num(socket), Num(text), Num(5), Num(kSendText)}), 5);
        EXPECT_EQ(CallInt("network_send_raw", {Num(socket), Num(binary), Num(3), Num(kSendBinary)}), 3);
        FramesUntilCount(2);
        ASSERT_EQ(Data().size(), 2u) << m_consoles.console.text;
        EXPECT_EQ(Data()[0].bytes, "hello");
        EXPECT_EQ(Data()[0]["message_type"], kSendText);
        EXPECT_EQ(Data()[1].bytes, std::string("\x01\x00\x02", 3));
        EXPECT_EQ(Data()[1]["message_type"], kSendBinary);
        EXPECT_EQ(Data()[1]["id"], socket);
        Call("network_destroy", {Num(socket)});
    }
}

TEST_F(WebSocketTest, FragmentsArriveAsOneMessageAndPingsAreAnswered) {
    int port = StartServer();
    ASSERT_GT(port, 0);
    std::string base = "ws://127.0.0.1:" + std::to_string(port);
    int32_t fragments = Connect(eSocketType_ws, base + "/fragments");
    ASSERT_GE(fragments, 0);
    // The first connection's message is awaited before the second connection opens, which fixes
    // the order of the two data events checked below.
    FramesUntilCount(1);
    // The server sends "pong-ok" only once a pong carrying its ping's data came back, masked (its
    // library refuses an unmasked client frame).
    int32_t ping = Connect(eSocketType_ws, base + "/ping");
    ASSERT_GE(ping, 0);
    FramesUntilCount(2);
    ASSERT_EQ(Data().size(), 2u) << m_consoles.console.text;
    // One event for the whole message. Its type comes from the first fragment, since continuation
    // frames carry opcode 0 and no type of their own.
    EXPECT_EQ(Data()[0].bytes, "one two three");
    EXPECT_EQ(Data()[0]["message_type"], kSendText);
    EXPECT_EQ(Data()[1].bytes, "pong-ok");
}

// The trusted authority signed this certificate too, so the chain alone would pass. The refusal
// has to come from comparing the name otherhost.test with localhost.
TEST_F(WebSocketTest, ACertificateForAnotherHostIsRefused) {
    int port = StartServer("otherhost.test");
    ASSERT_GT(port, 0);
    EXPECT_EQ(Connect(eSocketType_wss, "wss://localhost:" + std::to_string(port) + "/echo"), -1);
    EXPECT_NE(m_consoles.console.text.find("SSL handshake failed"), std::string::npos)
        << m_consoles.console.text;
}

TEST_F(WebSocketTest, AFrameLargerThanAnythingHeldClosesTheConnection) {
    int port = StartServer();
    ASSERT_GT(port, 0);
    int32_t socket = Connect(eSocketType_ws, "ws://127.0.0.1:" + std::to_string(port) + "/oversize");
    ASSERT_GE(socket, 0);
    // The state is read from the client object itself, since the closure is expected to arrive
    // without an event.
    zvSocket* client = g_SocketPool[socket].m_pSocket;
    // Bounds the loop at ten seconds, so a client that stays open fails the check below instead of
    // hanging the run.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!client->m_wsClient->ConnectionClosed() && std::chrono::steady_clock::now() < until) {
        ProcessNetworking();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(client->m_wsClient->ConnectionClosed());
    EXPECT_NE(m_consoles.console.text.find("larger than 16777216"), std::string::npos)
        << m_consoles.console.text;
    // The loop above called ProcessNetworking without draining the queue, so an empty queue here
    // means that neither a partial message nor a disconnect was reported.
    EXPECT_TRUE(net_test::TakeNetworkEvents().empty());
}

// A hand-written server: the upgrade answer given, then the bytes the client sends read as they come.
class FakeServer {
public:
    // The callback is handed on to ReadBytes, with the argument 0, while the request is read. Both
    // tests pass one that does nothing, because their main thread drives the client while Answer
    // runs on another.
    explicit FakeServer(const std::function<void(int)>& frame) : m_frame(frame) {}
    // Accepts the client, reads its request and answers with the accept value given (the right
    // one for its key when empty).
    int Answer(const std::string& accept = "") {
        m_peer = m_listener.Accept();
        std::string request;
        // The request may come in pieces. The search covers all bytes so far, so a blank line
        // split between two reads is still found. A read that brings nothing ends the loop, and
        // the key stays empty if its header has not arrived.
        while (request.find("\r\n\r\n") == std::string::npos) {
            std::string more = net_test::ReadBytes(m_peer, 1, 2000, [this] { m_frame(0); });
            if (more.empty()) break;
            request += more;
        }
        size_t at = request.find("Sec-WebSocket-Key: ");
        // 19 is the length of the header name with its colon and space; 24 is the length of 16
        // random bytes in base64.
        std::string key = at == std::string::npos ? "" : request.substr(at + 19, 24);
        std::string answer =
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Accept: " +
            (accept.empty() ? WebSocketUtil::AcceptValue(key) : accept) + "\r\n\r\n";
        net_test::SendAll(m_peer, answer);
        // The descriptor still belongs to this object, whose destructor closes it; callers use it
        // but must not close it.
        return m_peer;
    }
    int Port() const { return m_listener.port; }
    ~FakeServer() {
        if (m_peer >= 0) close(m_peer);
    }

private:
    net_test::PlainListener m_listener;
    std::function<void(int)> m_frame;
    int m_peer = -1;
};

TEST_F(WebSocketTest, AnUpgradeAnsweredWithTheWrongAcceptValueFails) {
    FakeServer server([](int) {});
    int32_t socket = CallInt("network_create_socket", {Num(eSocketType_ws)});
    // The asynchronous call returns the socket id at once; whether the connection succeeded comes
    // later as an event.
    ASSERT_EQ(
        CallInt("network_connect_raw_async",
                {Num(socket), Str(("ws://127.0.0.1:" + std::to_string(server.Port())).c_str()), Num(0)}),
        socket);
    // A sample key sent where the accept value belongs. It is 24 characters long, while an accept
    // value, a SHA-1 hash in base64, has 28, so it cannot match whatever key the client chose.
    std::thread answer([&] { server.Answer("dGhlIHNhbXBsZSBub25jZQ=="); });
    // The client advances here while the other thread answers, so the join has to come after this
    // wait and not before it.
    FramesUntilCount(1);
    answer.join();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].Type(), NETWORK_EVENT_NONBLOCKING_CONNECT);
    EXPECT_EQ(m_events[0]["succeeded"], 0);
    EXPECT_NE(m_consoles.console.text.find("Sec-WebSocket-Accept does not match"), std::string::npos);
}

// The payload of the first frame of the bytes (unmasked), its opcode, whether it was masked; the
// bytes after it.
struct ParsedFrame {
    // Stays -1 when the bytes do not hold a whole frame, a value no four-bit opcode can take. The
    // masked flag may already be set in that case.
    int opcode = -1;
    bool masked = false;
    std::string payload;
    std::string rest;
};
// Reads one frame from the front; calling it again with rest takes the next one.
ParsedFrame ParseFrame(const std::string& bytes) {
    ParsedFrame frame;
    if (bytes.size() < 2) return frame;
    // Through uint8_t because char may be signed: a byte such as 0xFF would otherwise widen to a
    // negative number and spoil the length.
    auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    size_t header = 2;
    // The low seven bits are the length up to 125; 126 and 127 announce two or eight big-endian
    // bytes instead. For the 4 MiB frame below the byte is 0xFF, which gives 127, and the bytes 00
    // 00 00 00 00 40 00 00 fold into 4194304.
    uint64_t length = at(1) & 0x7F;
    if (length == 126) {
        header = 4;
        length = uint64_t{at(2)} << 8 | at(3);
    } else if (length == 127) {
        header = 10;
        length = 0;
        for (size_t i = 2; i < 10; ++i) length = length << 8 | at(i);
    }
    frame.masked = (at(1) & 0x80) != 0;
    // The four key bytes sit between the length and the payload, so the masked 4 MiB frame has its
    // payload at 14.
    size_t start = header + (frame.masked ? 4 : 0);
    if (bytes.size() < start + length) return frame;
    frame.opcode = at(0) & 0x0F;
    frame.payload = bytes.substr(start, length);
    // The key repeats every four bytes; the loop does not run at all for an unmasked frame.
    for (size_t i = 0; frame.masked && i < frame.payload.size(); ++i)
        frame.payload[i] ^= bytes[header + (i & 3)];
    frame.rest = bytes.substr(start + length);
    return frame;
}

// A pong goes behind what is queued: a frame the server has not read yet is not cut by it.
TEST_F(WebSocketTest, APongWaitsBehindAHalfWrittenFrame) {
    FakeServer server([](int) {});
    int32_t socket = CallInt("network_create_socket", {Num(eSocketType_ws)});
    int peer = -1;
    std::thread answer([&] { peer = server.Answer(); });
    std::string url = "ws://127.0.0.1:" + std::to_string(server.Port()) + "/";
    ASSERT_EQ(CallInt("network_connect_raw", {Num(socket), Str(url.c_str()), Num(0)}), 0);
    // The join makes the thread's write to peer visible here, so peer must not be read earlier.
    answer.join();
    // Four MiB are meant to exceed what the socket buffers take while the peer reads nothing. A
    // message that fitted would leave no half-written frame for the pong to wait behind, which the
    // assertion on OutputKept() guards.
    std::string large(4 << 20, '\0');
    // i * 7 alone repeats every 256 bytes. Adding i >> 9 shifts each block of 512 by one, so the
    // pattern repeats only after 131072 bytes and a lost or swapped block shows.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + (i >> 9));
    CallInt("network_send_raw",
            {Num(socket), Num(BufferOf(large)), Num(static_cast<double>(large.size())), Num(kSendBinary)});
    ASSERT_GT(g_SocketPool[socket].m_pSocket->OutputKept(), 0u) << "the server reads nothing yet";
    // 0x89 is a final frame with opcode 9, a ping; 0x02 is its length without a mask bit, as
    // frames from a server are unmasked.
    net_test::SendAll(peer, std::string("\x89\x02zv", 4));
    // Gives the client time to read the ping and queue its pong while the large frame is still
    // stuck; reading from the peer first would let the queue drain.
    for (int i = 0; i < 20; ++i) {
        ProcessNetworking();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The large frame's header is 2 + 8 + 4 = 14 bytes; the pong is 2 + 4 + 2 = 8.
    size_t expected = 14 + large.size() + 8;
    // The client must keep running during the read, as the rest of its queue leaves only while it
    // is processed.
    std::string bytes = net_test::ReadBytes(peer, expected, 10000, [] { ProcessNetworking(); });
    ASSERT_EQ(bytes.size(), expected);
    ParsedFrame data = ParseFrame(bytes);
    EXPECT_EQ(data.opcode, 2);
    EXPECT_TRUE(data.masked);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of 4 MiB.
    EXPECT_TRUE(data.payload == large) << "the large frame arrives whole";
    ParsedFrame pong = ParseFrame(data.rest);
    EXPECT_EQ(pong.opcode, 10);
    EXPECT_TRUE(pong.masked);
    EXPECT_EQ(pong.payload, "zv") << "the ping's data comes back";
    EXPECT_EQ(pong.rest, "");
}

TEST_F(WebSocketTest, OurServerAnswersAPythonClient) {
    int port = net_test::FreePort();
    int32_t server = CallInt("network_create_server_raw", {Num(eSocketType_ws), Num(port), Num(4)});
    ASSERT_GE(server, 0);
    std::string result = m_files.path + "/client";
    PythonPeer client({"client", "ws://127.0.0.1:" + std::to_string(port) + "/", result});
    // The Python client runs in its own process and needs our server to answer, so networking is
    // pumped during the wait. The events are moved to m_events by hand because no FramesUntil is
    // running.
    std::string seen = PythonPeer::WaitForFile(result, [this] {
        ProcessNetworking();
        for (NetEvent& event : net_test::TakeNetworkEvents()) m_events.push_back(event);
    });
    // The client's file can appear before our side has seen the connection end, so the disconnect
    // is awaited separately.
    FramesUntil([](const std::vector<NetEvent>& events) {
        return !events.empty() && events.back().Type() == NETWORK_EVENT_DISCONNECT;
    });
    // 1000 is the WebSocket status for a normal closure.
    EXPECT_EQ(seen, "open\nclosed 1000\n") << m_consoles.console.text;
    ASSERT_EQ(m_events.size(), 4u) << m_consoles.console.text;
    EXPECT_EQ(m_events[0].Type(), NETWORK_EVENT_CONNECT);
    EXPECT_EQ(m_events[1].bytes, "hello");
    EXPECT_EQ(m_events[1]["message_type"], kSendText);
    EXPECT_EQ(m_events[2].bytes, std::string("\x01\x02\x03"));
    EXPECT_EQ(m_events[2]["message_type"], kSendBinary);
    EXPECT_EQ(m_events[2].keys,
              (std::vector<std::string>{"ip", "port", "buffer", "size", "type", "id", "message_type"}))
        << "the message type in its place";
    EXPECT_EQ(m_events[3].Type(), NETWORK_EVENT_DISCONNECT);
}

TEST_F(WebSocketTest, OurServerGivesTheRfcSampleAcceptAndChecksTheUpgradeHeaders) {
    int port = net_test::FreePort();
    ASSERT_GE(CallInt("network_create_server_raw", {Num(eSocketType_ws), Num(port), Num(4)}), 0);
    struct Case {
        const char* name;
        const char* upgrade;
        const char* connection;
        // Looked for in the reply and the console text joined together: accepted rows name a part
        // of the reply, refused rows the message on the console.
        const char* answer;
    };
    const Case cases[] = {
        {"the RFC's sample", "websocket", "Upgrade",
         "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n"},
        {"keep-alive before Upgrade", "websocket", "keep-alive, Upgrade",
         "HTTP/1.1 101 Switching Protocols\r\n"},
        {"a capital WebSocket", "WebSocket", "Upgrade", "'Upgrade' is not 'websocket'"},
        {"no upgrade in Connection", "websocket", "keep-alive", "'Connection' does not contain 'Upgrade'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A message left by an earlier row could otherwise satisfy this one.
        m_consoles.console.text.clear();
        int client = net_test::ConnectPlain(port);
        std::string request =
            std::string("GET /chat HTTP/1.1\r\nHost: server.example.com\r\nUpgrade: ") + c.upgrade +
            "\r\nConnection: " + c.connection +
            "\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        // Lets the server take in the new connection before the request arrives.
        for (int i = 0; i < 5; ++i) ProcessNetworking();
        net_test::SendAll(client, request);
        // 129 bytes is a full 101 answer in the form FakeServer also writes: 34 for the status
        // line, 20 and 21 for Upgrade and Connection, 52 for the accept header and 2 for the blank
        // line.
        std::string answer = net_test::ReadBytes(client, 129, 3000, [] { ProcessNetworking(); });
        std::string seen = answer + m_consoles.console.text;
        EXPECT_NE(seen.find(c.answer), std::string::npos) << seen;
        close(client);
        // Lets the server notice the closed connection before the next row connects.
        for (int i = 0; i < 5; ++i) ProcessNetworking();
    }
}

// Against an outside wss echo server named by ZV_TEST_WSS_URL (skipped without one).
TEST_F(WebSocketTest, OutsidePeerEchoesTextAndALargeBinaryMessage) {
    const char* url = getenv("ZV_TEST_WSS_URL");
    if (url == nullptr || url[0] == '\0') GTEST_SKIP() << "ZV_TEST_WSS_URL names no outside wss echo server";
    // SetUp made the test authority the trusted one, and it did not sign an outside server's
    // certificate, so the original setting returns for this test. TearDown repeats this without
    // effect.
    if (m_hadCertFile) {
        setenv("SSL_CERT_FILE", m_certFile.c_str(), 1);
    } else {
        unsetenv("SSL_CERT_FILE");
    }
    int32_t socket = Connect(eSocketType_wss, url);
    ASSERT_GE(socket, 0) << m_consoles.console.text;
    // More than 65535 bytes, so the frame needs the eight-byte length.
    std::string large(70000, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31);
    CallInt("network_send_raw", {Num(socket), Num(BufferOf("hello")), Num(5), Num(kSendText)});
    CallInt("network_send_raw", {Num(socket), Num(BufferOf(large)), Num(70000), Num(kSendBinary)});
    // Counts matching messages rather than events, since an outside server may send messages of
    // its own besides the echoes.
    FramesUntil([&](const std::vector<NetEvent>& events) {
        int matched = 0;
        for (const NetEvent& event : events) matched += event.bytes == "hello" || event.bytes == large;
        return matched >= 2;
    });
    bool text = false, binary = false;
    for (const NetEvent& event : Data()) {
        text |= event.bytes == "hello" && event["message_type"] == kSendText;
        binary |= event.bytes == large && event["message_type"] == kSendBinary;
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(binary);
    zvSocket* client = g_SocketPool[socket].m_pSocket;
    ASSERT_TRUE(client->m_wsClient->Open());
    // The connection is expected to count as closed right after this call, with no frame pumped in
    // between.
    client->m_wsClient->SendClose(1000);
    EXPECT_TRUE(client->m_wsClient->ConnectionClosed());
    Call("network_destroy", {Num(socket)});
}

}  // namespace
