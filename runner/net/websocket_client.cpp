/*
 * Opens a WebSocket connection one polled step at a time, then turns buffered stream bytes into
 * messages and outgoing data into masked frames. ProcessConnection must be called until it returns
 * 1: it brings the stream up, sends the upgrade request and checks the reply. After that
 * ReceiveMessage retries the send queue, takes frames from the receiver's buffer and reads the
 * stream when those run out. The receiver answers pings and closes through a callback into the
 * same queue. TLS streams move ciphertext between socket and BIO pair around their OpenSSL calls
 * and share one counted SSL_CTX.
 */
#include "runner/net/websocket_client.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "runner/data/base64.h"
#include "runner/net/socket.h"
#include "runner/platform/console.h"
#include "runner/platform/timing.h"

// One context is shared by the TLS streams; the count below tells how many hold it, and the last
// release frees it.
SSL_CTX* RawWebSocketClientSSLStream::m_ssl_ctx = nullptr;
int RawWebSocketClientSSLStream::m_ssl_count = 0;

namespace {

constexpr size_t kReadChunk = 65536;
constexpr size_t kKeyBytes = 16;
// A response without its blank line within this many bytes is not a WebSocket server's.
constexpr size_t kMostResponseBytes = 65536;
constexpr char kStatusLine[] = "HTTP/1.1 101";
constexpr int64_t kPollSleep = 50000;
constexpr int kOpContinuation = 0;
constexpr int kOpText = 1;
constexpr int kOpBinary = 2;
constexpr int kOpClose = 8;
constexpr int kOpPing = 9;
constexpr int kOpPong = 10;
// The longest payload a control frame may carry; a ping that exceeds it gets an empty pong.
constexpr size_t kMostControlPayload = 125;

// The value of a header line of the response (names compared without case), trimmed; false
// when the response has no such line.
bool HeaderValue(const std::string& response, const char* name, std::string& value) {
    size_t start = response.find("\r\n");
    size_t nameLength = strlen(name);
    while (start != std::string::npos) {
        // Steps over the line break, so the first pass skips the status line and later ones move
        // on to the next header.
        start += 2;
        size_t end = response.find("\r\n", start);
        // The search stops at an unterminated or empty line, so the caller must leave the last
        // header's line break in the text.
        if (end == std::string::npos || end == start) return false;
        if (end - start > nameLength && response[start + nameLength] == ':' &&
            strncasecmp(response.c_str() + start, name, nameLength) == 0) {
            // For a blank value, from lands on the line break and to on the colon, so from > to
            // and the value becomes empty.
            size_t from = response.find_first_not_of(" \t", start + nameLength + 1);
            size_t to = response.find_last_not_of(" \t", end - 1);
            value = from == std::string::npos || from > to ? "" : response.substr(from, to - from + 1);
            return true;
        }
        start = end;
    }
    return false;
}

}  // namespace

RawWebSocketClient::RawWebSocketClient(const WebSocketURL& url, std::unique_ptr<Stream> stream,
                                       const char* subProtocol)
    : m_host(url.host),
      m_port(url.port),
      m_path(url.path),
      m_stream(std::move(stream)),
      m_subProtocol(subProtocol != nullptr ? subProtocol : "") {}

