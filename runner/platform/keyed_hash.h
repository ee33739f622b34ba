// A hash that outside input cannot aim at: SipHash-1-3 under a key drawn at random once per
// process. Tables whose keys come from files or peers use it where a fixed hash (a CRC, MurmurHash)
// would let a crafted input put every key in one place.
#pragma once

#include <cstddef>
#include <cstdint>

uint64_t KeyedHash(const void* data, size_t length);
