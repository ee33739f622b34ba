/*
 * Hashes C strings by content, so equal texts at different addresses match.
 */
#include "runner/platform/hash_map.h"

#include "runner/platform/murmurhash.h"

template <>
uint32_t CHashMapCalculateHash<const char*>(const char* key) {
    return key ? murmurhash(key, static_cast<unsigned>(strlen(key)), 0) : murmurhash("", 0, 0);
}