// Each finished stage sets a flag, so a call resumes where the last one stopped and the request
// goes out once.
int RawWebSocketClient::ProcessConnection() {
    if (!m_streamReady) {
        int r = m_stream->ProcessConnection();
        if (r != 1) return r;
        m_streamReady = true;
    }
    if (!m_requestSent) {
        // The key is a random nonce (RFC 6455 4.1).
        uint8_t nonce[kKeyBytes];
        if (RAND_bytes(nonce, sizeof(nonce)) != 1) return 2;
        // 16 bytes make 24 Base64 characters, plus the terminator.
        char key[25];
        base64_encode(nonce, sizeof(nonce), key, sizeof(key));
        // Kept in a member because the reply may come several calls later, when the key itself is
        // gone.
        m_expectedAccept = WebSocketUtil::AcceptValue(key);
        std::string request = "GET " + m_path + " HTTP/1.1\r\n";
        request += m_port == 80 ? "Host: " + m_host + "\r\n"
                                : "Host: " + m_host + ":" + std::to_string(m_port) + "\r\n";
        request += "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ";
        request += key;
        request += "\r\nSec-WebSocket-Version: 13\r\n";
        if (!m_subProtocol.empty()) request += "Sec-WebSocket-Protocol: " + m_subProtocol + "\r\n";
        request += "\r\n";
        int written = m_stream->Write(request.data(), static_cast<int>(request.size()));
        // A partly written request counts as a failure, since nothing keeps its tail for a later
        // call.
        if (written < static_cast<int>(request.size())) return 2;
        m_requestSent = true;
    }
    // ReadMore takes a read of 0 or less for the end of the stream, so an idle stream must not be
    // read.
    if (!m_stream->ReadWaiting()) return 0;
    if (!ReadMore()) return 2;
    if (m_receiver.Received() < 12) return 0;
    // Any status but 101 is refused as soon as 12 bytes are in, without waiting for the rest of
    // the headers.
    if (memcmp(m_receiver.Bytes(), kStatusLine, 12) != 0) return 2;
    std::string response(reinterpret_cast<const char*>(m_receiver.Bytes()), m_receiver.Received());
    size_t blank = response.find("\r\n\r\n");
    if (blank == std::string::npos) return m_receiver.Received() > kMostResponseBytes ? 2 : 0;
    // Keeps the last header's line break for HeaderValue and cuts off the blank line and any
    // frames behind it.
    response.resize(blank + 2);
    std::string accept;
    if (!HeaderValue(response, "Sec-WebSocket-Accept", accept) || accept != m_expectedAccept) {
        dbg_csol->Output(
            "WebSocket handshake failed: the server's Sec-WebSocket-Accept does not match the key\n");
        return 2;
    }
    m_handshakeComplete = true;
    m_receiver.Consume(blank + 4);  // later bytes are the first frames
    return 1;
}

// A timeoutMs of 2000 allows 2,000,000 microseconds from the start; a negative one waits until the
// connection is done or failed. A timeout of 0 still makes one attempt. On expiry the result is 0,
// still in progress.
int RawWebSocketClient::BlockUntilConnectionCompletes(int timeoutMs) {
    int64_t start = Timing_Time();
    int r = ProcessConnection();
    Timing_Sleep(kPollSleep, false);
    while (r == 0) {
        if (timeoutMs >= 0 && Timing_Time() >= start + static_cast<int64_t>(timeoutMs) * 1000) return 0;
        r = ProcessConnection();
        Timing_Sleep(kPollSleep, false);
    }
    return r;
}

void RawWebSocketClient::Queue(int opcode, const void* payload, size_t length) {
    size_t size = 0;
    // Without a buffer this call just sets size; the second one encodes straight into the grown
    // queue. A masked 5-byte payload takes 2 + 4 + 5 = 11 bytes.
    WebSocketUtil::EncodeFrame(nullptr, size, opcode, payload, length, true);
    size_t at = m_sendQueue.size();
    m_sendQueue.resize(at + size);
    WebSocketUtil::EncodeFrame(m_sendQueue.data() + at, size, opcode, payload, length, true);
}

void RawWebSocketClient::WriteQueue() {
    if (m_sendQueue.empty()) return;
    int written = m_stream->Write(m_sendQueue.data(), static_cast<int>(m_sendQueue.size()));
    // Unsent bytes stay at the front, so a frame cut short by the stream continues where it
    // stopped and no later frame can slip into it. A result of 0 or less leaves the queue whole
    // for the next call.
    if (written > 0) m_sendQueue.erase(m_sendQueue.begin(), m_sendQueue.begin() + written);
}

// True means the frame was queued; what the stream did not take is tried again by the next send or
// ReceiveMessage.
bool RawWebSocketClient::SendWSPacket(const void* data, size_t length, bool text) {
    Queue(text ? kOpText : kOpBinary, data, length);
    WriteQueue();
    return true;
}

