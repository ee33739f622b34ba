// Text conversions for setting a rollback session up: host and port texts to an IPv4 address
// (network order) and port (host order), by regular expression and name resolution; the player's
// token, a UUID in text form, to 16 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Rollback {

// "host:port": a dotted quad or any text without a colon, a colon, decimal digits (the port's low
// 16 bits). The outputs are written only on success.
bool ParseAddress(const char* text, uint32_t& ip, uint16_t& port);
// A host without a port.
bool ParseAddress(const char* text, uint32_t& ip);
bool ParseAddress(const wchar_t* text, uint32_t& ip, uint16_t& port);
bool ParseAddress(const wchar_t* text, uint32_t& ip);
// Resolves a host name (or dotted quad) to its first IPv4 address.
bool GetAddress(const char* host, uint32_t& ip);
std::string wide_to_string(const wchar_t* text);

struct UuidBytes {
    std::array<uint8_t, 16> bytes{};
    bool valid = false;
};
// 36 characters of hexadecimal digits and dashes holding exactly 32 digits: their 16 bytes in text
// order, the first digit of each pair in the high four bits.
UuidBytes string_to_uuid_bytes(const char* text);
// A hexadecimal digit's value, 255 for any other character.
uint8_t ascii_to_nibble(char character);

}  // namespace Rollback
