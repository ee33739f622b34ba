/*
 * Turns text into IPv4 addresses, ports and UUID bytes. The ParseAddress overloads check the text
 * against a pattern, resolve the host through GetAddress and write their outputs only on success.
 * The wide overloads first convert to UTF-8 and then take the same path. string_to_uuid_bytes
 * reports its outcome in the valid flag of its result instead.
 */
#include "runner/rollback/address.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

// Takes the first address found and leaves it in network byte order. A host name may need a name
// server, so the call can block.
bool GetAddress(const char* host, uint32_t& ip) {
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast to sockaddr_in below correct.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int error = getaddrinfo(host, nullptr, &hints, &found);
    if (error != 0 || found == nullptr) {
        Log("Failed getting address info for: %s. Error code: %d\n", host, error);
        if (found != nullptr) freeaddrinfo(found);
        return false;
    }
    ip = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

bool ParseAddress(const char* text, uint32_t& ip, uint16_t& port) {
    static const std::regex kHostAndPort(R"(^(\d{1,3}(?:\.\d{1,3}){3}|[^:]+):(\d+)$)");
    std::cmatch match;
    if (text == nullptr || !std::regex_match(text, match, kHostAndPort)) return false;
    // Resolved into a local, so a port rejected afterwards leaves the caller's ip untouched.
    uint32_t address = 0;
    if (!GetAddress(match[1].str().c_str(), address)) return false;
    // A port text too long for a number is no port.
    std::string digits = match[2].str();
    // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    unsigned long long number = strtoull(digits.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    ip = address;
    port = static_cast<uint16_t>(number & 0xFFFF);
    Log("ParseAddress r - addr: %d, port: %d\n", static_cast<int32_t>(ip), port);
    return true;
}

// The whole text is the host here: a trailing ":80" is not split off but goes into the look-up.
bool ParseAddress(const char* text, uint32_t& ip) {
    static const std::regex kHost(R"(^(\d{1,3}(?:\.\d{1,3}){3}|.+)$)");
    std::cmatch match;
    if (text == nullptr || !std::regex_match(text, match, kHost)) {
        Log("Error parsing address: %s\n", text != nullptr ? text : "");
        return false;
    }
    uint32_t address = 0;
    if (!GetAddress(match[1].str().c_str(), address)) return false;
    ip = address;
    Log("ParseAddress r - addr: %d, port: %d\n", static_cast<int32_t>(ip), -1);
    return true;
}

// Encodes each wchar_t as one code point in UTF-8, and null gives an empty string. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
std::string wide_to_string(const wchar_t* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text) {
        uint32_t c = static_cast<uint32_t>(*text);
        // Values past the last Unicode code point are dropped; a negative wchar_t also ends up
        // here after the cast.
        if (c > 0x10FFFF) continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Null text becomes an empty string, which the pattern rejects, so the result is false.
bool ParseAddress(const wchar_t* text, uint32_t& ip, uint16_t& port) {
    return ParseAddress(wide_to_string(text).c_str(), ip, port);
}

bool ParseAddress(const wchar_t* text, uint32_t& ip) {
    return ParseAddress(wide_to_string(text).c_str(), ip);
}

uint8_t ascii_to_nibble(char character) {
    if (character >= '0' && character <= '9') return static_cast<uint8_t>(character - '0');
    if (character >= 'a' && character <= 'f') return static_cast<uint8_t>(character - 'a' + 10);
    if (character >= 'A' && character <= 'F') return static_cast<uint8_t>(character - 'A' + 10);
    return 255;
}

// Only the length, the character set and the number of digits are checked, not where the dashes
// stand.
UuidBytes string_to_uuid_bytes(const char* text) {
    static const std::regex kUuidCharacters("^[A-Fa-f0-9-]{36}$");
    UuidBytes uuid;
    if (text == nullptr || !std::regex_match(text, kUuidCharacters)) {
        printf(
            "User token should be a valid UUID string. Uuid contains wrong symbols or has invalid length: "
            "%s\n",
            text != nullptr ? text : "");
        return uuid;
    }
    int digits = 0;
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '-') continue;
        // The pattern also admits 36 digits without dashes. Those past 32 are counted but not
        // stored, which keeps the index within 16 bytes and lets the count below reject the text.
        if (digits < 32) {
            uint8_t nibble = ascii_to_nibble(*c);
            uint8_t& byte = uuid.bytes[static_cast<size_t>(digits / 2)];
            // The high nibble comes first and overwrites the byte, then the low one is merged in:
            // "3f" gives 0x30, then 0x3F.
            byte = digits % 2 == 0 ? static_cast<uint8_t>(nibble << 4) : static_cast<uint8_t>(byte | nibble);
        }
        ++digits;
    }
    if (digits != 32) {
        printf("User token should be a valid UUID string. Wrong format: %s\n", text);
        // Clears the digits already stored, so a rejected text leaves no partial value behind.
        uuid.bytes.fill(0);
        return uuid;
    }
    uuid.valid = true;
    return uuid;
}

}  // namespace Rollback