// The status goes out high byte first: 1000 becomes 0x03 0xE8. Closing the receiver at once means
// no reply is awaited and ReceiveMessage hands out no further message, though it still writes what
// is left in the queue.
void RawWebSocketClient::SendClose(uint16_t code) {
    uint8_t status[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
    Queue(kOpClose, status, sizeof(status));
    WriteQueue();
    m_receiver.Close();
}

// Static to fit the receiver's function pointer; client is the object that built m_receiver. It
// runs inside Next while payload points into the receive buffer, so the bytes must be copied
// before it returns, which Queue does.
void RawWebSocketClient::Answer(void* client, int opcode, const uint8_t* payload, size_t length) {
    auto* self = static_cast<RawWebSocketClient*>(client);
    self->Queue(opcode, payload, length);
    self->WriteQueue();
}

bool RawWebSocketClient::ReadMore() {
    int r = m_stream->Read(m_receiver.Room(kReadChunk), static_cast<int>(kReadChunk));
    if (r <= 0) return false;
    m_receiver.Commit(static_cast<size_t>(r));
    return true;
}

// Buffered frames are used up before the stream is read, so frames that came with the upgrade
// reply are delivered even if nothing more arrives. The returned data points into the receiver's
// message and is valid until the next call. False means no message yet or a closed connection;
// ConnectionClosed tells which.
bool RawWebSocketClient::ReceiveMessage(const uint8_t*& data, size_t& length, bool& isText) {
    if (!m_handshakeComplete) {
        dbg_csol->Output("WARNING: RawWebSocketClient::ReceiveMessage() called before handshake completed\n");
        return false;
    }
    // Lets a client that just polls for messages drain its queue as well.
    WriteQueue();
    while (!m_receiver.Closed()) {
        if (m_receiver.Next()) {
            data = m_receiver.Message().data();
            length = m_receiver.Message().size();
            isText = m_receiver.IsText();
            return true;
        }
        if (m_receiver.Closed() || !m_stream->ReadWaiting()) return false;
        if (!ReadMore()) m_receiver.Close();
    }
    return false;
}

uint8_t* WebSocketReceiver::Room(size_t size) {
    // The vector may be larger than m_received, so the count and not the vector's size tells which
    // bytes are valid. Growing can move the buffer and leave earlier pointers into it stale.
    if (m_receive.size() < m_received + size) m_receive.resize(m_received + size);
    return m_receive.data() + m_received;
}

void WebSocketReceiver::Consume(size_t bytes) {
    // Limits the drop to what is held, so the subtractions below cannot wrap.
    bytes = std::min(bytes, m_received);
    memmove(m_receive.data(), m_receive.data() + bytes, m_received - bytes);
    m_received -= bytes;
}

bool WebSocketReceiver::Next() {
    // Clearing waits for the call after a delivery, which keeps Message() valid in between.
    // Fragments of an unfinished message are not marked delivered and so survive calls that return
    // false.
    if (m_messageDelivered) {
        m_message.clear();
        m_messageDelivered = false;
    }
    // Two bytes are the shortest header. An incomplete frame stays untouched in the buffer, and
    // its header is parsed again on the next call.
    while (!m_closed && m_received >= 2) {
        const uint8_t* frame = m_receive.data();
        size_t header = 2;
        uint64_t payload = frame[1] & 0x7F;
        if (payload == 126) {
            header = 4;
            if (m_received < header) return false;
            // The length is big-endian: bytes 1 and 0 give 1 << 8 | 0 = 256.
            payload = static_cast<uint64_t>(frame[2]) << 8 | frame[3];
        } else if (payload == 127) {
            header = 10;
            if (m_received < header) return false;
            payload = 0;
            for (int i = 2; i < 10; ++i) payload = payload << 8 | frame[i];
        }
        bool masked = (frame[1] & 0x80) != 0;
        // The mask key sits between length and payload; counting it as header makes data start
        // behind it.
        if (masked) header += 4;
        // A frame, or a message, larger than anything held ends the connection.
        if (payload > kMostHeldBytes || m_message.size() + payload > kMostHeldBytes) {
            // The payload is compared on its own first, because a 64-bit length near its maximum
            // would wrap when added to the message size and pass the test.
            dbg_csol->Output("WebSocket frame of %llu bytes is larger than %u, closing the connection\n",
                             static_cast<unsigned long long>(payload), static_cast<unsigned>(kMostHeldBytes));
            m_closed = true;
            return false;
        }
        // Unmasking rewrites the buffer in place, so it must wait for the whole frame; otherwise
        // the next parse would XOR the same bytes again and undo it.
        if (m_received < header + payload) return false;
        uint8_t* data = m_receive.data() + header;
        if (masked) {
            const uint8_t* key = data - 4;
            for (uint64_t i = 0; i < payload; ++i) data[i] ^= key[i & 3];
        }
        bool final = (frame[0] & 0x80) != 0;
        int opcode = frame[0] & 0x0F;
        // Stays false for control and unknown opcodes, so a ping between two fragments leaves the
        // message being built alone.
        bool complete = false;
        switch (opcode) {
            case kOpText:
            case kOpBinary:
                m_message.assign(data, data + payload);
                // The first frame fixes the type; continuation frames carry none and leave it as
                // it is.
                m_messageIsText = opcode == kOpText;
                complete = final;
                break;
            case kOpContinuation:
                m_message.insert(m_message.end(), data, data + payload);
                complete = final;
                break;
            case kOpClose:
                if (payload < 2) {
                    dbg_csol->Output("WebSocket connection closed, no error.\n");
                } else {
                    dbg_csol->Output("WebSocket connection closed, error code %d.\n", data[0] << 8 | data[1]);
                }
                // Answered with its status (RFC 6455 5.5.1), as far as the socket takes it.
                m_answer(m_context, kOpClose, data, payload >= 2 ? 2 : 0);
                m_closed = true;
                return false;
            case kOpPing:
                // Answered in order behind anything queued, masked, with the ping's data (RFC 6455 5.5.3).
                m_answer(m_context, kOpPong, data, payload <= kMostControlPayload ? payload : 0);
                break;
            case kOpPong:
                break;
            default:
                dbg_csol->Output("Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n", opcode,
                                 frame[0], static_cast<int>(payload));
                break;
        }
        // Has to follow the switch, because data points into the bytes dropped here.
        Consume(header + static_cast<size_t>(payload));
        // Frames behind the finished message stay buffered for the next call.
        if (complete) {
            m_messageDelivered = true;
            return true;
        }
    }
    return false;
}

int RawWebSocketClientPlaintextStream::Read(void* buffer, int size) {
    return m_socket->Read(buffer, size, 0);
}

bool RawWebSocketClientPlaintextStream::ReadWaiting() {
    return m_socket->Peek() > 0;
}

// May return less than size; for frames, WriteQueue keeps the rest.
int RawWebSocketClientPlaintextStream::Write(const void* data, int size) {
    return m_socket->Write(data, size);
}

RawWebSocketClientSSLStream::RawWebSocketClientSSLStream(zvSocket* socket, const std::string& host)
    : m_socket(socket), m_host(host) {
    // A failure is not reported here: m_contextHeld becomes false and ProcessConnection then
    // returns 2.
    m_contextHeld = initSSLContext();
}

RawWebSocketClientSSLStream::~RawWebSocketClientSSLStream() {
    if (m_ssl != nullptr) SSL_free(m_ssl);  // frees the internal BIO with it
    // The network half is not owned by the session, so it needs its own free.
    if (m_networkBio != nullptr) BIO_free(m_networkBio);
    if (m_contextHeld) releaseSSLContext();
}

// Failure leaves the count unchanged, so releaseSSLContext may be called only after a true result;
// m_contextHeld records that.
bool RawWebSocketClientSSLStream::initSSLContext() {
    if (m_ssl_ctx == nullptr) {
        if (m_ssl_count != 0) return false;
        m_ssl_ctx = createSSLContext();
        if (m_ssl_ctx == nullptr) return false;
    }
    ++m_ssl_count;
    return true;
}

void RawWebSocketClientSSLStream::releaseSSLContext() {
    if (m_ssl_count <= 0) return;
    if (--m_ssl_count == 0) {
        SSL_CTX_free(m_ssl_ctx);
        // Null makes the next initSSLContext build a new context instead of using the freed one.
        m_ssl_ctx = nullptr;
    }
}

SSL_CTX* RawWebSocketClientSSLStream::createSSLContext() {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // The default CA locations are loaded because peer verification needs them to accept a
    // server's certificate chain.
    if (context == nullptr || SSL_CTX_set_default_verify_paths(context) != 1) {
        dbg_csol->Output("Unable to create SSL_CTX.\n");
        LogSSLErrors();
        if (context != nullptr) SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

int RawWebSocketClientSSLStream::LogSSLErrorsCallback(const char* text, size_t, void*) {
    dbg_csol->Output("%s\n", text);
    // A positive result makes OpenSSL go on to the next queued error; 0 would end the listing.
    return 1;
}

void RawWebSocketClientSSLStream::LogSSLErrors() {
    ERR_print_errors_cb(LogSSLErrorsCallback, nullptr);
}

int RawWebSocketClientSSLStream::InitiateConnection() {
    // Used only before the session owns a BIO. The null m_ssl tells Read, Write and
    // ProcessConnection that there is no session.
    auto fail = [this](const char* message) {
        dbg_csol->Output(message, m_socket->m_ID);
        if (m_ssl != nullptr) SSL_free(m_ssl);
        m_ssl = nullptr;
        m_internalBio = nullptr;
        return 2;
    };
    m_ssl = SSL_new(m_ssl_ctx);
    if (m_ssl == nullptr) return fail("Socket(%d): Unable to create SSL instance.\n");
    // An address is checked against the certificate's addresses and names no server (RFC 6066).
    in6_addr scratch;
    // The IPv6-sized scratch holds either address form; what counts is whether the text parses,
    // not the bytes stored.
    bool literal = inet_pton(AF_INET, m_host.c_str(), &scratch) == 1 ||
                   inet_pton(AF_INET6, m_host.c_str(), &scratch) == 1;
    if (!literal && SSL_set_tlsext_host_name(m_ssl, m_host.c_str()) != 1)
        return fail("Socket(%d): Unable to set SSL connection hostname.\n");
    // Makes SSL_connect fail when the chain does not verify or the name or address set below does
    // not match.
    SSL_set_verify(m_ssl, SSL_VERIFY_PEER, nullptr);
    X509_VERIFY_PARAM* parameters = SSL_get0_param(m_ssl);
    // A wildcard has to stand for a whole label: *.example.com can match, w*.example.com cannot.
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    int named = literal ? X509_VERIFY_PARAM_set1_ip_asc(parameters, m_host.c_str())
                        : X509_VERIFY_PARAM_set1_host(parameters, m_host.c_str(), 0);
    if (named != 1) return fail("Socket(%d): Unable to set X509 host for cerificate verification.\n");
    // What is written to one half is read from the other, with 64 KiB each way, so OpenSSL itself
    // does no socket I/O.
    if (BIO_new_bio_pair(&m_internalBio, kReadChunk, &m_networkBio, kReadChunk) != 1)
        return fail("Socket(%d): Unable to create BIO pair for SSL connection.\n");
    // The session takes ownership of the internal BIO, which serves as both its read and its write
    // side.
    SSL_set_bio(m_ssl, m_internalBio, m_internalBio);
    m_incoming.used = 0;
    m_outgoing.used = 0;
    return 0;
}

int RawWebSocketClientSSLStream::ProcessConnection() {
    if (!m_contextHeld) return 2;
    uint64_t now = static_cast<uint64_t>(Timing_Time());
    // The first call sets up the session without handshaking; SSL_connect runs from the next call
    // on.
    if (m_ssl == nullptr) {
        m_handshakeStart = now;
        return InitiateConnection();
    }
    // With a connectTimeout of 5000 the limit is 5,000,000 microseconds from the call that created
    // the session.
    if (now - m_handshakeStart >= static_cast<uint64_t>(g_NetworkSettings.connectTimeout) * 1000) {
        dbg_csol->Output("Socket(%d): SSL handshake expired (start=%lld, now=%lld).\n", m_socket->m_ID,
                         static_cast<long long>(m_handshakeStart), static_cast<long long>(now));
        return 2;
    }
    FlushSSLReads();
    // SSL_get_error also looks at the thread's error queue, where a stale entry would make a plain
    // wait for bytes look like a failure.
    ERR_clear_error();
    int r = SSL_connect(m_ssl);
    if (r == 1) {
        // The client's last handshake bytes are still in the BIO pair and have to be sent, or the
        // server could not finish.
        FlushSSLWrites();
        return 1;
    }
    // A result of 0 means the handshake was shut down, so only a negative one can mean that more
    // bytes are needed.
    if (r < 0) {
        int error = SSL_get_error(m_ssl, r);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            FlushSSLWrites();
            return 0;
        }
    }
    dbg_csol->Output("Socket(%d): SSL handshake failed.\n", m_socket->m_ID);
    LogSSLErrors();
    return 2;
}

// Moves ciphertext from the socket through m_incoming into the BIO pair until a pass moves
// nothing. When the BIO is full, the remainder waits in m_incoming until the session has consumed
// some.
void RawWebSocketClientSSLStream::FlushSSLReads() {
    for (;;) {
        bool moved = false;
        if (m_incoming.used > 0) {
            int taken = BIO_write(m_networkBio, m_incoming.bytes.data(), static_cast<int>(m_incoming.used));
            if (taken > 0) {
                memmove(m_incoming.bytes.data(), m_incoming.bytes.data() + taken, m_incoming.used - taken);
                m_incoming.used -= static_cast<size_t>(taken);
                moved = true;
            }
        }
        size_t room = m_incoming.bytes.size() - m_incoming.used;
        if (room > 0 && m_socket->Peek() > 0) {
            int r = m_socket->Read(m_incoming.bytes.data() + m_incoming.used, static_cast<int>(room), 0);
            if (r > 0) {
                m_incoming.used += static_cast<size_t>(r);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

// The reverse path, from the BIO pair through m_outgoing to the socket. Bytes taken from the BIO
// are written on the next pass; those the socket refuses keep their order in m_outgoing until a
// later flush.
void RawWebSocketClientSSLStream::FlushSSLWrites() {
    for (;;) {
        bool moved = false;
        if (m_outgoing.used > 0) {
            int written = m_socket->Write(m_outgoing.bytes.data(), static_cast<int>(m_outgoing.used));
            if (written > 0) {
                memmove(m_outgoing.bytes.data(), m_outgoing.bytes.data() + written,
                        m_outgoing.used - written);
                m_outgoing.used -= static_cast<size_t>(written);
                moved = true;
            }
        }
        size_t room = m_outgoing.bytes.size() - m_outgoing.used;
        if (room > 0) {
            int taken =
                BIO_read(m_networkBio, m_outgoing.bytes.data() + m_outgoing.used, static_cast<int>(room));
            if (taken > 0) {
                m_outgoing.used += static_cast<size_t>(taken);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

int RawWebSocketClientSSLStream::Read(void* buffer, int size) {
    if (m_ssl == nullptr) {
        dbg_csol->Output(
            "RawWebSocketClientSSLStream::Read() called with null m_ssl - connection not ready?\n");
        return -1;
    }
    // SSL_read sees just what is in the BIO pair, so the socket's bytes must be moved there first.
    FlushSSLReads();
    int r = SSL_read(m_ssl, buffer, size);
    // The session may answer what it read (a key update, a close).
    FlushSSLWrites();
    return r;
}

bool RawWebSocketClientSSLStream::ReadWaiting() {
    if (m_ssl == nullptr) return false;
    FlushSSLReads();
    // SSL_pending counts only bytes already decrypted. The peek makes the session process the next
    // record without consuming its data; a partial record or one without application data leaves
    // the count at 0, so callers do not mistake it for a message.
    if (SSL_pending(m_ssl) == 0) {
        char scratch[4];
        SSL_peek(m_ssl, scratch, sizeof(scratch));
        FlushSSLWrites();
    }
    return SSL_pending(m_ssl) > 0;
}

int RawWebSocketClientSSLStream::Write(const void* data, int size) {
    if (m_ssl == nullptr) return -1;
    // Earlier ciphertext goes first, which frees room in the BIO pair for the new record.
    FlushSSLWrites();
    int r = SSL_write(m_ssl, data, size);
    if (r > 0) FlushSSLWrites();
    // Counts plaintext the session accepted; its ciphertext may still be waiting in the BIO pair
    // or m_outgoing.
    return r;
}
